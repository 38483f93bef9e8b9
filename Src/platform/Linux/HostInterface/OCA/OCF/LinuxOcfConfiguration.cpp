/*
 * Keeps the device's identity and settings in memory and persists them as key=value lines in one
 * text file. Initialize resolves the file's path, taking an absolute name as given and otherwise
 * joining it to the working directory, and then loads the file. A missing or unusable value gets
 * its default, and for most keys that triggers an immediate rewrite. Every setter changes its
 * field and then saves the whole file through a temporary file renamed over the old one, and
 * Terminate saves once more. The serial number is derived on first use from a MAC address, and
 * pre-shared keys are not kept.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfConfiguration.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfMacAddressSource.h"
#include "common/Utilities/OcaAssert.h"
#include "common/Utilities/StringHelpers.h"
#include "common/Utilities/UniqueFile.h"

namespace
{
const UINT64 DEFAULT_MODELGUID = 0;
// These defaults mark missing identity values in what the device reports; a missing key is filled
// with them and written back.
const char* const DEFAULT_MODEL_DESCRIPTION_MANUFACTURER = "err: unknown manf";
const char* const DEFAULT_MODEL_DESCRIPTION_NAME = "err: unknown name";
const char* const DEFAULT_MODEL_DESCRIPTION_VERSION = "err: unknown version";
const char* const DEFAULT_SERIALNUMBER = "err: unknown s/n";
// A missing device name gets this but, unlike most keys, does not trigger a rewrite.
const char* const DEFAULT_DEVICE_NAME = "?";
const char* const DEFAULT_ROLE = "";
const char* const DEFAULT_USERINVENTORYCODE = "";
const char* const DEFAULT_MESSAGE = "";
const bool DEFAULT_ENABLED = true;
const ResetCause DEFAULT_RESET_CAUSE = POWER_ON;
const bool DEFAULT_SECURITY_ENABLED = false;
const char* const DEFAULT_DEVICEREVISIONID = "";

// The key is written only while this is true, so off and absent read back the same.
const bool DEFAULT_ALLOW_REMOTE_ADMINISTRATION = false;

// What the reader trims from both ends of a key and a value.
const char* const TRIMMED_CHARACTERS = " \t\r\n";

// Permissions of a file that did not exist before its first write.
const mode_t NEW_FILE_MODE = 0644;

// getline allocates its buffer with malloc, so the buffer must be released with free.
struct FreeDeleter
{
    void operator()(char* p) const { std::free(p); }
};

// Reads one line of any length without its line feed; false at the end.
bool ReadLine(std::FILE* pFile, std::string& line)
{
    char* raw(nullptr);
    std::size_t capacity(0);
    const ssize_t length(::getline(&raw, &capacity, pFile));
    // Owned before the length check because getline may leave an allocated buffer even when it
    // returns -1 at the end of the file.
    const std::unique_ptr<char, FreeDeleter> owned(raw);
    if (length < 0)
    {
        return false;
    }
    // The copy is bounded by the returned length, so a NUL inside a line is kept rather than
    // ending it.
    line.assign(raw, static_cast<std::size_t>(length));
    return true;
}

// On a miss the value is left untouched, so callers that pass a field directly assign its default
// themselves.
bool FindValue(const std::map<std::string, std::string>& values, const char* key, std::string& value)
{
    std::map<std::string, std::string>::const_iterator found = values.find(key);
    if (values.end() == found)
    {
        return false;
    }
    value = found->second;
    return true;
}

// A decimal number at the start of the value (trailing text is ignored)
// within [minimum, maximum]; logs why not otherwise.
bool ReadNumber(const std::map<std::string, std::string>& values, const char* key, int minimum, int maximum,
                const char* missingText, const char* unusableText, int& number)
{
    std::string value;
    if (!FindValue(values, key, value))
    {
        OCA_LOG_WARNING_PARAMS("%s", missingText);
        return false;
    }
    // %d skips leading blanks and stops at the first non-digit: "3 days" gives 3 and "days" fails;
    // the range check runs only after a successful parse.
    if ((1 != std::sscanf(value.c_str(), "%d", &number)) || (number < minimum) || (number > maximum))
    {
        OCA_LOG_WARNING_PARAMS("%s", unusableText);
        return false;
    }
    return true;
}
}

// A relative name is resolved against the working directory when Initialize runs.
const char* const LinuxOcfConfiguration::CONFIG_FILE_NAME = "OcfConfig.ini";
const char* const LinuxOcfConfiguration::m_allowRemoteAdministrationKey = "AllowRemoteAdministration";
const char* const LinuxOcfConfiguration::m_modelGUIDKey = "ModelGUID";
const char* const LinuxOcfConfiguration::m_deviceNameKey = "DeviceName";
const char* const LinuxOcfConfiguration::m_roleKey = "Role";
const char* const LinuxOcfConfiguration::m_userInventoryCodeKey = "UserInventoryCode";
const char* const LinuxOcfConfiguration::m_messageKey = "Message";
const char* const LinuxOcfConfiguration::m_modelDescriptionManufacturerKey = "ModelDescriptionManufacturer";
const char* const LinuxOcfConfiguration::m_modelDescriptionNameKey = "ModelDescriptionName";
const char* const LinuxOcfConfiguration::m_modelDescriptionVersionKey = "ModelDescriptionVersion";
const char* const LinuxOcfConfiguration::m_enabledKey = "Enabled";
const char* const LinuxOcfConfiguration::m_resetCauseKey = "ResetCause";
const char* const LinuxOcfConfiguration::m_securityEnabledKey = "SecurityEnabled";
const char* const LinuxOcfConfiguration::m_deviceRevisionIDKey = "DeviceRevisionID";
// Written with 0 on every save and never read back.
const char* const LinuxOcfConfiguration::m_numberOfPsksKey = "NumberOfStoredKeys";

// The serial number stays empty until the first GetSerialNumber, and the location until
// Initialize, so SaveConfiguration fails before that.
LinuxOcfConfiguration::LinuxOcfConfiguration()
    : m_deviceModelGUID(DEFAULT_MODELGUID),
      m_modelDescriptionManufacturer(DEFAULT_MODEL_DESCRIPTION_MANUFACTURER),
      m_modelDescriptionName(DEFAULT_MODEL_DESCRIPTION_NAME),
      m_modelDescriptionVersion(DEFAULT_MODEL_DESCRIPTION_VERSION),
      m_deviceSerialNumber(),
      m_deviceName(DEFAULT_DEVICE_NAME),
      m_deviceRole(DEFAULT_ROLE),
      m_deviceUserInventoryCode(DEFAULT_USERINVENTORYCODE),
      m_message(DEFAULT_MESSAGE),
      m_deviceEnabled(DEFAULT_ENABLED),
      m_deviceResetCause(DEFAULT_RESET_CAUSE),
      m_securityEnabled(DEFAULT_SECURITY_ENABLED),
      m_deviceRevisionID(DEFAULT_DEVICEREVISIONID),
      m_allowRemoteAdministration(DEFAULT_ALLOW_REMOTE_ADMINISTRATION),
      m_configFileName(CONFIG_FILE_NAME),
      m_configFileLocation()
{
}

LinuxOcfConfiguration::~LinuxOcfConfiguration()
{
}

// Takes effect at the next Initialize, which is where the path is resolved.
void LinuxOcfConfiguration::SetConfigFileName(const std::string& fileName)
{
    m_configFileName = fileName;
}

bool LinuxOcfConfiguration::Initialize()
{
    // The path comes first: RetrieveConfiguration asserts on it and may save the file.
    if (!InitializeConfigFileLocation())
    {
        OCA_LOG_ERROR("Initialize configuration failed (could not initialize config file location)");
        return false;
    }
    // Succeeds even without a readable file, since every key then falls back to its default.
    RetrieveConfiguration();
    return true;
}

void LinuxOcfConfiguration::Terminate()
{
    // Writes every current value once more; a failure is only logged.
    if (!SaveConfiguration())
    {
        OCA_LOG_ERROR("Terminate configuration failed (could not save configuration)");
    }
}

bool LinuxOcfConfiguration::InitializeConfigFileLocation()
{
    // An absolute name such as /etc/dev/OcfConfig.ini is used as is.
    if ((!m_configFileName.empty()) && ('/' == m_configFileName[0]))
    {
        m_configFileLocation = m_configFileName;
        return true;
    }
    // Cleared so that pathconf reporting no limit, which returns -1 and leaves errno alone, logs
    // code 0 instead of a stale one.
    errno = 0;
    long maxPath = ::pathconf("/", _PC_PATH_MAX);
    if (maxPath <= 0)
    {
        OCA_LOG_ERROR_PARAMS("Determining the maximum path length failed, errorcode=%d", errno);
        return false;
    }
    // One byte more than the limit leaves room for the terminator.
    std::vector<char> directory(static_cast<std::size_t>(maxPath) + 1, '\0');
    if (nullptr == ::getcwd(directory.data(), directory.size()))
    {
        OCA_LOG_ERROR_PARAMS("Could not retrieve the current directory, errorcode=%d", errno);
        return false;
    }
    // Working directory /opt/dev gives /opt/dev/OcfConfig.ini.
    m_configFileLocation = std::string(directory.data()) + "/" + m_configFileName;
    return true;
}

void LinuxOcfConfiguration::RetrieveConfiguration()
{
    OCA_ASSERT(!m_configFileLocation.empty());
    KeyValueMap values;
    UniqueFile file(std::fopen(m_configFileLocation.c_str(), "r"));
    if (!file)
    {
        // With no file every key is absent, so the text defaults below set rewrite and the save at
        // the end creates the file.
        OCA_LOG_WARNING_PARAMS("Could not open configuration file for reading, using defaults, errorcode=%d", errno);
    }
    else
    {
        // Whole lines, however long: a piece of a long value must never be
        // taken for a line of its own.
        std::string line;
        std::string key;
        std::string value;
        while (ReadLine(file.get(), line))
        {
            // Lines that do not split into a key and a value are skipped; a key given twice keeps
            // its last value.
            if (SplitKeyValue(line, '=', key, value))
            {
                values[key] = value;
            }
        }
        // A failed close is logged, but the values already read are kept.
        if (!CloseFile(file))
        {
            OCA_LOG_ERROR_PARAMS("Closing the configuration file failed, errorcode=%d", errno);
        }
    }

    // Set when a default was filled in for a key that must be written back; the model GUID, device
    // name and remote-administration flag never set it.
    bool rewrite = false;
    std::string value;

    // The GUID is read as hexadecimal with an optional 0x prefix: "1A2B" and "0x1A2B" both give
    // 0x1A2B.
    if (!FindValue(values, m_modelGUIDKey, value))
    {
        OCA_LOG_WARNING("Could not find the Model GUID, use the default model GUID");
        m_deviceModelGUID = DEFAULT_MODELGUID;
    }
    else if (1 != std::sscanf(value.c_str(), "%" SCNx64, &m_deviceModelGUID))
    {
        OCA_LOG_WARNING("Could not parse the Model GUID, use the default model GUID");
        m_deviceModelGUID = DEFAULT_MODELGUID;
    }

    // A missing name is not written back, so the file keeps lacking it until a save happens for
    // another reason.
    if (!FindValue(values, m_deviceNameKey, m_deviceName))
    {
        OCA_LOG_WARNING("Cannot find the device name, use the default device name");
        m_deviceName = DEFAULT_DEVICE_NAME;
    }

    struct TextKey
    {
        const char* key;
        std::string* field;
        const char* defaultValue;
        const char* missingText;
    };
    // Each row pairs a key with its field, default and warning, so every text setting is read the
    // same way.
    const TextKey textKeys[] = {
        {m_roleKey, &m_deviceRole, DEFAULT_ROLE, "Could not find the role, use the default role"},
        {m_userInventoryCodeKey, &m_deviceUserInventoryCode, DEFAULT_USERINVENTORYCODE,
         "Could not find the user inventory code, use the default"},
        {m_messageKey, &m_message, DEFAULT_MESSAGE, "Could not find the message, use the default"},
        {m_modelDescriptionManufacturerKey, &m_modelDescriptionManufacturer, DEFAULT_MODEL_DESCRIPTION_MANUFACTURER,
         "Cannot find the model description manufacturer, use the default model description manufacturer"},
        {m_modelDescriptionNameKey, &m_modelDescriptionName, DEFAULT_MODEL_DESCRIPTION_NAME,
         "Cannot find the model description name, use the default model description name"},
        {m_modelDescriptionVersionKey, &m_modelDescriptionVersion, DEFAULT_MODEL_DESCRIPTION_VERSION,
         "Cannot find the model description version, use the default model description version"},
    };
    for (const TextKey& textKey : textKeys)
    {
        // A hit writes the text straight into the field; a miss fills the default and asks for a
        // rewrite.
        if (!FindValue(values, textKey.key, *textKey.field))
        {
            OCA_LOG_WARNING_PARAMS("%s", textKey.missingText);
            *textKey.field = textKey.defaultValue;
            rewrite = true;
        }
    }

    int number = 0;
    // Any integer is accepted and only 0 means off: "2" enables the device.
    if (ReadNumber(values, m_enabledKey, INT_MIN, INT_MAX, "Could not find the Enabled flag, use the default",
                   "Could not parse the Enabled flag, use the default", number))
    {
        m_deviceEnabled = (0 != number);
    }
    else
    {
        m_deviceEnabled = DEFAULT_ENABLED;
        rewrite = true;
    }

    // A number outside the enumeration is as unusable as no number.
    if (ReadNumber(values, m_resetCauseKey, POWER_ON, EXTERNAL_REQUEST, "Could not find the Reset Cause",
                   "Could not parse the Reset Cause", number))
    {
        // Reached only for a number between POWER_ON and EXTERNAL_REQUEST inclusive.
        m_deviceResetCause = static_cast<ResetCause>(number);
    }
    else
    {
        m_deviceResetCause = DEFAULT_RESET_CAUSE;
        rewrite = true;
    }

    // Parsed like Enabled: any nonzero integer turns security on.
    if (ReadNumber(values, m_securityEnabledKey, INT_MIN, INT_MAX,
                   "Could not find the SecurityEnabled flag, use the default",
                   "Could not parse the SecurityEnabled flag, use the default", number))
    {
        m_securityEnabled = (0 != number);
    }
    else
    {
        m_securityEnabled = DEFAULT_SECURITY_ENABLED;
        rewrite = true;
    }

    // Unlike the device name, a missing revision ID is written back with its default.
    if (!FindValue(values, m_deviceRevisionIDKey, m_deviceRevisionID))
    {
        OCA_LOG_WARNING("Could not find the device revision ID, use the default");
        m_deviceRevisionID = DEFAULT_DEVICEREVISIONID;
        rewrite = true;
    }

    // Optional: absent means off, and it is written back only when on.
    m_allowRemoteAdministration = DEFAULT_ALLOW_REMOTE_ADMINISTRATION;
    // Neither an absent nor an unparsable value asks for a rewrite.
    if (FindValue(values, m_allowRemoteAdministrationKey, value))
    {
        if (1 == std::sscanf(value.c_str(), "%d", &number))
        {
            // Only 1 turns it on; "2" parses but reads as off.
            m_allowRemoteAdministration = (1 == number);
        }
        else
        {
            OCA_LOG_WARNING("Could not parse the AllowRemoteAdministration flag, use the default");
        }
    }

    if (rewrite)
    {
        // A failed save leaves the values in memory in use; the file is tried again at the next
        // save.
        static_cast<void>(SaveConfiguration());
    }
}

// Writes every key in a fixed order and stops at the first write that fails, leaving the rest
// unwritten; SaveConfiguration then discards the temporary file.
bool LinuxOcfConfiguration::WriteLines(std::FILE* pFile)
{
    // Uppercase hex without a prefix, which the %x parse on reading accepts.
    if (std::fprintf(pFile, "%s=%" PRIX64 "\n", m_modelGUIDKey, m_deviceModelGUID) < 0)
    {
        OCA_LOG_ERROR_PARAMS("Could not write the Model GUID, errorcode=%d", errno);
        return false;
    }
    struct TextLine
    {
        const char* key;
        const std::string* value;
        const char* failureText;
    };
    const TextLine firstTexts[] = {
        {m_deviceNameKey, &m_deviceName, "Could not write the Node Name, errorcode=%d"},
        {m_roleKey, &m_deviceRole, "Could not write the Role, errorcode=%d"},
        {m_userInventoryCodeKey, &m_deviceUserInventoryCode, "Could not write the User Inventory Code, errorcode=%d"},
        {m_messageKey, &m_message, "Could not write the Message, errorcode=%d"},
        {m_modelDescriptionManufacturerKey, &m_modelDescriptionManufacturer,
         "Could not write the Model Description Manufacturer, errorcode=%d"},
        {m_modelDescriptionNameKey, &m_modelDescriptionName, "Could not write the Model Description Name, errorcode=%d"},
        {m_modelDescriptionVersionKey, &m_modelDescriptionVersion,
         "Could not write the Model Description Version, errorcode=%d"},
    };
    for (const TextLine& line : firstTexts)
    {
        if (std::fprintf(pFile, "%s=%s\n", line.key, line.value->c_str()) < 0)
        {
            OCA_LOG_ERROR_PARAMS(line.failureText, errno);
            return false;
        }
    }
    struct NumberLine
    {
        const char* key;
        int value;
        const char* failureText;
    };
    // Flags are written as 1 or 0 and the reset cause as its integer value, all read back by
    // ReadNumber.
    const NumberLine numbers[] = {
        {m_enabledKey, m_deviceEnabled ? 1 : 0, "Could not write the Enabled flag, errorcode=%d"},
        {m_resetCauseKey, static_cast<int>(m_deviceResetCause), "Could not write the Reset Cause, errorcode=%d"},
        {m_securityEnabledKey, m_securityEnabled ? 1 : 0, "Could not write the SecurityEnabled flag, errorcode=%d"},
    };
    for (const NumberLine& line : numbers)
    {
        if (std::fprintf(pFile, "%s=%d\n", line.key, line.value) < 0)
        {
            OCA_LOG_ERROR_PARAMS(line.failureText, errno);
            return false;
        }
    }
    if (std::fprintf(pFile, "%s=%s\n", m_deviceRevisionIDKey, m_deviceRevisionID.c_str()) < 0)
    {
        OCA_LOG_ERROR_PARAMS("Could not write the Device Revision ID, errorcode=%d", errno);
        return false;
    }
    // Always 0, matching GetPsk and AddPsk, which keep no keys.
    if (std::fprintf(pFile, "%s=%u\n", m_numberOfPsksKey, 0u) < 0)
    {
        return false;
    }
    // Written only when on; off drops the key, which reads back as off.
    if (m_allowRemoteAdministration &&
        (std::fprintf(pFile, "%s=%d\n", m_allowRemoteAdministrationKey, 1) < 0))
    {
        OCA_LOG_ERROR_PARAMS("Could not write the AllowRemoteAdministration flag, errorcode=%d", errno);
        return false;
    }
    return true;
}

bool LinuxOcfConfiguration::SaveConfiguration()
{
    // There is no path before Initialize, so nothing is written.
    if (m_configFileLocation.empty())
    {
        return false;
    }
    // Written to a new file of its own next to the old one and renamed over
    // it: a reader sees the old or the new file, never a mix, a crash never
    // leaves a cut identity behind, and no fixed temporary name exists that
    // a link planted in the folder could redirect.
    std::string temporary(m_configFileLocation + ".XXXXXX");
    // mkstemp replaces the six X in place and creates the file with owner-only permissions, so the
    // string must be writable and the mode is set below.
    const int fd(::mkstemp(&temporary[0]));
    if (fd < 0)
    {
        OCA_LOG_ERROR_PARAMS("Could not open configuration file for writing, errorcode=%d", errno);
        return false;
    }
    struct stat existing;
    // The old file's permission bits carry over; a first save gets 0644.
    const mode_t mode((0 == ::stat(m_configFileLocation.c_str(), &existing)) ? (existing.st_mode & 07777)
                                                                            : NEW_FILE_MODE);
    // A failed chmod is ignored, and the file then keeps the mode mkstemp gave it.
    static_cast<void>(::fchmod(fd, mode));
    UniqueFile file(::fdopen(fd, "w"));
    if (!file)
    {
        OCA_LOG_ERROR_PARAMS("Could not open configuration file for writing, errorcode=%d", errno);
        // fdopen failed, so no FILE owns the descriptor and it is closed here.
        static_cast<void>(::close(fd));
        static_cast<void>(::unlink(temporary.c_str()));
        return false;
    }
    bool written = WriteLines(file.get());
    // fsync runs before the rename so the new contents are on storage before they replace the old
    // file.
    if (written && ((0 != std::fflush(file.get())) || (0 != ::fsync(::fileno(file.get())))))
    {
        OCA_LOG_ERROR_PARAMS("Could not flush the configuration file, errorcode=%d", errno);
        written = false;
    }
    // A close error is logged only if nothing failed before, so one failure gives one log line.
    if (!CloseFile(file) && written)
    {
        OCA_LOG_ERROR_PARAMS("Closing the configuration file failed, errorcode=%d", errno);
        written = false;
    }
    // The temporary sits in the same directory, so rename replaces the file in one step.
    if (written && (0 != std::rename(temporary.c_str(), m_configFileLocation.c_str())))
    {
        OCA_LOG_ERROR_PARAMS("Could not replace the configuration file, errorcode=%d", errno);
        written = false;
    }
    if (!written)
    {
        // Any failure removes the temporary so no stray copies pile up next to the file.
        static_cast<void>(::unlink(temporary.c_str()));
    }
    return written;
}

// Always false: this platform stores no pre-shared keys.
bool LinuxOcfConfiguration::AddPsk(const std::string& /*identity*/, const UINT8* /*key*/, UINT16 /*keyLength*/)
{
    // No key store on this platform; the key bytes are not kept or logged.
    return false;
}

