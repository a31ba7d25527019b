// The PJL header of a job: whole headers byte for byte against the files in
// tests/data/pjl, the rules of single lines, the quoting of values, and
// hostile texts that must not end a line or a quoted value.
#include "../common/environment-helpers.h"
#include "../common/same-bytes.h"
#include "pjl-header.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "page-ranges.h"
#include "per-page-lists.h"
#include "record-defaults.h"
#include "value.h"

namespace {

typedef std::vector<std::string> Lines;

// ------------------------------------------------------------ helpers

std::string ReadGolden(const std::string& name)
{
    // Reads a whole file from the pjl folder of the test data. WholeHeadersMatchTheirFiles treats
    // an empty result as a file it could not read.
    return lumora_test::ReadBytes(std::string(LUMORA_TEST_DATA_DIR) + "/pjl/" + name);
}

using lumora_test::Visible;

// Splits at each CR LF. Text after the last CR LF is kept with an "<unterminated>" mark, so it
// never equals an expected line and WellFormed rejects it. A lone CR or LF stays inside its line.
Lines SplitLines(const std::string& header)
{
    Lines lines;
    size_t start = 0;
    for (size_t end; (end = header.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(header.substr(start, end - start));
    if (start != header.size())
        lines.push_back("<unterminated>" + header.substr(start));
    return lines;
}

// The keys of the header in order.
std::string Keys(const std::string& header)
{
    std::string keys;
    for (const std::string& line : SplitLines(header)) {
        const size_t eq = line.find('=');
        // Column 9 is just past "@PJL SET ", so "@PJL SET HOLD=ON" gives "HOLD"; a line without
        // "=" adds all its remaining text. Keys are joined by single blanks, so tests can search
        // for an ordered run of keys.
        keys += (keys.empty() ? "" : " ") + line.substr(9, eq == std::string::npos ? std::string::npos : eq - 9);
    }
    return keys;
}

// The value of the first line with key, as written (quotes included), or
// "<none>".
std::string Value(const std::string& header, const std::string& key)
{
    // The "=" in the prefix keeps key PERPAGESET1 from matching a PERPAGESET10 line.
    const std::string prefix = "@PJL SET " + key + "=";
    for (const std::string& line : SplitLines(header)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    }
    return "<none>";
}

// Every line is "@PJL SET KEY=value": the key of capitals and digits, the
// value letters and digits only, or quoted with no quote, CR, LF or other
// control byte inside; nothing outside the lines.
::testing::AssertionResult WellFormed(const std::string& header)
{
    // An empty header fails here as well, since it has no CR LF at its end.
    if (header.size() < 2 || header.compare(header.size() - 2, 2, "\r\n") != 0)
        return ::testing::AssertionFailure() << "does not end with CR LF";
    for (const std::string& line : SplitLines(header)) {
        const auto bad = [&](const char* why) {
            return ::testing::AssertionFailure() << why << ": " << Visible(line);
        };
        if (line.compare(0, 9, "@PJL SET ") != 0)
            return bad("line without @PJL SET");
        const size_t eq = line.find('=');
        // eq == 9 means the "=" comes right after "@PJL SET ", which is an empty key.
        if (eq == std::string::npos || eq == 9)
            return bad("no key");
        for (size_t i = 9; i < eq; ++i) {
            const char c = line[i];
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return bad("key character");
        }
        std::string value = line.substr(eq + 1);
        if (!value.empty() && value[0] == '"') {
            // A lone quote is too short to be both the opening and the closing quote.
            if (value.size() < 2 || value.back() != '"')
                return bad("quoted value not closed at the line end");
            value = value.substr(1, value.size() - 2);
            for (unsigned char c : value) {
                // Bytes from 0x80 up pass, so UTF-8 text may stand inside quotes.
                if (c == '"' || c < 0x20 || c == 0x7F)
                    return bad("quote or control byte inside the value");
            }
        } else {
            // An empty unquoted value passes this loop, as in "BOXNUM=".
            for (unsigned char c : value) {
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
                    return bad("unquoted value with other than letters and digits");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// ------------------------------------------------------------ records

std::unique_ptr<PDCoreData> Defaults()
{
    auto record = std::make_unique<PDCoreData>();
    // Starts each record from the defaults, so a test sets only the fields it checks.
    PDGetCoreDefaults(*record);
    return record;
}

template <typename T>
void SetText(T& field, const char* text)
{
    // Copies text into the field, bounded by the field's kWidth.
    PDutf8cpy_s(field.text(), text, T::kWidth);
}

std::list<PDPageRange> Pages(const std::string& text)
{
    std::list<PDPageRange> ranges;
    // Parses with no page limit and returns whatever ranges the parse yields; the result of the
    // check is not looked at.
    PDValidatePagesString(text, &ranges, kPDNoPageLimit);
    return ranges;
}

void SetChapters(PDCoreData& record, const std::string& pages)
{
    // Clears the whole buffer first, so bytes of the default record cannot trail the newly written
    // ranges. pos is the write offset and starts at 0.
    std::memset(record.ChapterPages.data, 0, tCDChapterPages::kSize);
    unsigned long pos = 0;
    // A failed ASSERT here returns only from this helper; the calling test carries on and reports
    // the failure.
    ASSERT_TRUE(PDWriteRangeToBuffer(Pages(pages), record.ChapterPages.bytes(), tCDChapterPages::kSize, pos));
}

void SetTrays(PDCoreData& record, const PDTrayList& trays)
{
    ASSERT_TRUE(PDEncodeFromList(trays, record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize, nullptr));
}

void SetForms(PDCoreData& record, const PDFormList& forms)
{
    ASSERT_TRUE(PDEncodeFromList(forms, record.PageSpecificForms.bytes(), tCDPageSpecificForms::kSize, nullptr));
}

PDRangeOf<PDTrayData> Tray(unsigned char printType, unsigned char source, const std::string& pages)
{
    PDRangeOf<PDTrayData> entry;
    entry.value.printType = printType;
    entry.value.source = source;
    entry.pages = Pages(pages);
    return entry;
}

PDRangeOf<unsigned int> Form(unsigned int id, const std::string& pages)
{
    // The form id becomes the entry's value, and its pages come from the same parse as Pages.
    PDRangeOf<unsigned int> entry(id);
    entry.pages = Pages(pages);
    return entry;
}

void LayoutRecord(PDCoreData& r)
{
    r.Orientation.value = ePDLOrientation_Land;
    r.Layout.value = ePDLLayout_Booklet;
    r.Binding.value = ePDLBinding_Top;
    r.TargetPaperSize.value = ePDLTargetPaperSize_Custom;
    r.TargetPaperSizeType.value = ePDLTargetPaperSizeType_FromEngine;
    SetText(r.TargetPaperSizeName, "Poster 330x488");
    r.DivideOutput.value = ePDLDivideOutput_True;
    r.DivideOutputPages.Set(25);
    r.Screening.value = ePDLScreening_Dot;
    r.ImageShiftType.value = ePDLImageShiftType_DriverSettings;
    r.HorizontalShift.Set(2667);  // 10.5 tenths of a millimetre: rounds to 11
    // Going by the ImageShift cases, 254 stored units make one written unit: -5080 is written as
    // -20, 3810 as 15, and halves round away from zero.
    r.VerticalShift.Set(-5080);
    r.ShiftFrontBack.value = ePDLShiftFrontBack_True;
    r.HorizontalShiftBack.Set(-1397);  // -5.5: rounds to -6
    r.VerticalShiftBack.Set(3810);
    r.HeaderPage.value = ePDLHeaderPage_LCT;
    r.TabImageShift.value = ePDLTabImageShift_True;
    // 31750 / 254 = 125, the TABIMAGESHIFTINFO value seen in the TabImageShift test.
    r.TabImageShiftRange.Set(31750);
}

void FormsRecord(PDCoreData& r)
{
    r.Orientation.value = ePDLOrientation_Land;
    r.NUpCount.value = ePDLNUpCount_4;  // 4-up keeps the orientation
    r.PageSize.value = ePDLPageSize_Custom;
    r.PageSizeType.value = ePDLPageSizeType_FromEngine;
    SetText(r.PageSizeName, "Banner 210x900");
    r.JobForm.Set(12);
    r.FormPrintPattern.value = ePDLFormPrintPattern_Repeated;
    r.JobFormPageCount.Set(5);
    r.Prepend.Set(7);
    // Append is above 2^31 - 1, so it must be written as an unsigned number.
    r.Append.Set(4000000000u);
    // Form 3 is on pages 1-2 and form 4 on page 5; the chapters below start at 3 and at 10 to 12.
    SetForms(r, {Form(3, "1-2"), Form(4, "5")});
    SetChapters(r, "3,10-12");
    r.ChapterMode.value = ePDLChapterMode_True;
}

void CoversRecord(PDCoreData& r)
{
    r.Duplex.value = ePDLDuplex_True;
    r.Binding.value = ePDLBinding_Right;
    r.Staple.value = ePDLStaple_1Staple;
    r.MediaTypeTray1.value = ePDLMediaTypeTray1_Bond;
    r.MediaWeightTray1.value = ePDLMediaWeightTray1_Thick;
    r.MediaColorTray1.value = ePDLMediaColorTray1_Yellow;
    r.MediaPrepunchedTray1.value = ePDLMediaPrepunchedTray1_False;
    r.MediaTypeTray2.value = ePDLMediaTypeTray2_Plain;
    r.MediaWeightTray2.value = ePDLMediaWeightTray2_Normal;
    r.MediaColorTray2.value = ePDLMediaColorTray2_White;
    r.MediaPrepunchedTray2.value = ePDLMediaPrepunchedTray2_False;
    r.MediaTypeMBT.value = ePDLMediaTypeMBT_User;
    r.MediaWeightMBT.value = ePDLMediaWeightMBT_Thick3;
    r.MediaColorMBT.value = ePDLMediaColorMBT_Blue;
    r.MediaPrepunchedMBT.value = ePDLMediaPrepunchedMBT_True;
    r.Tab2Tray.value = ePDLTab2Tray_MBT;
    r.Tab2NumOfTabs.Set(8);
    r.FrontCoverTray.value = ePDLFrontCoverTray_Tray2;
    r.FrontCoverPrinted.value = ePDLFrontCoverPrinted_True;
    SetText(r.FrontCoverPaperName, "Cover A");
    r.PIFrontSheets.Set(3);
    r.BackCoverTray.value = ePDLBackCoverTray_MBT;
    r.BackCoverPrinted.value = ePDLBackCoverPrinted_False;
    r.PIBackSheets.Set(1);

    // An entry with no pages: three blank sheets that go before the first page.
    PDRangeOf<PDTrayData> before = Tray(ePDLPPSPrintType_InsertBlankBeforeFstPage, ePDLPPSSource_Tray1, "");
    before.value.multipleInsertions = 3;
    before.value.paperName = "Blue sheet";
    PDRangeOf<PDTrayData> single = Tray(ePDLPPSPrintType_PrintSingleSided, ePDLPPSSource_MBT,
                                        "41,43,45,47,49,51,53,55,57,59,61,63,65,67,69");
    single.value.staple = ePDLPPSStaple_None;
    single.value.punch = ePDLPPSPunch_GBCStreampunch;
    single.value.finishStapling = ePDLPPSFinishStapling_On;
    single.value.multipleInsertions = 4;  // not a blank sheet: no insert count
    single.value.paperName = "Heavy 300";
    PDRangeOf<PDTrayData> tab = Tray(ePDLPPSPrintType_Tab, ePDLPPSSource_Auto, "10");
    tab.value.tab.pageMode = ePDLTPPSPageMode_Tab;
    tab.value.tab.tabType = ePDLTPPSTabType_Tab2;
    tab.value.staple = ePDLPPSStaple_2Staple;
    PDRangeOf<PDTrayData> blank = Tray(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Auto, "1-3,7");
    blank.value.multipleInsertions = 2;
    blank.value.paperName = "Divider";
    PDRangeOf<PDTrayData> twoSided = Tray(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_PITray1, "20-24");
    twoSided.value.staple = ePDLPPSStaple_1StapleLeft;
    twoSided.value.punch = ePDLPPSPunch_3holes;
    // The list is stored in this order, not in page order; the file comparison checks what the
    // header makes of it.
    SetTrays(r, {single, tab, blank, twoSided, before});
}

void StampsRecord(PDCoreData& r)
{
    r.NUpCount.value = ePDLNUpCount_2;
    r.Screening.value = ePDLScreening_Photo;
    r.ImageShiftType.value = ePDLImageShiftType_PrinterSettings;
    r.PageNumberingMode.value = ePDLPageNumberingMode_NotFrontCover;
    r.PageNumberingStartPage.Set(3);
    r.PageNumberingStartingNumber.Set(10);
    r.SetNumberingMode.value = ePDLSetNumberingMode_StampFor1stPage;
    r.SetNumberingStartingNumber.Set(100);
    r.SendEMail.value = ePDLSendEMail_Always;
    SetText(r.SendEMailAddress, "ops@example.com");
    r.SendWindowsMessage.value = ePDLSendWindowsMessage_OnError;
    SetText(r.SendWindowsMessageTarget, "PRINTROOM");
    r.WaitMode.value = ePDLWaitMode_ProofMode;
}

void SecurityRecord(PDCoreData& r)
{
    r.UserAuthentification.value = ePDLUserAuthentification_True;
    SetText(r.UserAuthentificationUserName, "j.doe");
    // These passwords are inputs of the known answers in pjl_encrypt_test.cpp: one of 16
    // characters, one of 8, and the empty text for the account. Their cipher texts in the header
    // are therefore known.
    SetText(r.UserAuthentificationPassword, "0123456789abcdef");
    r.WaitMode.value = ePDLWaitMode_SecurePrint;
    SetText(r.WaitModeSecurePrintID, "4711");
    SetText(r.WaitModePassword, "tulvemoq");
    r.AccountTrack.value = ePDLAccountTrack_True;
    SetText(r.AccountTrackDepartmentName, "Sales");
    SetText(r.AccountTrackPassword, "");
    r.OutputMethod.value = ePDLOutputMethod_SaveInUBAndP;
    SetText(r.OutputMethodFileName, "Weekly");
    SetText(r.OutputMethodUserboxNumber, "");
    SetText(r.InputSlotPaperName, "Recycled 80");
    SetText(r.ToneCurve, "Curve-2");
    r.EnhancedSecurity.value = ePDLEnhancedSecurity_Off;
}

// ------------------------------------------------------------ fixture

// Every header test runs with a site file that holds the test secret of
// pjl_encrypt_test.cpp, so the password lines have known cipher texts.
class PJLHeaderTest : public ::testing::Test {
protected:
    // The header of the default record changed by change.
    static std::string Header(const std::function<void(PDCoreData&)>& change, const char* job = nullptr,
                              const char* user = nullptr)
    {
        // A fresh record is built for each call, so changes never carry over into the next header.
        auto record = Defaults();
        change(*record);
        // The type argument is fixed to PostScript; TypeArgumentChangesNothing shows that another
        // value writes the same header.
        return PDGetPJLCode(*record, job, user, ePDLTypePostScript);
    }

    // These are the same hex strings as kTestIndexHex and kTestBytesHex in pjl_encrypt_test.cpp.
    // They are written out here because those constants live in that file's unnamed namespace.
    lumora_test::ScopedSiteSettings site_{"PJLSecretIndex = 03C6D21749A670E1DF292B5A21F2001FEB732705\n"
                                          "PJLSecretBytes = 54D3566A80AE227796EB5737F7741BA551F09C5B\n"};
};

// ------------------------------------------------------------ whole headers

TEST_F(PJLHeaderTest, WholeHeadersMatchTheirFiles)
{
    struct Case {
        const char* file;
        // This is a plain function pointer, so the capture-free lambda of the default case
        // converts to it.
        void (*change)(PDCoreData&);
        const char* job;
        const char* user;
    };
    // The UTF-8 job name is split into two literals because a hex escape would otherwise run on
    // into the "be" that follows, since both are hex digits.
    const Case cases[] = {
        {"default.pjl", [](PDCoreData&) {}, "Quarterly report", "alice"},
        {"layout.pjl", LayoutRecord, nullptr, nullptr},
        {"forms-chapters.pjl", FormsRecord, "Forms", nullptr},
        {"covers-pages.pjl", CoversRecord, nullptr, nullptr},
        {"stamps-notify.pjl", StampsRecord, "Bericht \xC3\xBC" "ber Q3", "Jos\xC3\xA9"},
        {"security.pjl", SecurityRecord, "Payroll", "j.doe"},
    };
    for (const Case& c : cases) {
        const std::string expected = ReadGolden(c.file);
        // An empty expected file would match nothing, so the case stops here instead.
        ASSERT_FALSE(expected.empty()) << c.file;
        const std::string header = Header(c.change, c.job, c.user);
        // SameBytes compares byte for byte, including every CR LF.
        EXPECT_TRUE(lumora_test::SameBytes(expected, header)) << c.file;
        // Each expected header must also keep the line rules, so a wrong file cannot pass.
        EXPECT_TRUE(WellFormed(header)) << c.file;
    }
}

TEST_F(PJLHeaderTest, TypeArgumentChangesNothing)
{
    auto record = Defaults();
    CoversRecord(*record);
    // 7 is cast to the type without being checked against its named values.
    EXPECT_EQ(PDGetPJLCode(*record, "a", "b", ePDLTypePostScript),
              PDGetPJLCode(*record, "a", "b", static_cast<ePDLType>(7)));
}

// ------------------------------------------------------------ single lines

TEST_F(PJLHeaderTest, JobAndUserNames)
{
    // Builds a default header with the given names and returns its keys.
    const auto keys = [](const char* job, const char* user) { return Keys(Header([](PDCoreData&) {}, job, user)); };
    // STRINGCODESET comes first; 33 characters are exactly its key and the next two keys.
    EXPECT_EQ(keys(nullptr, nullptr).substr(0, 33), "STRINGCODESET ORIENTATION BINDING");
    EXPECT_EQ(keys("j", nullptr).substr(0, 21), "STRINGCODESET JOBNAME");
    EXPECT_EQ(keys(nullptr, "u").substr(0, 22), "STRINGCODESET USERNAME");
    // With both names given, the user name comes before the job name.
    EXPECT_EQ(keys("j", "u").substr(0, 30), "STRINGCODESET USERNAME JOBNAME");
    // An empty name still gets a line, with empty quotes.
    EXPECT_EQ(Value(Header([](PDCoreData&) {}, "", nullptr), "JOBNAME"), "\"\"") << "empty name, quoted";
    // 0xE9 on its own is not UTF-8 and is written as "?".
    EXPECT_EQ(Value(Header([](PDCoreData&) {}, "caf\xE9", nullptr), "JOBNAME"), "\"caf?\"")
        << "text that is not UTF-8";
    EXPECT_EQ(Value(Header([](PDCoreData&) {}, nullptr, "Zo\xC3\xAB"), "USERNAME"), "\"Zo\xC3\xAB\"");
    // An overlong line feed and a surrogate are no UTF-8: the bytes from
    // 0x80 become "?" like any other invalid ones.
    EXPECT_EQ(Value(Header([](PDCoreData&) {}, "a\xE0\x80\x8A" "b", nullptr), "JOBNAME"), "\"a???b\"");
    EXPECT_EQ(Value(Header([](PDCoreData&) {}, nullptr, "\xED\xA0\x80x"), "USERNAME"), "\"???x\"");
}

TEST_F(PJLHeaderTest, Orientation)
{
    struct Case {
        const char* name;
        unsigned char orientation, layout, nup;
        const char* expected;
    };
    // The orientation turns for 2-, 6- and 8-up and for any layout other than none, but only once
    // when both apply. 4- and 9-up keep it, and the unknown value 5 is written as portrait whether
    // turned or not.
    const Case cases[] = {
        {"portrait", ePDLOrientation_Port, ePDLLayout_None, ePDLNUpCount_1, "PORTRAIT"},
        {"landscape", ePDLOrientation_Land, ePDLLayout_None, ePDLNUpCount_1, "LANDSCAPE"},
        {"2-up turns portrait", ePDLOrientation_Port, ePDLLayout_None, ePDLNUpCount_2, "LANDSCAPE"},
        {"6-up turns landscape", ePDLOrientation_Land, ePDLLayout_None, ePDLNUpCount_6, "PORTRAIT"},
        {"8-up turns portrait", ePDLOrientation_Port, ePDLLayout_None, ePDLNUpCount_8, "LANDSCAPE"},
        {"4-up turns nothing", ePDLOrientation_Port, ePDLLayout_None, ePDLNUpCount_4, "PORTRAIT"},
        {"9-up turns nothing", ePDLOrientation_Land, ePDLLayout_None, ePDLNUpCount_9, "LANDSCAPE"},
        {"booklet turns landscape", ePDLOrientation_Land, ePDLLayout_Booklet, ePDLNUpCount_1, "PORTRAIT"},
        {"booklet and 2-up turn once", ePDLOrientation_Port, ePDLLayout_Booklet, ePDLNUpCount_2, "LANDSCAPE"},
        {"any layout turns", ePDLOrientation_Port, ePDLLayout_2Repeat, ePDLNUpCount_1, "LANDSCAPE"},
        {"unknown orientation is portrait", 5, ePDLLayout_None, ePDLNUpCount_1, "PORTRAIT"},
        {"unknown orientation turned is portrait", 5, ePDLLayout_AdhBinding, ePDLNUpCount_1, "PORTRAIT"},
    };
    for (const Case& c : cases) {
        const std::string header = Header([&](PDCoreData& r) {
            r.Orientation.value = c.orientation;
            r.Layout.value = c.layout;
            r.NUpCount.value = c.nup;
        });
        EXPECT_EQ(Value(header, "ORIENTATION"), c.expected) << c.name;
    }
}

TEST_F(PJLHeaderTest, BindingReachesEveryEntry)
{
    // CoversRecord binds on the right.
    const std::string header = Header(CoversRecord);
    EXPECT_EQ(Value(header, "BINDING"), "RIGHT");
    int entries = 0;
    for (const std::string& line : SplitLines(header)) {
        const size_t eq = line.find('=');
        // The first 19 characters are "@PJL SET PERPAGESET", so every numbered group line counts.
        if (line.compare(0, 19, "@PJL SET PERPAGESET") == 0 && eq != std::string::npos) {
            ++entries;
            // 13 characters cover the opening quote, the kind of sheet and the binding, as in
            // "\"PRINT,RIGHT,".
            const std::string start = line.substr(eq + 1, 13);
            EXPECT_TRUE(start == "\"PRINT,RIGHT," || start == "\"BLANK,RIGHT,") << line;
        }
    }
    // CoversRecord's covers and tray entries give nine groups.
    EXPECT_EQ(entries, 9);
    // The unknown binding 9 is written as LEFT.
    EXPECT_EQ(Value(Header([](PDCoreData& r) { r.Binding.value = 9; }), "BINDING"), "LEFT");
}

TEST_F(PJLHeaderTest, CustomPaperName)
{
    struct Case {
        const char* name;
        std::function<void(PDCoreData&)> change;
        const char* expected;
    };
    const auto target = [](PDCoreData& r) {
        r.TargetPaperSize.value = ePDLTargetPaperSize_Custom;
        r.TargetPaperSizeType.value = ePDLTargetPaperSizeType_FromEngine;
        SetText(r.TargetPaperSizeName, "Target");
    };
    const auto page = [](PDCoreData& r) {
        // Clears the target size that other cases set, so only the page size applies.
        r.TargetPaperSize.value = 0;
        r.PageSize.value = ePDLPageSize_Custom;
        r.PageSizeType.value = ePDLPageSizeType_FromEngine;
        SetText(r.PageSizeName, "Page");
    };
    // The name line appears only for a custom size whose type is FromEngine, and a target size
    // takes the line over a page size. The page size name goes out only while TargetPaperSize is 0
    // and the layout is left at its default, so target size 3 or a booklet layout drops it.
    const Case cases[] = {
        {"custom target size from the printer", target, "\"Target\""},
        {"custom target size of the driver",
         [&](PDCoreData& r) {
             target(r);
             r.TargetPaperSizeType.value = ePDLTargetPaperSizeType_NotFromEngine;
         },
         "<none>"},
        {"custom page size from the printer", page, "\"Page\""},
        {"target size wins over page size",
         [&](PDCoreData& r) {
             page(r);
             target(r);
         },
         "\"Target\""},
        {"page size needs no target size",
         [&](PDCoreData& r) {
             page(r);
             r.TargetPaperSize.value = 3;
         },
         "<none>"},
        {"page size needs no layout",
         [&](PDCoreData& r) {
             page(r);
             r.Layout.value = ePDLLayout_Booklet;
         },
         "<none>"},
        {"page size of the driver",
         [&](PDCoreData& r) {
             page(r);
             r.PageSizeType.value = ePDLPageSizeType_NotFromEngine;
         },
         "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(Header(c.change), "CUSTOMPAPERNAME0"), c.expected) << c.name;
}

TEST_F(PJLHeaderTest, ImageShift)
{
    struct Case {
        const char* name;
        unsigned char type, frontBack;
        int32_t h, v, hb, vb;
        const char* shift;
        const char* info;
    };
    // Written values are the stored ones divided by 254, rounded with halves away from zero: 2540
    // gives 10, -127 gives -1 and 635000 gives 2500. Without its own back values, the back takes
    // the front horizontal negated and the front vertical unchanged, so 10,-20 gives -10,-20 and
    // the back values 7620 go unused.
    const Case cases[] = {
        {"off: eight zeros", ePDLImageShiftType_Off, 0, 2540, 2540, 2540, 2540, "CONTROLLER", "\"0,0,0,0,0,0,0,0\""},
        {"printer settings: no numbers", ePDLImageShiftType_PrinterSettings, 0, 2540, 2540, 0, 0, "ENGINE", "<none>"},
        {"driver, back mirrors front", ePDLImageShiftType_DriverSettings, ePDLShiftFrontBack_False, 2540, -5080,
         7620, 7620, "CONTROLLER", "\"10,-20,0,0,-10,-20,0,0\""},
        {"driver, own back values", ePDLImageShiftType_DriverSettings, ePDLShiftFrontBack_True, 2540, -5080, 7620,
         -127, "CONTROLLER", "\"10,-20,0,0,30,-1,0,0\""},
        {"driver, largest shifts", ePDLImageShiftType_DriverSettings, ePDLShiftFrontBack_False, 635000, -635000, 0,
         0, "CONTROLLER", "\"2500,-2500,0,0,-2500,-2500,0,0\""},
        {"unknown type: zeros", 7, 0, 2540, 2540, 2540, 2540, "CONTROLLER", "\"0,0,0,0,0,0,0,0\""},
    };
    for (const Case& c : cases) {
        const std::string header = Header([&](PDCoreData& r) {
            r.ImageShiftType.value = c.type;
            r.ShiftFrontBack.value = c.frontBack;
            r.HorizontalShift.Set(c.h);
            r.VerticalShift.Set(c.v);
            r.HorizontalShiftBack.Set(c.hb);
            r.VerticalShiftBack.Set(c.vb);
        });
        EXPECT_EQ(Value(header, "IMAGESHIFT"), c.shift) << c.name;
        EXPECT_EQ(Value(header, "IMAGESHIFTINFO"), c.info) << c.name;
    }
}

TEST_F(PJLHeaderTest, HeaderPageTray)
{
    // The index is the HeaderPage value. 0 writes HEADERPAGE=OFF and no tray line, and 7 falls
    // back to AUTO like 1 does.
    const char* trays[] = {"<none>", "AUTO", "TRAY1", "TRAY2", "TRAY3", "TRAY4", "MANUALFEED", "AUTO"};
    for (unsigned char tray = 0; tray < 8; ++tray) {
        const std::string header = Header([&](PDCoreData& r) { r.HeaderPage.value = tray; });
        EXPECT_EQ(Value(header, "HEADERPAGE"), tray == 0 ? "OFF" : "ON") << int(tray);
        EXPECT_EQ(Value(header, "HEADERPAGETRAY"), trays[tray]) << int(tray);
    }
}

TEST_F(PJLHeaderTest, JobFormsAndOverlayPages)
{
    struct Case {
        const char* name;
        uint32_t form;
        unsigned char pattern;
        uint32_t pages;
        const char* expected;
    };
    // The value is the form and a page count joined by ":". With pattern Once and 5 pages the
    // count is 0. 0xFFFFFFFF means no form, and the unknown pattern 2 writes no line.
    const Case cases[] = {
        {"repeated over five pages", 12, ePDLFormPrintPattern_Repeated, 5, "\"12:2\""},
        {"repeated over one page", 12, ePDLFormPrintPattern_Repeated, 1, "\"12:1\""},
        {"repeated without pages", 12, ePDLFormPrintPattern_Repeated, 0, "\"12:0\""},
        {"once", 12, ePDLFormPrintPattern_Once, 5, "\"12:0\""},
        {"form 0 is a form", 0, ePDLFormPrintPattern_Once, 5, "\"0:0\""},
        {"no form", 0xFFFFFFFFu, ePDLFormPrintPattern_Once, 5, "<none>"},
        {"unknown pattern", 12, 2, 5, "<none>"},
    };
    for (const Case& c : cases) {
        const std::string header = Header([&](PDCoreData& r) {
            r.JobForm.Set(c.form);
            r.FormPrintPattern.value = c.pattern;
            r.JobFormPageCount.Set(c.pages);
        });
        EXPECT_EQ(Value(header, "TARVOOVERLAYALL"), c.expected) << c.name;
    }

    // At most three overlay page lines, numbered from 1.
    std::string odd;
    // The 300 odd pages from 1 to 599, far more than three lines can hold.
    for (int p = 1; p < 600; p += 2)
        odd += (odd.empty() ? "" : ",") + std::to_string(p);
    const std::string header = Header([&](PDCoreData& r) { SetForms(r, {Form(1, odd)}); });
    EXPECT_NE(Value(header, "TARVOOVERLAYPAGE3"), "<none>");
    EXPECT_EQ(Value(header, "TARVOOVERLAYPAGE4"), "<none>");
    // Ten characters: the opening quote and "1:1:1,3,5".
    EXPECT_EQ(Value(header, "TARVOOVERLAYPAGE1").substr(0, 10), "\"1:1:1,3,5");
}

TEST_F(PJLHeaderTest, Chapters)
{
    struct Case {
        const char* name;
        const char* pages;
        unsigned char mode;
        const char* chapterMode;
        const char* chapter;
    };
    // A page list is expanded into single pages. With no pages, the mode is written OFF even
    // though ChapterMode is on, and no CHAPTER line follows.
    const Case cases[] = {
        {"pages expanded range by range", "3,10-12", ePDLChapterMode_True, "ON", "\"3,10,11,12\""},
        {"one page needs no quotes but gets them", "5", ePDLChapterMode_True, "ON", "\"5\""},
        {"mode off", "3,10-12", ePDLChapterMode_False, "OFF", "<none>"},
        {"no pages", "", ePDLChapterMode_True, "OFF", "<none>"},
    };
    for (const Case& c : cases) {
        const std::string header = Header([&](PDCoreData& r) {
            SetChapters(r, c.pages);
            r.ChapterMode.value = c.mode;
        });
        EXPECT_EQ(Value(header, "CHAPTERMODE"), c.chapterMode) << c.name;
        EXPECT_EQ(Value(header, "CHAPTER"), c.chapter) << c.name;
    }
}

TEST_F(PJLHeaderTest, TabImageShift)
{
    const auto header = [](unsigned char shift, uint32_t range) {
        return Header([&](PDCoreData& r) {
            r.TabImageShift.value = shift;
            r.TabImageShiftRange.Set(range);
        });
    };
    EXPECT_EQ(Value(header(ePDLTabImageShift_False, 31750), "TABIMAGESHIFT"), "OFF");
    EXPECT_EQ(Value(header(ePDLTabImageShift_False, 31750), "TABIMAGESHIFTINFO"), "<none>");
    EXPECT_EQ(Value(header(ePDLTabImageShift_True, 31750), "TABIMAGESHIFTINFO"), "125");
    // 25527 / 254 = 100.5, which rounds up to 101.
    EXPECT_EQ(Value(header(ePDLTabImageShift_True, 25527), "TABIMAGESHIFTINFO"), "101") << "100.5 rounds up";
    EXPECT_EQ(Value(header(2, 31750), "TABIMAGESHIFT"), "<none>") << "no line for other values";
}

TEST_F(PJLHeaderTest, CoversAndPostInserterSheets)
{
    // A front cover tray of None leaves group 1 out even with a paper name. The back cover still
    // takes group 2.
    std::string header = Header([](PDCoreData& r) {
        r.FrontCoverTray.value = ePDLFrontCoverTray_None;
        SetText(r.FrontCoverPaperName, "Unused");
        r.PIFrontSheets.Set(3);
        r.BackCoverTray.value = ePDLBackCoverTray_Tray1;
        r.BackCoverPrinted.value = ePDLBackCoverPrinted_True;
        SetText(r.BackCoverPaperName, "Cover B");
        r.PIBackSheets.Set(2);
    });
    EXPECT_EQ(Keys(header).find("PERPAGESET1"), std::string::npos);
    EXPECT_EQ(Keys(header).find("PPSUSERMEDIANAME1"), std::string::npos);
    EXPECT_NE(Keys(header).find("PIFRONTPAGES PERPAGESET2 PPSUSERMEDIANAME2 PIBACKPAGES"), std::string::npos)
        << Keys(header);
    EXPECT_EQ(Value(header, "PIFRONTPAGES"), "3");
    // The value ends in B for the back cover; the front cover below ends in F.
    EXPECT_EQ(Value(header, "PERPAGESET2"), "\"PRINT,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,B\"");
    EXPECT_EQ(Value(header, "PPSUSERMEDIANAME2"), "\"Cover B\"");
    EXPECT_EQ(Value(header, "PIBACKPAGES"), "2");

    // A cover tray outside Tray1 to MBT reads as Auto; the stored staple and
    // punch of the job apply to covers.
    header = Header([](PDCoreData& r) {
        r.FrontCoverTray.value = 9;
        r.FrontCoverPrinted.value = ePDLFrontCoverPrinted_False;
        r.Staple.value = ePDLStaple_2Staple;
        r.Punch.value = ePDLPunch_2holes;
    });
    // The unprinted front cover is BLANK and the unknown tray 9 is AUTO. The job's 2 staples and 2
    // holes fill the staple and punch fields.
    EXPECT_EQ(Value(header, "PERPAGESET1"), "\"BLANK,LEFT,OFF,AUTO,NOSET,NOSET,NOSET,OFF,NOSET,ANY2POINT,2,CONT,F\"");
}

TEST_F(PJLHeaderTest, PageSpecificGroupsStopAfter102)
{
    // 120 single pages with a paper name: 120 entries, one group each.
    PDTrayList trays;
    // Pages 1, 3, ..., 239. Those with p mod 4 = 1 (1, 5, 9, ...) ask for three sheets, the others
    // for one.
    for (int p = 1; p <= 239; p += 2) {
        PDRangeOf<PDTrayData> entry = Tray(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Tray3, std::to_string(p));
        entry.value.multipleInsertions = static_cast<unsigned char>(p % 4 == 1 ? 3 : 1);
        entry.value.finishStapling = ePDLPPSFinishStapling_On;  // keeps the entries apart
        trays.push_back(entry);
    }
    const std::string header = Header([&](PDCoreData& r) { SetTrays(r, trays); });
    EXPECT_TRUE(WellFormed(header));
    // Groups 1 and 2 belong to the covers, so the entry for page 1 becomes group 3.
    EXPECT_EQ(Value(header, "PERPAGESET3"), "\"BLANK,LEFT,OFF,TRAY3,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,END,1\"");
    EXPECT_EQ(Value(header, "PPSINSERTPAGES3"), "3");
    // Page 3 asks for one sheet, and one sheet writes no count line.
    EXPECT_EQ(Value(header, "PPSINSERTPAGES4"), "<none>") << "one sheet is no count";
    // Groups 3 to 102 take 100 of the 120 entries; the rest do not appear.
    EXPECT_NE(Value(header, "PERPAGESET102"), "<none>");
    EXPECT_EQ(Value(header, "PERPAGESET103"), "<none>");
    EXPECT_NE(Keys(header).find("PERPAGESET102 SENDEMAIL"), std::string::npos)
        << "the header goes on after the last group";
}

TEST_F(PJLHeaderTest, GroupsOfOneEntryRepeatItsCountAndPaper)
{
    PDRangeOf<PDTrayData> blank = Tray(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Tray1,
                                       "1,3,5,7,9,11,13,15,17,19,21,23,25,27,29");
    blank.value.multipleInsertions = 3;
    blank.value.paperName = "Pink";
    const std::string header = Header([&](PDCoreData& r) { SetTrays(r, {blank}); });
    // The fifteen pages split into two groups. Group 3 holds the seven highest, 29 down to 17, and
    // group 4 the remaining eight, 15 down to 1, each in descending order. Each group repeats the
    // count and the paper name.
    EXPECT_NE(Keys(header).find("PERPAGESET3 PPSINSERTPAGES3 PPSUSERMEDIANAME3 "
                                "PERPAGESET4 PPSINSERTPAGES4 PPSUSERMEDIANAME4 SENDEMAIL"),
              std::string::npos)
        << Keys(header);
    EXPECT_EQ(Value(header, "PERPAGESET3"),
              "\"BLANK,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,29,27,25,23,21,19,17\"");
    EXPECT_EQ(Value(header, "PERPAGESET4"),
              "\"BLANK,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,15,13,11,9,7,5,3,1\"");
    EXPECT_EQ(Value(header, "PPSINSERTPAGES4"), "3");
    EXPECT_EQ(Value(header, "PPSUSERMEDIANAME4"), "\"Pink\"");
}

TEST_F(PJLHeaderTest, PageSpecificTraysNeedPerPageSettings)
{
    const std::string header = Header([](PDCoreData& r) {
        SetTrays(r, {Tray(ePDLPPSPrintType_PrintSingleSided, ePDLPPSSource_Tray1, "2")});
        // With Collate set to Group, no group line is written for the tray entry.
        r.Collate.value = ePDLCollate_Group;
    });
    EXPECT_EQ(Value(header, "PERPAGESET3"), "<none>");
}

TEST_F(PJLHeaderTest, PageAndSetNumbering)
{
    struct Case {
        const char* name;
        unsigned char page, set;
        const char* stamp;
        const char* watermark;
        const char* numbering;
    };
    // PAGESTAMP holds the mode, the start page and the starting number. Watermark set numbering
    // writes WATERMARKNUMBER with the starting number and no NUMBERING line, and stamp numbering
    // does the reverse. The unknown value 4 writes neither.
    const Case cases[] = {
        {"all pages", ePDLPageNumberingMode_AllPages, ePDLSetNumberingMode_StampForAllPages, "\"ALLPAGES,3,10\"",
         "<none>", "\"1,BLACK,ALLPAGES,100\""},
        {"not the covers", ePDLPageNumberingMode_NotFrontBackCover, ePDLSetNumberingMode_WatermarkForAllPages,
         "\"NOTCOVER,3,10\"", "100", "<none>"},
        {"off", ePDLPageNumberingMode_Off, ePDLSetNumberingMode_Off, "<none>", "<none>", "<none>"},
        {"unknown values", 4, 4, "<none>", "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        const std::string header = Header([&](PDCoreData& r) {
            r.PageNumberingMode.value = c.page;
            r.PageNumberingStartPage.Set(3);
            r.PageNumberingStartingNumber.Set(10);
            r.SetNumberingMode.value = c.set;
            r.SetNumberingStartingNumber.Set(100);
        });
        EXPECT_EQ(Value(header, "PAGESTAMP"), c.stamp) << c.name;
        EXPECT_EQ(Value(header, "WATERMARKNUMBER"), c.watermark) << c.name;
        EXPECT_EQ(Value(header, "NUMBERING"), c.numbering) << c.name;
    }
}

TEST_F(PJLHeaderTest, NotificationsNeedATimingAndATarget)
{
    struct Case {
        const char* name;
        unsigned char mode;
        const char* target;
        const char* keys;
    };
    // The timing and address lines appear only with mode OnError or Always and a non-empty
    // address. Otherwise SENDEMAIL is OFF and SENDWINMES follows at once.
    const Case cases[] = {
        {"on error", ePDLSendEMail_OnError, "a@b.c", "SENDEMAIL SENDEMAILTIMING SENDEMAILADDRESS SENDWINMES"},
        {"no address", ePDLSendEMail_Always, "", "SENDEMAIL SENDWINMES"},
        {"off with an address", ePDLSendEMail_Off, "a@b.c", "SENDEMAIL SENDWINMES"},
        {"unknown mode", 3, "a@b.c", "SENDEMAIL SENDWINMES"},
    };
    for (const Case& c : cases) {
        const std::string header = Header([&](PDCoreData& r) {
            r.SendEMail.value = c.mode;
            SetText(r.SendEMailAddress, c.target);
        });
        EXPECT_NE(Keys(header).find(c.keys), std::string::npos) << c.name << ": " << Keys(header);
        // The expected SENDEMAIL value follows from whether the key run holds the timing line.
        EXPECT_EQ(Value(header, "SENDEMAIL"), std::string(c.keys).find("TIMING") != std::string::npos ? "ON" : "OFF")
            << c.name;
    }
    // The "@" and "." of the address force quotes. An address of letters alone stays unquoted, as
    // TextsWithoutTerminatorStopAtTheirField shows.
    EXPECT_EQ(Value(Header([](PDCoreData& r) {
                        r.SendEMail.value = ePDLSendEMail_OnError;
                        SetText(r.SendEMailAddress, "a@b.c");
                    }),
                    "SENDEMAILADDRESS"),
              "\"a@b.c\"")
        << "quoted by the general rule";
}

TEST_F(PJLHeaderTest, EnhancedSecurityKeepsUserAndHoldPasswordsOut)
{
    const std::string header = Header([](PDCoreData& r) {
        SecurityRecord(r);
        r.EnhancedSecurity.value = ePDLEnhancedSecurity_On;
    });
    // HOLD follows ZVUSERNAME directly, so no user password line stands between them; the account
    // password still goes out as ZVSECTIONKEY2.
    EXPECT_NE(Keys(header).find("BOXHOLDTYPE ZVUSERNAME HOLD ZVJOBID HOLDTYPE ZVSECTIONNAME ZVSECTIONKEY2 BOXHOLD"),
              std::string::npos)
        << Keys(header);
    // The empty account password encrypts to the empty-password known answer of
    // pjl_encrypt_test.cpp.
    EXPECT_EQ(Value(header, "ZVSECTIONKEY2"), "\"330BF050224061CE7E8B3F946C6A7591\"");
}

TEST_F(PJLHeaderTest, SecurityLinesOnlyWithTheirModes)
{
    // All four modes are turned off, so only the hold and form lines remain, with no password.
    const std::string off = Header([](PDCoreData& r) {
        SecurityRecord(r);
        r.UserAuthentification.value = ePDLUserAuthentification_False;
        r.WaitMode.value = ePDLWaitMode_Wait;
        r.AccountTrack.value = ePDLAccountTrack_False;
        r.OutputMethod.value = ePDLOutputMethod_Form;
    });
    EXPECT_NE(Keys(off).find("BOXHOLDTYPE HOLD HOLDTYPE TARVOFORMSAVE USERMEDIANAME"), std::string::npos)
        << Keys(off);
    EXPECT_EQ(Value(off, "BOXHOLDTYPE"), "PUBLIC");
    EXPECT_EQ(Value(off, "HOLD"), "ZVWAITSTORE");
    EXPECT_EQ(Value(off, "HOLDTYPE"), "PUBLIC");
    EXPECT_EQ(Value(off, "TARVOFORMSAVE"), "ON");
    // Neither password may appear in plain text.
    EXPECT_EQ(off.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(off.find("tulvemoq"), std::string::npos);

    // Saving to a user box writes BOXHOLD=STORE with the box and file name, and drops
    // TARVOFORMSAVE.
    const std::string store = Header([](PDCoreData& r) {
        r.OutputMethod.value = ePDLOutputMethod_SaveInUB;
        SetText(r.OutputMethodUserboxNumber, "042");
        SetText(r.OutputMethodFileName, "Plan B");
    });
    EXPECT_EQ(Value(store, "BOXHOLD"), "STORE");
    EXPECT_EQ(Value(store, "BOXFILENAME"), "\"Plan B\"");
    EXPECT_EQ(Value(store, "BOXNUM"), "042") << "letters and digits only: no quotes";
    EXPECT_EQ(Value(store, "TARVOFORMSAVE"), "<none>");
}

TEST_F(PJLHeaderTest, PasswordsNeverInPlain)
{
    const std::string header = Header(SecurityRecord, "Payroll", "j.doe");
    // The 16- and 8-character passwords of SecurityRecord must not appear in the header as typed.
    EXPECT_EQ(header.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(header.find("tulvemoq"), std::string::npos);
}

TEST_F(PJLHeaderTest, NoSiteSecretSendsEmptyPasswordValues)
{
    // Points the settings at a file that does not exist, so no secret can be read.
    site_.PointAt(site_.Folder() + "/missing.conf");
    const std::string header = Header(SecurityRecord);
    // The password lines are kept, with empty quotes, rather than left out.
    EXPECT_EQ(Value(header, "ZVUSERKEY2"), "\"\"");
    EXPECT_EQ(Value(header, "HOLDKEY2"), "\"\"");
    EXPECT_EQ(Value(header, "ZVSECTIONKEY2"), "\"\"");
    EXPECT_EQ(header.find("tulvemoq"), std::string::npos);
}

TEST_F(PJLHeaderTest, MediaNameAndToneCurve)
{
    std::string header = Header([](PDCoreData& r) {
        SetText(r.InputSlotPaperName, "");
        SetText(r.ToneCurve, "");
    });
    // An empty paper name writes no line, while an empty tone curve writes a line with empty
    // quotes.
    EXPECT_EQ(Value(header, "USERMEDIANAME"), "<none>");
    EXPECT_EQ(Value(header, "TONECURVE"), "\"\"");
    header = Header([](PDCoreData& r) { SetText(r.InputSlotPaperName, "Glossy"); });
    EXPECT_EQ(Value(header, "USERMEDIANAME"), "\"Glossy\"");
}

TEST_F(PJLHeaderTest, TextsWithoutTerminatorStopAtTheirField)
{
    const std::string header = Header([](PDCoreData& r) {
        // Fills every byte of the field with no terminator. The header must take exactly kWidth
        // characters and nothing from the field that follows.
        std::memset(r.ToneCurve.data, 'T', tCDToneCurve::kWidth);
        std::memset(r.SendEMailAddress.data, 'e', tCDSendEMailAddress::kWidth);
        r.SendEMail.value = ePDLSendEMail_Always;
    });
    EXPECT_EQ(Value(header, "TONECURVE"), "\"" + std::string(tCDToneCurve::kWidth, 'T') + "\"");
    // The address is only letters, so it goes out without quotes.
    EXPECT_EQ(Value(header, "SENDEMAILADDRESS"), std::string(tCDSendEMailAddress::kWidth, 'e'));
}

// ------------------------------------------------------------ line builder

TEST(PJLSetLineTest, QuotingRule)
{
    struct Case {
        const char* name;
        std::string key, value;
        bool quote;
        std::string expected;
    };
    // Quotes are added when forced or when any character is not a letter or digit. An unforced
    // empty value writes a bare "=", and an empty key writes no line at all.
    const Case cases[] = {
        {"letters and digits", "BOXNUM", "042abc", false, "@PJL SET BOXNUM=042abc\r\n"},
        {"forced quotes", "JOBNAME", "abc", true, "@PJL SET JOBNAME=\"abc\"\r\n"},
        {"empty value", "BOXNUM", "", false, "@PJL SET BOXNUM=\r\n"},
        {"empty value, forced", "TONECURVE", "", true, "@PJL SET TONECURVE=\"\"\r\n"},
        {"blank", "K", "a b", false, "@PJL SET K=\"a b\"\r\n"},
        {"comma", "K", "1,2", false, "@PJL SET K=\"1,2\"\r\n"},
        {"minus", "K", "-1", false, "@PJL SET K=\"-1\"\r\n"},
        {"at sign", "K", "a@b", false, "@PJL SET K=\"a@b\"\r\n"},
        {"UTF-8", "K", "\xC3\xA9", false, "@PJL SET K=\"\xC3\xA9\"\r\n"},
        {"empty key", "", "x", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PDPJLSetLine(c.key, c.value, c.quote), c.expected) << c.name;
}

// Texts from the job options and the record that try to end the value or
// the line, or to start a new PJL command or job.
struct Hostile {
    const char* name;
    std::string text;
    std::string written;  // the value as written, without the quotes
};

// Quotes become apostrophes. CR, LF, tab, DEL, ESC and other bytes below 0x20 each become one
// blank, and each byte of invalid UTF-8 becomes "?". Valid UTF-8 stays, C1 code points included.
// In the first case the command text stays inside the quoted value, after an apostrophe and two
// blanks.
const Hostile kHostile[] = {
    {"quote, CR LF and a PJL command", "Report\"\r\n@PJL SET HOLD=OFF", "Report'  @PJL SET HOLD=OFF"},
    {"LF alone", "a\nb", "a b"},
    {"CR alone", "a\rb", "a b"},
    {"universal exit", "x\x1B%-12345X@PJL", "x %-12345X@PJL"},
    {"tab, DEL and other control bytes", "a\tb\x7F" "c\x01", "a b c "},
    {"closing quote at the end", "name\"", "name'"},
    {"valid UTF-8 stays", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},
    {"not UTF-8", "caf\xE9\r\n", "caf?  "},
    {"C1 control as UTF-8 text", "a\xC2\x85" "b", "a\xC2\x85" "b"},
    {"overlong line feed", "a\xE0\x80\x8A@PJL", "a???@PJL"},
    {"surrogate", "\xED\xA0\x80" "b", "???b"},
};

TEST(PJLSetLineTest, HostileValuesCannotEndTheLine)
{
    for (const Hostile& h : kHostile) {
        // Each text holds a character other than a letter or digit, so it is quoted whether or not
        // quotes are forced.
        EXPECT_EQ(PDPJLSetLine("JOBNAME", h.text, true), "@PJL SET JOBNAME=\"" + h.written + "\"\r\n") << h.name;
        EXPECT_EQ(PDPJLSetLine("K", h.text, false), "@PJL SET K=\"" + h.written + "\"\r\n")
            << h.name << ": quoted by the general rule";
    }
    // The three-character strings keep the NUL, which would end a C string; it becomes a blank in
    // the key and the value alike.
    EXPECT_EQ(PDPJLSetLine(std::string("A\0B", 3), std::string("x\0y", 3), false), "@PJL SET A B=\"x y\"\r\n")
        << "a NUL inside a text";
    // The key is cleaned by the same rule but never quoted.
    EXPECT_EQ(PDPJLSetLine("K\r\n@PJL", "v", false), "@PJL SET K  @PJL=v\r\n") << "keys are cleaned as well";
}

TEST_F(PJLHeaderTest, HostileTextsFromOptionsAndRecord)
{
    for (const Hostile& h : kHostile) {
        // The same text goes into each free-text field of the record and into the job and user
        // names, on top of the security and cover settings.
        const std::string header = Header(
            [&](PDCoreData& r) {
                SecurityRecord(r);
                CoversRecord(r);
                r.SendEMail.value = ePDLSendEMail_Always;
                r.SendWindowsMessage.value = ePDLSendWindowsMessage_Always;
                SetText(r.SendEMailAddress, h.text.c_str());
                SetText(r.SendWindowsMessageTarget, h.text.c_str());
                SetText(r.FrontCoverPaperName, h.text.c_str());
                SetText(r.InputSlotPaperName, h.text.c_str());
                SetText(r.ToneCurve, h.text.c_str());
                SetText(r.UserAuthentificationUserName, h.text.c_str());
                // These texts are fixed: the secure print ID and the box number become "ab'  " and
                // "1  ", quoted because of the blanks.
                SetText(r.WaitModeSecurePrintID, "ab\"\r\n");
                SetText(r.OutputMethodFileName, h.text.c_str());
                SetText(r.OutputMethodUserboxNumber, "1\r\n");
                r.TargetPaperSize.value = ePDLTargetPaperSize_Custom;
                r.TargetPaperSizeType.value = ePDLTargetPaperSizeType_FromEngine;
                SetText(r.TargetPaperSizeName, h.text.c_str());
            },
            h.text.c_str(), h.text.c_str());
        // The whole header must keep the line rules, not just the lines checked below.
        EXPECT_TRUE(WellFormed(header)) << h.name;
        // PPSUSERMEDIANAME1 is the front cover's paper name, which is group 1 in CoversRecord.
        for (const char* key : {"JOBNAME", "USERNAME", "CUSTOMPAPERNAME0", "PPSUSERMEDIANAME1", "SENDEMAILADDRESS",
                                "SENDWINMESNETBIOS", "ZVUSERNAME", "BOXFILENAME", "USERMEDIANAME", "TONECURVE"}) {
            EXPECT_EQ(Value(header, key), "\"" + h.written + "\"") << h.name << ", " << key;
        }
        EXPECT_EQ(Value(header, "ZVJOBID"), "\"ab'  \"") << h.name;
        EXPECT_EQ(Value(header, "BOXNUM"), "\"1  \"") << h.name;
    }
}

}  // namespace
