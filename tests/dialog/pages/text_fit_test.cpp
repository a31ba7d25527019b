// Every text of every page shown whole, in every language: captions, check
// boxes, radio buttons, buttons and every item of a choice fit their
// controls, a list's column captions and cells fit their columns, and so
// does every text a cell's choice offers, a list's new-row line fits the
// list, text and password fields (with a password's confirmation shown)
// are at least eight average characters wide, no parent cuts a control, the
// dialog's buttons stay below the page and the dialog stays within a
// 1280 x 800 screen.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "dialog-session.h"
#include "main-dialog.h"
#include "page-base.h"
#include "page-dialog.h"
#include "password-ctrl.h"
#include "printer-driver-app.h"
#include "text-fit.h"
#include "tray-entries.h"

using namespace page_test;
using namespace tray_test;

namespace {

constexpr unsigned kLanguages = 9;

// The page's shown password entries.
void FindPasswords(wxWindow* root, std::vector<PDVPasswordCtrl*>& found)
{
    for (wxWindow* child : root->GetChildren()) {
        if (!child->IsShown())
            continue;
        if (auto* password = dynamic_cast<PDVPasswordCtrl*>(child))
            found.push_back(password);
        else
            FindPasswords(child, found);
    }
}

// The shown page checked, and again while a new password of six characters
// is typed into each of its password entries (their confirmations shown);
// the entries hold their passwords again afterwards.
void CheckShownPageWithPasswordsTyped(MainDialog& dialog, const std::string& where, std::vector<std::string>& faults)
{
    CheckShownPage(dialog, where, faults);
    std::vector<PDVPasswordCtrl*> passwords;
    FindPasswords(dialog.GetVisiblePanel(), passwords);
    if (passwords.empty())
        return;
    std::vector<wxString> held;
    for (PDVPasswordCtrl* password : passwords) {
        held.push_back(password->GetValue());
        password->GetPasswordField()->wxTextCtrl::SetValue("Typed6");
    }
    PumpEvents(60);
    CheckShownPage(dialog, where + " with passwords typed", faults);
    for (size_t i = 0; i < passwords.size(); ++i)
        passwords[i]->GetPasswordField()->wxTextCtrl::SetValue(held[i]);
    PumpEvents(20);
}

void ShowEveryPage(MainDialog& dialog, const std::string& language, std::vector<std::string>& faults)
{
    for (const MainDialog::Section& section : dialog.GetSections()) {
        ClickSection(dialog, section.buttonName.c_str());
        PumpEvents(60);
        CheckShownPageWithPasswordsTyped(dialog, language + " " + section.buttonName.utf8_string(), faults);
    }
}

// Fully equipped, with a row in the Page Settings list and the features of
// the Workflow page's passwords on.
DialogRun EquippedRun()
{
    DialogRun run;
    run.options = FullyEquipped();
    Store(run.record, {Entry(OneSided, Tray1, 0, "3")});
    run.record.UserAuthentification.value = 1;
    run.record.AccountTrack.value = 1;
    run.record.WaitMode.value = ePDLWaitMode_SecurePrint;
    return run;
}

}  // namespace

TEST(TextFit, EveryTextOfEveryPageFitsItsControlInEveryLanguage)
{
    PrinterDriverApp& app = App();
    std::vector<std::string> faults;
    for (unsigned language = 0; language < kLanguages; ++language) {
        app.SetLanguageValue(language);
        app.ReapplyLocalizedItems();
        DialogRun run = EquippedRun();
        run.action = [&](MainDialog& dialog, Base4Panels&) {
            ShowEveryPage(dialog, "language " + std::to_string(language), faults);
        };
        RunDialog(run);
    }
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first:\n" << FirstFaults(faults);
}

// The dialog opened in English and switched to German and to Japanese while
// it is open: the pages measure their texts again.
TEST(TextFit, PagesFollowALanguageChangeWhileTheDialogIsOpen)
{
    PrinterDriverApp& app = App();
    std::vector<std::string> faults;
    DialogRun run = EquippedRun();
    run.action = [&](MainDialog& dialog, Base4Panels&) {
        // Every page built and shown once in English first.
        for (const MainDialog::Section& section : dialog.GetSections()) {
            ClickSection(dialog, section.buttonName.c_str());
            PumpEvents(20);
        }
        for (unsigned language : {2u, 1u}) {
            app.SetLanguageValue(language);
            app.ReapplyLocalizedItems();
            PumpEvents(60);
            CheckShownPage(dialog, "the page shown at the change to " + std::to_string(language), faults);
            ShowEveryPage(dialog, "changed to language " + std::to_string(language), faults);
        }
    };
    RunDialog(run);
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first:\n" << FirstFaults(faults);
}

// The Workflow page while a new password is typed into each password entry
// (their confirmations shown), photographed in three languages.
TEST(TextFit, WorkflowPageWithPasswordsTypedPhotographed)
{
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run = EquippedRun();
        run.section = "MAIN_BTN_WORKFLOW";
        run.endWithOk = false;
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            std::vector<PDVPasswordCtrl*> passwords;
            FindPasswords(&page, passwords);
            EXPECT_EQ(passwords.size(), 3u);
            for (PDVPasswordCtrl* password : passwords)
                password->GetPasswordField()->wxTextCtrl::SetValue("Typed6");
            PumpEvents(150);
            const std::string file = dir + "/workflow-passwords-typed-" + language.code + ".png";
            EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
        };
        RunDialog(run);
    });
}
