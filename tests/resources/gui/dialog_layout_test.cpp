// The dialog and every page built from the descriptions on a real display: every
// object loads without a complaint of the toolkit, every named control is there
// as its toolkit class, and at the dialog's opening size nothing is clipped or
// overlaps; captions a good deal longer than the English ones grow the dialog
// only within a 1280 x 800 screen.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dialog-controls.h"
#include "gui/gui-session.h"
#include "support/dialog-builder.h"
#include "support/resource-loader.h"
#include "support/sample-content.h"

namespace {

// The toolkit class that the window of a control is at least, with the program's
// controls stood in for (a program class derives from it when linked in).
wxClassInfo* ToolkitClassOf(const std::string& xrcClass)
{
    static const std::map<std::string, wxClassInfo*> classes = {
        {"wxStaticText", wxCLASSINFO(wxStaticText)},     {"wxChoice", wxCLASSINFO(wxChoice)},
        {"wxCheckBox", wxCLASSINFO(wxCheckBox)},         {"wxButton", wxCLASSINFO(wxButton)},
        {"wxBitmapButton", wxCLASSINFO(wxBitmapButton)}, {"wxPanel", wxCLASSINFO(wxPanel)},
        {"wxScrolledWindow", wxCLASSINFO(wxScrolledWindow)}, {"wxComboBox", wxCLASSINFO(wxComboBox)},
        {"wxStaticLine", wxCLASSINFO(wxStaticLine)},     {"wxSlider", wxCLASSINFO(wxSlider)},
        {"wxNotebook", wxCLASSINFO(wxNotebook)},         {"wxTextCtrl", wxCLASSINFO(wxTextCtrl)},
        {"wxRadioButton", wxCLASSINFO(wxRadioButton)},   {"wxStaticBoxSizer", wxCLASSINFO(wxStaticBox)},
        {"PDVSpinCtrl", wxCLASSINFO(wxWindow)},          {"PDVListCtrlEx", wxCLASSINFO(wxWindow)},
        {"PDVTabListBox", wxCLASSINFO(wxWindow)},        {"PDVPasswordCtrl", wxCLASSINFO(wxWindow)},
    };
    auto it = classes.find(xrcClass);
    return it == classes.end() ? nullptr : it->second;
}

class DialogOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(EnsureDialogResources());
        TakeToolkitAsserts();
        LogCollector log;
        built_ = new BuiltDialog(BuildMainDialog());
        loadMessages_ = log.Joined();
        loadAsserts_ = TakeToolkitAsserts();
        if (built_->dialog) {
            // What the pages put into their controls when they bind them.
            const FeatureTexts texts = ReadFeatureTexts(LUMORA_SOURCE_DIR);
            FillChoices(built_->dialog, texts);
            FillRadioPanels(built_->dialog, texts);
            built_->dialog->Move(0, 0);
        }
    }
    static void TearDownTestSuite()
    {
        if (built_ && built_->dialog)
            built_->dialog->Destroy();
        delete built_;
        built_ = nullptr;
    }
    void TearDown() override
    {
        for (const std::string& a : TakeToolkitAsserts())
            ADD_FAILURE() << "toolkit assertion: " << a;
    }
    static wxWindow* Root(const std::string& object)
    {
        if (object == "MainDialogAsDialog")
            return built_->dialog;
        const auto& sections = DialogSections();
        for (size_t i = 0; i < sections.size(); ++i)
            if (object == sections[i].frame)
                return built_->pages[i];
        return nullptr;
    }
    static BuiltDialog* built_;
    static std::string loadMessages_;
    static std::vector<std::string> loadAsserts_;
};

BuiltDialog* DialogOnScreen::built_ = nullptr;
std::string DialogOnScreen::loadMessages_;
std::vector<std::string> DialogOnScreen::loadAsserts_;

TEST_F(DialogOnScreen, EveryObjectLoadsWithoutComplaint)
{
    ASSERT_NE(built_->dialog, nullptr) << "MainDialogAsDialog did not load";
    ASSERT_NE(built_->pageHost, nullptr);
    ASSERT_EQ(built_->pages.size(), DialogSections().size());
    for (size_t i = 0; i < built_->pages.size(); ++i)
        EXPECT_NE(built_->pages[i], nullptr) << DialogSections()[i].frame << " did not load";
    EXPECT_EQ(loadMessages_, "") << "the toolkit complained while loading";
    EXPECT_TRUE(loadAsserts_.empty()) << loadAsserts_.size() << " assertions, first: "
                                      << (loadAsserts_.empty() ? "" : loadAsserts_.front());
}

