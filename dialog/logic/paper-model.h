// What the paper-size choices decide without a window: the order of the
// paper list, the size label of a paper, which item shows the print
// dialog's paper, and which item shows the record's target paper.
#pragma once

#include <wx/string.h>

#include <vector>

#include "platform-paper.h"
#include "record.h"

// The paper list's order: standard papers, then the printer's custom
// papers, then the user's, each by name.
bool ComparePaperEntries(const PDPageSizeData& a, const PDPageSizeData& b);

// "21.0x29.7 " + unitText for the unit 0 (centimetres), "8.27x11.69 " +
// unitText for 1 (inches), empty for any other unit; sizes in micrometres.
wxString FormatPaperSize(uint32_t width, uint32_t height, unsigned measureUnit, const wxString& unitText);
wxString FormatPaperSizeLabel(const PDPageSizeData& entry, unsigned measureUnit, const wxString& unitText);

// The index of the first entry (null entries never match) that matches the
// print dialog's paper, in five passes: by name, by paper, by exact size,
// within 1 mm, within 1.058 mm; -1 when none.
int FindPaperIndex(const std::vector<const PDPageSizeData*>& entries, const PDPlatformData& platform);

// Whether the entry's sizes equal the record's custom target sizes at the
// common scale of both.
bool TargetMatchesInSize(const PDPageSizeData& entry, const PDCoreData& record);

// The item of the target-paper choice that shows the record's target paper
// (entries[0] is the null first item): -1 to keep the current selection.
int ChooseTargetPaperItem(const std::vector<const PDPageSizeData*>& entries, int selection,
                          const PDCoreData& record);

// Two paper lists hold the same papers in the same order (byte for byte).
bool SamePaperLists(const std::vector<PDPageSizeData>& a, const std::vector<PDPageSizeData>& b);
