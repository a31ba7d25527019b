#include "options-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(OptionsPanel, Base4Panels);
