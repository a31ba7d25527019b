// The dialog with lists far longer than the pages' usual few dozen items (a
// user's custom papers, a printer's stored forms), at 1,000, 2,000, 5,000 and
// 10,000 items; the counter "us/item" is the time per item, which stays flat
// when the cost grows with the list and no faster:
//
//   BM_FillPaperChoice/N       the target paper choice filled from the paper
//                              list, refilled, and painted
//   BM_OpenWithCustomPapers/N  ShowFromExtern until the dialog is shown, with
//                              N papers in the user's custom paper list
//   BM_PageSwitchWithCustomPapers/N  a click on the Layout section's button
//                              until the page (with its two paper choices,
//                              built on the way) is shown and painted
//   BM_FormsPageFirstShown/N   the Forms page's first showing with N stored
//                              forms on the stand-in printer's web server
//                              (run under tests/dialog/device/with-printer.sh;
//                              skipped without it)
//   BM_FormsPageShownAgain/N   its next showing (the list is asked for again)
//
// Needs an X display; without DISPLAY the program runs itself again under a
// private Xvfb (tests/resources/with-xvfb.sh). The library's configuration
// and the custom paper list go to a temporary home folder.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CFString.h"
#include "CFURL.h"
#include "../custom-paper-plist.h"
#include "PMSession.h"
#include "dialog-bench-support.h"
#include "forms-panel.h"
#include "host-manager.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "paper-size-choice.h"
#include "platform-paper.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
#include "widget-utils.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void CountPerItem(benchmark::State& state, double seconds, long items)
{
    state.counters["us/item"] = benchmark::Counter(1e6 * seconds / static_cast<double>(items));
}

void ListSizes(benchmark::internal::Benchmark* bench)
{
    for (long items : {1000, 2000, 5000, 10000})
        bench->Arg(items);
}

// Runs action inside the dialog of the next ShowFromExtern once it is shown
// (with the seconds from the call until then); the dialog ends with OK.
void InsideDialog(PMPrintSession session, const std::function<void(MainDialog&, double)>& action,
                  const char* address = nullptr)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    const Clock::time_point start = Clock::now();
    struct Poll {
        const std::function<void(MainDialog&, double)>* action;
        Clock::time_point start;
        void operator()() const
        {
            auto* dialog = dynamic_cast<MainDialog*>(wxTheApp->GetTopWindow());
            if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen()) {
                (*action)(*dialog, SecondsSince(start));
                dialog->EndModal(wxID_OK);
                return;
            }
            wxTheApp->CallAfter(Poll{action, start});
        }
    };
    wxTheApp->CallAfter(Poll{&action, start});
    ShowFromExtern(&record, nullptr, nullptr, nullptr, address, &session);
}

size_t SectionOf(MainDialog& dialog, const std::function<bool(wxWindow*)>& is)
{
    for (size_t i = 0; i < dialog.GetSections().size(); ++i)
        if (is(dialog.GetSections()[i].page))
            return i;
    return 0;
}

size_t SectionOf(MainDialog& dialog, const char* button)
{
    for (size_t i = 0; i < dialog.GetSections().size(); ++i)
        if (dialog.GetSections()[i].buttonName == button)
            return i;
    return 0;
}

// The path of the user's custom paper list, its folders made.
std::string CustomPapersFile()
{
    char path[4096] = "";
    if (CFURLRef url = CreateCustomPapersPlistPath()) {
        CFStringRef text = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
        CFStringGetCString(text, path, sizeof path, kCFStringEncodingUTF8);
        CFRelease(text);
        CFRelease(url);
    }
    std::string folder = path;
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    return path;
}

// The user's custom paper list with count papers.
void WriteCustomPapers(long count)
{
    std::ofstream out(CustomPapersFile());
    WriteCustomPaperPlist(out, count, [](long i) {
        return std::make_pair(std::to_string(300 + i % 200), std::to_string(500 + i % 300));
    });
}

PDPageSizeData CustomPaper(long i)
{
    PDPageSizeData paper;
    std::memset(&paper, 0, sizeof paper);
    std::snprintf(paper.name, sizeof paper.name, "Paper %ld", i);
    paper.pageSize = ePDLPageSize_Custom;
    paper.width = static_cast<uint32_t>(100000 + i % 200 * 100);
    paper.height = static_cast<uint32_t>(150000 + i % 300 * 100);
    return paper;
}

