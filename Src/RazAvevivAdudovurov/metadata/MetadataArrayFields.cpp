// Single fields of the line-array and subwoofer-array descriptions in an
// endpoint's metadata, named by text. The device decides which names exist
// and with which type; nothing here checks them.
#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
typedef OcaList<OcaString> TextList;
typedef OcaList<bool> FlagList;
typedef OcaList<float> FloatList;

// Items of a reference axis and a reference location.
const OcaUint16 REF_AXIS_TEXTS(2);
const OcaUint16 REF_AXIS_FLAGS(2);
const OcaUint16 REF_AXIS_FLOATS(3);
const OcaUint16 REF_LOC_FLOATS(6);

FloatList HostFloats(const float* values, OcaUint16 count)
{
    FloatList list;
    for (OcaUint16 position(0); position < count; ++position)
    {
        list.Add(values[position]);
    }
    return list;
}

template <OcaUint16 methodIndex>
void SetRefAxis(const char* functionName, const char* deviceName, const char* raName, const char* linkedWith,
                int isLinked, int isCentered, const float* fltList)
{
    if (nullptr == fltList)
    {
        TraceOnly(functionName);
        return;
    }
    TextList texts;
    texts.Add(HostText(raName));
    texts.Add(HostText(linkedWith));
    FlagList flags;
    flags.Add(HostFlag(isLinked));
    flags.Add(HostFlag(isCentered));
    SetMetadata<methodIndex>(functionName, deviceName, texts, flags, HostFloats(fltList, REF_AXIS_FLOATS));
}

template <OcaUint16 methodIndex>
void SetRefLoc(const char* functionName, const char* deviceName, const float* fltList)
{
    if (nullptr == fltList)
    {
        TraceOnly(functionName);
        return;
    }
    SetMetadata<methodIndex>(functionName, deviceName, HostFloats(fltList, REF_LOC_FLOATS));
}

// A short answer would index past its lists: it gives 0 and writes nothing.
template <OcaUint16 methodIndex>
int GetRefAxis(const char* functionName, const char* deviceName, char** raName, char** linkedWith, int* boolList,
               float* fltList)
{
    char* nameBuffer(nullptr);
    char* linkedBuffer(nullptr);
    std::tuple<TextList, FlagList, FloatList> answer;
    return GetMetadata<methodIndex>(
        functionName, deviceName,
        [&]() {
            nameBuffer = ExportedCall::HandOutText(raName, TEXT_SIZE_NAME);
            linkedBuffer = ExportedCall::HandOutText(linkedWith, TEXT_SIZE_NAME);
        },
        answer,
        [&]() {
            const TextList& texts(std::get<0>(answer));
            const FlagList& flags(std::get<1>(answer));
            const FloatList& floats(std::get<2>(answer));
            if ((texts.GetCount() < REF_AXIS_TEXTS) || (flags.GetCount() < REF_AXIS_FLAGS) ||
                (floats.GetCount() < REF_AXIS_FLOATS) || (nullptr == nameBuffer) || (nullptr == linkedBuffer) ||
                (nullptr == boolList) || (nullptr == fltList))
            {
                return false;
            }
            ExportedCall::CopyText(nameBuffer, TEXT_SIZE_NAME, texts.GetItem(0).GetString());
            ExportedCall::CopyText(linkedBuffer, TEXT_SIZE_NAME, texts.GetItem(1).GetString());
            for (OcaUint16 position(0); position < REF_AXIS_FLAGS; ++position)
            {
                boolList[position] = flags.GetItem(position) ? 1 : 0;
            }
            for (OcaUint16 position(0); position < REF_AXIS_FLOATS; ++position)
            {
                fltList[position] = floats.GetItem(position);
            }
            return true;
        });
}

template <OcaUint16 methodIndex>
int GetRefLoc(const char* functionName, const char* deviceName, float* fltList)
{
    std::tuple<FloatList> answer;
    return GetMetadata<methodIndex>(functionName, deviceName, std::function<void()>(), answer, [&]() {
        const FloatList& floats(std::get<0>(answer));
        if ((floats.GetCount() < REF_LOC_FLOATS) || (nullptr == fltList))
        {
            return false;
        }
        for (OcaUint16 position(0); position < REF_LOC_FLOATS; ++position)
        {
            fltList[position] = floats.GetItem(position);
        }
        return true;
    });
}
} // namespace

