#ifndef TESTS_SUPPORT_RECORDINGLOGSINK_H
#define TESTS_SUPPORT_RECORDINGLOGSINK_H

#include <mutex>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfLog.h"

// Log sink that keeps every line it receives, so tests can check exact texts.
class RecordingLogSink : public IOcfLog::IOcfLogger
{
public:
    struct Line
    {
        UINT8 level;
        std::string text;
    };

    void LogInternal(UINT8 logLevel, const std::string& message) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    // Whether some line ends with the given text (the part after "file(line) ").
    bool HasMessage(const std::string& text) const;
    // Whether some line contains the given text anywhere.
    bool Contains(const std::string& text) const;
    std::size_t Count() const;
    void Clear();

    // The message part of a line: everything after the first ") ".
    static std::string MessageOf(const std::string& line);

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

#endif
