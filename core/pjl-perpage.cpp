/*
 * Builds the comma-joined text of per-page PJL entries from a print type, a tray, staple and punch
 * choices and a page list, reading the tray media and fallback finishing choices from the job's
 * record. The word tables are filled by including pjl-words.def once per row macro, and every
 * lookup narrows its number with Low32 first. PDPJLPerPageEntry assembles one entry field by
 * field, and PDPJLPerPageEntries decides which page texts get one. That is either the single "F",
 * the whole page list, or groups cut by SplitPageTexts, each passed through AddEntry.
 */
#include "pjl-perpage.h"

#include <cstdint>
#include <cstring>

#include "value.h"

namespace {

// A word of a lookup table and the value that selects it.
struct Word {
    // Compared against numbers already narrowed by Low32, and the first row with a match wins.
    unsigned long value;
    // Null in the staple tables, where it stands for the staple point that depends on the binding
    // side.
    const char* word;
};

// Stands for the binding staple word in the staple tables.
#define PJL_BINDING_STAPLE nullptr

// Each table defines one row macro, which pastes the choice onto its enum prefix (Tray1 gives
// ePDLPPSSource_Tray1), and then includes pjl-words.def to fill its rows.
const Word kTrayWords[] = {
#define PJL_TRAY_WORD(source, word) {ePDLPPSSource_##source, word},
#include "pjl-words.def"
};
const Word kMediaTypeWords[] = {
#define PJL_MEDIA_TYPE_WORD(choice, word) {ePDLMediaTypeAuto_##choice, word},
#include "pjl-words.def"
};
const Word kMediaWeightWords[] = {
#define PJL_MEDIA_WEIGHT_WORD(choice, word) {ePDLMediaWeightAuto_##choice, word},
#include "pjl-words.def"
};
const Word kMediaColorWords[] = {
#define PJL_MEDIA_COLOR_WORD(choice, word) {ePDLMediaColorAuto_##choice, word},
#include "pjl-words.def"
};
// Keyed by the record's job-wide ePDLStaple values, while the table after it is keyed by the
// per-entry ePDLPPSStaple values.
const Word kRecordStapleWords[] = {
#define PJL_RECORD_STAPLE_WORD(choice, word) {ePDLStaple_##choice, word},
#include "pjl-words.def"
};
const Word kEntryStapleWords[] = {
#define PJL_ENTRY_STAPLE_WORD(choice, word) {ePDLPPSStaple_##choice, word},
#include "pjl-words.def"
};
const Word kRecordPunchWords[] = {
#define PJL_RECORD_PUNCH_WORD(choice, word) {ePDLPunch_##choice, word},
#include "pjl-words.def"
};
const Word kEntryPunchWords[] = {
#define PJL_ENTRY_PUNCH_WORD(choice, word) {ePDLPPSPunch_##choice, word},
#include "pjl-words.def"
};

#undef PJL_BINDING_STAPLE

// The row of value in table, or null.
template <size_t N>
const Word* FindRow(const Word (&table)[N], unsigned long value)
{
    // A linear scan is used, so with duplicate values only the first row can ever be found.
    for (const Word& row : table) {
        if (row.value == value)
            return &row;
    }
    // A null return lets each caller pick its own fallback word.
    return nullptr;
}

template <size_t N>
const char* FindWord(const Word (&table)[N], unsigned long value, const char* fallback)
{
    const Word* row = FindRow(table, value);
    // A found row's word is returned as it is, so the staple lookups call FindRow directly to
    // handle a null word themselves.
    return row ? row->word : fallback;
}

// The numbers of the interface keep their 32-bit meaning.
unsigned long Low32(unsigned long value)
{
    // Drops every bit above the low 32, so a 64-bit 0x100000001 reads as 1.
    return static_cast<uint32_t>(value);
}

// The media fields of one tray of the record.
struct TrayMedia {
    // Choice indexes taken straight from the record's per-tray fields, which are later looked up
    // as words.
    unsigned long type;
    unsigned long weight;
    unsigned long color;
    unsigned long prepunched;
};

// Trays 0 to 5 (Auto to MBT) have media fields; any other tray reads as
// index 0 everywhere, which gives "NOSET" and "OFF".
TrayMedia MediaOfTray(const PDCoreData& record, unsigned long tray)
{
// Pastes the tray name onto the four field prefixes, so PJL_TRAY_MEDIA(LCT) reads MediaTypeLCT,
// MediaWeightLCT, MediaColorLCT and MediaPrepunchedLCT.
#define PJL_TRAY_MEDIA(name) \
    {record.MediaType##name.value, record.MediaWeight##name.value, record.MediaColor##name.value, \
     record.MediaPrepunched##name.value}
    switch (tray) {
    case ePDLPPSSource_Auto: return PJL_TRAY_MEDIA(Auto);
    case ePDLPPSSource_Tray1: return PJL_TRAY_MEDIA(Tray1);
    case ePDLPPSSource_Tray2: return PJL_TRAY_MEDIA(Tray2);
    case ePDLPPSSource_Tray3: return PJL_TRAY_MEDIA(Tray3);
    case ePDLPPSSource_LCT: return PJL_TRAY_MEDIA(LCT);
    case ePDLPPSSource_MBT: return PJL_TRAY_MEDIA(MBT);
    default: return {0, 0, 0, 0};
    }
#undef PJL_TRAY_MEDIA
}

// Both blank-sheet types make the first field "BLANK", and under DuplexWord's default branch they
// also force duplex off.
bool IsBlankSheet(unsigned long printType)
{
    return printType == ePDLPPSPrintType_InsertBlankSheet ||
           printType == ePDLPPSPrintType_InsertBlankBeforeFstPage;
}

// Explicit double- or single-sided print types override the record, a tab sheet is always simplex,
// and every other type follows the record's Duplex.
const char* DuplexWord(unsigned long printType, const PDCoreData& record)
{
    switch (printType) {
    case ePDLPPSPrintType_PrintDoubleSided:
        return "ON";
    case ePDLPPSPrintType_PrintSingleSided:
    case ePDLPPSPrintType_Tab:
        return "OFF";
    default:
        // A blank sheet has nothing to print on its back.
        return record.Duplex.value == ePDLDuplex_True && !IsBlankSheet(printType) ? "ON" : "OFF";
    }
}

std::string TabWord(unsigned long printType, unsigned long tabType, const PDCoreData& record)
{
    // A tab field is only meaningful for tab sheets, so any other print type gives "NOSET".
    if (printType != ePDLPPSPrintType_Tab)
        return "NOSET";
    unsigned long tabs;
    if (tabType == ePDLTPPSTabType_Tab1)
        tabs = record.Tab1NumOfTabs.Get();
    else if (tabType == ePDLTPPSTabType_Tab2)
        tabs = record.Tab2NumOfTabs.Get();
    else
        return "NOSET";
    // A count of 2 or more is appended by PDtoString (3 tabs give "TAB" followed by "3"), while 0
    // or 1 gives plain "TAB".
    return tabs >= 2 ? "TAB" + PDtoString(tabs) : "TAB";
}

const char* BindingStapleWord(const PDCoreData& record)
{
    // Every binding other than Right, Top included, staples at the left point.
    return record.Binding.value == ePDLBinding_Right ? "RIGHT1POINT" : "LEFT1POINT";
}

const char* RecordStapleWord(const PDCoreData& record)
{
    // A record staple with no table row falls back to the Stitch setting: CENTER when it is true,
    // otherwise OFF.
    if (const Word* row = FindRow(kRecordStapleWords, record.Staple.value))
        return row->word ? row->word : BindingStapleWord(record);
    return record.Stitch.value == ePDLStitch_True ? "CENTER" : "OFF";
}

const char* StapleWord(unsigned long staple, const PDCoreData& record)
{
    // Only the entry staple values found in the table override the record; any other value keeps
    // the record's staple word.
    if (const Word* row = FindRow(kEntryStapleWords, staple))
        return row->word ? row->word : BindingStapleWord(record);
    return RecordStapleWord(record);
}

const char* PunchWord(unsigned long punch, const PDCoreData& record)
{
    // Unlike staple, the punch tables carry no null words, and the last resort is "OFF".
    if (const Word* row = FindRow(kEntryPunchWords, punch))
        return row->word;
    return FindWord(kRecordPunchWords, record.Punch.value, "OFF");
}

// Appends one entry for pageText when it can be sent.
void AddEntry(unsigned long printType, const char* binding, unsigned long tray,
              unsigned long tabType, unsigned long staple, unsigned long punch,
              unsigned long finish, const std::string& pageText, const PDCoreData& record,
              std::list<std::string>& entries)
{
    // An empty result, from a bad binding or a page text that is too long, is dropped without any
    // error.
    std::string entry = PDPJLPerPageEntry(printType, binding, tray, tabType, staple, punch, finish,
                                          pageText.c_str(), record);
    if (!entry.empty())
        entries.push_back(entry);
}

// Cuts pages into page texts of at most 20 characters: each pass walks the
// remaining ranges from the highest down and takes every range that still
// fits the text being built.
std::list<std::string> SplitPageTexts(const std::list<PDPageRange>& pages)
{
    // Works on a sorted copy, ordered by PDPageRange's own ordering, so the caller's list stays
    // untouched.
    std::list<PDPageRange> rest(pages);
    rest.sort();
    std::list<std::string> texts;
    while (!rest.empty()) {
        std::string group;
        for (auto it = rest.end(); it != rest.begin();) {
            --it;
            const std::string range = PDRangeToString(*it, "-");
            // The comma costs one character unless the group is still empty. For example, with six
            // ranges of 5 characters each, one pass takes three of them (5+1+5+1+5 = 17, where a
            // fourth would make 23), so two texts result.
            const size_t length = group.size() + (group.empty() ? 0 : 1) + range.size();
            if (length > kPDPJLMaxPageText)
                continue;
            if (!group.empty())
                group += ',';
            group += range;
            // erase returns the following element, and the loop's --it then steps below the erased
            // one, so the downward walk continues.
            it = rest.erase(it);
        }
        // An empty group means every range left is over 20 characters on its own; stopping here
        // avoids an endless loop, and those ranges get no text.
        if (group.empty())
            break;
        texts.push_back(group);
    }
    return texts;
}

}  // namespace

const char* PDPJLTrayName(unsigned long tray)
{
    return FindWord(kTrayWords, Low32(tray), "AUTO");
}

const char* PDPJLMediaTypeName(unsigned long index)
{
    return FindWord(kMediaTypeWords, Low32(index), "NOSET");
}

const char* PDPJLMediaWeightName(unsigned long index)
{
    return FindWord(kMediaWeightWords, Low32(index), "NOSET");
}

const char* PDPJLMediaColorName(unsigned long index)
{
    return FindWord(kMediaColorWords, Low32(index), "NOSET");
}

const char* PDPJLOnOff(unsigned long value)
{
    return Low32(value) == 1 ? "ON" : "OFF";
}

std::string PDPJLPerPageEntry(unsigned long printType, const char* binding, unsigned long tray,
                              unsigned long tabType, unsigned long staple, unsigned long punch,
                              unsigned long finish, const char* pageText,
                              const PDCoreData& record)
{
    // strnlen reads at most 21 bytes, which is enough to tell an overlong text apart.
    if (binding == nullptr || *binding == '\0' || pageText == nullptr ||
        strnlen(pageText, kPDPJLMaxPageText + 1) > kPDPJLMaxPageText)
        return std::string();
    // Narrowed once here so that MediaOfTray, the tray word and the blank-sheet checks all see the
    // same number.
    printType = Low32(printType);
    tray = Low32(tray);
    const TrayMedia media = MediaOfTray(record, tray);

    std::string entry;
    entry.reserve(128);
    entry += IsBlankSheet(printType) ? "BLANK" : "PRINT";
    entry += ',';
    entry += binding;
    entry += ',';
    entry += DuplexWord(printType, record);
    entry += ',';
    entry += PDPJLTrayName(tray);
    entry += ',';
    entry += PDPJLMediaTypeName(media.type);
    entry += ',';
    entry += PDPJLMediaWeightName(media.weight);
    entry += ',';
    entry += PDPJLMediaColorName(media.color);
    entry += ',';
    entry += PDPJLOnOff(media.prepunched);
    entry += ',';
    entry += TabWord(printType, Low32(tabType), record);
    entry += ',';
    entry += StapleWord(Low32(staple), record);
    entry += ',';
    entry += PunchWord(Low32(punch), record);
    entry += ',';
    // 1 marks the pages that close the staple set; every other value continues the set.
    entry += Low32(finish) == 1 ? "END" : "CONT";
    entry += ',';
    entry += pageText;
    return entry;
}

void PDPJLPerPageEntries(unsigned long printType, const char* binding, unsigned long tray,
                         unsigned long tabType, unsigned long staple, unsigned long punch,
                         unsigned long finish, const std::list<PDPageRange>& pages,
                         const PDCoreData& record, std::list<std::string>& entries)
{
    entries.clear();
    // A blank sheet before the first page always gets the single page text "F", whatever pages
    // were passed.
    if (Low32(printType) == ePDLPPSPrintType_InsertBlankBeforeFstPage) {
        AddEntry(printType, binding, tray, tabType, staple, punch, finish, "F", record, entries);
        return;
    }
    if (pages.empty())
        return;
    const std::string all = PDRangesToString(pages, "-", ",");
    // When the whole list fits in 20 characters it becomes a single entry; otherwise it is split.
    if (!all.empty() && all.size() <= kPDPJLMaxPageText) {
        AddEntry(printType, binding, tray, tabType, staple, punch, finish, all, record, entries);
        return;
    }
    for (const std::string& text : SplitPageTexts(pages))
        AddEntry(printType, binding, tray, tabType, staple, punch, finish, text, record, entries);
}
