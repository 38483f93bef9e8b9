#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"

#include <tuple>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

KorvellCtrlrNetwork::KorvellCtrlrNetwork(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaAgent(objectNumber, lockable, role)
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

OcaStatus KorvellCtrlrNetwork::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                                       const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                                       OcaMessageResponse* response)
{
    if (IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaAgent::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    if (DATA_EXPORTED != methodID.GetMethodIndex())
    {
        return OCASTATUS_BAD_METHOD;
    }
    std::tuple<OcaList<OcaString>> inputs;
    if (!parameters.ReadParameters(inputs, reader, false, false))
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus status(OCASTATUS_OK);
    OcaList<OcaString> endPointList;
    {
        const ScopedMutex lock(*this);
        endPointList = std::get<0>(inputs);
        status = MethodCall(reader, writer, parameters, response).WriteOutputs(OCASTATUS_OK, NullTuple());
    }
    // Announced with the mutex released, so the subscription path never runs
    // under it; receivers get the whole list each time.
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_EPLIST), endPointList,
                          OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    return status;
}

const OcaClassID& KorvellCtrlrNetwork::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber KorvellCtrlrNetwork::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}
