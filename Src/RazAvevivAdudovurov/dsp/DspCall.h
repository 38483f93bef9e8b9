#ifndef RAZAVEVIVADUDOVUROV_DSPCALL_H
#define RAZAVEVIVADUDOVUROV_DSPCALL_H

// What the DSP functions of the exported interface are built from: where a
// value lives on a device (the object-number rules of the live workers and
// the metadata agent), how it is converted between the host's units and the
// wire's, adapters that give the proxy operations a few common signatures,
// and the frames: a setter that drops every status, a getter that stores its
// out-value only from an answer with status 0, and a filter getter's arrays
// and texts.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaWorkerDataTypes.h"
#include "korvell/KorvellObjectNumbers.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

// ---- Where values live.

// The vendor metadata agent of every endpoint and gateway.
constexpr OcaONo ONO_METADATA_AGENT = ONO_DEF(ONO_CAT_METADATA, ONO_BLK_GENERAL, 0, 0, 0);
static_assert(0x80000000u == ONO_METADATA_AGENT, "the metadata agent");

// The endpoint's input worker of a type.
constexpr OcaONo EndpointInputObject(OcaONo type)
{
    return ONO_DEF(ONO_CAT_DSP, ONO_BLK_INPUT, 0, type, 0);
}

// The worker of a type on output channel n (counted from 1): the channel
// byte holds the low 8 bits of n - 1, so channel 0 names byte 0xFF.
constexpr OcaONo EndpointOutputObject(OcaONo type, int channel, int instance = 0)
{
    return ONO_DEF(ONO_CAT_DSP, ONO_BLK_OUTPUT, static_cast<OcaUint32>(channel) - 1u, type,
                   static_cast<OcaUint32>(instance));
}

// The worker of a type on a gateway DSP engine (0 to 15, low 8 bits used).
constexpr OcaONo GatewayEngineObject(OcaONo type, int engine, int instance = 0)
{
    return ONO_DEF(ONO_CAT_DSP, ONO_BLK_GW_STRIP, static_cast<OcaUint32>(engine), type,
                   static_cast<OcaUint32>(instance));
}

// The live object instance a filter ID names: the low 8 bits of the decimal
// number it begins with (blanks skipped, an optional sign, digits up to the
// first other character), 0 when it begins with none. Counted modulo 2^32
// so that a number of any length keeps its low bits.
inline OcaUint32 FilterInstance(const std::string& filterID)
{
    std::size_t position(0);
    while ((position < filterID.size()) && (0 != std::isspace(static_cast<unsigned char>(filterID[position]))))
    {
        ++position;
    }
    bool negative(false);
    if ((position < filterID.size()) && (('+' == filterID[position]) || ('-' == filterID[position])))
    {
        negative = ('-' == filterID[position]);
        ++position;
    }
    OcaUint32 number(0);
    while ((position < filterID.size()) && (0 != std::isdigit(static_cast<unsigned char>(filterID[position]))))
    {
        number = (number * 10u) + static_cast<OcaUint32>(filterID[position] - '0');
        ++position;
    }
    return (negative ? (0u - number) : number) & 0xFFu;
}

// ---- Units and arguments.

// A unit of the host interface against the wire's: milliseconds against
// seconds, or the same unit on both sides. The arithmetic is done in double,
// as the host's value / 1000.0 and the wire's value * 1000.0.
struct DspUnit
{
    double hostPerWire;

    float ToWire(float host) const { return static_cast<float>(host / hostPerWire); }
    float ToHost(float wire) const { return static_cast<float>(wire * hostPerWire); }
};

constexpr DspUnit UNIT_SAME{1.0};
constexpr DspUnit UNIT_MILLISECONDS{1000.0};

// A text argument of the host; a null pointer is the empty text.
inline OcaString DspText(const char* text)
{
    return OcaString((nullptr == text) ? "" : text);
}

// 2 is unmuted, any other value muted.
inline OcaMuteState MuteStateOf(int value)
{
    return (static_cast<int>(OCAMUTESTATE_UNMUTED) == value) ? OCAMUTESTATE_UNMUTED : OCAMUTESTATE_MUTED;
}

// ---- Adapters: the proxy operations behind a few common signatures.

// What addresses one metadata value: a zone or group name, or a channel or
// DSP engine number; operations that take neither ignore it.
struct MetaKey
{
    OcaString name;
    OcaInt32 number = 0;
};

// A metadata write that names this controller as the originator, and a
// metadata read.
template <class Value>
using MetaWrite = OcaStatus (*)(OcaSessionID sessionID, const MetaKey& key, Value value);
template <class Value>
using MetaRead = OcaStatus (*)(OcaSessionID sessionID, const MetaKey& key, Value& value);

// The originator is copied just before each call.
template <class Value, auto& Operation>
OcaStatus WriteOwn(OcaSessionID sessionID, const MetaKey&, Value value)
{
    return Operation(sessionID, ONO_METADATA_AGENT, value, GetControllerName());
}

template <class Value, auto& Operation>
OcaStatus WriteNamed(OcaSessionID sessionID, const MetaKey& key, Value value)
{
    return Operation(sessionID, ONO_METADATA_AGENT, key.name, value, GetControllerName());
}

template <class Value, auto& Operation>
OcaStatus WriteNumbered(OcaSessionID sessionID, const MetaKey& key, Value value)
{
    return Operation(sessionID, ONO_METADATA_AGENT, key.number, value, GetControllerName());
}

template <class Value, auto& Operation>
OcaStatus ReadOwn(OcaSessionID sessionID, const MetaKey&, Value& value)
{
    return Operation(sessionID, ONO_METADATA_AGENT, value);
}

