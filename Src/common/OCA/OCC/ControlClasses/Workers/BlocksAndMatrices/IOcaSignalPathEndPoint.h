#ifndef IOCASIGNALPATHENDPOINT_H
#define IOCASIGNALPATHENDPOINT_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"

// An object with ports that signal paths can connect.
class IOcaSignalPathEndPoint
{
public:
    virtual ~IOcaSignalPathEndPoint() {}

    virtual OcaStatus GetPorts(OcaList<OcaPort>& ports) const = 0;
    // Null for an unknown port. The pointer is valid until the ports change.
    virtual const OcaPort* GetPort(const OcaPortID& portID) const = 0;
};

#endif // IOCASIGNALPATHENDPOINT_H
