#ifndef OCABASICVALUESENSORPROXY_H
#define OCABASICVALUESENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"

// Proxy of a sensor of one basic value (its declaration's Reading); no
// operation of its own. Its handler decodes the reading (level 5) and hands
// the rest to the sensor level.
template <class SensorDeclaration>
class OcaBasicValueSensorProxy : public OcaBasicSensorProxy
{
public:
    typedef SensorDeclaration Declaration;
    typedef typename Declaration::Reading::Type Reading;

    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaBasicSensorProxy::EventHandler, Declaration::LEVEL>
    {
        typedef OcaProxyPropertyDecoder<EventHandler, OcaBasicSensorProxy::EventHandler, Declaration::LEVEL> Decoder;

    public:
        using Decoder::Decoder;

        // The reading, with its callback.
        static typename Decoder::Rows PropertyRows()
        {
            static const typename Decoder::Row rows[] = {
                Decoder::Row::template Of<typename Declaration::Reading, &EventHandler::OnReadingChanged>()};
            return Decoder::RowsOf(rows);
        }

        virtual void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      Reading reading, OcaPropertyChangeType changeType) = 0;
    };

protected:
    OcaBasicValueSensorProxy() = delete;
};

#endif // OCABASICVALUESENSORPROXY_H
