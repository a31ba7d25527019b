// Per-page lists: the encoded form and tray lists with their exact bytes, the
// decoders on short and damaged data, the order of tray entries, the
// corrected tray list that the job code prints and the per-page form texts;
// and the two general checks the corrections depend on.
#include "per-page-lists.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "constraint-checks.h"

namespace {

// Tests the per-page form and tray lists through their public functions. It covers encoding lists
// into byte buffers and decoding them back, including cut, empty and oversize buffers, the sort
// order of tray entries, the corrected tray list built from a core record, and the form texts
// built from the form field. Helpers at the top build entries from page strings and render lists
// as hex or as one line per entry, so each test compares plain strings. TabRecord writes a tray
// list into a core record whose settings allow tabs, and Corrected decodes that record into a list
// that already holds an entry. Most tests are case tables, looped over with the case name streamed
// into every failure message.
typedef std::vector<unsigned char> Bytes;
typedef std::list<PDPageRange> Ranges;

// Renders bytes as uppercase two-digit hex separated by single spaces, so expected encodings can
// be written as readable strings; a size of zero gives an empty string.
std::string Hex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        // High nibble first, then low nibble, so 0xC0 becomes "C0".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}
std::string Hex(const Bytes& bytes) {
    return Hex(bytes.data(), bytes.size());
}

// Parses a page string with no page limit and ignores the validation result, so tests pass "" to
// get an entry without pages.
Ranges Pages(const std::string& text) {
    Ranges ranges;
    PDValidatePagesString(text, &ranges, kPDNoPageLimit);
    return ranges;
}

// Gives the page text back for comparisons; round trips such as "1-3,7" are expected to come back
// unchanged.
std::string PagesText(const Ranges& ranges) {
    return PDRangesToString(ranges, nullptr, nullptr);
}

// A form entry holds the form id as its value plus its page ranges.
PDRangeOf<unsigned int> Form(unsigned int id, const std::string& pages) {
    PDRangeOf<unsigned int> entry(id);
    entry.pages = Pages(pages);
    return entry;
}

// The number argument goes into tabPosition; SetText keeps its own copy of the text and treats
// null as empty, as TabSubDataTest checks.
PDTabSubData Tab(unsigned char pageMode, unsigned char tabType, unsigned char insert,
                 unsigned char number, const char* text) {
    PDTabSubData tab;
    tab.pageMode = pageMode;
    tab.tabType = tabType;
    tab.insert = insert;
    tab.tabPosition = number;
    tab.SetText(text);
    return tab;
}

// All other tray fields keep their PDTrayData defaults, which DefaultValue shows are zero or
// empty.
PDRangeOf<PDTrayData> Entry(unsigned char printType, const std::string& pages) {
    PDRangeOf<PDTrayData> entry;
    entry.value.printType = printType;
    entry.pages = Pages(pages);
    return entry;
}

// A Tab entry on the given pages with its own tab and inserted tabs.
PDRangeOf<PDTrayData> TabEntry(const std::string& pages, const PDTabSubData& tab,
                               std::initializer_list<PDTabSubData> inserted = {}) {
    // The own tab and the inserted tabs are stored separately; the inserted tabs keep the order of
    // the initializer list.
    PDRangeOf<PDTrayData> entry = Entry(ePDLPPSPrintType_Tab, pages);
    entry.value.tab = tab;
    entry.value.insertions.assign(inserted.begin(), inserted.end());
    return entry;
}

Bytes Encode(const PDFormList& list) {
    // The buffer is pre-filled with 0xEE so a test can see which bytes the encoder wrote;
    // FormEntryBytes shows that the unused tail is overwritten with zeros.
    Bytes buffer(1028, 0xEE);
    // EXPECT_TRUE makes a list that does not fit fail the calling test, and the buffer is still
    // returned for inspection.
    EXPECT_TRUE(PDEncodeFromList(list, buffer.data(), buffer.size(), nullptr));
    return buffer;
}

Bytes Encode(const PDTrayList& list) {
    Bytes buffer(21202, 0xEE);
    EXPECT_TRUE(PDEncodeFromList(list, buffer.data(), buffer.size(), nullptr));
    return buffer;
}

// One line per entry: print type, source, tab number/insert and pages.
std::string Describe(const PDTrayList& list) {
    // Each line gives the print type and source as numbers, and the tab fields only for Tab
    // entries, so expected outputs stay short.
    std::ostringstream text;
    for (const auto& entry : list) {
        const PDTrayData& v = entry.value;
        text << "type " << int(v.printType) << " tray " << int(v.source);
        if (v.printType == ePDLPPSPrintType_Tab) {
            // One is added to the tab type, so a type value of 0 prints as "tab1"; the number
            // printed after '#' is tabPosition.
            text << " tab" << int(v.tab.tabType) + 1 << " #" << int(v.tab.tabPosition) << " insert "
                 << int(v.tab.insert);
        }
        text << " pages " << PagesText(entry.pages) << "\n";
    }
    return text.str();
}

// A record whose settings allow per-page settings and tabs.
PDCoreData TabRecord(const PDTrayList& trays) {
    // Both tab kinds allow five tabs, so numbering wraps only in tests that lower the count. Tab1
    // sheets come from Tray2 and Tab2 sheets from MBT, which shows up as sources 2 and 5 in the
    // corrected lists.
    PDCoreData core;
    core.Tab1NumOfTabs.Set(5);
    core.Tab2NumOfTabs.Set(5);
    core.Tab1Tray.value = ePDLTab1Tray_Tray2;
    core.Tab2Tray.value = ePDLTab2Tray_MBT;
    // The tray list is written straight into the record's fixed-size field; a list too large for
    // it fails the test here rather than leaving a silently cut field.
    EXPECT_TRUE(PDEncodeFromList(trays, core.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize,
                                 nullptr));
    return core;
}

PDTrayList Corrected(const PDCoreData& core, ePPSCorrectionType type) {
    PDTrayList list;
    list.push_back(Entry(0, "9000"));  // must be replaced
    // The corrected decode reads the record's tray field and applies the record's settings and the
    // correction type. Tests that expect an empty result show that the pre-filled entry does not
    // survive.
    PDDecodeToCorrectedList(core, list, type);
    return list;
}

// ---------------------------------------------------------------- encoded bytes

TEST(PerPageEncodeTest, FormEntryBytes) {
    const PDFormList list = {Form(5, "2-4")};
    const Bytes buffer = Encode(list);
    EXPECT_EQ(Hex(buffer.data(), 10), "00 01 00 00 00 05 80 02 00 04");
    // Every one of the 1018 bytes after the single entry is checked, not only those next to it.
    EXPECT_EQ(Bytes(buffer.begin() + 10, buffer.end()), Bytes(1018, 0)) << "the rest is zero-filled";
}

TEST(PerPageEncodeTest, FormListWithoutFormAndWithPageList) {
    // A kPDNoForm entry carries no pages, and the second entry's page list holds two separate
    // single pages.
    const PDFormList list = {PDRangeOf<unsigned int>(kPDNoForm), Form(7, "1,3")};
    const Bytes buffer = Encode(list);
    EXPECT_EQ(Hex(buffer.data(), 20),
              "00 02 FF FF FF FF 00 00 00 00 00 07 00 02 40 01 40 03 00 00");
}

TEST(PerPageEncodeTest, TrayEntryBytes) {
    // A one-entry tray list with single-sided printing on page 7 and a paper name of one
    // character.
    PDRangeOf<PDTrayData> entry = Entry(ePDLPPSPrintType_PrintSingleSided, "7");
    entry.value.source = ePDLPPSSource_Tray2;
    entry.value.paperName = "X";
    entry.value.punch = ePDLPPSPunch_None;
    entry.value.staple = ePDLPPSStaple_2Staple;
    entry.value.finishStapling = ePDLPPSFinishStapling_On;
    const Bytes buffer = Encode(PDTrayList{entry});
    EXPECT_EQ(Hex(buffer.data(), 20),
              "00 01 03 01 04 01 58 00 02 00 00 00 00 00 00 00 C0 07 00 00");
}

TEST(PerPageEncodeTest, TrayEntryWithInsertedTabsBytes) {
    // One Tab entry carries its own tab and two inserted tabs; the second inserted tab is given a
    // null text, which is stored as empty.
    PDRangeOf<PDTrayData> entry =
        TabEntry("1-3,7", Tab(ePDLTPPSPageMode_NoTab, ePDLTPPSTabType_Tab2, ePDLTPPSInsert_After, 4, "T"),
                 {Tab(0, 1, 0, 0, "a"), Tab(0, 0, 0, 3, nullptr)});
    entry.value.punch = ePDLPPSPunch_2holes;
    entry.value.staple = ePDLPPSStaple_1StapleRight;
    entry.value.paperName = "Blue";
    entry.value.multipleInsertions = 2;
    const Bytes buffer = Encode(PDTrayList{entry});
    EXPECT_EQ(Hex(buffer.data(), 39),
              "00 01 "                          // one entry
              "05 02 03 00 42 6C 75 65 00 "     // type, punch, staple, finish, "Blue"
              "00 02 "                          // source, multiple insertions
              "01 01 02 04 54 00 "              // own tab, "T"
              "02 00 01 00 00 61 00 00 00 00 03 00 "  // two inserted tabs
              "00 02 00 01 00 03 40 07");       // pages 1-3,7

    // The tab image shift flag is false here, so the decode keeps every tab field as stored.
    PDTrayList decoded;
    EXPECT_TRUE(PDDecodeToList(buffer.data(), buffer.size(), decoded, false));
    ASSERT_EQ(decoded.size(), 1u);
    const PDTrayData& v = decoded.front().value;
    EXPECT_EQ(v.paperName, "Blue");
    EXPECT_EQ(v.multipleInsertions, 2);
    EXPECT_STREQ(v.tab.text(), "T");
    EXPECT_EQ(v.tab.tabPosition, 4);
    ASSERT_EQ(v.insertions.size(), 2u);
    EXPECT_STREQ(v.insertions.front().text(), "a");
    EXPECT_EQ(v.insertions.back().tabPosition, 3);
    EXPECT_EQ(PagesText(decoded.front().pages), "1-3,7");
    // Comparing whole buffers also checks that the zero-filled tail is reproduced.
    EXPECT_EQ(Hex(Encode(decoded)), Hex(buffer)) << "encoding the decoded list gives the same bytes";
}

TEST(PerPageEncodeTest, EndIteratorMarksTheFirstEntryThatDidNotFit) {
    // Each entry: id (4) and a one-page range (2); the count word is 2 bytes.
    const PDFormList list = {Form(1, "1"), Form(2, "2")};
    // Each case gives the size passed to the encoder, the expected return value and how many
    // entries lie before the returned end iterator. With a 2-byte count word and 6-byte entries,
    // 2+6+6 = 14 holds both entries, and 12 cuts the second. At 8 the first entry ends exactly at
    // the limit, yet the call still returns false because the second entry does not fit.
    const struct {
        const char* name;
        unsigned long size;
        bool result;
        size_t stored;  // entries before the end iterator
    } cases[] = {
        {"both fit", 14, true, 2},
        {"second cut", 12, false, 1},
        {"first ends exactly at size", 8, false, 1},
        {"first cut", 7, false, 0},
        {"only the count word", 2, false, 0},
        {"no room at all", 0, false, 0},
    };
    for (const auto& c : cases) {
        // The buffer is always 20 bytes, larger than any tested size, so a write past the size
        // leaves a byte other than 0xEE behind.
        Bytes buffer(20, 0xEE);
        PDFormList::const_iterator end;
        EXPECT_EQ(PDEncodeFromList(list, buffer.data(), c.size, &end), c.result) << c.name;
        EXPECT_EQ(static_cast<size_t>(std::distance(list.begin(), end)), c.stored) << c.name;
        for (size_t i = c.size; i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], 0xEE) << c.name << ": byte " << i << " written past size";
        }
        // Only the low byte of the count word is checked; it holds the full list length even when
        // fewer entries fit.
        if (c.size >= 2) {
            EXPECT_EQ(buffer[1], 2) << c.name << ": the count is the whole list's";
        }
        // Passing a null buffer with the same size must give the same result, so callers can
        // measure a list without writing it.
        EXPECT_EQ(PDEncodeFromList(list, nullptr, c.size, nullptr), c.result)
            << c.name << ": a null buffer measures the same";
    }
}

