/*
 * Tests OcaRoot's own methods through the same encoded calls a controller sends: dispatch by
 * definition level and method index, parameter and buffer checks, complete and read-only locks,
 * and the device manager's device-wide lock. The fixture builds one lockable root object and a
 * CommandRunner shared by all calls. TearDown shuts down the device manager only if a test
 * initialized it, then frees the root block and device manager singletons so no lock or state
 * reaches the next test.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"
#include "support/TemporaryDirectory.h"

namespace
{
// Session 2 takes the locks in these tests and session 3 is the one refused.
const OcaSessionID gs_session2(2);
const OcaSessionID gs_session3(3);

class OcaRootTest : public ::testing::Test
{
protected:
    OcaRootTest() : m_host(), m_object(5000, true, OcaString("Role")), m_runner() {}

    void TearDown() override
    {
        // The flag is set only by AllowRemoteAdministration, so Shutdown never runs on a device
        // manager that was never initialized; its status is discarded.
        if (m_deviceManagerUp)
        {
            static_cast<void>(OcaDeviceManager::GetInstance().Shutdown());
        }
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // Remote sessions may then lock the whole device.
    void AllowRemoteAdministration()
    {
        // The file is written before the configuration object's Initialize so that the setting is
        // read, and the device manager is initialized after that.
        TemporaryDirectory::WriteFile(m_host.ConfigFile(), "AllowRemoteAdministration=1\n");
        ASSERT_TRUE(OcfHostInterface::GetInstance().GetConfigurationObject()->Initialize());
        ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
        // Set only after both asserts pass, because an ASSERT failure returns early and TearDown
        // must then skip Shutdown.
        m_deviceManagerUp = true;
    }

    // Every call goes to level 1, the root's own methods, with no parameters.
    OcaStatus Call(OcaRoot& object, OcaSessionID session, OcaUint16 index)
    {
        return m_runner.Run(object, session, 1, index);
    }

    OcaStatus Call(OcaSessionID session, OcaUint16 index)
    {
        return Call(m_object, session, index);
    }

    ScopedHostInterface m_host;
    OcaRoot m_object;
    CommandRunner m_runner;
    bool m_deviceManagerUp = false;
};

struct DispatchCase
{
    OcaUint16 level;
    OcaUint16 index;
    OcaStatus status;
    const char* output;
};

TEST_F(OcaRootTest, DispatchesByDefinitionLevelAndIndex)
{
    // The role answer is a length of 4 followed by the four bytes of "Role". Indexes 0 and 7 lie
    // outside the root's methods and answer BAD_METHOD, while levels 2 and 9 lie past the root's
    // level and answer DEVICE_ERROR.
    const DispatchCase cases[] = {
        {1, OcaRoot::GET_CLASS_IDENTIFICATION, OCASTATUS_OK, "00 01 00 01 00 02"}, // class 1, version 2
        {1, OcaRoot::GET_LOCKABLE, OCASTATUS_OK, "01"},
        {1, OcaRoot::GET_ROLE, OCASTATUS_OK, "00 04 52 6F 6C 65"},
        {1, OcaRoot::UNLOCK, OCASTATUS_OK, ""},
        {1, 0, OCASTATUS_BAD_METHOD, ""},
        {1, 7, OCASTATUS_BAD_METHOD, ""},
        {9, 1, OCASTATUS_DEVICE_ERROR, ""},
        {2, 1, OCASTATUS_DEVICE_ERROR, ""},
    };
    for (const DispatchCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.level << "." << c.index);
        // The output is checked on failures too, so a failed call must leave it empty.
        EXPECT_EQ(c.status, m_runner.Run(m_object, gs_session2, c.level, c.index));
        EXPECT_EQ(c.output, m_runner.OutputHex());
    }
}

TEST_F(OcaRootTest, ExtraParameterIsRefusedAndNothingIsWritten)
{
    // GET_ROLE takes no parameters, so one extra byte is refused before any answer is written.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_runner.Run(m_object, gs_session2, 1, OcaRoot::GET_ROLE, std::make_tuple(OcaUint8(7))));
    EXPECT_EQ(0, m_runner.OutputCount());
    EXPECT_EQ("", m_runner.OutputHex());
    // Trailing bytes after a correct count are refused as well.
    OcaMessageParameters parameters(16);
    const OcaUint8 stray[] = {0x01};
    ASSERT_TRUE(parameters.SetParameters(0, stray, 1));
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_runner.RunEncoded(m_object, gs_session2, 1, OcaRoot::GET_ROLE, parameters));
}

TEST_F(OcaRootTest, ResponseThatDoesNotFitIsBufferOverflowAndTheEffectStays)
{
    // Four bytes cannot hold the six-byte role answer.
    CommandRunner small(4);
    EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW, small.Run(m_object, gs_session2, 1, OcaRoot::GET_ROLE));
    // Lock writes nothing, so it succeeds whatever the buffer.
    EXPECT_EQ(OCASTATUS_OK, small.Run(m_object, gs_session2, 1, OcaRoot::LOCK));
    // The lock taken through the small buffer is in force, so session 3 is shut out.
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::GET_ROLE));
}

TEST_F(OcaRootTest, CompleteLockShutsOtherSessionsOut)
{
    ASSERT_EQ(OCASTATUS_OK, Call(gs_session2, OcaRoot::LOCK));
    // Indexes 1 to 6 cover every root method, including UNLOCK, and each is refused.
    for (OcaUint16 index(1); index <= 6; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, index));
    }
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session2, OcaRoot::GET_ROLE));
    EXPECT_EQ("00 04 52 6F 6C 65", m_runner.OutputHex());
    // IsLocked is asked for the session that wants access: locked against 3, not against its
    // holder 2.
    EXPECT_TRUE(m_object.IsLocked(gs_session3));
    EXPECT_FALSE(m_object.IsLocked(gs_session2));
}

TEST_F(OcaRootTest, ReadonlyLockLetsOtherSessionsReadOnly)
{
    ASSERT_EQ(OCASTATUS_OK, Call(gs_session2, OcaRoot::LOCK_READONLY));
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session3, OcaRoot::GET_ROLE));
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session3, OcaRoot::GET_LOCKABLE));
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session3, OcaRoot::GET_CLASS_IDENTIFICATION));
    // Under a read-only lock another session may read but cannot take, change or drop a lock.
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::LOCK));
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::LOCK_READONLY));
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::UNLOCK));
    EXPECT_FALSE(m_object.IsLocked(gs_session3));
    EXPECT_TRUE(m_object.IsLockedReadonly(gs_session3));
}

TEST_F(OcaRootTest, HolderSwitchesBetweenLockKindsAndUnlocks)
{
    // The holder moves from read-only to complete, repeats complete, and goes back to read-only. A
    // second Unlock with no lock still answers OK and is only logged.
    ASSERT_EQ(OCASTATUS_OK, m_object.LockReadonly(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, m_object.Lock(gs_session2));
    EXPECT_TRUE(m_host.Sink().HasMessage("Lock changed to complete for session 2"));
    EXPECT_TRUE(m_object.IsLocked(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, m_object.Lock(gs_session2));
    EXPECT_TRUE(m_host.Sink().HasMessage("Second lock for same session 2"));
    EXPECT_EQ(OCASTATUS_OK, m_object.LockReadonly(gs_session2));
    EXPECT_TRUE(m_host.Sink().HasMessage("Lock changed to readonly for session 2"));
    EXPECT_FALSE(m_object.IsLocked(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, m_object.Unlock(gs_session2));
    EXPECT_FALSE(m_object.IsLockedReadonly(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, m_object.Unlock(gs_session2));
    EXPECT_TRUE(m_host.Sink().HasMessage("Unlock without lock for session 2"));
}

TEST_F(OcaRootTest, LockRefusals)
{
    // Constructed with lockable set to false, so every lock call is refused.
    OcaRoot unlockable(5001, false, OcaString("Fixed"));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, unlockable.Lock(gs_session2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, unlockable.LockReadonly(gs_session2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, unlockable.Unlock(gs_session2));
    // The invalid session ID is refused by each of the three calls, even on a lockable object.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_object.Lock(OCA_INVALID_SESSIONID));
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_object.LockReadonly(OCA_INVALID_SESSIONID));
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_object.Unlock(OCA_INVALID_SESSIONID));
}

TEST_F(OcaRootTest, LostSessionReleasesItsLock)
{
    ASSERT_EQ(OCASTATUS_OK, m_object.Lock(gs_session2));
    EXPECT_EQ(OCASTATUS_LOCKED, m_object.Lock(gs_session3));
    // A session that holds no lock returns false here and the holder's lock stays; the holder's
    // own loss also returns false but frees the lock, which only the following Lock shows.
    EXPECT_FALSE(m_object.SessionLost(gs_session3));
    EXPECT_EQ(OCASTATUS_LOCKED, m_object.Lock(gs_session3));
    EXPECT_FALSE(m_object.SessionLost(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, m_object.Lock(gs_session3));
}

TEST_F(OcaRootTest, DeviceManagerLockCoversEveryObject)
{
    AllowRemoteAdministration();
    OcaDeviceManager& deviceManager(OcaDeviceManager::GetInstance());
    // A complete lock on the device manager refuses session 3 on m_object, which has no lock of
    // its own.
    ASSERT_EQ(OCASTATUS_OK, Call(deviceManager, gs_session2, OcaRoot::LOCK));
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::GET_ROLE));
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session2, OcaRoot::GET_ROLE));

    // Changing the device manager's lock to read-only lets session 3 read again but not lock.
    ASSERT_EQ(OCASTATUS_OK, Call(deviceManager, gs_session2, OcaRoot::LOCK_READONLY));
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session3, OcaRoot::GET_ROLE));
    // The object itself is free, but the device is locked against session 3.
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::LOCK));
    EXPECT_EQ(OCASTATUS_LOCKED, Call(gs_session3, OcaRoot::LOCK_READONLY));
    EXPECT_EQ(OCASTATUS_OK, Call(gs_session2, OcaRoot::LOCK));
}

TEST_F(OcaRootTest, OneDelegateForThePropertyChangedEvent)
{
    RecordingEventDelegate first;
    RecordingEventDelegate second;
    // Only event (1,1) takes a delegate, and only one at a time. Event (1,2) is logged as invalid,
    // while (2,1) is refused with nothing logged.
    EXPECT_TRUE(m_object.AddEventSubscription(OcaEventID(1, 1), first));
    EXPECT_FALSE(m_object.AddEventSubscription(OcaEventID(1, 1), second));
    EXPECT_TRUE(m_host.Sink().HasMessage("Trying to subscribe event delegate when already subscribed"));

    m_host.Sink().Clear();
    EXPECT_FALSE(m_object.AddEventSubscription(OcaEventID(1, 2), second));
    EXPECT_TRUE(m_host.Sink().HasMessage("Invalid event id"));

    m_host.Sink().Clear();
    EXPECT_FALSE(m_object.AddEventSubscription(OcaEventID(2, 1), second));
    EXPECT_EQ(0u, m_host.Sink().Count());

    m_object.RemoveEventSubscription(OcaEventID(1, 2));
    EXPECT_TRUE(m_host.Sink().HasMessage("Invalid event id"));
    // Removing the delegate frees the slot for the second one.
    m_object.RemoveEventSubscription(OcaEventID(1, 1));
    EXPECT_TRUE(m_object.AddEventSubscription(OcaEventID(1, 1), second));
    m_object.RemoveEventSubscription(OcaEventID(1, 1));
}
} // namespace
