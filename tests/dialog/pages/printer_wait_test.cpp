// The dialog and a printer that is slow or silent, against the stand-in
// printer (with-printer.sh) in a home of the test's own:
// - the printer's lists (paper catalog, tone curves) are kept only when the
//   printer gave them, and a list it left unanswered is not asked for again
//   by itself in the same opening;
// - while a page waits for the printer, the page is on the screen, the busy
//   cursor is on and a click given meanwhile is dropped. The wait is seen
//   from inside: the device layer's exchange hook runs on the dialog's
//   thread as a query meets the printer, and photographs the screen, reads
//   the cursor and clicks through a connection of the test's own to the X
//   server;
// - the printer is asked only inside such a wait, and never before the
//   dialog is on the screen.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "choice.h"
#include "configuration.h"
#include "dialog-session.h"
#include "host-manager.h"
#include "list-ctrl-ex.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "screen-observer.h"
#include "stand-in-printer.h"

using namespace page_test;

namespace {

// Run once at the next exchange with the printer, inside the wait.
std::function<void()>& DuringWait()
{
    static std::function<void()> action;
    return action;
}

unsigned& Exchanges()
{
    static unsigned count = 0;
    return count;
}

// What the dialog was doing when an exchange began, and whether it began
// inside a page's wait and with the dialog on the screen.
struct ExchangeSeen {
    std::string stage;
    bool inWait;
    bool dialogShown;
};

std::string& Stage()
{
    static std::string stage;
    return stage;
}

std::vector<ExchangeSeen>& ExchangesSeen()
{
    static std::vector<ExchangeSeen> seen;
    return seen;
}

// The settings dialog is shown and mapped on the display.
bool DialogOnScreen()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<MainDialog*>(window);
        if (dialog != nullptr && dialog->IsShown() && dialog->GetHandle() != nullptr &&
            gtk_widget_get_mapped(dialog->GetHandle()))
            return true;
    }
    return false;
}

void OnExchange()
{
    ++Exchanges();
    ExchangesSeen().push_back({Stage(), HostManager::TimeLeft() >= 0, DialogOnScreen()});
    std::function<void()> action;
    action.swap(DuringWait());
    if (action)
        action();
}

// Run once as the next exchange with the printer ends, before the dialog
// reads the answer into the page.
std::function<void()>& AfterAnswer()
{
    static std::function<void()> action;
    return action;
}

void OnExchangeEnd()
{
    std::function<void()> action;
    action.swap(AfterAnswer());
    if (action)
        action();
}

std::string CatalogOid(int column, int row)
{
    return stand_in::Mib("1.6.7.2.1." + std::to_string(column) + ".1." + std::to_string(row));
}

std::string CurveOid(int row)
{
    return stand_in::Mib("1.6.16.1.1.2.1." + std::to_string(row));
}

// A printer that answers: with lists, two catalog papers and two tone
// curves; without, no object at all (every query fails at once). The
// manners are how it answers (stand_in::Objects::Answer).
void Serve(bool lists, const std::vector<std::array<std::string, 3>>& manners = {})
{
    stand_in::Objects o;
    for (const auto& manner : manners)
        o.Answer(manner[0], manner[1], manner[2]);
    if (lists) {
        o.Int(stand_in::Mib("5.6.1.0"), 0);
        o.Text(CatalogOid(2, 1), "Glossy 200").Int(CatalogOid(1, 1), 7).Int(CatalogOid(3, 1), 24);
        o.Int(CatalogOid(4, 1), 36).Int(CatalogOid(5, 1), 3).Int(CatalogOid(6, 1), 1);
        o.Text(CatalogOid(2, 2), "Recycled").Int(CatalogOid(1, 2), 3).Int(CatalogOid(3, 2), 1);
        o.Int(CatalogOid(4, 2), 1).Int(CatalogOid(5, 2), 1).Int(CatalogOid(6, 2), 0);
        o.Text(CurveOid(1), "Soft").Text(CurveOid(2), "Hard");
    }
    o.Publish();
    // The agent rereads its objects at its next request; the one before
    // may still be answered from what it served.
    wxMilliSleep(1100);
}

