// The dialog with all its pages: every section opened in turn hands back
// the record it was given byte for byte and, with keychain use off, asks
// the keychain nothing, opening every section in every language and
// committing a choice through the real pop-up in each list makes the
// toolkit complain of nothing, nor do texts that are no UTF-8, which come
// back as they were where their field shows them, OK refuses only a text the user can see and edit and
// treats a record alike whichever pages were opened, the text fields clean
// what the key filter let through, and the pages are photographed in three
// languages (kept in the build folder as test artifacts; the pages that
// talk to the printer and the keyring are photographed by their own tests).
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "configuration.h"
#include "dialog-session.h"
#include "forms-panel.h"
#include "installed-options.h"
#include "keychain.h"
#include "list-ctrl-ex.h"
#include "main-dialog.h"
#include "page-base.h"
#include "page-dialog.h"
#include "password-ctrl.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
#include "text-ctrl.h"
#include "tab-lists.h"

using namespace page_test;
using namespace tab_lists;

namespace {

// Whatever the process writes to standard error meanwhile (the toolkit's
// checks, its log and the GTK warnings all end there).
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        char path[] = "/tmp/lumora-stderr-XXXXXX";
        fd_ = mkstemp(path);
        path_ = path;
        saved_ = dup(STDERR_FILENO);
        if (fd_ >= 0)
            dup2(fd_, STDERR_FILENO);
    }
    ~StandardErrorCapture()
    {
        Stop();
        if (!path_.empty())
            std::remove(path_.c_str());
    }
    std::string Stop()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            if (fd_ >= 0)
                close(fd_);
            std::ifstream in(path_);
            std::ostringstream text;
            text << in.rdbuf();
            captured_ = text.str();
        }
        return captured_;
    }

private:
    int fd_ = -1;
    int saved_ = -1;
    std::string path_;
    std::string captured_;
};

// A record that names papers, a tone curve, forms and tab fonts that none of
// the pages' lists hold (the printer's lists are empty: no printer address).
PDCoreData RecordOfUnlistedNames()
{
    PDCoreData record = Defaults();
    std::snprintf(record.InputSlotPaperName.text(), tCDInputSlotPaperName::kWidth, "Unlisted Stock A");
    std::snprintf(record.FrontCoverPaperName.text(), tCDFrontCoverPaperName::kWidth, "Unlisted Cover");
    std::snprintf(record.BackCoverPaperName.text(), tCDBackCoverPaperName::kWidth, "Unlisted Back");
    std::snprintf(record.ToneCurve.text(), tCDToneCurve::kWidth, "Curve Nobody Has");
    std::snprintf(record.Tab1FontName.text(), tCDTab1FontName::kWidth, "NoSuchFont-Bold");
    std::snprintf(record.Tab2FontName.text(), tCDTab2FontName::kWidth, "NoSuchFont-Italic");
    record.JobForm.Set(4711);
    record.Prepend.Set(4712);
    record.Append.Set(4713);
    // As the dialog keeps a record for printers without the options.
    PDVerifyCoreData(record);
    ApplyInstallableOptionsToCore(NothingInstalled(), record, nullptr);
    return record;
}

std::string FirstDifference(const PDCoreData& a, const PDCoreData& b)
{
    for (unsigned i = 0; i < kPDFieldCount; ++i) {
        const PDFieldInfo& field = kPDFields[i];
        const auto* x = reinterpret_cast<const unsigned char*>(&a) + field.offset;
        const auto* y = reinterpret_cast<const unsigned char*>(&b) + field.offset;
        if (std::memcmp(x, y, field.width) != 0) {
            std::string text = field.name;
            for (size_t b = 0; b < field.width && b < 8; ++b)
                text += " " + std::to_string(x[b]) + "/" + std::to_string(y[b]);
            return text;
        }
    }
    return std::memcmp(&a, &b, sizeof a) == 0 ? std::string() : std::string("the schema word");
}

// Picks the first item of each pop-up menu as a user does, with the keys,
// once the menu is up (the pop-up's own loop runs until it closes).
class PopUpPicker : public wxEventFilter {
public:
    PopUpPicker() { wxEvtHandler::AddFilter(this); }
    ~PopUpPicker() override { wxEvtHandler::RemoveFilter(this); }
    unsigned Opened() const { return opened_; }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN && dynamic_cast<wxMenu*>(event.GetEventObject()) != nullptr &&
            !picking_) {
            picking_ = true;
            ++opened_;
            wxTheApp->CallAfter([this] {
                wxUIActionSimulator keys;
                keys.Char(WXK_DOWN);
                keys.Char(WXK_RETURN);
                picking_ = false;
            });
        }
        return Event_Skip;
    }

private:
    bool picking_ = false;
    unsigned opened_ = 0;
};