TEST(PerPageEncodeTest, SizeAboveTheListLimitIsRefused) {
    const PDFormList list = {Form(1, "1")};
    // A 0x10000-byte buffer is above the accepted size. The encoder refuses it, sets the end
    // iterator to begin and leaves the leading bytes zeroed.
    Bytes buffer(0x10000, 0xEE);
    PDFormList::const_iterator end = list.end();
    EXPECT_FALSE(PDEncodeFromList(list, buffer.data(), buffer.size(), &end));
    EXPECT_TRUE(end == list.begin());
    EXPECT_EQ(Hex(buffer.data(), 6), "00 00 00 00 00 00") << "zero-filled, no entry written";

    PDTrayList trays;
    // Decoding with the same oversize length also fails for both list kinds, and the form list
    // that held an entry before the call is left empty.
    EXPECT_FALSE(PDDecodeToList(buffer.data(), buffer.size(), trays, false));
    PDFormList forms = list;
    EXPECT_FALSE(PDDecodeToList(buffer.data(), buffer.size(), forms));
    EXPECT_TRUE(forms.empty());
}

TEST(PerPageEncodeTest, MoreThan255InsertedTabsAreCut) {
    // A Tab entry with 300 default inserted tabs exceeds what one entry can store.
    PDRangeOf<PDTrayData> entry = TabEntry("5", Tab(0, 0, ePDLTPPSInsert_Before, 0, ""));
    entry.value.insertions.resize(300);
    Bytes buffer(21202, 0);
    // The encoder reports failure but still writes the entry, cut to 255 inserted tabs with its
    // pages intact, as the decode below shows.
    EXPECT_FALSE(PDEncodeFromList(PDTrayList{entry}, buffer.data(), buffer.size(), nullptr));
    PDTrayList decoded;
    EXPECT_TRUE(PDDecodeToList(buffer.data(), buffer.size(), decoded, false));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded.front().value.insertions.size(), 255u);
    EXPECT_EQ(PagesText(decoded.front().pages), "5");
}

