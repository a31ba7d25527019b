/*
 * Draws the rows of the tab tree. GetRowInput climbs to the enclosing Tabs page and asks it, as a
 * TabTreeSource, for the row's entry and tab, adding the number column width and the preview
 * geometry. LayoutTabRow turns that input into lines, sheet boxes and an optional page number.
 * OnDrawItem paints those shapes in the parent's font and restores the device context's pen,
 * brush, font and text colour afterwards. OnDrawBackground paints the selection and the
 * current-row outline separately, and the XML handler builds the list box from dialog resources
 * with a themed border.
 */
#include "tab-list-box.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// Height of a sheet pictogram, which is drawn 2 pixels below the top of the 42-pixel row.
constexpr int kSheetHeight = 38;

// tabType 0 puts a sheet at the first tab column (W), tabType 1 at the second (W + E), and any
// other type at x 0.
int TabPosition(const PDTabSubData& tab, int w, int e)
{
    if (tab.tabType == 0)
        return w;
    if (tab.tabType == 1)
        return w + e;
    return 0;
}

void AddLine(TabRowShapes& shapes, int x1, int y1, int x2, int y2)
{
    // A negative coordinate drops the whole line rather than clipping it.
    if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0)
        return;
    shapes.lines.push_back({x1, y1, x2, y2});
}

// Width of the page-number column: measured once in the font of the first
// drawing and kept.
int NumberColumnWidth(wxDC& dc)
{
    // Takes the wider of two four-digit samples, plus 3 pixels.
    static const int width = std::max(dc.GetTextExtent("9999").GetWidth(), dc.GetTextExtent("8888").GetWidth()) + 3;
    return width;
}

}  // namespace

TabRowShapes LayoutTabRow(const wxRect& rect, const TabRowInput& in)
{
    TabRowShapes shapes;
    // A missing entry or tab gives an empty shape list, which draws nothing.
    if (in.entry == nullptr || in.tab == nullptr)
        return shapes;
    const TabPageEntry& entry = *in.entry;
    const int n = in.numberWidth;
    const int w = in.previewWidth;
    const int e = in.previewExtent;
    const int top = rect.y;
    const int bottom = rect.y + rect.height;
    const int mid = rect.y + rect.height / 2;
    // b is the trunk's x, three quarters of the way from the number column to the first tab
    // column. Example: N 30 and W 70 give 30 + 3 × 40 / 4 = 60.
    const int b = n + 3 * (w - n) / 4;
    const int arrangement = entry.tab.insert;
    // Each sheet is a third of E wide.
    const auto sheetAt = [&](int x0, bool tab, bool hatched) {
        shapes.sheets.push_back({wxRect(x0, rect.y + 2, e / 3, kSheetHeight), tab, hatched});
    };

    if (in.tab == &entry.tab) {
        if (!entry.pages.empty())
            shapes.number = std::to_string(entry.pages.front().from);
        // The vertical line at the number column joins neighbouring entries. The first entry draws
        // it only from the middle down, the last only from the top to the middle, a middle entry
        // all the way through, and an entry that is both first and last draws none.
        if (in.first && !in.last)
            AddLine(shapes, n, mid, n, bottom);
        else if (in.last && !in.first)
            AddLine(shapes, n, top, n, mid);
        else if (!in.first && !in.last)
            AddLine(shapes, n, top, n, bottom);
        if (entry.tab.pageMode == 1) {
            // pageMode 1 draws a hatched sheet without a tab, centred between the number column
            // and the trunk. The connector reaches the trunk when the entry has inserted tabs, and
            // otherwise only the sheet.
            const int x0 = n + ((3 * (w - n) / 4) - e / 3) / 2;
            AddLine(shapes, n, mid, entry.tabs.empty() ? x0 : b, mid);
            sheetAt(x0, false, true);
        } else {
            // Otherwise the entry's own tab is drawn hatched, with its tab rectangle, at its
            // tabType column.
            const int p = TabPosition(entry.tab, w, e);
            AddLine(shapes, n, mid, p, mid);
            sheetAt(p, true, true);
        }
        // The trunk leaves the page row toward its tab rows: downward when they follow it (2),
        // upward when they precede it (1).
        if (arrangement == 2)
            AddLine(shapes, b, mid, b, bottom);
        else if (arrangement == 1)
            AddLine(shapes, b, mid, b, top);
        return shapes;
    }

    // Tab rows exist only for insert 1 or 2; any other value draws nothing.
    if (arrangement != 1 && arrangement != 2)
        return shapes;
    // The number column line passes through a tab row unless the tabs lie beyond the entries'
    // span, below the last entry or above the first.
    if (!((in.last && arrangement == 2) || (in.first && arrangement == 1)))
        AddLine(shapes, n, top, n, bottom);
    const int p = TabPosition(*in.tab, w, e);
    AddLine(shapes, b, mid, p, mid);
    sheetAt(p, true, false);
    // The tab farthest from the page row ends the trunk half-way. That is the first tab when the
    // tabs precede the entry and the last when they follow it.
    const bool edge = !entry.tabs.empty() &&
                      in.tab == (arrangement == 1 ? &entry.tabs.front() : &entry.tabs.back());
    if (!edge)
        AddLine(shapes, b, top, b, bottom);
    else if (arrangement == 1)
        AddLine(shapes, b, mid, b, bottom);
    else
        AddLine(shapes, b, top, b, mid);
    return shapes;
}

wxIMPLEMENT_DYNAMIC_CLASS(PDVTabListBox, wxVListBox);

PDVTabListBox::PDVTabListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxVListBox(parent, id, pos, size, style, name)
{
}

