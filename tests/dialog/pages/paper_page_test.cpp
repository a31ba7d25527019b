// The Paper page inside the dialog, against the stand-in printer
// (with-printer.sh) and the custom paper list in the test's own home: the
// rows of the sources, the weights each tray offers, a gather that answered
// in full, in part, not at all or wrongly, the messages of one answered
// noSuchName, the trays' captions, the printer's papers within the custom
// limits, the two lists, "Show", "Add Custom Size…" (also with a custom
// paper list that cannot take the paper), and screenshots in three
// languages.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dialog/app/app-test-support.h"
#include "check-box.h"
#include "choice.h"
#include "configuration.h"
#include "dialog-session.h"
#include "common/environment-helpers.h"
#include "host-manager.h"
#include "list-ctrl-ex.h"
#include "localization.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "paper-extensions-dialog.h"
#include "paper-lists.h"
#include "paper-panel.h"
#include "common/plist-reader.h"
#include "printer-access.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"
#include "paper-test-objects.h"
#include "stand-in-printer.h"
#include "text-ctrl.h"
#include "text-fit.h"

using namespace page_test;
using namespace paper_test;

namespace {

const wxColour kGreen(0, 211, 0);
const wxColour kOrange(255, 128, 0);
const char* const kTrays[] = {"TRAY1", "TRAY2", "TRAY3", "LCT", "MBT"};

// The printer's answers: tray media (with trays), a catalog (with names)
// and registered papers (with papers).
stand_in::Objects PrinterObjects(bool trays, bool names, bool papers)
{
    stand_in::Objects o;
    // The installed-devices and kit words: nothing installed.
    o.Int(stand_in::Mib("5.6.1.0"), 0).Int(stand_in::Mib("5.6.4.1.3.1"), 0);
    // A printer has objects past its tables: no walk runs off its end.
    o.Int(stand_in::Mib("9.1.0"), 0);
    if (trays) {
        // Tray 1: A4 and named by the printer; Tray 2: a custom size with
        // a name; Tray 3: a custom size without one.
        o.Int(Tray(8, 1), 0x0104).Text(Tray(18, 1), "Office White").Int(Tray(11, 1), 1);
        o.Int(Tray(8, 2), 1).Text(Tray(19, 2), "Poster Board");
        o.Int(Tray(8, 3), 1);
    }
    if (names) {
        o.Text(Catalog(2, 1), "Glossy 200").Int(Catalog(1, 1), 7).Int(Catalog(3, 1), 24).Int(Catalog(4, 1), 36);
        o.Int(Catalog(5, 1), 3).Int(Catalog(6, 1), 1);
        o.Text(Catalog(2, 2), "Recycled").Int(Catalog(1, 2), 3).Int(Catalog(3, 2), 1);
    }
    if (papers) {
        auto paper = [&o](int row, const char* name, long width, long height) {
            o.Text(EnginePaper(2, row), name).Int(EnginePaper(3, row), height).Int(EnginePaper(4, row), width);
        };
        paper(1, "Smallest", 100000, 140000);
        paper(2, "Largest", 314000, 460000);
        paper(3, "Too Narrow", 99900, 200000);
        paper(4, "Too High", 200000, 460100);
    }
    return o;
}

wxStaticText* Label(wxWindow& page, const wxString& name)
{
    return Find<wxStaticText>(&page, name);
}

PDVListCtrlEx* List(wxWindow& page, const char* name)
{
    return Find<PDVListCtrlEx>(&page, name);
}

// The list's rows as title -> text, keyed by the first column's text.
std::map<std::string, std::map<std::string, std::string>> Rows(PDVListCtrlEx* list, int keyColumn)
{
    std::map<std::string, std::map<std::string, std::string>> rows;
    for (int row = 0; row < list->GetRowCount(); ++row) {
        auto& cells = rows[list->GetCellText(row, keyColumn).utf8_string()];
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells[list->Model().Column(column)->title.utf8_string()] = list->GetCellText(row, column).utf8_string();
    }
    return rows;
}

std::vector<std::string> Titles(PDVListCtrlEx* list)
{
    std::vector<std::string> titles;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        titles.push_back(list->Model().Column(column)->title.utf8_string());
    return titles;
}

std::vector<unsigned> Offered(PDVChoice* choice)
{
    std::vector<unsigned> values;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        values.push_back(choice->GetItemValue(static_cast<int>(i)));
    return values;
}

std::vector<unsigned> Range(unsigned count)
{
    std::vector<unsigned> values;
    for (unsigned i = 0; i < count; ++i)
        values.push_back(i);
    return values;
}

// A gather as the user makes it, a while after the exchanges before: a
// failure one of them recorded (kept for 15 s) is over.
void Gather(wxWindow& page)
{
    HostManager::ResetHostCacheForTesting();
    Press(Find<wxButton>(&page, "PAPER_BTN_GATHER"));
}

// Publishes the printer's objects and waits until the agent serves them
// rather than what it answered just before.
void Serve(const stand_in::Objects& objects)
{
    objects.Publish();
    wxMilliSleep(1100);
}

std::string Result(wxWindow& page)
{
    return Label(page, "PAPER_LBL_RESULT")->GetLabel().utf8_string();
}

// The printer's answers as the page asks for them, with a hook that runs
// just before the catalog is asked (the printer may go away there).
class HookedAccess : public PrinterAccess {
public:
    std::function<void()> beforeCatalog;
    bool QueryInstallableOptions(const wxString& host, int mode, PDInstallableOptions* options) override
    {
        return HostManagerPrinterAccess().QueryInstallableOptions(host, mode, options);
    }
    bool QueryToneCurves(const wxString& host, std::list<ToneCurveEntry>& curves) override
    {
        return HostManagerPrinterAccess().QueryToneCurves(host, curves);
    }
    bool QueryPaperCatalog(const wxString& host, std::list<PaperCatalogEntry>& catalog, bool* complete) override
    {
        if (beforeCatalog)
            beforeCatalog();
        return HostManagerPrinterAccess().QueryPaperCatalog(host, catalog, complete);
    }
};

class PaperPage : public stand_in::Printer {
protected:
    void SetUp() override
    {
        Printer::SetUp();
        SetPrinterAccess(&access_);
        GetConfig()->DeleteEntry("LastPaperNames");
        App().GetPaperNames().clear();
        ::unlink(CustomPaperFile().c_str());
        App().ReloadPaperList();
    }
    void TearDown() override
    {
        SetPrinterAccess(&HostManagerPrinterAccess());
        ::unlink(CustomPaperFile().c_str());
        App().ReloadPaperList();
        Printer::TearDown();
    }
    DialogRun Run(const char* address = "127.0.0.1")
    {
        DialogRun run;
        run.section = "MAIN_BTN_PAPER";
        run.address = address;
        return run;
    }
    HookedAccess access_;
};

TEST_F(PaperPage, RowsAndWeightsFollowTheLargeCapacityTray)
{
    for (bool lct : {false, true}) {
        DialogRun run = Run(nullptr);
        if (lct)
            run.options.largeCapacityTray = 1;
        run.action = [lct](MainDialog&, Base4Panels& page) {
            EXPECT_EQ(Label(page, "PAPER_LBL_LCT")->IsShown(), lct);
            EXPECT_EQ(Find<PDVChoice>(&page, "PAPER_CH_LCTMEDIAWEIGHT")->IsShown(), lct);
            EXPECT_TRUE(Label(page, "PAPER_LBL_AUTO")->IsShown());
            EXPECT_TRUE(Label(page, "PAPER_LBL_MBT")->IsShown());
            EXPECT_EQ(Label(page, "PAPER_LBL_LCT")->GetLabel(), "Tray 4");
            for (const char* tray : {"TRAY1", "TRAY2", "TRAY3"})
                EXPECT_EQ(Offered(Find<PDVChoice>(&page, wxString("PAPER_CH_") + tray + "MEDIAWEIGHT")), Range(10))
                    << tray;
            EXPECT_EQ(Offered(Find<PDVChoice>(&page, "PAPER_CH_MBTMEDIAWEIGHT")), Range(11));
            EXPECT_EQ(Offered(Find<PDVChoice>(&page, "PAPER_CH_LCTMEDIAWEIGHT")), Range(12));
            EXPECT_EQ(Offered(Find<PDVChoice>(&page, "PAPER_CH_AUTOMEDIAWEIGHT")), Range(lct ? 12 : 11));

            // The heaviest paper in Auto needs the large capacity tray.
            SetFeatureValue<tCDMediaWeightAuto>(App(), static_cast<tCDMediaWeightAuto::tConstParameter>(11));
            EXPECT_EQ(App().GetCoreData().MediaWeightAuto.value, lct ? 11 : 0);
            SetFeatureValue<tCDMediaWeightAuto>(App(), static_cast<tCDMediaWeightAuto::tConstParameter>(0));

            // A notification of the input slot decides the rows again.
            App().DispatchFeatureChanges({{&App().GetCoreData().InputSlot}});
            EXPECT_EQ(Label(page, "PAPER_LBL_LCT")->IsShown(), lct);
        };
        RunDialog(run);
    }
}

TEST_F(PaperPage, AGatherTellsWhatAnsweredAndAppliesOnlyThat)
{
    const struct {
        const char* name;
        const char* address;
        bool trays, names, papers;   // what the printer holds
        bool awayBeforeCatalog;      // the printer goes away after the trays
        const char* result;
        wxColour colour;
        bool traysApplied, listsFilled;
    } cases[] = {
        {"no host", nullptr, true, true, true, false, "Failure", *wxRED, false, false},
        {"a printer that does not answer", "127.0.0.1", false, false, false, true, "Failure", *wxRED, false, false},
        {"all three answer", "127.0.0.1", true, true, true, false, "Success", kGreen, true, true},
        {"only the trays answer", "127.0.0.1", true, true, true, true, "Partial Success", kOrange, true, false},
    };
    for (const auto& c : cases) {
        HostManager::ResetHostCacheForTesting();
        ::unlink(CustomPaperFile().c_str());
        App().GetPaperNames().clear();
        if (c.awayBeforeCatalog && !c.trays)
            Serve(stand_in::Objects());
        else
            Serve(PrinterObjects(c.trays, c.names, c.papers));
        access_.beforeCatalog = c.awayBeforeCatalog ? [] { Serve(stand_in::Objects()); } : std::function<void()>();
        DialogRun run = Run(c.address);
        run.action = [&c](MainDialog&, Base4Panels& page) {
            PDVListCtrlEx* names = List(page, "PAPER_LIST_PAPERNAMES");
            PDVListCtrlEx* sizes = List(page, "PAPER_LIST_PAPERSIZES");
            const int sizesBefore = sizes->GetRowCount();
            const int namesBefore = names->GetRowCount();
            const wxString tray1Size = Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel();
            const PDCoreData before = App().GetCoreData();
            Gather(page);
            EXPECT_EQ(Result(page), c.result) << c.name;
            EXPECT_EQ(Label(page, "PAPER_LBL_RESULT")->GetForegroundColour(), c.colour) << c.name;
            if (c.traysApplied) {
                EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel(), "A4") << c.name;
                EXPECT_EQ(App().GetCoreData().MediaTypeTray1.value, ePDLMediaTypeTray1_Plain) << c.name;
            } else {
                EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel(), tray1Size) << c.name;
                EXPECT_EQ(std::memcmp(&before, &App().GetCoreData(), sizeof before), 0) << c.name;
            }
            if (c.listsFilled) {
                EXPECT_EQ(Rows(names, 1).count("Recycled"), 1u) << c.name;
                EXPECT_EQ(Rows(sizes, 0).count("Largest"), 1u) << c.name;
            } else {
                EXPECT_EQ(names->GetRowCount(), namesBefore) << c.name;
                EXPECT_EQ(sizes->GetRowCount(), sizesBefore) << c.name;
            }
            EXPECT_TRUE(Find<wxButton>(&page, "PAPER_BTN_GATHER")->IsEnabled()) << c.name;
        };
        RunDialog(run);
    }
    access_.beforeCatalog = nullptr;
}

