// The settings record as text lines and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "checksum.h"
#include "record-defaults.h"
#include "record.h"
#include "text-form.h"

using namespace std::string_literals;

namespace {

using lumora_test::RunInFreshProcess;

// The lines of the text form in their fixed order, written out here rather
// than taken from the record's field table, so that an order, name or form
// slip on either side shows. 'n' number, 't' text, 'h' hexadecimal of size
// bytes.
struct KeyForm {
    // The exact key text that comes before the '=' on a line; the reader matches it byte for byte,
    // as the KeysAndLines cases show.
    const char* key;
    // One of 'n', 't' or 'h'. LinesFollowTheFieldTableOfTheRecord maps the table's Text kind to
    // 't', its List kind to 'h' and every other kind to 'n'.
    char form;
    // The field width in bytes for 't' and 'h' lines. Number entries carry 0, because only text
    // and list widths are compared with the field table.
    size_t size;
};

// Builds the key list in the writer's fixed order. The entry count must equal kPDFieldCount, and
// each entry's position must match the same position in kPDFields.
std::vector<KeyForm> TextFormKeys() {
    std::vector<KeyForm> keys;
    // Appends each name as a number line of size 0. It captures keys by reference so that all
    // helpers fill the one vector in call order.
    auto numbers = [&keys](std::initializer_list<const char*> names) {
        for (const char* name : names)
            keys.push_back({name, 'n', 0});
    };
    // Appends one text line with its field width. A reader keeps at most width less one bytes of
    // such a value, as the "value cut to the field less one" case shows.
    auto text = [&keys](const char* name, size_t size) { keys.push_back({name, 't', size}); };
    numbers({"PageSize", "CustomPageSizeWidth", "CustomPageSizeHeight", "PageSizeType"});
    text("PageSizeName", 128);
    numbers({"Orientation", "InputSlot"});
    text("InputSlotPaperName", 34);
    numbers({"Layout", "Duplex", "ImposDir", "Collate", "FaceUp", "Binding", "RevSide2RR", "NUpCount", "Gutter",
             "Creep", "Zoom", "ScaleToFit", "FullBleed", "Staple", "Punch", "Fold", "FoldDirection", "Stitch", "Trim",
             "Nto1", "DivideOutput", "DivideOutputPages", "Offset", "TargetPaperSize", "CustomTargetPaperSizeWidth",
             "CustomTargetPaperSizeHeight", "TargetPaperSizeType"});
    text("TargetPaperSizeName", 128);
    numbers({"MediaTypeAuto",  "MediaWeightAuto",  "MediaColorAuto",  "MediaPrepunchedAuto",
             "MediaTypeTray1", "MediaWeightTray1", "MediaColorTray1", "MediaPrepunchedTray1",
             "MediaTypeTray2", "MediaWeightTray2", "MediaColorTray2", "MediaPrepunchedTray2",
             "MediaTypeTray3", "MediaWeightTray3", "MediaColorTray3", "MediaPrepunchedTray3",
             "MediaTypeLCT",   "MediaWeightLCT",   "MediaColorLCT",   "MediaPrepunchedLCT",
             "MediaTypeMBT",   "MediaWeightMBT",   "MediaColorMBT",   "MediaPrepunchedMBT",
             "OHP", "OHPPrinted", "FrontCoverTray", "BackCoverTray", "OutputBin", "Resolution", "Screening",
             "ScreenFreq", "ScreenAngle", "ScreenDot"});
    text("ToneCurve", 192);
    numbers({"PrintQuality", "ImageProcessing", "Smoothing", "UseCIEColor", "PrintPosition", "DateStamp", "Tandem",
             "WaitMode", "HeaderPage"});
    text("FrontCoverPaperName", 34);
    text("BackCoverPaperName", 34);
    numbers({"PIFrontCoverTray", "PIBackCoverTray", "PIFrontSheets", "PIBackSheets", "FrontCoverPrinted",
             "BackCoverPrinted", "ImageShiftType", "HorizontalShift", "VerticalShift", "ShiftFrontBack",
             "HorizontalShiftBack", "VerticalShiftBack", "FormPrintPattern", "JobForm", "JobFormPageCount",
             "Prepend", "Append", "PageNumberingMode", "PageNumberingStartPage", "PageNumberingStartingNumber",
             "SetNumberingMode", "SetNumberingStartingNumber", "SendWindowsMessage"});
    text("SendWindowsMessageTarget", 66);
    numbers({"SendEMail"});
    text("SendEMailAddress", 251);
    numbers({"UserAuthentification"});
    text("UserAuthentificationUserName", 257);
    text("UserAuthentificationPassword", 65);
    numbers({"AccountTrack"});
    // These four 9-byte texts hold at most 8 characters after a read: "ABCDEFGHIJKL" comes back as
    // "ABCDEFGH".
    for (const char* name :
         {"AccountTrackDepartmentName", "AccountTrackPassword", "WaitModeSecurePrintID", "WaitModePassword"})
        text(name, 9);
    numbers({"OutputMethod"});
    text("OutputMethodUserboxNumber", 10);
    text("OutputMethodFileName", 121);
    numbers({"Tab1Tray", "Tab2Tray", "Tab1PageSize", "Tab2PageSize", "Tab1NumOfTabs", "Tab2NumOfTabs",
             "TabImageShift", "TabImageShiftRange", "Tab1SpaceAbove", "Tab2SpaceAbove", "Tab1Height", "Tab2Height",
             "Tab1SpaceBelow", "Tab2SpaceBelow"});
    text("Tab1FontName", 51);
    text("Tab2FontName", 51);
    numbers({"Tab1FontBold", "Tab2FontBold", "Tab1FontItalic", "Tab2FontItalic", "Tab1FontSize", "Tab2FontSize",
             "Tab1LineSpacing", "Tab2LineSpacing", "Tab1Orientation", "Tab2Orientation", "Tab1Position",
             "Tab2Position", "Tab1TextPosition", "Tab2TextPosition", "EnhancedSecurity"});
    // A list of 1028 bytes is written as 2056 hexadecimal digits, two per byte.
    keys.push_back({"PageSpecificForms", 'h', 1028});
    numbers({"ChapterMode"});
    keys.push_back({"ChapterPages", 'h', 122});
    keys.push_back({"PageSpecificTrays", 'h', 21202});
    return keys;
}

// The text form of a record whose feature fields are all zero bytes.
std::string ZeroRecordText() {
    // Number lines get "0", text lines get nothing after '=' because a zeroed text starts with its
    // NUL, and list lines get two '0' digits per byte. Every line ends in a bare '\n'.
    std::string text;
    for (const KeyForm& k : TextFormKeys()) {
        text += std::string(k.key) + "=";
        if (k.form == 'n')
            text += "0";
        else if (k.form == 'h')
            text += std::string(2 * k.size, '0');
        text += "\n";
    }
    return text;
}

// Serves as the all-zero record that ZeroRecordText describes. The schema word is set to 0 here,
// and AllZeroRecord shows that the writer leaves it out of the text.
std::unique_ptr<PDCoreData> ZeroRecord() {
    auto data = std::make_unique<PDCoreData>();
    PDSetSchemaWord(*data, 0);
    return data;
}

// The result depends on the locale and site settings in effect. DefaultRecord pins both before it
// builds the defaults.
std::unique_ptr<PDCoreData> Defaults() {
    auto data = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*data);
    return data;
}

