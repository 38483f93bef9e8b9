/*
 * Implements the agent control class: its class ID, a method table binding the declared label,
 * owner and path methods to members, and the label and owner state. Reads and writes go through
 * base helpers such as ReadLocked, ChangeLabel and ChangeOwner, given property IDs built from the
 * class ID's field count. An agent is linked to its block through SetOwnerObject, and on
 * destruction asks that block to remove it.
 */
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_AGENT_CLASSID};

typedef OcaAgentDeclaration D;
constexpr OcaBinder<OcaAgent> Bind;
constexpr OcaMethodBinding<OcaAgent> gs_methods[] = {
    Bind.Call<D::GetLabel, &OcaAgent::GetLabel>(), Bind.Call<D::SetLabel, &OcaAgent::SetLabel>(),
    Bind.Call<D::GetOwner, &OcaAgent::GetOwner>(), Bind.Call<D::GetPath, &OcaAgent::GetPath>()};
} // namespace

const OcaClassID OcaAgent::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaAgent> OcaAgent::METHODS(gs_methods);

OcaAgent::OcaAgent(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaControlClass(objectNumber, lockable, role), m_label(), m_owner(nullptr)
{
    OCA_ASSERT(objectNumber >= OCA_MINIMUM_DEVICE_OBJECT_ONO);
}

OcaAgent::~OcaAgent()
{
    if (nullptr != m_owner)
    {
        m_owner->RemoveObject(GetObjectNumber());
    }
    // This requires the block's RemoveObject to have cleared m_owner before it returns.
    OCA_ASSERT(nullptr == m_owner);
}

OcaStatus OcaAgent::GetLabel(OcaString& label) const
{
    return ReadLocked(m_label, label);
}

OcaStatus OcaAgent::SetLabel(const OcaString& label)
{
    // The property ID's level is the class ID's field count, paired with the label property index.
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
    // An agent may not be its own owner: a non-null owner must have a different object number.
    OCA_ASSERT((nullptr == owner) || (owner->GetObjectNumber() != GetObjectNumber()));
    ChangeOwner(m_owner, owner, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_OWNER));
}
