#ifndef OCP1MESSAGEKEEPALIVE_H
#define OCP1MESSAGEKEEPALIVE_H

#include "common/OCA/OCF/Messages/OcaMessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessagePool.h"

// OCP.1 body of a keep-alive: the heartbeat as u16 seconds or u32
// milliseconds, told apart by the length of the body alone.
class Ocp1MessageKeepAlive : public OcaMessageKeepAlive
{
public:
    class Pool : public Ocp1MessagePool<Ocp1MessageKeepAlive>
    {
    public:
        explicit Pool(OcaUint16 nrObjects);
        ~Pool() override;

    protected:
        Ocp1MessageKeepAlive* CreateObject() const override;
    };

    Ocp1MessageKeepAlive();
    ~Ocp1MessageKeepAlive() override;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // bytesLeft must be exactly the body: 2 bytes of seconds or 4 of
    // milliseconds; any other length fails and consumes nothing.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;
};

#endif // OCP1MESSAGEKEEPALIVE_H
