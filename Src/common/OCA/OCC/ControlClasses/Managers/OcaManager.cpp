/*
 * Implements the manager base. The constructor checks the object number and keeps the name,
 * Initialize adds the object to the device manager's list, and Shutdown takes it out again, so a
 * manager enters that list on Initialize and leaves it on Shutdown.
 */
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_MANAGER_CLASSID};
}

const OcaClassID OcaManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
// The manager level defines no methods.
const OcaMethodTable<OcaManager> OcaManager::METHODS;

OcaManager::OcaManager(OcaONo objectNumber, const OcaString& role, const OcaString& name)
    : OcaControlClass(objectNumber, true, role), m_name(name)
{
    // Rejects the root block's number and any number at or above the first device object number.
    OCA_ASSERT((OCA_ROOT_BLOCK_ONO != objectNumber) && (OCA_MINIMUM_DEVICE_OBJECT_ONO > objectNumber));
}

OcaManager::~OcaManager()
{
}

OcaBoolean OcaManager::Initialize()
{
    const OcaBoolean result(OcaDeviceManager::GetInstance().AddManager(*this));
    // A refusal is logged and returned, so the caller sees initialisation fail.
    if (!result)
    {
        OCA_LOG_ERROR_PARAMS("Failed to add the manager (ono %u) to the managers list.",
                             static_cast<unsigned>(GetObjectNumber()));
    }
    return result;
}

OcaBoolean OcaManager::Shutdown()
{
    OcaDeviceManager::GetInstance().RemoveManager(*this);
    return true;
}
