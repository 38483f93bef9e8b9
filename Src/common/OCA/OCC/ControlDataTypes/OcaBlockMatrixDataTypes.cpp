/*
 * Produces the text form of a block search result flag value by naming its set bits from one fixed
 * table.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"

namespace
{
// One name per bit, ONo for 0x01 through Label for 0x10; the order must match the enum.
const char* const gs_searchResultFlagNames[] = {"ONo", "ClassIdentification", "ContainerPath", "Role", "Label"};
}

OcaString OcaObjectSearchResultFlagsToString(OcaUint16 value)
{
    return OcaBitSetToNamesString(value, gs_searchResultFlagNames,
                                  sizeof(gs_searchResultFlagNames) / sizeof(gs_searchResultFlagNames[0]));
}
