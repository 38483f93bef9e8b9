#ifndef OCABLOCKMATRIXDATATYPES_H
#define OCABLOCKMATRIXDATATYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaBitSetHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Object numbers and roles of the blocks from the root block down to an
// object.
typedef OcaList<OcaONo> OcaONoPath;
typedef OcaList<OcaString> OcaNamePath;

// Row or column of a matrix; 65535 addresses a whole row or column.
typedef OcaUint16 OcaMatrixCoordinate;
inline constexpr OcaMatrixCoordinate OCA_ENTIRE_MATRIX_ROW = 65535;
inline constexpr OcaMatrixCoordinate OCA_ENTIRE_MATRIX_COLUMN = 65535;

// Which fields a block search returns; one OcaUint16, taken unchecked.
enum OcaObjectSearchResultFlags : int
{
    OCAOBJECTSEARCHRESULTFLAGS_NONE = 0,
    OCAOBJECTSEARCHRESULTFLAGS_ONO = 0x01,
    OCAOBJECTSEARCHRESULTFLAGS_CLASS_IDENTIFICATION = 0x02,
    OCAOBJECTSEARCHRESULTFLAGS_CONTAINER_PATH = 0x04,
    OCAOBJECTSEARCHRESULTFLAGS_ROLE = 0x08,
    OCAOBJECTSEARCHRESULTFLAGS_LABEL = 0x10,
    OCAOBJECTSEARCHRESULTFLAGS_ALL = 0x1F
};

// "None", or the names of the set flags joined by ", ".
OcaString OcaObjectSearchResultFlagsToString(OcaUint16 value);

OCA_ENUM16_VALUE_HELPERS(OcaObjectSearchResultFlags, OcaObjectSearchResultFlagsToString)

#endif // OCABLOCKMATRIXDATATYPES_H
