// Runs a check in a child process, so that a request that hangs or grows
// without bound is stopped instead of taking the test run with it, and
// reports how much memory the check needed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace stand_in {

// A "VmRSS:"-like field of /proc/PID/status in KiB; -1 when unreadable.
inline long StatusKiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, std::strlen(field), field) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

struct ChildOutcome {
    bool ended = false;     // the check returned before the time limit
    bool passed = false;    // and returned true
    bool grew = false;      // stopped for holding more than the memory limit
    long growthKiB = 0;     // peak resident memory above the child's start
    double seconds = 0;
};

// The child is killed after limit, or as soon as its resident memory
// exceeds what it started with by growLimitKiB.
inline ChildOutcome RunInChild(const std::function<bool()>& check, std::chrono::seconds limit,
                               long growLimitKiB = 512 * 1024)
{
    ChildOutcome outcome;
    int channel[2];
    if (pipe(channel) != 0)
        return outcome;
    const auto start = std::chrono::steady_clock::now();
    const long parentKiB = StatusKiB(getpid(), "VmRSS:");
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        // A forked process's peak starts at what it holds after the fork.
        const long before = StatusKiB(getpid(), "VmRSS:");
        const bool passed = check();
        const long report[2] = {passed ? 1 : 0, StatusKiB(getpid(), "VmHWM:") - before};
        const ssize_t written = write(channel[1], report, sizeof report);
        _exit(written == sizeof report ? 0 : 1);
    }
    close(channel[1]);
    if (pid < 0) {
        close(channel[0]);
        return outcome;
    }
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            outcome.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        if (StatusKiB(pid, "VmRSS:") > parentKiB + growLimitKiB)
            outcome.grew = true;
        if (outcome.grew || std::chrono::steady_clock::now() - start > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long report[2] = {0, 0};
    if (outcome.ended && read(channel[0], report, sizeof report) == sizeof report) {
        outcome.passed = report[0] == 1;
        outcome.growthKiB = report[1];
    }
    close(channel[0]);
    return outcome;
}

}  // namespace stand_in
