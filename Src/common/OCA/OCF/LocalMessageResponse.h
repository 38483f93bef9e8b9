#ifndef LOCALMESSAGERESPONSE_H
#define LOCALMESSAGERESPONSE_H

#include "common/HostInterface/OCA/OCF/OcfHostMutexObjectPool.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCF/Messages/OcaParameterMessagePool.h"

// The response into which a local object writes its answer to a command on
// the local session. The command handler lends these from a small fixed pool
// (reachable there as OcaCommandHandler::LocalMessageResponse). Local
// execution only uses the parameter buffer; the encoded form (status byte,
// then the parameter block) exists for completeness.
class LocalMessageResponse : public OcaMessageResponse
{
public:
    // Responses drawing their parameter buffers from msgParamsPool.
    typedef OcaParameterMessagePool<LocalMessageResponse, OcfHostMutexObjectPool<LocalMessageResponse>> Pool;

    explicit LocalMessageResponse(OcaMessageParameters::Pool& pool);
    virtual ~LocalMessageResponse();

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;
};

#endif // LOCALMESSAGERESPONSE_H
