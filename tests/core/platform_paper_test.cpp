// The print dialog's paper, the user's custom papers file and the values of
// the print session, driven through a temporary home folder and, for the
// PPD language, a private print server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "../common/concurrent-adds.h"
#include "../common/environment-helpers.h"
#include "../common/private-print-server.h"
#include "CoreFoundation.h"
#include "PMSession.h"
#include "cf-holder.h"
#include "platform-paper.h"

namespace {

// Relative to the home folder. CustomPapersFile shows the full path is HOME followed by this text.
const std::string kCustomPapers = "/Library/Preferences/com.apple.print.custompapers.plist";

PDPageSizeData MakePaper(const char* name, uint32_t width, uint32_t height, uint32_t pageSize, uint8_t fromEngine) {
    // Zeroing first leaves the margins, the index and the rest of the name at zero. strncpy with
    // one byte less then keeps the last name byte a NUL even for a long name.
    PDPageSizeData paper;
    std::memset(&paper, 0, sizeof paper);
    std::strncpy(paper.name, name, sizeof paper.name - 1);
    paper.width = width;
    paper.height = height;
    paper.pageSize = pageSize;
    paper.fromEngine = fromEngine;
    return paper;
}

// Under the Core Foundation create rule the caller owns the string and must release it.
CFStringRef MakeString(const char* text) { return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8); }

double Number(CFDictionaryRef dictionary, const char* key) {
    // The key is made from UTF-8, used once and released. DictionaryDoubleValue shows that a
    // missing key or a value that is not a number reads as 0.
    CFStringRef name = MakeString(key);
    double value = CFDictionaryGetDoubleValue(dictionary, name);
    CFRelease(name);
    return value;
}

std::string Text(CFTypeRef text) {
    // The buffer is preset so that a value that is not a string prints as <not a string> in a
    // failure message.
    char buffer[256] = "<not a string>";
    if (CFGetTypeID(text) == CFStringGetTypeID()) {
        CFStringGetCString(static_cast<CFStringRef>(text), buffer, sizeof buffer, kCFStringEncodingUTF8);
    }
    return buffer;
}

