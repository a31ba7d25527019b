// Builds the settings dialog from the resource documents the way the dialog
// library's main dialog does (without its pages' logic): the dialog, its
// fifteen page panels inside the page host, and the custom paper dialog.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

struct DialogSection {
    const char* button;   // section button in the strip
    const char* frame;    // page panel of the dialog descriptions
    const char* label;    // English label of the section
};

// The fifteen sections in the order of the strip.
const std::vector<DialogSection>& DialogSections();

// The dialog's size in pixels (client area) at every opening.
inline wxSize DialogBestSize()
{
    return wxSize(826, 650);
}

struct BuiltDialog {
    wxDialog* dialog = nullptr;        // owned by the caller (Destroy())
    wxWindow* pageHost = nullptr;      // "MAIN_PNL_CLIENT4OTHERS"
    std::vector<wxPanel*> pages;       // one per section, null when it did not load
};

// Loads "MainDialogAsDialog" and every page into the page host (hidden, expanded),
// widens the section buttons as the main dialog does, hides the saved-settings
// row and the windows that the pages hide when they are built. The dialog has no
// parent.
BuiltDialog BuildMainDialog();

// Shows page `index` alone and gives the dialog its fixed client size.
void ShowPage(BuiltDialog& built, size_t index);

// The custom paper dialog: a dialog holding the "PaperExtensionsDialog" panel,
// fitted to it. Null when the panel did not load.
wxDialog* BuildCustomPaperDialog();
