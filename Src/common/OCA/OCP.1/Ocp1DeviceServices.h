#ifndef OCP1DEVICESERVICES_H
#define OCP1DEVICESERVICES_H

class OcaCommandHandler;
class OcaDeviceManager;
class OcaSecurityManager;

// What a network asks of the device it serves, handed in by whoever builds
// the device: session IDs from the command handler, the device name and OCA
// version from the device manager, and whether control connections are
// secure. Each must outlive the network.
struct Ocp1DeviceServices
{
    OcaCommandHandler& commandHandler;
    const OcaDeviceManager& deviceManager;
    const OcaSecurityManager& securityManager;
};

#endif // OCP1DEVICESERVICES_H
