#include "workflow-panel.h"

wxIMPLEMENT_DYNAMIC_CLASS(WorkflowPanel, Base4Panels);