// The record the lists start from: one form on pages 1 to 3.
void PutAFormRow(PDCoreData& record)
{
    unsigned char rows[tCDPageSpecificForms::kWidth];
    ASSERT_TRUE(forms_list::Encode({{4711, "1-3"}}, rows));
    std::memcpy(record.PageSpecificForms.bytes(), rows, sizeof rows);
}

// A choice committed through the real pop-up in each list of choices: a
// type for the new-row line of the Page Settings list, and None for the
// form of the Forms list's row.
void CommitAChoiceInEachList(MainDialog& dialog)
{
    ClickSection(dialog, "MAIN_BTN_TRAYSPPS");
    PumpEvents(30);
    auto* trays = Find<PDVListCtrlEx>(SectionPage(dialog, "MAIN_BTN_TRAYSPPS"), "TRAYSPPS_LIST_PAGES");
    ASSERT_NE(trays, nullptr);
    const int newRow = trays->GetRowCount();
    wxRect cell;
    ASSERT_TRUE(trays->IsNewRow(newRow) && trays->GetCellRect(newRow, 0, cell));
    {
        PopUpPicker picker;
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
        click.SetEventObject(trays);
        trays->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(picker.Opened(), 1u);
    }
    EXPECT_EQ(trays->GetRowCount(), newRow + 1);
    PumpEvents(30);

    ClickSection(dialog, "MAIN_BTN_FORMS");
    PumpEvents(30);
    auto* page = dynamic_cast<FormsPanel*>(SectionPage(dialog, "MAIN_BTN_FORMS"));
    ASSERT_NE(page, nullptr);
    auto* forms = Find<PDVListCtrlEx>(page, "FORMS_LIST_FORMSPERPAGESETTINGS");
    ASSERT_TRUE(forms != nullptr && forms->GetRowCount() == 1);
    forms->SelectRow(0, 1, true);
    {
        PopUpPicker picker;
        forms->ClickCell(0, page->FormColumn());
        EXPECT_EQ(picker.Opened(), 1u);
    }
    // The first choice is None: the row goes.
    EXPECT_EQ(forms->GetRowCount(), 0);
    PumpEvents(30);
}

// Opens every section in turn with a click on its button; each page shows.
void OpenEverySection(MainDialog& dialog)
{
    for (const MainDialog::Section& section : dialog.GetSections()) {
        ClickSection(dialog, section.buttonName.c_str());
        PumpEvents(30);
        EXPECT_EQ(dialog.GetVisiblePanel(), section.page) << section.buttonName;
    }
}

}  // namespace

TEST(WholeDialog, EverySectionOpenedAndOkHandsBackTheRecordByteForByte)
{
    PDCoreData given = RecordOfUnlistedNames();
    std::snprintf(given.AccountTrackPassword.text(), tCDAccountTrackPassword::kWidth, "ab12cd34");
    std::snprintf(given.WaitModePassword.text(), tCDWaitModePassword::kWidth, "ef56gh78");
    // Keychain use off: neither the pages nor the remembered passwords ask
    // it, also for a user with no remembered identification values yet.
    App().SetKeyChain(false);
    // (Enhanced security stays remembered as off: the toolkit's file
    // configuration fails once every entry of its root is deleted.)
    GetConfig()->Write("GLOBAL1", "0");
    for (int key = 2; key <= 7; ++key)
        GetConfig()->DeleteEntry(wxString::Format("GLOBAL%d", key), false);
    const unsigned long keychainRequests = KeychainRequestCount();
    DialogRun run;
    run.record = given;
    run.action = [](MainDialog& dialog, Base4Panels&) {
        OpenEverySection(dialog);
    };
    const DialogOutcome outcome = RunDialog(run);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(FirstDifference(outcome.record, given), "");
    EXPECT_EQ(KeychainRequestCount(), keychainRequests);
}

namespace {

void PressOk(MainDialog& dialog)
{
    Press(dialog.FindWindow(wxID_OK));
}

unsigned g_beeps = 0;
void CountBeep()
{
    ++g_beeps;
}

// Counts the text fields' beeps while it lives.
class BeepCounter {
public:
    BeepCounter() : previous_(SetTextBeepFunction(&CountBeep)) { g_beeps = 0; }
    ~BeepCounter() { SetTextBeepFunction(previous_); }
    unsigned Count() const { return g_beeps; }

private:
    TextBeepFunction previous_;
};

}  // namespace