// The printer's registered papers replace those stored of it only from a
// walk of their table answered whole. noSuchName for a request of that
// table, which lies before the probe's object the printer answered, or
// for no request of the message, is an error reply too.
TEST_F(PaperPage, ARegisteredPaperWalkThatFailedKeepsThePrintersPapersAndIsNoSuccess)
{
    const std::string registered = stand_in::Mib("1.6.7.3");
    for (const char* manner : {"drop", "error 5", "error 2", "error 2 0", "error 2 99"}) {
        SCOPED_TRACE(manner);
        ::unlink(CustomPaperFile().c_str());
        App().ReloadPaperList();
        Serve(PrinterObjects(true, true, true));
        DialogRun run = Run();
        run.action = [&](MainDialog&, Base4Panels& page) {
            const std::vector<std::string> printers{"Largest", "Smallest"};
            Gather(page);
            ASSERT_EQ(Result(page), "Success");
            ASSERT_EQ(StoredPaperNames(), printers);

            Serve(PrinterObjects(true, true, true).Answer("getnext", registered, manner));
            Gather(page);
            EXPECT_EQ(Result(page), "Partial Success");
            EXPECT_EQ(::access(CustomPaperFile().c_str(), F_OK), 0) << "the file was deleted";
            EXPECT_EQ(StoredPaperNames(), printers);
            EXPECT_EQ(Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0).count("Largest"), 1u);
        };
        RunDialog(run);
    }
}

// What a gather left on the page and in the user's files.
struct Gathered {
    std::string result;
    std::vector<std::string> storedPapers;
    wxString lastPaperNames;
    std::vector<std::string> trays;  // Tray 1 to 3: size, media name
    std::vector<std::string> names;
    PDCoreData settings;
};

Gathered GatherAndLook(wxWindow& page)
{
    Gather(page);
    Gathered seen;
    seen.result = Result(page);
    seen.storedPapers = StoredPaperNames();
    GetConfig()->Read("LastPaperNames", &seen.lastPaperNames);
    for (const char* tray : {"TRAY1", "TRAY2", "TRAY3"})
        for (const char* caption : {"MEDIASIZE", "MEDIANAME"})
            seen.trays.push_back(Label(page, wxString("PAPER_LBL_") + tray + caption)->GetLabel().utf8_string());
    for (const auto& row : Rows(List(page, "PAPER_LIST_PAPERNAMES"), 1))
        seen.names.push_back(row.first);
    seen.settings = App().GetCoreData();
    return seen;
}

// One manner of a printer that answers wrongly: the answer rules (kind,
// prefix, manner), whether the agent shows nothing after the tray table,
// and what the gather then says.
struct WrongManner {
    const char* name;
    std::vector<std::vector<std::string>> rules;
    bool endless;
    const char* result;
};

// Each manner follows a gather answered whole, whose papers, lists and
// trays stay: nothing of the wrong answers is stored or shown as the
// printer's word, and the gather is no success.
void ExpectEachMannerKeepsWhatThePrinterSaidBefore(const std::vector<WrongManner>& manners)
{
    DialogRun run;
    run.section = "MAIN_BTN_PAPER";
    run.address = "127.0.0.1";
    run.action = [&](MainDialog&, Base4Panels& page) {
        for (const auto& m : manners) {
            SCOPED_TRACE(m.name);
            stand_in::Objects printer = PrinterObjects(true, true, true);
            if (m.endless)
                printer.Erase(stand_in::Mib("9.1.0")).Erase(stand_in::Mib("5.6.4.1.3.1"));
            Serve(printer);
            const Gathered whole = GatherAndLook(page);
            ASSERT_EQ(whole.result, "Success");
            ASSERT_EQ(whole.storedPapers, (std::vector<std::string>{"Largest", "Smallest"}));
            ASSERT_FALSE(whole.lastPaperNames.empty());
            ASSERT_EQ(whole.trays[1], "Office White");

            for (const auto& rule : m.rules)
                printer.Answer(rule[0], rule[1], rule[2]);
            Serve(printer);
            const Gathered wrong = GatherAndLook(page);
            EXPECT_EQ(wrong.result, m.result);
            EXPECT_EQ(wrong.storedPapers, whole.storedPapers) << "the printer's papers are kept";
            EXPECT_EQ(wrong.lastPaperNames, whole.lastPaperNames) << "no paper names are stored";
            EXPECT_EQ(wrong.trays, whole.trays);
            EXPECT_EQ(wrong.names, whole.names);
            EXPECT_EQ(std::memcmp(&wrong.settings, &whole.settings, sizeof whole.settings), 0)
                << "no tray media are set";
        }
    };
    RunDialog(run);
}

// A reply that does not answer its request is an error reply.
TEST_F(PaperPage, AGatherAnsweredWronglyKeepsWhatThePrinterSaidBefore)
{
    const std::string probe = stand_in::Mib("5.6.1.0");
    ExpectEachMannerKeepsWhatThePrinterSaidBefore({
        {"no name advances", {{"getnext", ".", "loop Loop"}}, false, "Partial Success"},
        {"the bindings of the message before", {{"getnext", ".", "replay"}}, false, "Partial Success"},
        {"only the first two bindings", {{"getnext", ".", "first 2"}}, false, "Partial Success"},
        {"a re-ask with half its bindings", {{"getnext", ".", "halve-reask"}}, true, "Partial Success"},
        {"the probe under a name before every table",
         {{"get", probe, "rename " + stand_in::Mib("1.1.1.0")}, {"getnext", stand_in::Mib("1.6.7.3"), "error 2"}},
         false,
         "Failure"},
    });
}