// Replaces the line of key in a text form by the given line (empty: drops it).
std::string WithLine(const std::string& text, const std::string& key, const std::string& line) {
    // The leading "\n" lets the first line match "\nkey=" like every other line, and it stops a
    // key matching the tail of a longer key. The '=' stops it matching the head of one, such as
    // PageSize inside PageSizeName.
    const std::string padded = "\n" + text;
    const size_t at = padded.find("\n" + key + "=");
    // This marker never equals writer output, so a misspelt key in a case fails the comparison
    // instead of passing silently.
    if (at == std::string::npos)
        return "<no line " + key + ">";
    // This relies on every line of text ending in '\n', as ZeroRecordText guarantees. end is the
    // index just past the matched line.
    const size_t end = padded.find('\n', at + 1) + 1;
    // padded.substr(1, at) drops the added "\n" but keeps the previous line's end. For
    // "A=0\nB=0\n" with key B: at=4 and end=9, so the result is "A=0\n" + line.
    return padded.substr(1, at) + line + padded.substr(end);
}

// The first differing line of two text forms, for failure messages.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    // start is the offset of the current line. It is the same in both strings because they agree
    // up to i.
    size_t line = 1, start = 0;
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        // Each string's differing line is cut at its own '\n' and clipped to 80 characters, so
        // that the long hex lines still give short messages.
        if (actual[i] != expected[i]) {
            return "line " + std::to_string(line) + ": got [" +
                   actual.substr(start, actual.find('\n', start) - start).substr(0, 80) + "] expected [" +
                   expected.substr(start, expected.find('\n', start) - start).substr(0, 80) + "]";
        }
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    // An empty result means the texts are equal. If one text is a prefix of the other, the result
    // gives the two lengths.
    return actual.size() == expected.size() ? "" : "lengths " + std::to_string(actual.size()) + " and " +
                                                      std::to_string(expected.size());
}

// The schema positions where two records differ, by name.
std::string DifferingFields(const PDCoreData& a, const PDCoreData& b) {
    // The schema word is compared on its own because it is not in kPDFields. Each field is then
    // compared by its offset and width. The result holds the names separated by blanks and is
    // empty when the records agree.
    std::string names;
    if (PDGetSchemaWord(a) != PDGetSchemaWord(b))
        names += "<schema> ";
    for (const PDFieldInfo& field : kPDFields)
        if (std::memcmp(PDBytes(a) + field.offset, PDBytes(b) + field.offset, field.width) != 0)
            names += std::string(field.name) + " ";
    return names;
}

// ---------------------------------------------------------------- writer

