// Single fields of one box of a line array or a subwoofer array in an
// endpoint's metadata, by box index and field name, and the one text field
// of the point source's box. Indexes and names are the device's business.
#include <cstdio>
#include <string>

#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// The line-array float setter tells standard output how its call went.
StatusReport BoxFloatReport(bool yArray, const char* paramName)
{
    if (!yArray)
    {
        return StatusReport();
    }
    const std::string field(HostText(paramName).GetString());
    return [field](OcaStatus status) {
        const std::string line((OCASTATUS_OK == status) ? "\n*** Set YArray Box Flt Data Returned OK ***\n"
                                                        : "\n*** Set YArray Box Flt (" + field + ") Error ***\n");
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    };
}
} // namespace

// The kinds of function: each defines one exported function from its name,
// method index and whether it is the line-array one.
#define SET_BOX_FIELD(name, index, Host, Convert)                                                                  \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const char* paramName, Host paramValue)       \
    {                                                                                                              \
        SetMetadata<index>(#name, deviceName, OcaInt32(boxIdx), HostText(paramName), Convert(paramValue));         \
    }
#define SET_BOX_TEXT(name, index, yArray) SET_BOX_FIELD(name, index, const char*, HostText)
#define SET_BOX_INT(name, index, yArray) SET_BOX_FIELD(name, index, int, OcaInt32)
#define SET_BOX_FLAG(name, index, yArray) SET_BOX_FIELD(name, index, int, HostFlag)
#define SET_BOX_FLOAT(name, index, yArray)                                                                         \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const char* paramName, float paramValue)     \
    {                                                                                                              \
        SetMetadataReporting<index>(#name, deviceName, BoxFloatReport(yArray, paramName), OcaInt32(boxIdx),        \
                                    HostText(paramName), OcaFloat32(paramValue));                                  \
    }
#define SET_BOX_POINT(name, index, yArray)                                                                         \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const char* paramName,                       \
                                 const float* paramValue)                                                          \
    {                                                                                                              \
        SetMetadataTriple<index>(#name, deviceName, paramValue, OcaInt32(boxIdx), HostText(paramName));            \
    }
#define SET_BOX_ANGLE(name, index, yArray)                                                                         \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const float* paramValue)                     \
    {                                                                                                              \
        SetMetadataTriple<index>(#name, deviceName, paramValue, OcaInt32(boxIdx));                                 \
    }
#define GET_BOX_TEXT(name, index, yArray)                                                                          \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, const char* paramName, char** paramValue)     \
    {                                                                                                              \
        return GetMetadataText<index>(#name, deviceName, paramValue, TEXT_SIZE_NAME, OcaInt32(boxIdx),             \
                                      HostText(paramName));                                                        \
    }
#define GET_BOX_VALUE(name, index, Host, Value)                                                                    \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, const char* paramName, Host* paramValue)       \
    {                                                                                                              \
        return GetMetadataValue<index, Value>(#name, deviceName, paramValue, OcaInt32(boxIdx),                     \
                                              HostText(paramName));                                                \
    }
#define GET_BOX_INT(name, index, yArray) GET_BOX_VALUE(name, index, int, OcaInt32)
#define GET_BOX_FLAG(name, index, yArray) GET_BOX_VALUE(name, index, int, OcaBoolean)
#define GET_BOX_FLOAT(name, index, yArray) GET_BOX_VALUE(name, index, float, OcaFloat32)
#define GET_BOX_POINT(name, index, yArray)                                                                         \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, const char* paramName, float* paramValue)     \
    {                                                                                                              \
        return GetMetadataTriple<index>(#name, deviceName, paramValue, OcaInt32(boxIdx), HostText(paramName));    \
    }
#define GET_BOX_ANGLE(name, index, yArray)                                                                         \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, float* paramValue)                            \
    {                                                                                                              \
        return GetMetadataTriple<index>(#name, deviceName, paramValue, OcaInt32(boxIdx));                          \
    }

// verb, suffix, kind, line-array method (the subwoofer array's is 83 higher).
#define BOX_FIELD_FUNCTIONS(X)                                                                                     \
    X(set, BoxStr, SET_BOX_TEXT, KorvellMetadata::SET_YARRAY_BOX_STR_DATA)                                        \
    X(set, BoxInt, SET_BOX_INT, KorvellMetadata::SET_YARRAY_BOX_INT_DATA)                                         \
    X(set, BoxBool, SET_BOX_FLAG, KorvellMetadata::SET_YARRAY_BOX_BOOL_DATA)                                      \
    X(set, BoxFlt, SET_BOX_FLOAT, KorvellMetadata::SET_YARRAY_BOX_FLT_DATA)                                       \
    X(set, BoxPoint, SET_BOX_POINT, KorvellMetadata::SET_YARRAY_BOX_POINT_DATA)                                   \
    X(set, BoxAngle, SET_BOX_ANGLE, KorvellMetadata::SET_YARRAY_BOX_ANGLE)                                        \
    X(get, BoxStr, GET_BOX_TEXT, KorvellMetadata::GET_YARRAY_BOX_STR_DATA)                                        \
    X(get, BoxInt, GET_BOX_INT, KorvellMetadata::GET_YARRAY_BOX_INT_DATA)                                         \
    X(get, BoxBool, GET_BOX_FLAG, KorvellMetadata::GET_YARRAY_BOX_BOOL_DATA)                                      \
    X(get, BoxFlt, GET_BOX_FLOAT, KorvellMetadata::GET_YARRAY_BOX_FLT_DATA)                                       \
    X(get, BoxPoint, GET_BOX_POINT, KorvellMetadata::GET_YARRAY_BOX_POINT_DATA)                                   \
    X(get, BoxAngle, GET_BOX_ANGLE, KorvellMetadata::GET_YARRAY_BOX_ANGLE)

extern "C" {

BOX_FIELD_FUNCTIONS(OCA_METADATA_YARRAY_AND_SUB)

OCA_CONTROLLER_API void setPointBoxStr(const char* deviceName, const char* paramName, const char* paramValue)
{
    SetMetadata<KorvellMetadata::SET_POINT_BOX_STR_DATA>("setPointBoxStr", deviceName, HostText(paramName),
                                                         HostText(paramValue));
}

} // extern "C"
