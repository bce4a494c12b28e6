/*
 * Splits printed text into lines and picks those that start with a level's tag; At and IsGameLine
 * both decide through IsAt, so the tag's format is written once.
 */
#include "tests/app/GameLog.h"

#include <sstream>

namespace app_test {

std::vector<std::string> GameLog::Lines(const std::string& printed) {
    std::vector<std::string> lines;
    std::istringstream in(printed);
    // A last line without a newline still counts, and a final newline adds no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> GameLog::At(const std::string& printed, std::initializer_list<engine::LogLevel> levels) {
    std::vector<std::string> lines;
    for (std::string& line : Lines(printed))
        for (engine::LogLevel level : levels)
            if (IsAt(line, level)) {
                lines.push_back(std::move(line));
                // The line has been moved from, so it must not be tested against further levels.
                break;
            }
    return lines;
}

bool GameLog::IsGameLine(const std::string& line) {
    for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        if (IsAt(line, level)) return true;
    return false;
}

bool GameLog::IsAt(const std::string& line, engine::LogLevel level) {
    return line.starts_with(std::string("[") + engine::Log::LevelName(level) + "] ");
}

} // namespace app_test
