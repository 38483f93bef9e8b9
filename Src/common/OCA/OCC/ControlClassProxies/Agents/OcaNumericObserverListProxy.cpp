#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"

OcaNumericObserverListProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaAgentProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaNumericObserverListProxy::EventHandler::~EventHandler() {}

const OcaEventID& OcaNumericObserverListProxy::EventHandler::GetObservationsEventID()
{
    static const OcaEventID s_eventID(OcaNumericObserverList::CLASS_ID.GetFieldCount(), OCA_EVENT_OBSERVATIONS);
    return s_eventID;
}

void OcaNumericObserverListProxy::EventHandler::OnEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                        const OcaEventData& eventData, const IOcaReader& reader,
                                                        const IOcaWriter& writer, const OcaMessageParameters& parmsIn)
{
    const OcaEventID& eventID(eventData.GetEvent().GetEventID());
    if (eventID.GetDefLevel() != OcaNumericObserverList::CLASS_ID.GetFieldCount())
    {
        // The root logs its own warning.
        OcaRootProxy::EventHandler::OnEvent(sessionID, context, eventData, reader, writer, parmsIn);
        return;
    }
    OcaStatus status(OCASTATUS_PARAMETER_ERROR);
    if (OCA_EVENT_OBSERVATIONS == eventID.GetEventIndex())
    {
        // The observations follow the context; what follows them is ignored.
        const OcaUint32 baseSize(context.GetSize(writer));
        if (baseSize <= parmsIn.GetParameterSize())
        {
            OcaUint32 bytesLeft(parmsIn.GetParameterSize() - baseSize);
            const OcaUint8* source(parmsIn.GetParameters() + baseSize);
            OcaObservationListEventData observations;
            if (observations.Unmarshal(bytesLeft, &source, reader))
            {
                OnObservations(sessionID, context, eventData.GetEvent().GetEmitterONo(), observations.GetReadings());
                status = OCASTATUS_OK;
            }
        }
    }
    if (OCASTATUS_OK != status)
    {
        OCA_LOG_WARNING_FROM_DEVICE("Invalid event data (status = %d)", static_cast<int>(status));
    }
}

OcaStatus OcaNumericObserverListProxy::EventHandler::OnPropertyChangedEvent(
    OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaPropertyID& propertyID,
    const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaNumericObserverList::CLASS_ID.GetFieldCount())
    {
        return OcaAgentProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                   writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case Declaration::State::INDEX:
        return Deliver<OcaObserverState>(*this, &EventHandler::OnStateChanged, change);
    case Declaration::ObservedProperties::INDEX:
        return Deliver<OcaList<OcaProperty>>(*this, &EventHandler::OnObservedPropertiesChanged, change);
    case Declaration::Threshold::INDEX:
        return Deliver<OcaFloat64>(*this, &EventHandler::OnThresholdChanged, change);
    case Declaration::Operator::INDEX:
        return Deliver<OcaRelationalOperator>(*this, &EventHandler::OnOperatorChanged, change);
    case Declaration::TwoWay::INDEX:
        return Deliver<OcaBoolean>(*this, &EventHandler::OnTwoWayChanged, change);
    case Declaration::Hysteresis::INDEX:
        return Deliver<OcaFloat64>(*this, &EventHandler::OnHysteresisChanged, change);
    case Declaration::Period::INDEX:
        return Deliver<OcaTimeInterval>(*this, &EventHandler::OnPeriodChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