bool Kept(const char* key)
{
    return GetConfig()->HasEntry(key);
}

bool Offers(wxWindow& page, const char* choiceName, const char* key)
{
    auto* choice = Find<PDVChoice>(&page, choiceName);
    if (choice == nullptr)
        return false;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (std::string(choice->GetItemKey(static_cast<int>(i))) == key)
            return true;
    return false;
}

// Every test starts from a user with nothing kept of the printer's lists,
// an empty host cache, the exchange hooks in place and the pointer away.
class PrinterQueries : public stand_in::Printer {
protected:
    void SetUp() override
    {
        Printer::SetUp();
        GetConfig()->DeleteEntry("LastPaperNames");
        GetConfig()->DeleteEntry("LastToneCurves");
        App().GetPaperNames().clear();
        App().GetToneCurves().clear();
        DuringWait() = nullptr;
        AfterAnswer() = nullptr;
        ExchangesSeen().clear();
        Stage() = "before the opening";
        // The pointer rests off the dialog, where an earlier test's click
        // left it no more: no window of the opening is under it, and so
        // highlighted, before the test moves it there.
        // Without the theme's transitions: a photograph taken during the
        // wait shows each widget's state, not a step of its fading into it.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        const wxSize screen = wxGetDisplaySize();
        ScreenObserver().MovePointer(wxPoint(screen.x - 1, screen.y - 1));
        PumpEvents(100);
        HostManager::SetExchangeHookForTesting(&OnExchange);
        HostManager::SetExchangeEndHookForTesting(&OnExchangeEnd);
    }
    void TearDown() override
    {
        HostManager::SetExchangeHookForTesting(nullptr);
        HostManager::SetExchangeEndHookForTesting(nullptr);
        DuringWait() = nullptr;
        AfterAnswer() = nullptr;
        Printer::TearDown();
    }
    void MakePrinterSilent() const
    {
        HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_DEAD_PORT"), stand_in::Port("LUMORA_TEST_HTTP_PORT"));
    }
    void MakePrinterAnswer() const
    {
        HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_SNMP_PORT"), stand_in::Port("LUMORA_TEST_HTTP_PORT"));
        HostManager::ResetHostCacheForTesting();
    }
    static DialogRun Opening(const char* section)
    {
        DialogRun run;
        run.section = section;
        run.address = "127.0.0.1";
        return run;
    }
};

using PrinterLists = PrinterQueries;

// An opening with the printer answering well: every page shows the lists
// and both are kept.
void OpenAndFindBothLists()
{
    DialogRun next;
    next.section = "MAIN_BTN_FINISHING";
    next.address = "127.0.0.1";
    next.action = [](MainDialog& dialog, Base4Panels& finishing) {
        EXPECT_TRUE(Offers(finishing, "FINISHING_CH_INPUTSLOTPAPERNAME", "Glossy 200"));
        ClickSection(dialog, "MAIN_BTN_COVER");
        EXPECT_TRUE(Offers(*SectionPage(dialog, "MAIN_BTN_COVER"), "COVER_CH_FRONTCOVERPAPERNAME", "Recycled"));
        ClickSection(dialog, "MAIN_BTN_PAPER");
        auto* names = Find<PDVListCtrlEx>(SectionPage(dialog, "MAIN_BTN_PAPER"), "PAPER_LIST_PAPERNAMES");
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->GetRowCount(), 2) << "the Paper page's names";
        ClickSection(dialog, "MAIN_BTN_SCREEN");
        EXPECT_TRUE(Offers(*SectionPage(dialog, "MAIN_BTN_SCREEN"), "SCREEN_CH_TONECURVE", "Soft"));
    };
    RunDialog(next);
    EXPECT_TRUE(Kept("LastPaperNames"));
    EXPECT_TRUE(Kept("LastToneCurves"));
    EXPECT_EQ(App().GetPaperNames().size(), 2u);
    EXPECT_EQ(App().GetToneCurves().size(), 2u);
}

