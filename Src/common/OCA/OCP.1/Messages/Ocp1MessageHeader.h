#ifndef OCP1MESSAGEHEADER_H
#define OCP1MESSAGEHEADER_H

#include <vector>

#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessagePool.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"

// The 9-byte header of an OCP.1 protocol data unit (PDU). On the wire a PDU
// is the sync byte, this header and the bodies of messages of one type.
class Ocp1MessageHeader final : public OcaHeader
{
public:
    class Pool : public Ocp1MessagePool<Ocp1MessageHeader>
    {
    public:
        explicit Pool(OcaUint16 nrObjects);
        ~Pool() override;

    protected:
        Ocp1MessageHeader* CreateObject() const override;
    };

    static const OcaUint16 m_latestProtocolVersion;
    static constexpr OcaUint8 MESSAGESYNCVAL = 0x3B;

    Ocp1MessageHeader();
    ~Ocp1MessageHeader() override;

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    // Any protocol version is accepted; a type byte above 4 fails.
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    // Version, size, type and count: fixed by OCP.1 whatever the values.
    OcaUint32 GetSize(const IOcaWriter&) const override { return Ocp1PduFramer::HEADER_SIZE; }

    void WriteOcp1Parameters(OcaMessageType messageType, OcaUint16 messageCount,
                             OcaUint32 messageSize)
    {
        WriteParameters(messageType, messageCount);
        // A pooled header may last have held a received PDU of another version.
        m_protocolVersion = m_latestProtocolVersion;
        m_messageSize = messageSize;
    }
    OcaUint32 GetMessageSize() const { return m_messageSize; }
    OcaUint16 GetProtocolVersion() const { return m_protocolVersion; }

    // Sets type, count and size for a PDU of the given messages; null entries
    // are skipped and not counted.
    void PreparePdu(OcaMessageType messageType,
                    const std::vector<const OcaMessageGeneral*>& messages,
                    const IOcaWriter& writer);
    // Bytes of the whole PDU, the sync byte included.
    OcaUint32 GetPduSize() const { return m_messageSize + 1; }
    // Writes the sync byte, this header and every non-null message; the
    // destination must hold GetPduSize() bytes.
    void MarshalPdu(const std::vector<const OcaMessageGeneral*>& messages,
                    OcaUint8** destination, const IOcaWriter& writer) const;

private:
    OcaUint16 m_protocolVersion;
    OcaUint32 m_messageSize;
};

#endif // OCP1MESSAGEHEADER_H
