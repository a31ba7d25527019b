#include "layout-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(LayoutPanel, Base4Panels);