// The first line where two texts differ, for readable failures.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    // line counts from 1, and start marks where the current line begins in both texts. The two
    // texts stay aligned up to their first differing byte.
    size_t line = 1;
    size_t start = 0;
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            // Each text's line is cut at its own next newline. Where there is none, npos makes
            // substr take the rest of the text.
            size_t end = expected.find('\n', i);
            size_t endActual = actual.find('\n', i);
            return "line " + std::to_string(line) + ": expected \"" + expected.substr(start, end - start) +
                   "\", got \"" + actual.substr(start, endActual - start) + "\"";
        }
        if (expected[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    // When one text is a prefix of the other, no byte differs, so the message names the line where
    // the shorter text ends. Equal texts give an empty string.
    return expected.size() == actual.size() ? "" : "lengths differ from line " + std::to_string(line);
}

// A temporary home whose custom papers file holds body inside its root
// dictionary (no file when body is null).
class CustomPapersHome {
public:
    // Without a body no Library folder is made. This lets the write tests show that the writer
    // creates the folders itself.
    explicit CustomPapersHome(const char* body = nullptr) {
        if (body != nullptr) {
            ::mkdir((m_home.Path() + "/Library").c_str(), 0700);
            ::mkdir((m_home.Path() + "/Library/Preferences").c_str(), 0700);
            // The folders are made with mode 0700 first, because WriteFile is given the full path
            // inside them.
            lumora_test::WriteFile(File(), body);
        }
    }
    std::string File() const { return m_home.Path() + kCustomPapers; }
    const std::string& Path() const { return m_home.Path(); }

private:
    // The temporary home that every path of this object is built on.
    lumora_test::TemporaryFolder m_home;
};

// Wraps dictionary entries in the XML header, the plist element and the root dict that the custom
// papers file uses.
std::string PlistOf(const std::string& rootBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + rootBody +
           "</dict>\n</plist>\n";
}

// ---------------------------------------------------------------- PDPlatformData

TEST(PDPlatformData, InitStartsFromTheLocaleDefaultPageSize) {
    // Runs in a fresh process with LC_MEASUREMENT set, so the locale default is read anew. Under
    // en_US a new PDPlatformData has page size 18 and zero orientation, feed, name and custom
    // sizes; under de_DE its page size is 1.
    std::string result = lumora_test::RunInFreshProcess({{"LC_MEASUREMENT", "en_US.UTF-8"}}, [] {
        PDPlatformData data;
        bool zero = data.paperName[0] == '\0' && data.customHeight == 0 && data.customWidth == 0;
        return std::to_string(data.pageSize) + " " + std::to_string(data.orientation) + " " +
               std::to_string(data.paperFeed) + (zero ? " zero" : " not zero");
    });
    EXPECT_EQ(result, "18 0 0 zero");
    result = lumora_test::RunInFreshProcess({{"LC_MEASUREMENT", "de_DE.UTF-8"}},
                                     [] { return std::to_string(PDPlatformData().pageSize); });
    EXPECT_EQ(result, "1");
}

// One paper for Convert: its page size, whether it came from the printer, and the custom sizes the
// platform data should hold afterwards.
struct ConvertCase {
    const char* name;
    uint32_t pageSize;
    uint8_t fromEngine;
    uint32_t expectedWidth;
    uint32_t expectedHeight;
};

class PDPlatformDataConvert : public ::testing::TestWithParam<ConvertCase> {};

// Convert copies the name and the page size. It takes width and height only for a custom size or a
// paper from the printer, and otherwise sets them to 0, as the StandardSize row shows with
// customWidth 11 turning into 0. Orientation and paper feed keep the values set below.
TEST_P(PDPlatformDataConvert, TakesTheSizesOfCustomAndPrinterPapersOnly) {
    const ConvertCase& c = GetParam();
    PDPlatformData data;
    data.orientation = 1;
    data.paperFeed = 5;
    data.customWidth = 11;
    PDPageSizeData paper = MakePaper("Folio", 210000, 330000, c.pageSize, c.fromEngine);
    ASSERT_TRUE(data.Convert(&paper));
    EXPECT_STREQ(data.paperName, "Folio");
    EXPECT_EQ(data.pageSize, c.pageSize);
    EXPECT_EQ(data.customWidth, c.expectedWidth);
    EXPECT_EQ(data.customHeight, c.expectedHeight);
    EXPECT_EQ(data.orientation, 1u);
    EXPECT_EQ(data.paperFeed, 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PDPlatformDataConvert,
    ::testing::Values(ConvertCase{"StandardSize", ePDLPageSize_B5, 0, 0, 0},
                      ConvertCase{"CustomSize", ePDLPageSize_Custom, 0, 210000, 330000},
                      ConvertCase{"StandardSizeFromPrinter", ePDLPageSize_B5, 1, 210000, 330000}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

TEST(PDPlatformData, ConvertCutsLongNamesAtACharacterAndRefusesNull) {
    PDPlatformData data;
    // A null paper gives false.
    EXPECT_FALSE(data.Convert(nullptr));
    PDPageSizeData paper = MakePaper("", 100000, 140000, ePDLPageSize_Custom, 0);
    // 126 letters, then a three-byte character that does not fit in 127.
    std::memset(paper.name, 'a', 126);
    // Two bytes of a three-byte UTF-8 character fill the 128-byte field with no terminating NUL.
    std::memcpy(paper.name + 126, "\xE2\x82", 2);  // the field is full, without a NUL
    // Building from a paper converts it the same way Convert does.
    PDPlatformData fromPaper(&paper);
    // The incomplete character becomes a single '?' after the 126 letters.
    EXPECT_EQ(std::string(fromPaper.paperName), std::string(126, 'a') + "?") << "not UTF-8: the copy marks the byte";
    EXPECT_EQ(fromPaper.customWidth, 100000u);
}

// Size, unit multiplier and tolerance for one call of IsPageSizeEqual against a stored 210000 x
// 297000.
struct SizeCase {
    const char* name;
    unsigned long width;
    unsigned long height;
    unsigned long multiplier;
    unsigned long tolerance;
    bool expected;
};

class PDPlatformDataSizeEqual : public ::testing::TestWithParam<SizeCase> {};

// In these cases the stored size is scaled as GetCustomWidth scales it (multiplier 1 turns 210000
// into 210), and each side may differ from it by at most the tolerance. 210000 − 209500 = 500 and
// 297400 − 297000 = 400 pass a tolerance of 500 but not 499. 211000 differs by 1000, which is past
// 999. A zero width or height does not match.
TEST_P(PDPlatformDataSizeEqual, ComparesWithinTheTolerance) {
    PDPlatformData data;
    data.customWidth = 210000;
    data.customHeight = 297000;
    const SizeCase& c = GetParam();
    EXPECT_EQ(data.IsPageSizeEqual(c.width, c.height, c.multiplier, c.tolerance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PDPlatformDataSizeEqual,
    ::testing::Values(SizeCase{"AtTheTolerance", 209500, 297400, 1000, 500, true},
                      SizeCase{"BeyondTheTolerance", 209500, 297400, 1000, 499, false},
                      SizeCase{"WidthZero", 0, 297000, 1000, 500, false},
                      SizeCase{"HeightZero", 210000, 0, 1000, 500, false},
                      SizeCase{"Millimetres", 210, 297, 1, 0, true},
                      SizeCase{"WiderThanThePlatformPaper", 211000, 297000, 1000, 999, false}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(PDPlatformData, SizeEqualNeedsCustomSizes) {
    PDPlatformData data;
    data.customWidth = 210000;
    // With customHeight still 0, even the largest tolerance gives no match.
    EXPECT_FALSE(data.IsPageSizeEqual(210000, 1, 1000, 4294967295ul));
    // GetCustomWidth(1) gives 210 from 210000, and a height of 0 stays 0 at multiplier 1000.
    EXPECT_EQ(data.GetCustomWidth(1), 210u);
    EXPECT_EQ(data.GetCustomHeight(1000), 0u);
}

TEST(PDPlatformData, NameEqualComparesUTF8Bytes) {
    PDPlatformData data;
    // The paper name is given as UTF-8 bytes and compared with the same text in wide characters.
    // The comparison is over the whole name and keeps case, so a shorter name or a lower-case
    // first letter fails.
    PDPageSizeData named = MakePaper("Gr\xC3\xB6\xC3\x9F" "e 1", 1, 1, ePDLPageSize_Custom, 0);
    data.Convert(&named);
    EXPECT_TRUE(data.IsPageSizeEqual(L"Gr\u00f6\u00dfe 1"));
    EXPECT_FALSE(data.IsPageSizeEqual(L"Gr\u00f6\u00dfe"));
    EXPECT_FALSE(data.IsPageSizeEqual(L"gr\u00f6\u00dfe 1"));
    // A null name or a null paper gives false.
    EXPECT_FALSE(data.IsPageSizeEqual(static_cast<const wchar_t*>(nullptr)));
    EXPECT_TRUE(data.IsPageSizeEqual(&named));
    EXPECT_FALSE(data.IsPageSizeEqual(static_cast<const PDPageSizeData*>(nullptr)));

    // An empty name never matches, not even an empty paper name.
    PDPlatformData empty;
    PDPageSizeData unnamed = MakePaper("", 1, 1, ePDLPageSize_Custom, 0);
    EXPECT_FALSE(empty.IsPageSizeEqual(L""));
    EXPECT_FALSE(empty.IsPageSizeEqual(&unnamed));

    // A name field filled to the last byte is read no further.
    std::memset(data.paperName, 'b', sizeof data.paperName);
    // The 128-byte field without a NUL compares as 128 letters, so a name of 128 matches and one
    // of 129 does not.
    EXPECT_TRUE(data.IsPageSizeEqual(std::wstring(128, L'b').c_str()));
    EXPECT_FALSE(data.IsPageSizeEqual(std::wstring(129, L'b').c_str()));
}

// ---------------------------------------------------------------- the session

TEST(GetTicketFromSession, ReadsANumberOrSaysWhyNot) {
    PMPrintSession session = nullptr;
    // The session holds a negative number and a text. The reads below show the sign is kept and a
    // value that is not a number is refused.
    ASSERT_EQ(PMCreateSession(&session), kPMNoError);
    int stored = -123456;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberIntType, &stored);
    PMSessionSetDataInSession(session, CFSTR("PMPrinterInfoTicket"), number);
    PMSessionSetDataInSession(session, CFSTR("Text"), CFSTR("not a number"));
    CFRelease(number);

    int32_t value = 0;
    EXPECT_EQ(GetTicketFromSession(session, CFSTR("PMPrinterInfoTicket"), &value), noErr);
    EXPECT_EQ(value, -123456);
    value = 7;
    // A missing key and a text value both give -30891 and leave the output at its earlier 7.
    EXPECT_EQ(GetTicketFromSession(session, CFSTR("Missing"), &value), -30891);
    EXPECT_EQ(GetTicketFromSession(session, CFSTR("Text"), &value), -30891);
    EXPECT_EQ(value, 7);
    // A null result pointer is refused with kPMInvalidParameter.
    EXPECT_EQ(GetTicketFromSession(session, CFSTR("PMPrinterInfoTicket"), nullptr), kPMInvalidParameter);
    PMPrintSession none = nullptr;
    EXPECT_EQ(GetTicketFromSession(none, CFSTR("PMPrinterInfoTicket"), &value), kPMInvalidParameter)
        << "the session's own error is passed on";
    PMRelease(session);
}

// A queue name, the language version its PPD claims (null means no queue is added), and the
// language GetPPDLanguage should give.
struct PPDLanguageCase {
    const char* queue;
    const char* languageVersion;
    ePDLLanguage expected;
};

TEST(GetPPDLanguage, ReadsTheLanguageVersionOfTheCurrentPrintersPPD) {
    // Skipped, with the reason, where no private print server can be run.
    if (!lumora_test::CanRunPrintServer()) {
        GTEST_SKIP() << "needs root and cupsd (scripts/setup.sh) to run a private print server";
    }
    lumora_test::PrivatePrintServer server;
    std::string failure = server.Start();
    ASSERT_EQ(failure, "");
    // In these cases only SimplChinese, Japanese, German and TradChinese give their own languages.
    // Chinese, an empty version and a printer that does not exist all give USEnglish.
    const PPDLanguageCase cases[] = {
        {"simplified", "SimplChinese", ePDLLanguage_SimplifiedChinese},
        {"chinese", "Chinese", ePDLLanguage_USEnglish},
        {"japanese", "Japanese", ePDLLanguage_Japanese},
        {"german", "German", ePDLLanguage_German},
        {"traditional", "TradChinese", ePDLLanguage_TraditionalChinese},
        {"nolanguage", "", ePDLLanguage_USEnglish},
        {"notaqueue", nullptr, ePDLLanguage_USEnglish},
    };
    for (const PPDLanguageCase& c : cases) {
        // notaqueue has no version, so no queue is added and its printer ID names nothing on the
        // server.
        if (c.languageVersion != nullptr) {
            ASSERT_TRUE(server.AddQueue(c.queue, c.languageVersion)) << c.queue;
        }
    }
    lumora_test::TemporaryFolder temporary;  // where the print system puts the PPD copies
    for (const PPDLanguageCase& c : cases) {
        std::string queue = c.queue;
        // Each case runs in its own child, with the CUPS variables pointing at the private server
        // and TMPDIR at the test's own folder. Any PPD copies the print system makes therefore
        // land in that folder.
        std::string result = lumora_test::RunInChild(
            {{"CUPS_SERVER", server.Server()}, {"CUPS_STATEDIR", server.StateFolder()}, {"TMPDIR", temporary.Path()}},
            [&] {
                PMPrintSession session = nullptr;
                PMCreateSession(&session);
                CFStringRef id = MakeString(queue.c_str());
                PMPrinter printer = PMPrinterCreateFromPrinterID(id);
                PMSessionSetCurrentPMPrinter(session, printer);
                ePDLLanguage language = GetPPDLanguage(session);
                PMRelease(printer);
                PMRelease(session);
                CFRelease(id);
                return std::to_string(language);
            });
        EXPECT_EQ(result, std::to_string(c.expected)) << c.queue;
    }
    // After all cases the temporary folder must be empty, so every PPD copy made during
    // GetPPDLanguage must have been removed.
    EXPECT_TRUE(lumora_test::FolderEntries(temporary.Path()).empty()) << "the PPD copies must be deleted";
}

TEST(GetPPDLanguage, ASessionWithoutPrinterGivesALanguage) {
    PMPrintSession session = nullptr;
    ASSERT_EQ(PMCreateSession(&session), kPMNoError);
    // The query fails with kPMNoDefaultPrinter; that status is no language.
    EXPECT_EQ(GetPPDLanguage(session), ePDLLanguage_USEnglish);
    PMRelease(session);
    PMPrintSession none = nullptr;
    // A null session gives USEnglish too.
    EXPECT_EQ(GetPPDLanguage(none), ePDLLanguage_USEnglish);
}

// ---------------------------------------------------------------- custom papers

TEST(CustomPapersFile, LivesInTheHomeFolder) {
    // Runs in a child so that setting HOME leaves the test process alone. The path must be HOME
    // followed by kCustomPapers.
    std::string result = lumora_test::RunInChild({{"HOME", "/home/anna"}}, [] {
        CFURLRef url = CreateCustomPapersPlistPath();
        CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
        std::string text = Text(path);
        CFRelease(path);
        CFRelease(url);
        return text;
    });
    EXPECT_EQ(result, "/home/anna" + kCustomPapers);
}

TEST(CustomPapersFile, WithoutHomeTheLoginNameDecides) {
    // Two outcomes give the expected text: a null URL where getlogin gives no name, or a path
    // holding kCustomPapers where it gives one. In both cases ReadCustomPaperSizes must return
    // true.
    std::string result = lumora_test::RunInChild({}, [] {
        const char* login = ::getlogin();
        CFURLRef url = CreateCustomPapersPlistPath();
        std::list<PDPageSizeData> papers;
        bool read = ReadCustomPaperSizes(papers);
        std::string text;
        if (login == nullptr) {
            text = url == nullptr ? "no login, no file" : "no login, but a file";
        } else {
            CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
            text = Text(path).find(kCustomPapers) != std::string::npos ? "no login, no file" : "wrong path";
            CFRelease(path);
        }
        CFRelease(url);
        return text + (read ? ", read" : ", not read");
    });
    EXPECT_EQ(result, "no login, no file, read");
}

TEST(CreateDictFromPaper, WritesPointsInTheKeyOrder) {
    PDPageSizeData paper = MakePaper("A4 mine", 210000, 297000, ePDLPageSize_Custom, 0);
    paper.marginLeft = -1000;
    paper.marginBottom = 25400;
    // The model holds a paperid, which must not reach the result; the result has exactly the ten
    // keys checked below.
    CFMutableDictionaryRef model = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                             &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(model, CFSTR("paperid"), CFSTR("office_CP_3"));
    CFStringRef name = MakeString("A4 mine");
    CFMutableDictionaryRef dictionary = CreateDictFromPaper(model, paper, name, true);
    ASSERT_NE(dictionary, nullptr);
    ASSERT_EQ(CFDictionaryGetCount(dictionary), 10) << "the model's values must be gone";

    // The keys come back in this order: the first nine alphabetically, then fromengine last.
    const char* order[] = {"bottom", "height", "id", "left", "name", "printer", "right", "top", "width", "fromengine"};
    const void* keys[10] = {};
    CFDictionaryGetKeysAndValues(dictionary, keys, nullptr);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Text(keys[i]), order[i]);
    }
    // Micrometres become points as value / 25400 × 72. So 210000 gives 595.28, 297000 gives
    // 841.89, −1000 gives −2.83, and 25400 gives exactly 72.
    EXPECT_NEAR(Number(dictionary, "width"), 595.28, 0.005);
    EXPECT_NEAR(Number(dictionary, "height"), 841.89, 0.005);
    EXPECT_NEAR(Number(dictionary, "left"), -2.83, 0.005) << "margins are signed";
    EXPECT_DOUBLE_EQ(Number(dictionary, "bottom"), 72.0);
    // Both id and name come from the name argument, and printer holds an empty string.
    EXPECT_EQ(Text(CFDictionaryGetValue(dictionary, CFSTR("id"))), "A4 mine");
    EXPECT_EQ(Text(CFDictionaryGetValue(dictionary, CFSTR("name"))), "A4 mine");
    EXPECT_EQ(Text(CFDictionaryGetValue(dictionary, CFSTR("printer"))), "");
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("fromengine")), kCFBooleanTrue);
    // The model still has its single key, so the result is built without changing it.
    EXPECT_EQ(CFDictionaryGetCount(model), 1) << "the model itself stays as it was";
    CFRelease(dictionary);
    CFRelease(name);
    CFRelease(model);
}

TEST(CreateDictFromPaper, WorksWithoutModelOrName) {
    // A width of 4294967295 shows the value is read as unsigned. 4294967295 / 25400 × 72 is about
    // 12.17 million points, where a signed reading would give a negative width.
    PDPageSizeData paper = MakePaper("", 4294967295u, 1, ePDLPageSize_Custom, 0);
    // Without a model or a name, the name key holds an empty string, and fromengine follows the
    // false argument.
    CFMutableDictionaryRef dictionary = CreateDictFromPaper(nullptr, paper, nullptr, false);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(Text(CFDictionaryGetValue(dictionary, CFSTR("name"))), "");
    EXPECT_GT(Number(dictionary, "width"), 12000000.0) << "the width is unsigned";
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("fromengine")), kCFBooleanFalse);
    CFRelease(dictionary);
}

TEST(AddNumberToDict, KeepsAnExistingValue) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                                  &kCFTypeDictionaryValueCallBacks);
    AddNumberToDict(dictionary, CFSTR("top"), 1.5);
    // The second add for the same key leaves 1.5 in place.
    AddNumberToDict(dictionary, CFSTR("top"), 2.5);
    EXPECT_DOUBLE_EQ(Number(dictionary, "top"), 1.5);
    CFRelease(dictionary);
}

