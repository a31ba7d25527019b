// The Configure page against the stand-in printer (with-printer.sh): options
// set by hand and fitted to an allowed combination, the printer asked once
// per opening and again by the button, the preferences written or removed
// at once, and a printer that does not answer.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/stattext.h>

#include <array>
#include <string>

#include "check-box.h"
#include "choice.h"
#include "configuration.h"
#include "host-manager.h"
#include "locale-defaults.h"
#include "localization.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "stand-in-printer.h"

using namespace page_test;

namespace {

// kWord and kKit name the two objects the tests publish; the constants below are bits of the
// devices word and are OR-ed together.
const std::string kWord = stand_in::Mib("5.6.1.0");
const std::string kKit = stand_in::Mib("5.6.4.1.3.1");
constexpr long kNX230 = 0x100;
constexpr long kNX240 = 0x200;
constexpr long kPostInserter = 0x10000;

// The printer's installed-devices word (its kit word 0: a printer without
// one answers with an error, which marks the host as away).
void PublishDevices(long word)
{
    stand_in::Objects().Int(kWord, word).Int(kKit, 0).Publish();
}

// Indexes follow Bytes below: 0 finisher, 1 trimmer unit, 3 z-fold unit, 4 multi-hole punch, 6
// post inserter; the fitted arrays and the control checks rely on this order.
typedef std::array<unsigned, 7> OptionBytes;   // finisher .. post inserter

OptionBytes Bytes(const PDInstallableOptions& o)
{
    return {o.finisher, o.trimmerUnit, o.punchUnit, o.zFoldUnit, o.multiHolePunch, o.largeCapacityTray, o.postInserter};
}

// The label the page writes after asking the printer: Success, Failure or empty.
wxString Result(wxWindow& page)
{
    return Find<wxStaticText>(&page, "OPTIONS_LBL_RESULT")->GetLabel();
}

class ConfigurePage : public stand_in::Printer {
protected:
    void SetUp() override
    {
        Printer::SetUp();
        // Zero devices by default, so each test publishes only the bits it needs before the dialog
        // runs.
        PublishDevices(0);
        // Every opening reads the options of the printer afresh.
        GetConfig()->DeleteEntry("InstallableOptions");
    }
    // Opens straight on the Configure section and points the dialog at the local host, where the
    // fixture's printer answers.
    DialogRun Run()
    {
        DialogRun run;
        run.section = "MAIN_BTN_OPTIONS";
        run.address = "127.0.0.1";
        return run;
    }
};

// The steps build on each other: ticking the trimmer raises the finisher to 2; choosing finisher 1
// then clears the trimmer; choosing a z-fold unit and ticking the multi-hole punch leaves the
// z-fold unit at 0. After each step the options and all four controls must agree.
TEST_F(ConfigurePage, AnOptionOutsideTheCombinationsFitsTheOthersAndEveryControlFollows)
{
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        // A reference, so each step's check reads the options as the page has just fitted them.
        const PDInstallableOptions& options = App().GetInstallableOptions();
        const struct {
            const char* name;
            std::function<void()> act;
            OptionBytes fitted;
        } steps[] = {
            {"a trimmer needs the NX-240", [&] { Tick(Find<PDVCheckBox>(&page, "OPTIONS_CHK_TRIMMUNIT"), true); },
             {2, 1, 0, 0, 0, 0, 0}},
            {"the NX-230 takes no trimmer",
             [&] { Choose(Find<PDVChoice>(&page, "OPTIONS_CH_FINISHER"), ePDLFinisher_NX_230); },
             {1, 0, 0, 0, 0, 0, 0}},
            {"the multi-hole punch goes without a z-fold unit",
             [&] {
                 Choose(Find<PDVChoice>(&page, "OPTIONS_CH_ZFOLDUNIT"), ePDLZFoldUnit_EF_310_2);
                 Tick(Find<PDVCheckBox>(&page, "OPTIONS_CHK_MULTIHOLEPUNCH"), true);
             },
             {1, 0, 0, 0, 1, 0, 0}},
        };
        for (const auto& step : steps) {
            step.act();
            EXPECT_EQ(Bytes(options), step.fitted) << step.name;
            EXPECT_EQ(Find<PDVChoice>(&page, "OPTIONS_CH_FINISHER")->GetSelectedValue(), step.fitted[0]) << step.name;
            EXPECT_EQ(Find<PDVCheckBox>(&page, "OPTIONS_CHK_TRIMMUNIT")->GetValue(), step.fitted[1] == 1) << step.name;
            EXPECT_EQ(Find<PDVChoice>(&page, "OPTIONS_CH_ZFOLDUNIT")->GetSelectedValue(), step.fitted[3]) << step.name;
            EXPECT_EQ(Find<PDVCheckBox>(&page, "OPTIONS_CHK_MULTIHOLEPUNCH")->GetValue(), step.fitted[4] == 1)
                << step.name;
        }
        EXPECT_EQ(options.valid, 1u);
        wxString stored;
        EXPECT_TRUE(GetConfig()->Read("InstallableOptions", &stored)) << "stored at once";
        // Neither the SNMPv3 row nor Normalize PostScript is ever shown.
        for (const char* hidden : {"OPTIONS_LBL_SNMPV3READUSERAUTHPW", "OPTIONS_PW_SNMPV3READUSERAUTHPW",
                                   "OPTIONS_LBL_NORMALIZEPOSTSCRIPT", "OPTIONS_CHK_NORMALIZEPOSTSCRIPT"})
            EXPECT_FALSE(FindControlByName(hidden, &page, nullptr)->IsShown()) << hidden;
    };
    EXPECT_TRUE(RunDialog(run).accepted);
}