// ---------------------------------------------------------------- decoding

TEST(PerPageDecodeTest, CountAboveTheEntriesPresent) {
    // These are the same bytes as FormEntryBytes: one form with id 5 on pages 2-4.
    Bytes bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x80, 0x02, 0x00, 0x04};
    // The count is raised to 3 while only one entry's bytes exist; the decoder stops at the end of
    // the data and still reports success.
    bytes[1] = 3;
    PDFormList list;
    EXPECT_TRUE(PDDecodeToList(bytes.data(), bytes.size(), list)) << "the entry read was complete";
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().value, 5u);
    EXPECT_EQ(PagesText(list.front().pages), "2-4");

    // With the last byte gone the decode fails, but it still leaves the entry with its id and an
    // empty page list. The list from the previous decode is replaced, not appended to.
    EXPECT_FALSE(PDDecodeToList(bytes.data(), bytes.size() - 1, list)) << "the entry was cut";
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.front().pages.empty()) << "its range was cut off";
}

TEST(PerPageDecodeTest, MissingBytesReadAsDefaults) {
    // Each case is a form buffer cut at a different point, with the expected return and the id
    // read. When the id itself is cut it reads as kPDNoForm.
    const struct {
        const char* name;
        Bytes bytes;
        bool result;
        unsigned int id;
    } forms[] = {
        {"id cut", {0x00, 0x01, 0x00, 0x00, 0x07}, false, kPDNoForm},
        {"id complete, pages missing", {0x00, 0x01, 0x00, 0x00, 0x00, 0x07}, false, 7},
    };
    for (const auto& c : forms) {
        PDFormList list;
        EXPECT_EQ(PDDecodeToList(c.bytes.data(), c.bytes.size(), list), c.result) << c.name;
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list.front().value, c.id) << c.name;
    }

    // A tray entry cut inside its paper name: the name reads as empty and the
    // bytes after it as 0.
    const Bytes tray = {0x00, 0x01, 0x03, 0x01, 0x04, 0x01, 0x58, 0x59};
    PDTrayList list;
    // The decode fails, but the entry is still added with the fields read before the cut.
    EXPECT_FALSE(PDDecodeToList(tray.data(), tray.size(), list, false));
    ASSERT_EQ(list.size(), 1u);
    const PDTrayData& v = list.front().value;
    EXPECT_EQ(v.printType, 3);
    EXPECT_EQ(v.finishStapling, 1);
    EXPECT_EQ(v.paperName, "");
    EXPECT_EQ(v.source, 0);
    EXPECT_STREQ(v.tab.text(), "");
    EXPECT_TRUE(v.insertions.empty());
}

