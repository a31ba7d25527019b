// Per-page entries of the PJL header: the thirteen fields of one entry, the
// word tables behind them, and the cutting of long page lists into entries
// whose page field holds at most 20 characters.
#include "pjl-perpage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Page ranges in the form PDValidatePagesString fills and PDPJLPerPageEntries takes.
typedef std::list<PDPageRange> Ranges;
// One string per entry, the form in which PDPJLPerPageEntries hands back its result.
typedef std::list<std::string> Texts;

// Parses a page text such as "1-3,7" into ranges. The status PDValidatePagesString returns is not
// checked, so each test relies on the ranges left in the list. The cases with an empty text expect
// that list to be empty.
Ranges Pages(const std::string& text)
{
    Ranges ranges;
    // kPDNoPageLimit lets high page numbers such as 9998 through. The four-digit case needs them
    // so that its ranges overflow the 20-character page field.
    PDValidatePagesString(text, &ranges, kPDNoPageLimit);
    return ranges;
}

// No stapling, punching, stitching or duplex; Tray2 holds plain, normal,
// white paper that is not prepunched; MBT holds user, Thick8, green,
// prepunched paper.
PDCoreData Record()
{
    // Only the media of Tray2 and MBT and the two tab counts are set. Every other field keeps the
    // default of PDCoreData, which the front cover entry shows as duplex OFF, staple OFF and punch
    // OFF.
    PDCoreData record;
    record.MediaTypeTray2.value = ePDLMediaTypeTray2_Plain;
    record.MediaWeightTray2.value = ePDLMediaWeightTray2_Normal;
    record.MediaColorTray2.value = ePDLMediaColorTray2_White;
    record.MediaPrepunchedTray2.value = ePDLMediaPrepunchedTray2_False;
    record.MediaTypeMBT.value = ePDLMediaTypeMBT_User;
    record.MediaWeightMBT.value = ePDLMediaWeightMBT_Thick8;
    record.MediaColorMBT.value = ePDLMediaColorMBT_Green;
    record.MediaPrepunchedMBT.value = ePDLMediaPrepunchedMBT_True;
    // Tab1 with 5 tabs and Tab2 with 12 give the words TAB5 and TAB12 when an entry of type Tab
    // picks tab type 0 or 1.
    record.Tab1NumOfTabs.Set(5);
    record.Tab2NumOfTabs.Set(12);
    return record;
}

// The arguments of one entry; the defaults make the printed front cover
// from Tray2.
struct EntryArgs {
    // SameAsBody takes the duplex field from the record's Duplex. InsertBlankSheet and
    // InsertBlankBeforeFstPage make the first field BLANK and the duplex field OFF, whatever the
    // record says.
    unsigned long printType = ePDLPPSPrintType_SameAsBody;
    // Copied into the second field as it stands. A null or empty word makes the whole entry empty.
    const char* binding = "LEFT";
    // Decides the fourth field and which tray's media fill fields five to eight. A tray without
    // media, such as PITray1, gives NOSET in those three fields.
    unsigned long tray = ePDLPPSSource_Tray2;
    // 0 picks Tab1, 1 picks Tab2, and 2 gives NOSET. The value is read only when printType is Tab.
    unsigned long tabType = 2;
    // Zero for staple and punch means the job's own setting is used. ePDLPPSStaple_None and
    // ePDLPPSPunch_None override it with OFF, and values past the choices fall back to the job's
    // setting.
    unsigned long staple = 0;
    unsigned long punch = 0;
    // Only 1 gives END in the twelfth field; 0 and 2 give CONT.
    unsigned long finish = 0;
    // Becomes the thirteenth field unchanged when it holds at most 20 characters. With 21
    // characters, or a null pointer, the entry is empty.
    const char* pageText = "F";
};

