/*
 * Converts between the record's page-specific tray list and an editable list of tab entries, and
 * edits that list. LoadTabEntries decodes the trays and keeps each tab entry the job shows, taken
 * from the cut decode when Tab Image Shift is on, sorted by first page. MergeTabEntries decodes
 * the record again, drops the shown tab entries, removes the edited entries' pages from the other
 * entries and appends the edited ones, ready for EncodeTabTrayList. The page helpers give each
 * wanted section page one single-page entry, the row helpers number the tabs for a tree view, and
 * the edit helpers keep pageMode, insert and the inserted tabs in step. CleanTabText limits typed
 * tab text and maps caret places into the result.
 */
#include "tabs-pps-entries.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "page-range-text.h"

namespace {

// Three lines of at most 1000 characters in all fit a tab.
constexpr unsigned kMostTabLines = 3;
constexpr size_t kMostTabCharacters = 1000;

bool IsTabEntry(const PDRangeOf<PDTrayData>& entry)
{
    return entry.value.printType == ePDLPPSPrintType_Tab;
}

bool ImageShiftOn(const PDCoreData& record)
{
    return record.TabImageShift.value == ePDLTabImageShift_True;
}

// The record's list as it is, and beside each entry the same entry as the
// job sees it with Tab Image Shift (null: the job leaves it out). The core's
// cut keeps the entries it does not drop in order, so the two lists are
// walked side by side.
struct DecodedTrays {
    PDTrayList whole;
    PDTrayList cut;
    // One pointer per entry of whole, in the same order: with the shift off each points at that
    // whole entry itself, with it on at the matching entry of cut or null.
    std::vector<const PDRangeOf<PDTrayData>*> cutOf;
};

// Only print type, pages, page mode and tab type are compared, so a whole entry still matches its
// cut form when other fields, such as the insertions, differ.
bool SameEntryCut(const PDRangeOf<PDTrayData>& whole, const PDRangeOf<PDTrayData>& cut)
{
    return whole.value.printType == cut.value.printType && whole.pages == cut.pages &&
           whole.value.tab.pageMode == cut.value.tab.pageMode && whole.value.tab.tabType == cut.value.tab.tabType;
}

void DecodeTrays(const PDCoreData& record, DecodedTrays& out)
{
    const unsigned char* bytes = record.PageSpecificTrays.bytes();
    PDDecodeToList(bytes, tCDPageSpecificTrays::kSize, out.whole, false);
    out.cutOf.clear();
    if (!ImageShiftOn(record)) {
        for (const auto& entry : out.whole)
            out.cutOf.push_back(&entry);
        return;
    }
    // The cut list is decoded only with the shift on, so cut keeps its earlier contents when the
    // shift is off.
    PDDecodeToList(bytes, tCDPageSpecificTrays::kSize, out.cut, true);
    auto next = out.cut.cbegin();
    for (const auto& entry : out.whole) {
        // A cut entry is taken by the first whole entry that matches it, and an unmatched whole
        // entry gets null without moving on in cut. Example: whole A, B, C and cut A', C' give A',
        // null, C'.
        if (next != out.cut.cend() && SameEntryCut(entry, *next)) {
            out.cutOf.push_back(&*next);
            ++next;
        } else {
            out.cutOf.push_back(nullptr);
        }
    }
}

// With cutDown the stored value keeps the whole entry's own tab and insertions untouched, while
// tab and tabs hold the cut form for editing.
TabPageEntry ToPageEntry(const PDRangeOf<PDTrayData>& whole, const PDRangeOf<PDTrayData>& shown, bool cutDown)
{
    TabPageEntry entry;
    entry.tab = shown.value.tab;
    entry.tabs.assign(shown.value.insertions.begin(), shown.value.insertions.end());
    entry.pages = shown.pages;
    entry.stored = whole.value;
    entry.cutDown = cutDown;
    if (!cutDown) {
        // Held once, in tab and tabs.
        entry.stored.tab = PDTabSubData();
        entry.stored.insertions.clear();
    }
    return entry;
}

// A cut-down entry gives back only its tab type, so the tab data and insertions of the whole entry
// survive the edit; otherwise tab and tabs replace them. Pages always come from the edited entry.
PDRangeOf<PDTrayData> ToRecordEntry(const TabPageEntry& entry)
{
    PDRangeOf<PDTrayData> out(entry.stored);
    out.value.printType = ePDLPPSPrintType_Tab;
    if (entry.cutDown) {
        out.value.tab.tabType = entry.tab.tabType;
    } else {
        out.value.tab = entry.tab;
        out.value.insertions.assign(entry.tabs.begin(), entry.tabs.end());
    }
    out.pages = entry.pages;
    return out;
}

bool TakesPagesOf(const TabTree& entries, const std::list<PDPageRange>& pages)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const TabPageEntry& entry) { return PDDoRangesIntersect(pages, entry.pages); });
}

