/*
 * Lists the delay level's one decoded property, the delay time, routed to OnDelayTimeChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"

OcaDelayProxy::EventHandler::Rows OcaDelayProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::DelayTime, &EventHandler::OnDelayTimeChanged>()};
    return RowsOf(rows);
}
