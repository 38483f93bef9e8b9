#include "ControllerTestSupport.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <type_traits>

ScenarioDirectory::ScenarioDirectory(bool withLogFolder) : m_previous(std::filesystem::current_path().string())
{
    if (withLogFolder)
    {
        std::filesystem::create_directories(m_directory.File("C:/ZodarevudUvev"));
    }
    std::filesystem::current_path(m_directory.Path());
}

ScenarioDirectory::~ScenarioDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

std::string ScenarioDirectory::ControllerLog() const
{
    return TemporaryDirectory::ReadFile(m_directory.File("C:/ZodarevudUvev/OcaController.log"));
}

std::string ScenarioDirectory::FrameworkLog() const
{
    return TemporaryDirectory::ReadFile(m_directory.File("C:/ZodarevudUvev/OcaLog.log"));
}

bool ScenarioDirectory::HasControllerLog() const
{
    return std::filesystem::exists(m_directory.File("C:/ZodarevudUvev/OcaController.log"));
}

namespace
{
std::mutex gs_callsMutex;
std::vector<CallbackRecorder::Call> gs_calls;

std::string AsText(const char* text)
{
    return (nullptr == text) ? "(null)" : text;
}

std::string AsText(char** text)
{
    return ((nullptr == text) || (nullptr == *text)) ? "(null)" : *text;
}

template <class T>
std::string AsText(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One recording function per callback type and name.
template <const char* Name, class Callback>
struct Recording;

template <const char* Name, class... Args>
struct Recording<Name, void (*)(Args...)>
{
    static void Call(Args... arguments)
    {
        CallbackRecorder::Add({std::this_thread::get_id(), Name, {AsText(arguments)...}});
    }
};

#define RECORDER_NAME(setter, slot, type) constexpr char gs_name_##setter[] = #setter;
OCA_CONTROLLER_CALLBACKS(RECORDER_NAME)
#undef RECORDER_NAME
constexpr char gs_name_outputLevel[] = "setOutputLevelCB";
constexpr char gs_name_outputLevelPeak[] = "setOutputLevelPeakCB";
constexpr char gs_name_outputLimiter[] = "setOutputLimiterCB";
} // namespace

void CallbackRecorder::Register()
{
#define RECORDER_REGISTER(setter, slot, type) setter(&Recording<gs_name_##setter, type>::Call);
    OCA_CONTROLLER_CALLBACKS(RECORDER_REGISTER)
#undef RECORDER_REGISTER
    for (int channel(1); channel <= 3; ++channel)
    {
        setOutputLevelCB(&Recording<gs_name_outputLevel, OutputLvlCB>::Call, channel);
        setOutputLevelPeakCB(&Recording<gs_name_outputLevelPeak, OutputLvlCB>::Call, channel);
        setOutputLimiterCB(&Recording<gs_name_outputLimiter, OutputLvlCB>::Call, channel);
    }
}

void CallbackRecorder::Unregister()
{
#define RECORDER_UNREGISTER(setter, slot, type) setter(nullptr);
    OCA_CONTROLLER_CALLBACKS(RECORDER_UNREGISTER)
#undef RECORDER_UNREGISTER
    for (int channel(1); channel <= 3; ++channel)
    {
        setOutputLevelCB(nullptr, channel);
        setOutputLevelPeakCB(nullptr, channel);
        setOutputLimiterCB(nullptr, channel);
    }
}

std::vector<CallbackRecorder::Call> CallbackRecorder::Calls()
{
    std::lock_guard<std::mutex> lock(gs_callsMutex);
    return gs_calls;
}

void CallbackRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(gs_callsMutex);
    gs_calls.clear();
}

void CallbackRecorder::Add(Call call)
{
    std::lock_guard<std::mutex> lock(gs_callsMutex);
    gs_calls.push_back(std::move(call));
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto end(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start(0);
    for (std::string::size_type end(text.find('\n')); std::string::npos != end; end = text.find('\n', start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}