TEST(TextFormWriter, LinesFollowTheFieldTableOfTheRecord) {
    // The independent key list above and the record agree on names, order
    // and the number of lines, and on the forms that tell the writer and the
    // reader apart.
    const std::vector<KeyForm> keys = TextFormKeys();
    // ASSERT rather than EXPECT, because the loop below indexes keys[i] for every table position.
    ASSERT_EQ(keys.size(), kPDFieldCount);
    unsigned texts = 0, lists = 0;
    for (unsigned i = 0; i < kPDFieldCount; ++i) {
        EXPECT_STREQ(kPDFields[i].name, keys[i].key) << "position " << i + 1;
        const PDFieldKind kind = kPDFields[i].kind;
        const char form = kind == PDFieldKind::Text ? 't' : kind == PDFieldKind::List ? 'h' : 'n';
        EXPECT_EQ(form, keys[i].form) << keys[i].key;
        if (form != 'n') {
            // Only text and list widths are checked, because number entries carry no size.
            EXPECT_EQ(kPDFields[i].width, keys[i].size) << keys[i].key;
        }
        texts += form == 't';
        lists += form == 'h';
    }
    // These totals catch a field whose kind has changed even when the names and order still agree.
    EXPECT_EQ(texts, 18u);
    EXPECT_EQ(lists, 3u);
}

TEST(TextFormWriter, AllZeroRecord) {
    const std::string text = PDCoreData2String(*ZeroRecord());
    const std::string expected = ZeroRecordText();
    // The lengths are checked on both sides so that a wrong list width shows as a count before the
    // long comparison. The three hex lines alone account for 2056 + 244 + 42404 = 44704 of these
    // characters.
    EXPECT_EQ(text.size(), 47234u);
    EXPECT_EQ(expected.size(), 47234u);
    EXPECT_TRUE(text == expected) << FirstDifference(text, expected);
    // Lines end in a bare line feed, never in CR LF.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The schema word is not part of the text.
    auto other = ZeroRecord();
    // A record that differs only in its schema word must give the same text.
    PDSetSchemaWord(*other, PDGetCoreDataVersion());
    EXPECT_TRUE(PDCoreData2String(*other) == text);
}

// The default record as it is built for a metric locale with the test site
// settings.
TEST(TextFormWriter, DefaultRecord) {
    // The defaults are built under a German metric locale and the test site settings file. The
    // text is returned as a string for comparison here.
    const std::string site = std::string(LUMORA_SOURCE_DIR) + "/resources/site.conf";
    const std::string text = RunInFreshProcess({{"LANG", "de_DE.UTF-8"}, {"LUMORA_SITE_SETTINGS", site}},
                                               [] { return PDCoreData2String(*Defaults()); });
    // Number lines show the default values. 4294967295, the unsigned 32-bit all-ones value, is the
    // default of the three form-id fields. The list lines are all zero, as in the zero record.
    const std::string expected = R"(PageSize=1
CustomPageSizeWidth=0
CustomPageSizeHeight=0
PageSizeType=0
PageSizeName=
Orientation=0
InputSlot=0
InputSlotPaperName=
Layout=0
Duplex=0
ImposDir=0
Collate=0
FaceUp=0
Binding=0
RevSide2RR=0
NUpCount=0
Gutter=0
Creep=0
Zoom=100
ScaleToFit=0
FullBleed=0
Staple=0
Punch=0
Fold=0
FoldDirection=0
Stitch=0
Trim=0
Nto1=0
DivideOutput=0
DivideOutputPages=1
Offset=0
TargetPaperSize=0
CustomTargetPaperSizeWidth=0
CustomTargetPaperSizeHeight=0
TargetPaperSizeType=0
TargetPaperSizeName=
MediaTypeAuto=0
MediaWeightAuto=0
MediaColorAuto=0
MediaPrepunchedAuto=0
MediaTypeTray1=0
MediaWeightTray1=0
MediaColorTray1=0
MediaPrepunchedTray1=0
MediaTypeTray2=0
MediaWeightTray2=0
MediaColorTray2=0
MediaPrepunchedTray2=0
MediaTypeTray3=0
MediaWeightTray3=0
MediaColorTray3=0
MediaPrepunchedTray3=0
MediaTypeLCT=0
MediaWeightLCT=0
MediaColorLCT=0
MediaPrepunchedLCT=0
MediaTypeMBT=0
MediaWeightMBT=0
MediaColorMBT=0
MediaPrepunchedMBT=0
OHP=0
OHPPrinted=0
FrontCoverTray=0
BackCoverTray=0
OutputBin=0
Resolution=0
Screening=2
ScreenFreq=18
ScreenAngle=3
ScreenDot=10
ToneCurve=OFF
PrintQuality=0
ImageProcessing=5
Smoothing=0
UseCIEColor=0
PrintPosition=0
DateStamp=0
Tandem=0
WaitMode=0
HeaderPage=0
FrontCoverPaperName=
BackCoverPaperName=
PIFrontCoverTray=0
PIBackCoverTray=0
PIFrontSheets=1
PIBackSheets=1
FrontCoverPrinted=0
BackCoverPrinted=0
ImageShiftType=0
HorizontalShift=0
VerticalShift=0
ShiftFrontBack=0
HorizontalShiftBack=0
VerticalShiftBack=0
FormPrintPattern=0
JobForm=4294967295
JobFormPageCount=0
Prepend=4294967295
Append=4294967295
PageNumberingMode=0
PageNumberingStartPage=1
PageNumberingStartingNumber=1
SetNumberingMode=0
SetNumberingStartingNumber=1
SendWindowsMessage=0
SendWindowsMessageTarget=
SendEMail=0
SendEMailAddress=
UserAuthentification=0
UserAuthentificationUserName=NoName
UserAuthentificationPassword=tulvemoq
AccountTrack=0
AccountTrackDepartmentName=NoName
AccountTrackPassword=tulvemoq
WaitModeSecurePrintID=NoName
WaitModePassword=tulvemoq
OutputMethod=0
OutputMethodUserboxNumber=0
OutputMethodFileName=
Tab1Tray=0
Tab2Tray=0
Tab1PageSize=0
Tab2PageSize=0
Tab1NumOfTabs=5
Tab2NumOfTabs=5
TabImageShift=0
TabImageShiftRange=31750
Tab1SpaceAbove=86360
Tab2SpaceAbove=86360
Tab1Height=102362
Tab2Height=102362
Tab1SpaceBelow=86360
Tab2SpaceBelow=86360
Tab1FontName=ArialMT
Tab2FontName=ArialMT
Tab1FontBold=0
Tab2FontBold=0
Tab1FontItalic=0
Tab2FontItalic=0
Tab1FontSize=120
Tab2FontSize=120
Tab1LineSpacing=12
Tab2LineSpacing=12
Tab1Orientation=0
Tab2Orientation=0
Tab1Position=1
Tab2Position=1
Tab1TextPosition=0
Tab2TextPosition=0
EnhancedSecurity=0
)"s + "PageSpecificForms=" + std::string(2056, '0') + "\nChapterMode=0\nChapterPages=" +
                                 std::string(244, '0') + "\nPageSpecificTrays=" + std::string(42404, '0') + "\n";
    // This is 127 characters more than the all-zero text of 47234. The difference comes only from
    // longer values, for example +2 for Zoom=100 and +9 for each of the three form ids.
    EXPECT_EQ(expected.size(), 47361u);
    EXPECT_TRUE(text == expected) << FirstDifference(text, expected);
}

