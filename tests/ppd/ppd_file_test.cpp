// The printer's PPD file: CUPS's own checker accepts it, its header names
// the printer and the filter, and it offers every keyword and choice that
// the driver's settings name, with code, and the driver's defaults.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "descriptors.h"
#include "ppd-code.h"
#include "ppd-test-support.h"
#include "record-defaults.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// ---------------------------------------------------------------- cupstestppd

struct CommandResult {
    // The program's exit code, or -1 when the pipe could not be opened or the program did not exit
    // normally.
    int status;
    // Standard output and standard error together, because 2>&1 is appended to the command.
    std::string output;
};

// The command goes to the shell as it is, so callers quote the paths themselves, as the tests
// below do with single quotes.
CommandResult RunCommand(const std::string& command)
{
    CommandResult result{-1, std::string()};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t count;
    // Reads 4096-byte chunks until fread returns 0 at end of output, and appends each by its
    // count, so bytes after a NUL are kept too.
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, count);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code; a program ended by a signal is reported as
    // -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The warnings the checker gives that the file cannot avoid: the paper size
// choices carry the names the driver's settings and the job's "media"
// option use, some of which are not the standard names of their sizes, and
// the transparency interleave keywords are the settings' own.
bool IsExpectedWarning(const std::string& line)
{
    // Static, so it is compiled once; group 1 captures the size name, and the warning is excused
    // only when that name is one of the page size choices' PPD names, so a Size warning about any
    // other name stays unexpected.
    static const std::regex size("^\\s*WARN\\s+Size \"([^\"]+)\" should be the Adobe standard name \"[^\"]+\"\\.$");
    std::smatch match;
    if (std::regex_match(line, match, size)) {
        for (unsigned i = 0; i < sPDLPageSize.count; ++i)
            if (sPDLPageSize.choices[i].ppd != nullptr && match[1] == sPDLPageSize.choices[i].ppd)
                return true;
        return false;
    }
    // These two patterns must match a whole line exactly and are built again on each call.
    return std::regex_match(line, std::regex("^\\s*WARN\\s+ZQOHP shares a common prefix with ZQOHPPrinted$")) ||
           std::regex_match(line, std::regex("^\\s*REF: Page 15, section 3\\.2\\.$"));
}

// Every line of the checker's report but the verdict, that is not one of
// the expected warnings.
std::vector<std::string> UnexpectedReportLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        // The verdict is skipped only in its exact form, the file's path followed by ": PASS", so
        // a FAIL line always stays in the result.
        if (line == std::string(LUMORA_PPD_FILE) + ": PASS" || IsExpectedWarning(line))
            continue;
        lines.push_back(line);
    }
    return lines;
}

