#include "main-dialog.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bitmap-button.h"
#include "combo-box.h"
#include "generic-panel.h"
#include "localization.h"
#include "page-base.h"
#include "parent-window.h"
#include "printer-driver-app.h"
#include "tools-scroller.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(MainDialog, wxDialog);

namespace {

// The dialog's client size at every opening; it grows when the shown page
// asks for more (longer translations, a printer's long paper names).
const wxSize kDialogSize(826, 650);
// The smallest screen the dialog is made for: it never grows past it.
const wxSize kLargestDialogSize(1280, 800);
// Added to the resource's width of each section button, in pixels: the
// least width of a button whatever its caption.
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

// The usable area of the display the window is on (the first one while it
// is on none).
wxRect DisplayArea(const wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    return wxDisplay(index != wxNOT_FOUND ? static_cast<unsigned>(index) : 0u).GetClientArea();
}

// The outer size the dialog may take on the display it is on.
wxSize LargestDialogSize(const wxWindow* dialog)
{
    const wxRect area = DisplayArea(dialog);
    return wxSize(std::min(kLargestDialogSize.x, area.width), std::min(kLargestDialogSize.y, area.height));
}

// Lays out every window below window that has a sizer, outer ones first.
void LayoutWindowTree(wxWindow* window)
{
    if (window->GetSizer() != nullptr)
        window->Layout();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            LayoutWindowTree(child);
}

// Moves a dialog that grew past the display's edge back onto it.
void KeepOnDisplay(wxWindow* dialog)
{
    const wxRect area = DisplayArea(dialog);
    wxRect rect = dialog->GetRect();
    if (rect.GetRight() > area.GetRight())
        rect.x = area.GetRight() - rect.width + 1;
    if (rect.GetBottom() > area.GetBottom())
        rect.y = area.GetBottom() - rect.height + 1;
    rect.x = std::max(rect.x, area.x);
    rect.y = std::max(rect.y, area.y);
    if (rect.GetPosition() != dialog->GetPosition())
        dialog->Move(rect.GetPosition());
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

    std::vector<PDVBitmapButton*> buttons;
    for (size_t i = 0; i < sections_.size(); ++i) {
        auto* button = static_cast<PDVBitmapButton*>(
            FindControlByName(sections_[i].buttonName, strip_, wxCLASSINFO(PDVBitmapButton)));
        if (button == nullptr)
            continue;
        if (app_ != nullptr)
            app_->SetLocalizedLabel(button, sections_[i].labelId);
        button->Bind(wxEVT_BUTTON, &MainDialog::OnSectionButton, this);
        buttons.push_back(button);
    }
    SizeSectionButtons(buttons);
    for (PDVBitmapButton* arrow : {previous_, next_}) {
        arrow->SetWindowStyle(arrow->GetWindowStyle() & ~wxBU_AUTODRAW);
        // 18 pixels wide: the theme's padding would leave the arrow no room.
        arrow->ShowWholePicture();
    }
    // The buttons differ in width: the strip scrolls by pixels, and its
    // arrows and wheel by whole buttons.
    strip_->SetScrollRate(1, 0);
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

void MainDialog::SizeSectionButtons(const std::vector<PDVBitmapButton*>& buttons)
{
    // Each button takes the width of its longest caption in any language,
    // so that a change of language never cuts one; all share the height of
    // the tallest (a caption's font differs by language).
    std::vector<wxSize> sizes;
    int height = 0;
    for (PDVBitmapButton* button : buttons) {
        const Section* section = nullptr;
        for (const Section& candidate : sections_)
            if (button->GetName() == candidate.buttonName)
                section = &candidate;
        std::vector<wxString> captions;
        for (unsigned language = 0; section != nullptr && language < ePDLLanguage_Count; ++language)
            captions.push_back(LocalizePDLFeature(static_cast<ePDLLanguage>(language), section->labelId));
        wxSize size(button->GetSize().x + kSectionButtonExtraWidth, button->GetSize().y);
        size.IncTo(button->GetBestSizeForLabels(captions));
        sizes.push_back(size);
        height = std::max(height, size.y);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const wxSize size(sizes[i].x, height);
        buttons[i]->SetMinSize(size);
        buttons[i]->SetSize(size);
    }
    if (strip_->GetSizer() != nullptr)
        strip_->FitInside();
}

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

namespace {

// Enabled, editable and shown with every window between it and its page.
bool IsOpenToTheUser(wxTextCtrl* field, const wxWindow* page)
{
    if (!field->IsEnabled() || !field->IsEditable())
        return false;
    for (const wxWindow* window = field; window != nullptr && window != page; window = window->GetParent())
        if (!window->IsShown())
            return false;
    return true;
}

// The first text field below window, open to the user, whose validator
// refuses its text.
wxTextCtrl* FirstRefusedField(wxWindow* window, const wxWindow* page, wxWindow* dialog)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        if (field != nullptr && field->GetValidator() != nullptr && IsOpenToTheUser(field, page) &&
            !field->GetValidator()->Validate(dialog))
            return field;
        if (wxTextCtrl* refused = FirstRefusedField(child, page, dialog))
            return refused;
    }
    return nullptr;
}

}  // namespace

