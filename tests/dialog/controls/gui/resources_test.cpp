// Every control of the dialog descriptions that this library provides is
// created from the descriptions as its own class, by the application's
// resource handlers.
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <memory>
#include <set>

#include "controls-fixture.h"
#include "dialog-controls.h"
#include "spin-ctrl.h"
#include "widget-utils.h"

namespace {

// The classes of the next controls (list, tab list, password, keychain
// button) come later.
const std::set<std::string> kNotYetBuilt = {"PDVListCtrlEx", "PDVTabListBox", "PDVPasswordCtrl",
                                            "PDVKeyChainButton"};

// The program's class of a row, empty for a toolkit control.
std::string ProgramClass(const ExpectedControl& row)
{
    // A subclass named in the row wins; otherwise only an XRC class starting with "PDV" counts, so
    // "PDVSpinCtrl" is kept and "wxButton" yields the empty string.
    if (row.subclass[0] != '\0')
        return row.subclass;
    const std::string cls = row.xrcClass;
    return cls.compare(0, 3, "PDV") == 0 ? cls : std::string();
}

using ResourcesTest = ControlsTest;

// Each description holding a checked row is loaded once and reused for all its rows; each named
// control must be of its row's class or derived from it.
TEST_F(ResourcesTest, EveryControlOfEveryDescriptionIsCreatedWithItsClass)
{
    // Maps each description's object name to its loaded root, so a description shared by many rows
    // is loaded only once.
    std::map<std::string, wxWindow*> roots;
    // Owns every loaded root and calls Destroy on it when the test ends, including when an ASSERT
    // returns early.
    std::vector<std::unique_ptr<wxWindow, void (*)(wxWindow*)>> keep;
    auto destroy = [](wxWindow* w) { w->Destroy(); };
    size_t checked = 0;
    for (const ExpectedControl& row : kControls) {
        const std::string cls = ProgramClass(row);
        // Toolkit controls and the classes in kNotYetBuilt are skipped and not counted.
        if (cls.empty() || kNotYetBuilt.count(cls) != 0)
            continue;
        // operator[] inserts nullptr the first time a description is seen; assigning through the
        // reference stores the loaded root in the map.
        wxWindow*& root = roots[row.object];
        if (root == nullptr) {
            const std::string object = row.object;
            // The classes that come later are reported missing: not here.
            wxLogNull quiet;
            // This description is loaded into a dialog created first. It goes into keep before the
            // assertion, so a failed load is still destroyed.
            if (object == "MainDialogAsDialog") {
                auto* dialog = new wxDialog;
                keep.emplace_back(dialog, destroy);
                ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(dialog, frame_, object)) << object;
                root = dialog;
            } else {
                // LoadPanel returns null on failure, so the root is kept only after that check.
                root = wxXmlResource::Get()->LoadPanel(frame_, object);
                ASSERT_NE(root, nullptr) << object;
                keep.emplace_back(root, destroy);
            }
        }
        // A name missing from the toolkit's class registry fails here with its own message, not as
        // a failed IsKindOf.
        const wxClassInfo* info = wxClassInfo::FindClass(cls);
        ASSERT_NE(info, nullptr) << cls << " is not registered";
        wxWindow* window = FindControlByName(row.name, root, nullptr);
        ASSERT_NE(window, nullptr) << row.object << "/" << row.name;
        EXPECT_TRUE(window->IsKindOf(info)) << row.object << "/" << row.name << " is a "
                                            << window->GetClassInfo()->GetClassName() << ", not " << cls;
        ++checked;
    }
    // The lower bound catches a run where nearly every row was skipped, so the loop would pass
    // while checking almost nothing.
    EXPECT_GT(checked, 200u);
}

TEST_F(ResourcesTest, SpinControlsOfTheDescriptionsWork)
{
    std::unique_ptr<wxWindow, void (*)(wxWindow*)> page(wxXmlResource::Get()->LoadPanel(frame_, "LayoutFrame"),
                                                        [](wxWindow* w) { w->Destroy(); });
    ASSERT_NE(page, nullptr);
    auto* spin = dynamic_cast<PDVSpinCtrl*>(FindControlByName("LAYOUT_SPIN_GUTTER", page.get(), nullptr));
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(spin->GetTextField(), nullptr);
    spin->SetRange(0, 500);
    spin->SetParameters(10, 0, 1, 1, 0, 0xFFFFFFFFu, 0);
    spin->SetValue(125);
    EXPECT_EQ(spin->GetTextField()->GetValue(), "12.5");
    EXPECT_LE(spin->GetButton()->GetSize().x + 20, spin->GetSize().x) << "the arrows leave the entry its room";
}

}  // namespace
