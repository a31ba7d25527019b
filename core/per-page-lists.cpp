/*
 * Turns the per-page form and tray lists into fixed-size big-endian byte buffers and back: a
 * two-byte entry count, then each entry's fields followed by its page ranges. The tray list also
 * has a corrected form. It is decoded, sorted, stripped of tabs when tabs are not allowed, and
 * then walked once by TabSheetCorrection, which turns each entry's inserted tab sheets into
 * entries of their own and moves later pages by the sheets inserted so far. Entries left without
 * pages are dropped, and equal entries are merged when asked. The form list is turned into item
 * texts of at most 256 characters.
 */
#include "per-page-lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "byte-stream-private.h"
#include "constraint-checks.h"
#include "descriptors.h"
#include "tray.h"

// ---------------------------------------------------------------- tab and tray values

PDTabSubData::PDTabSubData() : pageMode(0), tabType(0), insert(0), tabPosition(0) {}

// SetText makes a fresh copy, so every object owns its own text buffer and the copies never share
// one.
PDTabSubData::PDTabSubData(const PDTabSubData& other)
    : pageMode(other.pageMode),
      tabType(other.tabType),
      insert(other.insert),
      tabPosition(other.tabPosition) {
    SetText(other.text());
}

PDTabSubData& PDTabSubData::operator=(const PDTabSubData& other) {
    if (&other != this) {
        pageMode = other.pageMode;
        tabType = other.tabType;
        insert = other.insert;
        tabPosition = other.tabPosition;
        SetText(other.text());
    }
    return *this;
}

// A null or empty input stores an empty string, so the buffer is always terminated. The new copy
// is complete before m_text releases the old buffer, so passing this object's own text works.
void PDTabSubData::SetText(const char* text) {
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    std::unique_ptr<char[]> copy(new char[length + 1]);
    if (length > 0) {
        std::memcpy(copy.get(), text, length);
    }
    copy[length] = '\0';
    m_text = std::move(copy);
}

void PDTabSubData::SetText(const std::string& text) {
    SetText(text.c_str());
}

// paperName starts as the first paper-name choice's PPD name, or as an empty string when that name
// is null.
PDTrayData::PDTrayData()
    : printType(0),
      source(0),
      multipleInsertions(0),
      paperName(sPDLPPSPaperName.choices[0].ppd != nullptr ? sPDLPPSPaperName.choices[0].ppd : ""),
      punch(0),
      staple(0),
      finishStapling(0),
      tab(),
      insertions() {}

