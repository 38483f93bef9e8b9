/*
 * Tests OcaDeviceManagerProxy and related proxies through a ProxyTestBench. On the local session,
 * calls reach the controller's own device manager in process. A local subscription delivers a
 * device-name change to a handler in the root block. Answers holding values their type rejects
 * give a parameter error and leave the caller's output untouched.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaSubscriptionManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ProxyTestBench.h"

#include "ProxyEventNotes.h"

namespace
{

// The subscription addresses its OnEvent method to this object number, so it must be the number
// NameHandler is constructed with.
const OcaONo gs_handlerONo(9966);

// A device-manager handler in the root block, as the controller hosts one.
class NameHandler : public OcaDeviceManagerProxy::EventHandler
{
public:
    // Each callback is recorded as one line in m_notes, and the test compares those lines with the
    // expected ones.
    NameHandler() : OcaDeviceManagerProxy::EventHandler(gs_handlerONo, false, OcaString("Names")) {}

    NOTE_CALLBACK(OnDeviceNameChanged, const OcaString&)
    NOTE_CALLBACK(OnModelDescriptionChanged, const OcaModelDescription&)
    NOTE_CALLBACK(OnDeviceRoleChanged, const OcaString&)
    NOTE_CALLBACK(OnUserInventoryCodeChanged, const OcaString&)
    NOTE_CALLBACK(OnEnabledChanged, OcaBoolean)
    NOTE_CALLBACK(OnStateChanged, OcaDeviceState)
    NOTE_CALLBACK(OnResetCauseChanged, OcaResetCause)
    NOTE_CALLBACK(OnMessageChanged, const OcaString&)
    NOTE_CALLBACK(OnManagersChanged, const OcaDeviceManagerProxyManagerDescriptorList&)
    NOTE_CALLBACK(OnDeviceRevisionIDChanged, const OcaString&)

    CallbackNotes m_notes;
};

class ManagerProxiesTest : public ::testing::Test
{
protected:
    ProxyTestBench m_bench;
};

TEST_F(ManagerProxiesTest, DeviceManagerProxyReachesTheOwnDeviceManagerOnTheLocalSession)
{
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::SetDeviceName(OCA_LOCAL_SESSIONID, OcaString("OcaController")));
    OcaString name;
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::GetDeviceName(OCA_LOCAL_SESSIONID, name));
    EXPECT_EQ("OcaController", name.GetString());

    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::SetDeviceRole(OCA_LOCAL_SESSIONID, OcaString("MASTER")));
    OcaString role;
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::GetDeviceRole(OCA_LOCAL_SESSIONID, role));
    EXPECT_EQ("MASTER", role.GetString());

    OcaList<OcaManagerDescriptor> managers;
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::GetManagers(OCA_LOCAL_SESSIONID, managers));
    // At least two manager descriptors must come back, and the first must have object number 1.
    ASSERT_LE(2u, managers.GetCount());
    EXPECT_EQ(1u, managers.GetItem(0).GetObjectNumber());
    // The local session needs no network: nothing is sent and no parameter buffer is taken.
    EXPECT_TRUE(m_bench.Sent().empty());
    EXPECT_EQ(0, m_bench.Network().ParameterPoolRequests());
}

TEST_F(ManagerProxiesTest, LocalSubscriptionDeliversTheDeviceNameToAHandler)
{
    NameHandler handler;
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(handler));
    const OcaBlob context(ContextBlob("00 01"));
    // Subscribes the handler's OnEvent method to the device manager's property-changed event; the
    // context 00 01 comes back in the callback note.
    EXPECT_EQ(OCASTATUS_OK,
              OcaSubscriptionManagerProxy::AddSubscription(
                  OCA_LOCAL_SESSIONID,
                  OcaEvent(OcaDeviceManager::OBJECT_NUMBER, OcaRootProxy::EventHandler::GetPropertyChangedEventID()),
                  OcaMethod(gs_handlerONo, OcaEventHandler::GetOnEventMethodID()), context,
                  OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress()));
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::SetDeviceName(OCA_LOCAL_SESSIONID, OcaString("Renamed")));
    // The note is present as soon as SetDeviceName returns: it shows session, context 00 01,
    // emitter 1, the new name and change type 1.
    const std::vector<std::string> expected = {"OnDeviceNameChanged 1 00 01 1 Renamed 1"};
    EXPECT_EQ(expected, handler.m_notes.m_lines);
    // The handler is a local object, so it is removed from the root block before it is destroyed.
    OcaBlock::GetRootBlock().RemoveObject(gs_handlerONo);
}

TEST_F(ManagerProxiesTest, ResultsOutOfRangeLeaveTheOutput)
{
    // Each raw answer holds bytes its result type rejects. Every output is preset to a value the
    // bad answer cannot produce, so the test can see that it was not written.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "04");
    OcaResetCause cause(OCARESETCAUSE_UPGRADE);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaDeviceManagerProxy::GetResetCause(m_bench.Session(), cause));
    EXPECT_EQ(OCARESETCAUSE_UPGRADE, cause);

    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "02");
    OcaObserverState state(OCAOBSERVERSTATE_TRIGGERED);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaNumericObserverListProxy::GetState(m_bench.Session(), 4096, state));
    EXPECT_EQ(OCAOBSERVERSTATE_TRIGGERED, state);

    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 01 41");
    OcaBoolean enabled(true);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaDeviceManagerProxy::GetEnabled(m_bench.Session(), enabled));
    EXPECT_TRUE(enabled);

    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "01");
    // ClearResetCause has no results, so an answer carrying one result is also a parameter error.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaDeviceManagerProxy::ClearResetCause(m_bench.Session()));
}

} // namespace
