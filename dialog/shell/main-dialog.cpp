#include "main-dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "bitmap-button.h"
#include "combo-box.h"
#include "generic-panel.h"
#include "page-base.h"
#include "parent-window.h"
#include "printer-driver-app.h"
#include "tools-scroller.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(MainDialog, wxDialog);

namespace {

// The dialog's client size at every opening, whatever its pages ask.
const wxSize kDialogSize(826, 650);
// Added to the width of each section button, in pixels.
constexpr int kSectionButtonExtraWidth = 17;

struct SectionRow {
    const char* button;
    const char* frame;
    const char* pageClass;
    unsigned labelId;
};
const SectionRow kSections[] = {
#define MAIN_DIALOG_SECTION(button, frame, pageClass, labelId) {button, frame, pageClass, labelId},
#include "main-dialog-sections.def"
#undef MAIN_DIALOG_SECTION
};

// Text ids of the dialog's own buttons.
constexpr unsigned kLoadTextId = 333;
constexpr unsigned kSaveTextId = 334;
constexpr unsigned kCancelTextId = 580;
constexpr unsigned kOkTextId = 581;

// Builds the page from its panel of the dialog descriptions, below the
// page area.
bool LoadPagePanel(Base4Panels* page, wxWindow* pageArea, const wxString& frameName)
{
    return wxXmlResource::Get()->LoadPanel(page, pageArea, frameName);
}

}  // namespace

MainDialog::MainDialog() = default;

MainDialog::MainDialog(PrinterDriverApp* app, wxWindow* parent) : app_(app)
{
    for (const SectionRow& row : kSections) {
        Section section;
        section.buttonName = row.button;
        section.frameName = row.frame;
        section.pageClass = row.pageClass;
        section.labelId = row.labelId;
        sections_.push_back(section);
    }

    wxXmlResource::Get()->LoadDialog(this, parent, "MainDialogAsDialog");
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);

    strip_ = static_cast<PDVToolsScroller*>(
        FindControlByName("MAIN_PNL_TOOLSSCROLLER", this, wxCLASSINFO(PDVToolsScroller)));
    client_ = static_cast<wxPanel*>(FindControlByName("MAIN_PNL_CLIENT4OTHERS", this, wxCLASSINFO(wxPanel)));
    previous_ = static_cast<PDVBitmapButton*>(FindControlByName("MAIN_BTN_PREV", this, wxCLASSINFO(PDVBitmapButton)));
    next_ = static_cast<PDVBitmapButton*>(FindControlByName("MAIN_BTN_NEXT", this, wxCLASSINFO(PDVBitmapButton)));
    if (strip_ == nullptr || client_ == nullptr || previous_ == nullptr || next_ == nullptr)
        return;

    int stripUnit = 0;
    for (size_t i = 0; i < sections_.size(); ++i) {
        auto* button = static_cast<PDVBitmapButton*>(
            FindControlByName(sections_[i].buttonName, strip_, wxCLASSINFO(PDVBitmapButton)));
        if (button == nullptr)
            continue;
        const wxSize size(button->GetSize().x + kSectionButtonExtraWidth, button->GetSize().y);
        button->SetMinSize(size);
        button->SetSize(size);
        if (i == 0)
            stripUnit = size.x;
        if (app_ != nullptr)
            app_->SetLocalizedLabel(button, sections_[i].labelId);
        button->Bind(wxEVT_BUTTON, &MainDialog::OnSectionButton, this);
    }
    for (PDVBitmapButton* arrow : {previous_, next_}) {
        arrow->SetWindowStyle(arrow->GetWindowStyle() & ~wxBU_AUTODRAW);
        // 18 pixels wide: the theme's padding would leave the arrow no room.
        arrow->ShowWholePicture();
    }
    strip_->SetScrollRate(stripUnit, 0);
    // The strip scrolls within the dialog's width: it asks no width of its
    // own, and the dialog's smallest size follows from the rest.
    strip_->SetMinSize(wxSize(0, strip_->GetBestSize().y));
    SetMinSize(wxDefaultSize);

    previous_->Bind(wxEVT_BUTTON, &MainDialog::OnPrevious, this);
    next_->Bind(wxEVT_BUTTON, &MainDialog::OnNext, this);
    previous_->Bind(wxEVT_UPDATE_UI, &MainDialog::OnUpdatePrevious, this);
    next_->Bind(wxEVT_UPDATE_UI, &MainDialog::OnUpdateNext, this);

    TransferGlobalSettings(Transfer::Load, app_);
    CreatePages();

    loadButton_ = static_cast<wxButton*>(FindControlByName("MAIN_BTN_LOADDEVMODE", this, wxCLASSINFO(wxButton)));
    saveButton_ = static_cast<wxButton*>(FindControlByName("MAIN_BTN_SAVEDEVMODE", this, wxCLASSINFO(wxButton)));
    if (app_ != nullptr) {
        app_->SetLocalizedLabel(loadButton_, kLoadTextId);
        app_->SetLocalizedLabel(saveButton_, kSaveTextId);
    }
    savedSettings_ =
        static_cast<PDVComboBox*>(FindControlByName("MAIN_CB_DEVMODELIST", this, wxCLASSINFO(PDVComboBox)));
    if (app_ != nullptr) {
        // The dialog outlives a change of language: its buttons follow it.
        app_->SetLocalizedLabel(dynamic_cast<wxButton*>(FindWindow(wxID_OK)), kOkTextId);
        app_->SetLocalizedLabel(dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL)), kCancelTextId);
    }
    // The saved-settings row is not offered.
    for (wxWindow* window : std::initializer_list<wxWindow*>{loadButton_, saveButton_, savedSettings_})
        if (window != nullptr)
            window->Hide();

    ConnectWheelForwarding(this);
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Layout();
}

