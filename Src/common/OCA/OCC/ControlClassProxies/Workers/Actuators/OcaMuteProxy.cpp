/*
 * Lists the mute level's one decoded property, the state, routed to OnStateChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"

OcaMuteProxy::EventHandler::Rows OcaMuteProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::State, &EventHandler::OnStateChanged>()};
    return RowsOf(rows);
}