// One field's bytes set on the all-zero record: the text is the all-zero text
// with exactly that line changed.
TEST(TextFormWriter, NumberValues) {
    // The bytes are copied into the field's storage as listed. The cases show that the writer
    // reads them big-endian, for example 00 03 34 50 → 210000 and FF FF F8 30 → -2000.
    struct Case {
        const char* name;
        const char* key;
        std::vector<unsigned char> bytes;
        const char* line;
    } cases[] = {
        {"u32 big-endian", "CustomPageSizeWidth", {0x00, 0x03, 0x34, 0x50}, "CustomPageSizeWidth=210000"},
        {"u32 largest", "CustomTargetPaperSizeHeight", {0xFF, 0xFF, 0xFF, 0xFE}, "CustomTargetPaperSizeHeight=4294967294"},
        {"u16 big-endian", "Zoom", {0x03, 0xE8}, "Zoom=1000"},
        {"u16 largest", "Tab2LineSpacing", {0xFF, 0xFF}, "Tab2LineSpacing=65535"},
        {"i32 negative", "Gutter", {0xFF, 0xFF, 0xF8, 0x30}, "Gutter=-2000"},
        {"i32 positive", "VerticalShiftBack", {0x00, 0x09, 0xB0, 0xA8}, "VerticalShiftBack=635048"},
        {"i32 smallest", "Tab2TextPosition", {0x80, 0x00, 0x00, 0x00}, "Tab2TextPosition=-2147483648"},
        {"form id none", "JobForm", {0xFF, 0xFF, 0xFF, 0xFF}, "JobForm=4294967295"},
        {"form id", "Append", {0x01, 0x02, 0x03, 0x04}, "Append=16909060"},
        {"choice beyond its descriptor", "Staple", {0xFF}, "Staple=255"},
        {"sheet count", "PIBackSheets", {0x80}, "PIBackSheets=128"},
    };
    const std::string zero = ZeroRecordText();
    for (const Case& c : cases) {
        auto data = ZeroRecord();
        for (const PDFieldInfo& field : kPDFields)
            if (std::string(field.name) == c.key) {
                // The case's byte count must equal the field width so that the memcpy neither
                // reads past bytes nor fills only part of the field.
                ASSERT_EQ(field.width, c.bytes.size()) << c.name;
                std::memcpy(PDBytes(*data) + field.offset, c.bytes.data(), field.width);
            }
        const std::string text = PDCoreData2String(*data);
        // The expected text is the all-zero text with only this key's line replaced.
        const std::string expected = WithLine(zero, c.key, std::string(c.line) + "\n");
        EXPECT_TRUE(text == expected) << c.name << ": " << FirstDifference(text, expected);
    }
}