// Passes the arguments in the order PDPJLPerPageEntry expects, so each test sets only the fields
// it changes.
std::string Entry(const EntryArgs& a, const PDCoreData& record)
{
    return PDPJLPerPageEntry(a.printType, a.binding, a.tray, a.tabType, a.staple, a.punch, a.finish,
                             a.pageText, record);
}

TEST(PJLPerPageEntryTest, PrintedFrontCoverFromTray2)
{
    // The thirteen fields are, in order: print type, binding, duplex, tray, media type, weight,
    // colour, prepunched, tab, staple, punch, finish and pages. Tray2's Plain, Normal, White and
    // not prepunched become PAPER, NORMAL, WHITE and OFF.
    EXPECT_EQ(Entry(EntryArgs(), Record()), "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F");
}

// Each row changes the record or the arguments of the front cover entry and
// gives the whole entry text.
TEST(PJLPerPageEntryTest, FieldRules)
{
    // Captureless lambdas convert to these plain function pointers, so each row carries its own
    // changes inside one constant array.
    struct Case {
        const char* name;
        void (*changeRecord)(PDCoreData&);
        void (*changeArgs)(EntryArgs&);
        const char* expected;
    };
    const Case cases[] = {
        {"blank sheet prints nothing, not even with duplex",
         [](PDCoreData& r) { r.Duplex.value = ePDLDuplex_True; },
         [](EntryArgs& a) { a.printType = ePDLPPSPrintType_InsertBlankSheet; },
         "BLANK,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"blank sheet before the first page",
         [](PDCoreData& r) { r.Duplex.value = ePDLDuplex_True; },
         [](EntryArgs& a) { a.printType = ePDLPPSPrintType_InsertBlankBeforeFstPage; },
         "BLANK,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"same as body follows the job's duplex",
         [](PDCoreData& r) { r.Duplex.value = ePDLDuplex_True; }, [](EntryArgs&) {},
         "PRINT,LEFT,ON,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"double-sided without duplex in the job", [](PDCoreData&) {},
         [](EntryArgs& a) { a.printType = ePDLPPSPrintType_PrintDoubleSided; },
         "PRINT,LEFT,ON,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"single-sided with duplex in the job",
         [](PDCoreData& r) { r.Duplex.value = ePDLDuplex_True; },
         [](EntryArgs& a) { a.printType = ePDLPPSPrintType_PrintSingleSided; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"tab of Tab1 with five tabs", [](PDCoreData& r) { r.Duplex.value = ePDLDuplex_True; },
         [](EntryArgs& a) {
             a.printType = ePDLPPSPrintType_Tab;
             // Tab type 0 takes its count from Tab1NumOfTabs, so 5 gives TAB5. The record's duplex
             // is not used for a tab entry, so the duplex field stays OFF here.
             a.tabType = 0;
         },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,TAB5,OFF,OFF,CONT,F"},
        {"tab of Tab2 with twelve tabs", [](PDCoreData&) {},
         [](EntryArgs& a) {
             a.printType = ePDLPPSPrintType_Tab;
             a.tabType = 1;
         },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,TAB12,OFF,OFF,CONT,F"},
        {"one tab gives TAB alone", [](PDCoreData& r) { r.Tab1NumOfTabs.Set(1); },
         [](EntryArgs& a) {
             // A count of 1 drops the number and gives TAB alone.
             a.printType = ePDLPPSPrintType_Tab;
             a.tabType = 0;
         },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,TAB,OFF,OFF,CONT,F"},
        {"tab without a tab type", [](PDCoreData&) {},
         [](EntryArgs& a) {
             // Tab type 2 names no tab set, so even a Tab entry gets NOSET.
             a.printType = ePDLPPSPrintType_Tab;
             a.tabType = 2;
         },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"tab type is read only for tab entries", [](PDCoreData&) {},
         [](EntryArgs& a) { a.tabType = 0; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"MBT media and prepunched", [](PDCoreData&) {},
         [](EntryArgs& a) { a.tray = ePDLPPSSource_MBT; },
         "PRINT,LEFT,OFF,MANUALFEED,CUSTOM,THICK8,GREEN,ON,NOSET,OFF,OFF,CONT,F"},
        {"LCT is the fourth tray",
         [](PDCoreData& r) {
             // LCT media come from the record's LCT fields, and the tray is named TRAY4, matching
             // index 4 of the tray table in WordTables.
             r.MediaTypeLCT.value = ePDLMediaTypeLCT_Interleaved;
             r.MediaWeightLCT.value = ePDLMediaWeightLCT_Thin2;
             r.MediaColorLCT.value = ePDLMediaColorLCT_Clear;
         },
         [](EntryArgs& a) { a.tray = ePDLPPSSource_LCT; },
         "PRINT,LEFT,OFF,TRAY4,INTERLEAVED,THIN2,CLEAR,OFF,NOSET,OFF,OFF,CONT,F"},
        {"post-inserter tray has no media", [](PDCoreData&) {},
         [](EntryArgs& a) { a.tray = ePDLPPSSource_PITray1; },
         "PRINT,LEFT,OFF,PITRAY1,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,F"},
        {"tray 8 reads as Auto without media",
         [](PDCoreData& r) { r.MediaTypeAuto.value = ePDLMediaTypeAuto_Bond; },
         [](EntryArgs& a) { a.tray = kPDPJLNoTray; },
         "PRINT,LEFT,OFF,AUTO,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,F"},
        {"Auto tray has media of its own",
         [](PDCoreData& r) { r.MediaTypeAuto.value = ePDLMediaTypeAuto_Bond; },
         [](EntryArgs& a) { a.tray = ePDLPPSSource_Auto; },
         "PRINT,LEFT,OFF,AUTO,BOND,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,F"},
        {"media indexes past the choices",
         [](PDCoreData& r) {
             // Each index lies past its word table: types end at 5, weights at 11 and colours at
             // 6, so each reads as NOSET. Prepunched 2 reads as OFF, as PDPJLOnOff(2) does.
             r.MediaTypeTray2.value = 6;
             r.MediaWeightTray2.value = 12;
             r.MediaColorTray2.value = 7;
             r.MediaPrepunchedTray2.value = 2;
         },
         [](EntryArgs&) {}, "PRINT,LEFT,OFF,TRAY2,NOSET,NOSET,NOSET,OFF,NOSET,OFF,OFF,CONT,F"},
        {"staple 1Staple on the right binding", [](PDCoreData& r) { r.Binding.value = ePDLBinding_Right; },
         [](EntryArgs& a) {
             // The record's binding and the binding word are both right here, so this row cannot
             // tell which of them turns 1Staple into RIGHT1POINT.
             a.binding = "RIGHT";
             a.staple = ePDLPPSStaple_1Staple;
         },
         "PRINT,RIGHT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,RIGHT1POINT,OFF,CONT,F"},
        {"staple 1Staple on the top binding", [](PDCoreData& r) { r.Binding.value = ePDLBinding_Top; },
         [](EntryArgs& a) {
             // With a top binding, 1Staple gives LEFT1POINT.
             a.binding = "TOP";
             a.staple = ePDLPPSStaple_1Staple;
         },
         "PRINT,TOP,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,LEFT1POINT,OFF,CONT,F"},
        {"staple override None beats the job's stapling",
         [](PDCoreData& r) { r.Staple.value = ePDLStaple_2Staple; },
         [](EntryArgs& a) { a.staple = ePDLPPSStaple_None; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"staple overrides left, right and two points", [](PDCoreData&) {},
         [](EntryArgs& a) { a.staple = ePDLPPSStaple_2Staple; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,ANY2POINT,OFF,CONT,F"},
        {"staple of the job: saddle stitch without staple",
         [](PDCoreData& r) { r.Stitch.value = ePDLStitch_True; }, [](EntryArgs&) {},
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,CENTER,OFF,CONT,F"},
        {"staple of the job: 1Staple on the right binding",
         [](PDCoreData& r) {
             // With no per-page staple, the record's own 1Staple with the right binding gives
             // RIGHT1POINT, the same word as the per-page override.
             r.Staple.value = ePDLStaple_1Staple;
             r.Binding.value = ePDLBinding_Right;
         },
         [](EntryArgs& a) { a.binding = "RIGHT"; },
         "PRINT,RIGHT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,RIGHT1POINT,OFF,CONT,F"},
        {"staple of the job beats stitching",
         [](PDCoreData& r) {
             // 1StapleRight names its side, so it gives RIGHT1POINT under the left binding word.
             // It also wins over Stitch, which alone gives CENTER.
             r.Staple.value = ePDLStaple_1StapleRight;
             r.Stitch.value = ePDLStitch_True;
         },
         [](EntryArgs&) {}, "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,RIGHT1POINT,OFF,CONT,F"},
        {"staple override past the choices keeps the job's",
         [](PDCoreData& r) { r.Staple.value = ePDLStaple_1StapleLeft; },
         [](EntryArgs& a) { a.staple = 6; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,LEFT1POINT,OFF,CONT,F"},
        {"punch override GBC", [](PDCoreData&) {},
         [](EntryArgs& a) { a.punch = ePDLPPSPunch_GBCStreampunch; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,10,CONT,F"},
        {"punch override None beats the job's punching",
         [](PDCoreData& r) { r.Punch.value = ePDLPunch_4holes; },
         [](EntryArgs& a) { a.punch = ePDLPPSPunch_None; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"punch of the job", [](PDCoreData& r) { r.Punch.value = ePDLPunch_4holes; }, [](EntryArgs&) {},
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,4,CONT,F"},
        {"punch override past the choices keeps the job's",
         [](PDCoreData& r) { r.Punch.value = ePDLPunch_2holes; }, [](EntryArgs& a) { a.punch = 9; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,2,CONT,F"},
        {"finish stapling ends the set", [](PDCoreData&) {}, [](EntryArgs& a) { a.finish = 1; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,END,F"},
        {"finish flag other than 1", [](PDCoreData&) {}, [](EntryArgs& a) { a.finish = 2; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,F"},
        {"a page text of exactly 20 characters", [](PDCoreData&) {},
         [](EntryArgs& a) { a.pageText = "1,3,5,7,9,11,13,15,1"; },
         "PRINT,LEFT,OFF,TRAY2,PAPER,NORMAL,WHITE,OFF,NOSET,OFF,OFF,CONT,1,3,5,7,9,11,13,15,1"},
        {"a page text of 21 characters", [](PDCoreData&) {},
         [](EntryArgs& a) { a.pageText = "1,3,5,7,9,11,13,15,17"; }, ""},
        {"no page text", [](PDCoreData&) {}, [](EntryArgs& a) { a.pageText = nullptr; }, ""},
        {"no binding word", [](PDCoreData&) {}, [](EntryArgs& a) { a.binding = nullptr; }, ""},
        {"empty binding word", [](PDCoreData&) {}, [](EntryArgs& a) { a.binding = ""; }, ""},
    };
    // Each row starts from a fresh record and fresh arguments, so no change leaks into the next
    // row.
    for (const Case& c : cases) {
        PDCoreData record = Record();
        EntryArgs args;
        c.changeRecord(record);
        c.changeArgs(args);
        // The row's name is streamed into the failure message because all rows share this one
        // check.
        EXPECT_EQ(Entry(args, record), c.expected) << c.name;
    }
}

TEST(PJLPerPageEntryTest, WordTables)
{
    // Index 8, like index 0, reads as AUTO.
    const char* trays[] = {"AUTO", "TRAY1", "TRAY2", "TRAY3", "TRAY4", "MANUALFEED", "PITRAY1", "PITRAY2", "AUTO"};
    for (unsigned long i = 0; i < 9; ++i)
        EXPECT_STREQ(PDPJLTrayName(i), trays[i]) << "tray " << i;
    // The largest 32-bit value also gives AUTO rather than a word from past the table.
    EXPECT_STREQ(PDPJLTrayName(0xFFFFFFFFul), "AUTO");

    // Index 0 and the two indexes past CUSTOM read as NOSET.
    const char* types[] = {"NOSET", "PAPER", "BOND", "ROUGH", "INTERLEAVED", "CUSTOM", "NOSET", "NOSET"};
    for (unsigned long i = 0; i < 8; ++i)
        EXPECT_STREQ(PDPJLMediaTypeName(i), types[i]) << "type " << i;

    const char* weights[] = {"NOSET",  "THIN2",  "THIN",   "NORMAL", "THICK",  "THICK2", "THICK3",
                             "THICK4", "THICK5", "THICK6", "THICK7", "THICK8", "NOSET",  "NOSET"};
    for (unsigned long i = 0; i < 14; ++i)
        EXPECT_STREQ(PDPJLMediaWeightName(i), weights[i]) << "weight " << i;
    // 255, far past the table, reads as NOSET too.
    EXPECT_STREQ(PDPJLMediaWeightName(255), "NOSET");

    const char* colors[] = {"NOSET", "WHITE", "CLEAR", "YELLOW", "PINK", "BLUE", "GREEN", "NOSET", "NOSET"};
    for (unsigned long i = 0; i < 9; ++i)
        EXPECT_STREQ(PDPJLMediaColorName(i), colors[i]) << "colour " << i;

    // Only 1 reads as ON; 0 and 2 read as OFF.
    EXPECT_STREQ(PDPJLOnOff(1), "ON");
    EXPECT_STREQ(PDPJLOnOff(0), "OFF");
    EXPECT_STREQ(PDPJLOnOff(2), "OFF");
    // 0x100000001 reads as ON, so only the low 32 bits are compared with 1.
    EXPECT_STREQ(PDPJLOnOff(0x100000001ul), "ON") << "numbers keep their 32-bit meaning";
}

// ------------------------------------------------------------ entry lists

Texts Entries(unsigned long printType, const std::string& pages)
{
    // The list starts with a stale entry so that a case expecting no entries shows the list is
    // cleared rather than appended to. A stale entry left behind would print as <bad entry>.
    Texts entries = {"stale"};
    // Every argument except the print type and the pages is fixed, so only the page fields differ
    // between cases.
    PDPJLPerPageEntries(printType, "LEFT", ePDLPPSSource_Tray2, 2, 0, 0, 0, Pages(pages), Record(),
                        entries);
    return entries;
}

// The page fields of the entries, one per line.
std::string PageFields(const Texts& entries)
{
    // Builds one line per entry, so each case's expectation reads as the list of page fields.
    std::string text;
    for (const std::string& entry : entries) {
        // The page field follows the twelfth comma and may hold commas itself.
        size_t pos = 0;
        // The first search starts at 0 and each later one starts one past the last comma found. A
        // failed search sets npos and stops the loop. For "PRINT,LEFT,...,CONT,1-3,7" the twelfth
        // comma is the one before 1-3, so everything after it, commas included, is the page field.
        for (int i = 0; i < 12 && pos != std::string::npos; ++i)
            pos = entry.find(',', pos + (i ? 1 : 0));
        text += (pos == std::string::npos ? "<bad entry>" : entry.substr(pos + 1)) + "\n";
    }
    return text;
}

// When pages must be split, the entries list the highest ranges first and each page field holds at
// most 20 characters. Pages that fit one field keep their list order.
TEST(PJLPerPageEntriesTest, PageFieldsOfTheEntries)
{
    struct Case {
        const char* name;
        unsigned long printType;
        const char* pages;
        const char* fields;
    };
    // "29,27,25,23,21,19,17" is seven two-digit pages and six commas, exactly 20 characters.
    // Adding ",15" would make 23, so 15 opens the second entry, which takes the remaining 18
    // characters.
    const Case cases[] = {
        {"ranges that fit one entry", ePDLPPSPrintType_SameAsBody, "1-3,7", "1-3,7\n"},
        {"fifteen single pages, highest first", ePDLPPSPrintType_SameAsBody,
         "1,3,5,7,9,11,13,15,17,19,21,23,25,27,29", "29,27,25,23,21,19,17\n15,13,11,9,7,5,3,1\n"},
        {"a text of exactly 20 characters stays in list order", ePDLPPSPrintType_SameAsBody,
         "2,4,6,8,10,12,14,160", "2,4,6,8,10,12,14,160\n"},
        {"ranges of four-digit pages", ePDLPPSPrintType_PrintDoubleSided,
         "1000-1001,2000-2001,3000-3001,9998", "9998,3000-3001\n2000-2001,1000-1001\n"},
        {"a group takes every range that still fits, not only neighbours",
         ePDLPPSPrintType_SameAsBody, "1,20-29,500-599,900-999",
         "900-999,500-599,1\n20-29\n"},
        {"blank sheet before the first page ignores its pages",
         ePDLPPSPrintType_InsertBlankBeforeFstPage, "4-6", "F\n"},
        {"blank sheet before the first page without pages",
         ePDLPPSPrintType_InsertBlankBeforeFstPage, "", "F\n"},
        {"no pages, no entry", ePDLPPSPrintType_InsertBlankSheet, "", ""},
    };
    // In the four-digit case, "9998,3000-3001" has 14 characters and ",2000-2001" would make 24,
    // so each entry holds two ranges. In the group case, "900-999,500-599" has 15 characters.
    // ",20-29" would make 21 and is passed over, while ",1" makes 17 and fits, so 20-29 opens the
    // second entry alone.
    for (const Case& c : cases)
        EXPECT_EQ(PageFields(Entries(c.printType, c.pages)), c.fields) << c.name;
}

// The twelve settings repeat in each entry and only the page field differs. The per-page
// 1StapleLeft gives LEFT1POINT under the RIGHT binding, 3holes gives 3, finish 1 gives END, and
// MBT brings its media from the record.
TEST(PJLPerPageEntriesTest, EveryEntryCarriesTheSameSettings)
{
    Texts entries;
    PDCoreData record = Record();
    PDPJLPerPageEntries(ePDLPPSPrintType_PrintSingleSided, "RIGHT", ePDLPPSSource_MBT, 2,
                        ePDLPPSStaple_1StapleLeft, ePDLPPSPunch_3holes, 1,
                        Pages("1,3,5,7,9,11,13,15,17,19,21,23,25,27,29"), record, entries);
    EXPECT_EQ(entries, (Texts{"PRINT,RIGHT,OFF,MANUALFEED,CUSTOM,THICK8,GREEN,ON,NOSET,LEFT1POINT,3,END,"
                              "29,27,25,23,21,19,17",
                              "PRINT,RIGHT,OFF,MANUALFEED,CUSTOM,THICK8,GREEN,ON,NOSET,LEFT1POINT,3,END,"
                              "15,13,11,9,7,5,3,1"}));
}

// An empty binding word gives no entry and clears the stale one. A null word does the same even
// for InsertBlankBeforeFstPage, which otherwise gives an F entry without any pages.
TEST(PJLPerPageEntriesTest, NoBindingWordGivesNoEntries)
{
    Texts entries = {"stale"};
    PDPJLPerPageEntries(ePDLPPSPrintType_SameAsBody, "", 1, 2, 0, 0, 0, Pages("1-3"), Record(), entries);
    EXPECT_TRUE(entries.empty());
    PDPJLPerPageEntries(ePDLPPSPrintType_InsertBlankBeforeFstPage, nullptr, 1, 2, 0, 0, 0, Ranges(),
                        Record(), entries);
    EXPECT_TRUE(entries.empty());
}

}  // namespace
