// The main dialog as the print dialog extension opens it: its title, the
// strip of fifteen sections and its arrows, the pages and their switching,
// and screenshots in three languages (kept in the build folder as test
// artifacts).
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "app-test-support.h"
#include "bitmap-button.h"
#include "choice.h"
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
            // Every English label shows whole; the tip holds it too.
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

TEST(MainDialog, EveryStripCaptionFitsWholeInTheNormalFontInEveryLanguage)
{
    PrinterDriverApp* app = GetRunningApp();
    for (unsigned language = 0; language < 9; ++language) {
        app->SetLanguageValue(language);
        app->ReapplyLocalizedItems();
        OpenDialog("lumora PRO 480", [&](MainDialog& dialog) {
            int height = 0;
            for (size_t i = 0; i < 15; ++i) {
                const SectionRow& row = kSections[i];
                auto* button = static_cast<PDVBitmapButton*>(FindControlByName(row.button, &dialog, nullptr));
                ASSERT_NE(button, nullptr) << row.button;
                SCOPED_TRACE(testing::Message() << "language " << language << ", " << row.button);
                // Whole, in the dialog's own font: never shrunk, never cut.
                const wxString caption = app->GetLocalizedString(dialog.GetSections()[i].labelId);
                EXPECT_EQ(button->GetLabel(), caption);
                EXPECT_EQ(button->GetFont().GetPointSize(), dialog.GetFont().GetPointSize());
                int width = 0, textHeight = 0;
                button->GetTextExtent(caption, &width, &textHeight);
                EXPECT_LE(width + kButtonLabelPadding, button->GetClientSize().x) << caption;
                // The toolkit has all the room it asks for the picture with
                // the caption below it.
                button->InvalidateBestSize();
                const wxSize best = button->GetBestSize();
                EXPECT_LE(best.x, button->GetSize().x) << caption;
                EXPECT_LE(best.y, button->GetSize().y) << caption;
                EXPECT_GE(button->GetSize().x, 79) << "never narrower than the resource's button";
                // One height for the whole strip.
                if (i == 0)
                    height = button->GetSize().y;
                EXPECT_EQ(button->GetSize().y, height);
                // The tip holds the caption too.
                EXPECT_EQ(button->GetToolTipText(), caption);
            }
        });
    }
    app->SetLanguageValue(0);
    app->ReapplyLocalizedItems();
}

TEST(MainDialog, StripAndQuickPrintTipsFollowTheLanguage)
{
    PrinterDriverApp* app = GetRunningApp();
    struct Tipped {
        const char* name;
        unsigned textId;
    };
    const Tipped tipped[] = {{"MAIN_BTN_GENERIC", 317}, {"MAIN_BTN_SHIFTING", 328}, {"MAIN_BTN_ABOUT", 364},
                             {"GENERIC_BTN_SIMPLEX", 353}, {"GENERIC_BTN_DUPLEX", 354},
                             {"GENERIC_BTN_BOOKLET", 355}};
    app->SetLanguageValue(1);
    app->ReapplyLocalizedItems();
    OpenDialog("lumora PRO 480", [&](MainDialog& dialog) {
        // Japanese at the opening, then German while the dialog is open.
        for (unsigned language : {1u, 2u}) {
            if (language != app->GetLanguage()) {
                app->SetLanguageValue(language);
                app->ReapplyLocalizedItems();
            }
            for (const Tipped& row : tipped) {
                wxWindow* window = FindControlByName(row.name, &dialog, nullptr);
                ASSERT_NE(window, nullptr) << row.name;
                EXPECT_EQ(window->GetToolTipText(), app->GetLocalizedString(row.textId))
                    << "language " << language << ", " << row.name;
            }
        }
    });
    app->SetLanguageValue(0);
    app->ReapplyLocalizedItems();
}

// Lets the toolkit run until done() holds; false after a time-out that only
// catches a hang.
bool PumpUntil(const std::function<bool()>& done)
{
    for (wxStopWatch clock; clock.Time() < 20000;) {
        if (done())
            return true;
        PumpEvents(20);
    }
    return done();
}