MainDialog::~MainDialog() = default;

void MainDialog::CreatePages()
{
    wxSizer* pageSizer = client_ != nullptr ? client_->GetSizer() : nullptr;
    if (pageSizer == nullptr)
        return;
    for (Section& section : sections_) {
        if (section.page != nullptr && section.sizerItem != nullptr)
            continue;
        auto* page = dynamic_cast<Base4Panels*>(wxCreateDynamicObject(section.pageClass));
        if (page == nullptr)
            continue;
        section.page = page;
        page->SetMainDialog(this);
        if (!LoadPagePanel(page, client_, section.frameName))
            continue;
        if (page->GetSizer() == nullptr || page->GetContainingSizer() != nullptr)
            continue;
        section.sizerItem = pageSizer->Add(page, 1, wxEXPAND);
        page->Hide();
        section.initialised = false;
        if (page->InitAtCreation()) {
            page->Initialize(app_);
            ConnectWheelForwarding(page);
            section.initialised = true;
        }
    }
}

Base4Panels* MainDialog::GetVisiblePanel() const
{
    if (current_ == nullptr || current_->page == nullptr || !current_->page->IsShown())
        return nullptr;
    return current_->page;
}

void MainDialog::CloseDialog(bool cancel)
{
    if (cancel) {
        EndModal(wxID_CANCEL);
        return;
    }
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
}

bool MainDialog::ShowSection(size_t index)
{
    if (index >= sections_.size())
        return false;
    Section& section = sections_[index];
    if (&section == current_)
        return true;
    if (section.page == nullptr || section.sizerItem == nullptr)
        return false;
    if (current_ != nullptr) {
        if (auto* button = static_cast<PDVBitmapButton*>(
                FindControlByName(current_->buttonName, strip_, wxCLASSINFO(PDVBitmapButton)))) {
            button->SetUp();
            button->SetMarked(false);
        }
    }
    if (auto* button = static_cast<PDVBitmapButton*>(
            FindControlByName(section.buttonName, strip_, wxCLASSINFO(PDVBitmapButton)))) {
        button->SetDown();
        button->SetMarked(true);
        button->SetFocus();
    }
    if (current_ != nullptr && current_->page != nullptr) {
        current_->page->Hide();
        current_->page->OnPageHidden();
    }
    current_ = &section;
    if (!section.initialised) {
        section.page->Initialize(app_);
        ConnectWheelForwarding(section.page);
        section.initialised = true;
        if (app_ != nullptr)
            app_->DispatchFeatureChanges(ConstrainedDataList());
    }
    client_->Hide();
    section.page->Show();
    if (strip_ != nullptr)
        strip_->Update();
    if (client_->GetEventHandler() != nullptr) {
        wxSizeEvent size(kDialogSize, 0);
        client_->GetEventHandler()->ProcessEvent(size);
    }
    section.page->Layout();
    section.page->OnPageShown();
    client_->Show();
    // The shown page takes its place in the page area.
    client_->Layout();
    // A page that waits for the printer is on the screen first; before the
    // dialog appears it asks once the dialog is there.
    if (IsShown())
        section.page->AskPrinter();
    else
        CallAfter([this] {
            if (Base4Panels* page = GetVisiblePanel())
                page->AskPrinter();
        });
    return true;
}

bool MainDialog::ShowFirstSection()
{
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (!ShowSection(i))
            continue;
        if (auto* basic = dynamic_cast<GenericPanel*>(sections_[i].page))
            basic->FocusCurrentPresetButton();
        return true;
    }
    return false;
}

int MainDialog::ShowModal()
{
    TransferGlobalSettings(Transfer::Load, app_);
    SetClientSize(DoGetBestSize());
    wxRect parentBounds;
    const bool placed = app_ != nullptr && GetParentWindowBounds(app_->GetParentWindow(), parentBounds) &&
                        PlaceOverParent(this, parentBounds);
    if (!placed)
        Centre(wxBOTH);
    if (!ShowFirstSection())
        return wxID_CANCEL;
    UpdateArrows();
    if (previous_ == nullptr || !previous_->IsShown())
        ScrollStripTo(0);
    const int result = wxDialog::ShowModal();
    if (result != wxID_CANCEL)
        TransferGlobalSettings(Transfer::Store, app_);
    return result;
}