namespace {

// ---------------------------------------------------------------- byte coding

using pd_bytes::Advance;
using pd_bytes::Fits;

// The position advances even when nothing is written. After a pass, pos holds the bytes the data
// needs, and a null buffer therefore only measures.
void PutByte(unsigned char* buffer, unsigned long size, unsigned long& pos, unsigned char byte) {
    if (buffer != nullptr && Fits(pos, 1, size)) {
        buffer[pos] = byte;
    }
    Advance(pos, 1);
}

// Big-endian: 0x1234 is stored as 0x12 then 0x34.
void PutWord(unsigned char* buffer, unsigned long size, unsigned long& pos, unsigned short word) {
    PutByte(buffer, size, pos, static_cast<unsigned char>(word >> 8));
    PutByte(buffer, size, pos, static_cast<unsigned char>(word & 0xFF));
}

// Example: 0x01020304 is stored as the bytes 01 02 03 04.
void PutLong(unsigned char* buffer, unsigned long size, unsigned long& pos, unsigned int value) {
    // The whole value or nothing, like every other stored item.
    if (buffer != nullptr && Fits(pos, 4, size)) {
        buffer[pos] = static_cast<unsigned char>(value >> 24);
        buffer[pos + 1] = static_cast<unsigned char>(value >> 16 & 0xFF);
        buffer[pos + 2] = static_cast<unsigned char>(value >> 8 & 0xFF);
        buffer[pos + 3] = static_cast<unsigned char>(value & 0xFF);
    }
    Advance(pos, 4);
}

// Past the end this yields 0 but still advances, so the reads that follow stay past the end as
// well.
unsigned char GetByte(const unsigned char* buffer, unsigned long size, unsigned long& pos) {
    const unsigned char byte = Fits(pos, 1, size) ? buffer[pos] : 0;
    Advance(pos, 1);
    return byte;
}

// Fewer than four remaining bytes read as kPDNoForm. A cut-off form entry therefore counts as
// having no form, and the text builder skips it.
unsigned int GetLong(const unsigned char* buffer, unsigned long size, unsigned long& pos) {
    unsigned int value = kPDNoForm;
    if (Fits(pos, 4, size)) {
        value = static_cast<unsigned int>(buffer[pos]) << 24 |
                static_cast<unsigned int>(buffer[pos + 1]) << 16 |
                static_cast<unsigned int>(buffer[pos + 2]) << 8 | buffer[pos + 3];
    }
    Advance(pos, 4);
    return value;
}

// ---------------------------------------------------------------- entries

void PutEntry(const PDRangeOf<unsigned int>& entry, unsigned char* buffer, unsigned long size,
              unsigned long& pos, bool& complete) {
    // The form number comes first, then the ranges. Once any range write fails, complete stays
    // false.
    PutLong(buffer, size, pos, entry.value);
    complete = PDWriteRangeToBuffer(entry.pages, buffer, size, pos) && complete;
}

// Four bytes and then the text. GetTab reads them in exactly this order.
void PutTab(const PDTabSubData& tab, unsigned char* buffer, unsigned long size, unsigned long& pos) {
    PutByte(buffer, size, pos, tab.pageMode);
    PutByte(buffer, size, pos, tab.tabType);
    PutByte(buffer, size, pos, tab.insert);
    PutByte(buffer, size, pos, tab.tabPosition);
    PDWriteToByteStream(tab.textString(), buffer, size, pos);
}

// The inserted-tab count is stored in a single byte.
constexpr unsigned long kMaxInsertedTabs = 0xFF;

// The field order here must match GetEntry for trays, which reads the same sequence.
void PutEntry(const PDRangeOf<PDTrayData>& entry, unsigned char* buffer, unsigned long size,
              unsigned long& pos, bool& complete) {
    const PDTrayData& tray = entry.value;
    PutByte(buffer, size, pos, tray.printType);
    PutByte(buffer, size, pos, tray.punch);
    PutByte(buffer, size, pos, tray.staple);
    PutByte(buffer, size, pos, tray.finishStapling);
    PDWriteToByteStream(tray.paperName, buffer, size, pos);
    PutByte(buffer, size, pos, tray.source);
    PutByte(buffer, size, pos, tray.multipleInsertions);
    PutTab(tray.tab, buffer, size, pos);
    // The count is one byte: an entry with more inserted tabs keeps its first
    // 255, and the list is reported as not stored completely.
    const unsigned long count = std::min<unsigned long>(tray.insertions.size(), kMaxInsertedTabs);
    if (tray.insertions.size() > kMaxInsertedTabs) {
        complete = false;
    }
    PutByte(buffer, size, pos, static_cast<unsigned char>(count));
    unsigned long written = 0;
    // Bounded by the capped count rather than by the end of the list, so at most 255 tabs are
    // written.
    for (auto tab = tray.insertions.begin(); written < count; ++tab, ++written) {
        PutTab(*tab, buffer, size, pos);
    }
    complete = PDWriteRangeToBuffer(entry.pages, buffer, size, pos) && complete;
}

// The buffer is zeroed before anything else, so the unused tail and a rejected oversized buffer
// both read as an empty list. *end starts at the beginning and afterwards names the first entry
// that was not stored whole.
template <typename T>
bool EncodeList(const std::list<PDRangeOf<T>>& list, unsigned char* buffer, unsigned long size,
                typename std::list<PDRangeOf<T>>::const_iterator* end) {
    if (end != nullptr) {
        *end = list.begin();
    }
    if (buffer != nullptr && size > 0) {
        std::memset(buffer, 0, size);
    }
    if (size > kPDMaxEncodedListSize) {
        return false;
    }
    unsigned long pos = 0;
    // The word holds the full list size, capped, even when later entries do not fit. The decoder
    // therefore also stops when the data runs out.
    PutWord(buffer, size, pos,
            static_cast<unsigned short>(std::min<size_t>(list.size(), kPDMaxEncodedListSize)));
    bool complete = true;
    auto entry = list.begin();
    while (entry != list.end() && pos < size) {
        PutEntry(*entry, buffer, size, pos, complete);
        ++entry;
        // *end moves past an entry only when that entry ended inside the buffer.
        if (pos <= size && end != nullptr) {
            *end = entry;
        }
    }
    // Stopping with entries left over (the last one ended exactly at size)
    // also means the list was not stored.
    return complete && entry == list.end() && pos <= size;
}

void GetEntry(const unsigned char* buffer, unsigned long size, unsigned long& pos,
              PDRangeOf<unsigned int>& entry) {
    entry.value = GetLong(buffer, size, pos);
    PDReadRangeFromBuffer(buffer, size, pos, entry.pages);
}

void GetTab(const unsigned char* buffer, unsigned long size, unsigned long& pos, PDTabSubData& tab) {
    tab.pageMode = GetByte(buffer, size, pos);
    tab.tabType = GetByte(buffer, size, pos);
    tab.insert = GetByte(buffer, size, pos);
    tab.tabPosition = GetByte(buffer, size, pos);
    tab.SetText(PDReadFromByteStream(buffer, size, pos, std::string()));
}

// Inserted tabs are appended, so this relies on getting a freshly made entry, as DecodeList gives
// it.
void GetEntry(const unsigned char* buffer, unsigned long size, unsigned long& pos,
              PDRangeOf<PDTrayData>& entry) {
    PDTrayData& tray = entry.value;
    tray.printType = GetByte(buffer, size, pos);
    tray.punch = GetByte(buffer, size, pos);
    tray.staple = GetByte(buffer, size, pos);
    tray.finishStapling = GetByte(buffer, size, pos);
    tray.paperName = PDReadFromByteStream(buffer, size, pos, std::string());
    tray.source = GetByte(buffer, size, pos);
    tray.multipleInsertions = GetByte(buffer, size, pos);
    GetTab(buffer, size, pos, tray.tab);
    const unsigned char count = GetByte(buffer, size, pos);
    // Stops at the end of the data even when the count byte promises more tabs.
    for (unsigned i = 0; i < count && pos < size; ++i) {
        tray.insertions.emplace_back();
        GetTab(buffer, size, pos, tray.insertions.back());
    }
    PDReadRangeFromBuffer(buffer, size, pos, entry.pages);
}

// Reads the entries; after each one, keep(entry) says whether it stays in
// the list (and may change it).
template <typename T, typename Keep>
bool DecodeList(const unsigned char* buffer, unsigned long size, std::list<PDRangeOf<T>>& list,
                Keep keep) {
    // Clears the list first. A null buffer counts as size 0, giving a count of 0 and an empty
    // list.
    list.clear();
    if (size > kPDMaxEncodedListSize) {
        return false;
    }
    if (buffer == nullptr) {
        size = 0;
    }
    // Big-endian count: the bytes 00 03 mean three entries. A buffer shorter than two bytes means
    // none.
    const unsigned long count = size >= 2 ? static_cast<unsigned long>(buffer[0]) << 8 | buffer[1] : 0;
    unsigned long pos = 2;
    // Reading starts after the count word and stops once the count is reached or the data is used
    // up. An entry read only partly stays in the list, with zero or kPDNoForm fields.
    for (unsigned long read = 0; read < count && pos < size; ++read) {
        list.emplace_back();
        GetEntry(buffer, size, pos, list.back());
        if (!keep(list.back())) {
            list.pop_back();
        }
    }
    // False only when the last read ran past the end of the buffer.
    return pos <= size;
}

// ---------------------------------------------------------------- corrected tray list

bool IsTab(const PDRangeOf<PDTrayData>& entry) {
    return entry.value.printType == ePDLPPSPrintType_Tab;
}

// A tab-printed entry whose own page is not a tab page.
bool IsNoTab(const PDTabSubData& tab) {
    return tab.pageMode != ePDLTPPSPageMode_Tab;
}

// Walks a sorted tray list and spells out the inserted tab sheets.
class TabSheetCorrection {
public:
    // Both tab counters start at 0, so the first unnumbered tab of each kind gets 1. Shift and
    // counters carry from entry to entry, so the list must be sorted and walked once.
    TabSheetCorrection(const PDCoreData& core, ePPSCorrectionType type)
        : m_core(core), m_type(type), m_shift(0), m_tab1(0), m_tab2(0) {}

