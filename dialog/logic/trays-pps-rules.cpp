/*
 * Keeps the per-page tray entries of a record consistent with the body settings, the installed
 * options and each other. Correct repairs one entry group by group, and each changed byte re-runs
 * the rules of the group it affects, down to a bounded depth. AreEntriesCompatible and
 * ApplyEntryToOther settle a pair of entries by shared finishing and overlapping page ranges.
 * CorrectEntriesForBody applies the body's settings to a whole list, and RowStates predicts, for
 * each dialog row, whether the entry would be stored, trimmed or dropped once the list is encoded
 * into the record's fixed field. Every TrayRules method is const and reads only record_ and
 * options_.
 */
#include "trays-pps-rules.h"

#include <algorithm>
#include <memory>

#include "constraint-checks.h"
#include "missing-options.h"
#include "page-ranges.h"

namespace trays_pps {

namespace {

// Entry bytes, by their page-specific descriptors.
constexpr unsigned kTypeSameAsBody = 0;
constexpr unsigned kTypeBlankSheet = 1;
constexpr unsigned kTypeBlankBeforeFirstPage = 2;
constexpr unsigned kTypeOneSided = 3;
constexpr unsigned kTypeTwoSided = 4;
constexpr unsigned kTypeTab = 5;
constexpr unsigned kTrayAuto = 0;
constexpr unsigned kTrayLargeCapacity = 4;
constexpr unsigned kTrayInserter1 = 6;
constexpr unsigned kTrayInserter2 = 7;
// Insertion counts from 2 up to this value count as "many sheets" and must come from an inserter
// tray.
constexpr unsigned kMostSheets = 20;
constexpr unsigned kStapleSameAsBody = 0;
constexpr unsigned kStapleNone = 1;
constexpr unsigned kStapleLeftCorner = 2;
constexpr unsigned kStapleRightCorner = 3;
constexpr unsigned kStapleTwo = 4;
constexpr unsigned kStapleCorner = 5;

// A chain of repairs ends long before this; a record that would keep one
// going stops here instead of overflowing the stack.
constexpr unsigned kMostCorrectionDepth = 32;

bool Contains(const std::vector<unsigned>& values, unsigned value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// For example, 1 gives false, 2 gives true, 20 gives true and 21 gives false.
bool ManySheets(unsigned sheets)
{
    return sheets >= 2 && sheets <= kMostSheets;
}

// The tab text is compared as well, so two tabs that differ only in their label are different.
bool SameTab(const PDTabSubData& a, const PDTabSubData& b)
{
    return a.pageMode == b.pageMode && a.tabType == b.tabType && a.insert == b.insert &&
           a.tabPosition == b.tabPosition && a.textString() == b.textString();
}

}  // namespace

// For example, with a count of 3, value 2 is kept, while value 5 becomes the feature's default
// choice.
unsigned BoundedChoice(const PDLFeature& feature, unsigned value)
{
    return value < feature.count ? value : feature.defaultChoice;
}

bool IsPrintEntry(const PDTrayData& value)
{
    return value.printType == kTypeSameAsBody || value.printType == kTypeOneSided ||
           value.printType == kTypeTwoSided;
}

bool IsInsertEntry(const PDTrayData& value)
{
    return value.printType == kTypeBlankSheet || value.printType == kTypeBlankBeforeFirstPage;
}

bool IsInserterTray(unsigned tray)
{
    return tray == kTrayInserter1 || tray == kTrayInserter2;
}

// Every tray below the first inserter, including auto and the large-capacity tray, counts as a
// main tray.
bool IsMainTray(unsigned tray)
{
    return tray < kTrayInserter1;
}

bool IsTabEntry(const PDTrayData& value)
{
    return value.printType == kTypeTab;
}

// Compares every entry byte, then each tab insertion in order, then the page ranges in stored
// form.
bool SameEntry(const PDTrayEntry& a, const PDTrayEntry& b)
{
    const PDTrayData& x = a.value;
    const PDTrayData& y = b.value;
    if (x.printType != y.printType || x.source != y.source || x.multipleInsertions != y.multipleInsertions ||
        x.paperName != y.paperName || x.punch != y.punch || x.staple != y.staple ||
        x.finishStapling != y.finishStapling || !SameTab(x.tab, y.tab) ||
        x.insertions.size() != y.insertions.size())
        return false;
    // The sizes were already found equal above, so the three-iterator std::equal cannot read past
    // the end of y's insertions.
    if (!std::equal(x.insertions.begin(), x.insertions.end(), y.insertions.begin(), SameTab))
        return false;
    return PDAreRangesEqual(a.pages, b.pages, eRangeCompareStored);
}

// ------------------------------------------------------------------ options

bool TrayRules::CanStaple() const
{
    // Staple values 1 to 4 are tried, and one of them being installed is enough.
    for (unsigned staple = 1; staple <= 4; ++staple)
        if (!IsMissingOption<tCDStaple>(static_cast<ePDLStaple>(staple), options_))
            return true;
    return false;
}

bool TrayRules::CanInsertSheets() const
{
    // Either the front-sheets option or the back-sheets option being present at value 2 allows
    // inserting sheets.
    return !IsMissingOption<tCDPIFrontSheets>(2, options_) || !IsMissingOption<tCDPIBackSheets>(2, options_);
}

std::vector<unsigned> TrayRules::ExcludedStaples() const
{
    std::vector<unsigned> excluded;
    // The body's positions in the order of the entry's: corner, left,
    // right, two.
    const struct {
        ePDLStaple body;
        unsigned entry;
    } positions[] = {{ePDLStaple_1Staple, kStapleCorner},
                     {ePDLStaple_1StapleLeft, kStapleLeftCorner},
                     {ePDLStaple_1StapleRight, kStapleRightCorner},
                     {ePDLStaple_2Staple, kStapleTwo}};
    // When the body binds at the top, the corner position is excluded; otherwise left and right
    // corners are excluded, on top of any position whose option is missing.
    for (const auto& position : positions)
        if (IsMissingOption<tCDStaple>(position.body, options_))
            excluded.push_back(position.entry);
    if (record_.Binding.value != ePDLBinding_Top) {
        excluded.push_back(kStapleLeftCorner);
        excluded.push_back(kStapleRightCorner);
    } else {
        excluded.push_back(kStapleCorner);
    }
    return excluded;
}

std::vector<unsigned> TrayRules::ExcludedPunches() const
{
    std::vector<unsigned> excluded;
    // Body punch value p maps to entry byte p + 1. For example, a missing body punch value 3
    // excludes entry punch 4, and entry bytes 0 and 1 are never excluded here.
    for (unsigned punch = 1; punch <= 4; ++punch)
        if (IsMissingOption<tCDPunch>(static_cast<ePDLPunch>(punch), options_))
            excluded.push_back(punch + 1);
    return excluded;
}

std::vector<unsigned> TrayRules::ExcludedLargeCapacityTray() const
{
    std::vector<unsigned> excluded;
    if (options_.largeCapacityTray == 0)
        excluded.push_back(kTrayLargeCapacity);
    return excluded;
}

// Without a post inserter, the inserter default is auto, and both inserter trays are added to
// excluded when a list is given.
unsigned TrayRules::DefaultInserterTray(std::vector<unsigned>* excluded) const
{
    if (options_.postInserter != 0)
        return kTrayInserter1;
    if (excluded != nullptr) {
        excluded->push_back(kTrayInserter1);
        excluded->push_back(kTrayInserter2);
    }
    return kTrayAuto;
}

// ------------------------------------------------------------------ one entry

// A sheet from the inserter passes the stapler only as the body does: no
// staple position on a body without staples, no "None" on a stapled body.
bool TrayRules::StapleClashesWithInserter(unsigned staple) const
{
    // For example, an entry staple of None on a stapled body clashes, and any position from left
    // corner upward clashes on an unstapled body; same-as-body never clashes.
    const bool bodyStaples = record_.Staple.value != ePDLStaple_None;
    return (staple == kStapleNone && bodyStaples) || (staple >= kStapleLeftCorner && !bodyStaples);
}

bool TrayRules::CorrectEntry(PDTrayEntry& entry, unsigned what) const
{
    return Correct(entry, what, 0);
}

// Each set below that changes a byte re-runs the named group on the same entry one level deeper. A
// group of 0 means no follow-up. The result is true when this level changed anything, which every
// recursion implies, since recursion only follows a change.
bool TrayRules::Correct(PDTrayEntry& entry, unsigned what, unsigned depth) const
{
    if (depth > kMostCorrectionDepth)
        return false;
    PDTrayData& v = entry.value;
    bool changed = false;
    // With kCorrectAll, the groups run in the order written below, so print type is settled before
    // tray, sheets, pages, paper, punch and staple.
    auto runs = [what](unsigned group) { return what == group || what == kCorrectAll; };
    auto recurse = [&](unsigned group) { Correct(entry, group, depth + 1); };
    // Sets a byte; a change counts and runs the field's own rules.
    auto set = [&](unsigned char& byte, unsigned value, unsigned group) {
        if (byte == value)
            return;
        byte = static_cast<unsigned char>(value);
        changed = true;
        if (group != 0)
            recurse(group);
    };

    if (runs(kCorrectPrintType)) {
        // A printed entry carries no insertion count and cannot be fed from an inserter.
        if (IsPrintEntry(v)) {
            set(v.multipleInsertions, 0, kCorrectSheets);
            if (IsInserterTray(v.source))
                set(v.source, kTrayAuto, kCorrectTray);
        }
        // This clears the pages, while the pages group below turns a paged blank-before-first-page
        // entry into a blank sheet. Under kCorrectAll the print-type group runs first, so its
        // clearing wins.
        if (v.printType == kTypeBlankBeforeFirstPage && !entry.pages.empty()) {
            entry.pages.clear();
            changed = true;
            recurse(kCorrectPages);
        }
        // An insert entry needs at least one sheet. When 2 to 20 sheets would come from a main
        // tray, the source moves to the inserter default, which is auto when there is no post
        // inserter.
        if (IsInsertEntry(v)) {
            if (v.multipleInsertions == 0)
                set(v.multipleInsertions, 1, kCorrectSheets);
            if (ManySheets(v.multipleInsertions) && IsMainTray(v.source))
                set(v.source, DefaultInserterTray(nullptr), kCorrectTray);
        }
    }
    if (runs(kCorrectTray)) {
        std::vector<unsigned> excluded = ExcludedLargeCapacityTray();
        // Inserter trays are excluded only when there is no post inserter, and then the fallback
        // is auto; so every excluded source ends up on auto.
        const unsigned fallback = DefaultInserterTray(&excluded);
        if (Contains(excluded, v.source))
            set(v.source, IsInserterTray(v.source) ? fallback : kTrayAuto, 0);
        // A sheet fed from an inserter is never printed, has no paper name and no finish stapling,
        // and its staple must not clash with the body.
        if (IsInserterTray(v.source)) {
            if (IsPrintEntry(v))
                set(v.printType, kTypeBlankSheet, kCorrectPrintType);
            if (!v.paperName.empty()) {
                v.paperName.clear();
                changed = true;
                recurse(kCorrectPaperName);
            }
            set(v.finishStapling, 0, kCorrectStaple);
            // When the source is a main tray rather than an inserter, many sheets are cut back to
            // one.
            if (StapleClashesWithInserter(v.staple))
                set(v.staple, kStapleSameAsBody, kCorrectStaple);
        } else if (IsMainTray(v.source) && ManySheets(v.multipleInsertions)) {
            set(v.multipleInsertions, 1, kCorrectSheets);
        }
    }
    if (runs(kCorrectSheets)) {
        // Without the insert-sheets option, counts of 2 or more drop to 1. A nonzero count then
        // forces an insert type, and a zero count forces same-as-body.
        if (v.multipleInsertions >= 2 && !CanInsertSheets())
            set(v.multipleInsertions, 1, 0);
        if (v.multipleInsertions != 0 && IsPrintEntry(v))
            set(v.printType, kTypeBlankSheet, kCorrectPrintType);
        else if (v.multipleInsertions == 0 && IsInsertEntry(v))
            set(v.printType, kTypeSameAsBody, kCorrectPrintType);
        if (ManySheets(v.multipleInsertions) && IsMainTray(v.source))
            set(v.source, DefaultInserterTray(nullptr), kCorrectTray);
    }
    if (runs(kCorrectPages)) {
        if (!entry.pages.empty() && v.printType == kTypeBlankBeforeFirstPage)
            set(v.printType, kTypeBlankSheet, kCorrectPrintType);
    }
    if (runs(kCorrectPaperName)) {
        if (!v.paperName.empty() && IsInserterTray(v.source))
            set(v.source, kTrayAuto, kCorrectTray);
    }
    if (runs(kCorrectPunch)) {
        if (v.punch >= 2)
            set(v.punch, 0, 0);
    }
    if (runs(kCorrectStaple)) {
        // A refused corner position swaps for its allowed counterpart. For example, with top
        // binding, corner is excluded and becomes left corner unless left is missing too; anything
        // else refused falls back to same-as-body.
        if (CanStaple()) {
            const std::vector<unsigned> excluded = ExcludedStaples();
            if (Contains(excluded, v.staple)) {
                unsigned replacement = kStapleSameAsBody;
                if ((v.staple == kStapleLeftCorner || v.staple == kStapleRightCorner) &&
                    !Contains(excluded, kStapleCorner))
                    replacement = kStapleCorner;
                else if (v.staple == kStapleCorner && !Contains(excluded, kStapleLeftCorner))
                    replacement = kStapleLeftCorner;
                set(v.staple, replacement, 0);
            }
        } else {
            // Without any staple option, positions and finish stapling are cleared.
            if (v.staple >= kStapleLeftCorner)
                set(v.staple, kStapleSameAsBody, 0);
            set(v.finishStapling, 0, 0);
        }
        // After the staple is settled, an inserter source that no longer suits it goes back to
        // auto.
        if (IsInserterTray(v.source) && (v.finishStapling != 0 || StapleClashesWithInserter(v.staple)))
            set(v.source, kTrayAuto, kCorrectTray);
    }
    return changed;
}

// ------------------------------------------------------------------ two entries

bool AreEntriesCompatible(const PDTrayEntry& a, const PDTrayEntry& b, std::list<PDPageRange>* remaining)
{
    // A printed entry and an inserter-fed insert entry may share pages, because the sheet goes in
    // beside the printed page; any other pair is compatible only if their ranges do not intersect.
    const bool printBesideSheet =
        (IsPrintEntry(a.value) && IsInsertEntry(b.value) && IsInserterTray(b.value.source)) ||
        (IsPrintEntry(b.value) && IsInsertEntry(a.value) && IsInserterTray(a.value.source));
    if (printBesideSheet || !PDDoRangesIntersect(a.pages, b.pages)) {
        if (remaining != nullptr)
            *remaining = b.pages;
        return true;
    }
    // remaining receives b's pages minus a's. For example, b on 1-10 and a on 3-5 leave 1-2 and
    // 6-10.
    if (remaining != nullptr) {
        *remaining = b.pages;
        PDDoRemoveFromRange(*remaining, a.pages);
    }
    return false;
}

// Only other is changed. It takes over edited's punch and staple positions when both have one, and
// loses whatever inserter or finish-stapling combination now conflicts with edited. Then its pages
// are trimmed by edited's, and it is reported removed when no page remains.
OtherOutcome TrayRules::ApplyEntryToOther(const PDTrayEntry& edited, PDTrayEntry& other) const
{
    const PDTrayData& e = edited.value;
    PDTrayData& p = other.value;
    bool changed = false;
    auto set = [&changed](unsigned char& byte, unsigned value) {
        if (byte != value) {
            byte = static_cast<unsigned char>(value);
            changed = true;
        }
    };
    if (p.punch >= 2 && e.punch >= 2)
        set(p.punch, e.punch);
    if (p.staple >= kStapleLeftCorner && e.staple >= kStapleLeftCorner)
        set(p.staple, e.staple);
    if (p.finishStapling != 0 && IsInserterTray(e.source))
        set(p.finishStapling, 0);
    if (IsInserterTray(p.source) && e.finishStapling != 0)
        set(p.source, kTrayAuto);
    if (StapleClashesWithInserter(p.staple) && IsInserterTray(e.source))
        set(p.staple, kStapleSameAsBody);
    if (IsInserterTray(p.source) && StapleClashesWithInserter(e.staple))
        set(p.source, kTrayAuto);

    std::list<PDPageRange> remaining;
    if (AreEntriesCompatible(edited, other, &remaining))
        return changed ? kOtherChanged : kOtherUnchanged;
    // The trimmed pages are written to other only when some remain; a removed entry keeps its old
    // pages.
    if (remaining.empty())
        return kOtherRemoved;
    other.pages = remaining;
    return kOtherChanged;
}

// ------------------------------------------------------------------ the body

bool TrayRules::CorrectEntriesForBody(PDTrayList& list) const
{
    // When per-page settings are not allowed at all, the list is left untouched and false is
    // returned.
    if (!ArePerPageSettingsGenerallyAllowed(record_))
        return false;
    const PDCoreData& body = record_;
    const bool noFinishing = body.Stitch.value == 1 || body.Trim.value == 1;
    const bool multiFold = body.Fold.value == ePDLFold_MultiLetterFold || body.Fold.value == ePDLFold_MultiCenterFold;
    const bool bodyStaples = body.Staple.value != ePDLStaple_None;
    const bool inserterCovers = body.PIFrontCoverTray.value != 0 || body.PIBackCoverTray.value != 0;
    bool changed = false;
    for (auto it = list.begin(); it != list.end();) {
        PDTrayEntry& entry = *it;
        PDTrayData& v = entry.value;
        // Each change re-runs CorrectEntry for the affected group. Its result can be ignored,
        // because changed is already set.
        auto set = [&](unsigned char& byte, unsigned value, unsigned group) {
            if (byte == value)
                return;
            byte = static_cast<unsigned char>(value);
            changed = true;
            CorrectEntry(entry, group);
        };
        if (noFinishing || multiFold || body.Nto1.value == 1) {
            set(v.punch, 0, kCorrectPunch);
            set(v.staple, kStapleSameAsBody, kCorrectStaple);
            set(v.finishStapling, 0, kCorrectStaple);
        }
        // Finish stapling survives only on a stapled body that has no inserter covers and an Nto1
        // value of 0.
        if (!(bodyStaples && !inserterCovers && body.Nto1.value == 0))
            set(v.finishStapling, 0, kCorrectStaple);
        if (IsInserterTray(v.source) &&
            (noFinishing || body.Punch.value == ePDLPunch_GBCStreampunch || body.Fold.value == ePDLFold_MultiCenterFold ||
             (body.Fold.value == ePDLFold_MultiLetterFold && body.FoldDirection.value != 1) || body.Nto1.value == 1 ||
             body.OutputBin.value == 2 || body.DivideOutput.value != 0))
            set(v.source, kTrayAuto, kCorrectTray);
        // A punched body resets the entry staple, and a punching entry adopts the body's punch as
        // byte body + 1, the same mapping ExcludedPunches uses.
        if (body.Punch.value != ePDLPunch_None) {
            set(v.staple, kStapleSameAsBody, kCorrectStaple);
            if (v.punch >= 2)
                set(v.punch, body.Punch.value + 1u, kCorrectPunch);
        }
        // The table is indexed by the body's staple value; for example, 3 gives corner. A body
        // value past the end of the table leaves the entry as it is.
        if (bodyStaples && v.staple >= kStapleLeftCorner) {
            static const unsigned kEntryPosition[] = {kStapleSameAsBody, kStapleLeftCorner, kStapleRightCorner,
                                                      kStapleCorner, kStapleTwo};
            if (body.Staple.value < sizeof kEntryPosition / sizeof kEntryPosition[0])
                set(v.staple, kEntryPosition[body.Staple.value], kCorrectStaple);
        }
        // Without inserter covers, every inserter-fed entry in the whole list, already visited or
        // not, moves to auto; with covers, only this entry's staple returns to the body's.
        if (StapleClashesWithInserter(v.staple)) {
            if (!inserterCovers) {
                for (PDTrayEntry& any : list) {
                    if (!IsInserterTray(any.value.source))
                        continue;
                    any.value.source = kTrayAuto;
                    changed = true;
                    CorrectEntry(any, kCorrectTray);
                }
            } else {
                set(v.staple, kStapleSameAsBody, kCorrectStaple);
            }
        }
        if (body.PIFrontCoverTray.value != 0 && v.printType == kTypeBlankBeforeFirstPage &&
            IsInserterTray(v.source))
            set(v.source, kTrayAuto, kCorrectTray);
        // A full pass after the body rules catches follow-on conflicts between the entry's own
        // fields.
        if (CorrectEntry(entry, kCorrectAll))
            changed = true;
        // erase returns the next element, so the loop continues without the increment below.
        if (body.FrontCoverTray.value != 0 && v.printType == kTypeBlankBeforeFirstPage) {
            it = list.erase(it);
            changed = true;
            continue;
        }
        ++it;
    }
    return changed;
}

// ------------------------------------------------------------------ states and store

unsigned CountPageGroups(const PDTrayList& list)
{
    // An entry without pages counts as one group. Otherwise its normalized range texts are packed
    // greedily, joined by one separator, into groups of at most kPageGroupChars characters. For
    // example, with a limit of 10, the texts "1-3" and "5-12" need 3 + 1 + 4 = 8 characters and
    // form one group.
    unsigned groups = 0;
    for (const PDTrayEntry& entry : list) {
        if (entry.pages.empty()) {
            ++groups;
            continue;
        }
        std::list<PDPageRange> pages = entry.pages;
        PDNormalizeRanges(pages);
        size_t length = 0;
        for (const PDPageRange& range : pages) {
            const size_t text = PDRangeToString(range, nullptr).size();
            if (length != 0 && length + 1 + text <= kPageGroupChars) {
                length += 1 + text;
                continue;
            }
            ++groups;
            length = text;
        }
    }
    return groups;
}

bool EncodeTrayListIfFits(const PDTrayList& list, unsigned char* buffer)
{
    // Encoding goes to a zeroed scratch field first, so buffer is left untouched on failure. On
    // success, all kTrayListFieldSize bytes are copied, so buffer must hold at least that many.
    std::vector<unsigned char> scratch(kTrayListFieldSize, 0);
    if (!PDEncodeFromList(list, scratch.data(), kTrayListFieldSize, nullptr))
        return false;
    std::copy(scratch.begin(), scratch.end(), buffer);
    return true;
}

std::vector<RowState> TrayRules::RowStates(const std::vector<const PDTrayEntry*>& rows, int pendingRow,
                                           const PDTrayEntry* pending, const PDTrayList& kept) const
{
    const int count = static_cast<int>(rows.size());
    std::unique_ptr<PDTrayEntry> corrected;
    // A pending entry whose row is out of range is ignored, and pendingRow becomes -1 so no row
    // matches it.
    if (pending != nullptr && pendingRow >= 0 && pendingRow < count) {
        corrected.reset(new PDTrayEntry(*pending));
        CorrectEntry(*corrected, kCorrectPages);
    } else {
        pendingRow = -1;
    }
    const bool allowed = ArePerPageSettingsGenerallyAllowed(record_);

    std::vector<RowState> states(rows.size(), kRowValid);
    std::vector<PDTrayEntry> copies(rows.size());
    for (int i = 0; i < count; ++i) {
        if (i == pendingRow) {
            copies[i] = *corrected;
            // The pending row is never marked overlapped: it is the entry that trims the others.
            states[i] = copies[i].value.printType != kTypeBlankBeforeFirstPage && copies[i].pages.empty()
                            ? kRowWithoutPages
                            : kRowValid;
            continue;
        }
        if (rows[i] == nullptr) {
            states[i] = kRowNotApplicable;
            continue;
        }
        copies[i] = *rows[i];
        std::list<PDPageRange> remaining;
        // A row overlapped by the pending entry keeps only its remaining pages; with none left, it
        // is overlapped in full and not stored.
        if (corrected && !AreEntriesCompatible(*corrected, copies[i], &remaining)) {
            copies[i].pages = remaining;
            states[i] = remaining.empty() ? kRowOverlappedInFull : kRowOverlappedInPart;
        }
        // When per-page settings are not allowed, every row is not applicable, whatever was found
        // above.
        if (!allowed)
            states[i] = kRowNotApplicable;
        else if (states[i] == kRowValid && copies[i].value.printType != kTypeBlankBeforeFirstPage &&
                 copies[i].pages.empty())
            states[i] = kRowWithoutPages;
    }

    // What would be stored: the kept entries, then every row still stored,
    // in row order; the last rows go until the rest fits.
    auto stored = [&states](int i) { return states[i] == kRowValid || states[i] == kRowOverlappedInPart; };
    PDCoreData trial = record_;
    // Each pass that fails to encode marks the last stored row kRowOverSize, so the loop ends
    // after at most count + 1 passes.
    for (;;) {
        PDTrayList list = kept;
        for (int i = 0; i < count; ++i)
            if (stored(i))
                list.push_back(copies[i]);
        if (EncodeTrayListIfFits(list, trial.PageSpecificTrays.bytes())) {
            // An empty list needs no decoding or group count.
            if (list.empty())
                break;
            PDTrayList decoded;
            // The group count is taken from the decoded and corrected list, so merges made by
            // decoding are reflected in it.
            PDDecodeToCorrectedList(trial, decoded, ePPSCorrectionSheetsMerged);
            if (CountPageGroups(decoded) > kMaxPageGroups)
                for (int i = 0; i < count; ++i)
                    if (stored(i))
                        states[i] = kRowOverCount;
            break;
        }
        int last = count - 1;
        while (last >= 0 && !stored(last))
            --last;
        if (last < 0)
            break;   // the kept entries alone: they came from the record and fit there
        states[last] = kRowOverSize;
    }
    return states;
}

// hidden is cleared first, so it comes back empty when the tab image shift is off.
void SplitEntriesHiddenByTabImageShift(PDTrayList& list, bool tabImageShift, PDTrayList& hidden)
{
    hidden.clear();
    if (!tabImageShift)
        return;
    for (auto it = list.begin(); it != list.end();) {
        if (IsTabEntry(it->value) && it->value.tab.pageMode != ePDLTPPSPageMode_Tab) {
            // The next iterator is taken before the splice, which moves the node into hidden;
            // entries keep their relative order in both lists.
            auto next = std::next(it);
            hidden.splice(hidden.end(), list, it);
            it = next;
        } else {
            ++it;
        }
    }
}

}  // namespace trays_pps
