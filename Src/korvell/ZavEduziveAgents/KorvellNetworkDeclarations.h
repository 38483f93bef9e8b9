/*
 * Declares the method tables of the three vendor network agents for the generic OCA declaration
 * code. Each struct binds its agent's indexes to parameter and result types, collects the rows
 * into METHODS, and links its CLASS to the OcaAgent declaration as parent. Only the controller
 * agent has a property table, and DataExported is the method that announces it.
 */
#ifndef KORVELLNETWORKDECLARATIONS_H
#define KORVELLNETWORKDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
#include "korvell/ZavEduziveAgents/KorvellNetwork.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkGwy.h"

// The vendor network agents (see OcaDeclaration.h). What their numbers and
// blobs mean is the device's.

// An endpoint's: peers, MAC address, LAN state and output count.
struct KorvellNetworkDeclaration : OcaClassDeclaration<KorvellNetwork>
{
    typedef KorvellNetwork N;
    // The four rows cover exactly the indexes the enum marks as sent (1, 2, 3 and 7). Indexes 4, 5
    // and 8 get no row.
    typedef Method<N::GET_PEER_INFO, OcaTypes<>, OcaTypes<OcaList<OcaBlob>>, OcaReads<>> GetPeerInfo;
    // All four are plain reads with OcaReads<>, naming no setter. Only GetMacAddress takes a
    // parameter, a string.
    typedef Method<N::GET_MAC_ADDRESS, OcaTypes<OcaString>, OcaTypes<OcaString>, OcaReads<>> GetMacAddress;
    typedef Method<N::GET_LAN_STATUS, OcaTypes<>, OcaTypes<OcaInt32>, OcaReads<>> GetLanStatInfo;
    typedef Method<N::GET_NUM_OUTPUT_CHANNELS, OcaTypes<>, OcaTypes<OcaInt32>, OcaReads<>> GetNumOutputChannels;

    static constexpr OcaMethodRow METHODS[] = {GetPeerInfo::ROW, GetMacAddress::ROW, GetLanStatInfo::ROW,
                                               GetNumOutputChannels::ROW};
    static constexpr OcaClassRow CLASS{"KorvellNetwork", LEVEL, Rows(METHODS), NoProperties(), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

// A gateway's: its role and peers.
struct KorvellNetworkGwyDeclaration : OcaClassDeclaration<KorvellNetworkGwy>
{
    typedef KorvellNetworkGwy N;
    typedef Method<N::SET_GATEWAY_ROLE, OcaTypes<OcaInt32>, OcaTypes<>, OcaChanges<>> SetRoleGwy;
    // Names SetRoleGwy as the setter whose value it reads. SetRoleGwy itself announces nothing.
    typedef Method<N::GET_GATEWAY_ROLE, OcaTypes<>, OcaTypes<OcaInt32>, OcaReads<0, N::SET_GATEWAY_ROLE>> GetRoleGwy;
    typedef Method<N::GET_PEER_INFO, OcaTypes<>, OcaTypes<OcaList<OcaBlob>>, OcaReads<>> GetGwyPeerInfo;

    static constexpr OcaMethodRow METHODS[] = {GetRoleGwy::ROW, SetRoleGwy::ROW, GetGwyPeerInfo::ROW};
    static constexpr OcaClassRow CLASS{"KorvellNetworkGwy", LEVEL, Rows(METHODS), NoProperties(), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

// A controller's: the endpoint list another controller exports to it, which
// it announces whole.
struct KorvellCtrlrNetworkDeclaration : OcaClassDeclaration<KorvellCtrlrNetwork>
{
    typedef Property<KorvellCtrlrNetwork::OCA_PROP_EPLIST, OcaList<OcaString>> EndPointList;
    // Names EndPointList::INDEX, so the whole list it receives is what the property announces.
    typedef Method<KorvellCtrlrNetwork::DATA_EXPORTED, OcaTypes<OcaList<OcaString>>, OcaTypes<>,
                   OcaChanges<EndPointList::INDEX>>
        DataExported;

    static constexpr OcaMethodRow METHODS[] = {DataExported::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {EndPointList::ROW};
    static constexpr OcaClassRow CLASS{"KorvellCtrlrNetwork", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

#endif // KORVELLNETWORKDECLARATIONS_H