    // Correct returns the next original entry to visit. Sheets it inserts are placed before that
    // point, so they are never corrected again.
    void Apply(PDTrayList& list) {
        auto entry = list.begin();
        while (entry != list.end()) {
            entry = Correct(list, entry);
        }
    }

private:
    // Only the document-pages type leaves page numbers as they are. Every other type counts
    // inserted sheets as pages.
    bool RenumbersSheets() const { return m_type != ePPSCorrectionDocumentPages; }

    void Shift(std::list<PDPageRange>& pages, unsigned short n) const {
        if (RenumbersSheets()) {
            pages += n;
        }
    }

    // The source tray of a tab sheet: the tray of its tab settings.
    unsigned char TrayOf(const PDTabSubData& tab) const {
        // Falls back to Tray1 when the tab type is neither Tab1 nor Tab2, or when the tray
        // converts to none.
        eEngineTray tray = eEngineTray_None;
        if (tab.tabType == ePDLTPPSTabType_Tab1) {
            tray = PDConvertTray(static_cast<ePDLTab1Tray>(m_core.Tab1Tray.value));
        } else if (tab.tabType == ePDLTPPSTabType_Tab2) {
            tray = PDConvertTray(static_cast<ePDLTab2Tray>(m_core.Tab2Tray.value));
        }
        if (tray == eEngineTray_None) {
            return ePDLPPSSource_Tray1;
        }
        return static_cast<unsigned char>(tray);
    }

