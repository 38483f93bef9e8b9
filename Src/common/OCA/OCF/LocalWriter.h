#ifndef LOCALWRITER_H
#define LOCALWRITER_H

#include "common/OCA/OCF/OcaByteOrderWriter.h"
#include "common/OCA/OCF/OcaHostByteOrder.h"

// Writer of parameter blocks that never leave the process (commands and
// notifications on the local session): every value is stored in host byte
// order, back to back, without padding. Stateless; one instance serves every
// thread.
class LocalWriter : public OcaByteOrderWriter<OcaHostByteOrder>
{
public:
    LocalWriter() {}
};

#endif // LOCALWRITER_H
