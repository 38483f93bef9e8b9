// Decodes arbitrary bytes as one of the AES70 data types through the OCP.1
// reader and checks that a decode never reads past its input, that the
// cursor and the byte count move together, and that what decodes encodes to
// as many bytes as it consumed and decodes again to the same encoding.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMember.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVol.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectSearchResult.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPTPSeconds.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"
#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "FuzzSupport.h"

namespace
{
typedef std::vector<OcaUint8> Bytes;

// Decodes through a private cursor and byte count, then checks that the count never grew past the
// input and that the cursor moved exactly as far as the count fell. For example, size 10 with 4
// bytes left means consumed is 6 and the cursor must sit at data + 6. consumed is set even when
// the decode fails.
template <typename T>
bool Decode(T& value, const OcaUint8* data, OcaUint32 size, OcaUint32& consumed)
{
    const Ocp1Reader reader;
    const OcaUint8* cursor(data);
    OcaUint32 bytesLeft(size);
    const bool decoded(UnmarshalValue<T>(value, bytesLeft, &cursor, reader));
    FUZZ_CHECK(bytesLeft <= size);
    FUZZ_CHECK(cursor == data + (size - bytesLeft));
    consumed = size - bytesLeft;
    return decoded;
}

// The buffer is sized by GetSizeValue before marshalling, so the check below aborts whenever the
// predicted size and the bytes MarshalValue actually writes disagree.
template <typename T>
Bytes Encode(const T& value)
{
    const Ocp1Writer writer;
    Bytes bytes(GetSizeValue<T>(value, writer));
    OcaUint8* cursor(bytes.data());
    MarshalValue<T>(value, &cursor, writer);
    FUZZ_CHECK(cursor == bytes.data() + bytes.size());
    return bytes;
}

// sameSize: the encoding is as long as what was consumed. Not so for maps,
// whose decode keeps one item of each key.
template <typename T, bool sameSize = true>
void RoundTrip(const OcaUint8* data, OcaUint32 size)
{
    T value;
    OcaUint32 consumed(0);
    // A refused decode is an ordinary outcome for arbitrary bytes; only values that decode go on
    // to be checked.
    if (!Decode(value, data, size, consumed))
    {
        return;
    }
    const Bytes encoded(Encode(value));
    // For maps the encoding may be shorter: two items with the same key are both consumed, but
    // only one is kept and encoded.
    FUZZ_CHECK(sameSize ? (encoded.size() == consumed) : (encoded.size() <= consumed));
    T again;
    OcaUint32 consumedAgain(0);
    // Decoding the encoding must succeed, consume every byte, and encode again to identical bytes.
    // This makes the encoding a fixed point even when the first decode normalised the input.
    FUZZ_CHECK(Decode(again, encoded.data(), static_cast<OcaUint32>(encoded.size()), consumedAgain));
    FUZZ_CHECK(consumedAgain == encoded.size());
    FUZZ_CHECK(Encode(again) == encoded);
    // Text forms must cope with whatever was decoded.
    static_cast<void>(ValueToString<T>(value));
}

// Every entry takes the bytes after the selector byte and their count.
typedef void (*Target)(const OcaUint8*, OcaUint32);

// The first input byte picks an entry modulo the 47 entries. For example, byte 50 gives 50 % 47 =
// 3, which is OcaFloat64. Inserting or reordering entries changes which type each saved corpus
// input reaches.
const Target gs_targets[] = {
    &RoundTrip<OcaBoolean>,
    &RoundTrip<OcaUint16>,
    &RoundTrip<OcaFloat32>,
    &RoundTrip<OcaFloat64>,
    &RoundTrip<OcaString>,
    &RoundTrip<OcaBlob>,
    &RoundTrip<OcaBlobFixedLen<16> >,
    &RoundTrip<OcaClassID>,
    &RoundTrip<OcaClassIdentification>,
    &RoundTrip<OcaMethodID>,
    &RoundTrip<OcaPropertyID>,
    &RoundTrip<OcaEventID>,
    &RoundTrip<OcaMethod>,
    &RoundTrip<OcaEvent>,
    &RoundTrip<OcaProperty>,
    &RoundTrip<OcaPropertyDescriptor>,
    &RoundTrip<OcaObjectIdentification>,
    &RoundTrip<OcaObjectSearchResult>,
    &RoundTrip<OcaBlockMember>,
    &RoundTrip<OcaManagerDescriptor>,
    &RoundTrip<OcaModelGUID>,
    &RoundTrip<OcaModelDescription>,
    &RoundTrip<OcaVersion>,
    &RoundTrip<OcaNetworkAddress>,
    &RoundTrip<OcaNetworkNodeID>,
    &RoundTrip<OcaNetworkStatistics>,
    &RoundTrip<OcaNetworkSystemInterfaceID>,
    &RoundTrip<OcaPort>,
    &RoundTrip<OcaPortID>,
    &RoundTrip<OcaSignalPath>,
    &RoundTrip<OcaGlobalBlockTypeIdentifier>,
    &RoundTrip<OcaLibVolIdentifier>,
    &RoundTrip<OcaLibVolType>,
    &RoundTrip<OcaLibVolMetadata>,
    &RoundTrip<OcaLibVolData_ParamSet>,
    &RoundTrip<OcaDBr>,
    &RoundTrip<OcaTimePTP>,
    &RoundTrip<OcaPTPSeconds>,
    &RoundTrip<OcaTransferFunction>,
    &RoundTrip<OcaList<OcaString> >,
    &RoundTrip<OcaList<OcaUint32> >,
    &RoundTrip<OcaList<OcaBoolean> >,
    &RoundTrip<OcaList<OcaObjectIdentification> >,
    &RoundTrip<OcaList<OcaList<OcaUint8> > >,
    &RoundTrip<OcaMap<OcaString, OcaBoolean>, false>,
    &RoundTrip<OcaMap<OcaUint16, OcaSignalPath>, false>,
    &RoundTrip<OcaMap<OcaUint32, OcaUint8>, false>,
};
} // namespace

// Only the host interface is needed here, because data types are decoded without any device
// objects.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInitializeHostInterface();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // At least the selector byte is required, and inputs above 64 KiB are skipped.
    if ((size < 1) || (size > 65536))
    {
        return 0;
    }
    // An exact copy, so that a read past the input is caught.
    const Bytes input(data + 1, data + size);
    const std::size_t count(sizeof(gs_targets) / sizeof(gs_targets[0]));
    // An input of only the selector byte passes a null pointer with size 0, so each type is also
    // tried on empty input.
    gs_targets[data[0] % count](input.empty() ? nullptr : input.data(), static_cast<OcaUint32>(input.size()));
    return 0;
}
