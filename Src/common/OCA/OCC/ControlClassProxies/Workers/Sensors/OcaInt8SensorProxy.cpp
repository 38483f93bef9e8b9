/*
 * Lists the 8-bit sensor's one decoded property, its reading, routed to OnReadingChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaInt8SensorProxy.h"

OcaInt8SensorProxy::EventHandler::Rows OcaInt8SensorProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::Reading, &EventHandler::OnReadingChanged>()};
    return RowsOf(rows);
}
