/*
 * Lists each operation of the metadata proxy as a Row: name, class ID, method index, input and
 * result type codes, and a pointer to Exercise for that operation. Exercise takes the
 * OcaProxyMethod type from the operation's declared type and fills each input with Sample<T> at
 * positions from 1. It calls the operation on gs_metadataONo and compares the outputs with the
 * samples at positions from 101. Codes, Split and EncodeSamples turn a type list into the code
 * strings and hex bytes the table test compares with the sent message and feeds back as the
 * answer. Each type used needs a Sample, a TYPE_CODE and an ENCODE_IF line.
 */
#ifndef TESTS_KORVELL_KORVELLMETADATAROWS_H
#define TESTS_KORVELL_KORVELLMETADATAROWS_H

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "support/ValueCodec.h"

// Every operation of the metadata proxy as one row (agent class, method
// index, input and result types), with sample values and a call of the
// operation on any session. Shared by the proxy's own table test and the
// one against simulated devices; include it in one source file of a test
// program (its definitions are that file's own).

namespace
{
// Short names for the proxy and its list types, used by the samples, codes and table.
typedef KorvellMetadataProxy Proxy;
typedef Proxy::StringList StringList;
typedef Proxy::FloatList FloatList;
typedef Proxy::IntList IntList;

// The target of every Exercise call, which the table test expects as the sent target.
const OcaONo gs_metadataONo(0x80000000);

// ---- Sample values: one per type and position, distinct across types, so
// that a wrong type or order changes the bytes on the wire. ----

template <class T>
T Sample(int n);

// Sample<OcaString>(1) is "s1" and Sample<OcaString>(101) is "s101", so each position gives
// different bytes.
template <>
OcaString Sample<OcaString>(int n)
{
    return OcaString("s" + std::to_string(n));
}
template <>
OcaInt32 Sample<OcaInt32>(int n)
{
    // Position 2 gives 1002 and position 101 gives 1101.
    return 1000 + n;
}
template <>
OcaFloat32 Sample<OcaFloat32>(int n)
{
    // Position 101 gives 101.5. Halves at these sizes are exact in float, so decoded values
    // compare equal with ==.
    return static_cast<OcaFloat32>(n) + 0.5F;
}
template <>
OcaBoolean Sample<OcaBoolean>(int)
{
    // Gives true at every position, so a boolean's position is not reflected in its value.
    return true;
}
template <>
StringList Sample<StringList>(int n)
{
    // Holds "a<n>" then "b", two entries.
    StringList list;
    list.Add(OcaString("a" + std::to_string(n)));
    list.Add(OcaString("b"));
    return list;
}
template <>
Proxy::BoolList Sample<Proxy::BoolList>(int n)
{
    // Only the first entry depends on n: position 101 gives false, true, false and position 2
    // gives true, true, false.
    Proxy::BoolList list;
    list.Add(n % 2 == 0);
    list.Add(true);
    list.Add(false);
    return list;
}
template <>
FloatList Sample<FloatList>(int n)
{
    // Holds n plus a quarter, exact in float, then -1.
    FloatList list;
    list.Add(static_cast<float>(n) + 0.25F);
    list.Add(-1.0F);
    return list;
}
template <>
IntList Sample<IntList>(int n)
{
    // Position 2 gives 2, -3, 7; the second entry keeps negative numbers in every list.
    IntList list;
    list.Add(n);
    list.Add(-n - 1);
    list.Add(7);
    return list;
}
template <>
KorvellDSPFilter Sample<KorvellDSPFilter>(int n)
{
    // Only the string "f<n>", the third argument 100+n and the last argument change with n; the
    // other arguments are fixed.
    return KorvellDSPFilter(OcaString("f" + std::to_string(n)), 7, 100.0F + static_cast<float>(n), 0, n);
}
template <class Record>
Record NamedRecord(const std::string& name)
{
    // Default-constructs the record and sets its name only, so equality after decoding also needs
    // every other field to come back at its default.
    Record record;
    record.name = OcaString(name);
    return record;
}
template <>
KorvellYArray Sample<KorvellYArray>(int n)
{
    return NamedRecord<KorvellYArray>("y" + std::to_string(n));
}
template <>
KorvellSub Sample<KorvellSub>(int n)
{
    return NamedRecord<KorvellSub>("u" + std::to_string(n));
}
template <>
KorvellPoint Sample<KorvellPoint>(int n)
{
    return NamedRecord<KorvellPoint>("p" + std::to_string(n));
}
template <>
KorvellPdsPatch Sample<KorvellPdsPatch>(int n)
{
    // channelID and groupName change with n; cabinetName and boxIdx are fixed.
    KorvellPdsPatch patch;
    patch.channelID = n;
    patch.groupName = OcaString("g" + std::to_string(n));
    patch.cabinetName = OcaString("c");
    patch.boxIdx = 2;
    return patch;
}

// The short name of each type, as the table below writes it.
template <class T>
const char* Code();
// Defines Code<Type>. Code, like Sample, has no primary definition, so any type without a
// specialization fails at link time.
#define TYPE_CODE(Type, text)  \
    template <>                \
    const char* Code<Type>()   \
    {                          \
        return text;           \
    }
TYPE_CODE(OcaString, "S")
TYPE_CODE(OcaInt32, "I")
TYPE_CODE(OcaFloat32, "F")
TYPE_CODE(OcaBoolean, "B")
TYPE_CODE(StringList, "LS")
TYPE_CODE(Proxy::BoolList, "LB")
TYPE_CODE(FloatList, "LF")
TYPE_CODE(IntList, "LI")
TYPE_CODE(KorvellDSPFilter, "Filter")
TYPE_CODE(KorvellYArray, "YArray")
TYPE_CODE(KorvellSub, "Sub")
TYPE_CODE(KorvellPoint, "Point")
TYPE_CODE(KorvellPdsPatch, "Patch")
#undef TYPE_CODE

template <class... T>
std::string Codes()
{
    // Joins the codes with single spaces through a fold over the comma operator. Codes<OcaString,
    // OcaFloat32>() gives "S F", and an empty pack gives "".
    std::string text;
    ((text += (text.empty() ? "" : " "), text += Code<T>()), ...);
    return text;
}

// Splits on spaces and drops empty parts, so "LS LB LF" gives three parts and "" gives none.
std::vector<std::string> Split(const std::string& codes)
{
    std::vector<std::string> parts;
    std::string part;
    // The appended space flushes the last part, which has no space after it.
    for (char c : codes + " ")
    {
        if (c != ' ')
        {
            part += c;
        }
        else if (!part.empty())
        {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts;
}

// The encoding of the samples of a list of codes, the first at position first.
std::string EncodeSamples(const std::string& codes, int first)
{
    std::string hex;
    // The position steps once per code, so "S F" with first 101 encodes Sample<OcaString>(101)
    // then Sample<OcaFloat32>(102).
    int n(first);
    for (const std::string& code : Split(codes))
    {
        std::string one;
// Codes are distinct, so at most one of these branches matches a given code.
#define ENCODE_IF(Type)                               \
    if (code == Code<Type>())                         \
    {                                                 \
        one = EncodeToHex(Sample<Type>(n));           \
    }
        ENCODE_IF(OcaString)
        ENCODE_IF(OcaInt32)
        ENCODE_IF(OcaFloat32)
        ENCODE_IF(OcaBoolean)
        ENCODE_IF(StringList)
        ENCODE_IF(Proxy::BoolList)
        ENCODE_IF(FloatList)
        ENCODE_IF(IntList)
        ENCODE_IF(KorvellDSPFilter)
        ENCODE_IF(KorvellYArray)
        ENCODE_IF(KorvellSub)
        ENCODE_IF(KorvellPoint)
        ENCODE_IF(KorvellPdsPatch)
#undef ENCODE_IF
        EXPECT_FALSE(one.empty()) << "unknown code " << code;
        // Joins the encodings with single spaces.
        hex += (hex.empty() ? "" : " ") + one;
        ++n;
    }
    return hex;
}

// ---- One operation, whatever its shape ----

const int FIRST_INPUT = 1;
// No row has more than five inputs or results, so input positions 1 to 5 and result positions 101
// to 105 never share a sample.
const int FIRST_RESULT = 101;

// What one call of an operation did, seen from the caller.
struct Outcome
{
    // The class ID and type codes come from the operation's own method type, not from the row, so
    // comparing them checks each row against the proxy.
    std::string classID;
    std::string inputCodes;
    std::string resultCodes;
    OcaStatus status;
    bool resultsAreTheAnswer;
};

// Declared only; an operation whose method is not an OcaProxyMethod fails to compile here.
template <class Method>
struct Shape;

// Unpacks the method type into its class, index, input types and result types.
template <class DefiningClass, OcaUint16 methodIndex, class... In, class... Out>
struct Shape<OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<In...>, OcaProxyResults<Out...>>>
{
    template <class Operation, std::size_t... I, std::size_t... J>
    static Outcome Call(const Operation& operation, OcaSessionID sessionID, std::index_sequence<I...>,
                        std::index_sequence<J...>)
    {
        [[maybe_unused]] const std::tuple<In...> inputs(Sample<In>(FIRST_INPUT + static_cast<int>(I))...);
        // Default-constructed results are passed by reference, so the operation decodes into them.
        [[maybe_unused]] std::tuple<Out...> results;
        // Arguments go in the order session, target, inputs, then results, matching the proxy's
        // signatures.
        const OcaStatus status(operation(sessionID, gs_metadataONo, std::get<I>(inputs)..., std::get<J>(results)...));
        // The expected results are the same samples from 101 that the test encoded into the
        // answer. Equality means each result was decoded, in order, into the right output.
        const std::tuple<Out...> answer(Sample<Out>(FIRST_RESULT + static_cast<int>(J))...);
        return Outcome{DefiningClass::CLASS_ID.ToString().GetString(), Codes<In...>(), Codes<Out...>(), status,
                       results == answer};
    }

    template <class Operation>
    static Outcome Call(const Operation& operation, OcaSessionID sessionID)
    {
        // Builds one index sequence per pack so the overload above can spread both tuples into the
        // call.
        return Call(operation, sessionID, std::index_sequence_for<In...>(), std::index_sequence_for<Out...>());
    }
};

// A plain operation is its own method; the optional and printing getters
// name theirs.
template <class Operation>
struct MethodOf
{
    // An operation that is not itself an OcaProxyMethod names its method through a nested Method
    // type.
    typedef typename Operation::Method Type;
};
template <class DefiningClass, OcaUint16 methodIndex, class Inputs, class Results>
struct MethodOf<OcaProxyMethod<DefiningClass, methodIndex, Inputs, Results>>
{
    // A plain OcaProxyMethod is its own method.
    typedef OcaProxyMethod<DefiningClass, methodIndex, Inputs, Results> Type;
};

template <class Declared>
Outcome Exercise(OcaSessionID sessionID)
{
    // decltype of a proxy member keeps any const, which would stop the OcaProxyMethod
    // specialization of MethodOf from matching; stripping it also gives a type to
    // value-initialize.
    typedef typename std::remove_const<Declared>::type Operation;
    return Shape<typename MethodOf<Operation>::Type>::Call(Operation{}, sessionID);
}

// One table entry. exercise runs the operation on a given session and reports what the call did.
struct Row
{
    const char* name;
    const char* classID;
    OcaUint16 index;
    const char* inputs;
    const char* results;
    Outcome (*exercise)(OcaSessionID sessionID);
};

// #name makes the row name and names the operation. The class ID strings are the ones the table
// test sorts on.
#define EP(name, index, inputs, results) \
    Row{#name, "1.2.32768", index, inputs, results, &Exercise<decltype(Proxy::name)>}
#define GWY(name, index, inputs, results) \
    Row{#name, "1.2.32771", index, inputs, results, &Exercise<decltype(Proxy::name)>}

// Every operation: agent class, method index, inputs and results in order
// (S text, I int32, F float32, B boolean, L. lists, records by name).
const std::vector<Row>& Rows()
{
    // Built once on first call; the table test expects 185 rows.
    static const std::vector<Row> rows = {
        EP(SetZoneID, 1, "S S", ""),
        EP(GetZoneID, 2, "", "S"),
        EP(AddGroup, 4, "S S", ""),
        EP(RemoveGroup, 5, "S S", ""),
        EP(GetGroupList, 7, "", "LS"),
        EP(SetYArrayStrData, 8, "S S", ""),
        EP(SetSubStrData, 91, "S S", ""),
        EP(SetYArrayFltData, 9, "S F", ""),
        EP(SetSubFltData, 92, "S F", ""),
        EP(SetYArrayPointData, 10, "S F F F", ""),
        EP(SetSubPointData, 93, "S F F F", ""),
        EP(SetYArrayBoolData, 11, "S B", ""),
        EP(SetSubBoolData, 94, "S B", ""),
        EP(SetYArrayIntData, 12, "S I", ""),
        EP(SetSubIntData, 95, "S I", ""),
        EP(SetYArrayRefAxisData, 13, "LS LB LF", ""),
        EP(SetSubRefAxisData, 96, "LS LB LF", ""),
        EP(SetYArrayRefLocData, 14, "LF", ""),
        EP(SetSubRefLocData, 97, "LF", ""),
        EP(GetYArrayStrData, 15, "S", "S"),
        EP(GetSubStrData, 98, "S", "S"),
        EP(GetYArrayFltData, 16, "S", "F"),
        EP(GetSubFltData, 99, "S", "F"),
        EP(GetYArrayPointData, 17, "S", "F F F"),
        EP(GetSubPointData, 100, "S", "F F F"),
        EP(GetYArrayBoolData, 18, "S", "B"),
        EP(GetSubBoolData, 101, "S", "B"),
        EP(GetYArrayIntData, 19, "S", "I"),
        EP(GetSubIntData, 102, "S", "I"),
        EP(GetYArrayRefAxisData, 20, "", "LS LB LF"),
        EP(GetSubRefAxisData, 103, "", "LS LB LF"),
        EP(GetYArrayRefLocData, 21, "", "LF"),
        EP(GetSubRefLocData, 104, "", "LF"),
        EP(SetYArrayBoxStrData, 22, "I S S", ""),
        EP(SetSubBoxStrData, 105, "I S S", ""),
        EP(SetYArrayBoxFltData, 23, "I S F", ""),
        EP(SetSubBoxFltData, 106, "I S F", ""),
        EP(SetYArrayBoxPointData, 24, "I S F F F", ""),
        EP(SetSubBoxPointData, 107, "I S F F F", ""),
        EP(SetYArrayBoxBoolData, 25, "I S B", ""),
        EP(SetSubBoxBoolData, 108, "I S B", ""),
        EP(SetYArrayBoxIntData, 26, "I S I", ""),
        EP(SetSubBoxIntData, 109, "I S I", ""),
        EP(SetYArrayBoxAngleData, 27, "I F F F", ""),
        EP(SetSubBoxAngleData, 110, "I F F F", ""),
        EP(GetYArrayBoxStrData, 29, "I S", "S"),
        EP(GetSubBoxStrData, 112, "I S", "S"),
        EP(GetYArrayBoxFltData, 30, "I S", "F"),
        EP(GetSubBoxFltData, 113, "I S", "F"),
        EP(GetYArrayBoxPointData, 31, "I S", "F F F"),
        EP(GetSubBoxPointData, 114, "I S", "F F F"),
        EP(GetYArrayBoxBoolData, 32, "I S", "B"),
        EP(GetSubBoxBoolData, 115, "I S", "B"),
        EP(GetYArrayBoxIntData, 33, "I S", "I"),
        EP(GetSubBoxIntData, 116, "I S", "I"),
        EP(GetYArrayBoxAngleData, 34, "I", "F F F"),
        EP(GetSubBoxAngleData, 117, "I", "F F F"),
        EP(ClearYArrayBoxes, 35, "", ""),
        EP(ClearSubBoxes, 118, "", ""),
        EP(GetYArrayNumBoxes, 37, "", "I"),
        EP(GetSubNumBoxes, 120, "", "I"),
        EP(SetPresetVersion, 38, "S", ""),
        EP(GetPresetVersion, 39, "", "S"),
        EP(FlashLED, 40, "", ""),
        EP(SetInputDMGain, 41, "F S", ""),
        EP(GetInputDMGain, 42, "", "F"),
        EP(SetInputDMDelayTime, 43, "F S", ""),
        EP(GetInputDMDelayTime, 44, "", "F"),
        EP(SetZoneGain, 45, "S F S", ""),
        EP(GetZoneGain, 46, "S", "F"),
        EP(SetGroupGain, 47, "S F S", ""),
        EP(GetGroupGain, 48, "S", "F"),
        EP(SetZoneDelay, 49, "S F S", ""),
        EP(GetZoneDelay, 50, "S", "F"),
        EP(SetGroupDelay, 51, "S F S", ""),
        EP(GetGroupDelay, 52, "S", "F"),
        EP(CreateZoneIIR, 53, "F F F LS LI", ""),
        EP(GetZoneIIR, 54, "S", "F F F LS LI"),
        EP(CreateGroupIIR, 55, "F F F LS LI", ""),
        EP(GetGroupIIR, 56, "S", "F F F LS LI"),
        EP(CreateEPIIR, 57, "F F F LS LI", ""),
        EP(GetEPIIR, 58, "S I", "F F F LS LI"),
        EP(CreateCOIIR, 59, "Filter S S", ""),
        EP(CreateZoneFIR, 61, "F F LF LS LI", ""),
        EP(GetZoneFIR, 62, "S", "F F LF LS LI"),
        EP(CreateGroupFIR, 63, "F F LF LS LI", ""),
        EP(GetGroupFIR, 64, "S", "F F LF LS LI"),
        EP(CreateEPFIR, 65, "F F LF LS LI", ""),
        EP(GetEPFIR, 66, "S I", "F F LF LS LI"),
        EP(CreateCOFIR, 67, "F F LF LS LI", ""),
        EP(GetCOFIR, 68, "S I", "F F LF LS LI"),
        EP(DeleteGroupFilter, 69, "S S S", ""),
        EP(DeleteZoneFilter, 70, "S S S", ""),
        EP(DeleteEPFilter, 71, "S I S", ""),
        EP(ClearZoneFilters, 72, "", ""),
        EP(ClearGroupFilters, 73, "S", ""),
        EP(ClearDMFilters, 74, "S", ""),
        EP(ClearCOFilters, 75, "", ""),
        EP(GetZoneFilters, 76, "", "LS LS"),
        EP(GetGroupFilters, 77, "S", "LS LS"),
        EP(GetDMFilters, 78, "S", "LS LS"),
        EP(GetCOFilters, 79, "S", "LS LS"),
        EP(SetZoneMuted, 82, "S B S", ""),
        EP(GetZoneMuted, 83, "S", "B"),
        EP(SetGroupMuted, 84, "S B S", ""),
        EP(GetGroupMuted, 85, "S", "B"),
        EP(SetBoxIdx, 86, "I", ""),
        EP(GetBoxIdx, 87, "", "I"),
        EP(SetYArray, 88, "YArray", ""),
        EP(GetYArray, 89, "", "YArray"),
        EP(GetCoIirObj, 90, "S I", "Filter"),
        EP(SetSub, 121, "Sub", ""),
        EP(GetSub, 122, "", "Sub"),
        EP(GetCabinetType, 123, "", "S"),
        EP(GetEPIIRObj, 126, "S I", "Filter"),
        EP(SetPoint, 127, "Point", ""),
        EP(GetPoint, 128, "", "Point"),
        EP(SetPointBoxStrData, 129, "S S", ""),
        EP(SetPrevZoneID, 135, "S", ""),
        EP(GetPrevZoneID, 136, "", "S"),
        EP(SetNextZoneID, 137, "S", ""),
        EP(GetNextZoneID, 138, "", "S"),
        EP(SetZoneActiveFilterIdx, 139, "I S", ""),
        EP(GetZoneActiveFilterIdx, 140, "", "I"),
        EP(GetPdsPatch, 141, "I", "Patch"),
        EP(SetPdsPatch, 142, "Patch", ""),
        EP(RemovePdsPatch, 143, "I", ""),
        EP(SetInputDmMuted, 145, "B S", ""),
        EP(SetOutputDmMuted, 146, "I B S", ""),
        EP(SetOutputDMGain, 147, "I F S", ""),
        EP(SetOutputDMDelayTime, 148, "I F S", ""),
        EP(BeginDataExport, 149, "", ""),
        EP(EndDataExport, 150, "", ""),
        EP(BeginDataImport, 151, "", ""),
        EP(EndDataImport, 152, "", ""),
        GWY(SetGwyZoneID, 1, "I S S", ""),
        GWY(GetGwyZoneID, 2, "I", "S"),
        GWY(RemoveGwyZone, 3, "S", ""),
        GWY(DeleteGwyGroup, 4, "S", ""),
        GWY(RelateGwyGroup, 5, "S S S", ""),
        GWY(UnRelateGwyGroup, 6, "S S S", ""),
        GWY(ClearGwyZoneGroupData, 7, "", ""),
        GWY(GetGwyGroupList, 8, "S", "LS"),
        GWY(GetGwyMacAddress, 9, "S", "S"),
        GWY(SetGwyDMGain, 10, "I F S", ""),
        GWY(GetGwyDMGain, 11, "I", "F"),
        GWY(SetGwyDMDelay, 12, "I F S", ""),
        GWY(GetGwyDMDelay, 13, "I", "F"),
        GWY(SetGwyZoneGain, 14, "S F S", ""),
        GWY(GetGwyZoneGain, 15, "S", "F"),
        GWY(SetGwyGroupGain, 16, "S F S", ""),
        GWY(GetGwyGroupGain, 17, "S", "F"),
        GWY(SetGwyZoneDelay, 18, "S F S", ""),
        GWY(GetGwyZoneDelay, 19, "S", "F"),
        GWY(SetGwyGroupDelay, 20, "S F S", ""),
        GWY(GetGwyGroupDelay, 21, "S", "F"),
        GWY(SetGwyZoneMuted, 22, "S B S", ""),
        GWY(GetGwyZoneMuted, 23, "S", "B"),
        GWY(SetGwyGroupMuted, 24, "S B S", ""),
        GWY(GetGwyGroupMuted, 25, "S", "B"),
        GWY(GetGwyDmIIRIDList, 26, "I", "LS"),
        GWY(ClearAllGwyFilters, 27, "", ""),
        GWY(CreateGwyCOIIR, 28, "Filter S S", ""),
        GWY(CreateGwyZoneIIR, 29, "Filter S", ""),
        GWY(CreateGwyGroupIIR, 30, "Filter S", ""),
        GWY(CreateGwyDMIIR, 31, "Filter S", ""),
        GWY(DeleteGwyZoneFilter, 32, "I S S", ""),
        GWY(DeleteGwyGroupFilter, 33, "I S S", ""),
        GWY(DeleteGwyDMFilter, 34, "I S S", ""),
        GWY(DeleteGwyCOIIR, 35, "I S S", ""),
        GWY(GetGwyZoneIIR, 36, "I S", "Filter"),
        GWY(GetGwyGroupIIR, 37, "I S", "Filter"),
        GWY(GetGwyDMIIR, 38, "I S", "Filter"),
        GWY(GetGwyCOIIR, 39, "I S", "Filter"),
        GWY(CreateGwyZoneIIRSvr, 40, "Filter LI LI S", ""),
        GWY(GetGwyZnIIRIDList, 41, "I", "LS"),
        GWY(GetGwyGrpIIRIDList, 42, "I", "LS"),
        GWY(SetGwyDspMuted, 43, "I B S", ""),
        GWY(BeginGwyDataExport, 44, "", ""),
        GWY(EndGwyDataExport, 45, "", ""),
        GWY(BeginGwyDataImport, 46, "", ""),
        GWY(EndGwyDataImport, 47, "", ""),
        GWY(ClearGwyZoneFilters, 48, "S", ""),
        GWY(ClearGwyGroupFilters, 49, "S", ""),
        GWY(GetGwyGroupFilters, 50, "I S", "LS"),
    };
    return rows;
}

#undef EP
#undef GWY

} // namespace

#endif
