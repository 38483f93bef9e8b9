/*
 * Lists the sensor level's one decoded property, the reading state, routed to
 * OnReadingStateChanged.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaSensorProxy.h"

OcaSensorProxy::EventHandler::Rows OcaSensorProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {Row::Of<Declaration::ReadingState, &EventHandler::OnReadingStateChanged>()};
    return RowsOf(rows);
}
