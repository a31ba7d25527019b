// The checks that decide whether a record's settings allow a feature: the
// general preconditions of per-page settings and of tab paper, the printer's
// paper-size and media constraint lists with their tests, the trial
// evaluations of another binding side and target paper size, and the four
// shared checks that setters run after their store.
//
// The sheet a test looks at is always the record's final sheet
// (PDGetFinalPageSize). The tests and trial evaluations never change the
// record they are given; trial copies live on the heap for the length of the
// call.
#pragma once

#include "constraint-engine.h"
#include "final-page-size.h"
#include "record.h"
#include "tray.h"

// Per-page settings (page-specific trays and forms, tab pages) need sorted
// output and no transparency interleaving: Collate is Sort and OHP is None.
bool ArePerPageSettingsGenerallyAllowed(const PDCoreData& record);

// Tab paper needs per-page settings and no finishing a tab sheet cannot take:
// Punch None, Stitch and Trim False, Fold neither MultiLetterFold nor
// MultiCenterFold.
bool AreTabsGenerallyAllowed(const PDCoreData& record);

// ---------------------------------------------------------------- lists

// The paper-size constraint lists: the sheets that a paper path or finishing
// unit refuses (constraint-paper-lists.def). A value above 17 has no list.
enum ePaperSizeConstraintListType : unsigned {
    ePaperSizeConstraintList_Duplex = 0,           // Duplex True
    ePaperSizeConstraintList_OneStaple = 1,        // Staple 1StapleLeft, 1StapleRight, 1Staple
    ePaperSizeConstraintList_TwoStaples = 2,       // Staple 2Staple
    ePaperSizeConstraintList_Punch2Holes = 3,      // Punch 2holes
    ePaperSizeConstraintList_GBCPunch = 4,         // Punch GBCStreampunch
    ePaperSizeConstraintList_Offset = 5,           // Offset True
    ePaperSizeConstraintList_ZFold = 6,            // Fold ZFold1, ZFold2
    ePaperSizeConstraintList_MultiLetterFold = 7,  // Fold MultiLetterFold
    ePaperSizeConstraintList_MultiCenterFold = 8,  // Fold MultiCenterFold, Trim True, Stitch True
    ePaperSizeConstraintList_PrintPosition = 9,    // PrintPosition Middle, Right
    ePaperSizeConstraintList_TrayAuto = 10,        // InputSlot Auto
    ePaperSizeConstraintList_Punch3Holes = 11,     // Punch 3holes
    ePaperSizeConstraintList_Punch4Holes = 12,     // Punch 4holes
    ePaperSizeConstraintList_LCT260 = 13,          // InputSlot LCT, CT-260 unit
    ePaperSizeConstraintList_LCT270 = 14,          // InputSlot LCT, CT-270 unit
    ePaperSizeConstraintList_PITray1 = 15,         // post-inserter tray 1
    ePaperSizeConstraintList_PITray2 = 16,         // post-inserter tray 2
    ePaperSizeConstraintList_Trays = 17,           // InputSlot Tray1, Tray2, Tray3
    ePaperSizeConstraintList_Count = 18,
};

// The media constraint lists: the media a finishing feature refuses
// (constraint-media-lists.def). A value above 7 has no list.
enum eMediaDataConstraintListType : unsigned {
    eMediaDataConstraintList_Staple = 0,           // any stapling
    eMediaDataConstraintList_Punch = 1,            // 2, 3 or 4 holes
    eMediaDataConstraintList_GBCPunch = 2,         // GBC punching
    eMediaDataConstraintList_GroupOffset = 3,      // Collate Group, Offset True
    eMediaDataConstraintList_ZFold = 4,            // z-fold
    eMediaDataConstraintList_MultiLetterFold = 5,  // multi-letter fold
    eMediaDataConstraintList_MultiCenterFold = 6,  // multi-centre fold, stitching, trimming
    eMediaDataConstraintList_StaplerMain = 7,      // OutputBin StaplerMain
    eMediaDataConstraintList_Count = 8,
};

