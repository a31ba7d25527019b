#include "tools-scroller.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVToolsScroller, wxScrolledWindow);

PDVToolsScroller::PDVToolsScroller()
{
    Bind(wxEVT_MOUSEWHEEL, &PDVToolsScroller::OnMouseWheel, this);
}

void PDVToolsScroller::SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh)
{
    // The toolkit here keeps the scrolled position in the scroll bar's own
    // range, so the range stays and the bars are switched off instead.
    if (!barsHidden_) {
        barsHidden_ = true;
        ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    }
    wxScrolledWindow::SetScrollbar(orientation, position, thumbSize, range, refresh);
}

wxSize PDVToolsScroller::GetMinSize() const
{
    int height = 0;
    for (const wxWindow* child : GetChildren())
        height = std::max(height, child->GetMinSize().y);
    return wxSize(30, height);
}

void PDVToolsScroller::OnMouseWheel(wxMouseEvent& event)
{
    // Consumed: the wheel never reaches a parent.
    if (event.GetWheelRotation() == 0)
        return;
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    Scroll(event.GetWheelRotation() < 0 ? x + 1 : x - 1, y);
}
