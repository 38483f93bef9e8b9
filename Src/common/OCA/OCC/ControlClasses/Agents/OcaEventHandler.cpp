#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"

#include <tuple>

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_EVENT_HANDLER_CLASSID};
}

const OcaClassID OcaEventHandler::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);

OcaEventHandler::OcaEventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaAgent(objectNumber, lockable, role)
{
}

OcaEventHandler::~OcaEventHandler()
{
}

const OcaMethodID& OcaEventHandler::GetOnEventMethodID()
{
    static const OcaMethodID s_onEventMethodID(CLASS_ID.GetFieldCount(), ON_EVENT);
    return s_onEventMethodID;
}

OcaStatus OcaEventHandler::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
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
    if (ON_EVENT != methodID.GetMethodIndex())
    {
        return OCASTATUS_BAD_METHOD;
    }
    // The payload after the event is the implementation's to read, so
    // further parameters and bytes are allowed here.
    std::tuple<OcaBlob, OcaEventData> inputs;
    if (!parameters.ReadParameters(inputs, reader, true, false))
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OnEvent(sessionID, std::get<0>(inputs), std::get<1>(inputs), reader, writer, parameters);
    return OCASTATUS_OK;
}

const OcaClassID& OcaEventHandler::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaEventHandler::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}
