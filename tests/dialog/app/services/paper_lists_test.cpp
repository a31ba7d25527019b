// The user's custom paper list: adding papers, starting from the template,
// and mirroring one printer's registered papers without touching another's.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CFPropertyList.h"
#include "CFString.h"
#include "cf-holder.h"
#include "concurrent-adds.h"
#include "descriptors.h"
#include "PMSession.h"
#include "environment-helpers.h"
#include "paper-lists.h"
#include "plist-reader.h"
#include "private-print-server.h"

namespace {

// A paper of the list, keyed by its name unless another key is given.
std::string Entry(const std::string& name, const std::string& paperId, const std::string& key = "")
{
    std::string text = "<key>" + (key.empty() ? name : key) + "</key><dict><key>name</key><string>" + name +
                       "</string><key>width</key><real>300</real><key>height</key><real>400</real>";
    if (!paperId.empty())
        text += "<key>paperid</key><string>" + paperId + "</string>";
    return text + "</dict>";
}

std::string Plist(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

CFURLRef FileURL(const std::string& file)
{
    CFStringRef path = CFStringCreateWithCString(nullptr, file.c_str(), kCFStringEncodingUTF8);
    CFHolder pathHolder(path);
    return CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
}

PDPageSizeData Paper(const char* name, uint32_t index = 0)
{
    PDPageSizeData paper;
    std::memset(&paper, 0, sizeof paper);
    paper.pageSize = 35;
    paper.width = 210000;
    paper.height = 297000;
    std::strncpy(paper.name, name, sizeof paper.name - 1);
    paper.index = index;
    return paper;
}

class CustomPapers : public ::testing::Test {
protected:
    CustomPapers() : home({{"HOME", folder.Path()}}) {}
    std::string ListPath() const { return folder.Path() + "/Library/Preferences/com.apple.print.custompapers.plist"; }
    void WriteList(const std::string& entries) const
    {
        ::mkdir((folder.Path() + "/Library").c_str(), 0700);
        ::mkdir((folder.Path() + "/Library/Preferences").c_str(), 0700);
        std::ofstream(ListPath()) << Plist(entries);
    }
    // The names in the user's list, with the "paperid" of each when it has one.
    std::set<std::string> Names() const
    {
        CFMutableDictionaryRef list = nullptr;
        CFURLRef url = CreateCustomPapersPlistPath();
        CFHolder urlHolder(url);
        std::set<std::string> names;
        if (!ReadCustomPaperDict(url, nullptr, &list))
            return names;
        CFHolder listHolder(list);
        std::vector<const void*> keys(CFDictionaryGetCount(list)), values(keys.size());
        CFDictionaryGetKeysAndValues(list, keys.data(), values.data());
        for (size_t i = 0; i < keys.size(); ++i) {
            char buffer[256] = "";
            CFStringGetCString(static_cast<CFStringRef>(keys[i]), buffer, sizeof buffer, kCFStringEncodingUTF8);
            std::string name = buffer;
            if (auto id = CFDictionaryGetValue(static_cast<CFDictionaryRef>(values[i]), CFSTR("paperid"))) {
                CFStringGetCString(static_cast<CFStringRef>(id), buffer, sizeof buffer, kCFStringEncodingUTF8);
                name += std::string("=") + buffer;
            }
            names.insert(name);
        }
        return names;
    }

    lumora_test::TemporaryFolder folder;
    lumora_test::ScopedEnvironment home;
};

TEST_F(CustomPapers, ANewListStartsFromTheTemplateWithoutUntitled)
{
    const std::string templatePath = folder.Path() + "/template.plist";
    std::ofstream(templatePath) << Plist(Entry("Untitled", "") + Entry("Postcard XL", ""));
    CFURLRef templateUrl = FileURL(templatePath);
    CFHolder templateHolder(templateUrl);
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);

    CFMutableDictionaryRef list = nullptr;
    ASSERT_TRUE(ReadCustomPaperDict(url, templateUrl, &list));
    CFHolder listHolder(list);
    EXPECT_EQ(CFDictionaryGetCount(list), 1);
    EXPECT_FALSE(CFDictionaryContainsKey(list, CFSTR("Untitled")));
    EXPECT_TRUE(CFDictionaryContainsKey(list, CFSTR("Postcard XL")));

    CFMutableDictionaryRef none = nullptr;
    EXPECT_FALSE(ReadCustomPaperDict(url, nullptr, &none)) << "no list and no template";
    std::ofstream(templatePath) << "<plist><array/></plist>";
    EXPECT_FALSE(ReadCustomPaperDict(url, templateUrl, &none)) << "a template that is no dictionary";
}

// The user's three papers were lost: a list that could not be read was
// taken as missing, the template read in its place, and the write (of an
// added paper, or of the printer's) replaced the file. Only a list that is
// not there starts from the template; one that is there but cannot be read
// or parsed is never written over nor deleted.
TEST_F(CustomPapers, AListThereButUnreadableOrUnparsableIsNeverReplaced)
{
    const std::string templatePath = folder.Path() + "/template.plist";
    std::ofstream(templatePath) << Plist(Entry("Postcard XL", ""));
    CFURLRef templateUrl = FileURL(templatePath);
    CFHolder templateHolder(templateUrl);
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);

