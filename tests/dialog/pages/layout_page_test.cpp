// The Layout page: the booklet's finishing, the binding side that follows
// the layout, the length spins in the user's unit and the previews.
#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dialog/app/app-test-support.h"
#include "bitmap-button.h"
#include "choice.h"
#include "dialog-session.h"
#include "generic-panel.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "paper-size-choice.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"

using namespace page_test;

// Choosing Booklet sets the booklet's finishing after the layout is set,
// each value alone through its setter; afterwards the Basic page marks its
// Booklet button.
TEST(LayoutPage, BookletSetsItsFinishingAsFarAsTheOptionsAllow)
{
    struct Case {
        const char* name;
        PDInstallableOptions options;
        unsigned foldDirection, fold, stitch, trim;
        bool bookletMarked;
    } cases[] = {
        // The engine folds a multi half fold outside again.
        {"fully equipped", FullyEquipped(), ePDLFoldDirection_Outside, ePDLFold_MultiCenterFold, 1, 1, true},
        {"no NX-240, no trimmer", NothingInstalled(), ePDLFoldDirection_Inside, ePDLFold_None, 0, 0, true},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = "MAIN_BTN_LAYOUT";
        run.options = c.options;
        std::vector<bool> marks;
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            Choose(Find<PDVChoice>(&page, "LAYOUT_CH_LAYOUT"), ePDLLayout_Booklet);
            ClickSection(dialog, "MAIN_BTN_GENERIC");
            auto* basic = dynamic_cast<GenericPanel*>(SectionPage(dialog, "MAIN_BTN_GENERIC"));
            ASSERT_NE(basic, nullptr);
            for (auto preset : {GenericPanel::Simplex, GenericPanel::Duplex, GenericPanel::Booklet})
                marks.push_back(basic->PresetButton(preset)->IsMarked());
        };
        const DialogOutcome outcome = RunDialog(run);
        ASSERT_TRUE(outcome.accepted) << c.name;
        EXPECT_EQ(outcome.record.Layout.value, ePDLLayout_Booklet) << c.name;
        EXPECT_EQ(outcome.record.FoldDirection.value, c.foldDirection) << c.name;
        EXPECT_EQ(outcome.record.Fold.value, c.fold) << c.name;
        EXPECT_EQ(outcome.record.Stitch.value, c.stitch) << c.name;
        EXPECT_EQ(outcome.record.Trim.value, c.trim) << c.name;
        EXPECT_EQ(marks, (std::vector<bool>{false, false, c.bookletMarked})) << c.name;
    }
}

// The binding side follows a change of layout or pages per sheet when a
// side suits the new settings; no suggestion or the current side changes
// nothing and costs no dispatch beyond the choice's own.
TEST(LayoutPage, BindingSideFollowsTheLayout)
{
    struct Case {
        const char* name;
        const char* control;
        unsigned value;
        unsigned bindingBefore, bindingAfter;
    } cases[] = {
        {"2 in 1 reversed on A3", "LAYOUT_CH_LAYOUT", ePDLLayout_2in1, ePDLBinding_Left, ePDLBinding_Right},
        {"suggestion already set", "LAYOUT_CH_LAYOUT", ePDLLayout_2in1, ePDLBinding_Right, ePDLBinding_Right},
        {"one page a sheet", "LAYOUT_CH_NUPCOUNT", ePDLNUpCount_1, ePDLBinding_Top, ePDLBinding_Top},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = "MAIN_BTN_LAYOUT";
        run.record.PageSize.value = ePDLPageSize_A4;   // two on one A3 sheet
        run.record.Orientation.value = ePDLOrientation_Port;
        run.record.ImposDir.value = ePDLImposDir_Reverse;
        run.record.NUpCount.value = ePDLNUpCount_2;
        run.record.Binding.value = static_cast<unsigned char>(c.bindingBefore);
        unsigned dispatches = 0;
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            DispatchCounter counter(&dialog);
            Choose(Find<PDVChoice>(&page, c.control), c.value);
            dispatches = counter.Count();
            EXPECT_EQ(Find<PDVChoice>(&page, "LAYOUT_CH_BINDING")->GetSelectedValue(), c.bindingAfter) << c.name;
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_EQ(outcome.record.Binding.value, c.bindingAfter) << c.name;
        EXPECT_EQ(dispatches, c.bindingAfter != c.bindingBefore ? 2u : 1u) << c.name;
    }
}

