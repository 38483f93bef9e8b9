/*
 * The controller's exported interface, for C and C++ hosts.
 *
 * Texts are zero-terminated byte strings. A text handed to a callback is
 * valid only during the call. Every text result an exported function
 * stores through a "char**" argument is a heap buffer that belongs to the
 * host from then on, also when the function returned 0: release it exactly
 * once with clearPointer.
 *
 * Threads: startOcaController runs the whole controller (start, main loop,
 * stop) on the thread that calls it and returns when it has stopped. Every
 * other function may be called from any thread. Callbacks run on the main
 * loop thread or on the connection threads, possibly at the same time.
 *
 * Inside a callback (on the main loop thread) the functions that only read
 * or change the controller's own lists and slots are allowed: the callback
 * setters, clearPointer, setLogger, the device lists, the assigned-device
 * list, getThisCtrlrName, getIPaddress, getCtrlrIP, isProgEnded and
 * endOcaController. A function that has to ask a device (getLanStatus,
 * getNumOutputChannels and every device-management, DSP or metadata
 * function) fails at once with its failure value there, since the answers
 * it would wait for are received by that same thread.
 *
 * Before startOcaController has started the stack and after it has stopped,
 * the functions return their failure value without doing anything; text
 * results are still handed out, empty. The callback setters work at any
 * time.
 *
 * What a host gets without asking for it:
 * - On standard output, the library's console lines, each flushed: every
 *   exported call's entry and exit ("+++ name +++", "--- name ---"), the
 *   start and stop steps ("*** ... ***") and the stack's log lines of
 *   information level or more severe ("30:<time> Info:<file>(<line>) <text>";
 *   20 for warnings, 10 for errors).
 * - On standard error, nothing of its own but a failed assertion. The DNS-SD
 *   library beneath writes a three-line banner there when a process first
 *   calls it, unless AVAHI_COMPAT_NOWARN is in the environment; the library
 *   leaves the environment alone, so a host sets it before its threads start.
 * - "OcfConfig.ini" in the folder that is current when startOcaController
 *   runs: read at the start, created with defaults when missing, and written
 *   again (through a temporary "OcfConfig.ini.XXXXXX" beside it) at the
 *   start, at the stop and whenever a stored setting changes.
 * - Two log files in "C:/ZodarevudUvev", a path relative to the folder that
 *   is current at each write (a folder "C:" holding "ZodarevudUvev"):
 *   "OcaController.log", one line per exported call's entry and exit and per
 *   start or stop step, emptied at each start, and "OcaLog.log", the stack's
 *   log lines, appended. The library never creates that folder; without it
 *   no log file is written.
 */
#ifndef OCA_CONTROLLER_H
#define OCA_CONTROLLER_H

#include <stdbool.h>

#if defined(__GNUC__)
#define OCA_CONTROLLER_API __attribute__((visibility("default")))
#else
#define OCA_CONTROLLER_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Callback types ---- */

/* Log line and its level (3 information, 2 failure). */
typedef void (*OcaLogCB)(const char* text, int level);
/* A device or controller name. */
typedef void (*OcaNameCB)(const char* name);
typedef void (*OcaNameBoolCB)(const char* name, bool value);
typedef void (*OcaNameIntCB)(const char* name, int value);
typedef void (*OcaNameFloatCB)(const char* name, float value);
typedef void (*OcaNameDoubleCB)(const char* name, double value);
/* Output meters, one callback per output channel (counted from 1). */
typedef void (*OutputLvlCB)(const char* name, float value);
/* A heap text pointer listing endpoint names, each followed by ";". */
typedef void (*OcaDataExportedCB)(char** text);
/* Gateway meters: gateway name, DSP engine index (from 0), value. */
typedef void (*OcaGwyLevelCB)(const char* name, int engine, float value);
/* Endpoint name, stream connections, MRP latency, LAN control. */
typedef void (*OcaLanStatusCB)(const char* name, int streams, int latency, int lanControl);
/* Gateway name, stream connections 1 and 2, MRP latency 1 and 2, LAN control. */
typedef void (*OcaLanStatusGwyCB)(const char* name, int streams1, int streams2, int latency1, int latency2,
                                  int lanControl);
/* Device, channel, level code (1 zone, 2 group, 3 endpoint, 4 gateway),
   zone or group identifier, value, originator. */
typedef void (*OcaLevelFloatCB)(const char* name, int channel, int level, const char* id, float value,
                                const char* originator);
typedef void (*OcaLevelIntCB)(const char* name, int channel, int level, const char* id, int value,
                              const char* originator);
/* Device, filterID, b_filterID, filter type, zoneID or groupID, freq, gain,
   q, byPass, originator. */
typedef void (*OcaZoneIirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                             const char* id, float freq, float gain, float q, int byPass, const char* originator);
/* Device, filterID, b_filterID, filter type, zoneID or groupID, freq, gain,
   q1, q2, w1, w2, byPass, originator. */
typedef void (*OcaZoneFirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                             const char* id, float freq, float gain, float q1, float q2, float w1, float w2,
                             int byPass, const char* originator);
/* Device, filterID, b_filterID, filter type, freq, gain, q, byPass,
   channel, originator. */
typedef void (*OcaEpIirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                           float freq, float gain, float q, int byPass, int channel, const char* originator);
/* Device, filterID, b_filterID, filter type, freq, gain, q1, q2, w1, w2,
   byPass, channel, originator. */
typedef void (*OcaEpFirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                           float freq, float gain, float q1, float q2, float w1, float w2, int byPass, int channel,
                           const char* originator);
/* Device, filterID, b_filterID, filter type, freq, byPass, channel,
   originator. */
typedef void (*OcaCoIirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                           float freq, int byPass, int channel, const char* originator);
/* Device, filterID, b_filterID, filter type, freq, gain, firDelay, byPass,
   channel, originator. */
typedef void (*OcaCoFirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                           float freq, float gain, float firDelay, int byPass, int channel, const char* originator);
/* Device, filterID, b_filterID, filter type, zoneID or groupID, freq, gain,
   q, byPass, channel, originator, msgID. */
typedef void (*OcaGwyZoneIirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                                const char* id, float freq, float gain, float q, int byPass, int channel,
                                const char* originator, int msgID);
/* Device, filterID, b_filterID, filter type, freq, gain, q, byPass,
   channel, originator, msgID. */
typedef void (*OcaGwyDmIirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                              float freq, float gain, float q, int byPass, int channel, const char* originator,
                              int msgID);
/* Device, filterID, b_filterID, filter type, freq, byPass, channel,
   originator, msgID. */
typedef void (*OcaGwyCoIirCB)(const char* name, const char* filterID, const char* bFilterID, const char* type,
                              float freq, int byPass, int channel, const char* originator, int msgID);
/* Device, b_filterID, zone or group identifier, filter type, DSP engine,
   originator, message identifier. */
typedef void (*OcaGwyZoneIirDeleteCB)(const char* name, const char* bFilterID, const char* id, const char* type,
                                      int engine, const char* originator, int msgID);
/* Device, b_filterID, filter type, DSP engine, originator, message
   identifier. */
typedef void (*OcaGwyIirDeleteCB)(const char* name, const char* bFilterID, const char* type, int engine,
                                  const char* originator, int msgID);
/* Device, b_filterID, zone or group identifier (or the channel as text),
   filter type, originator. */
typedef void (*OcaFilterRemovedCB)(const char* name, const char* bFilterID, const char* id, const char* type,
                                   const char* originator);
/* Device, active filter index, originator. */
typedef void (*OcaActiveFilterIdxCB)(const char* name, int index, const char* originator);
/* Change (1 assigned, 2 unassigned), zone identifier, group identifier,
   originator. */
typedef void (*OcaZoneGroupCB)(int change, const char* zoneID, const char* groupID, const char* originator);
/* Device, zone identifier, originator. */
typedef void (*OcaZoneIDsetCB)(const char* name, const char* zoneID, const char* originator);
/* Device, DSP engine, zone identifier, originator. */
typedef void (*OcaGwyZoneIDsetCB)(const char* name, int engine, const char* zoneID, const char* originator);
/* Registered but not called. */
typedef void (*OcaValueChangedCB)(const char* name, int a, float value, int b);
typedef void (*OcaMuteChangedCB)(const char* name, int a, int b);

/*
 * The callback setters: X(setter, slot, callback type). Each setter stores
 * its callback (a null pointer unregisters) and returns nothing.
 */
