// The dialog descriptions (document DD50): the seventeen top-level objects, the
// named controls with their classes, and the layout facts the program relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialog-controls.h"
#include "embedded-resources.h"
#include "support/xrc-document.h"

namespace {

// The expected top-level objects in document order. The order test compares the whole list, and
// ControlsOf and NamesNothingElse each run over every entry, so adding or moving an object means
// editing this array.
const char* const kTopLevel[] = {
    "MainDialogAsDialog", "GenericFrame", "LayoutFrame", "FinishingFrame", "PaperFrame", "CoverFrame",
    "TraysPPSFrame", "TabsPPSFrame", "TabSettingsFrame", "ScreenFrame", "FormsFrame", "ShiftingFrame",
    "PostProcessingFrame", "WorkflowFrame", "OptionsFrame", "AboutFrame", "PaperExtensionsDialog"};

// Standard identifiers serve as names of dialog buttons and separator lines and
// may repeat.
bool IsStandardId(const std::string& name)
{
    // Only these three names may occur more than once under one top-level object in
    // ExistWithTheirClasses; any other name found twice fails there.
    return name == "wxID_OK" || name == "wxID_CANCEL" || name == "wxID_STATIC";
}

// Every test here reads one parsed document held in a static pointer. It is parsed in
// SetUpTestSuite and deleted in TearDownTestSuite for each suite, this one and the ControlsOf
// suite derived from it, so a change one test makes to the tree would be seen by the tests after
// it.
class DialogDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // release() hands the parsed document to the static pointer, which TearDownTestSuite
        // deletes; the assertion reports a null result as malformed XML.
        doc_ = ParseDocument(GetEmbeddedResourcesDD().Document()).release();
        ASSERT_NE(doc_, nullptr) << "DD50 is not well-formed XML";
    }
    static void TearDownTestSuite()
    {
        delete doc_;
        doc_ = nullptr;
    }
    // A missing object is recorded as a non-fatal failure and null is returned, so each caller
    // follows with ASSERT_NE before using the node.
    static wxXmlNode* Top(const std::string& name)
    {
        wxXmlNode* node = FindTopLevel(*doc_, name);
        EXPECT_NE(node, nullptr) << name << " is missing";
        return node;
    }
    // The one object of that name in the document.
    static wxXmlNode* Named(const std::string& name)
    {
        // The search starts at the document root, so a name used in two top-level objects fails
        // here too; with several matches the first is still returned after the failure is
        // recorded, and with none the result is null.
        std::vector<wxXmlNode*> found = FindNamed(doc_->GetRoot(), name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found.front();
    }
    static wxXmlDocument* doc_;
};

// Null until the suite's setup runs; tests never see it null unless parsing failed.
wxXmlDocument* DialogDocument::doc_ = nullptr;

TEST_F(DialogDocument, DeclaresVersionAndNamespace)
{
    EXPECT_EQ(doc_->GetRoot()->GetName(), "resource");
    EXPECT_EQ(doc_->GetRoot()->GetAttribute("version"), "2.3.0.1");
    EXPECT_EQ(doc_->GetRoot()->GetAttribute("xmlns"), "http://www.wxwidgets.org/wxxrc");
}

TEST_F(DialogDocument, HoldsTheSeventeenTopLevelObjectsInOrder)
{
    std::vector<std::string> names;
    // Collecting the names of all root elements and comparing whole vectors catches a missing,
    // extra or reordered object in one assertion.
    for (wxXmlNode* node : Elements(doc_->GetRoot()))
        names.push_back(NameOf(node));
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kTopLevel), std::end(kTopLevel)));
    for (const char* name : kTopLevel) {
        wxXmlNode* node = Top(name);
        ASSERT_NE(node, nullptr);
        // Only MainDialogAsDialog is expected as a wxDialog; the other sixteen,
        // PaperExtensionsDialog among them, must be plain wxPanel objects with no subclass.
        EXPECT_EQ(ClassOf(node), std::string(name) == "MainDialogAsDialog" ? "wxDialog" : "wxPanel") << name;
        EXPECT_EQ(SubclassOf(node), "") << name;
    }
    wxXmlNode* custom = Top("PaperExtensionsDialog");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(Param(custom, "title"), "Add Custom Paper");
    EXPECT_EQ(Param(custom, "centered"), "1");
}

// The named controls of one top-level object, each with its class and subclass.
class ControlsOf : public DialogDocument, public ::testing::WithParamInterface<const char*> {};

