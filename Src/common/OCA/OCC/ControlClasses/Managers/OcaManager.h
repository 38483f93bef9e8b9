#ifndef OCAMANAGER_H
#define OCAMANAGER_H

#include "common/OCA/OCC/ControlClasses/OcaControlClass.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"

#define OCA_MANAGER_CLASSID OCA_ROOT_CLASSID, 3

// Base of the managers: object numbers 1 to 4095 (not 100), a name, and
// registration in the device manager's managers list while initialised.
class OcaManager : public OcaControlClass<OcaManager, OcaRoot>
{
public:
    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaManager> METHODS;

    OcaManager(OcaONo objectNumber, const OcaString& role, const OcaString& name);
    virtual ~OcaManager();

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