#define OCA_CONTROLLER_CALLBACKS(X)                                                                                 \
    X(setLogger, loggerPtr, OcaLogCB)                                                                               \
    X(setEpConnectedCB, epConnectedPtr, OcaNameCB)                                                                  \
    X(setEpDisconnectedCB, epDisconPtr, OcaNameCB)                                                                  \
    X(setGwyConnectedCB, gwyConnectedPtr, OcaNameCB)                                                                \
    X(setGwyDisconnectedCB, gwyDisconPtr, OcaNameCB)                                                                \
    X(setPdsConnectedCB, pdsConnectedPtr, OcaNameCB)                                                                \
    X(setPdsDisconnectedCB, pdsDisconPtr, OcaNameCB)                                                                \
    X(setCtrlrConnectedCB, ctrlrConnectedPtr, OcaNameCB)                                                            \
    X(setCtrlrDisconnectedCB, ctrlrDisconPtr, OcaNameCB)                                                            \
    X(setClipCB, clipChangedPtr, OcaNameBoolCB)                                                                     \
    X(setPositiveVoltageCB, positiveVoltChangedPtr, OcaNameDoubleCB)                                                \
    X(setNegativeVoltageCB, negativeVoltChangedPtr, OcaNameDoubleCB)                                                \
    X(setAngleXCB, angleXChangedPtr, OcaNameDoubleCB)                                                               \
    X(setDspOKCB, dspOkChangedPtr, OcaNameIntCB)                                                                    \
    X(setInChSelCB, inChSelCBPtr, OcaNameIntCB)                                                                     \
    X(setGwyIOPatchCB, gwyIOPatchCBPtr, OcaNameCB)                                                                  \
    X(setRoleChangeCB, roleChangeCBPtr, OcaNameIntCB)                                                               \
    X(setDataExportedCB, dataExportedPtr, OcaDataExportedCB)                                                        \
    X(setInputLevelCB, inputLvlCBPtr, OcaNameFloatCB)                                                               \
    X(setInputLevelPeakCB, inputLvlPeakCBPtr, OcaNameFloatCB)                                                       \
    X(setInput2LevelCB, input2LvlCBPtr, OcaNameFloatCB)                                                             \
    X(setInput2LevelPeakCB, input2LvlPeakCBPtr, OcaNameFloatCB)                                                     \
    X(setGwyLvlPkCB, gwyLvlPkCBPtr, OcaGwyLevelCB)                                                                  \
    X(setGwyLvlCB, gwyLvlCBPtr, OcaGwyLevelCB)                                                                      \
    X(setGwyLvl2PkCB, gwyLvl2PkCBPtr, OcaGwyLevelCB)                                                                \
    X(setGwyLvl2CB, gwyLvl2CBPtr, OcaGwyLevelCB)                                                                    \
    X(setPdsV1CB, pdsV1Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsV2CB, pdsV2Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsV3CB, pdsV3Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsV4CB, pdsV4Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsV5CB, pdsV5Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsV6CB, pdsV6Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsC1CB, pdsC1Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsC2CB, pdsC2Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsC3CB, pdsC3Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsC4CB, pdsC4Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsC5CB, pdsC5Ptr, OcaNameDoubleCB)                                                                        \
    X(setPdsC6CB, pdsC6Ptr, OcaNameDoubleCB)                                                                        \
    X(setTemperatureCB, tempChangedPtr, OcaNameDoubleCB)                                                            \
    X(setTemperatureCh1CB, tempChangedCh1Ptr, OcaNameDoubleCB)                                                      \
    X(setTemperatureCh2CB, tempChangedCh2Ptr, OcaNameDoubleCB)                                                      \
    X(setSpInfCO1CB, spInfCO1Ptr, OcaNameDoubleCB)                                                                  \
    X(setSpInfCO2CB, spInfCO2Ptr, OcaNameDoubleCB)                                                                  \
    X(setSpInfPwrO1CB, spInfPwrO1Ptr, OcaNameDoubleCB)                                                              \
    X(setSpInfPwrO2CB, spInfPwrO2Ptr, OcaNameDoubleCB)                                                              \
    X(setSpInfImpO1CB, spInfImpO1Ptr, OcaNameDoubleCB)                                                              \
    X(setSpInfImpO2CB, spInfImpO2Ptr, OcaNameDoubleCB)                                                              \
    X(setSpInfTempO1CB, spInfTempO1Ptr, OcaNameDoubleCB)                                                            \
    X(setSpInfTempO2CB, spInfTempO2Ptr, OcaNameDoubleCB)                                                            \
    X(setSpInfDisplO1CB, spInfDisplO1Ptr, OcaNameDoubleCB)                                                          \
    X(setSpInfDisplO2CB, spInfDisplO2Ptr, OcaNameDoubleCB)                                                          \
    X(setSpInfVO1CB, spInfVO1Ptr, OcaNameDoubleCB)                                                                  \
    X(setSpInfVO2CB, spInfVO2Ptr, OcaNameDoubleCB)                                                                  \
    X(setLanStatusCB, lanStatusPtr, OcaLanStatusCB)                                                                 \
    X(setLanStatusGwyCB, lanStatusGwyPtr, OcaLanStatusGwyCB)                                                        \
    X(setGainCB, gainCBptr, OcaLevelFloatCB)                                                                        \
    X(setDelayCB, dlyCBptr, OcaLevelFloatCB)                                                                        \
    X(setMuteCB, muteCBptr, OcaLevelIntCB)                                                                          \
    X(setGwyGainCB, gwyGainCBptr, OcaLevelFloatCB)                                                                  \
    X(setGwyDlyCB, gwyDlyCBptr, OcaLevelFloatCB)                                                                    \
    X(setGwyMuteCB, gwyMuteCBptr, OcaLevelIntCB)                                                                    \
    X(setZoneIirCB, zoneIirCBptr, OcaZoneIirCB)                                                                     \
    X(setGroupIirCB, groupIirCBptr, OcaZoneIirCB)                                                                   \
    X(setZoneFirCB, zoneFirCBptr, OcaZoneFirCB)                                                                     \
    X(setGroupFirCB, groupFirCBptr, OcaZoneFirCB)                                                                   \
    X(setEpIirCB, epIirCBptr, OcaEpIirCB)                                                                           \
    X(setEpFirCB, epFirCBptr, OcaEpFirCB)                                                                           \
    X(setCoIirCB, coIirCBptr, OcaCoIirCB)                                                                           \
    X(setCoFirCB, coFirCBptr, OcaCoFirCB)                                                                           \
    X(setGwyZoneIirCB, gwyZoneIirCBptr, OcaGwyZoneIirCB)                                                            \
    X(setGwyGroupIirCB, gwyGroupIirCBptr, OcaGwyZoneIirCB)                                                          \
    X(setGwyDMIirCB, gwyDMIirCBptr, OcaGwyDmIirCB)                                                                  \
    X(setGwyCOIirCB, gwyCOIirCBptr, OcaGwyCoIirCB)                                                                  \
    X(setGwyZoneIirDeleteCB, gwyZoneIirDeleteCBptr, OcaGwyZoneIirDeleteCB)                                          \
    X(setGwyGroupIirDeleteCB, gwyGroupIirDeleteCBptr, OcaGwyZoneIirDeleteCB)                                        \
    X(setGwyDmIirDeleteCB, gwyDmIirDeleteCBptr, OcaGwyIirDeleteCB)                                                  \
    X(setGwyCoDeleteCB, gwyCoDeleteCBptr, OcaGwyIirDeleteCB)                                                        \
    X(setZoneFilterRemovedCB, znFilterRemovedPtr, OcaFilterRemovedCB)                                               \
    X(setGroupFilterRemovedCB, grpFilterRemovedPtr, OcaFilterRemovedCB)                                             \
    X(setEpFilterRemovedCB, epFilterRemovedPtr, OcaFilterRemovedCB)                                                 \
    X(setZnActFilterIdxCB, znActFilterIdxPtr, OcaActiveFilterIdxCB)                                                 \
    X(setZoneGroupCB, znGrpChangedPtr, OcaZoneGroupCB)                                                              \
    X(setZoneIDsetCB, zoneIDsetPtr, OcaZoneIDsetCB)                                                                 \
    X(setGwyZoneIDsetCB, gwyZoneIdSetptr, OcaGwyZoneIDsetCB)                                                        \
    X(setGainChangedCB, gainChangedPtr, OcaValueChangedCB)                                                          \
    X(setDelayChangedCB, delayChangedPtr, OcaValueChangedCB)                                                        \
    X(setMuteChangedCB, muteChangedPtr, OcaMuteChangedCB)                                                           \
    X(setPowerCB, powerChangedPtr, OcaNameIntCB)

