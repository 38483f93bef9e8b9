#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_BLOCK_FACTORY_CLASSID};
}

const OcaClassID OcaBlockFactory::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);

OcaBlockFactory::OcaBlockFactory(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                                 const OcaList<OcaPort>& ports)
    : OcaWorker(objectNumber, lockable, role, ports), m_globalType()
{
}

OcaBlockFactory::~OcaBlockFactory()
{
}

const OcaClassID& OcaBlockFactory::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaBlockFactory::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}

OcaStatus OcaBlockFactory::CreateBlockInstance(const OcaBlock&, OcaONo, OcaBlock*& pNewBlock)
{
    pNewBlock = NULL;
    return OCASTATUS_DEVICE_ERROR;
}

OcaStatus OcaBlockFactory::GetGlobalType(OcaGlobalBlockTypeIdentifier& globalType) const
{
    ScopedMutex lock(*this);
    globalType = m_globalType;
    return OCASTATUS_OK;
}