// A folder that looks like a system root with the filter installed in it:
// the checker with -R looks for the *cupsFilter program there and wants it
// owned by root and writable by nobody else.
class FilterRoot {
public:
    FilterRoot()
    {
        // mkdtemp fills in the six X characters in place, so the array must be writable;
        // afterwards it holds the new folder's path. When mkdtemp fails, m_root stays empty, and
        // the destructor and the test both check for that.
        char pattern[] = "/tmp/lumora-ppd-root.XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return;
        m_root = pattern;
        const std::filesystem::path folder = m_root / "usr/lib/cups/filter";
        std::filesystem::create_directories(folder);
        // The temporary stream is flushed and closed at the end of this statement, before the
        // permissions are set.
        std::ofstream(folder / "psfilter") << "#!/bin/sh\nexec cat\n";
        // With 0755 only the owner may write; group and others may read and execute.
        std::filesystem::permissions(folder / "psfilter", std::filesystem::perms(0755));
    }
    ~FilterRoot()
    {
        // The error_code overload keeps remove_all from throwing inside a destructor.
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    const std::filesystem::path& Path() const { return m_root; }

private:
    std::filesystem::path m_root;
};

TEST(PPDFile, CupstestppdPassesWithoutFilterChecks)
{
    // With -I filters the checker ignores the filter checks, so this test runs without root and
    // without an installed filter.
    const CommandResult result =
        RunCommand(std::string(LUMORA_CUPSTESTPPD) + " -I filters '" + LUMORA_PPD_FILE + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(UnexpectedReportLines(result.output), std::vector<std::string>()) << result.output;
}

TEST(PPDFile, CupstestppdPassesWithTheFilterInstalled)
{
    // Without root the folder's filter would be owned by the tester, and the checker's ownership
    // rule would fail the test for that reason alone.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the filter check needs a filter owned by root";
    FilterRoot root;
    // An empty path means mkdtemp failed, and the checker would then be pointed at the working
    // folder.
    ASSERT_FALSE(root.Path().empty());
    const CommandResult result = RunCommand(std::string(LUMORA_CUPSTESTPPD) + " -R '" + root.Path().string() +
                                            "' '" + LUMORA_PPD_FILE + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(UnexpectedReportLines(result.output), std::vector<std::string>()) << result.output;
}

TEST(PPDFile, CupstestppdFindsAMissingFilter)
{
    // The same check against an empty root: the *cupsFilter line is really
    // checked, so the test above proves the filter's name.
    char pattern[] = "/tmp/lumora-ppd-empty.XXXXXX";
    // The folder stays empty, so rmdir removes it once the command has run.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const CommandResult result =
        RunCommand(std::string(LUMORA_CUPSTESTPPD) + " -R '" + pattern + "' '" + LUMORA_PPD_FILE + "'");
    ::rmdir(pattern);
    EXPECT_NE(result.status, 0);
    // The failure must name the filter, which shows that it comes from the *cupsFilter check and
    // not from something else.
    EXPECT_NE(result.output.find("psfilter"), std::string::npos) << result.output;
}

// ---------------------------------------------------------------- header

TEST(PPDFile, HeaderNamesThePrinterTheLanguageAndTheFilter)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    EXPECT_STREQ(ppd->manufacturer, "OSTREL VANDRIX");
    EXPECT_STREQ(ppd->modelname, "lumora PRO 480");
    // Exactly one *cupsFilter line, whose text is the MIME type, the cost and the program.
    ASSERT_EQ(ppd->num_filters, 1);
    EXPECT_STREQ(ppd->filters[0], "application/vnd.cups-postscript 0 psfilter");
    EXPECT_EQ(ppd->language_level, 3);
    EXPECT_FALSE(ppd->color_device);

    // The dialog reads the printer's language from LanguageVersion: it must
    // be one of the language choices' PPD names.
    ASSERT_NE(ppd->lang_version, nullptr);
    bool known = false;
    // Choices without a PPD name are skipped; once a match is found the || skips strcmp for the
    // later choices.
    for (unsigned i = 0; i < sPDLLanguage.count; ++i)
        known = known || (sPDLLanguage.choices[i].ppd != nullptr &&
                          std::strcmp(sPDLLanguage.choices[i].ppd, ppd->lang_version) == 0);
    EXPECT_TRUE(known) << ppd->lang_version;
}

// ---------------------------------------------------------------- options and choices

// The choice named exactly choice (libcups compares without case) in
// option keyword; null when there is none.
ppd_choice_t* FindExactChoice(ppd_file_t* ppd, const std::string& keyword, const std::string& choice)
{
    ppd_option_t* option = ppdFindOption(ppd, keyword.c_str());
    if (option == nullptr)
        return nullptr;
    // Comparing a std::string with a char pointer is byte-exact, so "a4" does not match "A4" here
    // even though ppdFindChoice ignores case.
    for (int i = 0; i < option->num_choices; ++i)
        if (choice == option->choices[i].choice)
            return &option->choices[i];
    return nullptr;
}

TEST(PPDFile, OffersEveryKnownOptionAndChoiceWithCode)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    PDKnownPPDOptions known;
    PDGetAllKnownPPDOptions(known);
    // An empty map would let the loop below pass without checking anything.
    ASSERT_FALSE(known.empty());
    for (const auto& entry : known) {
        SCOPED_TRACE(entry.first);
        ASSERT_NE(ppdFindOption(ppd.get(), entry.first.c_str()), nullptr);
        for (const auto& pair : entry.second) {
            // Each pair is looked up under its own keyword, pair.first, not under the map entry's
            // key.
            ppd_choice_t* choice = FindExactChoice(ppd.get(), pair.first, pair.second);
            ASSERT_NE(choice, nullptr) << pair.first << " " << pair.second;
            // The filter writes feature code only for a choice with code.
            ASSERT_NE(choice->code, nullptr) << pair.second;
            // A choice whose code is present but empty fails as well.
            EXPECT_GT(std::strlen(choice->code), 0u) << pair.second;
        }
    }
}

TEST(PPDFile, OffersEveryPageSizeAndTray)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    // Choices without a PPD name have no choice in the file and are skipped; every other size and
    // tray must set the page device.
    for (const PDLFeature* descriptor : {&sPDLPageSize, &sPDLInputSlot}) {
        for (unsigned i = 0; i < descriptor->count; ++i) {
            const char* name = descriptor->choices[i].ppd;
            if (name == nullptr)
                continue;
            ppd_choice_t* choice = FindExactChoice(ppd.get(), descriptor->keyword, name);
            ASSERT_NE(choice, nullptr) << descriptor->keyword << " " << name;
            EXPECT_NE(std::strstr(choice->code, "setpagedevice"), nullptr) << name;
        }
    }
    // The Auto tray, which has no pair of its own, lets the printer choose.
    ppd_choice_t* automatic = FindExactChoice(ppd.get(), "InputSlot", "Auto");
    ASSERT_NE(automatic, nullptr);
    // Exact text: the Auto tray turns manual feed off and clears the media position.
    EXPECT_STREQ(automatic->code, "<</ManualFeed false /MediaPosition null>>setpagedevice");
}

