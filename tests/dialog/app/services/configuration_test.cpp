// The configuration file: private to its user, replaced whole, lines it
// cannot parse kept.
#include <gtest/gtest.h>

#include <wx/log.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <sstream>
#include <string>

#include "configuration.h"

namespace {

class ConfigurationFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lumora-config.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/prefs/lumora.conf";
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::string Contents() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const
    {
        std::system(("mkdir -p '" + folder + "/prefs'").c_str());
        std::ofstream(path, std::ios::binary) << text;
    }
    PDFileConfig* Open() const
    {
        wxLogNull quiet;
        return new PDFileConfig("lumora", "vendor", wxString::FromUTF8(path));
    }

    std::string folder;
    std::string path;
};

TEST_F(ConfigurationFile, IsCreatedForItsUserOnlyAndWrittenOnlyWhenChanged)
{
    std::unique_ptr<PDFileConfig> config(Open());
    EXPECT_TRUE(config->Flush());
    struct stat st {};
    EXPECT_NE(::stat(path.c_str(), &st), 0) << "nothing changed, nothing written";

    config->Write("Metric", 1L);
    ASSERT_TRUE(config->Flush());
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Contents(), "Metric=1\n");

    ::chmod(path.c_str(), 0644);
    config->Write("Weight", 3L);
    config.reset();  // the last changes are written when the object ends
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a readable file is made private again";
    EXPECT_EQ(Contents(), "Metric=1\nWeight=3\n");
}

TEST_F(ConfigurationFile, TheOldFileIsReplacedNeverRewritten)
{
    WriteFile("Language=2\n");
    // A second name of the old file shows whether it was written in place.
    ASSERT_EQ(::link(path.c_str(), (path + ".old").c_str()), 0);
    std::unique_ptr<PDFileConfig> config(Open());
    config->Write("Language", 4L);
    ASSERT_TRUE(config->Flush());
    EXPECT_EQ(Contents(), "Language=4\n");
    std::ifstream old(path + ".old");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "Language=2\n");
    EXPECT_EQ(std::system(("test $(ls -A '" + folder + "/prefs' | wc -l) -eq 2").c_str()), 0)
        << "no temporary file is left behind";
}

TEST_F(ConfigurationFile, AFailedWriteKeepsTheChangesForTheNextOne)
{
    WriteFile("Language=2\n");
    std::unique_ptr<PDFileConfig> config(Open());
    config->Write("Language", 4L);
    // A folder where the file should be: the new file cannot take its place.
    ::unlink(path.c_str());
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((path + "/in-the-way").c_str(), 0700), 0);
    EXPECT_FALSE(config->Flush());
    std::system(("rm -rf '" + path + "'").c_str());
    EXPECT_TRUE(config->Flush());
    EXPECT_EQ(Contents(), "Language=4\n");
}

TEST_F(ConfigurationFile, GarbageAndWrongTypesLoadWhatIsSoundAndKeepTheRest)
{
    WriteFile("Language=abc\n"
              "this line is no entry\n"
              "Metric=1\n"
              "[GLOBAL9\n"
              "KeyChain=\n"
              "Weight=7\n");
    std::unique_ptr<PDFileConfig> config(Open());
    long value = -1;
    EXPECT_FALSE(config->Read("Language", &value)) << "no number";
    EXPECT_TRUE(config->Read("Metric", &value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(config->Read("KeyChain", &value));
    config->Write("Metric", 0L);
    ASSERT_TRUE(config->Flush());
    const std::string text = Contents();
    EXPECT_NE(text.find("Language=abc\n"), std::string::npos) << text;
    EXPECT_NE(text.find("this line is no entry\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Metric=0\n"), std::string::npos) << text;
}

TEST_F(ConfigurationFile, DeletingAnEntryIsAChange)
{
    WriteFile("Metric=1\nWeight=2\n");
    std::unique_ptr<PDFileConfig> config(Open());
    EXPECT_TRUE(config->DeleteEntry("Metric", true));
    ASSERT_TRUE(config->Flush());
    EXPECT_EQ(Contents(), "Weight=2\n");
}

TEST(ConfigurationObject, IsTheDefaultFileOfTheApplication)
{
    EXPECT_TRUE(GetConfigFilePath().EndsWith("lumora PRO 480 Printer Driver x86")) << GetConfigFilePath();
    EXPECT_EQ(GetConfig(), GetConfig());
}

}  // namespace
