#include "shifting-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(ShiftingPanel, Base4Panels);
