// The main dialog as the print dialog extension opens it: its title, the
// strip of fifteen sections and its arrows, the pages and their switching,
// and screenshots in three languages (kept in the build folder as test
// artifacts).
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>

#include "app-test-support.h"
#include "bitmap-button.h"
#include "dialog-session.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "page-base.h"
#include "printer-driver-app.h"
#include "tools-scroller.h"
#include "widget-utils.h"

namespace {

struct SectionRow {
    const char* button;
    const char* pageClass;
    const char* prefix;
    const char* englishLabel;
    bool initAtCreation;
};
const SectionRow kSections[] = {
    {"MAIN_BTN_GENERIC", "GenericPanel", "GENERIC", "Basic", false},
    {"MAIN_BTN_LAYOUT", "LayoutPanel", "LAYOUT", "Layout", false},
    {"MAIN_BTN_FINISHING", "FinishingPanel", "FINISHING", "Finishing", false},
    {"MAIN_BTN_PAPER", "PaperPanel", "PAPER", "Paper", false},
    {"MAIN_BTN_COVER", "CoverPanel", "COVER", "Cover", false},
    {"MAIN_BTN_TRAYSPPS", "TraysPPSPanel", "TRAYSPPS", "Page Settings", true},
    {"MAIN_BTN_TABSPPS", "TabsPPSPanel", "TABSPPS", "Tabs", false},
    {"MAIN_BTN_TABSETTINGS", "TabSettingsPanel", "TABSETTINGS", "Tab Settings", false},
    {"MAIN_BTN_SCREEN", "ScreenPanel", "SCREEN", "Screen", false},
    {"MAIN_BTN_FORMS", "FormsPanel", "FORMS", "Forms", true},
    {"MAIN_BTN_SHIFTING", "ShiftingPanel", "SHIFTING", "Image Shift", false},
    {"MAIN_BTN_POSTPROCESSING", "PostProcessingPanel", "POSTPROCESSING", "Stamp", false},
    {"MAIN_BTN_WORKFLOW", "WorkflowPanel", "WORKFLOW", "Workflow", false},
    {"MAIN_BTN_OPTIONS", "OptionsPanel", "OPTIONS", "Configure", false},
    {"MAIN_BTN_ABOUT", "AboutPanel", "ABOUT", "Version", false},
};

void ClickSection(wxDialog& dialog, const char* button)
{
    wxWindow* window = FindControlByName(button, &dialog, nullptr);
    ASSERT_NE(window, nullptr) << button;
    wxCommandEvent click(wxEVT_BUTTON, window->GetId());
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
}

// Opens the dialog through the export and runs check inside it; the dialog
// ends with OK afterwards.
void OpenDialog(const std::string& printer, std::function<void(MainDialog&)> check)
{
    TestPrintSession session(printer);
    PDCoreData record = DefaultRecord();
    PDPlatformData platform = A3LandscapeFromTray2();
    WhenDialogShown([&check](wxDialog& dialog) {
        auto* main = dynamic_cast<MainDialog*>(&dialog);
        ASSERT_NE(main, nullptr);
        check(*main);
        dialog.EndModal(wxID_OK);
    });
    EXPECT_TRUE(ShowFromExtern(&record, &platform, nullptr, nullptr, "192.0.2.20", session.get()));
}

TEST(MainDialog, OpensTitledWithThePrinterWithItsStripAndFifteenSections)
{
    GetRunningApp()->SetLanguageValue(0);
    OpenDialog("lumora PRO 480 (Room 4.12)", [](MainDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "lumora PRO 480 (Room 4.12)");
        EXPECT_EQ(dialog.GetClientSize(), wxSize(826, 650));
        // The strip scrolls: it widens neither the dialog nor its least size.
        EXPECT_LE(dialog.GetSizer()->CalcMin().x, 826);
        EXPECT_LE(dialog.GetMinSize().x, 826);
        PumpEvents(100);
        EXPECT_EQ(dialog.GetClientSize(), wxSize(826, 650));
        EXPECT_NE(FindControlByName("MAIN_PNL_TOOLSSCROLLER", &dialog, wxCLASSINFO(PDVToolsScroller)), nullptr);
        EXPECT_FALSE(FindControlByName("MAIN_BTN_LOADDEVMODE", &dialog, nullptr)->IsShown());
        EXPECT_FALSE(FindControlByName("MAIN_CB_DEVMODELIST", &dialog, nullptr)->IsShown());
        EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Ok");

        const auto& sections = dialog.GetSections();
        ASSERT_EQ(sections.size(), 15u);
        for (size_t i = 0; i < sections.size(); ++i) {
            const SectionRow& row = kSections[i];
            ASSERT_NE(sections[i].page, nullptr) << row.pageClass;
            EXPECT_EQ(sections[i].page->GetClassInfo()->GetClassName(), wxString(row.pageClass));
            EXPECT_EQ(sections[i].page->GetPanelName(), row.prefix);
            EXPECT_NE(sections[i].sizerItem, nullptr) << row.pageClass;
            EXPECT_EQ(sections[i].page->InitAtCreation(), row.initAtCreation) << row.pageClass;
            auto* button = FindControlByName(row.button, &dialog, wxCLASSINFO(PDVBitmapButton));
            ASSERT_NE(button, nullptr) << row.button;
            // Every English label fits whole (in a smaller font where it
            // must); the tip holds it too.
            EXPECT_EQ(button->GetLabel(), row.englishLabel);
            EXPECT_EQ(button->GetToolTipText(), row.englishLabel);
            EXPECT_EQ(sections[i].page->GetMainDialog(), &dialog);
        }
        // The first opening shows the Basic page; the initialised pages are
        // the shown one and those initialised when created.
        EXPECT_EQ(dialog.GetVisiblePanel(), sections[0].page);
        for (size_t i = 1; i < sections.size(); ++i) {
            EXPECT_FALSE(sections[i].page->IsShown()) << kSections[i].pageClass;
            EXPECT_EQ(sections[i].initialised, kSections[i].initAtCreation) << kSections[i].pageClass;
        }
    });
}

