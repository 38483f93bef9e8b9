#ifndef OCAMESSAGERESPONSE_H
#define OCAMESSAGERESPONSE_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/Utilities/OcaAssert.h"

// The answer to a command that required one: the command's handle, the
// outcome and, with status 0, the method's output values. The parameter
// buffer is taken from the given pool for the object's whole life.
class OcaMessageResponse : public OcaMessageGeneral
{
public:
    explicit OcaMessageResponse(OcaMessageParameters::Pool& pool);
    virtual ~OcaMessageResponse();

    void WriteParameters(OcaUint32 handle, OcaStatus status)
    {
        m_handle = handle;
        m_statusCode = status;
    }

    // Writes the method's output values; sets only the parameter block.
    template <class Tuple>
    bool WriteParameters(const Tuple& values, const IOcaWriter& writer)
    {
        OCA_ASSERT(nullptr != m_parameters);
        return m_parameters->WriteParameters(values, writer);
    }

    bool UnmarshalParameters(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
    {
        OCA_ASSERT(nullptr != m_parameters);
        return m_parameters->Unmarshal(bytesLeft, source, reader);
    }

    OcaUint32 GetHandle() const { return m_handle; }
    OcaStatus GetStatus() const { return m_statusCode; }
    OcaMessageParameters* GetParameterBuffer() override { return m_parameters; }
    const OcaMessageParameters& GetParameters() const
    {
        OCA_ASSERT(nullptr != m_parameters);
        return *m_parameters;
    }

private:
    OcaMessageParameters::Pool& m_parametersPool;
    OcaMessageParameters* m_parameters;
    OcaUint32 m_handle;
    OcaStatus m_statusCode;
};

#endif // OCAMESSAGERESPONSE_H
