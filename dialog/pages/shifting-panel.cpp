/*
 * Binds the Image Shift page's controls to the core record: shift type, front/back flag, print
 * position and four shift lengths, shown in metric or inch formats. It then localizes five
 * captions. Two preview panels are painted by this page from the record, and each is registered to
 * refresh when the fields listed by its preview's field function change.
 */
#include "shifting-panel.h"

#include "feature-binding.h"
#include "print-position-preview.h"
#include "shifting-preview.h"

wxIMPLEMENT_DYNAMIC_CLASS(ShiftingPanel, Base4Panels);

namespace {

// The shifts: 2540 record units a millimetre, shown to a tenth of a
// millimetre or a hundredth of an inch.
const SpinFormat kShiftMetric{588, 10, 1, 1};
// The inch format divides by 100 where the metric one divides by 10, and shows two places instead
// of one.
const SpinFormat kShiftInch{590, 100, 2, 2};

}  // namespace

wxString ShiftingPanel::GetPanelName() const
{
    static const wxString name("SHIFTING");
    return name;
}

void ShiftingPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    BindRadioPanelByName(*this, record.ImageShiftType);
    BindCheckBoxByName(*this, record.ShiftFrontBack);
    BindRadioPanelByName(*this, record.PrintPosition);
    // Front and back, horizontal and vertical, all four lengths share the same pair of formats.
    BindLengthSpinByName(*this, record.HorizontalShift, kShiftMetric, kShiftInch);
    BindLengthSpinByName(*this, record.VerticalShift, kShiftMetric, kShiftInch);
    BindLengthSpinByName(*this, record.HorizontalShiftBack, kShiftMetric, kShiftInch);
    BindLengthSpinByName(*this, record.VerticalShiftBack, kShiftMetric, kShiftInch);

    app->SetLocalizedLabel(FindControlByName("SHIFTING_GRP_IMAGESHIFT", this, nullptr), 329);
    app->SetLocalizedLabel(FindControlByName("SHIFTING_GRP_PRINTPOSITION", this, nullptr), 614);
    app->SetLocalizedLabel(FindControlByName("SHIFTING_GRP_PREVIEW", this, nullptr), 349);
    app->SetLocalizedLabel(FindControlByName("SHIFTING_LBL_PRVSHIFTING", this, nullptr), 613);
    app->SetLocalizedLabel(FindControlByName("SHIFTING_LBL_PRVPRINTPOSITION", this, nullptr), 614);

    // The preview window is looked up with a PDVParentDrawnPanel class filter. Its paint event
    // comes to this page, and it carries no click handler.
    wxWindow* shifting = FindControlByName("SHIFTING_IMG_PREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<ShiftingPanel>(shifting, &ShiftingPanel::OnPaintShiftingPreview, nullptr);
    // The shifting preview repaints whenever any field listed by GetShiftingPreviewFields changes.
    RefreshOnFieldsOf(&GetShiftingPreviewFields, shifting);
    wxWindow* position = FindControlByName("SHIFTING_IMG_PRINTPOSITION", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<ShiftingPanel>(position, &ShiftingPanel::OnPaintPrintPositionPreview, nullptr);
    RefreshOnFieldsOf(&GetPrintPositionPreviewFields, position);
}

void ShiftingPanel::OnPaintShiftingPreview(wxPaintEvent& event)
{
    // Without an application nothing is drawn. Both previews paint with a 0 argument and an empty
    // caption.
    if (PrinterDriverApp* app = GetApp())
        PaintPreviewWithCaption(event, &GetShiftingPreviewImage, app->GetCoreData(), 0, wxString());
}

void ShiftingPanel::OnPaintPrintPositionPreview(wxPaintEvent& event)
{
    if (PrinterDriverApp* app = GetApp())
        PaintPreviewWithCaption(event, &GetPrintPositionPreviewImage, app->GetCoreData(), 0, wxString());
}
