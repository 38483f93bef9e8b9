#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

namespace
{
const char* const gs_deviceStateNames[] = {"Operational", "Disabled", "Error", "Initializing", "Updating"};

const char* const gs_subscriptionManagerStateNames[] = {nullptr, "Normal", "EventsDisabled"};
}

OcaString OcaDeviceStateToString(OcaUint16 value)
{
    return OcaBitSetToNamesString(value, gs_deviceStateNames,
                                  sizeof(gs_deviceStateNames) / sizeof(gs_deviceStateNames[0]));
}

template <>
void MarshalValue<OcaSubscriptionManagerState>(const OcaSubscriptionManagerState& value, OcaUint8** destination,
                                               const IOcaWriter& writer)
{
    MarshalValue<OcaUint8>(static_cast<OcaUint8>(value), destination, writer);
}

template <>
bool UnmarshalValue<OcaSubscriptionManagerState>(OcaSubscriptionManagerState& value, OcaUint32& bytesLeft,
                                                 const OcaUint8** source, const IOcaReader& reader)
{
    OcaUint8 byte(0);
    if (!OcaUnmarshalEnumByte(byte, OCASUBSCRIPTIONMANAGERSTATE_NORMAL, OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED,
                              bytesLeft, source, reader))
    {
        return false;
    }
    value = static_cast<OcaSubscriptionManagerState>(byte);
    return true;
}

template <>
OcaUint32 GetSizeValue<OcaSubscriptionManagerState>(const OcaSubscriptionManagerState& value,
                                                    const IOcaWriter& writer)
{
    return GetSizeValue<OcaUint8>(static_cast<OcaUint8>(value), writer);
}

template <>
OcaString ValueToString<OcaSubscriptionManagerState>(const OcaSubscriptionManagerState& value)
{
    return OcaEnumValueToString(static_cast<OcaUint32>(value), gs_subscriptionManagerStateNames,
                                sizeof(gs_subscriptionManagerStateNames) /
                                    sizeof(gs_subscriptionManagerStateNames[0]));
}

template <>
OcaSubscriptionManagerState GetDefaultValue<OcaSubscriptionManagerState>()
{
    return OCASUBSCRIPTIONMANAGERSTATE_NORMAL;
}