#define OCA_CONTROLLER_DECLARE_SETTER(setter, slot, type) OCA_CONTROLLER_API void setter(type callback);
OCA_CONTROLLER_CALLBACKS(OCA_CONTROLLER_DECLARE_SETTER)
#undef OCA_CONTROLLER_DECLARE_SETTER

/* Per output channel (from 1); a second call for a channel replaces it. */
OCA_CONTROLLER_API void setOutputLevelCB(OutputLvlCB callback, int channel);
OCA_CONTROLLER_API void setOutputLevelPeakCB(OutputLvlCB callback, int channel);
OCA_CONTROLLER_API void setOutputLimiterCB(OutputLvlCB callback, int channel);

/* Releases a text result (or a block handed to the data-exported callback);
   null is ignored. */
OCA_CONTROLLER_API void clearPointer(char* text);

/* ---- Run ---- */

/* Starts the controller, runs its main loop on the calling thread until
   endOcaController, stops it and returns 0. Once per process. */
OCA_CONTROLLER_API int startOcaController(void);
/* Asks the main loop to end; returns at once. */
OCA_CONTROLLER_API void endOcaController(void);
/* 1 once the stop has finished, else 0. */
OCA_CONTROLLER_API void isProgEnded(int* val);

/* ---- Device lists, assigned devices and addresses ---- */

/* "name:session," per device, in name order (2000-byte buffer). */
OCA_CONTROLLER_API void getAllDeviceList(char** list);
/* "name," per controller, in name order (2000-byte buffer). */
OCA_CONTROLLER_API void getAllCtrlrList(char** list);
OCA_CONTROLLER_API void addToAssignedDvcList(const char* name);
OCA_CONTROLLER_API void removeFromAssignedDvcList(const char* name);
/* This controller's service name, empty until it has found itself (100 bytes). */
OCA_CONTROLLER_API void getThisCtrlrName(char** name);
/* 1 and the device's address (100 bytes) when the device is connected. */
OCA_CONTROLLER_API int getIPaddress(const char* name, char** address);
/* 1 and the controller's address (100 bytes) when one is recorded. */
OCA_CONTROLLER_API int getCtrlrIP(const char* name, char** address);
/* Remote reads from the endpoint's network agent; 1 on success. */
OCA_CONTROLLER_API int getLanStatus(const char* name, int* status);
OCA_CONTROLLER_API int getNumOutputChannels(const char* name, int* count);

/* ---- Metering ---- */

/* Let meter, gateway meter and rail-voltage callbacks through (the default)
   or drop them in the controller; nothing is sent to any device. */
OCA_CONTROLLER_API void enableMetering(void);
OCA_CONTROLLER_API void disableMetering(void);

/* Endpoint observer lists (meters, speaker information, LAN status, in this
   order) that are not triggered are set back to their normal periods (0.1,
   5 and 0.25 s); refreshPDStimer does the same for a power distribution
   unit's readings (5 s). Neither checks the kind of device. */
OCA_CONTROLLER_API void refreshEPtimers(const char* deviceName);
OCA_CONTROLLER_API void refreshPDStimer(const char* deviceName);
/* The period of a power distribution unit's readings in seconds; 1 on
   success. The setter passes the value unchecked. */
OCA_CONTROLLER_API int getPDStimerPeriod(const char* deviceName, float* period);
OCA_CONTROLLER_API void setPDStimerPeriod(const char* deviceName, float period);
/* The endpoint's meters back to 0.1 s, or paused (5000 s). */
OCA_CONTROLLER_API void resumeSendingMeterdata(const char* deviceName);
OCA_CONTROLLER_API void holdSendingMeterdata(const char* deviceName);

/* ---- Device management: roles, data export, device control, firmware,
 * routing and network details ----
 *
 * The first argument names the device (or, for the controller functions,
 * the controller). Functions with an int result return 1 when the device
 * answered with success and 0 otherwise, writing their out-values only on
 * 1; the others report nothing. Text results are handed out in every case,
 * empty on 0.
 */

/* Controller roles: 1 "MASTER", 2 "SLAVE"; another code sends the empty
   role. getCtrlrRole leaves role alone when the controller answers any
   other text, and still returns 1. */
OCA_CONTROLLER_API int setCtrlrRole(const char* ctrlrName, int role);
OCA_CONTROLLER_API int getCtrlrRole(const char* ctrlrName, int* role);
/* Hands another controller count endpoint names (null entries as empty
   names); more than 65535 names send nothing, a negative count sends none. */
OCA_CONTROLLER_API void dataExported(const char* ctrlrName, const char* const* deviceNames, int count);
/* A gateway's role, passed through unchanged. */
OCA_CONTROLLER_API int setGwyRole(const char* deviceName, int role);
OCA_CONTROLLER_API int getGwyRole(const char* deviceName, int* role);
/* Around a bulk export or import of an endpoint's or gateway's metadata. */
OCA_CONTROLLER_API void setBeginDataExport(const char* deviceName);
OCA_CONTROLLER_API void setEndDataExport(const char* deviceName);
OCA_CONTROLLER_API void setBeginDataImport(const char* deviceName);
OCA_CONTROLLER_API void setEndDataImport(const char* deviceName);
OCA_CONTROLLER_API void setBeginGwyDataExport(const char* deviceName);
OCA_CONTROLLER_API void setEndGwyDataExport(const char* deviceName);
OCA_CONTROLLER_API void setBeginGwyDataImport(const char* deviceName);
OCA_CONTROLLER_API void setEndGwyDataImport(const char* deviceName);

/* An endpoint's amplifier power and DSP-OK control; identify blinks at
   blinkRate (0 stops it); flashLED flashes the LED once. */
OCA_CONTROLLER_API void setPowerOn(const char* deviceName);
OCA_CONTROLLER_API void setPowerOff(const char* deviceName);
OCA_CONTROLLER_API void setDspOkOn(const char* deviceName);
OCA_CONTROLLER_API void setDspOkOff(const char* deviceName);
OCA_CONTROLLER_API void setIdentify(const char* deviceName, int blinkRate);
OCA_CONTROLLER_API void flashLED(const char* deviceName);

/* Starts an update that the device fetches as fName from the file server
   at ipAddr: four decimal parts of 0 to 255 separated by full stops, blanks
   around them allowed. Any other address starts nothing and returns 0. */
OCA_CONTROLLER_API int updateFirmware(const char* deviceName, const char* fName, const char* ipAddr);
/* updateData[0..3]: state, transfer code, flash code, percent complete. */
OCA_CONTROLLER_API int getFirmwareUpdateStatus(const char* deviceName, int* updateData);
/* 100-byte buffer. */
OCA_CONTROLLER_API int getFwRevNo(const char* deviceName, char** fwVers);
OCA_CONTROLLER_API int resetBoardCmd(const char* deviceName);
OCA_CONTROLLER_API int factoryDefaultResetCmd(const char* deviceName);

/* Routing switches, positions sent as their low 16 bits and indexes as
   their low 8 bits. An endpoint's network channel; a gateway's XLR input
   and output types (0 analog, 1 digital, ch 0 to 7), the sources of its
   DSP engines (0 to 15), of its XLR outputs' left and right signals and of
   its network outputs (0 to 15). */
OCA_CONTROLLER_API int setNetworkChannel(const char* deviceName, int channel);
OCA_CONTROLLER_API int getNetworkChannel(const char* deviceName, int* channel);
OCA_CONTROLLER_API void set_XLR_in_type(const char* deviceName, int ch, int digital);
OCA_CONTROLLER_API int get_XLR_in_type(const char* deviceName, int ch, int* inType);
OCA_CONTROLLER_API void set_XLR_out_type(const char* deviceName, int ch, int digital);
OCA_CONTROLLER_API int get_XLR_out_type(const char* deviceName, int ch, int* outType);
OCA_CONTROLLER_API void set_DSP_in_select(const char* deviceName, int dspNum, int selection);
OCA_CONTROLLER_API int get_DSP_in_select(const char* deviceName, int dspNum, int* inSelect);
OCA_CONTROLLER_API void set_XLR_out_L_select(const char* deviceName, int ch, int selection);
OCA_CONTROLLER_API int get_XLR_out_L_select(const char* deviceName, int ch, int* outSelect);
OCA_CONTROLLER_API void set_XLR_out_R_select(const char* deviceName, int ch, int selection);
OCA_CONTROLLER_API int get_XLR_out_R_select(const char* deviceName, int ch, int* outSelect);
OCA_CONTROLLER_API void set_NET_out_select(const char* deviceName, int ch, int selection);
OCA_CONTROLLER_API int get_NET_out_select(const char* deviceName, int ch, int* outSelect);

