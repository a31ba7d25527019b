#include "combo-box.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVComboBox, wxComboBox);
