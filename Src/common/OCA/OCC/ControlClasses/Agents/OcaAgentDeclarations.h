/*
 * Describes each agent class as compile-time tables: its properties, its methods with their input
 * and output types and the properties they read or change, and its events. Each CLASS row points
 * at its parent's CLASS row. Together the rows form a chain from every agent back to the root
 * description. The library description is a template over the volume data type, so the same rows
 * can carry any volume type. The device instantiates it for parameter sets.
 */
#ifndef OCAAGENTDECLARATIONS_H
#define OCAAGENTDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNumericObserverList.h"
#include "common/OCA/OCC/ControlClasses/OcaRootDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaAgentDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVol.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"

// These come before the structs below, which take LEVEL from OcaClassDeclaration of the same
// class.
OCA_DECLARE_CLASS_LEVEL(OcaAgent, OCA_AGENT_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaNetwork, OCA_NETWORK_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaLibraryBase, OCA_LIBRARY_CLASSID);
OCA_DECLARE_CLASS_LEVEL(OcaEventHandler, OCA_EVENT_HANDLER_CLASSID);

// The agents (see OcaDeclaration.h).

struct OcaAgentDeclaration : OcaClassDeclaration<OcaAgent>
{
    // Property indices come from the class's own enums, so renumbering an enum moves the row with
    // it.
    typedef Property<OcaAgent::OCA_PROP_LABEL, OcaString> Label;
    typedef Property<OcaAgent::OCA_PROP_OWNER, OcaONo> Owner;

    typedef Getter<OcaAgent::GET_LABEL, Label> GetLabel;
    typedef Setter<OcaAgent::SET_LABEL, Label> SetLabel;
    typedef Getter<OcaAgent::GET_OWNER, Owner> GetOwner;
    // GetPath has no inputs, returns a name path and an object-number path, and lists no property
    // as read.
    typedef Method<OcaAgent::GET_PATH, OcaTypes<>, OcaTypes<OcaNamePath, OcaONoPath>, OcaReads<>> GetPath;

    // The rows follow method indices 1 to 4.
    static constexpr OcaMethodRow METHODS[] = {GetLabel::ROW, SetLabel::ROW, GetOwner::ROW, GetPath::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Label::ROW, Owner::ROW};
    // The parent pointer ties the agent to the root's description; each class below points at this
    // CLASS in turn.
    static constexpr OcaClassRow CLASS{"OcaAgent", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaRootDeclaration::CLASS};
};

// The meters: the list's state and period, and the observations it sends
// every period (event 1).
struct OcaNumericObserverListDeclaration : OcaClassDeclaration<OcaNumericObserverList>
{
    // This class uses literal indices, because its enums are not used here.
    typedef Property<1, OcaObserverState> State;
    typedef Property<2, OcaList<OcaProperty>> ObservedProperties;
    typedef Property<3, OcaFloat64> Threshold;
    typedef Property<4, OcaRelationalOperator> Operator;
    typedef Property<5, OcaBoolean> TwoWay;
    typedef Property<6, OcaFloat64> Hysteresis;
    typedef Property<7, OcaTimeInterval> Period;

    // Only three methods are described, with indices 2, 13 and 14, so the table is not contiguous.
    typedef Getter<2, State> GetState;
    typedef Getter<13, Period> GetPeriod;
    typedef Setter<14, Period> SetPeriod;

    // Each observation carries a list of 64-bit floats, one per observed property.
    typedef Event<1, OcaTypes<OcaList<OcaFloat64>>> Observations;

    static constexpr OcaMethodRow METHODS[] = {GetState::ROW, GetPeriod::ROW, SetPeriod::ROW};
    // All seven properties are listed, although only State and Period have accessors in METHODS.
    static constexpr OcaPropertyRow PROPERTIES[] = {State::ROW,  ObservedProperties::ROW, Threshold::ROW,
                                                    Operator::ROW, TwoWay::ROW, Hysteresis::ROW, Period::ROW};
    static constexpr OcaEventRow EVENTS[] = {Observations::ROW};
    static constexpr OcaClassRow CLASS{"OcaNumericObserverList", LEVEL, Rows(METHODS), Rows(PROPERTIES),
                                       Rows(EVENTS), &OcaAgentDeclaration::CLASS};
};

