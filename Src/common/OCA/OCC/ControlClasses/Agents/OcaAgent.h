/*
 * Declares the agent base class, which gives block members that process no signal a label and an
 * owning block. It holds its method and property indices and its class ID, which is the root's ID
 * with field 2 appended. The accessors implement the block-object and labeled-object interfaces,
 * so a block can set and query its members through those interfaces.
 */
#ifndef OCAAGENT_H
#define OCAAGENT_H

#include "common/OCA/OCC/ControlClasses/OcaControlClass.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaBlockObject.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaLabeledObject.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"

// Subclasses append their own field to this list, so a library's class ID is the agent's fields
// followed by 5.
#define OCA_AGENT_CLASSID OCA_ROOT_CLASSID, 2

// Base of the block members that do not process signal: label and owner.
class OcaAgent : public OcaControlClass<OcaAgent, OcaRoot>, public IOcaBlockObject, public IOcaLabeledObject
{
public:
    // These indices must match the rows in OcaAgentDeclaration, which binds each one to its
    // getter, setter or method.
    enum MethodIndex
    {
        GET_LABEL = 1,
        SET_LABEL = 2,
        GET_OWNER = 3,
        GET_PATH = 4
    };

    enum PropertyIndex
    {
        OCA_PROP_LABEL = 1,
        OCA_PROP_OWNER = 2
    };

    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaAgent> METHODS;

    // The object number is at least 4096.
    OcaAgent(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
    // Leaves the owner block first.
    virtual ~OcaAgent();

    OcaStatus GetLabel(OcaString& label) const override;
    OcaStatus SetLabel(const OcaString& label) override;
    const OcaBlock* GetOwnerObject() const override;
    OcaBlock* GetOwnerObject() override;
    void SetOwnerObject(OcaBlock* owner) override;

    OcaStatus GetOwner(OcaONo& owner) const;
    OcaStatus GetPath(OcaNamePath& namePath, OcaONoPath& oNoPath) const;

private:
    OcaString m_label;
    // Set only through SetOwnerObject; GetOwner and GetPath read it.
    OcaBlock* m_owner;
};

#endif // OCAAGENT_H
