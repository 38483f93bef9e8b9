#ifndef OCP1LIMITEDWARNING_H
#define OCP1LIMITEDWARNING_H

#include <string>

#include "common/Utilities/LogRateLimiter.h"

class IOcfSelectable;
class OcfSelectableSet;

// A warning that a peer or a failing system call could repeat on every
// pass: written the first time, then at most once per interval with the
// number held back before it. Not thread-safe: its owner's lock guards it.
class Ocp1LimitedWarning
{
public:
    Ocp1LimitedWarning() = default;

    void Write(const std::string& text);

    // Adds the object (when there is one) to the read set, warning with the
    // text when the set cannot take it.
    void AddToReadSet(OcfSelectableSet& readSet, IOcfSelectable* selectable, const char* failure);

private:
    LogRateLimiter m_limiter;
};

#endif // OCP1LIMITEDWARNING_H
