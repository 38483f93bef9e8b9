#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"

// Shared by the fuzz targets: the OCF host interface that the pools and the
// control objects need, made once per process, silent, and unable to restart
// the machine.

// Stops the run with a message when a property that must hold does not: the
// fuzzer then keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                   \
    do                                                                                          \
    {                                                                                           \
        if (!(condition))                                                                       \
        {                                                                                       \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)

inline void FuzzIgnoreSoftReset()
{
}

// Initialises the host interface once; the configuration file lives in a
// directory of its own under $TMPDIR (default /tmp).
inline void FuzzInitializeHostInterface()
{
    static bool s_initialized(false);
    if (s_initialized)
    {
        return;
    }
    s_initialized = true;
    static_cast<void>(HostInterfaceSetSoftResetAction(&FuzzIgnoreSoftReset));
    const char* base(std::getenv("TMPDIR"));
    std::string directory(std::string((nullptr != base) ? base : "/tmp") + "/oca-fuzz-XXXXXX");
    const char* made(::mkdtemp(&directory[0]));
    static OcfHostInterfaceLinuxFactory s_factory(std::string((nullptr != made) ? made : "/tmp") + "/OcfConfig.ini");
    FUZZ_CHECK(OcfHostInterface::GetInstance().Initialize(s_factory, 0, 0, 0, 0));
    OcfHostInterface::GetLogger().SetLogLevel(OCA_LOG_LVL_NONE);
}

// A small deterministic generator for the choices a target makes from its
// input (cut positions, refusals), so that a crash reproduces from the input.
class FuzzChoices
{
public:
    explicit FuzzChoices(std::uint32_t seed) : m_state(seed | 1u) {}

    std::uint32_t Next(std::uint32_t bound)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (0 == bound) ? 0 : (m_state % bound);
    }

private:
    std::uint32_t m_state;
};

#endif // FUZZ_FUZZSUPPORT_H
