#include "text-ctrl.h"

#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <cstring>

#include "shown-text.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVTextCtrl, wxTextCtrl);

namespace {

void SystemBeep()
{
    wxBell();
}

TextBeepFunction g_beep = &SystemBeep;

}  // namespace

TextBeepFunction SetTextBeepFunction(TextBeepFunction beep)
{
    const TextBeepFunction previous = g_beep;
    g_beep = beep != nullptr ? beep : &SystemBeep;
    return previous;
}

namespace {

// The character a password field shows for each one typed.
wxUniChar MaskCharacter(const wxTextCtrl& field)
{
#ifdef __WXGTK__
    GtkWidget* widget = field.GetHandle();
    if (widget != nullptr && GTK_IS_ENTRY(widget))
        if (const gunichar mask = gtk_entry_get_invisible_char(GTK_ENTRY(widget)))
            return wxUniChar(static_cast<unsigned>(mask));
#endif
    return wxUniChar(0x25CF);
}

}  // namespace

int LeastFieldWidth(const wxTextCtrl& field)
{
    int text = kLeastFieldCharacters * field.GetCharWidth();
    if (field.HasFlag(wxTE_PASSWORD)) {
        // The caret after the last dot needs no room of its own: the
        // toolkit scrolls only once it lies past the text area.
        int dots = 0, height = 0;
        field.GetTextExtent(wxString(MaskCharacter(field), kLeastFieldCharacters), &dots, &height);
        text = std::max(text, dots);
    }
    return field.GetSizeFromTextSize(text).x;
}

PDVTextCtrl::PDVTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& position,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, position, size, style, validator, name);
    const wxColour current = GetBackgroundColour();
    if (current.IsOk()) {
        initialBackground_ = current;
        requestedBackground_ = current;
    }
}

bool PDVTextCtrl::Show(bool show)
{
    if (label_ != nullptr)
        label_->Show(show);
    const bool changed = wxTextCtrl::Show(show);
    ApplyBackground();
    return changed;
}

void PDVTextCtrl::ApplyBackground()
{
    const wxColour wanted = GetEffectiveBackgroundColour(requestedBackground_);
    const wxColour current = m_hasBgCol ? GetBackgroundColour() : wxColour();
    if (wanted.IsOk() != current.IsOk() || (wanted.IsOk() && wanted != current)) {
        wxTextCtrl::SetBackgroundColour(wanted);
        Refresh(true);
    }
}

bool PDVTextCtrl::Enable(bool enable)
{
    if (label_ != nullptr)
        label_->Enable(enable);
    const bool changed = wxTextCtrl::Enable(enable);
    // The red of a too-short text follows the enabled state.
    ApplyBackground();
    return changed;
}

wxColour PDVTextCtrl::GetEffectiveBackgroundColour(const wxColour& requested) const
{
    // A disabled field asks for nothing: it is never marked.
    if (IsEnabled() && lengths_.TooShort(TextLength()))
        return wxColour(255, 0, 0, 255);
    return requested;
}

bool PDVTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    if (!initialBackground_.IsOk())
        initialBackground_ = GetBackgroundColour();
    requestedBackground_ = colour;
    return wxTextCtrl::SetBackgroundColour(GetEffectiveBackgroundColour(requestedBackground_));
}

wxColour PDVTextCtrl::GetInitialBackgroundColour() const
{
    return initialBackground_.IsOk() ? initialBackground_ : GetBackgroundColour();
}

void PDVTextCtrl::SetMinLength(unsigned long length)
{
    lengths_.SetMinLength(static_cast<uint32_t>(length > TextLengthModel::kNoLimit ? TextLengthModel::kNoLimit : length));
}

void PDVTextCtrl::SetMaxLength(unsigned long length)
{
    lengths_.SetMaxLength(static_cast<uint32_t>(length > TextLengthModel::kNoLimit ? TextLengthModel::kNoLimit : length));
    // The toolkit takes 0 as "no limit".
    wxTextCtrl::SetMaxLength(lengths_.MaxLength() == TextLengthModel::kNoLimit ? 0 : lengths_.MaxLength());
}

void PDVTextCtrl::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    // Return commits the field: the toolkit sends it only with this style.
    if (!HasFlag(wxTE_PROCESS_ENTER) && !HasFlag(wxTE_MULTILINE))
        SetWindowStyleFlag(GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    ConnectEventsInOrder(*this, {wxEVT_TEXT, wxEVT_KILL_FOCUS, wxEVT_TEXT_ENTER}, handler, data, sink);
}

