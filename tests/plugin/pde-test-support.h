// A print dialog session for the tests of the extension: the host with its
// session and tickets, the extension loaded from a test bundle (which
// settings dialog library it holds decides the bundle), and the call log of
// the test libraries.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "CFString.h"
#include "print-dialog-host.h"

namespace pde_test {

inline std::string Bundle(const std::string& kind) {
    return std::string(LUMORA_PDE_TEST_BUNDLES) + "/" + kind + "/dialogext.plugin";
}

inline std::string ProductPPD() { return std::string(LUMORA_SOURCE_DIR) + "/resources/ppd/lumora_PRO_480.ppd"; }

// One session of the print dialog with the extension of a test bundle.
// The test libraries log into a file of the fixture and answer as the
// environment says.
class Session {
public:
    explicit Session(const std::string& kind, PrintDialogHostSettings settings = Settings(),
                     const lumora_test::Variables& variables = {})
        : m_environment(WithLog(variables)), m_host(settings) {
        std::string error;
        m_loaded = m_host.Load(Bundle(kind), error);
        EXPECT_TRUE(m_loaded) << error;
    }

    static PrintDialogHostSettings Settings() {
        PrintDialogHostSettings settings;
        settings.ppdPath = ProductPPD();
        return settings;
    }

    PrintDialogHost& Host() { return m_host; }
    bool Loaded() const { return m_loaded; }

    // Prologue, Initialize and Open, each expected to give 0.
    void OpenPanel() {
        ASSERT_EQ(m_host.Prologue(), 0);
        ASSERT_EQ(m_host.Initialize(), 0);
        ASSERT_EQ(m_host.Open(), 0);
    }

    // The calls the test library logged, one per line.
    std::vector<std::string> Calls() const {
        std::ifstream in(LogPath());
        std::vector<std::string> calls;
        std::string line;
        while (std::getline(in, line))
            calls.push_back(line);
        return calls;
    }
    // Only the calls of the exports and the loading, without details.
    std::vector<std::string> Exports() const {
        std::vector<std::string> calls;
        for (const std::string& call : Calls())
            if (call.compare(0, 9, "platform ") != 0)
                calls.push_back(call.substr(0, call.find(' ')));
        return calls;
    }
    // The summary's value of title; empty when absent.
    std::string SummaryValue(const std::string& title) {
        std::vector<std::pair<std::string, std::string>> lines;
        EXPECT_EQ(m_host.GetSummary(lines), 0);
        for (const auto& line : lines)
            if (line.first == title)
                return line.second;
        return std::string();
    }
    // The PPD dictionary's text under key; "(none)" when absent.
    std::string TicketValue(const std::string& key) {
        for (const JobOption& option : m_host.TicketJobOptions(true))
            if (option.name == key)
                return option.value;
        return "(none)";
    }

private:
    std::string LogPath() const { return m_folder.Path() + "/calls.log"; }
    lumora_test::Variables WithLog(lumora_test::Variables variables) {
        variables.emplace_back("LUMORA_TEST_LIBRARY_LOG", LogPath());
        return variables;
    }

    lumora_test::TemporaryFolder m_folder;
    lumora_test::ScopedEnvironment m_environment;
    PrintDialogHost m_host;
    bool m_loaded = false;
};

// Sets text under key in a dictionary.
inline void SetText(CFMutableDictionaryRef dictionary, const std::string& key, const std::string& value) {
    CFStringRef k = CFStringCreateWithCString(nullptr, key.c_str(), kCFStringEncodingUTF8);
    CFStringRef v = CFStringCreateWithCString(nullptr, value.c_str(), kCFStringEncodingUTF8);
    CFDictionarySetValue(dictionary, k, v);
    CFRelease(k);
    CFRelease(v);
}

inline void RemoveKey(CFMutableDictionaryRef dictionary, const std::string& key) {
    CFStringRef k = CFStringCreateWithCString(nullptr, key.c_str(), kCFStringEncodingUTF8);
    CFDictionaryRemoveValue(dictionary, k);
    CFRelease(k);
}

}  // namespace pde_test
