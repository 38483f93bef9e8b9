#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaLibrary.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
#include "support/ControlObjectHarness.h"
#include "support/FakeOcaNetwork.h"
#include "support/ScopedHostInterface.h"

namespace
{
// The local session may lock the device manager too.
const OcaSessionID gs_holder(OCA_LOCAL_SESSIONID);
const OcaSessionID gs_other(3);

// A firmware manager that only counts the calls that reach it.
class CountingFirmwareManager : public OcaFirmwareManager
{
public:
    OcaStatus GetComponentVersions(OcaList<OcaVersion>&) const override { return Count(); }
    OcaStatus StartUpdateProcess() override { return Count(); }
    OcaStatus BeginActiveImageUpdate(OcaComponent) override { return Count(); }
    OcaStatus AddImageData(OcaUint32, const OcaBlob&) override { return Count(); }
    OcaStatus VerifyImage(const OcaBlob&) override { return Count(); }
    OcaStatus EndActiveImageUpdate() override { return Count(); }
    OcaStatus BeginPassiveComponentUpdate(OcaComponent, const OcaNetworkAddress&, const OcaString&) override
    {
        return Count();
    }
    OcaStatus EndUpdateProcess() override { return Count(); }

    mutable int m_calls = 0;

private:
    OcaStatus Count() const
    {
        ++m_calls;
        return OCASTATUS_OK;
    }
};

// One class's own level, as every Execute must treat it.
struct DispatchCase
{
    const char* name;
    std::function<OcaRoot&()> object;
    OcaUint16 level;
    // The first index past the class's methods.
    OcaUint16 unknownIndex;
    // A method with results, of the class's level.
    OcaUint16 getter;
    // A changing method of the level, what it answers to another session's
    // unreadable parameters (6, or the row's own refusal, which comes before
    // they are read), and the same while the holder has a read-only lock (3
    // before the row's refusal and the parameters, unless the method keeps
    // its own lock rules).
    OcaUint16 setter;
    OcaStatus setterWithoutLock;
    OcaStatus setterUnderReadonlyLock;
};

class MethodDispatchTest : public ::testing::Test
{
protected:
    MethodDispatchTest()
        : m_host(),
          m_root(5000, true, OcaString("Root")),
          m_worker(5001, true, OcaString("Worker"), OcaList<OcaPort>()),
          m_block(5002, true, OcaString("Block"), OcaList<OcaPort>(), 7),
          m_network(5003),
          m_exports(5004, true, OcaString("Exports")),
          m_library(5005, true, OcaString("Library"), OcaLibVolType(), OCALIBACCESS_FULL),
          m_firmware()
    {
    }

    ~MethodDispatchTest() override
    {
        OcaBlock::FreeRootBlock();
        OcaSubscriptionManager::FreeInstance();
        OcaDeviceManager::FreeInstance();
    }

    // Parameters that no method of the sample reads: one stray byte.
    static std::tuple<OcaUint8> Garbage()
    {
        return std::make_tuple(static_cast<OcaUint8>(0xFF));
    }

