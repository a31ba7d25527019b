/*
 * Maps each tray feature's values onto the engine tray numbering, reads one tray's four media
 * fields out of the settings record, and edits ordered lists of page runs. Input slot and PPS
 * source are cast straight across, header page shifts down past Off, tab trays shift up past Auto,
 * and the post-inserter covers map by name. Both run editors put each run they visit in order
 * (first <= last) before comparing pages.
 */
#include "tray.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

eEngineTray EngineTray(unsigned value)
{
    return static_cast<eEngineTray>(value);
}

template <typename Type, typename Weight, typename Color, typename Prepunched>
PDMediaData MediaOf(const Type& type, const Weight& weight, const Color& color,
                    const Prepunched& prepunched)
{
    return {type.value, weight.value, color.value, prepunched.value};
}

void PutInOrder(sEngineTrayChangeData& run)
{
    if (run.first > run.last)
        std::swap(run.first, run.last);
}

}  // namespace

eEngineTray PDConvertTray(ePDLInputSlot slot)
{
    return slot < ePDLInputSlot_Count ? EngineTray(slot) : eEngineTray_None;
}

eEngineTray PDConvertTray(ePDLPPSSource source)
{
    return source < ePDLPPSSource_Count ? EngineTray(source) : eEngineTray_None;
}

eEngineTray PDConvertTray(ePDLHeaderPage tray)
{
    // Off comes first, then Auto .. MBT in the input slot order.
    if (tray >= ePDLHeaderPage_Auto && tray <= ePDLHeaderPage_MBT)
        return EngineTray(tray - ePDLHeaderPage_Auto);
    return eEngineTray_None;
}

eEngineTray PDConvertTray(ePDLFrontCoverTray tray)
{
    if (tray >= ePDLFrontCoverTray_Tray1 && tray <= ePDLFrontCoverTray_MBT)
        return EngineTray(tray);
    return eEngineTray_None;
}

eEngineTray PDConvertTray(ePDLBackCoverTray tray)
{
    if (tray >= ePDLBackCoverTray_Tray1 && tray <= ePDLBackCoverTray_MBT)
        return EngineTray(tray);
    return eEngineTray_None;
}

eEngineTray PDConvertTray(ePDLPIFrontCoverTray tray)
{
    switch (tray) {
    case ePDLPIFrontCoverTray_PITray1: return eEngineTray_PITray1;
    case ePDLPIFrontCoverTray_PITray2: return eEngineTray_PITray2;
    default: return eEngineTray_None;
    }
}

eEngineTray PDConvertTray(ePDLPIBackCoverTray tray)
{
    switch (tray) {
    case ePDLPIBackCoverTray_PITray1: return eEngineTray_PITray1;
    case ePDLPIBackCoverTray_PITray2: return eEngineTray_PITray2;
    default: return eEngineTray_None;
    }
}

eEngineTray PDConvertTray(ePDLTab1Tray tray)
{
    // Tab paper cannot come from Auto: the choices start at Tray1.
    return tray < ePDLTab1Tray_Count ? EngineTray(tray + eEngineTray_Tray1) : eEngineTray_None;
}

eEngineTray PDConvertTray(ePDLTab2Tray tray)
{
    // Same shift as Tab1: choice 4, for example, gives 4 + 1 = 5, eEngineTray_MBT.
    return tray < ePDLTab2Tray_Count ? EngineTray(tray + eEngineTray_Tray1) : eEngineTray_None;
}

