#ifndef OCAWORKERPROXYPORTLIST_H
#define OCAWORKERPROXYPORTLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"

// Value type of a worker's port list.
// It marshals, compares and prints exactly as its list.
class OcaWorkerProxyPortList : public OcaList<OcaPort>
{
public:
    OcaWorkerProxyPortList();
    OcaWorkerProxyPortList(const OcaWorkerProxyPortList& source);
    virtual ~OcaWorkerProxyPortList();

    OcaWorkerProxyPortList& operator=(const OcaWorkerProxyPortList& source);
};

#endif // OCAWORKERPROXYPORTLIST_H
