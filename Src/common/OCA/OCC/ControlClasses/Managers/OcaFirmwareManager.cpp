#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"

#include <tuple>

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_FIRMWARE_MANAGER_CLASSID};
}

const OcaClassID OcaFirmwareManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaONo OcaFirmwareManager::OBJECT_NUMBER;

OcaFirmwareManager::OcaFirmwareManager()
    : OcaManager(OBJECT_NUMBER, OcaString("FirmwareManager"), OcaString("FirmwareManager"))
{
}

OcaFirmwareManager::~OcaFirmwareManager()
{
}

const OcaClassID& OcaFirmwareManager::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaFirmwareManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

OcaStatus OcaFirmwareManager::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                                      OcaMessageResponse* response)
{
    if (IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaManager::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    const MethodCall call(reader, writer, parameters, response);
    const OcaUint16 index(methodID.GetMethodIndex());
    if (GET_COMPONENT_VERSIONS == index)
    {
        return call.Get<OcaList<OcaVersion>>(
            [this](OcaList<OcaVersion>& value) { return GetComponentVersions(value); });
    }
    if ((START_UPDATE_PROCESS > index) || (END_UPDATE_PROCESS < index))
    {
        return OCASTATUS_BAD_METHOD;
    }
    // The remaining methods change the update state.
    if (IsLockedReadonly(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    switch (index)
    {
    case START_UPDATE_PROCESS:
        return call.Do([this]() { return StartUpdateProcess(); });
    case BEGIN_ACTIVE_IMAGE_UPDATE:
        return call.Set<OcaComponent>([this](const OcaComponent& value) { return BeginActiveImageUpdate(value); });
    case ADD_IMAGE_DATA:
    {
        std::tuple<OcaUint32, OcaBlob> inputs;
        NullTuple outputs;
        return call.Run(inputs, outputs, [&]() { return AddImageData(std::get<0>(inputs), std::get<1>(inputs)); });
    }
    case VERIFY_IMAGE:
        return call.Set<OcaBlob>([this](const OcaBlob& value) { return VerifyImage(value); });
    case END_ACTIVE_IMAGE_UPDATE:
        return call.Do([this]() { return EndActiveImageUpdate(); });
    case BEGIN_PASSIVE_COMPONENT_UPDATE:
    {
        std::tuple<OcaComponent, OcaNetworkAddress, OcaString> inputs;
        NullTuple outputs;
        return call.Run(inputs, outputs, [&]() {
            return BeginPassiveComponentUpdate(std::get<0>(inputs), std::get<1>(inputs), std::get<2>(inputs));
        });
    }
    default: // END_UPDATE_PROCESS
        return call.Do([this]() { return EndUpdateProcess(); });
    }
}
