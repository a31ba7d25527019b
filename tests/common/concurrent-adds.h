// Programs adding papers to the user's custom paper list at the same time,
// each add a read, a change and a write under the list's lock. An add whose
// wait for the lock gave up while another program held it wrote nothing
// and is made again, as the user would, however often the machine's load
// makes that happen; an add that cannot have the lock at all, or whose
// write under the lock failed, ends its program at once with the reason.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "environment-helpers.h"

namespace lumora_test {

// How one add went.
struct LockedAdd {
    // Why the lock was not had (PDFileLock::Error), 0 when it was.
    int lockError = 0;
    // The list was written under the lock.
    bool written = false;
};

// The error's name and text, such as "ENOLCK (No locks available)".
inline std::string ErrnoText(int error) {
    const char* name = ::strerrorname_np(error);
    return (name != nullptr ? std::string(name) : "error " + std::to_string(error)) + " (" + std::strerror(error) +
           ")";
}

// What the programs did.
struct ConcurrentAdds {
    // The names whose add reported success.
    std::set<std::string> added;
    // What ended a program early, one line each; empty when all were made.
    std::string failures;
};

// Starts one program per prefix; each adds count papers named prefix + i
// (i from 0) through add, in order. The programs begin their adds together,
// on one start signal given once every one of them runs: one started early
// on a busy machine could otherwise make all its adds before the next one
// begins, and a lock that locks nothing would lose no paper. Only a hang (a
// holder stuck with the lock, an add that never gets it) meets the
// programs' alarm.
inline ConcurrentAdds AddInProgramsAtOnce(const std::vector<std::string>& prefixes, int count,
                                          const std::function<LockedAdd(const std::string& name)>& add) {
    ConcurrentAdds result;
    std::vector<std::pair<pid_t, int>> programs;  // process, read end of its report
    // The start signal: the end of this pipe, which comes once the last
    // holder of its write end, this process or a program, has closed it.
    // Every program closes its copy as it starts, so it comes only when all
    // of them run, and to all of them at once.
    int start[2];
    if (::pipe(start) != 0) {
        result.failures += "no start signal: " + ErrnoText(errno) + "\n";
        return result;
    }
    std::fflush(nullptr);
    for (const std::string& prefix : prefixes) {
        int channel[2];
        if (::pipe(channel) != 0) {
            result.failures += prefix + "program: no pipe: " + ErrnoText(errno) + "\n";
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            ::close(start[1]);
            ::alarm(300);
            char none;
            while (::read(start[0], &none, 1) < 0 && errno == EINTR) {
            }
            ::close(start[0]);
            // The report: the adds made, then what ended the program early.
            int made = 0;
            int waitsGivenUp = 0;
            std::string failure;
            while (made < count && failure.empty()) {
                const std::string name = prefix + std::to_string(made);
                const LockedAdd outcome = add(name);
                if (outcome.lockError == EWOULDBLOCK) {
                    ++waitsGivenUp;
                } else if (outcome.lockError != 0) {
                    failure = "the lock for \"" + name + "\" cannot be had: " + ErrnoText(outcome.lockError);
                } else if (!outcome.written) {
                    failure = "the add of \"" + name + "\" held the lock but the list was not written";
                } else {
                    ++made;
                }
            }
            if (waitsGivenUp > 0) {
                std::fprintf(stderr, "%sprogram: %d adds gave up waiting for the lock and were made again\n",
                             prefix.c_str(), waitsGivenUp);
            }
            const std::string report = std::to_string(made) + "\n" + failure;
            ::_exit(::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 1);
        }
        ::close(channel[1]);
        if (child < 0) {
            result.failures += prefix + "program: no process: " + ErrnoText(errno) + "\n";
            ::close(channel[0]);
            break;
        }
        programs.emplace_back(child, channel[0]);
    }
    ::close(start[1]);
    ::close(start[0]);
    for (size_t p = 0; p < programs.size(); ++p) {
        const std::string& prefix = prefixes[p];
        const std::string report = ReadAll(programs[p].second);
        ::close(programs[p].second);
        int status = 0;
        if (::waitpid(programs[p].first, &status, 0) != programs[p].first) {
            result.failures += prefix + "program: not waited for: " + ErrnoText(errno) + "\n";
            continue;
        }
        if (WIFSIGNALED(status)) {
            result.failures += prefix + "program: ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                               ::strsignal(WTERMSIG(status)) + ")\n";
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            result.failures += prefix + "program: ended with status " + std::to_string(status) + "\n";
        }
        const size_t line = report.find('\n');
        if (line == std::string::npos) {
            continue;
        }
        const int made = std::atoi(report.substr(0, line).c_str());
        for (int i = 0; i < made; ++i) {
            result.added.insert(prefix + std::to_string(i));
        }
        if (line + 1 < report.size()) {
            result.failures += prefix + "program: " + report.substr(line + 1) + "\n";
        }
    }
    return result;
}

// The names of expected missing from stored, each quoted.
inline std::string MissingNames(const std::set<std::string>& expected, const std::set<std::string>& stored) {
    std::string missing;
    for (const std::string& name : expected) {
        if (stored.count(name) == 0) {
            missing += (missing.empty() ? "\"" : " \"") + name + "\"";
        }
    }
    return missing;
}

}  // namespace lumora_test
