#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"

#include <tuple>

#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_AGENT_CLASSID};
}

const OcaClassID OcaAgent::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);

OcaAgent::OcaAgent(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaRoot(objectNumber, lockable, role), m_label(), m_owner(nullptr)
{
    OCA_ASSERT(objectNumber >= OCA_MINIMUM_DEVICE_OBJECT_ONO);
}

OcaAgent::~OcaAgent()
{
    if (nullptr != m_owner)
    {
        m_owner->RemoveObject(GetObjectNumber());
    }
    OCA_ASSERT(nullptr == m_owner);
}

OcaStatus OcaAgent::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                            const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                            OcaMessageResponse* response)
{
    if (IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaRoot::Execute(reader, writer, sessionID, methodID, parameters, response);
    }

    const MethodCall call(reader, writer, parameters, response);
    switch (methodID.GetMethodIndex())
    {
    case GET_LABEL:
        return call.Get<OcaString>([this](OcaString& value) { return GetLabel(value); });
    case SET_LABEL:
        if (IsLockedReadonly(sessionID))
        {
            return OCASTATUS_LOCKED;
        }
        return call.Set<OcaString>([this](const OcaString& value) { return SetLabel(value); });
    case GET_OWNER:
        return call.Get<OcaONo>([this](OcaONo& value) { return GetOwner(value); });
    case GET_PATH:
    {
        NullTuple inputs;
        std::tuple<OcaNamePath, OcaONoPath> outputs;
        return call.Run(inputs, outputs,
                        [&]() { return GetPath(std::get<0>(outputs), std::get<1>(outputs)); });
    }
    default:
        return OCASTATUS_BAD_METHOD;
    }
}

const OcaClassID& OcaAgent::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaAgent::GetClassVersion() const
{
    return OcaRoot::GetClassVersion();
}

OcaStatus OcaAgent::GetLabel(OcaString& label) const
{
    return ReadLabel(m_label, label);
}

OcaStatus OcaAgent::SetLabel(const OcaString& label)
{
    return ChangeLabel(m_label, label, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_LABEL));
}

OcaStatus OcaAgent::GetOwner(OcaONo& owner) const
{
    return ReadOwner(m_owner, owner);
}

OcaStatus OcaAgent::GetPath(OcaNamePath& namePath, OcaONoPath& oNoPath) const
{
    return OcaBlock::GetObjectPath(*this, namePath, oNoPath);
}

// The owner changes only on the command handler's thread, through the block,
// which may ask while it holds its own mutex; no lock is taken here.
const OcaBlock* OcaAgent::GetOwnerObject() const
{
    return m_owner;
}

OcaBlock* OcaAgent::GetOwnerObject()
{
    return m_owner;
}

void OcaAgent::SetOwnerObject(OcaBlock* owner)
{
    OCA_ASSERT((nullptr == owner) || (owner->GetObjectNumber() != GetObjectNumber()));
    ChangeOwner(m_owner, owner, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_OWNER));
}
