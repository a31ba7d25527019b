#include "screen-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(ScreenPanel, Base4Panels);
