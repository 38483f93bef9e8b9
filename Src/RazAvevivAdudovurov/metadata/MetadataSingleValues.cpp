// Single values of an endpoint's metadata: cabinet type, box index, preset
// version, and the clearing of an array's boxes. Only the device gives them
// meaning.
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef KorvellMetadataProxy Meta;
} // namespace

extern "C" {

OCA_CONTROLLER_API int getCabinetType(const char* deviceName, char** cabinetType)
{
    return GetMetadataText<Meta::GetCabinetType>("getCabinetType", deviceName, cabinetType, TEXT_SIZE_CABINET_TYPE);
}

OCA_CONTROLLER_API void setBoxIdx(const char* deviceName, int boxIdx)
{
    SetMetadata<Meta::SetBoxIdx>("setBoxIdx", deviceName, OcaInt32(boxIdx));
}

OCA_CONTROLLER_API int getBoxIdx(const char* deviceName, int* vals)
{
    return GetMetadataValue<Meta::GetBoxIdx>("getBoxIdx", deviceName, vals);
}

OCA_CONTROLLER_API void setPresetVersion(const char* deviceName, const char* versionNum)
{
    SetMetadata<Meta::SetPresetVersion>("setPresetVersion", deviceName, HostText(versionNum));
}

OCA_CONTROLLER_API int getPresetVersion(const char* deviceName, char** versionNumber)
{
    return GetMetadataText<Meta::GetPresetVersion>("getPresetVersion", deviceName, versionNumber, TEXT_SIZE_NAME);
}

OCA_CONTROLLER_API void clearYArrayBoxes(const char* deviceName)
{
    SetMetadata<Meta::ClearYArrayBoxes>("clearYArrayBoxes", deviceName);
}

OCA_CONTROLLER_API void clearSubBoxes(const char* deviceName)
{
    SetMetadata<Meta::ClearSubBoxes>("clearSubBoxes", deviceName);
}

} // extern "C"
