#include "bitmap-button.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

// The smallest point size of a badge text.
constexpr int kSmallestBadgePoints = 6;

#ifdef __WXGTK3__
// Draws the button's picture in place of the toolkit's image, centred.
gboolean DrawWholePicture(GtkWidget* image, cairo_t* cr, PDVBitmapButton* button)
{
    wxBitmap picture = button->GetBitmapLabel();
    if (!button->IsEnabled() && button->GetBitmapDisabled().IsOk())
        picture = button->GetBitmapDisabled();
    if (!picture.IsOk())
        return FALSE;
    GtkAllocation area;
    gtk_widget_get_allocation(image, &area);
    const wxSize size = picture.GetLogicalSize();
    picture.Draw(cr, (area.width - size.x) / 2, (area.height - size.y) / 2);
    return TRUE;
}
#endif

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PDVBitmapButton, wxBitmapButton);

void PDVBitmapButton::SetLabel(const wxString& label)
{
    hasText_ = true;
    if (HasFlag(wxBU_NOTEXT))
        wxBitmapButton::SetWindowStyleFlag(GetWindowStyleFlag() & ~wxBU_NOTEXT);
    // The toolkit drops the picture when a label arrives: put it back.
    const wxBitmap picture = GetBitmapLabel();
    wxBitmapButton::SetLabel(label);
    if (picture.IsOk())
        SetBitmapLabel(picture);
    // The tip repeats the caption, so that it follows the language with it.
    SetToolTip(label);
    UpdateTextPlacement();
    Repaint();
}

wxSize PDVBitmapButton::GetBestSizeForLabels(const std::vector<wxString>& labels)
{
    // The toolkit measures the button once, with the label it shows; the
    // other labels change only the room of the text, measured in the same
    // font (asking the toolkit for each label would cost a layout each).
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    const wxSize shown = GetTextExtent(GetLabel());
    wxSize text = shown;
    for (const wxString& label : labels)
        text.IncTo(GetTextExtent(label));
    const wxSize picture = GetBitmapLabel().IsOk() ? GetBitmapLabel().GetLogicalSize() : wxSize(0, 0);
    const int placement = GetTextPlacement();
    if (placement == 3 || placement == 4) {
        // Stacked: the wider of picture and text, the heights added.
        return wxSize(best.x - std::max(picture.x, shown.x) + std::max(picture.x, text.x),
                      best.y - shown.y + text.y);
    }
    return wxSize(best.x - shown.x + text.x,
                  best.y - std::max(picture.y, shown.y) + std::max(picture.y, text.y));
}

bool PDVBitmapButton::Enable(bool enable)
{
    const bool changed = wxBitmapButton::Enable(enable);
    if (changed)
        Repaint();
    return changed;
}

void PDVBitmapButton::SetWindowStyleFlag(long style)
{
    wxBitmapButton::SetWindowStyleFlag(style);
    // A button that fits its picture exactly (the strip's narrow arrows)
    // keeps none of the toolkit's padding: it would ask more room than the
    // description gives it.
    if (HasFlag(wxBU_EXACTFIT))
        GTKApplyCssStyle("button { padding: 0; min-width: 0; min-height: 0; border-width: 0; }");
    UpdateTextPlacement();
}

int PDVBitmapButton::GetTextPlacement() const
{
    if (HasFlag(wxBU_TOP))
        return 3;
    if (HasFlag(wxBU_BOTTOM))
        return 4;
    if (HasFlag(wxBU_LEFT))
        return 1;
    if (HasFlag(wxBU_RIGHT))
        return 2;
    return 0;
}

void PDVBitmapButton::UpdateTextPlacement()
{
    if (!m_widget || !GetBitmapLabel().IsOk())
        return;
    // The toolkit places the picture; the text takes the other side.
    switch (GetTextPlacement()) {
    case 3:
        SetBitmapPosition(wxTOP);
        break;
    case 4:
        SetBitmapPosition(wxBOTTOM);
        break;
    case 1:
        SetBitmapPosition(wxLEFT);
        break;
    case 2:
        SetBitmapPosition(wxRIGHT);
        break;
    default:
        break;
    }
}

