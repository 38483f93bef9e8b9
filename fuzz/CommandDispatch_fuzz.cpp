// Runs arbitrary commands against a device tree (root block, nested blocks
// and the managers every device has) the way the command handler does:
// object found by number, Execute with the decoded parameters and a
// response. Checks that no input brings the stack down and that every answer
// is a known status.
//
// Input: session byte, object selector, method level (2 bytes), method index
// (2 bytes), parameter count, parameter bytes. Selectors below the number of
// known objects address one of them; others take the object number from the
// following 4 bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaDeviceBuilder.h"
#include "common/OCA/OCF/OcaDirector.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "FuzzSupport.h"

namespace
{
const OcaUint32 gs_bufferSize = 4096;

// A device without firmware manager.
class FuzzBuilder : public OcaDeviceBuilder
{
public:
    bool BuildFirmwareManager() override { return true; }
    bool DestroyFirmwareManager() override { return true; }
};

struct Device
{
    Device()
        : builder(),
          director(builder, 8, false, false),
          parameterPool(0, gs_bufferSize),
          outer(4096, true, OcaString("Outer"), OcaList<OcaPort>(), 2),
          inner(4097, true, OcaString("Inner"), OcaList<OcaPort>(), 3)
    {
        FUZZ_CHECK(director.ConstructObjects());
        parameterPool.Initialize();
        FUZZ_CHECK(OcaBlock::GetRootBlock().AddObject(outer));
        FUZZ_CHECK(outer.AddObject(inner));
    }

    FuzzBuilder builder;
    OcaDirector director;
    OcaMessageParameters::Pool parameterPool;
    OcaBlock outer;
    OcaBlock inner;
    const Ocp1Reader reader;
    const Ocp1Writer writer;
};

Device* gs_pDevice(nullptr);

const OcaONo gs_objects[] = {OCA_ROOT_BLOCK_ONO,
                             OcaDeviceManager::OBJECT_NUMBER,
                             OcaSecurityManager::OBJECT_NUMBER,
                             OcaSubscriptionManager::OBJECT_NUMBER,
                             OcaNetworkManager::OBJECT_NUMBER,
                             4096,
                             4097};

OcaUint16 TakeUint16(const std::uint8_t*& data, std::size_t& size)
{
    OcaUint16 value(0);
    for (int i = 0; (i < 2) && (size > 0); ++i, ++data, --size)
    {
        value = static_cast<OcaUint16>((value << 8) | *data);
    }
    return value;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInitializeHostInterface();
    gs_pDevice = new Device();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if ((size < 2) || (size > gs_bufferSize))
    {
        return 0;
    }
    Device& device(*gs_pDevice);
    // Sessions 1 (local) to 4, so that locks of one session meet another.
    const OcaSessionID sessionID(static_cast<OcaSessionID>(1 + data[0] % 4));
    const std::size_t objectCount(sizeof(gs_objects) / sizeof(gs_objects[0]));
    const std::size_t selector(data[1]);
    data += 2;
    size -= 2;
    OcaONo objectNumber(0);
    if (selector < objectCount * 8)
    {
        objectNumber = gs_objects[selector % objectCount];
    }
    else
    {
        objectNumber = (static_cast<OcaONo>(TakeUint16(data, size)) << 16) | TakeUint16(data, size);
    }
    const OcaUint16 level(TakeUint16(data, size));
    const OcaUint16 index(TakeUint16(data, size));
    const OcaUint8 count((size > 0) ? *data : 0);
    if (size > 0)
    {
        ++data;
        --size;
    }

    OcaMessageParameters parameters(gs_bufferSize);
    if (!parameters.SetParameters(count, (size > 0) ? data : nullptr, static_cast<OcaUint32>(size)))
    {
        return 0;
    }
    OcaRoot* pObject(OcaBlock::GetRootBlock().GetObject(objectNumber));
    if (nullptr == pObject)
    {
        return 0;
    }
    Ocp1MessageResponse response(device.parameterPool);
    const OcaStatus status(pObject->Execute(device.reader, device.writer, sessionID, OcaMethodID(level, index),
                                            parameters, &response));
    FUZZ_CHECK(status < OCASTATUS_MAXIMUM);
    return 0;
}