struct DoubleCase {
    const char* name;
    const char* plistValue;
    double expected;
};

class DictionaryDoubleValue : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DictionaryDoubleValue, ReadsNumbersAndGivesZeroForTheRest) {
    // The value is read from a one-key XML plist. Reals and integers, including negative ones, are
    // read as doubles, while a string, a boolean or a missing key give 0.
    std::string xml = PlistOf(std::string("<key>v</key>") + GetParam().plistValue + "\n");
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), static_cast<CFIndex>(xml.size()));
    CFPropertyListRef root = CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_DOUBLE_EQ(Number(static_cast<CFDictionaryRef>(root), "v"), GetParam().expected);
    EXPECT_DOUBLE_EQ(Number(static_cast<CFDictionaryRef>(root), "missing"), 0.0);
    CFRelease(root);
    CFRelease(data);
}

INSTANTIATE_TEST_SUITE_P(Cases, DictionaryDoubleValue,
                         ::testing::Values(DoubleCase{"Real", "<real>595.2756</real>", 595.2756},
                                           DoubleCase{"Integer", "<integer>612</integer>", 612.0},
                                           DoubleCase{"NegativeInteger", "<integer>-18</integer>", -18.0},
                                           DoubleCase{"String", "<string>595</string>", 0.0},
                                           DoubleCase{"Boolean", "<true/>", 0.0}),
                         [](const ::testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

// The file our own code writes for one custom A4 paper.
bool WriteA4(const std::string& home) {
    // HOME is set only for this scope, so CreateCustomPapersPlistPath resolves inside the given
    // home.
    lumora_test::ScopedEnvironment scope({{"HOME", home}});
    PDPageSizeData paper = MakePaper("My A4", 210000, 297000, ePDLPageSize_Custom, 0);
    // Setting a negative left margin and a top margin puts signed margin values into the written
    // file, which must match the test data byte for byte.
    paper.marginLeft = -1000;
    paper.marginTop = 4233;
    CFMutableDictionaryRef entry = CreateDictFromPaper(nullptr, paper, CFSTR("My A4"), true);
    CFMutableDictionaryRef root = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(root, CFSTR("My A4"), entry);
    CFURLRef url = CreateCustomPapersPlistPath();
    // WriteCustomPaperDict is given the address of the root; this caller still releases the root
    // and the entry afterwards.
    bool written = WriteCustomPaperDict(url, &root);
    CFRelease(url);
    CFRelease(root);
    CFRelease(entry);
    return written;
}

TEST(WriteCustomPaperDict, WritesTheXMLPropertyListByteForByte) {
    CustomPapersHome home;  // no Library folder yet: it is created
    ASSERT_TRUE(WriteA4(home.Path()));
    // The expected bytes come from a data file. The check on the next lines makes an empty read
    // fail the test instead of matching an empty file.
    std::string expected = lumora_test::ReadFile(LUMORA_TEST_DATA_DIR "/custom-papers-a4.plist");
    std::string written = lumora_test::ReadFile(home.File());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(written, expected) << FirstDifference(expected, written);
    struct stat status;
    ASSERT_EQ(::stat((home.Path() + "/Library/Preferences").c_str(), &status), 0);
    // The newly made Preferences folder must give group and others no access bits.
    EXPECT_EQ(status.st_mode & 077, 0u) << "the new preferences folder is the user's own";
}

TEST(WriteCustomPaperDict, TheFileIsOnePlistutilReads) {
    // A missing tool fails the test and names the setup script, rather than skipping the test.
    if (::access("/usr/bin/plistutil", X_OK) != 0) {
        FAIL() << "plistutil is missing: run scripts/setup.sh";
    }
    CustomPapersHome home;
    ASSERT_TRUE(WriteA4(home.Path()));
    // XML to binary and back again: the tool must understand every byte.
    const std::string binary = home.Path() + "/papers.bin";
    const std::string back = home.Path() + "/papers.xml";
    // The written XML is converted to binary and back again. The binary must begin with bplist00,
    // and the XML made from it must equal the written file.
    ASSERT_EQ(std::system(("plistutil -i " + home.File() + " -o " + binary + " -f bin").c_str()), 0);
    ASSERT_EQ(std::system(("plistutil -i " + binary + " -o " + back + " -f xml").c_str()), 0);
    EXPECT_EQ(lumora_test::ReadFile(binary).substr(0, 8), "bplist00");
    std::string written = lumora_test::ReadFile(home.File());
    std::string converted = lumora_test::ReadFile(back);
    EXPECT_EQ(converted, written) << FirstDifference(written, converted);
}

TEST(WriteCustomPaperDict, RefusesWhatIsNoPropertyList) {
    CustomPapersHome home;
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    CFURLRef url = CreateCustomPapersPlistPath();
    // The dictionary has no callbacks and a number as its key, which a property list does not
    // allow, so the write is refused. A null root is refused too, and neither call leaves a file
    // behind.
    CFMutableDictionaryRef root = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    int one = 1;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberIntType, &one);
    CFDictionarySetValue(root, number, number);
    EXPECT_FALSE(WriteCustomPaperDict(url, &root));
    EXPECT_FALSE(WriteCustomPaperDict(url, nullptr));
    EXPECT_FALSE(lumora_test::FileExists(home.File()));
    CFRelease(number);
    CFRelease(root);
    CFRelease(url);
}

TEST(WriteCustomPaperDict, AnInterruptedWriteLosesNothing) {
    const std::string before = PlistOf("<key>Folio</key><dict><key>width</key><real>612</real>"
                                       "<key>height</key><real>936</real></dict>\n");
    CustomPapersHome home(before.c_str());
    // The child limits file size to 100 bytes and ignores SIGXFSZ. A write past the limit then
    // fails with an error instead of killing the child.
    std::string result = lumora_test::RunInChild({{"HOME", home.Path()}}, [] {
        // Files may grow to 100 bytes only: the write fails part way.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CFMutableDictionaryRef root = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                                &kCFTypeDictionaryValueCallBacks);
        PDPageSizeData paper = MakePaper("My A4", 210000, 297000, ePDLPageSize_Custom, 0);
        CFMutableDictionaryRef entry = CreateDictFromPaper(nullptr, paper, CFSTR("My A4"), false);
        CFDictionarySetValue(root, CFSTR("My A4"), entry);
        CFURLRef url = CreateCustomPapersPlistPath();
        bool written = WriteCustomPaperDict(url, &root);
        CFRelease(url);
        CFRelease(entry);
        CFRelease(root);
        return std::string(written ? "written" : "failed");
    });
    // The write reports failure, the old file is unchanged, and Preferences holds only that file,
    // so no partial or temporary file is left behind.
    EXPECT_EQ(result, "failed");
    EXPECT_EQ(lumora_test::ReadFile(home.File()), before);
    EXPECT_EQ(lumora_test::FolderEntries(home.Path() + "/Library/Preferences").size(), 1u);
}

// Reading back the file WriteA4 wrote gives the name, the sizes in micrometres, fromEngine 1 from
// the true flag, and page size 35. Margins and index are not read and stay 0.
TEST(ReadCustomPaperSizes, ReadsBackWhatWasWritten) {
    CustomPapersHome home;
    ASSERT_TRUE(WriteA4(home.Path()));
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    std::list<PDPageSizeData> papers;
    ASSERT_TRUE(ReadCustomPaperSizes(papers));
    ASSERT_EQ(papers.size(), 1u);
    const PDPageSizeData& paper = papers.front();
    EXPECT_STREQ(paper.name, "My A4");
    EXPECT_EQ(paper.width, 210000u);
    EXPECT_EQ(paper.height, 297000u);
    EXPECT_EQ(paper.fromEngine, 1);
    EXPECT_EQ(paper.pageSize, 35u);
    EXPECT_EQ(paper.marginLeft, 0) << "margins are not read back";
    EXPECT_EQ(paper.index, 0u);
}

// Points become micrometres as points / 72 × 25400. So 612 gives 8.5 × 25400 = 215900, 792 gives
// 11 × 25400 = 279400, and 595.2756 gives 210000.
TEST(ReadCustomPaperSizes, PointsBecomeMicrometres) {
    CustomPapersHome home(PlistOf("<key>a4</key><dict><key>name</key><string>A4 points</string>"
                                  "<key>width</key><real>595.2756</real><key>height</key><real>841.8898</real>"
                                  "<key>fromengine</key><false/></dict>\n"
                                  "<key>letter</key><dict><key>name</key><string>Letter points</string>"
                                  "<key>width</key><integer>612</integer><key>height</key><integer>792</integer>"
                                  "</dict>\n")
                              .c_str());
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    std::list<PDPageSizeData> papers;
    papers.push_back(MakePaper("already there", 1, 1, 0, 0));
    ASSERT_TRUE(ReadCustomPaperSizes(papers));
    // The paper already in the list stays first, and the two papers read follow it, a4 before
    // letter.
    ASSERT_EQ(papers.size(), 3u) << "papers are appended";
    auto paper = std::next(papers.begin());
    EXPECT_STREQ(paper->name, "A4 points");
    EXPECT_EQ(paper->width, 210000u);
    EXPECT_EQ(paper->height, 297000u);
    // fromengine false gives 0. The letter paper has no fromengine key at all.
    EXPECT_EQ(paper->fromEngine, 0);
    ++paper;
    EXPECT_STREQ(paper->name, "Letter points");
    EXPECT_EQ(paper->width, 215900u);
    EXPECT_EQ(paper->height, 279400u);
}

struct ReadCase {
    const char* name;
    const char* file;  // null: no file
    bool result;
    // The names are joined with "|", so two papers with empty names show as "|".
    const char* names;  // the papers read, separated by "|"
};

class ReadCustomPaperSizesCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCustomPaperSizesCases, SkipWhatCannotBeRead) {
    const ReadCase& c = GetParam();
    std::string file = c.file == nullptr ? std::string() : std::string(c.file);
    // A null file means the home gets no file at all.
    CustomPapersHome home(c.file == nullptr ? nullptr : file.c_str());
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    std::list<PDPageSizeData> papers;
    EXPECT_EQ(ReadCustomPaperSizes(papers), c.result);
    std::string names;
    for (const PDPageSizeData& paper : papers) {
        names += (&paper == &papers.front() ? "" : "|") + std::string(paper.name);
    }
    EXPECT_EQ(names, c.names);
}