bool MainDialog::Validate()
{
    // The toolkit's own walk would ask every validator, also those of
    // hidden and disabled fields and of the pages' other windows, and
    // refuse without a sign.
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        if (!section.initialised || section.page == nullptr)
            continue;
        wxTextCtrl* refused = FirstRefusedField(section.page, section.page, this);
        if (refused == nullptr)
            continue;
        ShowSection(i);
        refused->SetFocus();
        // The field's name only: its text may be a password. A password's
        // field is named by its control.
        const wxString name = refused->GetParent() != nullptr && refused->GetParent() != section.page
                                  ? refused->GetParent()->GetName() + "/" + refused->GetName()
                                  : refused->GetName();
        std::fprintf(stderr, "lumora_PRO_480: OK refused: the field %s holds characters it does not take\n",
                     static_cast<const char*>(name.utf8_str()));
        return false;
    }
    return true;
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
        // A half-shown button's click shows its page and the whole button.
        strip_->ScrollChildIntoView(button);
        UpdateArrows();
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
    FitShownPage();
    // The shown page takes its place in the page area.
    client_->Layout();
    // A page that waits for the printer is on the screen first; before the
    // dialog appears it asks once the dialog is there.
    if (IsShown())
        AskPrinter(section.page);
    else
        CallAfter([this] {
            if (Base4Panels* page = GetVisiblePanel())
                AskPrinter(page);
        });
    return true;
}

void MainDialog::AskPrinter(Base4Panels* page)
{
    // The page's own questions and what it shows depend on the options.
    if (app_ != nullptr && app_->InstalledOptionsNeedAsking()) {
        PrinterDriverApp* app = app_;
        page->WaitForPrinter([app] { app->AskInstalledOptions(); });
    }
    page->AskPrinter();
}

void MainDialog::FitShownPage()
{
    if (GetSizer() == nullptr)
        return;
    // Only the shown page counts: the hidden ones ask nothing of the sizer.
    const wxSize need = GetSizer()->CalcMin();
    const wxSize have = GetClientSize();
    const wxSize most = LargestDialogSize(this) - (GetSize() - have);
    const wxSize want(std::min(std::max(have.x, need.x), most.x), std::min(std::max(have.y, need.y), most.y));
    if (want != have) {
        SetClientSize(want);
        KeepOnDisplay(this);
    }
    Layout();
    // A dialog of another width, or a change of language, leaves the shown
    // section's button in view.
    KeepShownSectionInView();
    // A panel that keeps its size (a notebook's page, a group) is not laid
    // out again by the dialog's layout, though its texts may have changed.
    if (Base4Panels* page = GetVisiblePanel())
        LayoutWindowTree(page);
}

int MainDialog::LargestPageWidth() const
{
    if (client_ == nullptr)
        return -1;
    // A page fills the page area; the frame and the margins around that
    // area keep their width as the dialog grows.
    return LargestDialogSize(this).x - (GetSize().x - client_->GetSize().x);
}

void MainDialog::KeepShownSectionInView()
{
    if (strip_ != nullptr && current_ != nullptr)
        strip_->ScrollChildIntoView(FindControlByName(current_->buttonName, strip_, wxCLASSINFO(PDVBitmapButton)));
    // A wider dialog may show the whole strip.
    UpdateArrows();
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
    if (strip_ != nullptr)
        strip_->ScrollByChildren(delta);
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
    // Enabled while the last button is not shown whole in the strip itself.
    SetArrowState(next_, strip_->GetViewStartPixel() < strip_->GetLastViewStartPixel(),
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