TEST(PerPageDecodeTest, EmptyAndTinyBuffers) {
    // The list starts non-empty so each call can show that it clears the list, whether it fails or
    // succeeds.
    PDFormList forms = {Form(1, "1")};
    EXPECT_FALSE(PDDecodeToList(nullptr, 100, forms));
    EXPECT_TRUE(forms.empty());
    const unsigned char one = 0x01;
    // One byte is too short for the count word, so the decode fails.
    EXPECT_FALSE(PDDecodeToList(&one, 1, forms));
    EXPECT_TRUE(forms.empty());
    const unsigned char none[2] = {0, 0};
    // A zero count over two bytes is a valid empty list.
    EXPECT_TRUE(PDDecodeToList(none, 2, forms));
    EXPECT_TRUE(forms.empty());
}

TEST(PerPageDecodeTest, TabImageShiftCutsTabEntriesDown) {
    // The first Tab entry has page mode Tab and text and insertions, the second has page mode
    // NoTab, and the third is a plain entry.
    const PDTrayList list = {
        TabEntry("2", Tab(ePDLTPPSPageMode_Tab, 1, ePDLTPPSInsert_Before, 3, "text"),
                 {Tab(0, 0, 0, 0, "x")}),
        TabEntry("4", Tab(ePDLTPPSPageMode_NoTab, 0, ePDLTPPSInsert_Before, 0, ""),
                 {Tab(0, 0, 0, 0, "y")}),
        Entry(ePDLPPSPrintType_SameAsBody, "6"),
    };
    const Bytes buffer = Encode(list);
    PDTrayList decoded;
    // With the tab image shift flag set, the decoded list loses the NoTab entry. The remaining Tab
    // entry keeps only its tab type: insert becomes Off, position 0, text empty and no insertions.
    EXPECT_TRUE(PDDecodeToList(buffer.data(), buffer.size(), decoded, true));
    ASSERT_EQ(decoded.size(), 2u);
    const PDTrayData& tab = decoded.front().value;
    EXPECT_EQ(tab.tab.insert, ePDLTPPSInsert_Off);
    EXPECT_EQ(tab.tab.tabPosition, 0);
    EXPECT_EQ(tab.tab.tabType, 1) << "the tab type stays";
    EXPECT_STREQ(tab.tab.text(), "");
    EXPECT_TRUE(tab.insertions.empty());
    EXPECT_EQ(decoded.back().value.printType, ePDLPPSPrintType_SameAsBody);

    // The same buffer decoded into the same list without the flag returns all three entries, so
    // the earlier result is fully replaced.
    EXPECT_TRUE(PDDecodeToList(buffer.data(), buffer.size(), decoded, false));
    EXPECT_EQ(decoded.size(), 3u) << "without the flag every entry stays as stored";
}

TEST(PerPageCountTest, FirstWordOfTheField) {
    PDCoreData core;
    // PDGetCount reads the first two bytes of a field, high byte first; a default record gives 0.
    EXPECT_EQ(PDGetCount(core.PageSpecificForms), 0u);
    const PDFormList forms = {Form(1, "1"), Form(2, "2"), Form(3, "3")};
    PDEncodeFromList(forms, core.PageSpecificForms.bytes(), tCDPageSpecificForms::kSize, nullptr);
    EXPECT_EQ(PDGetCount(core.PageSpecificForms), 3u);
    core.PageSpecificTrays.bytes()[0] = 0x12;
    core.PageSpecificTrays.bytes()[1] = 0x34;
    // Raw bytes 0x12 and 0x34 read as 0x1234, with no check against the entries present.
    EXPECT_EQ(PDGetCount(core.PageSpecificTrays), 0x1234u);
    core.ChapterPages.bytes()[0] = 0xC0;
    core.ChapterPages.bytes()[1] = 0x07;
    EXPECT_EQ(PDGetCount(core.ChapterPages), 0xC007u) << "read as it stands, also for a one-range list";
}

// ---------------------------------------------------------------- values

TEST(TabSubDataTest, TextIsOwnedAndNeverNull) {
    // A default tab has an empty text, not a null pointer.
    PDTabSubData tab;
    EXPECT_STREQ(tab.text(), "");
    char text[] = "first";
    tab.SetText(text);
    // Changing the caller's buffer after SetText must not change the stored text.
    text[0] = 'X';
    EXPECT_STREQ(tab.text(), "first") << "a copy is kept";
    // Copy construction and assignment each give the copy its own text, so later SetText calls on
    // one tab leave the other unchanged.
    PDTabSubData copy(tab);
    tab.SetText("second");
    EXPECT_STREQ(copy.text(), "first");
    copy = tab;
    EXPECT_STREQ(copy.text(), "second");
    copy.SetText(nullptr);
    EXPECT_STREQ(copy.text(), "");
    EXPECT_EQ(copy.textString(), "");
}

TEST(TrayDataTest, DefaultValue) {
    const PDTrayData v;
    // Summing the numeric fields checks that they are all zero in one comparison; the fields are
    // unsigned, so no sum can cancel out.
    EXPECT_EQ(v.printType + v.source + v.multipleInsertions + v.punch + v.staple + v.finishStapling, 0);
    EXPECT_EQ(v.paperName, "");
    EXPECT_EQ(v.tab.pageMode + v.tab.tabType + v.tab.insert + v.tab.tabPosition, 0);
    EXPECT_TRUE(v.insertions.empty());
}