TEST_F(PrinterLists, AListThePrinterDidNotGiveIsNotKeptNorAskedForAgainInTheSameOpening)
{
    Serve(true);
    MakePrinterSilent();
    DialogRun first = Opening("MAIN_BTN_FINISHING");
    first.action = [this](MainDialog& dialog, Base4Panels& finishing) {
        EXPECT_FALSE(Kept("LastPaperNames")) << "a silent printer has no empty catalog";
        EXPECT_FALSE(Offers(finishing, "FINISHING_CH_INPUTSLOTPAPERNAME", "Glossy 200"));
        ClickSection(dialog, "MAIN_BTN_SCREEN");
        EXPECT_FALSE(Kept("LastToneCurves")) << "nor no tone curves";

        // The printer answers now, but in this opening the pages do not
        // wait for it again by themselves.
        MakePrinterAnswer();
        const unsigned before = Exchanges();
        for (const char* section : {"MAIN_BTN_COVER", "MAIN_BTN_PAPER", "MAIN_BTN_FINISHING", "MAIN_BTN_SCREEN"})
            ClickSection(dialog, section);
        EXPECT_EQ(Exchanges(), before);
        EXPECT_TRUE(App().GetPaperNames().empty());
        EXPECT_FALSE(Kept("LastPaperNames"));
    };
    RunDialog(first);

    // The next opening asks, shows and keeps what the printer gives.
    OpenAndFindBothLists();
}

