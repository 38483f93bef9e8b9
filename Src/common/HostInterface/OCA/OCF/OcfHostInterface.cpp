#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/HostInterface/OCA/OCF/OcfDummyLogger.h"

OcfHostInterface* OcfHostInterface::m_pSingleton = nullptr;
IOcfLog* OcfHostInterface::m_pLogger = nullptr;

OcfHostInterface& OcfHostInterface::GetInstance()
{
    if (nullptr == m_pSingleton)
    {
        m_pSingleton = new OcfHostInterface();
    }
    return *m_pSingleton;
}

void OcfHostInterface::FreeInstance()
{
    delete m_pSingleton;
    m_pSingleton = nullptr;
    OcfDummyLogger::FreeInstance();
}

IOcfLog& OcfHostInterface::GetLogger()
{
    IOcfLog* pLogger = m_pLogger;
    if (nullptr == pLogger)
    {
        return OcfDummyLogger::GetInstance();
    }
    return *pLogger;
}

void OcfHostInterface::SoftReset()
{
    HostInterfaceSoftReset();
}

OcfHostInterface::OcfHostInterface()
{
}

OcfHostInterface::~OcfHostInterface()
{
}
