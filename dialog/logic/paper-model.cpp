/*
 * Orders, labels and matches the entries of the dialog's paper lists. Entries sort standard sizes
 * first, then custom sizes with fromEngine set, then other custom sizes, each group by name.
 * FindPaperIndex and ChooseTargetPaperItem pick a list position for the platform's paper and for
 * the record's target paper size, and SamePaperLists tells whether a list has changed.
 */
#include "paper-model.h"

#include <cstring>
#include <string>

#include "paper.h"
#include "value.h"

namespace {

int PaperRank(const PDPageSizeData& entry)
{
    if (entry.pageSize != ePDLPageSize_Custom)
        return 0;
    return entry.fromEngine != 0 ? 1 : 2;
}

std::string NameOf(const PDPageSizeData& entry)
{
    // The name field need not be terminated; strnlen stops at the field's size.
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

bool IsCustom(const PDPageSizeData& entry)
{
    return entry.pageSize == ePDLPageSize_Custom;
}

unsigned long Denominator(const PDLRange<unsigned long>& range)
{
    // A zero denominator is taken as 1.
    return range.denominator == 0 ? 1 : range.denominator;
}

}  // namespace

bool ComparePaperEntries(const PDPageSizeData& a, const PDPageSizeData& b)
{
    const int rankA = PaperRank(a);
    const int rankB = PaperRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    // Byte order of UTF-8 names is the code-point order.
    return NameOf(a) < NameOf(b);
}

wxString FormatPaperSize(uint32_t width, uint32_t height, unsigned measureUnit, const wxString& unitText)
{
    switch (measureUnit) {
    case 0:
        // Example: width 2100000 in unit 0 prints as 210.0, and in unit 1 a width of 254000 prints
        // as 10.00; any other unit gives empty text.
        return wxString::Format("%.1fx%.1f ", width / 10000.0, height / 10000.0) + unitText;
    case 1:
        return wxString::Format("%.2fx%.2f ", width / 25400.0, height / 25400.0) + unitText;
    default:
        return wxString();
    }
}

wxString FormatPaperSizeLabel(const PDPageSizeData& entry, unsigned measureUnit, const wxString& unitText)
{
    return FormatPaperSize(entry.width, entry.height, measureUnit, unitText);
}

int FindPaperIndex(const std::vector<const PDPageSizeData*>& entries, const PDPlatformData& platform)
{
    const unsigned long tolerances[] = {0, PDConvertFactor(1UL, 1UL, 1000UL),
                                        PDConvertFactor(PDRound<unsigned long>(1058.3333333333333), 1000UL, 1000UL)};
    // Each pass runs over the whole list, so an earlier kind of match anywhere wins over a later
    // one: name, then the entry itself, then size with tolerances[0], [1] and [2] in turn. Null
    // entries are skipped, and -1 means no match.
    for (int pass = 1; pass <= 5; ++pass) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const PDPageSizeData* entry = entries[i];
            if (entry == nullptr)
                continue;
            bool found = false;
            if (pass == 1) {
                const wxString name = wxString::FromUTF8(NameOf(*entry));
                found = platform.IsPageSizeEqual(name.wc_str());
            } else if (pass == 2) {
                found = platform.IsPageSizeEqual(entry);
            } else {
                found = platform.IsPageSizeEqual(entry->width, entry->height, 1000, tolerances[pass - 3]);
            }
            if (found)
                return static_cast<int>(i);
        }
    }
    return -1;
}

