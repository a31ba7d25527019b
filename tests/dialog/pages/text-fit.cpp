#include "text-fit.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "choice.h"
#include "list-ctrl-ex.h"
#include "main-dialog.h"
#include "page-base.h"
#include "spin-ctrl.h"

namespace page_test {

namespace {

// The cell and caption margins of the program's list (left and right).
constexpr int kListCellMargins = 8;
// The new-row line's margins (left and right).
constexpr int kNewRowMargins = 16;
// A text or password field shows at least this many average characters.
constexpr int kLeastFieldCharacters = 8;

class FaultList {
public:
    explicit FaultList(std::string where) : where_(std::move(where)) {}
    void Add(wxWindow* w, const wxString& text, const std::string& what)
    {
        faults_.push_back(where_ + ": " + w->GetName().utf8_string() + " \"" + text.utf8_string() + "\" " + what);
    }
    const std::vector<std::string>& All() const { return faults_; }
    void MoveInto(std::vector<std::string>& all) { all.insert(all.end(), faults_.begin(), faults_.end()); }

private:
    std::string where_;
    std::vector<std::string> faults_;
};

std::string Px(int need, int have)
{
    return "needs " + std::to_string(need) + " px, has " + std::to_string(have);
}

int WidestLine(wxWindow* w, const wxString& text)
{
    int widest = 0;
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        int width = 0, height = 0;
        w->GetTextExtent(lines.GetNextToken(), &width, &height);
        widest = std::max(widest, width);
    }
    return widest;
}

// The texts the choice editor of a cell offers, as the page fills it when
// the cell is clicked (none when the page refuses the edit).
wxArrayString CellChoiceTexts(PDVListCtrlEx* list, int row, int column)
{
    auto* choice = new PDVChoice(list, wxID_ANY);
    choice->Hide();
    PDVListCtrlExEvent begin(PDVEVT_LISTCTRLEX_CHOICE_BEGIN, list);
    begin.row = static_cast<uint32_t>(row);
    begin.column = static_cast<uint32_t>(column);
    begin.choice = choice;
    list->GetEventHandler()->ProcessEvent(begin);
    const wxArrayString texts = begin.veto ? wxArrayString() : choice->GetStrings();
    choice->Destroy();
    return texts;
}

// The new-row line (or what the list shows in its place when it is full)
// fits the list beside a vertical scroll bar.
void CheckNewRowLine(PDVListCtrlEx* list, FaultList& faults)
{
    if (list->GetRowCount(true) == list->GetRowCount())
        return;
    const wxString text = list->Model().GetNewRowText();
    const int need = WidestLine(list, text) + kNewRowMargins + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    const int have = list->GetClientSize().x;
    if (need > have)
        faults.Add(list, text, "new-row line " + Px(need, have));
}

// Every text a choice-edited cell may be given fits its column.
void CheckCellChoices(PDVListCtrlEx* list, int column, FaultList& faults)
{
    if (list->Model().Column(column)->editorKind != kListCellChoiceEditor)
        return;
    const int width = list->GetColumnWidth(column);
    for (int row = 0; row < list->GetRowCount(); ++row) {
        if (!list->IsCellEditable(row, column) || !list->IsRowEnabled(row))
            continue;
        for (const wxString& text : CellChoiceTexts(list, row, column)) {
            const int need = WidestLine(list, text) + kListCellMargins;
            if (need > width)
                faults.Add(list, text,
                           "choice of the cell in row " + std::to_string(row) + ", column " + std::to_string(column) +
                               " " + Px(need, width));
        }
    }
}

void CheckList(PDVListCtrlEx* list, FaultList& faults)
{
    CheckNewRowLine(list, faults);
    wxFont bold = list->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        if (list->IsColumnHidden(c))
            continue;
        const int width = list->GetColumnWidth(c);
        const wxString title = list->Model().Column(c)->title;
        const int titleNeed = WidestLine(list, title) + kListCellMargins;
        if (titleNeed > width + 1)
            faults.Add(list, title, "column caption " + Px(titleNeed, width + 1));
        for (int row = 0; row < list->GetRowCount(true); ++row) {
            if (list->GetCellKind(row, c) == kListCellCheckBox)
                continue;
            const wxString text = list->GetCellText(row, c);
            int need = 0, height = 0;
            list->GetTextExtent(text, &need, &height, nullptr, nullptr,
                                list->IsCellBold(row, c) ? &bold : nullptr);
            need += kListCellMargins;
            if (need > width)
                faults.Add(list, text, "cell of row " + std::to_string(row) + " " + Px(need, width));
        }
        CheckCellChoices(list, c, faults);
    }
}

// A field shows about eight average characters of its font at least.
void CheckFieldWidth(wxTextCtrl* field, FaultList& faults)
{
    // A spin's field holds a number of a few digits.
    if (dynamic_cast<PDVSpinCtrl*>(field->GetParent()) != nullptr)
        return;
    const int need = field->GetSizeFromTextSize(kLeastFieldCharacters * field->GetCharWidth()).x;
    const int have = field->GetSize().x;
    if (need > have)
        faults.Add(field, wxString(), "field " + Px(need, have));
}

