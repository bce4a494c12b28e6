#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Debug log. Lines go to stderr with their level unless a LogCapture is active,
// in which case they are kept for the test to read.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    static const char* LevelName(LogLevel level);
};

// Collects every log line while it lives. Captures nest: the innermost one gets the lines.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Infos() const { return Texts(LogLevel::Info); }
    std::vector<std::string> Warnings() const { return Texts(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
    bool echo_ = false;
};

} // namespace engine
