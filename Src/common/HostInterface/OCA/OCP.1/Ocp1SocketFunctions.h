#ifndef OCP1_SOCKET_FUNCTIONS_H
#define OCP1_SOCKET_FUNCTIONS_H

#include <cstddef>
#include <string>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// The longest an outgoing TCP connection may take to be set up.
constexpr int HOST_INTERFACE_CONNECT_TIMEOUT_MS = 5000;

// Thin layer over the operating system's socket calls. Each passes its
// arguments to the call of the same meaning and returns its result, so the
// socket classes call no platform function directly. Addresses are the
// platform's socket address records, passed untyped.

// Bracket around the use of the socket library; 0 on success.
int HostInterfaceSocketLibraryStartup();
int HostInterfaceSocketLibraryCleanup();

// The calling thread's last socket error number.
int HostInterfaceGetLastSocketError();

int HostInterfaceSocket(int af, int type, int protocol);
int HostInterfaceSetSockOpt(int s, int level, int name, const void* value, unsigned int length);
int HostInterfaceBind(int s, const void* address, unsigned int length);
int HostInterfaceListen(int s, int backlog);
int HostInterfaceAccept(int s, void* address, unsigned int* length);
// Connects within HOST_INTERFACE_CONNECT_TIMEOUT_MS: an unreachable host
// (whose answers the network drops) would otherwise hold the caller for the
// system's two minutes or so of SYN retries.
int HostInterfaceConnect(int s, const void* address, unsigned int length);
// The same with its own bound in milliseconds; on time-out it fails with
// ETIMEDOUT. The socket keeps its blocking mode.
int HostInterfaceConnectWithin(int s, const void* address, unsigned int length, int timeoutMs);
int HostInterfaceSend(int s, const void* buffer, std::size_t length, int flags);
int HostInterfaceSendTo(int s, const void* buffer, std::size_t length, int flags, const void* to,
                        unsigned int toLength);
int HostInterfaceReceive(int s, void* buffer, std::size_t length, int flags);
int HostInterfaceReceiveFrom(int s, void* buffer, std::size_t length, int flags, void* from,
                             unsigned int* fromLength);
int HostInterfaceShutdown(int s, int how);
int HostInterfaceCloseSocket(int s);
int HostInterfaceGetAddrInfo(const char* node, const char* service, const void* hints,
                             void** result);
void HostInterfaceFreeAddrInfo(void* list);
int HostInterfaceGetHostName(char* buffer, std::size_t length);
int HostInterfaceGetSockName(int s, void* address, unsigned int* length);

// Name resolution and the local host name go through replaceable functions
// whose defaults are the system's calls, so that tests can resolve without
// the machine's resolver. A replacement resolver must return a list that
// HostInterfaceFreeAddrInfo can free. Each setter returns the function it
// replaced; nullptr restores the system's call.
using HostInterfaceGetAddrInfoFunction = int (*)(const char* node, const char* service, const void* hints,
                                                 void** result);
using HostInterfaceGetHostNameFunction = int (*)(char* buffer, std::size_t length);
HostInterfaceGetAddrInfoFunction HostInterfaceSetGetAddrInfo(HostInterfaceGetAddrInfoFunction function);
HostInterfaceGetHostNameFunction HostInterfaceSetGetHostName(HostInterfaceGetHostNameFunction function);

// Sockets bind to the wildcard address unless this is set: then to loopback
// only, so that tests open nothing another machine could reach.
void HostInterfaceSetBindLoopbackOnly(bool loopbackOnly);
bool HostInterfaceIsBindLoopbackOnly();

// The local port of the descriptor in host order; 0 when unknown.
UINT16 HostInterfaceGetPort(int s);

// Address to text with a buffer of *length bytes: 0 on success, else errno.
int HostInterfaceAddressToString(const void* address, int family, char* buffer,
                                 unsigned int* length);

// Text to address: 1 parsed, 0 not an address of the family, -1 bad family.
int HostInterfaceStringToAddress(const char* text, int family, void* address);

// Whether the descriptor can take data now, without waiting: greater than 0
// when it can (or has an error to report), 0 when it cannot, -1 on failure.
// Works for any descriptor value, unlike a descriptor set.
int HostInterfaceTestWritable(int s);

// Secure layer (TLS with a pre-shared key). The Linux build has none: every
// accept and connect fails, so no socket ever becomes secure.
int SSLAccept(int socket);
int SSLConnect(int socket, const std::string& pskIdentity);
int SSLConnect(int socket, const std::string& pskIdentity, UINT16 pskLength, const UINT8* psk);
int SSLSend(int connection, const char* buffer, int length);
int SSLReceivePending(int connection, int* pending);
int SSLReceive(int connection, char* buffer, int length, unsigned int flags);
int SSLClose(int connection);

#endif // OCP1_SOCKET_FUNCTIONS_H
