// Every value type is a plain value: it encodes and decodes to an equal
// value, its size agrees with its encoding, and copies and moves are the
// compiler's (moves cannot throw, so containers move rather than copy).

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMember.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVol.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectSearchResult.h"
#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoSignalPath.h"
#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"
#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "support/HexBytes.h"
#include "support/ValueCodec.h"
#include "ValueCodecCheck.h"

namespace
{
using ValueCodecCheck::ListOf;

// These bytes are reused as blob content; some samples take only the first two or three.
const OcaUint8 gs_bytes[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02};
const OcaUint16 gs_classFields[] = {1, 1, 2, 3};

OcaClassIdentification SampleClass()
{
    return OcaClassIdentification(OcaClassID(4, gs_classFields), 2);
}

OcaOrganizationID SampleOrganization()
{
    // A three-byte organization identifier, shared by the organization, block type and library
    // volume type samples.
    const OcaUint8 oui[] = {0x12, 0x34, 0x56};
    return OcaOrganizationID(oui);
}

// An output port on object 10001. The index is a parameter so that the two ends of a signal path
// differ.
OcaPort SamplePort(OcaUint16 index)
{
    return OcaPort(10001, OcaPortID(OCAPORTMODE_OUTPUT, index), OcaString("out"));
}

// An input port on object 7, the prototype counterpart of SamplePort.
OcaProtoPort SampleProtoPort(OcaUint16 index)
{
    return OcaProtoPort(7, OcaProtoPortID(OCAPORTMODE_INPUT, index), OcaString("in"));
}

// The metadata fills every position with a non-default value, including a time of 1000 s and 500
// ns.
OcaLibVolMetadata SampleMetadata()
{
    return OcaLibVolMetadata(OcaString("preset"), OcaLibVolType(SampleOrganization(), 9), OCALIBACCESS_FULL, 3,
                             OcaString("me"), OcaTimePTP(false, OcaPTPSeconds(1000), 500));
}

// A value of each type that differs from the type's default in every field.
template <typename T>
T Sample();

template <> OcaString Sample<OcaString>() { return OcaString("speaker 1"); }
template <> OcaBlob Sample<OcaBlob>() { return OcaBlob(sizeof(gs_bytes), gs_bytes); }
template <> OcaClassID Sample<OcaClassID>() { return OcaClassID(4, gs_classFields); }
template <> OcaClassIdentification Sample<OcaClassIdentification>() { return SampleClass(); }
template <> OcaOrganizationID Sample<OcaOrganizationID>() { return SampleOrganization(); }
// The elements are not sorted, so the round trip and equality also cover element order.
template <> OcaList<OcaUint16> Sample<OcaList<OcaUint16>>() { return ListOf<OcaUint16>({3, 1, 2}); }
template <> OcaList<OcaString> Sample<OcaList<OcaString>>() { return ListOf<OcaString>({OcaString("a"), OcaString("bc")}); }
template <> OcaMap<OcaUint16, OcaString> Sample<OcaMap<OcaUint16, OcaString>>()
{
    OcaMap<OcaUint16, OcaString> map;
    // The keys are added as 4 then 2.
    map.Add(OcaMapItem<OcaUint16, OcaString>(4, OcaString("four")));
    map.Add(OcaMapItem<OcaUint16, OcaString>(2, OcaString("two")));
    return map;
}
template <> OcaMethodID Sample<OcaMethodID>() { return OcaMethodID(3, 5); }
template <> OcaPropertyID Sample<OcaPropertyID>() { return OcaPropertyID(2, 1); }
template <> OcaEventID Sample<OcaEventID>() { return OcaEventID(1, 1); }
template <> OcaEvent Sample<OcaEvent>() { return OcaEvent(4097, OcaEventID(1, 1)); }
template <> OcaMethod Sample<OcaMethod>() { return OcaMethod(4097, OcaMethodID(3, 5)); }
template <> OcaPropertyDescriptor Sample<OcaPropertyDescriptor>()
{
    return OcaPropertyDescriptor(OcaPropertyID(4, 1), OCABASEDATATYPE_FLOAT32, OcaMethodID(4, 1), OcaMethodID(4, 2));
}
template <> OcaProperty Sample<OcaProperty>() { return OcaProperty(4097, Sample<OcaPropertyDescriptor>()); }
template <> OcaObjectIdentification Sample<OcaObjectIdentification>() { return OcaObjectIdentification(4097, SampleClass()); }
template <> OcaProtoObjectIdentification Sample<OcaProtoObjectIdentification>()
{
    return OcaProtoObjectIdentification(12, SampleClass());
}
template <> OcaBlockMember Sample<OcaBlockMember>() { return OcaBlockMember(Sample<OcaObjectIdentification>(), 100); }
template <> OcaObjectSearchResult Sample<OcaObjectSearchResult>()
{
    return OcaObjectSearchResult(4097, SampleClass(), ListOf<OcaONo>({100, 200}), OcaString("gain"), OcaString("Gain"));
}
template <> OcaGlobalBlockTypeIdentifier Sample<OcaGlobalBlockTypeIdentifier>()
{
    return OcaGlobalBlockTypeIdentifier(SampleOrganization(), 77);
}
template <> OcaPortID Sample<OcaPortID>() { return OcaPortID(OCAPORTMODE_OUTPUT, 2); }
template <> OcaProtoPortID Sample<OcaProtoPortID>() { return OcaProtoPortID(OCAPORTMODE_INPUT, 3); }
template <> OcaPort Sample<OcaPort>() { return SamplePort(1); }
template <> OcaProtoPort Sample<OcaProtoPort>() { return SampleProtoPort(1); }
template <> OcaSignalPath Sample<OcaSignalPath>() { return OcaSignalPath(SamplePort(1), SamplePort(2)); }
template <> OcaProtoSignalPath Sample<OcaProtoSignalPath>() { return OcaProtoSignalPath(SampleProtoPort(1), SampleProtoPort(2)); }
// Both the level and the reference are non-zero.
template <> OcaDBr Sample<OcaDBr>() { return OcaDBr(-6.5f, 20.0f); }
template <> OcaVersion Sample<OcaVersion>() { return OcaVersion(1, 2, 3, static_cast<OcaComponent>(2)); }
// 0x123456789 lies well inside the 48-bit seconds bound.
template <> OcaPTPSeconds Sample<OcaPTPSeconds>() { return OcaPTPSeconds(0x123456789ULL); }
// The sign is set, so the sign byte is exercised as well as the two counts.
template <> OcaTimePTP Sample<OcaTimePTP>() { return OcaTimePTP(true, OcaPTPSeconds(12), 345); }
template <> OcaManagerDescriptor Sample<OcaManagerDescriptor>()
{
    return OcaManagerDescriptor(1, OcaString("DeviceManager"), OcaClassID(4, gs_classFields), 2);
}
template <> OcaModelDescription Sample<OcaModelDescription>()
{
    return OcaModelDescription(OcaString("maker"), OcaString("model"), OcaString("1.0"));
}
template <> OcaModelGUID Sample<OcaModelGUID>() { return OcaModelGUID(0x00123456ABCDEF01ULL); }
template <> OcaNetworkStatistics Sample<OcaNetworkStatistics>() { return OcaNetworkStatistics(3, 4); }
// The address and the node ID both wrap the full six-byte blob.
template <> OcaNetworkAddress Sample<OcaNetworkAddress>() { return OcaNetworkAddress(Sample<OcaBlob>()); }
template <> OcaNetworkNodeID Sample<OcaNetworkNodeID>() { return OcaNetworkNodeID(Sample<OcaBlob>()); }
template <> OcaNetworkSystemInterfaceID Sample<OcaNetworkSystemInterfaceID>()
{
    // The first two blob bytes and the sample address, so both parts differ from their defaults.
    return OcaNetworkSystemInterfaceID(OcaBlob(2, gs_bytes), Sample<OcaNetworkAddress>());
}
template <> OcaTransferFunction Sample<OcaTransferFunction>()
{
    // Three float lists of equal length, two entries each.
    return OcaTransferFunction(ListOf<OcaFloat32>({100.0f, 1000.0f}), ListOf<OcaFloat32>({1.0f, 0.5f}),
                               ListOf<OcaFloat32>({0.0f, -1.5f}));
}
template <> OcaLibVolType Sample<OcaLibVolType>() { return OcaLibVolType(SampleOrganization(), 9); }
template <> OcaLibVolIdentifier Sample<OcaLibVolIdentifier>() { return OcaLibVolIdentifier(3, 17); }
template <> OcaLibVolMetadata Sample<OcaLibVolMetadata>() { return SampleMetadata(); }
template <> OcaLibVolData_ParamSet Sample<OcaLibVolData_ParamSet>()
{
    // Value 300 and the first three of the shared bytes.
    return OcaLibVolData_ParamSet(300, OcaBlob(3, gs_bytes));
}
template <> OcaLibVol<OcaLibVolData_ParamSet> Sample<OcaLibVol<OcaLibVolData_ParamSet>>()
{
    return OcaLibVol<OcaLibVolData_ParamSet>(SampleMetadata(), Sample<OcaLibVolData_ParamSet>());
}

// gtest needs a class template as the fixture for a typed test suite; it holds nothing.
template <typename T>
class OcaValueSemanticsTest : public ::testing::Test
{
};

// The test below runs once for each listed type. Adding a type here also needs a Sample
// specialization, because the primary Sample template is declared but never defined and the link
// would fail without one.
typedef ::testing::Types<OcaString, OcaBlob, OcaClassID, OcaClassIdentification, OcaOrganizationID,
                         OcaList<OcaUint16>, OcaList<OcaString>, OcaMap<OcaUint16, OcaString>, OcaMethodID,
                         OcaPropertyID, OcaEventID, OcaEvent, OcaMethod, OcaPropertyDescriptor,
                         OcaProperty, OcaObjectIdentification, OcaProtoObjectIdentification, OcaBlockMember,
                         OcaObjectSearchResult, OcaGlobalBlockTypeIdentifier, OcaPortID, OcaProtoPortID, OcaPort,
                         OcaProtoPort, OcaSignalPath, OcaProtoSignalPath, OcaDBr, OcaVersion, OcaPTPSeconds,
                         OcaTimePTP, OcaManagerDescriptor, OcaModelDescription, OcaModelGUID, OcaNetworkStatistics,
                         OcaNetworkAddress, OcaNetworkNodeID, OcaNetworkSystemInterfaceID, OcaTransferFunction,
                         OcaLibVolType, OcaLibVolIdentifier, OcaLibVolMetadata, OcaLibVolData_ParamSet,
                         OcaLibVol<OcaLibVolData_ParamSet>>
    ValueTypes;
TYPED_TEST_SUITE(OcaValueSemanticsTest, ValueTypes);

TYPED_TEST(OcaValueSemanticsTest, EncodesDecodesCopiesMovesAndCompares)
{
    typedef TypeParam T;
    // std::vector moves elements on reallocation only when the move cannot throw
    // (move_if_noexcept), and the container check at the end relies on that.
    static_assert(std::is_nothrow_move_constructible<T>::value, "moves must not throw");
    static_assert(std::is_nothrow_move_assignable<T>::value, "moves must not throw");
    static_assert(std::is_copy_constructible<T>::value && std::is_copy_assignable<T>::value, "values copy");

    const T value(Sample<T>());
    // Every listed type must be default constructible, because this line and the later assignment
    // targets need it.
    const T defaultValue;
    // Both != and == are checked, because a type defines each operator on its own.
    EXPECT_TRUE(value != defaultValue) << "the sample must differ from the default";
    EXPECT_FALSE(value == defaultValue);

    // Encoding: GetSize agrees with what Marshal writes (EncodeToHex checks
    // the cursor), and decoding gives back an equal value that re-encodes to
    // the same bytes.
    const std::string hex(EncodeToHex(value));
    // The hex is converted back to bytes so its length can be compared with GetSize.
    const std::vector<OcaUint8> bytes(HexBytes(hex));
    EXPECT_EQ(value.GetSize(ValueCodecCheck::Writer()), bytes.size());
    ValueCodecCheck::ExpectRoundTripAndTruncationsReset(value);

    // Copies are equal and independent of their source.
    T copy(value);
    EXPECT_TRUE(copy == value);
    T assigned;
    assigned = value;
    EXPECT_TRUE(assigned == value);
    // Overwriting one copy with the default must leave the other copy as it was.
    assigned = defaultValue;
    EXPECT_TRUE(copy == value) << "a copy shares nothing with another copy";

    // Moves carry the value over, in construction and in assignment.
    T moved(std::move(copy));
    EXPECT_TRUE(moved == value);
    // The moved-to value must re-encode to exactly the sample's bytes.
    EXPECT_EQ(EncodeToHex(moved), hex);
    T moveAssigned;
    moveAssigned = std::move(moved);
    EXPECT_TRUE(moveAssigned == value);
    // The text forms must match as well, which also covers fields that equality might not read.
    EXPECT_EQ(ValueToString<T>(moveAssigned).GetString(), ValueToString<T>(value).GetString());

    // A moved-from value is still usable: it can be assigned and encoded.
    moved = value;
    EXPECT_TRUE(moved == value);

    // Containers grow by moving the elements.
    std::vector<T> values(3, value);
    // Asking for more than the current capacity forces a reallocation, which moves the three
    // existing elements because their moves are nothrow.
    values.reserve(values.capacity() + 1);
    values.push_back(defaultValue);
    // The elements that were moved must still equal the sample.
    EXPECT_TRUE(values[0] == value);
    EXPECT_TRUE(values[3] == defaultValue);
}

TEST(OcaMessageParametersValueTest, CopiesMovesAndComparesTheBlock)
{
    static_assert(std::is_nothrow_move_constructible<OcaMessageParameters>::value, "moves must not throw");
    const Ocp1Writer writer;
    // The parameter buffer holds 16 bytes.
    OcaMessageParameters parameters(16);
    // 0x0102 goes out as two bytes, then the string as its 16-bit length 00 02 and its two bytes,
    // six bytes in all.
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(OcaUint16(0x0102), OcaString("ab")), writer));
    EXPECT_EQ(ToHex(std::vector<OcaUint8>(parameters.GetParameters(),
                                          parameters.GetParameters() + parameters.GetParameterSize())),
              "01 02 00 02 61 62");

    OcaMessageParameters copy(parameters);
    EXPECT_TRUE(copy == parameters);
    // The copy keeps the source's 16-byte capacity, not just the six bytes in use.
    EXPECT_EQ(copy.GetBufferSize(), 16u);
    OcaMessageParameters moved(std::move(copy));
    EXPECT_TRUE(moved == parameters);
    // What a move leaves behind has no buffer and takes no parameter byte.
    EXPECT_EQ(copy.GetParameterSize(), 0u);
    EXPECT_EQ(copy.GetBufferSize(), 0u);
    // With no buffer, even a two-byte parameter is refused. An empty tuple writes nothing, so it
    // still succeeds.
    EXPECT_FALSE(copy.WriteParameters(std::make_tuple(OcaUint16(1)), writer));
    EXPECT_TRUE(copy.WriteParameters(NullTuple(), writer));

    OcaMessageParameters other(16);
    // Same capacity but no parameters written, so the two differ.
    EXPECT_TRUE(other != parameters);
    other = parameters;
    EXPECT_TRUE(other == parameters);
    // Rewriting the copy with two of the shared bytes must leave the source's six bytes as they
    // were.
    ASSERT_TRUE(other.SetParameters(1, gs_bytes, 2));
    EXPECT_TRUE(other != parameters) << "a copy shares no bytes with its source";
    EXPECT_EQ(parameters.GetParameterSize(), 6u);

    // The capacity bounds what a buffer takes.
    OcaMessageParameters small(4);
    // Five bytes exceed the four-byte capacity, so the call is refused and nothing is stored.
    EXPECT_FALSE(small.SetParameters(1, gs_bytes, 5));
    EXPECT_EQ(small.GetParameterSize(), 0u);
}

TEST(Ocp1ConnectParametersValueTest, CopiesAndMovesEveryField)
{
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), 65001, IPV4, nullptr, OcaString("device-7"), false,
                                           OcaString("identity"));
    Ocp1ConnectParameters copy(parameters);
    Ocp1ConnectParameters moved(std::move(copy));
    // The getters are checked on both the original and the move target, so a field dropped by the
    // copy or the move would show up here.
    for (const Ocp1ConnectParameters* p : std::initializer_list<const Ocp1ConnectParameters*>{&parameters, &moved})
    {
        EXPECT_EQ(p->GetDestHostOrIPAddress(), OcaString("127.0.0.1"));
        EXPECT_EQ(p->GetPort(), 65001);
        EXPECT_EQ(p->GetDeviceName(), OcaString("device-7"));
        EXPECT_EQ(p->GetPskIdentity(), OcaString("identity"));
        EXPECT_EQ(p->GetPskLength(), 0);
        EXPECT_EQ(p->GetpPsk(), nullptr);
    }
    // The text form covers every field at once, including the address family and flag that no
    // getter checks above.
    EXPECT_EQ(moved.ToString().GetString(), parameters.ToString().GetString());
}
} // namespace