// A real click of the mouse at a point of the screen.
void ClickAt(const wxPoint& point)
{
    wxUIActionSimulator simulator;
    simulator.MouseMove(point);
    PumpEvents(50);
    simulator.MouseClick();
}

// Where a strip button is, in the strip's visible area.
wxRect VisibleRect(const wxWindow* strip, const wxWindow* button)
{
    return button->GetRect().Intersect(wxRect(wxPoint(0, 0), strip->GetClientSize()));
}

TEST(MainDialog, OneClickOnAPartlyShownSectionButtonShowsItsPage)
{
    OpenDialog("lumora PRO 480", [](MainDialog& dialog) {
        auto* strip = static_cast<PDVToolsScroller*>(
            FindControlByName("MAIN_PNL_TOOLSSCROLLER", &dialog, wxCLASSINFO(PDVToolsScroller)));
        auto* next = FindControlByName("MAIN_BTN_NEXT", &dialog, nullptr);
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(next, nullptr);
        dialog.Raise();
        PumpEvents(300);
        const auto& sections = dialog.GetSections();
        auto buttonOf = [&](size_t i) { return FindControlByName(kSections[i].button, strip, nullptr); };
        auto wholeInView = [&](size_t i) { return VisibleRect(strip, buttonOf(i)) == buttonOf(i)->GetRect(); };

        // The first button the strip cuts at its right edge.
        size_t cut = sections.size();
        for (size_t i = 0; i < sections.size() && cut == sections.size(); ++i)
            if (!wholeInView(i) && VisibleRect(strip, buttonOf(i)).width > 10)
                cut = i;
        ASSERT_LT(cut, sections.size()) << "the strip shows every button whole";
        const wxRect shown = VisibleRect(strip, buttonOf(cut));
        ClickAt(strip->ClientToScreen(wxPoint(shown.x + shown.width / 2, shown.y + shown.height / 2)));
        EXPECT_TRUE(PumpUntil([&] { return dialog.GetVisiblePanel() == sections[cut].page; }))
            << kSections[cut].button << ": one click shows its page";
        EXPECT_TRUE(PumpUntil([&] { return wholeInView(cut); })) << "and the whole button";

        // The next arrow moves by whole buttons and stops with the last at
        // the strip's right edge.
        const size_t last = sections.size() - 1;
        for (int clicks = 0; next->IsEnabled() && clicks < 20; ++clicks) {
            const int before = strip->GetViewStartPixel();
            ClickAt(next->GetScreenRect().GetPosition() + next->GetSize() / 2);
            ASSERT_TRUE(PumpUntil([&] { return strip->GetViewStartPixel() != before; }));
            const int start = strip->GetViewStartPixel();
            bool atAnEdge = start == strip->GetLastViewStartPixel();
            for (size_t i = 0; i <= last; ++i)
                atAnEdge = atAnEdge || strip->CalcUnscrolledPosition(buttonOf(i)->GetPosition()).x == start;
            EXPECT_TRUE(atAnEdge) << start;
            EXPECT_TRUE(PumpUntil([&] { return next->IsEnabled() != (start == strip->GetLastViewStartPixel()); }));
        }
        EXPECT_FALSE(next->IsEnabled());
        EXPECT_EQ(buttonOf(last)->GetRect().GetRight() + 1, strip->GetClientSize().x) << "no empty room after it";

        // The last button half shown: one click shows its page and the
        // strip stops with the button at its edge.
        dialog.ScrollStripTo(strip->GetLastViewStartPixel() - buttonOf(last)->GetSize().x / 2);
        ASSERT_TRUE(PumpUntil([&] { return !wholeInView(last) && next->IsEnabled(); }));
        const wxRect half = VisibleRect(strip, buttonOf(last));
        ClickAt(strip->ClientToScreen(wxPoint(half.x + half.width / 2, half.y + half.height / 2)));
        EXPECT_TRUE(PumpUntil([&] { return dialog.GetVisiblePanel() == sections[last].page; }));
        EXPECT_TRUE(PumpUntil([&] { return wholeInView(last); }));
        EXPECT_EQ(strip->GetViewStartPixel(), strip->GetLastViewStartPixel()) << "never past the last button";
        EXPECT_EQ(buttonOf(last)->GetRect().GetRight() + 1, strip->GetClientSize().x);
        // The pointer leaves the dialog, so that no tip shows in the
        // photographs.
        wxUIActionSimulator().MouseMove(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1);
        const std::string dir = ArtifactDir() + "/main-dialog";
        ::mkdir(dir.c_str(), 0755);
        EXPECT_TRUE(CaptureWindow(&dialog, dir + "/strip-after-last-section-click.png"));
    });
}

