/*
 * Drives every DSP function of the interface through cases where it must refuse: device names that
 * match no bench device, calls made on the main loop thread, and a device whose session was
 * unregistered. A refusal means a return of 0 where the function has one, out-values left as
 * given, every handed-out text zeroed over its buffer size, and no command reaching either
 * simulated device. CallEverything makes the calls and checks what it can locally.
 * ExpectNothingSent must follow it to check the devices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"

namespace
{
// Every DSP function of the interface, called on one device name, with
// sentinel out-values: a call that reaches no device leaves them as they
// are and hands out empty texts.
class DspRefusalsTest : public SimulatedDeviceBench
{
protected:
    // Runs the setters first, then the int getters, the zone texts, the filter getters, the group
    // lists and the filter lists. d is passed through as given, so null and empty names reach each
    // function unchanged.
    void CallEverything(const char* d)
    {
        // These sentinels are shared by every getter, so a stray write by any one of them changes
        // f or i and fails the checks after the getter loop.
        float f(123.0f);
        int i(-5);
        // Six coefficients for the filter creators and a one-entry id array for
        // createGwyZoneIIRSvr, both used only as inputs.
        const float eq[6] = {1, 2, 3, 4, 5, 6};
        const int ids[1] = {1};
        const std::vector<std::function<void()>> setters = {
            [&]() { setGain(d, 1, 5, 0, 3, "Z", 1); },
            [&]() { setGain(d, 1, 6, 1, 0, "Z", 1); },
            [&]() { setDelay(d, 1, 5, 0, 1, "Z", 1); },
            [&]() { setDelay(d, 1, 6, 1, 0, "Z", 1); },
            [&]() { setMute(d, 1, 5, 0); },
            [&]() { setTempMute(d, 1, 6, 1); },
            [&]() { deleteZGGain(d, 1, "Z"); },
            [&]() { deleteGwyZGGain(d, 2, "G"); },
            [&]() { deleteZGDelay(d, 1, "Z"); },
            [&]() { deleteGwyZGDelay(d, 2, "G"); },
            [&]() { resetZGMuted(d, 1, "Z"); },
            [&]() { resetGwyZGMuted(d, 2, "G"); },
            [&]() { setGwyZGGain(d, 1, 1, "Z"); },
            [&]() { setGwyZGDelay(d, 1, 2, "G"); },
            [&]() { setGwyGain(d, 1, 0, 1, "Z", 1); },
            [&]() { setGwyDelay(d, 1, 0, 0, "Z", 1); },
            [&]() { setZoneMuted(d, "Z", 1); },
            [&]() { setGroupMuted(d, "G", 1); },
            [&]() { setGwyZoneMuted(d, "Z", 1); },
            [&]() { setGwyGroupMuted(d, "G", 1); },
            [&]() { setGwyDspMute(d, 0, 1); },
            [&]() { setThreshold(d, 1, 1, 0); },
            [&]() { setAttack(d, 1, 1, 0); },
            [&]() { setRelease(d, 1, 1, 0); },
            [&]() { setKnee(d, 1, 1, 0); },
            [&]() { setGwyRMS(d, 1, 0); },
            [&]() { setGwyPeak(d, 1, 0); },
            [&]() { setGwyAttack(d, 1, 0); },
            [&]() { setGwyRelease(d, 1, 0); },
            [&]() { setGwyKnee(d, 1, 0); },
            [&]() { setZoneID(d, "Z"); },
            [&]() { setPrevZoneID(d, "Z"); },
            [&]() { setNextZoneID(d, "Z"); },
            [&]() { setZoneActiveFilterIdx(d, 1); },
            [&]() { AssignGroup(d, "G"); },
            [&]() { UnAssignGroup(d, "G"); },
            [&]() { setGwyZoneID(d, 0, "Z"); },
            [&]() { deleteGwyZone(d, "Z"); },
            [&]() { deleteGwyGroup(d, "G"); },
            [&]() { AssignGwyGroup(d, "Z", "G"); },
            [&]() { UnAssignGwyGroup(d, "Z", "G"); },
            [&]() { clearGwyZoneGroupData(d); },
            [&]() { createZoneIIR(d, "1", "", "Z", "G", eq, "IIR PEQ", 0, 0, 0); },
            [&]() { createGroupIIR(d, "1", "", "Z", "G", eq, "IIR PEQ", 0, 0, 0); },
            [&]() { createEPIIR(d, "1", "", "Z", "G", eq, "IIR PEQ", 0, 0, 1); },
            [&]() { createGwyZoneIIR(d, "1", "", "Z", eq, "IIR PEQ", 0, 0, 0); },
            [&]() { createGwyGroupIIR(d, "1", "", "G", eq, "IIR PEQ", 0, 0, 0); },
            [&]() { createGwyDMIIR(d, "1", "", eq, "IIR PEQ", 0, 0, 0); },
            [&]() { createGwyZoneIIRSvr(d, ids, "", "Z", eq, "IIR PEQ", 0, ids, 1, 0); },
            [&]() { createCOIIR(d, "1", "", 100, "Bessel 2nd Order Low Pass 12dB", "LP", 0, 1); },
            [&]() { createCOFIR(d, "1", "", "", "", eq, "FIR Low Pass 24dB", "LP", 0, 1, "5 ms"); },
            [&]() { setFIRdelay(d, "5 ms"); },
            [&]() { createGwyCOIIR(d, "", 100, "Bessel 2nd Order Low Pass 12dB", "LP", 0, 0, 0); },
            // Filter deletion and clearing.
            [&]() { clearGwyFilters(d); },
            [&]() { clearGwyZoneFilters(d, "Z"); },
            [&]() { clearGwyGroupFilters(d, "G"); },
        };
        // The setters return nothing, so their refusal shows only through ExpectNothingSent.
        for (const std::function<void()>& setter : setters)
        {
            setter();
        }
        // Deletes and clears that return an int sit among the getters, because their return value
        // is the one result they expose.
        const std::vector<std::function<int()>> getters = {
            [&]() { return getGain(d, &f, 5, 0, 3, "Z"); },
            [&]() { return getGain(d, &f, 6, 1, 0, "Z"); },
            [&]() { return getDelay(d, &f, 5, 0, 0, "Z"); },
            [&]() { return getMute(d, &i, 5, 0); },
            [&]() { return getGwyGain(d, &f, 0, 0, "Z"); },
            [&]() { return getGwyDelay(d, &f, 0, 1, "Z"); },
            [&]() { return getZoneMuted(d, "Z", &i); },
            [&]() { return getGroupMuted(d, "G", &i); },
            [&]() { return getGwyZoneMuted(d, "Z", &i); },
            [&]() { return getGwyGroupMuted(d, "G", &i); },
            [&]() { return getGwyDspMute(d, &i, 0); },
            [&]() { return getThreshold(d, &f, 1, 0); },
            [&]() { return getAttack(d, &f, 1, 0); },
            [&]() { return getRelease(d, &f, 1, 0); },
            [&]() { return getKnee(d, &f, 1, 0); },
            [&]() { return getGwyRMS(d, &f, 0); },
            [&]() { return getGwyPeak(d, &f, 0); },
            [&]() { return getGwyAttack(d, &f, 0); },
            [&]() { return getGwyRelease(d, &f, 0); },
            [&]() { return getGwyKnee(d, &f, 0); },
            [&]() { return getZoneActiveFilterIdx(d, &i); },
            // Filter deletion and clearing: 0 also for the endpoint clears.
            [&]() { return deleteFilter(d, "1", 1, 3, "", "IIR PEQ"); },
            [&]() { return deleteFilter(d, "1", 0, 1, "Z", "FIR PEQ"); },
            [&]() { return clearAllFilters(d); },
            [&]() { return clearZoneFilters(d); },
            [&]() { return clearGroupFilters(d, "G"); },
            [&]() { return clearDMFilters(d, "Input"); },
            [&]() { return clearCOFilters(d, 3); },
            [&]() { return deleteGwyFilter(d, "1", 0, 4); },
            [&]() { return deleteGwyCOIIR(d, "LP", 0); },
        };
        for (std::size_t n(0); n < getters.size(); ++n)
        {
            // The index names the failing entry, since the lambdas carry no label.
            EXPECT_EQ(0, getters[n]()) << "getter " << n;
        }
        EXPECT_EQ(123.0f, f);
        EXPECT_EQ(-5, i);

        const std::vector<std::function<int(char**)>> zoneTexts = {
            [&](char** t) { return getZoneID(d, t); },
            [&](char** t) { return getPrevZoneID(d, t); },
            [&](char** t) { return getNextZoneID(d, t); },
            [&](char** t) { return getGwyZoneID(d, 0, t); },
        };
        // A fresh TextResult per call, so each getter's text is checked on its own for zero bytes
        // from offset 0 up to TEXT_SIZE_NAME.
        for (const std::function<int(char**)>& getter : zoneTexts)
        {
            TextResult text;
            EXPECT_EQ(0, getter(&text.p));
            EXPECT_TRUE(text.ZeroFrom(0, TEXT_SIZE_NAME));
        }
        // The filter getters: every text handed out empty, the arrays left.
        const std::vector<std::function<int(char**, char**, char**, float*, int*)>> filterGetters = {
            [&](char** a, char** b, char** t, float* e, int* l) { return getZoneIIR(d, "1", a, b, t, e, l); },
            [&](char** a, char** b, char** t, float* e, int* l) { return getGroupIIR(d, "1", a, b, t, e, l); },
            [&](char** a, char**, char** t, float* e, int* l) { return getEPIIR(d, "1", 1, a, t, e, l); },
            [&](char** a, char** b, char** t, float* e, int* l) { return getGwyZoneIIR(d, 0, "1", a, b, t, e, l); },
            [&](char** a, char** b, char** t, float* e, int* l) { return getGwyGroupIIR(d, 0, "1", a, b, t, e, l); },
            [&](char** a, char**, char** t, float* e, int* l) { return getGwyDMIIR(d, 0, "1", a, t, e, l); },
            [&](char** a, char**, char** t, float* e, int* l) { return getCOIIR(d, "1", 1, a, t, e, l); },
            [&](char** a, char**, char** t, float* e, int* l) { return getCOFIR(d, "1", 1, a, t, e, l); },
            [&](char** a, char** b, char** t, float* e, int* l) { return getGwyCOIIR(d, 0, "LP", a, b, t, e, l); },
        };
        for (std::size_t n(0); n < filterGetters.size(); ++n)
        {
            TextResult first;
            TextResult second;
            TextResult type;
            // Seven values and two list entries, all sentinels, compared whole after the call.
            float values[7] = {-1, -1, -1, -1, -1, -1, -1};
            int list[2] = {-7, -7};
            EXPECT_EQ(0, filterGetters[n](&first.p, &second.p, &type.p, values, list)) << "filter getter " << n;
            EXPECT_EQ(std::vector<float>(7, -1.0f), std::vector<float>(values, values + 7)) << "filter getter " << n;
            EXPECT_EQ(-7, list[0]);
            EXPECT_EQ(-7, list[1]);
            // The first text and the type text are checked over 50 bytes, a different span from
            // the name-sized second text.
            EXPECT_TRUE(first.ZeroFrom(0, 50) && type.ZeroFrom(0, 50)) << "filter getter " << n;
            // A second.p equal to 0x1 is reset to nullptr instead of being checked; any other
            // value must point at a text that is zero up to TEXT_SIZE_NAME.
            if (reinterpret_cast<char*>(0x1) == second.p)
            {
                second.p = nullptr;
            }
            else
            {
                EXPECT_TRUE(second.ZeroFrom(0, TEXT_SIZE_NAME));
            }
        }

        TextResult groups;
        // The group list getters return nothing, so only the zeroed list-sized text shows the
        // refusal.
        getGroupList(d, &groups.p);
        EXPECT_TRUE(groups.ZeroFrom(0, TEXT_SIZE_LIST));
        TextResult gatewayGroups;
        getGwyGroupList(d, "Z", &gatewayGroups.p);
        EXPECT_TRUE(gatewayGroups.ZeroFrom(0, TEXT_SIZE_LIST));

        // The filter lists.
        const std::vector<std::function<void(char**)>> filterLists = {
            [&](char** t) { getZoneFilters(d, t); },
            [&](char** t) { getGroupFilters(d, "G", t); },
            [&](char** t) { getDMFilters(d, "Input", t); },
            [&](char** t) { getCOFilters(d, "Output1", t); },
            [&](char** t) { getGwyZnFilterIdxList(d, 0, t); },
            [&](char** t) { getGwyGrpFilters(d, 0, "G", t); },
            [&](char** t) { getGwyGrpFilterIdxList(d, 0, t); },
            [&](char** t) { getGwyDmFilterIdxList(d, 0, t); },
        };
        // The eight filter lists also return nothing, so each handed-out text must be zero up to
        // TEXT_SIZE_LIST.
        for (std::size_t n(0); n < filterLists.size(); ++n)
        {
            TextResult list;
            filterLists[n](&list.p);
            EXPECT_TRUE(list.ZeroFrom(0, TEXT_SIZE_LIST)) << "filter list " << n;
        }
    }

    void ExpectNothingSent()
    {
        // The one-way temporary mute is the only command not answered; give
        // it the time to arrive if it was sent after all.
        EXPECT_FALSE(m_endpoint->WaitForCommand(0x12000300, 4, 3, std::chrono::milliseconds(100)));
        // Both devices are checked, because no call in CallEverything may reach either one,
        // whichever device d names.
        EXPECT_EQ(std::vector<std::string>(), Received(*m_endpoint));
        EXPECT_EQ(std::vector<std::string>(), Received(*m_gateway));
    }
};
} // namespace

TEST_F(DspRefusalsTest, UnknownAndNullDeviceNamesSendNothing)
{
    // The cast gives the braced list a single element type, const char*. None of the four names
    // may lead to a command, and ExpectNothingSent confirms this after the loop.
    for (const char* name : {"nobody", static_cast<const char*>(nullptr), "testendpoint1", ""})
    {
        // SCOPED_TRACE gets a placeholder for nullptr, because building a std::string from a null
        // char pointer is undefined.
        SCOPED_TRACE((nullptr == name) ? "(null)" : name);
        CallEverything(name);
    }
    ExpectNothingSent();
}

TEST_F(DspRefusalsTest, CallsFromTheMainLoopThreadAreRefusedWithoutSending)
{
    // The real device names are used here, so the refusal cannot come from name lookup; it has to
    // come from the calling thread.
    RunOnMainLoop([this]() {
        CallEverything(m_endpoint->GetName().c_str());
        CallEverything(m_gateway->GetName().c_str());
    });
    ExpectNothingSent();

    // The same calls from a host thread do reach the devices.
    setGain(m_endpoint->GetName().c_str(), 1, 6, 1, 0, "", 1);
    EXPECT_EQ(2u, Received(*m_endpoint).size());
}

TEST_F(DspRefusalsTest, ALostDeviceNoLongerResolves)
{
    const char* ep(m_endpoint->GetName().c_str());
    float value(123.0f);
    // The first read succeeds, which shows the name resolved before the session was dropped.
    EXPECT_EQ(1, getGain(ep, &value, 6, 1, 0, ""));
    UnregisterDeviceSession(m_endpoint->GetName());
    // Emptying the log lets CommandCount below count only what comes after the unregistering.
    m_endpoint->ClearCommands();
    value = 123.0f;
    // After unregistering, the getter refuses without writing and the setter sends nothing.
    EXPECT_EQ(0, getGain(ep, &value, 6, 1, 0, ""));
    EXPECT_EQ(123.0f, value);
    setGain(ep, 1, 6, 1, 0, "", 1);
    EXPECT_EQ(0u, m_endpoint->CommandCount());
}
