#ifndef OCAWORKER_H
#define OCAWORKER_H

#include "common/OCA/OCC/ControlClasses/OcaControlClass.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaBlockObject.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaLabeledObject.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaSignalPathEndPoint.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"

#define OCA_WORKER_CLASSID OCA_ROOT_CLASSID, 1

// Base of the objects that process signal: enabled flag, ports, label, owner
// block and latency. The value hooks are where a subclass reaches its
// hardware.
class OcaWorker : public OcaControlClass<OcaWorker, OcaRoot>,
                  public IOcaBlockObject,
                  public IOcaLabeledObject,
                  public IOcaSignalPathEndPoint
{
public:
    typedef OcaList<OcaPort> PortList;

    enum MethodIndex
    {
        GET_ENABLED = 1,
        SET_ENABLED = 2,
        ADD_PORT = 3,
        DELETE_PORT = 4,
        GET_PORTS = 5,
        GET_PORT_NAME = 6,
        SET_PORT_NAME = 7,
        GET_LABEL = 8,
        SET_LABEL = 9,
        GET_OWNER = 10,
        GET_LATENCY = 11,
        SET_LATENCY = 12,
        GET_PATH = 13
    };

    enum PropertyIndex
    {
        OCA_PROP_ENABLED = 1,
        OCA_PROP_PORTS = 2,
        OCA_PROP_LABEL = 3,
        OCA_PROP_OWNER = 4,
        OCA_PROP_LATENCY = 5
    };

    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaWorker> METHODS;

    // The object number is the root block's or at least 4096; no two ports
    // may share mode and index.
    OcaWorker(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaList<OcaPort>& ports);
    // Leaves the owner block first.
    virtual ~OcaWorker();

    OcaStatus GetPorts(OcaList<OcaPort>& ports) const override;
    OcaStatus GetLabel(OcaString& label) const override;
    OcaStatus SetLabel(const OcaString& label) override;
    const OcaPort* GetPort(const OcaPortID& portID) const override;
    const OcaBlock* GetOwnerObject() const override;
    OcaBlock* GetOwnerObject() override;
    void SetOwnerObject(OcaBlock* owner) override;

    OcaStatus GetEnabled(OcaBoolean& enabled) const;
    OcaStatus SetEnabled(OcaBoolean enabled);
    OcaStatus AddPort(const OcaString& label, OcaPortMode mode, OcaPortID& portID);
    OcaStatus DeletePort(const OcaPortID& portID);
    OcaStatus GetPortName(const OcaPortID& portID, OcaString& name) const;
    OcaStatus SetPortName(const OcaPortID& portID, const OcaString& name);
    OcaStatus GetOwner(OcaONo& owner) const;
    OcaStatus GetLatency(OcaTimeInterval& latency) const;
    OcaStatus SetLatency(OcaTimeInterval latency);
    OcaStatus GetPath(OcaNamePath& namePath, OcaONoPath& oNoPath) const;

protected:
    // Value hooks, called with the worker's mutex held.
    virtual OcaStatus GetEnabledValue(OcaBoolean& enabled) const;
    virtual OcaStatus SetEnabledValue(OcaBoolean enabled);
    virtual OcaStatus GetLatencyValue(OcaTimeInterval& latency) const;
    virtual OcaStatus SetLatencyValue(OcaTimeInterval latency);
    virtual OcaStatus AddPortValue(const OcaPortID& portID);
    virtual OcaStatus DeletePortValue(const OcaPortID& portID);
    virtual OcaStatus SetPortNameValue(const OcaPortID& portID, const OcaString& name);

private:
    bool PortsContainIndex(OcaPortMode mode, OcaUint16 index) const;
    // Position of the port in m_ocaPorts, or the port count.
    OcaUint16 FindPort(const OcaPortID& portID) const;
    // Sends the whole port list; the caller holds the mutex through lock.
    void NotifyPortsChanged(ScopedMutex& lock, OcaPropertyChangeType changeType);

    OcaBoolean m_bEnabled;
    PortList m_ocaPorts;
    OcaString m_label;
    OcaBlock* m_owner;
    OcaTimeInterval m_latency;
};

#endif // OCAWORKER_H
