#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"

#include <cstdio>
#include <type_traits>

#include "korvell/ZavEduziveAgents/KorvellGwyMetadata.h"
#include "korvell/ZavEduziveAgents/KorvellMetadata.h"

namespace
{
// The value type a callback's argument is decoded into (the argument with
// its reference and const removed).
template <typename Handler, typename Argument>
Argument CallbackArgument(void (Handler::*)(OcaSessionID, const OcaBlob&, OcaONo, Argument, OcaPropertyChangeType));
} // namespace

void KorvellPrintFilterNotice(KorvellFilterNotice notice, const OcaString& filterID)
{
    static const char* const formats[] = {"\nNo Zone Filter with ID = %s", "\nNo Group Filter with ID = %s",
                                          "\nNo DM Filter with ID = %s", "\nNo Cross Over Filter with ID = %s"};
    std::printf(formats[notice], filterID.GetString().c_str());
    std::fflush(stdout);
}

KorvellMetadataProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaAgentProxy::EventHandler(objectNumber, lockable, role)
{
}

KorvellMetadataProxy::EventHandler::~EventHandler()
{
}

template <auto Callback>
OcaStatus KorvellMetadataProxy::EventHandler::DeliverTo(EventHandler& handler, const PropertyChange& change)
{
    typedef std::decay_t<decltype(CallbackArgument(Callback))> Value;
    return Deliver<Value>(handler, Callback, change);
}

