/*
 * Declares, for OcaBlock and OcaBlockFactory, the types and rows that describe their methods and
 * properties. Each Property typedef pairs a property index from the class with its value type.
 * Each Method typedef pairs a method index with its parameter types, its result types, and either
 * the property indices it changes or a read marker. Getter and Setter typedefs are built on a
 * Property, so their value type comes from it. The row arrays are gathered into each CLASS row,
 * whose parent is the worker's class row.
 */
#ifndef OCABLOCKDECLARATIONS_H
#define OCABLOCKDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorkerDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPortID.h"

// OCA_BLOCK_CLASSID expands to the worker's class ID followed by 3, so the block's ID extends its
// parent's.
OCA_DECLARE_CLASS_LEVEL(OcaBlock, OCA_BLOCK_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaBlockFactory, OCA_BLOCK_FACTORY_CLASSID);

// The blocks and the block factory (see OcaDeclaration.h).

struct OcaBlockDeclaration : OcaClassDeclaration<OcaBlock>
{
    typedef OcaBlock B;
    // The on-the-wire form of the block's signal paths, keyed by the 16-bit path ID that
    // AddSignalPath returns.
    typedef OcaMap<OcaUint16, OcaSignalPath> SignalPathMap;
    typedef Property<B::OCA_PROP_TYPE, OcaONo> Type;
    // The block keeps its members as object pointers, but the property carries an identification
    // for each member.
    typedef Property<B::OCA_PROP_MEMBERS, OcaList<OcaObjectIdentification>> Members;
    typedef Property<B::OCA_PROP_SIGNAL_PATHS, SignalPathMap> SignalPaths;
    typedef Property<B::OCA_PROP_MOST_RECENT_PARAM_SET_IDENTIFIER, OcaLibVolIdentifier> MostRecentParamSetIdentifier;
    typedef Property<B::OCA_PROP_GLOBAL_TYPE, OcaGlobalBlockTypeIdentifier> GlobalType;
    typedef Property<B::OCA_PROP_ONO_MAP, OcaMap<OcaONo, OcaONo>> ONoMap;

    // The search methods' parameters and result.
    typedef OcaTypes<OcaString, OcaStringComparisonType, OcaClassID, OcaObjectSearchResultFlags> SearchByName;
    // All four find methods return this one list type.
    typedef OcaTypes<OcaList<OcaObjectSearchResult>> SearchResult;