// A network: its identity on the network, protocols, state and statistics.
struct OcaNetworkDeclaration : OcaClassDeclaration<OcaNetwork>
{
    // N only shortens the long property and method names below.
    typedef OcaNetwork N;
    typedef Property<N::OCA_PROP_LINK_TYPE, OcaNetworkLinkType> LinkType;
    typedef Property<N::OCA_PROP_ID_ADVERTISED, OcaNetworkNodeID> IDAdvertised;
    typedef Property<N::OCA_PROP_CONTROL_PROTOCOL, OcaNetworkControlProtocol> ControlProtocol;
    typedef Property<N::OCA_PROP_MEDIA_PROTOCOL, OcaNetworkMediaProtocol> MediaProtocol;
    typedef Property<N::OCA_PROP_STATUS, OcaNetworkStatus> Status;
    typedef Property<N::OCA_PROP_SYSTEM_INTERFACES, OcaList<OcaNetworkSystemInterfaceID>> SystemInterfaces;
    typedef Property<N::OCA_PROP_MEDIA_PORTS, OcaList<OcaONo>> MediaPorts;
    typedef Property<N::OCA_PROP_STATISTICS, OcaNetworkStatistics> Statistics;

    typedef Getter<N::GET_LINK_TYPE, LinkType> GetLinkType;
    typedef Getter<N::GET_ID_ADVERTISED, IDAdvertised> GetIDAdvertised;
    typedef Setter<N::SET_ID_ADVERTISED, IDAdvertised> SetIDAdvertised;
    typedef Getter<N::GET_CONTROL_PROTOCOL, ControlProtocol> GetControlProtocol;
    typedef Getter<N::GET_MEDIA_PROTOCOL, MediaProtocol> GetMediaProtocol;
    typedef Getter<N::GET_STATUS, Status> GetStatus;
    typedef Getter<N::GET_STATISTICS, Statistics> GetStatistics;
    // ResetStatistics takes and returns nothing, but it is declared to change Statistics. Startup
    // and Shutdown are declared the same way against Status.
    typedef Method<N::RESET_STATISTICS, OcaTypes<>, OcaTypes<>, OcaChanges<Statistics::INDEX>> ResetStatistics;
    typedef Getter<N::GET_SYSTEM_INTERFACES, SystemInterfaces> GetSystemInterfaces;
    typedef Setter<N::SET_SYSTEM_INTERFACES, SystemInterfaces> SetSystemInterfaces;
    typedef Getter<N::GET_MEDIA_PORTS, MediaPorts> GetMediaPorts;
    typedef Method<N::STARTUP, OcaTypes<>, OcaTypes<>, OcaChanges<Status::INDEX>> Startup;
    typedef Method<N::SHUTDOWN, OcaTypes<>, OcaTypes<>, OcaChanges<Status::INDEX>> Shutdown;

