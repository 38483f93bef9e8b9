#ifndef OCP1READER_H
#define OCP1READER_H

#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "common/OCA/OCF/OcaByteOrderReader.h"

// Big-endian reader of the OCP.1 wire. Stateless: one instance may be
// shared by every thread.
class Ocp1Reader final : public OcaByteOrderReader<Ocp1NetworkByteOrder>
{
public:
    Ocp1Reader() {}
};

#endif // OCP1READER_H