    // Gives an unnumbered tab the next number of its tab settings (wrapping
    // after the last tab); a numbered one sets where counting goes on.
    void Number(PDTabSubData& tab) {
        unsigned char* counter = nullptr;
        unsigned numOfTabs = 0;
        if (tab.tabType == ePDLTPPSTabType_Tab1) {
            counter = &m_tab1;
            numOfTabs = m_core.Tab1NumOfTabs.Get();
        } else if (tab.tabType == ePDLTPPSTabType_Tab2) {
            counter = &m_tab2;
            numOfTabs = m_core.Tab2NumOfTabs.Get();
        } else {
            return;
        }
        // Example: with five Tab1 tabs and the counter at 5, an unnumbered tab gets 1. A tab
        // already numbered 3 sets the counter to 3, so the next unnumbered one gets 4.
        if (tab.tabPosition == 0) {
            unsigned next = *counter + 1u;
            if (next > numOfTabs) {
                next = 1;
            }
            tab.tabPosition = static_cast<unsigned char>(next);
        }
        *counter = tab.tabPosition;
    }

    // The entry for one inserted tab sheet t: a copy of the entry with t as
    // its tab and no inserted tabs of its own.
    PDRangeOf<PDTrayData> TabSheet(const PDRangeOf<PDTrayData>& entry, const PDTabSubData& t,
                                   unsigned char insert) {
        // Starts from a fresh value, so the sheet has no inserted tabs. Its pages are left for the
        // caller to set.
        PDRangeOf<PDTrayData> sheet;
        sheet.value.printType = entry.value.printType;
        sheet.value.source = TrayOf(t);
        sheet.value.multipleInsertions = entry.value.multipleInsertions;
        sheet.value.paperName = entry.value.paperName;
        sheet.value.punch = entry.value.punch;
        sheet.value.staple = entry.value.staple;
        sheet.value.finishStapling = entry.value.finishStapling;
        sheet.value.tab = t;
        sheet.value.tab.insert = insert;
        Number(sheet.value.tab);
        return sheet;
    }

    // The pages of the k-th inserted sheet when sheets are renumbered: the
    // entry's first range moved by the shift so far and then by k.
    std::list<PDPageRange> SheetPages(const PDRangeOf<PDTrayData>& entry, unsigned short k) const {
        // Only the first range is used. Example: with a shift of 2 and k of 1, the range is moved
        // by 3 in total.
        std::list<PDPageRange> pages;
        if (!entry.pages.empty()) {
            pages.push_back(entry.pages.front());
            pages += m_shift;
            pages += k;
        }
        return pages;
    }

    // Makes the entry an ordinary tab page: insert Off, its tab's tray, numbered.
    void MakeTabPage(PDTrayData& value) {
        value.tab.insert = ePDLTPPSInsert_Off;
        value.source = TrayOf(value.tab);
        Number(value.tab);
    }

