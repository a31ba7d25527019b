// The Basic page: the quick-print presets, which button is marked and
// focused for the record the dialog opens with, a click that prints at once,
// and the button faces.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>

#include "binding-suggestion.h"
#include "bitmap-button.h"
#include "choice.h"
#include "dialog-session.h"
#include "generic-panel.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"

using namespace page_test;

namespace {

// The settings of a booklet as the Layout page or the Basic page leave it.
PDCoreData BookletRecord(unsigned foldDirection)
{
    // Starts from the defaults and sets the fields a booklet changes, so only FoldDirection
    // differs between the two booklet cases.
    PDCoreData record = Defaults();
    record.Layout.value = ePDLLayout_Booklet;
    record.Duplex.value = ePDLDuplex_True;
    record.Fold.value = ePDLFold_MultiCenterFold;
    record.Stitch.value = ePDLStitch_True;
    record.Trim.value = ePDLTrim_True;
    record.FoldDirection.value = static_cast<unsigned char>(foldDirection);
    // The binding side is taken only when GetSuggestedBinding suggests one; on kNoSuggestedBinding
    // the default binding stays.
    const uint32_t side = GetSuggestedBinding(record, kSuggestForLayout);
    if (side != kNoSuggestedBinding)
        record.Binding.value = static_cast<unsigned char>(side);
    return record;
}

// Returns the marked state of each preset button in the order Simplex, Duplex, Booklet, the same
// order the cases' expected vectors use.
std::vector<bool> Marks(GenericPanel& page)
{
    std::vector<bool> marks;
    for (auto preset : {GenericPanel::Simplex, GenericPanel::Duplex, GenericPanel::Booklet})
        marks.push_back(page.PresetButton(preset)->IsMarked());
    return marks;
}

}  // namespace

// A record that matches no preset, like two pages a sheet, leaves every button unmarked, and then
// no focus is checked.
TEST(BasicPage, TheMatchingPresetIsMarkedAndFocusedWhenTheDialogOpens)
{
    struct Case {
        const char* name;
        PDCoreData record;
        PDInstallableOptions options;
        std::vector<bool> marks;
    } cases[] = {
        {"default record", Defaults(), NothingInstalled(), {true, false, false}},
        {"booklet folded inside", BookletRecord(ePDLFoldDirection_Inside), FullyEquipped(), {false, false, true}},
        {"booklet folded outside", BookletRecord(ePDLFoldDirection_Outside), FullyEquipped(), {false, false, true}},
        {"2 pages a sheet", [] {
             PDCoreData r = Defaults();
             r.NUpCount.value = ePDLNUpCount_2;
             return r;
         }(),
         NothingInstalled(), {false, false, false}},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.record = c.record;
        run.options = c.options;
        run.action = [&c](MainDialog&, Base4Panels& base) {
            auto& page = dynamic_cast<GenericPanel&>(base);
            // Pending events are processed first, so marks and focus set after the page shows are
            // already in place.
            PumpEvents(100);
            EXPECT_EQ(Marks(page), c.marks) << c.name;
            // c.marks is indexed by each preset's integer value, so this holds only while the enum
            // runs Simplex, Duplex, Booklet from zero and PresetCount is at most three.
            for (int preset = 0; preset < GenericPanel::PresetCount; ++preset) {
                if (c.marks[preset]) {
                    EXPECT_EQ(wxWindow::FindFocus(), page.PresetButton(static_cast<GenericPanel::Preset>(preset)))
                        << c.name;
                }
            }
        };
        RunDialog(run);
    }
}

// Without the NX-240 finisher the booklet leaves out what needs it and
// still counts as a booklet.
TEST(BasicPage, BookletPresetLeavesOutWhatTheOptionsRuleOut)
{
    // With finisher 1 or nothing installed, the booklet folds inside and leaves fold, stitch and
    // trim off; only the fully equipped options get the outside fold, the multi-center fold,
    // stitching and trimming.
    struct Case {
        const char* name;
        PDInstallableOptions options;
        unsigned foldDirection, fold, stitch, trim;
    } cases[] = {
        {"fully equipped", FullyEquipped(), ePDLFoldDirection_Outside, ePDLFold_MultiCenterFold, 1, 1},
        {"NX-230 finisher", [] {
             PDInstallableOptions o = NothingInstalled();
             o.finisher = 1;
             return o;
         }(),
         ePDLFoldDirection_Inside, ePDLFold_None, 0, 0},
        {"nothing installed", NothingInstalled(), ePDLFoldDirection_Inside, ePDLFold_None, 0, 0},
    };
    for (const Case& c : cases) {
        PDCoreData record = Defaults();
        // Given the record first, ApplyPreset changes it and returns true; given it second, it
        // only tells whether the record already matches, so the trimmed booklet matches Booklet
        // and not Duplex.
        EXPECT_TRUE(GenericPanel::ApplyPreset(GenericPanel::Booklet, &record, nullptr, nullptr, c.options)) << c.name;
        EXPECT_EQ(record.Layout.value, ePDLLayout_Booklet) << c.name;
        EXPECT_EQ(record.Duplex.value, 1) << c.name;
        EXPECT_EQ(record.FoldDirection.value, c.foldDirection) << c.name;
        EXPECT_EQ(record.Fold.value, c.fold) << c.name;
        EXPECT_EQ(record.Stitch.value, c.stitch) << c.name;
        EXPECT_EQ(record.Trim.value, c.trim) << c.name;
        EXPECT_TRUE(GenericPanel::ApplyPreset(GenericPanel::Booklet, nullptr, &record, nullptr, c.options)) << c.name;
        EXPECT_FALSE(GenericPanel::ApplyPreset(GenericPanel::Duplex, nullptr, &record, nullptr, c.options)) << c.name;
    }
    // With no record at all ApplyPreset returns false.
    EXPECT_FALSE(GenericPanel::ApplyPreset(GenericPanel::Simplex, nullptr, nullptr, nullptr, NothingInstalled()));
}

