#include "support/LoopbackResolver.h"

#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

#include "common/HostInterface/OCA/OCP.1/Ocp1SocketFunctions.h"

const char* const LoopbackResolver::HOST_NAME = "oca-test-host";

void LoopbackResolver::Install()
{
    HostInterfaceSetGetAddrInfo(&LoopbackResolver::GetAddrInfo);
    HostInterfaceSetGetHostName(&LoopbackResolver::GetHostName);
    HostInterfaceSetBindLoopbackOnly(true);
}

int LoopbackResolver::GetAddrInfo(const char* node, const char* service, const void* hints, void** result)
{
    addrinfo numeric = {};
    if (nullptr != hints)
    {
        numeric = *static_cast<const addrinfo*>(hints);
    }
    // With both flags the C library only parses the texts: it reads no file
    // and sends no query, and the list it returns is freed as usual.
    numeric.ai_flags |= AI_NUMERICHOST | AI_NUMERICSERV;
    const char* target = node;
    if ((nullptr != node) && ((0 == std::strcmp(node, "localhost")) || (0 == std::strcmp(node, HOST_NAME))))
    {
        target = (AF_INET6 == numeric.ai_family) ? "::1" : "127.0.0.1";
    }
    addrinfo* list = nullptr;
    const int rc = ::getaddrinfo(target, service, &numeric, &list);
    *result = list;
    return rc;
}

int LoopbackResolver::GetHostName(char* buffer, std::size_t length)
{
    if (length <= std::strlen(HOST_NAME))
    {
        return -1;
    }
    std::strcpy(buffer, HOST_NAME);
    return 0;
}