// A row the printer names with a value of another kind than its column
// holds (or none) cannot be read: the list it belongs to is not the
// printer's whole, and replaces nothing.
TEST_F(PaperPage, AGatherAnsweredWithValuesOfTheWrongKindKeepsWhatThePrinterSaidBefore)
{
    const std::string registered = stand_in::Mib("1.6.7.3");
    ExpectEachMannerKeepsWhatThePrinterSaidBefore({
        {"the registered papers' names as numbers", {{"getnext", registered, "retype octet integer"}}, false,
         "Partial Success"},
        {"every text as a number", {{"getnext", ".", "retype octet integer"}}, false, "Partial Success"},
        {"the registered papers' sizes as texts", {{"getnext", registered + ".1.3", "retype integer octet"}}, false,
         "Partial Success"},
        {"every number as a counter", {{"getnext", ".", "retype integer counter"}}, false, "Partial Success"},
        {"every number as a gauge", {{"getnext", ".", "retype integer gauge"}}, false, "Partial Success"},
        {"every value null", {{"getnext", ".", "retype any null"}}, false, "Partial Success"},
    });
}

// A get-next's answer is the first object after the name asked: answers
// past an object the printer showed in the same query (the probe's, or
// another answer's), past a name noSuchName said has no successor, or
// below a row, are error replies.
TEST_F(PaperPage, AGatherAnsweredWithNamesItsOtherAnswersRuleOutKeepsWhatThePrinterSaidBefore)
{
    const std::string registered = stand_in::Mib("1.6.7.3");
    ExpectEachMannerKeepsWhatThePrinterSaidBefore({
        {"the registered papers past the probe's object", {{"getnext", registered, "move 1.3.6.1.6.3.1.1"}}, false,
         "Partial Success"},
        {"every walk past the probe's object", {{"getnext", ".", "move 1.3.6.1.6.3.1.1"}}, false, "Partial Success"},
        {"every walk elsewhere in the printer's objects", {{"getnext", ".", "move " + stand_in::Mib("9.9")}}, false,
         "Partial Success"},
        {"the catalog with the registered papers' rows, those with the tone curves' rows",
         {{"getnext", stand_in::Mib("1.6.7.2"), "move " + registered + ".1.2.1"},
          {"getnext", registered, "move " + stand_in::Mib("1.6.16.1.1.2.1")}},
         false,
         "Partial Success"},
        {"each name as asked and .0", {{"getnext", ".", "below Below"}}, false, "Partial Success"},
        {"the trays' first column ended, their later columns answered",
         {{"getnext", stand_in::Mib("5.6.2.1.11"), "error 2 1"}},
         false,
         "Partial Success"},
    });
}

// noSuchName ends every request of its message from the name it names on:
// an agent that answers every get-next so costs a gather no more messages
// than one that answers them.
TEST_F(PaperPage, NoSuchNameToEveryGetNextCostsAGatherNoMoreMessagesThanAnswers)
{
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        const auto getNexts = [&page] {
            stand_in::ForgetSnmpRequests();
            Gather(page);
            const std::vector<std::string> requests = stand_in::SnmpRequests();
            return std::count_if(requests.begin(), requests.end(),
                                 [](const std::string& line) { return line.rfind("getnext ", 0) == 0; });
        };
        Serve(PrinterObjects(true, true, true));
        const auto answered = getNexts();
        ASSERT_EQ(Result(page), "Success");
        Serve(PrinterObjects(true, true, true).Answer("getnext", ".", "error 2 1"));
        const auto ended = getNexts();
        EXPECT_GT(answered, 0);
        EXPECT_LE(ended, answered);
        // An agent that names the last of the requests without a successor
        // (as snmpd does) ends them all in two trips of each message.
        Serve(PrinterObjects(true, true, true).Answer("getnext", ".", "error 2 last"));
        const auto endedLast = getNexts();
        EXPECT_LE(endedLast, 30) << "a healthy gather sends " << answered;
    };
    RunDialog(run);
}

// The printer is there after the gather: the Forms page shown next asks it
// for its stored forms.
void ExpectTheNextPageShownAsksThePrinter(MainDialog& dialog)
{
    EXPECT_TRUE(HostManager::IsHostAvailable("127.0.0.1"));
    stand_in::WriteFile("requests.log", "");
    ClickSection(dialog, "MAIN_BTN_FORMS");
    EXPECT_NE(stand_in::ReadFile(stand_in::Dir() + "/web/requests.log").find("get_archive_jobs.cgi"),
              std::string::npos)
        << "the Forms page asks for the printer's stored forms";
}

// A message that is no response but carries the id of the request it
// comes before is no reply: a gather whose every reply follows one reads
// the printer's answers, and the printer is there for the next query: the
// next page shown asks it.
TEST_F(PaperPage, AStrayMessageBeforeEveryReplyCostsAGatherNothing)
{
    Serve(PrinterObjects(true, true, true).Answer("any", ".", "stray get"));
    DialogRun run = Run();
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        Gather(page);
        EXPECT_EQ(Result(page), "Success");
        EXPECT_EQ(StoredPaperNames(), (std::vector<std::string>{"Largest", "Smallest"}));
        ExpectTheNextPageShownAsksThePrinter(dialog);
    };
    RunDialog(run);
}

// One datagram lost on the way, or a first answer that comes only with
// its message's retry, costs a gather nothing but the retry, wherever in
// the gather's wait its walk starts: the printer's lists are read whole
// and stored, the gather is a success, and the printer is there for the
// next page shown.
TEST_F(PaperPage, AMessageLostOnceCostsAGatherOnlyItsRetry)
{
    // A catalog of 60 papers: its names and its columns walk in several
    // messages each.
    stand_in::Objects printer = PrinterObjects(true, false, true);
    for (int row = 1; row <= 60; ++row)
        printer.Text(Catalog(2, row), "Paper " + std::to_string(row)).Int(Catalog(1, row), row).Int(Catalog(3, row), 1);
    const std::string names = stand_in::Mib("1.6.7.2.1.2");
    const std::string columns = stand_in::Mib("1.6.7.2.1.1");
    const auto messagesUnder = [](const std::string& prefix) {
        const std::vector<std::string> requests = stand_in::SnmpRequests();
        return std::count_if(requests.begin(), requests.end(), [&](const std::string& line) {
            return line.rfind("getnext " + prefix + ".", 0) == 0;
        });
    };
    DialogRun run = Run();
    run.action = [&](MainDialog& dialog, Base4Panels& page) {
        Serve(printer);
        stand_in::ForgetSnmpRequests();
        const Gathered whole = GatherAndLook(page);
        ASSERT_EQ(whole.result, "Success");
        ASSERT_EQ(whole.storedPapers, (std::vector<std::string>{"Largest", "Smallest"}));
        ASSERT_EQ(whole.names.size(), 60u);
        const long nameMessages = messagesUnder(names);
        const long columnMessages = messagesUnder(columns);
        ASSERT_GE(nameMessages, 3);
        ASSERT_GE(columnMessages, 3);

        // How the printer answers (the first rule that matches a request
        // applies), and how many messages of each walk are asked again.
        // Where the names walk is slow or loses a message, or every answer
        // is late, the columns walk starts with less than eight seconds of
        // the wait left.
        using Rules = std::vector<std::array<std::string, 3>>;
        const struct {
            Rules rules;
            long namesAgain;
            long columnsAgain;
        } cases[] = {
            {{{"getnext", columns, "lose 1"}}, 0, 1},
            {{{"getnext", columns, "lose " + std::to_string(columnMessages / 2 + 1)}}, 0, 1},
            {{{"getnext", columns, "lose " + std::to_string(columnMessages)}}, 0, 1},
            {{{"getnext", columns, "late 1"}}, 0, 1},
            {{{"getnext", names, "lose 1"}}, 1, 0},
            {{{"getnext", names, "lose " + std::to_string(nameMessages)}}, 1, 0},
            {{{"getnext", names, "late " + std::to_string(nameMessages)}}, 1, 0},
            {{{"getnext", names, "delay 2.5"}, {"getnext", columns, "lose 1"}}, 0, 1},
            {{{"getnext", names, "lose 1"}, {"getnext", columns, "lose 1"}}, 1, 1},
            {{{"getnext", names, "lose 1"}, {"any", ".", "delay 0.5"}}, 1, 0},
            {{{"getnext", columns, "lose 1"}, {"any", ".", "delay 0.45"}}, 0, 1},
        };
        for (const auto& c : cases) {
            std::string trace;
            for (const auto& rule : c.rules)
                trace += (rule[1] == names ? "names " : rule[1] == columns ? "columns " : "every answer ") + rule[2] + "; ";
            SCOPED_TRACE(trace);
            // Nothing of the gather before is left to be taken for this one's.
            GetConfig()->DeleteEntry("LastPaperNames");
            ::unlink(CustomPaperFile().c_str());
            App().ReloadPaperList();
            stand_in::Objects answering(printer);
            for (const auto& rule : c.rules)
                answering.Answer(rule[0], rule[1], rule[2]);
            Serve(answering);
            stand_in::ForgetSnmpRequests();
            const Gathered seen = GatherAndLook(page);
            EXPECT_EQ(messagesUnder(names), nameMessages + c.namesAgain) << "the names walk's messages asked";
            EXPECT_EQ(messagesUnder(columns), columnMessages + c.columnsAgain) << "the columns walk's messages asked";
            EXPECT_EQ(seen.result, "Success");
            EXPECT_EQ(seen.storedPapers, whole.storedPapers);
            EXPECT_EQ(seen.lastPaperNames, whole.lastPaperNames);
            EXPECT_EQ(seen.names, whole.names);
            EXPECT_EQ(seen.trays, whole.trays);
            ExpectTheNextPageShownAsksThePrinter(dialog);
            ClickSection(dialog, "MAIN_BTN_PAPER");
        }
    };
    RunDialog(run);
}

