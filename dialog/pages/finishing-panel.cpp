#include "finishing-panel.h"

#include <wx/stattext.h>

#include "catalog-sync.h"
#include "collate-preview.h"
#include "feature-binding.h"
#include "fold-preview.h"
#include "print-preview.h"

wxIMPLEMENT_DYNAMIC_CLASS(FinishingPanel, Base4Panels);

namespace {

// Whole sections, no unit caption.
const SpinFormat kSectionSize{SpinFormat::kNoUnitText, 1, 0, 0};

// The page's own captions and their text ids.
struct Caption {
    const char* name;
    unsigned textId;
};
const Caption kCaptions[] = {
    {"FINISHING_GRP_FOLD", 46},
    {"FINISHING_GRP_FINISHING", 348},
    {"FINISHING_GRP_PREVIEW", 349},
    {"FINISHING_LBL_IMPOSITIONANDFINISHING", 350},
    {"FINISHING_LBL_PRVCOLLATE", 22},
    {"FINISHING_LBL_HALFFOLDEXTRA", 73},
    {"FINISHING_LBL_PRVFOLD", 587},
};

}  // namespace

wxString FinishingPanel::GetPanelName() const
{
    static const wxString name("FINISHING");
    return name;
}

void FinishingPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    BindChoiceByName(*this, record.InputSlot);
    BindChoiceByName(*this, record.OutputBin);
    BindChoiceByName(*this, record.Binding);
    BindChoiceByName(*this, record.Staple);
    BindChoiceByName(*this, record.Punch);
    BindChoiceByName(*this, record.Fold);
    BindCheckBoxByName(*this, record.Stitch);
    BindCheckBoxByName(*this, record.Trim);
    BindRadioPanelByName(*this, record.FoldDirection);
    BindCheckBoxByName(*this, record.FaceUp);
    BindCheckBoxByName(*this, record.Nto1);
    BindRadioPanelByName(*this, record.Collate);
    BindCheckBoxByName(*this, record.DivideOutput);
    BindSpinByName(*this, record.DivideOutputPages, kSectionSize);
    BindCheckBoxByName(*this, record.Offset);
    if (PDVChoice* paperName = BindChoiceByName(*this, record.InputSlotPaperName))
        BindPaperNameChoice(app, paperName, &record.InputSlotPaperName, &sPDLInputSlotPaperName,
                            record.InputSlotPaperName.text());

    wxWindow* preview = FindControlByName("FINISHING_IMG_PREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel));
    if (preview != nullptr) {
        FeatureFieldList fields;
        GetPrintPreviewFields(record, fields);
        GetPageGeometryFields(record, fields);
        ConnectLabelEvents<FinishingPanel>(preview, &FinishingPanel::OnPaintPrintPreview, nullptr);
        RefreshOnFieldChange(fields, preview);
    }
    wxWindow* fold = FindControlByName("FINISHING_IMG_FOLD", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<FinishingPanel>(fold, &FinishingPanel::OnPaintFoldPreview, nullptr);
    RefreshOnFieldsOf(&GetFoldPreviewFields, fold);
    wxWindow* collate = FindControlByName("FINISHING_IMG_COLLATE", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<FinishingPanel>(collate, &FinishingPanel::OnPaintCollatePreview, nullptr);
    RefreshOnFieldsOf(&GetCollatePreviewFields, collate);

    for (const Caption& caption : kCaptions)
        app->SetLocalizedLabel(FindControlByName(caption.name, this, nullptr), caption.textId);

    // The multi half fold details belong to stitch and trim alone; the fold
    // box, its picture and the picture's caption to the whole fold group.
    if (wxWindow* details = FindControlByName("FINISHING_LBL_HALFFOLDEXTRA", this, nullptr))
        FollowFieldState(FeatureFieldList{&record.Stitch, &record.Trim}, details);
    wxWindowList foldWindows;
    for (const char* name : {"FINISHING_GRP_FOLD", "FINISHING_LBL_PRVFOLD", "FINISHING_IMG_FOLD"})
        if (wxWindow* window = FindControlByName(name, this, nullptr))
            foldWindows.push_back(window);
    FollowFieldState(FeatureFieldList{&record.Stitch, &record.Trim, &record.Fold, &record.FoldDirection},
                     foldWindows);
}

void FinishingPanel::OnPaintPrintPreview(wxPaintEvent& event)
{
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return;
    PaintPreviewWithCaption(event, &GetPrintPreviewImage, app->GetCoreData(), wxALIGN_RIGHT | wxALIGN_BOTTOM,
                            app->GetPaperSizeLabel(nullptr, 0));
}

void FinishingPanel::OnPaintFoldPreview(wxPaintEvent& event)
{
    if (PrinterDriverApp* app = GetApp())
        PaintCenteredPreview(event, &GetFoldPreviewImage, app->GetCoreData());
}

void FinishingPanel::OnPaintCollatePreview(wxPaintEvent& event)
{
    if (PrinterDriverApp* app = GetApp())
        PaintCenteredPreview(event, &GetCollatePreviewImage, app->GetCoreData());
}