// The language changed on the Configure page, whose button lies at the
// strip's far end: the strip stays where it was, the shown section's button
// whole in view, both ways.
TEST(MainDialog, AChangeOfLanguageKeepsTheShownSectionsButtonInView)
{
    PrinterDriverApp* app = GetRunningApp();
    app->SetLanguageValue(0);
    app->ReapplyLocalizedItems();
    OpenDialog("lumora PRO 480", [app](MainDialog& dialog) {
        auto* strip = static_cast<PDVToolsScroller*>(
            FindControlByName("MAIN_PNL_TOOLSSCROLLER", &dialog, wxCLASSINFO(PDVToolsScroller)));
        ASSERT_NE(strip, nullptr);
        ClickSection(dialog, "MAIN_BTN_OPTIONS");
        PumpEvents(100);
        wxWindow* button = FindControlByName("MAIN_BTN_OPTIONS", strip, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(VisibleRect(strip, button), button->GetRect());
        const int start = strip->GetViewStartPixel();
        ASSERT_GT(start, 0) << "the strip shows its far end";
        auto* language = static_cast<PDVChoice*>(FindControlByName("OPTIONS_CH_LANGUAGE", &dialog, nullptr));
        ASSERT_NE(language, nullptr);
        for (unsigned value : {2u, 0u}) {
            SCOPED_TRACE(testing::Message() << "language " << value);
            language->SetSelection(language->FindItemByValue(value), true);
            PumpEvents(100);
            ASSERT_EQ(app->GetLanguage(), value);
            EXPECT_EQ(VisibleRect(strip, button), button->GetRect()) << "the Configure button is out of view";
            EXPECT_EQ(strip->GetViewStartPixel(), start);
        }
    });
    app->SetLanguageValue(0);
    app->ReapplyLocalizedItems();
}

// What a button shows, read from its GTK widget: wx's own label is only what
// the button was given.
struct ShownButtonText {
    bool stock = false;   // GTK shows its stock item, in the process's language
    size_t labels = 0;
    std::string text;     // as on the screen, without a mnemonic's mark
    guint mnemonic = GDK_KEY_VoidSymbol;
};

void CollectLabels(GtkWidget* widget, std::vector<GtkLabel*>& labels)
{
    if (GTK_IS_LABEL(widget)) {
        labels.push_back(GTK_LABEL(widget));
        return;
    }
    if (!GTK_IS_CONTAINER(widget))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* item = children; item != nullptr; item = item->next)
        CollectLabels(GTK_WIDGET(item->data), labels);
    g_list_free(children);
}

ShownButtonText ReadShownText(wxWindow* button)
{
    ShownButtonText shown;
    GtkWidget* widget = button->GetHandle();
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    shown.stock = gtk_button_get_use_stock(GTK_BUTTON(widget));
    G_GNUC_END_IGNORE_DEPRECATIONS
    std::vector<GtkLabel*> labels;
    CollectLabels(widget, labels);
    shown.labels = labels.size();
    if (!labels.empty()) {
        shown.text = gtk_label_get_text(labels.front());
        shown.mnemonic = gtk_label_get_mnemonic_keyval(labels.front());
    }
    return shown;
}

