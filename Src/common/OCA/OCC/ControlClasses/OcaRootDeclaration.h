/*
 * Describes OcaRoot as a table for the declaration machinery: its class level, five properties and
 * six methods. The rows are numbered by OcaRoot's own index enums, so the IDs follow those enums.
 * The CLASS row has a nullptr parent because it ends the chain of parent rows that other class
 * declarations point along.
 */
#ifndef OCAROOTDECLARATION_H
#define OCAROOTDECLARATION_H

#include "common/OCA/OCC/ControlClasses/OcaDeclaration.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// Ties OcaRoot's declarations to level 1, the single field of OCA_ROOT_CLASSID.
OCA_DECLARE_CLASS_LEVEL(OcaRoot, OCA_ROOT_CLASSID);

// Methods and properties every object has (see OcaDeclaration.h).
struct OcaRootDeclaration : OcaClassDeclaration<OcaRoot>
{
    typedef Property<OcaRoot::OCA_PROP_CLASS_ID, OcaClassID> ClassID;
    typedef Property<OcaRoot::OCA_PROP_CLASS_VERSION, OcaClassVersionNumber> ClassVersion;
    typedef Property<OcaRoot::OCA_PROP_OBJECT_NUMBER, OcaONo> ObjectNumber;
    typedef Property<OcaRoot::OCA_PROP_LOCKABLE, OcaBoolean> Lockable;
    typedef Property<OcaRoot::OCA_PROP_ROLE, OcaString> Role;

    // The identification is built from the class constants, so the method reads no listed
    // property.
    typedef Method<OcaRoot::GET_CLASS_IDENTIFICATION, OcaTypes<>, OcaTypes<OcaClassIdentification>, OcaReads<>>
        GetClassIdentification;
    typedef Getter<OcaRoot::GET_LOCKABLE, Lockable> GetLockable;
    // The three lock methods list no changed property; their effect is on the lock state, not on a
    // property.
    typedef Method<OcaRoot::LOCK, OcaTypes<>, OcaTypes<>, OcaChanges<>> Lock;
    typedef Method<OcaRoot::UNLOCK, OcaTypes<>, OcaTypes<>, OcaChanges<>> Unlock;
    typedef Getter<OcaRoot::GET_ROLE, Role> GetRole;
    typedef Method<OcaRoot::LOCK_READONLY, OcaTypes<>, OcaTypes<>, OcaChanges<>> LockReadonly;

    static constexpr OcaMethodRow METHODS[] = {GetClassIdentification::ROW, GetLockable::ROW, Lock::ROW,
                                               Unlock::ROW,                 GetRole::ROW,     LockReadonly::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {ClassID::ROW, ClassVersion::ROW, ObjectNumber::ROW,
                                                    Lockable::ROW, Role::ROW};
    // nullptr as the parent: no class row lies below OcaRoot.
    static constexpr OcaClassRow CLASS{"OcaRoot", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(), nullptr};
};

#endif // OCAROOTDECLARATION_H