// The records whose pairs the filter may turn into feature code.
struct PairCase {
    const char* name;
    // Changes a record that already holds the core defaults, so that PDConvertToPPDCode produces
    // the pairs of that setting.
    void (*prepare)(PDCoreData& record);
};

void CustomPageSize(PDCoreData& record)
{
    record.PageSize.value = ePDLPageSize_Custom;
    record.CustomPageSizeWidth.Set(210000);
    // The filter names a custom size's pair "Custom." followed by its dimensions, which the test
    // maps back to the Custom choice.
    record.CustomPageSizeHeight.Set(297000);
}

void CustomTargetSize(PDCoreData& record)
{
    // Only the target size's choice is set, with no dimensions; its pair is the plain Custom
    // choice.
    record.TargetPaperSize.value = ePDLTargetPaperSize_Custom;
}

void BookletFromTrayTwo(PDCoreData& record)
{
    // Sets layout, staple, tray, fold, stitch and trim together, so a single record yields pairs
    // for many features at once.
    record.Layout.value = ePDLLayout_Booklet;
    record.Staple.value = ePDLStaple_2Staple;
    record.InputSlot.value = ePDLInputSlot_Tray2;
    record.Fold.value = ePDLFold_MultiCenterFold;
    record.Stitch.value = ePDLStitch_True;
    record.Trim.value = ePDLTrim_True;
}

const PairCase kPairCases[] = {
    {"Defaults", [](PDCoreData&) {}},
    {"CustomPageSize", CustomPageSize},
    {"CustomTargetSize", CustomTargetSize},
    {"BookletFromTrayTwo", BookletFromTrayTwo},
};

class PPDPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(PPDPairs, EveryPairOfTheRecordHasFeatureCode)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    GetParam().prepare(*record);
    PDPPDPairs pairs;
    PDConvertToPPDCode(*record, pairs);
    // An empty pair list would let the loop below pass without checking anything.
    ASSERT_FALSE(pairs.empty());
    for (const auto& pair : pairs) {
        ppd_option_t* option = ppdFindOption(ppd.get(), pair.first.c_str());
        ASSERT_NE(option, nullptr) << pair.first;
        // A custom page size ("Custom." width "x" height) is the custom
        // choice, as the filter looks it up.
        ppd_choice_t* choice = ppdFindChoice(option, pair.second.c_str());
        ASSERT_NE(choice, nullptr) << pair.first << " " << pair.second;
        // Checks for the seven-character "Custom." prefix; any shorter string compares unequal.
        if (pair.second.compare(0, 7, "Custom.") == 0)
            EXPECT_STREQ(choice->choice, "Custom");
        else
            EXPECT_EQ(pair.second, choice->choice);
        ASSERT_NE(choice->code, nullptr);
        EXPECT_GT(std::strlen(choice->code), 0u) << pair.first << " " << pair.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, PPDPairs, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST(PPDFile, FinishingCodeStoresTheChoiceInTheFeatureDictionary)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    const struct {
        const char* keyword;
        const char* choice;
        const char* code;
    } cases[] = {
        {"ZQStaple", "1Staple(Left)",
         "userdict /ZURIDevoveri known { ZURIDevoveri /ZQStaple (1Staple(Left)) put } if"},
        {"ZQFold", "MultiCenterFoldTrim",
         "userdict /ZURIDevoveri known { ZURIDevoveri /ZQFold (MultiCenterFoldTrim) put } if"},
        {"ZQTargetPaperSize", "Custom",
         "userdict /ZURIDevoveri known { ZURIDevoveri /ZQTargetPaperSize (Custom) put } if"},
        {"ZQDuplex", "True",
         "userdict /ZURIDevoveri known { ZURIDevoveri /ZQDuplex (True) put } if <</Duplex true>>setpagedevice"},
        {"OutputBin", "StaplerSub", "<</OutputType (StaplerSub)>>setpagedevice"},
        {"InputSlot", "MBT", "<</ManualFeed true /MediaPosition 5>>setpagedevice"},
        {"PageSize", "A4", "<</PageSize [595.28 841.89] /ImagingBBox null>>setpagedevice"},
    };
    for (const auto& c : cases) {
        ppd_choice_t* choice = FindExactChoice(ppd.get(), c.keyword, c.choice);
        ASSERT_NE(choice, nullptr) << c.keyword << " " << c.choice;
        // The finishing choices store their name in the ZURIDevoveri dictionary only when userdict
        // has it; ZQDuplex also sets Duplex, while trays, bins and sizes use setpagedevice alone.
        EXPECT_STREQ(choice->code, c.code) << c.keyword << " " << c.choice;
    }
}

