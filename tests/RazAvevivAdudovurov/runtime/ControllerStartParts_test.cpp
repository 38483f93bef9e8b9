/*
 * Tests three start-up steps of the controller: registering the pre-shared key with a key store,
 * starting the command handler with its two connection delegates, and adding the local
 * event-handler objects to the root block. KeyStore stands in for the Linux configuration. It
 * records every key offered to it, can answer lookups from a map, and can refuse additions. Shows
 * and Everything search captured stdout and the log sink for a key in raw or hex form. The handler
 * tests use a throw-away handler whose initialisation fails, then the singleton, which must be
 * shut down and freed at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfConfiguration.h"
#include "RazAvevivAdudovurov/runtime/ControllerRuntime.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaLocalEventHandlers.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{
// A key store in memory that may refuse every key.
class KeyStore : public LinuxOcfConfiguration
{
public:
    // Appends "identity=key" with the key bytes taken verbatim, even when refusing, so a test can
    // read back exactly which key was offered; the return value only reflects m_refuse.
    bool AddPsk(const std::string& identity, const UINT8* key, UINT16 keyLength) override
    {
        m_added.push_back(identity + "=" + std::string(reinterpret_cast<const char*>(key), keyLength));
        return !m_refuse;
    }

    // Copies at most bufferSize bytes but returns the full stored length, so a caller can tell a
    // stored key from a truncated one; for example "short" with a 16-byte buffer copies 5 bytes
    // and returns 5. An unknown identity returns 0 and leaves the buffer untouched.
    UINT16 GetPsk(const std::string& identity, UINT8* buffer, UINT16 bufferSize) override
    {
        const std::map<std::string, std::string>::const_iterator stored(m_stored.find(identity));
        if (m_stored.end() == stored)
        {
            return 0;
        }
        const std::size_t copied(std::min<std::size_t>(bufferSize, stored->second.size()));
        std::copy(stored->second.begin(), stored->second.begin() + copied, buffer);
        return static_cast<UINT16>(stored->second.size());
    }

    // Identity to key text, read by GetPsk; left empty, the store has no setting at all.
    std::map<std::string, std::string> m_stored;
    // Every AddPsk call in order, refused ones included.
    std::vector<std::string> m_added;
    // When set, AddPsk reports failure after still recording the key.
    bool m_refuse = false;
};

// The key in every form it could take in a text.
bool Shows(const std::string& text, const std::string& key)
{
    // The key is looked for in four forms: raw text, ToHex output, the same in lower case, and
    // lower-case hex pairs with no separators. A key logged in any of them is found.
    const std::vector<std::uint8_t> bytes(key.begin(), key.end());
    // Lower-case copy of ToHex's output, keeping whatever separators ToHex puts between bytes.
    std::string lower(ToHex(bytes));
    for (char& c : lower)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Two lower-case hex digits per byte, run together; the three-byte buffer leaves room for
    // snprintf's terminator, and a byte 0x4B adds "4b".
    std::string packed;
    for (std::uint8_t byte : bytes)
    {
        char two[3];
        std::snprintf(two, sizeof(two), "%02x", byte);
        packed += two;
    }
    return (std::string::npos != text.find(key)) || (std::string::npos != text.find(ToHex(bytes))) ||
           (std::string::npos != text.find(lower)) || (std::string::npos != text.find(packed));
}

// Joins the sink's recorded lines, each ended by a newline, so a single search covers the whole
// log.
std::string Everything(const RecordingLogSink& sink)
{
    std::string text;
    for (const std::string& line : sink.Texts())
    {
        text += line + "\n";
    }
    return text;
}
} // namespace

// Three cases share one host interface: a stored key of full length, a missing or short one, and a
// store that refuses. In none of them may the key appear on stdout or in the log.
TEST(ControllerStartTest, ThePreSharedKeyIsTheStoredSettingOrRandomAndNeverShown)
{
    ScopedHostInterface host;
    const std::string setting("Kx7#p2Qa9Z");
    // The setting must be exactly QUENTA_PSK_LENGTH long; otherwise RegisterPsk would treat it
    // like the short one below.
    ASSERT_EQ(static_cast<std::size_t>(QUENTA_PSK_LENGTH), setting.size());

    // A stored key of the full length is the key.
    KeyStore stored;
    stored.m_stored["Quenta"] = setting;
    testing::internal::CaptureStdout();
    // RegisterPsk looks up the "Quenta" identity and adds the stored value back under it, printing
    // nothing.
    RegisterPsk(stored);
    std::string printed(testing::internal::GetCapturedStdout());
    EXPECT_EQ((std::vector<std::string>{"Quenta=" + setting}), stored.m_added);
    EXPECT_EQ("", printed);
    EXPECT_FALSE(Shows(Everything(host.Sink()), setting));

    // Without one (or with a shorter one) every run draws a key of its own.
    std::vector<std::string> drawn;
    // An empty string leaves the store with no setting, and "short" stores one below full length;
    // both must lead to a drawn key.
    for (const char* shorter : {"", "short"})
    {
        KeyStore store;
        if ('\0' != *shorter)
        {
            store.m_stored["Quenta"] = shorter;
        }
        testing::internal::CaptureStdout();
        RegisterPsk(store);
        printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(1u, store.m_added.size());
        // Dropping the "Quenta=" prefix (7 characters) leaves the key bytes as AddPsk received
        // them.
        const std::string key(store.m_added[0].substr(std::string("Quenta=").size()));
        ASSERT_EQ(static_cast<std::size_t>(QUENTA_PSK_LENGTH), key.size());
        EXPECT_NE(std::string(QUENTA_PSK_LENGTH, '\0'), key);
        EXPECT_EQ("", printed);
        EXPECT_FALSE(Shows(Everything(host.Sink()), key));
        drawn.push_back(key);
    }
    // The two runs must draw different keys, which rules out a fixed fallback key.
    EXPECT_NE(drawn[0], drawn[1]);

    // A store that refuses the key says so, without the key.
    KeyStore refusing;
    refusing.m_stored["Quenta"] = setting;
    // The store holds a valid setting but refuses it, so only the failure path is exercised.
    refusing.m_refuse = true;
    testing::internal::CaptureStdout();
    RegisterPsk(refusing);
    printed = testing::internal::GetCapturedStdout();
    // The message is printed exactly, with no trailing newline.
    EXPECT_EQ("The PSK was not added: key with same identity already exists", printed);
    // Stdout and the log are searched together for the setting.
    EXPECT_FALSE(Shows(printed + Everything(host.Sink()), setting));
}

namespace
{
// The controller's command handler with an initialisation that fails.
OcaObjectDirectory gs_objects;

// Built on a directory of its own rather than as the singleton, so the test can create and destroy
// it within a scope; its Initialize always fails.
class RefusingCommandHandler : public OcaCommandHandlerController
{
public:
    RefusingCommandHandler() : OcaCommandHandlerController(gs_objects) {}
    OcaBoolean Initialize(OcaUint32 /*maxLocalBufferSize*/) override { return static_cast<OcaBoolean>(false); }
};