TEST(TextFormWriter, TextAndListValues) {
    struct Case {
        const char* name;
        const char* key;
        // The change is applied to a zero record. An empty line means that the writer leaves out
        // the field's line entirely, which is how text fields that hold a line feed are treated.
        void (*change)(PDCoreData&);
        std::string line;  // empty: the field has no line
    } cases[] = {
        {"text with separator", "SendEMailAddress",
         [](PDCoreData& r) { std::strcpy(r.SendEMailAddress.text(), "a=b"); }, "SendEMailAddress=a=b\n"},
        {"blanks and carriage return kept", "ToneCurve",
         [](PDCoreData& r) { std::strcpy(r.ToneCurve.text(), " my curve\r"); }, "ToneCurve= my curve\r\n"},
        {"UTF-8 unchanged", "Tab1FontName",
         [](PDCoreData& r) { std::strcpy(r.Tab1FontName.text(), "\xE3\x83\x92\xC3\xA9"); },
         "Tab1FontName=\xE3\x83\x92\xC3\xA9\n"},
        {"bytes after the NUL not written", "OutputMethodFileName",
         [](PDCoreData& r) { std::memcpy(r.OutputMethodFileName.text(), "ab\0c\nd", 6); },
         "OutputMethodFileName=ab\n"},
        {"text without NUL written whole", "PageSizeName",
         [](PDCoreData& r) { std::memset(r.PageSizeName.text(), 'x', 128); },
         "PageSizeName=" + std::string(128, 'x') + "\n"},
        {"short text without NUL", "WaitModePassword",
         [](PDCoreData& r) { std::memcpy(r.WaitModePassword.text(), "123456789", 9); },
         "WaitModePassword=123456789\n"},
        {"line feed leaves the line out", "InputSlotPaperName",
         [](PDCoreData& r) { std::strcpy(r.InputSlotPaperName.text(), "two\nlines"); }, ""},
        {"line feed at the end", "UserAuthentificationPassword",
         [](PDCoreData& r) { std::strcpy(r.UserAuthentificationPassword.text(), "secret\n"); }, ""},
        {"hex upper case, trailing zeros written", "ChapterPages",
         [](PDCoreData& r) {
             // Bytes 3 to 120 stay zero, and those 118 bytes become 236 '0' digits. The writer
             // uses upper-case digits and writes trailing zero bytes too.
             r.ChapterPages.bytes()[0] = 0x01;
             r.ChapterPages.bytes()[1] = 0xAB;
             r.ChapterPages.bytes()[2] = 0xFF;
             r.ChapterPages.bytes()[121] = 0x5E;
         },
         "ChapterPages=01ABFF" + std::string(2 * 118, '0') + "5E\n"},
        {"hex with line feed bytes", "PageSpecificForms",
         [](PDCoreData& r) { std::memset(r.PageSpecificForms.bytes(), '\n', 1028); },
         "PageSpecificForms=" + [] {
             std::string s;
             // Each line-feed byte becomes "0A", so a list can carry bytes that would make a text
             // line be left out.
             for (int i = 0; i < 1028; ++i)
                 s += "0A";
             return s;
         }() + "\n"},
    };
    const std::string zero = ZeroRecordText();
    for (const Case& c : cases) {
        auto data = ZeroRecord();
        c.change(*data);
        const std::string text = PDCoreData2String(*data);
        // WithLine with an empty line removes the key's line, which models the writer leaving it
        // out.
        const std::string expected = WithLine(zero, c.key, c.line);
        EXPECT_TRUE(text == expected) << c.name << ": " << FirstDifference(text, expected);
    }
}

// Two calls on the same unchanged record must give equal text.
TEST(TextFormWriter, SameRecordSameText) {
    auto data = Defaults();
    std::strcpy(data->SendEMailAddress.text(), "ops@example.org");
    data->HorizontalShift.Set(-1234);
    const std::string first = PDCoreData2String(*data);
    EXPECT_TRUE(PDCoreData2String(*data) == first);
}

// ---------------------------------------------------------------- reader

struct ReadCase {
    const char* name;
    std::string text;
    // The value PDString2CoreData must return; true means that it reports a problem.
    bool problem;  // the expected result: true reports a problem
    // The record expected: the defaults with these changes.
    void (*change)(PDCoreData&);
};

// The expected record is the defaults, unchanged.
void NoChange(PDCoreData&) {}

// For each case, the expected record is the defaults with the case's change applied. The target is
// filled with 0xA5 before the read, so any byte the reader does not set from defaults or the text
// shows up as a differing field.
void RunReadCases(const std::vector<ReadCase>& cases) {
    auto defaults = Defaults();
    for (const ReadCase& c : cases) {
        auto expected = std::make_unique<PDCoreData>(*defaults);
        c.change(*expected);
        auto data = ZeroRecord();
        std::memset(PDBytes(*data), 0xA5, kPDCoreDataSize);
        // The record is compared even when a problem is reported, so these cases also pin which
        // pairs were applied before or despite the problem.
        EXPECT_EQ(PDString2CoreData(c.text, *data), c.problem) << c.name;
        EXPECT_EQ(DifferingFields(*data, *expected), "") << c.name;
    }
}

