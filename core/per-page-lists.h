// Per-page lists: which stored form is printed on which pages
// (PageSpecificForms) and which tray, paper and finishing a set of pages uses,
// with blank sheets and tab sheets to insert (PageSpecificTrays). In memory
// they are lists of PDRangeOf<T>; in the record they are byte arrays of fixed
// size in the encoded form below, so they travel with the record.
//
// Encoded list (every number wider than a byte is big-endian):
//   entry count                u16 (the number of entries of the list, also
//                              when not all of them fit)
//   per form entry             form id u32, then the pages as a range list
//   per tray entry             print type, punch, staple, finish stapling (u8
//                              each), paper name and NUL, source tray u8,
//                              multiple insertions u8, the entry's tab,
//                              extra-tab count u8, that many tabs, then the
//                              pages as a range list
//   tab                        page mode, tab type, insert, tab number (u8
//                              each), text and NUL
// The range list is the one of page-ranges.h. A list never exceeds 65535
// bytes.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "page-ranges.h"
#include "record.h"

// Largest encoded list.
constexpr unsigned long kPDMaxEncodedListSize = 0xFFFF;
// The form id that names no form.
constexpr unsigned int kPDNoForm = 0xFFFFFFFFu;

// One tab sheet. Every byte is a choice index of its tabs-per-page
// descriptor; the text is owned and never null (a null text is kept as the
// empty text).
struct PDTabSubData {
    unsigned char pageMode;     // sPDLTPPSPageMode: 0 Tab (the page is the tab sheet), 1 NoTab
    unsigned char tabType;      // sPDLTPPSTabType: 0 Tab1, 1 Tab2 (which tab settings apply)
    unsigned char insert;       // sPDLTPPSInsert: 0 Off, 1 Before, 2 After
    unsigned char tabPosition;  // tab number 1 up to the tab type's NumOfTabs; 0 = not numbered

    PDTabSubData();
    PDTabSubData(const PDTabSubData& other);
    PDTabSubData& operator=(const PDTabSubData& other);
    PDTabSubData(PDTabSubData&& other) noexcept = default;
    PDTabSubData& operator=(PDTabSubData&& other) noexcept = default;
    ~PDTabSubData() = default;

    // The NUL-terminated text (UTF-8, at most 1000 characters by
    // sPDLTPPSTabText when the dialog sets it).
    const char* text() const { return m_text ? m_text.get() : ""; }
    std::string textString() const { return text(); }
    // Replaces the text by a copy of text (null: the empty text).
    void SetText(const char* text);
    void SetText(const std::string& text);

private:
    std::unique_ptr<char[]> m_text;
};

// The settings of one page-specific tray entry. Every byte is a choice index
// of its page-specific descriptor.
struct PDTrayData {
    unsigned char printType;           // sPDLPPSPrintType: 0 SameAsBody .. 5 Tab
    unsigned char source;              // sPDLPPSSource: 0 Auto .. 5 MBT, 6 PITray1, 7 PITray2
    unsigned char multipleInsertions;  // sPDLPPSMultipleInsertions: 0 Off, 1 to 20 sheets
    std::string paperName;             // sPDLPPSPaperName; empty: no paper name
    unsigned char punch;               // sPDLPPSPunch: 0 SameAsBody, 1 None, 2 2holes ..
    unsigned char staple;              // sPDLPPSStaple: 0 SameAsBody, 1 None, 2 1StapleLeft ..
    unsigned char finishStapling;      // sPDLPPSFinishStapling: 0 Off, 1 On
    PDTabSubData tab;                  // the tab printed on the entry's pages
    std::list<PDTabSubData> insertions;  // tab sheets inserted before or after the pages

    // Every byte 0, the paper name of the one sPDLPPSPaperName choice (the
    // empty text), a default tab and no inserted tabs.
    PDTrayData();
};

// A value and the pages it applies to.
template <typename T>
struct PDRangeOf {
    T value;
    std::list<PDPageRange> pages;