template <class Value, auto& Operation>
OcaStatus ReadNamed(OcaSessionID sessionID, const MetaKey& key, Value& value)
{
    return Operation(sessionID, ONO_METADATA_AGENT, key.name, value);
}

template <class Value, auto& Operation>
OcaStatus ReadNumbered(OcaSessionID sessionID, const MetaKey& key, Value& value)
{
    return Operation(sessionID, ONO_METADATA_AGENT, key.number, value);
}

// A proxy operation as a plain function of its own arguments, so that a
// parameter of that function type can hold any operation of the same
// signature; the argument types come from the function type asked for.
template <auto& Operation, class... Arguments>
OcaStatus OperationCall(OcaSessionID sessionID, OcaONo object, Arguments... arguments)
{
    return Operation(sessionID, object, arguments...);
}

// A metadata read of a filter by its ID, or by its ID and channel, behind
// one signature (the first ignores the channel); the result types come from
// the function type asked for.
template <auto& Operation, class... Results>
OcaStatus ReadFilterById(OcaSessionID sessionID, const OcaString& filterID, int, Results... results)
{
    return Operation(sessionID, ONO_METADATA_AGENT, filterID, results...);
}

template <auto& Operation, class... Results>
OcaStatus ReadFilterByIdAndChannel(OcaSessionID sessionID, const OcaString& filterID, int channel,
                                   Results... results)
{
    return Operation(sessionID, ONO_METADATA_AGENT, filterID, OcaInt32(channel), results...);
}

// A write and a read of a live worker's value.
template <class Value>
using LiveWrite = OcaStatus (*)(OcaSessionID sessionID, OcaONo object, Value value);
template <class Value>
using LiveRead = OcaStatus (*)(OcaSessionID sessionID, OcaONo object, Value& value);

template <class Value, auto& Operation>
OcaStatus LiveSet(OcaSessionID sessionID, OcaONo object, Value value)
{
    return Operation(sessionID, object, value);
}

// The minimum and maximum the device may send with the value are dropped.
template <class Value, auto& Operation>
OcaStatus LiveGetDroppingRange(OcaSessionID sessionID, OcaONo object, Value& value)
{
    Value minimum{};
    Value maximum{};
    return Operation(sessionID, object, value, minimum, maximum);
}

// ---- The frames.

// The status of a read that a level or side does not have: nothing is sent.
constexpr OcaStatus DSP_NOTHING_TO_READ = OCASTATUS_PARAMETER_ERROR;

// A setter: runs the writes with the device's session, dropping their
// statuses; nothing happens for an unknown device (or a null name).
inline void DspWrite(const char* functionName, const char* deviceName,
                     const std::function<void(OcaSessionID)>& writes)
{
    static_cast<void>(RemoteByName(functionName, Registry::Devices, deviceName, [&](OcaSessionID sessionID) {
        writes(sessionID);
        return OCASTATUS_OK;
    }));
}

// A getter: 1 when read answered status 0, and then store has been given
// the value read; 0 otherwise, and nothing was stored. A null out-value
// sends nothing.
template <class Wire, class Out>
int DspRead(const char* functionName, const char* deviceName, Out* out,
            const std::function<OcaStatus(OcaSessionID, Wire&)>& read, const std::function<Out(const Wire&)>& convert)
{
    return RemoteByName(functionName, Registry::Devices, deviceName, [&](OcaSessionID sessionID) {
        if (nullptr == out)
        {
            return DSP_NOTHING_TO_READ;
        }
        Wire wire{};
        const OcaStatus status(read(sessionID, wire));
        if (OCASTATUS_OK == status)
        {
            *out = convert(wire);
        }
        return status;
    });
}

// A getter of a filter into the host's value and integer arrays: nothing is
// sent when either is null; otherwise read gives the status.
inline int DspFilterRead(const char* functionName, const char* deviceName, const float* values, const int* integers,
                         const std::function<OcaStatus(OcaSessionID)>& read)
{
    return RemoteByName(functionName, Registry::Devices, deviceName, [&](OcaSessionID sessionID) {
        if ((nullptr == values) || (nullptr == integers))
        {
            return DSP_NOTHING_TO_READ;
        }
        return read(sessionID);
    });
}

// The text results of a filter getter: which host text receives which
// string of the stored answer. The buffers are handed out before the
// look-up, whatever it finds, and filled only from a whole answer.
struct DspTextResults
{
    char** out[2];
    std::size_t stringIndex[2];
    std::size_t count;

    struct Buffers
    {
        char* text[2];
        std::size_t size;
    };

    Buffers HandOut(std::size_t size) const
    {
        Buffers buffers{{nullptr, nullptr}, size};
        for (std::size_t n(0); n < count; ++n)
        {
            buffers.text[n] = ExportedCall::HandOutText(out[n], size);
        }
        return buffers;
    }

    // How many strings the stored answer must hold at the least.
    std::size_t StringsNeeded() const
    {
        std::size_t needed(0);
        for (std::size_t n(0); n < count; ++n)
        {
            needed = std::max(needed, stringIndex[n] + 1);
        }
        return needed;
    }

    void Copy(const Buffers& buffers, const OcaList<OcaString>& strings) const
    {
        for (std::size_t n(0); n < count; ++n)
        {
            ExportedCall::CopyText(buffers.text[n], buffers.size,
                                   strings.GetItem(static_cast<OcaUint16>(stringIndex[n])).GetString());
        }
    }
};

#endif // RAZAVEVIVADUDOVUROV_DSPCALL_H
