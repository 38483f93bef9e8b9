#ifndef SIMCODEC_H
#define SIMCODEC_H

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlClasses/OcaDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

class OcaMessageGeneral;
class Ocp1MessageCommand;
class Ocp1MessageHeader;
class Ocp1MessageKeepAlive;
class Ocp1MessageNotification;
class Ocp1MessageResponse;

typedef std::vector<std::uint8_t> SimBytes;

// An AddSubscription request as object 4 receives it.
struct SimSubscriptionRequest
{
    OcaONo emitter = 0;
    OcaUint16 eventLevel = 0;
    OcaUint16 eventIndex = 0;
    OcaONo subscriber = 0;
    OcaUint16 methodLevel = 0;
    OcaUint16 methodIndex = 0;
    SimBytes context;
    OcaUint8 deliveryMode = 0;
    std::string host;
    OcaUint16 port = 0;
};

// A subscription that has the event delivered fast (by UDP) to method 3.1 of
// the subscriber at host:port, as controllers ask for it.
inline SimSubscriptionRequest SimFastSubscription(OcaONo emitter, OcaUint16 eventLevel, OcaUint16 eventIndex,
                                                  OcaONo subscriber, const std::string& host, OcaUint16 port,
                                                  const SimBytes& context = SimBytes())
{
    SimSubscriptionRequest request;
    request.emitter = emitter;
    request.eventLevel = eventLevel;
    request.eventIndex = eventIndex;
    request.subscriber = subscriber;
    request.methodLevel = 3;
    request.methodIndex = 1;
    request.context = context;
    request.deliveryMode = 2;
    request.host = host;
    request.port = port;
    return request;
}

// One decoded command of a command PDU.
struct SimCommand
{
    bool responseRequired = false;
    OcaUint32 handle = 0;
    OcaONo targetONo = 0;
    OcaUint16 methodLevel = 0;
    OcaUint16 methodIndex = 0;
    OcaUint8 parameterCount = 0;
    SimBytes parameters;
};

// What one framed PDU held.
struct SimPdu
{
    OcaUint8 type = 0;
    std::vector<SimCommand> commands;
    // Keep-alive interval in milliseconds; 0 when the PDU is no keep-alive.
    OcaUint32 keepAliveMs = 0;
    // False when a body did not decode; the bodies before it are kept.
    bool complete = true;
};

// Encodes and decodes the OCP.1 PDUs a simulated device sends and receives,
// through the project's OCP.1 message classes, reader and writer. No I/O.
// One instance is used by one thread at a time.
class SimCodec
{
public:
    // Largest parameter block sent or received.
    static const OcaUint32 MAX_PARAMETER_BYTES = 256 * 1024;

    SimCodec();
    ~SimCodec();
    SimCodec(const SimCodec&) = delete;
    SimCodec& operator=(const SimCodec&) = delete;

    // One command body (size field included) of a PDU of the given type.
    bool DecodeCommand(OcaHeader::OcaMessageType type, const std::uint8_t* body, OcaUint32 size,
                       SimCommand& command);
    // pdu is one whole PDU, sync byte included.
    bool DecodePdu(const std::uint8_t* pdu, std::size_t size, SimPdu& result);

    SimBytes EncodeResponse(OcaUint32 handle, OcaStatus status, OcaUint8 count, const SimBytes& parameters);
    SimBytes EncodeKeepAlive(OcaUint32 intervalMs);
    // A command PDU of one command (for test peers).
    SimBytes EncodeCommand(const SimCommand& command);
    // A notification PDU of one event notification: the context, the event
    // (emitter and event ID) and the already encoded payload after it.
    SimBytes EncodeNotification(OcaONo target, OcaUint16 methodLevel, OcaUint16 methodIndex, const SimBytes& context,
                                OcaONo emitter, OcaUint16 eventLevel, OcaUint16 eventIndex, const SimBytes& payload);

    // True when the block decodes as exactly these types, nothing left over.
    static bool Decodes(const OcaTypeList& types, OcaUint8 count, const SimBytes& bytes);
    static bool DecodeAddSubscription(OcaUint8 count, const SimBytes& bytes, SimSubscriptionRequest& request);
    // RemoveSubscription: the event and the subscriber method.
    static bool DecodeRemoveSubscription(OcaUint8 count, const SimBytes& bytes, SimSubscriptionRequest& request);
    static SimBytes EncodeAddSubscription(const SimSubscriptionRequest& request);

    // Payload of a property-changed event after the event itself.
    static SimBytes PropertyChangedPayload(OcaUint16 propertyLevel, OcaUint16 propertyIndex, const SimBytes& value,
                                           OcaUint8 changeType);
    // Payload of an observation event: a list of doubles.
    static SimBytes ObservationPayload(const std::vector<double>& values);

    // The encoding of the default value of a type.
    static SimBytes Default(const OcaTypeDescriptor& type);
    // The encoding of a tuple's values, in order.
    template <class Tuple>
    static SimBytes EncodeValues(const Tuple& values)
    {
        const Ocp1Writer writer;
        SimBytes bytes(GetSizeTuple(values, writer));
        OcaUint8* cursor(bytes.data());
        MarshalTuple(values, &cursor, writer);
        return bytes;
    }
    // True when the bytes hold exactly the tuple's values, nothing left over.
    template <class... Types>
    static bool DecodeValues(const SimBytes& bytes, std::tuple<Types...>& values)
    {
        const Ocp1Reader reader;
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        const OcaUint8* cursor(bytes.data());
        return std::apply([&](auto&... value) { return UnmarshalFields(bytesLeft, &cursor, reader, value...); },
                          values) &&
               (0 == bytesLeft);
    }
    // An OcaList<OcaString> of the texts.
    static SimBytes TextList(const std::vector<std::string>& texts);
    // An OcaList<OcaInt32> / OcaList<OcaFloat32> of the values.
    static SimBytes I32List(const std::vector<OcaInt32>& values);
    static SimBytes F32List(const std::vector<OcaFloat32>& values);

    // Single values in their wire form.
    static SimBytes U8(OcaUint8 value);
    static SimBytes U16(OcaUint16 value);
    static SimBytes I32(OcaInt32 value);
    static SimBytes F32(OcaFloat32 value);
    static SimBytes String(const std::string& text);
    static SimBytes Concat(std::initializer_list<SimBytes> parts);
    // The first f32 of a block; 0 when it has none.
    static OcaFloat32 ReadF32(const SimBytes& bytes);

private:
    SimBytes Frame(OcaHeader::OcaMessageType type, const OcaMessageGeneral& message);

    Ocp1Reader m_reader;
    Ocp1Writer m_writer;
    std::unique_ptr<IOcfMutex> m_poolGuard;
    std::unique_ptr<OcaMessageParameters::Pool> m_pool;
    std::unique_ptr<Ocp1MessageHeader> m_header;
    std::unique_ptr<Ocp1MessageCommand> m_command;
    std::unique_ptr<Ocp1MessageResponse> m_response;
    std::unique_ptr<Ocp1MessageNotification> m_notification;
    std::unique_ptr<Ocp1MessageKeepAlive> m_keepAlive;
};

#endif // SIMCODEC_H
