/*
 * Builds the main settings dialog and the custom paper dialog from resource documents already
 * loaded into the global wxXmlResource. BuildMainDialog loads the dialog and widens its section
 * buttons. It sets up the button strip's scrolling and hides a few rows. It then loads one page
 * panel per DialogSections entry into the page host, so BuiltDialog.pages lines up index for index
 * with DialogSections. ShowPage must only follow a successful BuildMainDialog: it shows one page,
 * applies the fixed client size and lays out again.
 */
#include "dialog-builder.h"

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

// The list is a function-local static built on the first call. Its order gives the index that
// BuiltDialog.pages and ShowPage use.
const std::vector<DialogSection>& DialogSections()
{
    static const std::vector<DialogSection> sections = {
        {"MAIN_BTN_GENERIC", "GenericFrame", "Basic"},
        {"MAIN_BTN_LAYOUT", "LayoutFrame", "Layout"},
        {"MAIN_BTN_FINISHING", "FinishingFrame", "Finishing"},
        {"MAIN_BTN_PAPER", "PaperFrame", "Paper"},
        {"MAIN_BTN_COVER", "CoverFrame", "Cover"},
        {"MAIN_BTN_TRAYSPPS", "TraysPPSFrame", "Page Settings"},
        {"MAIN_BTN_TABSPPS", "TabsPPSFrame", "Tabs"},
        {"MAIN_BTN_TABSETTINGS", "TabSettingsFrame", "Tab Settings"},
        {"MAIN_BTN_SCREEN", "ScreenFrame", "Screen"},
        {"MAIN_BTN_FORMS", "FormsFrame", "Forms"},
        {"MAIN_BTN_SHIFTING", "ShiftingFrame", "Image Shift"},
        {"MAIN_BTN_POSTPROCESSING", "PostProcessingFrame", "Stamp"},
        {"MAIN_BTN_WORKFLOW", "WorkflowFrame", "Workflow"},
        {"MAIN_BTN_OPTIONS", "OptionsFrame", "Configure"},
        {"MAIN_BTN_ABOUT", "AboutFrame", "Version"},
    };
    return sections;
}

BuiltDialog BuildMainDialog()
{
    BuiltDialog built;
    auto* dialog = new wxDialog;
    // On failure the returned BuiltDialog has a null dialog and no pages, so callers must check
    // built.dialog.
    if (!wxXmlResource::Get()->LoadDialog(dialog, nullptr, "MainDialogAsDialog")) {
        delete dialog;
        return built;
    }
    built.dialog = dialog;
    // May be null, and then every entry of pages stays null.
    built.pageHost = wxWindow::FindWindowByName("MAIN_PNL_CLIENT4OTHERS", dialog);

    // The main dialog makes every section button 17 pixels wider and scrolls the
    // strip by the width of one button.
    int unit = 0;
    for (const DialogSection& s : DialogSections()) {
        wxWindow* button = wxWindow::FindWindowByName(s.button, dialog);
        if (!button)
            continue;
        // For example, a button 60 pixels wide becomes 77 wide, and its minimum size matches so
        // the sizers keep the width.
        const wxSize size(button->GetSize().x + 17, button->GetSize().y);
        button->SetMinSize(size);
        button->SetSize(size);
        // The scroll unit is the widened width of the first button found; it stays 0 when none is
        // found.
        if (!unit)
            unit = size.x;
    }
    // If the strip is missing or is not a wxScrolledWindow, its scrolling setup is skipped.
    if (auto* strip = dynamic_cast<wxScrolledWindow*>(wxWindow::FindWindowByName("MAIN_PNL_TOOLSSCROLLER", dialog))) {
        strip->SetScrollRate(unit, 0);
        // The strip scrolls: it asks only for the height of its buttons, as the
        // program's strip does.
        int height = 0;
        for (wxWindow* child : strip->GetChildren())
            height = std::max(height, child->GetEffectiveMinSize().y);
        // The small width of 30 keeps the strip from setting the dialog's minimum width, while the
        // height is that of its tallest child.
        strip->SetMinSize(wxSize(30, height));
        strip->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    }
    for (const char* name : {"MAIN_CB_DEVMODELIST", "MAIN_BTN_LOADDEVMODE", "MAIN_BTN_SAVEDEVMODE"})
        if (wxWindow* w = wxWindow::FindWindowByName(name, dialog))
            w->Hide();

    // The size hints the resource system gave the dialog counted the whole strip.
    dialog->SetMinSize(wxDefaultSize);
    // This recomputes the hints from the sizer alone, now that the strip and the hidden row no
    // longer widen them.
    if (dialog->GetSizer())
        dialog->GetSizer()->SetSizeHints(dialog);

    // One entry is pushed for every section, null when the page could not load, so indices never
    // shift.
    for (const DialogSection& s : DialogSections()) {
        wxPanel* page = nullptr;
        if (built.pageHost && built.pageHost->GetSizer()) {
            page = new wxPanel;
            // Each page gets proportion 1 and wxEXPAND so that the one shown fills the host; all
            // pages start hidden.
            if (wxXmlResource::Get()->LoadPanel(page, built.pageHost, s.frame)) {
                built.pageHost->GetSizer()->Add(page, 1, wxEXPAND);
                page->Hide();
            } else {
                delete page;
                page = nullptr;
            }
        }
        built.pages.push_back(page);
    }
    // What the pages hide when they are built.
    for (const char* name : {"GENERIC_BTN_CUSTOMPAGESIZE", "LAYOUT_BTN_CUSTOMPAGESIZE",
                             "LAYOUT_BTN_CUSTOMTARGETPAPERSIZE", "WORKFLOW_LBL_SENDWINDOWSMESSAGE",
                             "WORKFLOW_PNL_SENDWINDOWSMESSAGE", "FORMS_IMG_PREVIEW"})
        if (wxWindow* w = wxWindow::FindWindowByName(name, dialog))
            w->Hide();
    dialog->Layout();
    return built;
}

void ShowPage(BuiltDialog& built, size_t index)
{
    // An index at or past the end hides every page.
    for (size_t i = 0; i < built.pages.size(); ++i)
        if (built.pages[i])
            built.pages[i]->Show(i == index);
    // Dereferences built.dialog, so a failed build must not reach here.
    built.dialog->SetClientSize(DialogBestSize());
    built.dialog->Layout();
    // The strip lays its buttons out over its virtual width, not its visible one.
    if (wxWindow* strip = wxWindow::FindWindowByName("MAIN_PNL_TOOLSSCROLLER", built.dialog)) {
        if (strip->GetSizer())
            strip->SetVirtualSize(strip->GetSizer()->CalcMin());
        strip->Layout();
    }
    if (built.pageHost)
        built.pageHost->Layout();
    // The bounds check lets an out-of-range index through without touching any page.
    if (index < built.pages.size() && built.pages[index])
        built.pages[index]->Layout();
}

wxDialog* BuildCustomPaperDialog()
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Add Custom Size", wxDefaultPosition, wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    wxPanel* panel = wxXmlResource::Get()->LoadPanel(dialog, "PaperExtensionsDialog");
    if (!panel) {
        // The dialog is a created window, so it is destroyed rather than deleted.
        dialog->Destroy();
        return nullptr;
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(panel, 1, wxEXPAND);
    // The dialog is fitted to the panel's minimum size, so its size comes from the resource.
    dialog->SetSizerAndFit(sizer);
    return dialog;
}
