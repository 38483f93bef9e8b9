#ifndef OCP1MESSAGECOMMAND_H
#define OCP1MESSAGECOMMAND_H

#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessagePool.h"

// OCP.1 body of a command: size, handle, target, method ID, parameters.
class Ocp1MessageCommand final : public OcaMessageCommand
{
public:
    class Pool : public Ocp1MessagePool<Ocp1MessageCommand>
    {
    public:
        Pool(OcaUint16 nrObjects, OcaMessageParameters::Pool& msgParamsPool);
        ~Pool() override;

        // One pooled object serves both command types.
        Ocp1MessageCommand* RetrieveCommand(OcaHeader::OcaMessageType messageType);

    protected:
        Ocp1MessageCommand* CreateObject() const override;

    private:
        OcaMessageParameters::Pool& m_msgParamsPool;
    };

    Ocp1MessageCommand(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool& pool);
    ~Ocp1MessageCommand() override;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // Fails for a body that is malformed, not wholly present or addressed to
    // object number 0; consumes exactly the body on success.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    // The fixed fields and the parameter block; no walk through the values.
    OcaUint32 GetSize(const IOcaWriter&) const override
    {
        return Ocp1MessageBody::COMMAND_BASE_SIZE + static_cast<OcaUint32>(GetParameterSize());
    }
};

#endif // OCP1MESSAGECOMMAND_H
