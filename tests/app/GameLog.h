#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app_test {

// What the game wrote through engine::Log on stderr: one "[level] text" line each.
class GameLog {
public:
    // Every line of what the process printed, the game's own and any other.
    static std::vector<std::string> Lines(const std::string& printed);
    // The game's lines at one of `levels`, in the order printed, prefix included.
    static std::vector<std::string> At(const std::string& printed, std::initializer_list<engine::LogLevel> levels);
    // Whether engine::Log wrote the line, at any level.
    static bool IsGameLine(const std::string& line);
    static bool IsAt(const std::string& line, engine::LogLevel level);
};

} // namespace app_test
