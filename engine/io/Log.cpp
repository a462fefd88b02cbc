/*
 * Sends each log line to the console on stderr, to a rotating file once one is open, and to the
 * captures alive at that moment. The sinks, the console switch and the capture list are one shared
 * state behind one mutex, so lines from several threads reach them all in the same order. Captures
 * are held as plain pointers that their constructor adds and their destructor removes.
 */
#include "engine/io/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void LogLine(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.consoleOn) {
        if (!s.console) {
            s.console = std::make_shared<spdlog::logger>("nivetta", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
            s.console->set_pattern("%^[%l]%$ %v");
        }
        // The text goes in as an argument, so braces in it are printed as they stand.
        s.console->log(ToSpd(level), "{}", text);
    }
    if (s.file) s.file->log(ToSpd(level), "{}", text);
    for (LogCapture* capture : s.captures) capture->lines.push_back({level, std::string(text)});
}

void OpenLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 1024 * 1024, 3);
        s.file = std::make_shared<spdlog::logger>("nivetta-file", sink);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Info is the lowest level ToSpd gives, so every line is flushed as it is written.
        s.file->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        // Drops an earlier file's logger too. The console is used directly below because LogLine
        // would lock the mutex already held here.
        s.file.reset();
        if (s.console) s.console->error("cannot open log file {}: {}", path, e.what());
    }
}

void SetConsoleLogging(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleOn = on;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LoggedLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::ContainsError(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LoggedLine& l) {
        return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
    });
}

// The limit counts input bytes, and an escaped byte takes four characters: "abc" with a limit of 2
// gives "ab"… (3 bytes in all), the note standing outside the quotes.
std::string Quoted(std::string_view outside, std::size_t maxBytes) {
    std::string out = "\"";
    const std::size_t shown = std::min(outside.size(), maxBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(outside[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') out += static_cast<char>(c);
        else out += fmt::format("\\x{:02X}", c);
    }
    out += '"';
    if (shown < outside.size()) out += fmt::format("… ({} bytes in all)", outside.size());
    return out;
}

}  // namespace engine
