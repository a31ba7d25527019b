#include "trays-pps-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(TraysPPSPanel, Base4Panels);