    ScopedHostInterface m_host;
    OcaRoot m_root;
    OcaWorker m_worker;
    OcaBlock m_block;
    FakeOcaNetwork m_network;
    KorvellCtrlrNetwork m_exports;
    OcaLibrary<OcaLibVolData_ParamSet> m_library;
    CountingFirmwareManager m_firmware;
};

TEST_F(MethodDispatchTest, EveryClassChecksInTheSameOrder)
{
    const DispatchCase cases[] = {
        {"root", [&]() -> OcaRoot& { return m_root; }, 1, 7, OcaRoot::GET_ROLE, 0, OCASTATUS_OK, OCASTATUS_OK},
        {"worker", [&]() -> OcaRoot& { return m_worker; }, 2, 14, OcaWorker::GET_PORTS, OcaWorker::SET_LABEL,
         OCASTATUS_PARAMETER_ERROR, OCASTATUS_LOCKED},
        {"block", [&]() -> OcaRoot& { return m_block; }, 3, 21, OcaBlock::GET_MEMBERS, OcaBlock::DELETE_MEMBER,
         OCASTATUS_PARAMETER_ERROR, OCASTATUS_LOCKED},
        {"network", [&]() -> OcaRoot& { return m_network; }, 3, 14, OcaNetwork::GET_SYSTEM_INTERFACES,
         OcaNetwork::RESET_STATISTICS, OCASTATUS_PARAMETER_ERROR, OCASTATUS_LOCKED},
        // Another controller's export is not refused by a read-only lock.
        {"exports", [&]() -> OcaRoot& { return m_exports; }, 3, 2, 0, KorvellCtrlrNetwork::DATA_EXPORTED,
         OCASTATUS_PARAMETER_ERROR, OCASTATUS_PARAMETER_ERROR},
        // The library answers two methods of its base's level itself.
        {"library", [&]() -> OcaRoot& { return m_library; }, 3, 10, OcaLibraryBase::GET_DATA_TYPE,
         OcaLibraryBase::REPLACE_VOLUME, OCASTATUS_PARAMETER_ERROR, OCASTATUS_LOCKED},
        {"device manager", [&]() -> OcaRoot& { return OcaDeviceManager::GetInstance(); }, 3, 21,
         OcaDeviceManager::GET_OCA_VERSION, OcaDeviceManager::SET_DEVICE_NAME, OCASTATUS_PARAMETER_ERROR,
         OCASTATUS_LOCKED},
        // Bound with its session, and refused to a remote session that may
        // not administer the host.
        {"device manager's reset key", [&]() -> OcaRoot& { return OcaDeviceManager::GetInstance(); }, 3, 21, 0,
         OcaDeviceManager::SET_RESET_KEY, OCASTATUS_PERMISSION_DENIED, OCASTATUS_LOCKED},
        {"firmware manager", [&]() -> OcaRoot& { return m_firmware; }, 3, 9, OcaFirmwareManager::GET_COMPONENT_VERSIONS,
         OcaFirmwareManager::START_UPDATE_PROCESS, OCASTATUS_PARAMETER_ERROR, OCASTATUS_LOCKED},
        // Its changing methods are bound with their session.
        {"subscription manager", [&]() -> OcaRoot& { return OcaSubscriptionManager::GetInstance(); }, 3, 8,
         OcaSubscriptionManager::GET_MAXIMUM_SUBSCRIBER_CONTEXT_LENGTH, OcaSubscriptionManager::ADD_SUBSCRIPTION,
         OCASTATUS_PARAMETER_ERROR, OCASTATUS_LOCKED},
    };
    CommandRunner runner;
    // Room for the request but for no answer.
    CommandRunner tiny(1);
    for (const DispatchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OcaRoot& object(c.object());
        EXPECT_EQ(OCASTATUS_BAD_METHOD, runner.Run(object, gs_other, c.level, c.unknownIndex));
        EXPECT_EQ(OCASTATUS_BAD_METHOD, runner.Run(object, gs_other, c.level, 0));
        EXPECT_EQ(OCASTATUS_DEVICE_ERROR, runner.Run(object, gs_other, 9, 1));
        // Another level is the base classes': the root answers its role.
        if (1 != c.level)
        {
            EXPECT_EQ(OCASTATUS_OK, runner.Run(object, gs_other, 1, OcaRoot::GET_LOCKABLE));
            EXPECT_EQ("01", runner.OutputHex());
        }
        if (0 != c.getter)
        {
            EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, runner.Run(object, gs_other, c.level, c.getter, Garbage()));
            EXPECT_EQ(0, runner.OutputCount());
            EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW, tiny.Run(object, gs_other, c.level, c.getter));
        }
        if (0 != c.setter)
        {
            EXPECT_EQ(c.setterWithoutLock, runner.Run(object, gs_other, c.level, c.setter, Garbage()));
            ASSERT_EQ(OCASTATUS_OK, runner.Run(object, gs_holder, 1, OcaRoot::LOCK_READONLY));
            EXPECT_EQ(c.setterUnderReadonlyLock, runner.Run(object, gs_other, c.level, c.setter, Garbage()));
            // Reading stays allowed; a complete lock refuses even that.
            EXPECT_EQ(OCASTATUS_OK, runner.Run(object, gs_other, 1, OcaRoot::GET_ROLE));
            ASSERT_EQ(OCASTATUS_OK, runner.Run(object, gs_holder, 1, OcaRoot::LOCK));
            EXPECT_EQ(OCASTATUS_LOCKED, runner.Run(object, gs_other, c.level, c.setter, Garbage()));
            EXPECT_EQ(OCASTATUS_LOCKED, runner.Run(object, gs_other, c.level, c.unknownIndex));
            EXPECT_EQ(OCASTATUS_LOCKED, runner.Run(object, gs_other, 9, 1));
            EXPECT_EQ(OCASTATUS_OK, runner.Run(object, gs_holder, 1, OcaRoot::UNLOCK));
        }
    }
    // Of the refused firmware calls, only the one whose answer could not be
    // written reached the manager.
    EXPECT_EQ(1, m_firmware.m_calls);
}

