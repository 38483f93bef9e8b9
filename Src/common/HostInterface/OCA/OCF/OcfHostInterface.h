#ifndef OCF_HOST_INTERFACE_H
#define OCF_HOST_INTERFACE_H

#include "common/HostInterface/OCA/OCF/IOcfLog.h"

// Process-wide entry to the platform services of the control framework.
class OcfHostInterface
{
public:
    static OcfHostInterface& GetInstance();
    static void FreeInstance();

    // The host interface's logger; the fallback logger while there is none.
    static IOcfLog& GetLogger();

    // Flushes the file systems and restarts the machine.
    static void SoftReset();

    virtual ~OcfHostInterface();

private:
    OcfHostInterface();
    OcfHostInterface(const OcfHostInterface&) = delete;
    OcfHostInterface& operator=(const OcfHostInterface&) = delete;

    static OcfHostInterface* m_pSingleton;
    static IOcfLog* m_pLogger;
};

#endif // OCF_HOST_INTERFACE_H
