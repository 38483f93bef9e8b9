/*
 * Checks the Korvell vendor proxies against a fake control network. Each proxy call must build one
 * message with the expected kind, target object, method level and index, parameter count and
 * encoded bytes. It must copy decoded results into its outputs only when the answer is OK and
 * complete. The mute proxy is checked to send without waiting for a response and to print whether
 * the command went out. A second fixture feeds encoded property-change notifications to a
 * controller-network event handler and checks which callback fires and which warnings are logged.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClassProxies/ProxyEventNotes.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "korvell/ZavEduziveAgentProxies/KorvellCtrlrNetworkProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellNetworkProxy.h"
#include "korvell/ZavEduziveManagersProxies/KorvellFirmwarerProxy.h"
#include "korvell/ZavEduziveWorkerProxies/KorvellOcaIdentifyProxy.h"
#include "korvell/ZavEduziveWorkerProxies/KorvellOcaMuteProxy.h"
#include "support/ControlObjectHarness.h"
#include "support/HexBytes.h"
#include "support/ProxyTestBench.h"
#include "support/ScopedHostInterface.h"

namespace
{
const OcaONo gs_networkAgentONo(0x20003200);
const OcaONo gs_identifyONo(0x40000000);
const OcaONo gs_ctrlrNetworkONo(0x30000b00);

// Pairs a method ID's definition level with its index so a whole method ID compares in one
// EXPECT_EQ, e.g. {3, 7} for level 3, index 7.
typedef std::pair<int, int> LevelAndIndex;

LevelAndIndex Method(const FakeControlNetwork::SentMessage& sent)
{
    return LevelAndIndex(sent.methodID.GetDefLevel(), sent.methodID.GetMethodIndex());
}

class KorvellVendorProxiesTest : public ::testing::Test
{
protected:
    // Returns the newest message the bench recorded. If nothing was recorded it fails the test and
    // returns a default message, because calling back() on an empty vector is undefined.
    FakeControlNetwork::SentMessage LastSent() const
    {
        const std::vector<FakeControlNetwork::SentMessage> sent(m_bench.Sent());
        EXPECT_FALSE(sent.empty());
        return sent.empty() ? FakeControlNetwork::SentMessage{} : sent.back();
    }

    // Mutable so the const LastSent can read the recorded messages.
    mutable ProxyTestBench m_bench;
};

TEST_F(KorvellVendorProxiesTest, EachOperationSendsItsMethodToItsObject)
{
    // One row per proxy operation: the call, the object it must reach, the expected method, the
    // number of parameters and their encoding as spaced hex (empty when no parameters are sent).
    struct Case
    {
        const char* what;
        std::function<OcaStatus(OcaSessionID)> call;
        OcaONo target;
        LevelAndIndex method;
        OcaUint8 count;
        const char* hex;
    };
    // Output arguments shared by every row. They are never checked here, since every answer is a
    // bare status.
    OcaList<OcaBlob> peers;
    OcaString text;
    OcaInt32 number(0);
    OcaInt32 a(0), b(0), c(0), d(0);
    OcaList<OcaString> names;
    names.Add(OcaString("A"));
    // Encodings are big-endian: SetRoleGwy(2) sends the four bytes 00 00 00 02, and a list starts
    // with a 16-bit count, so the one-name list gives 00 01 followed by the name with its own
    // 16-bit length. The firmware calls take no object number and must land on object 3.
    const Case cases[] = {
        {"GetPeerInfo", [&](OcaSessionID s) { return KorvellNetworkProxy::GetPeerInfo(s, gs_networkAgentONo, peers); },
         gs_networkAgentONo, {3, 1}, 0, ""},
        {"GetMacAddress",
         [&](OcaSessionID s)
         { return KorvellNetworkProxy::GetMacAddress(s, gs_networkAgentONo, OcaString("10.0.0.5"), text); },
         gs_networkAgentONo, {3, 2}, 1, "00 08 31 30 2E 30 2E 30 2E 35"},
        {"GetLanStatInfo",
         [&](OcaSessionID s) { return KorvellNetworkProxy::GetLanStatInfo(s, gs_networkAgentONo, number); },
         gs_networkAgentONo, {3, 3}, 0, ""},
        {"GetNumOutputChannels",
         [&](OcaSessionID s) { return KorvellNetworkProxy::GetNumOutputChannels(s, gs_networkAgentONo, number); },
         gs_networkAgentONo, {3, 7}, 0, ""},
        {"GetRoleGwy", [&](OcaSessionID s) { return KorvellNetworkProxy::GetRoleGwy(s, gs_networkAgentONo, number); },
         gs_networkAgentONo, {3, 1}, 0, ""},
        {"SetRoleGwy", [&](OcaSessionID s) { return KorvellNetworkProxy::SetRoleGwy(s, gs_networkAgentONo, 2); },
         gs_networkAgentONo, {3, 2}, 1, "00 00 00 02"},
        {"GetGwyPeerInfo",
         [&](OcaSessionID s) { return KorvellNetworkProxy::GetGwyPeerInfo(s, gs_networkAgentONo, peers); },
         gs_networkAgentONo, {3, 3}, 0, ""},
        {"BeginPassiveComponentUpdate",
         [&](OcaSessionID s)
         {
             // Three parameters go out: the component as four bytes, then the address as host text
             // plus a 16-bit port (69 is 00 45), then the file name.
             return KorvellFirmwarerProxy::BeginPassiveComponentUpdate(
                 s, OCACOMPONENT_BOOT_LOADER, Ocp1NetworkAddress(OcaString("10.0.0.9"), 69), OcaString("fw.bin"));
         },
         3, {3, 7}, 3, "00 00 00 0C 00 08 31 30 2E 30 2E 30 2E 39 00 45 00 06 66 77 2E 62 69 6E"},
        {"GetFwRevNo", [&](OcaSessionID s) { return KorvellFirmwarerProxy::GetFwRevNo(s, text); }, 3, {3, 9}, 0, ""},
        {"BoardReset", [](OcaSessionID s) { return KorvellFirmwarerProxy::BoardReset(s); }, 3, {3, 10}, 0, ""},
        {"GetFwUpdStatus", [&](OcaSessionID s) { return KorvellFirmwarerProxy::GetFwUpdStatus(s, a, b, c, d); }, 3,
         {3, 11}, 0, ""},
        {"FactoryDefaultReset", [](OcaSessionID s) { return KorvellFirmwarerProxy::FactoryDefaultReset(s); }, 3,
         {3, 12}, 0, ""},
        {"SetActive",
         [](OcaSessionID s) { return KorvellOcaIdentifyProxy::SetActive(s, gs_identifyONo, true, 3); },
         gs_identifyONo, {5, 2}, 2, "01 00 00 00 03"},
        {"DataExported",
         [&](OcaSessionID s) { return KorvellCtrlrNetworkProxy::DataExported(s, gs_ctrlrNetworkONo, names); },
         gs_ctrlrNetworkONo, {3, 1}, 1, "00 01 00 01 41"},
    };
    for (const Case& c : cases)
    {
        // Labels any failure with the row's name, since every row runs through the same loop body.
        SCOPED_TRACE(c.what);
        // A status answer keeps the outputs out of this check.
        m_bench.Network().AnswerNext(OCASTATUS_NOT_IMPLEMENTED);
        // The call's own status must be exactly the status the network answered.
        EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, c.call(m_bench.Session()));
        const FakeControlNetwork::SentMessage sent(LastSent());
        // Every operation in the table waits for a reply, so each must go out as a command with
        // response.
        EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, sent.type);
        EXPECT_EQ(c.target, sent.targetONo);
        EXPECT_EQ(c.method, Method(sent));
        EXPECT_EQ(c.count, sent.parameterCount);
        EXPECT_EQ(c.hex, ToHex(sent.parameters));
    }
}

TEST_F(KorvellVendorProxiesTest, ResultsReachTheOutputsOnlyOnSuccess)
{
    // Distinct sentinel values show whether any output was written.
    OcaInt32 status(-1), tftRetCode(-2), flashRetCode(-3), percent(-4);
    const auto getStatus = [&]()
    { return KorvellFirmwarerProxy::GetFwUpdStatus(m_bench.Session(), status, tftRetCode, flashRetCode, percent); };

    // A failure status must leave all four outputs untouched.
    m_bench.Network().AnswerNext(OCASTATUS_PROCESSING_FAILED);
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, getStatus());
    EXPECT_EQ(std::make_tuple(-1, -2, -3, -4), std::make_tuple(status, tftRetCode, flashRetCode, percent));

    // An OK answer carrying only three of the four integers makes the proxy report a parameter
    // error. None of the outputs is written, so a partial decode never leaks out.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 3, "00 00 00 01 00 00 00 02 00 00 00 03");
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, getStatus());
    EXPECT_EQ(std::make_tuple(-1, -2, -3, -4), std::make_tuple(status, tftRetCode, flashRetCode, percent));

    // A complete reply of four big-endian 32-bit values, the last (00 00 00 64) being 100.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 4, "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 64");
    EXPECT_EQ(OCASTATUS_OK, getStatus());
    EXPECT_EQ(std::make_tuple(1, 2, 3, 100), std::make_tuple(status, tftRetCode, flashRetCode, percent));

    // Blobs of the peer list pass through as the device sent them.
    OcaList<OcaBlob> peers;
    // One parameter: list count 2, then a blob of length 2 holding 0A 0B, then a blob of length 0.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 02 00 02 0A 0B 00 00");
    EXPECT_EQ(OCASTATUS_OK, KorvellNetworkProxy::GetPeerInfo(m_bench.Session(), gs_networkAgentONo, peers));
    ASSERT_EQ(2, peers.GetCount());
    EXPECT_EQ("0A 0B", ToHex(peers.GetItem(0).GetData(), peers.GetItem(0).GetDataSize()));
    EXPECT_EQ(0, peers.GetItem(1).GetDataSize());

    OcaString mac("unchanged");
    // An error status leaves the caller's string output as it was.
    m_bench.Network().AnswerNext(OCASTATUS_BAD_ONO);
    EXPECT_EQ(OCASTATUS_BAD_ONO,
              KorvellNetworkProxy::GetMacAddress(m_bench.Session(), gs_networkAgentONo, OcaString("10.0.0.5"), mac));
    EXPECT_EQ("unchanged", mac.GetString());
}

TEST_F(KorvellVendorProxiesTest, SetTempStateSendsWithoutResponseAndSaysWhetherItLeft)
{
    // The proxy prints its result to standard output, so stdout is captured and compared as text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(OCASTATUS_OK, KorvellOcaMuteProxy::SetTempState(m_bench.Session(), 0x11000300, OCAMUTESTATE_MUTED));
    // Result 1 is printed when the command was handed to the network.
    EXPECT_EQ("\nSet Mute State result = 1", testing::internal::GetCapturedStdout());
    const FakeControlNetwork::SentMessage sent(LastSent());
    // A plain command, not a request with response: the call returns OK without waiting for an
    // answer.
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, sent.type);
    EXPECT_EQ(0x11000300u, sent.targetONo);
    EXPECT_EQ(LevelAndIndex(4, 3), Method(sent));
    EXPECT_EQ(1, sent.parameterCount);
    // One byte for the muted state, sent to method level 4, index 3.
    EXPECT_EQ("01", ToHex(sent.parameters));

    // No network serves the session: the command never leaves, and says so.
    testing::internal::CaptureStdout();
    // Session 77 is not the bench's session, so sending fails, the proxy returns a device error
    // and prints 2.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, KorvellOcaMuteProxy::SetTempState(77, 0x11000300, OCAMUTESTATE_UNMUTED));
    EXPECT_EQ("\nSet Mute State result = 2", testing::internal::GetCapturedStdout());
    // Still only the first message: the failed call put nothing on the fake network.
    EXPECT_EQ(1u, m_bench.Sent().size());
}

// The application's controller-network handler, recording its callbacks.
class CtrlrNetworkHandler : public KorvellCtrlrNetworkProxy::EventHandler
{
public:
    // Registers at object number 0x5200 and records each callback into the notes it is given.
    explicit CtrlrNetworkHandler(CallbackNotes& notes)
        : KorvellCtrlrNetworkProxy::EventHandler(0x5200, false, OcaString("Ctrlr handler")), m_notes(notes)
    {
    }

    // These three callbacks produce the lines checked below, such as "OnLabelChanged 5 00 07
    // <emitter> Desk 1": name, session, context hex, emitter, value and change type.
    NOTE_CALLBACK(OnLabelChanged, const OcaString&)
    NOTE_CALLBACK(OnOwnerChanged, OcaONo)
    NOTE_CALLBACK(OnEndPointListSet, const OcaList<OcaString>&)

    CallbackNotes& m_notes;
};

class KorvellCtrlrNetworkHandlerTest : public ::testing::Test
{
protected:
    // Frees the root block and the device manager after each test, so no state from one test
    // carries into the next.
    void TearDown() override
    {
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // Supplies the log sink whose lines are scanned for warnings.
    ScopedHostInterface m_host;
    CommandRunner m_runner;
    CallbackNotes m_notes;
};

TEST_F(KorvellCtrlrNetworkHandlerTest, EndPointListReachesItsCallbackAndNothingElseDoes)
{
    CtrlrNetworkHandler handler(m_notes);
    const OcaONo E(gs_ctrlrNetworkONo);
    OcaList<OcaString> names;
    names.Add(OcaString("EP1"));
    const std::string namesText(ValueToString(names).GetString());
    // Every malformed or unknown notification must produce this same warning text, naming session
    // 5 and the emitter.
    const std::string invalid("Invalid event data (status = 6, remote ONo = " + std::to_string(E) + ", session = 5)");
    struct Case
    {
        const char* what;
        std::unique_ptr<OcaMessageParameters> parameters;
        std::string callback;
        std::string warning;
    };
    // Every row goes through handler method 3.1 on session 5; only the notification content
    // changes. A row with an empty callback must fire nothing, and one with an empty warning must
    // log nothing.
    Case cases[] = {
        {"3.1, item changed",
         PropertyNotification(ContextBlob("00 07"), E, 3, 1, names, "", OCAPROPERTYCHANGETYPE_ITEM_CHANGED),
         "OnEndPointListSet 5 00 07 " + std::to_string(E) + " " + namesText + " 5", ""},
        {"3.1, empty list",
         PropertyNotification(ContextBlob(""), E, 3, 1, OcaList<OcaString>(), "", OCAPROPERTYCHANGETYPE_ITEM_CHANGED),
         "OnEndPointListSet 5  " + std::to_string(E) + " " + ValueToString(OcaList<OcaString>()).GetString() + " 5",
         ""},
        {"3.2", PropertyNotification(ContextBlob("00 07"), E, 3, 2, names), "", invalid},
        {"3.1 with a byte left over", PropertyNotification(ContextBlob("00 07"), E, 3, 1, names, "00"), "", invalid},
        {"3.1 holding a number", PropertyNotification(ContextBlob("00 07"), E, 3, 1, static_cast<OcaUint32>(7)), "",
         invalid},
        {"2.1, the label", PropertyNotification(ContextBlob("00 07"), E, 2, 1, OcaString("Desk")),
         "OnLabelChanged 5 00 07 " + std::to_string(E) + " Desk 1", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Notes and log are cleared for each row, so each row's expectations see only its own
        // output.
        m_notes.m_lines.clear();
        m_host.Sink().Clear();
        // Even bad event data returns OK; the problem shows only as a logged warning.
        EXPECT_EQ(OCASTATUS_OK, m_runner.RunEncoded(handler, 5, 3, 1, *c.parameters));
        EXPECT_EQ(c.callback.empty() ? std::vector<std::string>() : std::vector<std::string>{c.callback},
                  m_notes.m_lines);
        std::vector<std::string> warnings;
        for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
        {
            if (line.level <= OCA_LOG_LVL_WARNING)
            {
                // MessageOf reduces each kept entry to the message text that is compared with
                // c.warning.
                warnings.push_back(RecordingLogSink::MessageOf(line.text));
            }
        }
        EXPECT_EQ(c.warning.empty() ? std::vector<std::string>() : std::vector<std::string>{c.warning}, warnings);
    }
}

} // namespace