// Runs once per top-level object and checks only the table rows whose object matches: each name is
// present under that object, occurs once unless it is a standard identifier, and every occurrence
// has the row's class and subclass.
TEST_P(ControlsOf, ExistWithTheirClasses)
{
    const std::string object = GetParam();
    wxXmlNode* top = Top(object);
    ASSERT_NE(top, nullptr);
    int rows = 0;
    for (const ExpectedControl& c : kControls) {
        if (object != c.object)
            continue;
        // Counting the matching rows makes an object with no table entries fail instead of passing
        // with nothing checked.
        ++rows;
        // The search is limited to this object, so the same name in another top-level object
        // neither helps nor hurts.
        const std::vector<wxXmlNode*> found = FindNamed(top, c.name);
        if (found.empty()) {
            ADD_FAILURE() << c.name << " is missing from " << object;
            // A missing name is recorded and the remaining rows are still checked, so one run
            // lists every missing control.
            continue;
        }
        if (!IsStandardId(c.name)) {
            EXPECT_EQ(found.size(), 1u) << c.name << " occurs more than once in " << object;
        }
        // For a repeated standard identifier every occurrence must have the row's class and
        // subclass, not just the first.
        for (wxXmlNode* node : found) {
            EXPECT_EQ(ClassOf(node), c.xrcClass) << c.name;
            EXPECT_EQ(SubclassOf(node), c.subclass) << c.name;
        }
    }
    EXPECT_GT(rows, 0) << object << " has no controls in the table";
}

