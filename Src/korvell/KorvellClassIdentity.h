#ifndef KORVELLCLASSIDENTITY_H
#define KORVELLCLASSIDENTITY_H

#include "common/OCA/OCC/ControlClasses/OcaRoot.h"

// The identity members of a vendor class: its class ID (the base's fields
// plus one vendor field; the field count is the definition level of every
// method and property the class adds) and its version, the base's plus an
// increment of 0.
#define KORVELL_CLASS_IDENTITY_MEMBERS(baseClass, ...)                                                   \
    static constexpr ::OcaUint16 CLASS_ID_FIELDS[] = {__VA_ARGS__};                                      \
    static inline const ::OcaClassID CLASS_ID{OCA_CLASSID_FIELD_COUNT(CLASS_ID_FIELDS), CLASS_ID_FIELDS}; \
    static constexpr ::OcaClassVersionNumber CLASS_VERSION_INCREMENT = 0;                                \
    static constexpr ::OcaClassVersionNumber CLASS_VERSION = baseClass::CLASS_VERSION + CLASS_VERSION_INCREMENT;

#endif // KORVELLCLASSIDENTITY_H
