// Site settings come from one file that only the driver may write.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "../common/environment-helpers.h"
#include "site-settings.h"

namespace {

class SiteSettingsTest : public ::testing::Test {
protected:
    void Write(const std::string& content, mode_t mode) { site_.Write(content, mode); }
    lumora_test::ScopedSiteSettings site_;
};

TEST_F(SiteSettingsTest, ReadsKeysAndIgnoresNoise)
{
    Write("# comment\n\n  Key = value with blanks  \r\nnoequals\nOther=1\nKey=second\n", 0600);
    std::string v;
    EXPECT_TRUE(PDSiteSettingLookup("Key", v));
    EXPECT_EQ(v, "second") << "the last line of a repeated key wins";
    EXPECT_EQ(PDSiteSetting("Other"), "1");
    EXPECT_FALSE(PDSiteSettingLookup("Missing", v));
    EXPECT_EQ(v, "");
    EXPECT_FALSE(PDSiteSettingLookup("", v));
    EXPECT_FALSE(PDSiteSettingLookup(nullptr, v));
}

TEST_F(SiteSettingsTest, UnsafeOrMissingFileGivesNothing)
{
    EXPECT_EQ(PDSiteSetting("Key"), "") << "missing file";
    Write("Key = v\n", 0620);
    EXPECT_EQ(PDSiteSetting("Key"), "") << "group-writable file";
    Write("Key = v\n", 0602);
    EXPECT_EQ(PDSiteSetting("Key"), "") << "world-writable file";
    Write("Key = v\n", 0640);
    EXPECT_EQ(PDSiteSetting("Key"), "v");
    site_.PointAt(site_.Folder());
    EXPECT_EQ(PDSiteSetting("Key"), "") << "a folder is not a settings file";
}

TEST_F(SiteSettingsTest, FileOfAnotherUserOrTooLargeGivesNothing)
{
    Write("Key = v\n" + std::string(64 * 1024, '#'), 0600);
    EXPECT_EQ(PDSiteSetting("Key"), "") << "larger than 64 KB";
    Write("Key = v\n", 0600);
    if (geteuid() == 0) {
        // Only the administrator can give a file away.
        ASSERT_EQ(chown(site_.Path().c_str(), 4242, static_cast<gid_t>(-1)), 0);
        EXPECT_EQ(PDSiteSetting("Key"), "") << "owned by another user";
        ASSERT_EQ(chown(site_.Path().c_str(), 0, static_cast<gid_t>(-1)), 0);
    }
    EXPECT_EQ(PDSiteSetting("Key"), "v");
}

// The file was checked by name and opened again by name: a link flipped
// between a safe file and an unsafe one was read now and then, and a FIFO
// in its place hung the reader.
TEST_F(SiteSettingsTest, TheFileCheckedIsTheFileRead)
{
    const std::string folder = site_.Folder();
    lumora_test::WriteFile(folder + "/safe.conf", "Key = safe\n");
    ::chmod((folder + "/safe.conf").c_str(), 0600);
    lumora_test::WriteFile(folder + "/unsafe.conf", "Key = unsafe\n");
    ::chmod((folder + "/unsafe.conf").c_str(), 0620);
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    const std::string link = folder + "/link.conf";
    ASSERT_EQ(::symlink("safe.conf", link.c_str()), 0);
    site_.PointAt(link);

    const std::string result = lumora_test::RunInChild({}, [&] {
        // A reader stuck on the FIFO fails the test, not the run. The reads
        // end long before the alarm however slow the machine: they stop
        // after a while as well as after their number.
        ::alarm(60);
        std::atomic<bool> stop{false};
        std::thread flipper([&] {
            const char* targets[] = {"unsafe.conf", "safe.conf", "fifo", "safe.conf"};
            const std::string next = folder + "/next.conf";
            for (unsigned i = 0; !stop; ++i) {
                ::unlink(next.c_str());
                if (::symlink(targets[i % 4], next.c_str()) == 0)
                    ::rename(next.c_str(), link.c_str());
            }
        });
        int safe = 0;
        int unsafe = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int i = 0; i < 3000 && (i == 0 || std::chrono::steady_clock::now() < until); ++i) {
            const std::string value = PDSiteSetting("Key");
            safe += value == "safe";
            unsafe += value == "unsafe";
        }
        stop = true;
        flipper.join();
        return std::string(safe > 0 ? "safe read" : "safe never read") + ", unsafe read " + std::to_string(unsafe) +
               " times";
    });
    EXPECT_EQ(result, "safe read, unsafe read 0 times");
}

TEST_F(SiteSettingsTest, PathFollowsTheEnvironment)
{
    EXPECT_EQ(PDSiteSettingsPath(), site_.Path());
    unsetenv("LUMORA_SITE_SETTINGS");
    EXPECT_EQ(PDSiteSettingsPath(), "/etc/lumora-pro-480/site.conf");
}

}  // namespace
