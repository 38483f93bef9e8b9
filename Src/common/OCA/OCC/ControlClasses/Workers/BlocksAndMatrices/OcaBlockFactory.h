#ifndef OCABLOCKFACTORY_H
#define OCABLOCKFACTORY_H

#include <map>
#include <vector>

#include "common/OCA/OCC/ControlClasses/OcaRootConstructionParameters.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoSignalPath.h"

#define OCA_BLOCK_FACTORY_CLASSID OCA_WORKER_CLASSID, 4

// Builds new blocks from prototypes: ports, members made from a class and
// construction parameters, members that other factories make, and signal
// paths between them. A concrete factory defines the prototypes and supplies
// the hooks that make members and carry ports and paths into the signal
// processing.
class OcaBlockFactory : public OcaControlClass<OcaBlockFactory, OcaWorker>
{
public:
    // A prototype member: its class and its parsed construction parameters
    // (owned).
    class ProtoMember
    {
    public:
        ProtoMember(const OcaClassIdentification& classIdentification, OcaRootConstructionParameters* constrParams);
        ~ProtoMember();

        const OcaClassIdentification& GetClassIdentification() const
        {
            return m_classIdentification;
        }
        const OcaRootConstructionParameters& GetConstructionParameters() const
        {
            return *m_constrParams;
        }

    private:
        ProtoMember(const ProtoMember&) = delete;
        ProtoMember& operator=(const ProtoMember&) = delete;

        OcaClassIdentification m_classIdentification;
        // Owned, deleted by the destructor; the member is neither copied nor
        // moved, so a raw pointer is all it needs.
        OcaRootConstructionParameters* m_constrParams;
    };

    // A block the factory built. Its ports are fixed once it is correctly
    // created; it destroys what it built when it goes.
    class FactoryBlock : public OcaBlock
    {
    public:
        // Factory numbers of the enclosing factory-made blocks, outermost
        // first, ending with this block's own factory.
        typedef std::vector<OcaONo> FactoryHistory;

        FactoryBlock(OcaONo objectNumber, OcaBlockFactory& factory, const FactoryHistory& history);
        virtual ~FactoryBlock();

        bool IsCorrectlyCreated() const
        {
            return m_correctlyCreated;
        }
        const FactoryHistory& GetFactoryHistory() const
        {
            return m_factoryHistory;
        }

    protected:
        OcaStatus AddPortValue(const OcaPortID& portID) override;
        OcaStatus DeletePortValue(const OcaPortID& portID) override;
        OcaStatus GetGlobalTypeValue(OcaGlobalBlockTypeIdentifier& globalType) const override;
        OcaStatus GetONoMapValue(OcaMap<OcaONo, OcaONo>& oNoMap) const override;

    private:
        // Orders prototype port IDs by index, then by mode.
        struct ProtoPortIDLess
        {
            bool operator()(const OcaProtoPortID& lhs, const OcaProtoPortID& rhs) const;
        };
        typedef std::map<OcaProtoPortID, OcaPortID, ProtoPortIDLess> PortMap;

        // The construction steps; each answers 0 or the failure status.
        OcaStatus AddPrototypePorts(PortMap& portMap);
        OcaStatus AddPrototypeMembers();
        OcaStatus AddPrototypeBlocks();
        OcaStatus AddPrototypeSignalPaths(const PortMap& portMap);
        // The actual port a prototype port stands for.
        OcaStatus GetActualPort(const OcaProtoPort& protoPort, const PortMap& portMap, OcaPort& port) const;
        // Takes the built blocks apart: paths, members, ports.
        void Dismantle();

        OcaBlockFactory& m_factory;
        bool m_correctlyCreated;
        std::vector<IOcaBlockObject*> m_contructedMembers;
        OcaMap<OcaONo, OcaONo> m_oNoMap;
        FactoryHistory m_factoryHistory;
    };

