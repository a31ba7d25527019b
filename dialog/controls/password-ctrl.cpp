#include "password-ctrl.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "secret-text.h"
#include "widget-utils.h"

wxDEFINE_EVENT(PDVEVT_PASSWORD_CHANGED, wxCommandEvent);
// A command event type that a text field never sends by itself.
const wxEventType PDVEVT_PASSWORD_COMMIT = wxEVT_COMMAND_ENTER;

unsigned PasswordEntryState(const wxString& password, const wxString& confirmation, const wxString& held,
                            unsigned long minimum)
{
    unsigned state = 2;
    if (password.length() < minimum)
        state |= 1;
    if (confirmation != password)
        state |= 4;
    if (password != held)
        state |= 8;
    return state;
}

namespace {

// Lays out every window from the top-level one down to window, outer ones
// first: a field's width measured anew (its frame comes with the theme once
// it is on the screen) reaches the rows around it, and a group that keeps
// its size is laid out as well.
void LayoutFromTheTop(wxWindow* window)
{
    std::vector<wxWindow*> chain;
    for (wxWindow* w = window; w != nullptr; w = w->GetParent()) {
        chain.push_back(w);
        if (w->IsTopLevel())
            break;
    }
    for (auto w = chain.rbegin(); w != chain.rend(); ++w)
        if ((*w)->GetSizer() != nullptr)
            (*w)->Layout();
}

}  // namespace

// ---- the fields -------------------------------------------------------------------

PDVPasswordSubCtrl::PDVPasswordSubCtrl(PDVPasswordCtrl* owner, unsigned role, wxWindow* parent)
    : PDVTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD | wxWANTS_CHARS,
                  wxDefaultValidator, "text"),
      owner_(owner),
      role_(role)
{
    // The height every text field of the pages has: the toolkit's, asked
    // once as the field is made. Asked again once the field is on the
    // screen (as its width is, below), the toolkit answers with a taller
    // one, whatever the field shows, and the text fields beside it keep the
    // first answer.
    height_ = PDVTextCtrl::DoGetBestSize().y;
    SetSizeHints(wxDefaultSize);
    wxEvtHandler::Bind(wxEVT_TEXT, &PDVPasswordSubCtrl::OnText, this);
    wxEvtHandler::Bind(PDVEVT_PASSWORD_COMMIT, &PDVPasswordSubCtrl::OnCommit, this);
    wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &PDVPasswordSubCtrl::OnCommit, this);
#ifdef __WXGTK__
    // A typed character shows as a bullet, as in the print dialog's own
    // password fields: the toolkit's large dot would make a field that shows
    // eight of them wider than the pages have room for.
    if (GetHandle() != nullptr && GTK_IS_ENTRY(GetHandle()))
        gtk_entry_set_invisible_char(GTK_ENTRY(GetHandle()), 0x2022);
    // The theme gives the field its frame only after it is on the screen:
    // a width asked before lacks it.
    if (GetHandle() != nullptr)
        g_signal_connect(GetHandle(), "style-updated", G_CALLBACK(+[](GtkWidget*, gpointer field) {
            static_cast<PDVPasswordSubCtrl*>(field)->OnStyleUpdated();
        }), this);
#endif
}

void PDVPasswordSubCtrl::OnStyleUpdated()
{
    // The confirmation's width is the password field's.
    if (role_ != 0 || owner_ == nullptr)
        return;
    const int least = LeastFieldWidth(*this);
    if (least == measuredWidth_)
        return;
    measuredWidth_ = least;
    InvalidateBestSize();
    if (owner_->confirmation_ != nullptr)
        owner_->confirmation_->InvalidateBestSize();
    owner_->FitToFields();
}

wxSize PDVPasswordSubCtrl::DoGetBestSize() const
{
    // The confirmation, hidden until a password is typed, is as wide as the
    // password field beside it, whose frame the theme has given.
    if (role_ == 1 && owner_ != nullptr && owner_->password_ != nullptr)
        return owner_->password_->GetBestSize();
    // The least width, measured when asked; the toolkit's own default width
    // is wider and would widen the pages for nothing. The height is the
    // text fields'.
    return wxSize(LeastFieldWidth(*this), height_);
}

PDVPasswordSubCtrl::~PDVPasswordSubCtrl()
{
#ifdef __WXGTK__
    if (GetHandle() != nullptr)
        g_signal_handlers_disconnect_by_data(GetHandle(), this);
#endif
    // Leaves no typed text in the field.
    wxTextCtrl::ChangeValue(wxString());
}

void PDVPasswordSubCtrl::OnText(wxCommandEvent& event)
{
    if (owner_ == nullptr)
        return;
    owner_->UpdateEntry(false);
    // Only the password field's typing reaches the page.
    if (role_ == 0)
        event.Skip();
    owner_->SendChanged();
}

void PDVPasswordSubCtrl::OnCommit(wxEvent& event)
{
    event.Skip();
    if (owner_ == nullptr)
        return;
    owner_->UpdateEntry(true);
    owner_->SendCommit();
    owner_->SendChanged();
}

// ---- the control ------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(PDVPasswordCtrl, wxPanel);

