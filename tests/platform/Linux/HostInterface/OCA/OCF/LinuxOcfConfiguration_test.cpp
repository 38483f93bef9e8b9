/*
 * Tests the file-backed OCF configuration store on Linux. The fixture builds a fresh store on a
 * file in a temporary directory and clears the log first, so every count of log lines covers one
 * load only. Loading parses key=value lines with fallbacks and warnings; every setter and
 * Terminate rewrite the whole file from memory, thirteen keys in a fixed order, plus the
 * remote-administration line when it is on. The tests also check that values which would break
 * their line are refused, that a file is replaced whole through a temporary file, behaviour with
 * no location, pre-shared keys and the MAC-based serial number.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "common/HostInterface/OCA/OCF/OcfMacAddressSource.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfConfiguration.h"
#include "support/ScopedHostInterface.h"
#include "support/TemporaryDirectory.h"

namespace
{
// The exact file written when none exists: every key with its default, in the order every file
// written in these tests uses.
const char* const DEFAULT_FILE =
    "ModelGUID=0\n"
    "DeviceName=?\n"
    "Role=\n"
    "UserInventoryCode=\n"
    "Message=\n"
    "ModelDescriptionManufacturer=err: unknown manf\n"
    "ModelDescriptionName=err: unknown name\n"
    "ModelDescriptionVersion=err: unknown version\n"
    "Enabled=1\n"
    "ResetCause=0\n"
    "SecurityEnabled=0\n"
    "DeviceRevisionID=\n"
    "NumberOfStoredKeys=0\n";

// A complete file in which single lines can be replaced.
std::string FullFile(const std::string& replaceKey = "", const std::string& replacement = "")
{
    std::string file;
    // A valid value for each of the thirteen keys, in the write order, so loading this file and
    // then writing it back leaves the content unchanged.
    const char* lines[] = {"ModelGUID=FA2EE912345678", "DeviceName=Stage left", "Role=MASTER",
                           "UserInventoryCode=UIC-7", "Message=hello", "ModelDescriptionManufacturer=Maker",
                           "ModelDescriptionName=Controller", "ModelDescriptionVersion=1.2.3", "Enabled=1",
                           "ResetCause=3", "SecurityEnabled=0", "DeviceRevisionID=rev A", "NumberOfStoredKeys=0"};
    for (const char* line : lines)
    {
        const std::string text = line;
        // The match must start the line and include the '=', so key "Enabled" skips
        // "SecurityEnabled=0", where find returns 8 rather than 0. An empty replacement drops the
        // line altogether.
        if (!replaceKey.empty() && (0 == text.find(replaceKey + "=")))
        {
            if (!replacement.empty())
            {
                file += replacement + "\n";
            }
        }
        else
        {
            file += text + "\n";
        }
    }
    return file;
}

class LinuxOcfConfigurationTest : public ::testing::Test
{
protected:
    // Trace level, so every message the store logs, down to the lowest level, reaches the sink.
    LinuxOcfConfigurationTest() : m_host(OCA_LOG_LVL_TRACE), m_file(m_directory.File("OcfConfig.ini")) {}

    // A fresh store on m_file, initialised, with the log cleared before.
    LinuxOcfConfiguration& Load()
    {
        // Cleared before the store exists, so tests count only this load's messages.
        m_host.Sink().Clear();
        // The previous store is destroyed here, so a reference returned by an earlier Load dangles
        // once Load is called again.
        m_config = std::make_unique<LinuxOcfConfiguration>();
        m_config->SetConfigFileName(m_file);
        // EXPECT rather than ASSERT, because the helper returns a value; a failed Initialize is
        // recorded and the test goes on.
        EXPECT_TRUE(m_config->Initialize());
        return *m_config;
    }

    std::string FileContent() const
    {
        return TemporaryDirectory::ReadFile(m_file);
    }

    ScopedHostInterface m_host;
    TemporaryDirectory m_directory;
    std::string m_file;
    std::unique_ptr<LinuxOcfConfiguration> m_config;
};
}

TEST_F(LinuxOcfConfigurationTest, NoFileCreatesTheThirteenDefaultLines)
{
    LinuxOcfConfiguration& config = Load();
    EXPECT_EQ(DEFAULT_FILE, FileContent());
    EXPECT_EQ("?", config.GetDeviceName());
    EXPECT_TRUE(config.GetEnabled());
    // ResetCause=0 in the default file is read as POWER_ON.
    EXPECT_EQ(POWER_ON, config.GetResetCause());
    EXPECT_FALSE(config.GetSecurityEnabled());

    const RecordingLogSink& sink = m_host.Sink();
    EXPECT_TRUE(sink.Contains("Warning:"));
    EXPECT_TRUE(sink.Contains(") Could not open configuration file for reading, using defaults, errorcode="));
    // One message for each of twelve keys; NumberOfStoredKeys has none of its own.
    const char* missing[] = {
        "Could not find the Model GUID, use the default model GUID",
        "Cannot find the device name, use the default device name",
        "Could not find the role, use the default role",
        "Could not find the user inventory code, use the default",
        "Could not find the message, use the default",
        "Cannot find the model description manufacturer, use the default model description manufacturer",
        "Cannot find the model description name, use the default model description name",
        "Cannot find the model description version, use the default model description version",
        "Could not find the Enabled flag, use the default",
        "Could not find the Reset Cause",
        "Could not find the SecurityEnabled flag, use the default",
        "Could not find the device revision ID, use the default",
    };
    for (const char* text : missing)
    {
        EXPECT_TRUE(sink.HasMessage(text)) << text;
    }
    // 13 = the open-failure warning + the twelve missing-key messages, so nothing else is logged.
    EXPECT_EQ(13u, sink.Count());
}

TEST_F(LinuxOcfConfigurationTest, ReadsValuesAndWritesBackInItsOwnForm)
{
    // The input covers a lowercase GUID, spaces around key and value with CRLF, a line without
    // '=', a blank line, a repeated key, a value holding '=', Enabled=5 and an unknown key.
    TemporaryDirectory::WriteFile(
        m_file, "ModelGUID=fa2ee912345678\n"
                "  DeviceName = Stage  left \r\n"
                "Role=MASTER\n"
                "no separator here\n"
                "\n"
                "UserInventoryCode=first\n"
                "UserInventoryCode=UIC-7\n"
                "Message=a=b=c\n"
                "ModelDescriptionManufacturer=Maker\n"
                "ModelDescriptionName=Controller\n"
                "ModelDescriptionVersion=1.2.3\n"
                "Enabled=5\n"
                "ResetCause=2\n"
                "SecurityEnabled=1\n"
                "DeviceRevisionID=rev A\n"
                "Unknown=dropped\n");
    LinuxOcfConfiguration& config = Load();
    // None of these irregular lines logs anything.
    EXPECT_EQ(0u, m_host.Sink().Count());
    // Outer whitespace and the CR are trimmed; the double space inside the value stays.
    EXPECT_EQ("Stage  left", config.GetDeviceName());
    EXPECT_EQ("MASTER", config.GetRole());
    // For a repeated key the later line wins.
    EXPECT_EQ("UIC-7", config.GetUserInventoryCode());
    // The line is split at its first '=', so the rest of the value keeps its own '='.
    EXPECT_EQ("a=b=c", config.GetMessage());
    // A nonzero number such as 5 reads as enabled and is written back as 1.
    EXPECT_TRUE(config.GetEnabled());
    EXPECT_EQ(UPGRADE, config.GetResetCause());
    EXPECT_TRUE(config.GetSecurityEnabled());
    std::string manufacturer, name, version, revision;
    EXPECT_TRUE(config.GetModelDescription(manufacturer, name, version));
    EXPECT_EQ("Maker/Controller/1.2.3", manufacturer + "/" + name + "/" + version);
    EXPECT_TRUE(config.GetDeviceRevisionID(revision));
    EXPECT_EQ("rev A", revision);
    UINT32 mnfrCode = 0, modelCode = 0;
    EXPECT_TRUE(config.GetModelGUID(mnfrCode, modelCode));
    // The last eight hex digits give the model code 0x12345678, the six before them the
    // manufacturer 0xFA2EE9.
    EXPECT_EQ(0xFA2EE9u, mnfrCode);
    EXPECT_EQ(0x12345678u, modelCode);

    // Terminate writes the store back: GUID uppercased, values trimmed, one line per key, junk and
    // unknown keys dropped, NumberOfStoredKeys added.
    config.Terminate();
    EXPECT_EQ("ModelGUID=FA2EE912345678\n"
              "DeviceName=Stage  left\n"
              "Role=MASTER\n"
              "UserInventoryCode=UIC-7\n"
              "Message=a=b=c\n"
              "ModelDescriptionManufacturer=Maker\n"
              "ModelDescriptionName=Controller\n"
              "ModelDescriptionVersion=1.2.3\n"
              "Enabled=1\n"
              "ResetCause=2\n"
              "SecurityEnabled=1\n"
              "DeviceRevisionID=rev A\n"
              "NumberOfStoredKeys=0\n",
              FileContent());
}

TEST_F(LinuxOcfConfigurationTest, TopByteOfTheModelGUIDIsKeptButNotInterpreted)
{
    // Sixteen hex digits: the top byte AB, then 000001 as the manufacturer and 00000002 as the
    // model code.
    TemporaryDirectory::WriteFile(m_file, FullFile("ModelGUID", "ModelGUID=ab00000100000002"));
    LinuxOcfConfiguration& config = Load();
    UINT32 mnfrCode = 0, modelCode = 0;
    EXPECT_TRUE(config.GetModelGUID(mnfrCode, modelCode));
    EXPECT_EQ(1u, mnfrCode);
    EXPECT_EQ(2u, modelCode);
    config.Terminate();
    // The top byte survives the rewrite, uppercased, at the start of the file.
    EXPECT_EQ(0u, FileContent().find("ModelGUID=AB00000100000002\n"));
}

TEST_F(LinuxOcfConfigurationTest, UnusableValuesFallBackToDefaults)
{
    struct Case
    {
        const char* key;
        const char* line;
        const char* warning;  // "" when none is expected
        // Whether loading alone changes the file on disk.
        bool rewritten;
    };
    // Unparsable flags and reset causes, including the out-of-range 9 and -1, are repaired in the
    // file; a bad or missing ModelGUID or DeviceName only warns; a missing Role is written back;
    // "Enabled=0 trailing" is taken silently.
    const Case cases[] = {
        {"Enabled", "Enabled=abc", "Could not parse the Enabled flag, use the default", true},
        {"SecurityEnabled", "SecurityEnabled=x1", "Could not parse the SecurityEnabled flag, use the default", true},
        {"ResetCause", "ResetCause=?", "Could not parse the Reset Cause", true},
        {"ResetCause", "ResetCause=9", "Could not parse the Reset Cause", true},
        {"ResetCause", "ResetCause=-1", "Could not parse the Reset Cause", true},
        {"ModelGUID", "ModelGUID=zz", "Could not parse the Model GUID, use the default model GUID", false},
        {"ModelGUID", "", "Could not find the Model GUID, use the default model GUID", false},
        {"DeviceName", "", "Cannot find the device name, use the default device name", false},
        {"Role", "", "Could not find the role, use the default role", true},
        {"Enabled", "Enabled=0 trailing", "", false},
    };
    for (const Case& c : cases)
    {
        // An empty line means the key's line was removed, so the key names the trace.
        SCOPED_TRACE(c.line[0] ? c.line : c.key);
        const std::string original = FullFile(c.key, c.line);
        TemporaryDirectory::WriteFile(m_file, original);
        LinuxOcfConfiguration& config = Load();
        if (c.warning[0] != '\0')
        {
            EXPECT_TRUE(m_host.Sink().HasMessage(c.warning));
            // Exactly one message: the expected warning and nothing more.
            EXPECT_EQ(1u, m_host.Sink().Count());
        }
        else
        {
            EXPECT_EQ(0u, m_host.Sink().Count());
        }
        EXPECT_EQ(c.rewritten, FileContent() != original);
        // Both start at 1, so a sum of 0 shows that both were reset to zero.
        UINT32 mnfrCode = 1, modelCode = 1;
        config.GetModelGUID(mnfrCode, modelCode);
        const std::string key = c.key;
        if (key == "Enabled")
        {
            // After a parse failure the default true applies; in the silent case the leading 0 is
            // taken, giving false.
            EXPECT_EQ(c.warning[0] != '\0', config.GetEnabled());
        }
        else if (key == "SecurityEnabled")
        {
            EXPECT_FALSE(config.GetSecurityEnabled());
        }
        else if (key == "ResetCause")
        {
            EXPECT_EQ(POWER_ON, config.GetResetCause());
            // The repaired file holds the default reset cause.
            EXPECT_NE(std::string::npos, FileContent().find("\nResetCause=0\n"));
        }
        else if (key == "ModelGUID")
        {
            EXPECT_EQ(0u, mnfrCode + modelCode);
        }
        else if (key == "DeviceName")
        {
            EXPECT_EQ("?", config.GetDeviceName());
        }
        else if (key == "Role")
        {
            EXPECT_EQ("", config.GetRole());
        }
    }
}

TEST_F(LinuxOcfConfigurationTest, SettersRewriteTheFile)
{
    // No file exists, so the store starts from the defaults.
    LinuxOcfConfiguration& config = Load();
    EXPECT_TRUE(config.SetDeviceName("Booth"));
    EXPECT_TRUE(config.SetRole("MASTER"));
    EXPECT_TRUE(config.SetUserInventoryCode("U1"));
    EXPECT_TRUE(config.SetMessage("m"));
    EXPECT_TRUE(config.SetEnabled(false));
    EXPECT_TRUE(config.SetResetCause(EXTERNAL_REQUEST));
    EXPECT_TRUE(config.SetSecurityEnabled(true));
    EXPECT_TRUE(config.SetDeviceRevisionID("r2"));
    const std::string written = FileContent();
    // Each setter rewrote the whole file; ResetCause=3 is EXTERNAL_REQUEST.
    EXPECT_EQ("ModelGUID=0\nDeviceName=Booth\nRole=MASTER\nUserInventoryCode=U1\nMessage=m\n"
              "ModelDescriptionManufacturer=err: unknown manf\nModelDescriptionName=err: unknown name\n"
              "ModelDescriptionVersion=err: unknown version\nEnabled=0\nResetCause=3\nSecurityEnabled=1\n"
              "DeviceRevisionID=r2\nNumberOfStoredKeys=0\n",
              written);

    // Same value again: the file is still written (a hand edit is overwritten).
    TemporaryDirectory::WriteFile(m_file, "hand edit\n");
    EXPECT_TRUE(config.SetDeviceName("Booth"));
    // The file is written again from memory, so the hand edit is gone.
    EXPECT_EQ(written, FileContent());

    EXPECT_TRUE(config.ClearResetCause());
    EXPECT_EQ(POWER_ON, config.GetResetCause());

    // Role, inventory code, message, enabled, reset cause and security go back to their defaults;
    // the device name and revision ID keep their set values.
    EXPECT_TRUE(config.ResetToDefaultSettings());
    EXPECT_EQ("ModelGUID=0\nDeviceName=Booth\nRole=\nUserInventoryCode=\nMessage=\n"
              "ModelDescriptionManufacturer=err: unknown manf\nModelDescriptionName=err: unknown name\n"
              "ModelDescriptionVersion=err: unknown version\nEnabled=1\nResetCause=0\nSecurityEnabled=0\n"
              "DeviceRevisionID=r2\nNumberOfStoredKeys=0\n",
              FileContent());
    // No temporary file is left behind.
    EXPECT_EQ("", TemporaryDirectory::ReadFile(m_file + ".tmp"));
}

TEST_F(LinuxOcfConfigurationTest, ValuesThatWouldBreakTheirLineAreRefused)
{
    TemporaryDirectory::WriteFile(m_file, FullFile());
    LinuxOcfConfiguration& config = Load();
    const std::string before = FileContent();
    // Written as it is, the newline would start a second ModelGUID line.
    const std::string injected = std::string("x\nModelGUID=1");
    // Built with length 3 so the embedded NUL stays in the string.
    const std::string values[] = {injected, "x\r", std::string("x\0y", 3)};
    for (const std::string& value : values)
    {
        m_host.Sink().Clear();
        EXPECT_FALSE(config.SetDeviceName(value));
        // A refusal logs at error level.
        EXPECT_TRUE(m_host.Sink().Contains("Error:"));
        EXPECT_FALSE(config.SetRole(value));
        EXPECT_FALSE(config.SetUserInventoryCode(value));
        EXPECT_FALSE(config.SetMessage(value));
        EXPECT_FALSE(config.SetDeviceRevisionID(value));
        // Five refused setters, one message each.
        EXPECT_EQ(5u, m_host.Sink().Count());
    }
    // No refusal changed the file or the values in memory.
    EXPECT_EQ(before, FileContent());
    EXPECT_EQ("Stage left", config.GetDeviceName());
    EXPECT_EQ("MASTER", config.GetRole());
    EXPECT_EQ("hello", config.GetMessage());
}

namespace
{
// The names in a folder.
std::set<std::string> FolderEntries(const std::string& path)
{
    std::set<std::string> names;
    DIR* pDir(::opendir(path.c_str()));
    // A folder that cannot be opened gives an empty set.
    if (nullptr == pDir)
    {
        return names;
    }
    while (dirent* pEntry = ::readdir(pDir))
    {
        const std::string name(pEntry->d_name);
        if ((name != ".") && (name != ".."))
        {
            names.insert(name);
        }
    }
    ::closedir(pDir);
    return names;
}
} // namespace

TEST_F(LinuxOcfConfigurationTest, TextValuesComeBackAsTheyWereOrAreRefused)
{
    struct Case
    {
        std::string value;
        bool storable;
    };
    // Any length, empty text, inner whitespace and '=' come back unchanged; leading or trailing
    // spaces or tabs are refused because reading trims them, and CR, LF and NUL are refused
    // because they would end or cut the line.
    const Case cases[] = {
        // A cut after 2047 characters would have made the tail a key.
        {std::string(2039, 'x') + "ModelGUID=DEADBEEF", true},
        {std::string(2047, 'x') + "Enabled=0", true},
        {std::string(100000, 'z'), true},
        {"", true},
        {"a \t b", true},
        {"x=y=z", true},
        {" leading", false},
        {"trailing ", false},
        {"\tx", false},
        {"x\t", false},
        {"x\r", false},
        {"x\nModelGUID=1", false},
        {std::string("x\0y", 3), false},
    };
    // Written once here; each storable case restores it at the end because its setters changed it.
    TemporaryDirectory::WriteFile(m_file, FullFile());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.substr(0, 30));
        LinuxOcfConfiguration& config = Load();
        // IsStorableText predicts what the setters return.
        EXPECT_EQ(c.storable, config.IsStorableText(c.value));
        const std::string before(FileContent());
        EXPECT_EQ(c.storable, config.SetMessage(c.value));
        EXPECT_EQ(c.storable, config.SetDeviceName(c.value));
        if (!c.storable)
        {
            EXPECT_EQ(before, FileContent());
            continue;
        }
        // A second load rereads the file, so the value must survive a restart.
        LinuxOcfConfiguration& restarted = Load();
        EXPECT_EQ(0u, m_host.Sink().Count());
        EXPECT_TRUE(c.value == restarted.GetMessage());
        EXPECT_TRUE(c.value == restarted.GetDeviceName());
        UINT32 mnfrCode = 0, modelCode = 0;
        // The other keys are intact, so no long value spilled into a key line of its own.
        EXPECT_TRUE(restarted.GetModelGUID(mnfrCode, modelCode));
        EXPECT_EQ(0xFA2EE9u, mnfrCode);
        EXPECT_EQ(0x12345678u, modelCode);
        EXPECT_TRUE(restarted.GetEnabled());
        // Back to the full file for the next case.
        TemporaryDirectory::WriteFile(m_file, FullFile());
    }
}

TEST_F(LinuxOcfConfigurationTest, AReaderDuringTheWriteSeesTheOldOrTheNewFileNeverAMix)
{
    LinuxOcfConfiguration& config = Load();
    // Large enough that a write in place would be seen half done.
    const std::string values[] = {std::string(200000, 'a'), std::string(100000, 'b')};
    // The exact file content after each of the two values: the only states a reader may see.
    std::set<std::string> complete;
    for (const std::string& value : values)
    {
        ASSERT_TRUE(config.SetMessage(value));
        complete.insert(FileContent());
    }
    std::atomic<bool> done(false);
    std::atomic<int> reads(0);
    std::atomic<int> mixed(0);
    std::thread reader([&]() {
        // Keeps reading until the writer is done and at least ten reads were made, so the check
        // runs even if the writes finish quickly.
        while (!done || (reads < 10))
        {
            // Any content matching neither complete file counts as a mixed read.
            if (0 == complete.count(FileContent()))
            {
                ++mixed;
            }
            ++reads;
        }
    });
    // No ASSERT while the reader runs: it must be joined.
    bool stored(true);
    // Stops at the first failure instead of asserting, so the reader is still joined below.
    for (int round(0); stored && (round < 100); ++round)
    {
        // Alternating the values changes the file's size on every write.
        stored = config.SetMessage(values[round % 2]);
    }
    done = true;
    reader.join();
    EXPECT_TRUE(stored);
    EXPECT_EQ(0, mixed);
    EXPECT_LE(10, reads);
}

TEST_F(LinuxOcfConfigurationTest, TheTemporaryFileHasAFreshNameAndALinkInItsPlaceIsNotFollowed)
{
    LinuxOcfConfiguration& config = Load();
    const std::string victim(m_directory.File("victim"));
    TemporaryDirectory::WriteFile(victim, "untouched\n");
    // A symbolic link to another file already sits at the config name plus ".tmp".
    ASSERT_EQ(0, ::symlink(victim.c_str(), (m_file + ".tmp").c_str()));
    ASSERT_TRUE(config.SetMessage("after the link"));
    // The victim is unchanged, so the write did not go through the link.
    EXPECT_EQ("untouched\n", TemporaryDirectory::ReadFile(victim));
    EXPECT_NE(std::string::npos, FileContent().find("\nMessage=after the link\n"));
    // Nothing else is left in the folder.
    EXPECT_EQ((std::set<std::string>{"OcfConfig.ini", "OcfConfig.ini.tmp", "victim"}),
              FolderEntries(m_directory.Path()));
}

TEST_F(LinuxOcfConfigurationTest, RemoteAdministrationIsOffUnlessTheFileSaysOne)
{
    struct Case
    {
        const char* line;
        bool allowed;
        const char* warning;
    };
    // Only the value 1 turns the flag on, with spaces around key and value trimmed; 0 and 2 are
    // off silently, non-numeric text warns, and a key in other letter case is not recognised.
    const Case cases[] = {
        {"", false, ""},
        {"AllowRemoteAdministration=1", true, ""},
        {"AllowRemoteAdministration = 1 ", true, ""},
        {"AllowRemoteAdministration=0", false, ""},
        {"AllowRemoteAdministration=2", false, ""},
        {"AllowRemoteAdministration=yes", false,
         "Could not parse the AllowRemoteAdministration flag, use the default"},
        {"allowremoteadministration=1", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The line is appended after the thirteen keys of the full file.
        TemporaryDirectory::WriteFile(m_file, FullFile() + c.line + "\n");
        LinuxOcfConfiguration& config = Load();
        EXPECT_EQ(c.allowed, config.GetAllowRemoteAdministration());
        EXPECT_EQ((c.warning[0] != '\0') ? 1u : 0u, m_host.Sink().Count());
        if (c.warning[0] != '\0')
        {
            EXPECT_TRUE(m_host.Sink().HasMessage(c.warning));
        }
        // Kept when on; a file without it stays exactly as before.
        ASSERT_TRUE(config.SetRole("MASTER"));
        // When on, the line is written back after NumberOfStoredKeys; otherwise it is not written
        // at all, even when the file held it as 0 or 2.
        EXPECT_EQ(c.allowed ? FullFile() + "AllowRemoteAdministration=1\n" : FullFile(), FileContent());
    }
}

TEST_F(LinuxOcfConfigurationTest, WithoutALocationEverySetterFailsButKeepsTheValue)
{
    // Neither a file name nor Initialize is given, so every write has nowhere to go.
    m_config = std::make_unique<LinuxOcfConfiguration>();
    m_host.Sink().Clear();
    EXPECT_FALSE(m_config->SetDeviceName("n"));
    EXPECT_TRUE(m_host.Sink().HasMessage("Set device name failed (could not persistently store the name)"));
    // The setter failed to persist, yet the value in memory was still changed.
    EXPECT_EQ("n", m_config->GetDeviceName());
    EXPECT_FALSE(m_config->SetEnabled(false));
    EXPECT_TRUE(m_host.Sink().HasMessage("Set enabled flag failed (could not persistently store the enabled flag)"));
    EXPECT_FALSE(m_config->ResetToDefaultSettings());
    EXPECT_TRUE(m_host.Sink().HasMessage("Failed to clear the configuration"));
    m_config->Terminate();
    EXPECT_TRUE(m_host.Sink().HasMessage("Terminate configuration failed (could not save configuration)"));
}

TEST_F(LinuxOcfConfigurationTest, UnwritableFolderReportsTheOpenFailure)
{
    m_config = std::make_unique<LinuxOcfConfiguration>();
    // The folder does not exist; Initialize still returns true and falls back to defaults.
    m_config->SetConfigFileName(m_directory.File("missing-folder/OcfConfig.ini"));
    EXPECT_TRUE(m_config->Initialize());
    m_host.Sink().Clear();
    // Writing fails at the open, which logs the error code, and the setter then logs its own
    // failure.
    EXPECT_FALSE(m_config->SetMessage("m"));
    EXPECT_TRUE(m_host.Sink().Contains(") Could not open configuration file for writing, errorcode="));
    EXPECT_TRUE(m_host.Sink().HasMessage("Set message failed (could not persistently store the message)"));
}

TEST_F(LinuxOcfConfigurationTest, PreSharedKeysAreNeverStored)
{
    LinuxOcfConfiguration& config = Load();
    const UINT8 key[10] = {0x53, 0x45, 0x43, 0x52, 0x45, 0x54, 0x4B, 0x45, 0x59, 0x21};
    m_host.Sink().Clear();
    // Keys are neither added nor removed, GetPsk returns no bytes, and none of these calls logs.
    EXPECT_FALSE(config.AddPsk("identity", key, sizeof(key)));
    EXPECT_FALSE(config.RemovePsk("identity", key, sizeof(key)));
    UINT8 buffer[16] = {};
    EXPECT_EQ(0u, config.GetPsk("identity", buffer, sizeof(buffer)));
    EXPECT_EQ(0u, m_host.Sink().Count());
    // The file written by Terminate still records zero stored keys.
    config.Terminate();
    EXPECT_NE(std::string::npos, FileContent().find("\nNumberOfStoredKeys=0\n"));
    EXPECT_EQ(std::string::npos, FileContent().find("SECRETKEY"));
}

TEST_F(LinuxOcfConfigurationTest, SerialNumberComesFromAMacAddressOnce)
{
    LinuxOcfConfiguration& config = Load();
    m_host.Sink().Clear();
    // Without a lookup result the serial number is a placeholder, and the zero-interface failure
    // is logged.
    EXPECT_EQ("err: unknown s/n", config.GetSerialNumber());
    EXPECT_TRUE(m_host.Sink().HasMessage(
        "Unable to retrieve the MAC address of a network interface (0 interfaces found)"));

    // The injected lookup reports a fixed six-byte address and two interfaces.
    OcfMacAddressSource::SetLookup([](UINT8(&mac)[6], UINT32& nrInterfaces) {
        const UINT8 address[6] = {0x00, 0x1b, 0x2c, 0xaa, 0x0f, 0xe1};
        std::copy(address, address + 6, mac);
        nrInterfaces = 2;
        return true;
    });
    // What the first request gave stays.
    EXPECT_EQ("err: unknown s/n", config.GetSerialNumber());
    LinuxOcfConfiguration fresh;
    // A new store asks the lookup: six bytes give twelve uppercase hex digits, padded on the left
    // with zeros to sixteen, "0000" + "001B2CAA0FE1".
    EXPECT_EQ("0000001B2CAA0FE1", fresh.GetSerialNumber());
    OcfMacAddressSource::SetLookup(nullptr);
    // With the lookup removed, the serial number read first still stands.
    EXPECT_EQ("0000001B2CAA0FE1", fresh.GetSerialNumber());
}
