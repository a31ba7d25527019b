// The horizontally scrolling strip of section buttons.
#pragma once

#include <wx/scrolwin.h>

class PDVToolsScroller : public wxScrolledWindow {
public:
    PDVToolsScroller() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVToolsScroller);
};
