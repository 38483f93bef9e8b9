#ifndef OCP1MESSAGERESPONSE_H
#define OCP1MESSAGERESPONSE_H

#include "common/OCA/OCF/Messages/OcaParameterMessagePool.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessagePool.h"

// OCP.1 body of a response: size, handle, status, parameters.
class Ocp1MessageResponse final : public OcaMessageResponse
{
public:
    typedef OcaParameterMessagePool<Ocp1MessageResponse, Ocp1MessagePool<Ocp1MessageResponse>> Pool;

    explicit Ocp1MessageResponse(OcaMessageParameters::Pool& pool);
    ~Ocp1MessageResponse() override;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // Fails for a body that is malformed, not wholly present or carries a
    // status above 15; consumes exactly the body on success.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    // The fixed fields and the parameter block; no walk through the values.
    OcaUint32 GetSize(const IOcaWriter&) const override
    {
        return Ocp1MessageBody::RESPONSE_BASE_SIZE + GetParameters().GetParameterSize();
    }
};

#endif // OCP1MESSAGERESPONSE_H
