/*
 * Serves the event handler's single method: a custom server reads the subscriber's context and the
 * event, then hands the reader, writer and full parameter list to the concrete handler. The
 * handler reads the payload from there. The file also builds the class ID and the method ID that
 * subscriptions name. Only the status goes back to the caller.
 */
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"

#include <tuple>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"

namespace
{
// Expands to the root's fields followed by 2 and 8.
const OcaUint16 gs_classIDFields[] = {OCA_EVENT_HANDLER_CLASSID};

// The payload after the event is the handler's to read, so further
// parameters and bytes are allowed; nothing is answered but the status.
OcaStatus ServeOnEvent(OcaEventHandler& handler, OcaSessionID sessionID, const OcaMethodCall& call)
{
    std::tuple<OcaBlob, OcaEventData> inputs;
    if (!call.Parameters().ReadParameters(inputs, call.Reader(), true, false))
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    // The reader and parameter list are passed on unchanged, so the handler continues reading
    // after the event data.
    handler.OnEvent(sessionID, std::get<0>(inputs), std::get<1>(inputs), call.Reader(), call.Writer(),
                    call.Parameters());
    return OCASTATUS_OK;
}

constexpr OcaBinder<OcaEventHandler> Bind;
constexpr OcaMethodBinding<OcaEventHandler> gs_methods[] = {
    Bind.Custom<OcaEventHandlerDeclaration::OnEvent>(&ServeOnEvent)};
}

const OcaClassID OcaEventHandler::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaEventHandler> OcaEventHandler::METHODS(gs_methods);

OcaEventHandler::OcaEventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaControlClass(objectNumber, lockable, role)
{
}

OcaEventHandler::~OcaEventHandler()
{
}

const OcaMethodID& OcaEventHandler::GetOnEventMethodID()
{
    // Built once, from the class ID field count and ON_EVENT: with three class ID fields this
    // gives method 3.1.
    static const OcaMethodID s_onEventMethodID(CLASS_ID.GetFieldCount(), ON_EVENT);
    return s_onEventMethodID;
}