const KorvellMetadataProxy::EventHandler::Row* KorvellMetadataProxy::EventHandler::FindRow(OcaUint16 index)
{
    // Every property of both agents, by index; the value type follows from
    // the callback (filter maps for 3-10 and 1001-1004, lists otherwise).
    static const Row rows[] = {
        {KorvellMetadata::GROUP_ASSIGNED, &DeliverTo<&EventHandler::OnGroupAssigned>},
        {KorvellMetadata::GROUP_UNASSIGNED, &DeliverTo<&EventHandler::OnGroupUnAssigned>},
        {KorvellMetadata::ZONE_IIR, &DeliverTo<&EventHandler::OnZoneIIR>},
        {KorvellMetadata::ZONE_FIR, &DeliverTo<&EventHandler::OnZoneFIR>},
        {KorvellMetadata::GROUP_IIR, &DeliverTo<&EventHandler::OnGroupIIR>},
        {KorvellMetadata::GROUP_FIR, &DeliverTo<&EventHandler::OnGroupFIR>},
        {KorvellMetadata::EP_IIR, &DeliverTo<&EventHandler::OnEPIIR>},
        {KorvellMetadata::EP_FIR, &DeliverTo<&EventHandler::OnEPFIR>},
        {KorvellMetadata::CO_IIR, &DeliverTo<&EventHandler::OnCOIIR>},
        {KorvellMetadata::CO_FIR, &DeliverTo<&EventHandler::OnCOFIR>},
        {KorvellMetadata::ZONE_FILTER_DELETED, &DeliverTo<&EventHandler::OnZoneFilterDeleted>},
        {KorvellMetadata::GROUP_FILTER_DELETED, &DeliverTo<&EventHandler::OnGroupFilterDeleted>},
        {KorvellMetadata::EP_FILTER_DELETED, &DeliverTo<&EventHandler::OnEpFilterDeleted>},
        {KorvellMetadata::ZONE_ID_SET, &DeliverTo<&EventHandler::OnZoneIdSet>},
        {KorvellMetadata::GRP_GAIN_SET, &DeliverTo<&EventHandler::OnGrpGainSet>},
        {KorvellMetadata::ZN_GAIN_SET, &DeliverTo<&EventHandler::OnZnGainSet>},
        {KorvellMetadata::EP_GAIN_SET, &DeliverTo<&EventHandler::OnEpGainSet>},
        {KorvellMetadata::GRP_DLY_SET, &DeliverTo<&EventHandler::OnGrpDlySet>},
        {KorvellMetadata::ZN_DLY_SET, &DeliverTo<&EventHandler::OnZnDlySet>},
        {KorvellMetadata::EP_DLY_SET, &DeliverTo<&EventHandler::OnEpDlySet>},
        {KorvellMetadata::GRP_MUTE_SET, &DeliverTo<&EventHandler::OnGrpMuteSet>},
        {KorvellMetadata::ZN_MUTE_SET, &DeliverTo<&EventHandler::OnZnMuteSet>},
        {KorvellMetadata::EP_MUTE_SET, &DeliverTo<&EventHandler::OnEpMuteSet>},
        {KorvellMetadata::ACTIVE_FILTER_IDX_SET, &DeliverTo<&EventHandler::OnActiveFilterIdxSet>},
        {KorvellGwyMetadata::GWY_ZONE_IIR, &DeliverTo<&EventHandler::OnGwyZoneIIR>},
        {KorvellGwyMetadata::GWY_GROUP_IIR, &DeliverTo<&EventHandler::OnGwyGroupIIR>},
        {KorvellGwyMetadata::GWY_DM_IIR, &DeliverTo<&EventHandler::OnGwyDMIIR>},
        {KorvellGwyMetadata::GWY_CO_IIR, &DeliverTo<&EventHandler::OnGwyCOIIR>},
        {KorvellGwyMetadata::GWY_GROUP_IIR_DELETED, &DeliverTo<&EventHandler::OnGwyGroupIIRDeleted>},
        {KorvellGwyMetadata::GWY_ZONE_IIR_DELETED, &DeliverTo<&EventHandler::OnGwyZoneIIRDeleted>},
        {KorvellGwyMetadata::GWY_DM_IIR_DELETED, &DeliverTo<&EventHandler::OnGwyDmIIRDeleted>},
        {KorvellGwyMetadata::GWY_CO_DELETED, &DeliverTo<&EventHandler::OnGwyCODeleted>},
        {KorvellGwyMetadata::ZONE_ID_SET, &DeliverTo<&EventHandler::OnGwyZoneIdSet>},
        {KorvellGwyMetadata::GROUP_ASSIGNED, &DeliverTo<&EventHandler::OnGwyGroupAssigned>},
        {KorvellGwyMetadata::GROUP_UNASSIGNED, &DeliverTo<&EventHandler::OnGwyGroupUnAssigned>},
        {KorvellGwyMetadata::GWY_GRP_GAIN, &DeliverTo<&EventHandler::OnGwyGrpGainSet>},
        {KorvellGwyMetadata::GWY_ZN_GAIN, &DeliverTo<&EventHandler::OnGwyZnGainSet>},
        {KorvellGwyMetadata::GWY_DM_GAIN, &DeliverTo<&EventHandler::OnGwyDmGainSet>},
        {KorvellGwyMetadata::GWY_GRP_DLY, &DeliverTo<&EventHandler::OnGwyGrpDlySet>},
        {KorvellGwyMetadata::GWY_ZN_DLY, &DeliverTo<&EventHandler::OnGwyZnDlySet>},
        {KorvellGwyMetadata::GWY_DM_DLY, &DeliverTo<&EventHandler::OnGwyDmDlySet>},
        {KorvellGwyMetadata::GWY_GRP_MUTE, &DeliverTo<&EventHandler::OnGwyGrpMuteSet>},
        {KorvellGwyMetadata::GWY_ZN_MUTE, &DeliverTo<&EventHandler::OnGwyZnMuteSet>},
        {KorvellGwyMetadata::GWY_DSP_MUTE, &DeliverTo<&EventHandler::OnGwyDspMuteSet>},
    };
    for (const Row& row : rows)
    {
        if (row.index == index)
        {
            return &row;
        }
    }
    return nullptr;
}

OcaStatus KorvellMetadataProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                                     OcaONo emitterONo,
                                                                     const OcaPropertyID& propertyID,
                                                                     const IOcaReader& reader,
                                                                     const IOcaWriter& writer,
                                                                     const OcaMessageParameters& parmsIn)
{
    // Both agents share level 3; their indexes keep them apart.
    if ((propertyID.GetDefLevel() != KorvellMetadata::CLASS_ID.GetFieldCount()) &&
        (propertyID.GetDefLevel() != KorvellGwyMetadata::CLASS_ID.GetFieldCount()))
    {
        return OcaAgentProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                   writer, parmsIn);
    }
    const Row* row(FindRow(propertyID.GetPropertyIndex()));
    if (nullptr == row)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    return row->deliver(*this, change);
}