TEST(MainDialog, ASectionButtonShowsItsPageAndEveryOpeningStartsOnTheFirst)
{
    OpenDialog("lumora PRO 480", [](MainDialog& dialog) {
        const auto& sections = dialog.GetSections();
        ClickSection(dialog, "MAIN_BTN_PAPER");
        EXPECT_EQ(dialog.GetVisiblePanel(), sections[3].page);
        EXPECT_TRUE(sections[3].initialised);
        EXPECT_FALSE(sections[0].page->IsShown());
        auto* paper = static_cast<PDVBitmapButton*>(FindControlByName("MAIN_BTN_PAPER", &dialog, nullptr));
        auto* basic = static_cast<PDVBitmapButton*>(FindControlByName("MAIN_BTN_GENERIC", &dialog, nullptr));
        EXPECT_TRUE(paper->IsMarked());
        EXPECT_FALSE(basic->IsMarked());
        ClickSection(dialog, "MAIN_BTN_PAPER");   // the visible section: nothing changes
        EXPECT_EQ(dialog.GetVisiblePanel(), sections[3].page);
    });
    OpenDialog("lumora PRO 480", [](MainDialog& dialog) {
        EXPECT_EQ(dialog.GetVisiblePanel(), dialog.GetSections()[0].page);
    });
}

TEST(MainDialog, EndingTheRunCommitsAFocusedTextField)
{
    OpenDialog("lumora PRO 480", [](MainDialog& dialog) {
        Base4Panels* page = dialog.GetSections()[0].page;
        auto* field = new wxTextCtrl(page, wxID_ANY, "typed");
        bool killed = false;
        field->Bind(wxEVT_KILL_FOCUS, [&killed](wxFocusEvent& e) {
            killed = true;
            e.Skip();
        });
        page->Layout();
        dialog.Raise();
        PumpEvents(100);
        field->SetFocus();
        PumpEvents(100);
        ASSERT_EQ(wxWindow::FindFocus(), field);
        page->OnPageHidden();
        EXPECT_TRUE(killed) << "kill-focus delivered";
        EXPECT_NE(wxWindow::FindFocus(), field);
        field->Destroy();
    });
}

// The toolkit's padding around a button's label, both sides and borders.
constexpr int kButtonLabelPadding = 18;

TEST(MainDialog, EverySectionLabelFitsItsButtonInEveryLanguage)
{
    PrinterDriverApp* app = GetRunningApp();
    for (unsigned language = 0; language < 9; ++language) {
        app->SetLanguageValue(language);
        app->ReapplyLocalizedItems();
        OpenDialog("lumora PRO 480", [&](MainDialog& dialog) {
            for (size_t i = 0; i < 15; ++i) {
                const SectionRow& row = kSections[i];
                auto* button = static_cast<PDVBitmapButton*>(FindControlByName(row.button, &dialog, nullptr));
                ASSERT_NE(button, nullptr) << row.button;
                EXPECT_EQ(button->GetSize(), wxSize(79, 80)) << row.button;
                const wxString label = button->GetLabel();
                EXPECT_FALSE(label.empty()) << row.button;
                // One line: the picture leaves no room for a second.
                EXPECT_EQ(label.Find('\n'), wxNOT_FOUND) << label;
                int width = 0, height = 0;
                button->GetTextExtent(label, &width, &height);
                EXPECT_LE(width + kButtonLabelPadding, button->GetClientSize().x)
                    << "language " << language << ", " << row.button << ": " << label;
                // The tip holds the label whole.
                EXPECT_EQ(button->GetToolTipText(), app->GetLocalizedString(dialog.GetSections()[i].labelId));
            }
        });
    }
    app->SetLanguageValue(0);
    app->ReapplyLocalizedItems();
}

