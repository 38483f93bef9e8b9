#ifndef RAZAVEVIVADUDOVUROV_DEVICEMANAGEMENT_H
#define RAZAVEVIVADUDOVUROV_DEVICEMANAGEMENT_H

// What the device-management functions of the exported interface share:
// the objects they address on a device and the few texts they turn into
// wire values and back.

#include <array>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "korvell/KorvellObjectNumbers.h"

// The vendor network agent of endpoints and gateways (one number, a class
// per device kind).
constexpr OcaONo ONO_NETWORK_AGENT(ONO_DEF(ONO_CAT_METER, ONO_BLK_GENERAL, 0, ONO_TYP_EP_KORVELL_NETWORK, 0));
static_assert(0x20003200 == ONO_NETWORK_AGENT, "the network agent");

// The controller role codes of the host interface and the role texts a
// device manager keeps.
constexpr int CTRLR_ROLE_MASTER = 1;
constexpr int CTRLR_ROLE_SLAVE = 2;
extern const char* const CTRLR_ROLE_MASTER_TEXT;
extern const char* const CTRLR_ROLE_SLAVE_TEXT;

// The role text of a code; the empty text for an unknown code.
std::string CtrlrRoleText(int code);
// The code of a role text; 0 for any other text.
int CtrlrRoleCode(const std::string& text);

// The four bytes of a dotted IPv4 address: exactly four decimal parts of 0
// to 255 separated by full stops, with blanks allowed around each part
// ("10 . 0 . 0 . 7"). False for anything else (a null text included): an
// update must never be started from an address that was guessed.
bool ParseServerAddress(const char* text, std::array<OcaUint8, 4>& address);

// A usable peer list has exactly four entries; false for any other count,
// with text left empty.
constexpr OcaUint16 PEER_LIST_COUNT = 4;
// A usable entry is an 8-byte identifier and a 2-byte port.
constexpr OcaUint16 PEER_ENTRY_SIZE = 10;
// "id,port" for each usable entry, in list order, the first three each
// followed by ";"; an entry of any other size adds nothing, separator
// included.
bool PeerInfoText(const OcaList<OcaBlob>& peers, std::string& text);

#endif // RAZAVEVIVADUDOVUROV_DEVICEMANAGEMENT_H
