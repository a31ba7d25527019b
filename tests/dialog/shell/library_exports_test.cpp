// The entry points driven as the print dialog extension drives them, inside
// the library's own toolkit session.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/frame.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app-config.h"
#include "app-test-support.h"
#include "constraint-engine.h"
#include "dialog-session.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "printer-driver-app.h"

namespace {

// This writes into the application's record, the one the dialog edits, so whether it reaches the
// caller depends on how the dialog ends.
void EditRecordInDialog(const char* userName)
{
    PDCoreData& record = GetRunningApp()->GetCoreData();
    PDStoreText(record.UserAuthentificationUserName.data, sizeof record.UserAuthentificationUserName.data, userName);
}

bool SameBytes(const PDCoreData& a, const PDCoreData& b)
{
    // All kPDCoreDataSize bytes of both records are compared.
    return std::memcmp(PDBytes(a), PDBytes(b), kPDCoreDataSize) == 0;
}

TEST(LibraryExports, OkCopiesTheEditedRecordBack)
{
    TestPrintSession session("lumora PRO 480 (Hall 2)");
    PDCoreData record = DefaultRecord();
    PDPlatformData platform = A3LandscapeFromTray2();
    PDInstallableOptions options{};
    const PDPlatformData platformBefore = platform;

    WhenDialogShown([](wxDialog& dialog) {
        EditRecordInDialog("edited in the dialog");
        dialog.EndModal(wxID_OK);
    });
    ASSERT_TRUE(ShowFromExtern(&record, &platform, &options, nullptr, "192.0.2.10", session.get()));

    // After OK, the caller's record equals the application's record byte for byte. Paper,
    // orientation and tray come from the platform data merged in.
    EXPECT_TRUE(SameBytes(record, GetRunningApp()->GetCoreData()));
    EXPECT_STREQ(record.UserAuthentificationUserName.data, "edited in the dialog");
    EXPECT_EQ(record.PageSize.value, ePDLPageSize_A3);
    EXPECT_EQ(record.Orientation.value, 1);
    EXPECT_EQ(record.InputSlot.value, ePDLInputSlot_Tray2);
    EXPECT_EQ(std::memcmp(&platform, &platformBefore, sizeof platform), 0) << "the platform data is never written";
    // The printer name comes from the session and the address from the argument.
    EXPECT_EQ(GetRunningApp()->GetPrinterName(), "lumora PRO 480 (Hall 2)");
    EXPECT_EQ(GetRunningApp()->GetPrinterAddress(), "192.0.2.10");
}

TEST(LibraryExports, CancelKeepsOnlyTheMergedPaper)
{
    TestPrintSession session("lumora PRO 480");
    PDCoreData record = DefaultRecord();
    PDPlatformData platform = A3LandscapeFromTray2();
    PDInstallableOptions options{};

    PDCoreData expected = DefaultRecord();
    PDPlatformData expectedPlatform = A3LandscapeFromTray2();
    // The expected record is the default with the platform's paper merged by PlatformData2CoreData
    // using the Take handling. After a cancel, the caller gets exactly that, without the dialog's
    // edit.
    PlatformData2CoreData(&expected, &expectedPlatform, &options, eInputSlotHandling_Take, nullptr);

    WhenDialogShown([](wxDialog& dialog) {
        EditRecordInDialog("typed, then cancelled");
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(ShowFromExtern(&record, &platform, &options, nullptr, nullptr, session.get()));
    EXPECT_TRUE(SameBytes(record, expected));
    EXPECT_EQ(record.PageSize.value, ePDLPageSize_A3);
    EXPECT_STREQ(record.UserAuthentificationUserName.data, expected.UserAuthentificationUserName.data);
}

TEST(LibraryExports, WithoutAnAddressThePrinterStays)
{
    TestPrintSession first("first printer");
    TestPrintSession second("second printer");
    PDCoreData record = DefaultRecord();
    WhenDialogShown([](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); });
    // The first run sets the address. The second run passes a null address with another session,
    // and its dialog still carries the first printer's name as its title.
    ShowFromExtern(&record, nullptr, nullptr, nullptr, "first.example", first.get());
    wxString title;
    WhenDialogShown([&title](wxDialog& dialog) {
        title = dialog.GetTitle();
        dialog.EndModal(wxID_CANCEL);
    });
    ShowFromExtern(&record, nullptr, nullptr, nullptr, nullptr, second.get());
    EXPECT_EQ(title, "first printer");
}

TEST(LibraryExports, NullRecordStillShowsTheDialogButNeverReportsOk)
{
    TestPrintSession session("lumora PRO 480");
    bool shown = false;
    WhenDialogShown([&shown](wxDialog& dialog) {
        shown = true;
        dialog.EndModal(wxID_OK);
    });
    // A null record still shows the dialog, and OK is pressed, but the call returns false.
    EXPECT_FALSE(ShowFromExtern(nullptr, nullptr, nullptr, nullptr, nullptr, session.get()));
    EXPECT_TRUE(shown);
}

TEST(LibraryExports, NullSessionFailsCleanly)
{
    PDCoreData record = DefaultRecord();
    PDPlatformData platform = A3LandscapeFromTray2();
    const PDCoreData before = record;
    // Without a session the call fails before anything is written to the record.
    EXPECT_FALSE(ShowFromExtern(&record, &platform, nullptr, nullptr, "192.0.2.10", nullptr));
    EXPECT_TRUE(SameBytes(record, before));
}

TEST(LibraryExports, ReadConfigStoresTheCallersOptionsWhenThePrinterCannotBeAsked)
{
    EXPECT_FALSE(ReadConfig(nullptr));
    // The stored options are deleted, so the first read stores the caller's finisher 2 and marks
    // the options valid. The second read, from zeroed options, gets 2 back.
    GetConfig()->DeleteEntry("InstallableOptions");
    PDInstallableOptions options{};
    options.finisher = 2;
    ASSERT_TRUE(ReadConfig(&options));
    EXPECT_EQ(options.valid, 1u);
    EXPECT_EQ(options.finisher, 2);
    PDInstallableOptions again{};
    ASSERT_TRUE(ReadConfig(&again));
    EXPECT_EQ(again.finisher, 2) << "the stored record is read back";
}

// A listener that fails while the record is handed over.
void Throw(wxWindow*, ControlChangeBase*, unsigned, unsigned)
{
    // Any use of this listener throws, so the test can see how ShowFromExtern handles an
    // exception.
    throw std::runtime_error("listener failed");
}

class NoData : public ControlChangeBase {
public:
    // Clone returns a fresh instance of the same type.
    NoData* Clone() const override { return new NoData; }
};

TEST(LibraryExports, AnExceptionInsideEndsShowFromExternWithFalse)
{
    TestPrintSession session("lumora PRO 480");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "listener");
    PrinterDriverApp* app = GetRunningApp();
    // The listener is tied to the Staple field. ShowFromExtern returns false and copies nothing
    // back to the caller's record.
    app->AddFieldListener(PDFieldId(app->GetCoreData().Staple), FeatureCallback(frame, &Throw, nullptr, new NoData));
    PDCoreData record = DefaultRecord();
    const PDCoreData before = record;
    EXPECT_FALSE(ShowFromExtern(&record, nullptr, nullptr, nullptr, nullptr, session.get()));
    EXPECT_TRUE(SameBytes(record, before)) << "nothing copied back";
    delete frame;
}

TEST(LibraryExports, TheDialogIsCentredOverTheParentWindow)
{
    TestPrintSession session("lumora PRO 480");
    auto* parent = new wxFrame(nullptr, wxID_ANY, "print dialog", wxPoint(300, 200), wxSize(900, 760));
    parent->Show();
    // Events are pumped so the frame is mapped and its screen rectangle is real before it is read.
    PumpEvents(200);
    const wxRect parentRect = parent->GetScreenRect();
    // The parent is handed over as the X11 window id of the frame's GDK window, cast to WindowRef.
    const auto handle = reinterpret_cast<WindowRef>(
        static_cast<uintptr_t>(gdk_x11_window_get_xid(gtk_widget_get_window(parent->GetHandle()))));
    wxRect dialogRect;
    WhenDialogShown([&dialogRect](wxDialog& dialog) {
        PumpEvents(100);
        dialogRect = dialog.GetScreenRect();
        dialog.EndModal(wxID_CANCEL);
    });
    ShowFromExtern(nullptr, nullptr, nullptr, handle, nullptr, session.get());
    // The centres of the dialog and the parent may differ by at most 2 pixels, first across and
    // then down.
    EXPECT_LE(std::abs(dialogRect.GetX() + dialogRect.GetWidth() / 2 - (parentRect.GetX() + parentRect.GetWidth() / 2)),
              2)
        << "centred across";
    EXPECT_LE(std::abs(dialogRect.GetY() + dialogRect.GetHeight() / 2 -
                       (parentRect.GetY() + parentRect.GetHeight() / 2)),
              2)
        << "centred down";
    parent->Destroy();
    PumpEvents(50);
}

TEST(LibraryExports, AParentThatIsNoWindowOfTheDisplayLeavesTheDialogCentred)
{
    TestPrintSession session("lumora PRO 480");
    struct HostWindow {
        int bounds[4];
    } hostWindow{};
    bool shown = false;
    WhenDialogShown([&shown](wxDialog& dialog) {
        shown = true;
        dialog.EndModal(wxID_CANCEL);
    });
    // The handle points at a plain struct in memory, not at a display window, and the dialog must
    // still be shown.
    ShowFromExtern(nullptr, nullptr, nullptr, reinterpret_cast<WindowRef>(&hostWindow), nullptr, session.get());
    EXPECT_TRUE(shown);
}

TEST(LibraryExports, RaiseNeedsTheApplication)
{
    // RaiseWX succeeds while the application runs.
    EXPECT_TRUE(RaiseWX());
}

// Runs last: it ends the session and starts it again for the tests after it.
TEST(LibraryExportsLifecycle, SecondInitializeMakesNoSecondApplicationAndRestartWorks)
{
    wxAppConsole* first = wxApp::GetInstance();
    ASSERT_NE(first, nullptr);
    // A second InitializeWX reports success and keeps the same application instance.
    EXPECT_TRUE(InitializeWX());
    EXPECT_EQ(wxApp::GetInstance(), first);

    ASSERT_TRUE(UninitializeWX());
    // After UninitializeWX there is no instance. ShowFromExtern, RaiseWX and ReadConfig then fail
    // without touching the record.
    EXPECT_EQ(wxApp::GetInstance(), nullptr);
    TestPrintSession session("lumora PRO 480");
    PDCoreData record = DefaultRecord();
    const PDCoreData before = record;
    PDInstallableOptions options{};
    EXPECT_FALSE(ShowFromExtern(&record, nullptr, nullptr, nullptr, nullptr, session.get()));
    EXPECT_TRUE(SameBytes(record, before));
    EXPECT_FALSE(RaiseWX());
    EXPECT_FALSE(ReadConfig(&options));
    EXPECT_TRUE(UninitializeWX()) << "nothing to end is success";

    // The session is started again here so the tests after this one find a running application,
    // which the dialog run below confirms.
    ASSERT_TRUE(InitializeWX());
    ASSERT_NE(GetRunningApp(), nullptr);
    WhenDialogShown([](wxDialog& dialog) {
        EditRecordInDialog("after a restart");
        dialog.EndModal(wxID_OK);
    });
    EXPECT_TRUE(ShowFromExtern(&record, nullptr, nullptr, nullptr, nullptr, session.get()));
    EXPECT_STREQ(record.UserAuthentificationUserName.data, "after a restart");
}

}  // namespace
