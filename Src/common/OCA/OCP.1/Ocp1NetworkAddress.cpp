/*
 * Keeps a host text and a port inside the base network address's blob and decodes them again on
 * every read. The constructor and UpdateBlob encode both fields through Ocp1FieldsBlob, while the
 * getters, CreateFromBase, Unmarshal and ToString all go through GetValuesFromBase. The blob is
 * therefore the only place these values live, and decoding always uses a fresh Ocp1Reader,
 * whatever reader carried the address itself.
 */
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Ocp1FieldsBlob.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/Utilities/OcaAssert.h"

Ocp1NetworkAddress::Ocp1NetworkAddress(const OcaString& destHostOrIPAddress, OcaUint16 port)
    : OcaNetworkAddress()
{
    UpdateBlob(destHostOrIPAddress, port);
}

OcaString Ocp1NetworkAddress::GetDestHostOrIPAddress() const
{
    OcaString host;
    OcaUint16 port(0);
    // When the blob does not decode, the getter returns an empty host rather than whatever was
    // partly read.
    if (!GetValuesFromBase(*this, host, port))
    {
        return OcaString();
    }
    return host;
}

OcaUint16 Ocp1NetworkAddress::GetPort() const
{
    OcaString host;
    OcaUint16 port(0);
    if (!GetValuesFromBase(*this, host, port))
    {
        // A decoded port of 0 and a failed decode give the same answer here.
        return 0;
    }
    return port;
}

Ocp1NetworkAddress* Ocp1NetworkAddress::CreateFromBase(const OcaNetworkAddress& base)
{
    OcaString host;
    OcaUint16 port(0);
    if (!GetValuesFromBase(base, host, port))
    {
        OCA_LOG_WARNING("Network address not an Ocp1NetworkAddress");
        return nullptr;
    }
    // The host and port are copied into a new blob, so the result shares nothing with base.
    return new Ocp1NetworkAddress(host, port);
}

bool Ocp1NetworkAddress::GetValuesFromBase(const OcaNetworkAddress& base, OcaString& destHostOrIp,
                                           OcaUint16& port)
{
    const Ocp1Reader reader;
    const OcaBlob& blob(base.GetValue());
    // bytesLeft shrinks as each field is read, and the && stops at the first field that fails, so
    // the port is only read after the host succeeds.
    OcaUint32 bytesLeft(blob.GetDataSize());
    const OcaUint8* cursor(blob.GetData());
    return UnmarshalValue<OcaString>(destHostOrIp, bytesLeft, &cursor, reader) &&
           UnmarshalValue<OcaUint16>(port, bytesLeft, &cursor, reader);
}

void Ocp1NetworkAddress::UpdateBlob(const OcaString& destHostOrIPAddress, OcaUint16 port)
{
    SetValue(Ocp1FieldsBlob(destHostOrIPAddress, port));
}

bool Ocp1NetworkAddress::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                   const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The base takes the bytes as they come; the decode after it makes an address of another form
    // fail the whole unmarshal, even though its bytes were consumed.
    if (!OcaNetworkAddress::Unmarshal(bytesLeft, source, reader))
    {
        return false;
    }
    OcaString host;
    OcaUint16 port(0);
    return GetValuesFromBase(*this, host, port);
}

OcaString Ocp1NetworkAddress::ToString() const
{
    OcaString host;
    OcaUint16 port(0);
    static_cast<void>(GetValuesFromBase(*this, host, port));
    OcaString text("host: ");
    text += host;
    text += OcaString(",port: ");
    text += ValueToString<OcaUint16>(port);
    return text;
}
