/*
 * The Generic page binds page size, orientation, input slot, staple and punch to the record, and
 * keeps three quick-print buttons (simplex, duplex, booklet) whose faces preview the record as
 * each preset would leave it. ApplyPreset serves three uses, chosen by which pointers it gets: it
 * writes a preset into a record copy to draw a face, into the application when a button is pressed
 * (the dialog is then accepted), or tests whether a record already matches, to mark a button.
 * DrawPresetButtons runs when a print-preview or page-geometry field changes, at each showing and
 * on button resizes, and redraws only faces whose area, preview key or badge changed. A change of
 * paper size or orientation makes the binding side follow its suggestion.
 */
#include "generic-panel.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "binding-side.h"
#include "binding-suggestion.h"
#include "bitmap-button.h"
#include "feature-binding.h"
#include "print-preview.h"

wxIMPLEMENT_DYNAMIC_CLASS(GenericPanel, Base4Panels);

namespace {

// The quick-print buttons and their captions, in preset order.
struct PresetButtonRow {
    const char* name;
    unsigned textId;
};
// Indexed by Preset, so the rows must stay in the order Simplex, Duplex, Booklet; textId is the
// number handed to SetLocalizedLabel for the caption.
const PresetButtonRow kPresetButtons[GenericPanel::PresetCount] = {
    {"GENERIC_BTN_SIMPLEX", 353},
    {"GENERIC_BTN_DUPLEX", 354},
    {"GENERIC_BTN_BOOKLET", 355},
};

// The badge corner of a button face: bottom right.
constexpr unsigned kBadgeBottomRight = wxALIGN_RIGHT | wxALIGN_BOTTOM;

// What the dialog's OK does: validate, take the data, end with OK.
void AcceptDialog(wxWindow* page)
{
    // The cast gives null when the top-level parent is no dialog. The checks short-circuit, so
    // data is taken only after validation passes, and the dialog ends only when it is modal and
    // both steps succeed.
    auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(page));
    if (dialog != nullptr && dialog->IsModal() && dialog->Validate() && dialog->TransferDataFromWindow())
        dialog->EndModal(wxID_OK);
}

// A window being deleted counts as absent, so buttons in teardown are neither drawn, marked nor
// enabled.
bool Live(const wxWindow* window)
{
    return window != nullptr && !window->IsBeingDeleted();
}

// One step of a preset: the value goes to record through the engine (unless
// it needs a missing option) and to the application through its setter
// (which refuses such a value itself).
template <typename T>
void Step(PDCoreData* record, PrinterDriverApp* app, const PDInstallableOptions& options,
          typename T::tConstParameter value)
{
    // Either target may be null; ApplyPreset passes one at a time. The record path goes through
    // the engine, which may adjust other fields to keep the record consistent.
    if (record != nullptr && !IsMissingOption<T>(value, options))
        ConstrainedSet<T>(*record, value, nullptr, &options, 0);
    if (app != nullptr)
        SetFeatureValue<T>(*app, value);
}

// A value the installed options rule out is not asked of the record.
template <typename T>
bool Holds(const PDCoreData& record, const PDInstallableOptions& options, typename T::tConstParameter value)
{
    // A missing option counts as held, so a printer without the feature still matches the preset.
    return IsMissingOption<T>(value, options) || PDFieldOf<T>(record).value == value;
}

// The booklet's binding side, when it has one and the record differs.
void StepBookletBinding(PDCoreData& record, PrinterDriverApp* app, const PDInstallableOptions& options, bool viaApp)
{
    // Returns early when there is no suggestion or the record already has it, so nothing is set
    // needlessly.
    const uint32_t side = GetSuggestedBinding(record, kSuggestForLayout);
    if (side == kNoSuggestedBinding || side == record.Binding.value)
        return;
    if (viaApp)
        SetFeatureValue<tCDBinding>(*app, static_cast<ePDLBinding>(side));
    else
        ConstrainedSet<tCDBinding>(record, static_cast<ePDLBinding>(side), nullptr, &options, 0);
}

