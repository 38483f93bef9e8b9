#ifndef OCALIBRARYBASE_H
#define OCALIBRARYBASE_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"

#define OCA_LIBRARY_CLASSID OCA_AGENT_CLASSID, 5

// Library of volumes of one type, with an access level and the event that
// announces changed volumes.
class OcaLibraryBase : public OcaControlClass<OcaLibraryBase, OcaAgent>
{
public:
    enum MethodIndex
    {
        GET_DATA_TYPE = 1,
        ADD_VOLUME = 2,
        REPLACE_VOLUME = 3,
        DELETE_VOLUME = 4,
        GET_VOLUME = 5,
        GET_VOLUME_COUNT = 6,
        GET_VOLUMES = 7,
        GET_ACCESS = 8,
        SET_ACCESS = 9
    };

    enum PropertyIndex
    {
        OCA_PROP_DATA_TYPE = 1,
        OCA_PROP_ACCESS = 2
    };

    enum EventIndex
    {
        OCA_EVENT_LIB_VOL_CHANGED = 1
    };

    static const OcaClassID CLASS_ID;
    // Level 3 answers GetDataType and GetAccess; the volume methods of a
    // concrete library come first.
    static const OcaMethodTable<OcaLibraryBase> METHODS;

    OcaLibraryBase(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaLibVolType& dataType,
                   OcaLibAccess access);
    virtual ~OcaLibraryBase();

    // Event (3, 1) takes one LibVolChanged delegate; other levels go to the
    // base.
    OcaBoolean AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate) override;
    void RemoveEventSubscription(const OcaEventID& eventID) override;

    // Whether the access level may change; this library's may not.
    virtual OcaBoolean CanSetAccess() const;

    // No lock: fixed at construction.
    const OcaLibVolType& GetDataType() const
    {
        return m_dataType;
    }
    OcaLibAccess GetAccess() const
    {
        return m_access;
    }

    // Raises LibVolChanged; the caller must not hold the mutex.
    void LibVolChanged(OcaLibVolID volumeID, OcaPropertyChangeType changeType);

private:
    // The LibVolChanged delegate's slot, or nullptr for another event index.
    IEventDelegate** LibVolChangedSlot(const OcaEventID& eventID);

    OcaLibVolType m_dataType;
    OcaLibAccess m_access;
    IEventDelegate* m_pLibVolChangedEventDelegate;
};

#endif // OCALIBRARYBASE_H
