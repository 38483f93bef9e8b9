#ifndef LOCALREADER_H
#define LOCALREADER_H

#include "common/OCA/OCF/OcaByteOrderReader.h"
#include "common/OCA/OCF/OcaHostByteOrder.h"

// Counterpart of LocalWriter: reads values stored in host byte order. A read
// with too few bytes left changes nothing. Stateless; one instance serves
// every thread.
class LocalReader : public OcaByteOrderReader<OcaHostByteOrder>
{
public:
    LocalReader() {}
};

#endif // LOCALREADER_H
