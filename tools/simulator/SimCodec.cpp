/*
 * Converts between OCP.1 PDUs and the simple structs and byte vectors the simulated devices use.
 * One SimCodec owns a header, a command, a response, a notification and a keep-alive message
 * object, and every call reuses them, so calls on one instance work on shared state. The parameter
 * buffers come from a pool with its own std::mutex guard. DecodePdu reads the header, splits the
 * commands by each body's size field and hands each body to DecodeCommand. The Encode methods fill
 * one shared message and pass it to Frame, which adds the header. The static helpers encode single
 * values and lists, and Concat joins them.
 */
#include "simulator/SimCodec.h"

#include <mutex>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"

namespace
{
// The simulator must not depend on the state of the OCF host interface, which
// tests start and stop around it, so its pool is handed a guard of its own.
class StdMutex : public IOcfMutex
{
public:
    // Blocks until the lock is free, so it never reports failure.
    bool Take() override
    {
        m_mutex.lock();
        return true;
    }
    void Release() override { m_mutex.unlock(); }

private:
    std::mutex m_mutex;
};

// Buffers made on demand, ready before the messages that hold them.
std::unique_ptr<OcaMessageParameters::Pool> MakePool(OcaUint32 bufferSize, IOcfMutex& guard)
{
    // The guard is only referenced by the pool, so whoever passes it must keep it alive until the
    // pool is shut down.
    std::unique_ptr<OcaMessageParameters::Pool> pool(
        std::make_unique<OcaMessageParameters::Pool>(0, bufferSize, &guard));
    pool->Initialize();
    return pool;
}

// Event data whose payload is already encoded.
class RawEventData : public OcaEventData
{
public:
    // Keeps a reference to payload, not a copy, so the payload must outlive this object;
    // EncodeNotification uses both within one call.
    RawEventData(const OcaEvent& event, const SimBytes& payload) : OcaEventData(event), m_payload(payload) {}

    // Writes the event first and then the payload bytes unchanged; an empty payload writes the
    // event alone.
    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        m_event.Marshal(destination, writer);
        if (!m_payload.empty())
        {
            writer.Write(m_payload.data(), static_cast<OcaUint32>(m_payload.size()), destination);
        }
    }
    // Must match what Marshal writes, the event's size plus the raw payload length, or the framed
    // PDU size would be wrong.
    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return m_event.GetSize(writer) + static_cast<OcaUint32>(m_payload.size());
    }

private:
    const SimBytes& m_payload;
};

template <class T>
SimBytes Encode(const T& value)
{
    // std::tie wraps the single value in a one-element tuple, so it goes through the same
    // EncodeValues path as several values.
    return SimCodec::EncodeValues(std::tie(value));
}

// A list as the codec writes it: a 16-bit count, then every item.
template <class T, class Item>
SimBytes EncodeList(const std::vector<Item>& items)
{
    // T(item) converts each element, e.g. std::string to OcaString; for I32List, Item and T are
    // the same type.
    OcaList<T> list;
    for (const Item& item : items)
    {
        list.Add(T(item));
    }
    return Encode(list);
}
} // namespace

// Out-of-class definition of the static constant, which the language needs if it is ever bound to
// a reference or its address is taken.
const OcaUint32 SimCodec::MAX_PARAMETER_BYTES;

// The command object starts as type CMD_RRQ; DecodeCommand and EncodeCommand set its type again
// before each use.
SimCodec::SimCodec()
    : m_reader(),
      m_writer(),
      m_poolGuard(std::make_unique<StdMutex>()),
      m_pool(MakePool(MAX_PARAMETER_BYTES, *m_poolGuard)),
      m_header(std::make_unique<Ocp1MessageHeader>()),
      m_command(std::make_unique<Ocp1MessageCommand>(OcaHeader::OCA_MSG_CMD_RRQ, *m_pool)),
      m_response(std::make_unique<Ocp1MessageResponse>(*m_pool)),
      m_notification(std::make_unique<Ocp1MessageNotification>(*m_pool)),
      m_keepAlive(std::make_unique<Ocp1MessageKeepAlive>())
{
}

SimCodec::~SimCodec()
{
    // The messages give their buffers back before the pool closes.
    m_command.reset();
    m_response.reset();
    m_notification.reset();
    // Shutdown runs only after every message holding pool buffers is gone; the header and
    // keep-alive are not built from the pool.
    m_pool->Shutdown();
    m_pool.reset();
}

