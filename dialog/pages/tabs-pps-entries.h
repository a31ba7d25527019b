// The tab entries of the Tabs page apart from its windows: read from the
// record's per-page list, edited (sections, page mode, insertions,
// deletion, typed tab text), and merged back into the list with the other
// print types' entries.
//
// The record is the only truth: the entries are built from it whenever the
// page is shown and written back whole after every edit. With Tab Image
// Shift on, the page shows the entries as the job will print them (print-on-
// body entries left out, the others without inserted tabs, tab number and
// text) but writes them back whole: the job cuts them down itself, so
// switching Tab Image Shift off brings everything back.
#pragma once

#include <wx/string.h>

#include <list>
#include <string>

#include "per-page-lists.h"
#include "record.h"
#include "tab-tree.h"

// ---------------------------------------------------------------- the record

// The tab entries of the record's PageSpecificTrays in the core's order.
TabTree LoadTabEntries(const PDCoreData& record);

// The record's PageSpecificTrays with entries in place of its tab entries:
// the other print types' entries keep their place and lose the pages the
// entries take; entries appended at the end. With Tab Image Shift, a tab
// entry the page does not show stays unless one of entries takes its page.
PDTrayList MergeTabEntries(const PDCoreData& record, const TabTree& entries);

// Encodes the list into buffer, a PageSpecificTrays field's worth of bytes;
// false (buffer unspecified) when the list does not fit.
bool EncodeTabTrayList(const PDTrayList& list, unsigned char* buffer);

// ---------------------------------------------------------------- pages

// The first page of the first range, 0 for an entry without pages.
unsigned short EntryPage(const TabPageEntry& entry);
// The entry stands on exactly one page (the only kind the page creates).
bool HasOnePage(const TabPageEntry& entry);
// The core's order of per-page entries: entries without pages first, then
// by first range (stable).
void SortTabEntries(TabTree& entries);
// Makes the entries stand on the wanted pages: as many entries as pages,
// the entries that stand on a wanted page stay, the others move to the
// nearest free wanted page, the rest are removed or new entries are made.
void ApplySections(TabTree& entries, const std::list<PDPageRange>& wanted);
// The one-page entries' pages, in list order.
std::list<PDPageRange> SectionRanges(const TabTree& entries);
// Their canonical text ("3,5-7").
wxString SectionsText(const TabTree& entries);
// page is 1 to 9999 and no one-page entry stands on it.
bool IsTabPageFree(const TabTree& entries, long page);

// ---------------------------------------------------------------- rows

int TabTreeRowCount(const TabTree& entries);
// The row showing tab; -1 for none.
int RowOfTab(const TabTree& entries, const PDTabSubData* tab);
// The page row of the one-page entry on page; -1 for none.
int RowOfPage(const TabTree& entries, unsigned short page);
// The page of the one-page entry holding tab (its own or an inserted one);
// 0 for none.
unsigned short PageOfTab(const TabTree& entries, const PDTabSubData* tab);

// ---------------------------------------------------------------- edits

// Appends inserted tabs (of the last one's tab type, of the entry's own
// when there is none) or removes the last ones until there are n.
void ResizeInsertions(TabPageEntry& entry, unsigned n);
// Print on body needs a tab sheet: an entry without inserted tabs gets one
// before it; its own tab then counts as Tab 1.
void SetEntryPageMode(TabPageEntry& entry, unsigned char mode);
// Insert Off drops the inserted tabs (and print on body with them);
// Before and After keep count tabs.
void SetEntryInsert(TabPageEntry& entry, unsigned char insert, unsigned count);
// Removes tab: an entry's own tab takes the entry with it; an inserted tab
// goes alone, and the last one of an entry takes a print-on-body entry
// with it and switches the others' insert Off. False when no entry holds
// tab.
bool DeleteTab(TabTree& entries, const PDTabSubData* tab);

// ---------------------------------------------------------------- values shown

// A tab byte as its field shows it: the value when the descriptor has
// that choice, else the descriptor's default.
unsigned char ShownTabChoice(const PDLFeature& feature, unsigned char value);
// The tab number shown for a set of count tabs: 0 (continue the previous
// page) for a number past the set.
unsigned char ShownTabPosition(unsigned char position, unsigned count);
// The number of tabs of the tab setting the tab uses (1 to 15).
unsigned TabCountFor(const PDCoreData& record, const PDTabSubData* tab);
// The tab's bytes as shown (for a set of count tabs); the user's edit of a
// tab writes them so.
void NormaliseTab(PDTabSubData& tab, unsigned count);

// ---------------------------------------------------------------- tab text

// A typed tab text made fit for a tab: empty lines dropped, at most three
// lines and 1000 characters; a line break stays after a line that had one
// while fewer than three lines are kept. from and to (a selection in
// typed, may be null) are moved to the same places of the result.
wxString CleanTabText(const wxString& typed, long* from, long* to);