PDMediaData PDGetMediaData(ePDLInputSlot slot, const PDCoreData& core)
{
    switch (slot) {
    case ePDLInputSlot_Tray1:
        return MediaOf(core.MediaTypeTray1, core.MediaWeightTray1, core.MediaColorTray1,
                       core.MediaPrepunchedTray1);
    case ePDLInputSlot_Tray2:
        return MediaOf(core.MediaTypeTray2, core.MediaWeightTray2, core.MediaColorTray2,
                       core.MediaPrepunchedTray2);
    case ePDLInputSlot_Tray3:
        return MediaOf(core.MediaTypeTray3, core.MediaWeightTray3, core.MediaColorTray3,
                       core.MediaPrepunchedTray3);
    case ePDLInputSlot_LCT:
        return MediaOf(core.MediaTypeLCT, core.MediaWeightLCT, core.MediaColorLCT,
                       core.MediaPrepunchedLCT);
    case ePDLInputSlot_MBT:
        return MediaOf(core.MediaTypeMBT, core.MediaWeightMBT, core.MediaColorMBT,
                       core.MediaPrepunchedMBT);
    default:
        return MediaOf(core.MediaTypeAuto, core.MediaWeightAuto, core.MediaColorAuto,
                       core.MediaPrepunchedAuto);
    }
}

PDMediaData PDGetCurrentMediaData(const PDCoreData& core)
{
    // InputSlot.value is cast unchecked; an out-of-range value falls through to the Auto fields in
    // PDGetMediaData.
    return PDGetMediaData(static_cast<ePDLInputSlot>(core.InputSlot.value), core);
}

PDEngineTrayRuns::iterator SplitRange(PDEngineTrayRuns& runs, PDEngineTrayRuns::iterator at,
                                      unsigned long page)
{
    if (at == runs.end())
        return at;
    // The run is reordered in place, so the caller's vector changes even when no cut happens.
    PutInOrder(*at);
    const uint32_t cut = static_cast<uint32_t>(page);
    // A page equal to first, or beyond last, cuts nothing: run 1..10 stays whole for page 1 or 11,
    // while page 5 gives 1..4 and 5..10.
    if (!(at->first < cut && cut <= at->last))
        return at;
    sEngineTrayChangeData tail = *at;
    tail.first = cut;
    at->last = cut - 1;
    // The index is saved because insert may reallocate and invalidate at; the returned iterator is
    // rebuilt from it.
    const auto index = at - runs.begin();
    runs.insert(at + 1, tail);
    return runs.begin() + index;
}

void SeperateAndInsertRange(PDEngineTrayRuns& runs, unsigned long from, unsigned long to, bool flag)
{
    const uint32_t lo = std::min(static_cast<uint32_t>(from), static_cast<uint32_t>(to));
    const uint32_t hi = std::max(static_cast<uint32_t>(from), static_cast<uint32_t>(to));

    // Where the new run goes; the beginning unless a run containing hi is found.
    size_t insertAt = 0;
    size_t i = 0;
    while (i < runs.size()) {
        sEngineTrayChangeData& run = runs[i];
        PutInOrder(run);
        // A run starting after hi lies wholly after the new run and is stepped over.
        if (hi < run.first) {
            ++i;  // the run lies after the new one
            continue;
        }
        if (hi < run.last) {
            // The new run ends inside this one: keep the part before it, if
            // any, as a run of its own, and the part after it here.
            const uint32_t oldFirst = run.first;
            // Example: one run 1..9999 with lo 5 and hi 10 becomes 11..9999, a head 1..4 is
            // inserted before it, and the new run 5..10 goes between them at index 1.
            run.first = hi + 1;
            if (lo > oldFirst) {
                sEngineTrayChangeData head = run;
                head.first = oldFirst;
                head.last = lo - 1;
                runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), head);
                ++i;
            }
            insertAt = i;
            break;
        }
        // When the new run ends exactly where this one does, the run is trimmed to lo - 1 if it
        // starts earlier; otherwise it is replaced.
        if (hi == run.last) {
            if (lo > run.first) {
                run.last = lo - 1;
                insertAt = i + 1;
            } else {
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
                insertAt = i;
            }
            break;
        }
        // hi > last: the new run reaches past this one.
        if (lo > run.last) {
            // This run ends before lo, so it lies wholly before the new run.
            ++i;
        } else if (lo > run.first) {
            run.last = lo - 1;
            ++i;
        } else {
            // i is not advanced, since the next run has moved into slot i.
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));  // covered
        }
    }
    const sEngineTrayChangeData added = {0, lo, hi, static_cast<unsigned char>(flag ? 1 : 0)};
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(insertAt), added);
}