    enum MethodIndex
    {
        DEFINE_PROTO_PORT = 1,
        UNDEFINE_PROTO_PORT = 2,
        GET_PROTO_PORTS = 3,
        DEFINE_PROTO_MEMBER = 4,
        DEFINE_PROTO_MEMBER_USING_FACTORY = 5,
        UNDEFINE_PROTO_MEMBER = 6,
        GET_PROTO_MEMBERS = 7,
        DEFINE_PROTO_SIGNAL_PATH = 8,
        UNDEFINE_PROTO_SIGNAL_PATH = 9,
        GET_PROTO_SIGNAL_PATHS = 10,
        GET_GLOBAL_TYPE = 11,
        SET_GLOBAL_TYPE = 12
    };

    enum PropertyIndex
    {
        OCA_PROP_PROTO_PORTS = 1,
        OCA_PROP_PROTO_MEMBERS = 2,
        OCA_PROP_PROTO_SIGNAL_PATHS = 3,
        OCA_PROP_GLOBAL_TYPE = 4
    };

    static const OcaClassID CLASS_ID;
    // Level 3 answers GetGlobalType; the prototype methods are not offered
    // to peers.
    static const OcaMethodTable<OcaBlockFactory> METHODS;

    OcaBlockFactory(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaList<OcaPort>& ports);
    virtual ~OcaBlockFactory();

    // Builds a block with the given object number for the requesting block:
    // 0 with the block, or an error with null.
    OcaStatus CreateBlockInstance(const OcaBlock& requestingBlock, OcaONo objectNumber, OcaBlock*& pNewBlock);
    OcaStatus GetGlobalType(OcaGlobalBlockTypeIdentifier& globalType) const;

protected:
    // Prototype definitions, for a concrete factory; each answers 9 once
    // CanBeModified is false.
    OcaStatus DefineProtoPort(const OcaString& name, OcaPortMode mode, OcaProtoPortID& protoPortID);
    // Takes the construction parameters (null: none).
    OcaStatus DefineProtoMember(const OcaClassIdentification& classIdentification,
                                OcaRootConstructionParameters* constrParams, OcaProtoONo& protoONo);
    OcaStatus DefineProtoMemberUsingFactory(OcaONo factoryONo, OcaProtoONo& protoONo);
    OcaStatus DefineProtoSignalPath(const OcaProtoSignalPath& path, OcaUint16& pathID);
    OcaStatus SetGlobalType(const OcaGlobalBlockTypeIdentifier& globalType);

    // Hooks of a concrete factory.
    virtual bool CanBeModified() const;
    virtual bool GetSupportedClassVersion(const OcaClassID& classID, OcaClassVersionNumber& version) const;
    virtual OcaStatus ParseConstructionParameters(const OcaClassID& classID, OcaUint32 nrBytes,
                                                  const OcaUint8* parameters, const IOcaReader& reader,
                                                  OcaRootConstructionParameters*& pConstrParams);
    virtual OcaStatus CreateMemberInstance(const OcaClassIdentification& classIdentification, OcaONo objectNumber,
                                           const OcaRootConstructionParameters& constrParams,
                                           IOcaBlockObject*& pObject);
    // Given the built block's object number; while a block is being built
    // they run with the factory's mutex held, so they must not take it.
    virtual OcaStatus AddBlockPortValue(OcaONo blockONo, const OcaPortID& portID);
    virtual OcaStatus DeleteBlockPortValue(OcaONo blockONo, const OcaPortID& portID);
    virtual OcaStatus AddBlockSignalPathValue(OcaONo blockONo, const OcaSignalPath& path);
    virtual OcaStatus DeleteBlockSignalPathValue(OcaONo blockONo, const OcaSignalPath& path);

private:
    typedef std::map<OcaProtoONo, ProtoMember*> ProtoMemberList;
    typedef std::map<OcaProtoONo, OcaONo> ProtoBlockMemberList;

    OcaList<OcaProtoPort> m_ports;
    std::map<OcaUint16, bool> m_protoPortIndices;
    ProtoMemberList m_members;
    ProtoBlockMemberList m_blockMembers;
    OcaMap<OcaUint16, OcaProtoSignalPath> m_signalPaths;
    OcaGlobalBlockTypeIdentifier m_globalType;
    OcaUint16 m_lastProtoPortIndex;
    OcaUint16 m_lastProtoSignalPathID;
    OcaProtoONo m_lastObjectNumber;
};

#endif // OCABLOCKFACTORY_H