/* MAC address of an endpoint or a gateway (100-byte buffer) and the peers
   it reports (250-byte buffer): "id,port" four times separated by ";", id
   as eight lower-case hex pairs joined by ":", port as four hex digits. */
OCA_CONTROLLER_API int getMac(const char* deviceName, char** macAddress);
OCA_CONTROLLER_API int getGwyMac(const char* deviceName, char** macAddress);
OCA_CONTROLLER_API int getPeerInfo(const char* deviceName, char** val);
OCA_CONTROLLER_API int getGwyPeerInfo(const char* deviceName, char** val);

/* ---- End of device management ---- */

/* ---- DSP: gain, delay and mute, limiters, zones and groups ----
 *
 * The first argument names the device. Setters send nothing for an unknown
 * device and report no result; getters return 1 when the value was read and
 * 0 otherwise, writing their out-value only on 1. A null text argument is
 * sent as the empty text.
 *
 * Levels: io 5 the endpoint's input, 6 an output channel (counted from 1);
 * zge 1 zone, 2 group, 3 the endpoint's own value, 0 the live input total.
 * Gains in dB; endpoint delays and limiter times in milliseconds; gateway
 * delays as stored. Mute setters take 2 for unmuted and any other value for
 * muted; mute-state getters return 1 muted or 2 unmuted; zone and group
 * mute flags are 1 or 0.
 */

/* Endpoint gain, delay and mute. On the input, val is the value of level zge
   and totalVal what the live input carries; on an output, val is written to
   both the live channel and its stored value. */
OCA_CONTROLLER_API void setGain(const char* deviceName, float val, int io, int channel, int zge, const char* zgName,
                                float totalVal);
OCA_CONTROLLER_API int getGain(const char* deviceName, float* val, int io, int channel, int zge, const char* zgName);
OCA_CONTROLLER_API void setDelay(const char* deviceName, float val, int io, int channel, int zge, const char* zgName,
                                 float totalVal);
OCA_CONTROLLER_API int getDelay(const char* deviceName, float* val, int io, int channel, int zge, const char* zgName);
OCA_CONTROLLER_API void setMute(const char* deviceName, int val, int io, int channel);
OCA_CONTROLLER_API int getMute(const char* deviceName, int* val, int io, int channel);
/* Sent without waiting for the device; nothing is stored. */
OCA_CONTROLLER_API void setTempMute(const char* deviceName, int val, int io, int channel);

/* Clearing a zone (level 1) or group (level 2) value stored on an endpoint
   or a gateway; other levels send nothing. */
OCA_CONTROLLER_API void deleteZGGain(const char* deviceName, int zge, const char* zgName);
OCA_CONTROLLER_API void deleteGwyZGGain(const char* deviceName, int zg, const char* zgName);
OCA_CONTROLLER_API void deleteZGDelay(const char* deviceName, int zge, const char* zgName);
OCA_CONTROLLER_API void deleteGwyZGDelay(const char* deviceName, int zge, const char* zgName);
OCA_CONTROLLER_API void resetZGMuted(const char* deviceName, int zge, const char* zgName);
OCA_CONTROLLER_API void resetGwyZGMuted(const char* deviceName, int zge, const char* zgName);

/* Gateway zone and group values, and DSP engines (channel 0 to 15): the
   stored value of level zge (1 zone, 2 group, any other the engine's own),
   then the live engine to totalVal. The getters read only stored values. */
OCA_CONTROLLER_API void setGwyZGGain(const char* deviceName, float val, int zge, const char* zgName);
OCA_CONTROLLER_API void setGwyZGDelay(const char* deviceName, float val, int zge, const char* zgName);
OCA_CONTROLLER_API void setGwyGain(const char* deviceName, float val, int channel, int zge, const char* zgName,
                                   float totalVal);
OCA_CONTROLLER_API void setGwyDelay(const char* deviceName, float val, int channel, int zge, const char* zgName,
                                    float totalVal);
OCA_CONTROLLER_API int getGwyGain(const char* deviceName, float* val, int channel, int zge, const char* zgName);
OCA_CONTROLLER_API int getGwyDelay(const char* deviceName, float* val, int channel, int zg, const char* zgName);

/* Zone and group mute flags; the engine mute is live state and flag. */
OCA_CONTROLLER_API void setZoneMuted(const char* deviceName, const char* zoneName, int val);
OCA_CONTROLLER_API int getZoneMuted(const char* deviceName, const char* zoneName, int* val);
OCA_CONTROLLER_API void setGroupMuted(const char* deviceName, const char* groupName, int val);
OCA_CONTROLLER_API int getGroupMuted(const char* deviceName, const char* groupName, int* val);
OCA_CONTROLLER_API void setGwyZoneMuted(const char* deviceName, const char* zoneName, int val);
OCA_CONTROLLER_API int getGwyZoneMuted(const char* deviceName, const char* zoneName, int* val);
OCA_CONTROLLER_API void setGwyGroupMuted(const char* deviceName, const char* groupName, int val);
OCA_CONTROLLER_API int getGwyGroupMuted(const char* deviceName, const char* groupName, int* val);
OCA_CONTROLLER_API void setGwyDspMute(const char* deviceName, int channel, int val);
OCA_CONTROLLER_API int getGwyDspMute(const char* deviceName, int* val, int channel);

/* Limiters of an endpoint output channel (from 1) by instance, and of a
   gateway engine (RMS or peak threshold; attack, release and knee are the
   RMS limiter's). Thresholds in dB, times in milliseconds. */
OCA_CONTROLLER_API void setThreshold(const char* deviceName, float val, int channel, int instNo);
OCA_CONTROLLER_API int getThreshold(const char* deviceName, float* val, int channel, int instNo);
OCA_CONTROLLER_API void setAttack(const char* deviceName, float val, int channel, int instNo);
OCA_CONTROLLER_API int getAttack(const char* deviceName, float* val, int channel, int instNo);
OCA_CONTROLLER_API void setRelease(const char* deviceName, float val, int channel, int instNo);
OCA_CONTROLLER_API int getRelease(const char* deviceName, float* val, int channel, int instNo);
OCA_CONTROLLER_API void setKnee(const char* deviceName, float val, int channel, int instNo);
OCA_CONTROLLER_API int getKnee(const char* deviceName, float* val, int channel, int instNo);
OCA_CONTROLLER_API void setGwyRMS(const char* deviceName, float val, int channel);
OCA_CONTROLLER_API int getGwyRMS(const char* deviceName, float* val, int channel);
OCA_CONTROLLER_API void setGwyPeak(const char* deviceName, float val, int channel);
OCA_CONTROLLER_API int getGwyPeak(const char* deviceName, float* val, int channel);
OCA_CONTROLLER_API void setGwyAttack(const char* deviceName, float val, int channel);
OCA_CONTROLLER_API int getGwyAttack(const char* deviceName, float* val, int channel);
OCA_CONTROLLER_API void setGwyRelease(const char* deviceName, float val, int channel);
OCA_CONTROLLER_API int getGwyRelease(const char* deviceName, float* val, int channel);
OCA_CONTROLLER_API void setGwyKnee(const char* deviceName, float val, int channel);
OCA_CONTROLLER_API int getGwyKnee(const char* deviceName, float* val, int channel);

/* Zone identity and groups of an endpoint. Zone IDs are 100-byte text
   results; group lists 2000-byte texts of "group," per group, empty when
   there are none or the read failed. */
