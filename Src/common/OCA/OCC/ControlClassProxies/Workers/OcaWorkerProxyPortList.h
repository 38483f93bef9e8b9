#ifndef OCAWORKERPROXYPORTLIST_H
#define OCAWORKERPROXYPORTLIST_H

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"

// Value type of a worker's port list.
// It marshals, compares and prints exactly as its list; constructors,
// copies and moves are the list's.
class OcaWorkerProxyPortList : public OcaList<OcaPort>
{
};

#endif // OCAWORKERPROXYPORTLIST_H
