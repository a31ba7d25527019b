#include "forms-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormsPanel, Base4Panels);