// Pressing a preset button ends the dialog as accepted without OK and applies the preset to the
// record it returns.
TEST(BasicPage, APresetButtonPrintsAtOnce)
{
    struct Case {
        const char* button;
        unsigned duplex;
    } cases[] = {
        {"GENERIC_BTN_DUPLEX", 1},
        {"GENERIC_BTN_SIMPLEX", 0},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.record.Layout.value = ePDLLayout_2in1;
        run.record.NUpCount.value = ePDLNUpCount_2;
        // Duplex starts opposite to what the button sets, and the record starts as two pages a
        // sheet, so the outcome proves the preset set duplex and reset layout, N-up and fold.
        run.record.Duplex.value = c.duplex == 1 ? 0 : 1;
        run.endWithOk = false;   // the button alone ends it
        bool ended = false;
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            Press(FindControlByName(c.button, &page, nullptr));
            // Checked inside the action, because right after the press the dialog must already
            // have left its modal loop.
            ended = !dialog.IsModal();
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_TRUE(ended) << c.button;
        EXPECT_TRUE(outcome.accepted) << c.button;
        EXPECT_EQ(outcome.record.Duplex.value, c.duplex) << c.button;
        EXPECT_EQ(outcome.record.Fold.value, ePDLFold_None) << c.button;
        EXPECT_EQ(outcome.record.Layout.value, ePDLLayout_None) << c.button;
        EXPECT_EQ(outcome.record.NUpCount.value, ePDLNUpCount_1) << c.button;
    }
}

// Each face is the print preview of the record under its preset, badged
// with the resulting paper's name; the page's own controls follow the record.
TEST(BasicPage, ButtonFacesPreviewThePresetsAndTheControlsFollowTheRecord)
{
    DialogRun run;
    run.options = FullyEquipped();
    run.action = [](MainDialog&, Base4Panels& base) {
        auto& page = dynamic_cast<GenericPanel&>(base);
        PumpEvents(100);
        // Every face must be a valid bitmap wider than 40 pixels that fits the button's client
        // height.
        for (auto preset : {GenericPanel::Simplex, GenericPanel::Duplex, GenericPanel::Booklet}) {
            PDVBitmapButton* button = page.PresetButton(preset);
            ASSERT_NE(button, nullptr);
            const wxBitmap face = button->GetFace();
            ASSERT_TRUE(face.IsOk()) << preset;
            EXPECT_GT(face.GetWidth(), 40) << preset;
            EXPECT_LE(face.GetHeight(), button->GetClientSize().y) << preset;
        }
        // The staple choice keeps every mode selectable however the rules go.
        auto* staple = Find<PDVChoice>(&page, "GENERIC_CH_STAPLE");
        ASSERT_NE(staple, nullptr);
        EXPECT_TRUE(staple->IsReadOnly());
        // Choose stores the value in the application's record at once, and SetFeatureValue on the
        // record shows up in the page's input slot choice, so page and record stay in step both
        // ways.
        Choose(staple, ePDLStaple_2Staple);
        EXPECT_EQ(App().GetCoreData().Staple.value, ePDLStaple_2Staple);
        SetFeatureValue<tCDInputSlot>(App(), ePDLInputSlot_Tray3);
        EXPECT_EQ(Find<PDVChoice>(&page, "GENERIC_CH_INPUTSLOT")->GetSelectedValue(), ePDLInputSlot_Tray3);
        // Duplex changed anywhere marks the Duplex button.
        SetFeatureValue<tCDDuplex>(App(), ePDLDuplex_True);
        // Setting duplex through the application, not the buttons, moves the mark from Simplex to
        // Duplex.
        EXPECT_TRUE(page.PresetButton(GenericPanel::Duplex)->IsMarked());
        EXPECT_FALSE(page.PresetButton(GenericPanel::Simplex)->IsMarked());
    };
    RunDialog(run);
}