// These delegates do nothing. Only their addresses matter, as the identities that the register and
// unregister calls check.
class NoteEstablished : public OcaCommandHandler::IConnectionEstablishedDelegate
{
public:
    void OnConnectionEstablished(OcaSessionID /*sessionID*/) override {}
};

class NoteLost : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    void OnConnectionLost(OcaSessionID /*sessionID*/) override {}
};
} // namespace

// After a failed start, the handler must keep neither delegate; after a successful one, it must
// keep both.
TEST(ControllerStartTest, AHandlerThatCannotBeInitialisedKeepsNeitherDelegate)
{
    ScopedHostInterface host;
    NoteEstablished established;
    NoteLost lost;
    {
        RefusingCommandHandler handler;
        testing::internal::CaptureStdout();
        // A refused Initialize makes StartCommandHandler return false and print its message.
        EXPECT_FALSE(StartCommandHandler(handler, established, lost));
        EXPECT_EQ("\n*** CommandHandlerController could not be initialized ***",
                  testing::internal::GetCapturedStdout());
        // Both slots are free again: others can be registered.
        NoteEstablished other;
        NoteLost otherLost;
        EXPECT_TRUE(handler.RegisterConnectionEstablishedEventHandler(&other));
        EXPECT_TRUE(handler.RegisterConnectionLostEventHandler(&otherLost));
        // Unregistering the original delegates fails, so the failed start took them back rather
        // than leaving them beside the new ones.
        EXPECT_FALSE(handler.UnregisterConnectionEstablishedEventHandler(&established));
        EXPECT_FALSE(handler.UnregisterConnectionLostEventHandler(&lost));
        EXPECT_TRUE(handler.UnregisterConnectionEstablishedEventHandler(&other));
        EXPECT_TRUE(handler.UnregisterConnectionLostEventHandler(&otherLost));
    }

    // A handler that starts keeps both until the stop takes them back.
    OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(StartCommandHandler(handler, established, lost));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    // These unregister calls succeed only because the successful start left both delegates
    // registered.
    EXPECT_TRUE(handler.UnregisterConnectionEstablishedEventHandler(&established));
    EXPECT_TRUE(handler.UnregisterConnectionLostEventHandler(&lost));
    handler.Shutdown();
    OcaCommandHandlerController::FreeInstance();
}

