#ifndef IOCF_CONFIGURE_H
#define IOCF_CONFIGURE_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Why the device last started.
enum ResetCause
{
    POWER_ON = 0,
    INTERNAL_ERROR = 1,
    UPGRADE = 2,
    EXTERNAL_REQUEST = 3
};

// The persisted device identity and settings.
class IOcfConfigure
{
public:
    virtual ~IOcfConfigure() {}

    virtual bool Initialize() = 0;
    virtual void Terminate() = 0;
    virtual bool AddPsk(const std::string& identity, const UINT8* key, UINT16 keyLength) = 0;
    virtual bool RemovePsk(const std::string& identity, const UINT8* key, UINT16 keyLength) = 0;
    virtual UINT16 GetPsk(const std::string& identity, UINT8* buffer, UINT16 bufferSize) = 0;
    virtual bool GetModelGUID(UINT32& mnfrCode, UINT32& modelCode) = 0;
    virtual bool GetModelDescription(std::string& manufacturer, std::string& name, std::string& version) = 0;
    virtual const std::string& GetSerialNumber() = 0;
    virtual const std::string& GetDeviceName() = 0;
    virtual bool SetDeviceName(const std::string& name) = 0;
    virtual const std::string& GetRole() = 0;
    virtual bool SetRole(const std::string& role) = 0;
    virtual const std::string& GetUserInventoryCode() = 0;
    virtual bool SetUserInventoryCode(const std::string& code) = 0;
    virtual const std::string& GetMessage() = 0;
    virtual bool SetMessage(const std::string& message) = 0;
    virtual bool GetEnabled() = 0;
    virtual bool SetEnabled(bool enabled) = 0;
    virtual ResetCause GetResetCause() = 0;
    virtual bool SetResetCause(ResetCause resetCause) = 0;
    virtual bool ClearResetCause() = 0;
    virtual bool GetSecurityEnabled() = 0;
    virtual bool SetSecurityEnabled(bool enabled) = 0;
    virtual bool ResetToDefaultSettings() = 0;
    virtual bool GetDeviceRevisionID(std::string& id) = 0;
    virtual bool SetDeviceRevisionID(const std::string& id) = 0;

    // Whether a text setter would keep this value exactly as given, so that
    // it reads back unchanged after a restart. A store that keeps any text
    // need not override it.
    virtual bool IsStorableText(const std::string& /*value*/) const { return true; }
    // Whether sessions other than the local one may change the host itself
    // (network configuration and advertising, shutting a network down,
    // device reset key, locking the whole device). Off unless configured.
    virtual bool GetAllowRemoteAdministration() { return false; }
};

#endif // IOCF_CONFIGURE_H
