#include "bitmap-button.h"

#include <wx/control.h>
#include <wx/dcclient.h>

namespace {

// The toolkit's padding around a button's label, both sides together.
constexpr int kLabelPadding = 20;
// The smallest point size a label shrinks to.
constexpr int kSmallestLabelPoints = 6;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PDVBitmapButton, wxBitmapButton);

void PDVBitmapButton::SetLabel(const wxString& label)
{
    if (HasFlag(wxBU_NOTEXT))
        SetWindowStyleFlag(GetWindowStyleFlag() & ~wxBU_NOTEXT);
    // The toolkit drops the picture when a label arrives: put it back.
    const wxBitmap picture = GetBitmapLabel();
    if (HasFlag(wxBU_TOP))
        FitLabel(label);
    else
        wxBitmapButton::SetLabel(label);
    if (picture.IsOk()) {
        SetBitmapLabel(picture);
        SetBitmapPosition(HasFlag(wxBU_TOP) ? wxTOP : wxLEFT);
    }
}

int PDVBitmapButton::GetLabelRoom() const
{
    return GetClientSize().x - kLabelPadding;
}

bool PDVBitmapButton::FitsRoom(const wxString& text) const
{
    int width = 0, height = 0;
    GetTextExtent(text, &width, &height);
    return width <= GetLabelRoom();
}

void PDVBitmapButton::FitLabel(const wxString& label)
{
    if (!baseFont_.IsOk())
        baseFont_ = GetFont();
    SetFont(baseFont_);
    SetToolTip(label);
    if (GetLabelRoom() <= 0 || FitsRoom(label)) {
        wxBitmapButton::SetLabel(label);
        return;
    }
    wxFont font = baseFont_;
    while (font.GetPointSize() > kSmallestLabelPoints) {
        font.SetPointSize(font.GetPointSize() - 1);
        SetFont(font);
        if (FitsRoom(label)) {
            wxBitmapButton::SetLabel(label);
            return;
        }
    }
    // The picture leaves room for one line only: the end gives way.
    wxClientDC dc(this);
    dc.SetFont(font);
    const wxString text = wxControl::Ellipsize(label, dc, wxELLIPSIZE_END, GetLabelRoom());
    wxBitmapButton::SetLabel(text);
}

void PDVBitmapButton::SetDown()
{
    if (down_)
        return;
    down_ = true;
    // The selected picture stands for the pushed state.
    normal_ = GetBitmapLabel();
    if (GetBitmapPressed().IsOk())
        SetBitmapLabel(GetBitmapPressed());
    Refresh();
}

void PDVBitmapButton::SetUp()
{
    if (!down_)
        return;
    down_ = false;
    if (normal_.IsOk())
        SetBitmapLabel(normal_);
    Refresh();
}

void PDVBitmapButton::SetMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    Refresh();
}
