#ifndef RAZAVEVIVADUDOVUROV_METADATAACCESS_H
#define RAZAVEVIVADUDOVUROV_METADATAACCESS_H

#include <cstddef>
#include <functional>
#include <tuple>

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/ZavEduziveAgents/KorvellMetadata.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"

// The path of the exported metadata functions: each makes one call of an
// operation of the endpoint's metadata agent, the same operations the
// metadata proxy declares, chosen here by method index so that a function
// table can name them.

// The endpoint's vendor metadata agent.
constexpr OcaONo ONO_METADATA_AGENT(0x80000000);
// A subwoofer-array method is its line-array twin this many indexes higher.
constexpr OcaUint16 SUB_METHOD_OFFSET(83);
// Result buffer of the cabinet type.
constexpr std::size_t TEXT_SIZE_CABINET_TYPE(50);

// A host text as it is sent: null is the empty text.
OcaString HostText(const char* text);

// A host flag as it is sent: anything but 0 is true.
inline OcaBoolean HostFlag(int value)
{
    return 0 != value;
}

// The operation at a method index of the metadata agent.
template <OcaUint16 methodIndex, class Inputs, class Results = OcaProxyResults<>>
using MetadataOperation = OcaProxyMethod<KorvellMetadata, methodIndex, Inputs, Results>;

// Told the status of a setter's call (only when the device is known).
typedef std::function<void(OcaStatus)> StatusReport;

// An exported setter: the frame, the look-up and, for a known device, the
// command with the inputs in wire order. The status goes only to report.
template <OcaUint16 methodIndex, class... In>
void SetMetadataReporting(const char* functionName, const char* deviceName, const StatusReport& report,
                          const In&... inputs)
{
    ExportedCall frame(functionName);
    const OcaSessionID session(frame.Lookup(Registry::Devices, deviceName));
    if (OCA_INVALID_SESSIONID == session)
    {
        return;
    }
    const OcaStatus status(frame.Remote([&]() {
        return MetadataOperation<methodIndex, OcaProxyInputs<In...>>::Call(session, ONO_METADATA_AGENT, inputs...);
    }));
    if (report)
    {
        report(status);
    }
}

template <OcaUint16 methodIndex, class... In>
void SetMetadata(const char* functionName, const char* deviceName, const In&... inputs)
{
    SetMetadataReporting<methodIndex>(functionName, deviceName, StatusReport(), inputs...);
}

// An exported function that has nothing to send (a null value array): the
// frame alone. Made-up values would overwrite the device's.
void TraceOnly(const char* functionName);

// A setter of three floats (a point or an angle) from the host's array,
// sent after the inputs that address it.
template <OcaUint16 methodIndex, class... In>
void SetMetadataTriple(const char* functionName, const char* deviceName, const float* values, const In&... inputs)
{
    if (nullptr == values)
    {
        TraceOnly(functionName);
        return;
    }
    SetMetadata<methodIndex>(functionName, deviceName, inputs..., OcaFloat32(values[0]), OcaFloat32(values[1]),
                             OcaFloat32(values[2]));
}

// An exported getter: the frame; prepare (text results are handed out
// before the look-up, whatever it finds); for a known device the command,
// whose results land in answer; on status 0, write copies the answer to the
// host and tells whether it could. 1 only when both succeeded.
template <OcaUint16 methodIndex, class... Out, class... In>
int GetMetadata(const char* functionName, const char* deviceName, const std::function<void()>& prepare,
                std::tuple<Out...>& answer, const std::function<bool()>& write, const In&... inputs)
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
    const OcaStatus status(frame.Remote([&]() {
        return std::apply(
            [&](Out&... results) {
                return MetadataOperation<methodIndex, OcaProxyInputs<In...>, OcaProxyResults<Out...>>::Call(
                    session, ONO_METADATA_AGENT, inputs..., results...);
            },
            answer);
    }));
    return ((OCASTATUS_OK == status) && write()) ? 1 : 0;
}

// A getter of one text into a zero-filled heap buffer of size bytes.
template <OcaUint16 methodIndex, class... In>
int GetMetadataText(const char* functionName, const char* deviceName, char** text, std::size_t size,
                    const In&... inputs)
{
    char* buffer(nullptr);
    std::tuple<OcaString> answer;
    return GetMetadata<methodIndex>(
        functionName, deviceName, [&]() { buffer = ExportedCall::HandOutText(text, size); }, answer,
        [&]() {
            ExportedCall::CopyText(buffer, size, std::get<0>(answer).GetString());
            return nullptr != buffer;
        },
        inputs...);
}

// A getter of one value written to the host as it is.
template <OcaUint16 methodIndex, class Value, class Host, class... In>
int GetMetadataValue(const char* functionName, const char* deviceName, Host* value, const In&... inputs)
{
    std::tuple<Value> answer;
    return GetMetadata<methodIndex>(
        functionName, deviceName, std::function<void()>(), answer,
        [&]() {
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
template <OcaUint16 methodIndex, class... In>
int GetMetadataTriple(const char* functionName, const char* deviceName, float* values, const In&... inputs)
{
    std::tuple<OcaFloat32, OcaFloat32, OcaFloat32> answer;
    return GetMetadata<methodIndex>(
        functionName, deviceName, std::function<void()>(), answer,
        [&]() {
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
// exported function from its name, method index and whether it is the
// line-array one) and the line-array method index.
#define OCA_METADATA_YARRAY_AND_SUB(verb, suffix, KIND, yArrayIndex)                                              \
    KIND(verb##YArray##suffix, yArrayIndex, true)                                                                  \
    KIND(verb##Sub##suffix, yArrayIndex + SUB_METHOD_OFFSET, false)

#endif // RAZAVEVIVADUDOVUROV_METADATAACCESS_H
