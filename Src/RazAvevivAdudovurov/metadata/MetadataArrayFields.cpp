// Single fields of the line-array and subwoofer-array descriptions in an
// endpoint's metadata, named by text. The device decides which names exist
// and with which type; nothing here checks them.
#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// Meta names the proxy whose operations the rows below list; the three list types must be exactly
// the types those operations declare, or SetMetadata and GetMetadata have no candidate and the
// build fails.
typedef KorvellMetadataProxy Meta;
// Texts of a reference axis: its name first, then what it is linked with.
typedef Meta::StringList TextList;
// Flags of a reference axis: linked first, then centered.
typedef Meta::BoolList FlagList;
// Floats of both kinds: three for an axis, six for a location.
typedef Meta::FloatList FloatList;

// Items of a reference axis and a reference location.
const OcaUint16 REF_AXIS_TEXTS(2);
// The setter sends exactly this many of each, and the getter rejects an answer with fewer; an
// answer with extra items still passes, and the extras are ignored.
const OcaUint16 REF_AXIS_FLAGS(2);
const OcaUint16 REF_AXIS_FLOATS(3);
// The host's fltList for a location must hold six floats, read and written at positions 0 to 5.
const OcaUint16 REF_LOC_FLOATS(6);

// Copies count host floats into a list in position order; values must hold at least count items
// and must not be null, which each caller checks first.
FloatList HostFloats(const float* values, OcaUint16 count)
{
    FloatList list;
    for (OcaUint16 position(0); position < count; ++position)
    {
        list.Add(values[position]);
    }
    return list;
}

// Builds the three lists an axis is sent as and sends them in one call; a null fltList sends
// nothing, so the device's axis keeps its values, but the frame still opens.
template <auto& Operation>
void SetRefAxis(const char* functionName, const char* deviceName, const char* raName, const char* linkedWith,
                int isLinked, int isCentered, const float* fltList)
{
    if (nullptr == fltList)
    {
        TraceOnly(functionName);
        return;
    }
    TextList texts;
    // A null raName or linkedWith still sends, as an empty text, so only fltList can stop the
    // call.
    texts.Add(HostText(raName));
    texts.Add(HostText(linkedWith));
    FlagList flags;
    // Any nonzero host int is true: isLinked 5 goes out as true, 0 as false.
    flags.Add(HostFlag(isLinked));
    flags.Add(HostFlag(isCentered));
    // Wire order is texts, flags, floats; REF_AXIS_FLOATS fixes the count read from fltList at
    // three.
    SetMetadata<Operation>(functionName, deviceName, texts, flags, HostFloats(fltList, REF_AXIS_FLOATS));
}

// Sends the six location floats as one list; a null fltList only opens the frame.
template <auto& Operation>
void SetRefLoc(const char* functionName, const char* deviceName, const float* fltList)
{
    if (nullptr == fltList)
    {
        TraceOnly(functionName);
        return;
    }
    SetMetadata<Operation>(functionName, deviceName, HostFloats(fltList, REF_LOC_FLOATS));
}

// A short answer would index past its lists: it gives 0 and writes nothing.
template <auto& Operation>
int GetRefAxis(const char* functionName, const char* deviceName, char** raName, char** linkedWith, int* boolList,
               float* fltList)
{
    // Both start null so write can tell whether prepare handed each text out; a null one makes the
    // getter return 0.
    char* nameBuffer(nullptr);
    char* linkedBuffer(nullptr);
    return GetMetadata<Operation>(
        functionName, deviceName,
        [&]() {
            // These are handed out before the look-up and the call, so each requested text gets a
            // TEXT_SIZE_NAME buffer even when the device is unknown or answers with an error.
            nameBuffer = ExportedCall::HandOutText(raName, TEXT_SIZE_NAME);
            linkedBuffer = ExportedCall::HandOutText(linkedWith, TEXT_SIZE_NAME);
        },
        [&](const MetadataAnswer<Operation>& answer) {
            // The answer's three lists arrive in the same order the setter sends them.
            const TextList& texts(std::get<0>(answer));
            const FlagList& flags(std::get<1>(answer));
            const FloatList& floats(std::get<2>(answer));
            // Every check comes before any write, so a rejected answer leaves boolList and fltList
            // as the host gave them.
            if ((texts.GetCount() < REF_AXIS_TEXTS) || (flags.GetCount() < REF_AXIS_FLAGS) ||
                (floats.GetCount() < REF_AXIS_FLOATS) || (nullptr == nameBuffer) || (nullptr == linkedBuffer) ||
                (nullptr == boolList) || (nullptr == fltList))
            {
                return false;
            }
            // Item 0 is the name and item 1 the linked-with text, as SetRefAxis sends them.
            ExportedCall::CopyText(nameBuffer, TEXT_SIZE_NAME, texts.GetItem(0).GetString());
            ExportedCall::CopyText(linkedBuffer, TEXT_SIZE_NAME, texts.GetItem(1).GetString());
            for (OcaUint16 position(0); position < REF_AXIS_FLAGS; ++position)
            {
                // Flags reach the host as exactly 1 or 0; item 0 is linked, item 1 centered.
                boolList[position] = flags.GetItem(position) ? 1 : 0;
            }
            for (OcaUint16 position(0); position < REF_AXIS_FLOATS; ++position)
            {
                // Only the first three floats are copied, even if the device sent more.
                fltList[position] = floats.GetItem(position);
            }
            return true;
        });
}