    typedef Getter<B::GET_TYPE, Type> GetType;
    // The class ID is followed by construction parameters that only the
    // class's maker can read.
    typedef Method<B::CONSTRUCT_MEMBER, OcaTypes<OcaClassID>, OcaTypes<OcaONo>, OcaChanges<Members::INDEX>>
        ConstructMember;
    // Takes the factory's object number instead of a class ID, returns the new object number, and
    // also changes Members.
    typedef Method<B::CONSTRUCT_MEMBER_USING_FACTORY, OcaTypes<OcaONo>, OcaTypes<OcaONo>, OcaChanges<Members::INDEX>>
        ConstructMemberUsingFactory;
    // Takes the object number of the member to delete, returns nothing, and changes Members.
    typedef Method<B::DELETE_MEMBER, OcaTypes<OcaONo>, OcaTypes<>, OcaChanges<Members::INDEX>> DeleteMember;
    typedef Getter<B::GET_MEMBERS, Members> GetMembers;
    // Declared as a plain method rather than a Getter because its result, members of nested blocks
    // too, is not one of the block's properties.
    typedef Method<B::GET_MEMBERS_RECURSIVE, OcaTypes<>, OcaTypes<OcaList<OcaBlockMember>>, OcaReads<>>
        GetMembersRecursive;
    // Takes the path and returns its new 16-bit ID; the force flag in the C++ signature is not
    // among the declared parameters.
    typedef Method<B::ADD_SIGNAL_PATH, OcaTypes<OcaSignalPath>, OcaTypes<OcaUint16>, OcaChanges<SignalPaths::INDEX>>
        AddSignalPath;
    typedef Method<B::DELETE_SIGNAL_PATH, OcaTypes<OcaUint16>, OcaTypes<>, OcaChanges<SignalPaths::INDEX>>
        DeleteSignalPath;
    typedef Getter<B::GET_SIGNAL_PATHS, SignalPaths> GetSignalPaths;
    // Like GetMembersRecursive, a read method whose result, the paths of nested blocks too, is not
    // a property value.
    typedef Method<B::GET_SIGNAL_PATHS_RECURSIVE, OcaTypes<>, OcaTypes<SignalPathMap>, OcaReads<>>
        GetSignalPathsRecursive;
    typedef Getter<B::GET_MOST_RECENT_PARAMSET_IDENTIFIER, MostRecentParamSetIdentifier>
        GetMostRecentParamSetIdentifier;
    // Declared as a change but with no property index listed.
    typedef Method<B::APPLY_PARAMSET, OcaTypes<OcaLibVolIdentifier>, OcaTypes<>, OcaChanges<>> ApplyParamSet;
    typedef Method<B::GET_CURRENT_PARAMSET_DATA, OcaTypes<>, OcaTypes<OcaLibVolData_ParamSet>, OcaReads<>>
        GetCurrentParamSetData;
    // Declared as a change with no property index listed, taking the identifier under which the
    // current data is stored.
    typedef Method<B::STORE_CURRENT_PARAMSET_DATA, OcaTypes<OcaLibVolIdentifier>, OcaTypes<>, OcaChanges<>>
        StoreCurrentParamSetData;
    typedef Getter<B::GET_GLOBAL_TYPE, GlobalType> GetGlobalType;
    typedef Getter<B::GET_ONO_MAP, ONoMap> GetONoMap;
    // The non-recursive role search; the recursive forms below share its parameter and result
    // types.
    typedef Method<B::FIND_OBJECTS_BY_ROLE, SearchByName, SearchResult, OcaReads<>> FindObjectsByRole;
    typedef Method<B::FIND_OBJECTS_BY_ROLE_RECURSIVE, SearchByName, SearchResult, OcaReads<>>
        FindObjectsByRoleRecursive;
    typedef Method<B::FIND_OBJECTS_BY_LABEL_RECURSIVE, SearchByName, SearchResult, OcaReads<>>
        FindObjectsByLabelRecursive;
    // Searches by a path of names, so it takes only the path and result flags, with no comparison
    // type or class filter.
    typedef Method<B::FIND_OBJECTS_BY_PATH, OcaTypes<OcaNamePath, OcaObjectSearchResultFlags>, SearchResult,
                   OcaReads<>>
        FindObjectsByPath;

    // The rows follow the MethodIndex values 1 to 20 in order.
    static constexpr OcaMethodRow METHODS[] = {GetType::ROW,
                                               ConstructMember::ROW,
                                               ConstructMemberUsingFactory::ROW,
                                               DeleteMember::ROW,
                                               GetMembers::ROW,
                                               GetMembersRecursive::ROW,
                                               AddSignalPath::ROW,
                                               DeleteSignalPath::ROW,
                                               GetSignalPaths::ROW,
                                               GetSignalPathsRecursive::ROW,
                                               GetMostRecentParamSetIdentifier::ROW,
                                               ApplyParamSet::ROW,
                                               GetCurrentParamSetData::ROW,
                                               StoreCurrentParamSetData::ROW,
                                               GetGlobalType::ROW,
                                               GetONoMap::ROW,
                                               FindObjectsByRole::ROW,
                                               FindObjectsByRoleRecursive::ROW,
                                               FindObjectsByLabelRecursive::ROW,
                                               FindObjectsByPath::ROW};
    // The rows follow the PropertyIndex values 1 to 6 in order.
    static constexpr OcaPropertyRow PROPERTIES[] = {Type::ROW,       Members::ROW, SignalPaths::ROW,
                                                    MostRecentParamSetIdentifier::ROW, GlobalType::ROW, ONoMap::ROW};
    // Declares no events of its own and names the worker's class row as its parent.
    static constexpr OcaClassRow CLASS{"OcaBlock", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaWorkerDeclaration::CLASS};
};

