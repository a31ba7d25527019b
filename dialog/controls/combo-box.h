// The dialog's combo box.
#pragma once

#include <wx/combobox.h>

class PDVComboBox : public wxComboBox {
public:
    PDVComboBox() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVComboBox);
};