    // A plain entry is only moved by the sheets inserted before it. A tab with insert Off is a tab
    // page of its own. An insert entry with nothing to insert is dropped, and its pages go with
    // it.
    PDTrayList::iterator Correct(PDTrayList& list, PDTrayList::iterator entry) {
        PDTrayData& value = entry->value;
        if (!IsTab(*entry)) {
            Shift(entry->pages, m_shift);
            return std::next(entry);
        }
        if (value.tab.insert == ePDLTPPSInsert_Off) {
            value.source = TrayOf(value.tab);
            Number(value.tab);
            Shift(entry->pages, m_shift);
            return std::next(entry);
        }
        if (value.insertions.empty()) {
            return list.erase(entry);
        }
        if (value.tab.insert == ePDLTPPSInsert_Before) {
            return InsertBefore(list, entry);
        }
        if (value.tab.insert == ePDLTPPSInsert_After) {
            return InsertAfter(list, entry);
        }
        return std::next(entry);  // an unknown insert value stays as it is
    }

    // Sheets go before the entry in order and are numbered first, which matches their page order.
    // k starts at 0, and m_shift grows only after the sheets got their pages, so the entry moves
    // past all of them. Example: from shift 0, with two sheets, the sheets move by 0 and 1 and the
    // entry by 2.
    PDTrayList::iterator InsertBefore(PDTrayList& list, PDTrayList::iterator entry) {
        PDTrayData& value = entry->value;
        unsigned short k = 0;
        for (const PDTabSubData& t : value.insertions) {
            PDRangeOf<PDTrayData> sheet = TabSheet(*entry, t, ePDLTPPSInsert_Before);
            sheet.pages = RenumbersSheets() ? SheetPages(*entry, k) : entry->pages;
            list.insert(entry, std::move(sheet));
            ++k;
        }
        m_shift = static_cast<unsigned short>(m_shift + value.insertions.size());
        value.insertions.clear();
        // When the entry's own tab is not a tab page, only its inserted sheets remain.
        if (IsNoTab(value.tab)) {
            return list.erase(entry);
        }
        MakeTabPage(value);
        Shift(entry->pages, m_shift);
        return std::next(entry);
    }

    // The entry is numbered before its sheets because it comes first. k starts at 1 so that the
    // sheets follow the entry's page. The entry moves by the old shift, and m_shift grows only at
    // the end.
    PDTrayList::iterator InsertAfter(PDTrayList& list, PDTrayList::iterator entry) {
        PDTrayData& value = entry->value;
        const bool noTab = IsNoTab(value.tab);
        if (!noTab) {
            MakeTabPage(value);
        }
        auto after = std::next(entry);
        unsigned short k = 1;
        for (const PDTabSubData& t : value.insertions) {
            PDRangeOf<PDTrayData> sheet;
            if (RenumbersSheets()) {
                sheet = TabSheet(*entry, t, ePDLTPPSInsert_After);
                sheet.pages = SheetPages(*entry, k);
            } else {
                sheet = TabSheet(*entry, t, ePDLTPPSInsert_Before);
                sheet.pages = entry->pages;
                sheet.pages += 1;
            }
            list.insert(after, std::move(sheet));
            ++k;
        }
        // Taken before the erase below, because erasing the entry frees value.
        const unsigned short inserted = static_cast<unsigned short>(value.insertions.size());
        if (noTab) {
            list.erase(entry);
        } else {
            Shift(entry->pages, m_shift);
            value.insertions.clear();
        }
        m_shift = static_cast<unsigned short>(m_shift + inserted);
        // Continues with the original next entry, which skips the sheets just inserted.
        return after;
    }

