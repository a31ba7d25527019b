// Loading the settings dialog library and the calls into it: all six
// exports or nothing, the sequence of calls of a print dialog session, the
// ticket written after OK and after Cancel alike, and a library that fails.
#include "pde-test-support.h"

using pde_test::Session;
using Calls = std::vector<std::string>;

// This session uses the recording library through the whole flow: Open, the Settings click, Sync,
// the summary and Terminate. Exports drops lines starting with "platform " and keeps only the
// first word of each call.
TEST(PluginLibrary, ASessionCallsTheExportsInOrder) {
    Session session("recording");
    session.OpenPanel();
    EXPECT_EQ(session.Host().ClickSettings(), 0);
    // After the dialog the window handler is gone: nothing raises.
    EXPECT_EQ(session.Host().ActivateWindow(), eventNotHandledErr);
    EXPECT_EQ(session.Host().Sync(false), 0);
    EXPECT_EQ(session.SummaryValue("ZQLayout"), "Booklet");
    EXPECT_EQ(session.Host().Close(), 0);
    EXPECT_EQ(session.Host().Terminate(), 0);
    // The library is read three times around the dialog: when it is shown, after it is raised, and
    // when its ticket is written. Sync then reads it once more.
    EXPECT_EQ(session.Exports(), (Calls{"load", "InitializeWX", "ReadConfig",          // Open
                                        "ShowFromExtern", "RaiseWX", "ReadConfig",     // the dialog
                                        "ReadConfig",                                  // its ticket
                                        "ReadConfig",                                  // Sync
                                        "PDConvertToSummary",                          // summary
                                        "UninitializeWX", "unload"}));                 // Terminate
    // The address of a socket printer is its net location, port included.
    EXPECT_EQ(session.Calls()[3], "ShowFromExtern address=\"127.0.0.1:9100\" session=yes");
}

// A summary before Open loads the library to convert the settings but never initializes it, so the
// layout still reads "None".
TEST(PluginLibrary, ASummaryBeforeOpenLoadsTheLibraryWithoutStartingIt) {
    Session session("recording");
    ASSERT_EQ(session.Host().Prologue(), 0);
    ASSERT_EQ(session.Host().Initialize(), 0);
    EXPECT_EQ(session.SummaryValue("ZQLayout"), "None");
    EXPECT_EQ(session.Exports(), (Calls{"load", "PDConvertToSummary"}));
}

// A bundle without ReadConfig fails Open with -9530 and leaves the settings button (control 1004)
// disabled. After that the click is not handled and the summary fails. The two load and unload
// pairs show the library is not left loaded after it fails.
TEST(PluginLibrary, AMissingExportUnloadsTheLibrary) {
    Session session("no_read_config");
    ASSERT_EQ(session.Host().Prologue(), 0);
    ASSERT_EQ(session.Host().Initialize(), 0);
    EXPECT_EQ(session.Host().Open(), -9530);
    EXPECT_FALSE(IsControlEnabled(session.Host().PanelControl(1004)));
    EXPECT_EQ(session.Host().ClickSettings(), eventNotHandledErr);
    std::vector<std::pair<std::string, std::string>> lines;
    EXPECT_EQ(session.Host().GetSummary(lines), -1);
    EXPECT_EQ(session.Host().Terminate(), 0);
    EXPECT_EQ(session.Exports(), (Calls{"load", "unload", "load", "unload"}));
}

// When InitializeWX fails, Open fails too, but Close does not unload the library. Only Terminate
// calls UninitializeWX and unloads it.
TEST(PluginLibrary, ALibraryThatDoesNotStartStaysLoadedUntilTerminate) {
    Session session("failing_init");
    ASSERT_EQ(session.Host().Prologue(), 0);
    ASSERT_EQ(session.Host().Initialize(), 0);
    EXPECT_EQ(session.Host().Open(), -9530);
    EXPECT_FALSE(IsControlEnabled(session.Host().PanelControl(1004)));
    EXPECT_EQ(session.Host().Close(), 0);
    EXPECT_EQ(session.Exports(), (Calls{"load", "InitializeWX"}));
    EXPECT_EQ(session.Host().Terminate(), 0);
    EXPECT_EQ(session.Exports(), (Calls{"load", "InitializeWX", "UninitializeWX", "unload"}));
}

