/*
 * Writes the controller log and the framework log, and forwards lines to the host's log callback.
 * Text passes through OneLogLine so that inner line breaks cannot split an entry. clearLogFile and
 * printToLogFile share one mutex, while LogInternal writes its own file without it. Each write
 * reopens and closes its file, so nothing stays open between calls.
 */
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "common/Utilities/UniqueFile.h"
#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

const char* const CONTROLLER_LOG_FILE = "C:/ZodarevudUvev/OcaController.log";
const char* const FRAMEWORK_LOG_FILE = "C:/ZodarevudUvev/OcaLog.log";

namespace
{
// Appends from several threads stay whole lines.
std::mutex gs_controllerLogMutex;

// Opens, writes and closes; every failure is dropped: the directory may
// simply not exist, and logging never reports to its caller.
void WriteFile(const char* path, const char* mode, const std::string& bytes)
{
    UniqueFile file(std::fopen(path, mode));
    if (file && !bytes.empty())
    {
        static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), file.get()));
    }
}

bool IsLineBreak(char c)
{
    return ('\r' == c) || ('\n' == c);
}
} // namespace

// Trailing breaks are kept and only the earlier ones become blanks: "a\nb\r\n" stops end at 3,
// blanks index 1 and returns "a b\r\n".
std::string OneLogLine(const std::string& text)
{
    std::string line(text);
    std::size_t end(line.size());
    while ((end > 0) && IsLineBreak(line[end - 1]))
    {
        --end;
    }
    for (std::size_t i(0); i < end; ++i)
    {
        if (IsLineBreak(line[i]))
        {
            line[i] = ' ';
        }
    }
    return line;
}

void clearLogFile()
{
    std::lock_guard<std::mutex> lock(gs_controllerLogMutex);
    WriteFile(CONTROLLER_LOG_FILE, "wb", "\n");
}

void printToLogFile(const char* msg)
{
    std::string line(OneLogLine(GetControllerName().GetString()));
    // OneLogLine kept the name's trailing breaks, so this pass blanks them too, keeping name and
    // message on one line.
    for (char& c : line)
    {
        if (IsLineBreak(c))
        {
            c = ' ';
        }
    }
    line += ' ';
    line += OneLogLine((nullptr == msg) ? "" : msg);
    line += '\n';
    // Only the file write is guarded; the line is built before the lock is taken.
    std::lock_guard<std::mutex> lock(gs_controllerLogMutex);
    WriteFile(CONTROLLER_LOG_FILE, "ab", line);
}

void sendToJdkLog(const char* message, int level)
{
    // The slot is read once, so a concurrent setter cannot clear it between the null check and the
    // call.
    const OcaLogCB callback(loggerPtr.load());
    if (nullptr != callback)
    {
        callback(message, level);
    }
}

void PrintAndLog(const std::string& text, const std::string& logText)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    printToLogFile(logText.c_str());
}

void AnnounceStep(const std::string& text)
{
    PrintAndLog("\n" + text, text);
}

void QuentaControllerLogger::LogInternal(UINT8 logLevel, const std::string& message)
{
    const std::string line(OneLogLine(message));
    std::printf("%2d:%s\n", static_cast<int>(logLevel), line.c_str());
    WriteFile(FRAMEWORK_LOG_FILE, "ab", std::to_string(static_cast<int>(logLevel)) + " " + line + "\n");
}
