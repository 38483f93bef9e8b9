/*
 * Handles device-manager property changes from known controllers. A role change is resolved under
 * the application mutex to the controller's registered name and, for the two recognized role
 * texts, passed to the role-change callback as a code. A message change is written to standard
 * output with its session, context and change type. Every other property change is accepted and
 * dropped, and none of these handlers reads the emitter.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaDeviceManagerEventHandler.h"

#include <cstdio>
#include <string>

#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"

namespace
{
// The role codes of the exported interface; 0 for any other text (letter
// case counts).
int RoleCode(const std::string& role)
{
    // The match is exact and case-sensitive: "master" or "Slave" gives 0 and so is never
    // delivered.
    if ("MASTER" == role)
    {
        return 1;
    }
    if ("SLAVE" == role)
    {
        return 2;
    }
    return 0;
}
} // namespace

QuentaDeviceManagerEventHandler::QuentaDeviceManagerEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : OcaDeviceManagerProxy::EventHandler(objectNumber, lockable, OcaString("DeviceManagerEventHandler"))
{
}

void QuentaDeviceManagerEventHandler::OnDeviceNameChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaString&,
                                                          OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnModelDescriptionChanged(OcaSessionID, const OcaBlob&, OcaONo,
                                                                const OcaModelDescription&, OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnDeviceRoleChanged(OcaSessionID, const OcaBlob& context, OcaONo,
                                                          const OcaString& role, OcaPropertyChangeType)
{
    // ResolveEventTarget loads roleChangeCBPtr once under the mutex and looks the session up in
    // the controller map, so a change from a session with no registered controller, or one
    // arriving while no callback is set, is dropped.
    std::string name;
    OcaNameIntCB callback(nullptr);
    if (!ResolveEventTarget(context, EventSource::Controller, roleChangeCBPtr, name, callback))
    {
        return;
    }
    // The role is mapped after the mutex is released; an unknown role ends here without a call, so
    // the host never receives 0.
    const int code(RoleCode(role.GetString()));
    if (0 != code)
    {
        callback(name.c_str(), code);
    }
}

void QuentaDeviceManagerEventHandler::OnUserInventoryCodeChanged(OcaSessionID, const OcaBlob&, OcaONo,
                                                                 const OcaString&, OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnEnabledChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaBoolean,
                                                       OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnStateChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaDeviceState,
                                                     OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnResetCauseChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaResetCause,
                                                          OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnMessageChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo,
                                                       const OcaString& message, OcaPropertyChangeType changeType)
{
    // The session printed is the one the notification arrived on, not the one in the context; the
    // context is printed as ValueToString renders it, however long or short.
    std::printf("*** DeviceManager (session %u) Message changed received: context = %s, new message = %s, change "
                "type = %s\n",
                static_cast<unsigned>(sessionID), ValueToString(context).GetString().c_str(),
                message.GetString().c_str(), ValueToString(changeType).GetString().c_str());
    // Flushed so the line appears at once even when standard output is buffered.
    std::fflush(stdout);
}

// The manager list, like the other ignored properties, is received here and not handed on.
void QuentaDeviceManagerEventHandler::OnManagersChanged(OcaSessionID, const OcaBlob&, OcaONo,
                                                        const OcaDeviceManagerProxyManagerDescriptorList&,
                                                        OcaPropertyChangeType)
{
}

void QuentaDeviceManagerEventHandler::OnDeviceRevisionIDChanged(OcaSessionID, const OcaBlob&, OcaONo,
                                                                const OcaString&, OcaPropertyChangeType)
{
}