// Builds one paper entry under the given key.
#define PAPER(name, body) "<key>" name "</key><dict>" body "</dict>\n"
// 300 by 400 points, a size the reader accepts.
#define SIZES "<key>width</key><real>300</real><key>height</key><real>400</real>"
#define PLIST(body) "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" body "</plist>\n"

// In these cases a file that is missing, empty, malformed, or has an array as its root gives true
// and no paper. A root dictionary from which no paper is read gives false. Entries that are not
// dictionaries or lack sizes are skipped, and a missing or non-text name gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCustomPaperSizesCases,
    ::testing::Values(
        ReadCase{"NoFile", nullptr, true, ""}, ReadCase{"EmptyFile", "", true, ""},
        ReadCase{"Malformed", "<plist version=\"1.0\"><dict><key>x</key><dict>", true, ""},
        ReadCase{"RootIsAnArray", PLIST("<array><dict>" SIZES "</dict></array>\n"), true, ""},
        ReadCase{"EmptyRoot", PLIST("<dict/>\n"), false, ""},
        ReadCase{"WithoutWidth", PLIST("<dict>" PAPER("a", "<key>name</key><string>a</string>"
                                                           "<key>height</key><real>400</real>") "</dict>\n"),
                 false, ""},
        ReadCase{"WidthIsText", PLIST("<dict>" PAPER("a", "<key>name</key><string>a</string><key>width</key>"
                                                          "<string>300</string><key>height</key><real>400</real>")
                                          "</dict>\n"),
                 false, ""},
        ReadCase{"EntryIsNoDictionary",
                 PLIST("<dict><key>a</key><string>a</string>\n" PAPER("b", "<key>name</key><string>b</string>" SIZES)
                           "</dict>\n"),
                 true, "b"},
        ReadCase{"NameMissingOrNoText",
                 PLIST("<dict>" PAPER("a", SIZES) PAPER("b", "<key>name</key><integer>5</integer>" SIZES) "</dict>\n"),
                 true, "|"},
        ReadCase{"GoodAndBad",
                 PLIST("<dict>" PAPER("a", "<key>name</key><string>first</string>" SIZES)
                           PAPER("b", "<key>name</key><string>bad</string>")
                               PAPER("c", "<key>name</key><string>third</string>" SIZES) "</dict>\n"),
                 true, "first|third"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

#undef PAPER
#undef SIZES
#undef PLIST

}  // namespace

namespace {

// ---------------------------------------------------------------- hostile custom papers files

// A paper of 1e30 points was listed with sizes "-0" (its micrometres past
// every integer, the conversion undefined), and papers of infinite, NaN,
// negative or too small a size were listed too. A paper whose sizes the
// custom paper dialog does not accept (100 x 140 to 314 x 460 mm) is left
// out when the file is read; the least and the largest sizes stay.
TEST(ReadCustomPaperSizes, SizesTheCustomPaperDialogRefusesAreLeftOut) {
    // Sizes are in points. The limits 100 x 140 mm and 314 x 460 mm are about 283.46 x 396.85 and
    // 890.08 x 1303.94 points, so "least" and "largest" sit exactly on them and the "too" rows lie
    // just beyond them.
    const struct {
        const char* name;
        const char* width;   // points
        const char* height;
    } papers[] = {
        {"fits", "<real>300</real>", "<real>400</real>"},
        {"least", "<real>283.46456692913387</real>", "<real>396.85039370078738</real>"},
        {"largest", "<real>890.07874015748033</real>", "<real>1303.9370078740158</real>"},
        {"huge", "<real>1e30</real>", "<real>400</real>"},
        {"huge height", "<real>300</real>", "<real>1e30</real>"},
        {"huge integer", "<integer>9223372036854775807</integer>", "<real>400</real>"},
        {"infinite", "<real>+infinity</real>", "<real>400</real>"},
        {"negative infinite", "<real>300</real>", "<real>-infinity</real>"},
        {"not a number", "<real>nan</real>", "<real>400</real>"},
        {"negative", "<real>-300</real>", "<real>400</real>"},
        {"huge negative", "<real>300</real>", "<real>-1e30</real>"},
        {"zero", "<integer>0</integer>", "<real>400</real>"},
        {"too narrow", "<real>283.4</real>", "<real>400</real>"},
        {"too low", "<real>300</real>", "<real>396.8</real>"},
        {"too wide", "<real>890.2</real>", "<real>400</real>"},
        {"too high", "<real>300</real>", "<real>1304.1</real>"},
    };
    std::string body;
    for (const auto& paper : papers) {
        // Each row becomes one entry whose key and name are both the row's name.
        body += std::string("<key>") + paper.name + "</key><dict><key>name</key><string>" + paper.name +
                "</string><key>width</key>" + paper.width + "<key>height</key>" + paper.height + "</dict>\n";
    }
    CustomPapersHome home(PlistOf(body).c_str());
    // The read runs in a child, so whatever the conversion does to these values cannot disturb the
    // test process.
    const std::string listed = lumora_test::RunInChild({{"HOME", home.Path()}}, [] {
        std::list<PDPageSizeData> read;
        ReadCustomPaperSizes(read);
        std::string text;
        for (const PDPageSizeData& paper : read) {
            text += std::string(paper.name) + " " + std::to_string(paper.width) + " x " +
                    std::to_string(paper.height) + "\n";
        }
        return text;
    });
    // 300 x 400 points become 105833 x 141111 micrometres. The boundary papers come out as exactly
    // 100000 x 140000 and 314000 x 460000, and every other row is left out.
    EXPECT_EQ(listed, "fits 105833 x 141111\nleast 100000 x 140000\nlargest 314000 x 460000\n");
}

// What ReadCustomPaperSizes makes of the user's file, in a child process so
// that a crash or a reader that blocks fails this test only.
std::string ReadPapersInChild(const std::string& home) {
    return lumora_test::RunInChild({{"HOME", home}}, [] {
        ::alarm(10);
        std::list<PDPageSizeData> papers;
        bool read = ReadCustomPaperSizes(papers);
        return std::string(read ? "true" : "false") + ", " + std::to_string(papers.size()) + " papers";
    });
}

// A file that is missing, unreadable or no property list gives true and no
// paper.
TEST(ReadCustomPaperSizes, DeepNestingIsRefusedBeforeItIsParsed) {
    std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // 200000 nested arrays are written into the file. The read must come back with true and no
    // paper.
    for (int i = 0; i < 200000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 200000; ++i) {
        deep += "</array>";
    }
    CustomPapersHome home((deep + "\n</plist>\n").c_str());
    EXPECT_EQ(ReadPapersInChild(home.Path()), "true, 0 papers");
}

TEST(ReadCustomPaperSizes, AFifoInTheFilesPlaceIsNotWaitedFor) {
    // The empty file makes the folders; it is then replaced by a FIFO with no writer, which a
    // plain open for reading would wait on.
    CustomPapersHome home("");
    ASSERT_EQ(::unlink(home.File().c_str()), 0);
    ASSERT_EQ(::mkfifo(home.File().c_str(), 0600), 0);
    EXPECT_EQ(ReadPapersInChild(home.Path()), "true, 0 papers");
}

// ---------------------------------------------------------------- concurrent changes

// Adds the paper in a read-modify-write of the list under the lock, as a
// program that adds custom papers does; nothing is written without the lock.
lumora_test::LockedAdd AddPaperUnderLock(CFURLRef url, const std::string& name) {
    // The lock is taken before the list is read and held until the function returns. No other
    // holder can therefore write between this read and this write.
    PDCustomPapersLock lock(url);
    if (!lock.IsHeld()) {
        // Without the lock nothing is read or written, and the lock's error comes back with
        // written false.
        return {lock.Error(), false};
    }
    CFPropertyListRef list = CreateCustomPaperListDictionary();
    CFHolder listHolder(list);
    // A missing list starts a new empty root; otherwise a mutable copy of the list is changed.
    // listHolder releases the list that was read.
    CFMutableDictionaryRef root =
        list != nullptr ? CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(list))
                        : CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                    &kCFTypeDictionaryValueCallBacks);
    CFStringRef key = MakeString(name.c_str());
    PDPageSizeData paper = MakePaper(name.c_str(), 210000, 297000, ePDLPageSize_Custom, 0);
    CFMutableDictionaryRef entry = CreateDictFromPaper(nullptr, paper, key, false);
    // CFDictionaryAddValue leaves an existing entry of the same name in place.
    CFDictionaryAddValue(root, key, entry);
    const bool written = WriteCustomPaperDict(url, &root);
    CFRelease(entry);
    CFRelease(key);
    CFRelease(root);
    // Error 0 means the lock was held; written says whether the file was saved.
    return {0, written};
}

