// Whether the page shown in the dialog shows every text whole: captions,
// check boxes, radio buttons, buttons and every item of a choice fit their
// controls, a list's column captions and cells fit their columns, and so
// does every text a cell's choice offers, a list's new-row line fits the
// list, text fields are at least eight average characters wide, no parent
// cuts a control, the page lies within the dialog, the dialog's buttons stay
// below the page and the dialog stays within the screen (1280 x 800 unless
// the caller names a smaller one).
#pragma once

#include <wx/gdicmn.h>

#include <string>
#include <vector>

class MainDialog;

namespace page_test {

// Appends the faults of the page shown now to all, each led by where.
void CheckShownPage(MainDialog& dialog, const std::string& where, std::vector<std::string>& all,
                    const wxSize& screen = wxSize(1280, 800));
// The first faults, one a line.
std::string FirstFaults(const std::vector<std::string>& faults);

}  // namespace page_test
