// The Image Shift page: four shifts in the user's unit, which controls the
// rules leave enabled, and the two previews repainting on their own fields.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <set>

#include "check-box.h"
#include "dialog-session.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "spin-ctrl.h"

using namespace page_test;

namespace {

// The four shift spins in the order that the rules test's spins array follows: the plain
// horizontal and vertical pair first, then the BACK pair.
const char* const kShiftSpins[] = {"SHIFTING_SPIN_HORIZONTALSHIFT", "SHIFTING_SPIN_VERTICALSHIFT",
                                   "SHIFTING_SPIN_HORIZONTALSHIFTBACK", "SHIFTING_SPIN_VERTICALSHIFTBACK"};

}  // namespace

TEST(ShiftingPage, ShiftsShowInTheUsersUnit)
{
    // Each step sets the measure unit, then checks the spin's text and the unit caption. Unit 0
    // shows millimetres and unit 1 inches in these rows. The last row returns to 0 to check that
    // switching back redraws the text too.
    struct Step {
        unsigned unit;
        const char* shown;
        const char* unitCaption;
    } steps[] = {
        {0, "100.0", "mm [-250…250]"},
        {1, "3.94", "Inch [-9.84…9.84]"},
        {0, "100.0", "mm [-250…250]"},
    };
    DialogRun run;
    run.section = "MAIN_BTN_SHIFTING";
    // 254000 record units at 2540 a millimetre is 100.0 mm. In inches that is 100 / 25.4 = 3.937,
    // shown rounded to 3.94.
    run.record.HorizontalShift.Set(254000);
    run.action = [&](MainDialog&, Base4Panels& page) {
        auto* spin = Find<PDVSpinCtrl>(&page, "SHIFTING_SPIN_HORIZONTALSHIFT");
        ASSERT_NE(spin, nullptr);
        for (const Step& s : steps) {
            // The spin itself is not touched, so its text and caption have to follow the unit
            // change on their own.
            App().SetMeasureUnit(static_cast<unsigned char>(s.unit));
            EXPECT_EQ(spin->GetTextField()->GetValue(), s.shown) << s.unit;
            EXPECT_EQ(Find<wxStaticText>(&page, "SHIFTING_LBL_HORIZONTALSHIFTUNIT")->GetLabel(),
                      wxString::FromUTF8(s.unitCaption));
        }
        // A tenth of a millimetre a step.
        spin->StepBy(1);
        // One step adds 254 units, so 254000 + 254 = 254254. The value lands in the live record at
        // once, not on closing.
        EXPECT_EQ(App().GetCoreData().HorizontalShift.Get(), 254254);
    };
    const DialogOutcome outcome = RunDialog(run);
    // The stepped value also has to come out of the dialog's close unchanged.
    EXPECT_EQ(outcome.record.HorizontalShift.Get(), 254254);
}

TEST(ShiftingPage, RulesDecideWhichShiftsCanBeEdited)
{
    // frontBack 1 keeps the front and back shifts apart and duplex 0 is one-sided. spins follows
    // the order of kShiftSpins.
    struct Case {
        const char* name;
        unsigned type, frontBack, duplex;
        bool spins[4];
        bool box;
    } cases[] = {
        {"off", ePDLImageShiftType_Off, 1, 1, {false, false, false, false}, false},
        {"printer's settings", ePDLImageShiftType_PrinterSettings, 1, 1, {false, false, false, false}, false},
        {"driver's, front and back together", ePDLImageShiftType_DriverSettings, 0, 1, {true, true, false, false}, true},
        {"driver's, separately", ePDLImageShiftType_DriverSettings, 1, 1, {true, true, true, true}, true},
        {"driver's, one-sided", ePDLImageShiftType_DriverSettings, 0, 0, {true, true, false, false}, false},
    };
    // Each case opens its own dialog, so the enabled states come from that case's opening record
    // and not from an earlier case.
    for (const Case& c : cases) {
        DialogRun run;
        run.section = "MAIN_BTN_SHIFTING";
        run.record.ImageShiftType.value = static_cast<unsigned char>(c.type);
        run.record.ShiftFrontBack.value = static_cast<unsigned char>(c.frontBack);
        run.record.Duplex.value = static_cast<unsigned char>(c.duplex);
        run.action = [&c](MainDialog&, Base4Panels& page) {
            // In these cases only the driver's-settings type enables any spin. The BACK pair is
            // enabled only with separate front and back shifts on a duplex record, and the box
            // needs duplex.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(Find<PDVSpinCtrl>(&page, kShiftSpins[i])->IsEnabled(), c.spins[i]) << c.name << " " << i;
            EXPECT_EQ(Find<PDVCheckBox>(&page, "SHIFTING_CHK_SHIFTFRONTBACK")->IsEnabled(), c.box) << c.name;
        };
        RunDialog(run);
    }
}

// A change made anywhere repaints the previews that show it, and only those.
TEST(ShiftingPage, PreviewsRepaintOnTheirOwnFields)
{
    DialogRun run;
    run.section = "MAIN_BTN_SHIFTING";
    run.record.Duplex.value = ePDLDuplex_True;
    run.action = [](MainDialog&, Base4Panels& page) {
        wxWindow* shiftingPreview = FindControlByName("SHIFTING_IMG_PREVIEW", &page, nullptr);
        wxWindow* positionPreview = FindControlByName("SHIFTING_IMG_PRINTPOSITION", &page, nullptr);
        // Each set holds the record fields a preview repaints on, as FieldsRepainting reports
        // them. Membership is checked by address, so the rows below take their fields from the
        // live record.
        const std::set<const CDTrait*> shifting = FieldsRepainting(shiftingPreview);
        const std::set<const CDTrait*> position = FieldsRepainting(positionPreview);
        PDCoreData& record = App().GetCoreData();
        struct Row {
            const char* name;
            const CDTrait* field;
            bool shiftingRepaints, positionRepaints;
        } rows[] = {
            {"Duplex", &record.Duplex, true, false},
            {"NUpCount", &record.NUpCount, true, false},
            {"HorizontalShiftBack", &record.HorizontalShiftBack, true, false},
            {"PrintPosition", &record.PrintPosition, false, true},
            {"Zoom", &record.Zoom, false, false},
        };
        // Zoom must be in neither set, because a field no preview shows should trigger no repaint.
        for (const Row& row : rows) {
            EXPECT_EQ(shifting.count(row.field) == 1, row.shiftingRepaints) << row.name;
            EXPECT_EQ(position.count(row.field) == 1, row.positionRepaints) << row.name;
        }
        // And a change of Duplex made elsewhere does repaint the picture.
        PaintCounter paints(shiftingPreview);
        // Paints still pending from the opening are drained first and the counter is then zeroed,
        // so the count afterwards comes only from the Duplex change.
        PumpEvents(100);
        paints.Reset();
        // The change goes through the feature path, as another page's change would, not through a
        // control here. The record opened with Duplex True, so False is a real change.
        SetFeatureValue<tCDDuplex>(App(), ePDLDuplex_False);
        // The longer pump gives the dispatched change time to reach the preview and paint it.
        PumpEvents(200);
        EXPECT_GT(paints.Count(), 0u);
    };
    RunDialog(run);
}
