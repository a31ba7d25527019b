#include "about-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(AboutPanel, Base4Panels);
