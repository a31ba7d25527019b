// Test helpers that set up what a user's machine provides: environment
// variables, a temporary home folder, and child processes for values a
// process computes only once.
#pragma once

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <functional>
#include <map>
#include <string.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lumora_test {

// The variables that decide the user's language, locale and home.
inline const std::vector<std::string>& LocaleVariables() {
    static const std::vector<std::string> names = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_MEASUREMENT",
                                                   "LANG",     "HOME"};
    return names;
}

using Variables = std::vector<std::pair<std::string, std::string>>;

// Sets variables for the life of the object and restores the old values.
class ScopedEnvironment {
public:
    // Clears the locale variables and HOME, then sets the given ones.
    explicit ScopedEnvironment(const Variables& variables) {
        for (const std::string& name : LocaleVariables()) {
            Remember(name);
            ::unsetenv(name.c_str());
        }
        for (const auto& variable : variables) {
            Remember(variable.first);
            ::setenv(variable.first.c_str(), variable.second.c_str(), 1);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& saved : m_saved) {
            if (saved.second.first) {
                ::setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            } else {
                ::unsetenv(saved.first.c_str());
            }
        }
    }

private:
    void Remember(const std::string& name) {
        if (m_saved.count(name) == 0) {
            const char* value = std::getenv(name.c_str());
            m_saved[name] = {value != nullptr, value != nullptr ? value : ""};
        }
    }
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};

// Everything a pipe delivers until its writer closes it.
inline std::string ReadAll(int fd) {
    std::string result;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<size_t>(got));
    }
    return result;
}

// Runs body in a child process with the locale variables and HOME cleared
// and the given variables set, and returns the text the body returned; a
// child that does not end normally gives "<child failed>". The child is a
// copy of this process: values the code computes once per process and has
// computed already stay as they are; RunInFreshProcess starts without them.
inline std::string RunInChild(const Variables& variables, const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "<child failed>";
    }
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ScopedEnvironment environment(variables);
        std::string result = body();
        size_t done = 0;
        while (done < result.size()) {
            ssize_t written = ::write(channel[1], result.data() + done, result.size() - done);
            if (written <= 0) {
                ::_exit(2);
            }
            done += static_cast<size_t>(written);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result = ReadAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "<child failed>";
    }
    return result;
}

// Runs body in a new start of this test program, with the locale variables
// and HOME cleared and the given variables set, and returns the text the
// body returned ("<child failed>" when it gave none). Unlike RunInChild the
// new process inherits nothing computed so far: values kept once per process
// are computed afresh.
//
// The program is started again with a filter for the current test alone.
// There the test runs from its start up to the same call of
// RunInFreshProcess, which runs the body and sends its text back; the other
// calls of that test return "" without running anything. A test that calls
// RunInFreshProcess more than once must not stop (ASSERT) on the result of
// an earlier call.
inline std::string RunInFreshProcess(const Variables& variables, const std::function<std::string()>& body) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    static std::map<std::string, int> calls;
    const int call = ++calls[name];

    if (const char* wanted = std::getenv("LUMORA_FRESH_CALL")) {
        if (std::atoi(wanted) != call) {
            return "";
        }
        ScopedEnvironment environment(variables);
        std::string result = "result:" + body();
        int fd = std::atoi(std::getenv("LUMORA_FRESH_FD"));
        for (size_t done = 0; done < result.size();) {
            ssize_t written = ::write(fd, result.data() + done, result.size() - done);
            if (written <= 0) {
                break;
            }
            done += static_cast<size_t>(written);
        }
        ::close(fd);
        return "";
    }

    int channel[2];
    if (::pipe(channel) != 0) {
        return "<child failed>";
    }
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ScopedEnvironment environment(variables);
        ::setenv("LUMORA_FRESH_CALL", std::to_string(call).c_str(), 1);
        ::setenv("LUMORA_FRESH_FD", std::to_string(channel[1]).c_str(), 1);
        std::string filter = "--gtest_filter=" + name;
        FILE* quiet = std::freopen("/dev/null", "w", stdout);
        (void)quiet;
        ::execl("/proc/self/exe", "fresh-process", filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    std::string result = ReadAll(channel[0]);
    ::close(channel[0]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
    }
    return result.compare(0, 7, "result:") == 0 ? result.substr(7) : "<child failed>";
}

// A new empty folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        char pattern[] = "/tmp/lumora-test.XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_path = made != nullptr ? made : "";
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        if (!m_path.empty()) {
            ::nftw(m_path.c_str(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); },
                   16, FTW_DEPTH | FTW_PHYS);
        }
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Points LUMORA_SITE_SETTINGS at a settings file in a folder of the test's
// own for the life of the object, and puts the old value back. The file is
// readable by its owner only, as the driver requires, unless a test asks
// for another mode.
class ScopedSiteSettings {
public:
    ScopedSiteSettings() {
        const char* old = std::getenv("LUMORA_SITE_SETTINGS");
        m_hadOld = old != nullptr;
        m_old = old != nullptr ? old : "";
        PointAt(Path());
    }
    explicit ScopedSiteSettings(const std::string& content, mode_t mode = 0600) : ScopedSiteSettings() {
        Write(content, mode);
    }
    ScopedSiteSettings(const ScopedSiteSettings&) = delete;
    ScopedSiteSettings& operator=(const ScopedSiteSettings&) = delete;
    ~ScopedSiteSettings() {
        if (m_hadOld) {
            ::setenv("LUMORA_SITE_SETTINGS", m_old.c_str(), 1);
        } else {
            ::unsetenv("LUMORA_SITE_SETTINGS");
        }
    }

    void Write(const std::string& content, mode_t mode = 0600) {
        std::ofstream(Path(), std::ios::binary | std::ios::trunc) << content;
        ::chmod(Path().c_str(), mode);
    }
    void PointAt(const std::string& path) { ::setenv("LUMORA_SITE_SETTINGS", path.c_str(), 1); }

    const std::string& Folder() const { return m_folder.Path(); }
    std::string Path() const { return m_folder.Path() + "/site.conf"; }

private:
    TemporaryFolder m_folder;
    std::string m_old;
    bool m_hadOld = false;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

inline bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The names in a folder, without "." and "..".
inline std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(folder);
    }
    return names;
}

// A file the calling thread cannot read, as another user's file of mode
// 0600 is for a user, also when the tests run as root: the file's mode is
// 0000 for the life of the object, and the thread's power to pass over file
// modes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) is set aside meanwhile, so
// that opening it fails for real (EACCES). Other threads keep theirs; the
// mode and the thread's powers are put back at the end.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path) : m_path(path) {
        struct stat status {};
        m_mode = ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0600;
        ::chmod(path.c_str(), 0);
        m_held = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (m_held) {
            __user_cap_data_struct without[2] = {m_saved[0], m_saved[1]};
            without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            ::syscall(SYS_capset, &m_header, without);
        }
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    ~UnreadableFile() {
        if (m_held) {
            ::syscall(SYS_capset, &m_header, m_saved);
        }
        ::chmod(m_path.c_str(), m_mode);
    }

    // Whether the calling thread indeed cannot open the file.
    bool IsUnreadable() const {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
        return fd < 0 && errno == EACCES;
    }

private:
    std::string m_path;
    mode_t m_mode = 0600;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_held = false;
};

}  // namespace lumora_test
