/*
 * Works in pixels over the toolkit's scroll units. The wheel handler and focus handling go through
 * ScrollByChildren and ScrollChildIntoView, and both end in ScrollToPixel. ScrollToPixel clamps to
 * the range from 0 to the last view start and converts pixels to units. The native bars are
 * switched off once, on the first SetScrollbar call, while the range is kept.
 */
#include "tools-scroller.h"

#include <algorithm>
#include <vector>

#include <wx/utils.h>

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

namespace {

int PixelsPerUnit(const wxScrolledWindow* strip)
{
    int x = 0, y = 0;
    strip->GetScrollPixelsPerUnit(&x, &y);
    // At least 1, so ScrollToPixel never divides by zero when no unit size was set.
    return std::max(x, 1);
}

}  // namespace

int PDVToolsScroller::GetViewStartPixel() const
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    return x * PixelsPerUnit(this);
}

int PDVToolsScroller::GetLastViewStartPixel() const
{
    // A virtual width of 500 and a client width of 300 give 200; when the children fit, 0.
    return std::max(0, GetVirtualSize().x - GetClientSize().x);
}

void PDVToolsScroller::ScrollToPixel(int x)
{
    const int last = GetLastViewStartPixel();
    x = std::clamp(x, 0, last);
    const int unit = PixelsPerUnit(this);
    // The last position rounds up, so that the last child shows whole.
    const int units = x == last ? (x + unit - 1) / unit : x / unit;
    int viewX = 0, viewY = 0;
    GetViewStart(&viewX, &viewY);
    // Scroll is only called when the unit position actually changes.
    if (units != viewX)
        Scroll(units, viewY);
}

void PDVToolsScroller::ScrollByChildren(int steps)
{
    // The children's left edges in the strip's own (unscrolled) coordinates.
    std::vector<int> edges;
    for (const wxWindow* child : GetChildren())
        if (child->IsShown())
            edges.push_back(CalcUnscrolledPosition(child->GetPosition()).x);
    std::sort(edges.begin(), edges.end());
    const int last = GetLastViewStartPixel();
    int x = GetViewStartPixel();
    for (; steps > 0; --steps) {
        // upper_bound finds the first edge strictly right of x: with edges 0, 80, 160 and x at 80,
        // one step goes to 160, capped at last.
        const auto next = std::upper_bound(edges.begin(), edges.end(), x);
        x = next != edges.end() ? std::min(*next, last) : last;
    }
    for (; steps < 0; ++steps) {
        const auto next = std::lower_bound(edges.begin(), edges.end(), x);
        // The edge strictly left of x, or 0 when there is none.
        x = next != edges.begin() ? *(next - 1) : 0;
    }
    ScrollToPixel(x);
}

void PDVToolsScroller::ScrollChildIntoView(const wxWindow* child)
{
    if (child == nullptr || child->GetParent() != this)
        return;
    const int left = CalcUnscrolledPosition(child->GetPosition()).x;
    const int right = left + child->GetSize().x;
    const int view = GetViewStartPixel();
    const int width = GetClientSize().x;
    if (left < view)
        ScrollToPixel(left);
    else if (right > view + width)
        ScrollToPixel(std::min(left, right - width));
}

bool PDVToolsScroller::ShouldScrollToChildOnFocus(wxWindow* child)
{
    if (!wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY))
        ScrollChildIntoView(child);
    // Returning false keeps the base class from scrolling; the scroll above happens only with no
    // mouse button down.
    return false;
}

void PDVToolsScroller::OnMouseWheel(wxMouseEvent& event)
{
    // Consumed: the wheel never reaches a parent.
    if (event.GetWheelRotation() != 0)
        ScrollByChildren(event.GetWheelRotation() < 0 ? 1 : -1);
}
