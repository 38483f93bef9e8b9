/*
 * Lists the gain level's one decoded property, the gain, routed to OnGainChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"

OcaGainProxy::EventHandler::Rows OcaGainProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::Gain, &EventHandler::OnGainChanged>()};
    return RowsOf(rows);
}