// ---------------------------------------------------------------- defaults

TEST(PPDFile, DefaultsAreTheSettingsDefaults)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    PDKnownPPDOptions known;
    PDGetAllKnownPPDOptions(known);
    std::set<std::string> keywords;
    for (const auto& entry : known)
        keywords.insert(entry.first);
    // These keywords are added to the set, which drops any duplicates of keywords the known
    // options already list.
    for (const char* keyword : {"PageSize", "ZQOpStapler", "ZQOpLCT", "ZQOpMultiHolePunch", "ZQOpPostInserter",
                                "ZQOpPunchUnit", "ZQOpTrimmUnit", "ZQOpZFoldUnit"})
        keywords.insert(keyword);
    for (const std::string& keyword : keywords) {
        // For media keywords DescriptorOf returns the Auto tray's descriptor, whose default is the
        // one compared here.
        const PDLFeature* descriptor = DescriptorOf(keyword);
        ASSERT_NE(descriptor, nullptr) << keyword;
        ppd_option_t* option = ppdFindOption(ppd.get(), keyword.c_str());
        ASSERT_NE(option, nullptr) << keyword;
        // defaultChoice is an index into choices, and the PPD name at that index must be the
        // file's default.
        EXPECT_STREQ(option->defchoice, descriptor->choices[descriptor->defaultChoice].ppd) << keyword;
    }
    ppd_option_t* slot = ppdFindOption(ppd.get(), "InputSlot");
    ASSERT_NE(slot, nullptr);
    // The tray's default is checked against the literal Auto choice rather than against a
    // descriptor's default.
    EXPECT_STREQ(slot->defchoice, "Auto");
}

TEST(PPDFile, InstalledOptionsOfferEveryUnitOfTheirDescriptors)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    for (const PDLFeature* descriptor : {&sPDLFinisher, &sPDLLCT, &sPDLMultiHolePunch, &sPDLPostInserter,
                                         &sPDLPunchUnit, &sPDLTrimmUnit, &sPDLZFoldUnit}) {
        ppd_option_t* option = ppdFindOption(ppd.get(), descriptor->keyword);
        ASSERT_NE(option, nullptr) << descriptor->keyword;
        // Counts must be equal and each index is compared with the same index, so the file must
        // list the units in the descriptor's order.
        ASSERT_EQ(option->num_choices, static_cast<int>(descriptor->count)) << descriptor->keyword;
        for (unsigned i = 0; i < descriptor->count; ++i)
            EXPECT_STREQ(option->choices[i].choice, descriptor->choices[i].ppd) << descriptor->keyword;
        ppd_group_t* group = nullptr;
        // Searches every group for the option's own address; the outer loop stops at the first
        // group that holds it.
        for (int g = 0; g < ppd->num_groups && group == nullptr; ++g)
            for (int o = 0; o < ppd->groups[g].num_options; ++o)
                if (&ppd->groups[g].options[o] == option)
                    group = &ppd->groups[g];
        ASSERT_NE(group, nullptr);
        // Each unit must sit in the InstallableOptions group.
        EXPECT_STREQ(group->name, "InstallableOptions") << descriptor->keyword;
    }
}

}  // namespace
