/*
 * Implements the block, the container of the device's object tree: a lazily created root block
 * holds members keyed by object number, tracks which members are themselves blocks, and keeps its
 * own signal paths and the identifier of the last applied parameter set. State shared by all
 * blocks (the root pointer, the object-number and signal-path counters, and the construct,
 * signal-path and parameter-set delegates) is guarded by the root block's mutex, and each block's
 * own maps by its own mutex. Most methods copy what they need under a lock, then call delegates,
 * other blocks or change notifications with the lock released. Construction, signal-path changes
 * and parameter sets go through the delegates. The searches walk members and nested blocks and
 * fill result entries according to flags, and the table at the end binds the protocol's block
 * methods to these functions.
 */
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"

#include <algorithm>
#include <tuple>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibrary.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// The fields of this class's ID; CLASS_ID is built from them and their count, and property IDs
// below use that field count as their level.
const OcaUint16 gs_classIDFields[] = {OCA_BLOCK_CLASSID};

// The object-number counter starts here, so the first number handed out is
// OCA_MINIMUM_DEVICE_OBJECT_ONO, unless AddObjects has already raised the counter past it.
const OcaONo gs_lastManagerONo(OCA_MINIMUM_DEVICE_OBJECT_ONO - 1);
// The largest OcaUint16. Once the path counter reaches it, AddSignalPath refuses new paths, so the
// pre-increment never wraps to 0.
const OcaUint16 gs_lastSignalPathID(65535);

// Only volumes of parameter-set data are looked up, so a library of any other data type is treated
// as not found.
typedef OcaLibrary<OcaLibVolData_ParamSet> ParamSetLibrary;

// The parameter-set library a volume identifier names, or null (warned).
ParamSetLibrary* FindParamSetLibrary(const OcaLibVolIdentifier& identifier)
{
    // Looked up from the root block, so the library may sit anywhere in the tree. An object of
    // another type fails the dynamic_cast and is handled like a missing one.
    ParamSetLibrary* pLibrary(dynamic_cast<ParamSetLibrary*>(OcaBlock::GetRootBlock().GetObject(identifier.GetLibrary())));
    if (nullptr == pLibrary)
    {
        OCA_LOG_WARNING_PARAMS("The requested library (oNo %u) was not found.",
                               static_cast<unsigned>(identifier.GetLibrary()));
    }
    return pLibrary;
}

// A member's OcaRoot part; every member is one.
OcaRoot& RootOf(IOcaBlockObject* pObject)
{
    // Asserted rather than checked: a non-OcaRoot member would break every caller that reads its
    // number, role or class.
    OcaRoot* pRoot(dynamic_cast<OcaRoot*>(pObject));
    OCA_ASSERT(nullptr != pRoot);
    return *pRoot;
}

// Room for a typical search result, so that it rarely grows.
const OcaUint16 gs_searchResultReserve(20);

// Clears first, so each Find call returns only the entries of its own search even when the caller
// reuses a list.
void StartSearchResult(OcaList<OcaObjectSearchResult>& result)
{
    result.Clear();
    result.Reserve(gs_searchResultReserve);
}

// Case-sensitive and byte-wise; an empty text begins and occurs in
// every text.
bool NameMatches(const OcaString& candidate, const OcaString& searchName, OcaStringComparisonType comparisonType)
{
    const std::string& text(candidate.GetString());
    const std::string& search(searchName.GetString());
    // Any comparison type other than the three handled gives no match, so the search simply
    // returns nothing.
    switch (comparisonType)
    {
    case OCASTRINGCOMPARISONTYPE_EXACT:
        return candidate == searchName;
    case OCASTRINGCOMPARISONTYPE_SUBSTRING:
        // Despite the name this is a prefix test: "Gain1" with search "Gain" matches, while "Ga"
        // with "Gain" does not, because compare then sets "Ga" against all of "Gain".
        return 0 == text.compare(0, search.size(), search);
    case OCASTRINGCOMPARISONTYPE_CONTAINS:
        return std::string::npos != text.find(search);
    default:
        return false;
    }
}

// Const twin of the RootOf above, used where the member is only read.
const OcaRoot& RootOf(const IOcaBlockObject& object)
{
    const OcaRoot* pRoot(dynamic_cast<const OcaRoot*>(&object));
    OCA_ASSERT(nullptr != pRoot);
    return *pRoot;
}

// The getters a search uses; each logs its own failure.
OcaStatus ReadClassIdentification(const OcaRoot& object, OcaClassIdentification& identification)
{
    // The error is logged here, so callers simply pass rc on.
    const OcaStatus rc(object.GetClassIdentification(identification));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("Unable to get class identification of object %u (rc = %d)",
                             static_cast<unsigned>(object.GetObjectNumber()), static_cast<int>(rc));
    }
    return rc;
}

OcaStatus ReadRole(const OcaRoot& object, OcaString& role)
{
    const OcaStatus rc(object.GetRole(role));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("Unable to get role of object %u (rc = %d)",
                             static_cast<unsigned>(object.GetObjectNumber()), static_cast<int>(rc));
    }
    return rc;
}

OcaStatus ReadLabel(const OcaRoot& object, const IOcaLabeledObject& labeled, OcaString& label)
{
    const OcaStatus rc(labeled.GetLabel(label));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("Unable to get label of object %u (rc = %d)",
                             static_cast<unsigned>(object.GetObjectNumber()), static_cast<int>(rc));
    }
    return rc;
}

// Whether a member passes the class filter and its role (or label) matches;
// a member without a label never matches a label search.
OcaStatus MatchMember(const IOcaBlockObject& member, const OcaString& searchName,
                      OcaStringComparisonType comparisonType, const OcaClassID& searchClassID, bool byLabel,
                      bool& matches)
{
    matches = false;
    // The labeled interface is found by cross-cast from the member, because labels are an optional
    // capability apart from OcaRoot.
    const OcaRoot& root(RootOf(member));
    const IOcaLabeledObject* pLabeled(dynamic_cast<const IOcaLabeledObject*>(&member));
    // A label search skips unlabeled members without an error and without reading anything else.
    if (byLabel && (nullptr == pLabeled))
    {
        return OCASTATUS_OK;
    }
    OcaClassIdentification identification;
    OcaStatus rc(ReadClassIdentification(root, identification));
    // The class filter is a prefix test on the class ID, so searching for an actuator's ID also
    // matches its subclasses, such as gain or mute. A failed read ends the search with that
    // status.
    if ((OCASTATUS_OK != rc) || !identification.GetClassID().StartsWith(searchClassID))
    {
        return rc;
    }
    OcaString name;
    // The field searched is the label for label searches and the role otherwise; a failed read
    // leaves matches false and stops the search.
    rc = byLabel ? ReadLabel(root, *pLabeled, name) : ReadRole(root, name);
    matches = (OCASTATUS_OK == rc) && NameMatches(name, searchName, comparisonType);
    return rc;
}

