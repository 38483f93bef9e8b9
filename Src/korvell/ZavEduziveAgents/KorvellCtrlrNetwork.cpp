#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkDeclarations.h"

namespace
{
// Another controller's export arrives whatever locks this controller's
// peers hold on the agent; only a complete lock refuses it.
constexpr OcaBinder<KorvellCtrlrNetwork> Bind;
constexpr OcaMethodBinding<KorvellCtrlrNetwork> gs_methods[] = {
    Bind.Call<KorvellCtrlrNetworkDeclaration::DataExported, &KorvellCtrlrNetwork::DataExported>()
        .WhateverTheReadonlyLock()};
} // namespace

KorvellCtrlrNetwork::KorvellCtrlrNetwork(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaControlClass(objectNumber, lockable, role)
{
}

KorvellCtrlrNetwork::~KorvellCtrlrNetwork()
{
}

OcaStatus KorvellCtrlrNetwork::Initialize()
{
    if (!OcaBlock::GetRootBlock().AddObject(*this))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Adding KorvellCtrlrMsgs object to the root block failed");
        return OCASTATUS_PROCESSING_FAILED;
    }
    return OCASTATUS_OK;
}

void KorvellCtrlrNetwork::Terminate()
{
    OcaBlock::GetRootBlock().RemoveObject(GetObjectNumber());
}

const OcaMethodTable<KorvellCtrlrNetwork> KorvellCtrlrNetwork::METHODS(gs_methods);

OcaStatus KorvellCtrlrNetwork::DataExported(const OcaList<OcaString>& endPointList)
{
    // The list is not kept, so the mutex is never taken and the subscription
    // path never runs under it; receivers get the whole list each time.
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_EPLIST), endPointList,
                          OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    return OCASTATUS_OK;
}
