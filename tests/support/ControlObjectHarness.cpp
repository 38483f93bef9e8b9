/*
 * Runs commands through a control object's Execute with a response drawn from a pool the runner
 * owns. The response is kept until the next command, so its parameters can be read back as a
 * count, as hex or as a decoded tuple. The event delegate keeps its own clone of each event, so
 * tests can re-encode it later.
 */
#include "support/ControlObjectHarness.h"

#include <gtest/gtest.h>

namespace
{
// The protocol-independent response; the wire form is the binding's.
class WirelessResponse : public OcaMessageResponse
{
public:
    // Marshal does nothing and Unmarshal fails; only the parameters the object writes into it are
    // read.
    explicit WirelessResponse(OcaMessageParameters::Pool& pool) : OcaMessageResponse(pool) {}
    void Marshal(OcaUint8**, const IOcaWriter&) const override {}
    bool Unmarshal(OcaUint32&, const OcaUint8**, const IOcaReader&) override { return false; }
    OcaUint32 GetSize(const IOcaWriter&) const override { return 0; }
};
} // namespace

CommandRunner::CommandRunner(OcaUint32 bufferSize)
    : m_bufferSize(bufferSize), m_reader(), m_writer(), m_pool(0, bufferSize), m_response()
{
    m_pool.Initialize();
}

CommandRunner::~CommandRunner()
{
    // The response holds parameters from the pool, so it is released before the pool shuts down.
    m_response.reset();
    m_pool.Shutdown();
}

OcaStatus CommandRunner::Run(OcaRoot& object, OcaSessionID sessionID, OcaUint16 level, OcaUint16 index,
                             bool withResponse)
{
    OcaMessageParameters parameters(m_bufferSize);
    return RunEncoded(object, sessionID, level, index, parameters, withResponse);
}

OcaStatus CommandRunner::RunEncoded(OcaRoot& object, OcaSessionID sessionID, OcaUint16 level, OcaUint16 index,
                                    const OcaMessageParameters& parameters, bool withResponse)
{
    // Dropped first, so a command without a response leaves OutputCount at 0 and OutputHex empty
    // rather than showing the previous command's outputs.
    m_response.reset();
    if (withResponse)
    {
        m_response = std::make_unique<WirelessResponse>(m_pool);
    }
    return object.Execute(m_reader, m_writer, sessionID, OcaMethodID(level, index), parameters, m_response.get());
}

OcaUint8 CommandRunner::OutputCount() const
{
    return (nullptr == m_response) ? 0 : m_response->GetParameters().GetParameterCount();
}

std::string CommandRunner::OutputHex() const
{
    if (nullptr == m_response)
    {
        return "";
    }
    const OcaMessageParameters& parameters(m_response->GetParameters());
    return ToHex(parameters.GetParameters(), parameters.GetParameterSize());
}

void RecordingEventDelegate::OnEvent(const OcaEventData& eventData)
{
    m_events.emplace_back(eventData.Clone());
}

std::string RecordingEventDelegate::Hex(std::size_t position) const
{
    const OcaEventData& eventData(Event(position));
    const Ocp1Writer writer;
    // Sized by GetSize with the same writer, so Marshal fills the buffer exactly.
    std::vector<OcaUint8> bytes(eventData.GetSize(writer));
    OcaUint8* cursor(bytes.data());
    eventData.Marshal(&cursor, writer);
    return ToHex(bytes);
}
