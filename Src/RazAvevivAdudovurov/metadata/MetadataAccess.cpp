/*
 * Null host texts become empty; TraceOnly opens a call's frame without sending.
 */
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"

OcaString HostText(const char* text)
{
    return OcaString((nullptr == text) ? "" : text);
}

void TraceOnly(const char* functionName)
{
    ExportedCall frame(functionName);
}