// The kinds of function: each defines one exported function from its name
// and method index.
#define SET_NAMED_FIELD(name, index, Host, Convert)                                                                \
    OCA_CONTROLLER_API void name(const char* deviceName, const char* paramName, Host paramValue)                   \
    {                                                                                                              \
        SetMetadata<index>(#name, deviceName, HostText(paramName), Convert(paramValue));                           \
    }
#define SET_TEXT_FIELD(name, index, yArray) SET_NAMED_FIELD(name, index, const char*, HostText)
#define SET_FLAG_FIELD(name, index, yArray) SET_NAMED_FIELD(name, index, int, HostFlag)
#define SET_FLOAT_FIELD(name, index, yArray) SET_NAMED_FIELD(name, index, float, OcaFloat32)
#define SET_INT_FIELD(name, index, yArray) SET_NAMED_FIELD(name, index, int, OcaInt32)
#define SET_POINT_FIELD(name, index, yArray)                                                                       \
    OCA_CONTROLLER_API void name(const char* deviceName, const char* paramName, const float* paramValue)          \
    {                                                                                                              \
        SetMetadataTriple<index>(#name, deviceName, paramValue, HostText(paramName));                              \
    }
#define SET_REF_AXIS(name, index, yArray)                                                                          \
    OCA_CONTROLLER_API void name(const char* deviceName, const char* raName, const char* linkedWith,             \
                                 int iIsLinked, int iIsCentered, const float* fltList)                            \
    {                                                                                                              \
        SetRefAxis<index>(#name, deviceName, raName, linkedWith, iIsLinked, iIsCentered, fltList);                 \
    }
#define SET_REF_LOC(name, index, yArray)                                                                           \
    OCA_CONTROLLER_API void name(const char* deviceName, const float* fltList)                                    \
    {                                                                                                              \
        SetRefLoc<index>(#name, deviceName, fltList);                                                              \
    }
#define GET_TEXT_FIELD(name, index, yArray)                                                                        \
    OCA_CONTROLLER_API int name(const char* deviceName, const char* paramName, char** paramValue)                 \
    {                                                                                                              \
        return GetMetadataText<index>(#name, deviceName, paramValue, TEXT_SIZE_NAME, HostText(paramName));         \
    }
#define GET_NAMED_VALUE(name, index, Host, Value)                                                                  \
    OCA_CONTROLLER_API int name(const char* deviceName, const char* paramName, Host* paramValue)                   \
    {                                                                                                              \
        return GetMetadataValue<index, Value>(#name, deviceName, paramValue, HostText(paramName));                 \
    }
#define GET_FLAG_FIELD(name, index, yArray) GET_NAMED_VALUE(name, index, int, OcaBoolean)
#define GET_FLOAT_FIELD(name, index, yArray) GET_NAMED_VALUE(name, index, float, OcaFloat32)
#define GET_INT_FIELD(name, index, yArray) GET_NAMED_VALUE(name, index, int, OcaInt32)
#define GET_POINT_FIELD(name, index, yArray)                                                                       \
    OCA_CONTROLLER_API int name(const char* deviceName, const char* paramName, float* paramValue)                 \
    {                                                                                                              \
        return GetMetadataTriple<index>(#name, deviceName, paramValue, HostText(paramName));                       \
    }
#define GET_REF_AXIS(name, index, yArray)                                                                          \
    OCA_CONTROLLER_API int name(const char* deviceName, char** raName, char** linkedWith, int* boolList,          \
                                float* fltList)                                                                    \
    {                                                                                                              \
        return GetRefAxis<index>(#name, deviceName, raName, linkedWith, boolList, fltList);                        \
    }
#define GET_REF_LOC(name, index, yArray)                                                                           \
    OCA_CONTROLLER_API int name(const char* deviceName, float* fltList)                                           \
    {                                                                                                              \
        return GetRefLoc<index>(#name, deviceName, fltList);                                                       \
    }
#define GET_NUM_BOXES(name, index, yArray)                                                                         \
    OCA_CONTROLLER_API int name(const char* deviceName, int* iList)                                               \
    {                                                                                                              \
        return GetMetadataValue<index, OcaInt32>(#name, deviceName, iList);                                       \
    }

// verb, suffix, kind, line-array method (the subwoofer array's is 83 higher).
#define ARRAY_FIELD_FUNCTIONS(X)                                                                                   \
    X(set, Str, SET_TEXT_FIELD, KorvellMetadata::SET_YARRAY_STR_DATA)                                             \
    X(set, Bool, SET_FLAG_FIELD, KorvellMetadata::SET_YARRAY_BOOL_DATA)                                           \
    X(set, Flt, SET_FLOAT_FIELD, KorvellMetadata::SET_YARRAY_FLT_DATA)                                            \
    X(set, Int, SET_INT_FIELD, KorvellMetadata::SET_YARRAY_INT_DATA)                                              \
    X(set, Point, SET_POINT_FIELD, KorvellMetadata::SET_YARRAY_POINT_DATA)                                        \
    X(set, RefAxis, SET_REF_AXIS, KorvellMetadata::SET_YARRAY_REF_AXIS)                                           \
    X(set, RefLoc, SET_REF_LOC, KorvellMetadata::SET_YARRAY_REF_LOC)                                              \
    X(get, Str, GET_TEXT_FIELD, KorvellMetadata::GET_YARRAY_STR_DATA)                                             \
    X(get, Bool, GET_FLAG_FIELD, KorvellMetadata::GET_YARRAY_BOOL_DATA)                                           \
    X(get, Flt, GET_FLOAT_FIELD, KorvellMetadata::GET_YARRAY_FLT_DATA)                                            \
    X(get, Int, GET_INT_FIELD, KorvellMetadata::GET_YARRAY_INT_DATA)                                              \
    X(get, Point, GET_POINT_FIELD, KorvellMetadata::GET_YARRAY_POINT_DATA)                                        \
    X(get, RefAxis, GET_REF_AXIS, KorvellMetadata::GET_YARRAY_REF_AXIS)                                           \
    X(get, RefLoc, GET_REF_LOC, KorvellMetadata::GET_YARRAY_REF_LOC)                                              \
    X(get, NumBoxes, GET_NUM_BOXES, KorvellMetadata::GET_YARRAY_NUM_BOXES)

extern "C" {
ARRAY_FIELD_FUNCTIONS(OCA_METADATA_YARRAY_AND_SUB)
} // extern "C"
