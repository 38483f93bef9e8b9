#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_LIBRARY_CLASSID};
}

const OcaClassID OcaLibraryBase::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);

OcaLibraryBase::OcaLibraryBase(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                               const OcaLibVolType& dataType, OcaLibAccess access)
    : OcaAgent(objectNumber, lockable, role), m_dataType(dataType), m_access(access)
{
}

OcaLibraryBase::~OcaLibraryBase()
{
}

const OcaClassID& OcaLibraryBase::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaLibraryBase::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}
