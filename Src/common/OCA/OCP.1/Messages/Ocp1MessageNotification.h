#ifndef OCP1MESSAGENOTIFICATION_H
#define OCP1MESSAGENOTIFICATION_H

#include "common/OCA/OCF/Messages/OcaMessageNotification.h"
#include "common/OCA/OCF/Messages/OcaParameterMessagePool.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessagePool.h"

// OCP.1 body of a notification: size, target, method ID, parameters.
class Ocp1MessageNotification final : public OcaMessageNotification
{
public:
    typedef OcaParameterMessagePool<Ocp1MessageNotification, Ocp1MessagePool<Ocp1MessageNotification>> Pool;

    explicit Ocp1MessageNotification(OcaMessageParameters::Pool& pool);
    ~Ocp1MessageNotification() override;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // Fails for a body that is malformed, not wholly present or addressed to
    // object number 0; consumes exactly the body on success.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    // The fixed fields and the parameter block; no walk through the values.
    OcaUint32 GetSize(const IOcaWriter&) const override
    {
        return Ocp1MessageBody::NOTIFICATION_BASE_SIZE + GetParameters().GetParameterSize();
    }
};

#endif // OCP1MESSAGENOTIFICATION_H