TEST(WholeDialog, OkRefusesOnlyAFieldTheUserCanSeeAndEditAndFocusesIt)
{
    App().SetKeyChain(false);
    DialogRun run;
    run.section = "MAIN_BTN_WORKFLOW";
    run.record.SendEMail.value = ePDLSendEMail_Always;
    run.record.OutputMethod.value = ePDLOutputMethod_Print;
    run.record.UserAuthentification.value = 1;
    std::snprintf(run.record.UserAuthentificationUserName.text(), tCDUserAuthentificationUserName::kWidth, "anna");
    std::snprintf(run.record.SendEMailAddress.text(), tCDSendEMailAddress::kWidth, "anna@example.invalid");
    run.endWithOk = false;
    std::string log;
    run.action = [&log](MainDialog& dialog, Base4Panels& page) {
        // Texts no key could have typed, as a program might leave them.
        auto* address = Find<wxTextCtrl>(&page, "WORKFLOW_TXT_SENDEMAILADDRESS");
        address->ChangeValue("anna at home");
        // The user box number is disabled (output method Print).
        auto* box = Find<wxTextCtrl>(&page, "WORKFLOW_TXT_OUTPUTMETHODUSERBOXNUMBER");
        ASSERT_FALSE(box->IsEnabled());
        box->ChangeValue("12x");
        // A confirmed password: its confirmation field is hidden again.
        auto* password = Find<PDVPasswordCtrl>(&page, "WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD");
        password->GetPasswordField()->wxTextCtrl::SetValue("Pw1234");
        password->GetConfirmationField()->wxTextCtrl::SetValue("Pw1234");
        wxFocusEvent leave(wxEVT_KILL_FOCUS);
        password->GetConfirmationField()->GetEventHandler()->ProcessEvent(leave);
        ASSERT_FALSE(password->GetConfirmationField()->IsShown());
        password->GetConfirmationField()->wxTextCtrl::ChangeValue("Pw 1234");

        // From another page: the address is refused, its page shown and
        // the field focused; one line names the field, never its text.
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        {
            StandardErrorCapture capture;
            PressOk(dialog);
            log = capture.Stop();
        }
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(dialog.GetVisiblePanel(), &page);
        EXPECT_EQ(wxWindow::FindFocus(), address);
        EXPECT_NE(log.find("WORKFLOW_TXT_SENDEMAILADDRESS"), std::string::npos) << log;
        EXPECT_EQ(log.find("anna at home"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

        // Mended, OK ends the run: the disabled field and the hidden
        // confirmation are not asked.
        address->ChangeValue("anna@example.invalid");
        PressOk(dialog);
        EXPECT_FALSE(dialog.IsModal());
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_STREQ(outcome.record.UserAuthentificationPassword.text(), "Pw1234");
}

TEST(WholeDialog, OkTreatsARecordTheSameWhicheverPagesWereOpened)
{
    // Secure Print on with an empty password: the pages show an empty
    // password red and store nothing shorter than its minimum; OK takes it
    // either way.
    for (const char* section : {"MAIN_BTN_GENERIC", "MAIN_BTN_WORKFLOW", "MAIN_BTN_OPTIONS"}) {
        DialogRun run;
        run.section = section;
        run.record.WaitMode.value = ePDLWaitMode_SecurePrint;
        std::snprintf(run.record.WaitModeSecurePrintID.text(), tCDWaitModeSecurePrintID::kWidth, "id42");
        std::snprintf(run.record.WaitModePassword.text(), tCDWaitModePassword::kWidth, "%s", "");
        run.endWithOk = false;
        run.action = [section](MainDialog& dialog, Base4Panels&) {
            PressOk(dialog);
            EXPECT_FALSE(dialog.IsModal()) << section;
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_TRUE(outcome.accepted) << section;
        EXPECT_EQ(outcome.record.WaitMode.value, unsigned(ePDLWaitMode_SecurePrint)) << section;
    }
}

TEST(WholeDialog, RefusedCharactersAreCleanedHoweverTheyArriveAndOkEndsTheRun)
{
    DialogRun run;
    run.section = "MAIN_BTN_TABSPPS";
    run.endWithOk = false;
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        BeepCounter beeps;
        const wxString ideograph = wxString::FromUTF8("\xE6\x97\xA5");
        // Typed: the key filter sees no key code of the ideograph.
        auto* pages = Find<PDVTextCtrl>(&page, "TABSPPS_TXT_SECTIONS");
        pages->wxTextCtrl::SetValue("1-3" + ideograph);
        EXPECT_EQ(pages->GetValue(), "1-3");
        EXPECT_EQ(beeps.Count(), 1u);

        // Committed at the caret by an input method.
        ClickSection(dialog, "MAIN_BTN_FORMS");
        Base4Panels* forms = SectionPage(dialog, "MAIN_BTN_FORMS");
        auto* password = Find<PDVTextCtrl>(forms, "FORMS_TXT_PASSWORD");
        password->ChangeValue("ab");
        password->SetInsertionPoint(1);
        password->WriteText(ideograph + "x");
        EXPECT_EQ(password->GetValue(), "axb");
        EXPECT_EQ(beeps.Count(), 2u);

        // Pasted between two letters: the caret stays after what was kept.
        password->ChangeValue("cd");
        password->SetInsertionPoint(1);
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject("e" + ideograph + "f"));
            wxTheClipboard->Close();
            password->Paste();
            // The clipboard answers through the event loop; the limit only
            // catches a hang.
            for (int waited = 0; password->GetValue() == "cd" && waited < 20000; waited += 50)
                PumpEvents(50);
            EXPECT_EQ(password->GetValue(), "cefd");
            EXPECT_EQ(password->GetInsertionPoint(), 3);
            EXPECT_EQ(beeps.Count(), 3u);
        } else {
            ADD_FAILURE() << "no clipboard";
        }

        PressOk(dialog);
        EXPECT_FALSE(dialog.IsModal());
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_TRUE(outcome.accepted);
}

TEST(WholeDialog, EverySectionInEveryLanguageLeavesTheToolkitSilent)
{
    PrinterDriverApp& app = App();
    for (unsigned language = 0; language < 9; ++language) {
        app.SetLanguageValue(language);
        app.ReapplyLocalizedItems();
        StandardErrorCapture capture;
        DialogRun run;
        PutAFormRow(run.record);
        run.action = [](MainDialog& dialog, Base4Panels&) {
            OpenEverySection(dialog);
            CommitAChoiceInEachList(dialog);
        };
        RunDialog(run);
        const std::string log = capture.Stop();
        EXPECT_EQ(log, "") << "language " << language;
    }
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
}

// Every text of a record from elsewhere holding encoded surrogate halves
// (no UTF-8, though the toolkit's decoder lets them through): the pages show
// them replaced without a complaint of the toolkit, and hand the bytes back
// as they were, but where a field's rule drops the replacement character:
// there the record holds what the field shows.
TEST(WholeDialog, TextsThatAreNoUtf8ShowWithoutToolkitWarningsAndStayAsTheyAre)
{
    static const char kBytes[] = "Ab\xED\xA0\xBD\xED\xB8\x80" "c";
    PDCoreData given = RecordOfUnlistedNames();
    unsigned texts = 0;
    for (unsigned i = 0; i < kPDFieldCount; ++i) {
        const PDFieldInfo& field = kPDFields[i];
        // (The page size's name is the print dialog's, which the dialog
        // takes over on opening.)
        if (field.kind != PDFieldKind::Text || field.width <= sizeof kBytes ||
            std::strcmp(field.name, "PageSizeName") == 0)
            continue;
        std::memcpy(reinterpret_cast<unsigned char*>(&given) + field.offset, kBytes, sizeof kBytes);
        ++texts;
    }
    ASSERT_GT(texts, 10u);
    Put(given, {TabOn(1, kBytes)});
    App().SetKeyChain(false);
    // No remembered identification values take the place of the record's.
    for (int key = 2; key <= 7; ++key)
        GetConfig()->DeleteEntry(wxString::Format("GLOBAL%d", key), false);
    StandardErrorCapture capture;
    DialogRun run;
    run.record = given;
    run.action = [](MainDialog& dialog, Base4Panels&) {
        OpenEverySection(dialog);
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(capture.Stop(), "");
    ASSERT_TRUE(outcome.accepted);
    PDCoreData expected = given;
    // The address and the password take no U+FFFD (the shorter ruled texts
    // are not given the bytes).
    for (char* shown : {expected.SendEMailAddress.text(), expected.UserAuthentificationPassword.text()}) {
        std::memset(shown, 0, sizeof kBytes);
        std::memcpy(shown, "Abc", 3);
    }
    EXPECT_EQ(FirstDifference(outcome.record, expected), "");
}

TEST(WholeDialog, ScreenshotsOfThePagesInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    PrinterDriverApp& app = App();
    const SectionPhoto sections[] = {
        {"MAIN_BTN_GENERIC", "basic"},        {"MAIN_BTN_LAYOUT", "layout"},
        {"MAIN_BTN_SHIFTING", "image-shift"}, {"MAIN_BTN_POSTPROCESSING", "stamp"},
        {"MAIN_BTN_ABOUT", "version"}};
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run;
        run.options = FullyEquipped();
        run.record.Layout.value = ePDLLayout_2in1;
        run.record.Staple.value = ePDLStaple_2Staple;
        run.record.ImageShiftType.value = ePDLImageShiftType_DriverSettings;
        run.record.Duplex.value = 1;
        run.record.ShiftFrontBack.value = 1;
        run.record.HorizontalShift.Set(25400);
        run.action = [&](MainDialog& dialog, Base4Panels&) {
            // The dialog outlives a change of language; its buttons follow.
            EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), app.GetLocalizedString(581)) << language.code;
            EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), app.GetLocalizedString(580)) << language.code;
            PhotographSections(dialog, sections, std::size(sections), dir, language.code);
        };
        RunDialog(run);
    });
}
