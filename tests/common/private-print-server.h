// A private print server for tests: a copy of cupsd on a free port of the
// loopback address, with queues of the test's own PPD files. It needs root
// and an installed cupsd (scripts/setup.sh); clients reach it through
// CUPS_SERVER and CUPS_STATEDIR, which libcups reads once per process, so
// they ask it from a child (RunInChild).
#pragma once

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "environment-helpers.h"

namespace lumora_test {

// True when this machine can run a private print server.
inline bool CanRunPrintServer() { return ::getuid() == 0 && ::access("/usr/sbin/cupsd", X_OK) == 0; }

// A cupsd of our own on a free local port, with one queue per PPD.
class PrivatePrintServer {
public:
    PrivatePrintServer() = default;
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;
    ~PrivatePrintServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Empty on success, else what went wrong.
    std::string Start() {
        const std::string run = m_folder.Path();
        ::chmod(run.c_str(), 0755);
        for (const char* sub : {"/etc", "/spool", "/spool/tmp", "/cache", "/state", "/log"}) {
            ::mkdir((run + sub).c_str(), 0755);
        }
        m_port = FreePort();
        lumora_test::WriteFile(run + "/etc/cups-files.conf",
                               "ServerRoot " + run + "/etc\nServerBin /usr/lib/cups\nRequestRoot " + run +
                                   "/spool\nTempDir " + run + "/spool/tmp\nCacheDir " + run + "/cache\nStateDir " +
                                   run + "/state\nErrorLog " + run + "/log/error_log\nAccessLog " + run +
                                   "/log/access_log\nPageLog " + run + "/log/page_log\nPrintcap " + run +
                                   "/etc/printcap\nFileDevice Yes\n");
        lumora_test::WriteFile(run + "/etc/cupsd.conf",
                               "Listen 127.0.0.1:" + std::to_string(m_port) +
                                   "\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\nDefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // A copy of the daemon is not bound by a security profile of the
        // installed one.
        if (std::system(("cp /usr/sbin/cupsd " + run + "/cupsd").c_str()) != 0) {
            return "cannot copy /usr/sbin/cupsd";
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl((run + "/cupsd").c_str(), "cupsd", "-f", "-c", (run + "/etc/cupsd.conf").c_str(), "-s",
                    (run + "/etc/cups-files.conf").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (Accepts()) {
                return "";
            }
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return "cupsd ended: see " + run + "/log/error_log";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "cupsd does not answer";
    }

    // Adds a queue with a PPD whose LanguageVersion is the given text (no
    // such line when it is empty) and one page size, A4.
    bool AddQueue(const std::string& name, const std::string& languageVersion) {
        std::string ppd = m_folder.Path() + "/" + name + ".ppd";
        lumora_test::WriteFile(ppd, std::string("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n") +
                                        (languageVersion.empty() ? "" : "*LanguageVersion: " + languageVersion + "\n") +
                                        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
                                        "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test\"\n"
                                        "*ShortNickName: \"Test\"\n*NickName: \"Test\"\n*PSVersion: \"(3010.000) 0\"\n"
                                        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
                                        "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                                        "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                                        "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n"
                                        "*ImageableArea A4/A4: \"18 36 577 806\"\n*DefaultPaperDimension: A4\n"
                                        "*PaperDimension A4/A4: \"595 842\"\n");
        return AddQueueWithPPD(name, ppd);
    }

    // Adds a queue with the PPD file at ppd.
    bool AddQueueWithPPD(const std::string& name, const std::string& ppd) {
        std::string command = "CUPS_STATEDIR=" + m_folder.Path() + "/state lpadmin -h " + Server() + " -p " + name +
                              " -E -v file:///dev/null -P " + ppd + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string StateFolder() const { return m_folder.Path() + "/state"; }

private:
    static int FreePort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

    bool Accepts() const {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return connected;
    }

    lumora_test::TemporaryFolder m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace lumora_test
