/*
 * Keeps every log line with its level under one mutex, so lines logged from any thread can be
 * copied out, searched or cleared by the test.
 */
#include "support/RecordingLogSink.h"

void RecordingLogSink::LogInternal(UINT8 logLevel, const std::string& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(Line{logLevel, message});
}

std::vector<RecordingLogSink::Line> RecordingLogSink::Lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller reads it without holding the lock.
    return m_lines;
}

std::vector<std::string> RecordingLogSink::Texts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> texts;
    for (const Line& line : m_lines)
    {
        texts.push_back(line.text);
    }
    return texts;
}

bool RecordingLogSink::HasMessage(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Line& line : m_lines)
    {
        // An exact match on the message part only: "a.cpp(12) done" matches "done" but not "one".
        if (MessageOf(line.text) == text)
        {
            return true;
        }
    }
    return false;
}

bool RecordingLogSink::Contains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Line& line : m_lines)
    {
        // A substring match on the whole line, file prefix included.
        if (std::string::npos != line.text.find(text))
        {
            return true;
        }
    }
    return false;
}

std::size_t RecordingLogSink::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines.size();
}

void RecordingLogSink::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

std::string RecordingLogSink::MessageOf(const std::string& line)
{
    // Only the first ") " splits, so later parentheses stay in the message; a line without one is
    // returned whole.
    std::string::size_type pos = line.find(") ");
    return (std::string::npos == pos) ? line : line.substr(pos + 2);
}