TEST_F(DialogOnScreen, PageHostStartsWithAnEmptyHorizontalSizer)
{
    // A fresh load of the dialog alone: the pages are not added yet.
    auto* dialog = new wxDialog;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(dialog, nullptr, "MainDialogAsDialog"));
    wxWindow* host = wxWindow::FindWindowByName("MAIN_PNL_CLIENT4OTHERS", dialog);
    ASSERT_NE(host, nullptr);
    auto* sizer = dynamic_cast<wxBoxSizer*>(host->GetSizer());
    ASSERT_NE(sizer, nullptr);
    EXPECT_EQ(sizer->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(sizer->GetItemCount(), 0u);
    dialog->Destroy();
}

TEST_F(DialogOnScreen, EveryNamedControlIsThereAsItsToolkitClass)
{
    for (const ExpectedControl& c : kControls) {
        wxWindow* root = Root(c.object);
        if (!root)
            continue;   // the custom paper panel has its own test
        const std::string name = c.name;
        wxWindow* w = name.rfind("wxID_", 0) == 0
                          ? root->FindWindow(name == "wxID_OK" ? wxID_OK : name == "wxID_CANCEL" ? wxID_CANCEL
                                                                                                 : wxID_STATIC)
                          : wxWindow::FindWindowByName(name, root);
        ASSERT_NE(w, nullptr) << name << " was not created in " << c.object;
        wxClassInfo* cls = ToolkitClassOf(c.xrcClass);
        ASSERT_NE(cls, nullptr) << c.xrcClass;
        EXPECT_TRUE(w->IsKindOf(cls)) << name << " is a " << wxString(w->GetClassInfo()->GetClassName());
    }
}

TEST_F(DialogOnScreen, SectionButtonsShowTheirPictures)
{
    ShowPage(*built_, 0);
    for (const DialogSection& s : DialogSections()) {
        auto* button = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowByName(s.button, built_->dialog));
        ASSERT_NE(button, nullptr) << s.button;
        const wxBitmap label = button->GetBitmapLabel();
        ASSERT_TRUE(label.IsOk()) << s.button;
        EXPECT_EQ(label.GetSize(), wxSize(58, 58)) << s.button;
        EXPECT_TRUE(button->GetBitmapFocus().IsOk()) << s.button;
        EXPECT_TRUE(button->GetBitmapPressed().IsOk()) << s.button << " (selected)";
        EXPECT_EQ(button->GetMinSize(), wxSize(79, 80)) << s.button << " after widening by 17";
    }
    for (const char* arrow : {"MAIN_BTN_PREV", "MAIN_BTN_NEXT"}) {
        auto* button = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowByName(arrow, built_->dialog));
        ASSERT_NE(button, nullptr) << arrow;
        EXPECT_EQ(button->GetBitmapLabel().GetSize(), wxSize(9, 17)) << arrow;
        EXPECT_TRUE(button->GetBitmapDisabled().IsOk()) << arrow;
    }
}

// ----------------------------------------------------------------------------------------
// Layout checks: a window's rectangle on the screen, clipping and overlap.

// A window's rectangle in the coordinates of the top window of the check, built
// from the positions the sizers gave the windows (the toolkit's screen positions
// of windows inside static boxes are not reliable on every platform).
wxWindow* g_top = nullptr;

wxRect ScreenRect(wxWindow* w)
{
    wxPoint at = w->GetPosition();
    for (wxWindow* p = w->GetParent(); p && p != g_top && w != g_top; p = p->GetParent())
        at += p->GetPosition() + p->GetClientAreaOrigin();
    if (w == g_top)
        at = wxPoint(0, 0);
    return wxRect(at, w->GetSize());
}

bool Contains(const wxRect& outer, const wxRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.GetRight() <= outer.GetRight() &&
           inner.GetBottom() <= outer.GetBottom();
}