// A tray table answered with an error status gives no tray, but the
// printer answered: the gather goes on to its catalog and its registered
// papers, which are stored.
TEST_F(PaperPage, AGatherWhoseTrayWalksErrStoresThePrintersPapersAndSaysPartialSuccess)
{
    for (const char* manner : {"error 5", "error 4"}) {
        SCOPED_TRACE(manner);
        ::unlink(CustomPaperFile().c_str());
        App().ReloadPaperList();
        Serve(PrinterObjects(true, true, true).Answer("getnext", stand_in::Mib("5.6.2"), manner));
        DialogRun run = Run();
        run.action = [](MainDialog&, Base4Panels& page) {
            const wxString tray1Size = Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel();
            Gather(page);
            EXPECT_EQ(Result(page), "Partial Success");
            EXPECT_EQ(Label(page, "PAPER_LBL_RESULT")->GetForegroundColour(), kOrange);
            EXPECT_EQ(StoredPaperNames(), (std::vector<std::string>{"Largest", "Smallest"}));
            EXPECT_EQ(Rows(List(page, "PAPER_LIST_PAPERNAMES"), 1).count("Recycled"), 1u);
            EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel(), tray1Size);
            EXPECT_TRUE(HostManager::IsHostAvailable("127.0.0.1"));
        };
        RunDialog(run);
    }
}

// A printer's agent that shows nothing after the tray table answers
// noSuchName to the message whose request runs past the table's end: the
// other trays' requests of that message are asked again, and every tray
// shows what the printer holds.
TEST_F(PaperPage, TheTraysComeWholeFromAnAgentThatShowsNothingAfterThem)
{
    // No kit word either: it lies after the tray table.
    stand_in::Objects o = PrinterObjects(true, false, false);
    Serve(o.Erase(stand_in::Mib("9.1.0")).Erase(stand_in::Mib("5.6.4.1.3.1")));
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        stand_in::ForgetSnmpRequests();
        Gather(page);
        // snmpd names, of the requests without a successor, the last of
        // its message: the second walk's end in two trips, then its
        // values; the first walk's message is answered at once.
        const std::vector<std::string> requests = stand_in::SnmpRequests();
        const std::string trays = "getnext " + stand_in::Mib("5.6.2.1.");
        EXPECT_LE(std::count_if(requests.begin(), requests.end(),
                                [&](const std::string& line) { return line.rfind(trays, 0) == 0; }),
                  4);
        EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel(), "A4");
        EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIANAME")->GetLabel(), "Office White");
        EXPECT_EQ(Label(page, "PAPER_LBL_TRAY2MEDIASIZE")->GetLabel(), "Poster Board");
        EXPECT_EQ(Label(page, "PAPER_LBL_TRAY3MEDIASIZE")->GetLabel(), "Custom");
        EXPECT_EQ(App().GetCoreData().MediaTypeTray1.value, ePDLMediaTypeTray1_Plain);
        // Every walk was answered whole (the printer has no catalog and no
        // papers of its own).
        EXPECT_EQ(Result(page), "Success");
    };
    RunDialog(run);
}

TEST_F(PaperPage, TrayCaptionsAndTheControlsOfTraysThePrinterNames)
{
    Serve(PrinterObjects(true, false, false));
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        Gather(page);
        const struct {
            const char* tray;
            const char* size;
            const char* name;
        } expected[] = {{"TRAY1", "A4", "Office White"},
                        {"TRAY2", "Poster Board", ""},
                        {"TRAY3", "Custom", ""},
                        {"LCT", "Custom", ""},
                        {"MBT", "Custom", ""}};
        for (const auto& e : expected) {
            const wxString stem = wxString("PAPER_LBL_") + e.tray;
            EXPECT_EQ(Label(page, stem + "MEDIASIZE")->GetLabel(), e.size) << e.tray;
            EXPECT_EQ(Label(page, stem + "MEDIANAME")->GetLabel(), e.name) << e.tray;
        }
        auto controls = [&page](const char* tray) {
            const wxString t(tray);
            return std::vector<wxWindow*>{Find<PDVChoice>(&page, "PAPER_CH_" + t + "MEDIATYPE"),
                                          Find<PDVChoice>(&page, "PAPER_CH_" + t + "MEDIAWEIGHT"),
                                          Find<PDVChoice>(&page, "PAPER_CH_" + t + "MEDIACOLOR"),
                                          Find<PDVCheckBox>(&page, "PAPER_CHK_" + t + "MEDIAPREPUNCHED")};
        };
        for (wxWindow* control : controls("TRAY1"))
            EXPECT_FALSE(control->IsEnabled()) << control->GetName();
        for (wxWindow* control : controls("TRAY2"))
            EXPECT_TRUE(control->IsEnabled()) << control->GetName();
        // The printer no longer names Tray 1's paper.
        stand_in::Objects o = PrinterObjects(true, false, false);
        Serve(o.Erase(Tray(18, 1)));
        Gather(page);
        EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIANAME")->GetLabel(), "");
        for (wxWindow* control : controls("TRAY1"))
            EXPECT_TRUE(control->IsEnabled()) << control->GetName();
    };
    RunDialog(run);
}

// A size caption that the printer's own name replaced keeps that name when
// the language changes; the sizes the dialog names follow the language.
TEST_F(PaperPage, TraySizeCaptionsFollowALanguageChangeAndKeepThePrintersNames)
{
    Serve(PrinterObjects(true, false, false));
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        Gather(page);
        // Tray 1 now holds a paper of its own name, Tray 2 takes A4.
        stand_in::Objects o = PrinterObjects(true, false, false);
        o.Int(Tray(8, 1), 1).Text(Tray(19, 1), "Banner").Int(Tray(8, 2), 0x0104).Erase(Tray(19, 2));
        Serve(o);
        Gather(page);
        PrinterDriverApp& app = App();
        const unsigned a4 = sPDLPageSize.choices[ePDLPageSize_A4].textId;
        for (unsigned language : {2u, 0u}) {
            app.SetLanguageValue(language);
            app.ReapplyLocalizedItems();
            EXPECT_EQ(Label(page, "PAPER_LBL_TRAY1MEDIASIZE")->GetLabel().utf8_string(), "Banner") << language;
            EXPECT_EQ(Label(page, "PAPER_LBL_TRAY2MEDIASIZE")->GetLabel(), app.GetLocalizedString(a4)) << language;
            EXPECT_EQ(Label(page, "PAPER_LBL_TRAY3MEDIASIZE")->GetLabel(), app.GetLocalizedString(518)) << language;
        }
        EXPECT_EQ(Label(page, "PAPER_LBL_TRAY3MEDIASIZE")->GetLabel(), "Custom");
    };
    RunDialog(run);
}

TEST_F(PaperPage, ThePrintersPapersWithinTheLimitsAndBothLists)
{
    Serve(PrinterObjects(true, true, true));
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        Gather(page);
        const auto sizes = Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0);
        EXPECT_EQ(sizes.count("Smallest"), 1u);
        EXPECT_EQ(sizes.count("Largest"), 1u);
        EXPECT_EQ(sizes.count("Too Narrow"), 0u);
        EXPECT_EQ(sizes.count("Too High"), 0u);
        const std::map<std::string, std::string> a4{
            {"Name", "A4"}, {"W (cm)", "21"}, {"H (cm)", "29.7"}, {"W (In)", "8.27"}, {"H (In)", "11.69"}, {"Origin", ""}};
        const std::map<std::string, std::string> letter{{"Name", "Letter"},  {"W (cm)", "21.59"}, {"H (cm)", "27.94"},
                                                         {"W (In)", "8.5"},  {"H (In)", "11"},    {"Origin", ""}};
        EXPECT_EQ(sizes.at("A4"), a4);
        EXPECT_EQ(sizes.at("Letter"), letter);
        EXPECT_EQ(sizes.at("Largest").at("Origin"), "Printer");
        EXPECT_EQ(sizes.at("Largest").at("W (cm)"), "31.4");

        // The printer's papers are in the user's list, the others not.
        EXPECT_EQ(StoredPaperNames(), (std::vector<std::string>{"Largest", "Smallest"}));

        const auto catalog = Rows(List(page, "PAPER_LIST_PAPERNAMES"), 1);
        const std::map<std::string, std::string> glossy{
            {"Number", "7"},          {"Paper Name", "Glossy 200"}, {"Paper Type", "Fine"},
            {"Paper Weight", "106-130 g/m2"}, {"Paper Color", "Yellow"}, {"Pre-Punched", "On"}, {"Show", ""}};
        EXPECT_EQ(catalog.at("Glossy 200"), glossy);
        EXPECT_EQ(catalog.at("Recycled").at("Pre-Punched"), "Off");
    };
    RunDialog(run);
}

