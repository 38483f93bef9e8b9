#ifndef OCALIBRARYBASE_H
#define OCALIBRARYBASE_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"

#define OCA_LIBRARY_CLASSID OCA_AGENT_CLASSID, 5

// Library of volumes of one type, with an access level.
class OcaLibraryBase : public OcaAgent
{
public:
    static const OcaClassID CLASS_ID;

    OcaLibraryBase(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaLibVolType& dataType,
                   OcaLibAccess access);
    virtual ~OcaLibraryBase();

    const OcaClassID& GetClassID() const override;
    OcaClassVersionNumber GetClassVersion() const override;

    // No lock: fixed at construction.
    const OcaLibVolType& GetDataType() const
    {
        return m_dataType;
    }
    OcaLibAccess GetAccess() const
    {
        return m_access;
    }

private:
    OcaLibVolType m_dataType;
    OcaLibAccess m_access;
};

#endif // OCALIBRARYBASE_H
