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
    // Only the line-array setter gets a report; the subwoofer twin gets an empty one, which
    // SetMetadataReporting skips, so it prints nothing.
    if (!yArray)
    {
        return StatusReport();
    }
    // The name is copied into a std::string that the lambda captures by value, since the returned
    // report outlives this function; a null paramName gives an empty name.
    const std::string field(HostText(paramName).GetString());
    return [field](OcaStatus status) {
        // Status 0 prints the OK line; any other status names the field, so field gain prints "***
        // Set YArray Box Flt (gain) Error ***" between newlines.
        const std::string line((OCASTATUS_OK == status) ? "\n*** Set YArray Box Flt Data Returned OK ***\n"
                                                        : "\n*** Set YArray Box Flt (" + field + ") Error ***\n");
        // The line is written by its size rather than as a C string, then flushed so it shows at
        // once.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    };
}
} // namespace

// The kinds of function: each defines one exported function from its name,
// operation and whether it is the line-array one.
#define SET_BOX_FIELD(name, operation, Host, Convert)                                                              \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const char* paramName, Host paramValue)       \
    {                                                                                                              \
        SetMetadata<operation>(#name, deviceName, OcaInt32(boxIdx), HostText(paramName), Convert(paramValue));     \
    }
// A box field is addressed by box index, then field name, and the value follows; a null text value
// goes as an empty text.
#define SET_BOX_TEXT(name, operation, yArray) SET_BOX_FIELD(name, operation, const char*, HostText)
// The host int is sent as OcaInt32.
#define SET_BOX_INT(name, operation, yArray) SET_BOX_FIELD(name, operation, int, OcaInt32)
// Any nonzero host int is sent as true.
#define SET_BOX_FLAG(name, operation, yArray) SET_BOX_FIELD(name, operation, int, HostFlag)
// This takes the same inputs as the other box setters, but the status goes to BoxFloatReport. So
// setYArrayBoxFlt prints its outcome and setSubBoxFlt does not, and an unknown device prints
// nothing.
#define SET_BOX_FLOAT(name, operation, yArray)                                                                     \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const char* paramName, float paramValue)     \
    {                                                                                                              \
        SetMetadataReporting<operation>(#name, deviceName, BoxFloatReport(yArray, paramName), OcaInt32(boxIdx),    \
                                        HostText(paramName), OcaFloat32(paramValue));                              \
    }
// The three floats follow the box index and field name; a null paramValue only opens the frame.
#define SET_BOX_POINT(name, operation, yArray)                                                                     \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const char* paramName,                       \
                                 const float* paramValue)                                                          \
    {                                                                                                              \
        SetMetadataTriple<operation>(#name, deviceName, paramValue, OcaInt32(boxIdx), HostText(paramName));        \
    }
// An angle has no field name: the box index alone addresses its three floats.
#define SET_BOX_ANGLE(name, operation, yArray)                                                                     \
    OCA_CONTROLLER_API void name(const char* deviceName, int boxIdx, const float* paramValue)                     \
    {                                                                                                              \
        SetMetadataTriple<operation>(#name, deviceName, paramValue, OcaInt32(boxIdx));                             \
    }
// The text comes back in a TEXT_SIZE_NAME-byte buffer, handed to *paramValue before the device is
// looked up.
#define GET_BOX_TEXT(name, operation, yArray)                                                                      \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, const char* paramName, char** paramValue)     \
    {                                                                                                              \
        return GetMetadataText<operation>(#name, deviceName, paramValue, TEXT_SIZE_NAME, OcaInt32(boxIdx),         \
                                          HostText(paramName));                                                    \
    }
// Casts the answer's one value to Host into *paramValue; a null paramValue or a nonzero status
// gives 0.
#define GET_BOX_VALUE(name, operation, Host)                                                                       \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, const char* paramName, Host* paramValue)       \
    {                                                                                                              \
        return GetMetadataValue<operation>(#name, deviceName, paramValue, OcaInt32(boxIdx), HostText(paramName));  \
    }
// Box ints and flags both reach the host as int.
#define GET_BOX_INT(name, operation, yArray) GET_BOX_VALUE(name, operation, int)
#define GET_BOX_FLAG(name, operation, yArray) GET_BOX_VALUE(name, operation, int)
#define GET_BOX_FLOAT(name, operation, yArray) GET_BOX_VALUE(name, operation, float)
// Copies three floats in answer order into paramValue, which must hold three.
#define GET_BOX_POINT(name, operation, yArray)                                                                     \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, const char* paramName, float* paramValue)     \
    {                                                                                                              \
        return GetMetadataTriple<operation>(#name, deviceName, paramValue, OcaInt32(boxIdx), HostText(paramName)); \
    }
// Reads a box's angle by index alone into a three-float array.
#define GET_BOX_ANGLE(name, operation, yArray)                                                                     \
    OCA_CONTROLLER_API int name(const char* deviceName, int boxIdx, float* paramValue)                            \
    {                                                                                                              \
        return GetMetadataTriple<operation>(#name, deviceName, paramValue, OcaInt32(boxIdx));                      \
    }

// verb, suffix, kind, line-array operation, subwoofer-array operation.
#define BOX_FIELD_FUNCTIONS(X)                                                                                     \
    X(set, BoxStr, SET_BOX_TEXT, SetYArrayBoxStrData, SetSubBoxStrData)                                            \
    X(set, BoxInt, SET_BOX_INT, SetYArrayBoxIntData, SetSubBoxIntData)                                             \
    X(set, BoxBool, SET_BOX_FLAG, SetYArrayBoxBoolData, SetSubBoxBoolData)                                         \
    X(set, BoxFlt, SET_BOX_FLOAT, SetYArrayBoxFltData, SetSubBoxFltData)                                           \
    X(set, BoxPoint, SET_BOX_POINT, SetYArrayBoxPointData, SetSubBoxPointData)                                     \
    X(set, BoxAngle, SET_BOX_ANGLE, SetYArrayBoxAngleData, SetSubBoxAngleData)                                     \
    X(get, BoxStr, GET_BOX_TEXT, GetYArrayBoxStrData, GetSubBoxStrData)                                            \
    X(get, BoxInt, GET_BOX_INT, GetYArrayBoxIntData, GetSubBoxIntData)                                             \
    X(get, BoxBool, GET_BOX_FLAG, GetYArrayBoxBoolData, GetSubBoxBoolData)                                         \
    X(get, BoxFlt, GET_BOX_FLOAT, GetYArrayBoxFltData, GetSubBoxFltData)                                           \
    X(get, BoxPoint, GET_BOX_POINT, GetYArrayBoxPointData, GetSubBoxPointData)                                     \
    X(get, BoxAngle, GET_BOX_ANGLE, GetYArrayBoxAngleData, GetSubBoxAngleData)

extern "C" {

// Each row yields a YArray and a Sub function with C names. For example, get/BoxAngle gives
// getYArrayBoxAngle and getSubBoxAngle, so twelve rows make twenty-four functions.
BOX_FIELD_FUNCTIONS(OCA_METADATA_YARRAY_AND_SUB)

OCA_CONTROLLER_API void setPointBoxStr(const char* deviceName, const char* paramName, const char* paramValue)
{
    // No box index is sent: only the field name, then the value, with each null going as an empty
    // text.
    SetMetadata<KorvellMetadataProxy::SetPointBoxStrData>("setPointBoxStr", deviceName, HostText(paramName),
                                                          HostText(paramValue));
}

} // extern "C"
