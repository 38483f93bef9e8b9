#ifndef OCABLOCK_H
#define OCABLOCK_H

#include <map>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMember.h"
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectSearchResult.h"
#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"

#define OCA_BLOCK_CLASSID OCA_WORKER_CLASSID, 3

inline constexpr OcaONo OCA_ROOT_BLOCK_ONO = 100;
inline constexpr OcaONo OCA_ROOT_BLOCK_TYPE = 1;

// Role text of an object in a path whose role cannot be read.
extern const OcaString g_unknownRole;

// Container of the object model: members by object number, nested blocks,
// signal paths between member ports, new object numbers, object paths, and
// session loss for its members. The root block (100) reaches every object
// that is not a manager.
class OcaBlock : public OcaControlClass<OcaBlock, OcaWorker>
{
public:
    typedef std::map<OcaONo, IOcaBlockObject*> OcaMemberList;
    typedef std::vector<OcaBlock*> OcaBlockList;
    typedef std::map<OcaUint16, OcaSignalPath> SignalPathList;

    enum MethodIndex
    {
        GET_TYPE = 1,
        CONSTRUCT_MEMBER = 2,
        CONSTRUCT_MEMBER_USING_FACTORY = 3,
        DELETE_MEMBER = 4,
        GET_MEMBERS = 5,
        GET_MEMBERS_RECURSIVE = 6,
        ADD_SIGNAL_PATH = 7,
        DELETE_SIGNAL_PATH = 8,
        GET_SIGNAL_PATHS = 9,
        GET_SIGNAL_PATHS_RECURSIVE = 10,
        GET_MOST_RECENT_PARAMSET_IDENTIFIER = 11,
        APPLY_PARAMSET = 12,
        GET_CURRENT_PARAMSET_DATA = 13,
        STORE_CURRENT_PARAMSET_DATA = 14,
        GET_GLOBAL_TYPE = 15,
        GET_ONO_MAP = 16,
        FIND_OBJECTS_BY_ROLE = 17,
        FIND_OBJECTS_BY_ROLE_RECURSIVE = 18,
        FIND_OBJECTS_BY_LABEL_RECURSIVE = 19,
        FIND_OBJECTS_BY_PATH = 20
    };

    enum PropertyIndex
    {
        OCA_PROP_TYPE = 1,
        OCA_PROP_MEMBERS = 2,
        OCA_PROP_SIGNAL_PATHS = 3,
        OCA_PROP_MOST_RECENT_PARAM_SET_IDENTIFIER = 4,
        OCA_PROP_GLOBAL_TYPE = 5,
        OCA_PROP_ONO_MAP = 6
    };

    // Builds members for ConstructMember.
    class IConstructMemberDelegate
    {
    public:
        virtual ~IConstructMemberDelegate() {}
        virtual OcaStatus ConstructMember(const OcaBlock& block, const OcaClassID& classID, OcaONo objectNumber,
                                          OcaUint32 nrBytes, const OcaUint8* parameters, const IOcaReader& reader,
                                          IOcaBlockObject*& pObject) = 0;
    };

    // Carries signal paths out in the signal processing.
    class ISignalPathDelegate
    {
    public:
        virtual ~ISignalPathDelegate() {}
        virtual OcaStatus AddSignalPath(const OcaBlock& block, const OcaSignalPath& path) = 0;
        virtual OcaStatus DeleteSignalPath(const OcaBlock& block, const OcaSignalPath& path) = 0;
    };

    // Applies and reads parameter sets.
    class IParamSetDelegate
    {
    public:
        virtual ~IParamSetDelegate() {}
        virtual OcaStatus ApplyParamSetData(OcaBlock& block, const OcaBlob& data) = 0;
        virtual OcaStatus GetParamSetData(const OcaBlock& block, OcaBlob& data) = 0;
    };

    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaBlock> METHODS;

    // The root block, made on first use (no lock: made during start-up).
    static OcaBlock& GetRootBlock();
    // Destroys the root block and restarts the object-number and signal-path
    // counters.
    static void FreeRootBlock();

    // The delegates are process-wide; none is installed by default.
    static void SetConstructMemberDelegate(IConstructMemberDelegate* pDelegate);
    static void SetSignalPathDelegate(ISignalPathDelegate* pDelegate);
    static void SetParamSetDelegate(IParamSetDelegate* pDelegate);

    OcaBlock(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaList<OcaPort>& ports,
             OcaONo type);
    // Destroys the members the block constructed; every other member must
    // have been removed.
    virtual ~OcaBlock();

    OcaBoolean SessionLost(OcaSessionID sessionID) override;

    // Membership. False (and nothing added) when an object already has an
    // owner.
    OcaBoolean AddObject(IOcaBlockObject& object);
    OcaBoolean AddObjects(const std::vector<IOcaBlockObject*>& objects);
    void RemoveObject(OcaONo objectNumber);
    void RemoveObjects(const std::vector<OcaONo>& objectNumbers);
    // The object with that number reachable from this block, or null.
    OcaRoot* GetObject(OcaONo objectNumber);
    const OcaRoot* GetObject(OcaONo objectNumber) const;

    // The next unused object number, 0 when none is left.
    static OcaONo GetNewObjectNumber();
    // Role and object-number paths from the root block to the object.
    static OcaStatus GetObjectPath(const IOcaBlockObject& object, OcaNamePath& namePath, OcaONoPath& oNoPath);

