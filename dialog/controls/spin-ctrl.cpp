/*
 * The numeric entry's arrows, entry field and panel, and the handler that builds the panel from
 * the dialog descriptions. Arrow presses, keys, the wheel and leaving the field all end in the
 * owner's StepBy or CommitText, which run the SpinModel and hand its Outcome to Apply. Apply
 * rewrites the field only when its text differs and, when asked, sends a wxEVT_SPINCTRL command
 * event carrying the value. A held arrow repeats through a one-shot timer that is restarted after
 * each step. Format, unit and language changes show the value anew without sending an event.
 */
#include "spin-ctrl.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "text-validation.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVSpinCtrl, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(PDVCustomPageSizeControl, PDVSpinCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(PDVCustomPageSizeWidth, PDVCustomPageSizeControl);
wxIMPLEMENT_DYNAMIC_CLASS(PDVCustomPageSizeHeight, PDVCustomPageSizeControl);
wxIMPLEMENT_DYNAMIC_CLASS(PDVSpinCtrlXmlHandler, wxXmlResourceHandler);

// ------------------------------------------------------------------ arrows

namespace {

// The text id of no text.
constexpr unsigned kNoLocalizedText = 0xFFFFFFFFu;

// The delays of a held arrow: those the toolkit's settings name, else the
// toolkit's own.
SpinRepeat::Timing PlatformRepeatTiming()
{
    // Only positive readings replace a default, so a zero or unset setting keeps the default
    // delay.
    SpinRepeat::Timing timing = SpinRepeat::kDefaultTiming;
#ifdef __WXGTK__
    if (GtkSettings* settings = gtk_settings_get_default()) {
        gint initial = 0;
        gint repeat = 0;
        g_object_get(settings, "gtk-timeout-initial", &initial, "gtk-timeout-repeat", &repeat, nullptr);
        if (initial > 0)
            timing.initialMs = static_cast<unsigned>(initial);
        if (repeat > 0)
            timing.repeatMs = static_cast<unsigned>(repeat);
    }
#endif
    return timing;
}

}  // namespace

// The timer has this window as its owner, so its wxEVT_TIMER reaches the handler bound to the
// timer's id. A double click is bound to OnPress so that a fast second click still steps. Leaving
// the window ends a hold.
PDVSpinCtrlButton::PDVSpinCtrlButton(PDVSpinCtrl* owner, wxWindow* parent) : owner_(owner), repeatTimer_(this)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "wxSpinButton");
    SetMinSize(DoGetBestSize());
    wxEvtHandler::Bind(wxEVT_PAINT, &PDVSpinCtrlButton::OnPaint, this);
    wxEvtHandler::Bind(wxEVT_LEFT_DOWN, &PDVSpinCtrlButton::OnPress, this);
    wxEvtHandler::Bind(wxEVT_LEFT_DCLICK, &PDVSpinCtrlButton::OnPress, this);
    wxEvtHandler::Bind(wxEVT_LEFT_UP, &PDVSpinCtrlButton::OnRelease, this);
    wxEvtHandler::Bind(wxEVT_LEAVE_WINDOW, &PDVSpinCtrlButton::OnRelease, this);
    wxEvtHandler::Bind(wxEVT_MOTION, &PDVSpinCtrlButton::OnMotion, this);
    wxEvtHandler::Bind(wxEVT_MOUSEWHEEL, &PDVSpinCtrlButton::OnWheel, this);
    wxEvtHandler::Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Repeat(); }, repeatTimer_.GetId());
}

void PDVSpinCtrlButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    // At the best size of 12 by 16 the middle is 8 and x is 6: the up triangle is (2,6), (10,6),
    // (6,2) and the down triangle is (2,10), (10,10), (6,14). A disabled control draws them grey.
    const int middle = size.y / 2;
    const int x = size.x / 2;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(IsEnabled() ? GetForegroundColour() : wxColour(160, 160, 160)));
    const wxPoint up[] = {wxPoint(x - 4, middle - 2), wxPoint(x + 4, middle - 2), wxPoint(x, middle - 6)};
    const wxPoint down[] = {wxPoint(x - 4, middle + 2), wxPoint(x + 4, middle + 2), wxPoint(x, middle + 6)};
    dc.DrawPolygon(3, up);
    dc.DrawPolygon(3, down);
}

void PDVSpinCtrlButton::OnPress(wxMouseEvent& event)
{
    // The delays are read at every press: the user may change them while
    // the dialog is open.
    repeat_.SetTiming(PlatformRepeatTiming());
    // The upper half steps up and the lower half down: at a client height of 16, y 0 to 7 gives
    // +1. StopAtRangeEnd sees the model after the step, before ScheduleRepeat checks IsHeld, so a
    // hold that ends there starts no timer.
    owner_->StepBy(repeat_.Press(event.GetY() < GetClientSize().y / 2 ? 1 : -1));
    repeat_.StopAtRangeEnd(owner_->Model());
    ScheduleRepeat();
    event.Skip();
}

void PDVSpinCtrlButton::OnRelease(wxMouseEvent& event)
{
    StopRepeat();
    event.Skip();
}

void PDVSpinCtrlButton::OnMotion(wxMouseEvent& event)
{
    // While the button is held the toolkit reports no leaving, only the
    // pointer's moves outside.
    if (repeat_.IsHeld() && !GetClientRect().Contains(event.GetPosition()))
        StopRepeat();
    event.Skip();
}

void PDVSpinCtrlButton::Repeat()
{
    // A release can go unheard: the control was disabled or hidden under
    // the pointer, or another window took the pointer.
    if (!IsEnabled() || !IsShownOnScreen() || !wxGetMouseState().LeftIsDown()) {
        StopRepeat();
        return;
    }
    // A step of zero from Tick ends the hold.
    const int64_t step = repeat_.Tick();
    if (step == 0) {
        StopRepeat();
        return;
    }
    owner_->StepBy(step);
    repeat_.StopAtRangeEnd(owner_->Model());
    ScheduleRepeat();
}

void PDVSpinCtrlButton::ScheduleRepeat()
{
    // Each wait is a one-shot timer, so every repeat can take its own NextDelay; once the hold is
    // over, no timer is left running.
    if (repeat_.IsHeld())
        repeatTimer_.StartOnce(static_cast<int>(repeat_.NextDelay()));
    else
        repeatTimer_.Stop();
}

void PDVSpinCtrlButton::StopRepeat()
{
    // The hold is released before the timer stops, so ScheduleRepeat cannot restart it afterwards.
    repeat_.Release();
    repeatTimer_.Stop();
}

void PDVSpinCtrlButton::OnWheel(wxMouseEvent& event)
{
    // Each wheel event is one step, whatever its rotation; a rotation of zero does nothing.
    if (event.GetWheelRotation() != 0)
        owner_->StepBy(event.GetWheelRotation() > 0 ? 1 : -1);
    event.Skip();
}

// ------------------------------------------------------------------ field

PDVSpinCtrlText::PDVSpinCtrlText(PDVSpinCtrl* owner, wxWindow* parent) : owner_(owner)
{
    // wxWANTS_CHARS lets the arrow and page keys reach OnChar. wxTE_PROCESS_ENTER keeps Return in
    // the field instead of passing it to the dialog's default button.
    Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT | wxWANTS_CHARS |
           wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    // Digits and "-.,".
    SetValidator(*GetStandardValidator(8));
    // One handler takes both event kinds; it tells them apart by their type.
    wxEvtHandler::Bind(wxEVT_CHAR, &PDVSpinCtrlText::OnChar, this);
    wxEvtHandler::Bind(wxEVT_KEY_DOWN, &PDVSpinCtrlText::OnChar, this);
    wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &PDVSpinCtrlText::OnKillFocus, this);
    wxEvtHandler::Bind(wxEVT_MOUSEWHEEL, &PDVSpinCtrlText::OnWheel, this);
}

void PDVSpinCtrlText::OnChar(wxKeyEvent& event)
{
    const bool command = event.ControlDown() || event.CmdDown();
    // Navigation keys come as key-down events, characters as char events:
    // the steps are taken from the key-down only.
    const bool keyDown = event.GetEventType() == wxEVT_KEY_DOWN;
    // The step keys return without Skip, so the text control never sees them and the caret stays
    // put. Home and End with Ctrl or Cmd step by the largest int64 deltas, toward the top or
    // bottom of the range. Without a modifier they fall through to Skip and move the caret. Return
    // commits and is then skipped on.
    switch (event.GetKeyCode()) {
    case WXK_UP:
        if (keyDown)
            owner_->StepBy(1);
        return;
    case WXK_DOWN:
        if (keyDown)
            owner_->StepBy(-1);
        return;
    case WXK_PAGEUP:
        if (keyDown)
            owner_->StepBy(10);
        return;
    case WXK_PAGEDOWN:
        if (keyDown)
            owner_->StepBy(-10);
        return;
    case WXK_HOME:
    case WXK_END:
        if (command) {
            if (keyDown)
                owner_->StepBy(event.GetKeyCode() == WXK_HOME ? std::numeric_limits<int64_t>::max()
                                                              : std::numeric_limits<int64_t>::min());
            return;
        }
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (keyDown)
            owner_->CommitText();
        break;
    default:
        break;
    }
    event.Skip();
}

