/*
 * Sets up the Cover page. Each control is bound by its feature's name, and the two cover paper
 * choices also receive their paper-name lists. The two preview panels paint from the current
 * record and are refreshed when a field their pictures use changes. Initialize binds the controls
 * before connecting the previews; without an application only the base setup runs.
 */
#include "cover-panel.h"

#include "catalog-sync.h"
#include "cover-preview.h"
#include "feature-binding.h"
#include "ohp-preview.h"

wxIMPLEMENT_DYNAMIC_CLASS(CoverPanel, Base4Panels);

namespace {

// Whole sheets, "Sheets" beside the spin.
const SpinFormat kSheets{404, 1, 0, 0};

// Group boxes and preview titles that take localized texts in place of the description's labels;
// the transparency group and its preview title share one text.
const PageCaption kCaptions[] = {
    {"COVER_GRP_COVER", 321},     {"COVER_GRP_PREVIEW", 349},      {"COVER_GRP_FRONTCOVER", 399},
    {"COVER_GRP_BACKCOVER", 400}, {"COVER_LBL_COVERPREVIEW", 415}, {"COVER_GRP_OHP", 585},
    {"COVER_LBL_OHPPREVIEW", 585},
};

}  // namespace

wxString CoverPanel::GetPanelName() const
{
    static const wxString name("COVER");
    return name;
}

void CoverPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // Without an app there is no record to bind, so the page keeps its description's defaults.
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    BindChoiceByName(*this, record.HeaderPage);
    BindChoiceByName(*this, record.PIFrontCoverTray);
    BindSpinByName(*this, record.PIFrontSheets, kSheets);
    BindChoiceByName(*this, record.FrontCoverTray);
    BindCheckBoxByName(*this, record.FrontCoverPrinted);
    PDVChoice* frontPaper = BindChoiceByName(*this, record.FrontCoverPaperName);
    BindChoiceByName(*this, record.BackCoverTray);
    BindCheckBoxByName(*this, record.BackCoverPrinted);
    PDVChoice* backPaper = BindChoiceByName(*this, record.BackCoverPaperName);
    BindChoiceByName(*this, record.PIBackCoverTray);
    BindSpinByName(*this, record.PIBackSheets, kSheets);
    BindChoiceByName(*this, record.OHP);
    BindCheckBoxByName(*this, record.OHPPrinted);

    // Each cover paper choice is tied to its own record field and descriptor, and is given the
    // record's current name.
    BindPaperNameChoice(app, frontPaper, &record.FrontCoverPaperName, &sPDLFrontCoverPaperName,
                        record.FrontCoverPaperName.text());
    BindPaperNameChoice(app, backPaper, &record.BackCoverPaperName, &sPDLBackCoverPaperName,
                        record.BackCoverPaperName.text());

    // The paper names and the header page take no part in the pictures.
    wxWindow* cover = FindControlByName("COVER_IMG_COVERPREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<CoverPanel>(cover, &CoverPanel::OnPaintCoverPreview, nullptr);
    // The cover preview repaints whenever a field in its preview field list changes; the
    // transparency preview is handled the same way below.
    RefreshOnFieldsOf(&GetCoverPreviewFields, cover);
    wxWindow* ohp = FindControlByName("COVER_IMG_OHPPREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<CoverPanel>(ohp, &CoverPanel::OnPaintOHPPreview, nullptr);
    RefreshOnFieldsOf(&GetOHPPreviewFields, ohp);

    LocalizePageCaptions(*this, kCaptions);
}

void CoverPanel::OnPaintCoverPreview(wxPaintEvent& event)
{
    // Each preview is drawn centred from the current record and stays blank once the page has no
    // application.
    if (PrinterDriverApp* app = GetApp())
        PaintCenteredPreview(event, &GetCoverPreviewImage, app->GetCoreData());
}

void CoverPanel::OnPaintOHPPreview(wxPaintEvent& event)
{
    if (PrinterDriverApp* app = GetApp())
        PaintCenteredPreview(event, &GetOHPPreviewImage, app->GetCoreData());
}