// A walk counts only when it reached its table's end: one answered with
// an error status, or with a message lost, gives no list to keep. So does
// noSuchName for a request of a list's table, which lies before the
// probe's object the printer answered: it is no end of the table.
TEST_F(PrinterLists, AListFromAWalkThatErredOrLostAMessageIsNotKeptTheNextOpeningFillsIt)
{
    const std::string curves = stand_in::Mib("1.6.16");
    const struct {
        const char* name;
        std::vector<std::array<std::string, 3>> manners;
        bool catalogKept;
    } cases[] = {
        {"every walk genErr", {{"getnext", ".", "error 5"}}, false},
        {"every walk tooBig", {{"getnext", ".", "error 1"}}, false},
        {"every walk noSuchName", {{"getnext", ".", "error 2"}}, false},
        {"the tone-curve walk silent", {{"getnext", curves, "drop"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetConfig()->DeleteEntry("LastPaperNames");
        GetConfig()->DeleteEntry("LastToneCurves");
        App().GetPaperNames().clear();
        App().GetToneCurves().clear();
        HostManager::ResetHostCacheForTesting();
        // The first get (the installed devices) is answered.
        Serve(true, c.manners);
        DialogRun first = Opening("MAIN_BTN_FINISHING");
        first.action = [](MainDialog& dialog, Base4Panels&) { ClickSection(dialog, "MAIN_BTN_SCREEN"); };
        RunDialog(first);
        EXPECT_EQ(Kept("LastPaperNames"), c.catalogKept);
        EXPECT_FALSE(Kept("LastToneCurves"));

        Serve(true);
        HostManager::ResetHostCacheForTesting();
        OpenAndFindBothLists();
    }
}

// However slowly the printer answers, a gather ends in about ten seconds
// (the walks one after another would take thirty), and what came too late
// is not kept. So does a gather of a printer that answers slowly and then
// nothing, late in the wait, to the catalog's names: a walk of many
// messages, which awaits its messages' retries.
TEST_F(PrinterLists, ASlowPrinterHoldsAGatherAboutTenSecondsAndNothingLateIsKept)
{
    const std::string catalogNames = stand_in::Mib("1.6.7.2.1.2");
    const std::vector<std::array<std::string, 3>> manners[] = {
        {{"get", ".", "delay 1.4"}, {"getnext", ".", "delay 4.3"}},
        {{"getnext", catalogNames, "drop"}, {"any", ".", "delay 0.85"}},
    };
    for (const auto& manner : manners) {
        SCOPED_TRACE(manner.front()[2]);
        // The page's own first showing fails at once; the gather then waits.
        Serve(true, {{"getnext", ".", "error 5"}});
        DialogRun run = Opening("MAIN_BTN_PAPER");
        run.action = [&manner, &catalogNames](MainDialog&, Base4Panels& paper) {
            Serve(true, manner);
            HostManager::ResetHostCacheForTesting();
            wxButton* gather = Find<wxButton>(&paper, "PAPER_BTN_GATHER");
            ASSERT_NE(gather, nullptr);
            stand_in::ForgetSnmpRequests();
            const auto start = std::chrono::steady_clock::now();
            Press(gather);
            // About ten seconds of waiting, with room for a loaded machine's
            // drawing around it; the walks one after another took thirty.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
            if (manner.front()[2] == "drop") {
                // The probes and the trays' walks took about five seconds:
                // the catalog's names were asked for in their twelve
                // messages, each with a retry, in the time left.
                const std::vector<std::string> requests = stand_in::SnmpRequests();
                const auto names = std::count_if(requests.begin(), requests.end(), [&](const std::string& line) {
                    return line.rfind("getnext " + catalogNames + ".", 0) == 0;
                });
                EXPECT_EQ(names, 24) << "twelve messages, each asked again";
            }
            auto* result = Find<wxStaticText>(&paper, "PAPER_LBL_RESULT");
            ASSERT_NE(result, nullptr);
            EXPECT_NE(result->GetLabel(), "Success");
        };
        RunDialog(run);
        EXPECT_FALSE(Kept("LastPaperNames"));
    }
}

// ------------------------------------------------------------------ the wait

// One wait: the section shown first, then the section clicked (the page's
// first showing) or, without one, the gather button pressed; the windows
// that the answer itself changes (left out of the comparison).
struct WaitCase {
    const char* name;
    const char* start;
    const char* target;
    const char* gather;
    std::vector<const char*> changing;
};

const WaitCase kWaits[] = {
    {"configure-first-showing", "MAIN_BTN_GENERIC", "MAIN_BTN_OPTIONS", nullptr,
     {"OPTIONS_BTN_GATHER", "OPTIONS_LBL_RESULT"}},
    {"screen-first-showing", "MAIN_BTN_GENERIC", "MAIN_BTN_SCREEN", nullptr, {}},
    {"finishing-first-showing", "MAIN_BTN_GENERIC", "MAIN_BTN_FINISHING", nullptr, {}},
    {"paper-first-showing", "MAIN_BTN_LAYOUT", "MAIN_BTN_PAPER", nullptr, {}},
    {"page-settings-first-showing", "MAIN_BTN_GENERIC", "MAIN_BTN_TRAYSPPS", nullptr, {}},
    {"forms-first-showing", "MAIN_BTN_GENERIC", "MAIN_BTN_FORMS", nullptr, {}},
    {"paper-gather", "MAIN_BTN_PAPER", nullptr, "PAPER_BTN_GATHER", {"PAPER_BTN_GATHER", "PAPER_LBL_RESULT"}},
};

// The pixels that differ between a and b outside the rectangles.
int DifferingPixels(const wxImage& a, const wxImage& b, const std::vector<wxRect>& leftOut)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            bool out = false;
            for (const wxRect& r : leftOut)
                out = out || r.Contains(x, y);
            if (!out && (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y)))
                ++differing;
        }
    return differing;
}

// Lets the dialog settle and makes sure the server has drawn everything it
// was sent.
void Settle(wxWindow& dialog)
{
    PumpEvents(200);
    dialog.Update();
}

// A case's name without its dashes, as a test's name.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* at = info.param.name; *at != '\0'; ++at)
        if (*at != '-')
            name += *at;
    return name;
}

class PrinterWait : public PrinterQueries, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(PrinterWait, ThePageIsDrawnTheCursorBusyAndAClickDuringTheWaitDropped)
{
    const WaitCase& c = GetParam();
    ScreenObserver screen;
    ASSERT_TRUE(screen.IsOk());
    Serve(false);

