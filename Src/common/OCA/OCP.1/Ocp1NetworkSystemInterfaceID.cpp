/*
 * Packs one network interface's description into the two blobs of the base system interface ID.
 * The IP address text goes in the network address blob, and the index and remaining parameters go
 * in the interface handle blob, in a fixed order. The anonymous InterfaceValues struct gathers
 * every field, so that the constructors, getters, CreateFromBase, Unmarshal and ToString share one
 * decode through GetValuesFromBase. Each getter decodes both blobs in full and picks a single
 * field, so reading several fields costs several full decodes.
 */
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Ocp1FieldsBlob.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/Utilities/OcaAssert.h"

namespace
{

// Every field of one interface, decoded or to be encoded, starting at the
// defaults that a getter answers when the blobs do not decode.
struct InterfaceValues
{
    // These initialisers are both what the default constructor encodes and what a getter returns
    // when decoding fails.
    OcaUint32 interfaceIndex = 0;
    OcaString ipAddress;
    OcaUint8 subnetMaskLength = 0;
    OcaString defaultGateway;
    OcaString dnsServer;
    OcaString dnsDomainName;
    OcaBoolean linkUp = false;
    OcaUint64 adapterSpeed = 0;
    Ocp1IPParametersType ipParametersType = OCP1IPPARAMETERS_TYPE_UNKNOWN;
    OcaBlobFixedLen<6> macAddress;

    // Fills the fields in place; on failure, the fields decoded before the failing one keep their
    // new values.
    bool Decode(const OcaNetworkSystemInterfaceID& base)
    {
        return Ocp1NetworkSystemInterfaceID::GetValuesFromBase(
            base, interfaceIndex, ipAddress, subnetMaskLength, defaultGateway, dnsServer,
            dnsDomainName, linkUp, adapterSpeed, ipParametersType, macAddress);
    }
};

// The field of a decoded ID, or its default when the blobs do not decode.
template <typename T>
T gs_DecodedOrDefault(const OcaNetworkSystemInterfaceID& id, T InterfaceValues::*field)
{
    InterfaceValues values;
    // A fresh InterfaceValues supplies the fallback, not the partly decoded copy. For example, if
    // the handle blob fails after the index, GetInterfaceIndex still answers 0 rather than the
    // decoded index.
    return values.Decode(id) ? values.*field : InterfaceValues().*field;
}

} // namespace

Ocp1NetworkSystemInterfaceID::Ocp1NetworkSystemInterfaceID()
    : OcaNetworkSystemInterfaceID()
{
    // Encoding the defaults makes a default-constructed ID decode successfully, so its getters
    // reach their values through the normal decode path.
    const InterfaceValues defaults;
    UpdateBlob(defaults.interfaceIndex, defaults.ipAddress, defaults.subnetMaskLength,
               defaults.defaultGateway, defaults.dnsServer, defaults.dnsDomainName,
               defaults.linkUp, defaults.adapterSpeed, defaults.ipParametersType,
               defaults.macAddress);
}

Ocp1NetworkSystemInterfaceID::Ocp1NetworkSystemInterfaceID(
    OcaUint32 interfaceIndex, const OcaString& ipAddress, OcaUint8 subnetMaskLength,
    const OcaString& defaultGateway, const OcaString& dnsServer, const OcaString& dnsDomainName,
    OcaBoolean linkUp, OcaUint64 adapterSpeed, Ocp1IPParametersType ipParametersType,
    const OcaBlobFixedLen<6>& macAddress)
    : OcaNetworkSystemInterfaceID()
{
    UpdateBlob(interfaceIndex, ipAddress, subnetMaskLength, defaultGateway, dnsServer,
               dnsDomainName, linkUp, adapterSpeed, ipParametersType, macAddress);
}

OcaUint32 Ocp1NetworkSystemInterfaceID::GetInterfaceIndex() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::interfaceIndex);
}

OcaString Ocp1NetworkSystemInterfaceID::GetIPAddress() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::ipAddress);
}

OcaUint8 Ocp1NetworkSystemInterfaceID::GetSubnetMaskLength() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::subnetMaskLength);
}

OcaString Ocp1NetworkSystemInterfaceID::GetDefaultGateway() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::defaultGateway);
}

OcaString Ocp1NetworkSystemInterfaceID::GetDnsServer() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::dnsServer);
}

OcaString Ocp1NetworkSystemInterfaceID::GetDnsDomainName() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::dnsDomainName);
}

Ocp1IPParametersType Ocp1NetworkSystemInterfaceID::GetIPParametersType() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::ipParametersType);
}

OcaBlobFixedLen<6> Ocp1NetworkSystemInterfaceID::GetMacAddress() const
{
    return gs_DecodedOrDefault(*this, &InterfaceValues::macAddress);
}

Ocp1NetworkSystemInterfaceID* Ocp1NetworkSystemInterfaceID::CreateFromBase(
    const OcaNetworkSystemInterfaceID& base)
{
    InterfaceValues values;
    if (!values.Decode(base))
    {
        OCA_LOG_WARNING("Network system interface ID not an Ocp1NetworkSystemInterfaceID.");
        return nullptr;
    }
    // The decoded values are re-encoded into new blobs, and the caller must delete the result.
    return new Ocp1NetworkSystemInterfaceID(
        values.interfaceIndex, values.ipAddress, values.subnetMaskLength, values.defaultGateway,
        values.dnsServer, values.dnsDomainName, values.linkUp, values.adapterSpeed,
        values.ipParametersType, values.macAddress);
}

