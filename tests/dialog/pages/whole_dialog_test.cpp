// The dialog with all its pages: every section opened in turn hands back
// the record it was given byte for byte and, with keychain use off, asks
// the keychain nothing, opening every section in every language makes the
// toolkit complain of nothing, nor do texts that are no UTF-8, which come
// back as they were, and the pages are photographed in three languages
// (kept in the build folder as test artifacts; the pages that talk to the
// printer and the keyring are photographed by their own tests).
#include <gtest/gtest.h>

#include <wx/log.h>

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
#include "installed-options.h"
#include "keychain.h"
#include "main-dialog.h"
#include "page-base.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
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
        for (const MainDialog::Section& section : dialog.GetSections()) {
            ClickSection(dialog, section.buttonName.c_str());
            PumpEvents(30);
            EXPECT_EQ(dialog.GetVisiblePanel(), section.page) << section.buttonName;
        }
    };
    const DialogOutcome outcome = RunDialog(run);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(FirstDifference(outcome.record, given), "");
    EXPECT_EQ(KeychainRequestCount(), keychainRequests);
}

TEST(WholeDialog, EverySectionInEveryLanguageLeavesTheToolkitSilent)
{
    PrinterDriverApp& app = App();
    for (unsigned language = 0; language < 9; ++language) {
        app.SetLanguageValue(language);
        app.ReapplyLocalizedItems();
        StandardErrorCapture capture;
        DialogRun run;
        run.action = [](MainDialog& dialog, Base4Panels&) {
            for (const MainDialog::Section& section : dialog.GetSections()) {
                ClickSection(dialog, section.buttonName.c_str());
                PumpEvents(30);
            }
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
// as they were.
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
        for (const MainDialog::Section& section : dialog.GetSections()) {
            ClickSection(dialog, section.buttonName.c_str());
            PumpEvents(30);
        }
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(capture.Stop(), "");
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(FirstDifference(outcome.record, given), "");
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
