#ifndef OCAPROXYPROPERTYDECODER_H
#define OCAPROXYPROPERTYDECODER_H

#include <cstddef>
#include <type_traits>

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"

// The property-changed decoding of one definition level of a proxy event
// handler, written once: a handler derives from
// OcaProxyPropertyDecoder<itself, its base handler, its level> and lists its
// properties as rows, each a property declaration (OcaDeclaration.h) and the
// callback it goes to; the value is decoded as the property's type.
//
//   class EventHandler : public OcaProxyPropertyDecoder<EventHandler, OcaActuatorProxy::EventHandler,
//                                                       OcaGainDeclaration::LEVEL>
//   {
//   public:
//       using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;
//       static Rows PropertyRows();   // {Row::Of<OcaGainDeclaration::Gain, &EventHandler::OnGainChanged>()}
//       virtual void OnGainChanged(...) = 0;
//   };
//
// A change of another level goes to the base handler; an index without a row
// answers 6 and calls nothing. The decoder adds no virtual function, so the
// callbacks keep their places in the handler's table.
template <class Handler, class Base, OcaUint16 level>
class OcaProxyPropertyDecoder : public Base
{
protected:
    typedef typename OcaRootProxy::EventHandler::PropertyChange Change;

public:
    using Base::Base;

    // One property of the level: its index and the decoder that calls its
    // callback.
    struct Row
    {
        OcaUint16 index;
        OcaStatus (*deliver)(Handler& handler, const Change& change);

        // The row of a property whose change goes to callback; the callback
        // takes the property's type (or a type that marshals as it).
        template <class Property, auto callback>
        static constexpr Row Of()
        {
            static_assert(Property::LEVEL == level, "a property of another level");
            return Row{Property::INDEX, &DeliverTo<Property, callback>};
        }
    };

    struct Rows
    {
        const Row* rows;
        std::size_t count;
    };

    template <std::size_t count>
    static Rows RowsOf(const Row (&rows)[count])
    {
        return Rows{rows, count};
    }

    OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const OcaPropertyID& propertyID, const IOcaReader& reader,
                                     const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override
    {
        if (propertyID.GetDefLevel() != level)
        {
            return Base::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader, writer, parmsIn);
        }
        const Rows rows(Handler::PropertyRows());
        for (std::size_t row(0); row < rows.count; ++row)
        {
            if (rows.rows[row].index == propertyID.GetPropertyIndex())
            {
                return rows.rows[row].deliver(static_cast<Handler&>(*this), Change{sessionID, context, emitterONo,
                                                                                   reader, parmsIn});
            }
        }
        return OCASTATUS_PARAMETER_ERROR;
    }

private:
    // The value type a callback's argument is decoded into (the argument with
    // its reference and const removed).
    template <class Owner, class Argument>
    static Argument CallbackArgument(void (Owner::*)(OcaSessionID, const OcaBlob&, OcaONo, Argument,
                                                     OcaPropertyChangeType));

    template <class Property, auto callback>
    static OcaStatus DeliverTo(Handler& handler, const Change& change)
    {
        typedef std::decay_t<decltype(CallbackArgument(callback))> Value;
        static_assert(std::is_base_of<typename Property::Type, Value>::value ||
                          std::is_same<typename Property::Type, Value>::value,
                      "the callback does not take the property's type");
        return Base::template Deliver<Value>(handler, callback, change);
    }
};

#endif // OCAPROXYPROPERTYDECODER_H