// The factory's declaration, built the same way over the factory's own indices.
struct OcaBlockFactoryDeclaration : OcaClassDeclaration<OcaBlockFactory>
{
    typedef OcaBlockFactory F;
    // The factory describes blocks through proto ports, proto members and proto signal paths
    // rather than live objects.
    typedef Property<F::OCA_PROP_PROTO_PORTS, OcaList<OcaProtoPort>> ProtoPorts;
    typedef Property<F::OCA_PROP_PROTO_MEMBERS, OcaList<OcaProtoObjectIdentification>> ProtoMembers;
    typedef Property<F::OCA_PROP_PROTO_SIGNAL_PATHS, OcaMap<OcaUint16, OcaProtoSignalPath>> ProtoSignalPaths;
    typedef Property<F::OCA_PROP_GLOBAL_TYPE, OcaGlobalBlockTypeIdentifier> GlobalType;

    // Takes a name and a port mode, returns the new proto port's ID, and changes ProtoPorts.
    typedef Method<F::DEFINE_PROTO_PORT, OcaTypes<OcaString, OcaPortMode>, OcaTypes<OcaProtoPortID>,
                   OcaChanges<ProtoPorts::INDEX>>
        DefineProtoPort;
    typedef Method<F::UNDEFINE_PROTO_PORT, OcaTypes<OcaProtoPortID>, OcaTypes<>, OcaChanges<ProtoPorts::INDEX>>
        UndefineProtoPort;
    typedef Getter<F::GET_PROTO_PORTS, ProtoPorts> GetProtoPorts;
    // The class identification is followed by construction parameters that
    // only the class's maker can read.
    typedef Method<F::DEFINE_PROTO_MEMBER, OcaTypes<OcaClassIdentification>, OcaTypes<OcaProtoONo>,
                   OcaChanges<ProtoMembers::INDEX>>
        DefineProtoMember;
    // Takes a factory's object number and returns a proto object number instead of a real one.
    typedef Method<F::DEFINE_PROTO_MEMBER_USING_FACTORY, OcaTypes<OcaONo>, OcaTypes<OcaProtoONo>,
                   OcaChanges<ProtoMembers::INDEX>>
        DefineProtoMemberUsingFactory;
    typedef Method<F::UNDEFINE_PROTO_MEMBER, OcaTypes<OcaProtoONo>, OcaTypes<>, OcaChanges<ProtoMembers::INDEX>>
        UndefineProtoMember;
    typedef Getter<F::GET_PROTO_MEMBERS, ProtoMembers> GetProtoMembers;
    // Returns the new proto signal path's 16-bit ID and changes ProtoSignalPaths.
    typedef Method<F::DEFINE_PROTO_SIGNAL_PATH, OcaTypes<OcaProtoSignalPath>, OcaTypes<OcaUint16>,
                   OcaChanges<ProtoSignalPaths::INDEX>>
        DefineProtoSignalPath;
    typedef Method<F::UNDEFINE_PROTO_SIGNAL_PATH, OcaTypes<OcaUint16>, OcaTypes<>,
                   OcaChanges<ProtoSignalPaths::INDEX>>
        UndefineProtoSignalPath;
    typedef Getter<F::GET_PROTO_SIGNAL_PATHS, ProtoSignalPaths> GetProtoSignalPaths;
    typedef Getter<F::GET_GLOBAL_TYPE, GlobalType> GetGlobalType;
    // The only Setter in either declaration, so the factory's global type can be written, while
    // the block's can only be read.
    typedef Setter<F::SET_GLOBAL_TYPE, GlobalType> SetGlobalType;

    static constexpr OcaMethodRow METHODS[] = {
        DefineProtoPort::ROW,       UndefineProtoPort::ROW,     GetProtoPorts::ROW,
        DefineProtoMember::ROW,     DefineProtoMemberUsingFactory::ROW, UndefineProtoMember::ROW,
        GetProtoMembers::ROW,       DefineProtoSignalPath::ROW, UndefineProtoSignalPath::ROW,
        GetProtoSignalPaths::ROW,   GetGlobalType::ROW,         SetGlobalType::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {ProtoPorts::ROW, ProtoMembers::ROW, ProtoSignalPaths::ROW,
                                                    GlobalType::ROW};
    // Like the block, the factory declares no events and names the worker's class row as its
    // parent.
    static constexpr OcaClassRow CLASS{"OcaBlockFactory", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaWorkerDeclaration::CLASS};
};

#endif // OCABLOCKDECLARATIONS_H
