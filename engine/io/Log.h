#pragma once
// Engine log: console, a rotating file in the data folder, and an in-memory capture for tests.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void LogLine(LogLevel level, std::string_view text);

inline void Log(std::string_view text) { LogLine(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { LogLine(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { LogLine(LogLevel::Error, text); }

template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

struct LoggedLine {
    LogLevel level;
    std::string text;
};

// Sends the log also to a rotating file (1 MiB × 3) at `path`; called once the data folder is known.
void OpenLogFile(const std::string& path);

// Text from outside the game (a server's answer, a remote setting, a downloaded link) the way a log
// line may carry it: in double quotes, printable ASCII as it is and every other byte (line ends,
// escapes, quotes, backslashes, non-ASCII) as \xNN, cut after `maxBytes` of the text with its
// full length said, so it can neither forge a line nor flood the log.
constexpr std::size_t MAX_LOGGED_OUTSIDE_BYTES = 120;
std::string Quoted(std::string_view outside, std::size_t maxBytes = MAX_LOGGED_OUTSIDE_BYTES);
// Console output can be silenced (tests, benchmarks); the capture and the file still receive lines.
void SetConsoleLogging(bool on);

// Every line logged while a capture exists is kept in it, in order. Captures may nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LoggedLine>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    friend void LogLine(LogLevel, std::string_view);
    std::vector<LoggedLine> lines;
};

}  // namespace engine