void CheckChoiceItems(wxControl* control, const wxArrayString& items, FaultList& faults)
{
    const int have = control->GetSize().x;
    for (const wxString& item : items) {
        int width = 0, height = 0;
        control->GetTextExtent(item, &width, &height);
        const int need = control->GetSizeFromTextSize(width).x;
        if (need > have)
            faults.Add(control, item, "choice item " + Px(need, have));
    }
}

// The window lies inside the client area of its parent.
void CheckInsideParent(wxWindow* w, FaultList& faults)
{
    wxWindow* parent = w->GetParent();
    if (parent == nullptr || w->IsTopLevel())
        return;
    // What scrolls is meant to be partly out of sight; a notebook places its
    // pages itself.
    if (dynamic_cast<wxScrolledWindow*>(parent) != nullptr || dynamic_cast<wxBookCtrlBase*>(parent) != nullptr)
        return;
    // In the parent's client coordinates, as the sizers placed it (the
    // toolkit's screen positions of boxes are off by their caption).
    const wxRect area(wxPoint(0, 0), parent->GetClientSize());
    const wxRect r(w->GetPosition(), w->GetSize());
    if (!area.Contains(r))
        faults.Add(w, dynamic_cast<wxControl*>(w) ? static_cast<wxControl*>(w)->GetLabel() : wxString(),
                   wxString::Format("cut by its parent %s: %d,%d %dx%d outside %d,%d %dx%d", parent->GetName(), r.x, r.y,
                                    r.width, r.height, area.x, area.y, area.width, area.height)
                       .utf8_string());
}

void CheckWindow(wxWindow* w, FaultList& faults)
{
    if (auto* list = dynamic_cast<PDVListCtrlEx*>(w)) {
        CheckList(list, faults);
        return;
    }
    if (auto* choice = dynamic_cast<wxChoice*>(w)) {
        CheckChoiceItems(choice, choice->GetStrings(), faults);
        return;
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
        CheckChoiceItems(combo, combo->GetStrings(), faults);
        return;
    }
    if (auto* field = dynamic_cast<wxTextCtrl*>(w)) {
        CheckFieldWidth(field, faults);
        return;
    }
    if (auto* text = dynamic_cast<wxStaticText*>(w)) {
        const wxString label = text->GetLabelText();
        const int need = WidestLine(text, label);
        const int have = text->GetClientSize().x;
        if (need > have)
            faults.Add(text, label, "caption " + Px(need, have));
        return;
    }
    if (dynamic_cast<wxBitmapButton*>(w) != nullptr)
        return;
    if (dynamic_cast<wxCheckBox*>(w) != nullptr || dynamic_cast<wxRadioButton*>(w) != nullptr ||
        dynamic_cast<wxButton*>(w) != nullptr) {
        auto* control = static_cast<wxControl*>(w);
        if (control->GetLabelText().empty())
            return;
        // The toolkit's own measure of the box or the button with its text.
        control->InvalidateBestSize();
        const int need = control->GetBestSize().x;
        const int have = control->GetSize().x;
        if (need > have)
            faults.Add(control, control->GetLabelText(), Px(need, have));
    }
}

void CheckTree(wxWindow* root, FaultList& faults)
{
    for (wxWindow* child : root->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        CheckInsideParent(child, faults);
        CheckWindow(child, faults);
        if (dynamic_cast<PDVListCtrlEx*>(child) == nullptr)
            CheckTree(child, faults);
    }
}

// The faults of the page shown in the dialog now.
}  // namespace

void CheckShownPage(MainDialog& dialog, const std::string& where, std::vector<std::string>& all, const wxSize& screen)
{
    FaultList faults(where);
    Base4Panels* page = dialog.GetVisiblePanel();
    ASSERT_NE(page, nullptr) << where;
    CheckInsideParent(page, faults);
    CheckTree(page, faults);
    const wxSize size = dialog.GetSize();
    if (size.x > screen.x || size.y > screen.y)
        faults.Add(&dialog, wxString(),
                   wxString::Format("dialog of %dx%d on a screen of %dx%d", size.x, size.y, screen.x, screen.y)
                       .utf8_string());
    // The page's whole sizer need is met by its place.
    page->InvalidateBestSize();
    const wxSize need = page->GetBestSize();
    const wxSize have = page->GetSize();
    if (need.x > have.x || need.y > have.y)
        faults.Add(page, wxString(),
                   wxString::Format("page needs %dx%d, has %dx%d", need.x, need.y, have.x, have.y).utf8_string());
    const int pageBottom = page->GetScreenRect().GetBottom();
    const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    if (!client.Contains(page->GetScreenRect()))
        faults.Add(page, wxString(), "not within the dialog");
    for (int id : {wxID_OK, wxID_CANCEL}) {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        const wxRect r = button->GetScreenRect();
        if (r.y <= pageBottom || !client.Contains(r))
            faults.Add(button, static_cast<wxButton*>(button)->GetLabel(), "not below the page within the dialog");
    }
    faults.MoveInto(all);
}

std::string FirstFaults(const std::vector<std::string>& faults)
{
    std::string text;
    for (size_t i = 0; i < faults.size() && i < 60; ++i)
        text += faults[i] + "\n";
    return text;
}

}  // namespace page_test