// Only the two command types are accepted, and the body must be consumed exactly: any trailing
// byte makes decoding fail.
bool SimCodec::DecodeCommand(OcaHeader::OcaMessageType type, const std::uint8_t* body, OcaUint32 size,
                             SimCommand& command)
{
    if ((OcaHeader::OCA_MSG_CMD != type) && (OcaHeader::OCA_MSG_CMD_RRQ != type))
    {
        return false;
    }
    // The type is set before unmarshalling so the shared command object matches this body, since
    // it may last have held the other type.
    m_command->SetMessageType(type);
    OcaUint32 bytesLeft(size);
    const OcaUint8* cursor(body);
    if (!m_command->Unmarshal(bytesLeft, &cursor, m_reader) || (0 != bytesLeft))
    {
        return false;
    }
    command.responseRequired = (OcaHeader::OCA_MSG_CMD_RRQ == type);
    command.handle = m_command->GetHandle();
    command.targetONo = m_command->GetTargetONo();
    command.methodLevel = m_command->GetMethodID().GetDefLevel();
    command.methodIndex = m_command->GetMethodID().GetMethodIndex();
    const OcaMessageParameters& parameters(m_command->GetParameters());
    command.parameterCount = parameters.GetParameterCount();
    // The parameter bytes are copied out, so the command stays valid after the shared message is
    // reused.
    command.parameters.assign(parameters.GetParameters(), parameters.GetParameters() + parameters.GetParameterSize());
    return true;
}

bool SimCodec::DecodePdu(const std::uint8_t* pdu, std::size_t size, SimPdu& result)
{
    // Reset first, so no fields from an earlier PDU remain when this one fails part way.
    result = SimPdu();
    // Fewer than 10 bytes or a first byte other than the sync value fail, and so does a size too
    // large for the 32-bit counter.
    if ((size < 10) || (Ocp1MessageHeader::MESSAGESYNCVAL != pdu[0]) || (size > 0xFFFFFFFFu))
    {
        return false;
    }
    // The sync byte is skipped; the header is read from the rest, and bytesLeft then counts what
    // follows it.
    OcaUint32 bytesLeft(static_cast<OcaUint32>(size - 1));
    const OcaUint8* cursor(pdu + 1);
    if (!m_header->Unmarshal(bytesLeft, &cursor, m_reader))
    {
        return false;
    }
    result.type = static_cast<OcaUint8>(m_header->GetMessageType());
    switch (m_header->GetMessageType())
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        for (OcaUint32 i(0); i < m_header->GetMessageCount(); ++i)
        {
            // The body's own size field says where the next one starts.
            SimCommand command;
            // Each body begins with its own 32-bit big-endian size, e.g. 00 00 00 1A gives 26 and
            // the cursor then moves 26 bytes; with fewer than 4 bytes left the size is taken as 0.
            const OcaUint32 bodySize((bytesLeft < 4) ? 0
                                                     : ((OcaUint32(cursor[0]) << 24) | (OcaUint32(cursor[1]) << 16) |
                                                        (OcaUint32(cursor[2]) << 8) | OcaUint32(cursor[3])));
            if ((bodySize > bytesLeft) ||
                !DecodeCommand(m_header->GetMessageType(), cursor, bodySize, command))
            {
                // The commands decoded so far are kept and the PDU is marked incomplete; the
                // function still returns true because the header was valid.
                result.complete = false;
                break;
            }
            cursor += bodySize;
            bytesLeft -= bodySize;
            result.commands.push_back(std::move(command));
        }
        return true;
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        if (!m_keepAlive->Unmarshal(bytesLeft, &cursor, m_reader))
        {
            result.complete = false;
            return true;
        }
        // A nonzero heartbeat is in seconds, e.g. 5 gives 5000 ms; otherwise the millisecond field
        // is used.
        result.keepAliveMs = (0 != m_keepAlive->GetHeartBeatTime())
                                 ? 1000u * m_keepAlive->GetHeartBeatTime()
                                 : m_keepAlive->GetHeartBeatTimeInMilliseconds();
        return true;
    // Only the type is filled in for these, and the result still counts as decoded.
    default:
        // Responses and notifications are not for a device; they are skipped.
        return true;
    }
}

// PreparePdu sizes the PDU for this one message, the vector is made that size, and MarshalPdu then
// fills it.
SimBytes SimCodec::Frame(OcaHeader::OcaMessageType type, const OcaMessageGeneral& message)
{
    const std::vector<const OcaMessageGeneral*> messages(1, &message);
    m_header->PreparePdu(type, messages, m_writer);
    SimBytes bytes(m_header->GetPduSize());
    OcaUint8* cursor(bytes.data());
    m_header->MarshalPdu(messages, &cursor, m_writer);
    return bytes;
}

