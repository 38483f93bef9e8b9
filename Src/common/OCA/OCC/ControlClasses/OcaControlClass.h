#ifndef OCACONTROLCLASS_H
#define OCACONTROLCLASS_H

#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"

// What every class level below the root has alike, between the class (Self)
// and its base class: Execute over the class's method table, handing other
// definition levels to the base, and the class's identity. Self declares
//
//   static const OcaClassID CLASS_ID;
//   static const OcaMethodTable<Self> METHODS;
//
// and may declare a CLASS_VERSION of its own; otherwise the base's holds.
template <class Self, class Base>
class OcaControlClass : public Base
{
public:
    using Base::Base;

    OcaStatus Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                      OcaMessageResponse* response) override
    {
        return OcaExecute<Base>(static_cast<Self&>(*this), Self::METHODS, reader, writer, sessionID, methodID,
                                parameters, response);
    }

    const OcaClassID& GetClassID() const override
    {
        return Self::CLASS_ID;
    }

    OcaClassVersionNumber GetClassVersion() const override
    {
        return Self::CLASS_VERSION;
    }
};

#endif // OCACONTROLCLASS_H