// Appends one entry with the fields the flags ask for; the others keep their
// defaults. A failing getter drops the entry.
OcaStatus AddSearchResult(const IOcaBlockObject& object, OcaObjectSearchResultFlags resultFlags,
                          OcaList<OcaObjectSearchResult>& result)
{
    const OcaRoot& root(RootOf(object));
    const OcaONo oNo(root.GetObjectNumber());
    // Without the ONO flag the entry carries OCA_INVALID_ONO, not the real number.
    OcaONo entryONo(OCA_INVALID_ONO);
    OcaClassIdentification identification;
    OcaONoPath containerPath;
    OcaString role;
    OcaString label;
    OcaStatus rc(OCASTATUS_OK);
    if (0 != (resultFlags & OCAOBJECTSEARCHRESULTFLAGS_ONO))
    {
        entryONo = oNo;
    }
    if ((0 != (resultFlags & OCAOBJECTSEARCHRESULTFLAGS_CLASS_IDENTIFICATION)) &&
        (OCASTATUS_OK != (rc = ReadClassIdentification(root, identification))))
    {
        return rc;
    }
    const OcaBlock* pOwner(object.GetOwnerObject());
    // An object without an owner keeps an empty container path even when the flag asks for it.
    if ((0 != (resultFlags & OCAOBJECTSEARCHRESULTFLAGS_CONTAINER_PATH)) && (nullptr != pOwner))
    {
        OcaNamePath ownerNames;
        // The owner's own path is used, so it ends with the owner. For an object X in block B
        // under the root, the container path is the root's number, then B's.
        rc = OcaBlock::GetObjectPath(*pOwner, ownerNames, containerPath);
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("Unable to get path of object %u, owner of %u (rc = %d)",
                                 static_cast<unsigned>(pOwner->GetObjectNumber()), static_cast<unsigned>(oNo),
                                 static_cast<int>(rc));
            return rc;
        }
    }
    if ((0 != (resultFlags & OCAOBJECTSEARCHRESULTFLAGS_ROLE)) && (OCASTATUS_OK != (rc = ReadRole(root, role))))
    {
        return rc;
    }
    const IOcaLabeledObject* pLabeled(dynamic_cast<const IOcaLabeledObject*>(&object));
    // An unlabeled object asked for its label gets a default label instead of being dropped.
    if ((0 != (resultFlags & OCAOBJECTSEARCHRESULTFLAGS_LABEL)) && (nullptr != pLabeled) &&
        (OCASTATUS_OK != (rc = ReadLabel(root, *pLabeled, label))))
    {
        return rc;
    }
    // Only reached when every requested getter succeeded, so a failing getter means no partial
    // entry is ever appended.
    result.Add(OcaObjectSearchResult(entryONo, identification, containerPath, role, label));
    return OCASTATUS_OK;
}
} // namespace

// Stands in for the role of any path element whose role cannot be read.
const OcaString g_unknownRole("???");

const OcaClassID OcaBlock::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
// These statics are shared by all blocks and, apart from the root pointer, are read and written
// under the root block's mutex.
OcaBlock* OcaBlock::m_pRootBlock(nullptr);
OcaUint16 OcaBlock::m_lastSignalPathID(0);
OcaONo OcaBlock::m_lastObjectNumber(gs_lastManagerONo);
OcaBlock::IConstructMemberDelegate* OcaBlock::m_constructMemberDelegate(nullptr);
OcaBlock::ISignalPathDelegate* OcaBlock::m_signalPathDelegate(nullptr);
OcaBlock::IParamSetDelegate* OcaBlock::m_paramSetDelegate(nullptr);

// ---- Root block and delegates ----

OcaBlock& OcaBlock::GetRootBlock()
{
    // Created on first use, lockable, with role "RootBlock" and no ports. Every other method that
    // needs the root, including the delegate setters, goes through here.
    if (nullptr == m_pRootBlock)
    {
        m_pRootBlock = new OcaBlock(OCA_ROOT_BLOCK_ONO, true, OcaString("RootBlock"), OcaList<OcaPort>(),
                                    OCA_ROOT_BLOCK_TYPE);
    }
    return *m_pRootBlock;
}

// Resets both counters, so a root created later starts with the same numbers as a freshly started
// device.
void OcaBlock::FreeRootBlock()
{
    delete m_pRootBlock;
    m_pRootBlock = nullptr;
    m_lastSignalPathID = 0;
    m_lastObjectNumber = gs_lastManagerONo;
}

void OcaBlock::SetConstructMemberDelegate(IConstructMemberDelegate* pDelegate)
{
    // Readers copy the pointer under this same mutex, then call it unlocked, so a swap never lands
    // in the middle of a copy.
    ScopedMutex lock(GetRootBlock());
    m_constructMemberDelegate = pDelegate;
}

void OcaBlock::SetSignalPathDelegate(ISignalPathDelegate* pDelegate)
{
    ScopedMutex lock(GetRootBlock());
    m_signalPathDelegate = pDelegate;
}

void OcaBlock::SetParamSetDelegate(IParamSetDelegate* pDelegate)
{
    ScopedMutex lock(GetRootBlock());
    m_paramSetDelegate = pDelegate;
}

// ---- Life ----

OcaBlock::OcaBlock(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaList<OcaPort>& ports,
                   OcaONo type)
    : OcaControlClass(objectNumber, lockable, role, ports),
      m_type(type),
      m_members(),
      m_dynamicMembers(),
      m_blocks(),
      m_signalPaths(),
      m_mostRecentParamSetIdentifier()
{
    // Only the root type may use the root number, and every other block must have a number at or
    // above the device object minimum.
    OCA_ASSERT(((OCA_ROOT_BLOCK_TYPE == type) && (OCA_ROOT_BLOCK_ONO == objectNumber)) ||
               ((OCA_ROOT_BLOCK_TYPE != type) && (OCA_MINIMUM_DEVICE_OBJECT_ONO <= objectNumber)));
}

// A constructed member that is itself a block runs this same path, leaving this block through
// RemoveObject before its own members are freed.
OcaBlock::~OcaBlock()
{
    // Leave the owner while this is still a block, so that the owner also
    // drops it from its nested blocks (the worker destructor could not tell).
    OcaBlock* pOwner(GetOwnerObject());
    if (nullptr != pOwner)
    {
        pOwner->RemoveObject(GetObjectNumber());
    }
    // Each constructed member's destructor takes it out of the block.
    while (!m_dynamicMembers.empty())
    {
        // Erased before the delete, so the map holds no dangling pointer and the loop always
        // advances to a fresh begin().
        IOcaBlockObject* pObject(m_dynamicMembers.begin()->second);
        m_dynamicMembers.erase(m_dynamicMembers.begin());
        delete pObject;
    }
    for (OcaMemberList::iterator it(m_members.begin()); it != m_members.end(); ++it)
    {
        // Members added with AddObject are not owned and are not deleted here; they are only
        // detached, so their owner no longer points at this block.
        it->second->SetOwnerObject(nullptr);
    }
    OCA_ASSERT(m_members.empty());
    OCA_ASSERT(m_blocks.empty());
}

