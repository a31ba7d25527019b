#include "cover-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CoverPanel, Base4Panels);
