// The patch of a power-distribution unit's channel to a group, a cabinet and
// a box, kept in the device's metadata by channel ID.
#include <tuple>

#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/metadata/MetadataRecords.h"
#include "RazAvevivAdudovurov/OcaController.h"

extern "C" {

OCA_CONTROLLER_API void setPdsPatchInfo(const char* deviceName, int channelID, const char* groupName,
                                        const char* cabinetName, int boxIdx)
{
    const PdsPatchParam patch{channelID, const_cast<char*>(groupName), const_cast<char*>(cabinetName), boxIdx};
    SetMetadata<KorvellMetadata::SET_PDS_PATCH>("setPdsPatchInfo", deviceName, ToVendor(patch));
}

OCA_CONTROLLER_API void removePdsPatchInfo(const char* deviceName, int channelName)
{
    SetMetadata<KorvellMetadata::REMOVE_PDS_PATCH>("removePdsPatchInfo", deviceName, OcaInt32(channelName));
}

OCA_CONTROLLER_API int getPDSpatchInfo(const char* deviceName, int channelID, PdsPatchParam* param)
{
    std::tuple<KorvellPdsPatch> answer;
    return GetMetadata<KorvellMetadata::GET_PDS_PATCH>(
        "getPDSpatchInfo", deviceName, std::function<void()>(), answer,
        [&]() { return (nullptr != param) && FromVendor(std::get<0>(answer), *param); }, OcaInt32(channelID));
}

} // extern "C"
