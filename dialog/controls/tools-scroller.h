// The horizontally scrolling strip of section buttons: it never shows a
// native scroll bar, scrolls by whole buttons on the wheel, and stays where
// it is when a mouse press gives one of its buttons the focus.
#pragma once

#include <wx/scrolwin.h>

class PDVToolsScroller : public wxScrolledWindow {
public:
    PDVToolsScroller();

    // No native scroll bar is ever shown.
    void SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh = true) override;
    // 30 wide, as high as the highest child's minimum.
    wxSize GetMinSize() const override;

    // Moves the view by whole children: steps > 0 brings the left edge of
    // the child after the first visible one to the strip's left edge (< 0
    // the one before), stopping with the last child at the right edge and
    // the first at the left.
    void ScrollByChildren(int steps);
    // Scrolls the least that shows the child whole (its left edge when it
    // is wider than the strip).
    void ScrollChildIntoView(const wxWindow* child);
    // The view start in pixels.
    int GetViewStartPixel() const;
    // The largest view start in pixels: the last child at the right edge.
    int GetLastViewStartPixel() const;

protected:
    // A press on a half-shown button gives it the focus before its click
    // arrives: scrolling then would move the button from under the pointer
    // and swallow the click, so the owner scrolls after the click instead.
    // Focus that the keyboard moves shows the button whole at once.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

private:
    void OnMouseWheel(wxMouseEvent& event);
    // Scrolls to a view start in pixels, within the first and last positions.
    void ScrollToPixel(int x);
    bool barsHidden_ = false;
    wxDECLARE_DYNAMIC_CLASS(PDVToolsScroller);
};