void BM_FillPaperChoice(benchmark::State& state)
{
    PrinterDriverApp* app = GetRunningApp();
    const std::list<PDPageSizeData> saved = app->PaperList();
    for (long i = 0; i < state.range(0); ++i)
        app->PaperList().push_back(CustomPaper(i));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "papers", wxDefaultPosition, wxSize(500, 300));
    frame->Show();
    wxTheApp->Yield();
    double seconds = 0;
    for (auto _ : state) {
        auto* choice = new PDVTargetPaperSizeChoice;
        choice->Create(frame, wxID_ANY);
        const Clock::time_point start = Clock::now();
        choice->SetFeature(&sPDLTargetPaperSize, app, 0);
        choice->SetSelection(static_cast<int>(choice->GetCount() / 2), false);
        choice->RefillPapers(app, true, true);
        frame->Layout();
        frame->Update();
        wxTheApp->Yield();
        const double took = SecondsSince(start);
        state.SetIterationTime(took);
        seconds += took;
        choice->Destroy();
        wxTheApp->Yield();
    }
    CountPerItem(state, seconds / static_cast<double>(state.iterations()), state.range(0));
    frame->Destroy();
    wxTheApp->Yield();
    app->PaperList() = saved;
}
BENCHMARK(BM_FillPaperChoice)->Apply(ListSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenWithCustomPapers(benchmark::State& state)
{
    WriteCustomPapers(state.range(0));
    PMPrintSession session = MakeSession();
    double seconds = 0;
    size_t papers = 0;
    for (auto _ : state) {
        double took = 0;
        InsideDialog(session, [&](MainDialog&, double shown) {
            took = shown;
            papers = GetRunningApp()->GetPaperList().size();
        });
        state.SetIterationTime(took);
        seconds += took;
    }
    CountPerItem(state, seconds / static_cast<double>(state.iterations()), state.range(0));
    if (papers < static_cast<size_t>(state.range(0)))
        state.SkipWithError("the custom papers were not listed");
    PMRelease(session);
    WriteCustomPapers(0);
}
BENCHMARK(BM_OpenWithCustomPapers)->Apply(ListSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageSwitchWithCustomPapers(benchmark::State& state)
{
    WriteCustomPapers(state.range(0));
    PMPrintSession session = MakeSession();
    double seconds = 0;
    for (auto _ : state) {
        double took = 0;
        InsideDialog(session, [&](MainDialog& dialog, double) {
            took = ShowAndPaint(dialog, SectionOf(dialog, "MAIN_BTN_LAYOUT"));
        });
        state.SetIterationTime(took);
        seconds += took;
    }
    CountPerItem(state, seconds / static_cast<double>(state.iterations()), state.range(0));
    PMRelease(session);
    WriteCustomPapers(0);
}
BENCHMARK(BM_PageSwitchWithCustomPapers)->Apply(ListSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The stand-in printer lists count stored forms; false without one.
bool ListStoredForms(benchmark::State& state, long count)
{
    const char* dir = std::getenv("LUMORA_TEST_PRINTER_DIR");
    const char* snmp = std::getenv("LUMORA_TEST_SNMP_PORT");
    const char* port = std::getenv("LUMORA_TEST_HTTP_PORT");
    if (dir == nullptr || snmp == nullptr || port == nullptr) {
        state.SkipWithError("run under with-printer.sh");
        return false;
    }
    std::ofstream list(std::string(dir) + "/web/list.txt");
    for (long i = 0; i < count; ++i)
        list << 100 + i << "\tForm " << i << "\t" << 1 + i % 9 << "\tA4\n";
    return true;
}

// A freshly started library that asks the stand-in printer.
void RestartAgainstStandIn()
{
    UninitializeWX();
    InitializeWX();
    HostManager::SetPortsForTesting(static_cast<uint16_t>(std::atoi(std::getenv("LUMORA_TEST_SNMP_PORT"))),
                                    static_cast<uint16_t>(std::atoi(std::getenv("LUMORA_TEST_HTTP_PORT"))));
    HostManager::ResetHostCacheForTesting();
}

void FormsPage(benchmark::State& state, bool again)
{
    if (!ListStoredForms(state, state.range(0)))
        return;
    PMPrintSession session = MakeSession();
    double seconds = 0;
    size_t listed = 0;
    for (auto _ : state) {
        RestartAgainstStandIn();
        double took = 0;
        InsideDialog(
            session,
            [&](MainDialog& dialog, double) {
                const size_t forms = SectionOf(dialog, [](wxWindow* page) {
                    return dynamic_cast<FormsPanel*>(page) != nullptr;
                });
                took = ShowAndPaint(dialog, forms);
                if (again) {
                    ShowAndPaint(dialog, 0);
                    took = ShowAndPaint(dialog, forms);
                }
                if (auto* choice = dynamic_cast<wxChoice*>(
                        FindControlByName("FORMS_CH_JOBFORM", dialog.GetSections()[forms].page, nullptr)))
                    listed = choice->GetCount();
            },
            "127.0.0.1");
        state.SetIterationTime(took);
        seconds += took;
    }
    CountPerItem(state, seconds / static_cast<double>(state.iterations()), state.range(0));
    if (listed != static_cast<size_t>(state.range(0)) + 1)
        state.SkipWithError("the stored forms were not listed");
    HostManager::SetPortsForTesting(0, 0);
    PMRelease(session);
}

void BM_FormsPageFirstShown(benchmark::State& state)
{
    FormsPage(state, false);
}
BENCHMARK(BM_FormsPageFirstShown)->Apply(ListSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FormsPageShownAgain(benchmark::State& state)
{
    FormsPage(state, true);
}
BENCHMARK(BM_FormsPageShownAgain)->Apply(ListSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    char home[] = "/tmp/lumora-long-lists-bench-XXXXXX";
    return RunDialogLibraryBenchmarks(argc, argv, home);
}
