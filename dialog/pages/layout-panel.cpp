#include "layout-panel.h"

#include <wx/stattext.h>

#include "binding-suggestion.h"
#include "collate-preview.h"
#include "feature-binding.h"
#include "final-page-size.h"
#include "fold-preview.h"
#include "print-preview.h"

wxIMPLEMENT_DYNAMIC_CLASS(LayoutPanel, Base4Panels);

namespace {

// Gutter and creep: 2540 record units a millimetre; a step is a hundredth
// of the shown unit.
const SpinFormat kGutterMetric{825, 100, 2, 2};
const SpinFormat kGutterInch{826, 100, 2, 2};
const SpinFormat kCreepMetric{589, 100, 2, 2};
const SpinFormat kCreepInch{591, 100, 2, 2};
const SpinFormat kZoom{377, 1, 0, 0};

}  // namespace

wxString LayoutPanel::GetPanelName() const
{
    static const wxString name("LAYOUT");
    return name;
}

void LayoutPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    orientationPanel_ = BindRadioPanelByName(*this, record.Orientation);
    layoutChoice_ = BindChoiceByName(*this, record.Layout);
    BindCheckBoxByName(*this, record.Duplex);
    targetPaperSizeChoice_ = BindChoiceByName(*this, record.TargetPaperSize);
    pageSizeChoice_ = BindChoiceByName(*this, record.PageSize);
    imposDirPanel_ = BindRadioPanelByName(*this, record.ImposDir);
    revSide2RRChoice_ = BindChoiceByName(*this, record.RevSide2RR);
    BindChoiceByName(*this, record.Binding);
    nUpCountChoice_ = BindChoiceByName(*this, record.NUpCount);
    BindLengthSpinByName(*this, record.Gutter, kGutterMetric, kGutterInch);
    BindLengthSpinByName(*this, record.Creep, kCreepMetric, kCreepInch);
    BindSpinByName(*this, record.Zoom, kZoom);
    BindCheckBoxByName(*this, record.ScaleToFit);
    BindCheckBoxByName(*this, record.FullBleed);

    if (wxWindow* preview = FindControlByName("LAYOUT_IMG_PREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel))) {
        FeatureFieldList fields;
        GetPrintPreviewFields(record, fields);
        GetPageGeometryFields(record, fields);
        ConnectLabelEvents<LayoutPanel>(preview, &LayoutPanel::OnPaintPrintPreview, nullptr);
        RefreshOnFieldChange(fields, preview);
    }
    wxWindow* fold = FindControlByName("LAYOUT_IMG_FOLD", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<LayoutPanel>(fold, &LayoutPanel::OnPaintFoldPreview, nullptr);
    RefreshOnFieldsOf(&GetFoldPreviewFields, fold);
    wxWindow* collate = FindControlByName("LAYOUT_IMG_COLLATE", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<LayoutPanel>(collate, &LayoutPanel::OnPaintCollatePreview, nullptr);
    RefreshOnFieldsOf(&GetCollatePreviewFields, collate);

    app->SetLocalizedLabel(FindControlByName("LAYOUT_GRP_LAYOUT", this, nullptr), 356);
    app->SetLocalizedLabel(FindControlByName("LAYOUT_GRP_PREVIEW", this, nullptr), 349);
    app->SetLocalizedLabel(FindControlByName("LAYOUT_LBL_IMPOSITIONANDFINISHING", this, nullptr), 350);
    app->SetLocalizedLabel(FindControlByName("LAYOUT_LBL_PRVCOLLATE", this, nullptr), 22);
    wxWindow* foldCaption =
        app->SetLocalizedLabel(FindControlByName("LAYOUT_LBL_PRVFOLD", this, wxCLASSINFO(wxStaticText)), 587);

    // After the bindings: on a Layout choice the binding sets Layout, then
    // the booklet finishing follows, then the binding side.
    const ControlHandler adjust = AsControlHandler(&LayoutPanel::AdjustBindingSide);
    if (layoutChoice_ != nullptr) {
        layoutChoice_->ConnectControlHandler(AsControlHandler(&LayoutPanel::ApplyBookletFinishing), nullptr, this);
        layoutChoice_->ConnectControlHandler(adjust, nullptr, this);
    }
    for (PDVRadioPanel* panel : {orientationPanel_, imposDirPanel_})
        if (panel != nullptr)
            panel->ConnectControlHandler(adjust, nullptr, this);
    for (PDVChoice* choice : {revSide2RRChoice_, pageSizeChoice_, targetPaperSizeChoice_, nUpCountChoice_})
        if (choice != nullptr)
            choice->ConnectControlHandler(adjust, nullptr, this);

    FeatureFieldList foldFields{&record.Stitch, &record.Trim, &record.Fold, &record.FoldDirection};
    wxWindowList foldWindows;
    for (wxWindow* window : {foldCaption, fold})
        if (window != nullptr)
            foldWindows.push_back(window);
    FollowFieldState(foldFields, foldWindows);

    for (const char* name : {"LAYOUT_BTN_CUSTOMPAGESIZE", "LAYOUT_BTN_CUSTOMTARGETPAPERSIZE"})
        if (wxWindow* button = FindControlByName(name, this, nullptr))
            button->Hide();
}

void LayoutPanel::ApplyBookletFinishing(wxEvent& event)
{
    event.Skip();
    PrinterDriverApp* app = GetApp();
    if (app == nullptr || app->GetCoreData().Layout.value != ePDLLayout_Booklet)
        return;
    // Each a set of its own: a value the options rule out is refused alone.
    SetFeatureValue<tCDFoldDirection>(*app, ePDLFoldDirection_Inside);
    SetFeatureValue<tCDFold>(*app, ePDLFold_MultiCenterFold);
    SetFeatureValue<tCDStitch>(*app, ePDLStitch_True);
    SetFeatureValue<tCDTrim>(*app, ePDLTrim_True);
}

void LayoutPanel::AdjustBindingSide(wxEvent& event)
{
    event.Skip();
    PrinterDriverApp* app = GetApp();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (app == nullptr || source == nullptr)
        return;
    // What changed, and the feature the new side must keep.
    enum Kept { KeptLayout, KeptRevSide, KeptFinalSize, KeptNUp, KeptOrientation, KeptImposDir };
    struct Source {
        wxWindow* control;
        uint32_t reason;
        Kept kept;
    };
    const Source sources[] = {
        {layoutChoice_, kSuggestForLayout, KeptLayout},
        {revSide2RRChoice_, kSuggestForImposition, KeptRevSide},
        {pageSizeChoice_, kSuggestForPaperSize, KeptFinalSize},
        {targetPaperSizeChoice_, kSuggestForPaperSize, KeptFinalSize},
        {nUpCountChoice_, kSuggestForNUp, KeptNUp},
        {orientationPanel_, kSuggestForOrientation, KeptOrientation},
        {imposDirPanel_, kSuggestForImposition, KeptImposDir},
    };
    const Source* found = nullptr;
    for (const Source& candidate : sources)
        if (candidate.control != nullptr && IsSameOrRadioPanelItem(candidate.control, source)) {
            found = &candidate;
            break;
        }
    if (found == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    const uint32_t side = GetSuggestedBinding(record, found->reason);
    if (side == kNoSuggestedBinding || side == record.Binding.value)
        return;
    // The trial works on a copy; only the final setter changes the record.
    PDCoreData trial = record;
    ConstrainedSet<tCDBinding>(trial, static_cast<ePDLBinding>(side), nullptr, &app->GetInstallableOptions(), 0);
    if (trial.Binding.value != side)
        return;
    bool kept = false;
    switch (found->kept) {
    case KeptLayout:
        kept = trial.Layout.value == record.Layout.value;
        break;
    case KeptRevSide:
        kept = trial.RevSide2RR.value == record.RevSide2RR.value;
        break;
    case KeptFinalSize:
        kept = PDGetFinalPageSize(trial).pageSize == PDGetFinalPageSize(record).pageSize;
        break;
    case KeptNUp:
        kept = trial.NUpCount.value == record.NUpCount.value;
        break;
    case KeptOrientation:
        kept = trial.Orientation.value == record.Orientation.value;
        break;
    case KeptImposDir:
        kept = trial.ImposDir.value == record.ImposDir.value;
        break;
    }
    if (kept)
        SetFeatureValue<tCDBinding>(*app, static_cast<ePDLBinding>(side));
}

void LayoutPanel::OnPaintPrintPreview(wxPaintEvent& event)
{
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return;
    PaintPreviewWithCaption(event, &GetPrintPreviewImage, app->GetCoreData(), wxALIGN_RIGHT | wxALIGN_BOTTOM,
                            app->GetPaperSizeLabel(nullptr, 0));
}

void LayoutPanel::OnPaintFoldPreview(wxPaintEvent& event)
{
    if (PrinterDriverApp* app = GetApp())
        PaintCenteredPreview(event, &GetFoldPreviewImage, app->GetCoreData());
}

void LayoutPanel::OnPaintCollatePreview(wxPaintEvent& event)
{
    if (PrinterDriverApp* app = GetApp())
        PaintCenteredPreview(event, &GetCollatePreviewImage, app->GetCoreData());
}
