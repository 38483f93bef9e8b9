// Single values of an endpoint's metadata: cabinet type, box index, preset
// version, and the clearing of an array's boxes. Only the device gives them
// meaning.
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/OcaController.h"

extern "C" {

OCA_CONTROLLER_API int getCabinetType(const char* deviceName, char** cabinetType)
{
    return GetMetadataText<KorvellMetadata::GET_CABINET_TYPE>("getCabinetType", deviceName, cabinetType,
                                                              TEXT_SIZE_CABINET_TYPE);
}

OCA_CONTROLLER_API void setBoxIdx(const char* deviceName, int boxIdx)
{
    SetMetadata<KorvellMetadata::SET_BOX_IDX>("setBoxIdx", deviceName, OcaInt32(boxIdx));
}

OCA_CONTROLLER_API int getBoxIdx(const char* deviceName, int* vals)
{
    return GetMetadataValue<KorvellMetadata::GET_BOX_IDX, OcaInt32>("getBoxIdx", deviceName, vals);
}

OCA_CONTROLLER_API void setPresetVersion(const char* deviceName, const char* versionNum)
{
    SetMetadata<KorvellMetadata::SET_PRESET_VERSION>("setPresetVersion", deviceName, HostText(versionNum));
}

OCA_CONTROLLER_API int getPresetVersion(const char* deviceName, char** versionNumber)
{
    return GetMetadataText<KorvellMetadata::GET_PRESET_VERSION>("getPresetVersion", deviceName, versionNumber,
                                                                TEXT_SIZE_NAME);
}

OCA_CONTROLLER_API void clearYArrayBoxes(const char* deviceName)
{
    SetMetadata<KorvellMetadata::CLEAR_YARRAY_BOXES>("clearYArrayBoxes", deviceName);
}

OCA_CONTROLLER_API void clearSubBoxes(const char* deviceName)
{
    SetMetadata<KorvellMetadata::CLEAR_SUB_BOXES>("clearSubBoxes", deviceName);
}

} // extern "C"
