// The picture button of the section strip and the pages.
#pragma once

#include <wx/bmpbuttn.h>

class PDVBitmapButton : public wxBitmapButton {
public:
    PDVBitmapButton() = default;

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
