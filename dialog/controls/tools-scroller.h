// The horizontally scrolling strip of section buttons: it never shows a
// native scroll bar and scrolls one unit per wheel turn.
#pragma once

#include <wx/scrolwin.h>

class PDVToolsScroller : public wxScrolledWindow {
public:
    PDVToolsScroller();

    // No native scroll bar is ever shown.
    void SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh = true) override;
    // 30 wide, as high as the highest child's minimum.
    wxSize GetMinSize() const override;

private:
    void OnMouseWheel(wxMouseEvent& event);
    bool barsHidden_ = false;
    wxDECLARE_DYNAMIC_CLASS(PDVToolsScroller);
};