    const std::string three = Plist(Entry("One", "") + Entry("Two", "") + Entry("Three", "Lumora_CP_1"));
    const struct {
        const char* what;
        std::string bytes;
        bool unreadable;
    } cases[] = {
        {"unreadable", three, true},
        {"cut short", three.substr(0, three.size() - 30), false},
        {"no dictionary", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array/></plist>\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteList("");
        ASSERT_TRUE(lumora_test::WriteFile(ListPath(), c.bytes));
        {
            std::unique_ptr<lumora_test::UnreadableFile> unreadable(
                c.unreadable ? new lumora_test::UnreadableFile(ListPath()) : nullptr);
            ASSERT_TRUE(unreadable == nullptr || unreadable->IsUnreadable());
            CFMutableDictionaryRef list = nullptr;
            EXPECT_FALSE(ReadCustomPaperDict(url, templateUrl, &list));
            EXPECT_EQ(list, nullptr);
            EXPECT_FALSE(AddCustomPaper(Paper("ReadOnly"), false));
            SyncEnginePapers({Paper("New B", 2)}, "Lumora");
            SyncEnginePapers({}, "Lumora");  // would delete a list left empty
        }
        EXPECT_EQ(lumora_test::ReadFile(ListPath()), c.bytes);
        EXPECT_EQ(lumora_test::FolderEntries(folder.Path() + "/Library/Preferences").size(), 2u)
            << "the list and its lock, nothing beside";
    }

    ::unlink(ListPath().c_str());
    CFMutableDictionaryRef list = nullptr;
    ASSERT_TRUE(ReadCustomPaperDict(url, templateUrl, &list)) << "a missing list starts from the template";
    CFHolder listHolder(list);
    EXPECT_TRUE(CFDictionaryContainsKey(list, CFSTR("Postcard XL")));
}

TEST_F(CustomPapers, TheShippedTemplateStartsAnEmptyList)
{
    CFURLRef templateUrl = FileURL(LUMORA_SOURCE_DIR "/plugin/bundle/com.apple.print.custompapers.plist");
    CFHolder templateHolder(templateUrl);
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    CFMutableDictionaryRef list = nullptr;
    ASSERT_TRUE(ReadCustomPaperDict(url, templateUrl, &list));
    CFHolder listHolder(list);
    EXPECT_EQ(CFDictionaryGetCount(list), 0) << "only its \"Untitled\" entry, which is left out";
}

TEST_F(CustomPapers, AddingKeepsAPaperOfTheSameName)
{
    WriteList(Entry("Mine", ""));
    EXPECT_TRUE(AddCustomPaper(Paper("Mine"), false));
    EXPECT_TRUE(AddCustomPaper(Paper("Engine 1"), true));
    EXPECT_EQ(Names(), (std::set<std::string>{"Mine", "Engine 1"}));
    struct stat st {};
    ASSERT_EQ(::stat(ListPath().c_str(), &st), 0);
}

TEST_F(CustomPapers, SyncTouchesOnlyThisPrintersPapers)
{
    WriteList(Entry("Mine", "") + Entry("Old A", "Lumora_CP_1") + Entry("Other", "Lumora2_CP_1") +
              Entry("Short", "Lum"));
    SyncEnginePapers({Paper("New B", 4), Paper("Mine", 5)}, "Lumora");
    EXPECT_EQ(Names(), (std::set<std::string>{"Mine", "New B=Lumora_CP_4", "Other=Lumora2_CP_1", "Short=Lum"}))
        << "a printer whose name begins with this one's keeps its papers";
}

// The paper was removed by its "name" field: another printer's paper keyed
// by that name went, and this printer's stayed.
TEST_F(CustomPapers, SyncRemovesThisPrintersPapersByTheirKey)
{
    WriteList(Entry("Shared", "Lumora_CP_1", "Old A") + Entry("Shared", "Other_CP_1"));
    SyncEnginePapers({Paper("New B", 2)}, "Lumora");
    EXPECT_EQ(Names(), (std::set<std::string>{"Shared=Other_CP_1", "New B=Lumora_CP_2"}));
}

TEST_F(CustomPapers, SyncDeletesAListLeftEmpty)
{
    WriteList(Entry("Old A", "Lumora_CP_1") + Entry("Old B", "Lumora_CP_2"));
    SyncEnginePapers({}, "Lumora");
    struct stat st {};
    EXPECT_NE(::stat(ListPath().c_str(), &st), 0);
}

// The list is XML, which has no place for control characters: the file
// stays readable for every other program, and a name of nothing else is
// left out.
TEST_F(CustomPapers, ControlCharactersOfANameAreNotStored)
{
    WriteList(Entry("Mine", ""));
    SyncEnginePapers({Paper("Ctl\x01\x02Mid\x1F\x7F" "End", 3), Paper("\x01\x02\x03", 4), Paper("Tab\tLine\n", 5)},
                     "Lumora");
    EXPECT_TRUE(AddCustomPaper(Paper("Own\x1B"), false));
    EXPECT_EQ(Names(), (std::set<std::string>{"Mine", "CtlMidEnd=Lumora_CP_3", "TabLine=Lumora_CP_5", "Own"}));
    std::ifstream in(ListPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    for (unsigned char c : bytes)
        EXPECT_TRUE(c >= 0x20 ? c != 0x7F : c == '\n' || c == '\r' || c == '\t') << "byte " << unsigned(c);
}

// A printer's paper named with U+FFFE or U+FFFF was written as it came,
// and every XML reader then refused the whole file. What XML cannot carry
// (those two, lone surrogates, any byte of no character) is dropped as the
// control characters are; a name left with nothing but blanks is not stored.
TEST_F(CustomPapers, CharactersXmlForbidsAreNotStoredNorNamesOfBlanksAlone)
{
    WriteList(Entry("Mine", ""));
    SyncEnginePapers({Paper("Non\xEF\xBF\xBE" "char\xEF\xBF\xBF", 1), Paper("\xEF\xBF\xBE\xEF\xBF\xBF", 2),
                      Paper("Lone\xED\xA0\x80" "Half\xED\xBF\xBF\xFF", 3), Paper("  \t ", 4),
                      Paper("\xE3\x80\x80\xC2\xA0 \xE2\x80\x83", 5), Paper(" Padded\xE3\x80\x80", 6)},
                     "Lumora");
    EXPECT_TRUE(AddCustomPaper(Paper("Own\xEF\xBF\xBF"), false));
    EXPECT_FALSE(AddCustomPaper(Paper(" \xE2\x80\x83\x01"), false)) << "nothing but blanks to store";
    EXPECT_FALSE(AddCustomPaper(Paper("\xEF\xBF\xBE"), false)) << "nothing to store";
    const std::string expected = lumora_test::ReadFile(LUMORA_TEST_DATA_DIR "/custom-papers-xml-names.plist");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(lumora_test::ReadFile(ListPath()), expected);
    EXPECT_EQ(lumora_test::PlistReaderComplaint(ListPath()), "");
}

// Every add that reported success is in the list, and so is the paper that
// was there. An add that gave up waiting for the other program's lock is
// made again, however slow the machine; a lock that cannot be had at all
// fails the test at once, with the reason.
TEST_F(CustomPapers, TwoProcessesAddingLoseNoPaper)
{
    WriteList(Entry("Mine", ""));
    constexpr int kEach = 40;
    const lumora_test::ConcurrentAdds adds =
        lumora_test::AddInProgramsAtOnce({"P0-", "P1-"}, kEach, [](const std::string& name) {
            lumora_test::LockedAdd outcome;
            outcome.written = AddCustomPaper(Paper(name.c_str()), false, &outcome.lockError);
            return outcome;
        });
    EXPECT_EQ(adds.failures, "");
    std::set<std::string> expected = adds.added;
    expected.insert("Mine");
    EXPECT_EQ(lumora_test::MissingNames(expected, Names()), "") << "papers missing from the list";
    EXPECT_EQ(Names().size(), 1u + 2 * kEach) << "no paper of either process is lost";
}

// A printer's PPD with four page sizes in this order, one of them unknown
// to the settings (Banner): the session's list leaves it out, as it would
// have no name there.
std::string SessionPPD(const std::string& languageVersion)
{
    std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: " +
                       languageVersion +
                       "\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n"
                       "*Product: \"(Test)\"\n*ModelName: \"Test\"\n*ShortNickName: \"Test\"\n*NickName: \"Test\"\n"
                       "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
                       "*DefaultColorSpace: Gray\n*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n";
    const std::pair<const char*, const char*> sizes[] = {
        {"Postcard", "283 420"}, {"A4", "595 842"}, {"Banner", "288 864"}, {"Letter", "612 792"}};
    for (const auto& size : sizes)
        text += std::string("*PageSize ") + size.first + ": \"<</PageSize[" + size.second + "]>>setpagedevice\"\n";
    text += "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n";
    for (const auto& size : sizes)
        text += std::string("*ImageableArea ") + size.first + ": \"0 0 " + size.second + "\"\n";
    text += "*DefaultPaperDimension: A4\n";
    for (const auto& size : sizes)
        text += std::string("*PaperDimension ") + size.first + ": \"" + size.second + "\"\n";
    return text;
}

// One line per paper: page size, name, width x height in micrometres.
std::string Describe(bool read, const std::list<PDPageSizeData>& papers)
{
    std::string text = read ? "read\n" : "not read\n";
    for (const PDPageSizeData& paper : papers)
        text += std::to_string(paper.pageSize) + ":" + paper.name + ":" + std::to_string(paper.width) + "x" +
                std::to_string(paper.height) + "\n";
    return text;
}

// The papers of a session whose printer is the queue (with its PPD file,
// none for an empty path); no printer for an empty queue name.
std::string SessionPapers(const std::string& queue, const std::string& ppd)
{
    PMPrintSession session = nullptr;
    PMCreateSession(&session);
    if (!queue.empty()) {
        CFStringRef id = CFStringCreateWithCString(nullptr, queue.c_str(), kCFStringEncodingUTF8);
        CFStringRef path = ppd.empty() ? nullptr : CFStringCreateWithCString(nullptr, ppd.c_str(), kCFStringEncodingUTF8);
        PMPrinter printer = PMPrinterCreate(id, id, path);
        PMSessionSetCurrentPMPrinter(session, printer);
        PMRelease(printer);
        CFRelease(id);
        if (path != nullptr)
            CFRelease(path);
    }
    std::list<PDPageSizeData> papers;
    const bool read = ReadSessionPaperList(session, papers, true);
    PMRelease(session);
    return Describe(read, papers);
}

constexpr char kMine[] = "35:Mine:105833x141111\n";  // 300 x 400 points

// The session's paper list was never read: the dialog offered the settings'
// page sizes instead of the printer's.
TEST_F(CustomPapers, TheSessionsPapersAreThePrintersNamedInThePPDsLanguage)
{
    if (!lumora_test::CanRunPrintServer())
        GTEST_SKIP() << "needs root and cupsd (scripts/setup.sh) to run a private print server";
    WriteList(Entry("Mine", ""));
    lumora_test::PrivatePrintServer server;
    ASSERT_EQ(server.Start(), "");
    const std::string ppd = folder.Path() + "/german.ppd";
    ASSERT_TRUE(lumora_test::WriteFile(ppd, SessionPPD("German")));
    ASSERT_TRUE(server.AddQueueWithPPD("german", ppd));
    const std::string papers = lumora_test::RunInChild(
        {{"CUPS_SERVER", server.Server()}, {"CUPS_STATEDIR", server.StateFolder()}, {"HOME", folder.Path()},
         {"TMPDIR", folder.Path()}},
        [&] { return SessionPapers("german", ppd); });
    EXPECT_EQ(papers, "read\n" + std::to_string(ePDLPageSize_Postcard) + ":Japanische Postkarte:99836x148167\n" +
                          std::to_string(ePDLPageSize_A4) + ":A4:209903x297039\n" +
                          std::to_string(ePDLPageSize_Letter) + ":Letter:215900x279400\n" + kMine);
}

// The shipped PPD's custom page size reached the list as a 0 x 0 paper
// without a name, which the dialog offered and the job then carried.
TEST_F(CustomPapers, WithTheShippedPPDTheSessionGivesItsSizesThenTheCustomPapers)
{
    if (!lumora_test::CanRunPrintServer())
        GTEST_SKIP() << "needs root and cupsd (scripts/setup.sh) to run a private print server";
    // Besides a real paper, the user's list holds one without a name and
    // one without a width.
    WriteList(Entry("Mine", "") +
              "<key>Nameless</key><dict><key>width</key><real>300</real><key>height</key><real>400</real></dict>"
              "<key>Flat</key><dict><key>name</key><string>Flat</string><key>width</key><real>0</real>"
              "<key>height</key><real>400</real></dict>");
    const std::string ppd = std::string(LUMORA_SOURCE_DIR) + "/resources/ppd/lumora_PRO_480.ppd";
    std::string expected = "read\n";
    std::ifstream file(ppd);
    const std::string keyword = "*PageSize ";
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, keyword.size(), keyword) != 0)
            continue;
        const std::string name = line.substr(keyword.size(), line.find('/') - keyword.size());
        unsigned choice = 0;
        while (choice < sPDLPageSize.count &&
               (sPDLPageSize.choices[choice].ppd == nullptr || name != sPDLPageSize.choices[choice].ppd))
            ++choice;
        ASSERT_LT(choice, sPDLPageSize.count) << "the settings know every page size of the shipped PPD: " << name;
        expected += std::to_string(choice) + "\n";
    }
    ASSERT_GT(expected.size(), 40u);
    expected += kMine;

    lumora_test::PrivatePrintServer server;
    ASSERT_EQ(server.Start(), "");
    ASSERT_TRUE(server.AddQueueWithPPD("lumora", ppd));
    const std::string papers = lumora_test::RunInChild(
        {{"CUPS_SERVER", server.Server()}, {"CUPS_STATEDIR", server.StateFolder()}, {"HOME", folder.Path()},
         {"TMPDIR", folder.Path()}},
        [&] { return SessionPapers("lumora", ppd); });
    // A standard paper by its page size alone, once its entry has a name
    // and a size; the custom papers as they are.
    std::istringstream lines(papers);
    std::string described;
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find(':');
        const size_t last = line.rfind(':');
        if (first == std::string::npos || first == last) {
            described += line + "\n";
            continue;
        }
        const std::string size = line.substr(last + 1);
        const bool named = last > first + 1;
        const bool sized = std::stoul(size) > 0 && std::stoul(size.substr(size.find('x') + 1)) > 0;
        EXPECT_TRUE(named && sized) << "a paper without a name or a size: " << line;
        const bool standard = line.compare(0, first, "35") != 0;
        described += (standard && named && sized ? line.substr(0, first) : line) + "\n";
    }
    EXPECT_EQ(described, expected);
}

TEST_F(CustomPapers, WithoutThePrintersPapersTheSessionGivesTheCustomPapersAndFalse)
{
    WriteList(Entry("Mine", ""));
    EXPECT_EQ(SessionPapers("", ""), std::string("not read\n") + kMine) << "no printer";
    EXPECT_EQ(SessionPapers("lumora", ""), std::string("not read\n") + kMine) << "a printer without a PPD file";
}

}  // namespace
