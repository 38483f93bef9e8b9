#ifndef OCAMANAGER_H
#define OCAMANAGER_H

#include "common/OCA/OCC/ControlClasses/OcaRoot.h"

#define OCA_MANAGER_CLASSID OCA_ROOT_CLASSID, 3

// Base of the managers: object numbers 1 to 4095 (not 100), a name, and
// registration in the device manager's managers list while initialised.
class OcaManager : public OcaRoot
{
public:
    static const OcaClassID CLASS_ID;

    OcaManager(OcaONo objectNumber, const OcaString& role, const OcaString& name);
    virtual ~OcaManager();

    OcaStatus Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                      OcaMessageResponse* response) override;
    const OcaClassID& GetClassID() const override;
    OcaClassVersionNumber GetClassVersion() const override;

    // Registers the manager with the device manager.
    virtual OcaBoolean Initialize();
    // Unregisters it; always true.
    virtual OcaBoolean Shutdown();

    const OcaString& GetName() const
    {
        return m_name;
    }

private:
    OcaString m_name;
};

#endif // OCAMANAGER_H
