// The setters of the paper size, the custom size, the full-bleed flag, some
// Auto tray media, the lengths, counts and passwords that only store, the
// tab fonts and the print position.
#include "constraint-engine-private.h"
#include "paper.h"

namespace {

// The record's PageSize is a standard size that is not wide.
bool PageSizeIsStandardNotWide(const PDRuleContext& ctx)
{
    const auto page = static_cast<ePDLPageSize>(ctx.record.PageSize.value);
    return page != ePDLPageSize_Custom && !PDIsWidePaper(page);
}

// The record's TargetPaperSize is a wide size.
bool TargetPaperSizeIsWide(const PDRuleContext& ctx)
{
    return PDIsWidePaper(
        PDTargetPaperSizeToPageSize(static_cast<ePDLTargetPaperSize>(ctx.record.TargetPaperSize.value)));
}

#include "constraint-rule-macros.h"
#include "constraint-engine-simple.def"

}  // namespace

PD_DEFINE_SETTER(PageSize)
PD_DEFINE_SETTER(TargetPaperSize)
PD_DEFINE_SETTER(CustomPageSizeWidth)
PD_DEFINE_SETTER(CustomPageSizeHeight)
PD_DEFINE_SETTER(PageSizeType)
PD_DEFINE_SETTER(PageSizeName)
PD_DEFINE_SETTER(FullBleed)
PD_DEFINE_SETTER(MediaColorAuto)
PD_DEFINE_SETTER(MediaPrepunchedAuto)
PD_DEFINE_SETTER(Gutter)
PD_DEFINE_SETTER(Creep)
PD_DEFINE_SETTER(HorizontalShiftBack)
PD_DEFINE_SETTER(VerticalShiftBack)
PD_DEFINE_SETTER(PIFrontSheets)
PD_DEFINE_SETTER(PIBackSheets)
PD_DEFINE_SETTER(SetNumberingStartingNumber)
PD_DEFINE_SETTER(DivideOutputPages)
PD_DEFINE_SETTER(UserAuthentificationPassword)
PD_DEFINE_SETTER(AccountTrackPassword)
PD_DEFINE_SETTER(WaitModePassword)
PD_DEFINE_SETTER(Tab1FontName)
PD_DEFINE_SETTER(Tab2FontName)
PD_DEFINE_SETTER(Tab1Orientation)
PD_DEFINE_SETTER(Tab2Orientation)
PD_DEFINE_SETTER(PrintPosition)