PDVPasswordCtrl::~PDVPasswordCtrl()
{
    // The fields outlive this part of the control by a little: they must not
    // call back into it (a field losing the focus as it goes).
    for (PDVPasswordSubCtrl* field : {password_, confirmation_})
        if (field != nullptr)
            field->owner_ = nullptr;
    WipeSecret(committed_);
}

bool PDVPasswordCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             const wxString& name)
{
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN, name))
        return false;
    // The given width is a least one; what the fields need beyond it comes
    // from DoGetBestSize.
    givenWidth_ = size.x;
    SetMinSize(wxSize(wxDefaultCoord, GetMinSize().y));
    password_ = new PDVPasswordSubCtrl(this, 0, this);
    prompt_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    confirmation_ = new PDVPasswordSubCtrl(this, 1, this);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* passwordRow = new wxBoxSizer(wxHORIZONTAL);
    passwordRow->Add(password_, 1, wxALIGN_CENTER_VERTICAL);
    auto* promptRow = new wxBoxSizer(wxVERTICAL);
    promptRow->Add(prompt_, 0);
    auto* confirmationRow = new wxBoxSizer(wxHORIZONTAL);
    confirmationRow->Add(confirmation_, 1, wxALIGN_CENTER_VERTICAL);
    // The prompt as wide as its text, the fields share the rest; alone, the
    // password field takes half of it.
    sizer->Add(passwordRow, 1, wxEXPAND | wxRIGHT, 3);
    sizer->Add(promptRow, 0, wxALIGN_CENTER, 0);
    sizer->Add(confirmationRow, 1, wxEXPAND | wxLEFT, 3);
    sizer->Add(0, 0, 1);
    sizer->Show(promptRow, false);
    sizer->Show(confirmationRow, false);
    SetSizer(sizer);
    return true;
}

wxSize PDVPasswordCtrl::DoGetBestSize() const
{
    wxSize best = wxPanel::DoGetBestSize();
    // Room for the confirmation row whether it shows or not: the page keeps
    // its width while a password is typed, and both fields their least width.
    if (password_ != nullptr && prompt_ != nullptr && confirmation_ != nullptr)
        best.x = std::max({best.x, givenWidth_,
                           password_->GetBestSize().x + prompt_->GetBestSize().x +
                               confirmation_->GetBestSize().x + 6});
    return best;
}

void PDVPasswordCtrl::FitToFields()
{
    // Not while the toolkit tells of the style: once it is done.
    CallAfter([this] {
        if (!IsShownOnScreen())
            return;
        MainWindow* dialog = app_ != nullptr ? app_->GetMainDialog() : nullptr;
        if (dialog != nullptr && IsSelfOrAncestor(dialog->GetDialog(), this))
            dialog->FitShownPage();
        else
            LayoutFromTheTop(this);
    });
}

void PDVPasswordCtrl::SetPromptText(const wxString& text)
{
    if (prompt_ != nullptr)
        prompt_->SetLabel(text);
}

void PDVPasswordCtrl::SetMaxLength(unsigned long length)
{
    if (password_ != nullptr)
        password_->SetMaxLength(length);
    if (confirmation_ != nullptr)
        confirmation_->SetMaxLength(length);
}

void PDVPasswordCtrl::SetMinLength(unsigned long length)
{
    minLength_ = length;
    if (password_ != nullptr)
        password_->SetMinLength(length);
}

int PDVPasswordCtrl::GetEntryState() const
{
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr || password_ == nullptr || prompt_ == nullptr || confirmation_ == nullptr ||
        sizer->GetItemCount() != 4)
        return -1;
    const wxWindow* expected[] = {password_, prompt_, confirmation_};
    for (size_t i = 0; i < 3; ++i) {
        wxSizer* row = sizer->GetItem(i)->GetSizer();
        if (row == nullptr || row->GetItemCount() != 1 || row->GetItem(size_t(0))->GetWindow() != expected[i])
            return -1;
    }
    if (!sizer->GetItem(3)->IsSpacer())
        return -1;
    return static_cast<int>(
        PasswordEntryState(password_->GetValue(), confirmation_->GetValue(), committed_, minLength_));
}