bool LinuxOcfConfiguration::RemovePsk(const std::string& /*identity*/, const UINT8* /*key*/, UINT16 /*keyLength*/)
{
    return false;
}

UINT16 LinuxOcfConfiguration::GetPsk(const std::string& /*identity*/, UINT8* /*buffer*/, UINT16 /*bufferSize*/)
{
    // Zero bytes: no key is ever found.
    return 0;
}

bool LinuxOcfConfiguration::GetModelGUID(UINT32& mnfrCode, UINT32& modelCode)
{
    // Bits 32 to 55 form the manufacturer code and the low 32 bits the model code, and the top
    // byte is dropped: 0xFF123456000000AB gives 0x123456 and 0xAB.
    mnfrCode = static_cast<UINT32>((m_deviceModelGUID >> 32) & 0xFFFFFFu);
    modelCode = static_cast<UINT32>(m_deviceModelGUID & 0xFFFFFFFFu);
    return true;
}

bool LinuxOcfConfiguration::GetModelDescription(std::string& manufacturer, std::string& name, std::string& version)
{
    manufacturer = m_modelDescriptionManufacturer;
    name = m_modelDescriptionName;
    version = m_modelDescriptionVersion;
    return true;
}

const std::string& LinuxOcfConfiguration::GetSerialNumber()
{
    // Derived once and cached, including the fallback text, so a later call never retries the MAC
    // lookup.
    if (m_deviceSerialNumber.empty())
    {
        UINT8 macAddress[6] = {0, 0, 0, 0, 0, 0};
        UINT32 nrInterfaces = 0;
        if (OcfMacAddressSource::GetMacAddress(macAddress, nrInterfaces))
        {
            UINT64 value = 0;
            for (UINT8 byte : macAddress)
            {
                // Bytes 01 02 03 04 05 06 build 0x010203040506, printed as 0000010203040506.
                value = (value << 8) | byte;
            }
            // 16 hex digits and the terminator.
            char text[17];
            std::snprintf(text, sizeof(text), "%016" PRIX64, value);
            m_deviceSerialNumber = text;
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Unable to retrieve the MAC address of a network interface (%u interfaces found)",
                                   static_cast<unsigned>(nrInterfaces));
            m_deviceSerialNumber = DEFAULT_SERIALNUMBER;
        }
    }
    return m_deviceSerialNumber;
}