bool ShownOnScreen(wxWindow* w, wxWindow* top)
{
    for (wxWindow* p = w; p && p != top; p = p->GetParent())
        if (!p->IsShown())
            return false;
    return true;
}

// The visible windows below root that take part in the layout check: controls
// and static boxes, not the panels that only group them.
void CollectControls(wxWindow* root, wxWindow* top, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : root->GetChildren()) {
        if (!ShownOnScreen(child, top))
            continue;
        const bool container = (child->IsKindOf(wxCLASSINFO(wxPanel)) || child->IsKindOf(wxCLASSINFO(wxNotebook)) ||
                                child->IsKindOf(wxCLASSINFO(wxScrolledWindow))) &&
                               !child->GetChildren().empty();
        if (!container)
            out.push_back(child);
        // Composite toolkit controls (spin controls, combo boxes) draw their parts
        // themselves; only containers and static boxes are searched further.
        if (container || child->IsKindOf(wxCLASSINFO(wxStaticBox)))
            CollectControls(child, top, out);
    }
}

bool IsAncestor(wxWindow* a, wxWindow* b)
{
    for (wxWindow* p = b->GetParent(); p; p = p->GetParent())
        if (p == a)
            return true;
    return false;
}

std::string Describe(wxWindow* w)
{
    const wxRect r = ScreenRect(w);
    return wxString::Format("%s \"%s\" (%s) at %d,%d %dx%d", w->GetName(),
                            w->IsKindOf(wxCLASSINFO(wxControl)) ? static_cast<wxControl*>(w)->GetLabel() : "",
                            w->GetClassInfo()->GetClassName(), r.x, r.y, r.width, r.height)
        .ToStdString();
}

// The sizer tree below sizer with each item's minimum size, for the message of a
// page that does not fit.
void DescribeSizer(wxSizer* sizer, int depth, std::string& out)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (!item->IsShown())
            continue;
        const wxSize min = item->CalcMin();
        const wxString what = item->IsWindow() ? item->GetWindow()->GetName()
                              : item->IsSizer() ? wxString("sizer")
                                                : wxString("spacer");
        out += wxString::Format("%*s%s: min %dx%d, proportion %d\n", depth * 2, "", what, min.x, min.y,
                                item->GetProportion())
                   .ToStdString();
        wxSizer* inner = item->IsSizer() ? item->GetSizer() : item->IsWindow() ? item->GetWindow()->GetSizer() : nullptr;
        if (inner && depth < 5)
            DescribeSizer(inner, depth + 1, out);
    }
}

std::string SizerTree(wxWindow* w)
{
    std::string out;
    if (w->GetSizer())
        DescribeSizer(w->GetSizer(), 1, out);
    return out;
}

// Checks one page as shown: it fits the page host, its controls lie inside it and
// inside their static boxes, and no two controls overlap.
void ExpectPageFits(wxWindow* page, wxWindow* host, const std::string& what)
{
    page->InvalidateBestSize();
    const wxSize need = page->GetBestSize();
    const wxSize have = host->GetClientSize();
    EXPECT_LE(need.x, have.x) << what << ": the page needs " << need.x << " pixels of width\n" << SizerTree(page);
    EXPECT_LE(need.y, have.y) << what << ": the page needs " << need.y << " pixels of height\n" << SizerTree(page);

    g_top = host;
    const wxRect area(wxPoint(0, 0), host->GetClientSize());
    std::vector<wxWindow*> controls;
    CollectControls(page, host, controls);
    ASSERT_FALSE(controls.empty()) << what;
    for (wxWindow* w : controls) {
        const wxRect r = ScreenRect(w);
        EXPECT_GT(r.width, 0) << what << ": " << Describe(w);
        EXPECT_GT(r.height, 0) << what << ": " << Describe(w);
        EXPECT_TRUE(Contains(area, r)) << what << ": clipped by the page area " << area.x << "," << area.y << " "
                                       << area.width << "x" << area.height << ": " << Describe(w);
        // A window smaller than its minimum shows only part of itself.
        const wxSize min = w->GetEffectiveMinSize();
        EXPECT_GE(r.width, min.x) << what << ": narrower than the " << min.x << " pixels it needs: " << Describe(w);
        EXPECT_GE(r.height, min.y) << what << ": lower than the " << min.y << " pixels it needs: " << Describe(w);
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            wxWindow* a = controls[i];
            wxWindow* b = controls[j];
            if (IsAncestor(a, b) || IsAncestor(b, a))
                continue;
            const bool aBox = a->IsKindOf(wxCLASSINFO(wxStaticBox));
            const bool bBox = b->IsKindOf(wxCLASSINFO(wxStaticBox));
            const wxRect ra = ScreenRect(a);
            const wxRect rb = ScreenRect(b);
            if (aBox || bBox) {
                // A box either holds a control whole or does not touch it.
                const wxRect& box = aBox ? ra : rb;
                const wxRect& other = aBox ? rb : ra;
                if (aBox && bBox && (Contains(ra, rb) || Contains(rb, ra)))
                    continue;
                if (box.Intersects(other)) {
                    EXPECT_TRUE(Contains(box, other))
                        << what << ": " << Describe(aBox ? b : a) << " crosses the box " << Describe(aBox ? a : b);
                }
                continue;
            }
            EXPECT_FALSE(ra.Intersects(rb)) << what << ": " << Describe(a) << " overlaps " << Describe(b);
        }
    }
}