TEST_F(PaperPage, CatalogValuesWithoutAChoiceAndNamelessEntries)
{
    // The catalog as a stored list holds it: type 6, weight 12 and colour 7
    // have no choice; an entry without a name is no paper.
    std::list<PaperCatalogEntry>& catalog = App().GetPaperNames();
    catalog.clear();
    auto entry = [](const char* name, uint32_t type, uint32_t weight, uint32_t colour) {
        PaperCatalogEntry e{};
        std::strcpy(reinterpret_cast<char*>(e.bytes + 2), name);
        std::memcpy(e.bytes + 130, &type, 4);
        std::memcpy(e.bytes + 134, &weight, 4);
        std::memcpy(e.bytes + 138, &colour, 4);
        return e;
    };
    catalog.push_back(entry("Odd", 6, 12, 7));
    catalog.push_back(entry("", 1, 1, 1));
    catalog.push_back(entry("Plain", 1, 4, 1));
    DialogRun run = Run(nullptr);
    run.action = [](MainDialog&, Base4Panels& page) {
        auto* list = List(page, "PAPER_LIST_PAPERNAMES");
        // The page refills on a change of the weight unit.
        App().SetWeightUnit(App().GetWeightUnit());
        App().DispatchFeatureChanges({{&App().WeightUnitField()}});
        ASSERT_EQ(list->GetRowCount(), 2);
        const auto rows = Rows(list, 1);
        EXPECT_EQ(rows.at("Odd").at("Paper Type"), "No Setting");
        EXPECT_EQ(rows.at("Odd").at("Paper Weight"), "No Setting");
        EXPECT_EQ(rows.at("Odd").at("Paper Color"), "No Setting");
        EXPECT_EQ(rows.at("Plain").at("Paper Weight"), "72-80 g/m2");
    };
    RunDialog(run);
    App().GetPaperNames().clear();
}

TEST_F(PaperPage, ShowHidesANameFromThePaperNameChoices)
{
    Serve(PrinterObjects(true, true, false));
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        Gather(page);
        auto* list = List(page, "PAPER_LIST_PAPERNAMES");
        int row = -1;
        for (int r = 0; r < list->GetRowCount(); ++r)
            if (list->GetCellText(r, 1) == "Recycled")
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_TRUE(list->GetCellFlag(row, 6));
        list->ClickCell(row, 6);
        EXPECT_FALSE(list->GetCellFlag(row, 6));
        bool hidden = false;
        for (const PaperCatalogEntry& entry : App().GetPaperNames())
            if (std::strcmp(reinterpret_cast<const char*>(entry.bytes + 2), "Recycled") == 0)
                hidden = entry.bytes[146] != 0;
        EXPECT_TRUE(hidden);
    };
    RunDialog(run);
}

TEST_F(PaperPage, WeightUnitChangesDoNotPileUpLocalizedTexts)
{
    DialogRun run = Run(nullptr);
    run.action = [](MainDialog&, Base4Panels& page) {
        const unsigned unit = App().GetWeightUnit();
        const size_t before = App().LocalizedItems().size();
        for (int i = 0; i < 20; ++i)
            App().SetWeightUnit(static_cast<unsigned char>(i % 2 == 0 ? (unit == 0 ? 1 : 0) : unit));
        EXPECT_EQ(App().LocalizedItems().size(), before);
        // The texts still follow the unit.
        auto* weight = Find<PDVChoice>(&page, "PAPER_CH_TRAY1MEDIAWEIGHT");
        const wxString shown = weight->GetString(1);
        App().SetWeightUnit(static_cast<unsigned char>(unit == 0 ? 1 : 0));
        EXPECT_NE(weight->GetString(1), shown);
        App().SetWeightUnit(static_cast<unsigned char>(unit));
        EXPECT_EQ(weight->GetString(1), shown);
    };
    RunDialog(run);
}

TEST_F(PaperPage, WithTheInchUnitTheInchColumnsComeFirst)
{
    DialogRun run = Run(nullptr);
    run.action = [](MainDialog& dialog, Base4Panels& shown) {
        const unsigned unit = App().GetMeasureUnit();
        App().SetMeasureUnitValue(1);
        // A page of its own, built while the unit is inch.
        auto* page = new PaperPanel;
        ASSERT_TRUE(wxXmlResource::Get()->LoadPanel(page, shown.GetParent(), "PaperFrame"));
        page->Hide();
        page->SetMainDialog(&dialog);
        page->Initialize(&App());
        EXPECT_EQ(Titles(List(*page, "PAPER_LIST_PAPERSIZES")),
                  (std::vector<std::string>{"Name", "W (In)", "H (In)", "W (cm)", "H (cm)", "Origin"}));
        page->Destroy();
        App().SetMeasureUnitValue(static_cast<unsigned char>(unit));
        EXPECT_EQ(Titles(List(shown, "PAPER_LIST_PAPERSIZES")),
                  (std::vector<std::string>{"Name", "W (cm)", "H (cm)", "W (In)", "H (In)", "Origin"}));
    };
    RunDialog(run);
}

// Runs action on the custom paper dialog once it is shown (the main
// dialog's own modal loop runs meanwhile).
void WhenCustomPaperDialogShown(std::function<void(PaperExtensionsDialog&)> action)
{
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [poll, action](int left) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<PaperExtensionsDialog*>(window);
            if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen()) {
                action(*dialog);
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
                *poll = nullptr;
                return;
            }
        }
        if (left <= 0) {
            *poll = nullptr;
            return;
        }
        wxTheApp->CallAfter([poll, left] {
            wxMilliSleep(5);
            if (*poll)
                (*poll)(left - 1);
        });
    };
    wxTheApp->CallAfter([poll] { (*poll)(2000); });
}

TEST_F(PaperPage, AddCustomSizeStoresANewNameAndRefusesATakenOne)
{
    DialogRun run = Run(nullptr);
    run.action = [](MainDialog&, Base4Panels& page) {
        auto* add = Find<wxButton>(&page, "PAPER_BTN_ADDCUSTOMSIZE");
        for (const char* name : {"Banner", "Banner"}) {
            WhenCustomPaperDialogShown([name, add](PaperExtensionsDialog& dialog) {
                EXPECT_FALSE(add->IsEnabled()) << "one dialog at a time";
                Find<PDVTextCtrl>(&dialog, "CUSTOMPAPER_TXT_PAPERNAME")->SetValue(name);
                Find<PDVSpinCtrl>(&dialog, "CUSTOMPAPER_SPIN_WIDTH")->SetValue(1500000, true);
                Find<PDVSpinCtrl>(&dialog, "CUSTOMPAPER_SPIN_HEIGHT")->SetValue(2000000, true);
                Press(dialog.FindWindow(wxID_OK));
            });
            Press(add);
            EXPECT_TRUE(add->IsEnabled());
        }
        std::list<PDPageSizeData> stored;
        ReadCustomPaperSizes(stored);
        ASSERT_EQ(stored.size(), 1u) << "the second dialog refused the name";
        EXPECT_STREQ(stored.front().name, "Banner");
        EXPECT_EQ(stored.front().width, 300000u);
        EXPECT_EQ(stored.front().height, 400000u);
        const auto sizes = Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0);
        EXPECT_EQ(sizes.at("Banner").at("Origin"), "PC");
    };
    RunDialog(run);
}

// With the shipped PPD in the print session, the sizes list showed a row
// with an empty name and 0 / 0 / 0 / 0 for the PPD's custom page size.
TEST_F(PaperPage, WithTheShippedPPDEverySizeRowHasANameAndASize)
{
    const std::string ppd = std::string(LUMORA_SOURCE_DIR) + "/resources/ppd/lumora_PRO_480.ppd";
    int ppdSizes = 0;
    std::ifstream file(ppd);
    for (std::string line; std::getline(file, line);)
        ppdSizes += line.compare(0, 10, "*PageSize ") == 0 ? 1 : 0;
    ASSERT_GT(ppdSizes, 30);
    DialogRun run = Run(nullptr);
    run.ppd = ppd.c_str();
    run.action = [&](MainDialog&, Base4Panels& page) {
        PDVListCtrlEx* sizes = List(page, "PAPER_LIST_PAPERSIZES");
        ASSERT_NE(sizes, nullptr);
        int standard = 0;
        for (int row = 0; row < sizes->GetRowCount(); ++row) {
            const std::string name = sizes->GetCellText(row, 0).utf8_string();
            EXPECT_FALSE(name.empty()) << "row " << row << " has no name";
            for (int column = 1; column < sizes->GetColumnCount(); ++column) {
                const wxString title = sizes->Model().Column(column)->title;
                const wxString text = sizes->GetCellText(row, column);
                const bool length = title.StartsWith("W (") || title.StartsWith("H (");
                EXPECT_TRUE(!length || (!text.empty() && text != "0")) << name << ": " << title << " " << text;
                standard += title == "Origin" && text.empty() ? 1 : 0;
            }
        }
        EXPECT_EQ(standard, ppdSizes) << "a row for each of the PPD's sizes";
    };
    RunDialog(run);
    // The tests after this one find the application as a session without a
    // PPD leaves it.
    TestPrintSession plain("lumora PRO 480");
    App().SetPrintSession(*plain.get());
    App().ReloadPaperList();
}

