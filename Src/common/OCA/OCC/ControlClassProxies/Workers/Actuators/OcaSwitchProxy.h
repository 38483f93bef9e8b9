/*
 * Declares the client-side proxy of a switch: static operation objects for reading and setting the
 * position, and an abstract event handler. The handler uses OcaProxyPropertyDecoder with itself as
 * the first template argument and decodes the three switch properties at the declaration's level.
 * A subclass must implement all three pure callbacks; the row table in the source file maps each
 * property to one of them.
 */
#ifndef OCASWITCHPROXY_H
#define OCASWITCHPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxyBooleanList.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxyStringList.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of a switch (input selection and routing).
class OcaSwitchProxy : public OcaActuatorProxy
{
public:
    typedef OcaSwitchDeclaration Declaration;

    // The position getter reports a range starting at zero.
    static constexpr OcaProxyRangeOperation<Declaration::GetPosition, OcaProxyRangeFromZero> GetPosition{};
    static constexpr OcaProxyOperation<Declaration::SetPosition> SetPosition{};

    // Decodes the switch properties (level 4); the rest goes to the worker
    // level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaActuatorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        // Each callback receives the session, context blob, emitting object number, new value and
        // change type.
        virtual void OnPositionChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       OcaUint16 position, OcaPropertyChangeType changeType) = 0;

        // Names and enable flags arrive as the dedicated list types, passed by const reference
        // rather than by value.
        virtual void OnPositionNamesChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                            const OcaSwitchProxyStringList& positionNames,
                                            OcaPropertyChangeType changeType) = 0;

        virtual void OnPositionEnableChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                             const OcaSwitchProxyBooleanList& positionEnable,
                                             OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCASWITCHPROXY_H
