/*
 * Holds the product tables for endpoints, gateways and power distribution units, and classifies a
 * peer by its service name. A name matches a class if it contains one of the class's fixed words
 * or any of its products' serial prefixes. ClassifyDevice tries endpoint, then PDS, then gateway,
 * and returns the first match, or Unknown.
 */
#include "RazAvevivAdudovurov/runtime/DeviceClassification.h"

#include <cstring>
#include <initializer_list>

const ctrlr_def_product_info ep_productInfo[EP_PRODUCT_COUNT] = {
    {CTRLR_DEF_PRODUCT_ID_ENDPOINT_L12, "KVL12", "L12", "Line Array Endpoint 12"},
    {CTRLR_DEF_PRODUCT_ID_ENDPOINT_L8, "KVL08", "L8", "Line Array Endpoint 8"},
    {CTRLR_DEF_PRODUCT_ID_ENDPOINT_S18, "KVS18", "S18", "Subwoofer Endpoint 18"},
    {CTRLR_DEF_PRODUCT_ID_ENDPOINT_P6, "KVP06", "P6", "Point Source Endpoint 6"},
    {CTRLR_DEF_PRODUCT_ID_TEST_ENDPOINT, "KVT00", "Test", "Test Endpoint"},
};

const ctrlr_def_product_info gwy_productInfo[1] = {
    {CTRLR_DEF_PRODUCT_ID_GATEWAY, "KVG16", "G16", "Gateway 16"},
};

const ctrlr_def_product_info pds_productInfo[1] = {
    {CTRLR_DEF_PRODUCT_ID_PDS, "KVD06", "D6", "Power Distribution Unit 6"},
};

namespace
{
bool ContainsAny(const char* name, std::initializer_list<const char*> words, const ctrlr_def_product_info* products,
                 std::size_t productCount)
{
    // A null name matches no class.
    if (nullptr == name)
    {
        return false;
    }
    for (const char* word : words)
    {
        // strstr is a case-sensitive search anywhere in the name, which is why each class lists
        // its own case variants.
        if (nullptr != std::strstr(name, word))
        {
            return true;
        }
    }
    // The controller check passes no products and a count of 0, so this loop does not run for it.
    for (std::size_t i(0); i < productCount; ++i)
    {
        // For example, any name containing "KVL12" counts as an endpoint.
        if (nullptr != std::strstr(name, products[i].serialPrefix))
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool isController(const char* name)
{
    // Controllers are tested separately; ClassifyDevice never returns a controller.
    return ContainsAny(name, {"OcaController"}, nullptr, 0);
}

bool isEndPoint(const char* name)
{
    return ContainsAny(name, {"Endpoint", "endpoint", "OcaDevice"}, ep_productInfo, EP_PRODUCT_COUNT);
}

bool isGateway(const char* name)
{
    return ContainsAny(name, {"Gateway", "gateway", "GateWay"}, gwy_productInfo, 1);
}

bool isPDS(const char* name)
{
    return ContainsAny(name, {"Pds", "pds", "PDS"}, pds_productInfo, 1);
}

DeviceClass ClassifyDevice(const char* name)
{
    // Order decides overlaps: a name containing both "Endpoint" and "Gateway" is classed as an
    // endpoint.
    if (isEndPoint(name))
    {
        return DeviceClass::Endpoint;
    }
    if (isPDS(name))
    {
        return DeviceClass::Pds;
    }
    if (isGateway(name))
    {
        return DeviceClass::Gateway;
    }
    return DeviceClass::Unknown;
}