class PageOnScreen : public DialogOnScreen, public ::testing::WithParamInterface<size_t> {};

TEST_P(PageOnScreen, FitsTheDialogWithoutClippingOrOverlap)
{
    const size_t index = GetParam();
    wxPanel* page = built_->pages.at(index);
    ASSERT_NE(page, nullptr);
    ShowPage(*built_, index);
    built_->dialog->Show();
    wxYield();
    EXPECT_EQ(built_->dialog->GetClientSize(), DialogBestSize());
    ExpectPageFits(page, built_->pageHost, DialogSections()[index].frame);
    built_->dialog->Hide();
}

// Translations run longer than English: a dialog built with every caption and
// button text of a page 30 per cent longer grows to fit the page, within a
// 1280 x 800 screen. (A fresh
// dialog is built for it: on some platforms a static box that was laid out once
// keeps asking for the width it had.)
TEST_P(PageOnScreen, LeavesRoomForLongerTranslations)
{
    const size_t index = GetParam();
    BuiltDialog fresh = BuildMainDialog();
    ASSERT_NE(fresh.dialog, nullptr);
    wxPanel* page = fresh.pages.at(index);
    ASSERT_NE(page, nullptr);
    const FeatureTexts texts = ReadFeatureTexts(LUMORA_SOURCE_DIR);
    FillChoices(fresh.dialog, texts);
    FillRadioPanels(fresh.dialog, texts);
    fresh.dialog->Move(0, 0);
    std::vector<wxWindow*> all;
    CollectControls(page, page, all);
    for (wxWindow* w : all) {
        auto* control = dynamic_cast<wxControl*>(w);
        if (!control || w->IsKindOf(wxCLASSINFO(wxTextCtrl)) || w->IsKindOf(wxCLASSINFO(wxChoice)) ||
            w->IsKindOf(wxCLASSINFO(wxComboBox)))
            continue;
        const wxString text = control->GetLabel();
        if (text.length() >= 2)
            control->SetLabel(text + wxString('m', (text.length() * 3 + 9) / 10));
    }
    ShowPage(fresh, index);
    fresh.dialog->Show();
    wxYield();
    const wxSize outer = fresh.dialog->GetSize();
    EXPECT_LE(outer.x, 1280) << "the page made the dialog grow past the screen";
    EXPECT_LE(outer.y, 800) << "the page made the dialog grow past the screen";
    ExpectPageFits(page, fresh.pageHost, std::string(DialogSections()[index].frame) + " (longer texts)");
    fresh.dialog->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageOnScreen, ::testing::Range<size_t>(0, 15),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(DialogSections()[info.param].frame);
                         });