TEST(MainDialog, ScreenshotsInEnglishGermanAndJapanese)
{
    const std::string dir = ArtifactDir() + "/main-dialog";
    ::mkdir(dir.c_str(), 0755);
    PrinterDriverApp* app = GetRunningApp();
    struct Language {
        unsigned id;
        const char* file;
        const char* basicLabel;
    };
    for (const Language& language :
         {Language{0, "main-dialog-en.png", "Basic"}, Language{2, "main-dialog-de.png", "Basis"},
          Language{1, "main-dialog-ja.png", nullptr}}) {
        app->SetLanguageValue(language.id);
        app->ReapplyLocalizedItems();
        OpenDialog("lumora PRO 480", [&](MainDialog& dialog) {
            const wxString basic = FindControlByName("MAIN_BTN_GENERIC", &dialog, nullptr)->GetLabel();
            EXPECT_EQ(basic, app->GetLocalizedString(317));
            if (language.basicLabel != nullptr) {
                EXPECT_EQ(basic, language.basicLabel);
            }
            EXPECT_TRUE(CaptureWindow(&dialog, dir + "/" + language.file)) << language.file;
        });
    }
    app->SetLanguageValue(0);
    app->ReapplyLocalizedItems();
}

// Where a picture shows in a photograph: the offset at which its opaque
// pixels match best, and the largest difference of one colour channel
// there.
struct PictureMatch {
    wxPoint at;
    int worst;
};

PictureMatch FindPicture(const wxImage& shot, const wxImage& picture)
{
    PictureMatch best{wxPoint(-1, -1), 256};
    for (int y0 = 0; y0 + picture.GetHeight() <= shot.GetHeight(); ++y0)
        for (int x0 = 0; x0 + picture.GetWidth() <= shot.GetWidth(); ++x0) {
            int worst = 0;
            for (int y = 0; y < picture.GetHeight() && worst < best.worst; ++y)
                for (int x = 0; x < picture.GetWidth(); ++x) {
                    if (picture.HasAlpha() && picture.GetAlpha(x, y) < 250)
                        continue;
                    worst = std::max({worst, std::abs(shot.GetRed(x0 + x, y0 + y) - picture.GetRed(x, y)),
                                      std::abs(shot.GetGreen(x0 + x, y0 + y) - picture.GetGreen(x, y)),
                                      std::abs(shot.GetBlue(x0 + x, y0 + y) - picture.GetBlue(x, y))});
                }
            if (worst < best.worst)
                best = PictureMatch{wxPoint(x0, y0), worst};
        }
    return best;
}

// Photographs one arrow of the strip (kept as an artifact) and checks that
// it shows its picture for the state whole, in the middle, and not the
// other state's.
void CheckArrowPicture(PDVBitmapButton* arrow, bool enabled, const std::string& path)
{
    SCOPED_TRACE(path);
    ASSERT_EQ(arrow->IsEnabled(), enabled);
    EXPECT_EQ(arrow->GetSize(), wxSize(18, 72));
    ASSERT_TRUE(CaptureScreenRect(arrow->GetScreenRect(), path));
    const wxImage shot(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    const wxImage label = arrow->GetBitmapLabel().ConvertToImage();
    const wxImage disabled = arrow->GetBitmapDisabled().ConvertToImage();
    ASSERT_TRUE(label.IsOk() && disabled.IsOk());
    const wxImage& shown = enabled ? label : disabled;
    const PictureMatch match = FindPicture(shot, shown);
    EXPECT_LE(match.worst, 8) << "the picture does not show whole";
    EXPECT_NEAR(match.at.x, (shot.GetWidth() - shown.GetWidth()) / 2, 1);
    EXPECT_NEAR(match.at.y, (shot.GetHeight() - shown.GetHeight()) / 2, 1);
    EXPECT_GT(FindPicture(shot, enabled ? disabled : label).worst, 40) << "it looks like the other state";
}

TEST(MainDialog, StripArrowsShowTheirPicturesWholeEnabledAndDisabled)
{
    const std::string dir = ArtifactDir() + "/main-dialog";
    ::mkdir(dir.c_str(), 0755);
    OpenDialog("lumora PRO 480", [&dir](MainDialog& dialog) {
        auto* previous = static_cast<PDVBitmapButton*>(
            FindControlByName("MAIN_BTN_PREV", &dialog, wxCLASSINFO(PDVBitmapButton)));
        auto* next = static_cast<PDVBitmapButton*>(
            FindControlByName("MAIN_BTN_NEXT", &dialog, wxCLASSINFO(PDVBitmapButton)));
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        // Ten of the fifteen sections fit: both arrows show.
        ASSERT_TRUE(previous->IsShown() && next->IsShown());
        dialog.Raise();
        dialog.ScrollStripTo(0);
        PumpEvents(300);
        CheckArrowPicture(previous, false, dir + "/arrow-previous-disabled.png");
        CheckArrowPicture(next, true, dir + "/arrow-next-enabled.png");
        dialog.ScrollStripTo(static_cast<int>(dialog.GetSections().size()));
        PumpEvents(300);
        CheckArrowPicture(previous, true, dir + "/arrow-previous-enabled.png");
        CheckArrowPicture(next, false, dir + "/arrow-next-disabled.png");
    });
}

}  // namespace
