#ifndef RAZAVEVIVADUDOVUROV_METADATAACCESS_H
#define RAZAVEVIVADUDOVUROV_METADATAACCESS_H

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>

#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

// The path of the exported metadata functions: each makes one call of an
// operation of the endpoint's metadata agent, named as KorvellMetadataProxy
// declares it. The inputs must be given in exactly the declared types: a
// frame handed any other type is no candidate for the call, so a slip such
// as a 2-byte integer where the device reads 4 bytes does not compile,
// where a silent conversion would hide it.

// The endpoint's vendor metadata agent.
constexpr OcaONo ONO_METADATA_AGENT(0x80000000);
// Result buffer of the cabinet type.
constexpr std::size_t TEXT_SIZE_CABINET_TYPE(50);

// A host text as it is sent: null is the empty text.
OcaString HostText(const char* text);

// A host flag as it is sent: anything but 0 is true.
inline OcaBoolean HostFlag(int value)
{
    return 0 != value;
}

// The proxy operation's type, which declares its inputs and results.
template <auto& Operation>
using MetadataOperationOf = std::decay_t<decltype(Operation)>;

// The results of an operation, in their declared types.
template <auto& Operation>
using MetadataAnswer = typename MetadataOperationOf<Operation>::ResultValues;

// Result when In... are exactly the operation's declared inputs; otherwise
// no type, which takes the frame out of overload resolution.
template <auto& Operation, class Result, class... In>
using IfDeclaredInputs =
    std::enable_if_t<std::is_same<typename MetadataOperationOf<Operation>::Inputs, OcaProxyInputs<In...>>::value,
                     Result>;

// One call of the operation on the session's metadata agent; the results
// land in answer only with status 0.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, OcaStatus, In...> CallMetadata(OcaSessionID session, MetadataAnswer<Operation>& answer,
                                                           const In&... inputs)
{
    return std::apply(
        [&](auto&... results) { return Operation(session, ONO_METADATA_AGENT, inputs..., results...); }, answer);
}

// A call of an operation that answers nothing.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, OcaStatus, In...> SendMetadata(OcaSessionID session, const In&... inputs)
{
    static_assert(0 == std::tuple_size<MetadataAnswer<Operation>>::value, "a getter's answer would be dropped");
    MetadataAnswer<Operation> none;
    return CallMetadata<Operation>(session, none, inputs...);
}

// Told the status of a setter's call (only when the device is known).
typedef std::function<void(OcaStatus)> StatusReport;

// An exported setter: the frame, the look-up and, for a known device, the
// command with the inputs in wire order. The status goes only to report.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, void, In...> SetMetadataReporting(const char* functionName, const char* deviceName,
                                                              const StatusReport& report, const In&... inputs)
{
    ExportedCall frame(functionName);
    const OcaSessionID session(frame.Lookup(Registry::Devices, deviceName));
    if (OCA_INVALID_SESSIONID == session)
    {
        return;
    }
    const OcaStatus status(frame.Remote([&]() { return SendMetadata<Operation>(session, inputs...); }));
    if (report)
    {
        report(status);
    }
}

template <auto& Operation, class... In>
IfDeclaredInputs<Operation, void, In...> SetMetadata(const char* functionName, const char* deviceName,
                                                     const In&... inputs)
{
    SetMetadataReporting<Operation>(functionName, deviceName, StatusReport(), inputs...);
}

// An exported function that has nothing to send (a null value array): the
// frame alone. Made-up values would overwrite the device's.
void TraceOnly(const char* functionName);

// A setter of three floats (a point or an angle) from the host's array,
// sent after the inputs that address it.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, void, In..., OcaFloat32, OcaFloat32, OcaFloat32>
SetMetadataTriple(const char* functionName, const char* deviceName, const float* values, const In&... inputs)
{
    if (nullptr == values)
    {
        TraceOnly(functionName);
        return;
    }
    SetMetadata<Operation>(functionName, deviceName, inputs..., OcaFloat32(values[0]), OcaFloat32(values[1]),
                           OcaFloat32(values[2]));
}

// An exported getter: the frame; prepare (text results are handed out
// before the look-up, whatever it finds); for a known device the command;
// on status 0, write copies the answer to the host and tells whether it
// could. 1 only when both succeeded.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, int, In...> GetMetadata(const char* functionName, const char* deviceName,
                                                    const std::function<void()>& prepare,
                                                    const std::function<bool(const MetadataAnswer<Operation>&)>& write,
                                                    const In&... inputs)
{
    ExportedCall frame(functionName);
    if (prepare)
    {
        prepare();
    }
    const OcaSessionID session(frame.Lookup(Registry::Devices, deviceName));
    if (OCA_INVALID_SESSIONID == session)
    {
        return 0;
    }
    MetadataAnswer<Operation> answer{};
    const OcaStatus status(frame.Remote([&]() { return CallMetadata<Operation>(session, answer, inputs...); }));
    return ((OCASTATUS_OK == status) && write(answer)) ? 1 : 0;
}

// A getter of one text into a zero-filled heap buffer of size bytes.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, int, In...> GetMetadataText(const char* functionName, const char* deviceName,
                                                        char** text, std::size_t size, const In&... inputs)
{
    char* buffer(nullptr);
    return GetMetadata<Operation>(
        functionName, deviceName, [&]() { buffer = ExportedCall::HandOutText(text, size); },
        [&](const MetadataAnswer<Operation>& answer) {
            ExportedCall::CopyText(buffer, size, std::get<0>(answer).GetString());
            return nullptr != buffer;
        },
        inputs...);
}

// A getter of one value written to the host as it is.
template <auto& Operation, class Host, class... In>
IfDeclaredInputs<Operation, int, In...> GetMetadataValue(const char* functionName, const char* deviceName,
                                                         Host* value, const In&... inputs)
{
    return GetMetadata<Operation>(
        functionName, deviceName, nullptr,
        [&](const MetadataAnswer<Operation>& answer) {
            if (nullptr == value)
            {
                return false;
            }
            *value = static_cast<Host>(std::get<0>(answer));
            return true;
        },
        inputs...);
}

// A getter of three floats (a point or an angle) into the host's array.
template <auto& Operation, class... In>
IfDeclaredInputs<Operation, int, In...> GetMetadataTriple(const char* functionName, const char* deviceName,
                                                          float* values, const In&... inputs)
{
    return GetMetadata<Operation>(
        functionName, deviceName, nullptr,
        [&](const MetadataAnswer<Operation>& answer) {
            if (nullptr == values)
            {
                return false;
            }
            values[0] = std::get<0>(answer);
            values[1] = std::get<1>(answer);
            values[2] = std::get<2>(answer);
            return true;
        },
        inputs...);
}

// Defines a line-array function and its subwoofer-array twin from one row:
// verb (set or get), the name's suffix, the kind (a macro that defines one
// exported function from its name, its operation and whether it is the
// line-array one), and the two operations of KorvellMetadataProxy.
#define OCA_METADATA_YARRAY_AND_SUB(verb, suffix, KIND, yArrayOperation, subOperation)                            \
    KIND(verb##YArray##suffix, KorvellMetadataProxy::yArrayOperation, true)                                        \
    KIND(verb##Sub##suffix, KorvellMetadataProxy::subOperation, false)

#endif // RAZAVEVIVADUDOVUROV_METADATAACCESS_H
