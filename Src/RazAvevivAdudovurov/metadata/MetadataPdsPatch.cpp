// The patch of a power-distribution unit's channel to a group, a cabinet and
// a box, kept in the device's metadata by channel ID.
#include <tuple>

#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/metadata/MetadataRecords.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;
} // namespace

extern "C" {

OCA_CONTROLLER_API void setPdsPatchInfo(const char* deviceName, int channelID, const char* groupName,
                                        const char* cabinetName, int boxIdx)
{
    const PdsPatchParam patch{channelID, const_cast<char*>(groupName), const_cast<char*>(cabinetName), boxIdx};
    SetMetadata<Meta::SetPdsPatch>("setPdsPatchInfo", deviceName, ToVendor(patch));
}

OCA_CONTROLLER_API void removePdsPatchInfo(const char* deviceName, int channelName)
{
    SetMetadata<Meta::RemovePdsPatch>("removePdsPatchInfo", deviceName, OcaInt32(channelName));
}

OCA_CONTROLLER_API int getPDSpatchInfo(const char* deviceName, int channelID, PdsPatchParam* param)
{
    return GetMetadata<Meta::GetPdsPatch>(
        "getPDSpatchInfo", deviceName, nullptr,
        [&](const MetadataAnswer<Meta::GetPdsPatch>& answer) {
            return (nullptr != param) && FromVendor(std::get<0>(answer), *param);
        },
        OcaInt32(channelID));
}

} // extern "C"