void PDVSpinCtrlText::OnKillFocus(wxFocusEvent& event)
{
    // Leaving the field commits its text, as Return does.
    owner_->CommitText();
    event.Skip();
}

void PDVSpinCtrlText::OnWheel(wxMouseEvent& event)
{
    if (event.GetWheelRotation() != 0)
        owner_->StepBy(event.GetWheelRotation() > 0 ? 1 : -1);
    event.Skip();
}

// ------------------------------------------------------------------ control

PDVSpinCtrl::PDVSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                         const wxString& name)
{
    Create(parent, id, position, size, name);
}

bool PDVSpinCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                         const wxString& name)
{
    if (!wxPanel::Create(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN, name))
        return false;
    text_ = new PDVSpinCtrlText(this, this);
    // The entry fits the descriptions' 80 pixels less the arrows.
    text_->SetMinSize(wxSize(20, -1));
    button_ = new PDVSpinCtrlButton(this, this);
    // Until SetRange is called the range is 0 to 100, and the field shows the model's first value.
    model_.SetRange(0, 100);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(text_, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(inner, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
    row->Add(button_, 0, wxEXPAND);
    SetSizer(row);
    // With no width given the panel is 80 pixels wide; its height is always the entry field's.
    SetInitialSize(wxSize(size.x > 0 ? size.x : 80, text_->GetBestSize().y));
    text_->ChangeValue(model_.Render(model_.Value(), nullptr));
    return true;
}

bool PDVSpinCtrl::Show(bool show)
{
    // The caption and unit labels are separate windows, so they are shown or hidden with the
    // control; either may be null.
    for (wxWindow* window : {static_cast<wxWindow*>(button_), static_cast<wxWindow*>(text_), caption_, unit_})
        if (window != nullptr)
            window->Show(show);
    return wxPanel::Show(show);
}

bool PDVSpinCtrl::Enable(bool enable)
{
    for (wxWindow* window : {static_cast<wxWindow*>(button_), static_cast<wxWindow*>(text_), caption_, unit_})
        if (window != nullptr)
            window->Enable(enable);
    return wxPanel::Enable(enable);
}

wxSize PDVSpinCtrl::DoGetBestSize() const
{
    if (text_ == nullptr || button_ == nullptr)
        return wxPanel::DoGetBestSize();
    // A 12x16 button and a 40x24 field give 57x24, and each label adds its width plus 5.
    wxSize size(button_->GetBestSize().x + text_->GetBestSize().x + 5,
                std::max(button_->GetBestSize().y, text_->GetBestSize().y));
    for (wxWindow* label : {caption_, unit_})
        if (label != nullptr) {
            size.x += label->GetBestSize().x + 5;
            size.y = std::max(size.y, label->GetBestSize().y);
        }
    return size;
}

void PDVSpinCtrl::Apply(const SpinModel::Outcome& outcome, bool send)
{
    // ChangeValue sends no text event. Skipping equal text leaves the caret and selection alone
    // while the user types.
    if (text_ != nullptr && text_->GetValue() != outcome.text)
        text_->wxTextCtrl::ChangeValue(outcome.text);
    if (send)
        SendSpinUpdate(outcome.value);
}

void PDVSpinCtrl::SendSpinUpdate(int32_t value)
{
    // The event carries the panel's id and the value, and goes through the panel's own handler
    // chain at once.
    wxCommandEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    event.SetInt(value);
    GetEventHandler()->ProcessEvent(event);
}

void PDVSpinCtrl::SetValue(int32_t value, bool sendEvent)
{
    // A default-constructed control that has not yet been through Create has no children, so
    // SetValue does nothing and GetValue returns 0.
    if (button_ == nullptr)
        return;
    const SpinModel::Outcome outcome = model_.Set(value);
    Apply(outcome, sendEvent);
}

int32_t PDVSpinCtrl::GetValue() const
{
    return button_ != nullptr ? model_.Value() : 0;
}

void PDVSpinCtrl::SetRange(int32_t minimum, int32_t maximum)
{
    if (button_ != nullptr)
        model_.SetRange(minimum, maximum);
}

void PDVSpinCtrl::SetParameters(int32_t scale, int32_t fallback, uint32_t upDivisor, uint32_t downDivisor,
                                uint32_t minPlaces, uint32_t maxPlaces, uint32_t reserved)
{
    model_.SetParameters(scale, fallback, upDivisor, downDivisor, minPlaces, maxPlaces, reserved);
}

void PDVSpinCtrl::GetParameters(int32_t* scale, int32_t* fallback, uint32_t* upDivisor, uint32_t* downDivisor,
                                uint32_t* minPlaces, uint32_t* maxPlaces, uint32_t* reserved) const
{
    // Any out pointer may be null to skip that value.
    int32_t s, f;
    uint32_t u, d, mn, mx, r;
    model_.GetParameters(s, f, u, d, mn, mx, r);
    if (scale) *scale = s;
    if (fallback) *fallback = f;
    if (upDivisor) *upDivisor = u;
    if (downDivisor) *downDivisor = d;
    if (minPlaces) *minPlaces = mn;
    if (maxPlaces) *maxPlaces = mx;
    if (reserved) *reserved = r;
}

void PDVSpinCtrl::SetFormat(int32_t scale, uint32_t divisor, uint32_t minPlaces, uint32_t maxPlaces,
                            PrinterDriverApp* app, unsigned unitTextId)
{
    int32_t oldScale, fallback;
    uint32_t up, down, mn, mx, reserved;
    // Only the fallback is kept from the old parameters. The divisor becomes both the up and down
    // divisor, and reserved is reset to 0.
    model_.GetParameters(oldScale, fallback, up, down, mn, mx, reserved);
    model_.SetParameters(scale, fallback, divisor, divisor, minPlaces, maxPlaces, 0);
    SetUnitLabel(app, unitTextId);
}

void PDVSpinCtrl::SetUnitLabel(PrinterDriverApp* app, unsigned unitTextId)
{
    if (app != nullptr && unit_ != nullptr)
        app->SetLocalizedLabel(unit_, unitTextId);
    // The text is shown anew in the new format with the send flag off, so no update event follows.
    if (text_ != nullptr)
        Apply(SpinModel::Outcome{model_.Value(), model_.Render(model_.Value(), nullptr), false}, false);
}

void PDVSpinCtrl::FollowLanguage(PrinterDriverApp* app)
{
    LocalizedTextCallback callback;
    callback.sink = this;
    // The app must not be null here; BindFeature calls this only with an app.
    callback.member = static_cast<LocalizedTextMember>(&PDVSpinCtrl::OnLanguageChanged);
    // No text of its own: the callback only tells of the change.
    app->AddLocalizedCallback(callback, false, kNoLocalizedText);
}

void PDVSpinCtrl::OnLanguageChanged(const wxString&, ControlChangeBase*)
{
    // Only the text changes, now with the new language's decimal separator; the value stays and no
    // event is sent.
    if (text_ != nullptr)
        Apply(SpinModel::Outcome{model_.Value(), model_.Render(model_.Value(), nullptr), false}, false);
}

void PDVSpinCtrl::RelabelUnit(PrinterDriverApp& app, unsigned captionId)
{
    SetUnitLabel(&app, captionId);
}

void PDVSpinCtrl::Rerange(unsigned scale, int stepDivisor, int minPlaces, int maxPlaces, PrinterDriverApp& app,
                          unsigned captionId)
{
    // The scale is pulled into the int32 range by ClampToInt32 before it reaches the model.
    SetFormat(ClampToInt32(static_cast<int64_t>(scale)), static_cast<uint32_t>(stepDivisor),
              static_cast<uint32_t>(minPlaces), static_cast<uint32_t>(maxPlaces), &app, captionId);
}

void PDVSpinCtrl::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    // Only the spin-control-updated event reaches the handler; the field's own text events do not.
    ConnectEventsInOrder(*this, {wxEVT_SPINCTRL}, handler, data, sink);
}

void PDVSpinCtrl::CommitText()
{
    if (text_ == nullptr)
        return;
    // The model decides through outcome.send whether the committed text counts as a change to
    // announce.
    const SpinModel::Outcome outcome = model_.Commit(text_->GetValue());
    Apply(outcome, outcome.send);
}

void PDVSpinCtrl::StepBy(int64_t delta)
{
    // A delta of zero, or a control that has not been created, does nothing. Every other step
    // announces its outcome.
    if (delta == 0 || text_ == nullptr)
        return;
    const SpinModel::Outcome outcome = model_.Step(delta);
    Apply(outcome, true);
}

// ------------------------------------------------------------------ resources

PDVSpinCtrlXmlHandler::PDVSpinCtrlXmlHandler()
{
    // This registers the window style names so that the descriptions' style flags are understood.
    AddWindowStyles();
}

bool PDVSpinCtrlXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsOfClass(node, "PDVSpinCtrl");
}

wxObject* PDVSpinCtrlXmlHandler::DoCreateResource()
{
    // XRC_MAKE_INSTANCE reuses an instance handed to the loader or makes one with the default
    // constructor. Either way the control has no window yet, so Create builds it.
    XRC_MAKE_INSTANCE(control, PDVSpinCtrl)
    control->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetName());
    SetupWindow(control);
    return control;
}