// Whether the busy cursor showed between Start and Stop, watched from a
// thread of its own: the dialog's thread is held in the wait meanwhile.
class BusyCursorWatch {
public:
    void Start()
    {
        stop_ = false;
        seen_ = false;
        thread_ = std::thread([this] {
            while (!stop_) {
                seen_ = seen_ || wxIsBusy();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    bool Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return seen_;
    }
    ~BusyCursorWatch() { Stop(); }

private:
    std::atomic<bool> stop_{true};
    std::atomic<bool> seen_{false};
    std::thread thread_;
};

// A list that another program holds locked, that cannot be read or cannot
// be written stores nothing: the custom paper dialog stays open and says
// so, and OK stores the paper once the list can take it.
TEST_F(PaperPage, AddCustomSizeSaysSoInTheDialogWhenTheListCannotBeStored)
{
    const std::string file = CustomPaperFile();
    const std::string folder = file.substr(0, file.rfind('/'));
    struct Obstacle {
        const char* what;
        std::function<void()> put;
        std::function<void()> remove;
    };
    int lockFd = -1;
    BusyCursorWatch busy;
    const Obstacle obstacles[] = {
        {"locked by another program",
         [&] {
             ::mkdir((folder.substr(0, folder.rfind('/'))).c_str(), 0700);
             ::mkdir(folder.c_str(), 0700);
             lockFd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
             busy.Start();
         },
         [&] {
             // The dialog waited about 10 s for the list with nothing else
             // moving on the screen.
             EXPECT_TRUE(busy.Stop()) << "the busy cursor shows while the dialog waits for the list";
             ::close(lockFd);
         }},
        {"unreadable", [&] { std::ofstream(file) << "not a list"; }, [&] { ::unlink(file.c_str()); }},
        {"unwritable", [&] { ::mkdir(file.c_str(), 0700); }, [&] { ::rmdir(file.c_str()); }},
    };
    // One Add against the obstacle; shot: where the refusing dialog is
    // photographed (none: empty).
    const auto addWith = [&](const Obstacle& obstacle, const std::string& shot) {
        SCOPED_TRACE(obstacle.what);
        ::unlink(file.c_str());
        App().ReloadPaperList();
        DialogRun run = Run(nullptr);
        run.action = [&](MainDialog&, Base4Panels& page) {
            const std::string name = std::string("Poster ") + obstacle.what;
            WhenCustomPaperDialogShown([&](PaperExtensionsDialog& dialog) {
                auto* caption = Find<wxStaticText>(&dialog, "CUSTOMPAPER_LBL_NOTSTORED");
                ASSERT_NE(caption, nullptr);
                EXPECT_FALSE(caption->IsShown());
                Find<PDVTextCtrl>(&dialog, "CUSTOMPAPER_TXT_PAPERNAME")->SetValue(name);
                obstacle.put();
                Press(dialog.FindWindow(wxID_OK));
                EXPECT_TRUE(dialog.IsModal()) << "the dialog stays";
                EXPECT_TRUE(caption->IsShown());
                wxString said = caption->GetLabel();
                said.Replace("\n", " ");  // wrapped to the dialog's width
                EXPECT_EQ(said, App().GetLocalizedString(835));
                if (!shot.empty()) {
                    PumpEvents(50);
                    EXPECT_TRUE(CaptureWindow(&dialog, shot));
                }
                obstacle.remove();
                Press(dialog.FindWindow(wxID_OK));
                EXPECT_FALSE(dialog.IsModal()) << "stored once the list can take it";
            });
            Press(Find<wxButton>(&page, "PAPER_BTN_ADDCUSTOMSIZE"));
            std::list<PDPageSizeData> stored;
            ReadCustomPaperSizes(stored);
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored.front().name, name);
            EXPECT_EQ(Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0).count(name), 1u);
        };
        RunDialog(run);
    };
    for (const Obstacle& obstacle : obstacles)
        addWith(obstacle, "");
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        addWith(obstacles[1], dir + "/custom-paper-not-stored-" + language.code + ".png");
    });
}

// The user's list of three papers, there but unreadable (as another
// user's file of mode 0600 is) or no property list: Add Custom Size…
// closed as if all went well and the file then held "ReadOnly" alone, and
// a gather replaced it by the printer's papers. The dialog now stays open
// with text 835, the gather leaves the list alone and, the printer's
// papers not stored, says "Partial Success"; the file is as it was, to the
// byte.
TEST_F(PaperPage, AListOfThreePapersThatCannotBeReadIsNeverReplaced)
{
    const std::string file = CustomPaperFile();
    const std::string folder = file.substr(0, file.rfind('/'));
    std::string three = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const char* name : {"Poster", "Banner", "Card"})
        three += std::string("<key>") + name + "</key><dict><key>name</key><string>" + name +
                 "</string><key>width</key><real>500</real><key>height</key><real>700</real></dict>\n";
    three += "</dict>\n</plist>\n";
    const struct {
        const char* what;
        std::string bytes;
        bool unreadable;
    } lists[] = {{"unreadable", three, true}, {"no property list", three.substr(0, three.size() / 2), false}};
    Serve(PrinterObjects(true, true, true));
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        ASSERT_TRUE(lumora_test::WriteFile(file, list.bytes));
        App().ReloadPaperList();
        DialogRun run = Run();
        run.action = [&](MainDialog&, Base4Panels& page) {
            std::unique_ptr<lumora_test::UnreadableFile> unreadable;
            if (list.unreadable) {
                unreadable = std::make_unique<lumora_test::UnreadableFile>(file);
                ASSERT_TRUE(unreadable->IsUnreadable());
            }
            bool refused = false;
            WhenCustomPaperDialogShown([&](PaperExtensionsDialog& dialog) {
                Find<PDVTextCtrl>(&dialog, "CUSTOMPAPER_TXT_PAPERNAME")->SetValue("ReadOnly");
                Press(dialog.FindWindow(wxID_OK));
                auto* caption = Find<wxStaticText>(&dialog, "CUSTOMPAPER_LBL_NOTSTORED");
                wxString said = caption->GetLabel();
                said.Replace("\n", " ");
                refused = dialog.IsModal() && caption->IsShown() && said == App().GetLocalizedString(835);
            });
            Press(Find<wxButton>(&page, "PAPER_BTN_ADDCUSTOMSIZE"));
            EXPECT_TRUE(refused) << "the dialog stays open and says the paper was not stored";
            Gather(page);
            EXPECT_EQ(Result(page), "Partial Success") << "the printer's papers were not stored";
            EXPECT_EQ(Label(page, "PAPER_LBL_RESULT")->GetForegroundColour(), kOrange);
            EXPECT_EQ(Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0).count("ReadOnly"), 0u);
        };
        RunDialog(run);
        EXPECT_EQ(lumora_test::ReadFile(file), list.bytes) << "the list is as it was, to the byte";
    }
}

// The printer's papers named with U+FFFE or U+FFFF (EF BF BE, EF BF BF)
// were written as they came, and every XML reader then refused the user's
// whole list. Those characters are dropped; a name of nothing else, or of
// blanks alone, is not stored.
TEST_F(PaperPage, AGatherOfNamesXmlForbidsLeavesTheListReadable)
{
    stand_in::Objects o = PrinterObjects(true, true, false);
    const struct {
        const char* name;
        long width, height;
    } papers[] = {{"Smallest\xEF\xBF\xBE", 100000, 140000},
                  {"\xEF\xBF\xBFLar\xEF\xBF\xBEgest", 314000, 460000},
                  {"\xEF\xBF\xBE\xEF\xBF\xBF", 200000, 300000},
                  {" \xE3\x80\x80\xEF\xBF\xBF ", 200000, 300000}};
    for (int row = 1; row <= 4; ++row) {
        const auto& paper = papers[row - 1];
        o.Text(EnginePaper(2, row), paper.name).Int(EnginePaper(3, row), paper.height).Int(EnginePaper(4, row), paper.width);
    }
    Serve(o);
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        Gather(page);
        std::vector<std::string> shown;
        for (const auto& [name, cells] : Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0))
            if (cells.at("Origin") == "Printer")
                shown.push_back(name);
        EXPECT_EQ(shown, (std::vector<std::string>{"Largest", "Smallest"}));
    };
    RunDialog(run);
    EXPECT_EQ(lumora_test::PlistReaderComplaint(CustomPaperFile()), "");
    std::list<PDPageSizeData> stored;
    ReadCustomPaperSizes(stored);
    std::vector<std::string> names;
    for (const PDPageSizeData& paper : stored)
        names.push_back(paper.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Smallest", "Largest"}));
}

// What the printer names in its trays: Tray 1's paper (its size A4), Tray
// 2's custom size (without a name "Custom") and its paper, and one name for
// the custom size and the paper of each of Tray 3, the large capacity tray
// and the bypass tray (none: A4 and no paper). Every name given is longer
// than its caption, or none is (cut). With widest, the trays name no paper
// and report the sizes whose texts are the widest of most languages
// instead: Tray 1 Japanese postcard, Tray 2 Statement wide, Tray 3 Letter
// tab, the large capacity tray A4 and the bypass tray a custom size.
struct TrayNames {
    const char* what;
    std::string paper1, size2, paper2, others;
    bool cut;
    const char* shot;  // the screenshot's name (none: null)
    bool widest = false;
};

