#include "page-base.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdint>

#include "host-manager.h"
#include "list-ctrl-ex.h"
#include "main-window.h"
#include "printer-driver-app.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(Base4Panels, wxPanel);

namespace {

// The longest one showing or one gather waits for the printer.
constexpr int kPrinterWaitMs = 10000;

// When the printer's last answer came by the input's clock; the wait's
// beginning when no exchange ended since then (nothing was given during the
// wait).
//
// The answer's time is known on the steady clock only, and the server's
// clock is read through a round trip that takes as long as the machine lets
// it. A server on this machine stamps input with that same steady clock, in
// milliseconds: when its time falls within the round trip that read it, the
// two are taken as one and the answer's own millisecond is used, so a click
// given in a millisecond before the answer's is dropped and one given after
// the answer is handled. Otherwise the answer is put at the server's time
// less the time since the answer counted once the round trip is over: early
// by as much as the server took to reply, so that input given after the
// answer is never dropped, though input given that little before it is then
// handled.
uint32_t AnswerClock(wxWindow* window, uint32_t waitBegan)
{
    const int64_t asked = HostManager::SteadyMilliseconds();
    const uint32_t now = InputClock(window);
    const int64_t answered = HostManager::SteadyMilliseconds();
    const int64_t end = HostManager::LastExchangeEnd();
    if (now == 0 || waitBegan == 0)
        return now;
    if (end < 0)
        return waitBegan;
    const bool sameClock = static_cast<int32_t>(now - static_cast<uint32_t>(asked)) >= 0 &&
                           static_cast<int32_t>(static_cast<uint32_t>(answered) - now) >= 0;
    if (sameClock) {
        const auto answer = static_cast<uint32_t>(end);
        return static_cast<int32_t>(answer - waitBegan) > 0 ? answer : waitBegan;
    }
    const int64_t since = answered - end;
    if (since > static_cast<int64_t>(now - waitBegan))
        return waitBegan;
    return now - static_cast<uint32_t>(since);
}

}  // namespace

void FindChildrenOfClass(wxWindow* window, const wxClassInfo* classInfo, wxWindowList& found)
{
    if (window == nullptr || classInfo == nullptr)
        return;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsKindOf(classInfo))
            found.push_back(child);
        FindChildrenOfClass(child, classInfo, found);
    }
}

// ------------------------------------------------------------------ data

Base4Panels::NeedUIUpdateData::NeedUIUpdateData(wxWindow* window, UIFunctor* functor) : functor_(functor)
{
    windows_.push_back(window);
}

Base4Panels::NeedUIUpdateData::NeedUIUpdateData(const wxWindowList& windows, UIFunctor* functor)
    : functor_(functor)
{
    for (wxWindow* window : windows)
        windows_.push_back(window);
}

Base4Panels::NeedUIUpdateData::~NeedUIUpdateData()
{
    delete functor_;
}

Base4Panels::NeedUIUpdateData* Base4Panels::NeedUIUpdateData::Clone() const
{
    return new NeedUIUpdateData(windows_, functor_ != nullptr ? functor_->Clone() : nullptr);
}

// ------------------------------------------------------------------ tags

#define PAGE_TAG(function, text)          \
    const wxString& Base4Panels::function() \
    {                                       \
        static const wxString tag(text);    \
        return tag;                         \
    }
PAGE_TAG(CheckBoxTag, "CHK")
PAGE_TAG(SpinTag, "SPIN")
PAGE_TAG(ChoiceTag, "CH")
PAGE_TAG(RadioPanelTag, "PNL")
PAGE_TAG(LabelTag, "LBL")
PAGE_TAG(UnitSuffix, "UNIT")
PAGE_TAG(Separator, "_")
#undef PAGE_TAG

// ------------------------------------------------------------------ operations

PrinterDriverApp* Base4Panels::GetApp() const
{
    return owner_ != nullptr ? owner_->GetApp() : nullptr;
}

void Base4Panels::RefreshListControls()
{
    static const wxClassInfo* const listClass = wxClassInfo::FindClass("PDVListCtrlEx");
    if (listClass == nullptr)
        return;
    wxWindowList lists;
    FindChildrenOfClass(this, listClass, lists);
    for (wxWindow* list : lists)
        if (auto* owner = dynamic_cast<ListEditorOwner*>(list))
            owner->UpdateEditor(0);
}

void Base4Panels::OnPageHidden()
{
    RefreshListControls();
    wxWindow* focused = wxWindow::FindFocus();
    auto* text = dynamic_cast<wxTextCtrl*>(focused);
    if (text == nullptr)
        return;
    wxWindowList texts;
    FindChildrenOfClass(this, wxCLASSINFO(wxTextCtrl), texts);
    if (texts.Find(text) != nullptr)
        ClearKeyboardFocus(text);
}

