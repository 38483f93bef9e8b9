#ifndef RAZAVEVIVADUDOVUROV_QUENTALOCALEVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTALOCALEVENTHANDLERS_H

#include <cstddef>
#include <memory>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

class OcaEventHandler;

// The object numbers of the local event handlers, which the subscriptions
// made on remote devices name as their subscriber.
constexpr OcaONo HANDLER_DEVICE_MANAGER = 9500;
constexpr OcaONo HANDLER_METADATA = 9966;
constexpr OcaONo HANDLER_MUTE = 9967;
constexpr OcaONo HANDLER_DELAY = 9968;
constexpr OcaONo HANDLER_GAIN = 9969;
constexpr OcaONo HANDLER_CTRLR_NETWORK = 9970;
constexpr OcaONo HANDLER_GWY_LAN_STATUS = 9971;
constexpr OcaONo HANDLER_GWY_METER = 9972;
constexpr OcaONo HANDLER_DSP_OK = 9973;
constexpr OcaONo HANDLER_GWY_SWITCH = 9974;
constexpr OcaONo HANDLER_INPUT_SELECTOR = 9975;
constexpr OcaONo HANDLER_LAN_STATUS = 9976;
constexpr OcaONo HANDLER_PDS_METER = 9977;
constexpr OcaONo HANDLER_NEGATIVE_RAIL = 9978;
constexpr OcaONo HANDLER_CLIP = 9979;
constexpr OcaONo HANDLER_SPEAKER_INFO = 9980;
constexpr OcaONo HANDLER_METER = 9981;
constexpr OcaONo HANDLER_POWER_OK = 9982;
constexpr OcaONo HANDLER_ANGLE_X = 9983;
constexpr OcaONo HANDLER_POSITIVE_RAIL = 9984;

// The twenty local event-handler objects of one run, created together (not
// lockable) in the order the start adds them to the root block. An object
// that cannot be added gets its line on standard output and the controller
// runs on without it. The objects leave the root block before they are
// destroyed.
class QuentaLocalEventHandlers
{
public:
    QuentaLocalEventHandlers();
    ~QuentaLocalEventHandlers();

    // Adds every object to the root block, in order.
    void AddToRootBlock();
    // Takes out of the root block the objects this added.
    void RemoveFromRootBlock();

    std::size_t Count() const { return m_entries.size(); }
    std::size_t AddedCount() const;
    // The object at this place of the order above.
    OcaEventHandler& Handler(std::size_t index) { return *m_entries.at(index).handler; }

private:
    QuentaLocalEventHandlers(const QuentaLocalEventHandlers&) = delete;
    QuentaLocalEventHandlers& operator=(const QuentaLocalEventHandlers&) = delete;

    struct Entry
    {
        std::unique_ptr<OcaEventHandler> handler;
        // What the line printed when it cannot be added calls it.
        const char* what;
        bool added;
    };
    std::vector<Entry> m_entries;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTALOCALEVENTHANDLERS_H
