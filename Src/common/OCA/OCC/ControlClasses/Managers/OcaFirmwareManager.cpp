/*
 * Builds the firmware manager's class ID and its remote method table, and constructs the object
 * with its fixed object number and the same text for role and name. The table binds each declared
 * method to a pure virtual member, so a remote call reaches whatever the derived class implements.
 */
#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"

#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_FIRMWARE_MANAGER_CLASSID};

typedef OcaFirmwareManagerDeclaration D;
constexpr OcaBinder<OcaFirmwareManager> Bind;
// Rows follow method indices 1 to 8, and binding through member pointers keeps each call virtual.
constexpr OcaMethodBinding<OcaFirmwareManager> gs_methods[] = {
    Bind.Call<D::GetComponentVersions, &OcaFirmwareManager::GetComponentVersions>(),
    Bind.Call<D::StartUpdateProcess, &OcaFirmwareManager::StartUpdateProcess>(),
    Bind.Call<D::BeginActiveImageUpdate, &OcaFirmwareManager::BeginActiveImageUpdate>(),
    Bind.Call<D::AddImageData, &OcaFirmwareManager::AddImageData>(),
    Bind.Call<D::VerifyImage, &OcaFirmwareManager::VerifyImage>(),
    Bind.Call<D::EndActiveImageUpdate, &OcaFirmwareManager::EndActiveImageUpdate>(),
    Bind.Call<D::BeginPassiveComponentUpdate, &OcaFirmwareManager::BeginPassiveComponentUpdate>(),
    Bind.Call<D::EndUpdateProcess, &OcaFirmwareManager::EndUpdateProcess>()};
}

const OcaClassID OcaFirmwareManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaFirmwareManager> OcaFirmwareManager::METHODS(gs_methods);
// Gives the in-class constant its storage, which it needs when it is bound to a reference.
const OcaONo OcaFirmwareManager::OBJECT_NUMBER;

OcaFirmwareManager::OcaFirmwareManager()
    : OcaControlClass(OBJECT_NUMBER, OcaString("FirmwareManager"), OcaString("FirmwareManager"))
{
}

OcaFirmwareManager::~OcaFirmwareManager()
{
}