void PDVBitmapButton::ShowWholePicture()
{
#ifdef __WXGTK3__
    if (m_widget == nullptr)
        return;
    // The theme's padding takes all of a narrow button's width.
    GTKApplyCssStyle("button { padding: 0; min-width: 0; min-height: 0; }");
    // The toolkit draws a disabled button's picture faded, also the
    // disabled picture it was given, which then barely shows: the pictures
    // are drawn here as they are.
    GtkWidget* image = gtk_bin_get_child(GTK_BIN(m_widget));
    if (image != nullptr && image != wholePictureImage_) {
        g_signal_connect(image, "draw", G_CALLBACK(DrawWholePicture), this);
        wholePictureImage_ = image;
    }
#endif
    Repaint();
}

wxSize PDVBitmapButton::GetLabelAreaSize() const
{
    if (!hasText_)
        return wxSize(0, 0);
    wxClientDC dc(const_cast<PDVBitmapButton*>(this));
    dc.SetFont(GetFont());
    const wxSize text = dc.GetTextExtent(GetLabel());
    return wxSize(text.x, text.y + 10);
}

void PDVBitmapButton::SetBadge(unsigned flags, const wxString& text)
{
    const bool changed = flags != badgeFlags_ || text != badgeText_;
    badgeFlags_ = flags;
    badgeText_ = text;
    if (changed) {
        if (face_.IsOk())
            ShowFace();
        Repaint();
    }
}

void PDVBitmapButton::SetFace(const wxBitmap& face)
{
    face_ = face;
    if (face_.IsOk())
        ShowFace();
}

void PDVBitmapButton::ShowFace()
{
    wxBitmap shown(face_.GetWidth(), face_.GetHeight(), 24);
    {
        wxMemoryDC dc(shown);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawBitmap(face_, 0, 0, true);
        const wxSize size = shown.GetSize();
        if (!badgeText_.empty()) {
            wxFont font = GetFont();
            font.SetPointSize(std::max(kSmallestBadgePoints, font.GetPointSize() - 1));
            dc.SetFont(font);
            const wxSize text = dc.GetTextExtent(badgeText_);
            const int x = (badgeFlags_ & wxALIGN_RIGHT) != 0 ? size.x - text.x - 6 : 2;
            const int y = (badgeFlags_ & wxALIGN_BOTTOM) != 0 ? size.y - text.y - 4 : 2;
            dc.SetPen(wxPen(wxColour(128, 128, 128)));
            dc.SetBrush(wxBrush(wxColour(255, 255, 224)));
            dc.DrawRoundedRectangle(x - 3, y - 1, text.x + 6, text.y + 2, 3);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(badgeText_, x, y);
        }
        if (marked_) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 3));
            dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
        }
    }
    SetBitmapLabel(shown);
    // A caption given before the first picture had no picture to stand
    // against: it takes its place now.
    UpdateTextPlacement();
}

void PDVBitmapButton::SetDown()
{
    if (pushed_)
        return;
    pushed_ = true;
    savedLabel_ = GetBitmapLabel();
    savedSelected_ = GetBitmapPressed();
    savedFocus_ = GetBitmapFocus();
    savedHover_ = GetBitmapCurrent();
    const wxBitmap shown = savedSelected_.IsOk() ? savedSelected_ : savedLabel_;
    if (shown.IsOk()) {
        SetBitmapLabel(shown);
        SetBitmapFocus(shown);
        SetBitmapCurrent(shown);
    }
    Repaint();
}

void PDVBitmapButton::SetUp()
{
    if (!pushed_)
        return;
    pushed_ = false;
    if (savedLabel_.IsOk())
        SetBitmapLabel(savedLabel_);
    SetBitmapFocus(savedFocus_);
    SetBitmapCurrent(savedHover_);
    Repaint();
}

void PDVBitmapButton::SetMarked(bool marked)
{
    const bool changed = marked != marked_;
    marked_ = marked;
    if (changed && face_.IsOk())
        ShowFace();
    Repaint();
}