    DialogRun run = Opening(c.start);
    run.action = [&](MainDialog& dialog, Base4Panels&) {
        // Whatever the opening asked is over: the wait below is the case's
        // own, with a host the cache does not refuse.
        HostManager::ResetHostCacheForTesting();
        wxWindow* area = FindControlByName("MAIN_PNL_CLIENT4OTHERS", &dialog, nullptr);
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(cancel, nullptr);
        const wxRect shown = area->GetScreenRect();
        const wxPoint spot = shown.GetTopLeft() + wxPoint(3, 3);

        // The cursors to tell apart, at a spot of the page area.
        screen.MovePointer(spot);
        Settle(dialog);
        const std::vector<uint32_t> arrow = screen.Cursor();
        wxBeginBusyCursor();
        Settle(dialog);
        const std::vector<uint32_t> busy = screen.Cursor();
        wxEndBusyCursor();
        Settle(dialog);
        ASSERT_NE(arrow, busy);

        bool waited = false;
        std::vector<uint32_t> cursorDuring;
        wxImage during;
        const wxRect cancelRect = cancel->GetScreenRect();
        DuringWait() = [&] {
            waited = true;
            cursorDuring = screen.Cursor();
            during = screen.Photo(shown);
            // The click returns once the server's clock has passed it, and
            // the wait goes on after that: the printer answers in a later
            // millisecond of the input's clock than the click's, so the
            // click is given during the wait however soon the answer comes.
            screen.Click(cancelRect.GetTopLeft() + wxPoint(cancelRect.width / 2, cancelRect.height / 2));
        };
        if (c.target != nullptr) {
            ClickSection(dialog, c.target);
        } else {
            wxButton* gather = Find<wxButton>(SectionPage(dialog, c.start), c.gather);
            ASSERT_NE(gather, nullptr);
            Press(gather);
        }
        ASSERT_TRUE(waited) << "the page asked no printer";
        Settle(dialog);
        const wxImage after = screen.Photo(shown);

        const std::string shots = PageShotsDir() + "/printer-wait-" + c.name;
        during.SaveFile(shots + "-during.png", wxBITMAP_TYPE_PNG);
        after.SaveFile(shots + "-after.png", wxBITMAP_TYPE_PNG);
        Base4Panels* page = SectionPage(dialog, c.target != nullptr ? c.target : c.start);
        std::vector<wxRect> leftOut;
        for (const char* name : c.changing) {
            wxWindow* window = FindControlByName(name, page, nullptr);
            ASSERT_NE(window, nullptr) << name;
            wxRect r = window->GetScreenRect();
            r.Offset(-shown.GetTopLeft());
            leftOut.push_back(r.Inflate(3, 3));
        }
        EXPECT_EQ(cursorDuring, busy) << "no busy cursor during the wait";
        // With the dialog ended the photograph after shows what lay under
        // it, and tells nothing of the page during the wait.
        ASSERT_TRUE(dialog.IsModal()) << "the click on Cancel given during the wait ended the dialog";
        EXPECT_EQ(DifferingPixels(during, after, leftOut), 0) << "the page was not on the screen during the wait";
        EXPECT_EQ(dialog.GetVisiblePanel(), page);
    };
    run.endWithOk = false;
    RunDialog(run);
}

INSTANTIATE_TEST_SUITE_P(Pages, PrinterWait, ::testing::ValuesIn(kWaits),
                         CaseName<WaitCase>);

// Only what is given during the wait is dropped: a click on Cancel given
// while the Forms page's second showing is still being made (stored forms
// to fill in), before the wait or right after the printer's answer came,
// is handled once the page is made.
struct OutsideCase {
    const char* name;
    unsigned forms;
    bool afterAnswer;  // else before the wait
};

class PrinterWaitOver : public PrinterQueries, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(PrinterWaitOver, AClickGivenOutsideTheWaitIsHandled)
{
    const OutsideCase& c = GetParam();
    ScreenObserver screen;
    ASSERT_TRUE(screen.IsOk());
    Serve(true);
    std::string list;
    for (unsigned id = 100; id < 100 + c.forms; ++id)
        list += std::to_string(id) + "\tStored " + std::to_string(id) + "\t1\tA4\n";
    stand_in::WriteFile("list.txt", list);

