/*
 * Builds OCA blocks from prototypes that a concrete factory defines, and takes them apart again.
 * The protected Define methods record prototype ports, members, members made by other factories,
 * and signal paths under the object's mutex. CreateBlockInstance keeps that mutex held while a
 * FactoryBlock is constructed. The FactoryBlock copies the prototypes in a fixed order (ports,
 * members, nested factory blocks, signal paths) and maps each prototype number to the object
 * number it actually received. A factory history taken from the requesting block lets
 * CreateBlockInstance refuse a factory that already appears in the chain. Destroying a
 * FactoryBlock removes its paths, members and ports, and reports each path to the factory's hooks.
 */
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockDeclarations.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_BLOCK_FACTORY_CLASSID};

// Peers read the global type; the prototypes are the concrete factory's.
typedef OcaBlockFactoryDeclaration D;
constexpr OcaBinder<OcaBlockFactory> Bind;
// Entries run in MethodIndex order, from DefineProtoPort to SetGlobalType. Only GetGlobalType is
// bound to a member function. Every other entry is bound as NotImplemented, including the
// prototype methods this class does have, so peers cannot change prototypes.
constexpr OcaMethodBinding<OcaBlockFactory> gs_methods[] = {
    Bind.NotImplemented<D::DefineProtoPort>(),
    Bind.NotImplemented<D::UndefineProtoPort>(),
    Bind.NotImplemented<D::GetProtoPorts>(),
    Bind.NotImplemented<D::DefineProtoMember>(),
    Bind.NotImplemented<D::DefineProtoMemberUsingFactory>(),
    Bind.NotImplemented<D::UndefineProtoMember>(),
    Bind.NotImplemented<D::GetProtoMembers>(),
    Bind.NotImplemented<D::DefineProtoSignalPath>(),
    Bind.NotImplemented<D::UndefineProtoSignalPath>(),
    Bind.NotImplemented<D::GetProtoSignalPaths>(),
    Bind.Call<D::GetGlobalType, &OcaBlockFactory::GetGlobalType>(),
    Bind.NotImplemented<D::SetGlobalType>()};
} // namespace

const OcaClassID OcaBlockFactory::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaBlockFactory> OcaBlockFactory::METHODS(gs_methods);

// ---- Prototype member ----

OcaBlockFactory::ProtoMember::ProtoMember(const OcaClassIdentification& classIdentification,
                                          OcaRootConstructionParameters* constrParams)
    : m_classIdentification(classIdentification),
      m_constrParams((nullptr != constrParams) ? constrParams : new OcaRootConstructionParameters())
{
}

OcaBlockFactory::ProtoMember::~ProtoMember()
{
    // Never null, because the constructor substitutes a default-constructed parameter object when
    // it is given null.
    delete m_constrParams;
}

// ---- Factory ----

OcaBlockFactory::OcaBlockFactory(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                                 const OcaList<OcaPort>& ports)
    : OcaControlClass(objectNumber, lockable, role, ports),
      m_ports(),
      m_protoPortIndices(),
      m_members(),
      m_blockMembers(),
      m_signalPaths(),
      m_globalType(),
      m_lastProtoPortIndex(0),
      m_lastProtoSignalPathID(0),
      m_lastObjectNumber(OCA_INVALID_PROTO_ONO)
{
}

// Only m_members holds owned pointers; m_blockMembers stores plain object numbers, so nothing else
// needs freeing.
OcaBlockFactory::~OcaBlockFactory()
{
    for (ProtoMemberList::iterator it(m_members.begin()); it != m_members.end(); ++it)
    {
        delete it->second;
    }
}