const std::string& LinuxOcfConfiguration::GetDeviceName()
{
    return m_deviceName;
}

// Refused text leaves the field unchanged; accepted text is stored in memory first, so it stays
// even when the save fails and false is returned.
bool LinuxOcfConfiguration::SetTextValue(std::string& field, const std::string& value, const char* refusedText,
                                         const char* failureText)
{
    if (!IsStorableText(value))
    {
        OCA_LOG_ERROR_PARAMS("%s", refusedText);
        return false;
    }
    field = value;
    return SaveOrLog(failureText);
}

// Accepts empty text; otherwise "ab" passes, while " ab" or a text with a line break is refused.
// The three-character set is built with its length so that the NUL is included.
bool LinuxOcfConfiguration::IsStorableText(const std::string& value) const
{
    // A line break or NUL would end the line early and could add keys of its
    // own to the file; blanks at either end would be trimmed on reading.
    if (std::string::npos != value.find_first_of(std::string("\r\n\0", 3)))
    {
        return false;
    }
    return value.empty() ||
           ((std::string::npos == std::string(TRIMMED_CHARACTERS).find(value.front())) &&
            (std::string::npos == std::string(TRIMMED_CHARACTERS).find(value.back())));
}

bool LinuxOcfConfiguration::GetAllowRemoteAdministration()
{
    return m_allowRemoteAdministration;
}

