#include "post-processing-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(PostProcessingPanel, Base4Panels);
