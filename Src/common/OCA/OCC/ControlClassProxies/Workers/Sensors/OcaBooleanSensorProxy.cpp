/*
 * Lists the boolean sensor's one decoded property, its reading, routed to OnReadingChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"

OcaBooleanSensorProxy::EventHandler::Rows OcaBooleanSensorProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::Reading, &EventHandler::OnReadingChanged>()};
    return RowsOf(rows);
}
