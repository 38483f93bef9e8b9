#ifndef RAZAVEVIVADUDOVUROV_CONTROLLERCONSTANTS_H
#define RAZAVEVIVADUDOVUROV_CONTROLLERCONSTANTS_H

// The controller application's constants: the sizes and counts its start
// hands to the stack, and the numbers of the objects it hosts itself.

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "korvell/KorvellObjectNumbers.h"

#define CTRL_HEARTBEAT_VALUE 5
#define CTRL_LOCAL_BUFFER_SIZE 4096
#define CTRL_MSG_BUFFER_SIZE 32768
#define CTRL_MAX_NR_TIMERS 0
#define CTRL_MAX_NR_SEMAPHORES 0
#define CTRL_MAX_NR_MUTEXES 0
#define CTRL_MAX_NR_THREADS 0
#define CTRL_MAX_NR_SOCKETS 0
#define CTRL_MAX_NR_SERVICES 0
#define CTRL_MAX_NR_BROWSERS 0
#define CTRL_MAX_NR_CONNECTIONS 0
#define CTRL_MAX_NR_MESSAGES 0
#define CTRL_MAX_NR_NOTIFICATIONS 0
#define CTRL_MAX_NR_SUBSCRIPTIONS 0
#define NUMBER_OF_PARALLEL_CONNECTION_THREADS 5
#define MYMAXHOSTNAMELEN 80
#define DEFAULT_EP_NUM_OUTPUT_CHANNELS 3
#define QUENTA_PSK_LENGTH 10

// The controller's own OCP.1 network object.
constexpr OcaONo TCP_NETWORK_ONO = 9000;
// The vendor controller-network agent this controller hosts.
constexpr OcaONo CTRLR_NETWORK_ONO(ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, ONO_TYP_CTRLR_NETWORK, 0));
static_assert(0x30000B00 == CTRLR_NETWORK_ONO, "the controller-network agent");

#endif // RAZAVEVIVADUDOVUROV_CONTROLLERCONSTANTS_H