SimBytes SimCodec::EncodeResponse(OcaUint32 handle, OcaStatus status, OcaUint8 count, const SimBytes& parameters)
{
    m_response->WriteParameters(handle, status);
    // The response's own buffer takes the scripted or stored block as it is.
    OcaMessageParameters& block(const_cast<OcaMessageParameters&>(m_response->GetParameters()));
    // When the block does not fit the response's buffer, the response is written again with status
    // BUFFER_OVERFLOW.
    if (!block.SetParameters(count, parameters.data(), static_cast<OcaUint32>(parameters.size())))
    {
        m_response->WriteParameters(handle, OCASTATUS_BUFFER_OVERFLOW);
    }
    return Frame(OcaHeader::OCA_MSG_RSP, *m_response);
}

SimBytes SimCodec::EncodeKeepAlive(OcaUint32 intervalMs)
{
    // Whole seconds that fit 16 bits use the seconds form, e.g. 5000 gives 5; 1500 ms, or too many
    // seconds, uses the millisecond form; 0 is sent as 1 ms.
    if ((0 == intervalMs % 1000) && (intervalMs / 1000 <= 0xFFFF) && (0 != intervalMs))
    {
        m_keepAlive->WriteParameters(static_cast<OcaUint16>(intervalMs / 1000));
    }
    else
    {
        m_keepAlive->WriteParameters(static_cast<OcaUint32>((0 == intervalMs) ? 1 : intervalMs));
    }
    return Frame(OcaHeader::OCA_MSG_KEEP_ALIVE, *m_keepAlive);
}

SimBytes SimCodec::EncodeCommand(const SimCommand& command)
{
    m_command->SetMessageType(command.responseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD);
    m_command->WriteParameters(command.handle, command.targetONo,
                               OcaMethodID(command.methodLevel, command.methodIndex));
    OcaMessageParameters& block(const_cast<OcaMessageParameters&>(m_command->GetParameters()));
    // The result of SetParameters is ignored here, unlike in EncodeResponse.
    static_cast<void>(block.SetParameters(command.parameterCount, command.parameters.data(),
                                          static_cast<OcaUint32>(command.parameters.size())));
    return Frame(m_command->GetMessageType(), *m_command);
}

SimBytes SimCodec::EncodeNotification(OcaONo target, OcaUint16 methodLevel, OcaUint16 methodIndex,
                                      const SimBytes& context, OcaONo emitter, OcaUint16 eventLevel,
                                      OcaUint16 eventIndex, const SimBytes& payload)
{
    // The blob length is cast to 16 bits, and an empty context passes a null pointer.
    const OcaBlob blob(static_cast<OcaUint16>(context.size()), context.empty() ? nullptr : context.data());
    const RawEventData data(OcaEvent(emitter, OcaEventID(eventLevel, eventIndex)), payload);
    // Returns empty bytes when the notification cannot be written, so callers can tell it from a
    // framed PDU.
    if (!m_notification->WriteParameters(target, OcaMethodID(methodLevel, methodIndex), blob, data, m_writer))
    {
        return SimBytes();
    }
    return Frame(OcaHeader::OCA_MSG_NTF, *m_notification);
}

// True when the bytes split into count parameters of the given types; the split values are
// discarded.
bool SimCodec::Decodes(const OcaTypeList& types, OcaUint8 count, const SimBytes& bytes)
{
    std::vector<std::vector<OcaUint8>> values;
    return OcaSplitParameters(types, count, bytes.data(), static_cast<OcaUint32>(bytes.size()), Ocp1Reader(), values);
}

SimBytes SimCodec::Default(const OcaTypeDescriptor& type)
{
    SimBytes bytes;
    type.appendDefault(bytes, Ocp1Writer());
    return bytes;
}

SimBytes SimCodec::TextList(const std::vector<std::string>& texts)
{
    return EncodeList<OcaString>(texts);
}

SimBytes SimCodec::I32List(const std::vector<OcaInt32>& values)
{
    return EncodeList<OcaInt32>(values);
}

SimBytes SimCodec::F32List(const std::vector<OcaFloat32>& values)
{
    return EncodeList<OcaFloat32>(values);
}

