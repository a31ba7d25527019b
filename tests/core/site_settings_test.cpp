// Site settings come from one file that only the driver may write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "site-settings.h"

namespace {

class SiteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lumora-site-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("LUMORA_SITE_SETTINGS", (dir_ + "/site.conf").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("LUMORA_SITE_SETTINGS");
        unlink((dir_ + "/site.conf").c_str());
        rmdir(dir_.c_str());
    }
    void Write(const std::string& content, mode_t mode)
    {
        std::string path = dir_ + "/site.conf";
        std::ofstream(path) << content;
        chmod(path.c_str(), mode);
    }
    std::string dir_;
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
    setenv("LUMORA_SITE_SETTINGS", dir_.c_str(), 1);
    EXPECT_EQ(PDSiteSetting("Key"), "") << "a folder is not a settings file";
}

TEST_F(SiteSettingsTest, PathFollowsTheEnvironment)
{
    EXPECT_EQ(PDSiteSettingsPath(), dir_ + "/site.conf");
    unsetenv("LUMORA_SITE_SETTINGS");
    EXPECT_EQ(PDSiteSettingsPath(), "/etc/lumora-pro-480/site.conf");
}

}  // namespace
