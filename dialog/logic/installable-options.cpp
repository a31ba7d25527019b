/*
 * Holds the table of allowed option combinations and fits the installed options to it. A changed
 * option byte is kept, and when the full set matches no row, the row that keeps that byte and
 * matches most other columns is copied in. ApplyInstallableOptionsToCore then resets record
 * features whose values need a missing option and brings each tray's media into range. A
 * file-level search cursor records where the last forced fit settled, and the next search starts
 * just after it.
 */
#include "coding.h"
#include "feature-set.h"
#include "installed-options.h"
#include "record-defaults.h"

// Each row is expanded from the table file in TableColumns' column order.
const unsigned kPDOptionRows[kPDOptionRowCount][6] = {
#define PD_OPTION_ROW(row, finisher, trimmer, punch, zFold, postInserter, multiHole) \
    {finisher, trimmer, punch, zFold, postInserter, multiHole},
#include "installable-options-table.def"
#undef PD_OPTION_ROW
};

namespace {

// Set to the chosen row after a forced fit and to 0 after an exact match; PDSetOptionSearchCursor
// reduces its input modulo the row count, so 100 becomes 3.
unsigned searchCursor = 0;

// The six options of the table, in its column order.
unsigned char* TableColumns(PDInstallableOptions& o, unsigned column)
{
    // The large capacity tray is not a column, so fitting to the table never changes it.
    unsigned char* const columns[6] = {&o.finisher,  &o.trimmerUnit,  &o.punchUnit,
                                       &o.zFoldUnit, &o.postInserter, &o.multiHolePunch};
    return columns[column];
}

const PDCoreData& DefaultRecord()
{
    // Built once on first use and shared by every ResetWhenMissing call.
    static const PDCoreData defaults = [] {
        PDCoreData record;
        PDGetCoreDefaults(record);
        return record;
    }();
    return defaults;
}

// Sets feature T back to its default when its value needs a missing option.
template <typename T>
void ResetWhenMissing(const PDInstallableOptions& options, PDCoreData& record, ConstrainedDataList* changed)
{
    const auto value = PDFieldValue(PDFieldOf<T>(record));
    const auto defaultValue = PDFieldValue(PDFieldOf<T>(DefaultRecord()));
    // A value equal to the default is never reset; the default is set with null options, so for
    // features with an option test the refusal in ConstrainedSet is skipped.
    if (value != defaultValue && IsMissingOption<T>(value, options))
        ConstrainedSet<T>(record, defaultValue, changed, nullptr, 1);
}

// A tray medium of a tray that is not installed is fixed to "not set" (the
// choice count); otherwise a value beyond the choices becomes 0.
template <typename T>
void BringMediaIntoRange(PDCoreData& record, bool trayMissing, ConstrainedDataList* changed)
{
    const unsigned count = T::Descriptor().count;
    const unsigned value = PDFieldOf<T>(record).value;
    // Example with 5 choices: on a present tray value 7 becomes 0 and 3 stays; on a missing tray
    // the value becomes 5.
    const unsigned wanted = trayMissing ? count : (value >= count ? 0 : value);
    if (wanted != value)
        ConstrainedSet<T>(record, static_cast<typename T::tConstParameter>(wanted), changed, nullptr, 1);
}

template <typename... T>
bool AllBelowCount(const PDInstallableOptions& options)
{
    return ((T::Of(options) < T::Descriptor().count) && ...);
}
template <typename... T>
void ClampToCount(PDInstallableOptions& options)
{
    ((T::Of(options) = T::Of(options) < T::Descriptor().count ? T::Of(options) : 0), ...);
}

}  // namespace

unsigned PDGetOptionSearchCursor() { return searchCursor; }
void PDSetOptionSearchCursor(unsigned row) { searchCursor = row % kPDOptionRowCount; }

bool PDInstallableOptionsInRange(const PDInstallableOptions& options)
{
    return AllBelowCount<tCDFinisher, tCDTrimmUnit, tCDPunchUnit, tCDZFoldUnit, tCDMultiHolePunch, tCDLCT,
                         tCDPostInserter>(options);
}

bool PDClampInstallableOptions(PDInstallableOptions& options)
{
    // Range is checked before clamping, so the result tells whether anything was clamped.
    const bool inRange = PDInstallableOptionsInRange(options);
    ClampToCount<tCDFinisher, tCDTrimmUnit, tCDPunchUnit, tCDZFoldUnit, tCDMultiHolePunch, tCDLCT,
                 tCDPostInserter>(options);
    return inRange;
}

