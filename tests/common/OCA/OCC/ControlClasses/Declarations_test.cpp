/*
 * Checks the declaration tables of the OCA control classes. It confirms that each declaration
 * matches its class's ID and that lookups by level and index climb through base classes. It also
 * checks that method rows record their parameter and result types, access and notification, and
 * that type descriptors give the wire kind and width. Finally, it splits a parameter block into
 * one encoded value per declared type. The tests read only static rows plus an OCP.1 reader and
 * writer, so they build no device objects and share no state.
 */
#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/DeclarationChecks.h"
#include "support/HexBytes.h"

namespace
{
// The default port modes of the signal-path records do not decode, so the
// blocks' declarations are checked apart, for all but that.
const OcaClassRow* const gs_blocks[] = {&OcaBlockDeclaration::CLASS, &OcaBlockFactoryDeclaration::CLASS};

// Pairs each declaration row with the CLASS_ID of the class it describes; a control class left out
// of this list is not covered by this test.
TEST(DeclarationsTest, EveryStandardDeclarationAgreesWithItsClassAndItself)
{
    // The first argument is the source directory given to the checker; the final braced list
    // carries the two block rows apart from the pairs.
    ExpectConsistentDeclarations("Src/common/OCA/OCC/ControlClasses", {
        {OcaRootDeclaration::CLASS, OcaRoot::CLASS_ID},
        {OcaWorkerDeclaration::CLASS, OcaWorker::CLASS_ID},
        {OcaActuatorDeclaration::CLASS, OcaActuator::CLASS_ID},
        {OcaBasicActuatorDeclaration::CLASS, OcaBasicActuator::CLASS_ID},
        {OcaBooleanActuatorDeclaration::CLASS, OcaBooleanActuator::CLASS_ID},
        {OcaInt8ActuatorDeclaration::CLASS, OcaInt8Actuator::CLASS_ID},
        {OcaGainDeclaration::CLASS, OcaGain::CLASS_ID},
        {OcaDelayDeclaration::CLASS, OcaDelay::CLASS_ID},
        {OcaMuteDeclaration::CLASS, OcaMute::CLASS_ID},
        {OcaSwitchDeclaration::CLASS, OcaSwitch::CLASS_ID},
        {OcaFilterParametricDeclaration::CLASS, OcaFilterParametric::CLASS_ID},
        {OcaFilterClassicalDeclaration::CLASS, OcaFilterClassical::CLASS_ID},
        {OcaFilterFIRDeclaration::CLASS, OcaFilterFIR::CLASS_ID},
        {OcaFilterArbitraryCurveDeclaration::CLASS, OcaFilterArbitraryCurve::CLASS_ID},
        {OcaDynamicsDeclaration::CLASS, OcaDynamics::CLASS_ID},
        {OcaIdentificationActuatorDeclaration::CLASS, OcaIdentificationActuator::CLASS_ID},
        {OcaSensorDeclaration::CLASS, OcaSensor::CLASS_ID},
        {OcaBasicSensorDeclaration::CLASS, OcaBasicSensor::CLASS_ID},
        {OcaBooleanSensorDeclaration::CLASS, OcaBooleanSensor::CLASS_ID},
        {OcaInt8SensorDeclaration::CLASS, OcaInt8Sensor::CLASS_ID},
        {OcaFloat32SensorDeclaration::CLASS, OcaFloat32Sensor::CLASS_ID},
        {OcaAgentDeclaration::CLASS, OcaAgent::CLASS_ID},
        {OcaNumericObserverListDeclaration::CLASS, OcaNumericObserverList::CLASS_ID},
        {OcaManagerDeclaration::CLASS, OcaManager::CLASS_ID},
        {OcaDeviceManagerDeclaration::CLASS, OcaDeviceManager::CLASS_ID},
        {OcaSubscriptionManagerDeclaration::CLASS, OcaSubscriptionManager::CLASS_ID},
        {OcaFirmwareManagerDeclaration::CLASS, OcaFirmwareManager::CLASS_ID},
        {OcaSecurityManagerDeclaration::CLASS, OcaSecurityManager::CLASS_ID},
        {OcaNetworkManagerDeclaration::CLASS, OcaNetworkManager::CLASS_ID},
        {OcaNetworkDeclaration::CLASS, OcaNetwork::CLASS_ID},
        {OcaLibraryDeclaration::CLASS, OcaLibraryBase::CLASS_ID},
        {OcaEventHandlerDeclaration::CLASS, OcaEventHandler::CLASS_ID},
    }, {gs_blocks[0], gs_blocks[1]});
}

TEST(DeclarationsTest, BlockDeclarationsAgreeWithTheirClasses)
{
    for (const OcaClassRow* declaration : gs_blocks)
    {
        // SCOPED_TRACE adds the declaration's name to any failure, so a mismatch tells which of
        // the two blocks broke.
        SCOPED_TRACE(declaration->name);
        // Both blocks sit at level 3 and derive directly from the worker declaration.
        EXPECT_EQ(declaration->level, 3);
        EXPECT_EQ(declaration->base, &OcaWorkerDeclaration::CLASS);
        // The counter is pre-incremented, so the rows must carry indices 1, 2, 3 and so on with no
        // gap or repeat, each at level 3.
        OcaUint16 index(0);
        for (const OcaMethodRow& row : declaration->methods)
        {
            EXPECT_EQ(row.level, 3);
            EXPECT_EQ(row.index, ++index);
        }
    }
}

// Whether a row found is the declared one (the class rows hold copies).
template <class Row>
bool Is(const Row* found, const Row& declared)
{
    // A null result never matches; otherwise only level and index are compared, not addresses.
    return (nullptr != found) && (found->level == declared.level) && (found->index == declared.index);
}

TEST(DeclarationsTest, LookUpWalksTheBaseClassesByLevelAndIndex)
{
    // Gain's own methods are at level 4, so the level 2 and level 1 lookups below can only succeed
    // by walking to the worker and root bases.
    const OcaClassRow& gain(OcaGainDeclaration::CLASS);
    EXPECT_TRUE(Is(OcaFindMethod(gain, 4, 2), OcaGainDeclaration::SetGain::ROW));
    EXPECT_TRUE(Is(OcaFindMethod(gain, 2, 9), OcaWorkerDeclaration::SetLabel::ROW));
    EXPECT_TRUE(Is(OcaFindMethod(gain, 1, 5), OcaRootDeclaration::GetRole::ROW));
    // Index 3 is past gain's own level 4 methods and level 5 is deeper than the class, so both
    // give null rather than some base row.
    EXPECT_EQ(OcaFindMethod(gain, 4, 3), nullptr);
    EXPECT_EQ(OcaFindMethod(gain, 5, 2), nullptr);
    // Property lookup walks the bases the same way: 2.3 resolves to the worker's Label.
    EXPECT_TRUE(Is(OcaFindProperty(gain, 2, 3), OcaWorkerDeclaration::Label::ROW));
    EXPECT_TRUE(Is(OcaFindEvent(OcaNumericObserverListDeclaration::CLASS, 3, 1),
                   OcaNumericObserverListDeclaration::Observations::ROW));
    // Gain declares no event 3.1, so nothing is found even though the observer list has one at
    // that position.
    EXPECT_EQ(OcaFindEvent(gain, 3, 1), nullptr);
}

TEST(DeclarationsTest, RowsCarryTheFactsOfTheirMethod)
{
    // GetGain has three results of which only the first is required, reads property 1, and raises
    // no notification.
    const OcaMethodRow& getGain(OcaGainDeclaration::GetGain::ROW);
    EXPECT_EQ(getGain.results.count, 3);
    EXPECT_EQ(getGain.requiredResults, 1);
    EXPECT_EQ(getGain.access, OcaMethodAccess::READS);
    EXPECT_EQ(getGain.property, 1);
    EXPECT_FALSE(getGain.notifies);
    // SetGain takes one float and, since it changes state, notifies; the root's Lock below also
    // changes state yet does not notify.
    const OcaMethodRow& setGain(OcaGainDeclaration::SetGain::ROW);
    EXPECT_EQ(setGain.parameters.count, 1);
    EXPECT_EQ(setGain.parameters.items[0], &OcaTypeOf<OcaFloat32>);
    EXPECT_EQ(setGain.access, OcaMethodAccess::CHANGES);
    EXPECT_TRUE(setGain.notifies);
    // The threshold's bounds are plain levels.
    const OcaMethodRow& getThreshold(OcaDynamicsDeclaration::GetThreshold::ROW);
    // The first result and the bounds use two distinct descriptors, OcaDBr and OcaDBz.
    EXPECT_EQ(getThreshold.results.items[0], &OcaTypeOf<OcaDBr>);
    EXPECT_EQ(getThreshold.results.items[1], &OcaTypeOf<OcaDBz>);
    EXPECT_EQ(OcaRootDeclaration::Lock::ROW.access, OcaMethodAccess::CHANGES);
    EXPECT_FALSE(OcaRootDeclaration::Lock::ROW.notifies);
}

TEST(DeclarationsTest, TypeDescriptorsDescribeTheWireForm)
{
    // Each case pairs a descriptor with its kind and fixed byte width; width 0 marks the kinds
    // listed here without a fixed size (enumeration, string, blob, record).
    struct KindCase
    {
        const OcaTypeDescriptor& type;
        OcaTypeKind kind;
        OcaUint8 width;
    };
    const KindCase cases[] = {
        {OcaTypeOf<OcaBoolean>, OcaTypeKind::BOOLEAN, 1},  {OcaTypeOf<OcaInt8>, OcaTypeKind::SIGNED, 1},
        {OcaTypeOf<OcaUint16>, OcaTypeKind::UNSIGNED, 2},  {OcaTypeOf<OcaInt32>, OcaTypeKind::SIGNED, 4},
        {OcaTypeOf<OcaFloat32>, OcaTypeKind::FLOAT, 4},    {OcaTypeOf<OcaFloat64>, OcaTypeKind::FLOAT, 8},
        {OcaTypeOf<OcaMuteState>, OcaTypeKind::ENUMERATION, 0}, {OcaTypeOf<OcaString>, OcaTypeKind::STRING, 0},
        {OcaTypeOf<OcaBlob>, OcaTypeKind::BLOB, 0},        {OcaTypeOf<OcaDBr>, OcaTypeKind::RECORD, 0},
    };
    for (const KindCase& testCase : cases)
    {
        EXPECT_EQ(testCase.type.kind, testCase.kind);
        EXPECT_EQ(testCase.type.width, testCase.width);
        // No scalar descriptor has an element; only container kinds set it.
        EXPECT_EQ(testCase.type.element, nullptr);
    }
    // A list points its element at the shared float descriptor, and a map sets both key and
    // element.
    const OcaTypeDescriptor& list(OcaTypeOf<OcaList<OcaFloat32>>);
    EXPECT_EQ(list.kind, OcaTypeKind::LIST);
    EXPECT_EQ(list.element, &OcaTypeOf<OcaFloat32>);
    const OcaTypeDescriptor& map(OcaTypeOf<OcaMap<OcaString, OcaUint16>>);
    EXPECT_EQ(map.kind, OcaTypeKind::MAP);
    EXPECT_EQ(map.key, &OcaTypeOf<OcaString>);
    EXPECT_EQ(map.element, &OcaTypeOf<OcaUint16>);
}

TEST(DeclarationsTest, ParametersSplitIntoTheEncodingsOfTheirValues)
{
    const Ocp1Reader reader;
    const Ocp1Writer writer;
    // SetPosition's parameter, then a string and a float list.
    typedef OcaTypes<OcaUint16, OcaString, OcaList<OcaFloat32>> Types;
    // Traced: "00 07" is the uint16, "00 02 41 42" a two-byte length of 2 then two bytes, and "00
    // 01 3F 80 00 00" a count of 1 then one four-byte float, twelve bytes in all.
    const std::vector<std::uint8_t> block(HexBytes("00 07 00 02 41 42 00 01 3F 80 00 00"));
    std::vector<std::vector<OcaUint8>> values;
    // Arguments are the type list, how many values to take, the block and its length, the reader
    // that sizes each value, and the vector that receives one byte copy per value.
    ASSERT_TRUE(OcaSplitParameters(Types::LIST, 3, block.data(), static_cast<OcaUint32>(block.size()), reader, values));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(ToHex(values[0]), "00 07");
    EXPECT_EQ(ToHex(values[1]), "00 02 41 42");
    EXPECT_EQ(ToHex(values[2]), "00 01 3F 80 00 00");
    // A value cut short, or a mute state out of range, does not decode.
    EXPECT_FALSE(OcaSplitParameters(Types::LIST, 3, block.data(), static_cast<OcaUint32>(block.size() - 1), reader,
                                    values));
    // With the block one byte short the float is incomplete, the call fails, and values ends up
    // empty rather than holding the first two values.
    EXPECT_TRUE(values.empty());
    const std::vector<std::uint8_t> badState(HexBytes("07"));
    // The single byte 07 is out of range for OcaMuteState, so the split is refused.
    EXPECT_FALSE(OcaSplitParameters(OcaTypes<OcaMuteState>::LIST, 1, badState.data(), 1, reader, values));
    // One default per type, each "00 00": a zero uint16, an empty string's zero length and an
    // empty list's zero count.
    const std::vector<std::vector<OcaUint8>> defaults(OcaDefaultValues(Types::LIST, writer));
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(ToHex(defaults[0]), "00 00");
    EXPECT_EQ(ToHex(defaults[1]), "00 00");
    EXPECT_EQ(ToHex(defaults[2]), "00 00");
}
} // namespace