// Even without a library, Sync still writes the version entry "254" into the ticket.
TEST(PluginLibrary, ABundleWithoutLibraryKeepsThePanelWithSettingsDisabled) {
    Session session("none");
    ASSERT_EQ(session.Host().Prologue(), 0);
    ASSERT_EQ(session.Host().Initialize(), 0);
    EXPECT_EQ(session.Host().Open(), -9530);
    EXPECT_FALSE(IsControlEnabled(session.Host().PanelControl(1004)));
    EXPECT_EQ(session.Host().Sync(false), 0);
    EXPECT_EQ(session.TicketValue("TARVO_PRIVATECOREDATA_VERSION"), "254");
}

// The ticket is written after the dialog whatever the answer: OK carries
// the edits, Cancel rewrites the same entries from the unchanged record.
TEST(PluginLibrary, TheTicketIsWrittenAfterOKAndAfterCancel) {
    struct Row {
        const char* answer;
        const char* layout;
        const char* fold;
        const char* slot;
    };
    // OK brings the library's edits. Cancel rewrites the defaults and an empty input slot.
    const Row rows[] = {{"ok", "Booklet", "Stitch", "Tray2"}, {"cancel", "None", "None", ""}};
    for (const Row& row : rows) {
        Session session("recording", Session::Settings(), {{"LUMORA_TEST_LIBRARY_ANSWER", row.answer}});
        session.OpenPanel();
        // Emptying the PPD dictionary first proves that the entries checked below were written by
        // the click, not left over from Open.
        CFDictionaryRemoveAllValues(session.Host().TicketPPD());
        EXPECT_EQ(session.Host().ClickSettings(), 0);
        EXPECT_EQ(session.TicketValue("ZQLayout"), row.layout) << row.answer;
        EXPECT_EQ(session.TicketValue("ZQFold"), row.fold) << row.answer;
        EXPECT_EQ(session.TicketValue("TARVO_PRIVATECOREDATA_VERSION"), "254") << row.answer;
        EXPECT_EQ(session.TicketValue("S_PCD0126").size(), 161u) << row.answer;
        CFArrayRef feed = nullptr;
        // The paper-feed entry holds two strings, "InputSlot" and the slot chosen. It is written
        // under the extension's creator and is unlocked.
        ASSERT_EQ(PMTicketGetCFArray(session.Host().PrintSettings(), kPMPrimaryPaperFeedKey, &feed), 0);
        ASSERT_EQ(CFArrayGetCount(feed), 2);
        EXPECT_EQ(CFStringToUTF8(CFArrayGetValueAtIndex(feed, 0)), "InputSlot");
        EXPECT_EQ(CFStringToUTF8(CFArrayGetValueAtIndex(feed, 1)), row.slot) << row.answer;
        CFStringRef creator = nullptr;
        Boolean locked = true;
        PMTicketGetItemInfo(session.Host().PrintSettings(), kPMPrimaryPaperFeedKey, &creator, &locked);
        EXPECT_EQ(CFStringToUTF8(creator), "com.lumora.print.dialogext");
        EXPECT_FALSE(locked);
        EXPECT_TRUE(IsControlEnabled(session.Host().PanelControl(1004)));
    }
}

// The library is set to throw when the dialog is shown. The click still returns 0, the button
// stays enabled, and Sync and Close still succeed.
TEST(PluginLibrary, AFailingDialogLeavesThePanelWorking) {
    Session session("recording", Session::Settings(), {{"LUMORA_TEST_LIBRARY_THROW", "show"}});
    session.OpenPanel();
    EXPECT_EQ(session.Host().ClickSettings(), 0);
    EXPECT_TRUE(IsControlEnabled(session.Host().PanelControl(1004)));
    EXPECT_EQ(session.Host().ActivateWindow(), eventNotHandledErr);
    EXPECT_EQ(session.Host().Sync(false), 0);
    EXPECT_EQ(session.Host().Close(), 0);
}
