// The picture button of the section strip and the pages.
#pragma once

#include <wx/bmpbuttn.h>

class PDVBitmapButton : public wxBitmapButton {
public:
    PDVBitmapButton() = default;

    // A picture button shows its label beside the picture (below it with
    // wxBU_TOP), as the section strip needs. Below the picture the label
    // fits the button's width: a smaller font step by step down to a
    // floor, then an ellipsis (the whole label in the tip). The picture
    // leaves room for one line.
    void SetLabel(const wxString& label) override;
    // Width the label has below the picture: the client width less the
    // button's own padding.
    int GetLabelRoom() const;

    // The pushed look of the current section, and back.
    void SetDown();
    void SetUp();
    bool IsDown() const { return down_; }
    // The mark of the current section.
    void SetMarked(bool marked);
    bool IsMarked() const { return marked_; }

private:
    void FitLabel(const wxString& label);
    bool FitsRoom(const wxString& text) const;

    wxFont baseFont_;
    bool down_ = false;
    bool marked_ = false;
    wxBitmap normal_;
    wxDECLARE_DYNAMIC_CLASS(PDVBitmapButton);
};