TEST(TrayOrderTest, SortsBlankBeforeFirstThenPagelessThenByPages) {
    // The entries are given out of order, and some share a first page, to exercise every tie rule
    // of operator<.
    PDTrayList list = {
        Entry(ePDLPPSPrintType_SameAsBody, "5-6"),
        Entry(ePDLPPSPrintType_PrintSingleSided, ""),
        Entry(ePDLPPSPrintType_InsertBlankSheet, "5"),
        Entry(ePDLPPSPrintType_PrintDoubleSided, "2"),
        Entry(ePDLPPSPrintType_InsertBlankBeforeFstPage, "9"),
        Entry(ePDLPPSPrintType_SameAsBody, "5"),
    };
    list.sort();
    std::string order;
    for (const auto& e : list) {
        order += std::to_string(e.value.printType) + ":" + PagesText(e.pages) + " ";
    }
    // The expected order puts InsertBlankBeforeFstPage first despite its page 9, then the entry
    // without pages, then entries by pages. On equal page 5 here, type 1 comes before type 0, and
    // the single page 5 before the range 5-6.
    EXPECT_EQ(order, "2:9 3: 4:2 1:5 0:5 0:5-6 ");
}

TEST(TrayOrderTest, IsAStrictWeakOrder) {
    // Eleven entries mix print types with no pages, equal pages and overlapping ranges, where
    // order rules could conflict.
    const std::vector<PDRangeOf<PDTrayData>> entries = {
        Entry(2, ""), Entry(2, "3"), Entry(0, ""), Entry(1, ""), Entry(1, "4"), Entry(1, "4-6"),
        Entry(0, "4"), Entry(0, "4-5"), Entry(5, "4"), Entry(3, "1"), Entry(0, "7"),
    };
    // All 1331 triples are checked for irreflexivity, asymmetry, transitivity and transitive
    // equivalence, which std::list::sort needs to give a defined order.
    for (const auto& a : entries) {
        EXPECT_FALSE(a < a);
        for (const auto& b : entries) {
            EXPECT_FALSE(a < b && b < a);
            for (const auto& c : entries) {
                if (a < b && b < c) {
                    EXPECT_TRUE(a < c);
                }
                const bool ab = !(a < b) && !(b < a);
                const bool bc = !(b < c) && !(c < b);
                if (ab && bc) {
                    EXPECT_TRUE(!(a < c) && !(c < a)) << "equivalence is transitive";
                }
            }
        }
    }
}

// ---------------------------------------------------------------- general checks

TEST(GeneralChecksTest, PerPageSettingsAndTabs) {
    // Each case changes one record setting from its default and gives whether per-page settings
    // and tabs are then allowed.
    const struct {
        const char* name;
        void (*set)(PDCoreData&);
        bool perPage;
        bool tabs;
    } cases[] = {
        {"plain record", [](PDCoreData&) {}, true, true},
        {"collate Group", [](PDCoreData& c) { c.Collate.value = ePDLCollate_Group; }, false, false},
        {"OHP Tray1", [](PDCoreData& c) { c.OHP.value = ePDLOHP_Tray1; }, false, false},
        {"OHP LCT", [](PDCoreData& c) { c.OHP.value = ePDLOHP_LCT; }, false, false},
        {"punch", [](PDCoreData& c) { c.Punch.value = ePDLPunch_2holes; }, true, false},
        {"stitch", [](PDCoreData& c) { c.Stitch.value = ePDLStitch_True; }, true, false},
        {"trim", [](PDCoreData& c) { c.Trim.value = ePDLTrim_True; }, true, false},
        {"multi letter fold", [](PDCoreData& c) { c.Fold.value = ePDLFold_MultiLetterFold; }, true, false},
        {"multi center fold", [](PDCoreData& c) { c.Fold.value = ePDLFold_MultiCenterFold; }, true, false},
        {"z-fold", [](PDCoreData& c) { c.Fold.value = ePDLFold_ZFold1; }, true, true},
        {"staple", [](PDCoreData& c) { c.Staple.value = 4; }, true, true},
    };
    for (const auto& c : cases) {
        PDCoreData core;
        c.set(core);
        EXPECT_EQ(ArePerPageSettingsGenerallyAllowed(core), c.perPage) << c.name;
        EXPECT_EQ(AreTabsGenerallyAllowed(core), c.tabs) << c.name;
    }
}

// ---------------------------------------------------------------- corrected tray list

// A Tab1 entry on page 5 with two unnumbered Tab1 sheets inserted as insert
// says, and a later plain entry on pages 8-9.
PDTrayList InsertedTabs(unsigned char pageMode, unsigned char insert) {
    // The own tab is unnumbered, so the corrected list numbers it; the inserted sheets are also
    // Tab1, so they share its numbering.
    return {
        TabEntry("5", Tab(pageMode, ePDLTPPSTabType_Tab1, insert, 0, "own"),
                 {Tab(0, ePDLTPPSTabType_Tab1, 0, 0, "first"), Tab(0, ePDLTPPSTabType_Tab1, 0, 0, "second")}),
        Entry(ePDLPPSPrintType_SameAsBody, "8-9"),
    };
}

