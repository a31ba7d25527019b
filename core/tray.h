// Trays of the engine: every tray feature mapped onto one tray numbering,
// the media loaded in a tray, and the page runs that per-tray printing cuts.
#pragma once

#include <cstdint>
#include <vector>

#include "descriptors.h"
#include "record.h"

// The one tray numbering of the engine. Values 0 to 5 equal the ePDLInputSlot
// values.
enum eEngineTray : unsigned char {
    eEngineTray_Auto = 0,
    eEngineTray_Tray1 = 1,
    eEngineTray_Tray2 = 2,
    eEngineTray_Tray3 = 3,
    eEngineTray_LCT = 4,
    eEngineTray_MBT = 5,
    eEngineTray_PITray1 = 6,  // post-inserter tray 1
    eEngineTray_PITray2 = 7,  // post-inserter tray 2
    eEngineTray_None = 8,
};

// Each tray feature on the engine numbering; a value that names no tray
// (None, Off, or outside the feature's choices) gives eEngineTray_None.
eEngineTray PDConvertTray(ePDLInputSlot slot);
eEngineTray PDConvertTray(ePDLPPSSource source);
eEngineTray PDConvertTray(ePDLHeaderPage tray);
eEngineTray PDConvertTray(ePDLFrontCoverTray tray);
eEngineTray PDConvertTray(ePDLBackCoverTray tray);
eEngineTray PDConvertTray(ePDLPIFrontCoverTray tray);
eEngineTray PDConvertTray(ePDLPIBackCoverTray tray);
eEngineTray PDConvertTray(ePDLTab1Tray tray);
eEngineTray PDConvertTray(ePDLTab2Tray tray);

// The media loaded in one tray: the choice indexes of the tray's media
// features, in host byte order. A value equal to its feature's choice count
// (kPDMediaNotSet) means "not set".
struct PDMediaData {
    uint32_t type;
    uint32_t weight;
    uint32_t color;
    uint32_t prepunched;
};
static_assert(sizeof(PDMediaData) == 16, "four 32-bit words");
constexpr PDMediaData kPDMediaNotSet = {ePDLMediaTypeTray1_Count, ePDLMediaWeightTray1_Count,
                                        ePDLMediaColorTray1_Count, ePDLMediaPrepunchedTray1_Count};

// The media fields of a slot's tray: Tray1, Tray2, Tray3, LCT or MBT; the
// Auto fields for Auto and any other value. Bytes are widened unchanged.
PDMediaData PDGetMediaData(ePDLInputSlot slot, const PDCoreData& core);
// PDGetMediaData for the record's own InputSlot.
PDMediaData PDGetCurrentMediaData(const PDCoreData& core);

// One run of pages printed the same way.
struct sEngineTrayChangeData {
    unsigned char marker;  // the caller's; runs that SeperateAndInsertRange adds carry 0
    uint32_t first;        // first page
    uint32_t last;         // last page
    unsigned char flag;    // the caller's
};
typedef std::vector<sEngineTrayChangeData> PDEngineTrayRuns;

// Cuts the run at `at` before page: when first < page <= last (after putting
// the run's pages in order) it becomes [first, page - 1] followed by a copy
// [page, last] with the same marker and flag. Returns the run at the
// position of `at` (valid after the insertion); `at` unchanged at the end of
// runs or when page does not cut the run.
PDEngineTrayRuns::iterator SplitRange(PDEngineTrayRuns& runs, PDEngineTrayRuns::iterator at,
                                      unsigned long page);

// Gives the pages min(from, to) to max(from, to) a run of their own, marker
// 0 and the given flag, cutting or removing the runs it overlaps. Written
// for runs that are ordered, without gaps and span every page asked for
// (the caller starts from one run over pages 1 to 9999).
void SeperateAndInsertRange(PDEngineTrayRuns& runs, unsigned long from, unsigned long to,
                            bool flag);
