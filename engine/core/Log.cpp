/*
 * Sends each log line to the active capture or to stderr, with Info, Warning and Error all going
 * through Write. Captures form a stack through g_capture and previous_, so they must be destroyed
 * in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        if (!g_capture->echo_) return;
    }
    // The text need not end in a zero, so its length is passed too.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

LogCapture::LogCapture(bool echo) : previous_(g_capture), echo_(echo) { g_capture = this; }

LogCapture::~LogCapture() { g_capture = previous_; }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

} // namespace engine
