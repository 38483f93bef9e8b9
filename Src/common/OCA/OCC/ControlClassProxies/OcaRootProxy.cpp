/*
 * The non-template parts of the root proxy: warnings for failed encoding, decoding and range
 * answers, the per-call buffers lent by a network's pool, and the root event handler's dispatch.
 * OnEvent accepts only events of OcaRoot's definition level with the property-changed index. It
 * then unmarshals the property ID that follows the context and event data, and hands it to the
 * virtual OnPropertyChangedEvent, which derived handlers override level by level. Any non-zero
 * status from that chain ends in one warning naming the emitter and the session.
 */
#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/OcaDeviceLogLimit.h"

void OcaProxyDetail::LogRangeResultCount(OcaUint8 count)
{
    OCA_LOG_WARNING_PARAMS("The application has returned %u parameters, it must return either 1 or 3.",
                           static_cast<unsigned int>(count));
}

// Only slots below count get the pool. With count 1, the second loan has no pool and IsComplete
// never looks at it.
OcaRootProxy::ParameterBuffers::ParameterBuffers(IOcaControlNetwork& network, int count)
    : m_network(network),
      m_count(count),
      m_buffers{{PoolLoan<OcaMessageParameters>((count > 0) ? &network.GetMessageParameterPool() : nullptr),
                 PoolLoan<OcaMessageParameters>((count > 1) ? &network.GetMessageParameterPool() : nullptr)}}
{
}

bool OcaRootProxy::ParameterBuffers::IsComplete() const
{
    // Example: with count 2, if the pool runs dry after the first loan, this gives false and the
    // caller answers 2 without sending.
    for (int index(0); index < m_count; ++index)
    {
        if (!m_buffers[index])
        {
            return false;
        }
    }
    return true;
}

const IOcaWriter& OcaRootProxy::ParameterBuffers::GetWriter() const
{
    // The writer and reader are the network's, so arguments and results use that network's
    // encoding.
    return m_network.GetWriter();
}

const IOcaReader& OcaRootProxy::ParameterBuffers::GetReader() const
{
    return m_network.GetReader();
}

void OcaRootProxy::LogWriteFailure()
{
    OCA_LOG_WARNING("The parameters could not be written to the parameter buffer");
}

void OcaRootProxy::LogReadFailure()
{
    OCA_LOG_WARNING("The response could not be unmarshaled");
}

OcaRootProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaEventHandler(objectNumber, lockable, role)
{
}

OcaRootProxy::EventHandler::~EventHandler()
{
}

const OcaEventID& OcaRootProxy::EventHandler::GetPropertyChangedEventID()
{
    // Built once, on first use. Its level is OcaRoot's field count, the same value OnEvent checks.
    static const OcaEventID s_eventID(OcaRoot::CLASS_ID.GetFieldCount(), OcaRoot::OCA_EVENT_PROPERTY_CHANGED);
    return s_eventID;
}

void OcaRootProxy::EventHandler::OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                                         const IOcaReader& reader, const IOcaWriter& writer,
                                         const OcaMessageParameters& parmsIn)
{
    // Starts at 6, so an event of the right level is reported when it is not property-changed, is
    // too short, or its property ID fails to decode.
    OcaStatus status(OCASTATUS_PARAMETER_ERROR);
    const OcaEventID& eventID(eventData.GetEvent().GetEventID());
    if (eventID.GetDefLevel() != OcaRoot::CLASS_ID.GetFieldCount())
    {
        // An event of another definition level is reported as 2 rather than 6.
        status = OCASTATUS_DEVICE_ERROR;
    }
    else if (OcaRoot::OCA_EVENT_PROPERTY_CHANGED == eventID.GetEventIndex())
    {
        // The property ID follows the context and the event.
        const OcaUint32 baseSize(context.GetSize(writer) + eventData.GetSize(writer));
        // Guards the unsigned subtraction below. Example: with 20 parameter bytes and a base of
        // 12, decoding starts at offset 12 with 8 bytes left.
        if (baseSize <= parmsIn.GetParameterSize())
        {
            OcaUint32 bytesLeft(parmsIn.GetParameterSize() - baseSize);
            const OcaUint8* source(parmsIn.GetParameters() + baseSize);
            OcaPropertyID propertyID;
            if (propertyID.Unmarshal(bytesLeft, &source, reader))
            {
                // The status comes from the most derived override, which passes levels it does not
                // own down to its base.
                status = OnPropertyChangedEvent(sessionID, context, eventData.GetEvent().GetEmitterONo(), propertyID,
                                                reader, writer, parmsIn);
            }
        }
    }
    // Only failures are logged; a change that was delivered stays silent.
    if (OCASTATUS_OK != status)
    {
        LogInvalidEvent(status, eventData.GetEvent().GetEmitterONo(), sessionID);
    }
}

OcaStatus OcaRootProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID, const OcaBlob&, OcaONo,
                                                             const OcaPropertyID&, const IOcaReader&,
                                                             const IOcaWriter&, const OcaMessageParameters&)
{
    // Reached when no level claimed the property.
    return OCASTATUS_PARAMETER_ERROR;
}

void OcaRootProxy::EventHandler::LogInvalidEvent(OcaStatus status, OcaONo emitterONo, OcaSessionID sessionID)
{
    // The casts match the %d and %u conversions of the format.
    OCA_LOG_WARNING_FROM_DEVICE("Invalid event data (status = %d, remote ONo = %u, session = %u)",
                                static_cast<int>(status), static_cast<unsigned int>(emitterONo),
                                static_cast<unsigned int>(sessionID));
}