    // The rows follow the method indices from GetLinkType through Shutdown.
    static constexpr OcaMethodRow METHODS[] = {
        GetLinkType::ROW,         GetIDAdvertised::ROW,     SetIDAdvertised::ROW, GetControlProtocol::ROW,
        GetMediaProtocol::ROW,    GetStatus::ROW,           GetStatistics::ROW,   ResetStatistics::ROW,
        GetSystemInterfaces::ROW, SetSystemInterfaces::ROW, GetMediaPorts::ROW,   Startup::ROW,
        Shutdown::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {LinkType::ROW,         IDAdvertised::ROW, ControlProtocol::ROW,
                                                    MediaProtocol::ROW,    Status::ROW,       SystemInterfaces::ROW,
                                                    MediaPorts::ROW,       Statistics::ROW};
    static constexpr OcaClassRow CLASS{"OcaNetwork", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

// A library of volumes of one data type (parameter sets in this device),
// which announces changed volumes (event 1).
template <class VolumeData>
struct OcaLibraryDeclarationOf : OcaClassDeclaration<OcaLibraryBase>
{
    // Volume wraps VolumeData, so AddVolume, ReplaceVolume, GetVolume and GetVolumes carry the
    // instantiated data type on the wire.
    typedef OcaLibraryBase L;
    typedef OcaLibVol<VolumeData> Volume;
    typedef Property<L::OCA_PROP_DATA_TYPE, OcaLibVolType> DataType;
    typedef Property<L::OCA_PROP_ACCESS, OcaLibAccess> Access;

    typedef Getter<L::GET_DATA_TYPE, DataType> GetDataType;
    // AddVolume returns the new volume's ID; its empty OcaChanges lists no property, because
    // volumes are not properties.
    typedef Method<L::ADD_VOLUME, OcaTypes<Volume>, OcaTypes<OcaLibVolID>, OcaChanges<>> AddVolume;
    typedef Method<L::REPLACE_VOLUME, OcaTypes<OcaLibVolID, Volume>, OcaTypes<>, OcaChanges<>> ReplaceVolume;
    typedef Method<L::DELETE_VOLUME, OcaTypes<OcaLibVolID>, OcaTypes<>, OcaChanges<>> DeleteVolume;
    typedef Method<L::GET_VOLUME, OcaTypes<OcaLibVolID>, OcaTypes<Volume>, OcaReads<>> GetVolume;
    typedef Method<L::GET_VOLUME_COUNT, OcaTypes<>, OcaTypes<OcaUint16>, OcaReads<>> GetVolumeCount;
    // GetVolumes answers with a map from volume ID to volume, so the caller gets every ID together
    // with its contents.
    typedef Method<L::GET_VOLUMES, OcaTypes<>, OcaTypes<OcaMap<OcaLibVolID, Volume>>, OcaReads<>> GetVolumes;
    typedef Getter<L::GET_ACCESS, Access> GetAccess;
    typedef Setter<L::SET_ACCESS, Access> SetAccess;

    // The event carries the volume ID and the kind of change; OcaLibrary raises it with
    // ITEM_CHANGED after a replace.
    typedef Event<L::OCA_EVENT_LIB_VOL_CHANGED, OcaTypes<OcaLibVolID, OcaPropertyChangeType>> LibVolChanged;

    static constexpr OcaMethodRow METHODS[] = {GetDataType::ROW,    AddVolume::ROW,      ReplaceVolume::ROW,
                                               DeleteVolume::ROW,   GetVolume::ROW,      GetVolumeCount::ROW,
                                               GetVolumes::ROW,     GetAccess::ROW,      SetAccess::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {DataType::ROW, Access::ROW};
    static constexpr OcaEventRow EVENTS[] = {LibVolChanged::ROW};
    // The name stays OcaLibrary whatever VolumeData is; only the parameter types of the volume
    // methods differ.
    static constexpr OcaClassRow CLASS{"OcaLibrary", OcaClassDeclaration<OcaLibraryBase>::LEVEL,
                                       OcaClassDeclaration<OcaLibraryBase>::Rows(METHODS),
                                       OcaClassDeclaration<OcaLibraryBase>::Rows(PROPERTIES),
                                       OcaClassDeclaration<OcaLibraryBase>::Rows(EVENTS), &OcaAgentDeclaration::CLASS};
};

// The parameter-set instantiation is the one that OcaLibraryBase.cpp binds its level-3 table
// against.
typedef OcaLibraryDeclarationOf<OcaLibVolData_ParamSet> OcaLibraryDeclaration;

// Every notification arrives as OnEvent: the subscriber's context and the
// event, then the event's payload, which the handler reads itself.
struct OcaEventHandlerDeclaration : OcaClassDeclaration<OcaEventHandler>
{
    // OnEvent reads only the context blob and the event data; what follows is left in the
    // parameters for the handler.
    typedef Method<OcaEventHandler::ON_EVENT, OcaTypes<OcaBlob, OcaEventData>, OcaTypes<>, OcaReads<>> OnEvent;

    static constexpr OcaMethodRow METHODS[] = {OnEvent::ROW};
    static constexpr OcaClassRow CLASS{"OcaEventHandler", LEVEL, Rows(METHODS), NoProperties(), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

#endif // OCAAGENTDECLARATIONS_H
