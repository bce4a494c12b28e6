/*
 * Spawns the game with its stdout and stderr on two pipes, gathers both into result_ and then
 * reaps the process. The constructor sets pid_ and the read ends; Wait calls Pump until both pipes
 * are closed, then sets done_, after which Wait only repeats the stored result and Kill sends
 * nothing. The destructor ends and reaps a game that was not waited for.
 */
#include "tests/app/GameProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app_test {

namespace {

std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        size_t eq = entry.find('=');
        // Only the first '=' splits, so A=b=c keeps the value b=c.
        if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : all) out.push_back(name + "=" + value);
    return out;
}

} // namespace

const char* GameProcess::Path() { return RESTAURANT_EXECUTABLE; }

GameProcess::GameProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    int out[2], err[2];
    // Close-on-exec keeps these ends out of spawned programs; the child is left with the copies
    // that dup2 makes as 1 and 2.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]), close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> argStrings{Path()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = Environment(env);
    std::vector<char*> argv, envp;
    // argv and envp point into these strings, so the string lists must stay unchanged until
    // posix_spawn has returned.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, Path(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would not report end of file and Wait's loop would
    // not finish.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !done_) {
        Kill();
        Wait(10);
    }
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

void GameProcess::Kill(int signal) {
    if (pid_ > 0 && !done_) ::kill(pid_, signal);
}

// Reads what is waiting on the two pipes, waiting at most `timeoutMs` for the first byte.
void GameProcess::Pump(int timeoutMs) {
    // poll skips negative descriptors, so a pipe already closed can stay in the array.
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
        // A closed pipe may report POLLHUP without POLLIN; the read then returns 0, and the
        // descriptor is closed and marked -1.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            (i == 0 ? result_.out : result_.err).append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            close(fds[i].fd);
            (i == 0 ? outFd_ : errFd_) = -1;
        }
    }
}

GameProcess::Result GameProcess::Wait(double timeoutSeconds) {
    if (pid_ <= 0 || done_) return result_;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Output is drained before waitpid, because a game blocked on a full pipe would not exit.
    while (outFd_ >= 0 || errFd_ >= 0) {
        if (std::chrono::steady_clock::now() > until) {
            result_.timedOut = true;
            ::kill(pid_, SIGKILL);
            // Pushes the deadline out of reach, so the kill is sent once and the loop goes on to
            // read what is left.
            until = std::chrono::steady_clock::time_point::max();
        }
        Pump(50);
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 2 gives 2; an end by SIGKILL, signal 9, gives 137.
    result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    done_ = true;
    return result_;
}

GameProcess::Result GameProcess::Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                                     double timeoutSeconds) {
    GameProcess game(args, env);
    return game.Wait(timeoutSeconds);
}

} // namespace app_test