    // A member is about to delete a port: drops the signal paths using it.
    void OnPortDeleted(OcaONo objectNumber, const OcaPortID& portID);
    // A member renamed a port: the paths' copies of the port take the name.
    void OnPortRenamed(OcaONo objectNumber, const OcaPortID& portID, const OcaString& name);

    OcaStatus GetType(OcaONo& type) const;
    OcaStatus ConstructMember(const OcaClassID& classID, OcaUint32 nrBytes, const OcaUint8* parameters,
                              const IOcaReader& reader, OcaONo& objectNumber);
    OcaStatus ConstructMemberUsingFactory(OcaONo factoryONo, OcaONo& objectNumber);
    OcaStatus DeleteMember(OcaONo objectNumber);
    OcaStatus GetMembers(OcaList<OcaObjectIdentification>& members) const;
    OcaStatus GetMembersRecursive(OcaList<OcaBlockMember>& members) const;
    OcaStatus AddSignalPath(const OcaSignalPath& path, OcaBoolean force, OcaUint16& pathID);
    OcaStatus DeleteSignalPath(OcaUint16 pathID, OcaBoolean force);
    OcaStatus GetSignalPaths(OcaMap<OcaUint16, OcaSignalPath>& paths) const;
    OcaStatus GetSignalPathsRecursive(OcaMap<OcaUint16, OcaSignalPath>& paths) const;
    OcaStatus GetMostRecentParamSetIdentifier(OcaLibVolIdentifier& identifier) const;
    OcaStatus ApplyParamSet(const OcaLibVolIdentifier& identifier);
    OcaStatus GetCurrentParamSetData(OcaLibVolData_ParamSet& paramSet) const;
    OcaStatus StoreCurrentParamSetData(const OcaLibVolIdentifier& identifier);
    OcaStatus GetGlobalType(OcaGlobalBlockTypeIdentifier& globalType) const;
    OcaStatus GetONoMap(OcaMap<OcaONo, OcaONo>& oNoMap) const;

    // Searches.
    OcaStatus FindObjectsByRole(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                const OcaClassID& searchClassID, OcaObjectSearchResultFlags resultFlags,
                                OcaList<OcaObjectSearchResult>& result);
    OcaStatus FindObjectsByRoleRecursive(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                         const OcaClassID& searchClassID, OcaObjectSearchResultFlags resultFlags,
                                         OcaList<OcaObjectSearchResult>& result);
    OcaStatus FindObjectsByLabelRecursive(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                          const OcaClassID& searchClassID, OcaObjectSearchResultFlags resultFlags,
                                          OcaList<OcaObjectSearchResult>& result);
    OcaStatus FindObjectsByPath(const OcaNamePath& searchPath, OcaObjectSearchResultFlags resultFlags,
                                OcaList<OcaObjectSearchResult>& result) const;

protected:
    virtual OcaStatus GetGlobalTypeValue(OcaGlobalBlockTypeIdentifier& globalType) const;
    virtual OcaStatus GetONoMapValue(OcaMap<OcaONo, OcaONo>& oNoMap) const;

    // A block can be enabled and disabled; its latency cannot be set.
    OcaStatus SetEnabledValue(OcaBoolean enabled) override;
    OcaStatus SetLatencyValue(OcaTimeInterval latency) override;

private:
    // What a member search compares with the search text.
    enum SearchField
    {
        SEARCH_BY_ROLE,
        SEARCH_BY_LABEL
    };

    // Appends the matching members (and with recursive, those of the nested
    // blocks, depth first) to result.
    OcaStatus SearchMembers(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                            const OcaClassID& searchClassID, SearchField field, bool recursive,
                            OcaObjectSearchResultFlags resultFlags, OcaList<OcaObjectSearchResult>& result) const;
    // Appends the objects that the path from the given element on names.
    OcaStatus SearchPath(const OcaNamePath& searchPath, OcaUint16 element, OcaObjectSearchResultFlags resultFlags,
                         OcaList<OcaObjectSearchResult>& result) const;
    // A copy of the nested blocks, taken under the mutex.
    OcaBlockList GetNestedBlocks() const;
    // Adds a constructed object; destroys it when it cannot be added.
    OcaStatus AddConstructedObject(IOcaBlockObject* pObject, OcaONo objectNumber);
    // Sends the whole members list, unless the device is in the given state.
    void NotifyMembersChanged(OcaPropertyChangeType changeType, int skippedState, const char* warning);
    // Sends the whole signal-path map; the caller does not hold the mutex.
    void NotifySignalPathsChanged(OcaPropertyChangeType changeType);

    // Owned: made by GetRootBlock, deleted by FreeRootBlock. Not a unique
    // pointer, so that it is never destroyed at exit while other static
    // objects' destructors may still reach it.
    static OcaBlock* m_pRootBlock;
    static OcaUint16 m_lastSignalPathID;
    static OcaONo m_lastObjectNumber;
    static IConstructMemberDelegate* m_constructMemberDelegate;
    static ISignalPathDelegate* m_signalPathDelegate;
    static IParamSetDelegate* m_paramSetDelegate;

    OcaONo m_type;
    OcaMemberList m_members;
    OcaMemberList m_dynamicMembers;
    OcaBlockList m_blocks;
    SignalPathList m_signalPaths;
    OcaLibVolIdentifier m_mostRecentParamSetIdentifier;
};

#endif // OCABLOCK_H