TEST(CorrectedTrayListTest, InsertedTabSheets) {
    // Each case combines the own tab's page mode, the insert direction and the correction type,
    // with the full expected Describe output.
    const struct {
        const char* name;
        unsigned char pageMode;
        unsigned char insert;
        ePPSCorrectionType type;
        const char* expected;
    } cases[] = {
        {"before, output sheets", ePDLTPPSPageMode_Tab, ePDLTPPSInsert_Before, ePPSCorrectionSheets,
         "type 5 tray 2 tab1 #1 insert 1 pages 5\n"
         "type 5 tray 2 tab1 #2 insert 1 pages 6\n"
         "type 5 tray 2 tab1 #3 insert 0 pages 7\n"
         "type 0 tray 0 pages 10-11\n"},
        {"before, body pages", ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_Before, ePPSCorrectionSheets,
         "type 5 tray 2 tab1 #1 insert 1 pages 5\n"
         "type 5 tray 2 tab1 #2 insert 1 pages 6\n"
         "type 0 tray 0 pages 10-11\n"},
        {"before, document pages", ePDLTPPSPageMode_Tab, ePDLTPPSInsert_Before, ePPSCorrectionDocumentPages,
         "type 5 tray 2 tab1 #1 insert 1 pages 5\n"
         "type 5 tray 2 tab1 #2 insert 1 pages 5\n"
         "type 5 tray 2 tab1 #3 insert 0 pages 5\n"
         "type 0 tray 0 pages 8-9\n"},
        {"before, merged", ePDLTPPSPageMode_Tab, ePDLTPPSInsert_Before, ePPSCorrectionSheetsMerged,
         "type 5 tray 2 tab1 #1 insert 1 pages 5-7\n"
         "type 0 tray 0 pages 10-11\n"},
        {"after, output sheets", ePDLTPPSPageMode_Tab, ePDLTPPSInsert_After, ePPSCorrectionSheets,
         "type 5 tray 2 tab1 #1 insert 0 pages 5\n"
         "type 5 tray 2 tab1 #2 insert 2 pages 6\n"
         "type 5 tray 2 tab1 #3 insert 2 pages 7\n"
         "type 0 tray 0 pages 10-11\n"},
        {"after, body pages", ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_After, ePPSCorrectionSheets,
         "type 5 tray 2 tab1 #1 insert 2 pages 6\n"
         "type 5 tray 2 tab1 #2 insert 2 pages 7\n"
         "type 0 tray 0 pages 10-11\n"},
        {"after, document pages", ePDLTPPSPageMode_Tab, ePDLTPPSInsert_After, ePPSCorrectionDocumentPages,
         "type 5 tray 2 tab1 #1 insert 0 pages 5\n"
         "type 5 tray 2 tab1 #2 insert 1 pages 6\n"
         "type 5 tray 2 tab1 #3 insert 1 pages 6\n"
         "type 0 tray 0 pages 8-9\n"},
    };
    for (const auto& c : cases) {
        // Each case goes through the full path: encode into the record, then take the corrected
        // decode.
        const PDCoreData core = TabRecord(InsertedTabs(c.pageMode, c.insert));
        const PDTrayList list = Corrected(core, c.type);
        EXPECT_EQ(Describe(list), c.expected) << c.name;
    }
}

TEST(CorrectedTrayListTest, InsertedSheetsKeepTheirOwnTexts) {
    // Uses the same input as the "before, output sheets" case, where the two inserted sheets come
    // first and the own tab third.
    const PDCoreData core = TabRecord(InsertedTabs(ePDLTPPSPageMode_Tab, ePDLTPPSInsert_Before));
    const PDTrayList list = Corrected(core, ePPSCorrectionSheets);
    std::vector<std::string> texts;
    for (const auto& e : list) {
        texts.push_back(e.value.tab.text());
        EXPECT_TRUE(e.value.insertions.empty());
    }
    // The inserted sheets carry their own texts in order, the own tab keeps "own", and the plain
    // entry has an empty text. No corrected entry keeps insertions.
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "own", ""}));
}

TEST(CorrectedTrayListTest, TabNumbersWrapAndFollowNumberedTabs) {
    PDTrayList trays;
    // Five unnumbered Tab1 entries on consecutive pages.
    for (const char* page : {"1", "2", "3", "4", "5"}) {
        trays.push_back(TabEntry(page, Tab(0, ePDLTPPSTabType_Tab1, 0, 0, "")));
    }
    PDCoreData core = TabRecord(trays);
    // Lowering the Tab1 count to 3 after TabRecord makes the numbering wrap, giving 1, 2, 3, 1, 2.
    core.Tab1NumOfTabs.Set(3);
    std::string numbers;
    for (const auto& e : Corrected(core, ePPSCorrectionSheets)) {
        numbers += std::to_string(e.value.tab.tabPosition);
    }
    EXPECT_EQ(numbers, "12312");

    // A numbered tab sets where counting goes on; Tab1 and Tab2 count apart.
    trays = {
        TabEntry("1", Tab(0, ePDLTPPSTabType_Tab1, 0, 0, "")),
        TabEntry("2", Tab(0, ePDLTPPSTabType_Tab2, 0, 0, "")),
        TabEntry("3", Tab(0, ePDLTPPSTabType_Tab1, 0, 4, "")),
        TabEntry("4", Tab(0, ePDLTPPSTabType_Tab1, 0, 0, "")),
        TabEntry("5", Tab(0, ePDLTPPSTabType_Tab2, 0, 0, "")),
        TabEntry("6", Tab(0, 7, 0, 0, "")),
    };
    core = TabRecord(trays);
    numbers.clear();
    std::string sources;
    for (const auto& e : Corrected(core, ePPSCorrectionSheets)) {
        numbers += std::to_string(e.value.tab.tabPosition);
        sources += std::to_string(e.value.source);
    }
    EXPECT_EQ(numbers, "114520");
    EXPECT_EQ(sources, "252251") << "Tab1 from Tray2, Tab2 from MBT, an unknown tab type from Tray1";
}

TEST(CorrectedTrayListTest, TrayOfAnInvalidTabTrayIsTray1) {
    PDCoreData core = TabRecord({TabEntry("3", Tab(0, ePDLTPPSTabType_Tab1, 0, 1, ""))});
    // A Tab1 tray value outside the known values gives the entry source Tray1.
    core.Tab1Tray.value = 9;
    const PDTrayList list = Corrected(core, ePPSCorrectionSheets);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().value.source, ePDLPPSSource_Tray1);
}

