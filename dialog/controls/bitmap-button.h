// The picture button of the section strip and the pages.
#pragma once

#include <wx/bmpbuttn.h>

class PDVBitmapButton : public wxBitmapButton {
public:
    PDVBitmapButton() = default;

    // A picture button shows its label beside the picture (below it with
    // wxBU_TOP), as the section strip needs.
    void SetLabel(const wxString& label) override;

    // The pushed look of the current section, and back.
    void SetDown();
    void SetUp();
    bool IsDown() const { return down_; }
    // The mark of the current section.
    void SetMarked(bool marked);
    bool IsMarked() const { return marked_; }

private:
    bool down_ = false;
    bool marked_ = false;
    wxBitmap normal_;
    wxDECLARE_DYNAMIC_CLASS(PDVBitmapButton);
};
