/*
 * Receives metadata change notifications and discards every one, leaving only a trace log line
 * that names the callback. Each On handler ignores its session, blob, object number, payload and
 * change type, and hands a fixed string to Dropped, which is the one place the log format lives.
 * The constructor gives the base class the object number, the lockable flag and a fixed name. No
 * state is kept, so notifications may arrive in any order, and a repeated one simply logs again.
 */
#include "RazAvevivAdudovurov/QuentaMetadataEventHandler.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"

// objectNumber and lockable are passed straight to QuentaAgentEvents together with a fixed name,
// so every instance carries the same name whatever object number it gets.
QuentaMetadataEventHandler::QuentaMetadataEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaAgentEvents(objectNumber, lockable, OcaString("QuentaMetadataEventHandler"))
{
}

// This is the single sink for all notifications below: with operation "OnGrpGainSet" the trace
// reads "Metadata notification OnGrpGainSet not handled", so the log names exactly which callback
// fired.
void QuentaMetadataEventHandler::Dropped(const char* operation)
{
    OCA_LOG_TRACE_PARAMS("Metadata notification %s not handled", operation);
}

// Gateway group mute: every parameter is unnamed, so the session, blob, object number, string list
// and change type are never read.
void QuentaMetadataEventHandler::OnGwyGrpMuteSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                 OcaPropertyChangeType)
{
    Dropped("OnGwyGrpMuteSet");
}

void QuentaMetadataEventHandler::OnGwyZnMuteSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                OcaPropertyChangeType)
{
    Dropped("OnGwyZnMuteSet");
}

// The gateway Grp, Zn and Dm delay handlers that follow differ only in the string they log, which
// keeps them apart in the trace.
void QuentaMetadataEventHandler::OnGwyGrpDlySet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                OcaPropertyChangeType)
{
    Dropped("OnGwyGrpDlySet");
}

void QuentaMetadataEventHandler::OnGwyZnDlySet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                               OcaPropertyChangeType)
{
    Dropped("OnGwyZnDlySet");
}

void QuentaMetadataEventHandler::OnGwyDmDlySet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                               OcaPropertyChangeType)
{
    Dropped("OnGwyDmDlySet");
}

void QuentaMetadataEventHandler::OnGwyDmGainSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                OcaPropertyChangeType)
{
    Dropped("OnGwyDmGainSet");
}

// OnGwyDspMuteSet is handled the same way as the other mute callbacks, and no mute state is kept
// anywhere in this class.
void QuentaMetadataEventHandler::OnGwyDspMuteSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                 OcaPropertyChangeType)
{
    Dropped("OnGwyDspMuteSet");
}

void QuentaMetadataEventHandler::OnGwyZnGainSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                OcaPropertyChangeType)
{
    Dropped("OnGwyZnGainSet");
}

// From here, the non-gateway Grp, Zn and Ep variants of delay, gain and mute repeat the gateway
// pattern with the same drop-and-log body.
void QuentaMetadataEventHandler::OnGrpDlySet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                             OcaPropertyChangeType)
{
    Dropped("OnGrpDlySet");
}

void QuentaMetadataEventHandler::OnZnDlySet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                            OcaPropertyChangeType)
{
    Dropped("OnZnDlySet");
}

void QuentaMetadataEventHandler::OnEpDlySet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                            OcaPropertyChangeType)
{
    Dropped("OnEpDlySet");
}

void QuentaMetadataEventHandler::OnGrpGainSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                              OcaPropertyChangeType)
{
    Dropped("OnGrpGainSet");
}

void QuentaMetadataEventHandler::OnZnGainSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                             OcaPropertyChangeType)
{
    Dropped("OnZnGainSet");
}

void QuentaMetadataEventHandler::OnEpGainSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                             OcaPropertyChangeType)
{
    Dropped("OnEpGainSet");
}

void QuentaMetadataEventHandler::OnGrpMuteSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                              OcaPropertyChangeType)
{
    Dropped("OnGrpMuteSet");
}

void QuentaMetadataEventHandler::OnZnMuteSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                             OcaPropertyChangeType)
{
    Dropped("OnZnMuteSet");
}

void QuentaMetadataEventHandler::OnEpMuteSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                             OcaPropertyChangeType)
{
    Dropped("OnEpMuteSet");
}

// OnGwyGrpGainSet sits after the mute handlers but behaves exactly like the other gain callbacks.
void QuentaMetadataEventHandler::OnGwyGrpGainSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                 OcaPropertyChangeType)
{
    Dropped("OnGwyGrpGainSet");
}

