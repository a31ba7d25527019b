#include "tools-scroller.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVToolsScroller, wxScrolledWindow);
