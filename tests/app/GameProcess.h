#pragma once
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app_test {

// The real `restaurant` executable, run as a player or a script would: arguments, environment,
// what it prints and how it exits.
class GameProcess {
public:
    struct Result {
        int exitCode = -1; // 128 + N when a signal N ended it; -1 when it could not be started
        std::string out, err;
        bool timedOut = false;
    };

    // Starts the game in the background with `args` (after the program name) and, on top of this
    // process's environment, `env` (an empty value removes the variable).
    GameProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Waits for the end (killing the game after `timeoutSeconds`) and gives what it printed.
    Result Wait(double timeoutSeconds = 60);
    // Sends a signal (SIGKILL by default) without waiting.
    void Kill(int signal = 9);

    // Starts, waits, and gives the result.
    static Result Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                      double timeoutSeconds = 60);
    static const char* Path();

private:
    void Pump(int timeoutMs);

    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    Result result_;
    bool done_ = false;
};

} // namespace app_test
