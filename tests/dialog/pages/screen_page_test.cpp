// The Screen page against the stand-in printer (with-printer.sh): the
// printer's defaults gathered and applied, the match caption that follows
// the screen controls only, "Success" only when both queries answered, a
// record of another resolution, and a tone curve the list lacks kept.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>

#include <cstring>
#include <string>

#include "check-box.h"
#include "choice.h"
#include "configuration.h"
#include "host-manager.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "stand-in-printer.h"

using namespace page_test;

namespace {

// Every PublishPrinter call publishes `kWord`; the test's own comment calls it the
// installed-devices word, and without it the printer counts as away.
const std::string kWord = stand_in::Mib("5.6.1.0");
const std::string kCurves = "1.6.16.1.1.2.1.";
const std::string kScreen = "1.6.5.5.1.";
// State compares colours by equality, so these must be the exact colours the captions use.
const wxColour kGreen(0, 211, 0);
const wxColour kOrange(255, 128, 0);

// The printer: tone curves, and (with screen) its screen defaults: Text /
// Photo, 150 lpi, 15 degrees, round dots, "Soft".
void PublishPrinter(bool curves, bool screen, const std::string& extraCurve = std::string())
{
    stand_in::Objects o;
    o.Int(kWord, 0);
    if (curves) {
        o.Text(stand_in::Mib(kCurves + "1"), "Soft").Text(stand_in::Mib(kCurves + "2"), "Hard");
        // A third curve name is published only when one is given.
        if (!extraCurve.empty())
            o.Text(stand_in::Mib(kCurves + "3"), extraCurve);
    }
    if (screen) {
        // Each screen value is published at the same row suffix, one column per value.
        const std::string row = ".1.1";
        o.Int(stand_in::Mib(kScreen + "2" + row), 6).Int(stand_in::Mib(kScreen + "3" + row), 3);
        o.Int(stand_in::Mib(kScreen + "7" + row), 4).Int(stand_in::Mib(kScreen + "4" + row), 150000);
        o.Int(stand_in::Mib(kScreen + "5" + row), 15).Int(stand_in::Mib(kScreen + "6" + row), 15000);
        o.Text(stand_in::Mib(kScreen + "8" + row), "Soft");
    }
    o.Publish();
}

wxStaticText* Caption(wxWindow& page, const char* name)
{
    return Find<wxStaticText>(&page, name);
}

void Gather(wxWindow& page)
{
    Press(Find<wxButton>(&page, "SCREEN_BTN_GATHER"));
}

// The match caption: hidden, or its text and colour.
std::string State(wxWindow& page)
{
    wxStaticText* caption = Caption(page, "SCREEN_LBL_DEFAULTSSTATE");
    if (!caption->IsShown())
        return "hidden";
    const wxColour colour = caption->GetForegroundColour();
    // Label and colour must agree. A right label in the wrong colour falls through to "unexpected:
    // ", so the failure shows the text.
    const bool match = caption->GetLabel() == "The current settings match the printer defaults.";
    const bool differ = caption->GetLabel() == "The current settings do not match the printer defaults.";
    if (match && colour == kGreen)
        return "match";
    if (differ && colour == kOrange)
        return "differ";
    return "unexpected: " + caption->GetLabel().ToStdString();
}

void Step(PDVSlider* slider, int by)
{
    // A relative step, so +1 followed by -1 returns the slider to the gathered value.
    slider->SetValue(slider->GetValue() + by, true);
}

class ScreenPage : public stand_in::Printer {
protected:
    void SetUp() override
    {
        // Each test starts from a printer that answers both queries and with no tone curve list
        // saved in the configuration or held by the application.
        Printer::SetUp();
        PublishPrinter(true, true);
        GetConfig()->DeleteEntry("LastToneCurves");
        App().GetToneCurves().clear();
    }
    DialogRun Run()
    {
        DialogRun run;
        run.section = "MAIN_BTN_SCREEN";
        // The dialog opens on the Screen section against the local address.
        run.address = "127.0.0.1";
        return run;
    }
};

TEST_F(ScreenPage, AGatherAppliesTheDefaultsAndTheCaptionFollowsTheScreenControls)
{
    DialogRun run = Run();
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        Gather(page);
        const PDCoreData& record = App().GetCoreData();
        EXPECT_EQ(Caption(page, "SCREEN_LBL_RESULT")->GetLabel(), "Success");
        EXPECT_EQ(Caption(page, "SCREEN_LBL_RESULT")->GetForegroundColour(), kGreen);
        EXPECT_EQ(record.Screening.value, ePDLScreening_TextPhoto);
        EXPECT_EQ(record.ScreenFreq.value, ePDLScreenFreq_150);
        EXPECT_EQ(record.ScreenAngle.value, ePDLScreenAngle_15);
        EXPECT_EQ(record.ScreenDot.value, ePDLScreenDot_Round);
        EXPECT_STREQ(record.ToneCurve.text(), "Soft");
        EXPECT_STREQ(Find<PDVChoice>(&page, "SCREEN_CH_TONECURVE")->GetSelectedKey(), "Soft");
        EXPECT_EQ(State(page), "match");

        auto* frequency = Find<PDVSlider>(&page, "SCREEN_SLID_SCREENFREQ");
        // The caption goes back to "match" after the slider returns, so it compares values;
        // touching a control does not leave the caption at "differ".
        Step(frequency, 1);
        EXPECT_EQ(State(page), "differ");
        Step(frequency, -1);
        EXPECT_EQ(State(page), "match");

        // Density, quality, smoothing and CIE colour do not look again: a
        // change of the record that no screen control made stays unseen.
        App().GetCoreData().ScreenAngle.value = ePDLScreenAngle_30;
        Step(Find<PDVSlider>(&page, "SCREEN_SLID_IMAGEPROCESSING"), 1);
        SelectRadio(Find<PDVRadioPanel>(&page, "SCREEN_PNL_PRINTQUALITY"), ePDLPrintQuality_Draft);
        Choose(Find<PDVChoice>(&page, "SCREEN_CH_SMOOTHING"), ePDLSmoothing_Dark);
        Tick(Find<PDVCheckBox>(&page, "SCREEN_CHK_USECIECOLOR"), true);
        EXPECT_EQ(State(page), "match");
        // Round is already the dot shape, but the angle was set to 30 behind the page's back. Once
        // a screen control compares, that angle makes the caption read "differ".
        Choose(Find<PDVChoice>(&page, "SCREEN_CH_SCREENDOT"), ePDLScreenDot_Round);
        EXPECT_EQ(State(page), "differ") << "a screen control looks again";

        // Shown again: the result is gone, the caption stays.
        ClickSection(dialog, "MAIN_BTN_POSTPROCESSING");
        ClickSection(dialog, "MAIN_BTN_SCREEN");
        EXPECT_EQ(Caption(page, "SCREEN_LBL_RESULT")->GetLabel(), "");
        EXPECT_EQ(State(page), "differ");
    };
    EXPECT_TRUE(RunDialog(run).accepted);
}