// The desktop's language, which GTK's own texts follow whatever the dialog's.
bool OnAJapaneseDesktop()
{
    const char* language = std::getenv("LANGUAGE");
    return language != nullptr && std::strncmp(language, "ja", 2) == 0;
}

// OK and Cancel show texts 581 and 580 of the dialog's language exactly, at
// the opening and after each change on the Configure page; on a desktop in
// another language (dialog.dialog_app_gui_tests.japanese_desktop runs this
// on a Japanese one) GTK would show its own stock texts for the labels that
// equal the toolkit's stock ones ("Cancel", "OK"). None of the texts holds
// an "&": no mnemonic may show.
TEST(MainDialog, OkAndCancelShowTheDialogsLanguageWhateverTheDesktops)
{
    struct Shown {
        unsigned language;
        const char* code;
        const char* cancel;
        const char* ok;
    };
    const Shown rows[] = {
        {1, "ja", "キャンセル", "OK"},   // at the opening
        {0, "en", "Cancel", "Ok"},
        {2, "de", "Abbrechen", "OK"},
        {1, "ja", "キャンセル", "OK"},
    };
    const std::string dir = ArtifactDir() + "/main-dialog";
    ::mkdir(dir.c_str(), 0755);
    PrinterDriverApp* app = GetRunningApp();
    app->SetLanguageValue(rows[0].language);
    app->ReapplyLocalizedItems();
    OpenDialog("lumora PRO 480", [&](MainDialog& dialog) {
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        ASSERT_NE(cancel, nullptr);
        ASSERT_NE(ok, nullptr);
        for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
            const Shown& row = rows[i];
            SCOPED_TRACE(testing::Message() << "step " << i << ", dialog language " << row.code);
            if (i > 0) {
                ClickSection(dialog, "MAIN_BTN_OPTIONS");
                auto* language = static_cast<PDVChoice*>(FindControlByName("OPTIONS_CH_LANGUAGE", &dialog, nullptr));
                ASSERT_NE(language, nullptr);
                language->SetSelection(language->FindItemByValue(row.language), true);
                PumpEvents(100);
            }
            ASSERT_EQ(app->GetLanguage(), row.language);
            EXPECT_EQ(app->GetLocalizedString(580), wxString::FromUTF8(row.cancel));
            EXPECT_EQ(app->GetLocalizedString(581), wxString::FromUTF8(row.ok));
            if (OnAJapaneseDesktop() && row.language == 0) {
                // Here GTK's own Cancel is Japanese: a stock item would show.
                EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "キャンセル(_C)");
            }
            for (const auto& [button, text] : {std::make_pair(cancel, row.cancel), std::make_pair(ok, row.ok)}) {
                const ShownButtonText shown = ReadShownText(button);
                SCOPED_TRACE(testing::Message() << "button " << (button == ok ? "OK" : "Cancel"));
                EXPECT_FALSE(shown.stock);
                EXPECT_EQ(shown.labels, 1u);
                EXPECT_EQ(shown.text, text);
                EXPECT_EQ(shown.mnemonic, static_cast<guint>(GDK_KEY_VoidSymbol)) << "a mnemonic shows";
                EXPECT_EQ(button->GetId(), button == ok ? wxID_OK : wxID_CANCEL);
            }
            dialog.Raise();
            dialog.Update();
            PumpEvents(300);
            const wxRect buttons = cancel->GetScreenRect().Union(ok->GetScreenRect()).Inflate(8);
            EXPECT_TRUE(CaptureScreenRect(buttons, dir + "/ok-cancel-" + std::to_string(i) + "-" + row.code + ".png"));
        }
    });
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
        // Far past the end: the strip stops at its last button.
        dialog.ScrollStripTo(100000);
        PumpEvents(300);
        CheckArrowPicture(previous, true, dir + "/arrow-previous-enabled.png");
        CheckArrowPicture(next, false, dir + "/arrow-next-disabled.png");
    });
}

}  // namespace
