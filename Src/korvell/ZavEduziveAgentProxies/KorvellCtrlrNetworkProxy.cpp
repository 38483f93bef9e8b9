/*
 * Supplies the one-row announcement table of the controller-network event handler, which binds the
 * end-point list property to OnEndPointListSet.
 */
#include "korvell/ZavEduziveAgentProxies/KorvellCtrlrNetworkProxy.h"

KorvellCtrlrNetworkProxy::EventHandler::Rows KorvellCtrlrNetworkProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {
        Row::Of<KorvellCtrlrNetworkDeclaration::EndPointList, &EventHandler::OnEndPointListSet>()};
    return RowsOf(rows);
}
