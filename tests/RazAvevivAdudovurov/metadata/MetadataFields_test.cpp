/*
 * Checks the per-field metadata accessors against a simulated device reached through Device().
 * Sent(method) returns the parameters that went out to a method index as hex text, Answer and
 * Refuse script the device's reply to a method, and the endpoint counts every command received.
 * The tests cover the exact bytes each setter and getter sends, the decoding of replies into
 * caller buffers, and what each does on an unknown or null device, null inputs, a refused or short
 * reply, and text longer than its buffer. They also cover which functions print their outcome.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ControllerAtSimulator.h"

namespace
{
// Inputs shared by the twin rows and the tests; FLOATS_123 is what POINT encodes to, and
// FLOATS_456 is what LOCATION's last three values encode to.
const float POINT[3] = {1.0F, 2.0F, 3.0F};
const float LOCATION[6] = {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F};
const std::string FLOATS_123("3F 80 00 00 40 00 00 00 40 40 00 00");
const std::string FLOATS_456("40 80 00 00 40 A0 00 00 40 C0 00 00");

// The fixture supplies Device(), Sent, Answer, Refuse and m_endpoint.
typedef ControllerAtSimulatorTest MetadataFieldsTest;

// One YArray function and its Sub twin, called alike.
struct TwinRow
{
    // Passed to SCOPED_TRACE so a failing row names its function.
    const char* name;
    // Method index the YArray function must send to.
    OcaUint16 yArrayIndex;
    // Method index the Sub twin must send to, always yArrayIndex + 83.
    OcaUint16 subIndex;
    // Makes one call of the YArray function with fixed inputs; the device name is the only
    // argument, so every row runs the same way.
    std::function<void(const char*)> yArray;
    // Twin call with the same inputs, so both must produce row.parameters.
    std::function<void(const char*)> sub;
    // The parameters both send.
    std::string parameters;
};

// Adapts getters of the form (device, field, char**) to a row callable. The result is discarded
// because the row checks only the bytes sent.
template <class Getter>
std::function<void(const char*)> TextGetter(Getter getter, const char* field)
{
    return [getter, field](const char* device) {
        TextResult text;
        static_cast<void>(getter(device, field, &text.p));
    };
}

// Box text getters are called with box 2 and field "x", matching the box2x prefix the rows expect.
template <class Getter>
std::function<void(const char*)> BoxTextGetter(Getter getter)
{
    return [getter](const char* device) {
        TextResult text;
        static_cast<void>(getter(device, 2, "x", &text.p));
    };
}

// Supplies every output the reference-axis getters fill; these getters take no inputs, so their
// rows expect empty parameters.
template <class Getter>
std::function<void(const char*)> RefAxisGetter(Getter getter)
{
    return [getter](const char* device) {
        TextResult name;
        TextResult linked;
        int flags[2] = {0, 0};
        float floats[3] = {0.0F, 0.0F, 0.0F};
        static_cast<void>(getter(device, &name.p, &linked.p, flags, floats));
    };
}

// Builds 27 rows whose YArray indexes run 8 to 27, 29 to 34 and 37. Getters expect only their
// lookup inputs, because no reply is scripted.
std::vector<TwinRow> TwinRows()
{
    // x is the expected encoding of the field name "x" that most rows pass; box2x puts the box
    // index 2 in front of it.
    const std::string x("00 01 78");
    const std::string box2x("00 00 00 02 00 01 78");
    return {
        {"setYArrayStr", 8, 91, [](const char* d) { setYArrayStr(d, "x", "ab"); },
         [](const char* d) { setSubStr(d, "x", "ab"); }, x + " 00 02 61 62"},
        {"setYArrayFlt", 9, 92, [](const char* d) { setYArrayFlt(d, "x", 1.5F); },
         [](const char* d) { setSubFlt(d, "x", 1.5F); }, x + " 3F C0 00 00"},
        {"setYArrayPoint", 10, 93, [](const char* d) { setYArrayPoint(d, "x", POINT); },
         [](const char* d) { setSubPoint(d, "x", POINT); }, x + " " + FLOATS_123},
        {"setYArrayBool", 11, 94, [](const char* d) { setYArrayBool(d, "x", 2); },
         [](const char* d) { setSubBool(d, "x", 2); }, x + " 01"},
        {"setYArrayInt", 12, 95, [](const char* d) { setYArrayInt(d, "x", -2); },
         [](const char* d) { setSubInt(d, "x", -2); }, x + " FF FF FF FE"},
        {"setYArrayRefAxis", 13, 96, [](const char* d) { setYArrayRefAxis(d, "n", "l", 5, 0, POINT); },
         [](const char* d) { setSubRefAxis(d, "n", "l", 5, 0, POINT); },
         "00 02 00 01 6E 00 01 6C 00 02 01 00 00 03 " + FLOATS_123},
        {"setYArrayRefLoc", 14, 97, [](const char* d) { setYArrayRefLoc(d, LOCATION); },
         [](const char* d) { setSubRefLoc(d, LOCATION); }, "00 06 " + FLOATS_123 + " " + FLOATS_456},
        {"getYArrayStr", 15, 98, TextGetter(&getYArrayStr, "x"), TextGetter(&getSubStr, "x"), x},
        {"getYArrayFlt", 16, 99, [](const char* d) { float f(0.0F); getYArrayFlt(d, "x", &f); },
         [](const char* d) { float f(0.0F); getSubFlt(d, "x", &f); }, x},
        {"getYArrayPoint", 17, 100, [](const char* d) { float p[3]; getYArrayPoint(d, "x", p); },
         [](const char* d) { float p[3]; getSubPoint(d, "x", p); }, x},
        {"getYArrayBool", 18, 101, [](const char* d) { int i(0); getYArrayBool(d, "x", &i); },
         [](const char* d) { int i(0); getSubBool(d, "x", &i); }, x},
        {"getYArrayInt", 19, 102, [](const char* d) { int i(0); getYArrayInt(d, "x", &i); },
         [](const char* d) { int i(0); getSubInt(d, "x", &i); }, x},
        {"getYArrayRefAxis", 20, 103, RefAxisGetter(&getYArrayRefAxis), RefAxisGetter(&getSubRefAxis), ""},
        {"getYArrayRefLoc", 21, 104, [](const char* d) { float six[6]; getYArrayRefLoc(d, six); },
         [](const char* d) { float six[6]; getSubRefLoc(d, six); }, ""},
        {"setYArrayBoxStr", 22, 105, [](const char* d) { setYArrayBoxStr(d, 2, "x", "ab"); },
         [](const char* d) { setSubBoxStr(d, 2, "x", "ab"); }, box2x + " 00 02 61 62"},
        {"setYArrayBoxFlt", 23, 106, [](const char* d) { setYArrayBoxFlt(d, 2, "x", 1.5F); },
         [](const char* d) { setSubBoxFlt(d, 2, "x", 1.5F); }, box2x + " 3F C0 00 00"},
        {"setYArrayBoxPoint", 24, 107, [](const char* d) { setYArrayBoxPoint(d, 2, "x", POINT); },
         [](const char* d) { setSubBoxPoint(d, 2, "x", POINT); }, box2x + " " + FLOATS_123},
        {"setYArrayBoxBool", 25, 108, [](const char* d) { setYArrayBoxBool(d, 2, "x", -1); },
         [](const char* d) { setSubBoxBool(d, 2, "x", -1); }, box2x + " 01"},
        {"setYArrayBoxInt", 26, 109, [](const char* d) { setYArrayBoxInt(d, 2, "x", 7); },
         [](const char* d) { setSubBoxInt(d, 2, "x", 7); }, box2x + " 00 00 00 07"},
        {"setYArrayBoxAngle", 27, 110, [](const char* d) { setYArrayBoxAngle(d, -1, POINT); },
         [](const char* d) { setSubBoxAngle(d, -1, POINT); }, "FF FF FF FF " + FLOATS_123},
        {"getYArrayBoxStr", 29, 112, BoxTextGetter(&getYArrayBoxStr), BoxTextGetter(&getSubBoxStr), box2x},
        {"getYArrayBoxFlt", 30, 113, [](const char* d) { float f(0.0F); getYArrayBoxFlt(d, 2, "x", &f); },
         [](const char* d) { float f(0.0F); getSubBoxFlt(d, 2, "x", &f); }, box2x},
        {"getYArrayBoxPoint", 31, 114, [](const char* d) { float p[3]; getYArrayBoxPoint(d, 2, "x", p); },
         [](const char* d) { float p[3]; getSubBoxPoint(d, 2, "x", p); }, box2x},
        {"getYArrayBoxBool", 32, 115, [](const char* d) { int i(0); getYArrayBoxBool(d, 2, "x", &i); },
         [](const char* d) { int i(0); getSubBoxBool(d, 2, "x", &i); }, box2x},
        {"getYArrayBoxInt", 33, 116, [](const char* d) { int i(0); getYArrayBoxInt(d, 2, "x", &i); },
         [](const char* d) { int i(0); getSubBoxInt(d, 2, "x", &i); }, box2x},
        {"getYArrayBoxAngle", 34, 117, [](const char* d) { float p[3]; getYArrayBoxAngle(d, 2, p); },
         [](const char* d) { float p[3]; getSubBoxAngle(d, 2, p); }, "00 00 00 02"},
        {"getYArrayNumBoxes", 37, 120, [](const char* d) { int i(0); getYArrayNumBoxes(d, &i); },
         [](const char* d) { int i(0); getSubNumBoxes(d, &i); }, ""},
    };
}
} // namespace

// Every field accessor sends its parameters in the documented order, and its
// subwoofer twin the same bytes to the method 83 indexes higher.
TEST_F(MetadataFieldsTest, EveryTwinSendsTheSameBytesEightyThreeMethodsHigher)
{
    // Builds the rows once; the size check catches a row dropped or added without updating the
    // count.
    const std::vector<TwinRow> rows(TwinRows());
    EXPECT_EQ(27U, rows.size());
    for (const TwinRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Checked on the table itself, so a mistyped index fails here before any call is made.
        EXPECT_EQ(row.yArrayIndex + 83, row.subIndex);
        // Getters in the rows have no scripted answer, yet their command is still sent, and that
        // is all this test checks.
        row.yArray(Device());
        EXPECT_EQ(row.parameters, Sent(row.yArrayIndex));
        row.sub(Device());
        EXPECT_EQ(row.parameters, Sent(row.subIndex));
    }
    // Nothing else went out.
    EXPECT_EQ(2 * rows.size(), m_endpoint->CommandCount());
}

TEST_F(MetadataFieldsTest, FlagsGoOutAsTrueForAnyNonZeroAndComeBackAsOneOrZero)
{
    // Boolean inputs are ints: -1 goes out as 01 and only 0 as 00, as in the rows where 2 also
    // became 01.
    setYArrayBool(Device(), "x", -1);
    EXPECT_EQ("00 01 78 01", Sent(11));
    setYArrayBool(Device(), "x", 0);
    EXPECT_EQ("00 01 78 00", Sent(11));

    // Preset to 42 so each read proves the getter overwrote it.
    int value(42);
    Answer(18, 1, "01");
    EXPECT_EQ(1, getYArrayBool(Device(), "x", &value));
    EXPECT_EQ(1, value);
    Answer(18, 1, "00");
    value = 42;
    // The return value reports a successful exchange, not the flag, so it is 1 even when the flag
    // reads false.
    EXPECT_EQ(1, getYArrayBool(Device(), "x", &value));
    EXPECT_EQ(0, value);
    // The Sub box twin decodes the same way at its own index, 115.
    Answer(115, 1, "01");
    value = 42;
    EXPECT_EQ(1, getSubBoxBool(Device(), 0, "x", &value));
    EXPECT_EQ(1, value);
}

TEST_F(MetadataFieldsTest, TextResultsAreCutToTheirBuffers)
{
    // 150 characters is longer than any buffer checked here.
    const std::string longText(150, 'a');
    Answer(15, 1, HexText(longText));
    TextResult value;
    EXPECT_EQ(1, getYArrayStr(Device(), "x", &value.p));
    // The text getter keeps 99 characters, leaving the last byte of its 100-byte buffer for the
    // terminator.
    EXPECT_EQ(longText.substr(0, 99), value.Value());

    Answer(123, 1, HexText(std::string(60, 'c')));
    TextResult cabinet;
    EXPECT_EQ(1, getCabinetType(Device(), &cabinet.p));
    // The cabinet type buffer is smaller: 60 characters come back as 49.
    EXPECT_EQ(std::string(49, 'c'), cabinet.Value());

    // A short text comes back whole.
    Answer(39, 1, HexText("2.1"));
    TextResult version;
    EXPECT_EQ(1, getPresetVersion(Device(), &version.p));
    EXPECT_EQ("2.1", version.Value());
}

// An unknown or null device name sends nothing; text getters still hand
// out their empty buffers, and numbers stay as the caller left them.
TEST_F(MetadataFieldsTest, UnknownAndNullDevicesSendNothing)
{
    // A name the simulator does not know and a null name must behave the same.
    for (const char* device : {"NoSuchDevice", static_cast<const char*>(nullptr)})
    {
        TextResult text;
        EXPECT_EQ(0, getYArrayStr(device, "x", &text.p));
        // ZeroFrom(0, 100) confirms that the whole buffer handed out stays zero-filled.
        EXPECT_TRUE(text.ZeroFrom(0, 100));
        TextResult cabinet;
        EXPECT_EQ(0, getCabinetType(device, &cabinet.p));
        EXPECT_TRUE(cabinet.ZeroFrom(0, 50));
        TextResult version;
        EXPECT_EQ(0, getPresetVersion(device, &version.p));
        EXPECT_TRUE(version.ZeroFrom(0, 100));
        int value(42);
        // Number getters return 0 and leave the caller's value alone.
        EXPECT_EQ(0, getBoxIdx(device, &value));
        EXPECT_EQ(42, value);
        // Setters, a clear and the PDS setter have no return value; the command count below is
        // what proves they stayed silent.
        setYArrayStr(device, "x", "y");
        setYArrayBoxFlt(device, 0, "x", 1.0F);
        clearSubBoxes(device);
        setPdsPatchInfo(device, 1, "g", "c", 1);
    }
    // A marker: the only command the device ever saw.
    setBoxIdx(Device(), 9);
    // Index 86 is the box index setter; its 4-byte value is the only traffic expected.
    EXPECT_EQ("00 00 00 09", Sent(86));
    EXPECT_EQ(1U, m_endpoint->CommandCount());
}

TEST_F(MetadataFieldsTest, NullTextsAndNullArraysAreNotRead)
{
    // A null field name and a null value both go out as empty texts rather than being read.
    setYArrayStr(Device(), nullptr, nullptr);
    EXPECT_EQ("00 00 00 00", Sent(8));
    setYArrayRefAxis(Device(), nullptr, nullptr, 0, 1, POINT);
    // Null names become empty texts, and the flags still encode as one byte each: here 0 and 1
    // give 00 01, while the row with 5 and 0 gave 01 00.
    EXPECT_EQ("00 02 00 00 00 00 00 02 00 01 00 03 " + FLOATS_123, Sent(13));
    setPresetVersion(Device(), nullptr);
    EXPECT_EQ("00 00", Sent(38));
    // No values to send: nothing is sent (made-up values would overwrite).
    setYArrayPoint(Device(), "x", nullptr);
    setSubRefLoc(Device(), nullptr);
    setYArrayBoxAngle(Device(), 0, nullptr);
    setSubBoxPoint(Device(), 0, "x", nullptr);
    setBoxIdx(Device(), 1);
    EXPECT_EQ("00 00 00 01", Sent(86));
    // Four commands: the three text setters above plus the marker, none from the null-array calls.
    EXPECT_EQ(4U, m_endpoint->CommandCount());
}

TEST_F(MetadataFieldsTest, AFailingGetterWritesNothing)
{
    // Refuse makes the device reject calls to that method index, so the getter returns 0 and the
    // value stays as set.
    Refuse(19);
    int value(42);
    EXPECT_EQ(0, getYArrayInt(Device(), "x", &value));
    EXPECT_EQ(42, value);

    Refuse(17);
    float point[3] = {7.0F, 8.0F, 9.0F};
    // Every element keeps its caller value, not just the first.
    EXPECT_EQ(0, getYArrayPoint(Device(), "x", point));
    EXPECT_EQ(7.0F, point[0]);
    EXPECT_EQ(9.0F, point[2]);

    Refuse(98);
    TextResult text;
    EXPECT_EQ(0, getSubStr(Device(), "x", &text.p));
    // A refused text getter still leaves its handed-out buffer all zero.
    EXPECT_TRUE(text.ZeroFrom(0, 100));

    // Status 0 without the promised result is no answer either.
    Answer(30, 0, "");
    float gain(42.0F);
    EXPECT_EQ(0, getYArrayBoxFlt(Device(), 0, "gain", &gain));
    EXPECT_EQ(42.0F, gain);
}

TEST_F(MetadataFieldsTest, ValuesComeBackInTheirPositions)
{
    // Reply bytes for 1.5, the same value the setYArrayFlt row sends as 3F C0 00 00.
    Answer(16, 1, "3F C0 00 00");
    float value(0.0F);
    EXPECT_EQ(1, getYArrayFlt(Device(), "x", &value));
    EXPECT_EQ(1.5F, value);

    // Each float lands in its own position of the caller's array.
    Answer(100, 3, FLOATS_123);
    float point[3] = {};
    EXPECT_EQ(1, getSubPoint(Device(), "x", point));
    EXPECT_EQ(1.0F, point[0]);
    EXPECT_EQ(2.0F, point[1]);
    EXPECT_EQ(3.0F, point[2]);

    Answer(34, 3, FLOATS_456);
    float angle[3] = {};
    EXPECT_EQ(1, getYArrayBoxAngle(Device(), 1, angle));
    EXPECT_EQ(4.0F, angle[0]);
    EXPECT_EQ(5.0F, angle[1]);
    EXPECT_EQ(6.0F, angle[2]);

    // Both replies are scripted before either call, and each method index answers with its own.
    Answer(37, 1, "00 00 00 04");
    Answer(120, 1, "00 00 00 07");
    int yArrayBoxes(0);
    int subBoxes(0);
    EXPECT_EQ(1, getYArrayNumBoxes(Device(), &yArrayBoxes));
    EXPECT_EQ(1, getSubNumBoxes(Device(), &subBoxes));
    EXPECT_EQ(4, yArrayBoxes);
    EXPECT_EQ(7, subBoxes);

    // The box index is signed, so FF FF FF FF reads back as -1.
    Answer(87, 1, "FF FF FF FF");
    int box(0);
    EXPECT_EQ(1, getBoxIdx(Device(), &box));
    EXPECT_EQ(-1, box);

    // The location reply is a counted list of six floats that fills the whole array.
    Answer(21, 1, "00 06 " + FLOATS_123 + " " + FLOATS_456);
    float location[6] = {};
    EXPECT_EQ(1, getYArrayRefLoc(Device(), location));
    for (int position(0); position < 6; ++position)
    {
        EXPECT_EQ(LOCATION[position], location[position]);
    }
}

TEST_F(MetadataFieldsTest, TheReferenceAxisComesBackItemByItem)
{
    // Reply with three results, each a list with its count in front: two texts, the two flags 0
    // and 1, and three floats.
    Answer(20, 3, "00 02 " + HexText("axis") + " " + HexText("left") + " 00 02 00 01 00 03 " + FLOATS_456);
    TextResult name;
    TextResult linked;
    // Preset to 7 so both flags visibly change to their decoded values.
    int flags[2] = {7, 7};
    float floats[3] = {};
    EXPECT_EQ(1, getYArrayRefAxis(Device(), &name.p, &linked.p, flags, floats));
    EXPECT_EQ("axis", name.Value());
    EXPECT_EQ("left", linked.Value());
    EXPECT_EQ(0, flags[0]);
    EXPECT_EQ(1, flags[1]);
    EXPECT_EQ(4.0F, floats[0]);
    EXPECT_EQ(5.0F, floats[1]);
    EXPECT_EQ(6.0F, floats[2]);
}

// Lists shorter than the positions copied: result 0, nothing written.
TEST_F(MetadataFieldsTest, ShortListsAreRefusedWithoutWriting)
{
    // The texts are valid here, so each short row below fails on a single list.
    const std::string texts("00 02 " + HexText("axis") + " " + HexText("left"));
    const struct
    {
        OcaUint16 index;
        std::string answer;
    } shortAxes[] = {
        {103, "00 01 " + HexText("axis") + " 00 02 00 01 00 03 " + FLOATS_456},
        {103, texts + " 00 01 01 00 03 " + FLOATS_456},
        {103, texts + " 00 02 00 01 00 02 40 80 00 00 40 A0 00 00"},
    };
    for (const auto& row : shortAxes)
    {
        SCOPED_TRACE(row.answer);
        Answer(row.index, 3, row.answer);
        TextResult name;
        TextResult linked;
        int flags[2] = {7, 7};
        float floats[3] = {9.0F, 9.0F, 9.0F};
        // Result 0 and no output written, not even the parts that decoded before the short list.
        EXPECT_EQ(0, getSubRefAxis(Device(), &name.p, &linked.p, flags, floats));
        EXPECT_TRUE(name.ZeroFrom(0, 100));
        EXPECT_TRUE(linked.ZeroFrom(0, 100));
        EXPECT_EQ(7, flags[0]);
        EXPECT_EQ(7, flags[1]);
        EXPECT_EQ(9.0F, floats[0]);
        EXPECT_EQ(9.0F, floats[2]);
    }

    // Five floats where six are needed, so the location array is left as it was.
    Answer(104, 1, "00 05 " + FLOATS_123 + " 40 80 00 00 40 A0 00 00");
    float location[6] = {9.0F, 9.0F, 9.0F, 9.0F, 9.0F, 9.0F};
    EXPECT_EQ(0, getSubRefLoc(Device(), location));
    EXPECT_EQ(9.0F, location[0]);
    EXPECT_EQ(9.0F, location[5]);
}

TEST_F(MetadataFieldsTest, OnlyTheLineArrayBoxFloatSetterPrintsItsOutcome)
{
    // Exact lines expected; the error line names the field that was passed.
    const std::string ok("\n*** Set YArray Box Flt Data Returned OK ***\n");
    const std::string error("\n*** Set YArray Box Flt (gain (dB)) Error ***\n");
    testing::internal::CaptureStdout();
    setYArrayBoxFlt(Device(), 1, "gain (dB)", 1.5F);
    setSubBoxFlt(Device(), 1, "gain (dB)", 1.5F);
    // Script an out-of-range status for index 23 and its twin 106, both at level 3, so both
    // functions fail from here on.
    m_endpoint->ScriptStatus(METADATA, 3, 23, OCASTATUS_PARAMETER_OUT_OF_RANGE);
    m_endpoint->ScriptStatus(METADATA, 3, 106, OCASTATUS_PARAMETER_OUT_OF_RANGE);
    setYArrayBoxFlt(Device(), 1, "gain (dB)", 1.5F);
    setSubBoxFlt(Device(), 1, "gain (dB)", 1.5F);
    // An unknown device must not print an outcome either.
    setYArrayBoxFlt("NoSuchDevice", 1, "gain (dB)", 1.5F);
    const std::string output(testing::internal::GetCapturedStdout());

    // Counts occurrences, resuming one character after each match, so overlapping matches are
    // counted too.
    auto count = [&output](const std::string& text) {
        std::size_t found(0);
        for (std::size_t at(output.find(text)); std::string::npos != at; at = output.find(text, at + 1))
        {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(1U, count(ok)) << output;
    EXPECT_EQ(1U, count(error)) << output;
    // Only two "*** Set" lines in total: the Sub twin prints nothing, with or without an error.
    EXPECT_EQ(2U, count("*** Set")) << output;
    // The line stands between the function's own trace lines.
    EXPECT_NE(std::string::npos, output.find("+++ setYArrayBoxFlt +++" + ok + "\n--- setYArrayBoxFlt ---"))
        << output;
}

TEST_F(MetadataFieldsTest, SingleValuesAndClearing)
{
    // -1 goes out as the signed 4-byte value.
    setBoxIdx(Device(), -1);
    EXPECT_EQ("FF FF FF FF", Sent(86));
    // An empty version goes out as a zero length with no characters.
    setPresetVersion(Device(), "");
    EXPECT_EQ("00 00", Sent(38));
    setPresetVersion(Device(), "v1");
    EXPECT_EQ("00 02 76 31", Sent(38));
    setPointBoxStr(Device(), "type", "K1");
    // Two texts, type first and value second, sent to method 129.
    EXPECT_EQ(HexText("type") + " " + HexText("K1"), Sent(129));
    clearYArrayBoxes(Device());
    clearSubBoxes(Device());
    // Six commands: the four setters above, then the two clears.
    const std::vector<SimReceivedCommand> commands(m_endpoint->Commands());
    ASSERT_EQ(6U, commands.size());
    // The clears go to 35 and 118, which again differ by 83, and they carry no parameters.
    EXPECT_EQ("0x80000000 3.35", commands[4].ToString());
    EXPECT_EQ(0, commands[4].parameterCount);
    EXPECT_EQ("0x80000000 3.118", commands[5].ToString());
    EXPECT_EQ(0, commands[5].parameterCount);
}

TEST_F(MetadataFieldsTest, PdsPatchesTravelAsOneRecord)
{
    // Channel, group, cabinet and box index go out as one record to method 142.
    setPdsPatchInfo(Device(), 3, "G", "C", 2);
    EXPECT_EQ("00 00 00 03 00 01 47 00 01 43 00 00 00 02", Sent(142));
    // An empty text and a null pointer both go out as empty texts, and -1 values as FF bytes.
    setPdsPatchInfo(Device(), -1, "", nullptr, -1);
    EXPECT_EQ("FF FF FF FF 00 00 00 00 FF FF FF FF", Sent(142));
    removePdsPatchInfo(Device(), 5);
    EXPECT_EQ("00 00 00 05", Sent(143));

    const std::string cabinet(300, 'c');
    // Reply with an empty group and a 300-character cabinet name.
    Answer(141, 1, "00 00 00 07 00 00 " + HexText(cabinet) + " 00 00 00 01");
    PdsPatchParam patch{0, nullptr, nullptr, 0};
    // The lookup key 3 goes out to method 141.
    EXPECT_EQ(1, getPDSpatchInfo(Device(), 3, &patch));
    EXPECT_EQ("00 00 00 03", Sent(141));
    EXPECT_EQ(7, patch.channelID);
    ASSERT_NE(nullptr, patch.groupName);
    EXPECT_EQ('\0', patch.groupName[0]);
    ASSERT_NE(nullptr, patch.cabinetName);
    // The record's texts are handed out whole, with no 50 or 100 byte cut as for buffer getters.
    EXPECT_EQ(cabinet, std::string(patch.cabinetName));
    EXPECT_EQ(1, patch.boxIdx);
    // The handed-out texts are released with clearPointer.
    clearPointer(patch.groupName);
    clearPointer(patch.cabinetName);

    // Unknown device, refusal and an answer that does not decode: untouched.
    char sentinel[] = "host";
    // The record holds pointers to the same host buffer, so any replacement shows up in the byte
    // compare.
    const PdsPatchParam before{11, sentinel, sentinel, 12};
    PdsPatchParam kept(before);
    EXPECT_EQ(0, getPDSpatchInfo("NoSuchDevice", 3, &kept));
    // This reply does not decode, so the call returns 0.
    Answer(141, 1, "00 00 00 07 00 05 41");
    EXPECT_EQ(0, getPDSpatchInfo(Device(), 3, &kept));
    Refuse(141);
    EXPECT_EQ(0, getPDSpatchInfo(Device(), 3, &kept));
    // Compares the whole struct bytewise, so neither pointer nor any number was replaced by any of
    // the three failed calls.
    EXPECT_EQ(0, std::memcmp(&before, &kept, sizeof(kept)));
}
