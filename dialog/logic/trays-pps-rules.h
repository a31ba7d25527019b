// The rules of the page-specific tray list: what one entry may hold with the
// body settings and the installed options, how an edited entry repairs
// itself and the other entries, the state each row is shown in, and the
// store of the whole list into its record field. Window-free: the page
// holds the rows, this holds the reasoning.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "descriptors.h"
#include "installable-options.h"
#include "per-page-lists.h"
#include "record.h"

typedef PDRangeOf<PDTrayData> PDTrayEntry;

namespace trays_pps {

// Which field of an entry changed (CorrectEntry); kCorrectAll runs every
// group of rules.
enum CorrectedField : unsigned {
    kCorrectAll = 1,
    kCorrectPrintType = 2,
    kCorrectTray = 3,
    kCorrectPaperName = 4,
    kCorrectSheets = 5,
    kCorrectPunch = 6,
    kCorrectStaple = 7,
    kCorrectPages = 8,
};

// The state a row is shown in, from valid to over the count limit.
enum RowState : unsigned {
    kRowValid = 0,
    kRowOverlappedInPart = 1,
    kRowWithoutPages = 2,
    kRowOverlappedInFull = 3,
    kRowNotApplicable = 4,
    kRowOverSize = 5,
    kRowOverCount = 6,
};

// What ApplyEntryToOther did to the other entry.
enum OtherOutcome : unsigned { kOtherUnchanged = 0, kOtherChanged = 1, kOtherRemoved = 2 };

// The size of the record field that holds the list.
constexpr unsigned long kTrayListFieldSize = tCDPageSpecificTrays::kWidth;
// The printer takes at most this many page groups, each of at most this
// many characters of page text.
constexpr unsigned kMaxPageGroups = 100;
constexpr size_t kPageGroupChars = 20;

// The value of a record byte as the page shows it: a value past the
// descriptor's choices stands for the descriptor's default.
unsigned BoundedChoice(const PDLFeature& feature, unsigned value);

bool IsPrintEntry(const PDTrayData& value);
bool IsInsertEntry(const PDTrayData& value);
bool IsInserterTray(unsigned tray);
bool IsMainTray(unsigned tray);
bool IsTabEntry(const PDTrayData& value);

// Field by field, pages and tabs included.
bool SameEntry(const PDTrayEntry& a, const PDTrayEntry& b);

// The rules over one body record and the installed options; both must
// outlive the object.
class TrayRules {
public:
    TrayRules(const PDCoreData& record, const PDInstallableOptions& options) : record_(record), options_(options) {}

    // A finisher is installed.
    bool CanStaple() const;
    // A post inserter is installed.
    bool CanInsertSheets() const;
    // The staple positions the options and the binding side rule out.
    std::vector<unsigned> ExcludedStaples() const;
    std::vector<unsigned> ExcludedPunches() const;
    std::vector<unsigned> ExcludedLargeCapacityTray() const;
    // PI Tray 1 with a post inserter; otherwise Auto, and both inserter
    // trays are added to excluded (when given).
    unsigned DefaultInserterTray(std::vector<unsigned>* excluded) const;

    // Repairs the entry after a change of the field what names; true when
    // anything changed.
    bool CorrectEntry(PDTrayEntry& entry, unsigned what) const;

    // Brings other in line with the just edited entry: staple and punch
    // positions shared, finish stapling and inserter trays kept apart, and
    // the edited entry's pages taken from other (kOtherRemoved: none left).
    OtherOutcome ApplyEntryToOther(const PDTrayEntry& edited, PDTrayEntry& other) const;

    // Repairs every entry after a change of the body; drops the entry that
    // inserts before the first page when a front cover is fed. True when
    // anything changed. Nothing when per-page settings are not allowed.
    bool CorrectEntriesForBody(PDTrayList& list) const;

    // The state of each row. rows[i] null: a row without an entry. With a
    // pending entry (the text being typed into row pendingRow) the other
    // rows show what it would take from them. kept: entries stored ahead of
    // the rows that the page does not show.
    std::vector<RowState> RowStates(const std::vector<const PDTrayEntry*>& rows, int pendingRow,
                                     const PDTrayEntry* pending, const PDTrayList& kept) const;

private:
    bool Correct(PDTrayEntry& entry, unsigned what, unsigned depth) const;
    bool StapleClashesWithInserter(unsigned staple) const;

    const PDCoreData& record_;
    const PDInstallableOptions& options_;
};

// a and b may both stand on their pages: a print entry beside a blank
// sheet from an inserter tray, or pages apart. Otherwise remaining (when
// given) receives b's pages without a's.
bool AreEntriesCompatible(const PDTrayEntry& a, const PDTrayEntry& b, std::list<PDPageRange>* remaining);

// The page groups the printer needs for the list: an entry without pages
// one, the pages of the others cut into texts of at most 20 characters.
unsigned CountPageGroups(const PDTrayList& list);

// Encodes the list into the field's size; true and buffer filled only when
// every entry fits (buffer must hold kTrayListFieldSize bytes).
bool EncodeTrayListIfFits(const PDTrayList& list, unsigned char* buffer);

// Moves out of list (into hidden) the entries that the record's Tab Image
// Shift would drop when read with it: tab entries whose page is not the tab
// sheet. The rest stays whole (inserted tabs and texts kept).
void SplitEntriesHiddenByTabImageShift(PDTrayList& list, bool tabImageShift, PDTrayList& hidden);

}  // namespace trays_pps
