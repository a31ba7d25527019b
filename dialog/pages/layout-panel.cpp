/*
 * Implements the Layout page. Initialize binds each control to its record field, connects the
 * shared previews and localized captions, and then chains extra handlers after the bindings. On a
 * Layout change, ApplyBookletFinishing sets four finishing values when the result is Booklet.
 * AdjustBindingSide then maps the control that fired to a suggestion reason and the feature to
 * keep, and passes them to FollowSuggestedBinding. The control pointers are kept as members so
 * that AdjustBindingSide can recognize the event's source.
 */
#include "layout-panel.h"

#include <wx/stattext.h>

#include "binding-side.h"
#include "binding-suggestion.h"
#include "feature-binding.h"
#include "job-previews.h"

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
    // The name is also the prefix of the page's control names, as in LAYOUT_GRP_LAYOUT.
    static const wxString name("LAYOUT");
    return name;
}

void LayoutPanel::Initialize(PrinterDriverApp* app)
{
    // The base runs first. Without an application nothing is bound, and every control pointer
    // stays null.
    Base4Panels::Initialize(app);
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    // A pointer stays null when the page lacks that control; the connections below and the source
    // table in AdjustBindingSide skip null pointers.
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

    ConnectJobPreviews(*this);

    app->SetLocalizedLabel(FindControlByName("LAYOUT_GRP_LAYOUT", this, nullptr), 356);
    app->SetLocalizedLabel(FindControlByName("LAYOUT_GRP_PREVIEW", this, nullptr), 349);
    SetTwoLineCaption(static_cast<wxStaticText*>(
                          FindControlByName("LAYOUT_LBL_IMPOSITIONANDFINISHING", this, wxCLASSINFO(wxStaticText))),
                      350);
    app->SetLocalizedLabel(FindControlByName("LAYOUT_LBL_PRVCOLLATE", this, nullptr), 22);
    app->SetLocalizedLabel(FindControlByName("LAYOUT_LBL_PRVFOLD", this, wxCLASSINFO(wxStaticText)), 587);

    // After the bindings: on a Layout choice the binding sets Layout, then
    // the booklet finishing follows, then the binding side.
    const ControlHandler adjust = AsControlHandler(&LayoutPanel::AdjustBindingSide);
    if (layoutChoice_ != nullptr) {
        layoutChoice_->ConnectControlHandler(AsControlHandler(&LayoutPanel::ApplyBookletFinishing), nullptr, this);
        layoutChoice_->ConnectControlHandler(adjust, nullptr, this);
    }
    // Events from these panels can come from their items; AdjustBindingSide maps an item back to
    // its panel.
    for (PDVRadioPanel* panel : {orientationPanel_, imposDirPanel_})
        if (panel != nullptr)
            panel->ConnectControlHandler(adjust, nullptr, this);
    for (PDVChoice* choice : {revSide2RRChoice_, pageSizeChoice_, targetPaperSizeChoice_, nUpCountChoice_})
        if (choice != nullptr)
            choice->ConnectControlHandler(adjust, nullptr, this);

    // The fold picture and its caption show and enable along with the fold group.
    FollowFoldGroup(*this, {"LAYOUT_LBL_PRVFOLD", "LAYOUT_IMG_FOLD"});

    // Both custom-size buttons are hidden whenever the page has them.
    for (const char* name : {"LAYOUT_BTN_CUSTOMPAGESIZE", "LAYOUT_BTN_CUSTOMTARGETPAPERSIZE"})
        if (wxWindow* button = FindControlByName(name, this, nullptr))
            button->Hide();
}

void LayoutPanel::ApplyBookletFinishing(wxEvent& event)
{
    // Skipping lets the event go on to the handlers connected after this one, so the binding-side
    // adjustment still runs.
    event.Skip();
    PrinterDriverApp* app = GetApp();
    // This reads the record after the binding's own handler has already set Layout, so it sees the
    // new choice.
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
    // An event whose object is not a window is ignored.
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (app == nullptr || source == nullptr)
        return;
    // What changed, and the feature the new side must keep.
    struct Source {
        wxWindow* control;
        uint32_t reason;
        KeptByBinding kept;
    };
    // The first matching row wins. Both paper-size choices share one reason and keep
    // FinalPageSize: a new TargetPaperSize gives kSuggestForPaperSize with
    // KeptByBinding::FinalPageSize.
    const Source sources[] = {
        {layoutChoice_, kSuggestForLayout, KeptByBinding::Layout},
        {revSide2RRChoice_, kSuggestForImposition, KeptByBinding::RevSide2RR},
        {pageSizeChoice_, kSuggestForPaperSize, KeptByBinding::FinalPageSize},
        {targetPaperSizeChoice_, kSuggestForPaperSize, KeptByBinding::FinalPageSize},
        {nUpCountChoice_, kSuggestForNUp, KeptByBinding::NUpCount},
        {orientationPanel_, kSuggestForOrientation, KeptByBinding::Orientation},
        {imposDirPanel_, kSuggestForImposition, KeptByBinding::ImposDir},
    };
    for (const Source& candidate : sources)
        if (candidate.control != nullptr && IsSameOrRadioPanelItem(candidate.control, source)) {
            FollowSuggestedBinding(*app, candidate.reason, candidate.kept);
            return;
        }
}