bool FitInstallableOptions(PDCoreData& record, PDInstallableOptions& options, const unsigned char* changedByte,
                           ConstrainedDataList* changed)
{
    // Finds the changed byte's column by address; null, the LCT byte or any other address leaves
    // -1, and then no row can become best.
    int changedColumn = -1;
    for (unsigned column = 0; column < 6; ++column)
        if (TableColumns(options, column) == changedByte)
            changedColumn = static_cast<int>(column);

    int best = -1;
    unsigned bestMatches = 0;
    bool allowed = false;
    // Every row once, starting after the cursor and ending with its own row.
    for (unsigned step = 1; step <= kPDOptionRowCount && !allowed; ++step) {
        // With the cursor at 96, step 1 visits row 0 and step 97 ends on row 96.
        const unsigned row = (searchCursor + step) % kPDOptionRowCount;
        unsigned matches = 0;
        for (unsigned column = 0; column < 6; ++column)
            matches += *TableColumns(options, column) == kPDOptionRows[row][column] ? 1 : 0;
        if (matches == 6) {
            allowed = true;
        } else if (changedColumn >= 0 && kPDOptionRows[row][changedColumn] == *changedByte &&
                   (best < 0 || matches > bestMatches)) {
            best = static_cast<int>(row);
            bestMatches = matches;
        }
    }
    // When no row matches fully and none keeps the changed byte, options and cursor are left
    // unchanged.
    if (allowed) {
        searchCursor = 0;
    } else if (best >= 0) {
        searchCursor = static_cast<unsigned>(best);
        for (unsigned column = 0; column < 6; ++column) {
            unsigned char* byte = TableColumns(options, column);
            const auto wanted = static_cast<unsigned char>(kPDOptionRows[best][column]);
            if (*byte == wanted)
                continue;
            // Each byte the copy changes is recorded by its address before it is overwritten.
            if (changed != nullptr)
                changed->push_back(ConstrainedData{PDOptionFieldId(*byte)});
            *byte = wanted;
        }
    }
    // The record is fitted in every case, even when no row could be chosen.
    return ApplyInstallableOptionsToCore(options, record, changed);
}

bool ApplyInstallableOptionsToCore(const PDInstallableOptions& options, PDCoreData& record,
                                   ConstrainedDataList* changed)
{
    ConstrainedDataList local;
    // A local list stands in when the caller wants no record, because the result is read from the
    // list's growth.
    ConstrainedDataList* list = changed != nullptr ? changed : &local;
    // Counting from the size on entry keeps entries the caller already recorded, such as option
    // bytes, out of the result.
    const size_t before = list->size();

    ResetWhenMissing<tCDInputSlot>(options, record, list);
    ResetWhenMissing<tCDStaple>(options, record, list);
    ResetWhenMissing<tCDPunch>(options, record, list);
    ResetWhenMissing<tCDFold>(options, record, list);
    ResetWhenMissing<tCDFoldDirection>(options, record, list);
    ResetWhenMissing<tCDStitch>(options, record, list);
    ResetWhenMissing<tCDTrim>(options, record, list);
    ResetWhenMissing<tCDDivideOutput>(options, record, list);
    ResetWhenMissing<tCDDivideOutputPages>(options, record, list);
    ResetWhenMissing<tCDOffset>(options, record, list);
    ResetWhenMissing<tCDMediaWeightAuto>(options, record, list);
    ResetWhenMissing<tCDOHP>(options, record, list);
    ResetWhenMissing<tCDFrontCoverTray>(options, record, list);
    ResetWhenMissing<tCDBackCoverTray>(options, record, list);
    ResetWhenMissing<tCDOutputBin>(options, record, list);
    ResetWhenMissing<tCDHeaderPage>(options, record, list);
    ResetWhenMissing<tCDPIFrontCoverTray>(options, record, list);
    ResetWhenMissing<tCDPIBackCoverTray>(options, record, list);
    ResetWhenMissing<tCDPIFrontSheets>(options, record, list);
    ResetWhenMissing<tCDPIBackSheets>(options, record, list);
    ResetWhenMissing<tCDTab1Tray>(options, record, list);
    ResetWhenMissing<tCDTab2Tray>(options, record, list);
    // Only the resets above decide the result; media range changes below do not.
    const bool nothingReset = list->size() == before;

    // Only the large capacity tray's presence comes from the options; the other trays are always
    // treated as present.
    const bool noLCT = options.largeCapacityTray == 0;
#define PD_TRAY_MEDIA(tray, missing)                                                \
    BringMediaIntoRange<tCDMediaType##tray>(record, missing, list);                \
    BringMediaIntoRange<tCDMediaWeight##tray>(record, missing, list);              \
    BringMediaIntoRange<tCDMediaColor##tray>(record, missing, list);               \
    BringMediaIntoRange<tCDMediaPrepunched##tray>(record, missing, list);
    PD_TRAY_MEDIA(Tray1, false)
    PD_TRAY_MEDIA(Tray2, false)
    PD_TRAY_MEDIA(Tray3, false)
    PD_TRAY_MEDIA(LCT, noLCT)
    PD_TRAY_MEDIA(MBT, false)
#undef PD_TRAY_MEDIA
    return nothingReset;
}
