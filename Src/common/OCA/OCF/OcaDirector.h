#ifndef OCADIRECTOR_H
#define OCADIRECTOR_H

#include "common/OCA/OCF/OcaBuilder.h"

// Builds and tears down the local object tree through a builder, always in
// the same order: root block first, then the managers; teardown in exactly
// the reverse order. The first failing step ends the run; what was built
// before it stays in effect.
class OcaDirector
{
public:
    // The builder is not owned. The number of event-address destinations is
    // always 0 (made on demand).
    OcaDirector(OcaBuilder& concreteBuilder, OcaUint16 nrEvents, OcaBoolean canCreateLibraries,
                OcaBoolean allowSecureControlData);
    virtual ~OcaDirector() {}

    // True when every step succeeded.
    bool ConstructObjects() const;
    bool DestructObjects() const;

private:
    OcaDirector(const OcaDirector&) = delete;
    OcaDirector& operator=(const OcaDirector&) = delete;

    OcaBuilder& m_concreteBuilder;
    OcaUint16 m_nrEvents;
    OcaUint16 m_nrEventAddressDestinations;
    OcaBoolean m_canCreateLibraries;
    OcaBoolean m_allowSecureControlData;
};

#endif // OCADIRECTOR_H
