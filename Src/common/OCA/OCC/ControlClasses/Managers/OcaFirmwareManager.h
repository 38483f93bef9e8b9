/*
 * Declares the firmware manager's interface: its class ID, the indices of its eight remote methods
 * and its one property, and eight pure virtual methods that a derived class must supply before it
 * can be instantiated. The method table in the matching source file calls these through the base,
 * so their signatures must match the argument types listed in the declaration rows.
 */
#ifndef OCAFIRMWAREMANAGER_H
#define OCAFIRMWAREMANAGER_H

#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"

// Appends 3 to the manager level's class ID fields, which gives this class one more level.
#define OCA_FIRMWARE_MANAGER_CLASSID OCA_MANAGER_CLASSID, 3

// The firmware-update interface (object number 3). This class only answers
// the remote methods; the application derives the one that updates.
class OcaFirmwareManager : public OcaControlClass<OcaFirmwareManager, OcaManager>
{
public:
    enum MethodIndex
    {
        GET_COMPONENT_VERSIONS = 1,
        START_UPDATE_PROCESS = 2,
        BEGIN_ACTIVE_IMAGE_UPDATE = 3,
        ADD_IMAGE_DATA = 4,
        VERIFY_IMAGE = 5,
        END_ACTIVE_IMAGE_UPDATE = 6,
        BEGIN_PASSIVE_COMPONENT_UPDATE = 7,
        END_UPDATE_PROCESS = 8
    };

    enum PropertyIndex
    {
        // Component versions is the only property, and GET_COMPONENT_VERSIONS is its getter.
        OCA_PROP_COMPONENT_VERSIONS = 1
    };

    static const OcaONo OBJECT_NUMBER = 3;
    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaFirmwareManager> METHODS;

    OcaFirmwareManager();
    virtual ~OcaFirmwareManager();

    virtual OcaStatus GetComponentVersions(OcaList<OcaVersion>& componentVersions) const = 0;
    virtual OcaStatus StartUpdateProcess() = 0;
    virtual OcaStatus BeginActiveImageUpdate(OcaComponent component) = 0;
    virtual OcaStatus AddImageData(OcaUint32 id, const OcaBlob& imageData) = 0;
    virtual OcaStatus VerifyImage(const OcaBlob& verifyData) = 0;
    virtual OcaStatus EndActiveImageUpdate() = 0;
    virtual OcaStatus BeginPassiveComponentUpdate(OcaComponent component, const OcaNetworkAddress& serverAddress,
                                                  const OcaString& updateFileName) = 0;
    virtual OcaStatus EndUpdateProcess() = 0;
};

#endif // OCAFIRMWAREMANAGER_H