bool PDVTextCtrl::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_TEXT && event.GetEventObject() == this)
        CleanText(static_cast<wxCommandEvent&>(event));
    return wxTextCtrl::TryBefore(event);
}

void PDVTextCtrl::CleanText(wxCommandEvent& event)
{
    // The key filter sees only some keys: an input method's or a paste's
    // text never passes it.
    const wxValidator* validator = GetValidator();
    if (validator == nullptr || !validator->IsKindOf(wxCLASSINFO(ExtendedTextValidator)))
        return;
    const wxString held = GetValue();
    const wxString cleaned = FilterTextWithValidator(held, validator);
    if (cleaned == held)
        return;
    // Each character is kept, folded or dropped on its own: the cleaned
    // text before the caret is the cleaned text of what preceded it.
    const long caret = GetInsertionPoint();
    const long kept =
        static_cast<long>(FilterTextWithValidator(held.Left(static_cast<size_t>(caret)), validator).length());
    wxTextCtrl::ChangeValue(cleaned);
    SetInsertionPoint(kept);
    event.SetString(cleaned);
    g_beep();
}

void PDVTextCtrl::SetValue(const wxString& text, bool sendEvent)
{
    wxTextCtrl::ChangeValue(text);
    if (sendEvent) {
        wxCommandEvent event(wxEVT_TEXT, GetId());
        event.SetEventObject(this);
        event.SetString(text);
        GetEventHandler()->ProcessEvent(event);
    }
}

bool PDVTextCtrl::ChangeValue(const wxString& text, bool sendEvent)
{
    if (!lengths_.Fits(text.length()) || text == GetValue())
        return false;
    SetValue(text, sendEvent);
    return true;
}

bool PDVTextCtrl::IsLengthValid() const
{
    return lengths_.Fits(TextLength());
}

void PDVTextCtrl::ShowRecordText(const char* text)
{
    // The lengths limit typing only: the field shows what the record holds,
    // a longer text whole and a shorter one marked red (else a dialog shown
    // again would keep the last job's text while the record holds another).
    // GTK takes no more than its own limit, so that follows the record's
    // text while it is longer (the typed text is still cut).
    const wxString shown = ToWxString(text, GetValidator());
    replacedRecordText_ = text != nullptr && !IsWellFormedUtf8(text, std::strlen(text)) ? shown : wxString();
    const bool changed = shown != GetValue();
    // A lower limit would cut the text held now, and GTK reports the cut as
    // an edit, which would reach the record: the text changes first.
    const bool limited = lengths_.MaxLength() != TextLengthModel::kNoLimit;
    const unsigned long limit = std::max<unsigned long>(lengths_.MaxLength(), shown.length());
    if (limited)
        wxTextCtrl::SetMaxLength(std::max<unsigned long>(limit, GetValue().length()));
    if (changed)
        SetValue(shown, false);
    if (limited)
        wxTextCtrl::SetMaxLength(limit);
    if (!changed)
        return;
    // The red of a too-short typed text goes with it.
    Show(IsShown());
}

PDVTextCtrl::TypedText PDVTextCtrl::TakeTypedText()
{
    TypedText typed;
    GetSelection(&typed.from, &typed.to);
    const wxString held = GetValue();
    // Storing the replacement characters would lose the record's bytes
    // although the user changed nothing.
    if (!replacedRecordText_.empty() && held == replacedRecordText_)
        return typed;
    wxString cleaned = FilterTextWithValidator(held, GetValidator());
    if (lengths_.MaxLength() != TextLengthModel::kNoLimit && cleaned.length() > lengths_.MaxLength())
        cleaned.Truncate(lengths_.MaxLength());
    if (cleaned != held)
        g_beep();
    const wxScopedCharBuffer utf8 = cleaned.utf8_str();
    const bool converted = utf8.data() != nullptr && (utf8.length() > 0 || cleaned.empty());
    typed.store = converted && !lengths_.TooShort(cleaned.length());
    if (converted)
        typed.utf8.assign(utf8.data(), utf8.length());
    if (!typed.store && cleaned != held)
        wxTextCtrl::ChangeValue(cleaned);
    return typed;
}

void PDVTextCtrl::FinishTypedText(const TypedText& typed)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from != typed.from || to != typed.to) {
        const long last = GetLastPosition();
        SetSelection(typed.from < last ? typed.from : last, typed.to < last ? typed.to : last);
    }
    Show(IsShown());
}

void PDVTextCtrl::ReactToAvailability(unsigned code)
{
    ApplyAvailability(this, code, kChoiceEnabling | kChoiceShowing, {label_});
}