// ---- Membership ----

OcaBoolean OcaBlock::AddObject(IOcaBlockObject& object)
{
    // One-element form, with the same all-or-nothing check and notification as AddObjects.
    return AddObjects(std::vector<IOcaBlockObject*>(1, &object));
}

OcaBoolean OcaBlock::AddObjects(const std::vector<IOcaBlockObject*>& objects)
{
    // Null objects, objects that are not OcaRoot, the root block and this block itself are
    // silently skipped in both passes. A list made only of those still returns true.
    const OcaONo ownNumber(GetObjectNumber());
    bool owned(false);
    for (IOcaBlockObject* pObject : objects)
    {
        const OcaRoot* pRoot(dynamic_cast<const OcaRoot*>(pObject));
        if ((nullptr == pRoot) || (OCA_ROOT_BLOCK_ONO == pRoot->GetObjectNumber()) ||
            (ownNumber == pRoot->GetObjectNumber()))
        {
            continue;
        }
        const OcaBlock* pOwner(pObject->GetOwnerObject());
        if (nullptr != pOwner)
        {
            OCA_LOG_WARNING_PARAMS("Object with object number %u is already owned by block with object number %u",
                                   static_cast<unsigned>(pRoot->GetObjectNumber()),
                                   static_cast<unsigned>(pOwner->GetObjectNumber()));
            owned = true;
        }
    }
    // The first pass only checks, so if any object already has an owner, nothing at all is added.
    if (owned)
    {
        return false;
    }

    for (IOcaBlockObject* pObject : objects)
    {
        const OcaRoot* pRoot(dynamic_cast<const OcaRoot*>(pObject));
        if ((nullptr == pRoot) || (OCA_ROOT_BLOCK_ONO == pRoot->GetObjectNumber()) ||
            (ownNumber == pRoot->GetObjectNumber()))
        {
            continue;
        }
        const OcaONo newObjectNumber(pRoot->GetObjectNumber());
        {
            ScopedMutex rootLock(GetRootBlock());
            // Raising the counter to the highest added number means GetNewObjectNumber never hands
            // out a number already in use. If a member numbered 5000 is added while the counter is
            // lower, the next new number is 5001.
            m_lastObjectNumber = std::max(m_lastObjectNumber, newObjectNumber);
        }
        {
            ScopedMutex lock(*this);
            // Duplicate numbers within one block are a programming error here, not a reported
            // failure.
            OCA_ASSERT(m_members.end() == m_members.find(newObjectNumber));
            m_members[newObjectNumber] = pObject;
            OcaBlock* pBlock(dynamic_cast<OcaBlock*>(pObject));
            if (nullptr != pBlock)
            {
                OCA_ASSERT(m_blocks.end() == std::find(m_blocks.begin(), m_blocks.end(), pBlock));
                m_blocks.push_back(pBlock);
            }
        }
        // The owner is set after the block lock is released, because SetOwnerObject belongs to the
        // member and may take locks of its own.
        pObject->SetOwnerObject(this);
    }
    // Skipped while the device is initializing, since nothing listens yet.
    NotifyMembersChanged(OCAPROPERTYCHANGETYPE_ITEM_ADDED, OcaDeviceManager::OCA_OPSTATE_INITIALIZING,
                         "Unable to retrieve new list of members after addition");
    return true;
}

void OcaBlock::RemoveObject(OcaONo objectNumber)
{
    // One-element form; an unknown number is ignored and causes no notification.
    RemoveObjects(std::vector<OcaONo>(1, objectNumber));
}

void OcaBlock::RemoveObjects(const std::vector<OcaONo>& objectNumbers)
{
    bool removed(false);
    for (OcaONo oNo : objectNumbers)
    {
        // Only the lookup runs under the lock; the member stays in the map until the end, so
        // OnPortDeleted can still find it.
        IOcaBlockObject* pObject(nullptr);
        {
            ScopedMutex lock(*this);
            OcaMemberList::iterator it(m_members.find(oNo));
            if (m_members.end() == it)
            {
                continue;
            }
            pObject = it->second;
        }
        // Detached first, so the member no longer names this block as its owner while its paths
        // are torn down.
        pObject->SetOwnerObject(nullptr);
        const IOcaSignalPathEndPoint* pEndPoint(dynamic_cast<const IOcaSignalPathEndPoint*>(pObject));
        if (nullptr != pEndPoint)
        {
            OcaList<OcaPort> ports;
            if (OCASTATUS_OK == pEndPoint->GetPorts(ports))
            {
                for (OcaUint16 i(0); i < ports.GetCount(); ++i)
                {
                    // Every signal path in this block that uses one of the member's ports is
                    // deleted, with one notification per path. This must come before the erase
                    // below, since OnPortDeleted asserts that the member is still present.
                    OnPortDeleted(oNo, ports.GetItem(i).GetID());
                }
            }
        }
        ScopedMutex lock(*this);
        // A non-block member casts to null, which is never in m_blocks, so nothing is erased for
        // it.
        OcaBlockList::iterator blockIt(std::find(m_blocks.begin(), m_blocks.end(), dynamic_cast<OcaBlock*>(pObject)));
        if (m_blocks.end() != blockIt)
        {
            m_blocks.erase(blockIt);
        }
        m_members.erase(oNo);
        removed = true;
    }
    if (removed)
    {
        // Sent once for the whole batch, and only if something was removed; skipped while shutting
        // down.
        NotifyMembersChanged(OCAPROPERTYCHANGETYPE_ITEM_DELETED, OcaDeviceManager::OCA_OPSTATE_SHUTTING_DOWN,
                             "Unable to retrieve new list of members after removal");
    }
}

void OcaBlock::NotifyMembersChanged(OcaPropertyChangeType changeType, int skippedState, const char* warning)
{
    // Nobody listens while the device starts or stops.
    if (skippedState == static_cast<int>(OcaDeviceManager::GetInstance().GetOperationalState()))
    {
        return;
    }
    // The full current member list is sent with the change, not just the affected items.
    OcaList<OcaObjectIdentification> members;
    if (OCASTATUS_OK != GetMembers(members))
    {
        OCA_LOG_WARNING(warning);
        return;
    }
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_MEMBERS), members, changeType);
}

OcaRoot* OcaBlock::GetObject(OcaONo objectNumber)
{
    // Shares the const lookup, so both overloads always find the same object.
    return const_cast<OcaRoot*>(static_cast<const OcaBlock*>(this)->GetObject(objectNumber));
}

