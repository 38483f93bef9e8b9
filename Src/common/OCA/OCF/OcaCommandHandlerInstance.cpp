// The command handler's singleton: made with the control classes' object
// directory and made the subscription manager's notification sink. This is
// where the framework is tied to the control classes, so it is built with
// them, not with the rest of the framework.
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
OcaObjectDirectory gs_objectDirectory;
} // namespace

OcaCommandHandler& OcaCommandHandler::GetInstance()
{
    if (nullptr == m_pSingleton)
    {
        m_pSingleton = new OcaCommandHandler(gs_objectDirectory);
        OcaSubscriptionManager::SetNotificationSink(&m_pSingleton->GetNotificationSink());
    }
    return *m_pSingleton;
}

void OcaCommandHandler::FreeInstance()
{
    OcaSubscriptionManager::SetNotificationSink(nullptr);
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

OcaRoot* OcaCommandHandler::GetDeviceObject(OcaONo oNo)
{
    // Asking makes no handler.
    IOcaObjectDirectory& directory((nullptr != m_pSingleton) ? m_pSingleton->m_directory : gs_objectDirectory);
    return directory.GetObject(oNo);
}

OcaCommandHandlerController& OcaCommandHandlerController::GetInstance()
{
    if ((nullptr == m_pSingletonController) && (nullptr == m_pSingleton))
    {
        m_pSingletonController = new OcaCommandHandlerController(gs_objectDirectory);
        m_pSingleton = m_pSingletonController;
        OcaSubscriptionManager::SetNotificationSink(&m_pSingleton->GetNotificationSink());
    }
    OCA_ASSERT(nullptr != OcaCommandHandlerController::m_pSingletonController);
    return *m_pSingletonController;
}

void OcaCommandHandlerController::FreeInstance()
{
    // The base deletes the instance; the destructor forgets this class's
    // pointer, also when the base's FreeInstance is called directly.
    OcaCommandHandler::FreeInstance();
    m_pSingletonController = nullptr;
}
