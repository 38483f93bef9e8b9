/*
 * Lists the worker level's five decoded properties, enabled, ports, label, owner and latency, each
 * row tying a declared property to its pure callback.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxy.h"

OcaWorkerProxy::EventHandler::Rows OcaWorkerProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {
        Row::Of<Declaration::Enabled, &EventHandler::OnEnabledChanged>(),
        Row::Of<Declaration::Ports, &EventHandler::OnPortsChanged>(),
        Row::Of<Declaration::Label, &EventHandler::OnLabelChanged>(),
        Row::Of<Declaration::Owner, &EventHandler::OnOwnerChanged>(),
        Row::Of<Declaration::Latency, &EventHandler::OnLatencyChanged>(),
    };
    return RowsOf(rows);
}
