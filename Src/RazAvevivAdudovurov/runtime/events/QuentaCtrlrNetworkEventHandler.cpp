/*
 * Joins the endpoint list another controller exported into one semicolon-separated text and hands
 * it to the host through the data-exported callback. Nothing is sent when no callback is set or
 * the list is empty; label and owner changes are ignored by the agent mixin.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaCtrlrNetworkEventHandler.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"

const std::size_t QuentaCtrlrNetworkEventHandler::MAX_ENTRY_LENGTH;
const std::size_t QuentaCtrlrNetworkEventHandler::TEXT_SIZE;

QuentaCtrlrNetworkEventHandler::QuentaCtrlrNetworkEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaAgentEvents(objectNumber, lockable, OcaString("QuentaCtrlrNetworkEventHandler"))
{
}

void QuentaCtrlrNetworkEventHandler::OnEndPointListSet(OcaSessionID, const OcaBlob&, OcaONo,
                                                       const OcaList<OcaString>& endPointList, OcaPropertyChangeType)
{
    const OcaDataExportedCB callback(dataExportedPtr.load());
    if ((nullptr == callback) || (0 == endPointList.GetCount()))
    {
        return;
    }
    // Whole entries only: a text never ends in the middle of a name.
    std::string text;
    for (OcaUint16 position(0); position < endPointList.GetCount(); ++position)
    {
        std::string item(endPointList.GetItem(position).GetString());
        // A long entry is cut to 98 bytes before its ';', so one entry takes at most 99 bytes.
        if (item.size() > MAX_ENTRY_LENGTH)
        {
            item.resize(MAX_ENTRY_LENGTH);
        }
        item += ";";
        // Example: with 1990 bytes already in text, a 10-byte entry would reach 2000 and is
        // dropped with every entry after it, so the zero calloc left at the end always terminates
        // the text.
        if (text.size() + item.size() >= TEXT_SIZE)
        {
            break;
        }
        text += item;
    }
    char* const buffer(static_cast<char*>(std::calloc(TEXT_SIZE, 1)));
    char** const holder(static_cast<char**>(std::calloc(1, sizeof(char*))));
    if ((nullptr == buffer) || (nullptr == holder))
    {
        std::free(buffer);
        std::free(holder);
        return;
    }
    // On this path neither block is freed here: both belong to the host from the call on.
    std::memcpy(buffer, text.data(), text.size());
    *holder = buffer;
    callback(holder);
}
