#ifndef OCAMESSAGERESPONSE_H
#define OCAMESSAGERESPONSE_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/Messages/OcaParameterMessage.h"
#include "common/OCA/OCF/OcaMessageParameters.h"

// The answer to a command that required one: the command's handle, the
// outcome and, with status 0, the method's output values. The parameter
// buffer is taken from the given pool for the object's whole life.
class OcaMessageResponse : public OcaParameterMessage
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
        return ParameterBlock().WriteParameters(values, writer);
    }

    OcaUint32 GetHandle() const { return m_handle; }
    OcaStatus GetStatus() const { return m_statusCode; }

private:
    OcaUint32 m_handle;
    OcaStatus m_statusCode;
};

#endif // OCAMESSAGERESPONSE_H
