/*
 * Checks the exported FIR coefficient, driving-function, all-pass switch and spectral-impedance
 * calls against the simulated endpoint. Writers must encode their arrays as counted float lists on
 * the channel's object. They must send nothing for a null array with points, an unknown device, or
 * a list that is too large. Readers must fill no more than the caller's room, report success or a
 * count, and leave the caller's arrays as they were when the read fails. Arrays are prefilled with
 * -1 so that any write shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DspFirCoefficientsTest;
typedef SimCodec C;

// Gives count consecutive floats from start; for example, Counting(3, 100) is 100, 101, 102.
std::vector<float> Counting(int count, float start)
{
    std::vector<float> values;
    for (int n(0); n < count; ++n)
    {
        values.push_back(start + static_cast<float>(n));
    }
    return values;
}

// A curve of count points: frequencies from 100, amplitudes from 200,
// phases from 300.
SimBytes Curve(int count)
{
    // The frequency, amplitude and phase lists are concatenated in that order, as the answer
    // getSpectralImpedance decodes.
    return C::Concat(
        {C::F32List(Counting(count, 100)), C::F32List(Counting(count, 200)), C::F32List(Counting(count, 300))});
}

// Three arrays of exactly capacity floats on the heap, so that a write past
// them is caught, filled with -1.
struct CurveArrays
{
    // A capacity of 0 or less gives size 0, but one float is still allocated so each pointer is
    // non-null; Freqs() and the others then return empty vectors.
    explicit CurveArrays(int capacity)
        : size(capacity > 0 ? capacity : 0),
          freqs(new float[size > 0 ? size : 1]),
          amps(new float[size > 0 ? size : 1]),
          phases(new float[size > 0 ? size : 1])
    {
        for (int n(0); n < size; ++n)
        {
            freqs[n] = amps[n] = phases[n] = -1.0f;
        }
    }
    std::vector<float> Freqs() const { return std::vector<float>(freqs.get(), freqs.get() + size); }
    std::vector<float> Amps() const { return std::vector<float>(amps.get(), amps.get() + size); }
    std::vector<float> Phases() const { return std::vector<float>(phases.get(), phases.get() + size); }

    int size;
    std::unique_ptr<float[]> freqs;
    std::unique_ptr<float[]> amps;
    std::unique_ptr<float[]> phases;
};

// Pads the expected head with -1 up to size, the value CurveArrays leaves in the part nothing
// should write.
std::vector<float> WithTail(std::vector<float> head, int size)
{
    head.resize(static_cast<std::size_t>(size), -1.0f);
    return head;
}
} // namespace

TEST_F(DspFirCoefficientsTest, CoefficientsGoToTheInputOrAnOutputFir)
{
    const char* ep(m_endpoint->GetName().c_str());
    const float two[2] = {1.0f, 2.0f};
    // 65536 is one more than the two-byte list count seen in the sent lines can hold.
    const std::vector<float> tooMany(65536, 1.0f);
    // A row whose expected list is empty must cause no request. Channel 0 writes 0x11000500 and
    // channel 3 writes 0x12020500, and only the count given is sent, so a count of 1 sends just
    // the first float.
    const std::vector<SendCase> cases = {
        {"channel 0: the input FIR", [&]() { sendFirCoefficients(ep, 0, two, 2); }, m_endpoint,
         {"0x11000500 4.3 00 02 3F 80 00 00 40 00 00 00"}},
        {"channel 3: channel byte 2", [&]() { sendFirCoefficients(ep, 3, two, 1); }, m_endpoint,
         {"0x12020500 4.3 00 01 3F 80 00 00"}},
        {"no coefficients", [&]() { sendFirCoefficients(ep, 0, two, 0); }, m_endpoint, {}},
        {"a negative count", [&]() { sendFirCoefficients(ep, 1, two, -4); }, m_endpoint, {}},
        {"more than a list can carry", [&]() { sendFirCoefficients(ep, 0, tooMany.data(), 65536); }, m_endpoint, {}},
        {"a null array", [&]() { sendFirCoefficients(ep, 0, nullptr, 2); }, m_endpoint, {}},
    };
    ExpectSends(cases);
}

TEST_F(DspFirCoefficientsTest, AListTooLargeForOneCommandIsRefusedBeforeItIsSent)
{
    const char* ep(m_endpoint->GetName().c_str());
    const std::vector<float> most(65535, 1.0f);
    // 65535 fits the two-byte count, but at four bytes per float the list is 262142 bytes, and the
    // call still sends nothing.
    sendFirCoefficients(ep, 0, most.data(), 65535);
    EXPECT_EQ(std::vector<std::string>(), Received(*m_endpoint));
}

TEST_F(DspFirCoefficientsTest, ReadingFillsAtMostTheHostsCountAndNeedsAtLeastOneCoefficient)
{
    const char* ep(m_endpoint->GetName().c_str());
    const std::vector<float> list(Counting(1024, 1.0f));
    sendFirCoefficients(ep, 0, list.data(), 1024);
    // The simulated device keeps the write as a two-byte count plus four bytes per float, 2 + 1024
    // * 4 = 4098 bytes, and the read below is answered from it.
    ASSERT_EQ(2u + (1024u * 4u), m_endpoint->GetValue(0x11000500, 4, 2).size());
    // Clears the log so that only the read's request is compared below.
    m_endpoint->ClearCommands();

    // Four of 1024 into an array of six: the last two stay.
    float buffer[6] = {-1, -1, -1, -1, -1, -1};
    // 1 means the read succeeded; the count passed is the room in the array, not the number of
    // values held.
    EXPECT_EQ(1, getFIRCoeff(ep, 0, buffer, 4));
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, -1, -1}), std::vector<float>(buffer, buffer + 6));
    EXPECT_EQ((std::vector<std::string>{"0x11000500 4.2"}), Received(*m_endpoint));

    // Two held, room for six: two written; channel 2 reads channel byte 1.
    m_endpoint->ScriptAnswer(0x12010500, 4, 2, 1, C::F32List({7, 8}));
    float wide[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(1, getFIRCoeff(ep, 2, wide, 6));
    EXPECT_EQ((std::vector<float>{7, 8, -1, -1, -1, -1}), std::vector<float>(wide, wide + 6));

    // An empty list (the output FIR of channel 1 holds none) and a failed
    // read give 0 and leave the array.
    float untouched[2] = {-1, -1};
    // Nothing was ever written to channel 1's output FIR, so the device answers with an empty list
    // and the call reports 0.
    EXPECT_EQ(0, getFIRCoeff(ep, 1, untouched, 2));
    m_endpoint->ScriptStatus(0x11000500, 4, 2, OCASTATUS_DEVICE_ERROR);
    EXPECT_EQ(0, getFIRCoeff(ep, 0, untouched, 2));
    EXPECT_EQ((std::vector<float>{-1, -1}), std::vector<float>(untouched, untouched + 2));
    // A null array or an unknown device also gives 0.
    EXPECT_EQ(0, getFIRCoeff(ep, 0, nullptr, 2));
    EXPECT_EQ(0, getFIRCoeff("nobody", 0, untouched, 2));
}

TEST_F(DspFirCoefficientsTest, DrivingFunctionsAndTheApfSwitchGoToTheChannelsObjects)
{
    const char* ep(m_endpoint->GetName().c_str());
    const float freqs[2] = {100.0f, 200.0f};
    const float amps[2] = {1.0f, 0.5f};
    const float phases[2] = {0.0f, 2.0f};
    // One point beyond what a two-byte count can hold.
    const std::vector<float> tooMany(65536, 1.0f);
    // The curve goes as three counted float lists: frequencies, amplitudes, phases. Channel 2
    // writes to 0x12013A00 and channel 1 to 0x12003A00. A count of 0 or less still sends three
    // empty lists and accepts null arrays, but a null array with points sends nothing.
    const std::vector<SendCase> cases = {
        {"two points to the APF of channel 2", [&]() { sendSpDrivingFuncs(ep, 2, freqs, amps, phases, 2); },
         m_endpoint,
         {"0x12013A00 4.2 00 02 42 C8 00 00 43 48 00 00 00 02 3F 80 00 00 3F 00 00 00 00 02 00 00 00 00 40 00 00 00"}},
        {"no points: the empty curve is still sent", [&]() { sendSpDrivingFuncs(ep, 1, freqs, amps, phases, 0); },
         m_endpoint,
         {"0x12003A00 4.2 00 00 00 00 00 00"}},
        {"a negative count and null arrays: the empty curve",
         [&]() { sendSpDrivingFuncs(ep, 1, nullptr, nullptr, nullptr, -3); },
         m_endpoint,
         {"0x12003A00 4.2 00 00 00 00 00 00"}},
        {"more points than a list can carry",
         [&]() { sendSpDrivingFuncs(ep, 1, tooMany.data(), tooMany.data(), tooMany.data(), 65536); },
         m_endpoint,
         {}},
        {"a null array with points", [&]() { sendSpDrivingFuncs(ep, 1, freqs, nullptr, phases, 2); }, m_endpoint, {}},
        {"the APF of channel 2 switched on", [&]() { enableOrDisableAPF(ep, 2, true); }, m_endpoint,
         {"0x12013C00 5.2 01"}},
        {"and off on channel 1", [&]() { enableOrDisableAPF(ep, 1, false); }, m_endpoint, {"0x12003C00 5.2 00"}},
    };
    ExpectSends(cases);
    // The simulated device keeps the last switch value written for channel 2, which reads back as
    // the byte 01.
    EXPECT_EQ("01", ToHex(m_endpoint->GetValue(0x12013C00, 5, 1)));
}

TEST_F(DspFirCoefficientsTest, ARefusedDrivingFunctionPrintsItsObjectChannelAndStatus)
{
    const char* ep(m_endpoint->GetName().c_str());
    const float values[1] = {1.0f};
    // Only channel 1's driving-function object fails; channel 2 writes to a different object,
    // which succeeds.
    m_endpoint->ScriptStatus(0x12003A00, 4, 2, OCASTATUS_DEVICE_ERROR);
    testing::internal::CaptureStdout();
    sendSpDrivingFuncs(ep, 1, values, values, values, 1);
    const std::string failed(testing::internal::GetCapturedStdout());
    // 302004736 is 0x12003A00 in decimal, and 2 is the error code the call is expected to print
    // for OCASTATUS_DEVICE_ERROR.
    EXPECT_NE(std::string::npos,
              failed.find("Object number = 302004736, Channel = 1, Status: Failed, Error Code: 2\n"))
        << failed;

    testing::internal::CaptureStdout();
    sendSpDrivingFuncs(ep, 2, values, values, values, 1);
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("Status: Failed"));
}

TEST_F(DspFirCoefficientsTest, SpectralImpedanceWritesAtMostTheCapacityAndReportsTheCountWritten)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Twenty points are held, so on the first read the caller's room, not the answer, limits what
    // is written.
    m_endpoint->ScriptAnswer(0x22003F00, 4, 1, 1, Curve(20));

    // Arrays of exactly eight: eight points, count 8.
    CurveArrays eight(8);
    // count is in-out: it carries the room in each array going in and the number of points written
    // coming out.
    int count(8);
    getSpectralImpedance(ep, 1, eight.freqs.get(), eight.amps.get(), eight.phases.get(), &count);
    EXPECT_EQ(8, count);
    EXPECT_EQ(Counting(8, 100), eight.Freqs());
    EXPECT_EQ(Counting(8, 200), eight.Amps());
    EXPECT_EQ(Counting(8, 300), eight.Phases());
    EXPECT_EQ((std::vector<std::string>{"0x22003F00 4.1"}), Received(*m_endpoint));

    // Room for thirty: all twenty, the rest untouched.
    CurveArrays thirty(30);
    count = 30;
    getSpectralImpedance(ep, 1, thirty.freqs.get(), thirty.amps.get(), thirty.phases.get(), &count);
    // With room for 30 and 20 points held, count comes back as 20 and indices 20 to 29 keep their
    // -1.
    EXPECT_EQ(20, count);
    EXPECT_EQ(WithTail(Counting(20, 300), 30), thirty.Phases());

    // No room: nothing written, count 0; null arrays are then allowed.
    for (int capacity : {0, -5})
    {
        count = capacity;
        getSpectralImpedance(ep, 1, nullptr, nullptr, nullptr, &count);
        EXPECT_EQ(0, count);
    }

    // Channel 3 reads channel byte 2; its curve is empty.
    count = 4;
    CurveArrays four(4);
    getSpectralImpedance(ep, 3, four.freqs.get(), four.amps.get(), four.phases.get(), &count);
    EXPECT_EQ(0, count);
    EXPECT_EQ(std::vector<float>(4, -1.0f), four.Freqs());
}

TEST_F(DspFirCoefficientsTest, SpectralImpedanceWritesNothingWithoutAGoodAnswer)
{
    const char* ep(m_endpoint->GetName().c_str());
    CurveArrays arrays(4);
    const auto read = [&](const char* device) {
        int count(4);
        getSpectralImpedance(device, 1, arrays.freqs.get(), arrays.amps.get(), arrays.phases.get(), &count);
        return count;
    };
    m_endpoint->ScriptStatus(0x22003F00, 4, 1, OCASTATUS_DEVICE_ERROR);
    // A refused read leaves count at the 4 passed in instead of setting it to 0.
    EXPECT_EQ(4, read(ep));
    // Lists of unequal length do not decode.
    m_endpoint->ScriptAnswer(0x22003F00, 4, 1, 1,
                             C::Concat({C::F32List({1, 2}), C::F32List({1, 2}), C::F32List({1})}));
    EXPECT_EQ(4, read(ep));
    // An unknown device likewise leaves count and the arrays as they were.
    EXPECT_EQ(4, read("nobody"));
    EXPECT_EQ(std::vector<float>(4, -1.0f), arrays.Freqs());
    EXPECT_EQ(std::vector<float>(4, -1.0f), arrays.Phases());

    // A null count or a null array with room sends nothing.
    m_endpoint->ClearCommands();
    getSpectralImpedance(ep, 1, arrays.freqs.get(), arrays.amps.get(), arrays.phases.get(), nullptr);
    int count(4);
    getSpectralImpedance(ep, 1, arrays.freqs.get(), nullptr, arrays.phases.get(), &count);
    EXPECT_EQ(4, count);
    EXPECT_EQ(std::vector<std::string>(), Received(*m_endpoint));
}

TEST_F(DspFirCoefficientsTest, UnknownDevicesGetNothingSent)
{
    const float values[6] = {1, 2, 3, 4, 5, 6};
    // A null name and an empty name behave like an unknown device name.
    for (const char* name : {"nobody", static_cast<const char*>(nullptr), ""})
    {
        sendFirCoefficients(name, 0, values, 6);
        sendSpDrivingFuncs(name, 1, values, values, values, 2);
        enableOrDisableAPF(name, 1, true);
        createZoneFIR(name, "1", "", "", "", values, "FIR PEQ", 0, 0);
        createGroupFIR(name, "1", "", "", "", values, "FIR PEQ", 0, 0);
        createEPFIR(name, "1", "", "", "", values, "FIR PEQ", 0, 1);

        TextResult first;
        TextResult second;
        TextResult type;
        float floats[6] = {-1, -1, -1, -1, -1, -1};
        int list[2] = {-7, -7};
        // Each getter returns 0, zero-fills every text buffer it hands out through 50 bytes, and
        // leaves the float and int arrays with their sentinels.
        EXPECT_EQ(0, getZoneFIR(name, "1", &first.p, &second.p, &type.p, floats, list));
        EXPECT_TRUE(first.ZeroFrom(0, 50) && second.ZeroFrom(0, 50) && type.ZeroFrom(0, 50));
        TextResult groupFirst;
        TextResult groupSecond;
        TextResult groupType;
        EXPECT_EQ(0, getGroupFIR(name, "1", &groupFirst.p, &groupSecond.p, &groupType.p, floats, list));
        TextResult epFirst;
        TextResult epType;
        EXPECT_EQ(0, getEPFIR(name, "1", 1, &epFirst.p, &epType.p, floats, list));
        EXPECT_TRUE(epFirst.ZeroFrom(0, 50) && epType.ZeroFrom(0, 50));
        EXPECT_EQ(std::vector<float>(6, -1.0f), std::vector<float>(floats, floats + 6));
        EXPECT_EQ(-7, list[0]);
    }
    EXPECT_EQ(std::vector<std::string>(), Received(*m_endpoint));
    EXPECT_EQ(std::vector<std::string>(), Received(*m_gateway));
}