// Gateway group assignment and unassignment are only logged, and this class records no membership.
void QuentaMetadataEventHandler::OnGwyGroupAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                    OcaPropertyChangeType)
{
    Dropped("OnGwyGroupAssigned");
}

void QuentaMetadataEventHandler::OnGwyGroupUnAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                      OcaPropertyChangeType)
{
    Dropped("OnGwyGroupUnAssigned");
}

// FilterMap is taken by value, so each call copies the caller's map for the duration of the call
// and then discards it unread.
void QuentaMetadataEventHandler::OnGwyZoneIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnGwyZoneIIR");
}

void QuentaMetadataEventHandler::OnGwyGroupIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnGwyGroupIIR");
}

void QuentaMetadataEventHandler::OnGwyDMIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnGwyDMIIR");
}

void QuentaMetadataEventHandler::OnGwyCOIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnGwyCOIIR");
}

// The gateway zone id arrives as a const reference, while OnZoneIdSet below takes its StringList
// by value; both discard it.
void QuentaMetadataEventHandler::OnGwyZoneIdSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                OcaPropertyChangeType)
{
    Dropped("OnGwyZoneIdSet");
}

void QuentaMetadataEventHandler::OnZoneIdSet(OcaSessionID, const OcaBlob&, OcaONo, StringList, OcaPropertyChangeType)
{
    Dropped("OnZoneIdSet");
}

// The FIR and IIR callbacks for CO, EP, Zone and Group each receive a by-value FilterMap and log
// only their own name; no coefficients are stored.
void QuentaMetadataEventHandler::OnCOFIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnCOFIR");
}

void QuentaMetadataEventHandler::OnCOIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnCOIIR");
}

void QuentaMetadataEventHandler::OnEPFIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnEPFIR");
}

void QuentaMetadataEventHandler::OnEPIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnEPIIR");
}

void QuentaMetadataEventHandler::OnZoneFIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnZoneFIR");
}

void QuentaMetadataEventHandler::OnZoneIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnZoneIIR");
}

void QuentaMetadataEventHandler::OnGroupFIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnGroupFIR");
}

void QuentaMetadataEventHandler::OnGroupIIR(OcaSessionID, const OcaBlob&, OcaONo, FilterMap, OcaPropertyChangeType)
{
    Dropped("OnGroupIIR");
}

// The gateway IIR deletion handlers take StringList by value, so the list is copied on every call
// even though none of it is used.
void QuentaMetadataEventHandler::OnGwyZoneIIRDeleted(OcaSessionID, const OcaBlob&, OcaONo, StringList,
                                                     OcaPropertyChangeType)
{
    Dropped("OnGwyZoneIIRDeleted");
}

void QuentaMetadataEventHandler::OnGwyGroupIIRDeleted(OcaSessionID, const OcaBlob&, OcaONo, StringList,
                                                      OcaPropertyChangeType)
{
    Dropped("OnGwyGroupIIRDeleted");
}

void QuentaMetadataEventHandler::OnGwyDmIIRDeleted(OcaSessionID, const OcaBlob&, OcaONo, StringList,
                                                   OcaPropertyChangeType)
{
    Dropped("OnGwyDmIIRDeleted");
}

void QuentaMetadataEventHandler::OnGwyCODeleted(OcaSessionID, const OcaBlob&, OcaONo, StringList, OcaPropertyChangeType)
{
    Dropped("OnGwyCODeleted");
}

// The non-gateway filter deletions take the list by const reference instead, so no copy is made
// before it is ignored.
void QuentaMetadataEventHandler::OnZoneFilterDeleted(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                     OcaPropertyChangeType)
{
    Dropped("OnZoneFilterDeleted");
}

void QuentaMetadataEventHandler::OnGroupFilterDeleted(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                      OcaPropertyChangeType)
{
    Dropped("OnGroupFilterDeleted");
}

void QuentaMetadataEventHandler::OnEpFilterDeleted(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                   OcaPropertyChangeType)
{
    Dropped("OnEpFilterDeleted");
}

// Non-gateway group assignment mirrors OnGwyGroupAssigned: it is logged and dropped.
void QuentaMetadataEventHandler::OnGroupAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                 OcaPropertyChangeType)
{
    Dropped("OnGroupAssigned");
}

void QuentaMetadataEventHandler::OnGroupUnAssigned(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                   OcaPropertyChangeType)
{
    Dropped("OnGroupUnAssigned");
}

// This is the last callback in the set; the active filter index is not tracked here, so a change
// to it leaves this object unchanged.
void QuentaMetadataEventHandler::OnActiveFilterIdxSet(OcaSessionID, const OcaBlob&, OcaONo, const StringList&,
                                                      OcaPropertyChangeType)
{
    Dropped("OnActiveFilterIdxSet");
}