TEST_F(ConfigurePage, UntickingThePostInserterResetsTheFeaturesThatNeedIt)
{
    // The post inserter bit makes the first showing read postInserter as 1 before the tick removes
    // it.
    PublishDevices(kNX230 | kPostInserter);
    DialogRun run = Run();
    run.record.PIFrontCoverTray.value = 1;
    run.record.PIFrontSheets.Set(3);
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        PrinterDriverApp& app = App();
        ASSERT_EQ(app.GetInstallableOptions().postInserter, 1);
        ASSERT_EQ(app.GetCoreData().PIFrontCoverTray.value, 1);
        // The counter starts after the first showing, so it counts only what the untick sends.
        DispatchCounter dispatches(&dialog);
        Tick(Find<PDVCheckBox>(&page, "OPTIONS_CHK_POSTINSERTER"), false);
        EXPECT_EQ(app.GetInstallableOptions().postInserter, 0);
        EXPECT_EQ(app.GetCoreData().PIFrontCoverTray.value, 0);
        // Unticking puts the front cover tray back to 0 and the front sheets from 3 to 1, and the
        // accepted record keeps the reset.
        EXPECT_EQ(app.GetCoreData().PIFrontSheets.Get(), 1);
        EXPECT_EQ(dispatches.Count(), 1u) << "one dispatch tells every page";
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(outcome.record.PIFrontCoverTray.value, 0);
}

TEST_F(ConfigurePage, PreferencesAtTheirDefaultsLeaveNoKeys)
{
    PrinterDriverApp& app = App();
    // The low byte holds the unit; 1 - metric assumes it is 0 or 1, giving the other one.
    const unsigned metric = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings) & 0xFF;
    const unsigned detected = PDGetAutoDetectedLanguage();
    // Every preference away from its default first: four keys.
    app.SetMeasureUnit(static_cast<unsigned char>(1 - metric));
    // Picking 3 when 2 is detected guarantees a language other than the detected one.
    app.SetLanguage(detected == 2 ? 3 : 2);
    app.SetKeyChain(true);
    app.SetWeightUnit(5);
    for (const char* key : {"Metric", "Language", "KeyChain", "Weight"})
        ASSERT_TRUE(GetConfig()->HasEntry(key)) << key;
    DialogRun run = Run();
    // Each preference is set back to its default through its control; its key must go at once, and
    // Cancel must bring none back.
    run.action = [&](MainDialog&, Base4Panels& page) {
        SelectRadio(Find<PDVRadioPanel>(&page, "OPTIONS_PNL_MEASUREUNIT"), metric);
        Choose(Find<PDVChoice>(&page, "OPTIONS_CH_LANGUAGE"), detected);
        Tick(Find<PDVCheckBox>(&page, "OPTIONS_CHK_KEYCHAIN"), false);
        Choose(Find<PDVChoice>(&page, "OPTIONS_CH_WEIGHTUNIT"), 0);
        // At once, before the dialog ends.
        for (const char* key : {"Metric", "Language", "KeyChain", "Weight"})
            EXPECT_FALSE(GetConfig()->HasEntry(key)) << key;
        EXPECT_EQ(app.GetMeasureUnit(), metric);
        EXPECT_EQ(app.GetLanguage(), detected);
        EXPECT_FALSE(app.GetKeyChain());
        EXPECT_EQ(app.GetWeightUnit(), 0u);
    };
    run.endWithOk = false;
    RunDialog(run);
    for (const char* key : {"Metric", "Language", "KeyChain", "Weight"})
        EXPECT_FALSE(GetConfig()->HasEntry(key)) << key << " after Cancel";
    // Resets the language so later tests start from language 0.
    app.SetLanguage(0);
}

