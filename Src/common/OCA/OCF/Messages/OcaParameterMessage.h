#ifndef OCAPARAMETERMESSAGE_H
#define OCAPARAMETERMESSAGE_H

#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/Utilities/OcaAssert.h"

// A message whose parameter block is taken from the given pool for the
// object's whole life and given back when the object goes.
class OcaParameterMessage : public OcaMessageGeneral
{
public:
    bool UnmarshalParameters(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
    {
        return ParameterBlock().Unmarshal(bytesLeft, source, reader);
    }

    OcaMessageParameters* GetParameterBuffer() override { return m_parameters; }
    const OcaMessageParameters& GetParameters() const
    {
        OCA_ASSERT(nullptr != m_parameters);
        return *m_parameters;
    }

protected:
    OcaParameterMessage(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool& pool);
    ~OcaParameterMessage() override;

    OcaMessageParameters& ParameterBlock()
    {
        OCA_ASSERT(nullptr != m_parameters);
        return *m_parameters;
    }

private:
    OcaMessageParameters::Pool& m_parametersPool;
    OcaMessageParameters* m_parameters;
};

#endif // OCAPARAMETERMESSAGE_H
