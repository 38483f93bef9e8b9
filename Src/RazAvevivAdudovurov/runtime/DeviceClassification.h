#ifndef RAZAVEVIVADUDOVUROV_DEVICECLASSIFICATION_H
#define RAZAVEVIVADUDOVUROV_DEVICECLASSIFICATION_H

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

// What kind of device a DNS-SD service is follows from its instance name
// alone: a few fixed words and the serial prefixes of the known products.

#define CTRLR_DEF_PRODUCT_ID_ENDPOINT_L12 1
#define CTRLR_DEF_PRODUCT_ID_ENDPOINT_L8 2
#define CTRLR_DEF_PRODUCT_ID_ENDPOINT_S18 3
#define CTRLR_DEF_PRODUCT_ID_GATEWAY 4
#define CTRLR_DEF_PRODUCT_ID_PDS 5
#define CTRLR_DEF_PRODUCT_ID_ENDPOINT_P6 6
#define CTRLR_DEF_PRODUCT_ID_TEST_ENDPOINT 7

struct ctrlr_def_product_info
{
    OcaUint32 productID;
    // The leading part of the product's serial numbers, as it appears in a
    // service name; the only column the name tests use.
    const char* serialPrefix;
    const char* shortName;
    const char* longName;
};

constexpr std::size_t EP_PRODUCT_COUNT = 5;
extern const ctrlr_def_product_info ep_productInfo[EP_PRODUCT_COUNT];
extern const ctrlr_def_product_info gwy_productInfo[1];
extern const ctrlr_def_product_info pds_productInfo[1];

// Case-sensitive substring tests anywhere in a zero-terminated name; a null
// name passes none.
bool isController(const char* name);
bool isEndPoint(const char* name);
bool isGateway(const char* name);
bool isPDS(const char* name);

// The device class as connection threads and the connection-lost delegate
// decide it: the first of the endpoint, PDS and gateway tests that holds.
enum class DeviceClass
{
    Endpoint,
    Pds,
    Gateway,
    Unknown
};
DeviceClass ClassifyDevice(const char* name);

#endif // RAZAVEVIVADUDOVUROV_DEVICECLASSIFICATION_H
