#include "finishing-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(FinishingPanel, Base4Panels);