// Every setter saves the whole file, not only its own key.
bool LinuxOcfConfiguration::SaveOrLog(const char* failureText)
{
    if (!SaveConfiguration())
    {
        OCA_LOG_ERROR_PARAMS("%s", failureText);
        return false;
    }
    return true;
}

bool LinuxOcfConfiguration::SetDeviceName(const std::string& name)
{
    return SetTextValue(m_deviceName, name,
                        "Set device name refused (the name cannot be stored as given)",
                        "Set device name failed (could not persistently store the name)");
}

const std::string& LinuxOcfConfiguration::GetRole()
{
    return m_deviceRole;
}

bool LinuxOcfConfiguration::SetRole(const std::string& role)
{
    return SetTextValue(m_deviceRole, role, "Set role refused (the role cannot be stored as given)",
                        "Set role failed (could not persistently store the role)");
}

const std::string& LinuxOcfConfiguration::GetUserInventoryCode()
{
    return m_deviceUserInventoryCode;
}

bool LinuxOcfConfiguration::SetUserInventoryCode(const std::string& code)
{
    return SetTextValue(m_deviceUserInventoryCode, code,
                        "Set user inventory code refused (the uic cannot be stored as given)",
                        "Set user inventory code failed (could not persistently store the uic)");
}

const std::string& LinuxOcfConfiguration::GetMessage()
{
    return m_message;
}

