/*
 * Lists the agent-level properties, label and owner, each paired with the callback that receives
 * its decoded value.
 */
#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"

OcaAgentProxy::EventHandler::Rows OcaAgentProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {
        Row::Of<Declaration::Label, &EventHandler::OnLabelChanged>(),
        Row::Of<Declaration::Owner, &EventHandler::OnOwnerChanged>(),
    };
    return RowsOf(rows);
}
