#ifndef LINUX_OCF_CLOCK_SOURCE_H
#define LINUX_OCF_CLOCK_SOURCE_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Where tick counts, wall-clock reads and log time stamps come from. The
// default reads the system clocks; tests install a source they drive. Deadlines
// of timed waits always use the system clock.
class LinuxOcfClockSource
{
public:
    virtual ~LinuxOcfClockSource();

    // Both return false when the clock cannot be read (errno tells why).
    virtual bool GetMonotonicTime(UINT64& seconds, UINT32& nanoSeconds) const;
    virtual bool GetRealTime(UINT64& seconds, UINT32& nanoSeconds) const;

    static const LinuxOcfClockSource& GetCurrent();
    // Installs a source (null: the system clocks again); returns the one
    // installed before. The source must outlive its installation.
    static const LinuxOcfClockSource* SetCurrent(const LinuxOcfClockSource* source);
};

#endif // LINUX_OCF_CLOCK_SOURCE_H
