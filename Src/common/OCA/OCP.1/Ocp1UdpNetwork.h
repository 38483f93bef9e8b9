#ifndef OCP1UDPNETWORK_H
#define OCP1UDPNETWORK_H

#include "common/OCA/OCP.1/Ocp1Network.h"

// The UDP-only variant of the OCP.1 network. The system does not run it;
// only its advertising and device-reset constants are defined.
class Ocp1UdpNetwork
{
public:
    static constexpr const char* INSECURE_REGISTRATION_TYPE = "_oca._udp";
    static constexpr const char* LOCAL_REGISTRATION_DOMAIN = OCA_LOCAL_REGISTRATION_DOMAIN;
    static constexpr OcaUint64 DEVICE_RESET_SENTINEL = Ocp1Network::DEVICE_RESET_SENTINEL;

private:
    Ocp1UdpNetwork() = delete;
};

#endif // OCP1UDPNETWORK_H
