/*
 * Holds the run-time parts of the metadata proxy: the printing of filter-getter notices and the
 * announcement table of its event handler. The table joins the endpoint rows and the gateway rows
 * of one level, and their index ranges do not overlap, so one handler serves both kinds of device.
 */
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"

#include <cstdio>

// notice indexes formats directly, and the enum order (zone, group, DM, crossover) matches the
// array order. For example, KORVELL_DM_FILTER_NOTICE, value 2, picks the DM line.
void KorvellPrintFilterNotice(KorvellFilterNotice notice, const OcaString& filterID)
{
    static const char* const formats[] = {"\nNo Zone Filter with ID = %s", "\nNo Group Filter with ID = %s",
                                          "\nNo DM Filter with ID = %s", "\nNo Cross Over Filter with ID = %s"};
    // filterID is passed as the %s argument, not as the format, so a % character inside the ID
    // prints as itself.
    std::printf(formats[notice], filterID.GetString().c_str());
    // The flush makes the line appear at once even when stdout is buffered, e.g. when it is
    // redirected to a file.
    std::fflush(stdout);
}

// The static array is built on the first call and reused afterwards. It has 44 rows, one for each
// pure callback; an announcement whose index has no row decodes to 6, so a new callback needs its
// row here as well.
KorvellMetadataProxy::EventHandler::Rows KorvellMetadataProxy::EventHandler::PropertyRows()
{
    // Every announcement of both agents; their indexes keep them apart.
    static const Row rows[] = {
        Row::Of<Endpoint::GroupAssigned, &EventHandler::OnGroupAssigned>(),
        Row::Of<Endpoint::GroupUnAssigned, &EventHandler::OnGroupUnAssigned>(),
        Row::Of<Endpoint::ZoneIIR, &EventHandler::OnZoneIIR>(),
        Row::Of<Endpoint::ZoneFIR, &EventHandler::OnZoneFIR>(),
        Row::Of<Endpoint::GroupIIR, &EventHandler::OnGroupIIR>(),
        Row::Of<Endpoint::GroupFIR, &EventHandler::OnGroupFIR>(),
        Row::Of<Endpoint::EPIIR, &EventHandler::OnEPIIR>(),
        Row::Of<Endpoint::EPFIR, &EventHandler::OnEPFIR>(),
        Row::Of<Endpoint::COIIR, &EventHandler::OnCOIIR>(),
        Row::Of<Endpoint::COFIR, &EventHandler::OnCOFIR>(),
        Row::Of<Endpoint::ZoneFilterDeleted, &EventHandler::OnZoneFilterDeleted>(),
        Row::Of<Endpoint::GroupFilterDeleted, &EventHandler::OnGroupFilterDeleted>(),
        Row::Of<Endpoint::EpFilterDeleted, &EventHandler::OnEpFilterDeleted>(),
        Row::Of<Endpoint::ZoneIdSet, &EventHandler::OnZoneIdSet>(),
        Row::Of<Endpoint::GrpGainSet, &EventHandler::OnGrpGainSet>(),
        Row::Of<Endpoint::ZnGainSet, &EventHandler::OnZnGainSet>(),
        Row::Of<Endpoint::EpGainSet, &EventHandler::OnEpGainSet>(),
        Row::Of<Endpoint::GrpDlySet, &EventHandler::OnGrpDlySet>(),
        Row::Of<Endpoint::ZnDlySet, &EventHandler::OnZnDlySet>(),
        Row::Of<Endpoint::EpDlySet, &EventHandler::OnEpDlySet>(),
        Row::Of<Endpoint::GrpMuteSet, &EventHandler::OnGrpMuteSet>(),
        Row::Of<Endpoint::ZnMuteSet, &EventHandler::OnZnMuteSet>(),
        Row::Of<Endpoint::EpMuteSet, &EventHandler::OnEpMuteSet>(),
        Row::Of<Endpoint::ActiveFilterIdxSet, &EventHandler::OnActiveFilterIdxSet>(),
        Row::Of<Gateway::GwyZoneIIR, &EventHandler::OnGwyZoneIIR>(),
        Row::Of<Gateway::GwyGroupIIR, &EventHandler::OnGwyGroupIIR>(),
        Row::Of<Gateway::GwyDMIIR, &EventHandler::OnGwyDMIIR>(),
        Row::Of<Gateway::GwyCOIIR, &EventHandler::OnGwyCOIIR>(),
        Row::Of<Gateway::GwyGroupIIRDeleted, &EventHandler::OnGwyGroupIIRDeleted>(),
        Row::Of<Gateway::GwyZoneIIRDeleted, &EventHandler::OnGwyZoneIIRDeleted>(),
        Row::Of<Gateway::GwyDmIIRDeleted, &EventHandler::OnGwyDmIIRDeleted>(),
        Row::Of<Gateway::GwyCODeleted, &EventHandler::OnGwyCODeleted>(),
        Row::Of<Gateway::GwyZoneIdSet, &EventHandler::OnGwyZoneIdSet>(),
        Row::Of<Gateway::GwyGroupAssigned, &EventHandler::OnGwyGroupAssigned>(),
        Row::Of<Gateway::GwyGroupUnAssigned, &EventHandler::OnGwyGroupUnAssigned>(),
        Row::Of<Gateway::GwyGrpGainSet, &EventHandler::OnGwyGrpGainSet>(),
        Row::Of<Gateway::GwyZnGainSet, &EventHandler::OnGwyZnGainSet>(),
        Row::Of<Gateway::GwyDmGainSet, &EventHandler::OnGwyDmGainSet>(),
        Row::Of<Gateway::GwyGrpDlySet, &EventHandler::OnGwyGrpDlySet>(),
        Row::Of<Gateway::GwyZnDlySet, &EventHandler::OnGwyZnDlySet>(),
        Row::Of<Gateway::GwyDmDlySet, &EventHandler::OnGwyDmDlySet>(),
        Row::Of<Gateway::GwyGrpMuteSet, &EventHandler::OnGwyGrpMuteSet>(),
        Row::Of<Gateway::GwyZnMuteSet, &EventHandler::OnGwyZnMuteSet>(),
        Row::Of<Gateway::GwyDspMuteSet, &EventHandler::OnGwyDspMuteSet>(),
    };
    // RowsOf hands the decoder the whole static array; the rows are listed in their own order, not
    // in the order the callbacks are declared.
    return RowsOf(rows);
}