OCA_CONTROLLER_API void setZoneID(const char* deviceName, const char* zoneID);
OCA_CONTROLLER_API int getZoneID(const char* deviceName, char** zoneID);
OCA_CONTROLLER_API void setPrevZoneID(const char* deviceName, const char* zoneID);
OCA_CONTROLLER_API int getPrevZoneID(const char* deviceName, char** zoneID);
OCA_CONTROLLER_API void setNextZoneID(const char* deviceName, const char* zoneID);
OCA_CONTROLLER_API int getNextZoneID(const char* deviceName, char** zoneID);
OCA_CONTROLLER_API void setZoneActiveFilterIdx(const char* deviceName, int activeFilterIdx);
OCA_CONTROLLER_API int getZoneActiveFilterIdx(const char* deviceName, int* paramValue);
OCA_CONTROLLER_API void AssignGroup(const char* deviceName, const char* groupID);
OCA_CONTROLLER_API void UnAssignGroup(const char* deviceName, const char* groupID);
OCA_CONTROLLER_API void getGroupList(const char* deviceName, char** list);

/* Zones of a gateway's DSP engines and the groups of each zone. */
OCA_CONTROLLER_API void setGwyZoneID(const char* deviceName, int dspEngineNum, const char* zoneID);
OCA_CONTROLLER_API int getGwyZoneID(const char* deviceName, int dspEngineNum, char** zoneID);
OCA_CONTROLLER_API void deleteGwyZone(const char* deviceName, const char* zoneID);
OCA_CONTROLLER_API void deleteGwyGroup(const char* deviceName, const char* groupID);
OCA_CONTROLLER_API void AssignGwyGroup(const char* deviceName, const char* zoneID, const char* groupID);
OCA_CONTROLLER_API void UnAssignGwyGroup(const char* deviceName, const char* zoneID, const char* groupID);
OCA_CONTROLLER_API void clearGwyZoneGroupData(const char* deviceName);
OCA_CONTROLLER_API void getGwyGroupList(const char* deviceName, const char* zoneID, char** list);

/* ---- End of DSP: gain, delay and mute, limiters, zones and groups ---- */

/* ---- DSP: parametric IIR and crossover filters ----
 *
 * Filter IDs are texts of the host; the low 8 bits of the decimal number an
 * ID begins with (0 when it begins with none) choose the live filter
 * object. Filter types are display names such as "IIR PEQ" or
 * "Linkwitz-Riley 4th Order Low Pass 24dB". eqParams of the parametric
 * filters are three floats: frequency (Hz), gain (dB), Q. A bypassed filter
 * stays in place at 0 dB while the device keeps the gain given.
 *
 * Creators report nothing and go on after a failed step. Text results are
 * heap buffers of 100 bytes (getCOFIR: 50) handed out on every call, empty
 * unless filled; release each with clearPointer. Getters return 1 when
 * every value was read; on 0 the arrays are left alone, except where a
 * getter below says what it has already written.
 */

/* Endpoint filters: zone and group filters live on the input EQ; an
   endpoint filter on the input for channel 0, on output channel 1 to 3,
   and only in the device's records for any other channel. */
OCA_CONTROLLER_API void createZoneIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                      const char* zoneID, const char* groupID, const float* eqParams,
                                      const char* filterType, int numList, int isBypassed, int channel);
OCA_CONTROLLER_API void createGroupIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                       const char* zoneID, const char* groupID, const float* eqParams,
                                       const char* filterType, int numList, int isBypassed, int channel);
OCA_CONTROLLER_API void createEPIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    const char* zoneID, const char* groupID, const float* eqParams,
                                    const char* filterType, int numList, int isBypassed, int channel);
/* The gain of a bypassed filter is the stored one; iList gets the bypass
   flag and the numList value stored. */
OCA_CONTROLLER_API int getZoneIIR(const char* deviceName, const char* filterID, char** zoneID, char** b_filterID,
                                  char** filterType, float* eqParams, int* iList);
OCA_CONTROLLER_API int getGroupIIR(const char* deviceName, const char* filterID, char** b_filterID, char** groupID,
                                   char** filterType, float* eqParams, int* iList);
OCA_CONTROLLER_API int getEPIIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* eqParams, int* iList);

/* Gateway filters on DSP engine channel (0 to 15): the live EQ first, then
   the device's record. createGwyZoneIIRSvr sends one zone filter for
   numChannels engines (filterIDs and channels hold that many items; more
   than 65535 is refused, a negative count is 0). The getters give the live
   values, the type by the live shape, and in iList[0] the stored bypass
   flag; when a live read fails they return 0 with the texts and iList[0]
   already written. */
OCA_CONTROLLER_API void createGwyZoneIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                         const char* zoneID, const float* eqParams, const char* filterType,
                                         int isBypassed, int channel, int msgID);
OCA_CONTROLLER_API void createGwyGroupIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                          const char* groupID, const float* eqParams, const char* filterType,
                                          int isBypassed, int channel, int msgID);
OCA_CONTROLLER_API void createGwyDMIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                       const float* eqParams, const char* filterType, int isBypassed, int channel,
                                       int msgID);
OCA_CONTROLLER_API void createGwyZoneIIRSvr(const char* deviceName, const int* filterIDs, const char* b_filterID,
                                            const char* zoneID, const float* eqParams, const char* filterType,
                                            int isBypassed, const int* channels, int numChannels, int msgID);
OCA_CONTROLLER_API int getGwyZoneIIR(const char* deviceName, int channel, const char* filterID, char** b_filterID,
                                     char** zoneID, char** filterType, float* eqParams, int* iList);
OCA_CONTROLLER_API int getGwyGroupIIR(const char* deviceName, int channel, const char* filterID, char** b_filterID,
                                      char** groupID, char** filterType, float* eqParams, int* iList);
OCA_CONTROLLER_API int getGwyDMIIR(const char* deviceName, int channel, const char* filterID, char** b_filterID,
                                   char** filterType, float* eqParams, int* iList);

/* Crossovers of an endpoint output channel (from 1) and of a gateway DSP
   engine. crossOverType "LP" is the low-pass side, any other text the
   high-pass side. Creating the IIR kind switches the FIR kind of the same
   side off and the other way round. Delay texts "1.25 ms", "2.5 ms" and
   "5 ms"; any other text is 5.33 ms. eqParams of createCOFIR: frequency,
   gain, q1, q2, w1, w2; floatData of getCOFIR the same and the delay. On a
   gateway a bypassed crossover is switched off. */
OCA_CONTROLLER_API void createCOIIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    float frequency, const char* filterType, const char* crossOverType, int isBypassed,
                                    int channel);
/* iList: bypass flag and channel, written once the record was read. */
OCA_CONTROLLER_API int getCOIIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* eqParams, int* iList);
OCA_CONTROLLER_API void createCOFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    const char* zoneID, const char* groupID, const float* eqParams,
                                    const char* filterType, const char* crossOverType, int isBypassed, int channel,
                                    const char* delayParam);
OCA_CONTROLLER_API int getCOFIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* floatData, int* intList);
/* The FIR crossovers of output channels 1 and 2, both sides. */
OCA_CONTROLLER_API void setFIRdelay(const char* deviceName, const char* delayParam);
OCA_CONTROLLER_API void createGwyCOIIR(const char* deviceName, const char* b_filterID, float frequency,
                                       const char* filterType, const char* crossOverType, int isBypassed,
                                       int dspEngineNum, int msgID);
/* iList[0]: the stored bypass flag, written once the record was read. */
OCA_CONTROLLER_API int getGwyCOIIR(const char* deviceName, int channel, const char* co_type, char** filterID,
                                   char** b_filterID, char** filterType, float* eqParams, int* iList);

/* ---- End of DSP: parametric IIR and crossover filters ---- */

/* ---- DSP: FIR filters, coefficients, driving functions, APF, impedance ----
 *
 * Zone, group and endpoint FIR filters: eqParams and floatData are six
 * floats: frequency (Hz), gain (dB), q1, q2, w1, w2; intList two integers:
 * the bypass flag and the channel. The device stores every value; the live
 * slot (chosen by the filter ID as for the IIR filters, shared by zone, group
 * and endpoint filters, whatever the channel) holds w1, w2, gain, q1, q2,
 * with q1 and q2 at 0 while the filter is bypassed. Getters report the
 * stored frequency and, where the slot answers, its gain, q and w values;
 * text results are 50-byte heap buffers (at most 49 bytes of text) handed
 * out on every call, empty unless filled; release each with clearPointer.
 * On 0 the arrays are left alone.
 */
OCA_CONTROLLER_API void createZoneFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                      const char* zoneID, const char* groupID, const float* eqParams,
                                      const char* filterType, int isBypassed, int channel);
OCA_CONTROLLER_API void createGroupFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                       const char* zoneID, const char* groupID, const float* eqParams,
                                       const char* filterType, int isBypassed, int channel);
