// File URLs: reading a file whole, and replacing it atomically.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CoreFoundation.h"
#include "../common/environment-helpers.h"

namespace {

// The path is taken as a POSIX path to a file, not a folder. A relative path is resolved against
// the current folder when the URL is made, and an empty path gives null.
CFURLRef MakeURL(const std::string& path) {
    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    CFRelease(text);
    return url;
}

// The length comes from the size, so embedded NULs are kept.
CFDataRef MakeData(const std::string& bytes) {
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()));
}

// The path is copied into a 4096-byte buffer and then released. A path that does not fit fails to
// convert, leaving the text empty.
std::string PathOf(CFURLRef url) {
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    char text[4096] = {};
    CFStringGetCString(path, text, sizeof text, kCFStringEncodingUTF8);
    CFRelease(path);
    return text;
}

TEST(CFURL, ReadsAFileWhole) {
    lumora_test::TemporaryFolder folder;
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 truncated to a char cycles through every byte value, NUL included. A reader that
        // stopped at a zero byte or altered any value would fail the comparison.
        bytes[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(lumora_test::WriteFile(folder.Path() + "/big.bin", bytes));
    CFURLRef url = MakeURL(folder.Path() + "/big.bin");
    CFDataRef data = nullptr;
    // Starts nonzero, so the check below proves the call set it to 0 on success.
    SInt32 error = 1;
    ASSERT_TRUE(CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), static_cast<size_t>(CFDataGetLength(data))),
              bytes);
    CFRelease(data);
    CFRelease(url);
}

TEST(CFURL, ReadFailuresGiveNoData) {
    lumora_test::TemporaryFolder folder;
    // Both a missing file and a folder must fail.
    for (const std::string& path : {folder.Path() + "/missing.plist", folder.Path()}) {
        CFURLRef url = MakeURL(path);
        // data holds a live object before the call, which must set it to null on failure. kept
        // therefore holds the pointer that is released afterwards.
        CFDataRef data = MakeData("stale");
        CFDataRef kept = data;
        SInt32 error = 0;
        EXPECT_FALSE(CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &error)) << path;
        EXPECT_EQ(data, nullptr);
        EXPECT_NE(error, 0);
        CFRelease(kept);
        CFRelease(url);
    }
}

// A FIFO in the file's place blocked the reader until a writer came, that
// is forever.
TEST(CFURL, AFifoIsNoFileAndIsNotWaitedFor) {
    lumora_test::TemporaryFolder folder;
    const std::string path = folder.Path() + "/papers.plist";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Runs in a child, so a read blocked on the FIFO cannot hang this process. The alarm ends the
    // child after 10 seconds.
    std::string result = lumora_test::RunInChild({}, [&path] {
        ::alarm(10);  // a reader that blocks fails the test, not the run
        CFURLRef url = MakeURL(path);
        CFDataRef data = nullptr;
        SInt32 error = 0;
        bool read = CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &error);
        CFRelease(url);
        // The expected "refused, error" means the call returned false, left data null and set an
        // error code.
        return std::string(read ? "read" : "refused") + (data == nullptr ? "" : " with data") +
               (error != 0 ? ", error" : "");
    });
    EXPECT_EQ(result, "refused, error");
}

TEST(CFURL, RelativePathsStartAtTheCurrentFolder) {
    lumora_test::TemporaryFolder folder;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // The URL is made while the temporary folder is current and read back after changing away. The
    // expected path therefore proves the relative path was resolved when the URL was made.
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    CFURLRef url = MakeURL("papers/custom.plist");
    EXPECT_EQ(::chdir(previous), 0);
    char resolved[4096];
    ASSERT_NE(::realpath(folder.Path().c_str(), resolved), nullptr);
    // Both the folder path as given and its realpath form are accepted, since the temporary
    // folder's path may pass through symbolic links.
    EXPECT_TRUE(PathOf(url) == folder.Path() + "/papers/custom.plist" ||
                PathOf(url) == std::string(resolved) + "/papers/custom.plist");
    EXPECT_FALSE(CFURLHasDirectoryPath(url));
    CFRelease(url);
    EXPECT_EQ(MakeURL(""), nullptr);
}

TEST(CFURL, WriteReplacesTheFileByANewOne) {
    lumora_test::TemporaryFolder folder;
    const std::string path = folder.Path() + "/custom.plist";
    ASSERT_TRUE(lumora_test::WriteFile(path, "old contents"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // A reader that opened the old file (here: a second name of it) keeps
    // seeing the old contents whole.
    ASSERT_EQ(::link(path.c_str(), (folder.Path() + "/reader").c_str()), 0);

    CFURLRef url = MakeURL(path);
    CFDataRef data = MakeData("new contents, longer than before");
    SInt32 error = 1;
    ASSERT_TRUE(CFURLWriteDataAndPropertiesToResource(url, data, nullptr, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(lumora_test::ReadFile(path), "new contents, longer than before");
    // The hard link still holds the old text, which shows the write made a new file and put it
    // under the name, leaving the old file untouched.
    EXPECT_EQ(lumora_test::ReadFile(folder.Path() + "/reader"), "old contents");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The replacement must carry the 0640 mode that was set on the old file.
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "the file keeps its permissions";
    // Exactly two entries must remain: custom.plist and reader.
    EXPECT_EQ(lumora_test::FolderEntries(folder.Path()).size(), 2u) << "no temporary file may stay behind";
    CFRelease(data);
    CFRelease(url);
}

TEST(CFURL, AnInterruptedWriteLeavesTheOldFile) {
    lumora_test::TemporaryFolder folder;
    const std::string path = folder.Path() + "/custom.plist";
    ASSERT_TRUE(lumora_test::WriteFile(path, "old contents"));
    // The child may write only 1000 bytes per file: the write of 100000
    // bytes fails part way, as on a full disk.
    std::string result = lumora_test::RunInChild({}, [&] {
        // Ignoring SIGXFSZ turns a write past the limit into a failing write call instead of a
        // signal that kills the child.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both 1000 bytes, which the 100000-byte data exceeds.
        rlimit limit = {1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CFURLRef url = MakeURL(path);
        CFDataRef data = MakeData(std::string(100000, 'x'));
        SInt32 error = 0;
        bool written = CFURLWriteDataAndPropertiesToResource(url, data, nullptr, &error);
        CFRelease(data);
        CFRelease(url);
        return std::string(written ? "written" : "failed") + (error != 0 ? " with error" : " without error");
    });
    // The write must report failure with an error and leave the old contents under the name. It
    // must also remove its partial temporary file, so one entry remains.
    EXPECT_EQ(result, "failed with error");
    EXPECT_EQ(lumora_test::ReadFile(path), "old contents");
    EXPECT_EQ(lumora_test::FolderEntries(folder.Path()).size(), 1u) << "no temporary file may stay behind";
}

TEST(CFURL, WriteNeedsAnExistingFolder) {
    lumora_test::TemporaryFolder folder;
    // Neither Library nor Library/Preferences exists. The write must not create them and must fail
    // with kCFURLResourceNotFoundError, leaving the folder empty.
    CFURLRef url = MakeURL(folder.Path() + "/Library/Preferences/custom.plist");
    CFDataRef data = MakeData("x");
    SInt32 error = 0;
    EXPECT_FALSE(CFURLWriteDataAndPropertiesToResource(url, data, nullptr, &error));
    EXPECT_EQ(error, kCFURLResourceNotFoundError);
    EXPECT_TRUE(lumora_test::FolderEntries(folder.Path()).empty());
    CFRelease(data);
    CFRelease(url);
}

}  // namespace