// The candidates of GetBestMatchingTargetPaperSize.
enum eBestSizeFlags : unsigned {
    eBestSizeFlags_Office = 0,    // Letter and A4
    eBestSizeFlags_Standard = 1,  // Letter, Tabloid, A4, A3
    eBestSizeFlags_Wide = 2,      // the wide sizes
    eBestSizeFlags_Tab = 3,       // the tab sizes
};

// One entry of a paper-size list: six unsigned 32-bit words; size 0 ends a
// list.
struct PDPaperSizeConstraint {
    uint32_t size;       // ePDLTargetPaperSize: 1 to 35 standard, 36 custom
    uint32_t direction;  // refused in every direction (0) or only in 1 or 2
    uint32_t minWidth;   // micrometres; words 3 to 6 are read for the custom size only
    uint32_t minHeight;
    uint32_t maxWidth;
    uint32_t maxHeight;
};
// The list of a type; null for a type without list.
const PDPaperSizeConstraint* PDGetPaperSizeConstraintList(ePaperSizeConstraintListType list);

// One entry of a media list, in the numbering of PDMediaData; a component
// equal to its not-set value (type 6, weight 12, colour 7, prepunched 2)
// matches nothing. The entry with all four not set ends a list.
typedef PDMediaData PDMediaConstraint;
const PDMediaConstraint* PDGetMediaConstraintList(eMediaDataConstraintListType list);

// ---------------------------------------------------------------- tests

// Whether the list allows the sheet: a size the list does not name is
// allowed; a named standard size is refused in every direction or only in
// the named one (a sheet of direction 0 passes a one-direction entry); the
// custom size passes only the entry's box (all lists of this printer have an
// empty box, so they refuse it).
bool IsPageSizeAllowed(const PDFinalPageSize& sheet, ePaperSizeConstraintListType list);

// Whether the list allows the media: an entry refuses every media that has
// the entry's value in one component, whatever the others are. All four
// components not set: allowed.
bool IsMediaDataAllowed(const PDMediaData& media, eMediaDataConstraintListType list);

// Whether field is PageSize, TargetPaperSize, Orientation or one of the four
// custom size fields of record.
bool IsLikePageSize(const PDCoreData& record, const CDTrait& field);

// Trial: whether taking binding on a copy of record (through the binding
// setter with all its rules) changes nothing but Binding, and the copy's
// final sheet then passes the list.
bool IsBindingAllowed(ePDLBinding binding, const PDCoreData& record, ePaperSizeConstraintListType list);

// The first of Auto and the candidates of flags whose final sheet (the
// record's page on that target) passes the list, as it is or, when the
// initiator is not Binding, with the other binding side tried on a copy; the
// first candidate when none passes; Auto for flags above 3.
ePDLTargetPaperSize GetBestMatchingTargetPaperSize(const PDCoreData& record, eBestSizeFlags flags,
                                                   ePaperSizeConstraintListType list, const CDTrait& initiator);

// ---------------------------------------------------------------- checks

// After the store of PageSize, TargetPaperSize, CustomPageSizeWidth,
// Orientation, Layout and NUpCount (keepBinding false) and of Binding
// (keepBinding true): each finishing, tray and print position whose list
// refuses the final sheet moves the binding side (unless keepBinding or the
// initiator is Binding) or falls back (unless it is the initiator).
void CheckPageSizeConstraints(bool keepBinding, PDCoreData& record, const CDTrait& initiator,
                              ConstrainedDataList* changed, const PDInstallableOptions* options);

// After a change of the tray or of its media: each finishing whose media list
// refuses the media of the selected tray moves the input slot to Auto (when
// the Auto media passes and the initiator is not InputSlot) or is reset.
void CheckMediaDataConstraints(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                               const PDInstallableOptions* options);

// FullBleed follows the margin hint of PageSize on TargetPaperSize, unless
// FullBleed is the initiator.
void CheckFullBleedConstraints(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                               const PDInstallableOptions* options);

// A tab whose font cannot print vertical text and whose orientation is
// Vertical: the font becomes GetValidVerticalFont() when the orientation is
// the initiator, else the orientation becomes Normal. Tab 1, then tab 2.
void CheckTabFontConstraint(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                            const PDInstallableOptions* options);
