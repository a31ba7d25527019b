// The summary as the print dialog gets it: the shipped extension bundle with
// the real settings dialog library, driven by the host that plays the print
// dialog. Before Open the library is loaded but not started, so the summary
// is in the system language (pinned to Japanese by the test's environment);
// after Open the application runs with the German of its configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "print-dialog-host.h"

namespace {

typedef std::vector<std::pair<std::string, std::string>> Lines;

std::string CaptionOfFirstLine(PrintDialogHost& host)
{
    Lines lines;
    EXPECT_EQ(host.GetSummary(lines), 0);
    EXPECT_GT(lines.size(), 40u);
    return lines.empty() ? std::string() : lines.front().first;
}

}  // namespace

TEST(SummaryThroughPlugin, BeforeAndAfterTheDialogLibraryStarts)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    std::ofstream(std::string(home) + "/.lumora PRO 480 Printer Driver x86") << "Language=2\n";

    PrintDialogHostSettings settings;
    settings.ppdPath = LUMORA_SOURCE_DIR "/resources/ppd/lumora_PRO_480.ppd";
    PrintDialogHost host(settings);
    std::string error;
    ASSERT_TRUE(host.Load(LUMORA_PDE_BUNDLE, error)) << error;
    ASSERT_EQ(host.Prologue(), 0);
    ASSERT_EQ(host.Initialize(), 0);

    EXPECT_EQ(CaptionOfFirstLine(host), "原稿サイズ") << "before the start: the system language";
    ASSERT_EQ(host.Open(), 0);
    EXPECT_EQ(CaptionOfFirstLine(host), "Originalformat") << "while running: the dialog's language";

    EXPECT_EQ(host.Close(), 0);
    EXPECT_EQ(host.Terminate(), 0);
}