TEST_F(ConfigurePage, ThePrinterIsAskedOnceAnOpeningAndAgainByTheButton)
{
    PublishDevices(kNX230);
    DialogRun run = Run();
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        const PDInstallableOptions& options = App().GetInstallableOptions();
        EXPECT_EQ(options.finisher, ePDLFinisher_NX_230) << "asked at the first showing";
        EXPECT_EQ(Result(page), "Success");
        // The printer changes; showing the page again asks nothing.
        PublishDevices(kNX240);
        // Switching away and back shows the page again without asking, so the finisher keeps the
        // first answer until the gather button is pressed.
        ClickSection(dialog, "MAIN_BTN_WORKFLOW");
        ClickSection(dialog, "MAIN_BTN_OPTIONS");
        EXPECT_EQ(options.finisher, ePDLFinisher_NX_230);
        EXPECT_EQ(Result(page), "") << "the result is cleared at every showing";
        Press(Find<wxButton>(&page, "OPTIONS_BTN_GATHER"));
        EXPECT_EQ(options.finisher, ePDLFinisher_NX_240) << "the button asks";
        EXPECT_EQ(Result(page), "Success");
        EXPECT_EQ(Find<PDVChoice>(&page, "OPTIONS_CH_FINISHER")->GetSelectedValue(), ePDLFinisher_NX_240);
    };
    RunDialog(run);
    // A new opening asks again at its first showing.
    PublishDevices(kNX230);
    // The first run's options held the later answer, so finding ePDLFinisher_NX_230 here shows the
    // second run read the word afresh.
    run.action = [](MainDialog&, Base4Panels&) {
        EXPECT_EQ(App().GetInstallableOptions().finisher, ePDLFinisher_NX_230);
    };
    RunDialog(run);
}

// The answer matches what the first showing read, so no dispatch goes out, and the result shows
// Success in green.
TEST_F(ConfigurePage, AnAnswerWithTheSameOptionsDispatchesNothingAndSucceeds)
{
    PublishDevices(kNX240);
    DialogRun run = Run();
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        ASSERT_EQ(App().GetInstallableOptions().finisher, ePDLFinisher_NX_240);
        DispatchCounter dispatches(&dialog);
        Press(Find<wxButton>(&page, "OPTIONS_BTN_GATHER"));
        EXPECT_EQ(dispatches.Count(), 0u);
        EXPECT_EQ(Result(page), "Success");
        EXPECT_EQ(Find<wxStaticText>(&page, "OPTIONS_LBL_RESULT")->GetForegroundColour(), wxColour(0, 211, 0));
    };
    RunDialog(run);
}

TEST_F(ConfigurePage, APrinterThatDoesNotAnswerIsWaitedForOnce)
{
    // Points the host manager at the port stand_in::Port gives for the dead-port name, where
    // nothing answers, so the first showing fails.
    HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_DEAD_PORT"), 0);
    DialogRun run = Run();
    run.options.finisher = ePDLFinisher_NX_230;
    run.action = [](MainDialog&, Base4Panels& page) {
        EXPECT_EQ(Result(page), "Failure");
        EXPECT_EQ(Find<wxStaticText>(&page, "OPTIONS_LBL_RESULT")->GetForegroundColour(), *wxRED);
        // The time-out is remembered: the button is answered by the host
        // cache without asking the network.
        EXPECT_FALSE(HostManager::IsHostAvailable("127.0.0.1"));
        Press(Find<wxButton>(&page, "OPTIONS_BTN_GATHER"));
        EXPECT_EQ(Result(page), "Failure");
        // The button stays enabled after a failure, so the printer can be asked again.
        EXPECT_TRUE(Find<wxButton>(&page, "OPTIONS_BTN_GATHER")->IsEnabled());
    };
    RunDialog(run);
}

}  // namespace