stand_in::Objects TrayObjects(const TrayNames& names)
{
    stand_in::Objects o = PrinterObjects(false, false, false);
    if (names.widest) {
        o.Int(Tray(8, 1), 0x0E03).Int(Tray(8, 2), 0x2618).Int(Tray(8, 3), 0x460F).Int(Tray(8, 4), 0x0104);
        o.Int(Tray(8, 5), 1);
        return o;
    }
    o.Int(Tray(8, 1), 0x0104).Int(Tray(8, 2), 1);
    if (!names.paper1.empty())
        o.Text(Tray(18, 1), names.paper1);
    if (!names.size2.empty())
        o.Text(Tray(19, 2), names.size2);
    if (!names.paper2.empty())
        o.Text(Tray(18, 2), names.paper2);
    for (int row = 3; row <= 5; ++row) {
        if (names.others.empty())
            o.Int(Tray(8, row), 0x0104);
        else
            o.Int(Tray(8, row), 1).Text(Tray(19, row), names.others).Text(Tray(18, row), names.others);
    }
    return o;
}

// One of a tray's captions: what it is to show, and whether that is a name
// of the printer's.
struct TrayText {
    wxString text;
    bool printers;
};

// The size and paper captions of the tray (kTrays' index) in the dialog's
// language now.
std::pair<TrayText, TrayText> TrayTexts(const TrayNames& names, int tray)
{
    const auto size = [](ePDLPageSize size) {
        return TrayText{App().GetLocalizedString(sPDLPageSize.choices[size].textId), false};
    };
    const TrayText custom{App().GetLocalizedString(518), false};
    const auto printer = [](const std::string& name) { return TrayText{wxString::FromUTF8(name), !name.empty()}; };
    if (names.widest) {
        const TrayText sizes[] = {size(ePDLPageSize_Postcard), size(ePDLPageSize_ZVStatementW),
                                  size(ePDLPageSize_ZVLetterTab), size(ePDLPageSize_A4), custom};
        return {sizes[tray], printer("")};
    }
    switch (tray) {
    case 0:
        return {size(ePDLPageSize_A4), printer(names.paper1)};
    case 1:
        return {names.size2.empty() ? custom : printer(names.size2), printer(names.paper2)};
    default:
        return {names.others.empty() ? size(ePDLPageSize_A4) : printer(names.others), printer(names.others)};
    }
}

int TextWidth(wxWindow* window, const wxString& text)
{
    int width = 0, height = 0;
    window->GetTextExtent(text, &width, &height);
    return width;
}

// The caption shows the text whole and has no tooltip where it fits, or
// else the longest start of it that fits with an ellipsis after it, and
// the whole text in its tooltip; true when it is cut.
bool ExpectShown(wxStaticText* caption, const wxString& text)
{
    const wxString shown = caption->GetLabelText();
    const wxString tip = caption->GetToolTipText();
    // The width the page gives it (the caption of a hidden row is not laid
    // out).
    const int room = caption->GetMinSize().x;
    SCOPED_TRACE(caption->GetName().utf8_string() + " shows \"" + shown.utf8_string() + "\" in " +
                 std::to_string(room) + " px");
    if (TextWidth(caption, text) <= room) {
        EXPECT_EQ(shown, text);
        EXPECT_EQ(tip, "") << "a text that fits has no tooltip";
        return false;
    }
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    wxString start;
    EXPECT_TRUE(shown.EndsWith(ellipsis, &start)) << "cut with an ellipsis at its end";
    EXPECT_FALSE(start.empty());
    EXPECT_TRUE(text.StartsWith(start)) << "a start of \"" << text.utf8_string() << "\"";
    EXPECT_EQ(tip, text) << "the whole text in the tooltip";
    EXPECT_LE(TextWidth(caption, shown), room) << "the cut text fits";
    // (A longer start that ends in spaces shows as the same start.)
    wxString longer = start;
    for (size_t length = start.length() + 1; longer == start && length <= text.length(); ++length)
        longer = wxString(text.Left(length)).Trim(true);
    EXPECT_GT(TextWidth(caption, longer + ellipsis), room)
        << "\"" << (longer + ellipsis).utf8_string() << "\" would fit as well";
    return true;
}

void ExpectTrayCaptionsShow(wxWindow& page, const TrayNames& names)
{
    for (int tray = 0; tray < 5; ++tray) {
        const auto [size, paper] = TrayTexts(names, tray);
        const wxString stem = wxString("PAPER_LBL_") + kTrays[tray];
        for (const auto& [column, text] : {std::pair{"MEDIASIZE", size}, std::pair{"MEDIANAME", paper}}) {
            const bool cut = ExpectShown(Label(page, stem + column), text.text);
            if (text.printers) {
                EXPECT_EQ(cut, names.cut) << (stem + column) << ": the printer's names are all cut, or none is";
            }
        }
    }
}

// The width the page's sizers ask with the captions of one column (size
// or name) of every tray more pixels wider than they are; the captions
// keep their widths.
int PageNeedWithColumnWider(wxWindow& page, const char* column, int more)
{
    std::vector<std::pair<wxStaticText*, wxSize>> kept;
    for (const char* tray : kTrays) {
        wxStaticText* caption = Label(page, wxString("PAPER_LBL_") + tray + column);
        kept.emplace_back(caption, caption->GetMinSize());
        caption->SetMinSize(caption->GetMinSize() + wxSize(more, 0));
    }
    // The group box's best size is cached; the captions are its children.
    kept.front().first->InvalidateBestSize();
    const int need = page.GetSizer()->CalcMin().x;
    for (const auto& [caption, size] : kept)
        caption->SetMinSize(size);
    kept.front().first->InvalidateBestSize();
    return need;
}

// Every paper size the dialog names (the page-size choice's texts and
// "Custom") in its language fits each size and name caption whole unless
// the page needs their width to stay within the largest page the dialog
// may show (its room): then the name captions give theirs up first, and a
// column whose captions are too narrow for a size is one a pixel more of
// which would make the page wider, and wider than the room. The captions of
// a column share one width. With sizesWhole the size captions have room
// for every paper size.
void ExpectRoomForEveryPaperSize(wxWindow& page, MainDialog& dialog, bool sizesWhole)
{
    std::vector<unsigned> ids{518};
    for (uint32_t choice = 0; choice < sPDLPageSize.count; ++choice)
        ids.push_back(sPDLPageSize.choices[choice].textId);
    const int room = dialog.LargestPageWidth();
    for (const char* column : {"MEDIASIZE", "MEDIANAME"}) {
        wxStaticText* first = Label(page, wxString("PAPER_LBL_TRAY1") + column);
        const int width = first->GetSize().x;
        for (const char* tray : kTrays)
            if (wxStaticText* caption = Label(page, wxString("PAPER_LBL_") + tray + column); caption->IsShown()) {
                EXPECT_EQ(caption->GetSize().x, width) << tray << column << " is as wide as its column's others";
            }
        int widest = 0;
        wxString widestText;
        for (unsigned id : ids) {
            const wxString text = App().GetLocalizedString(id);
            if (TextWidth(first, text) > widest) {
                widest = TextWidth(first, text);
                widestText = text;
            }
        }
        const bool sizes = std::string(column) == "MEDIASIZE";
        EXPECT_TRUE(widest <= width || !sizes || !sizesWhole)
            << "the size captions are " << width << " px wide, too narrow for \"" << widestText.utf8_string()
            << "\" (" << widest << " px)";
        if (widest <= width)
            continue;
        const int need = PageNeedWithColumnWider(page, column, 0);
        const int wider = PageNeedWithColumnWider(page, column, 1);
        EXPECT_TRUE(wider > need && wider > room)
            << "the " << column << " captions are cut further than the page needs: " << width
            << " px, too narrow for \"" << widestText.utf8_string() << "\" (" << widest
            << " px), and a pixel more of them makes the page " << wider << " px wide (" << need << " px now, "
            << room << " px at most)";
        if (sizes) {
            const int names = Label(page, "PAPER_LBL_TRAY1MEDIANAME")->GetSize().x;
            const int header = Label(page, "PAPER_LBL_MEDIANAME")->GetSize().x;
            EXPECT_LE(names, header) << "the paper sizes are cut (" << width << " px) while the printer's names keep "
                                     << names << " px, more than their header's " << header << " px";
        }
    }
}

// Each column's header stands over its captions and is no wider than they
// are: a caption narrower than its header would cut its text in a column
// that the header holds wider anyway.
void ExpectHeadersOverTheirCaptions(wxWindow& page)
{
    for (const char* column : {"MEDIASIZE", "MEDIANAME"}) {
        wxStaticText* header = Label(page, wxString("PAPER_LBL_") + column);
        wxStaticText* caption = Label(page, wxString("PAPER_LBL_TRAY1") + column);
        EXPECT_EQ(GetPositionIn(header, &page).x, GetPositionIn(caption, &page).x)
            << header->GetName() << " stands over its column";
        EXPECT_GE(caption->GetSize().x, header->GetSize().x)
            << caption->GetName() << " is narrower than its header \"" << header->GetLabelText().utf8_string()
            << "\"";
    }
}

