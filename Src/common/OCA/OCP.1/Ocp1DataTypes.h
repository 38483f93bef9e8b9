#ifndef OCP1DATATYPES_H
#define OCP1DATATYPES_H

#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// How a system interface obtained its IP parameters; one byte on the wire.
enum Ocp1IPParametersType : OcaUint8
{
    OCP1IPPARAMETERS_TYPE_UNKNOWN = 0,
    OCP1IPPARAMETERS_TYPE_LINK_LOCAL = 1,
    OCP1IPPARAMETERS_TYPE_DHCP = 2,
    OCP1IPPARAMETERS_TYPE_STATIC = 3,
    // Bound only, never a value.
    OCP1IPPARAMETERS_TYPE_MAXIMUM = 4
};

OCA_ENUM_VALUE_HELPERS(Ocp1IPParametersType, OCP1IPPARAMETERS_TYPE_UNKNOWN,
                       OCP1IPPARAMETERS_TYPE_STATIC, "Unknown", "LinkLocal", "Dhcp", "Static")

// Bytes of a MAC address, carried as an OcaBlobFixedLen<6> without a length.
const OcaUint16 MAC_ADDRESS_LENGTH = MAC_ADDRESS_SIZE;

// "00:1A:2B:3C:4D:5E": upper-case hexadecimal pairs separated by colons.
OcaString ValueToMacAddressString(const OcaBlobFixedLen<MAC_ADDRESS_LENGTH>& macAddress);

#endif // OCP1DATATYPES_H