bool TargetMatchesInSize(const PDPageSizeData& entry, const PDCoreData& record)
{
    const unsigned long widthScale = Denominator(sPDLCustomTargetPaperSizeWidth);
    const unsigned long heightScale = Denominator(sPDLCustomTargetPaperSizeHeight);
    // Both sides go to a common scale, the largest of 1000 and the two denominators, since entry
    // sizes are taken at 1000 and the record's at its range's denominator.
    unsigned long scale = 1000;
    if (widthScale > scale)
        scale = widthScale;
    if (heightScale > scale)
        scale = heightScale;
    return PDConvertFactor(static_cast<unsigned long>(entry.height), 1000UL, scale) ==
               PDConvertFactor(static_cast<unsigned long>(record.CustomTargetPaperSizeHeight.Get()), heightScale,
                               scale) &&
           PDConvertFactor(static_cast<unsigned long>(entry.width), 1000UL, scale) ==
               PDConvertFactor(static_cast<unsigned long>(record.CustomTargetPaperSizeWidth.Get()), widthScale, scale);
}

int ChooseTargetPaperItem(const std::vector<const PDPageSizeData*>& entries, int selection, const PDCoreData& record)
{
    const unsigned target = record.TargetPaperSize.value;
    // A target of 36 selects the custom branches below, which match on name and size instead of
    // page-size type.
    const bool custom = target == 36;
    const std::string name(record.TargetPaperSizeName.data,
                           strnlen(record.TargetPaperSizeName.data, sizeof record.TargetPaperSizeName.data));
    const unsigned mapped = PDTargetPaperSizeToPageSize(static_cast<ePDLTargetPaperSize>(target));
    auto matchesType = [&](const PDPageSizeData& e) { return e.pageSize == mapped; };
    auto matchesSize = [&](const PDPageSizeData& e) { return TargetMatchesInSize(e, record); };
    auto eitherNameEmpty = [&](const PDPageSizeData& e) { return NameOf(e).empty() || name.empty(); };

    // A valid current selection that already fits returns -1, which means keep it.
    if (selection >= 0 && static_cast<size_t>(selection) < entries.size() && entries[selection] != nullptr) {
        const PDPageSizeData& e = *entries[selection];
        bool keep;
        if (custom && IsCustom(e))
            keep = !eitherNameEmpty(e) ? NameOf(e) == name : matchesSize(e);
        else
            keep = (eitherNameEmpty(e) && matchesSize(e)) || (!custom && !IsCustom(e) && matchesType(e));
        if (keep)
            return -1;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const PDPageSizeData* e = entries[i];
        // Exact pass: a custom target needs a custom entry with the same name and size; otherwise
        // the mapped type must match, and a null entry fits only target 0.
        const bool fits = custom ? (e != nullptr && IsCustom(*e) && NameOf(*e) == name && matchesSize(*e))
                                 : ((e == nullptr && target == 0) || (e != nullptr && matchesType(*e)));
        if (fits)
            return static_cast<int>(i);
    }
    // Custom targets then accept a custom entry with a matching name or, when a name is empty, a
    // matching size.
    if (custom)
        for (size_t i = 0; i < entries.size(); ++i) {
            const PDPageSizeData* e = entries[i];
            if (e != nullptr && ((IsCustom(*e) && !eitherNameEmpty(*e) && NameOf(*e) == name) ||
                                 (eitherNameEmpty(*e) && matchesSize(*e))))
                return static_cast<int>(i);
        }
    // Last, any entry of the same size; failing that, position 0.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] != nullptr && matchesSize(*entries[i]))
            return static_cast<int>(i);
    return 0;
}

// Lists are equal only when their entries match in the same order.
bool SamePaperLists(const std::vector<PDPageSizeData>& a, const std::vector<PDPageSizeData>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const PDPageSizeData& x = a[i];
        const PDPageSizeData& y = b[i];
        // Field by field: the padding bytes hold nothing.
        if (x.fromEngine != y.fromEngine || x.pageSize != y.pageSize || x.height != y.height ||
            x.width != y.width || NameOf(x) != NameOf(y) || x.marginLeft != y.marginLeft ||
            x.marginRight != y.marginRight || x.marginTop != y.marginTop || x.marginBottom != y.marginBottom ||
            x.index != y.index)
            return false;
    }
    return true;
}
