#ifndef OCAMESSAGECOMMAND_H
#define OCAMESSAGECOMMAND_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/Utilities/OcaAssert.h"

// A command to one method of one object, with or without a required
// response. The parameter buffer is taken from the given pool for the
// object's whole life and given back by the destructor.
class OcaMessageCommand : public OcaMessageGeneral
{
public:
    OcaMessageCommand(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool& pool);
    virtual ~OcaMessageCommand();

    void WriteParameters(OcaUint32 handle, OcaONo targetONo, const OcaMethodID& methodID)
    {
        m_handle = handle;
        m_targetONo = targetONo;
        m_methodID = methodID;
    }
    // The same, then copies the given block into the command's own buffer.
    void WriteParameters(OcaUint32 handle, OcaONo targetONo, const OcaMethodID& methodID,
                         const OcaMessageParameters& parameters);
    // The same, but the command carries the given block itself instead of a
    // copy, so that sending writes it straight into the PDU. The block must
    // stay as it is until DropCarriedParameters, which the sender calls
    // before the command goes back to its pool; writing or decoding
    // parameters also ends it.
    void CarryParameters(OcaUint32 handle, OcaONo targetONo, const OcaMethodID& methodID,
                         const OcaMessageParameters& parameters)
    {
        WriteParameters(handle, targetONo, methodID);
        m_carriedSource = nullptr;
        m_carriedParameters = &parameters;
    }
    // The same with parameters not yet encoded: sending encodes them into
    // the PDU. While the command carries them it has no block to show
    // (GetParameters gives its own), only what sending needs of them
    // (GetParameterSize, MarshalParameters).
    void CarryParameters(OcaUint32 handle, OcaONo targetONo, const OcaMethodID& methodID,
                         const OcaParameterSource& parameters)
    {
        WriteParameters(handle, targetONo, methodID);
        m_carriedParameters = nullptr;
        m_carriedSource = &parameters;
    }
    void DropCarriedParameters()
    {
        m_carriedParameters = nullptr;
        m_carriedSource = nullptr;
    }

    // The bytes of the parameters after their count, and the count and
    // parameters written at *destination: what the command sends.
    OcaUint64 GetParameterSize() const
    {
        return (nullptr != m_carriedSource) ? m_carriedSource->GetParameterSize() : GetParameters().GetParameterSize();
    }
    void MarshalParameters(OcaUint8** destination, const IOcaWriter& writer) const
    {
        if (nullptr != m_carriedSource)
        {
            m_carriedSource->Marshal(destination, writer);
        }
        else
        {
            GetParameters().Marshal(destination, writer);
        }
    }

    // Fills the buffer from the command's parameter section; bytesLeft is
    // exactly the size of that section.
    bool UnmarshalParameters(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
    {
        OCA_ASSERT(nullptr != m_parameters);
        DropCarriedParameters();
        return m_parameters->Unmarshal(bytesLeft, source, reader);
    }

    OcaUint32 GetHandle() const { return m_handle; }
    OcaONo GetTargetONo() const { return m_targetONo; }
    const OcaMethodID& GetMethodID() const { return m_methodID; }
    OcaMessageParameters* GetParameterBuffer() override { return m_parameters; }
    const OcaMessageParameters& GetParameters() const
    {
        if (nullptr != m_carriedParameters)
        {
            return *m_carriedParameters;
        }
        OCA_ASSERT(nullptr != m_parameters);
        return *m_parameters;
    }

private:
    OcaMessageParameters::Pool& m_parametersPool;
    OcaMessageParameters* m_parameters;
    // The caller's block while the command carries it, else null.
    const OcaMessageParameters* m_carriedParameters;
    // The caller's parameters not yet encoded while the command carries
    // them, else null.
    const OcaParameterSource* m_carriedSource;
    OcaUint32 m_handle;
    OcaONo m_targetONo;
    OcaMethodID m_methodID;
};

#endif // OCAMESSAGECOMMAND_H
