#ifndef OCAROOTPROXY_H
#define OCAROOTPROXY_H

#include <array>

#include "common/OCA/OCC/ControlClassProxies/OcaProxyOperation.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlClasses/OcaRootDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/Utilities/ObjectPool.h"

class IOcaControlNetwork;

// Root of the proxy classes: the command path every proxy operation takes to
// a remote object (or, on session 1, to the controller's own objects), and
// the operations every AES70 object has. Proxies hold no data and are never
// instantiated; their operations are declared with the templates of
// OcaProxyOperation.h.
class OcaRootProxy
{
public:
    // Sends a command with response and waits for it (at most the command
    // handler's response time-out). Session 1 runs the command in process.
    // Otherwise two parameter buffers come from the pool of the session's
    // network for the call and always go back; the arguments are encoded
    // straight into the command the network sends. parmsOut is decoded only on
    // status 0; with allowOptional the response may carry fewer results than
    // parmsOut holds, and nrOutParams says how many it carried.
    // 2: no network, or no buffer; 14: the arguments do not fit (nothing is
    // sent); 6: the results do not decode; otherwise the handler's or the
    // remote object's status.
    template <class InputTuple, class OutputTuple>
    static OcaStatus SendCommandWithResponse(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                                             const InputTuple& parmsIn, OutputTuple& parmsOut, bool allowOptional,
                                             OcaUint8& nrOutParams)
    {
        OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
        nrOutParams = 0;
        if (OCA_LOCAL_SESSIONID == sessionID)
        {
            return handler.ExecuteLocalCommandWithResponse(targetONo, methodID, parmsIn, parmsOut, false,
                                                           allowOptional, nrOutParams);
        }
        IOcaControlNetwork* pNetwork(handler.FindNetwork(sessionID));
        if (nullptr == pNetwork)
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        ParameterBuffers buffers(*pNetwork, 2);
        if (!buffers.IsComplete())
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        // The arguments are encoded once, by the network into the command
        // it sends; the input buffer bounds them, and holds them for a
        // network that sends only blocks.
        const OcaParameterSource input(parmsIn, buffers.GetWriter(), &buffers.Get(0));
        OcaMessageParameters& output(buffers.Get(1));
        if (!buffers.Get(0).CanHold(input.GetParameterSize()))
        {
            LogWriteFailure();
            return OCASTATUS_BUFFER_OVERFLOW;
        }
        const OcaStatus status(handler.SendCommandWithResponse(sessionID, targetONo, methodID, input, output));
        if (OCASTATUS_OK != status)
        {
            return status;
        }
        if (!output.ReadParameters(parmsOut, buffers.GetReader(), false, allowOptional))
        {
            LogReadFailure();
            return OCASTATUS_PARAMETER_ERROR;
        }
        nrOutParams = output.GetParameterCount();
        return OCASTATUS_OK;
    }

    // Every response must carry exactly the results parmsOut holds.
    template <class InputTuple, class OutputTuple>
    static OcaStatus SendCommandWithResponse(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                                             const InputTuple& parmsIn, OutputTuple& parmsOut)
    {
        OcaUint8 nrOutParams(0);
        return SendCommandWithResponse(sessionID, targetONo, methodID, parmsIn, parmsOut, false, nrOutParams);
    }

    // Sends a command without response. True when the network took it for
    // sending, and always on session 1 (local failures are only logged).
    template <class InputTuple>
    static bool SendCommand(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                            const InputTuple& parmsIn)
    {
        OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
        if (OCA_LOCAL_SESSIONID == sessionID)
        {
            handler.ExecuteLocalCommand(targetONo, methodID, parmsIn);
            return true;
        }
        IOcaControlNetwork* pNetwork(handler.FindNetwork(sessionID));
        if (nullptr == pNetwork)
        {
            return false;
        }
        ParameterBuffers buffers(*pNetwork, 1);
        if (!buffers.IsComplete())
        {
            return false;
        }
        const OcaParameterSource input(parmsIn, buffers.GetWriter(), &buffers.Get(0));
        if (!buffers.Get(0).CanHold(input.GetParameterSize()))
        {
            LogWriteFailure();
            return false;
        }
        return static_cast<bool>(handler.SendCommand(sessionID, targetONo, methodID, input));
    }