void StepPlain(PDCoreData* record, PrinterDriverApp* app, const PDInstallableOptions& options, bool duplex)
{
    Step<tCDDuplex>(record, app, options, duplex ? ePDLDuplex_True : ePDLDuplex_False);
    Step<tCDFold>(record, app, options, ePDLFold_None);
    Step<tCDLayout>(record, app, options, ePDLLayout_None);
    Step<tCDNUpCount>(record, app, options, ePDLNUpCount_1);
}

bool MatchesPlain(const PDCoreData& test, bool duplex)
{
    // A plain preset matches only with no fold, no layout and one page per sheet, and with the
    // duplex field on the chosen side.
    return test.Duplex.value == (duplex ? 1 : 0) && test.Fold.value == ePDLFold_None &&
           test.Layout.value == ePDLLayout_None && test.NUpCount.value == ePDLNUpCount_1;
}

void StepBooklet(PDCoreData* record, PrinterDriverApp* app, const PDInstallableOptions& options)
{
    // Layout goes first so that the binding suggestion, read at the end, sees the booklet layout.
    Step<tCDLayout>(record, app, options, ePDLLayout_Booklet);
    Step<tCDDuplex>(record, app, options, ePDLDuplex_True);
    Step<tCDFoldDirection>(record, app, options, ePDLFoldDirection_Outside);
    Step<tCDFold>(record, app, options, ePDLFold_MultiCenterFold);
    Step<tCDStitch>(record, app, options, ePDLStitch_True);
    Step<tCDTrim>(record, app, options, ePDLTrim_True);
    // The binding step runs once per target because each reads its suggestion from its own record:
    // the given one, or the application's after its setters ran.
    if (record != nullptr)
        StepBookletBinding(*record, nullptr, options, false);
    if (app != nullptr)
        StepBookletBinding(app->GetCoreData(), app, options, true);
}

// Either fold direction makes a booklet: the preset folds outside, the
// Layout page's booklet inside.
bool MatchesBooklet(const PDCoreData& test, const PDInstallableOptions& options)
{
    if (test.Layout.value != ePDLLayout_Booklet || test.Duplex.value != ePDLDuplex_True)
        return false;
    // Any fold direction counts, as does a missing fold-direction option; for example a booklet
    // made on the Layout page with an inside fold still marks this button.
    const bool folded = IsMissingOption<tCDFoldDirection>(ePDLFoldDirection_Outside, options) ||
                        test.FoldDirection.value == ePDLFoldDirection_Inside ||
                        test.FoldDirection.value == ePDLFoldDirection_Outside;
    if (!folded || !Holds<tCDFold>(test, options, ePDLFold_MultiCenterFold) ||
        !Holds<tCDStitch>(test, options, ePDLStitch_True) || !Holds<tCDTrim>(test, options, ePDLTrim_True))
        return false;
    // With a suggested binding side the record must already have it; with none, any side matches.
    const uint32_t side = GetSuggestedBinding(test, kSuggestForLayout);
    return side == kNoSuggestedBinding || test.Binding.value == side;
}

}  // namespace

wxString GenericPanel::GetPanelName() const
{
    static const wxString name("GENERIC");
    return name;
}

bool GenericPanel::ApplyPreset(Preset preset, PDCoreData* record, const PDCoreData* test, PrinterDriverApp* app,
                               const PDInstallableOptions& options)
{
    // With no record, no test and no application there is nothing to apply or test.
    if (record == nullptr && test == nullptr && app == nullptr)
        return false;
    switch (preset) {
    case Simplex:
    case Duplex:
        StepPlain(record, app, options, preset == Duplex);
        // With no test record this only applies the preset and reports true; with one it reports
        // whether that record matches.
        return test == nullptr || MatchesPlain(*test, preset == Duplex);
    case Booklet:
        StepBooklet(record, app, options);
        return test == nullptr || MatchesBooklet(*test, options);
    default:
        return false;
    }
}

void GenericPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    // The page-size choice and orientation panel are kept for FollowBinding; the staple and punch
    // choices for enabling.
    pageSizeChoice_ = BindChoiceByName(*this, record.PageSize);
    orientationPanel_ = BindRadioPanelByName(*this, record.Orientation);
    BindChoiceByName(*this, record.InputSlot);
    stapleChoice_ = BindChoiceByName(*this, record.Staple);
    punchChoice_ = BindChoiceByName(*this, record.Punch);
    // Every staple and punch mode stays selectable here; the engine repairs
    // what conflicts.
    for (PDVChoice* choice : {stapleChoice_, punchChoice_})
        if (choice != nullptr)
            choice->SetReadOnly(true, true);

    app->SetLocalizedLabel(FindControlByName("GENERIC_GRP_GENERIC", this, nullptr), 351);
    app->SetLocalizedLabel(FindControlByName("GENERIC_GRP_QUICKPRINTBUTTONS", this, nullptr), 352);

    // Any change in these preview and geometry fields calls DrawPresetButtons, so the faces follow
    // the record.
    FeatureFieldList fields;
    GetPrintPreviewFields(record, fields);
    GetPageGeometryFields(record, fields);
    app->AddGroupListener(fields, FeatureCallback::Member(this, &GenericPanel::DrawPresetButtons, nullptr));

    for (int i = 0; i < PresetCount; ++i) {
        // A button that is not found leaves a null slot, which every later loop skips.
        auto* button = static_cast<PDVBitmapButton*>(
            FindControlByName(kPresetButtons[i].name, this, wxCLASSINFO(PDVBitmapButton)));
        buttons_[i] = button;
        if (button == nullptr)
            continue;
        app->SetLocalizedLabel(button, kPresetButtons[i].textId);
        // Background erasing is swallowed for the button, and size changes redraw its face.
        button->Bind(wxEVT_ERASE_BACKGROUND, &GenericPanel::IgnoreEvent, this);
        button->Bind(wxEVT_SIZE, &GenericPanel::OnPresetButtonSize, this);
        button->Bind(wxEVT_BUTTON, &GenericPanel::OnPresetButton, this);
    }

    // After the bindings, so that the record is what the binding left.
    if (orientationPanel_ != nullptr)
        orientationPanel_->ConnectControlHandler(AsControlHandler(&GenericPanel::FollowBinding), nullptr, this);
    if (pageSizeChoice_ != nullptr)
        pageSizeChoice_->ConnectControlHandler(AsControlHandler(&GenericPanel::FollowBinding), nullptr, this);

    UpdateQuickButtonsState();
    // The custom page-size button is hidden on this page.
    if (wxWindow* custom = FindControlByName("GENERIC_BTN_CUSTOMPAGESIZE", this, nullptr))
        custom->Hide();
}

void GenericPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    UpdateQuickButtonsState();
    // FN_VALUE_CHANGED is passed because DrawPresetButtons does nothing without that bit.
    DrawPresetButtons(nullptr, FN_VALUE_CHANGED, 0);
}

void GenericPanel::UpdateQuickButtonsState()
{
    // The application has no read-only state: everything stays enabled.
    for (wxWindow* window : {static_cast<wxWindow*>(buttons_[Simplex]), static_cast<wxWindow*>(buttons_[Duplex]),
                             static_cast<wxWindow*>(buttons_[Booklet]), static_cast<wxWindow*>(stapleChoice_),
                             static_cast<wxWindow*>(punchChoice_)})
        if (Live(window))
            EnableIfChanged(window, true);
}

GenericPanel::Preset GenericPanel::MatchingPreset() const
{
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return PresetCount;
    // The first live preset whose test passes is returned; PresetCount means no button matches.
    for (Preset preset : {Booklet, Duplex, Simplex}) {
        if (!Live(buttons_[preset]))
            continue;
        PDCoreData& record = app->GetCoreData();
        if (ApplyPreset(preset, nullptr, &record, nullptr, app->GetInstallableOptions()))
            return preset;
    }
    return PresetCount;
}

void GenericPanel::FocusCurrentPresetButton()
{
    const Preset preset = MatchingPreset();
    // MatchingPreset only returns presets whose button is live, so the slot is not null here.
    if (preset != PresetCount)
        buttons_[preset]->SetFocus();
}

