#ifndef IOCF_SELECTABLE_H
#define IOCF_SELECTABLE_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Anything the select wait can watch: an object with an operating-system
// descriptor.
class IOcfSelectable
{
public:
    // The operating-system descriptor to wait on.
    virtual INT32 GetDescriptor() const = 0;

    // True when the object already holds received data that a wait on the
    // descriptor would not show.
    virtual bool ReceiveDataPending() const = 0;

    virtual ~IOcfSelectable() {}
};

#endif // IOCF_SELECTABLE_H
