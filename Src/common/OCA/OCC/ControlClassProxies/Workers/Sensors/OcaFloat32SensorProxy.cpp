/*
 * Lists the float sensor's one decoded property, its reading, routed to OnReadingChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaFloat32SensorProxy.h"

OcaFloat32SensorProxy::EventHandler::Rows OcaFloat32SensorProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::Reading, &EventHandler::OnReadingChanged>()};
    return RowsOf(rows);
}