OCA_CONTROLLER_API void createEPFIR(const char* deviceName, const char* filterID, const char* b_filterID,
                                    const char* zoneID, const char* groupID, const float* eqParams,
                                    const char* filterType, int isBypassed, int channel);
OCA_CONTROLLER_API int getZoneFIR(const char* deviceName, const char* filterID, char** zoneID, char** b_filterID,
                                  char** filterType, float* floatData, int* intList);
OCA_CONTROLLER_API int getGroupFIR(const char* deviceName, const char* filterID, char** b_filterID, char** groupID,
                                   char** filterType, float* floatData, int* intList);
OCA_CONTROLLER_API int getEPFIR(const char* deviceName, const char* filterID, int channel, char** b_filterID,
                                char** filterType, float* floatData, int* intList);

/* Live objects of an endpoint, not stored in its metadata. channel 0 is the
   input FIR, 1 and above an output channel; chNo an output channel (from
   1). A list carries at most 65535 values: sendFirCoefficients and
   sendSpDrivingFuncs send nothing for a larger count; sendFirCoefficients
   sends nothing for a count of 0 or less, while sendSpDrivingFuncs then
   sends an empty curve. sendSpDrivingFuncs prints a line on standard output
   when the device refuses the curve. */
OCA_CONTROLLER_API void sendFirCoefficients(const char* deviceName, int channel, const float* coefficients,
                                            int nCoeffs);
/* Fills at most numCoeffs entries of coeffVals (fewer when the device holds
   fewer; the count is not reported); 0 when the list is empty or unread. */
OCA_CONTROLLER_API int getFIRCoeff(const char* deviceName, int channel, float* coeffVals, int numCoeffs);
OCA_CONTROLLER_API void sendSpDrivingFuncs(const char* deviceName, int chNo, const float* freqs, const float* amps,
                                           const float* phases, int nFreqs);
OCA_CONTROLLER_API void enableOrDisableAPF(const char* deviceName, int chNo, bool bEnabled);
/* *nFreqs is the capacity of each of the three arrays on entry. When the
   device answers, at most that many points are written and *nFreqs is set
   to the number written (0, with nothing written, for a capacity of 0 or
   less). When it does not answer, or the device is unknown, neither the
   arrays nor *nFreqs change. */
OCA_CONTROLLER_API void getSpectralImpedance(const char* deviceName, int chNo, float* freqs, float* amps,
                                             float* phases, int* nFreqs);

/* ---- End of DSP: FIR filters, coefficients, driving functions, APF, impedance ---- */


/* ---- DSP: filter deletion and clearing ----
 *
 * Deleting or clearing a filter removes its entry from the device's stored
 * design and neutralises the live object that carried it, which stays in
 * place: a parametric EQ gets 0 dB in-band gain, a crossover order 0, an
 * MRT slot its coefficient list in the bypassed form (the first three
 * kept, the next two 0; a slot of fewer than five is left alone). Every
 * step is taken even after one failed; nothing is undone, so a failure may
 * leave the stored design and the live objects out of step.
 *
 * zge: 1 zone, 2 group, 3 endpoint, 4 a gateway engine's own filters.
 * channel of the endpoint functions: 0 the input side, else the output
 * channel from 1; of the gateway functions: the DSP engine (0 to 15).
 * Integer results are 1 on success and 0 otherwise, also for an unknown
 * device.
 */

/* On an output channel: the endpoint record, then the output EQ of the
   filter's instance (a FIR type has no EQ to neutralise); crossover types
   are not deleted here (nothing is sent, 0). On the input side: the zone
   (zgName), group (zgName) or endpoint record by zge (no record for
   another zge), then the MRT slot for a FIR type or else the input EQ.
   1 when a record was deleted; the live step does not change it. */
OCA_CONTROLLER_API int deleteFilter(const char* deviceName, const char* filterIdx, int channel, int zge,
                                    const char* zgName, const char* filterType);
/* The 40 input EQs and the 32 output EQs of channels 1 to 3, live only. */
OCA_CONTROLLER_API int clearAllFilters(const char* deviceName);
/* Every listed zone (group) filter, then the stored ones. A failed list
   request, and a list whose IDs and kinds differ in number, give 0. */
OCA_CONTROLLER_API int clearZoneFilters(const char* deviceName);
OCA_CONTROLLER_API int clearGroupFilters(const char* deviceName, const char* groupName);
/* The filters of one channel text ("Input" or "Output" and the channel
   number); a FIR filter of an output channel is only removed from the
   stored design. An "Output" text without a number gives 0 for each IIR
   filter listed. */
OCA_CONTROLLER_API int clearDMFilters(const char* deviceName, const char* channelStr);
/* The crossovers of output channels 1 to numOutputChannels, then the
   stored ones. */
OCA_CONTROLLER_API int clearCOFilters(const char* deviceName, int numOutputChannels);
/* 1 when both the live EQ and the record (by zge: 1, 2 or 4) answered. */
OCA_CONTROLLER_API int deleteGwyFilter(const char* deviceName, const char* filterIdx, int channel, int zge);
/* co_type "LP" is the low-pass crossover, any other text the high pass. */
OCA_CONTROLLER_API int deleteGwyCOIIR(const char* deviceName, const char* co_type, int channel);
/* Every stored gateway filter; only when the device cleared them, every
   engine's 10 EQs and two crossovers. */
OCA_CONTROLLER_API void clearGwyFilters(const char* deviceName);
/* The named zone's (group's) filters: on each engine of that zone its zone
   filters, or the named group's filters of each engine, then the stored
   ones. Other zones and groups keep theirs. */
OCA_CONTROLLER_API void clearGwyZoneFilters(const char* deviceName, const char* zoneID);
OCA_CONTROLLER_API void clearGwyGroupFilters(const char* deviceName, const char* groupID);

/* ---- End of DSP: filter deletion and clearing ---- */


/* ---- DSP: filter lists ----
 *
 * What the device's stored design holds, as one text in a 2000-byte heap
 * buffer stored through val on every call (release it with clearPointer).
 * Endpoint lists give "ID:kind," per filter ("3:IIR,12:IIR,"; kind "IIR"
 * is an IIR filter, any other a FIR filter), gateway lists "ID," per
 * filter of DSP engine dspEngineNum ("0,4,9,"). The text is empty for an
 * empty list, an unknown device or a failed request. An entry holds at most
 * 99 bytes and the whole text 1999; longer ones are cut. An endpoint answer
 * whose kinds and IDs differ in number gives the entries both lists hold.
 * channelStr is "Input" or "Output" followed by the output channel number.
 */
OCA_CONTROLLER_API void getZoneFilters(const char* deviceName, char** val);
OCA_CONTROLLER_API void getGroupFilters(const char* deviceName, const char* groupName, char** val);
OCA_CONTROLLER_API void getDMFilters(const char* deviceName, const char* channelStr, char** val);
OCA_CONTROLLER_API void getCOFilters(const char* deviceName, const char* channelStr, char** val);
OCA_CONTROLLER_API void getGwyZnFilterIdxList(const char* deviceName, int dspEngineNum, char** val);
/* One group's filters on the engine; getGwyGrpFilterIdxList lists the
   engine's group filters of every group. */
OCA_CONTROLLER_API void getGwyGrpFilters(const char* deviceName, int dspEngineNum, const char* groupID, char** val);
OCA_CONTROLLER_API void getGwyGrpFilterIdxList(const char* deviceName, int dspEngineNum, char** val);
OCA_CONTROLLER_API void getGwyDmFilterIdxList(const char* deviceName, int dspEngineNum, char** val);

/* ---- End of DSP: filter lists ---- */


/* ==== Array and cabinet metadata: records and field accessors ==== */

/*
 * Every function of this section addresses the endpoint's metadata agent.
 * A null device name is an unknown device (nothing is sent); a null text
 * argument is sent as the empty text. Setters report nothing. Getters
 * return 1 when the device answered, else 0, and write their results only
 * then; an answer that cannot be copied as described (a list shorter than
 * the positions copied) also gives 0 and writes nothing.
 *
 * Integers used as flags: any value other than 0 is sent as true; results
 * come back as 1 or 0. A point is three floats x, y, z; a box angle three
 * floats display value, real value, sum; a reference location six floats
 * x, y, z, vAngle, hAngle, sAngle; the floats of a reference axis x, y,
 * angle, its flags isLinked, isCenter.
 *
 * Text results of the field getters are heap buffers of 100 bytes (the
 * cabinet type: 50), handed out also when the call fails: at most 99 (49)
 * bytes of text and a terminating zero. Release each with clearPointer.
 *
 * Every Sub function is its YArray twin for the subwoofer array.
 */

