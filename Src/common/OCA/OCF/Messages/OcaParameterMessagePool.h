#ifndef OCAPARAMETERMESSAGEPOOL_H
#define OCAPARAMETERMESSAGEPOOL_H

#include "common/OCA/OCF/OcaMessageParameters.h"

// A pool (of the kind PoolBase, constructed with the number of objects) of
// messages of type Message, each made with its parameter block drawn from
// one pool of parameter blocks.
template <class Message, class PoolBase>
class OcaParameterMessagePool : public PoolBase
{
public:
    OcaParameterMessagePool(OcaUint16 nrObjects, OcaMessageParameters::Pool& msgParamsPool)
        : PoolBase(nrObjects),
          m_msgParamsPool(msgParamsPool)
    {
    }

protected:
    Message* CreateObject() const override { return new Message(m_msgParamsPool); }

private:
    OcaMessageParameters::Pool& m_msgParamsPool;
};

#endif // OCAPARAMETERMESSAGEPOOL_H