void Base4Panels::OnPageShown()
{
    RefreshListControls();
}

void Base4Panels::WaitForPrinter(const std::function<void()>& query)
{
    wxBusyCursor busy;
    PaintBeforeBlocking(this);
    // The wait as the user sees it: from the page drawn with the busy
    // cursor to the printer's last answer. Input given before it or after it
    // (while the answer is read into the page) is the user's and is handled.
    // Reading the server's clock is a round trip: the server has drawn
    // everything sent before it, so the page is on the screen as the wait
    // begins however busy the machine.
    const uint32_t waitBegan = InputClock(this);
    {
        // However slowly the printer answers, one wait ends in about this
        // time; what had not come by then failed.
        HostManager::ExchangeDeadline deadline(kPrinterWaitMs);
        query();
    }
    DropPendingInput(waitBegan, AnswerClock(this, waitBegan));
}

void Base4Panels::FitShownPage()
{
    if (owner_ != nullptr && IsShown())
        owner_->FitShownPage();
}

void Base4Panels::AskForPaperNames()
{
    PrinterDriverApp* app = GetApp();
    if (app != nullptr && app->PaperNamesNeedGathering())
        WaitForPrinter([app] { app->GatherPaperNames(); });
}

void Base4Panels::OnSettingsApplied()
{
    RefreshListControls();
}

void Base4Panels::OnDialogClosing()
{
    RefreshListControls();
}

wxString Base4Panels::MakeControlName(const wxString& name, const wxString& kind) const
{
    return GetPanelName() + Separator() + kind + Separator() + name;
}

wxString Base4Panels::MakeLabelName(const wxString& name) const
{
    return MakeControlName(name, LabelTag());
}

wxString Base4Panels::MakeUnitLabelName(const wxString& name) const
{
    return MakeLabelName(name) + UnitSuffix();
}

wxStaticText* Base4Panels::FindLabel(const wxString& name)
{
    return static_cast<wxStaticText*>(FindControlByName(MakeLabelName(name), this, wxCLASSINFO(wxStaticText)));
}

wxStaticText* Base4Panels::FindUnitLabel(const wxString& name)
{
    return static_cast<wxStaticText*>(FindControlByName(MakeUnitLabelName(name), this, wxCLASSINFO(wxStaticText)));
}

// ------------------------------------------------------------------ listeners

void Base4Panels::Register(const FeatureFieldList& fields, NeedUIUpdateData* data,
                           void (Base4Panels::*callback)(ControlChangeBase*, unsigned, unsigned))
{
    // The registry keeps a clone; this record and its data end here.
    const FeatureCallback own = FeatureCallback::Member(this, callback, data);
    if (PrinterDriverApp* app = GetApp())
        app->AddGroupListener(fields, own);
}

namespace {

// The label a two-line caption callback fills.
class CaptionTarget : public ControlChangeBase {
public:
    explicit CaptionTarget(wxStaticText* label) : label(label) {}
    ControlChangeBase* Clone() const override { return new CaptionTarget(label); }
    wxStaticText* label;
};

}  // namespace

void Base4Panels::SetTwoLineCaption(wxStaticText* label, unsigned textId)
{
    PrinterDriverApp* app = GetApp();
    if (label == nullptr || app == nullptr)
        return;
    LocalizedTextCallback callback;
    callback.sink = this;
    callback.member = static_cast<LocalizedTextMember>(&Base4Panels::UpdateTwoLineCaption);
    callback.data = std::make_shared<CaptionTarget>(label);
    app->AddLocalizedCallback(callback, true, textId);
}

void Base4Panels::UpdateTwoLineCaption(const wxString& text, ControlChangeBase* data)
{
    auto* target = dynamic_cast<CaptionTarget*>(data);
    wxStaticText* label = target != nullptr ? target->label : nullptr;
    if (label == nullptr || label->IsBeingDeleted())
        return;
    // The width the description gives the caption.
    const int width = label->GetMinSize().x > 0 ? label->GetMinSize().x : label->GetSize().x;
    wxString shown = text;
    if (width > 0 && label->GetTextExtent(text).x > width) {
        // The longest run of whole words that fits; a first word too long
        // for the line stays alone on it (the end of a line is cut).
        size_t split = wxString::npos;
        for (size_t space = text.find(' '); space != wxString::npos; space = text.find(' ', space + 1)) {
            if (split != wxString::npos && label->GetTextExtent(text.substr(0, space)).x > width)
                break;
            split = space;
        }
        if (split != wxString::npos)
            shown = text.substr(0, split) + "\n" + text.substr(split + 1);
    }
    if (label->GetLabel() == shown)
        return;
    label->SetLabel(shown);
    // Room for the lines the caption has now, at the same width.
    label->SetMinSize(wxSize(width, -1));
    label->InvalidateBestSize();
    label->SetMinSize(wxSize(width, label->GetBestSize().y));
    Layout();
}