// Two programs adding papers at the same time lost papers while both
// reported success. Every add that reported success must be in the file;
// an add that gave up waiting for the lock is made again, so all of them
// end up there however slow the machine. A lock that cannot be had at all
// fails the test at once, with the reason.
TEST(PDCustomPapersLock, TwoProcessesAddingLoseNoPaper) {
    CustomPapersHome home;
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    ASSERT_NE(url, nullptr);
    // Each of the two programs adds 75 papers named with its own prefix, so the file must end with
    // 150 names.
    constexpr int kEach = 75;
    const lumora_test::ConcurrentAdds adds = lumora_test::AddInProgramsAtOnce(
        {"first ", "second "}, kEach, [url](const std::string& name) { return AddPaperUnderLock(url, name); });
    // failures records locks that could not be had at all, and it must be empty.
    EXPECT_EQ(adds.failures, "");
    std::list<PDPageSizeData> papers;
    ASSERT_TRUE(ReadCustomPaperSizes(papers));
    std::set<std::string> stored;
    for (const PDPageSizeData& paper : papers) {
        stored.insert(paper.name);
    }
    // Every name whose add reported success must be in the file read back.
    EXPECT_EQ(lumora_test::MissingNames(adds.added, stored), "")
        << "papers whose add reported success are missing from the file";
    EXPECT_EQ(papers.size(), 2u * kEach);
    struct stat status;
    // The lock lives beside the file with a .lock suffix and must give group and others no access
    // bits.
    ASSERT_EQ(::stat((home.File() + ".lock").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u) << "the lock file is the user's own";
}

TEST(PDCustomPapersLock, CreatesItsFolderAndIsFreeAgainOnceReleased) {
    CustomPapersHome home;
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    CFURLRef url = CreateCustomPapersPlistPath();
    {
        // The home has no Library folder yet, so the lock must create the folders before it can be
        // held.
        PDCustomPapersLock first(url);
        EXPECT_TRUE(first.IsHeld()) << "the folders are created for the lock";
    }
    // Once the first lock is destroyed at the end of its block, a new one on the same URL is held.
    PDCustomPapersLock again(url);
    EXPECT_TRUE(again.IsHeld());
    CFRelease(url);
    CFURLRef nowhere = nullptr;
    // A null URL gives a lock that is not held.
    EXPECT_FALSE(PDCustomPapersLock(nowhere).IsHeld());
}

}  // namespace