TEST_F(ScreenPage, SuccessOnlyWhenBothQueriesAnswered)
{
    // Each case gives what the printer answers and the result text, colour and caption state
    // expected.
    const struct {
        const char* name;
        bool curves, screen;
        const char* result;
        wxColour colour;
        const char* state;
    } cases[] = {
        {"both", true, true, "Success", kGreen, "match"},
        {"tone curves only", true, false, "Partial Success", kOrange, "hidden"},
        {"neither", false, false, "Failure", *wxRED, "hidden"},
    };
    for (const auto& c : cases) {
        // Cleared before each case, so no case starts with another case's host state.
        HostManager::ResetHostCacheForTesting();
        DialogRun run = Run();
        // Capturing `c` by reference is fine here, because RunDialog finishes inside the same loop
        // pass.
        run.action = [&c](MainDialog&, Base4Panels& page) {
            // Without the installed-devices word the printer is away.
            if (!c.curves)
                stand_in::Objects().Publish();
            else
                PublishPrinter(c.curves, c.screen);
            // A copy taken before Gather; when the screen query gets no answer, the record must
            // come out byte for byte unchanged.
            const PDCoreData before = App().GetCoreData();
            Gather(page);
            EXPECT_EQ(Caption(page, "SCREEN_LBL_RESULT")->GetLabel(), c.result) << c.name;
            EXPECT_EQ(Caption(page, "SCREEN_LBL_RESULT")->GetForegroundColour(), c.colour) << c.name;
            EXPECT_EQ(State(page), c.state) << c.name;
            if (!c.screen) {
                EXPECT_EQ(std::memcmp(&before, &App().GetCoreData(), sizeof before), 0) << c.name;
            }
        };
        // Only the expectations inside the action count here; whether the dialog was accepted is
        // not checked.
        RunDialog(run);
    }
}

TEST_F(ScreenPage, ARecordOfAnotherResolutionTakesNoDefaultsAndShowsNoCaption)
{
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        PDCoreData& record = App().GetCoreData();
        record.Resolution.value = 1;   // a record of another printer model
        const unsigned char screening = record.Screening.value;
        Gather(page);
        EXPECT_EQ(Caption(page, "SCREEN_LBL_RESULT")->GetLabel(), "Success");
        EXPECT_EQ(record.Screening.value, screening);
        EXPECT_EQ(State(page), "hidden") << "nothing was compared";
        // Set back before the action ends, so the dialog closes with the record as it began.
        record.Resolution.value = 0;
    };
    RunDialog(run);
}

TEST_F(ScreenPage, AToneCurveTheListLacksIsKeptAndNamesTooLongAreNotOffered)
{
    const std::string tooLong(200, 'c');   // the record holds 191 bytes of name
    PublishPrinter(true, false, tooLong);
    DialogRun run = Run();
    // The record's curve name is set before the dialog opens and is bounded by the field's width.
    std::snprintf(run.record.ToneCurve.text(), tCDToneCurve::kWidth, "Curve Nobody Has");
    run.action = [&tooLong](MainDialog&, Base4Panels& page) {
        Gather(page);
        auto* choice = Find<PDVChoice>(&page, "SCREEN_CH_TONECURVE");
        EXPECT_STREQ(choice->GetSelectedKey(), "Curve Nobody Has");
        EXPECT_STREQ(App().GetCoreData().ToneCurve.text(), "Curve Nobody Has");
        // Index 0 is Off, then the printer's names in order; the 200-byte name does not fit the
        // record and gets no entry.
        EXPECT_EQ(choice->FindItemByKey("Soft"), 1);
        EXPECT_EQ(choice->FindItemByKey("Hard"), 2);
        EXPECT_EQ(choice->FindItemByKey(tooLong.c_str()), -1);
        EXPECT_EQ(choice->GetCount(), 4u) << "Off, Soft, Hard and the record's own";
        // The printer goes away: its list is kept, the record's name too.
        stand_in::Objects().Publish();
        // A second Gather with no printer must not reset the selection to a list entry.
        Gather(page);
        EXPECT_STREQ(choice->GetSelectedKey(), "Curve Nobody Has");
    };
    const DialogOutcome outcome = RunDialog(run);
    // The name survives until the dialog closes and is what the dialog hands back.
    EXPECT_STREQ(outcome.record.ToneCurve.text(), "Curve Nobody Has");
}

}  // namespace