    PDRangeOf() : value(), pages() {}
    explicit PDRangeOf(const T& v) : value(v), pages() {}
};

typedef std::list<PDRangeOf<unsigned int>> PDFormList;
typedef std::list<PDRangeOf<PDTrayData>> PDTrayList;

// How PDDecodeToCorrectedList adjusts the page numbers of the tray list.
enum ePPSCorrectionType : unsigned char {
    // Renumber the pages as output sheets (inserted tab sheets move the
    // pages after them).
    ePPSCorrectionSheets = 0,
    // As 0, and merge equal entries (the PJL header and the per-page tray
    // array).
    ePPSCorrectionSheetsMerged = 1,
    // Keep the document's page numbers (the tab-paper procedure set).
    ePPSCorrectionDocumentPages = 2,
};

// Encodes the list into buffer (zero-filled over its whole size first; null:
// only measure). Stops before the first entry that starts at or past size;
// end, when given, points at the first entry that did not fit (list end when
// all did). True when every entry ended within size; false, writing nothing,
// for a size above 65535.
bool PDEncodeFromList(const PDFormList& list, unsigned char* buffer, unsigned long size,
                      PDFormList::const_iterator* end);
bool PDEncodeFromList(const PDTrayList& list, unsigned char* buffer, unsigned long size,
                      PDTrayList::const_iterator* end);

// Decodes an encoded list into list (emptied first). Bytes missing at the end
// read as 0, a missing form id as kPDNoForm, a cut text as empty; invalid
// ranges are skipped. Never reads outside [buffer, buffer + size). False when
// the data ended inside an entry, or for a size above 65535.
//
// With tabImageShift (the record's TabImageShift is True) tab entries are cut
// down to plain print-on-tab entries: a Tab entry whose page mode is not Tab
// is dropped, the others get insert Off, tab number 0, no inserted tabs and
// an empty text.
bool PDDecodeToList(const unsigned char* buffer, unsigned long size, PDFormList& list);
bool PDDecodeToList(const unsigned char* buffer, unsigned long size, PDTrayList& list,
                    bool tabImageShift);

// The first two bytes of a list field as a big-endian u16: for a counted
// list its number of entries.
template <typename T>
unsigned long PDGenericGetCount(const T& field) {
    static_assert(T::kSize >= 2, "a list field holds at least the count word");
    return static_cast<unsigned long>(field.bytes()[0]) << 8 | field.bytes()[1];
}
unsigned long PDGetCount(const tCDPageSpecificTrays& field);
unsigned long PDGetCount(const tCDChapterPages& field);
unsigned long PDGetCount(const tCDPageSpecificForms& field);

// The order in which tray entries are handled: InsertBlankBeforeFstPage
// entries first, then entries without pages, then by first range, where an
// InsertBlankSheet entry comes before others starting on the same page. A
// strict weak order, so it can sort.
bool operator<(const PDRangeOf<PDTrayData>& a, const PDRangeOf<PDTrayData>& b);

// The record's PageSpecificTrays as the sequence of entries the job code
// prints: empty when per-page settings are not allowed with the record's
// settings; otherwise decoded, sorted, without Tab entries when tabs are not
// allowed, with inserted tab sheets spelled out as entries of their own (each
// on its tray, numbered), pages renumbered as type asks, entries without
// pages dropped, and for ePPSCorrectionSheetsMerged equal entries merged.
void PDDecodeToCorrectedList(const PDCoreData& core, PDTrayList& list, ePPSCorrectionType type);

// The record's PageSpecificForms decoded into list, and the per-page form
// values of the PJL header in texts (emptied first): items "id:1:pages"
// separated by blanks, each text at most 256 characters. True when fewer
// than four texts were needed.
bool PDDecodeToCorrectedList(const PDCoreData& core, PDFormList& list,
                             std::list<std::string>& texts);