void MainDialog::EndModal(int result)
{
    for (Section& section : sections_)
        if (section.initialised && section.page != nullptr)
            section.page->OnPageHidden();
    wxDialog::EndModal(result);
}

wxSize MainDialog::DoGetBestSize() const
{
    return kDialogSize;
}

// ------------------------------------------------------------------ strip

void MainDialog::ScrollStripTo(int position)
{
    if (strip_ == nullptr)
        return;
    int x = 0, y = 0;
    strip_->GetViewStart(&x, &y);
    strip_->Scroll(position, y);
    UpdateArrows();
}

void MainDialog::ScrollStripBy(int delta)
{
    if (strip_ == nullptr)
        return;
    int x = 0, y = 0;
    strip_->GetViewStart(&x, &y);
    strip_->Scroll(x + delta, y);
}

void MainDialog::UpdateArrows()
{
    wxUpdateUIEvent previous(0), next(0);
    OnUpdatePrevious(previous);
    OnUpdateNext(next);
}

void MainDialog::OnSectionButton(wxCommandEvent& event)
{
    for (size_t i = 0; i < sections_.size(); ++i)
        if (event.GetId() == wxXmlResource::GetXRCID(sections_[i].buttonName)) {
            ShowSection(i);
            return;
        }
    event.Skip();
}

void MainDialog::OnPrevious(wxCommandEvent&)
{
    UpdateArrows();
    ScrollStripBy(-1);
    UpdateArrows();
}

void MainDialog::OnNext(wxCommandEvent&)
{
    UpdateArrows();
    ScrollStripBy(1);
    UpdateArrows();
}

namespace {

struct StripGeometry {
    int clientWidth;    // the dialog's
    int virtualWidth;   // the strip's
    int viewStart;      // scroll units
    int pixelsPerUnit;
};

StripGeometry MeasureStrip(const wxWindow* dialog, wxScrolledWindow* strip)
{
    StripGeometry g{};
    g.clientWidth = dialog->GetClientSize().x;
    g.virtualWidth = std::max(strip->GetClientSize().x, strip->GetVirtualSize().x);
    int y = 0;
    strip->GetViewStart(&g.viewStart, &y);
    int ppuY = 0;
    strip->GetScrollPixelsPerUnit(&g.pixelsPerUnit, &ppuY);
    if (g.pixelsPerUnit <= 0)
        g.pixelsPerUnit = 1;
    return g;
}

void SetArrowState(wxWindow* arrow, bool enable, bool show)
{
    EnableIfChanged(arrow, enable);
    if (arrow->IsShown() != show)
        arrow->Show(show);
}

}  // namespace

void MainDialog::OnUpdatePrevious(wxUpdateUIEvent&)
{
    if (previous_ == nullptr || strip_ == nullptr)
        return;
    const StripGeometry g = MeasureStrip(this, strip_);
    SetArrowState(previous_, g.virtualWidth >= g.clientWidth && g.viewStart > 0, g.virtualWidth > g.clientWidth);
}

void MainDialog::OnUpdateNext(wxUpdateUIEvent&)
{
    if (next_ == nullptr || strip_ == nullptr)
        return;
    const StripGeometry g = MeasureStrip(this, strip_);
    const int arrows = next_->GetSize().x + (previous_ != nullptr ? previous_->GetSize().x : 0);
    SetArrowState(next_, g.virtualWidth + arrows - g.viewStart * g.pixelsPerUnit > g.clientWidth,
                  g.virtualWidth > g.clientWidth);
}

// ------------------------------------------------------------------ wheel

bool MainDialog::IsStripWindow(wxWindow* window) const
{
    return window != nullptr &&
           (window == previous_ || window == next_ || IsSelfOrAncestor(strip_, window));
}

void MainDialog::ConnectWheelForwarding(wxWindow* window)
{
    if (window == nullptr)
        return;
    for (wxWindow* child : window->GetChildren())
        ConnectWheelForwarding(child);
    if (!IsStripWindow(window))
        window->Bind(wxEVT_MOUSEWHEEL, &MainDialog::OnMouseWheel, this);
}

void MainDialog::OnMouseWheel(wxMouseEvent& event)
{
    event.Skip();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source == nullptr || strip_ == nullptr)
        return;
    const wxPoint screen = source->ClientToScreen(event.GetPosition());
    wxWindow* under = wxFindWindowAtPoint(screen);
    if (!IsStripWindow(under) || !IsSelfOrAncestor(this, under))
        return;
    wxMouseEvent copy(event);
    copy.SetPosition(strip_->ScreenToClient(screen));
    strip_->GetEventHandler()->ProcessEvent(copy);
    event.Skip(false);
}
