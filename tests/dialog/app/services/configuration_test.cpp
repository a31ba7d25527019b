// The configuration file: private to its user, replaced whole, lines it
// cannot parse kept, texts read as written, two writers losing nothing of
// each other's, and a file it cannot or must not read left alone.
#include <gtest/gtest.h>

#include <wx/log.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <sstream>
#include <string>

#include "configuration.h"
#include "environment-helpers.h"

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
    EXPECT_EQ(std::system(("test $(ls -A '" + folder + "/prefs' | grep -vc '[.]lock$') -eq 2").c_str()), 0)
        << "no temporary file is left behind (the writers' lock file stays)";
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

// A department "R$USER-D" came back as "Ralice-D": the toolkit expanded
// environment variables when reading.
TEST_F(ConfigurationFile, TextsComeBackByteForByte)
{
    lumora_test::ScopedEnvironment environment({{"USER", "alice"}, {"HOME", "/home/alice"}});
    const char* const texts[] = {"R$USER-D", "${HOME}/x", "$(USER)", "\\$USER", "100%USER%", "a\\b $",
                                 " lead and trail ", "Gr\xC3\xBC\xC3\x9F $USER"};
    {
        std::unique_ptr<PDFileConfig> config(Open());
        int n = 0;
        for (const char* text : texts)
            config->Write(wxString::Format("GLOBAL%d", ++n), wxString::FromUTF8(text));
        ASSERT_TRUE(config->Flush());
    }
    std::unique_ptr<PDFileConfig> config(Open());
    int n = 0;
    for (const char* text : texts) {
        wxString value;
        EXPECT_TRUE(config->Read(wxString::Format("GLOBAL%d", ++n), &value));
        EXPECT_EQ(value.utf8_string(), text);
    }
}

// Two dialogs saving at once: each wrote its own view of the file, and the
// other's keys were gone.
TEST_F(ConfigurationFile, TwoProcessesSavingLoseNoKey)
{
    WriteFile("Language=2\n");
    constexpr int kEach = 40;
    std::fflush(nullptr);
    pid_t children[2] = {};
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            ::alarm(60);
            // Both have the file open before either writes, as two dialogs do.
            std::unique_ptr<PDFileConfig> config(Open());
            bool ok = true;
            for (int i = 0; i < kEach; ++i) {
                config->Write(wxString::Format("Child%d/Key%d", child, i), static_cast<long>(i));
                ok = config->Flush() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write reports success";
    }
    std::unique_ptr<PDFileConfig> config(Open());
    EXPECT_EQ(config->ReadLong("Language", 0), 2);
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(config->ReadLong(wxString::Format("Child%d/Key%d", child, i), -1), i)
                << "child " << child << " key " << i;
}

// A file that exists but cannot be read was taken as empty and written over
// at the next save: the user's language and keychain settings were lost.
// Run in a child: as root, the child becomes a user who owns the folder but
// cannot read the file (a root's file there), which is how a user meets it.
struct UnreadableCase {
    const char* name;
    bool folderInPlace;  // a folder where the file should be; else a file the user cannot read
};

TEST_F(ConfigurationFile, AFileThatCannotBeReadIsLeftAloneAndNamedOnce)
{
    for (const UnreadableCase& c : {UnreadableCase{"unreadable file", false}, UnreadableCase{"folder", true}}) {
        SCOPED_TRACE(c.name);
        std::system(("rm -rf '" + folder + "/prefs'").c_str());
        ::chmod(folder.c_str(), 0755);
        if (c.folderInPlace) {
            std::system(("mkdir -p '" + path + "/inside'").c_str());
        } else {
            WriteFile("Language=2\nKeyChain=1\n");
            ::chmod(path.c_str(), 0600);
        }
        const bool root = ::geteuid() == 0;
        const uid_t user = 65534;
        if (root && !c.folderInPlace)
            ASSERT_EQ(::chown((folder + "/prefs").c_str(), user, user), 0);
        else if (!c.folderInPlace)
            ::chmod(path.c_str(), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const std::string log = folder + "/stderr";
        const std::string result = lumora_test::RunInChild({}, [&]() -> std::string {
            const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err < 0 || ::dup2(err, 2) < 0)
                return "cannot catch standard error";
            if (root && !c.folderInPlace &&
                (::setgid(user) != 0 || ::setuid(user) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0))
                return "cannot become another user";
            std::string seen;
            {
                std::unique_ptr<PDFileConfig> config(Open());
                seen += config->HasEntry("Language") ? "read " : "empty ";
                config->Write("Metric", 1L);
                seen += config->Flush() ? "written " : "kept ";
                seen += config->Flush() ? "written" : "kept";
            }
            return seen;
        });
        EXPECT_EQ(result, "empty kept kept");
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file is not replaced";
        if (!c.folderInPlace) {
            ::chmod(path.c_str(), 0600);
            EXPECT_EQ(Contents(), "Language=2\nKeyChain=1\n");
        }
        const std::string said = lumora_test::ReadFile(log);
        const std::string line = "configuration file " + path + " cannot be read";
        const size_t first = said.find(line);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << "said once: " << said;
    }
}

// A 48 MB file took 15 s and 1.2 GB at the start of the dialog. A file
// above the bound is not read, and not written over either.
TEST_F(ConfigurationFile, AFileAboveTheBoundIsNeitherReadNorWritten)
{
    for (const size_t size : {kConfigFileMaxSize, kConfigFileMaxSize + 1}) {
        SCOPED_TRACE(size);
        const std::string head = "Language=2\n#";
        const std::string text = head + std::string(size - head.size() - 1, 'x') + "\n";
        WriteFile(text);
        const bool admitted = size <= kConfigFileMaxSize;
        {
            std::unique_ptr<PDFileConfig> config(Open());
            EXPECT_EQ(config->ReadLong("Language", 0), admitted ? 2 : 0);
            config->Write("Metric", 1L);
            EXPECT_EQ(config->Flush(), admitted);
        }
        const std::string now = Contents();
        if (admitted)
            EXPECT_NE(now.find("Metric=1\n"), std::string::npos);
        else
            EXPECT_TRUE(now == text) << "the refused file is left as it was";
    }
}

TEST(ConfigurationObject, IsTheDefaultFileOfTheApplication)
{
    EXPECT_TRUE(GetConfigFilePath().EndsWith("lumora PRO 480 Printer Driver x86")) << GetConfigFilePath();
    EXPECT_EQ(GetConfig(), GetConfig());
}

}  // namespace
