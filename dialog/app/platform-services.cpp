/*
 * Looks up media-weight labels in a table built from weight-labels.def, sets tool tips and menu
 * help from UTF-8 text, and reads the session printer's name.
 */
#include "platform-services.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <cstdio>

#include "utf8.h"

namespace {

constexpr unsigned kWeightColumns = 11;
// Each row is one weight class: its text id in each unit column.
const unsigned kWeightLabels[][kWeightColumns] = {
#define PD_WEIGHT_ROW(row, ...) {__VA_ARGS__},
#include "weight-labels.def"
#undef PD_WEIGHT_ROW
};

}  // namespace

unsigned GetWeightLabelInUnit(unsigned textId, unsigned column)
{
    if (column >= kWeightColumns)
        return textId;
    // Column 0 is searched through every row before column 1, so an id found in both columns
    // resolves by its column-0 row.
    for (unsigned searched = 0; searched < 2; ++searched)
        for (const auto& row : kWeightLabels)
            if (row[searched] == textId)
                return row[column];
    return textId;
}

void SetControlHelpTag(wxWindow* window, const char* utf8Text)
{
    if (window == nullptr)
        return;
    if (utf8Text == nullptr || *utf8Text == '\0')
        window->UnsetToolTip();
    else
        window->SetToolTip(wxString::FromUTF8(utf8Text));
}

void SetMenuItemHelpTag(wxMenu* menu, unsigned index, const char* utf8Text)
{
    if (menu == nullptr || index >= menu->GetMenuItemCount())
        return;
    // A null text clears the item's help.
    menu->FindItemByPosition(index)->SetHelp(utf8Text != nullptr ? wxString::FromUTF8(utf8Text) : wxString());
}

bool GetSessionPrinterName(PMPrintSession session, std::string& name)
{
    PMPrinter printer = nullptr;
    if (session == nullptr || PMSessionGetCurrentPrinter(session, &printer) != noErr || printer == nullptr)
        return false;
    const UTF8Converter converted(PMPrinterGetName(printer));
    name = converted.GetUTF8() != nullptr ? converted.GetUTF8() : "";
    return true;
}