bool LinuxOcfConfiguration::SetMessage(const std::string& message)
{
    return SetTextValue(m_message, message,
                        "Set message refused (the message cannot be stored as given)",
                        "Set message failed (could not persistently store the message)");
}

bool LinuxOcfConfiguration::GetEnabled()
{
    return m_deviceEnabled;
}

// Stored in memory before saving, so it stays set even if the save fails.
bool LinuxOcfConfiguration::SetEnabled(bool enabled)
{
    m_deviceEnabled = enabled;
    return SaveOrLog("Set enabled flag failed (could not persistently store the enabled flag)");
}

ResetCause LinuxOcfConfiguration::GetResetCause()
{
    return m_deviceResetCause;
}

bool LinuxOcfConfiguration::SetResetCause(ResetCause resetCause)
{
    m_deviceResetCause = resetCause;
    return SaveOrLog("Set reset cause failed (could not persistently store the reset cause)");
}

bool LinuxOcfConfiguration::ClearResetCause()
{
    // Sets POWER_ON and saves, like any other setter.
    return SetResetCause(POWER_ON);
}

bool LinuxOcfConfiguration::GetSecurityEnabled()
{
    return m_securityEnabled;
}

bool LinuxOcfConfiguration::SetSecurityEnabled(bool enabled)
{
    m_securityEnabled = enabled;
    return SaveOrLog("Set security enabled flag failed (could not persistently store the enabled flag)");
}

