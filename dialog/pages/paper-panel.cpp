#include "paper-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(PaperPanel, Base4Panels);
