// The picture button of the section strip and the pages: a pushed look that
// shows the selected picture until released, the text placed against the
// picture by the button-style flags, the room the text needs, and a badge
// text the button keeps.
#pragma once

#include <wx/bmpbuttn.h>

#include <vector>

class PDVBitmapButton : public wxBitmapButton {
public:
    PDVBitmapButton() = default;

    // A picture button shows its label whole, in the button's own font,
    // against the picture as the style flags place it (below it with
    // wxBU_TOP, as the section strip needs); the tip repeats the label.
    // The button's size is its owner's: GetBestSizeForLabels tells what
    // every label needs.
    void SetLabel(const wxString& label) override;
    // The least size that shows the picture and each of the labels whole,
    // one at a time (the texts of one caption in every language).
    wxSize GetBestSizeForLabels(const std::vector<wxString>& labels);
    bool Enable(bool enable = true) override;
    void SetWindowStyleFlag(long style) override;
    virtual void SetBadge(unsigned flags, const wxString& text);

    // The pushed look of the current section, and back; the pictures shown
    // before the first SetDown come back with SetUp.
    void SetDown();
    void SetUp();
    bool IsDown() const { return pushed_; }
    // The mark of the current section.
    void SetMarked(bool marked);
    bool IsMarked() const { return marked_; }

    // The room of the text below or above the picture: (0, 0) until a text
    // is set through SetLabel.
    wxSize GetLabelAreaSize() const;
    wxPoint GetImageOffset() const { return wxPoint(0, 0); }
    void UpdateTextPlacement();
    // The picture alone fills the button, as the strip's narrow arrows need:
    // no theme padding around it, and the label and disabled pictures
    // shown as drawn (the toolkit would fade the disabled picture a second
    // time). For a button without a text.
    void ShowWholePicture();
    // Where the text goes for the current style: 0 the platform's own, 1
    // right of the picture, 2 left, 3 below, 4 above.
    int GetTextPlacement() const;
    unsigned GetBadgeFlags() const { return badgeFlags_; }
    const wxString& GetBadgeText() const { return badgeText_; }
    // A picture the button shows with its badge text in the corner the
    // badge flags name (wxALIGN_RIGHT, wxALIGN_BOTTOM) and, while marked, a
    // frame in the selection colour; both follow SetBadge and SetMarked.
    void SetFace(const wxBitmap& face);
    const wxBitmap& GetFace() const { return face_; }

private:
    void Repaint() { Refresh(true); }
    // The face with the badge and the mark drawn on it, as the label.
    void ShowFace();

    bool hasText_ = false;
    bool pushed_ = false;
    bool marked_ = false;
    wxBitmap savedLabel_;
    wxBitmap savedSelected_;
    wxBitmap savedFocus_;
    wxBitmap savedHover_;
    unsigned badgeFlags_ = 0;
    wxString badgeText_;
    void* wholePictureImage_ = nullptr;   // the toolkit's image drawn by ShowWholePicture
    wxBitmap face_;
    wxDECLARE_DYNAMIC_CLASS(PDVBitmapButton);
};