namespace
{
// One handler object's number paired with the exact stdout line expected when that object is
// refused.
struct HandlerLine
{
    OcaONo objectNumber;
    const char* line;
};

// Each handler object's number and the line printed when it cannot join
// the root block.
const HandlerLine HANDLER_LINES[] = {
    {9500, "\n*** Event handler could not be added to root block: events will not be processed ***"},
    {9984, "\n*** Positive Rail Voltage Event handler could not be added to root block: events will not be processed ***"},
    {9983, "\n*** Angke X Event handler could not be added to root block: events will not be processed ***"},
    {9982, "\n*** Power OK Event handler could not be added to root block: events will not be processed ***"},
    {9981, "\n*** Meter Event handler could not be added to root block: events will not be processed ***"},
    {9980, "\n*** Speaker Info Event handler could not be added to root block: events will not be processed ***"},
    {9979, "\n*** Clip Event handler could not be added to root block: events will not be processed ***"},
    {9978, "\n*** Negative Rail Voltage Event handler could not be added to root block: events will not be processed ***"},
    {9977, "\n*** PDS Meter Event handler could not be added to root block: events will not be processed ***"},
    {9976, "\n*** LAN Status Event handler could not be added to root block: events will not be processed ***"},
    {9975, "\n*** Input Channel Select Event handler could not be added to root block: events will not be processed ***"},
    {9974, "\n*** Input Analog Digital Listener could not be added to root block: events will not be processed ***"},
    {9973, "\n*** DSP OK Event handler could not be added to root block: events will not be processed ***"},
    {9972, "\n*** Gateway Meter Event handler could not be added to root block: events will not be processed ***"},
    {9971, "\n*** Gateway LAN Status Event handler could not be added to root block: events will not be processed ***"},
    {9970, "\n*** Data Exported Event handler could not be added to root block: events will not be processed ***"},
    {9969, "\n*** Gain Changed Event handler could not be added to root block: events will not be processed ***"},
    {9968, "\n*** Delay Changed Event handler could not be added to root block: events will not be processed ***"},
    {9967, "\n*** Mute Changed Event handler could not be added to root block: events will not be processed ***"},
    {9966, "\n*** Metadata Changed Event handler could not be added to root block: events will not be processed ***"},
};
} // namespace

// The stack as the start has it when it adds the handler objects.
typedef Ocp1NetworkTest HandlerObjectsTest;

// Each round, one handler object is put into the root block before AddToRootBlock runs, so only
// its addition fails. Exactly its line is printed, and the other 19 join.
TEST_F(HandlerObjectsTest, AnObjectThatCannotJoinTheRootBlockPrintsItsLineAndTheOthersJoin)
{
    OcaBlock& root(OcaBlock::GetRootBlock());
    // The sizeof ratio gives the table's 20 rows; the table order must match Handler(i).
    for (std::size_t refused(0); refused < sizeof(HANDLER_LINES) / sizeof(HANDLER_LINES[0]); ++refused)
    {
        SCOPED_TRACE(HANDLER_LINES[refused].objectNumber);
        // A fresh set each round, so a refusal in one round cannot affect the next.
        QuentaLocalEventHandlers handlers;
        ASSERT_EQ(20u, handlers.Count());
        // An object that already belongs to a block is refused.
        OcaEventHandler& owned(handlers.Handler(refused));
        ASSERT_EQ(HANDLER_LINES[refused].objectNumber, owned.GetObjectNumber());
        ASSERT_TRUE(root.AddObject(owned));
        testing::internal::CaptureStdout();
        handlers.AddToRootBlock();
        EXPECT_EQ(HANDLER_LINES[refused].line, testing::internal::GetCapturedStdout());
        EXPECT_EQ(19u, handlers.AddedCount());
        for (std::size_t i(0); i < handlers.Count(); ++i)
        {
            // This holds for the refused index too, because the root already holds that very
            // object, added by the test.
            EXPECT_EQ(&handlers.Handler(i), root.GetObject(HANDLER_LINES[i].objectNumber)) << i;
        }
        // RemoveFromRootBlock leaves the test's own object in place; removing it by hand lets the
        // next round start with none of these numbers in the root block.
        handlers.RemoveFromRootBlock();
        EXPECT_EQ(&owned, root.GetObject(HANDLER_LINES[refused].objectNumber));
        root.RemoveObject(HANDLER_LINES[refused].objectNumber);
    }
}