TEST(CustomPaperDialog, LoadsWithItsControlsAndFits)
{
    ASSERT_TRUE(EnsureDialogResources());
    TakeToolkitAsserts();
    LogCollector log;
    wxDialog* dialog = BuildCustomPaperDialog();
    ASSERT_NE(dialog, nullptr) << "PaperExtensionsDialog did not load";
    EXPECT_EQ(log.Joined(), "");
    for (const ExpectedControl& c : kControls) {
        if (std::string(c.object) != "PaperExtensionsDialog")
            continue;
        const std::string name = c.name;
        wxWindow* w = name == "wxID_OK"       ? dialog->FindWindow(wxID_OK)
                      : name == "wxID_CANCEL" ? dialog->FindWindow(wxID_CANCEL)
                                              : wxWindow::FindWindowByName(name, dialog);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->IsKindOf(ToolkitClassOf(c.xrcClass))) << name;
    }
    dialog->Show();
    wxYield();
    ExpectPageFits(dialog, dialog, "PaperExtensionsDialog");
    for (const std::string& a : TakeToolkitAsserts())
        ADD_FAILURE() << "toolkit assertion: " << a;
    dialog->Destroy();
}

// The four unit buttons are one group: one of them is selected at a time,
// and choosing another clears the one before.
TEST(CustomPaperDialog, UnitButtonsAreOneGroup)
{
    ASSERT_TRUE(EnsureDialogResources());
    wxDialog* dialog = BuildCustomPaperDialog();
    ASSERT_NE(dialog, nullptr);
    const char* names[] = {"CUSTOMPAPER_RB_MM", "CUSTOMPAPER_RB_CM", "CUSTOMPAPER_RB_INCH", "CUSTOMPAPER_RB_PT"};
    std::vector<wxRadioButton*> buttons;
    for (const char* name : names) {
        buttons.push_back(wxDynamicCast(wxWindow::FindWindowByName(name, dialog), wxRadioButton));
        ASSERT_NE(buttons.back(), nullptr) << name;
    }
    dialog->Show();
    wxYield();
    auto selected = [&buttons] {
        std::vector<bool> values;
        for (wxRadioButton* button : buttons)
            values.push_back(button->GetValue());
        return values;
    };
    EXPECT_EQ(selected(), std::vector<bool>({true, false, false, false}));
    for (size_t chosen = buttons.size(); chosen-- > 0;) {
        buttons[chosen]->SetValue(true);
        std::vector<bool> expected(buttons.size(), false);
        expected[chosen] = true;
        EXPECT_EQ(selected(), expected) << names[chosen];
    }
    dialog->Destroy();
}

// The width and height rows line up with the name row: the captions end
// at one edge and the fields begin at one edge.
TEST(CustomPaperDialog, SizeRowsLineUpWithTheNameRow)
{
    ASSERT_TRUE(EnsureDialogResources());
    wxDialog* dialog = BuildCustomPaperDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    wxYield();
    auto rect = [dialog](const char* name) {
        wxWindow* w = wxWindow::FindWindowByName(name, dialog);
        EXPECT_NE(w, nullptr) << name;
        return w != nullptr ? wxRect(dialog->ScreenToClient(w->GetScreenPosition()), w->GetSize()) : wxRect();
    };
    const wxRect name = rect("CUSTOMPAPER_LBL_PAPERNAME");
    const wxRect nameField = rect("CUSTOMPAPER_TXT_PAPERNAME");
    for (const char* caption : {"CUSTOMPAPER_LBL_WIDTH", "CUSTOMPAPER_LBL_HEIGHT"})
        EXPECT_EQ(rect(caption).GetRight(), name.GetRight()) << caption;
    for (const char* field : {"CUSTOMPAPER_SPIN_WIDTH", "CUSTOMPAPER_SPIN_HEIGHT"})
        EXPECT_EQ(rect(field).GetLeft(), nameField.GetLeft()) << field;
    // Each unit caption stands level with its spin, right of it.
    const struct {
        const char* spin;
        const char* unit;
    } rows[] = {{"CUSTOMPAPER_SPIN_WIDTH", "CUSTOMPAPER_LBL_WIDTHUNIT"},
                {"CUSTOMPAPER_SPIN_HEIGHT", "CUSTOMPAPER_LBL_HEIGHTUNIT"}};
    for (const auto& row : rows) {
        const wxRect spin = rect(row.spin);
        const wxRect unit = rect(row.unit);
        EXPECT_GT(unit.GetLeft(), spin.GetRight()) << row.unit;
        EXPECT_LE(std::abs((unit.GetTop() + unit.GetBottom()) - (spin.GetTop() + spin.GetBottom())), 2) << row.unit;
    }
    dialog->Destroy();
}

}  // namespace