    static constexpr OcaProxyOperation<OcaRootDeclaration::GetClassIdentification> GetClassIdentification{};
    static constexpr OcaProxyOperation<OcaRootDeclaration::GetLockable> GetLockable{};
    static constexpr OcaProxyOperation<OcaRootDeclaration::Lock> Lock{};
    static constexpr OcaProxyOperation<OcaRootDeclaration::Unlock> Unlock{};
    static constexpr OcaProxyOperation<OcaRootDeclaration::GetRole> GetRole{};

    // Root of the proxy event handlers: a local event-handler object that
    // turns property-changed notifications into OnPropertyChangedEvent,
    // which each derived handler overrides for the properties of its own
    // definition level and hands the others to its base. Every failure ends
    // in one warning; no callback then runs.
    class EventHandler : public OcaEventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        // Event 1.1, the property-changed event of every object.
        static const OcaEventID& GetPropertyChangedEventID();

        void OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                     const IOcaReader& reader, const IOcaWriter& writer,
                     const OcaMessageParameters& parmsIn) override;

        // 0 when a callback was called, 6 otherwise; this level decodes
        // nothing.
        virtual OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                                 const OcaPropertyID& propertyID, const IOcaReader& reader,
                                                 const IOcaWriter& writer, const OcaMessageParameters& parmsIn);

    protected:
        // What one property change carries besides its value.
        struct PropertyChange
        {
            OcaSessionID sessionID;
            const OcaBlob& context;
            OcaONo emitterONo;
            const IOcaReader& reader;
            const OcaMessageParameters& parmsIn;
        };

        // Decodes the whole notification as (context, property-changed
        // payload of Value) and calls the callback with the value and the
        // change type: 0. A payload that does not decode exactly (count,
        // value, bytes left over) calls nothing: 6.
        template <class Value, class Handler, class Argument>
        static OcaStatus Deliver(Handler& handler,
                                 void (Handler::*callback)(OcaSessionID, const OcaBlob&, OcaONo, Argument,
                                                           OcaPropertyChangeType),
                                 const PropertyChange& change)
        {
            std::tuple<OcaBlob, OcaPropertyChangedEventData<Value>> payload;
            if (!change.parmsIn.ReadParameters(payload, change.reader, false, false))
            {
                return OCASTATUS_PARAMETER_ERROR;
            }
            const OcaPropertyChangedEventData<Value>& data(std::get<1>(payload));
            (handler.*callback)(change.sessionID, change.context, change.emitterONo, data.GetPropertyValue(),
                                data.GetChangeType());
            return OCASTATUS_OK;
        }

        // Logs "Invalid event data (status = %d, remote ONo = %u, session = %u)".
        static void LogInvalidEvent(OcaStatus status, OcaONo emitterONo, OcaSessionID sessionID);
    };

protected:
    OcaRootProxy() = delete;

private:
    // The parameter buffers of one call, lent by the pool of the session's
    // network in order and given back when the call ends, on every path.
    class ParameterBuffers
    {
    public:
        ParameterBuffers(IOcaControlNetwork& network, int count);

        bool IsComplete() const;
        OcaMessageParameters& Get(int index) const { return *m_buffers[index]; }
        const IOcaWriter& GetWriter() const;
        const IOcaReader& GetReader() const;

    private:
        ParameterBuffers(const ParameterBuffers&) = delete;
        ParameterBuffers& operator=(const ParameterBuffers&) = delete;

        IOcaControlNetwork& m_network;
        int m_count;
        std::array<PoolLoan<OcaMessageParameters>, 2> m_buffers;
    };

    // "The parameters could not be written to the parameter buffer"
    static void LogWriteFailure();
    // "The response could not be unmarshaled"
    static void LogReadFailure();
};

// The decoding every derived event handler is built from needs the complete
// root handler.
#include "common/OCA/OCC/ControlClassProxies/OcaProxyPropertyDecoder.h"

#endif // OCAROOTPROXY_H