    DialogRun run = Opening("MAIN_BTN_GENERIC");
    run.action = [&](MainDialog& dialog, Base4Panels&) {
        // The first showing brings the forms (whatever the opening asked
        // before is over).
        HostManager::ResetHostCacheForTesting();
        const unsigned first = Exchanges();
        ClickSection(dialog, "MAIN_BTN_FORMS");
        ASSERT_GT(Exchanges(), first);
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        Settle(dialog);
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        ASSERT_NE(cancel, nullptr);
        const wxRect cancelRect = cancel->GetScreenRect();
        const wxPoint onCancel = cancelRect.GetTopLeft() + wxPoint(cancelRect.width / 2, cancelRect.height / 2);
        bool answered = false;
        if (c.afterAnswer) {
            AfterAnswer() = [&] {
                answered = true;
                screen.Click(onCancel);
            };
        } else {
            // Given now, reaching the dialog while it shows the page.
            screen.Click(onCancel);
        }
        const unsigned before = Exchanges();
        ClickSection(dialog, "MAIN_BTN_FORMS");
        ASSERT_GT(Exchanges(), before) << "the page asked no printer";
        EXPECT_EQ(answered, c.afterAnswer);
        PumpEvents(500);
        EXPECT_FALSE(dialog.IsModal()) << "the click on Cancel given outside the wait was lost";
    };
    run.endWithOk = false;
    RunDialog(run);
}

const OutsideCase kOutside[] = {
    {"before-the-wait", 500, false},
    {"after-the-answer", 500, true},
};

INSTANTIATE_TEST_SUITE_P(Forms, PrinterWaitOver, ::testing::ValuesIn(kOutside),
                         CaseName<OutsideCase>);

// ------------------------------------------------------------------ only in a wait

// The printer is asked only while a page waits for it: an opening of the
// dialog for a new user (nothing of the printer kept, its installed
// options included), a change of language before any page has asked for
// the printer's lists, the first showing of every page, the Forms page's
// preview, the Paper page's gather and a change of language once every
// list has come or stayed unanswered, with the printer answering and with
// it silent. Each stage begins with a host the cache does not refuse, so
// that what it would ask is sent.
struct OnlyInAWaitCase {
    const char* name;
    bool silent;
};

class PrinterAskedOnlyInAWait : public PrinterQueries, public ::testing::WithParamInterface<OnlyInAWaitCase> {
protected:
    void SetUp() override
    {
        PrinterQueries::SetUp();
        GetConfig()->DeleteEntry("InstallableOptions");
    }
    void TearDown() override
    {
        // A run cut short leaves the tests after it their language.
        if (App().LanguageField().value != 0)
            App().SetLanguage(0);
        PrinterQueries::TearDown();
    }
    void BeginStage(const std::string& stage)
    {
        Stage() = stage;
        HostManager::ResetHostCacheForTesting();
    }
};

