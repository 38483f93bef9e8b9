#ifndef LINUX_OCF_CONFIGURATION_H
#define LINUX_OCF_CONFIGURATION_H

#include <cstdio>
#include <map>
#include <string>

#include "common/HostInterface/OCA/OCF/IOcfConfigure.h"

// The device identity in memory, persisted as key=value lines in
// "OcfConfig.ini". Every change rewrites the whole file.
class LinuxOcfConfiguration : public IOcfConfigure
{
public:
    LinuxOcfConfiguration();
    ~LinuxOcfConfiguration() override;

    // A name starting with "/" is a full path; otherwise the file lives in
    // the current directory.
    void SetConfigFileName(const std::string& fileName);

    bool Initialize() override;
    void Terminate() override;
    bool AddPsk(const std::string& identity, const UINT8* key, UINT16 keyLength) override;
    bool RemovePsk(const std::string& identity, const UINT8* key, UINT16 keyLength) override;
    UINT16 GetPsk(const std::string& identity, UINT8* buffer, UINT16 bufferSize) override;
    bool GetModelGUID(UINT32& mnfrCode, UINT32& modelCode) override;
    bool GetModelDescription(std::string& manufacturer, std::string& name, std::string& version) override;
    const std::string& GetSerialNumber() override;
    const std::string& GetDeviceName() override;
    bool SetDeviceName(const std::string& name) override;
    const std::string& GetRole() override;
    bool SetRole(const std::string& role) override;
    const std::string& GetUserInventoryCode() override;
    bool SetUserInventoryCode(const std::string& code) override;
    const std::string& GetMessage() override;
    bool SetMessage(const std::string& message) override;
    bool GetEnabled() override;
    bool SetEnabled(bool enabled) override;
    ResetCause GetResetCause() override;
    bool SetResetCause(ResetCause resetCause) override;
    bool ClearResetCause() override;
    bool GetSecurityEnabled() override;
    bool SetSecurityEnabled(bool enabled) override;
    bool ResetToDefaultSettings() override;
    bool GetDeviceRevisionID(std::string& id) override;
    bool SetDeviceRevisionID(const std::string& id) override;
    // Refuses what the file cannot give back as it was: line breaks, NUL,
    // and blanks at either end (the reader trims them).
    bool IsStorableText(const std::string& value) const override;
    bool GetAllowRemoteAdministration() override;

    static const char* const CONFIG_FILE_NAME;

private:
    LinuxOcfConfiguration(const LinuxOcfConfiguration&) = delete;
    LinuxOcfConfiguration& operator=(const LinuxOcfConfiguration&) = delete;

    typedef std::map<std::string, std::string> KeyValueMap;

    bool InitializeConfigFileLocation();
    void RetrieveConfiguration();
    bool SaveConfiguration();
    bool WriteLines(std::FILE* pFile);
    // Rewrites the file; logs the given text when that fails.
    bool SaveOrLog(const char* failureText);
    // Stores a text value and rewrites the file; a value that cannot be
    // read back unchanged is refused and nothing changes.
    bool SetTextValue(std::string& field, const std::string& value, const char* refusedText,
                      const char* failureText);

    UINT64 m_deviceModelGUID;
    std::string m_modelDescriptionManufacturer;
    std::string m_modelDescriptionName;
    std::string m_modelDescriptionVersion;
    std::string m_deviceSerialNumber;
    std::string m_deviceName;
    std::string m_deviceRole;
    std::string m_deviceUserInventoryCode;
    std::string m_message;
    bool m_deviceEnabled;
    ResetCause m_deviceResetCause;
    bool m_securityEnabled;
    std::string m_deviceRevisionID;
    bool m_allowRemoteAdministration;
    std::string m_configFileName;
    std::string m_configFileLocation;

    static const char* const m_allowRemoteAdministrationKey;
    static const char* const m_modelGUIDKey;
    static const char* const m_deviceNameKey;
    static const char* const m_roleKey;
    static const char* const m_userInventoryCodeKey;
    static const char* const m_messageKey;
    static const char* const m_modelDescriptionManufacturerKey;
    static const char* const m_modelDescriptionNameKey;
    static const char* const m_modelDescriptionVersionKey;
    static const char* const m_enabledKey;
    static const char* const m_resetCauseKey;
    static const char* const m_securityEnabledKey;
    static const char* const m_deviceRevisionIDKey;
    static const char* const m_numberOfPsksKey;
};

#endif // LINUX_OCF_CONFIGURATION_H
