#include "bitmap-button.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVBitmapButton, wxBitmapButton);

void PDVBitmapButton::SetLabel(const wxString& label)
{
    if (HasFlag(wxBU_NOTEXT))
        SetWindowStyleFlag(GetWindowStyleFlag() & ~wxBU_NOTEXT);
    // The toolkit drops the picture when a label arrives: put it back.
    const wxBitmap picture = GetBitmapLabel();
    wxBitmapButton::SetLabel(label);
    if (picture.IsOk()) {
        SetBitmapLabel(picture);
        SetBitmapPosition(HasFlag(wxBU_TOP) ? wxTOP : wxLEFT);
    }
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