void GenericPanel::DrawPresetButtons(ControlChangeBase*, unsigned code, unsigned)
{
    PrinterDriverApp* app = GetApp();
    // Only value changes redraw; other notices are ignored.
    if ((code & FN_VALUE_CHANGED) == 0 || app == nullptr)
        return;
    for (int i = 0; i < PresetCount; ++i) {
        PDVBitmapButton* button = buttons_[i];
        if (!Live(button))
            continue;
        // The preset is applied to a copy, so the real record stays as it is while each face is
        // drawn.
        PDCoreData copy = app->GetCoreData();
        ApplyPreset(static_cast<Preset>(i), &copy, nullptr, nullptr, app->GetInstallableOptions());
        Face face;
        face.drawn = true;
        face.badge = app->GetPaperSizeLabel(&copy, 1);
        face.area = button->GetClientSize();
        // The picture fills the client area less the label strip: a 120×140 client with a
        // 20-pixel-high label gives a 120×120 face.
        face.area.y -= button->GetLabelAreaSize().y;
        face.key = PrintPreviewKey(copy);
        // The same picture and badge as shown: nothing to draw.
        const Face& shown = faces_[i];
        // The same area, preview key and badge as last drawn: the face is kept.
        if (shown.drawn && shown.area == face.area && shown.key == face.key && shown.badge == face.badge)
            continue;
        button->SetBadge(kBadgeBottomRight, face.badge);
        const wxImage picture = GetPrintPreviewImage(copy, face.area);
        // A picture that is not OK leaves the button's current face, though the badge is still
        // set.
        if (picture.IsOk())
            button->SetFace(wxBitmap(picture));
        faces_[i] = face;
    }
    // Marking comes after all faces are drawn and marks at most one button.
    const Preset marked = MatchingPreset();
    for (int i = 0; i < PresetCount; ++i)
        if (Live(buttons_[i]))
            buttons_[i]->SetMarked(i == marked);
}

void GenericPanel::OnPresetButtonSize(wxSizeEvent& event)
{
    // Skipped first, so the default size handling still runs.
    event.Skip();
    // Faces whose area did not change are kept.
    DrawPresetButtons(nullptr, FN_VALUE_CHANGED, 0);
}

void GenericPanel::OnPresetButton(wxCommandEvent& event)
{
    PrinterDriverApp* app = GetApp();
    for (int i = 0; i < PresetCount; ++i) {
        // The pressed button is found by its event object; an event from no preset button is
        // passed on.
        if (buttons_[i] == nullptr || event.GetEventObject() != buttons_[i])
            continue;
        if (app != nullptr)
            ApplyPreset(static_cast<Preset>(i), nullptr, nullptr, app, app->GetInstallableOptions());
        AcceptDialog(this);
        return;
    }
    event.Skip();
}

void GenericPanel::FollowBinding(wxEvent& event)
{
    // Skipped first, so the control's own handlers still run.
    event.Skip();
    PrinterDriverApp* app = GetApp();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (app == nullptr || source == nullptr)
        return;
    const bool paper = pageSizeChoice_ != nullptr && source == pageSizeChoice_;
    // The event may come from one of the radio panel's items rather than the panel itself.
    const bool turned = orientationPanel_ != nullptr && IsSameOrRadioPanelItem(orientationPanel_, source);
    if (!paper && !turned)
        return;
    // A paper change follows the paper-size suggestion while keeping the final page size; an
    // orientation change keeps the orientation.
    FollowSuggestedBinding(*app, paper ? kSuggestForPaperSize : kSuggestForOrientation,
                           paper ? KeptByBinding::FinalPageSize : KeptByBinding::Orientation);
}

void NotifyPageSizeChanged(PrinterDriverApp& app)
{
    // Dispatches a change notice for PageSize alone, so its listeners react as if the value had
    // changed.
    app.DispatchFeatureChanges(ConstrainedDataList{ConstrainedData{&app.GetCoreData().PageSize}});
}

void NotifyOrientationChanged(PrinterDriverApp& app)
{
    // As above, for Orientation alone.
    app.DispatchFeatureChanges(ConstrainedDataList{ConstrainedData{&app.GetCoreData().Orientation}});
}