bool LinuxOcfConfiguration::ResetToDefaultSettings()
{
    // Each setter saves on its own, and the chain stops at the first failure, leaving earlier
    // changes applied; device name, revision ID, model values and the remote-administration flag
    // are not touched.
    const bool cleared = SetRole(DEFAULT_ROLE) && SetUserInventoryCode(DEFAULT_USERINVENTORYCODE) &&
                         SetEnabled(DEFAULT_ENABLED) && SetMessage(DEFAULT_MESSAGE) && ClearResetCause() &&
                         SetSecurityEnabled(DEFAULT_SECURITY_ENABLED);
    if (!cleared)
    {
        OCA_LOG_ERROR("Failed to clear the configuration");
        return false;
    }
    // A final save, though each setter above has already saved.
    if (!SaveConfiguration())
    {
        OCA_LOG_ERROR("Failed to save the new configuration");
        return false;
    }
    return true;
}

bool LinuxOcfConfiguration::GetDeviceRevisionID(std::string& id)
{
    id = m_deviceRevisionID;
    return true;
}

bool LinuxOcfConfiguration::SetDeviceRevisionID(const std::string& id)
{
    return SetTextValue(m_deviceRevisionID, id,
                        "Set device revision ID refused (the dri cannot be stored as given)",
                        "Set device revision ID failed (could not persistently store the dri)");
}