/* -- Records shared with the host -- */

typedef struct Point3dParam
{
    float x;
    float y;
    float z;
} Point3dParam;

typedef struct AngleParam
{
    float displayValue;
    float realValue;
    float sum;
} AngleParam;

typedef struct RefLocParam
{
    float x;
    float y;
    float z;
    float vAngle;
    float hAngle;
    float sAngle;
} RefLocParam;

typedef struct RefAxisParam
{
    char* name;
    int isLinked;
    /* Not read when linkedWithIsNull is not 0. */
    char* linkedWith;
    int isCenter;
    float x;
    float y;
    float angle;
    /* 0: linkedWith holds a value; otherwise it is null. */
    int linkedWithIsNull;
} RefAxisParam;

/* Null flags: 1 marks the field of the same name as null (no value), any
   other value as present. Getters only ever set flags to 1; a host that
   wants exactly the device's flags sets them all to 0 first. */
typedef struct BoxParamFlag
{
    int type;
    int preset;
    int zoneID;
    int endPointID;
    int angleStep;
    int polarity;
    int delay;
    int gain;
    int gap;
    int hangingPoint;
    int centerOfGravity;
    int referencePoint;
    int twoDReferencePoint;
    int angle;
} BoxParamFlag;

typedef struct BoxParam
{
    char* type;
    char* preset;
    char* zoneID;
    char* endPointID;
    int angleStep;
    int polarity;
    float delay;
    float gain;
    Point3dParam gap;
    Point3dParam hangingPoint;
    Point3dParam centerOfGravity;
    Point3dParam referencePoint;
    Point3dParam twoDReferencePoint;
    AngleParam angle;
    BoxParamFlag isNull;
} BoxParam;

/* The flags of a line array and of a subwoofer array (distinct types with
   the same fields). */
#define OCA_ARRAY_PARAM_FLAG_FIELDS                                                                                \
    int name;                                                                                                      \
    int groupName;                                                                                                 \
    int cabinetType;                                                                                               \
    int frameName;                                                                                                 \
    int installationType;                                                                                          \
    int activated;                                                                                                 \
    int polarity;                                                                                                  \
    int mainGain;                                                                                                  \
    int mainDelay;                                                                                                 \
    int centerOfGravity;                                                                                           \
    int refAxis;                                                                                                   \
    int refLoc;                                                                                                    \
    int hangingType;                                                                                               \
    int hangingTypeDesc;                                                                                           \
    int hangingNotPossible;                                                                                        \
    int constraint1;                                                                                               \
    int constraint2;                                                                                               \
    int twoDConstraint1;                                                                                           \
    int twoDConstraint2;                                                                                           \
    int frontLength;                                                                                               \
    int maxConstraint1;                                                                                            \
    int maxConstraint2;                                                                                            \
    int stackTopArrayPoint;                                                                                        \
    int bottomArrayPoint;                                                                                          \
    int reference1;                                                                                                \
    int reference2;                                                                                                \
    int worldReference1;                                                                                           \
    int worldReference2;                                                                                           \
    int twoDCenterOfGravity;                                                                                       \
    int hangingPoint;                                                                                              \
    int oneBracket;

typedef struct YArrayParamFlag
{
    OCA_ARRAY_PARAM_FLAG_FIELDS
} YArrayParamFlag;

typedef struct SubParamFlag
{
    OCA_ARRAY_PARAM_FLAG_FIELDS
} SubParamFlag;

/* The fields of a line array and of a subwoofer array before the trailing
   boxes, with the type of their flags. numBoxes is the number of BoxParam
   entries that follow the record in the same block of memory (at most
   65535). */
#define OCA_ARRAY_PARAM_FIELDS(FlagType)                                                                           \
    char* name;                                                                                                    \
    char* groupName;                                                                                               \
    char* cabinetType;                                                                                             \
    char* frameName;                                                                                               \
    char* installationType;                                                                                        \
    int numBoxes;                                                                                                  \
    int activated;                                                                                                 \
    int polarity;                                                                                                  \
    float mainGain;                                                                                                \
    float mainDelay;                                                                                               \
    Point3dParam centerOfGravity;                                                                                  \
    RefAxisParam refAxis;                                                                                          \
    RefLocParam refLoc;                                                                                            \
    int hangingType;                                                                                               \
    char* hangingTypeDesc;                                                                                         \
    int hangingNotPossible;                                                                                        \
    float constraint1;                                                                                             \
    float constraint2;                                                                                             \
    float twoDConstraint1;                                                                                         \
    float twoDConstraint2;                                                                                         \
    float frontLength;                                                                                             \
    float maxConstraint1;                                                                                          \
    float maxConstraint2;                                                                                          \
    Point3dParam stackTopArrayPoint;                                                                               \
    Point3dParam bottomArrayPoint;                                                                                 \
    Point3dParam reference1;                                                                                       \
    Point3dParam reference2;                                                                                       \
    Point3dParam worldReference1;                                                                                  \
    Point3dParam worldReference2;                                                                                  \
    Point3dParam twoDCenterOfGravity;                                                                              \
    Point3dParam hangingPoint;                                                                                     \
    Point3dParam oneBracket;                                                                                       \
    FlagType isNull;

/* The trailing boxes are a C flexible array member; C++ compilers accept it
   as an extension with the same layout, which is all a C++ host needs. */
#if defined(__cplusplus) && defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

typedef struct YArrayParam
{
    OCA_ARRAY_PARAM_FIELDS(YArrayParamFlag)
    BoxParam boxes[];
} YArrayParam;

typedef struct SubParam
{
    OCA_ARRAY_PARAM_FIELDS(SubParamFlag)
    BoxParam boxes[];
} SubParam;

#if defined(__cplusplus) && defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

typedef struct PointParamFlag
{
    int name;
    int groupName;
    int cabinetType;
    int frameName;
    int installationType;
    int activated;
    int polarity;
    int mainGain;
    int mainDelay;
    int centerOfGravity;
    int refAxis;
    int refLoc;
    int reference1;
    int reference2;
    int worldReference1;
    int worldReference2;
    int bottomLinePoint;
} PointParamFlag;

/* A point source: exactly one box, embedded. */
typedef struct PointParam
{
    char* name;
    char* groupName;
    char* cabinetType;
    char* frameName;
    char* installationType;
    int activated;
    int polarity;
    float mainGain;
    float mainDelay;
    Point3dParam centerOfGravity;
    RefAxisParam refAxis;
    RefLocParam refLoc;
    Point3dParam reference1;
    Point3dParam reference2;
    Point3dParam worldReference1;
    Point3dParam worldReference2;
    Point3dParam bottomLinePoint;
    PointParamFlag isNull;
    BoxParam box;
} PointParam;

/* The patch of one channel of a power-distribution unit. */
typedef struct PdsPatchParam
{
    int channelID;
    char* groupName;
    char* cabinetName;
    int boxIdx;
} PdsPatchParam;

/* -- Line-array and subwoofer-array fields, named by text -- */