bool Ocp1NetworkSystemInterfaceID::GetValuesFromBase(
    const OcaNetworkSystemInterfaceID& base, OcaUint32& interfaceIndex, OcaString& ipAddress,
    OcaUint8& subnetMaskLength, OcaString& defaultGateway, OcaString& dnsServers,
    OcaString& dnsDomainName, OcaBoolean& linkUp, OcaUint64& adapterSpeed,
    Ocp1IPParametersType& ipParametersType, OcaBlobFixedLen<6>& macAddress)
{
    const Ocp1Reader reader;

    const OcaBlob& address(base.GetMyNetworkAddress().GetValue());
    OcaUint32 bytesLeft(address.GetDataSize());
    const OcaUint8* cursor(address.GetData());
    // The address blob must hold only the text. A blob holding a host and port in the form
    // Ocp1NetworkAddress uses fails here, because two bytes are left over.
    bool result(UnmarshalValue<OcaString>(ipAddress, bytesLeft, &cursor, reader) &&
                (static_cast<OcaUint32>(0) == bytesLeft));

    const OcaBlob& handle(base.GetSystemInterfaceHandle());
    // The same counter and cursor are reset to walk the second blob; result already carries the
    // first blob's outcome.
    bytesLeft = handle.GetDataSize();
    cursor = handle.GetData();
    // The fields are read in exactly the order UpdateBlob writes them, and changing the order on
    // either side breaks every decode.
    result = result && UnmarshalValue<OcaUint32>(interfaceIndex, bytesLeft, &cursor, reader);
    result = result && UnmarshalValue<OcaUint8>(subnetMaskLength, bytesLeft, &cursor, reader);
    result = result && UnmarshalValue<OcaString>(defaultGateway, bytesLeft, &cursor, reader);
    result = result && UnmarshalValue<OcaString>(dnsServers, bytesLeft, &cursor, reader);
    result = result && UnmarshalValue<OcaString>(dnsDomainName, bytesLeft, &cursor, reader);
    result = result && UnmarshalValue<OcaBoolean>(linkUp, bytesLeft, &cursor, reader);
    result = result && UnmarshalValue<OcaUint64>(adapterSpeed, bytesLeft, &cursor, reader);
    result = result &&
             UnmarshalValue<Ocp1IPParametersType>(ipParametersType, bytesLeft, &cursor, reader);
    result = result && macAddress.Unmarshal(bytesLeft, &cursor, reader);
    return result && (static_cast<OcaUint32>(0) == bytesLeft);
}

void Ocp1NetworkSystemInterfaceID::UpdateBlob(
    OcaUint32 interfaceIndex, const OcaString& ipAddress, OcaUint8 subnetMaskLength,
    const OcaString& defaultGateway, const OcaString& dnsServer, const OcaString& dnsDomainName,
    OcaBoolean linkUp, OcaUint64 adapterSpeed, Ocp1IPParametersType ipParametersType,
    const OcaBlobFixedLen<6>& macAddress)
{
    // The address blob is replaced by a new OcaNetworkAddress that holds only the IP text.
    SetNetworkAddress(OcaNetworkAddress(Ocp1FieldsBlob(ipAddress)));
    SetSystemInterfaceHandle(Ocp1FieldsBlob(interfaceIndex, subnetMaskLength, defaultGateway, dnsServer,
                                            dnsDomainName, linkUp, adapterSpeed, ipParametersType, macAddress));
}

bool Ocp1NetworkSystemInterfaceID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                             const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The decode after the base read makes blobs of another form fail the unmarshal.
    if (!OcaNetworkSystemInterfaceID::Unmarshal(bytesLeft, source, reader))
    {
        return false;
    }
    InterfaceValues values;
    return values.Decode(*this);
}

OcaString Ocp1NetworkSystemInterfaceID::ToString() const
{
    InterfaceValues values;
    // The decode result is ignored, so a failed decode prints partly decoded values rather than
    // the defaults the getters answer.
    static_cast<void>(values.Decode(*this));
    OcaString text("interfaceIndex: ");
    text += ValueToString<OcaUint32>(values.interfaceIndex);
    text += OcaString(",ipAddress: ");
    text += values.ipAddress;
    text += OcaString(",subnetMaskLength: ");
    text += ValueToString<OcaUint8>(values.subnetMaskLength);
    text += OcaString(",defaultGateway: ");
    text += values.defaultGateway;
    text += OcaString(",dnsServers: ");
    text += values.dnsServer;
    text += OcaString(",linkUp: ");
    text += ValueToString<OcaBoolean>(values.linkUp);
    text += OcaString(",adapterSpeed: ");
    text += ValueToString<OcaUint64>(values.adapterSpeed);
    text += OcaString(",ipParametersType: ");
    text += ValueToString<Ocp1IPParametersType>(values.ipParametersType);
    text += OcaString(",macAddress: ");
    text += ValueToMacAddressString(values.macAddress);
    return text;
}
