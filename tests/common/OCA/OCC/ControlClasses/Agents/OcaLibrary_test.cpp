/*
 * Tests the templated library agent over parameter-set volumes. A subclass seeds two volumes and
 * counts calls to its replacement hook. The tests check reads and replacements against volume ID,
 * volume type, per-volume and per-library access, the change event, subscription rules per event
 * level, and the command path, including another session's read-only lock. Each refusal is also
 * matched to its log line through the host sink.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaLibrary.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
// Library type under test; Volume is its volume record type.
typedef OcaLibrary<OcaLibVolData_ParamSet> ParamSetLibrary;
typedef ParamSetLibrary::Volume Volume;

// Two distinct volume types. A replacement carrying gs_patchType must be refused, because the
// library was built for gs_paramSetType.
const OcaLibVolType gs_paramSetType(OcaOrganizationID(), OCALIBVOLSTANDARDTYPEID_PARAM_SET);
const OcaLibVolType gs_patchType(OcaOrganizationID(), OCALIBVOLSTANDARDTYPEID_PATCH);

// Only access, one data byte and optionally the type vary, so equal arguments build equal volumes.
// The tests rely on this to compare against what the library returns.
Volume MakeVolume(OcaLibAccess access, OcaUint8 data, const OcaLibVolType& type = gs_paramSetType)
{
    const OcaUint8 bytes[] = {data};
    return Volume(OcaLibVolMetadata(OcaString("Preset"), type, access, 1, OcaString("Me"), OcaTimePTP()),
                  OcaLibVolData_ParamSet(0x4000, OcaBlob(1, bytes)));
}

// A library that starts with two volumes: 1 changeable, 2 read-only.
class TestLibrary : public ParamSetLibrary
{
public:
    // Object number 5000 appears in the expected log lines. access sets the rights of the whole
    // library, apart from each volume's own access.
    explicit TestLibrary(OcaLibAccess access)
        : ParamSetLibrary(5000, true, OcaString("Presets"), gs_paramSetType, access), m_replaced(0)
    {
        InsertVolume(1, MakeVolume(OCALIBACCESS_FULL, 0xAA));
        InsertVolume(2, MakeVolume(OCALIBACCESS_READ_ONLY, 0xBB));
    }

    int m_replaced;

protected:
    // Counts every call; tests read m_replaced to see whether a replacement reached the hook.
    OcaStatus OnVolumeReplaced(OcaLibVolID, const Volume&) override
    {
        ++m_replaced;
        return OCASTATUS_DEVICE_ERROR;
    }
};

class OcaLibraryTest : public ::testing::Test
{
protected:
    // The destructor body runs before the members are destroyed, so the device manager is freed
    // while the host interface still exists.
    ~OcaLibraryTest() override { OcaDeviceManager::FreeInstance(); }

    ScopedHostInterface m_host;
    RecordingEventDelegate m_events;
};

TEST_F(OcaLibraryTest, ReplaceVolumeChecksAccessTypeAndIdentity)
{
    TestLibrary library(OCALIBACCESS_FULL);
    // Subscribing first lets each later check of m_events.Count() show whether a replacement
    // raised an event.
    ASSERT_TRUE(library.AddEventSubscription(OcaEventID(3, 1), m_events));

    Volume volume;
    // An unknown ID makes reads fail with out-of-range and logs the ID together with the library
    // number.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, library.GetVolume(7, volume));
    EXPECT_TRUE(m_host.Sink().HasMessage("Volume with id 7 is not part of library 5000"));
    ASSERT_EQ(OCASTATUS_OK, library.GetVolume(1, volume));
    EXPECT_EQ(MakeVolume(OCALIBACCESS_FULL, 0xAA), volume);

    // An equal volume changes nothing and raises nothing.
    EXPECT_EQ(OCASTATUS_OK, library.ReplaceVolume(1, volume));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_EQ(0, library.m_replaced);

    // One refused replacement: the target ID, the new volume, the expected status and the log line
    // that must appear.
    struct Case
    {
        OcaLibVolID id;
        Volume volume;
        OcaStatus status;
        const char* log;
    };
    const Case refused[] = {
        {1, MakeVolume(OCALIBACCESS_FULL, 0xCC, gs_patchType), OCASTATUS_PARAMETER_ERROR,
         "Incorrect volume type replaced in library"},
        {9, MakeVolume(OCALIBACCESS_FULL, 0xCC), OCASTATUS_INVALID_REQUEST,
         "Volume with id 9 is not part of library 5000"},
        {2, MakeVolume(OCALIBACCESS_FULL, 0xCC), OCASTATUS_INVALID_REQUEST, "Volume with id 2 is read-only"},
    };
    // The sink is cleared per case, so each message can only come from that case's own call.
    for (const Case& c : refused)
    {
        m_host.Sink().Clear();
        EXPECT_EQ(c.status, library.ReplaceVolume(c.id, c.volume)) << c.log;
        EXPECT_TRUE(m_host.Sink().HasMessage(c.log)) << c.log;
    }
    // None of the three refusals raised an event.
    EXPECT_EQ(0u, m_events.Count());

    // A changed volume is stored, the hook hears of it (its status does not
    // count) and LibVolChanged (3, 1) carries the ID and item changed.
    const Volume changed(MakeVolume(OCALIBACCESS_FULL, 0xCC));
    EXPECT_EQ(OCASTATUS_OK, library.ReplaceVolume(1, changed));
    EXPECT_EQ(1, library.m_replaced);
    ASSERT_EQ(1u, m_events.Count());
    // Exactly one event was raised, and its marshalled bytes are compared whole.
    EXPECT_EQ("00 00 13 88 00 03 00 01 00 00 00 01 05", m_events.Hex(0));
    ASSERT_EQ(OCASTATUS_OK, library.GetVolume(1, volume));
    EXPECT_EQ(changed, volume);

    // Without a subscriber nothing is sent.
    library.RemoveEventSubscription(OcaEventID(3, 1));
    // The replacement still succeeds with nobody subscribed, and the count stays at one.
    EXPECT_EQ(OCASTATUS_OK, library.ReplaceVolume(1, MakeVolume(OCALIBACCESS_FULL, 0xDD)));
    EXPECT_EQ(1u, m_events.Count());
}

TEST_F(OcaLibraryTest, AccessOfTheLibraryGatesReadsAndReplacements)
{
    // A read-only library still serves reads. It refuses replacing even a fully accessible volume
    // and logs its own access. A library with no access refuses reads as well.
    TestLibrary readOnly(OCALIBACCESS_READ_ONLY);
    Volume volume;
    EXPECT_EQ(OCASTATUS_OK, readOnly.GetVolume(1, volume));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, readOnly.ReplaceVolume(1, MakeVolume(OCALIBACCESS_FULL, 0xCC)));
    EXPECT_TRUE(m_host.Sink().HasMessage("Invalid access rights (ReadOnly) for this library"));

    TestLibrary closed(OCALIBACCESS_NONE);
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, closed.GetVolume(1, volume));
}

TEST_F(OcaLibraryTest, EventSubscriptionsByLevel)
{
    TestLibrary library(OCALIBACCESS_FULL);
    RecordingEventDelegate other;
    // Only one delegate per event ID: a second subscription to (3, 1) fails and logs. (3, 2) is
    // rejected as no event of this class.
    EXPECT_TRUE(library.AddEventSubscription(OcaEventID(3, 1), m_events));
    EXPECT_FALSE(library.AddEventSubscription(OcaEventID(3, 1), other));
    EXPECT_TRUE(m_host.Sink().HasMessage("Trying to subscribe event delegate when already subscribed"));
    m_host.Sink().Clear();
    EXPECT_FALSE(library.AddEventSubscription(OcaEventID(3, 2), other));
    EXPECT_TRUE(m_host.Sink().HasMessage("Invalid event id"));
    // The property-changed event of level 1 is separate.
    EXPECT_TRUE(library.AddEventSubscription(OcaEventID(1, 1), other));
    // Changing the label raises only the level-1 event, so only the other delegate counts it.
    EXPECT_EQ(OCASTATUS_OK, library.SetLabel(OcaString("New")));
    EXPECT_EQ(1u, other.Count());
    EXPECT_EQ(0u, m_events.Count());
}

TEST_F(OcaLibraryTest, CommandsOfTheLibrary)
{
    TestLibrary library(OCALIBACCESS_FULL);
    CommandRunner runner;
    // Library methods sit on level 3; every call here runs as session 2.
    EXPECT_EQ(OCASTATUS_OK, runner.Run(library, 2, 3, OcaLibraryBase::GET_DATA_TYPE));
    EXPECT_EQ("00 00 00 00 00 00 01", runner.OutputHex());
    EXPECT_EQ(OCASTATUS_OK, runner.Run(library, 2, 3, OcaLibraryBase::GET_ACCESS));
    EXPECT_EQ("03", runner.OutputHex());
    // An unknown volume ID over the command path gives the same out-of-range status as the direct
    // call.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE,
              runner.Run(library, 2, 3, OcaLibraryBase::GET_VOLUME, std::make_tuple(OcaLibVolID(7))));
    EXPECT_EQ(OCASTATUS_OK, runner.Run(library, 2, 3, OcaLibraryBase::GET_VOLUME, std::make_tuple(OcaLibVolID(1))));
    std::tuple<Volume> read;
    // Unmarshals the command output into a volume, to compare it with the seeded one.
    ASSERT_TRUE(runner.ReadOutputs(read));
    EXPECT_EQ(MakeVolume(OCALIBACCESS_FULL, 0xAA), std::get<0>(read));

    EXPECT_EQ(OCASTATUS_OK, runner.Run(library, 2, 3, OcaLibraryBase::REPLACE_VOLUME,
                                       std::make_tuple(OcaLibVolID(1), MakeVolume(OCALIBACCESS_FULL, 0xCC))));
    EXPECT_EQ(1, library.m_replaced);
    // A read-only lock of another session keeps replacements out.
    ASSERT_EQ(OCASTATUS_OK, library.LockReadonly(3));
    EXPECT_EQ(OCASTATUS_LOCKED, runner.Run(library, 2, 3, OcaLibraryBase::REPLACE_VOLUME,
                                           std::make_tuple(OcaLibVolID(1), MakeVolume(OCALIBACCESS_FULL, 0xDD))));
    EXPECT_EQ(OCASTATUS_OK, runner.Run(library, 2, 3, OcaLibraryBase::GET_VOLUME, std::make_tuple(OcaLibVolID(1))));
    // GET_VOLUME_COUNT is a known method that answers not-implemented. Index 10 is no method at
    // all.
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, runner.Run(library, 2, 3, OcaLibraryBase::GET_VOLUME_COUNT));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, runner.Run(library, 2, 3, 10));
    EXPECT_EQ(OCASTATUS_OK, runner.Run(library, 2, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
    EXPECT_EQ("00 03 00 01 00 02 00 05 00 02", runner.OutputHex());
}
} // namespace