// Where each control of the page lies in it and its size, in the order of
// the page's windows; the result caption, which a gather fills, left out.
std::vector<std::string> PlacesOnPage(wxWindow& page)
{
    std::vector<std::string> places;
    const std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* w : parent->GetChildren()) {
            if (w->IsTopLevel() || !w->IsShown() || w->GetName() == "PAPER_LBL_RESULT")
                continue;
            const wxPoint at = GetPositionIn(w, &page);
            places.push_back(wxString::Format("%s at %d,%d %dx%d", w->GetName(), at.x, at.y, w->GetSize().x,
                                              w->GetSize().y)
                                 .utf8_string());
            // A list's own parts follow its rows.
            if (dynamic_cast<PDVListCtrlEx*>(w) == nullptr)
                walk(w);
        }
    };
    walk(&page);
    return places;
}

// The places that differ, one a line.
std::string Moves(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::string moves;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string was = i < before.size() ? before[i] : "(none)";
        const std::string is = i < after.size() ? after[i] : "(none)";
        if (was != is)
            moves += was + " -> " + is + "\n";
    }
    return moves;
}

// The screenshot names of the languages the dialog speaks, by its language
// value.
const char* const kLanguageShotCodes[] = {"en", "ja", "de", "language-3", "it",
                                          "language-5", "language-6", "language-7", "language-8"};

// The trays' size and name captions are of a fixed size, wide enough for
// every paper size the dialog names in its language where the screen has
// room for that, the printer's names giving up width first: on a 1024 x 768
// screen (its own test entry), whatever the printer names, every control of
// the page lies within the dialog and shows its text whole or, longer than
// its caption, cut with an ellipsis and whole in the caption's tooltip. A
// gather moves nothing on the page, and neither do the names of a gather
// before (the rows follow one another in one dialog); a change of language
// sizes the captions for its texts and keeps the printer's names, cut again
// to them.
//
// In every language at the desktop's default font; with
// LUMORA_CAPTIONS_FONT_POINTS=11 (an entry whose session font is of 11
// points), with the widest sizes gathered, in German, whose page that font
// narrows to the screen, and Spanish, whose headers above the rows alone
// are wider than the screen has room for (as the Italian ones are): there
// the test asks only that the captions gave up all they may and no more
// (the README's limitation).
TEST_F(PaperPage, TheTraysCaptionsKeepTheirSizeWhateverThePrinterNames)
{
    std::string bytes127;
    while (bytes127.size() < 127)
        bytes127 += "Heavyweight Gloss Poster Board ";
    bytes127.resize(127);
    const TrayNames rows[] = {
        {"40 characters", "Premium Recycled Office White 90 g/m2 XL", "Poster Board 330 x 488 mm extra wide one",
         "Coated Gloss Heavyweight Poster Board 2", "", true, "paper-trays-40-characters"},
        {"127 bytes", bytes127, bytes127, bytes127, bytes127, true, "paper-trays-127-bytes"},
        {"the widest sizes", "", "", "", "", false, "paper-trays-widest-sizes", true},
        {"Japanese names", "再生紙 ホワイト 厚口 90 g/m2 特大サイズ", "",
         "コート紙 光沢 厚手 ポスターボード 第二版 高級仕上げ 両面印刷対応 業務用 大判 特厚口紙用",
         "ポスターボード 330 x 488 mm 特別広幅", true, "paper-trays-japanese-names"},
    };
    const wxSize screenSize = wxGetClientDisplayRect().GetSize();
    ASSERT_EQ(screenSize, wxSize(1024, 768)) << "a screen of 1024 x 768 (LUMORA_XVFB_SCREEN)";
    struct Pass {
        unsigned language;
        bool fits;        // the page fits the screen
        bool sizesWhole;  // and shows every paper size whole
    };
    std::vector<Pass> passes;
    std::vector<const TrayNames*> gathers;
    std::string shotSuffix;
    if (const char* points = std::getenv("LUMORA_CAPTIONS_FONT_POINTS")) {
        ASSERT_STREQ(points, "11") << "the cases below are those of 11 points";
        ASSERT_EQ(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize(), 11)
            << "the session's font (its gtk-3.0/settings.ini)";
        passes = {{2, true, true}, {5, false, false}};
        gathers = {&rows[2]};
        shotSuffix = std::string("-") + points + "pt";
    } else {
        for (unsigned id = 0; id < std::size(kLanguageShotCodes); ++id)
            passes.push_back({id, true, true});
        for (const TrayNames& names : rows)
            gathers.push_back(&names);
    }
    const std::string dir = PageShotsDir();
    // The rows run forward in one language and backward in the next, so
    // that a language's first gather is the last one served.
    const TrayNames* served = nullptr;
    for (const Pass& language : passes) {
        const char* const code = kLanguageShotCodes[language.language];
        App().SetLanguageValue(language.language);
        App().ReapplyLocalizedItems();
        HostManager::ResetHostCacheForTesting();
        DialogRun run = Run();
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            PumpEvents(50);
            const auto check = [&](const std::string& where) {
                ExpectHeadersOverTheirCaptions(page);
                ExpectRoomForEveryPaperSize(page, dialog, language.sizesWhole);
                if (!language.fits) {
                    EXPECT_GT(PageNeedWithColumnWider(page, "MEDIASIZE", 0), dialog.LargestPageWidth())
                        << where << ": the page fits the screen now (the README says it does not)";
                    return;
                }
                std::vector<std::string> faults;
                CheckShownPage(dialog, where, faults, screenSize);
                EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first:\n" << FirstFaults(faults);
            };
            check(std::string(code) + ", before a gather");
            const std::vector<std::string> before = PlacesOnPage(page);
            std::vector<const TrayNames*> order = gathers;
            if (order.front() != served && order.back() == served)
                std::reverse(order.begin(), order.end());
            for (const TrayNames* names : order) {
                SCOPED_TRACE(std::string(code) + ", " + names->what);
                if (names != served)
                    Serve(TrayObjects(*names));
                served = names;
                Gather(page);
                ASSERT_NE(Result(page), "Failure");
                check(std::string(code) + ", " + names->what);
                EXPECT_EQ(Moves(before, PlacesOnPage(page)), "") << "the gather moved these";
                ExpectTrayCaptionsShow(page, *names);
                if (names->shot != nullptr) {
                    PumpEvents(150);
                    const std::string file = dir + "/" + names->shot + shotSuffix + "-" + code + ".png";
                    EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
                }
            }
            if (!shotSuffix.empty())
                return;
            // The printer's names stay in the other languages, cut again to
            // the captions sized for their texts.
            for (unsigned other : {0u, 2u, 1u, (language.language + 4) % 9}) {
                if (other == language.language)
                    continue;
                SCOPED_TRACE(std::string(code) + ", then language " + std::to_string(other));
                App().SetLanguageValue(other);
                App().ReapplyLocalizedItems();
                check(std::string(code) + ", then language " + std::to_string(other));
                ExpectTrayCaptionsShow(page, *order.back());
            }
        };
        RunDialog(run);
    }
    App().SetLanguageValue(0);
    App().ReapplyLocalizedItems();
}

TEST_F(PaperPage, ScreenshotsInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        HostManager::ResetHostCacheForTesting();
        Serve(PrinterObjects(true, true, true));
        DialogRun run = Run();
        run.options.largeCapacityTray = 1;
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            PumpEvents(150);
            EXPECT_TRUE(CaptureWindow(&dialog, dir + "/paper-" + language.code + ".png"));
            Gather(page);
            PumpEvents(150);
            EXPECT_TRUE(CaptureWindow(&dialog, dir + "/paper-gathered-" + language.code + ".png"));
            if (language.id == 2) {
                const auto sizes = Rows(List(page, "PAPER_LIST_PAPERSIZES"), 0);
                EXPECT_EQ(sizes.at("Letter").at("B (cm)"), "21,59") << "numbers follow the dialog language";
            }
            WhenCustomPaperDialogShown([&](PaperExtensionsDialog& custom) {
                Find<PDVTextCtrl>(&custom, "CUSTOMPAPER_TXT_PAPERNAME")->SetValue("Poster");
                // 300 x 400 mm, whose size in inches has the most digits.
                Find<PDVSpinCtrl>(&custom, "CUSTOMPAPER_SPIN_WIDTH")->SetValue(1500000, true);
                Find<PDVSpinCtrl>(&custom, "CUSTOMPAPER_SPIN_HEIGHT")->SetValue(2000000, true);
                PumpEvents(150);
                EXPECT_TRUE(CaptureWindow(&custom, dir + "/custom-paper-" + language.code + ".png"));
            });
            Press(Find<wxButton>(&page, "PAPER_BTN_ADDCUSTOMSIZE"));
        };
        RunDialog(run);
    });
}

}  // namespace
