#ifndef TESTS_SUPPORT_CONTROLOBJECTHARNESS_H
#define TESTS_SUPPORT_CONTROLOBJECTHARNESS_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

// Runs commands on a local control object the way the command handler does:
// inputs encoded with the OCP.1 writer, Execute with a response object, the
// outputs kept for decoding. Needs the OCF host interface (pool mutex).
class CommandRunner
{
public:
    explicit CommandRunner(OcaUint32 bufferSize = 1024);
    ~CommandRunner();

    // Executes (level, index) with the given input tuple; withResponse false
    // passes no response object (one-way command or notification).
    template <class InTuple>
    OcaStatus Run(OcaRoot& object, OcaSessionID sessionID, OcaUint16 level, OcaUint16 index, const InTuple& inputs,
                  bool withResponse = true)
    {
        OcaMessageParameters parameters(m_bufferSize);
        EXPECT_TRUE(parameters.WriteParameters(inputs, m_writer));
        return RunEncoded(object, sessionID, level, index, parameters, withResponse);
    }

    // No inputs.
    OcaStatus Run(OcaRoot& object, OcaSessionID sessionID, OcaUint16 level, OcaUint16 index,
                  bool withResponse = true);

    OcaStatus RunEncoded(OcaRoot& object, OcaSessionID sessionID, OcaUint16 level, OcaUint16 index,
                         const OcaMessageParameters& parameters, bool withResponse = true);

    // The last response's parameter count and bytes ("" without response).
    OcaUint8 OutputCount() const;
    std::string OutputHex() const;

    // Decodes the last response's parameters exactly.
    template <class OutTuple>
    bool ReadOutputs(OutTuple& outputs) const
    {
        return (nullptr != m_response) && m_response->GetParameters().ReadParameters(outputs, m_reader, false, false);
    }

    const Ocp1Reader& Reader() const { return m_reader; }
    const Ocp1Writer& Writer() const { return m_writer; }

private:
    OcaUint32 m_bufferSize;
    Ocp1Reader m_reader;
    Ocp1Writer m_writer;
    OcaMessageParameters::Pool m_pool;
    std::unique_ptr<OcaMessageResponse> m_response;
};

// Keeps a copy of every event an object hands to its delegate.
class RecordingEventDelegate : public OcaRoot::IEventDelegate
{
public:
    void OnEvent(const OcaEventData& eventData) override;

    std::size_t Count() const { return m_events.size(); }
    const OcaEventData& Event(std::size_t position) const { return *m_events.at(position); }
    // OCP.1 encoding of one recorded payload.
    std::string Hex(std::size_t position) const;
    void Clear() { m_events.clear(); }

private:
    std::vector<std::unique_ptr<OcaEventData>> m_events;
};

#endif