// Gutter and creep show the record's units in the user's measuring unit;
// the record keeps its value whatever unit is shown.
TEST(LayoutPage, LengthSpinsFollowTheMeasuringUnit)
{
    struct Step {
        unsigned unit;
        const char* gutter;
        const char* gutterUnit;
        const char* creep;
        const char* creepUnit;
    } steps[] = {
        {1, "9.84", "Inch / Side [-9.84…9.84]", "0.20", "Inch / Page [0…0.2]"},
        {0, "250.00", "mm / Side [-250…250]", "5.00", "mm / Page [0…5]"},
    };
    DialogRun run;
    run.section = "MAIN_BTN_LAYOUT";
    run.record.Gutter.Set(635000);
    run.record.Creep.Set(12700);
    run.action = [&](MainDialog&, Base4Panels& page) {
        auto* gutter = Find<PDVSpinCtrl>(&page, "LAYOUT_SPIN_GUTTER");
        auto* creep = Find<PDVSpinCtrl>(&page, "LAYOUT_SPIN_CREEP");
        ASSERT_NE(gutter, nullptr);
        ASSERT_NE(creep, nullptr);
        for (const Step& s : steps) {
            App().SetMeasureUnit(static_cast<unsigned char>(s.unit));
            EXPECT_EQ(gutter->GetTextField()->GetValue(), s.gutter) << s.unit;
            EXPECT_EQ(Find<wxStaticText>(&page, "LAYOUT_LBL_GUTTERUNIT")->GetLabel(), wxString::FromUTF8(s.gutterUnit));
            EXPECT_EQ(creep->GetTextField()->GetValue(), s.creep) << s.unit;
            EXPECT_EQ(Find<wxStaticText>(&page, "LAYOUT_LBL_CREEPUNIT")->GetLabel(), wxString::FromUTF8(s.creepUnit));
            EXPECT_EQ(App().GetCoreData().Gutter.Get(), 635000);
        }
        // One arrow step is a hundredth of a millimetre: 25.4 record units.
        creep->SetValue(0);
        creep->StepBy(1);
        EXPECT_EQ(App().GetCoreData().Creep.Get(), 25);
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(outcome.record.Gutter.Get(), 635000);
}

// A length outside the range never reaches a page: the record the print
// dialog hands over is verified first, so the spin shows the default and
// the record handed back holds it.
TEST(LayoutPage, AnOutOfRangeGutterIsRepairedBeforeThePageSeesIt)
{
    DialogRun run;
    run.section = "MAIN_BTN_LAYOUT";
    run.record.Gutter.Set(700000);
    wxString shown;
    run.action = [&](MainDialog&, Base4Panels& page) {
        shown = Find<PDVSpinCtrl>(&page, "LAYOUT_SPIN_GUTTER")->GetTextField()->GetValue();
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(shown, "0.00");
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.record.Gutter.Get(), 0);
}

// The caption over the fold preview sits in a column 170 pixels wide: a
// language whose caption is wider breaks it between words onto a second
// line, whole, and the caption grows to hold it; back in English it is one
// line again.
TEST(LayoutPage, APreviewCaptionTooWideForItsColumnTakesASecondLine)
{
    DialogRun run;
    run.section = "MAIN_BTN_LAYOUT";
    run.action = [&](MainDialog&, Base4Panels& page) {
        auto* caption = Find<wxStaticText>(&page, "LAYOUT_LBL_IMPOSITIONANDFINISHING");
        ASSERT_NE(caption, nullptr);
        const int width = caption->GetMinSize().x;
        const int oneLine = caption->GetSize().y;
        EXPECT_EQ(caption->GetLabel(), App().GetLocalizedString(350));

        App().SetLanguageValue(2);  // German: "Layout und Endverarbeitung"
        App().ReapplyLocalizedItems();
        PumpEvents(20);
        const wxString german = App().GetLocalizedString(350);
        ASSERT_GT(caption->GetTextExtent(german).x, width) << "the German caption fits: nothing to show";
        wxString joined = caption->GetLabel();
        joined.Replace("\n", " ");
        EXPECT_EQ(joined, german);
        EXPECT_TRUE(caption->GetLabel().Contains("\n"));
        for (const wxString& line : wxSplit(caption->GetLabel(), '\n'))
            EXPECT_LE(caption->GetTextExtent(line).x, width) << line;
        EXPECT_GE(caption->GetSize().y, 2 * oneLine - 2);
        EXPECT_EQ(caption->GetMinSize().x, width);

        App().SetLanguageValue(0);
        App().ReapplyLocalizedItems();
        PumpEvents(20);
        EXPECT_EQ(caption->GetLabel(), App().GetLocalizedString(350));
        EXPECT_LE(caption->GetSize().y, oneLine);
    };
    RunDialog(run);
    App().SetLanguageValue(0);
    App().ReapplyLocalizedItems();
}

// With the shipped PPD in the print session, its custom page size came
// through as a paper without a name or a size: an empty item between
// "Tabloid Wide" and the custom papers, which put a 0 x 0 custom paper into
// the job. The choices offer the PPD's page sizes and the user's custom
// papers, each with a name and a size.
TEST(LayoutPage, WithTheShippedPPDThePapersOfferedAreThePPDsEachNamed)
{
    const std::string ppd = std::string(LUMORA_SOURCE_DIR) + "/resources/ppd/lumora_PRO_480.ppd";
    unsigned ppdSizes = 0;
    std::ifstream file(ppd);
    for (std::string line; std::getline(file, line);)
        ppdSizes += line.compare(0, 10, "*PageSize ") == 0 ? 1 : 0;
    ASSERT_GT(ppdSizes, 30u);
    const std::string preferences = std::string(std::getenv("HOME")) + "/Library/Preferences";
    const std::string customFile = preferences + "/com.apple.print.custompapers.plist";
    ASSERT_EQ(std::system(("mkdir -p '" + preferences + "'").c_str()), 0);
    std::ofstream(customFile) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                 "<key>My Poster</key><dict><key>name</key><string>My Poster</string>"
                                 "<key>width</key><real>566.93</real><key>height</key><real>850.39</real></dict>"
                                 "</dict></plist>\n";

    DialogRun run;
    run.section = "MAIN_BTN_LAYOUT";
    run.ppd = ppd.c_str();
    run.action = [&](MainDialog&, Base4Panels& page) {
        for (const char* name : {"LAYOUT_CH_PAGESIZE", "LAYOUT_CH_TARGETPAPERSIZE"}) {
            auto* choice = Find<PDVPaperChoice>(&page, name);
            ASSERT_NE(choice, nullptr) << name;
            unsigned standard = 0;
            std::vector<std::string> custom;
            for (unsigned item = 0; item < choice->GetCount(); ++item) {
                const PDPageSizeData* paper = choice->PaperAt(static_cast<int>(item));
                if (paper == nullptr)
                    continue;  // the target choice's first item, no paper
                const std::string text = choice->GetString(item).utf8_string();
                EXPECT_FALSE(text.empty()) << name << ": item " << item << " has no name";
                EXPECT_GT(paper->width, 0u) << name << ": " << text;
                EXPECT_GT(paper->height, 0u) << name << ": " << text;
                if (paper->pageSize == ePDLPageSize_Custom)
                    custom.push_back(text);
                else
                    ++standard;
            }
            EXPECT_EQ(standard, ppdSizes) << name;
            EXPECT_EQ(custom, std::vector<std::string>{"My Poster"}) << name;
        }
    };
    EXPECT_TRUE(RunDialog(run).accepted);
    // The tests after this one find the application as a session without a
    // PPD leaves it.
    ::unlink(customFile.c_str());
    TestPrintSession plain("lumora PRO 480");
    App().SetPrintSession(*plain.get());
    App().ReloadPaperList();
}