bool PDVPasswordCtrl::Show(bool show)
{
    const bool result = wxPanel::Show(show);
    const int state = GetEntryState();
    if (state < 0)
        return result;
    const wxColour red = *wxRED;
    // A disabled entry is not asked for: it is never marked.
    const bool marked = IsEnabled();
    // Unmarked, a field has the theme's colours (greyed while disabled).
    const wxColour passwordColour = marked && (state & 1) != 0 ? red : wxNullColour;
    const bool edited = (state & 8) != 0;
    wxSizer* sizer = GetSizer();
    bool changed = false;
    if (label_ != nullptr && label_->IsShown() != show) {
        label_->Show(show);
        changed = true;
    }
    if (password_->IsShown() != show) {
        password_->Show(show);
        changed = true;
    }
    const bool confirm = show && edited;
    if (prompt_->IsShown() != confirm || sizer->GetItem(1)->IsShown() != confirm) {
        sizer->Show(size_t(1), confirm);
        prompt_->Show(confirm);
        changed = true;
    }
    if (confirmation_->IsShown() != confirm || sizer->GetItem(2)->IsShown() != confirm) {
        sizer->Show(size_t(2), confirm);
        confirmation_->Show(confirm);
        if (confirm)
            confirmation_->wxTextCtrl::ChangeValue(wxString());
        changed = true;
    }
    if (sizer->GetItem(3)->IsShown() != (show && !edited)) {
        sizer->Show(size_t(3), show && !edited);
        changed = true;
    }
    // The confirmation as it is now (it may just have been emptied).
    const bool differs = marked && confirmation_->GetValue() != password_->GetValue();
    const wxColour confirmationNow = differs ? red : wxNullColour;
    for (auto pair : {std::make_pair(static_cast<PDVTextCtrl*>(password_), passwordColour),
                      std::make_pair(static_cast<PDVTextCtrl*>(confirmation_), confirmationNow)}) {
        PDVTextCtrl* field = pair.first;
        const wxColour& wanted = pair.second;
        if (wanted.IsOk() ? !field->UseBgCol() || field->GetBackgroundColour() != wanted : field->UseBgCol()) {
            field->SetBackgroundColour(wanted);
            field->Refresh(true);
        }
    }
    if (changed)
        RelayoutWindow(this);
    return result;
}

bool PDVPasswordCtrl::Enable(bool enable)
{
    const bool result = wxPanel::Enable(enable);
    if (label_ != nullptr)
        label_->Enable(enable);
    if (!enable && IsShown())
        SetValue(committed_);
    // The red of a too-short password follows the enabled state.
    Show(IsShown());
    return result;
}

bool PDVPasswordCtrl::IsEntryValid() const
{
    if (password_ == nullptr || confirmation_ == nullptr)
        return false;
    const wxString typed = password_->GetValue();
    return password_->Lengths().Fits(typed.length()) && confirmation_->GetValue() == typed;
}

wxString PDVPasswordCtrl::GetValue() const
{
    return IsEntryValid() ? password_->GetValue() : committed_;
}

void PDVPasswordCtrl::SetValue(const wxString& text)
{
    wxString previous = committed_;
    committed_ = text;
    WipeSecret(previous);
    bool differs = false;
    for (PDVPasswordSubCtrl* field : {password_, confirmation_}) {
        if (field == nullptr)
            continue;
        if (field->GetValue() != text)
            field->SetValue(text, false);
        differs = differs || field->GetValue() != text;
    }
    // The red of a too-short typed password goes with it.
    Show(IsShown());
    if (differs)
        SendChanged();
}

bool PDVPasswordCtrl::ChangeValue(const wxString& text)
{
    if (GetValue() == text)
        return false;
    SetValue(text);
    return true;
}

void PDVPasswordCtrl::UpdateEntry(bool commit)
{
    if (password_ == nullptr || confirmation_ == nullptr || prompt_ == nullptr)
        return;
    if (commit) {
        const wxString typed = password_->GetValue();
        if (confirmation_->GetValue() == typed && typed.length() >= minLength_) {
            wxString previous = committed_;
            committed_ = typed;
            WipeSecret(previous);
        }
    }
    Show(IsShown());
}

bool PDVPasswordCtrl::DiffersFromRecord(const char* text) const
{
    wxString held = ToWxString(text, EntryValidator());
    const bool differs = held != GetValue();
    WipeSecret(held);
    return differs;
}

bool PDVPasswordCtrl::TypedPasswordUTF8(std::string& utf8) const
{
    wxString typed = FilterTextWithValidator(GetValue(), EntryValidator());
    const wxScopedCharBuffer bytes = typed.utf8_str();
    const bool converted = bytes.data() != nullptr && (bytes.length() > 0 || typed.empty());
    if (converted)
        utf8.assign(bytes.data(), bytes.length());
    WipeSecret(typed);
    return converted;
}

void PDVPasswordCtrl::ReactToAvailability(unsigned code)
{
    ApplyAvailability(this, code, kPlainAvailability, {label_, prompt_, password_, confirmation_});
}

void PDVPasswordCtrl::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    if (handler == nullptr) {
        delete data;
        return;
    }
    ConnectEvent(PDVEVT_PASSWORD_COMMIT, handler, data, sink);
}

void PDVPasswordCtrl::SendChanged()
{
    wxCommandEvent event(PDVEVT_PASSWORD_CHANGED, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void PDVPasswordCtrl::SendCommit()
{
    wxCommandEvent event(PDVEVT_PASSWORD_COMMIT, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

// ---- resources --------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(PDVPasswordCtrlXmlHandler, wxXmlResourceHandler);

PDVPasswordCtrlXmlHandler::PDVPasswordCtrlXmlHandler()
{
    AddWindowStyles();
}

bool PDVPasswordCtrlXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsOfClass(node, "PDVPasswordCtrl");
}

wxObject* PDVPasswordCtrlXmlHandler::DoCreateResource()
{
    XRC_MAKE_INSTANCE(control, PDVPasswordCtrl)
    control->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetName());
    SetupWindow(control);
    return control;
}