void PDVTabListBox::OnKeyDown(wxKeyEvent& event)
{
    wxVListBox::OnKeyDown(event);
}

wxCoord PDVTabListBox::OnMeasureItem(size_t) const
{
    // Every row has the same height, so measuring needs no row data.
    return kRowHeight;
}

void PDVTabListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t row) const
{
    const bool selected = IsSelected(row);
    const bool current = IsCurrent(row);
    // Pen and brush are saved and restored so the item drawing starts from the state the context
    // had.
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    // The current row gets a black outline whether or not it is selected. A selected row takes the
    // selection colour, falling back to the system highlight.
    dc.SetPen(current ? *wxBLACK_PEN : *wxTRANSPARENT_PEN);
    if (selected)
        dc.SetBrush(wxBrush(GetSelectionBackground().IsOk() ? GetSelectionBackground()
                                                            : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    else if (!skipRowBackground_)
        dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
    else
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // An unselected row that is not current draws nothing when skipRowBackground_ is set.
    if (selected || !skipRowBackground_ || current)
        dc.DrawRectangle(rect);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

bool PDVTabListBox::GetRowInput(int row, wxDC& dc, TabRowInput& input) const
{
    // The class is looked up by name once; if it is not registered, no row draws.
    static const wxClassInfo* const pageClass = wxClassInfo::FindClass("TabsPPSPanel");
    if (pageClass == nullptr || row < 0)
        return false;
    // The page's description may put the tree inside a static box, which
    // then is its parent: the page is the nearest such ancestor.
    wxWindow* parent = GetParent();
    // Climbs until it reaches a TabsPPSPanel or a top-level window, so the search stays inside the
    // dialog.
    while (parent != nullptr && !parent->IsKindOf(pageClass) && !parent->IsTopLevel())
        parent = parent->GetParent();
    if (parent == nullptr || !parent->IsKindOf(pageClass))
        return false;
    // The dynamic_cast checks that the page implements TabTreeSource.
    const auto* page = dynamic_cast<const TabTreeSource*>(parent);
    if (page == nullptr)
        return false;
    const TabTree& tree = page->GetTabTree();
    if (tree.empty())
        return false;
    input.entry = page->GetPageEntryAtRow(row);
    input.tab = page->GetTabEntryAtRow(row);
    if (input.entry == nullptr || input.tab == nullptr)
        return false;
    // first and last compare addresses with the tree's ends, which works because Locate returns
    // pointers into the tree's own elements.
    input.first = input.entry == &tree.front();
    input.last = input.entry == &tree.back();
    input.numberWidth = NumberColumnWidth(dc);
    input.previewWidth = page->GetPreviewWidth();
    input.previewExtent = page->GetPreviewExtent();
    return true;
}

void PDVTabListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    const wxFont oldFont = dc.GetFont();
    // Rows use the parent's font, so the number column width is measured in it on the first draw.
    if (GetParent() != nullptr)
        dc.SetFont(GetParent()->GetFont());
    TabRowInput input;
    // A row without input gets its font restored and shows only its background.
    if (!GetRowInput(static_cast<int>(row), dc, input)) {
        dc.SetFont(oldFont);
        return;
    }
    const wxColour oldText = dc.GetTextForeground();
    // Selected rows draw the number in the highlight text colour.
    if (IsSelected(row))
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    const TabRowShapes shapes = LayoutTabRow(rect, input);
    // The clipper keeps every shape inside the row rectangle.
    wxDCClipper clip(dc, rect);
    if (!shapes.number.empty()) {
        const wxSize extent = dc.GetTextExtent(shapes.number);
        // The number is centred in the number column and vertically in the row.
        dc.DrawText(shapes.number, rect.x + (input.numberWidth - extent.GetWidth()) / 2,
                    rect.y + (rect.height - extent.GetHeight()) / 2);
    }
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(wxPen(*wxBLACK, 3));
    for (const TabRowShapes::Line& line : shapes.lines)
        dc.DrawLine(line.x1, line.y1, line.x2, line.y2);
    for (const TabRowShapes::Sheet& sheet : shapes.sheets) {
        const wxRect& box = sheet.box;
        // Each sheet is a white box with a thin black outline. The tab is a 4 × 6 rectangle that
        // starts 1 pixel inside the box's right edge.
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(box);
        if (sheet.tab)
            dc.DrawRectangle(box.GetRight() - 1, box.y + 1, 4, 6);
        // Hatching draws a line every second pixel, 3 pixels in from each side, and stops 2 pixels
        // short of the bottom.
        if (sheet.hatched)
            for (int offset = 2; offset < box.height - 2; offset += 2)
                dc.DrawLine(box.x + 3, box.y + offset, box.GetRight() - 3, box.y + offset);
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
    dc.SetTextForeground(oldText);
    dc.SetFont(oldFont);
}

wxIMPLEMENT_DYNAMIC_CLASS(PDVTabListBoxXmlHandler, wxXmlResourceHandler);

PDVTabListBoxXmlHandler::PDVTabListBoxXmlHandler()
{
    AddWindowStyles();
}

bool PDVTabListBoxXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsOfClass(node, "PDVTabListBox");
}

wxObject* PDVTabListBoxXmlHandler::DoCreateResource()
{
    // Any border style from the resource is replaced by the theme border.
    XRC_MAKE_INSTANCE(box, PDVTabListBox)
    box->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), (GetStyle("style", 0) & ~wxBORDER_MASK) | wxBORDER_THEME,
                GetName());
    SetupWindow(box);
    return box;
}