TEST(CorrectedTrayListTest, MergesEqualEntriesOnlyForTypeOne) {
    // Two plain entries equal in every field but their pages.
    const PDTrayList trays = {Entry(ePDLPPSPrintType_SameAsBody, "5"),
                              Entry(ePDLPPSPrintType_SameAsBody, "1-3")};
    // Only the merged correction joins them into one entry, with pages in order (1-3,5). The
    // sheets correction keeps them apart but sorted by first page.
    EXPECT_EQ(Describe(Corrected(TabRecord(trays), ePPSCorrectionSheetsMerged)),
              "type 0 tray 0 pages 1-3,5\n");
    EXPECT_EQ(Describe(Corrected(TabRecord(trays), ePPSCorrectionSheets)),
              "type 0 tray 0 pages 1-3\ntype 0 tray 0 pages 5\n");

    // Each case changes one field, and it is applied to each entry in turn, so a difference on
    // either side must stop the merge.
    const struct {
        const char* name;
        void (*change)(PDTrayData&);
    } apart[] = {
        {"finish stapling", [](PDTrayData& v) { v.finishStapling = ePDLPPSFinishStapling_On; }},
        {"paper name", [](PDTrayData& v) { v.paperName = "Red"; }},
        {"tray", [](PDTrayData& v) { v.source = ePDLPPSSource_MBT; }},
        {"punch", [](PDTrayData& v) { v.punch = ePDLPPSPunch_None; }},
        {"staple", [](PDTrayData& v) { v.staple = ePDLPPSStaple_None; }},
        {"sheets", [](PDTrayData& v) { v.multipleInsertions = 1; }},
        {"print type", [](PDTrayData& v) { v.printType = ePDLPPSPrintType_PrintSingleSided; }},
    };
    for (const auto& c : apart) {
        for (int which = 0; which < 2; ++which) {
            PDTrayList changed = trays;
            c.change(which == 0 ? changed.front().value : changed.back().value);
            EXPECT_EQ(Corrected(TabRecord(changed), ePPSCorrectionSheetsMerged).size(), 2u)
                << c.name << " differs on entry " << which;
        }
    }
}

TEST(CorrectedTrayListTest, TabEntriesOfDifferentTabTypesStayApart) {
    // The two Tab entries differ only in tab type and page; making the Tab2 tray equal to the Tab1
    // tray rules out the source as the reason they stay apart.
    const PDTrayList trays = {TabEntry("1", Tab(0, ePDLTPPSTabType_Tab1, 0, 1, "")),
                              TabEntry("2", Tab(0, ePDLTPPSTabType_Tab2, 0, 1, ""))};
    PDCoreData core = TabRecord(trays);
    core.Tab2Tray.value = ePDLTab2Tray_Tray2;  // same tray as Tab1
    EXPECT_EQ(Corrected(core, ePPSCorrectionSheetsMerged).size(), 2u);
}

TEST(CorrectedTrayListTest, RecordSettingsDecideWhatRemains) {
    const PDTrayList trays = {TabEntry("2", Tab(0, 0, 0, 1, "")), Entry(ePDLPPSPrintType_SameAsBody, "4")};

    PDCoreData core = TabRecord(trays);
    core.Collate.value = ePDLCollate_Group;
    // With Group collation no per-page settings are allowed, so the corrected list is empty and
    // the pre-filled entry is gone too.
    EXPECT_TRUE(Corrected(core, ePPSCorrectionSheetsMerged).empty()) << "no per-page settings";

    core = TabRecord(trays);
    core.Fold.value = ePDLFold_MultiCenterFold;
    // A multi center fold forbids tabs, so only the plain entry on page 4 remains.
    EXPECT_EQ(Describe(Corrected(core, ePPSCorrectionSheetsMerged)), "type 0 tray 0 pages 4\n")
        << "no tabs";

    // With tab image shift on, the first entry's inserted sheet and insert setting do not appear
    // in the result, and the second Tab entry is dropped.
    core = TabRecord({TabEntry("2", Tab(0, 0, ePDLTPPSInsert_Before, 0, "t"), {Tab(0, 0, 0, 0, "x")}),
                      TabEntry("3", Tab(1, 0, 0, 0, ""))});
    core.TabImageShift.value = ePDLTabImageShift_True;
    EXPECT_EQ(Describe(Corrected(core, ePPSCorrectionSheets)), "type 5 tray 2 tab1 #1 insert 0 pages 2\n")
        << "tab image shift: plain tab pages only";
}

TEST(CorrectedTrayListTest, EntriesWithoutPagesAndUselessInserts) {
    // The entries cover missing pages, an After insert with no sheets, an unknown insert value and
    // a blank sheet after them.
    const PDTrayList trays = {
        Entry(ePDLPPSPrintType_InsertBlankBeforeFstPage, ""),
        Entry(ePDLPPSPrintType_PrintSingleSided, ""),
        TabEntry("", Tab(0, 0, ePDLTPPSInsert_Before, 0, ""), {Tab(0, 0, 0, 0, "")}),
        TabEntry("3", Tab(0, 0, ePDLTPPSInsert_After, 0, "")),  // insert without sheets
        TabEntry("4", Tab(0, 0, 3, 2, ""), {Tab(0, 0, 0, 0, "")}),  // unknown insert value
        Entry(ePDLPPSPrintType_InsertBlankSheet, "6"),
    };
    const PDCoreData core = TabRecord(trays);
    // Only the InsertBlankBeforeFstPage entry survives without pages. The page-3 entry and the
    // page-less entries do not appear. The unknown insert value keeps its number 2 and insert 3
    // with no sheet added, and the blank sheet given on page 6 is listed on page 7.
    EXPECT_EQ(Describe(Corrected(core, ePPSCorrectionSheets)),
              "type 2 tray 0 pages \n"
              "type 5 tray 0 tab1 #2 insert 3 pages 4\n"
              "type 1 tray 0 pages 7\n");
}

