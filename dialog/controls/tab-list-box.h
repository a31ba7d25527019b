// The tree of page-specific tabs on the Tabs page: one 42-pixel row per page
// entry and per inserted tab sheet, drawn as sheet pictograms joined by
// connector lines to a trunk, with each entry's first page in a left column.
// The list box keeps no data: it asks the Tabs page it lies in (TabsPPSPanel,
// a TabTreeSource; its parent or a further ancestor) for the entry and the
// tab of every row.
//
// The drawing of a row is worked out by LayoutTabRow into a list of shapes
// (lines, sheets, the page number), which a canvas then paints: the window's
// device context, or a recording canvas in the tests.
#pragma once

#include <wx/vlbox.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

#include "tab-tree.h"

// The shapes of one row.
struct TabRowShapes {
    struct Line {
        int x1, y1, x2, y2;
    };
    struct Sheet {
        wxRect box;
        bool tab;       // carries the small tab rectangle
        bool hatched;   // horizontal lines every second pixel
    };
    std::vector<Line> lines;   // black, 3 pixels wide
    std::vector<Sheet> sheets;
    std::string number;        // the entry's first page; empty on tab rows
};

// What a row shows, taken from the page.
struct TabRowInput {
    const TabPageEntry* entry = nullptr;
    const PDTabSubData* tab = nullptr;   // the entry's own on its page row
    bool first = false;                  // the entry is the first of the page
    bool last = false;
    int numberWidth = 0;                 // N
    int previewWidth = 20;               // W
    int previewExtent = 30;              // E
};

// The shapes of a row in rect. Lines with a negative end are left out.
TabRowShapes LayoutTabRow(const wxRect& rect, const TabRowInput& input);

class PDVTabListBox : public wxVListBox {
public:
    static constexpr int kRowHeight = 42;

    PDVTabListBox() = default;
    PDVTabListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxVListBoxNameStr);

    void SetSkipRowBackground(bool skip) { skipRowBackground_ = skip; }
    bool GetSkipRowBackground() const { return skipRowBackground_; }
    // The list box's own key handling; the page handles Delete after it.
    void OnKeyDown(wxKeyEvent& event);

    wxCoord OnMeasureItem(size_t row) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t row) const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;

    // The input of a row, or false when the row shows nothing (another
    // parent, no entries, a row the page cannot map).
    bool GetRowInput(int row, wxDC& dc, TabRowInput& input) const;

private:
    bool skipRowBackground_ = false;
    wxDECLARE_DYNAMIC_CLASS(PDVTabListBox);
};

// Creates the tab tree from the dialog resources (class "PDVTabListBox").
class PDVTabListBoxXmlHandler : public wxXmlResourceHandler {
public:
    PDVTabListBoxXmlHandler();
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVTabListBoxXmlHandler);
};
