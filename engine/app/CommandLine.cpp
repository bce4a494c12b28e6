/*
 * Turns the argument list into Options, or into the first error found. Parse walks the arguments
 * once: it splits off a value given after '=', checks the name, fetches a value from the next
 * argument if needed, then hands it to WholeNumber, Number or Size, which accept a text only as a
 * whole. Those helpers also enforce or support the ranges that let Parse narrow values to the
 * option types. Options set before an error stay in the result, so read them only when ok is true.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
constexpr double kMaxSeconds = 1e9;   // some 31 years
constexpr double kMinFrameTime = 1e-6; // so kMaxSeconds is at most 1e15 frames

// The digits-only test comes first because strtoull would skip leading spaces and accept a sign,
// turning "-1" into a huge value. Twenty characters are enough for the largest 64-bit number; a
// 20-digit text beyond it is caught by ERANGE.
bool WholeNumber(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

// The character test shuts out "inf", "nan", hexadecimal and leading spaces, which strtod would
// take. Comparing the end pointer rejects leftovers: "1-2" stops after the 1 and fails.
bool Number(const std::string& s, double& out) {
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(out);
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3"
// isn't a number. Both sides must be 1..16384; w and h are written only once both have passed, so
// a bad size keeps the defaults.
bool Size(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    uint64_t a = 0, b = 0;
    if (x == std::string::npos || !WholeNumber(s.substr(0, x), 16384, a) || !WholeNumber(s.substr(x + 1), 16384, b))
        return false;
    if (a == 0 || b == 0) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
} // namespace

const char* CommandLine::Usage() {
    return "usage: restaurant [--help] [--data-dir DIR] [--scene NAME] [--headless] [--frames N | --seconds S] "
           "[--fixed-dt S] [--seed N] [--screenshot FILE] [--size WxH] [--dev]";
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    Options& o = r.options;
    auto fail = [&](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--data-dir=a=b" has the value "a=b". Names without the
        // double dash are left whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Help ends parsing at once: later arguments go unchecked, but an error before it has
        // already been returned.
        if (name == "--help" || name == "-h") {
            r.help = true;
            r.ok = true;
            return r;
        }
        bool flag = name == "--headless" || name == "--dev";
        bool known = flag || name == "--data-dir" || name == "--scene" || name == "--frames" || name == "--seconds" ||
                     name == "--fixed-dt" || name == "--seed" || name == "--screenshot" || name == "--size";
        if (!known) return fail(name.rfind("-", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'");
        if (flag) {
            if (inlineValue) return fail(name + " takes no value");
            (name == "--headless" ? o.headless : o.dev) = true;
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) return fail(name + ": missing value");
            // Taken whatever it looks like, so "--seconds -1" reaches the range check and gets its
            // message instead of "unknown option".
            value = args[++i];
        }
        auto bad = [&](const char* expected) { return fail(name + ": expected " + expected + ", got '" + value + "'"); };
        uint64_t whole = 0;
        double number = 0;
        if (name == "--data-dir" || name == "--scene" || name == "--screenshot") {
            if (value.empty()) return bad("a non-empty value");
            (name == "--data-dir" ? o.dataDir : name == "--scene" ? o.scene : o.screenshot) = value;
        } else if (name == "--frames") {
            // The limit is the largest int64_t, so the cast below can't turn negative.
            if (!WholeNumber(value, std::numeric_limits<int64_t>::max(), whole)) return bad("a whole number >= 0");
            o.frames = static_cast<int64_t>(whole);
        } else if (name == "--seconds") {
            // A headless run counts these seconds in frames of --fixed-dt: the bounds keep that count a whole number.
            if (!Number(value, number) || number < 0 || number > kMaxSeconds) return bad("a number of seconds, 0 <= S <= 1e9");
            o.seconds = number;
        } else if (name == "--fixed-dt") {
            // Stepped in single precision: the lower bound is far from rounding to a frame of no time.
            if (!Number(value, number) || number < kMinFrameTime || number > 1)
                return bad("a frame time in seconds, 1e-6 <= S <= 1");
            o.fixedDt = static_cast<float>(number);
            o.fixedDtGiven = true;
        } else if (name == "--seed") {
            if (!WholeNumber(value, std::numeric_limits<uint32_t>::max(), whole)) return bad("a whole number 0..4294967295");
            o.seed = static_cast<uint32_t>(whole);
        } else if (name == "--size") {
            if (!Size(value, o.width, o.height)) return bad("WIDTHxHEIGHT, e.g. 1280x720");
        }
    }
    // Checked after the loop so that the order of the two doesn't matter. An option given twice
    // keeps its last value.
    if (o.frames && o.seconds) return fail("--frames and --seconds exclude each other");
    r.ok = true;
    return r;
}

} // namespace engine