    // A reference: the core data must outlive the correction.
    const PDCoreData& m_core;
    ePPSCorrectionType m_type;
    unsigned short m_shift;  // pages inserted so far
    unsigned char m_tab1;    // last tab number given for Tab1 and Tab2
    unsigned char m_tab2;
};

// Merging needs no inserted tabs in b and no finish stapling on either side. It also needs the
// same print type, the same tab type for tabs, and equal tray settings. Tab text and position are
// not compared.
bool CanMerge(const PDRangeOf<PDTrayData>& a, const PDRangeOf<PDTrayData>& b) {
    const PDTrayData& x = a.value;
    const PDTrayData& y = b.value;
    if (!y.insertions.empty() || x.finishStapling == ePDLPPSFinishStapling_On ||
        y.finishStapling == ePDLPPSFinishStapling_On) {
        return false;
    }
    if (x.printType != y.printType ||
        (x.printType == ePDLPPSPrintType_Tab && x.tab.tabType != y.tab.tabType)) {
        return false;
    }
    return x.source == y.source && x.multipleInsertions == y.multipleInsertions &&
           x.punch == y.punch && x.staple == y.staple && x.paperName == y.paperName;
}

// Each entry takes the ranges of every later entry it can merge with and keeps its own settings.
// Ranges are normalised only when something was merged.
void MergeEqualEntries(PDTrayList& list) {
    for (auto a = list.begin(); a != list.end(); ++a) {
        bool merged = false;
        for (auto b = std::next(a); b != list.end();) {
            if (CanMerge(*a, *b)) {
                a->pages.splice(a->pages.end(), b->pages);
                b = list.erase(b);
                merged = true;
            } else {
                ++b;
            }
        }
        if (merged) {
            PDNormalizeRanges(a->pages);
        }
    }
}

// ---------------------------------------------------------------- form texts

constexpr std::string::size_type kMaxFormText = 256;

// Example: id "7" gives "7:1:" followed by the pages text.
std::string FormItem(const std::string& id, const std::string& pages) {
    return id + ":1:" + pages;
}

// Items are separated by single spaces.
void AddItem(std::string& text, const std::string& item) {
    if (!text.empty()) {
        text += ' ';
    }
    text += item;
}

// Adds one form's items to the working text, cutting its pages over several
// texts when they do not fit into one.
void AddFormPages(const PDRangeOf<unsigned int>& entry, std::string& working,
                  std::list<std::string>& texts) {
    const std::string pages = PDRangesToString(entry.pages, nullptr, nullptr);
    if (pages.empty()) {
        return;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%u", entry.value);
    const std::string id(digits);
    // Runs at most twice. After one flush the working text is empty, and base is then at most 13
    // (ten digits plus ":1:"), so there is room.
    for (;;) {
        std::string candidate = working;
        AddItem(candidate, FormItem(id, pages));
        if (candidate.size() <= kMaxFormText) {
            working.swap(candidate);
            return;
        }
        // The length of the working text, plus a separator and the "id:1:" prefix. Splitting
        // starts once at least one page character still fits.
        const std::string::size_type base = working.size() + (working.empty() ? 0 : 1) + id.size() + 3;
        if (base < kMaxFormText) {
            break;
        }
        texts.push_back(working);
        working.clear();
    }
    // Characters left for the pages of one item, counted from the working text as it stands here.
    const std::string::size_type room =
        kMaxFormText - (working.size() + (working.empty() ? 0 : 1) + id.size() + 3);
    std::string chunk;
    const auto flushChunk = [&]() {
        if (!chunk.empty()) {
            AddItem(working, FormItem(id, chunk));
        }
    };
    for (const PDPageRange& range : entry.pages) {
        const std::string r = PDRangeToString(range, nullptr);
        // When the next range, with its comma, would overflow, the current chunk becomes an item
        // and the working text is stored.
        if (room < chunk.size() + (chunk.empty() ? 0 : 1) + r.size()) {
            flushChunk();
            if (!working.empty()) {
                texts.push_back(working);
            }
            working.clear();
            chunk.clear();
        }
        if (!chunk.empty()) {
            chunk += ',';
        }
        chunk += r;
    }
    // The last chunk stays in working, so items of later forms can share its text.
    flushChunk();
}

}  // namespace

// ---------------------------------------------------------------- public operations

bool PDEncodeFromList(const PDFormList& list, unsigned char* buffer, unsigned long size,
                      PDFormList::const_iterator* end) {
    return EncodeList(list, buffer, size, end);
}

bool PDEncodeFromList(const PDTrayList& list, unsigned char* buffer, unsigned long size,
                      PDTrayList::const_iterator* end) {
    return EncodeList(list, buffer, size, end);
}

bool PDDecodeToList(const unsigned char* buffer, unsigned long size, PDFormList& list) {
    // Every form entry is kept as read.
    return DecodeList(buffer, size, list, [](PDRangeOf<unsigned int>&) { return true; });
}

bool PDDecodeToList(const unsigned char* buffer, unsigned long size, PDTrayList& list,
                    bool tabImageShift) {
    // With tab image shift, tab entries whose own page is not a tab page are dropped. The others
    // become plain tab pages: no insertion, position 0 so that they are numbered later, and no
    // text.
    return DecodeList(buffer, size, list, [tabImageShift](PDRangeOf<PDTrayData>& entry) {
        if (!tabImageShift || !IsTab(entry)) {
            return true;
        }
        PDTabSubData& tab = entry.value.tab;
        if (IsNoTab(tab)) {
            return false;
        }
        tab.insert = ePDLTPPSInsert_Off;
        tab.tabPosition = 0;
        tab.SetText(nullptr);
        entry.value.insertions.clear();
        return true;
    });
}

unsigned long PDGetCount(const tCDPageSpecificTrays& field) {
    return PDGenericGetCount(field);
}

unsigned long PDGetCount(const tCDChapterPages& field) {
    return PDGenericGetCount(field);
}

unsigned long PDGetCount(const tCDPageSpecificForms& field) {
    return PDGenericGetCount(field);
}

// Sort order: InsertBlankBeforeFstPage first, then entries without pages, then by first range. At
// equal lower bounds, InsertBlankSheet comes first.
bool operator<(const PDRangeOf<PDTrayData>& a, const PDRangeOf<PDTrayData>& b) {
    if (b.value.printType == ePDLPPSPrintType_InsertBlankBeforeFstPage) {
        return false;
    }
    if (a.value.printType == ePDLPPSPrintType_InsertBlankBeforeFstPage) {
        return true;
    }
    if (b.pages.empty()) {
        return false;
    }
    if (a.pages.empty()) {
        return true;
    }
    const PDPageRange& first = a.pages.front();
    const PDPageRange& other = b.pages.front();
    if (first.Lower() == other.Lower()) {
        if (b.value.printType == ePDLPPSPrintType_InsertBlankSheet) {
            return false;
        }
        if (a.value.printType == ePDLPPSPrintType_InsertBlankSheet) {
            return true;
        }
    }
    return first < other;
}

// The order of steps matters. Sorting comes before the correction because shift and tab numbers
// build up in page order. Tabs are removed before the correction, so that disallowed tabs insert
// nothing. Empty entries are removed after it, because sheets made from an entry without pages
// also get none. Merging comes last, on the final pages.
void PDDecodeToCorrectedList(const PDCoreData& core, PDTrayList& list, ePPSCorrectionType type) {
    list.clear();
    if (!ArePerPageSettingsGenerallyAllowed(core)) {
        return;
    }
    const bool tabsAllowed = AreTabsGenerallyAllowed(core);
    // Reads the field's full fixed size. Tab image shift is passed in so that tab entries are
    // reduced while they are read.
    PDDecodeToList(core.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize, list,
                   core.TabImageShift.value == ePDLTabImageShift_True);
    list.sort();
    if (!tabsAllowed) {
        list.remove_if(IsTab);
    }
    TabSheetCorrection(core, type).Apply(list);
    list.remove_if([](const PDRangeOf<PDTrayData>& entry) {
        return entry.pages.empty() &&
               entry.value.printType != ePDLPPSPrintType_InsertBlankBeforeFstPage;
    });
    if (type == ePPSCorrectionSheetsMerged) {
        MergeEqualEntries(list);
    }
}

// Entries without a form or without pages make no text. The texts are filled even when the result
// is false, which happens at four texts or more.
bool PDDecodeToCorrectedList(const PDCoreData& core, PDFormList& list,
                             std::list<std::string>& texts) {
    texts.clear();
    PDDecodeToList(core.PageSpecificForms.bytes(), tCDPageSpecificForms::kSize, list);
    std::string working;
    for (const PDRangeOf<unsigned int>& entry : list) {
        if (entry.value != kPDNoForm && !entry.pages.empty()) {
            AddFormPages(entry, working, texts);
        }
    }
    if (!working.empty()) {
        texts.push_back(working);
    }
    return texts.size() < 4;
}
