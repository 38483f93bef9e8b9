#ifndef OCP1WRITER_H
#define OCP1WRITER_H

#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "common/OCA/OCF/OcaByteOrderWriter.h"

// Big-endian writer of the OCP.1 wire. Stateless: one instance may be
// shared by every thread. No bound is checked; callers size with GetSize.
class Ocp1Writer final : public OcaByteOrderWriter<Ocp1NetworkByteOrder>
{
public:
    Ocp1Writer() {}
};

#endif // OCP1WRITER_H