// The five parameters are the event ID (emitter, level, index), the method (subscriber, level,
// index), the context blob, the delivery mode and the destination blob; leftover bytes fail.
bool SimCodec::DecodeAddSubscription(OcaUint8 count, const SimBytes& bytes, SimSubscriptionRequest& request)
{
    if (5 != count)
    {
        return false;
    }
    Ocp1Reader reader;
    OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
    const OcaUint8* cursor(bytes.data());
    OcaBlob context;
    OcaBlob destination;
    if (!(reader.Read(bytesLeft, &cursor, request.emitter) && reader.Read(bytesLeft, &cursor, request.eventLevel) &&
          reader.Read(bytesLeft, &cursor, request.eventIndex) && reader.Read(bytesLeft, &cursor, request.subscriber) &&
          reader.Read(bytesLeft, &cursor, request.methodLevel) &&
          reader.Read(bytesLeft, &cursor, request.methodIndex) && context.Unmarshal(bytesLeft, &cursor, reader) &&
          reader.Read(bytesLeft, &cursor, request.deliveryMode) && destination.Unmarshal(bytesLeft, &cursor, reader) &&
          (0 == bytesLeft)))
    {
        return false;
    }
    request.context.assign(context.GetData(), context.GetData() + context.GetDataSize());
    // The destination blob: host text and port; bytes after the port are ignored.
    OcaUint32 addressLeft(destination.GetDataSize());
    const OcaUint8* address(destination.GetData());
    OcaString host;
    if (!(host.Unmarshal(addressLeft, &address, reader) && reader.Read(addressLeft, &address, request.port)))
    {
        return false;
    }
    request.host = host.GetString();
    return true;
}

bool SimCodec::DecodeRemoveSubscription(OcaUint8 count, const SimBytes& bytes, SimSubscriptionRequest& request)
{
    Ocp1Reader reader;
    OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
    const OcaUint8* cursor(bytes.data());
    // The two parameters are the event ID and the method, with no bytes left over.
    return (2 == count) && reader.Read(bytesLeft, &cursor, request.emitter) &&
           reader.Read(bytesLeft, &cursor, request.eventLevel) &&
           reader.Read(bytesLeft, &cursor, request.eventIndex) &&
           reader.Read(bytesLeft, &cursor, request.subscriber) &&
           reader.Read(bytesLeft, &cursor, request.methodLevel) &&
           reader.Read(bytesLeft, &cursor, request.methodIndex) && (0 == bytesLeft);
}

SimBytes SimCodec::EncodeAddSubscription(const SimSubscriptionRequest& request)
{
    // Mirrors DecodeAddSubscription: the context and the host-and-port address each get a 16-bit
    // length in front, as blobs.
    const SimBytes address(Concat({String(request.host), U16(request.port)}));
    return Concat({Encode<OcaUint32>(request.emitter), U16(request.eventLevel), U16(request.eventIndex),
                   Encode<OcaUint32>(request.subscriber), U16(request.methodLevel), U16(request.methodIndex),
                   U16(static_cast<OcaUint16>(request.context.size())), request.context, U8(request.deliveryMode),
                   U16(static_cast<OcaUint16>(address.size())), address});
}

SimBytes SimCodec::PropertyChangedPayload(OcaUint16 propertyLevel, OcaUint16 propertyIndex, const SimBytes& value,
                                          OcaUint8 changeType)
{
    // For example, level 4, index 1, one value byte 01 and change type 1 give 00 04 00 01 01 01.
    return Concat({U16(propertyLevel), U16(propertyIndex), value, U8(changeType)});
}

SimBytes SimCodec::ObservationPayload(const std::vector<double>& values)
{
    // A 16-bit count followed by each value as a 64-bit float.
    return EncodeList<OcaFloat64>(values);
}

SimBytes SimCodec::U8(OcaUint8 value)
{
    return Encode(value);
}

SimBytes SimCodec::U16(OcaUint16 value)
{
    return Encode(value);
}

SimBytes SimCodec::I32(OcaInt32 value)
{
    return Encode(value);
}

SimBytes SimCodec::F32(OcaFloat32 value)
{
    return Encode(value);
}

SimBytes SimCodec::String(const std::string& text)
{
    return Encode(OcaString(text));
}

SimBytes SimCodec::Concat(std::initializer_list<SimBytes> parts)
{
    SimBytes bytes;
    // Parts are appended in order; an empty list gives empty bytes.
    for (const SimBytes& part : parts)
    {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

OcaFloat32 SimCodec::ReadF32(const SimBytes& bytes)
{
    Ocp1Reader reader;
    OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
    const OcaUint8* cursor(bytes.data());
    OcaFloat32 value(0.0f);
    // Gives 0.0f when reading fails, e.g. when there are fewer bytes than a float needs; extra
    // bytes are ignored.
    return reader.Read(bytesLeft, &cursor, value) ? value : 0.0f;
}