OcaStatus OcaBlockFactory::CreateBlockInstance(const OcaBlock& requestingBlock, OcaONo objectNumber,
                                               OcaBlock*& pNewBlock)
{
    // Cleared first, so every failure path below leaves the caller with null.
    pNewBlock = nullptr;
    FactoryBlock::FactoryHistory history;
    // A requesting block that no factory built has no history, so the search below finds nothing
    // and the chain starts with this factory.
    const FactoryBlock* pRequestingFactoryBlock(dynamic_cast<const FactoryBlock*>(&requestingBlock));
    if (nullptr != pRequestingFactoryBlock)
    {
        history = pRequestingFactoryBlock->GetFactoryHistory();
    }
    // Checked before the mutex is taken: on a loop this factory's own
    // construction further out still holds it.
    if (history.end() != std::find(history.begin(), history.end(), GetObjectNumber()))
    {
        OCA_LOG_ERROR_PARAMS("Recursion in use of OcaBlockFactory %u detected",
                             static_cast<unsigned>(GetObjectNumber()));
        return OCASTATUS_INVALID_REQUEST;
    }
    // Example: a block with history [7, 9] asks factory 5, and the new block gets history [7, 9,
    // 5]. If that block later asks factory 7, 7 is already in its history, so the request is
    // refused before factory 7's mutex is touched.
    history.push_back(GetObjectNumber());

    // Held across the whole construction, so prototypes cannot change while they are copied. Hooks
    // called during the build therefore must not take this mutex.
    ScopedMutex lock(*this);
    // If construction fails, the unique_ptr deletes the block on return, and its destructor
    // dismantles whatever part of it was built.
    std::unique_ptr<FactoryBlock> block(std::make_unique<FactoryBlock>(objectNumber, *this, history));
    if (!block->IsCorrectlyCreated())
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // Ownership passes to the caller only once the block is complete.
    pNewBlock = block.release();
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::GetGlobalType(OcaGlobalBlockTypeIdentifier& globalType) const
{
    return ReadLocked(m_globalType, globalType);
}

OcaStatus OcaBlockFactory::DefineProtoPort(const OcaString& name, OcaPortMode mode, OcaProtoPortID& protoPortID)
{
    ScopedMutex lock(*this);
    // Indices start at 1 and stop at 0xFFFF, so the increment below can never wrap to 0.
    if (!CanBeModified() || (0xFFFF == m_lastProtoPortIndex))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    ++m_lastProtoPortIndex;
    // Marks the index as used; with the cap above, the first port gets index 1, the second index
    // 2, and so on.
    m_protoPortIndices[m_lastProtoPortIndex] = true;
    protoPortID = OcaProtoPortID(mode, m_lastProtoPortIndex);
    // An owner of OCA_INVALID_PROTO_ONO marks the port as belonging to the block itself, which is
    // how GetActualPort tells block ports from member ports.
    m_ports.Add(OcaProtoPort(OCA_INVALID_PROTO_ONO, protoPortID, name));
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::DefineProtoMember(const OcaClassIdentification& classIdentification,
                                             OcaRootConstructionParameters* constrParams, OcaProtoONo& protoONo)
{
    ScopedMutex lock(*this);
    if (!CanBeModified())
    {
        // The caller handed over ownership, so the parameters are freed even when the definition
        // is refused.
        delete constrParams;
        return OCASTATUS_INVALID_REQUEST;
    }
    // One counter serves both DefineProtoMember and DefineProtoMemberUsingFactory, so a prototype
    // number is unique across m_members and m_blockMembers. It begins one past
    // OCA_INVALID_PROTO_ONO.
    protoONo = ++m_lastObjectNumber;
    m_members[protoONo] = new ProtoMember(classIdentification, constrParams);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::DefineProtoMemberUsingFactory(OcaONo factoryONo, OcaProtoONo& protoONo)
{
    ScopedMutex lock(*this);
    // A factory cannot hold blocks of its own make.
    if (!CanBeModified() || (GetObjectNumber() == factoryONo))
    {
        // This check only catches direct self-use. A longer loop through other factories is caught
        // by the history check in CreateBlockInstance.
        return OCASTATUS_INVALID_REQUEST;
    }
    protoONo = ++m_lastObjectNumber;
    m_blockMembers[protoONo] = factoryONo;
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::DefineProtoSignalPath(const OcaProtoSignalPath& path, OcaUint16& pathID)
{
    ScopedMutex lock(*this);
    // Path IDs start at 1 and are capped at 0xFFFF, like proto port indices.
    if (!CanBeModified() || (0xFFFF == m_lastProtoSignalPathID))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    pathID = ++m_lastProtoSignalPathID;
    m_signalPaths.Add(OcaMapItem<OcaUint16, OcaProtoSignalPath>(pathID, path));
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::SetGlobalType(const OcaGlobalBlockTypeIdentifier& globalType)
{
    ScopedMutex lock(*this);
    if (!CanBeModified())
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    m_globalType = globalType;
    return OCASTATUS_OK;
}

bool OcaBlockFactory::CanBeModified() const
{
    // By default prototypes stay changeable for as long as the factory exists, unless a concrete
    // factory overrides this.
    return true;
}

bool OcaBlockFactory::GetSupportedClassVersion(const OcaClassID&, OcaClassVersionNumber&) const
{
    return false;
}

OcaStatus OcaBlockFactory::ParseConstructionParameters(const OcaClassID&, OcaUint32, const OcaUint8*,
                                                       const IOcaReader&, OcaRootConstructionParameters*& pConstrParams)
{
    pConstrParams = nullptr;
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlockFactory::CreateMemberInstance(const OcaClassIdentification&, OcaONo,
                                                const OcaRootConstructionParameters&, IOcaBlockObject*& pObject)
{
    pObject = nullptr;
    // With this default, any prototype member makes AddPrototypeMembers fail, so the block is
    // never correctly created.
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlockFactory::AddBlockPortValue(OcaONo, const OcaPortID&)
{
    // The default hooks accept everything and do nothing; a concrete factory overrides them to act
    // on the signal processing.
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::DeleteBlockPortValue(OcaONo, const OcaPortID&)
{
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::AddBlockSignalPathValue(OcaONo, const OcaSignalPath&)
{
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::DeleteBlockSignalPathValue(OcaONo, const OcaSignalPath&)
{
    return OCASTATUS_OK;
}

// ---- Factory-made block ----

bool OcaBlockFactory::FactoryBlock::ProtoPortIDLess::operator()(const OcaProtoPortID& lhs,
                                                                const OcaProtoPortID& rhs) const
{
    // Gives the strict weak ordering that PortMap needs. Example: index 1 in either mode sorts
    // before index 2 in either mode, and equal indices are ordered by mode.
    if (lhs.GetIndex() != rhs.GetIndex())
    {
        return lhs.GetIndex() < rhs.GetIndex();
    }
    return lhs.GetMode() < rhs.GetMode();
}

OcaBlockFactory::FactoryBlock::FactoryBlock(OcaONo objectNumber, OcaBlockFactory& factory,
                                            const FactoryHistory& history)
    : OcaBlock(objectNumber, true, OcaString(), OcaList<OcaPort>(), factory.GetObjectNumber()),
      m_factory(factory),
      m_correctlyCreated(false),
      m_contructedMembers(),
      m_oNoMap(),
      m_factoryHistory(history)
{
    // Runs with the factory's mutex held: the prototypes are read directly.
    PortMap portMap;
    // Each step runs only if the previous one succeeded. Ports come first because paths need
    // portMap. Members and nested blocks come before paths because GetActualPort resolves member
    // ports through m_oNoMap.
    OcaStatus rc(AddPrototypePorts(portMap));
    if (OCASTATUS_OK == rc)
    {
        rc = AddPrototypeMembers();
    }
    if (OCASTATUS_OK == rc)
    {
        rc = AddPrototypeBlocks();
    }
    if (OCASTATUS_OK == rc)
    {
        rc = AddPrototypeSignalPaths(portMap);
    }
    // Stays false during the steps above, so AddPortValue passes port changes to the factory while
    // the block is built. Once true, port changes are refused.
    m_correctlyCreated = (OCASTATUS_OK == rc);
}

OcaBlockFactory::FactoryBlock::~FactoryBlock()
{
    Dismantle();
}

OcaStatus OcaBlockFactory::FactoryBlock::AddPrototypePorts(PortMap& portMap)
{
    const OcaList<OcaProtoPort>& protoPorts(m_factory.m_ports);
    for (OcaUint16 i(0); i < protoPorts.GetCount(); ++i)
    {
        const OcaProtoPort& protoPort(protoPorts.GetItem(i));
        OcaPortID portID;
        const OcaStatus rc(AddPort(protoPort.GetName(), protoPort.GetProtoID().GetMode(), portID));
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("Unable to add port %u to object %u", static_cast<unsigned>(i),
                                 static_cast<unsigned>(GetObjectNumber()));
            return rc;
        }
        // Remembers which real port ID each prototype port got, so that paths defined on prototype
        // IDs can be resolved later.
        portMap[protoPort.GetProtoID()] = portID;
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::FactoryBlock::AddPrototypeMembers()
{
    for (ProtoMemberList::const_iterator it(m_factory.m_members.begin()); it != m_factory.m_members.end(); ++it)
    {
        const OcaONo newObjectNumber(GetNewObjectNumber());
        if (OCA_INVALID_ONO == newObjectNumber)
        {
            OCA_LOG_ERROR_PARAMS("No new object number available for proto %u in object %u",
                                 static_cast<unsigned>(it->first), static_cast<unsigned>(GetObjectNumber()));
            return OCASTATUS_DEVICE_ERROR;
        }
        IOcaBlockObject* pObject(nullptr);
        const OcaStatus rc(m_factory.CreateMemberInstance(it->second->GetClassIdentification(), newObjectNumber,
                                                          it->second->GetConstructionParameters(), pObject));
        if (OCASTATUS_OK != rc)
        {
            return rc;
        }
        OCA_ASSERT(nullptr != pObject);
        if (!AddObject(*pObject))
        {
            // Not yet in m_contructedMembers, so Dismantle would not free it; it is deleted here
            // instead.
            delete pObject;
            OCA_LOG_ERROR_PARAMS("Unable to add proto object %u to object %u", static_cast<unsigned>(it->first),
                                 static_cast<unsigned>(GetObjectNumber()));
            return OCASTATUS_DEVICE_ERROR;
        }
        // Tracked so that Dismantle deletes it when the block goes.
        m_contructedMembers.push_back(pObject);
        // Maps the prototype number to the real object number; GetActualPort and GetONoMapValue
        // read this map.
        m_oNoMap.Add(OcaMapItem<OcaONo, OcaONo>(it->first, newObjectNumber));
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::FactoryBlock::AddPrototypeBlocks()
{
    const ProtoBlockMemberList& blockMembers(m_factory.m_blockMembers);
    for (ProtoBlockMemberList::const_iterator blockIter(blockMembers.begin()); blockIter != blockMembers.end();
         ++blockIter)
    {
        const OcaBlockFactory& factory(m_factory);
        // Mirrors the refusal in DefineProtoMemberUsingFactory, so a factory never nests its own
        // blocks directly.
        OCA_ASSERT(factory.GetObjectNumber() != blockIter->second);
        OcaONo newObjectNumber(OCA_INVALID_ONO);
        // Nested blocks get their object number from this call; it is only mapped once the call
        // has succeeded.
        const OcaStatus rc(ConstructMemberUsingFactory(blockIter->second, newObjectNumber));
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("Unable to add proto block %u to object %u", static_cast<unsigned>(blockIter->first),
                                 static_cast<unsigned>(GetObjectNumber()));
            return rc;
        }
        m_oNoMap.Add(OcaMapItem<OcaONo, OcaONo>(blockIter->first, newObjectNumber));
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::FactoryBlock::AddPrototypeSignalPaths(const PortMap& portMap)
{
    const OcaMap<OcaUint16, OcaProtoSignalPath>& protoPaths(m_factory.m_signalPaths);
    for (OcaMap<OcaUint16, OcaProtoSignalPath>::Iterator it(protoPaths.Begin()); it != protoPaths.End(); ++it)
    {
        OcaPort source;
        OcaPort sink;
        // Both ends are resolved before anything is added, so a path with an unresolvable end adds
        // nothing.
        OcaStatus rc(GetActualPort(it.GetValue().GetSourceProtoPort(), portMap, source));
        if (OCASTATUS_OK == rc)
        {
            rc = GetActualPort(it.GetValue().GetSinkProtoPort(), portMap, sink);
        }
        const OcaSignalPath path(source, sink);
        OcaUint16 pathID(0);
        if (OCASTATUS_OK == rc)
        {
            rc = AddSignalPath(path, true, pathID);
        }
        if (OCASTATUS_OK == rc)
        {
            // The factory hook is told only after the block has accepted the path. On any failure
            // the loop stops, and paths already added are left for Dismantle to remove.
            rc = m_factory.AddBlockSignalPathValue(GetObjectNumber(), path);
        }
        if (OCASTATUS_OK != rc)
        {
            return rc;
        }
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::FactoryBlock::GetActualPort(const OcaProtoPort& protoPort, const PortMap& portMap,
                                                      OcaPort& port) const
{
    const OcaProtoPortID& protoID(protoPort.GetProtoID());
    // A prototype port with no owner is one of the block's own ports and is looked up in portMap.
    // Any other port belongs to a member and is found on that member.
    if (OCA_INVALID_PROTO_ONO == protoPort.GetOwner())
    {
        PortMap::const_iterator it(portMap.find(protoID));
        if (portMap.end() == it)
        {
            OCA_LOG_ERROR_PARAMS("No mapping found for proto port id with index %u in object %u",
                                 static_cast<unsigned>(protoID.GetIndex()), static_cast<unsigned>(GetObjectNumber()));
            return OCASTATUS_DEVICE_ERROR;
        }
        port = OcaPort(GetObjectNumber(), it->second, protoPort.GetName());
        return OCASTATUS_OK;
    }
    if (!m_oNoMap.ContainsKey(protoPort.GetOwner()))
    {
        OCA_LOG_ERROR_PARAMS("No mapping found for proto member %u in object %u",
                             static_cast<unsigned>(protoPort.GetOwner()), static_cast<unsigned>(GetObjectNumber()));
        return OCASTATUS_DEVICE_ERROR;
    }
    // Example: proto member 3 mapped to object 40 means the port is searched among object 40's
    // ports.
    const OcaONo memberONo(m_oNoMap.GetValue(protoPort.GetOwner()));
    const OcaRoot* pMember(GetObject(memberONo));
    if (nullptr == pMember)
    {
        OCA_LOG_ERROR_PARAMS("Member %u not found in object %u", static_cast<unsigned>(memberONo),
                             static_cast<unsigned>(GetObjectNumber()));
        return OCASTATUS_DEVICE_ERROR;
    }
    // Only workers have ports, so a member of any other kind cannot be the end of a path.
    const OcaWorker* pWorker(dynamic_cast<const OcaWorker*>(pMember));
    if (nullptr == pWorker)
    {
        OCA_LOG_ERROR_PARAMS("Member %u is not a worker object", static_cast<unsigned>(memberONo));
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaList<OcaPort> ports;
    if (OCASTATUS_OK != pWorker->GetPorts(ports))
    {
        OCA_LOG_ERROR_PARAMS("Unable to retrieve ports from object %u", static_cast<unsigned>(memberONo));
        return OCASTATUS_DEVICE_ERROR;
    }
    for (OcaUint16 i(0); i < ports.GetCount(); ++i)
    {
        const OcaPortID& id(ports.GetItem(i).GetID());
        // The member's real port must match on both index and mode, because member port IDs are
        // taken as they stand, not remapped.
        if ((id.GetIndex() == protoID.GetIndex()) && (id.GetMode() == protoID.GetMode()))
        {
            port = OcaPort(memberONo, id, protoPort.GetName());
            return OCASTATUS_OK;
        }
    }
    OCA_LOG_ERROR_PARAMS("Unable to find actual port in worker %u", static_cast<unsigned>(memberONo));
    return OCASTATUS_DEVICE_ERROR;
}

void OcaBlockFactory::FactoryBlock::Dismantle()
{
    // The ports become changeable again, so that they can be deleted.
    m_correctlyCreated = false;
    // If the paths cannot be read, the list stays empty and the path loop is skipped; the members
    // and ports are still removed.
    OcaMap<OcaUint16, OcaSignalPath> paths;
    if (OCASTATUS_OK != GetSignalPaths(paths))
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve list of signal paths of object %u",
                               static_cast<unsigned>(GetObjectNumber()));
    }
    for (OcaMap<OcaUint16, OcaSignalPath>::Iterator it(paths.Begin()); it != paths.End(); ++it)
    {
        // The factory hook is told before the block drops the path, the reverse of the order used
        // in AddPrototypeSignalPaths. Failures only log a warning, so teardown always goes on.
        if (OCASTATUS_OK != m_factory.DeleteBlockSignalPathValue(GetObjectNumber(), it.GetValue()))
        {
            OCA_LOG_WARNING_PARAMS("Unable to delete physycal signal path index %u of object %u",
                                   static_cast<unsigned>(it.GetKey()), static_cast<unsigned>(GetObjectNumber()));
        }
        if (OCASTATUS_OK != DeleteSignalPath(it.GetKey(), true))
        {
            OCA_LOG_WARNING_PARAMS("Unable to delete signal path index %u of object %u",
                                   static_cast<unsigned>(it.GetKey()), static_cast<unsigned>(GetObjectNumber()));
        }
    }
    // Each member's destructor takes it out of this block.
    while (!m_contructedMembers.empty())
    {
        // Deleted from the back, in reverse order of construction.
        IOcaBlockObject* pObject(m_contructedMembers.back());
        m_contructedMembers.pop_back();
        delete pObject;
    }
    // Ports go last, after no path or member can still refer to them.
    OcaList<OcaPort> ports;
    if (OCASTATUS_OK != GetPorts(ports))
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve list of ports of object %u",
                               static_cast<unsigned>(GetObjectNumber()));
    }
    for (OcaUint16 i(0); i < ports.GetCount(); ++i)
    {
        if (OCASTATUS_OK != DeletePort(ports.GetItem(i).GetID()))
        {
            OCA_LOG_WARNING_PARAMS("Unable to delete port %u of object %u",
                                   static_cast<unsigned>(ports.GetItem(i).GetID().GetIndex()),
                                   static_cast<unsigned>(GetObjectNumber()));
        }
    }
}

OcaStatus OcaBlockFactory::FactoryBlock::AddPortValue(const OcaPortID& portID)
{
    // Refused once construction succeeded, so a finished block's ports stay fixed. During the
    // build and during Dismantle the change is passed to the factory hook.
    if (m_correctlyCreated)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    return m_factory.AddBlockPortValue(GetObjectNumber(), portID);
}

OcaStatus OcaBlockFactory::FactoryBlock::DeletePortValue(const OcaPortID& portID)
{
    if (m_correctlyCreated)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    return m_factory.DeleteBlockPortValue(GetObjectNumber(), portID);
}

OcaStatus OcaBlockFactory::FactoryBlock::GetGlobalTypeValue(OcaGlobalBlockTypeIdentifier& globalType) const
{
    // Every block built by a factory reports the factory's current global type, not a stored copy.
    return m_factory.GetGlobalType(globalType);
}

OcaStatus OcaBlockFactory::FactoryBlock::GetONoMapValue(OcaMap<OcaONo, OcaONo>& oNoMap) const
{
    // Hands out a copy of the prototype-to-actual object number map built during construction.
    oNoMap = m_oNoMap;
    return OCASTATUS_OK;
}
