#include "tabs-pps-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(TabsPPSPanel, Base4Panels);