TEST_P(PrinterAskedOnlyInAWait, EveryExchangeBeginsInsideAWaitOfAShownPage)
{
    const OnlyInAWaitCase& c = GetParam();
    // The printer's installed devices, its lists and two stored forms.
    if (c.silent)
        Serve(true, {{"any", ".", "drop"}});
    else
        Serve(true);
    stand_in::WriteFile("list.txt", "12\tLetterhead\t2\tA4\n13\tInvoice\t1\tA4\n");
    if (c.silent)
        HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_SNMP_PORT"), stand_in::Port("LUMORA_TEST_DEAD_PORT"));

    // The dialog opens where the language is chosen: no page that shows the
    // printer's lists has been on the screen.
    DialogRun run = Opening("MAIN_BTN_OPTIONS");
    run.record.JobForm.Set(12);
    run.record.JobFormPageCount.Set(2);
    run.action = [&](MainDialog& dialog, Base4Panels& options) {
        // The opening's own waits, once the dialog is there.
        PumpEvents(300);

        // Nothing of the printer's lists is at hand, nor known unanswered:
        // the new language is shown with none.
        BeginStage("a change of language before any page asked");
        Choose(Find<PDVChoice>(&options, "OPTIONS_CH_LANGUAGE"), 2);
        PumpEvents(30);

        for (const MainDialog::Section& section : dialog.GetSections()) {
            BeginStage(std::string("showing ") + section.buttonName.utf8_string());
            ClickSection(dialog, section.buttonName.utf8_string().c_str());
            PumpEvents(30);
            ASSERT_EQ(dialog.GetVisiblePanel(), section.page);
        }

        BeginStage("the Forms page's preview");
        ClickSection(dialog, "MAIN_BTN_FORMS");
        auto* forms = SectionPage(dialog, "MAIN_BTN_FORMS");
        Choose(Find<PDVChoice>(forms, "FORMS_CH_JOBFORM"), 13);
        Choose(Find<PDVChoice>(forms, "FORMS_CH_JOBFORM"), 12);
        BeginStage("the Forms page shown again");
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        ClickSection(dialog, "MAIN_BTN_FORMS");
        PumpEvents(30);

        BeginStage("the Paper page's gather");
        ClickSection(dialog, "MAIN_BTN_PAPER");
        Press(Find<wxButton>(SectionPage(dialog, "MAIN_BTN_PAPER"), "PAPER_BTN_GATHER"));

        // A new language redraws every page; the printer is not asked for it.
        BeginStage("a change of language");
        ClickSection(dialog, "MAIN_BTN_OPTIONS");
        Choose(Find<PDVChoice>(&options, "OPTIONS_CH_LANGUAGE"), 0);
        for (const char* section : {"MAIN_BTN_TRAYSPPS", "MAIN_BTN_PAPER", "MAIN_BTN_FINISHING", "MAIN_BTN_FORMS"})
            ClickSection(dialog, section);
        PumpEvents(30);
    };
    run.endWithOk = false;
    BeginStage("the opening");
    RunDialog(run);
    Stage() = "after the dialog";

    ASSERT_FALSE(ExchangesSeen().empty()) << "the printer was never asked";
    std::string outside;
    for (const ExchangeSeen& seen : ExchangesSeen())
        if (!seen.inWait || !seen.dialogShown)
            outside += "\n  " + seen.stage + (seen.inWait ? "" : ": outside a wait") +
                       (seen.dialogShown ? "" : ": the dialog not shown");
    EXPECT_EQ(outside, "") << "exchanges with the printer outside a wait:";
    // The new user's installed options were asked once and stored, also
    // from a printer that did not answer.
    EXPECT_TRUE(Kept("InstallableOptions"));
}

const OnlyInAWaitCase kOnlyInAWait[] = {
    {"answering", false},
    {"silent", true},
};

INSTANTIATE_TEST_SUITE_P(Printer, PrinterAskedOnlyInAWait, ::testing::ValuesIn(kOnlyInAWait),
                         CaseName<OnlyInAWaitCase>);

// With the printer silent, an opening sends it nothing before the dialog
// is on the screen: the dialog shows at once and its page waits (the
// installed options of a new user and the lists a shown page needs).
TEST_F(PrinterQueries, AnOpeningWithThePrinterSilentAsksNothingBeforeTheDialogIsShown)
{
    GetConfig()->DeleteEntry("InstallableOptions");
    Serve(true, {{"any", ".", "drop"}});
    for (const char* section : {"MAIN_BTN_GENERIC", "MAIN_BTN_PAPER", "MAIN_BTN_TRAYSPPS"}) {
        SCOPED_TRACE(section);
        ExchangesSeen().clear();
        HostManager::ResetHostCacheForTesting();
        App().ForgetUnansweredQueries();
        Stage() = "the opening";
        DialogRun run = Opening(section);
        run.action = [](MainDialog&, Base4Panels&) { PumpEvents(300); };
        run.endWithOk = false;
        RunDialog(run);
        ASSERT_FALSE(ExchangesSeen().empty()) << "the silent printer was never asked";
        for (const ExchangeSeen& seen : ExchangesSeen())
            EXPECT_TRUE(seen.dialogShown) << "a request was sent before the dialog was shown";
    }
}

}  // namespace
