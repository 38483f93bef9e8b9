// Whole line-array, subwoofer-array and point-source records of an
// endpoint's metadata, each in one command, with their null flags and boxes.
// The conversions both ways are those of MetadataRecords.
#include <algorithm>
#include <tuple>

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/metadata/MetadataRecords.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;

// The record is read only once the device is known, and nothing is sent
// when build refuses it (a box count the box map cannot hold). The status
// is not reported to the host.
template <auto& Operation, class Vendor, class Param, class Build>
void SetRecord(const char* functionName, const char* deviceName, const Param* param, const Build& build)
{
    ExportedCall frame(functionName);
    if (nullptr == param)
    {
        return;
    }
    const OcaSessionID session(frame.Lookup(Registry::Devices, deviceName));
    if (OCA_INVALID_SESSIONID == session)
    {
        return;
    }
    Vendor vendor;
    if (!build(*param, vendor))
    {
        return;
    }
    static_cast<void>(frame.Remote([&]() { return SendMetadata<Operation>(session, vendor); }));
}

// Nothing of the host's record is written unless the whole answer fits:
// the record's texts are handed over only together.
template <auto& Operation, class Param, class Fill>
int GetRecord(const char* functionName, const char* deviceName, Param* param, const Fill& fill)
{
    if (nullptr == param)
    {
        TraceOnly(functionName);
        return 0;
    }
    return GetMetadata<Operation>(functionName, deviceName, nullptr, [&](const MetadataAnswer<Operation>& answer) {
        return fill(std::get<0>(answer), *param);
    });
}

// The array getters write boxes only into the room the host declares in
// numBoxes on entry (below 0 counts as none); a device that holds more
// boxes makes the call fail with nothing written.
template <auto& Operation, class Param>
int GetArray(const char* functionName, const char* deviceName, Param* param)
{
    const int capacity((nullptr == param) ? 0 : std::max(0, param->numBoxes));
    return GetRecord<Operation>(functionName, deviceName, param, [capacity](const auto& vendor, Param& host) {
        return FromVendor(vendor, host, capacity);
    });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API void setYArray(const char* deviceName, const YArrayParam* param)
{
    SetRecord<Meta::SetYArray, KorvellYArray>(
        "setYArray", deviceName, param,
        [](const YArrayParam& host, KorvellYArray& vendor) { return ToVendor(host, vendor); });
}

OCA_CONTROLLER_API void setSub(const char* deviceName, const SubParam* param)
{
    SetRecord<Meta::SetSub, KorvellSub>(
        "setSub", deviceName, param, [](const SubParam& host, KorvellSub& vendor) { return ToVendor(host, vendor); });
}

OCA_CONTROLLER_API void setPoint(const char* deviceName, const PointParam* param)
{
    SetRecord<Meta::SetPoint, KorvellPoint>("setPoint", deviceName, param,
                                            [](const PointParam& host, KorvellPoint& vendor) {
                                                vendor = ToVendor(host);
                                                return true;
                                            });
}

OCA_CONTROLLER_API int getYArray(const char* deviceName, YArrayParam* param)
{
    return GetArray<Meta::GetYArray>("getYArray", deviceName, param);
}

OCA_CONTROLLER_API int getSub(const char* deviceName, SubParam* param)
{
    return GetArray<Meta::GetSub>("getSub", deviceName, param);
}

OCA_CONTROLLER_API int getPoint(const char* deviceName, PointParam* param)
{
    return GetRecord<Meta::GetPoint>("getPoint", deviceName, param, [](const KorvellPoint& vendor, PointParam& host) {
        return FromVendor(vendor, host);
    });
}

} // extern "C"