// ---------------------------------------------------------------- form texts

TEST(CorrectedFormListTest, ItemsJoinedByBlanks) {
    PDCoreData core;
    // The entries with kPDNoForm and with no pages produce no text item, so only forms 3 and 4
    // appear.
    const PDFormList forms = {Form(3, "1-2"), Form(kPDNoForm, "3"), Form(9, ""), Form(4, "5")};
    PDEncodeFromList(forms, core.PageSpecificForms.bytes(), tCDPageSpecificForms::kSize, nullptr);
    PDFormList list;
    // The texts list starts with a stale entry to show that the call replaces rather than appends.
    std::list<std::string> texts = {"stale"};
    EXPECT_TRUE(PDDecodeToCorrectedList(core, list, texts));
    // Each item has the form "id:1:pages", and the items are joined by single blanks into one
    // text.
    EXPECT_EQ(texts, (std::list<std::string>{"3:1:1-2 4:1:5"}));
    EXPECT_EQ(list.size(), 4u) << "the list holds the decoded entries";

    PDCoreData empty;
    // An empty record succeeds with both lists emptied, which also clears the four entries left
    // from the first call.
    EXPECT_TRUE(PDDecodeToCorrectedList(empty, list, texts));
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(list.empty());
}

// Every text at most 256 characters, and its items give every form's pages
// back in order.
void ExpectTextsCover(const PDFormList& forms, const std::list<std::string>& texts) {
    // Maps each id, as text, to its pages, joined with commas across items, so a form split over
    // several texts is put back together in order.
    std::map<std::string, std::string> pages;  // id -> pages, joined over items
    for (const std::string& text : texts) {
        EXPECT_LE(text.size(), 256u) << text;
        EXPECT_FALSE(text.empty());
        std::istringstream items(text);
        std::string item;
        while (items >> item) {
            // Each item must contain ":1:"; what comes before it is the id and what follows it is
            // a piece of the page list.
            const size_t mark = item.find(":1:");
            ASSERT_NE(mark, std::string::npos) << item;
            std::string& joined = pages[item.substr(0, mark)];
            joined += (joined.empty() ? "" : ",") + item.substr(mark + 3);
        }
    }
    for (const auto& form : forms) {
        // Every form, including one given no pages, is looked up, so an empty page list must match
        // an absent item.
        EXPECT_EQ(pages[std::to_string(form.value)], PagesText(form.pages)) << "form " << form.value;
    }
}

TEST(CorrectedFormListTest, LongPageListsAreCutOverTexts) {
    std::string odd;  // pages 1,3,5,...,199: 345 characters
    for (int p = 1; p < 200; p += 2) {
        odd += (odd.empty() ? "" : ",") + std::to_string(p);
    }
    std::string many;  // 150 ranges of two pages
    // The ranges run 1-2, 7-8 and so on up to 895-896, which is far more than four texts can hold.
    for (int p = 1; p < 900; p += 6) {
        many += (many.empty() ? "" : ",") + std::to_string(p) + "-" + std::to_string(p + 1);
    }
    const struct {
        const char* name;
        PDFormList forms;
        bool result;
        size_t texts;
    } cases[] = {
        {"one long form", {Form(12345, odd)}, true, 2},
        {"a short item fills the text first", {Form(1, "1-9"), Form(4000000000u, odd)}, true, 2},
        {"full text pushed before the next form",
         {Form(7, odd.substr(0, 250)), Form(8, "1000")}, true, 2},
        {"four texts needed", {Form(77, many)}, false, 5},
    };
    for (const auto& c : cases) {
        PDCoreData core;
        ASSERT_TRUE(PDEncodeFromList(c.forms, core.PageSpecificForms.bytes(), tCDPageSpecificForms::kSize,
                                     nullptr))
            << c.name;
        PDFormList list;
        std::list<std::string> texts;
        EXPECT_EQ(PDDecodeToCorrectedList(core, list, texts), c.result) << c.name;
        EXPECT_EQ(texts.size(), c.texts) << c.name;
        // Also checks the 256-character limit on every text, in addition to the count.
        ExpectTextsCover(c.forms, texts);
    }
}

TEST(CorrectedFormListTest, BoundaryOfTheTextLength) {
    // "1:1:" and 252 characters of pages make exactly 256 characters.
    std::string pages = "100,102";
    for (int p = 1000; p <= 1096; p += 2) {
        pages += "," + std::to_string(p);
    }
    ASSERT_EQ(pages.size(), 252u);
    const struct {
        const char* name;
        std::string pages;
        size_t texts;
    } cases[] = {
        {"256 characters fit", pages, 1},
        {"259 characters are cut", "10," + pages, 2},
    };
    for (const auto& c : cases) {
        const PDFormList forms = {Form(1, c.pages)};
        PDCoreData core;
        ASSERT_TRUE(PDEncodeFromList(forms, core.PageSpecificForms.bytes(), tCDPageSpecificForms::kSize,
                                     nullptr));
        PDFormList list;
        std::list<std::string> texts;
        EXPECT_TRUE(PDDecodeToCorrectedList(core, list, texts)) << c.name;
        ASSERT_EQ(texts.size(), c.texts) << c.name;
        if (c.texts == 1) {
            // When one text suffices it is exactly the single item, with nothing trimmed or added.
            EXPECT_EQ(texts.front(), "1:1:" + c.pages);
        }
        ExpectTextsCover(forms, texts);
    }
}

}  // namespace
