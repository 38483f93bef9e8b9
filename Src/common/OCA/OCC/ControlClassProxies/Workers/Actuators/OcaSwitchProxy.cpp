/*
 * Lists the switch level's three decoded properties, position, position names and position enable
 * flags, each row binding a declared property to its callback.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"

OcaSwitchProxy::EventHandler::Rows OcaSwitchProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {
        Row::Of<Declaration::Position, &EventHandler::OnPositionChanged>(),
        Row::Of<Declaration::PositionNames, &EventHandler::OnPositionNamesChanged>(),
        Row::Of<Declaration::PositionEnable, &EventHandler::OnPositionEnableChanged>(),
    };
    return RowsOf(rows);
}