PDTabSubData NewInsertedTab(unsigned char tabType)
{
    PDTabSubData tab;
    tab.pageMode = 0;
    tab.insert = 0;
    tab.tabPosition = 0;
    tab.tabType = tabType;
    return tab;
}

// The new entry's own tab is a default PDTabSubData; only the print type and the single page are
// set.
TabPageEntry NewEntryOn(unsigned short page)
{
    TabPageEntry entry;
    entry.stored.printType = ePDLPPSPrintType_Tab;
    entry.pages.push_back(PDPageRange(page, page));
    return entry;
}

// Calls visit(row, entry, tab) for every row in order until it returns true;
// returns that row, -1 when none did.
template <typename Visit>
int FindRow(const TabTree& entries, Visit visit)
{
    // With insert equal to 2 the entry's own tab takes the entry's first row and the inserted tabs
    // follow; otherwise the inserted tabs come first and the own tab last. The inserted tabs are
    // walked only when TabRowsOf counts more than one row for the entry.
    int row = 0;
    for (const TabPageEntry& entry : entries) {
        const int tabRows = TabRowsOf(entry) - 1;
        if (entry.tab.insert == 2 && visit(row, entry, &entry.tab))
            return row;
        if (entry.tab.insert == 2)
            ++row;
        if (tabRows > 0) {
            for (const PDTabSubData& tab : entry.tabs) {
                if (visit(row, entry, &tab))
                    return row;
                ++row;
            }
        }
        if (entry.tab.insert != 2) {
            if (visit(row, entry, &entry.tab))
                return row;
            ++row;
        }
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- the record

TabTree LoadTabEntries(const PDCoreData& record)
{
    DecodedTrays trays;
    DecodeTrays(record, trays);
    const bool shift = ImageShiftOn(record);
    TabTree entries;
    size_t i = 0;
    for (const auto& whole : trays.whole) {
        // cutOf holds one pointer per whole entry in order, so the running index keeps the two
        // lists aligned; null marks an entry the job leaves out.
        const PDRangeOf<PDTrayData>* shown = trays.cutOf[i++];
        if (IsTabEntry(whole) && shown != nullptr)
            entries.push_back(ToPageEntry(whole, *shown, shift));
    }
    SortTabEntries(entries);
    return entries;
}

// Non-tab entries and the tab entries the page did not show come first, in record order, and the
// edited entries are appended after them.
PDTrayList MergeTabEntries(const PDCoreData& record, const TabTree& entries)
{
    DecodedTrays trays;
    DecodeTrays(record, trays);
    PDTrayList merged;
    size_t i = 0;
    for (auto& whole : trays.whole) {
        const bool shown = trays.cutOf[i++] != nullptr;
        if (IsTabEntry(whole)) {
            // A tab entry the page does not show is the page's only while
            // the page shows another on its pages.
            if (!shown && !TakesPagesOf(entries, whole.pages))
                merged.push_back(whole);
            continue;
        }
        // A non-tab entry loses every page an edited entry holds, so no page keeps two tray
        // settings.
        for (const TabPageEntry& entry : entries)
            if (PDDoRangesIntersect(whole.pages, entry.pages))
                PDDoRemoveFromRange(whole.pages, entry.pages);
        merged.push_back(whole);
    }
    for (const TabPageEntry& entry : entries)
        merged.push_back(ToRecordEntry(entry));
    return merged;
}

bool EncodeTabTrayList(const PDTrayList& list, unsigned char* buffer)
{
    return PDEncodeFromList(list, buffer, tCDPageSpecificTrays::kSize, nullptr);
}

// ---------------------------------------------------------------- pages

unsigned short EntryPage(const TabPageEntry& entry)
{
    // The lowest page of the first range, or 0 for an entry with no pages.
    return entry.pages.empty() ? 0 : entry.pages.front().Lower();
}

// True for exactly one range of one page: 5-5 yes, but 5-6 or two ranges no.
bool HasOnePage(const TabPageEntry& entry)
{
    return entry.pages.size() == 1 && entry.pages.front().Lower() == entry.pages.front().Upper();
}

void SortTabEntries(TabTree& entries)
{
    // Entries with no pages sort first; the others by their first range. std::list::sort keeps
    // equal entries in their order.
    entries.sort([](const TabPageEntry& a, const TabPageEntry& b) {
        if (b.pages.empty())
            return false;
        if (a.pages.empty())
            return true;
        return a.pages.front() < b.pages.front();
    });
}

// Gives every wanted page one single-page entry. With as many distinct pages as entries, the
// sorted entries take the pages in order: entries on 3, 8, 12 and wanted 4, 9, 20 move to 4, 9,
// 20.
void ApplySections(TabTree& entries, const std::list<PDPageRange>& wanted)
{
    SortTabEntries(entries);
    std::vector<unsigned short> pages;
    for (const PDPageRange& range : wanted)
        for (unsigned page = range.Lower(); page <= range.Upper(); ++page)
            pages.push_back(static_cast<unsigned short>(page));
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());

    if (pages.size() == entries.size()) {
        auto page = pages.begin();
        for (TabPageEntry& entry : entries) {
            entry.pages.assign(1, PDPageRange(*page, *page));
            ++page;
        }
        return;
    }

    const bool fewer = pages.size() < entries.size();
    // Maps each entry's first page to whether that page is wanted; a page marked true is held by
    // an entry.
    std::map<unsigned short, bool> taken;
    size_t unplaced = 0;
    double sumE = 0;
    for (const TabPageEntry& entry : entries) {
        const unsigned short q = EntryPage(entry);
        const bool wantedPage = std::binary_search(pages.begin(), pages.end(), q);
        taken[q] = wantedPage;
        unplaced += wantedPage ? 0 : 1;
        sumE += q;
    }
    double sumW = 0;
    for (unsigned short p : pages)
        sumW += p;
    const double avgE = entries.empty() ? 0 : sumE / static_cast<double>(entries.size());
    const double avgW = pages.empty() ? 0 : sumW / static_cast<double>(pages.size());

    for (;;) {
        // With fewer pages than entries the loop stops once as many entries are placed as there
        // are pages; otherwise once no entry is unplaced.
        if (fewer ? entries.size() - unplaced >= pages.size() : unplaced == 0)
            break;
        // The pair of a free wanted page and an unplaced entry to join next:
        // with the entries above the wanted pages on average, the lowest free
        // page takes its nearest entry; below, every free page is tried.
        bool chosen = false;
        unsigned short bestPage = 0;
        TabTree::iterator bestEntry;
        unsigned bestDistance = 0;
        for (unsigned short p : pages) {
            const auto it = taken.find(p);
            if (it != taken.end() && it->second)
                continue;
            for (auto e = entries.begin(); e != entries.end(); ++e) {
                const unsigned short q = EntryPage(*e);
                if (taken[q])
                    continue;
                const unsigned d = static_cast<unsigned>(std::abs(static_cast<int>(p) - static_cast<int>(q)));
                if (!chosen || d < bestDistance) {
                    chosen = true;
                    bestPage = p;
                    bestEntry = e;
                    bestDistance = d;
                    if (avgW > avgE)
                        break;
                }
            }
            if (chosen && avgE > avgW)
                break;
        }
        if (!chosen)
            break;
        const unsigned short old = EntryPage(*bestEntry);
        // The joined entry is moved onto the page, and its old page is no longer marked. Example:
        // entries on 2 and 10, wanted page 3 only: page 3 takes the entry on 2 (distance 1,
        // against 7), the loop stops with one placed, and the entry on 10 is removed below.
        bestEntry->pages.assign(1, PDPageRange(bestPage, bestPage));
        taken[bestPage] = true;
        taken.erase(old);
        --unplaced;
        SortTabEntries(entries);
    }

    // With fewer wanted pages the entries left unplaced are dropped; afterwards every wanted page
    // still free gets a new entry of its own.
    if (fewer) {
        entries.remove_if([&](const TabPageEntry& entry) {
            const auto it = taken.find(EntryPage(entry));
            return it == taken.end() || !it->second;
        });
    }
    for (unsigned short p : pages) {
        const auto it = taken.find(p);
        if (it == taken.end() || !it->second)
            entries.push_back(NewEntryOn(p));
    }
    SortTabEntries(entries);
}

// Entries spanning several pages or none are left out; each one-page entry gives one one-page
// range.
std::list<PDPageRange> SectionRanges(const TabTree& entries)
{
    std::list<PDPageRange> ranges;
    for (const TabPageEntry& entry : entries)
        if (HasOnePage(entry))
            ranges.push_back(PDPageRange(EntryPage(entry), EntryPage(entry)));
    return ranges;
}

// The first pages are joined as "3,7," and the result is what PDValidatePagesWxString makes of
// that list, with no page limit.
wxString SectionsText(const TabTree& entries)
{
    wxString pages;
    for (const PDPageRange& range : SectionRanges(entries))
        pages << wxString::Format("%u,", static_cast<unsigned>(range.from));
    return PDValidatePagesWxString(pages, nullptr, kPDNoPageLimit);
}

// Pages outside kPDFirstPage to kPDLastPage are never free; an entry spanning several pages does
// not block a page.
bool IsTabPageFree(const TabTree& entries, long page)
{
    if (page < kPDFirstPage || page > kPDLastPage)
        return false;
    return std::none_of(entries.begin(), entries.end(), [page](const TabPageEntry& entry) {
        return HasOnePage(entry) && EntryPage(entry) == page;
    });
}

// ---------------------------------------------------------------- rows

int TabTreeRowCount(const TabTree& entries)
{
    int rows = 0;
    for (const TabPageEntry& entry : entries)
        rows += TabRowsOf(entry);
    return rows;
}

// Tabs are matched by address, so tab must point at an entry's own tab or at one of its inserted
// tabs inside entries.
int RowOfTab(const TabTree& entries, const PDTabSubData* tab)
{
    if (tab == nullptr)
        return -1;
    return FindRow(entries, [tab](int, const TabPageEntry&, const PDTabSubData* shown) { return shown == tab; });
}

// Finds the row of the own tab of the one-page entry on that page; page 0 gives -1 at once.
int RowOfPage(const TabTree& entries, unsigned short page)
{
    if (page == 0)
        return -1;
    return FindRow(entries, [page](int, const TabPageEntry& entry, const PDTabSubData* shown) {
        return shown == &entry.tab && HasOnePage(entry) && EntryPage(entry) == page;
    });
}

// Returns 0 when the tab is not found or lies in an entry without exactly one page.
unsigned short PageOfTab(const TabTree& entries, const PDTabSubData* tab)
{
    for (const TabPageEntry& entry : entries) {
        if (!HasOnePage(entry))
            continue;
        if (&entry.tab == tab)
            return EntryPage(entry);
        for (const PDTabSubData& inserted : entry.tabs)
            if (&inserted == tab)
                return EntryPage(entry);
    }
    return 0;
}

// ---------------------------------------------------------------- edits

void ResizeInsertions(TabPageEntry& entry, unsigned n)
{
    // New tabs are zeroed and take the type of the last inserted tab, or of the entry's own tab
    // when there is none; surplus tabs are removed from the end. Example: own tab Tab2, no tabs, n
    // 2 gives two zeroed Tab2 tabs.
    while (entry.tabs.size() < n)
        entry.tabs.push_back(NewInsertedTab(entry.tabs.empty() ? entry.tab.tabType : entry.tabs.back().tabType));
    while (entry.tabs.size() > n)
        entry.tabs.pop_back();
}

void SetEntryPageMode(TabPageEntry& entry, unsigned char mode)
{
    entry.tab.pageMode = mode;
    // Only NoTab needs more: insert Off becomes Before, an empty list gets one inserted tab, and
    // the own tab's type returns to Tab1 in every NoTab case.
    if (mode != ePDLTPPSPageMode_NoTab)
        return;
    if (entry.tab.insert == ePDLTPPSInsert_Off) {
        entry.tab.insert = ePDLTPPSInsert_Before;
        if (entry.tabs.empty())
            ResizeInsertions(entry, 1);
    }
    entry.tab.tabType = ePDLTPPSTabType_Tab1;
}

void SetEntryInsert(TabPageEntry& entry, unsigned char insert, unsigned count)
{
    entry.tab.insert = insert;
    // A count of 0 with insert on leaves the list empty.
    if (insert != ePDLTPPSInsert_Off) {
        ResizeInsertions(entry, count);
        return;
    }
    // Turning insert Off clears the inserted tabs and lifts NoTab back to Tab, the reverse of
    // SetEntryPageMode.
    entry.tabs.clear();
    if (entry.tab.pageMode == ePDLTPPSPageMode_NoTab)
        entry.tab.pageMode = ePDLTPPSPageMode_Tab;
}

bool DeleteTab(TabTree& entries, const PDTabSubData* tab)
{
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        // Deleting an entry's own tab deletes the whole entry; deleting the last inserted tab
        // deletes the entry when it is NoTab and turns insert Off otherwise. The tab pointer must
        // not be used afterwards.
        if (&entry->tab == tab) {
            entries.erase(entry);
            return true;
        }
        for (auto inserted = entry->tabs.begin(); inserted != entry->tabs.end(); ++inserted) {
            if (&*inserted != tab)
                continue;
            entry->tabs.erase(inserted);
            if (entry->tabs.empty()) {
                if (entry->tab.pageMode == ePDLTPPSPageMode_NoTab)
                    entries.erase(entry);
                else
                    entry->tab.insert = ePDLTPPSInsert_Off;
            }
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- values shown

unsigned char ShownTabChoice(const PDLFeature& feature, unsigned char value)
{
    // A value outside the feature's choices shows as its default: with three choices, 5 gives
    // defaultChoice.
    return value < feature.count ? value : feature.defaultChoice;
}

unsigned char ShownTabPosition(unsigned char position, unsigned count)
{
    // With four tabs, position 4 stays and 6 becomes 0.
    return position <= count ? position : 0;
}

unsigned TabCountFor(const PDCoreData& record, const PDTabSubData* tab)
{
    // A null tab, or one whose shown type is not Tab2, counts with the Tab1 setting.
    const bool second =
        tab != nullptr && ShownTabChoice(sPDLTPPSTabType, tab->tabType) == ePDLTPPSTabType_Tab2;
    const unsigned long count = second ? record.Tab2NumOfTabs.Get() : record.Tab1NumOfTabs.Get();
    const PDLRange<unsigned long>& range = second ? sPDLTab2NumOfTabs : sPDLTab1NumOfTabs;
    // The record's count is clamped into the feature's range before use.
    return static_cast<unsigned>(std::min(std::max(count, range.minimum), range.maximum));
}

// Brings every choice of the tab into its feature's range and a position above count back to 0.
void NormaliseTab(PDTabSubData& tab, unsigned count)
{
    tab.pageMode = ShownTabChoice(sPDLTPPSPageMode, tab.pageMode);
    tab.insert = ShownTabChoice(sPDLTPPSInsert, tab.insert);
    tab.tabType = ShownTabChoice(sPDLTPPSTabType, tab.tabType);
    tab.tabPosition = ShownTabPosition(tab.tabPosition, count);
}

// ---------------------------------------------------------------- tab text

wxString CleanTabText(const wxString& typed, long* from, long* to)
{
    const size_t length = typed.length();
    // where[k]: the place in the result of the place before typed[k].
    std::vector<size_t> where(length + 1, 0);
    const auto isBreak = [](wxUniChar c) { return c == '\r' || c == '\n'; };
    wxString out;
    unsigned lines = 0;
    size_t i = 0;
    // Blank lines vanish: a break met outside a line adds nothing. "a\r\nb" and "a\n\nb" both give
    // "a\nb".
    while (i < length && lines < kMostTabLines) {
        if (isBreak(typed[i])) {
            where[i++] = out.length();
            continue;
        }
        const size_t start = i;
        while (i < length && !isBreak(typed[i]))
            ++i;
        for (size_t k = start; k < i; ++k)
            where[k] = out.length() + (k - start);
        out += typed.substr(start, i - start);
        ++lines;
        // Only the break right after a line becomes '\n', and only while fewer than three lines
        // are kept; text after the third line is dropped.
        if (i < length && lines < kMostTabLines) {
            where[i++] = out.length();
            out += '\n';
        }
    }
    // Every place in the dropped tail maps to the end of the result.
    for (; i <= length; ++i)
        where[i] = out.length();
    // The character limit is applied after the line limit, so a place mapped beyond it is clamped
    // below.
    if (out.length() > kMostTabCharacters)
        out.Truncate(kMostTabCharacters);
    // A negative place counts as 0 and one beyond the text as its end. Example: in "a\nb\nc\nd" a
    // caret inside "d" moves to the end of "a\nb\nc".
    const auto move = [&](long* place) {
        if (place == nullptr)
            return;
        const size_t k = *place < 0 ? 0 : std::min(static_cast<size_t>(*place), length);
        *place = static_cast<long>(std::min(where[k], out.length()));
    };
    move(from);
    move(to);
    return out;
}