// The cases that show how the reader treats the shape of a text, numbers,
// texts and lists, in one table.
TEST(TextFormReader, EdgeCases) {
    // Pairs apply only when their line ends in '\n'; a trailing fragment reports a problem. A line
    // without '=' runs into the next line's key and makes it unknown. Out-of-range numbers report
    // a problem and leave the default. Choice, 16-bit and 8-bit fields keep the low bits. Text
    // values may contain '='. Hex of odd length or empty gives all zeros.
    RunReadCases({
        {"empty text", "", true, NoChange},
        {"whole valid pairs", "Orientation=1\nPageSize=5\n", false,
         [](PDCoreData& r) {
             r.Orientation.value = 1;
             r.PageSize.value = 5;
         }},
        {"missing final line end", "Orientation=1\nPageSize=5", true,
         [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"stray word after the last line", "Orientation=1\nword", true,
         [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"blank line at the end", "Orientation=1\n\n", true, [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"single space at the end", "Orientation=1\n ", true, [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"line without separator joins the next key", "word\nPageSize=5\nOrientation=1\n", false,
         [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"blank line joins the next key", "Orientation=1\n\nPageSize=5\n", false,
         [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"CR LF line ends", "Zoom=150\r\nSendEMailAddress=a@b\r\nChapterPages=0102\r\nOrientation=1\r\n", false,
         [](PDCoreData& r) {
             // In CR LF text, numbers stop at the '\r', text values keep it, and "0102\r" has an
             // odd length, so ChapterPages stays all zero.
             r.Zoom.Set(150);
             std::strcpy(r.SendEMailAddress.text(), "a@b\r");
             r.Orientation.value = 1;
         }},
        {"duplicate keys, the last wins", "PageSize=3\nPageSize=5\n", false,
         [](PDCoreData& r) { r.PageSize.value = 5; }},
        {"abc for a choice stores 0", "Orientation=1\nOrientation=abc\n", false, NoChange},
        {"abc for Zoom is 0, below its range", "Zoom=abc\n", true, NoChange},
        {"65537 keeps the low 16 bits", "Zoom=65537\n", false, [](PDCoreData& r) { r.Zoom.Set(1); }},
        {"258 keeps the low 8 bits", "PIFrontSheets=258\n", false, [](PDCoreData& r) { r.PIFrontSheets.Set(2); }},
        {"negative signed", "Gutter=-5\n", false,
         [](PDCoreData& r) {
             // -5 is stored big-endian in two's complement.
             const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0xFB};
             std::memcpy(r.Gutter.bytes, bytes, 4);
         }},
        {"-1 for a form id", "JobForm=5\nJobForm=-1\n", false, NoChange},
        {"4294967295 for a form id", "Prepend=5\nPrepend=4294967295\n", false, NoChange},
        {"trailing characters ignored", "Zoom= 150%\n", false, [](PDCoreData& r) { r.Zoom.Set(150); }},
        {"value with separator", "SendEMailAddress=a=b\n", false,
         [](PDCoreData& r) { std::strcpy(r.SendEMailAddress.text(), "a=b"); }},
        {"value cut to the field less one", "AccountTrackDepartmentName=ABCDEFGHIJKL\n", false,
         [](PDCoreData& r) { std::strcpy(r.AccountTrackDepartmentName.text(), "ABCDEFGH"); }},
        {"hex odd length is all zero", "ChapterPages=123\n", false, NoChange},
        {"hex empty is all zero", "ChapterPages=\n", false, NoChange},
        {"non-hex digit counts as 0", "ChapterPages=1g\n", false,
         [](PDCoreData& r) { r.ChapterPages.bytes()[0] = 0x10; }},
        {"lower-case hex", "ChapterPages=abCD09\n", false,
         [](PDCoreData& r) {
             // Lower-case hex digits are accepted on reading, even though the writer emits upper
             // case.
             r.ChapterPages.bytes()[0] = 0xAB;
             r.ChapterPages.bytes()[1] = 0xCD;
             r.ChapterPages.bytes()[2] = 0x09;
         }},
    });
}

TEST(TextFormReader, KeysAndLines) {
    // Keys match exactly. Another case, blanks, a '\r', a NUL or a prefix make a key unknown, and
    // the pair is ignored without a problem. "Version" is not a readable key. A text with no
    // complete pair reports a problem.
    RunReadCases({
        {"last pair without value or line end", "Orientation=1\nPageSize=", true,
         [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"unknown key", "Foo=1\nOrientation=1\n", false, [](PDCoreData& r) { r.Orientation.value = 1; }},
        {"key in another case", "pagesize=5\n", false, NoChange},
        {"blank before the key", " PageSize=5\n", false, NoChange},
        {"blank after the key", "PageSize =5\n", false, NoChange},
        {"carriage return before the key", "\rPageSize=5\n", false, NoChange},
        {"empty key", "=5\n", false, NoChange},
        {"NUL inside the key", "Page\0Size=5\n"s, false, NoChange},
        {"key of the schema word", "Version=7\n", false, NoChange},
        {"prefix of a key", "Page=5\n", false, NoChange},
        {"only line feeds", "\n\n\n", true, NoChange},
        {"only separators", "===", true, NoChange},
        {"pairs in any order", "Tab2Position=2\nPageSize=4\nTab1Position=0\n", false,
         [](PDCoreData& r) {
             // Tab1Position=0 differs from its default of 1, so this case proves that the pair was
             // applied.
             r.Tab2Position.value = 2;
             r.PageSize.value = 4;
             r.Tab1Position.value = 0;
         }},
    });
}

TEST(TextFormReader, MoreNumberValues) {
    // Numbers skip leading blanks and tabs, accept a sign, and stop at the first non-digit. An
    // empty value or a value too long for 64 bits reads as 0, which Zoom rejects and a form id
    // accepts. Values keep their low bits: 4294967338 = 2^32 + 42 gives 42. Values outside a
    // field's range report a problem and leave the default; -635000 is accepted but -635001 is
    // not.
    RunReadCases({
        {"empty value stores 0", "Zoom=\n", true, NoChange},
        {"256 in a choice stores 0", "Orientation=1\nOrientation=256\n", false, NoChange},
        {"beyond the choices", "Staple=200\n", true, NoChange},
        {"-1 in a choice is 255", "Orientation=-1\n", true, NoChange},
        {"signed out of range", "HorizontalShift=-635001\n", true, NoChange},
        {"signed low 32 bits", "Gutter=4294967291\n", false,
         [](PDCoreData& r) { r.Gutter.Set(-5); }},
        {"form id", "Append=42\n", false, [](PDCoreData& r) { r.Append.Set(42); }},
        {"form id low 32 bits", "JobForm=4294967338\n", false, [](PDCoreData& r) { r.JobForm.Set(42); }},
        {"plus sign and tab", "Zoom=\t+150 percent\n", false, [](PDCoreData& r) { r.Zoom.Set(150); }},
        {"carriage return after the number", "Zoom=150\r\n", false, [](PDCoreData& r) { r.Zoom.Set(150); }},
        {"NUL ends the number", "Zoom=1\0" "50\n"s, false, [](PDCoreData& r) { r.Zoom.Set(1); }},
        {"letters before digits", "Zoom=x150\n", true, NoChange},
        {"digits beyond 64 bits", "Zoom=184467440737095516170\n", true, NoChange},
        {"largest 64-bit number", "Zoom=18446744073709551615\n", true, NoChange},
        {"many digits for a form id", "JobForm=5\nJobForm=99999999999999999999999999\n", false,
         [](PDCoreData& r) { r.JobForm.Set(0); }},
        {"sign alone", "Zoom=-\n", true, NoChange},
    });
}

TEST(TextFormReader, MoreTextAndListValues) {
    // Text values are cut by bytes, not by characters, so a two-byte character can lose its second
    // byte. Each pair clears the whole field before copying, so a shorter later value leaves no
    // tail. Hex digits beyond the field are ignored, a later list pair zeros the rest of the list,
    // and "0102\r" has an odd length, so the list reads as all zero.
    RunReadCases({
        {"cut inside a UTF-8 character", "AccountTrackDepartmentName=abcdefg\xC3\xA9\n", false,
         [](PDCoreData& r) { std::strcpy(r.AccountTrackDepartmentName.text(), "abcdefg\xC3"); }},
        {"NUL ends the text", "ToneCurve=ab\0cd\n"s, false,
         [](PDCoreData& r) {
             // The whole field is zeroed first because the reader clears it before copying "ab".
             std::memset(r.ToneCurve.text(), 0, 192);
             std::strcpy(r.ToneCurve.text(), "ab");
         }},
        {"later pair replaces the whole text", "ToneCurve=a long curve name\nToneCurve=x\n", false,
         [](PDCoreData& r) {
             // The earlier, longer curve name leaves no bytes behind the 'x'.
             std::memset(r.ToneCurve.text(), 0, 192);
             r.ToneCurve.text()[0] = 'x';
         }},
        {"empty text value", "UserAuthentificationUserName=\n", false,
         [](PDCoreData& r) { std::memset(r.UserAuthentificationUserName.text(), 0, 257); }},
        {"blanks kept", "Tab1FontName= Arial \n", false,
         [](PDCoreData& r) {
             // Blanks at both ends of a text value are kept.
             std::memset(r.Tab1FontName.text(), 0, 51);
             std::strcpy(r.Tab1FontName.text(), " Arial ");
         }},
        {"hex beyond the field ignored", "ChapterPages=" + std::string(244, 'F') + "0102\n", false,
         [](PDCoreData& r) { std::memset(r.ChapterPages.bytes(), 0xFF, 122); }},
        {"later hex pair replaces the whole list", "PageSpecificForms=FFFF\nPageSpecificForms=01\n", false,
         [](PDCoreData& r) { r.PageSpecificForms.bytes()[0] = 0x01; }},
        {"hex with CR is odd and all zero", "PageSpecificTrays=0102\r\n", false, NoChange},
    });
}

// ---------------------------------------------------------------- both ways

TEST(TextFormRoundTrip, DefaultRecord) {
    // Reading back the written defaults must report no problem and give the defaults exactly.
    auto defaults = Defaults();
    auto data = ZeroRecord();
    EXPECT_FALSE(PDString2CoreData(PDCoreData2String(*defaults), *data));
    EXPECT_EQ(DifferingFields(*data, *defaults), "");
}

TEST(TextFormRoundTrip, ChangedRecord) {
    // The values sit near their limits: a signed shift at -635000, texts holding '=', '\r' and
    // UTF-8, and a list with varied bytes.
    auto record = Defaults();
    record->PageSize.value = 35;
    record->CustomPageSizeWidth.Set(210000);
    record->CustomPageSizeHeight.Set(297000);
    std::strcpy(record->PageSizeName.text(), "Mein Format = A4\r");
    record->Orientation.value = 1;
    record->Gutter.Set(-2540);
    record->HorizontalShiftBack.Set(-635000);
    record->VerticalShift.Set(635000);
    record->Zoom.Set(1000);
    record->PIFrontSheets.Set(20);
    record->JobForm.Set(7);
    record->Append.Set(0);
    std::strcpy(record->SendEMailAddress.text(), "\xE3\x83\x92@example.org");
    std::strcpy(record->WaitModePassword.text(), "12345678");
    // i * 7 + 3 wraps modulo 256 in the cast, so the list mixes many byte values; for example, i =
    // 40 gives 283, which becomes 27.
    for (size_t i = 0; i < tCDPageSpecificTrays::kSize; ++i)
        record->PageSpecificTrays.bytes()[i] = static_cast<unsigned char>(i * 7 + 3);
    record->ChapterPages.bytes()[0] = 0xFF;
    {
        // The record is checked on a copy so that the record being written stays as built. On
        // failure, the message names the fields where the copy differs from the record.
        auto copy = std::make_unique<PDCoreData>(*record);
        ASSERT_TRUE(PDVerifyCoreData(*copy)) << DifferingFields(*copy, *record);
    }

    auto data = ZeroRecord();
    EXPECT_FALSE(PDString2CoreData(PDCoreData2String(*record), *data));
    EXPECT_EQ(DifferingFields(*data, *record), "");
}

// What the text form cannot carry, and how it comes back.
TEST(TextFormRoundTrip, WhatTheTextCannotCarry) {
    // Each case changes the defaults, writes them, reads them into a zero record, and compares the
    // result with the defaults plus the case's expected changes.
    auto defaults = Defaults();
    struct Case {
        const char* name;
        void (*change)(PDCoreData&);
        bool problem;
        void (*expected)(PDCoreData&);
    } cases[] = {
        {"bytes after the NUL come back as zeros",
         [](PDCoreData& r) { std::memcpy(r.ToneCurve.text(), "ab\0junk", 8); }, false,
         [](PDCoreData& r) {
             // The bytes after the NUL are not written, so the read field holds "ab" followed by
             // zeros.
             std::memset(r.ToneCurve.text(), 0, 192);
             std::strcpy(r.ToneCurve.text(), "ab");
         }},
        {"text without NUL comes back one shorter",
         [](PDCoreData& r) { std::memset(r.PageSizeName.text(), 'x', 128); }, false,
         [](PDCoreData& r) {
             // All 128 'x' bytes are written, but the reader keeps width less one, so the last
             // byte comes back as the NUL.
             std::memset(r.PageSizeName.text(), 'x', 127);
             r.PageSizeName.text()[127] = 0;
         }},
        {"text with a line feed comes back as the default",
         [](PDCoreData& r) { std::strcpy(r.OutputMethodFileName.text(), "two\nlines"); }, false, NoChange},
        {"invalid choice is repaired", [](PDCoreData& r) { r.Staple.value = 255; }, true, NoChange},
        {"other schema word: fields still read by name",
         [](PDCoreData& r) {
             // The schema word is not written, so the result carries the defaults' schema word,
             // and only Duplex differs.
             PDSetSchemaWord(r, 12345);
             r.Duplex.value = 1;
         },
         false, [](PDCoreData& r) { r.Duplex.value = 1; }},
    };
    for (const Case& c : cases) {
        auto record = std::make_unique<PDCoreData>(*defaults);
        c.change(*record);
        auto expected = std::make_unique<PDCoreData>(*defaults);
        c.expected(*expected);
        auto data = ZeroRecord();
        EXPECT_EQ(PDString2CoreData(PDCoreData2String(*record), *data), c.problem) << c.name;
        EXPECT_EQ(DifferingFields(*data, *expected), "") << c.name;
    }
}

}  // namespace
