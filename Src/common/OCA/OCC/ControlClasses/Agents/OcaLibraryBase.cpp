#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/OcaLibVolChangedEventData.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_LIBRARY_CLASSID};
}

const OcaClassID OcaLibraryBase::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);

OcaLibraryBase::OcaLibraryBase(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                               const OcaLibVolType& dataType, OcaLibAccess access)
    : OcaAgent(objectNumber, lockable, role), m_dataType(dataType), m_access(access), m_pLibVolChangedEventDelegate(nullptr)
{
}

OcaLibraryBase::~OcaLibraryBase()
{
    m_pLibVolChangedEventDelegate = nullptr;
}

const OcaClassID& OcaLibraryBase::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaLibraryBase::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

OcaBoolean OcaLibraryBase::CanSetAccess() const
{
    return false;
}

OcaStatus OcaLibraryBase::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                                  const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                                  OcaMessageResponse* response)
{
    if (IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaAgent::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    const MethodCall call(reader, writer, parameters, response);
    switch (methodID.GetMethodIndex())
    {
    case GET_DATA_TYPE:
        return call.Get<OcaLibVolType>([this](OcaLibVolType& value) {
            value = GetDataType();
            return OCASTATUS_OK;
        });
    case GET_ACCESS:
        return call.Get<OcaLibAccess>([this](OcaLibAccess& value) {
            value = GetAccess();
            return OCASTATUS_OK;
        });
    case ADD_VOLUME:
    case REPLACE_VOLUME:
    case DELETE_VOLUME:
    case GET_VOLUME:
    case GET_VOLUME_COUNT:
    case GET_VOLUMES:
    case SET_ACCESS:
        return OCASTATUS_NOT_IMPLEMENTED;
    default:
        return OCASTATUS_BAD_METHOD;
    }
}

OcaBoolean OcaLibraryBase::AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaAgent::AddEventSubscription(eventID, eventDelegate);
    }
    return SubscribeEventDelegate(LibVolChangedSlot(eventID), eventDelegate);
}

void OcaLibraryBase::RemoveEventSubscription(const OcaEventID& eventID)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        OcaAgent::RemoveEventSubscription(eventID);
        return;
    }
    UnsubscribeEventDelegate(LibVolChangedSlot(eventID));
}

OcaRoot::IEventDelegate** OcaLibraryBase::LibVolChangedSlot(const OcaEventID& eventID)
{
    return (OCA_EVENT_LIB_VOL_CHANGED == eventID.GetEventIndex()) ? &m_pLibVolChangedEventDelegate : nullptr;
}

void OcaLibraryBase::LibVolChanged(OcaLibVolID volumeID, OcaPropertyChangeType changeType)
{
    RaiseEvent(m_pLibVolChangedEventDelegate,
               OcaLibVolChangedEventData(
                   OcaEvent(GetObjectNumber(), OcaEventID(CLASS_ID.GetFieldCount(), OCA_EVENT_LIB_VOL_CHANGED)),
                   volumeID, changeType));
}
