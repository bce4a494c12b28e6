#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// restaurant [--help] [--data-dir DIR] [--scene NAME] [--headless] [--frames N | --seconds S]
//            [--fixed-dt S] [--seed N] [--screenshot FILE] [--size WxH] [--dev]
// Options take their value as the next argument or after '='.
class CommandLine {
public:
    struct Options {
        std::string dataDir;
        std::string scene; // empty: the first scene of the build list
        bool headless = false;
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        float fixedDt = 1.0f / 60.0f;
        // --fixed-dt given: a windowed run steps by it too instead of by the clock (repeatable runs).
        bool fixedDtGiven = false;
        std::optional<uint32_t> seed;
        std::string screenshot;
        int width = 1280;
        int height = 720;
        bool dev = false;
    };
    struct Result {
        bool ok = false;
        bool help = false; // --help or -h: print the usage and stop
        Options options;
        std::string error; // why not ok, e.g. "--frames: expected a whole number >= 0, got 'x'"
    };

    // The arguments after the program name.
    static Result Parse(const std::vector<std::string>& args);
    static Result Parse(int argc, const char* const* argv);
    static const char* Usage();
};

} // namespace engine
