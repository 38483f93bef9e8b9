/*
 * Gives the numeric observer list's event handler its property table and decodes its observations
 * event. OnEvent sends events of any other definition level to the root handler. At this level it
 * decodes only the observations event: it reads the readings list that follows the context bytes
 * and passes it to OnObservations. It logs a warning for any event at this level that it cannot
 * decode.
 */
#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"

OcaNumericObserverListProxy::EventHandler::Rows OcaNumericObserverListProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {
        Row::Of<Declaration::State, &EventHandler::OnStateChanged>(),
        Row::Of<Declaration::ObservedProperties, &EventHandler::OnObservedPropertiesChanged>(),
        Row::Of<Declaration::Threshold, &EventHandler::OnThresholdChanged>(),
        Row::Of<Declaration::Operator, &EventHandler::OnOperatorChanged>(),
        Row::Of<Declaration::TwoWay, &EventHandler::OnTwoWayChanged>(),
        Row::Of<Declaration::Hysteresis, &EventHandler::OnHysteresisChanged>(),
        Row::Of<Declaration::Period, &EventHandler::OnPeriodChanged>(),
    };
    return RowsOf(rows);
}

const OcaEventID& OcaNumericObserverListProxy::EventHandler::GetObservationsEventID()
{
    // Built on first use and returned by reference, so every caller gets the same object.
    static const OcaEventID s_eventID(Declaration::Observations::LEVEL, Declaration::Observations::INDEX);
    return s_eventID;
}

void OcaNumericObserverListProxy::EventHandler::OnEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                        const OcaEventData& eventData, const IOcaReader& reader,
                                                        const IOcaWriter& writer, const OcaMessageParameters& parmsIn)
{
    const OcaEventID& eventID(eventData.GetEvent().GetEventID());
    if (eventID.GetDefLevel() != Declaration::LEVEL)
    {
        // The root logs its own warning.
        OcaRootProxy::EventHandler::OnEvent(sessionID, context, eventData, reader, writer, parmsIn);
        return;
    }
    // Starts as a parameter error, so every path except a successful unmarshal ends in the
    // warning, including any other event index at this level.
    OcaStatus status(OCASTATUS_PARAMETER_ERROR);
    if (Declaration::Observations::INDEX == eventID.GetEventIndex())
    {
        // The observations follow the context; what follows them is ignored.
        const OcaUint32 baseSize(context.GetSize(writer));
        // The parameters must hold at least the context bytes, which also keeps the subtraction
        // from wrapping. With 4 context bytes in 20 parameter bytes, 16 bytes from offset 4 are
        // unmarshalled.
        if (baseSize <= parmsIn.GetParameterSize())
        {
            OcaUint32 bytesLeft(parmsIn.GetParameterSize() - baseSize);
            const OcaUint8* source(parmsIn.GetParameters() + baseSize);
            OcaObservationListEventData observations;
            if (observations.Unmarshal(bytesLeft, &source, reader))
            {
                // The readings go out with the event's emitter object number, so one handler can
                // tell several observer lists apart.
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
