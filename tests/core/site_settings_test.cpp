// Site settings come from one file that only the driver may write.
#include <gtest/gtest.h>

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

TEST_F(SiteSettingsTest, PathFollowsTheEnvironment)
{
    EXPECT_EQ(PDSiteSettingsPath(), site_.Path());
    unsetenv("LUMORA_SITE_SETTINGS");
    EXPECT_EQ(PDSiteSettingsPath(), "/etc/lumora-pro-480/site.conf");
}

}  // namespace