OCA_CONTROLLER_API void setYArrayStr(const char* deviceName, const char* paramName, const char* paramValue);
OCA_CONTROLLER_API void setYArrayBool(const char* deviceName, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setYArrayFlt(const char* deviceName, const char* paramName, float paramValue);
OCA_CONTROLLER_API void setYArrayInt(const char* deviceName, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setYArrayPoint(const char* deviceName, const char* paramName, const float* paramValue);
OCA_CONTROLLER_API void setYArrayRefAxis(const char* deviceName, const char* raName, const char* linkedWith,
                                         int iIsLinked, int iIsCentered, const float* fltList);
OCA_CONTROLLER_API void setYArrayRefLoc(const char* deviceName, const float* fltList);
OCA_CONTROLLER_API int getYArrayStr(const char* deviceName, const char* paramName, char** paramValue);
OCA_CONTROLLER_API int getYArrayBool(const char* deviceName, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getYArrayFlt(const char* deviceName, const char* paramName, float* paramValue);
OCA_CONTROLLER_API int getYArrayInt(const char* deviceName, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getYArrayPoint(const char* deviceName, const char* paramName, float* paramValue);
/* raName and linkedWith get a 100-byte buffer each; boolList two flags. */
OCA_CONTROLLER_API int getYArrayRefAxis(const char* deviceName, char** raName, char** linkedWith, int* boolList,
                                        float* fltList);
OCA_CONTROLLER_API int getYArrayRefLoc(const char* deviceName, float* fltList);
OCA_CONTROLLER_API int getYArrayNumBoxes(const char* deviceName, int* iList);

OCA_CONTROLLER_API void setSubStr(const char* deviceName, const char* paramName, const char* paramValue);
OCA_CONTROLLER_API void setSubBool(const char* deviceName, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setSubFlt(const char* deviceName, const char* paramName, float paramValue);
OCA_CONTROLLER_API void setSubInt(const char* deviceName, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setSubPoint(const char* deviceName, const char* paramName, const float* paramValue);
OCA_CONTROLLER_API void setSubRefAxis(const char* deviceName, const char* raName, const char* linkedWith,
                                      int iIsLinked, int iIsCentered, const float* fltList);
OCA_CONTROLLER_API void setSubRefLoc(const char* deviceName, const float* fltList);
OCA_CONTROLLER_API int getSubStr(const char* deviceName, const char* paramName, char** paramValue);
OCA_CONTROLLER_API int getSubBool(const char* deviceName, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getSubFlt(const char* deviceName, const char* paramName, float* paramValue);
OCA_CONTROLLER_API int getSubInt(const char* deviceName, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getSubPoint(const char* deviceName, const char* paramName, float* paramValue);
OCA_CONTROLLER_API int getSubRefAxis(const char* deviceName, char** raName, char** linkedWith, int* boolList,
                                     float* fltList);
OCA_CONTROLLER_API int getSubRefLoc(const char* deviceName, float* fltList);
OCA_CONTROLLER_API int getSubNumBoxes(const char* deviceName, int* iList);

/* -- Fields of one box, by box index (sent as given) and field name -- */

OCA_CONTROLLER_API void setYArrayBoxStr(const char* deviceName, int boxIdx, const char* paramName,
                                        const char* paramValue);
OCA_CONTROLLER_API void setYArrayBoxInt(const char* deviceName, int boxIdx, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setYArrayBoxBool(const char* deviceName, int boxIdx, const char* paramName, int paramValue);
/* Prints its outcome on standard output; setSubBoxFlt does not. */
OCA_CONTROLLER_API void setYArrayBoxFlt(const char* deviceName, int boxIdx, const char* paramName, float paramValue);
OCA_CONTROLLER_API void setYArrayBoxPoint(const char* deviceName, int boxIdx, const char* paramName,
                                          const float* paramValue);
OCA_CONTROLLER_API void setYArrayBoxAngle(const char* deviceName, int boxIdx, const float* paramValue);
OCA_CONTROLLER_API int getYArrayBoxStr(const char* deviceName, int boxIdx, const char* paramName, char** paramValue);
OCA_CONTROLLER_API int getYArrayBoxInt(const char* deviceName, int boxIdx, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getYArrayBoxBool(const char* deviceName, int boxIdx, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getYArrayBoxFlt(const char* deviceName, int boxIdx, const char* paramName, float* paramValue);
OCA_CONTROLLER_API int getYArrayBoxPoint(const char* deviceName, int boxIdx, const char* paramName,
                                         float* paramValue);
OCA_CONTROLLER_API int getYArrayBoxAngle(const char* deviceName, int boxIdx, float* paramValue);

OCA_CONTROLLER_API void setSubBoxStr(const char* deviceName, int boxIdx, const char* paramName,
                                     const char* paramValue);
OCA_CONTROLLER_API void setSubBoxInt(const char* deviceName, int boxIdx, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setSubBoxBool(const char* deviceName, int boxIdx, const char* paramName, int paramValue);
OCA_CONTROLLER_API void setSubBoxFlt(const char* deviceName, int boxIdx, const char* paramName, float paramValue);
OCA_CONTROLLER_API void setSubBoxPoint(const char* deviceName, int boxIdx, const char* paramName,
                                       const float* paramValue);
OCA_CONTROLLER_API void setSubBoxAngle(const char* deviceName, int boxIdx, const float* paramValue);
OCA_CONTROLLER_API int getSubBoxStr(const char* deviceName, int boxIdx, const char* paramName, char** paramValue);
OCA_CONTROLLER_API int getSubBoxInt(const char* deviceName, int boxIdx, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getSubBoxBool(const char* deviceName, int boxIdx, const char* paramName, int* paramValue);
OCA_CONTROLLER_API int getSubBoxFlt(const char* deviceName, int boxIdx, const char* paramName, float* paramValue);
OCA_CONTROLLER_API int getSubBoxPoint(const char* deviceName, int boxIdx, const char* paramName, float* paramValue);
OCA_CONTROLLER_API int getSubBoxAngle(const char* deviceName, int boxIdx, float* paramValue);

/* A text field of the point source's single box (no box index). */
OCA_CONTROLLER_API void setPointBoxStr(const char* deviceName, const char* paramName, const char* paramValue);

/* -- Cabinet type, box index, preset version, clearing of boxes -- */

/* 50-byte buffer. */
OCA_CONTROLLER_API int getCabinetType(const char* deviceName, char** cabinetType);
OCA_CONTROLLER_API void setBoxIdx(const char* deviceName, int boxIdx);
OCA_CONTROLLER_API int getBoxIdx(const char* deviceName, int* vals);
OCA_CONTROLLER_API void setPresetVersion(const char* deviceName, const char* versionNum);
/* 100-byte buffer. */
OCA_CONTROLLER_API int getPresetVersion(const char* deviceName, char** versionNumber);
OCA_CONTROLLER_API void clearYArrayBoxes(const char* deviceName);
OCA_CONTROLLER_API void clearSubBoxes(const char* deviceName);

/* -- PDS channel patch -- */

OCA_CONTROLLER_API void setPdsPatchInfo(const char* deviceName, int channelID, const char* groupName,
                                        const char* cabinetName, int boxIdx);
OCA_CONTROLLER_API void removePdsPatchInfo(const char* deviceName, int channelName);
/* On 1, param holds the device's patch (its channel ID may differ from the
   one asked for); groupName and cabinetName are new heap texts of exactly
   their length plus one, released with clearPointer. On 0 param is
   untouched and nothing is to be released. */
OCA_CONTROLLER_API int getPDSpatchInfo(const char* deviceName, int channelID, PdsPatchParam* param);

/* -- Whole records: a line array, a subwoofer array, a point source -- */

/* The setters store the whole record, boxes included, in one command and
   report nothing. A flag counts as set only when it is 1. A set flag of a
   name text, of the centre of gravity, of a point of the record or of a
   box's text, point or angle sends that field's default and names it in the
   record's (or the box's) null flags; the field itself is then not read and
   may be NULL. Every other field is sent as it is, whatever its flag; a NULL
   text that is read is sent as the empty text, and so is linkedWith when
   linkedWithIsNull is not 0. The boxes are the numBoxes entries of boxes
   (none when numBoxes is 0 or below); a numBoxes above 65535 sends nothing. */
OCA_CONTROLLER_API void setYArray(const char* deviceName, const YArrayParam* param);
OCA_CONTROLLER_API void setSub(const char* deviceName, const SubParam* param);
OCA_CONTROLLER_API void setPoint(const char* deviceName, const PointParam* param);

/* The getters fill the whole record on 1; on 0 the record is untouched and
   nothing is to be released. Flags are only ever set (to 1), for each field
   the device reports as null; set them all to 0 first to learn exactly what
   the device reports. Every text field, also those of each box, receives a
   new heap text of exactly its length plus one, whatever its flag: release
   each with clearPointer (8 texts plus 4 per box; 11 for a point source).

   The array getters need room for the device's boxes: numBoxes on entry
   tells how many BoxParam entries follow the record (0 or below: none).
   Set it from getYArrayNumBoxes or getSubNumBoxes first and allocate the
   record with that many entries. When the device holds more boxes than
   that, the getter returns 0 and writes nothing; otherwise numBoxes becomes
   the device's count and entries 0 to numBoxes - 1 are filled. */
OCA_CONTROLLER_API int getYArray(const char* deviceName, YArrayParam* param);
OCA_CONTROLLER_API int getSub(const char* deviceName, SubParam* param);
OCA_CONTROLLER_API int getPoint(const char* deviceName, PointParam* param);

/* ==== End of array and cabinet metadata ==== */

#ifdef __cplusplus
}
#endif

#endif /* OCA_CONTROLLER_H */