// Every object names the most derived class that has an identity of its own
// (a library template shares its base's), through the root's method and
// directly; every version is the root's.
TEST_F(MethodDispatchTest, EveryClassAnswersWithItsOwnIdentity)
{
    struct IdentityCase
    {
        const char* name;
        std::function<OcaRoot&()> object;
        const OcaClassID& classID;
        // GetClassIdentification's answer: field count, fields, version.
        const char* answer;
    };
    const IdentityCase cases[] = {
        {"root", [&]() -> OcaRoot& { return m_root; }, OcaRoot::CLASS_ID, "00 01 00 01 00 02"},
        {"worker", [&]() -> OcaRoot& { return m_worker; }, OcaWorker::CLASS_ID, "00 02 00 01 00 01 00 02"},
        {"block", [&]() -> OcaRoot& { return m_block; }, OcaBlock::CLASS_ID, "00 03 00 01 00 01 00 03 00 02"},
        {"network", [&]() -> OcaRoot& { return m_network; }, OcaNetwork::CLASS_ID,
         "00 03 00 01 00 02 00 01 00 02"},
        {"exports", [&]() -> OcaRoot& { return m_exports; }, KorvellCtrlrNetwork::CLASS_ID,
         "00 03 00 01 00 02 80 07 00 02"},
        {"library", [&]() -> OcaRoot& { return m_library; }, OcaLibraryBase::CLASS_ID,
         "00 03 00 01 00 02 00 05 00 02"},
        {"device manager", [&]() -> OcaRoot& { return OcaDeviceManager::GetInstance(); },
         OcaDeviceManager::CLASS_ID, "00 03 00 01 00 03 00 01 00 02"},
        {"firmware manager", [&]() -> OcaRoot& { return m_firmware; }, OcaFirmwareManager::CLASS_ID,
         "00 03 00 01 00 03 00 03 00 02"},
    };
    CommandRunner runner;
    for (const IdentityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OcaRoot& object(c.object());
        EXPECT_EQ(&c.classID, &object.GetClassID());
        EXPECT_EQ(OcaRoot::CLASS_VERSION, object.GetClassVersion());
        ASSERT_EQ(OCASTATUS_OK, runner.Run(object, gs_other, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
        EXPECT_EQ(c.answer, runner.OutputHex());
    }
}

// The methods this device declares but leaves to a concrete subclass answer
// 8 before any lock or parameter check.
TEST_F(MethodDispatchTest, MethodsNotImplementedAnswerBeforeTheChecks)
{
    CommandRunner runner;
    ASSERT_EQ(OCASTATUS_OK, runner.Run(m_library, gs_holder, 1, OcaRoot::LOCK_READONLY));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED,
              runner.Run(m_library, gs_other, 3, OcaLibraryBase::ADD_VOLUME, std::make_tuple(OcaUint8(0xFF))));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, runner.Run(m_library, gs_other, 3, OcaLibraryBase::SET_ACCESS));
    EXPECT_EQ(OCASTATUS_OK, runner.Run(m_library, gs_other, 3, OcaLibraryBase::GET_ACCESS));
    EXPECT_EQ("03", runner.OutputHex());
}
} // namespace
