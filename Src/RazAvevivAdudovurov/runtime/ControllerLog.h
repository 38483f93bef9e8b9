#ifndef RAZAVEVIVADUDOVUROV_CONTROLLERLOG_H
#define RAZAVEVIVADUDOVUROV_CONTROLLERLOG_H

#include <string>

#include "common/HostInterface/OCA/OCF/IOcfLog.h"

// The controller log: one line per exported-function entry and exit and
// per start or stop step, each prefixed by this controller's name.
extern const char* const CONTROLLER_LOG_FILE;
// The framework log: every message of the stack's logger that is kept.
extern const char* const FRAMEWORK_LOG_FILE;

// Empties the controller log and writes one empty line.
void clearLogFile();
// Appends "<controllerName> <msg>\n" as one whole line. A file that cannot
// be opened or written is skipped silently.
void printToLogFile(const char* msg);
// Hands a line to the host's log callback, if it registered one.
void sendToJdkLog(const char* message, int level);

// Writes text to standard output (flushed) and logText to the controller log.
void PrintAndLog(const std::string& text, const std::string& logText);
// "\n<text>" on standard output (flushed) and "<text>" in the controller log.
void AnnounceStep(const std::string& text);

// Line breaks inside a text (not the ones that end it) become blanks, so
// that text from the network cannot forge log lines.
std::string OneLogLine(const std::string& text);

// Sink of the framework logger: prints each kept line on standard output as
// "%2d:%s" and appends "<level> <line>" to the framework log.
class QuentaControllerLogger : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(UINT8 logLevel, const std::string& message) override;
};

#endif // RAZAVEVIVADUDOVUROV_CONTROLLERLOG_H
