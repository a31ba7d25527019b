#include "generic-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(GenericPanel, Base4Panels);
