#ifndef OCALIBRARYDATATYPES_H
#define OCALIBRARYDATATYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Travels only inside a library volume type, as a 32-bit identifier.
enum OcaLibVolStandardTypeID : int
{
    OCALIBVOLSTANDARDTYPEID_NONE = 0,
    OCALIBVOLSTANDARDTYPEID_PARAM_SET = 1,
    OCALIBVOLSTANDARDTYPEID_PATCH = 2,
    OCALIBVOLSTANDARDTYPEID_PROGRAM = 3,
    OCALIBVOLSTANDARDTYPEID_MAXIMUM = 4
};

OCA_ENUM_VALUE_HELPERS(OcaLibVolStandardTypeID, OCALIBVOLSTANDARDTYPEID_NONE, OCALIBVOLSTANDARDTYPEID_PROGRAM,
                       "None", "ParamSet", "Patch", "Program")

enum OcaLibAccess : int
{
    OCALIBACCESS_NONE = 0,
    OCALIBACCESS_READ_ONLY = 1,
    OCALIBACCESS_READ_EXPAND = 2,
    OCALIBACCESS_FULL = 3,
    OCALIBACCESS_MAXIMUM = 4
};

// A volume without any access is never sent, so NONE does not decode.
OCA_ENUM_VALUE_HELPERS(OcaLibAccess, OCALIBACCESS_READ_ONLY, OCALIBACCESS_FULL,
                       "None", "ReadOnly", "ReadExpand", "Full")

#endif // OCALIBRARYDATATYPES_H
