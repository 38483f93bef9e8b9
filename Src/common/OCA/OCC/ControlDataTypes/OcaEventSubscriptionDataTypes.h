#ifndef OCAEVENTSUBSCRIPTIONDATATYPES_H
#define OCAEVENTSUBSCRIPTIONDATATYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaBitSetHelpers.h"

// Which elements of a media connector changed; one OcaUint16.
enum OcaMediaConnectorElement : int
{
    OCAMEDIACONNECTORELEMENT_NONE = 0,
    OCAMEDIACONNECTORELEMENT_PIN_MAP = 0x01,
    OCAMEDIACONNECTORELEMENT_CONNECTION = 0x02,
    OCAMEDIACONNECTORELEMENT_CODING = 0x04,
    OCAMEDIACONNECTORELEMENT_ALIGNMENT_LEVEL = 0x08,
    OCAMEDIACONNECTORELEMENT_ALIGNMENT_GAIN = 0x10,
    OCAMEDIACONNECTORELEMENT_ALL = 0x1F
};

// "None", or the names of the set elements joined by ", ".
OcaString OcaMediaConnectorElementToString(OcaUint16 value);

OCA_ENUM16_VALUE_HELPERS(OcaMediaConnectorElement, OcaMediaConnectorElementToString)

// How a subscriber gets its notifications.
enum OcaNotificationDeliveryMode : int
{
    // Over the subscriber's session.
    OCANOTIFICATIONDELIVERYMODE_RELIABLE = 1,
    // As a datagram to the subscriber's network address.
    OCANOTIFICATIONDELIVERYMODE_FAST = 2,
    OCANOTIFICATIONDELIVERYMODE_MAXIMUM = 3
};

OCA_ENUM_VALUE_HELPERS(OcaNotificationDeliveryMode, OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                       OCANOTIFICATIONDELIVERYMODE_FAST, nullptr, "Reliable", "Fast")

// The last field of every property-changed payload.
enum OcaPropertyChangeType : int
{
    OCAPROPERTYCHANGETYPE_CURRENT_CHANGED = 1,
    OCAPROPERTYCHANGETYPE_MIN_CHANGED = 2,
    OCAPROPERTYCHANGETYPE_MAX_CHANGED = 3,
    OCAPROPERTYCHANGETYPE_ITEM_ADDED = 4,
    OCAPROPERTYCHANGETYPE_ITEM_CHANGED = 5,
    OCAPROPERTYCHANGETYPE_ITEM_DELETED = 6,
    OCAPROPERTYCHANGETYPE_MAXIMUM = 7
};

OCA_ENUM_VALUE_HELPERS(OcaPropertyChangeType, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED,
                       OCAPROPERTYCHANGETYPE_ITEM_DELETED, nullptr, "CurrentChanged", "MinChanged",
                       "MaxChanged", "ItemAdded", "ItemChanged", "ItemDeleted")

#endif // OCAEVENTSUBSCRIPTIONDATATYPES_H