// The object name itself becomes the test's parameter name, which works because the names in
// kTopLevel are letters only.
INSTANTIATE_TEST_SUITE_P(DD, ControlsOf, ::testing::ValuesIn(kTopLevel),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Every named object of a top-level object is one that the program looks up, so
// that a misspelt name shows up here as well as missing above.
TEST_F(DialogDocument, NamesNothingElse)
{
    // Groups the allowed names by object. The lookup below uses operator[], which inserts an empty
    // set for an object with no table rows, so every named object in it would be reported.
    std::map<std::string, std::set<std::string>> expected;
    for (const ExpectedControl& c : kControls)
        expected[c.object].insert(c.name);
    for (const char* object : kTopLevel) {
        wxXmlNode* top = Top(object);
        ASSERT_NE(top, nullptr);
        for (wxXmlNode* node : AllObjects(top)) {
            const std::string name = NameOf(node);
            if (name.empty())
                continue;
            EXPECT_TRUE(expected[object].count(name)) << object << " has an unexpected named object " << name
                                                      << " (" << ClassOf(node) << ")";
        }
    }
}

// Matches on class rather than subclass across the whole document, the custom paper dialog
// included. In "80,-1" the -1 leaves the height to the control's default, and the fixed total
// means adding or removing a spin control needs the count changed.
TEST_F(DialogDocument, SpinControlsAre80PixelsWide)
{
    int spins = 0;
    for (wxXmlNode* node : AllObjects(doc_->GetRoot()))
        if (ClassOf(node) == "PDVSpinCtrl") {
            ++spins;
            EXPECT_EQ(Param(node, "size"), "80,-1") << NameOf(node);
        }
    EXPECT_EQ(spins, 33);
}

TEST_F(DialogDocument, ControlCountsPerProgramClass)
{
    std::map<std::string, int> counts;
    // Each object is counted once: under its subclass when it has one, otherwise under its class.
    // An object with class Y and subclass X therefore raises only the count for X.
    for (wxXmlNode* node : AllObjects(doc_->GetRoot())) {
        const std::string sub = SubclassOf(node);
        counts[sub.empty() ? ClassOf(node) : sub]++;
    }
    EXPECT_EQ(counts["PDVChoice"], 68);
    EXPECT_EQ(counts["PDVWeightChoice"], 6);
    EXPECT_EQ(counts["PDVCheckBox"], 36);
    EXPECT_EQ(counts["PDVRadioButton"], 4);
    EXPECT_EQ(counts["PDVTextCtrl"], 11);
    EXPECT_EQ(counts["PDVPasswordCtrl"], 4);
    EXPECT_EQ(counts["PDVListCtrlEx"], 4);
    EXPECT_EQ(counts["PDVTabListBox"], 1);
    EXPECT_EQ(counts["PDVComboBox"], 1);
    EXPECT_EQ(counts["PDVKeyChainButton"], 3);
    EXPECT_EQ(counts["PDVBitmapButton"], 20);
}

// Radio panels hold one empty box sizer that the pages fill with buttons; its
// orientation decides whether the buttons stand side by side.
TEST_F(DialogDocument, RadioPanelsHoldAnEmptySizerOfTheirOrientation)
{
    // One entry per radio panel name. A panel missing from this map fails the ASSERT in the loop,
    // and the final count must equal the map's twelve entries.
    const std::map<std::string, std::string> orient = {
        {"LAYOUT_PNL_ORIENTATION", "wxHORIZONTAL"},       {"LAYOUT_PNL_IMPOSDIR", "wxHORIZONTAL"},
        {"FINISHING_PNL_FOLDDIRECTION", "wxHORIZONTAL"},  {"FINISHING_PNL_COLLATE", "wxHORIZONTAL"},
        {"OPTIONS_PNL_MEASUREUNIT", "wxHORIZONTAL"},      {"SCREEN_PNL_PRINTQUALITY", "wxHORIZONTAL"},
        {"SHIFTING_PNL_IMAGESHIFTTYPE", "wxVERTICAL"},    {"SHIFTING_PNL_PRINTPOSITION", "wxHORIZONTAL"},
        {"WORKFLOW_PNL_SENDWINDOWSMESSAGE", "wxHORIZONTAL"}, {"WORKFLOW_PNL_SENDEMAIL", "wxHORIZONTAL"},
        {"GENERIC_PNL_ORIENTATION", "wxHORIZONTAL"},      {"FORMS_PNL_FORMPRINTPATTERN", "wxHORIZONTAL"}};
    int panels = 0;
    for (wxXmlNode* node : AllObjects(doc_->GetRoot())) {
        if (SubclassOf(node) != "PDVRadioPanel")
            continue;
        ++panels;
        const std::string name = NameOf(node);
        std::vector<wxXmlNode*> sizers;
        // Only direct children named "object" count as the panel's sizer; parameter elements such
        // as size or style are skipped.
        for (wxXmlNode* child : Elements(node))
            if (child->GetName() == "object")
                sizers.push_back(child);
        ASSERT_EQ(sizers.size(), 1u) << name;
        EXPECT_EQ(ClassOf(sizers[0]), "wxBoxSizer") << name;
        EXPECT_TRUE(AllObjects(sizers[0]).empty()) << name << ": its sizer is not empty";
        ASSERT_TRUE(orient.count(name)) << name;
        EXPECT_EQ(Param(sizers[0], "orient"), orient.at(name)) << name;
    }
    EXPECT_EQ(panels, 12);
}

TEST_F(DialogDocument, PageHostHoldsAnEmptyHorizontalBoxSizer)
{
    // Named also requires MAIN_PNL_CLIENT4OTHERS to occur only once in the whole document.
    wxXmlNode* host = Named("MAIN_PNL_CLIENT4OTHERS");
    ASSERT_NE(host, nullptr);
    std::vector<wxXmlNode*> objects;
    for (wxXmlNode* child : Elements(host))
        if (child->GetName() == "object")
            objects.push_back(child);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(ClassOf(objects[0]), "wxBoxSizer");
    EXPECT_EQ(Param(objects[0], "orient"), "wxHORIZONTAL");
    EXPECT_TRUE(AllObjects(objects[0]).empty());
}

TEST_F(DialogDocument, HiddenControls)
{
    // Each of these eight names must be unique in the document and carry hidden set to "1".
    for (const char* name : {"SCREEN_LBL_DEFAULTSSTATE", "OPTIONS_LBL_NORMALIZEPOSTSCRIPT",
                             "OPTIONS_CHK_NORMALIZEPOSTSCRIPT", "OPTIONS_LBL_SNMPV3READUSERAUTHPW",
                             "OPTIONS_PW_SNMPV3READUSERAUTHPW", "TRAYSPPS_LBL_LISTFULL", "TABSPPS_LBL_LISTFULL",
                             "CUSTOMPAPER_LBL_NOTSTORED"}) {
        wxXmlNode* node = Named(name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Param(node, "hidden"), "1") << name;
    }
    // Nothing else is hidden in the document: the pages hide what they do not
    // use, and show the per-page lists' "list is full" captions and the custom
    // paper dialog's "not stored" caption when needed.
    int hidden = 0;
    // The bool comparison adds 0 or 1, so the total is the number of objects whose hidden text is
    // exactly "1".
    for (wxXmlNode* node : AllObjects(doc_->GetRoot()))
        hidden += Param(node, "hidden") == "1";
    EXPECT_EQ(hidden, 8);
}

TEST_F(DialogDocument, TabSettingsNotebookPages)
{
    wxXmlNode* notebook = Named("TABSETTINGS_NTB_TABSETTING");
    ASSERT_NE(notebook, nullptr);
    std::vector<std::pair<std::string, std::string>> pages;
    // Pairs each notebookpage's label with the name of the last object element inside it; a page
    // with no inner object pairs with an empty name.
    for (wxXmlNode* child : Elements(notebook)) {
        if (child->GetName() != "object")
            continue;
        EXPECT_EQ(ClassOf(child), "notebookpage");
        std::string panel;
        for (wxXmlNode* inner : Elements(child))
            if (inner->GetName() == "object")
                panel = NameOf(inner);
        pages.emplace_back(Param(child, "label"), panel);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Tab A", "TABSETTINGS_PNL_TAB1PANEL"}, {"Tab B", "TABSETTINGS_PNL_TAB2PANEL"}};
    EXPECT_EQ(pages, expected);
}

TEST_F(DialogDocument, SectionStripButtonsAndTheirPictures)
{
    const char* const sections[] = {"GENERIC", "LAYOUT", "FINISHING", "PAPER", "COVER",
                                    "TRAYSPPS", "TABSPPS", "TABSETTINGS", "SCREEN", "FORMS",
                                    "SHIFTING", "POSTPROCESSING", "WORKFLOW", "OPTIONS", "ABOUT"};
    wxXmlNode* strip = Named("MAIN_PNL_TOOLSSCROLLER");
    ASSERT_NE(strip, nullptr);
    // k runs from 1 to 15 and indexes sections with k - 1. Button k expects the pictures DD(3k),
    // DD(3k+1) and DD(3k+2): k = 1 (GENERIC) gives DD3, DD4 and DD5, and k = 15 (ABOUT) gives
    // DD45, DD46 and DD47.
    for (int k = 1; k <= 15; ++k) {
        const std::string name = std::string("MAIN_BTN_") + sections[k - 1];
        wxXmlNode* button = Named(name);
        ASSERT_NE(button, nullptr);
        // The nearest wxScrolledWindow above the button must be the strip itself, not another
        // scrolled window inside it.
        EXPECT_EQ(AncestorOfClass(button, {"wxScrolledWindow"}), strip) << name << " is not in the strip";
        EXPECT_EQ(Param(button, "bitmap"), "DD" + std::to_string(3 * k)) << name;
        EXPECT_EQ(Param(button, "selected"), "DD" + std::to_string(3 * k + 1)) << name;
        EXPECT_EQ(Param(button, "focus"), "DD" + std::to_string(3 * k + 2)) << name;
        EXPECT_FALSE(HasParam(button, "disabled")) << name;
        EXPECT_EQ(Param(button, "size"), "62,80") << name;
        EXPECT_EQ(Param(button, "style"), "wxBU_TOP") << name;
    }
    // The arrows take DD1 and DD2 and then DD48 and DD49, the numbers on either side of the
    // strip's DD3 to DD47, and they must have no wxScrolledWindow ancestor at all.
    const std::map<std::string, std::pair<std::string, std::string>> arrows = {
        {"MAIN_BTN_PREV", {"DD1", "DD2"}}, {"MAIN_BTN_NEXT", {"DD48", "DD49"}}};
    for (const auto& [name, pictures] : arrows) {
        wxXmlNode* button = Named(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(AncestorOfClass(button, {"wxScrolledWindow"}), nullptr) << name << " must stay outside the strip";
        EXPECT_EQ(Param(button, "bitmap"), pictures.first) << name;
        EXPECT_EQ(Param(button, "disabled"), pictures.second) << name;
        EXPECT_EQ(Param(button, "size"), "18,72") << name;
    }
}

// Every picture the dialog descriptions name is one of DD1 .. DD49, and each of
// them is used.
TEST_F(DialogDocument, UsesEveryDialogPicture)
{
    // Gathers the value of each of the six picture parameters on every object. A set ignores
    // repeats, so set equality with DD1 to DD49 fails on both an unknown name and an unused
    // picture.
    std::set<std::string> used;
    for (wxXmlNode* node : AllObjects(doc_->GetRoot()))
        for (const char* param : {"bitmap", "selected", "focus", "disabled", "hover", "pressed"})
            if (HasParam(node, param))
                used.insert(Param(node, param));
    std::set<std::string> expected;
    for (int n = 1; n <= 49; ++n)
        expected.insert("DD" + std::to_string(n));
    EXPECT_EQ(used, expected);
}

TEST_F(DialogDocument, SizesAndStylesThePagesRelyOn)
{
    struct Fact {
        const char* name;
        const char* param;
        const char* value;
    };
    // Each fact is the exact text of one parameter of one uniquely named object; an empty value
    // expects Param to return empty text.
    const Fact facts[] = {
        {"GENERIC_BTN_SIMPLEX", "style", "wxBU_AUTODRAW|wxBU_BOTTOM"},
        {"GENERIC_BTN_DUPLEX", "style", "wxBU_AUTODRAW|wxBU_BOTTOM"},
        {"GENERIC_BTN_BOOKLET", "style", "wxBU_AUTODRAW|wxBU_BOTTOM"},
        // Both covers side by side, whole.
        {"COVER_IMG_COVERPREVIEW", "size", "158,158"},
        {"COVER_IMG_OHPPREVIEW", "size", "131,100"},
        {"WORKFLOW_KCBTN_USERAUTHENTIFICATION", "size", "64,40"},
        {"WORKFLOW_KCBTN_ACCOUNTTRACK", "size", "64,40"},
        {"WORKFLOW_KCBTN_WAITMODE", "size", "64,40"},
        {"TABSPPS_TXT_TABTEXT", "style", "wxTE_MULTILINE"},
        {"FORMS_TXT_PASSWORD", "style", "wxTE_PASSWORD"},
        // The unit buttons are one group: the first opens it, the others
        // join it. Single buttons each show as selected.
        {"CUSTOMPAPER_RB_MM", "style", "wxRB_GROUP"},
        {"CUSTOMPAPER_RB_CM", "style", ""},
        {"CUSTOMPAPER_RB_INCH", "style", ""},
        {"CUSTOMPAPER_RB_PT", "style", ""},
        {"CUSTOMPAPER_SPIN_WIDTH", "style", "wxBORDER_DOUBLE"},
        {"CUSTOMPAPER_SPIN_HEIGHT", "style", "wxBORDER_DOUBLE"},
        {"CUSTOMPAPER_STATICLINE", "style", "wxLI_VERTICAL"},
    };
    for (const Fact& f : facts) {
        wxXmlNode* node = Named(f.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Param(node, f.param), f.value) << f.name << " " << f.param;
    }
    // Heights given in pixels, widths left to the layout.
    const std::map<std::string, std::string> heights = {
        {"LAYOUT_IMG_PREVIEW", "201"},  {"LAYOUT_IMG_FOLD", "86"},  {"LAYOUT_IMG_COLLATE", "45"},
        {"GENERIC_BTN_SIMPLEX", "150"}, {"GENERIC_BTN_DUPLEX", "150"}, {"GENERIC_BTN_BOOKLET", "150"},
        {"TABSPPS_TXT_TABTEXT", "50"}};
    // The height is the text after the first comma, so "80,201" gives "201". Without a comma, find
    // returns npos, npos + 1 wraps to 0, and the whole text is compared.
    for (const auto& [name, height] : heights) {
        wxXmlNode* node = Named(name);
        ASSERT_NE(node, nullptr);
        const std::string size = Param(node, "size");
        EXPECT_EQ(size.substr(size.find(',') + 1), height) << name;
    }
}

// The Paper page's sources are the rows of one grid, so that each column is
// as wide as its widest caption or choice; the page shows and hides a source
// as its caption and the six cells after it, so they must be the source's
// controls in the order of the columns.
TEST_F(DialogDocument, PaperSourceRowsAreRowsOfOneGrid)
{
    // The first source's grid becomes the reference, and every later source must be in that same
    // sizer node.
    wxXmlNode* grid = nullptr;
    for (const char* source : {"AUTO", "TRAY1", "TRAY2", "TRAY3", "LCT", "MBT"}) {
        const std::string s = source;
        wxXmlNode* caption = Named("PAPER_LBL_" + s);
        ASSERT_NE(caption, nullptr);
        // Looking for either sizer class lets the class check below tell a caption in the grid
        // from one wrapped in a box sizer.
        wxXmlNode* sizer = AncestorOfClass(caption, {"wxFlexGridSizer", "wxBoxSizer"});
        ASSERT_NE(sizer, nullptr);
        EXPECT_EQ(ClassOf(sizer), "wxFlexGridSizer") << s;
        EXPECT_EQ(Param(sizer, "cols"), "7") << s;
        if (grid == nullptr)
            grid = sizer;
        EXPECT_EQ(sizer, grid) << s << " is in a grid of its own";
        std::vector<wxXmlNode*> cells;
        // Only the direct sizeritem children count as cells, in document order, so cell i sits in
        // row i / 7, column i % 7.
        for (wxXmlNode* child = sizer->GetChildren(); child != nullptr; child = child->GetNext())
            if (child->GetName() == "object" && child->GetAttribute("class") == "sizeritem")
                cells.push_back(child);
        // Starting past the end marks "not found"; if the caption matched more than one cell, the
        // last match wins.
        size_t at = cells.size();
        for (size_t i = 0; i < cells.size(); ++i)
            if (FindNamed(cells[i], "PAPER_LBL_" + s).size() == 1)
                at = i;
        ASSERT_LT(at, cells.size()) << s;
        // For example, a caption in cell 14 gives 14 % 7 = 0, so it opens a row, and its six
        // controls must then be in cells 15 to 20.
        EXPECT_EQ(at % 7, 0u) << s << " does not open a row";
        const std::string row[] = {"PAPER_LBL_" + s + "MEDIASIZE", "PAPER_LBL_" + s + "MEDIANAME",
                                   "PAPER_CH_" + s + "MEDIATYPE",  "PAPER_CH_" + s + "MEDIAWEIGHT",
                                   "PAPER_CH_" + s + "MEDIACOLOR", "PAPER_CHK_" + s + "MEDIAPREPUNCHED"};
        for (size_t n = 0; n < std::size(row); ++n) {
            ASSERT_LT(at + 1 + n, cells.size()) << s;
            EXPECT_EQ(FindNamed(cells[at + 1 + n], row[n]).size(), 1u) << row[n] << " is not in the row of " << s;
        }
        // The prepunched check box sits in a vertical box sizer of its own.
        wxXmlNode* box = Named("PAPER_CHK_" + s + "MEDIAPREPUNCHED");
        ASSERT_NE(box, nullptr);
        wxXmlNode* inner = AncestorOfClass(box, {"wxBoxSizer"});
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(Param(inner, "orient"), "wxVERTICAL") << s;
    }
}

// A caption and the control it names stand in one place: the static box that
// holds a group's controls also holds their captions.
TEST_F(DialogDocument, CaptionsShareTheirControlsGroup)
{
    // Indexes every object under its name, with unnamed ones all stored under the empty string.
    std::map<std::string, std::vector<wxXmlNode*>> byName;
    for (wxXmlNode* node : AllObjects(doc_->GetRoot()))
        byName[NameOf(node)].push_back(node);
    for (const ExpectedControl& c : kControls) {
        const std::string name = c.name;
        const size_t lbl = name.find("_LBL_");
        // Skips names without "_LBL_" and unit captions such as CUSTOMPAPER_LBL_WIDTHUNIT. The
        // size check keeps compare from starting before the name. Otherwise
        // "CUSTOMPAPER_LBL_WIDTH" splits into the prefix "CUSTOMPAPER" and the word "WIDTH".
        if (lbl == std::string::npos || (name.size() > 4 && name.compare(name.size() - 4, 4, "UNIT") == 0))
            continue;
        const std::string prefix = name.substr(0, lbl);
        const std::string word = name.substr(lbl + 5);
        // Tries each control kind between the same prefix and word, so CUSTOMPAPER_LBL_WIDTH is
        // paired with CUSTOMPAPER_SPIN_WIDTH.
        for (const char* kind : {"_CH_", "_CHK_", "_SPIN_", "_SLID_", "_TXT_", "_PW_", "_PNL_"}) {
            const std::vector<wxXmlNode*>& controls = byName[prefix + kind + word];
            // A pair is compared only when both names occur exactly once. Absent or repeated names
            // are left to the other tests, and the empty entries operator[] inserts here change
            // nothing.
            if (controls.size() != 1 || byName[name].size() != 1)
                continue;
            wxXmlNode* caption = byName[name].front();
            // The caption and its control must have the same nearest static box sizer, panel or
            // notebook above them.
            const std::vector<std::string> boxes = {"wxStaticBoxSizer", "wxPanel", "wxNotebook"};
            EXPECT_EQ(AncestorOfClass(caption, boxes), AncestorOfClass(controls[0], boxes))
                << name << " and " << prefix + kind + word << " are in different groups";
        }
    }
}

}  // namespace