const OcaRoot* OcaBlock::GetObject(OcaONo objectNumber) const
{
    // Checked in order: the invalid number, the root (found from any block), this block, direct
    // members, then nested blocks depth-first in the order they were added.
    if (OCA_INVALID_ONO == objectNumber)
    {
        return nullptr;
    }
    if (OCA_ROOT_BLOCK_ONO == objectNumber)
    {
        return &GetRootBlock();
    }
    if (GetObjectNumber() == objectNumber)
    {
        return this;
    }
    // The lock stays held while nested blocks are searched, so locks are always taken parent
    // before child.
    ScopedMutex lock(*this);
    OcaMemberList::const_iterator it(m_members.find(objectNumber));
    if (m_members.end() != it)
    {
        return dynamic_cast<const OcaRoot*>(it->second);
    }
    for (const OcaBlock* pBlock : m_blocks)
    {
        const OcaRoot* pObject(pBlock->GetObject(objectNumber));
        if (nullptr != pObject)
        {
            return pObject;
        }
    }
    return nullptr;
}

OcaONo OcaBlock::GetNewObjectNumber()
{
    ScopedMutex rootLock(GetRootBlock());
    // The counter only drops below its start by wrapping, which is why this test means that all
    // numbers have been used.
    if (m_lastObjectNumber < gs_lastManagerONo)
    {
        return OCA_INVALID_ONO;
    }
    // After the highest number the counter wraps to 0 and stays exhausted.
    ++m_lastObjectNumber;
    return m_lastObjectNumber;
}

OcaStatus OcaBlock::GetObjectPath(const IOcaBlockObject& object, OcaNamePath& namePath, OcaONoPath& oNoPath)
{
    // Collects the owners from the object upward and stops at the root or at a missing owner, so
    // the root is not in this list.
    std::vector<const OcaBlock*> blocks;
    const OcaBlock* pOwner(object.GetOwnerObject());
    while ((nullptr != pOwner) && (OCA_ROOT_BLOCK_ONO != pOwner->GetObjectNumber()))
    {
        blocks.push_back(pOwner);
        pOwner = pOwner->GetOwnerObject();
    }
    const OcaRoot* pRoot(dynamic_cast<const OcaRoot*>(&object));
    OCA_ASSERT(nullptr != pRoot);

    namePath.Clear();
    oNoPath.Clear();
    // A missing owner is fine only for the root block itself, whose path is just the root.
    if (nullptr == pOwner)
    {
        if (OCA_ROOT_BLOCK_ONO != pRoot->GetObjectNumber())
        {
            OCA_LOG_ERROR_PARAMS("Object %u does not have a path to the root block",
                                 static_cast<unsigned>(pRoot->GetObjectNumber()));
            return OCASTATUS_DEVICE_ERROR;
        }
        blocks.clear();
        pOwner = dynamic_cast<const OcaBlock*>(pRoot);
        pRoot = nullptr;
    }
    // The path starts at the root, then the collected blocks from outermost to innermost, then the
    // object. For X in B under the root, that is root, B, X.
    std::vector<const OcaRoot*> path(1, pOwner);
    path.insert(path.end(), blocks.rbegin(), blocks.rend());
    if (nullptr != pRoot)
    {
        path.push_back(pRoot);
    }
    for (const OcaRoot* pElement : path)
    {
        OcaString role;
        if (OCASTATUS_OK != pElement->GetRole(role))
        {
            role = g_unknownRole;
        }
        namePath.Add(role);
        oNoPath.Add(pElement->GetObjectNumber());
    }
    return OCASTATUS_OK;
}

OcaBoolean OcaBlock::SessionLost(OcaSessionID sessionID)
{
    {
        ScopedMutex lock(*this);
        // Members that ask for deferred work are gathered first and then run after the walk over
        // m_members has finished.
        std::vector<OcaRoot*> deferred;
        for (OcaMemberList::iterator it(m_members.begin()); it != m_members.end(); ++it)
        {
            OcaRoot& member(RootOf(it->second));
            if (member.SessionLost(sessionID))
            {
                deferred.push_back(&member);
            }
        }
        for (OcaRoot* pMember : deferred)
        {
            pMember->ExecuteSessionLost(sessionID);
        }
    }
    // The worker's own handling runs after the members', and its result is ignored; the block
    // always reports false.
    static_cast<void>(OcaWorker::SessionLost(sessionID));
    return false;
}

// ---- Member lists ----

OcaStatus OcaBlock::GetType(OcaONo& type) const
{
    return ReadLocked(m_type, type);
}

