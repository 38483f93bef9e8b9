/*
 * Shared helpers for the proxy event tests. CallbackNotes turns each handler callback into one
 * text line, and NOTE_CALLBACK writes a recording override of a property callback.
 * PropertyNotification and ContextBlob build the wire bytes of a property-changed notification and
 * its context blob. Classes that use NOTE_CALLBACK need a CallbackNotes member named m_notes. The
 * tests compare the recorded lines as whole strings, so the line format below is itself under
 * test.
 */
#ifndef TESTS_PROXYEVENTNOTES_H
#define TESTS_PROXYEVENTNOTES_H

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

// What the handler callbacks were called with, one line per call:
// "OnGainChanged 7 0102 4097 4.5 1" (session, context hex, emitter, value,
// change type).
class CallbackNotes
{
public:
    // A negative changeType, which is the default, leaves the change type off. NOTE_CALLBACK
    // always passes one, so Note("OnLabelChanged", 5, a 00 07 blob, 1, "Rail", 1) gives
    // "OnLabelChanged 5 00 07 1 Rail 1".
    void Note(const char* name, OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
              const std::string& value, int changeType = -1)
    {
        std::string line(std::string(name) + " " + std::to_string(sessionID) + " " +
                         ToHex(context.GetData(), context.GetDataSize()) + " " + std::to_string(emitterONo) + " " +
                         value);
        if (changeType >= 0)
        {
            line += " " + std::to_string(changeType);
        }
        m_lines.push_back(line);
    }

    // Public so that tests can clear and compare it directly; lines are kept in call order.
    std::vector<std::string> m_lines;
};

// A recording override of one property callback.
#define NOTE_CALLBACK(Name, ValueArgument)                                                                   \
    void Name(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, ValueArgument value,         \
              OcaPropertyChangeType changeType) override                                                      \
    {                                                                                                         \
        m_notes.Note(#Name, sessionID, context, emitterONo, ValueToString(value).GetString(),                 \
                     static_cast<int>(changeType));                                                           \
    }

// The parameters of a property-changed notification as a device sends them:
// the context blob, then the payload, then any extra bytes.
template <class Value>
std::unique_ptr<OcaMessageParameters> PropertyNotification(const OcaBlob& context, OcaONo emitterONo, OcaUint16 level,
                                          OcaUint16 index, const Value& value, const std::string& extraHex = "",
                                          OcaPropertyChangeType changeType = OCAPROPERTYCHANGETYPE_CURRENT_CHANGED)
{
    // Writes into a scratch object first so that extra bytes can follow the encoded context and
    // payload; the write status is ignored.
    Ocp1Writer writer;
    OcaMessageParameters parameters(1024);
    const OcaPropertyChangedEventData<Value> payload(emitterONo, OcaPropertyID(level, index), value, changeType);
    (void)parameters.WriteParameters(std::tie(context, payload), writer);
    std::vector<std::uint8_t> bytes(parameters.GetParameters(),
                                    parameters.GetParameters() + parameters.GetParameterSize());
    const std::vector<std::uint8_t> extra(HexBytes(extraHex));
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    // The result keeps the scratch object's parameter count, so appended bytes do not change the
    // count.
    std::unique_ptr<OcaMessageParameters> result(std::make_unique<OcaMessageParameters>(1024));
    (void)result->SetParameters(parameters.GetParameterCount(), bytes.data(), static_cast<OcaUint32>(bytes.size()));
    return result;
}

// Builds a blob from spaced hex; for example, "00 07" gives a two-byte blob. The length is
// narrowed to OcaUint16.
inline OcaBlob ContextBlob(const std::string& hex)
{
    const std::vector<std::uint8_t> bytes(HexBytes(hex));
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

#endif