void Base4Panels::RefreshOnFieldChange(const FeatureFieldList& fields, wxWindow* window)
{
    Register(fields, new NeedUIUpdateData(window), &Base4Panels::RefreshWindows);
}

void Base4Panels::RefreshOnFieldChange(const FeatureFieldList& fields, const wxWindowList& windows)
{
    Register(fields, new NeedUIUpdateData(windows), &Base4Panels::RefreshWindows);
}

void Base4Panels::RefreshOnFieldsOf(FieldListBuilder builder, wxWindow* window)
{
    PrinterDriverApp* app = GetApp();
    if (builder == nullptr || app == nullptr)
        return;
    FeatureFieldList fields;
    builder(app->GetCoreData(), fields);
    RefreshOnFieldChange(fields, window);
}

void Base4Panels::RefreshOnFieldsOf(OptionsFieldListBuilder builder, wxWindow* window)
{
    PrinterDriverApp* app = GetApp();
    if (builder == nullptr || app == nullptr)
        return;
    FeatureFieldList fields;
    builder(app->GetCoreData(), app->GetInstallableOptions(), fields);
    RefreshOnFieldChange(fields, window);
}

void Base4Panels::FollowFieldState(const FeatureFieldList& fields, wxWindow* window)
{
    Register(fields, new NeedUIUpdateData(window), &Base4Panels::ApplyFieldState);
}

void Base4Panels::FollowFieldState(const FeatureFieldList& fields, const wxWindowList& windows)
{
    Register(fields, new NeedUIUpdateData(windows), &Base4Panels::ApplyFieldState);
}

void Base4Panels::FollowFieldStateWith(const FeatureFieldList& fields, wxWindow* window, UIFunctor* functor)
{
    if (functor != nullptr)
        Register(fields, new NeedUIUpdateData(window, functor), &Base4Panels::ApplyFunctorState);
}

void Base4Panels::FollowFieldStateWith(const FeatureFieldList& fields, const wxWindowList& windows,
                                       UIFunctor* functor)
{
    if (functor != nullptr)
        Register(fields, new NeedUIUpdateData(windows, functor), &Base4Panels::ApplyFunctorState);
}

namespace {

bool Live(const wxWindow* window)
{
    return window != nullptr && !window->IsBeingDeleted();
}

}  // namespace

void Base4Panels::RefreshWindows(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* update = dynamic_cast<NeedUIUpdateData*>(data);
    if (update == nullptr || (code & FN_VALUE_CHANGED) == 0)
        return;
    for (wxWindow* window : update->Windows())
        if (Live(window))
            window->Refresh(true);
}

void Base4Panels::ApplyFieldState(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* update = dynamic_cast<NeedUIUpdateData*>(data);
    if (update == nullptr || update->Windows().empty())
        return;
    bool decideEnable = true, enable = false;
    if (code & FN_DISABLE)
        enable = (code & FN_ENABLE) != 0;
    else if (code & (FN_ENABLE | FN_CHOICE_DISABLE | FN_CHOICE_ENABLE))
        enable = true;
    else
        decideEnable = false;
    bool decideShow = true, show = false;
    if (code & FN_HIDE)
        show = (code & FN_SHOW) != 0;
    else if (code & (FN_SHOW | FN_CHOICE_HIDE | FN_CHOICE_SHOW))
        show = true;
    else
        decideShow = false;
    if (!decideEnable && !decideShow)
        return;
    for (wxWindow* window : update->Windows()) {
        if (!Live(window))
            continue;
        if (decideEnable)
            EnableIfChanged(window, enable);
        if (decideShow && window->IsShown() != show) {
            window->Show(show);
            RelayoutWindow(window);
        }
    }
}

void Base4Panels::ApplyFunctorState(ControlChangeBase* data, unsigned code, unsigned argument)
{
    auto* update = dynamic_cast<NeedUIUpdateData*>(data);
    PrinterDriverApp* app = GetApp();
    if (update == nullptr || update->Functor() == nullptr || update->Windows().empty() || app == nullptr)
        return;
    const unsigned decided =
        update->Functor()->Evaluate(app->GetCoreData(), app->GetInstallableOptions(), *app, code);
    ApplyFieldState(data, decided, argument);
}