OcaStatus OcaBlock::GetMembers(OcaList<OcaObjectIdentification>& members) const
{
    // Replaces the list's contents; one unreadable class identification fails the whole call with
    // DEVICE_ERROR.
    ScopedMutex lock(*this);
    members.Clear();
    for (OcaMemberList::const_iterator it(m_members.begin()); it != m_members.end(); ++it)
    {
        OcaClassIdentification identification;
        if (OCASTATUS_OK != RootOf(it->second).GetClassIdentification(identification))
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        members.Add(OcaObjectIdentification(it->first, identification));
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::GetMembersRecursive(OcaList<OcaBlockMember>& members) const
{
    ScopedMutex lock(*this);
    for (OcaMemberList::const_iterator it(m_members.begin()); it != m_members.end(); ++it)
    {
        OcaClassIdentification identification;
        if (OCASTATUS_OK != RootOf(it->second).GetClassIdentification(identification))
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        members.Add(OcaBlockMember(OcaObjectIdentification(it->first, identification), GetObjectNumber()));
    }
    for (const OcaBlock* pBlock : m_blocks)
    {
        // Guards against recursing into itself if this block were ever listed among its own nested
        // blocks.
        if (pBlock->GetObjectNumber() == GetObjectNumber())
        {
            continue;
        }
        const OcaStatus rc(pBlock->GetMembersRecursive(members));
        if (OCASTATUS_OK != rc)
        {
            return rc;
        }
    }
    return OCASTATUS_OK;
}

// ---- Constructing and deleting members ----

OcaStatus OcaBlock::ConstructMember(const OcaClassID& classID, OcaUint32 nrBytes, const OcaUint8* parameters,
                                   const IOcaReader& reader, OcaONo& objectNumber)
{
    // Set first, so the caller sees OCA_INVALID_ONO on every failure path.
    objectNumber = OCA_INVALID_ONO;
    IConstructMemberDelegate* pDelegate;
    {
        ScopedMutex rootLock(GetRootBlock());
        pDelegate = m_constructMemberDelegate;
    }
    if (nullptr == pDelegate)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    // Blocks cannot be built through the delegate; ConstructMemberUsingFactory is the path for
    // blocks.
    if (classID == CLASS_ID)
    {
        OCA_LOG_WARNING("Attempt to construct a block instance");
        return OCASTATUS_INVALID_REQUEST;
    }
    // The number is taken before the delegate runs, so a failed construction still uses one up.
    const OcaONo newObjectNumber(GetNewObjectNumber());
    if (OCA_INVALID_ONO == newObjectNumber)
    {
        OCA_LOG_ERROR("No object number available for new object");
        return OCASTATUS_DEVICE_ERROR;
    }
    IOcaBlockObject* pObject(nullptr);
    // The delegate builds the object with the number given to it; ownership passes to this block
    // through AddConstructedObject.
    const OcaStatus rc(pDelegate->ConstructMember(*this, classID, newObjectNumber, nrBytes, parameters, reader,
                                                  pObject));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    OCA_ASSERT(nullptr != pObject);
    // On failure AddConstructedObject has already deleted the object, so nothing leaks here.
    if (OCASTATUS_OK != AddConstructedObject(pObject, newObjectNumber))
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    objectNumber = newObjectNumber;
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::ConstructMemberUsingFactory(OcaONo factoryONo, OcaONo& objectNumber)
{
    objectNumber = OCA_INVALID_ONO;
    // The factory is looked up from the root block, so it may live anywhere in the tree, not only
    // in this block.
    OcaRoot* pObject(GetRootBlock().GetObject(factoryONo));
    if (nullptr == pObject)
    {
        OCA_LOG_WARNING_PARAMS("There is no object found with ONo %u", static_cast<unsigned>(factoryONo));
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaBlockFactory* pFactory(dynamic_cast<OcaBlockFactory*>(pObject));
    if (nullptr == pFactory)
    {
        OCA_LOG_WARNING_PARAMS("Object with ONo %u is not a block factory", static_cast<unsigned>(factoryONo));
        return OCASTATUS_INVALID_REQUEST;
    }
    const OcaONo newObjectNumber(GetNewObjectNumber());
    if (OCA_INVALID_ONO == newObjectNumber)
    {
        OCA_LOG_ERROR("No object number available for new object");
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaBlock* pBlock(nullptr);
    // The factory gets this block as the parent and the number just taken; as above, a failure
    // here still uses the number up.
    const OcaStatus rc(pFactory->CreateBlockInstance(*this, newObjectNumber, pBlock));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    OCA_ASSERT(nullptr != pBlock);
    if (OCASTATUS_OK != AddConstructedObject(pBlock, newObjectNumber))
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    objectNumber = newObjectNumber;
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::AddConstructedObject(IOcaBlockObject* pObject, OcaONo objectNumber)
{
    // The block owns constructed objects, so one that cannot be added is freed here.
    if (!AddObject(*pObject))
    {
        delete pObject;
        OCA_LOG_ERROR_PARAMS("New object with ONo %u could not be added to block %u",
                             static_cast<unsigned>(objectNumber), static_cast<unsigned>(GetObjectNumber()));
        return OCASTATUS_DEVICE_ERROR;
    }
    ScopedMutex lock(*this);
    // Recording the object here is what lets DeleteMember and the destructor free it; objects
    // added by AddObject never enter this map.
    m_dynamicMembers[objectNumber] = pObject;
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::DeleteMember(OcaONo objectNumber)
{
    IOcaBlockObject* pObject(nullptr);
    {
        ScopedMutex lock(*this);
        // Only constructed members can be deleted; asking for a member added by AddObject gives
        // INVALID_REQUEST.
        OcaMemberList::iterator it(m_dynamicMembers.find(objectNumber));
        if (m_dynamicMembers.end() == it)
        {
            return OCASTATUS_INVALID_REQUEST;
        }
        pObject = it->second;
        m_dynamicMembers.erase(it);
    }
    // Its destructor takes it out of the block.
    delete pObject;
    return OCASTATUS_OK;
}

// ---- Signal paths ----

OcaStatus OcaBlock::AddSignalPath(const OcaSignalPath& path, OcaBoolean force, OcaUint16& pathID)
{
    // With force set, a path can be added without a delegate; this is only reachable from device
    // code, since peer calls go through AddSignalPathUnforced.
    ISignalPathDelegate* pDelegate;
    {
        ScopedMutex rootLock(GetRootBlock());
        pDelegate = m_signalPathDelegate;
        if ((nullptr == pDelegate) && !force)
        {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
        // Checked before any work, so once the counter reaches 65535, every later add fails.
        if (gs_lastSignalPathID == m_lastSignalPathID)
        {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    const OcaONo sourceONo(path.GetSourcePort().GetOwner());
    const OcaONo sinkONo(path.GetSinkPort().GetOwner());
    {
        ScopedMutex lock(*this);
        for (SignalPathList::const_iterator it(m_signalPaths.begin()); it != m_signalPaths.end(); ++it)
        {
            // A path with the same source and sink ports as an existing one is refused; the
            // comparison is on whole ports, not just owners.
            if ((it->second.GetSourcePort() == path.GetSourcePort()) && (it->second.GetSinkPort() == path.GetSinkPort()))
            {
                return OCASTATUS_INVALID_REQUEST;
            }
        }
        // At least one end must be a direct member of this block; the other may be elsewhere.
        if ((m_members.end() == m_members.find(sourceONo)) && (m_members.end() == m_members.find(sinkONo)))
        {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    // Both ends must exist and have the named ports.
    const OcaONo ends[] = {sourceONo, sinkONo};
    const OcaPortID* portIDs[] = {&path.GetSourcePort().GetID(), &path.GetSinkPort().GetID()};
    for (int i(0); i < 2; ++i)
    {
        // Each end is found from the root first, then from this block, and must be a port holder
        // that knows the named port.
        const OcaRoot* pEnd(GetRootBlock().GetObject(ends[i]));
        if (nullptr == pEnd)
        {
            pEnd = GetObject(ends[i]);
        }
        const IOcaSignalPathEndPoint* pEndPoint(dynamic_cast<const IOcaSignalPathEndPoint*>(pEnd));
        if ((nullptr == pEndPoint) || (nullptr == pEndPoint->GetPort(*portIDs[i])))
        {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    // The delegate runs before an ID is taken, so a refused path uses up no ID.
    if (nullptr != pDelegate)
    {
        const OcaStatus rc(pDelegate->AddSignalPath(*this, path));
        if (OCASTATUS_OK != rc)
        {
            return rc;
        }
    }
    OcaUint16 newID;
    {
        ScopedMutex rootLock(GetRootBlock());
        // IDs come from the shared static counter, so paths in different blocks never share an ID.
        newID = ++m_lastSignalPathID;
    }
    {
        ScopedMutex lock(*this);
        m_signalPaths[newID] = path;
    }
    pathID = newID;
    // No notification while initializing, matching what AddObjects does.
    if (OcaDeviceManager::OCA_OPSTATE_INITIALIZING != OcaDeviceManager::GetInstance().GetOperationalState())
    {
        NotifySignalPathsChanged(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::DeleteSignalPath(OcaUint16 pathID, OcaBoolean force)
{
    ISignalPathDelegate* pDelegate;
    {
        ScopedMutex rootLock(GetRootBlock());
        pDelegate = m_signalPathDelegate;
    }
    // As with AddSignalPath, force allows a delete without a delegate.
    if ((nullptr == pDelegate) && !force)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaSignalPath path;
    {
        ScopedMutex lock(*this);
        SignalPathList::const_iterator it(m_signalPaths.find(pathID));
        if (m_signalPaths.end() == it)
        {
            // An unknown ID is reported as out of range, not as an invalid request.
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        path = it->second;
    }
    // The path is copied out first, so the delegate sees it unlocked, and it is only erased once
    // the delegate agrees.
    if (nullptr != pDelegate)
    {
        const OcaStatus rc(pDelegate->DeleteSignalPath(*this, path));
        if (OCASTATUS_OK != rc)
        {
            return rc;
        }
    }
    {
        ScopedMutex lock(*this);
        m_signalPaths.erase(pathID);
    }
    // No notification while shutting down, matching what RemoveObjects does.
    if (OcaDeviceManager::OCA_OPSTATE_SHUTTING_DOWN != OcaDeviceManager::GetInstance().GetOperationalState())
    {
        NotifySignalPathsChanged(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
    return OCASTATUS_OK;
}

void OcaBlock::OnPortDeleted(OcaONo objectNumber, const OcaPortID& portID)
{
    ScopedMutex lock(*this);
    // Callers must keep the member in m_members until this returns.
    OCA_ASSERT(m_members.end() != m_members.find(objectNumber));
    SignalPathList::iterator it(m_signalPaths.begin());
    while (it != m_signalPaths.end())
    {
        const OcaPort& source(it->second.GetSourcePort());
        const OcaPort& sink(it->second.GetSinkPort());
        if (((source.GetOwner() == objectNumber) && (source.GetID() == portID)) ||
            ((sink.GetOwner() == objectNumber) && (sink.GetID() == portID)))
        {
            const OcaUint16 removedID(it->first);
            m_signalPaths.erase(it);
            // The lock is released around the notification, so the map may change meanwhile. The
            // walk resumes at the first ID above the removed one instead of reusing an iterator
            // that may no longer be valid.
            lock.Release();
            NotifySignalPathsChanged(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
            lock.Take();
            it = m_signalPaths.upper_bound(removedID);
        }
        else
        {
            ++it;
        }
    }
}

void OcaBlock::OnPortRenamed(OcaONo objectNumber, const OcaPortID& portID, const OcaString& name)
{
    // Paths keep copies of their ports (a member's port list may move in
    // memory when it changes), so a new name is copied in here.
    ScopedMutex lock(*this);
    for (SignalPathList::iterator it(m_signalPaths.begin()); it != m_signalPaths.end(); ++it)
    {
        OcaPort source(it->second.GetSourcePort());
        OcaPort sink(it->second.GetSinkPort());
        if ((source.GetOwner() == objectNumber) && (source.GetID() == portID))
        {
            source.SetName(name);
        }
        if ((sink.GetOwner() == objectNumber) && (sink.GetID() == portID))
        {
            sink.SetName(name);
        }
        // Each path is rebuilt from its two ports, whether or not either one was renamed.
        it->second = OcaSignalPath(source, sink);
    }
}

OcaStatus OcaBlock::GetSignalPaths(OcaMap<OcaUint16, OcaSignalPath>& paths) const
{
    paths.Clear();
    // A copy is taken under the lock, so building the result and any callers holding other locks
    // never hold this block's lock for long.
    SignalPathList stored;
    {
        ScopedMutex lock(*this);
        stored = m_signalPaths;
    }
    for (SignalPathList::const_iterator it(stored.begin()); it != stored.end(); ++it)
    {
        paths.Add(OcaMapItem<OcaUint16, OcaSignalPath>(it->first, it->second));
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::GetSignalPathsRecursive(OcaMap<OcaUint16, OcaSignalPath>& paths) const
{
    OcaMap<OcaUint16, OcaSignalPath> own;
    // Own paths first, then those of nested blocks depth-first; since IDs are unique device-wide,
    // merging by ID never mixes up paths.
    static_cast<void>(GetSignalPaths(own));
    for (OcaMap<OcaUint16, OcaSignalPath>::Iterator it(own.Begin()); it != own.End(); ++it)
    {
        paths.Add(*it);
    }
    OcaBlockList blocks;
    {
        ScopedMutex lock(*this);
        // The nested-block list is copied, so each nested block is visited without this block's
        // lock held.
        blocks = m_blocks;
    }
    for (const OcaBlock* pBlock : blocks)
    {
        if (pBlock->GetObjectNumber() != GetObjectNumber())
        {
            // Errors from nested blocks are ignored, so this call always reports OK.
            static_cast<void>(pBlock->GetSignalPathsRecursive(paths));
        }
    }
    return OCASTATUS_OK;
}

void OcaBlock::NotifySignalPathsChanged(OcaPropertyChangeType changeType)
{
    OcaMap<OcaUint16, OcaSignalPath> paths;
    // The full current path map is sent, not just the changed path.
    if (OCASTATUS_OK != GetSignalPaths(paths))
    {
        OCA_LOG_WARNING("Unable to retrieve current signal paths");
        return;
    }
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_SIGNAL_PATHS), paths, changeType);
}

// ---- Parameter sets ----

OcaStatus OcaBlock::GetMostRecentParamSetIdentifier(OcaLibVolIdentifier& identifier) const
{
    {
        ScopedMutex rootLock(GetRootBlock());
        // Without a delegate parameter sets are unsupported, even though an identifier may still
        // be stored.
        if (nullptr == m_paramSetDelegate)
        {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
    }
    ScopedMutex lock(*this);
    identifier = m_mostRecentParamSetIdentifier;
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::ApplyParamSet(const OcaLibVolIdentifier& identifier)
{
    IParamSetDelegate* pDelegate;
    {
        ScopedMutex rootLock(GetRootBlock());
        pDelegate = m_paramSetDelegate;
    }
    if (nullptr == pDelegate)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    // A missing library or one not holding parameter sets is reported as out of range.
    ParamSetLibrary* pLibrary(FindParamSetLibrary(identifier));
    if (nullptr == pLibrary)
    {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaLibVol<OcaLibVolData_ParamSet> volume;
    OcaStatus rc(pLibrary->GetVolume(identifier.GetID(), volume));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_WARNING("Unable to retrieve requested volume from library");
        return rc;
    }
    OcaONo type;
    static_cast<void>(GetType(type));
    // A volume saved for another block type is refused before the delegate sees any of its data.
    if (volume.GetData().GetTargetBlockType() != type)
    {
        OCA_LOG_WARNING_PARAMS("Library volume intended for block type %u; this block type = %u",
                               static_cast<unsigned>(volume.GetData().GetTargetBlockType()),
                               static_cast<unsigned>(type));
        return OCASTATUS_INVALID_REQUEST;
    }
    // The identifier is recorded and announced only after the delegate has applied the data.
    rc = pDelegate->ApplyParamSetData(*this, volume.GetData().GetParData());
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    {
        ScopedMutex lock(*this);
        m_mostRecentParamSetIdentifier = identifier;
    }
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_MOST_RECENT_PARAM_SET_IDENTIFIER),
                          identifier, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::GetCurrentParamSetData(OcaLibVolData_ParamSet& paramSet) const
{
    IParamSetDelegate* pDelegate;
    {
        ScopedMutex rootLock(GetRootBlock());
        pDelegate = m_paramSetDelegate;
    }
    if (nullptr == pDelegate)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaBlob data;
    // The delegate fills the raw data, which is then tagged with this block's type so that
    // ApplyParamSet's type check accepts it later.
    const OcaStatus rc(pDelegate->GetParamSetData(*this, data));
    if (OCASTATUS_OK == rc)
    {
        OcaONo type;
        static_cast<void>(GetType(type));
        paramSet = OcaLibVolData_ParamSet(type, data);
    }
    return rc;
}

OcaStatus OcaBlock::StoreCurrentParamSetData(const OcaLibVolIdentifier& identifier)
{
    OcaLibVolData_ParamSet paramSet;
    // Reading the data first means a missing delegate gives NOT_IMPLEMENTED before any library
    // lookup.
    OcaStatus rc(GetCurrentParamSetData(paramSet));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    ParamSetLibrary* pLibrary(FindParamSetLibrary(identifier));
    if (nullptr == pLibrary)
    {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaLibVol<OcaLibVolData_ParamSet> volume;
    // Only an existing volume can be stored into; this call never creates one.
    rc = pLibrary->GetVolume(identifier.GetID(), volume);
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("The requested volume (oNo %u, id %u) was not found.",
                             static_cast<unsigned>(identifier.GetLibrary()), static_cast<unsigned>(identifier.GetID()));
        return rc;
    }
    const OcaLibVolMetadata& old(volume.GetMetadata());
    UINT64 seconds(0);
    UINT32 nanoseconds(0);
    static_cast<void>(IOcfTimer::GetTimeNow(seconds, nanoseconds));
    // Name, type, access and creator are kept, the version goes up by one, and the time is set to
    // now; a failed time read leaves both parts at 0.
    const OcaLibVolMetadata metadata(old.GetName(), old.GetType(), old.GetAccess(), old.GetVersion() + 1,
                                     old.GetCreator(), OcaTimePTP(false, OcaPTPSeconds(seconds), nanoseconds));
    return pLibrary->ReplaceVolume(identifier.GetID(), OcaLibVol<OcaLibVolData_ParamSet>(metadata, paramSet));
}

OcaStatus OcaBlock::GetGlobalType(OcaGlobalBlockTypeIdentifier& globalType) const
{
    ScopedMutex lock(*this);
    // The value hook runs under the block lock.
    return GetGlobalTypeValue(globalType);
}

OcaStatus OcaBlock::GetONoMap(OcaMap<OcaONo, OcaONo>& oNoMap) const
{
    ScopedMutex lock(*this);
    return GetONoMapValue(oNoMap);
}

OcaStatus OcaBlock::GetGlobalTypeValue(OcaGlobalBlockTypeIdentifier&) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlock::GetONoMapValue(OcaMap<OcaONo, OcaONo>&) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlock::SetEnabledValue(OcaBoolean)
{
    // Enabling is accepted and changes nothing in the block itself.
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::SetLatencyValue(OcaTimeInterval)
{
    // Latency cannot be set on a plain block.
    return OCASTATUS_NOT_IMPLEMENTED;
}

// ---- Searches ----

OcaStatus OcaBlock::FindObjectsByRole(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                      const OcaClassID& searchClassID, OcaObjectSearchResultFlags resultFlags,
                                      OcaList<OcaObjectSearchResult>& result)
{
    StartSearchResult(result);
    // Searches direct members only.
    return SearchMembers(searchName, nameComparisonType, searchClassID, SEARCH_BY_ROLE, false, resultFlags, result);
}

OcaStatus OcaBlock::FindObjectsByRoleRecursive(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                               const OcaClassID& searchClassID,
                                               OcaObjectSearchResultFlags resultFlags,
                                               OcaList<OcaObjectSearchResult>& result)
{
    StartSearchResult(result);
    return SearchMembers(searchName, nameComparisonType, searchClassID, SEARCH_BY_ROLE, true, resultFlags, result);
}

OcaStatus OcaBlock::FindObjectsByLabelRecursive(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                                const OcaClassID& searchClassID,
                                                OcaObjectSearchResultFlags resultFlags,
                                                OcaList<OcaObjectSearchResult>& result)
{
    StartSearchResult(result);
    return SearchMembers(searchName, nameComparisonType, searchClassID, SEARCH_BY_LABEL, true, resultFlags, result);
}

OcaStatus OcaBlock::FindObjectsByPath(const OcaNamePath& searchPath, OcaObjectSearchResultFlags resultFlags,
                                      OcaList<OcaObjectSearchResult>& result) const
{
    StartSearchResult(result);
    // An empty path finds nothing and is not an error.
    if (0 == searchPath.GetCount())
    {
        return OCASTATUS_OK;
    }
    return SearchPath(searchPath, 0, resultFlags, result);
}

OcaBlock::OcaBlockList OcaBlock::GetNestedBlocks() const
{
    ScopedMutex lock(*this);
    // Returns a copy, so callers can walk nested blocks without holding this block's lock.
    return m_blocks;
}

OcaStatus OcaBlock::SearchMembers(const OcaString& searchName, OcaStringComparisonType nameComparisonType,
                                  const OcaClassID& searchClassID, SearchField field, bool recursive,
                                  OcaObjectSearchResultFlags resultFlags,
                                  OcaList<OcaObjectSearchResult>& result) const
{
    // The lock covers the walk over members but is dropped while each result entry is built.
    ScopedMutex lock(*this);
    OcaMemberList::const_iterator it(m_members.begin());
    while (m_members.end() != it)
    {
        const OcaONo oNo(it->first);
        const IOcaBlockObject* pMember(it->second);
        bool matches(false);
        // The first member whose fields cannot be read ends the whole search with that status, and
        // entries already added stay in the result.
        const OcaStatus rc(MatchMember(*pMember, searchName, nameComparisonType, searchClassID,
                                       SEARCH_BY_LABEL == field, matches));
        if (OCASTATUS_OK != rc)
        {
            return rc;
        }
        if (matches)
        {
            // Building the entry reads the roles of the blocks up to the
            // root, this one included.
            lock.Release();
            const OcaStatus entryStatus(AddSearchResult(*pMember, resultFlags, result));
            lock.Take();
            if (OCASTATUS_OK != entryStatus)
            {
                return entryStatus;
            }
            // The map may have changed while unlocked, so the walk resumes at the first number
            // above the matched one instead of using the old iterator.
            it = m_members.upper_bound(oNo);
        }
        else
        {
            ++it;
        }
    }
    // Released before visiting nested blocks, so no parent lock is held during the child searches.
    lock.Release();

    if (recursive)
    {
        // Depth-first, so each block's matches come before those of its nested blocks, in the
        // order the blocks were added.
        for (const OcaBlock* pBlock : GetNestedBlocks())
        {
            const OcaStatus rc(pBlock->SearchMembers(searchName, nameComparisonType, searchClassID, field, true,
                                                     resultFlags, result));
            if (OCASTATUS_OK != rc)
            {
                return rc;
            }
        }
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::SearchPath(const OcaNamePath& searchPath, OcaUint16 element,
                               OcaObjectSearchResultFlags resultFlags, OcaList<OcaObjectSearchResult>& result) const
{
    const OcaString& name(searchPath.GetItem(element));
    // The last path element names the object: it must equal a member's role exactly, with a
    // default class ID as the filter.
    if (element + 1 == searchPath.GetCount())
    {
        return SearchMembers(name, OCASTRINGCOMPARISONTYPE_EXACT, OcaClassID(), SEARCH_BY_ROLE, false, resultFlags,
                             result);
    }
    for (const OcaBlock* pBlock : GetNestedBlocks())
    {
        OcaString role;
        const OcaStatus rc(pBlock->GetRole(role));
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("Unable to get role of block %u (rc = %d)",
                                 static_cast<unsigned>(pBlock->GetObjectNumber()), static_cast<int>(rc));
            return rc;
        }
        // Earlier elements must equal a nested block's role exactly; several blocks with that role
        // are all searched.
        if (role == name)
        {
            const OcaStatus searchStatus(pBlock->SearchPath(searchPath, element + 1, resultFlags, result));
            if (OCASTATUS_OK != searchStatus)
            {
                return searchStatus;
            }
        }
    }
    return OCASTATUS_OK;
}

// ---- Commands ----

namespace
{
typedef OcaBlockDeclaration D;

// The class ID, then construction parameters that only the construct-member
// delegate can read.
OcaStatus ServeConstructMember(OcaBlock& block, OcaSessionID, const OcaMethodCall& call)
{
    // Takes exactly two parameters; only the class ID is decoded, and the second is left as raw
    // bytes for the delegate.
    const OcaMessageParameters& parameters(call.Parameters());
    std::tuple<OcaClassID> classID;
    if ((2 != parameters.GetParameterCount()) || !parameters.ReadParameters(classID, call.Reader(), true, false))
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    // Works out how many bytes the class ID takes, to find where the construction parameters
    // start.
    const OcaUint32 classIDSize(GetSizeValue(std::get<0>(classID), call.Writer()));
    if (classIDSize > parameters.GetParameterSize())
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaONo objectNumber(OCA_INVALID_ONO);
    // The delegate gets the bytes after the class ID. If the parameters total 20 bytes and the
    // class ID takes 6, it receives 14 bytes starting at offset 6.
    const OcaStatus rc(block.ConstructMember(std::get<0>(classID), parameters.GetParameterSize() - classIDSize,
                                             parameters.GetParameters() + classIDSize, call.Reader(), objectNumber));
    return call.WriteOutputs(rc, std::make_tuple(objectNumber));
}

// Peers never force a signal-path change past the delegate.
OcaStatus AddSignalPathUnforced(OcaBlock& block, const OcaSignalPath& path, OcaUint16& pathID)
{
    // Peer requests never set force, so without a delegate they always get NOT_IMPLEMENTED.
    return block.AddSignalPath(path, false, pathID);
}

OcaStatus DeleteSignalPathUnforced(OcaBlock& block, OcaUint16 pathID)
{
    return block.DeleteSignalPath(pathID, false);
}

constexpr OcaBinder<OcaBlock> Bind;
// Binds each declared block method to its handler. ConstructMember needs custom decoding, and the
// two signal-path changes go through the unforced wrappers instead of the member functions.
constexpr OcaMethodBinding<OcaBlock> gs_methods[] = {
    Bind.Call<D::GetType, &OcaBlock::GetType>(),
    Bind.Custom<D::ConstructMember>(&ServeConstructMember),
    Bind.Call<D::ConstructMemberUsingFactory, &OcaBlock::ConstructMemberUsingFactory>(),
    Bind.Call<D::DeleteMember, &OcaBlock::DeleteMember>(),
    Bind.Call<D::GetMembers, &OcaBlock::GetMembers>(),
    Bind.Call<D::GetMembersRecursive, &OcaBlock::GetMembersRecursive>(),
    Bind.Call<D::AddSignalPath, &AddSignalPathUnforced>(),
    Bind.Call<D::DeleteSignalPath, &DeleteSignalPathUnforced>(),
    Bind.Call<D::GetSignalPaths, &OcaBlock::GetSignalPaths>(),
    Bind.Call<D::GetSignalPathsRecursive, &OcaBlock::GetSignalPathsRecursive>(),
    Bind.Call<D::GetMostRecentParamSetIdentifier, &OcaBlock::GetMostRecentParamSetIdentifier>(),
    Bind.Call<D::ApplyParamSet, &OcaBlock::ApplyParamSet>(),
    Bind.Call<D::GetCurrentParamSetData, &OcaBlock::GetCurrentParamSetData>(),
    Bind.Call<D::StoreCurrentParamSetData, &OcaBlock::StoreCurrentParamSetData>(),
    Bind.Call<D::GetGlobalType, &OcaBlock::GetGlobalType>(),
    Bind.Call<D::GetONoMap, &OcaBlock::GetONoMap>(),
    Bind.Call<D::FindObjectsByRole, &OcaBlock::FindObjectsByRole>(),
    Bind.Call<D::FindObjectsByRoleRecursive, &OcaBlock::FindObjectsByRoleRecursive>(),
    Bind.Call<D::FindObjectsByLabelRecursive, &OcaBlock::FindObjectsByLabelRecursive>(),
    Bind.Call<D::FindObjectsByPath, &OcaBlock::FindObjectsByPath>()};
} // namespace

// The method table the dispatcher uses for this class, built from the bindings above.
const OcaMethodTable<OcaBlock> OcaBlock::METHODS(gs_methods);
