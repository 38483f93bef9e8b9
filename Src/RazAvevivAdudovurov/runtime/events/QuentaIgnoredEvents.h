#ifndef RAZAVEVIVADUDOVUROV_QUENTAIGNOREDEVENTS_H
#define RAZAVEVIVADUDOVUROV_QUENTAIGNOREDEVENTS_H

#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxyPortList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

// The property changes every local event handler receives but none acts
// on: each returns at once. A handler class derives from the mixin of its
// proxy family and overrides only the operation it acts on.

// Agents: label and owner.
template <class Base>
class QuentaAgentEvents : public Base
{
public:
    QuentaAgentEvents(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
        : Base(objectNumber, lockable, role)
    {
    }

    void OnLabelChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaString&, OcaPropertyChangeType) override {}
    void OnOwnerChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaONo, OcaPropertyChangeType) override {}
};

// Workers: enabled, ports, label, owner and latency.
template <class Base>
class QuentaWorkerEvents : public Base
{
public:
    QuentaWorkerEvents(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
        : Base(objectNumber, lockable, role)
    {
    }

    void OnEnabledChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaBoolean, OcaPropertyChangeType) override {}
    void OnPortsChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaWorkerProxyPortList&,
                        OcaPropertyChangeType) override
    {
    }
    void OnLabelChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaString&, OcaPropertyChangeType) override {}
    void OnOwnerChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaONo, OcaPropertyChangeType) override {}
    void OnLatencyChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaTimeInterval, OcaPropertyChangeType) override {}
};

// Sensors: the worker properties and the reading state.
template <class Base>
class QuentaSensorEvents : public QuentaWorkerEvents<Base>
{
public:
    QuentaSensorEvents(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
        : QuentaWorkerEvents<Base>(objectNumber, lockable, role)
    {
    }

    void OnReadingStateChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaSensorReadingState,
                               OcaPropertyChangeType) override
    {
    }
};

#endif // RAZAVEVIVADUDOVUROV_QUENTAIGNOREDEVENTS_H
