/*
 * Encodes a local response as one status byte followed by its parameter block, and decodes the
 * same layout back. GetSize adds up the same two parts, so a caller can size a buffer before
 * Marshal. Unmarshal resets the handle and status before it reads the parameters.
 */
#include "common/OCA/OCF/LocalMessageResponse.h"

#include "common/Utilities/OcaAssert.h"

LocalMessageResponse::LocalMessageResponse(OcaMessageParameters::Pool& pool)
    : OcaMessageResponse(pool)
{
}

LocalMessageResponse::~LocalMessageResponse()
{
}

void LocalMessageResponse::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    // The status is narrowed to one byte here. GetSize measures the same narrowed value, so the
    // two must stay in step.
    writer.Write(static_cast<OcaUint8>(GetStatus()), destination);
    GetParameters().Marshal(destination, writer);
}

bool LocalMessageResponse::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaStatus status(OCASTATUS_OK);
    bool result((OcaHeader::OCA_MSG_RSP == GetMessageType()) &&
                UnmarshalValue<OcaStatus>(status, bytesLeft, source, reader));
    // The handle is always reset to 0. On a failed decode the status falls back to OK rather than
    // keeping a value left from an earlier use.
    OcaMessageResponse::WriteParameters(static_cast<OcaUint32>(0), result ? status : OCASTATUS_OK);
    if (result)
    {
        result = UnmarshalParameters(bytesLeft, source, reader);
    }
    return result;
}

OcaUint32 LocalMessageResponse::GetSize(const IOcaWriter& writer) const
{
    return writer.GetSize(static_cast<OcaUint8>(GetStatus())) + GetParameters().GetSize(writer);
}
