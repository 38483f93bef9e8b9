#ifndef TESTS_SUPPORT_LOOPBACKRESOLVER_H
#define TESTS_SUPPORT_LOOPBACKRESOLVER_H

#include <cstddef>

// Name resolution for tests, so that no test ever asks the machine's resolver
// (which may send queries beyond the machine). Numeric addresses resolve as
// they stand; "localhost" and the tests' own host name resolve to loopback;
// every other name is unknown.
class LoopbackResolver
{
public:
    // The name the socket layer gets as the local machine's host name.
    static const char* const HOST_NAME;

    // Installs the resolver and the host name in the socket layer, and makes
    // sockets bind to loopback only. Done once, in the tests' main.
    static void Install();

    // Stand-ins with the signatures of the socket layer's replaceable calls.
    static int GetAddrInfo(const char* node, const char* service, const void* hints, void** result);
    static int GetHostName(char* buffer, std::size_t length);
};

#endif
