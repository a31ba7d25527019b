#include "tab-settings-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(TabSettingsPanel, Base4Panels);