// Reads a location back: fewer than six floats, or a null fltList, gives 0 with nothing written;
// otherwise the first six are copied and it gives 1.
template <auto& Operation>
int GetRefLoc(const char* functionName, const char* deviceName, float* fltList)
{
    // No prepare step, since a location has no texts to hand out.
    return GetMetadata<Operation>(functionName, deviceName, nullptr, [&](const MetadataAnswer<Operation>& answer) {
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
// and operation.
#define SET_NAMED_FIELD(name, operation, Host, Convert)                                                            \
    OCA_CONTROLLER_API void name(const char* deviceName, const char* paramName, Host paramValue)                   \
    {                                                                                                              \
        SetMetadata<operation>(#name, deviceName, HostText(paramName), Convert(paramValue));                       \
    }
// Every kind takes yArray because OCA_METADATA_YARRAY_AND_SUB passes it; a text field sends the
// field name, then the value, and a null value goes as an empty text.
#define SET_TEXT_FIELD(name, operation, yArray) SET_NAMED_FIELD(name, operation, const char*, HostText)
// The value is sent as a flag, true for any nonzero int.
#define SET_FLAG_FIELD(name, operation, yArray) SET_NAMED_FIELD(name, operation, int, HostFlag)
#define SET_FLOAT_FIELD(name, operation, yArray) SET_NAMED_FIELD(name, operation, float, OcaFloat32)
// The host int is sent as OcaInt32, which must be the operation's declared value type for the
// function to compile.
#define SET_INT_FIELD(name, operation, yArray) SET_NAMED_FIELD(name, operation, int, OcaInt32)
// The field name goes before the three floats; a null paramValue sends nothing and only opens the
// frame.
#define SET_POINT_FIELD(name, operation, yArray)                                                                   \
    OCA_CONTROLLER_API void name(const char* deviceName, const char* paramName, const float* paramValue)          \
    {                                                                                                              \
        SetMetadataTriple<operation>(#name, deviceName, paramValue, HostText(paramName));                          \
    }
// The exported signature keeps the host's i-prefixed flag parameters; SetRefAxis does all the
// work.
#define SET_REF_AXIS(name, operation, yArray)                                                                      \
    OCA_CONTROLLER_API void name(const char* deviceName, const char* raName, const char* linkedWith,             \
                                 int iIsLinked, int iIsCentered, const float* fltList)                            \
    {                                                                                                              \
        SetRefAxis<operation>(#name, deviceName, raName, linkedWith, iIsLinked, iIsCentered, fltList);             \
    }
#define SET_REF_LOC(name, operation, yArray)                                                                       \
    OCA_CONTROLLER_API void name(const char* deviceName, const float* fltList)                                    \
    {                                                                                                              \
        SetRefLoc<operation>(#name, deviceName, fltList);                                                          \
    }
// The field's text comes back in a heap buffer of TEXT_SIZE_NAME bytes handed to *paramValue.
#define GET_TEXT_FIELD(name, operation, yArray)                                                                    \
    OCA_CONTROLLER_API int name(const char* deviceName, const char* paramName, char** paramValue)                 \
    {                                                                                                              \
        return GetMetadataText<operation>(#name, deviceName, paramValue, TEXT_SIZE_NAME, HostText(paramName));     \
    }
// Sends the field name and casts the answer's one value to Host into *paramValue; a null
// paramValue gives 0.
#define GET_NAMED_VALUE(name, operation, Host)                                                                     \
    OCA_CONTROLLER_API int name(const char* deviceName, const char* paramName, Host* paramValue)                   \
    {                                                                                                              \
        return GetMetadataValue<operation>(#name, deviceName, paramValue, HostText(paramName));                    \
    }
// A flag comes back as the answer's boolean cast to int.
#define GET_FLAG_FIELD(name, operation, yArray) GET_NAMED_VALUE(name, operation, int)
#define GET_FLOAT_FIELD(name, operation, yArray) GET_NAMED_VALUE(name, operation, float)
#define GET_INT_FIELD(name, operation, yArray) GET_NAMED_VALUE(name, operation, int)
// Copies the answer's three floats into paramValue in order; the array must hold three.
#define GET_POINT_FIELD(name, operation, yArray)                                                                   \
    OCA_CONTROLLER_API int name(const char* deviceName, const char* paramName, float* paramValue)                 \
    {                                                                                                              \
        return GetMetadataTriple<operation>(#name, deviceName, paramValue, HostText(paramName));                   \
    }
#define GET_REF_AXIS(name, operation, yArray)                                                                      \
    OCA_CONTROLLER_API int name(const char* deviceName, char** raName, char** linkedWith, int* boolList,          \
                                float* fltList)                                                                    \
    {                                                                                                              \
        return GetRefAxis<operation>(#name, deviceName, raName, linkedWith, boolList, fltList);                    \
    }
#define GET_REF_LOC(name, operation, yArray)                                                                       \
    OCA_CONTROLLER_API int name(const char* deviceName, float* fltList)                                           \
    {                                                                                                              \
        return GetRefLoc<operation>(#name, deviceName, fltList);                                                   \
    }
// Sends no field name, only the device's operation; the one answered value is cast to int into
// *iList.
#define GET_NUM_BOXES(name, operation, yArray)                                                                     \
    OCA_CONTROLLER_API int name(const char* deviceName, int* iList)                                               \
    {                                                                                                              \
        return GetMetadataValue<operation>(#name, deviceName, iList);                                              \
    }

// verb, suffix, kind, line-array operation, subwoofer-array operation.
#define ARRAY_FIELD_FUNCTIONS(X)                                                                                   \
    X(set, Str, SET_TEXT_FIELD, SetYArrayStrData, SetSubStrData)                                                   \
    X(set, Bool, SET_FLAG_FIELD, SetYArrayBoolData, SetSubBoolData)                                                \
    X(set, Flt, SET_FLOAT_FIELD, SetYArrayFltData, SetSubFltData)                                                  \
    X(set, Int, SET_INT_FIELD, SetYArrayIntData, SetSubIntData)                                                    \
    X(set, Point, SET_POINT_FIELD, SetYArrayPointData, SetSubPointData)                                            \
    X(set, RefAxis, SET_REF_AXIS, SetYArrayRefAxisData, SetSubRefAxisData)                                         \
    X(set, RefLoc, SET_REF_LOC, SetYArrayRefLocData, SetSubRefLocData)                                             \
    X(get, Str, GET_TEXT_FIELD, GetYArrayStrData, GetSubStrData)                                                   \
    X(get, Bool, GET_FLAG_FIELD, GetYArrayBoolData, GetSubBoolData)                                                \
    X(get, Flt, GET_FLOAT_FIELD, GetYArrayFltData, GetSubFltData)                                                  \
    X(get, Int, GET_INT_FIELD, GetYArrayIntData, GetSubIntData)                                                    \
    X(get, Point, GET_POINT_FIELD, GetYArrayPointData, GetSubPointData)                                            \
    X(get, RefAxis, GET_REF_AXIS, GetYArrayRefAxisData, GetSubRefAxisData)                                         \
    X(get, RefLoc, GET_REF_LOC, GetYArrayRefLocData, GetSubRefLocData)                                             \
    X(get, NumBoxes, GET_NUM_BOXES, GetYArrayNumBoxes, GetSubNumBoxes)

extern "C" {
// Each row yields two exported functions with C names. For example, set/Str gives setYArrayStr on
// SetYArrayStrData and setSubStr on SetSubStrData, so fifteen rows make thirty functions.
ARRAY_FIELD_FUNCTIONS(OCA_METADATA_YARRAY_AND_SUB)
} // extern "C"
