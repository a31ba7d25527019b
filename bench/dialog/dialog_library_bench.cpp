// The settings dialog library as the print dialog extension drives it:
//
//   BM_FirstShowFromExtern   ShowFromExtern on a freshly started library until
//                            the dialog is shown (the main dialog and its
//                            fifteen pages are built on the way)
//   BM_SecondShowFromExtern  the same when the dialog exists already
//   BM_WholeRecordDispatch   one dispatch of all 154 fields of the record to
//                            one field listener per field and 30 group
//                            listeners of 14 fields each
//
// Needs an X display; without DISPLAY the program runs itself again under a
// private Xvfb (tests/resources/with-xvfb.sh). The library's configuration
// file goes to a temporary home folder.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "CFString.h"
#include "bench-display.h"
#include "PMSession.h"
#include "library-exports.h"
#include "printer-driver-app.h"
#include "record-defaults.h"

namespace {

using Clock = std::chrono::steady_clock;

// A print session whose current printer is named.
PMPrintSession MakeSession()
{
    PMPrintSession session = nullptr;
    PMCreateSession(&session);
    CFStringRef name = CFStringCreateWithCString(nullptr, "lumora PRO 480", kCFStringEncodingUTF8);
    PMPrinter printer = PMPrinterCreate(name, name, nullptr);
    PMSessionSetCurrentPMPrinter(session, printer);
    PMRelease(printer);
    CFRelease(name);
    return session;
}

// Runs ShowFromExtern and returns the seconds until its dialog was shown; the
// dialog is closed with OK right then.
double SecondsUntilShown(PMPrintSession session)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    PDPlatformData platform;
    Clock::time_point shown{};
    struct Poll {
        Clock::time_point* shown;
        void operator()() const
        {
            auto* dialog = dynamic_cast<wxDialog*>(wxTheApp->GetTopWindow());
            if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen()) {
                *shown = Clock::now();
                dialog->EndModal(wxID_OK);
                return;
            }
            wxTheApp->CallAfter(Poll{shown});
        }
    };
    wxTheApp->CallAfter(Poll{&shown});
    const Clock::time_point start = Clock::now();
    ShowFromExtern(&record, &platform, nullptr, nullptr, nullptr, &session);
    return std::chrono::duration<double>(shown - start).count();
}

void BM_FirstShowFromExtern(benchmark::State& state)
{
    PMPrintSession session = MakeSession();
    for (auto _ : state) {
        UninitializeWX();
        InitializeWX();
        state.SetIterationTime(SecondsUntilShown(session));
    }
    PMRelease(session);
}
BENCHMARK(BM_FirstShowFromExtern)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SecondShowFromExtern(benchmark::State& state)
{
    PMPrintSession session = MakeSession();
    SecondsUntilShown(session);
    for (auto _ : state)
        state.SetIterationTime(SecondsUntilShown(session));
    PMRelease(session);
}
BENCHMARK(BM_SecondShowFromExtern)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

class Count : public ControlChangeBase {
public:
    Count* Clone() const override { return new Count; }
};

unsigned long g_calls = 0;
void Listen(wxWindow*, ControlChangeBase*, unsigned, unsigned)
{
    ++g_calls;
}

void BM_WholeRecordDispatch(benchmark::State& state)
{
    PrinterDriverApp* app = GetRunningApp();
    g_calls = 0;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "listeners");
    auto* sink = new wxPanel(frame);
    PDCoreData& record = app->GetCoreData();
    ConstrainedDataList all;
    for (unsigned i = 0; i < kPDFieldCount; ++i) {
        all.push_back(ConstrainedData{PDFieldAt(record, i)});
        app->AddFieldListener(PDFieldAt(record, i), FeatureCallback(sink, &Listen, nullptr, new Count));
    }
    for (int i = 0; i < 30; ++i) {
        FeatureFieldList fields;
        GetPageGeometryFields(record, fields);
        app->AddGroupListener(fields, FeatureCallback(sink, &Listen, nullptr, new Count));
    }
    for (auto _ : state)
        app->DispatchFeatureChanges(all);
    state.counters["calls"] = benchmark::Counter(static_cast<double>(g_calls), benchmark::Counter::kAvgIterations);
    delete frame;
}
BENCHMARK(BM_WholeRecordDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!EnsureDisplay(argc, argv, LUMORA_WITH_XVFB))
        return 1;
    char home[] = "/tmp/lumora-dialog-bench-XXXXXX";
    if (mkdtemp(home) != nullptr)
        setenv("HOME", home, 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    benchmark::Initialize(&argc, argv);
    if (!InitializeWX()) {
        std::fprintf(stderr, "the settings dialog library did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UninitializeWX();
    return 0;
}
