// The settings dialog library as the print dialog extension drives it:
//
//   BM_FirstShowFromExtern   ShowFromExtern on a freshly started library until
//                            the dialog is shown (the main dialog and its
//                            fifteen pages are built on the way)
//   BM_SecondShowFromExtern  the same when the dialog exists already
//   BM_WholeRecordDispatch   one dispatch of all 154 fields of the record to
//                            one field listener per field and 30 group
//                            listeners of 14 fields each
//   BM_PageFirstShown/N      a click on section N's button until its page is
//                            shown and painted, the page built on the way
//                            (a freshly started library each time; the
//                            Basic page, shown at every opening, has none)
//   BM_PageShownAgain/N      the same for a page shown before
//   BM_PreviewPictureMemory  the preview caches and the quick-print faces
//                            after the Basic, Layout and Image Shift pages
//                            (and the Finishing and Cover pages and the
//                            Version page's logo) were shown at a series of
//                            dialog sizes, with the largest page picture the
//                            Forms page keeps (the counter "MB"; they must
//                            stay below 64 MB)
//   BM_FormsPageWithPrinter  the Forms page's first showing against the
//                            stand-in printer's web server (run under
//                            tests/dialog/device/with-printer.sh; skipped
//                            without it): the stored forms read and the
//                            choices and the per-page rows filled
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

#include <fstream>
#include <functional>
#include <string>

#include "CFString.h"
#include "about-panel.h"
#include "dialog-bench-support.h"
#include "PMSession.h"
#include "bitmap-button.h"
#include "forms-panel.h"
#include "host-manager.h"
#include "collate-preview.h"
#include "fold-preview.h"
#include "generic-panel.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "preview-provider.h"
#include "print-position-preview.h"
#include "print-preview.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
#include "shifting-preview.h"
#include "widget-utils.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// Runs action inside the dialog of the next ShowFromExtern once it is shown;
// the dialog ends with OK afterwards.
void InsideDialog(PMPrintSession session, const std::function<void(MainDialog&)>& action,
                  const char* address = nullptr)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    struct Poll {
        const std::function<void(MainDialog&)>* action;
        void operator()() const
        {
            auto* dialog = dynamic_cast<MainDialog*>(wxTheApp->GetTopWindow());
            if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen()) {
                (*action)(*dialog);
                dialog->EndModal(wxID_OK);
                return;
            }
            wxTheApp->CallAfter(Poll{action});
        }
    };
    wxTheApp->CallAfter(Poll{&action});
    ShowFromExtern(&record, nullptr, nullptr, nullptr, address, &session);
}

void BM_PageFirstShown(benchmark::State& state)
{
    const auto section = static_cast<size_t>(state.range(0));
    PMPrintSession session = MakeSession();
    for (auto _ : state) {
        UninitializeWX();
        InitializeWX();
        double seconds = 0;
        InsideDialog(session, [&](MainDialog& dialog) { seconds = ShowAndPaint(dialog, section); });
        state.SetIterationTime(seconds);
    }
    PMRelease(session);
}
BENCHMARK(BM_PageFirstShown)->DenseRange(1, 14)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageShownAgain(benchmark::State& state)
{
    const auto section = static_cast<size_t>(state.range(0));
    PMPrintSession session = MakeSession();
    const size_t other = section == 0 ? 1 : 0;
    InsideDialog(session, [&](MainDialog& dialog) { ShowAndPaint(dialog, section); });
    for (auto _ : state) {
        double seconds = 0;
        InsideDialog(session, [&](MainDialog& dialog) {
            ShowAndPaint(dialog, section);
            ShowAndPaint(dialog, other);
            seconds = ShowAndPaint(dialog, section);
        });
        state.SetIterationTime(seconds);
    }
    PMRelease(session);
}
BENCHMARK(BM_PageShownAgain)->DenseRange(0, 14)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The index of the section of the button.
size_t SectionIndex(MainDialog& dialog, const char* button)
{
    const std::vector<MainDialog::Section>& sections = dialog.GetSections();
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i].buttonName == button)
            return i;
    return 0;
}

// Bytes of the pictures the Basic, Layout, Image Shift, Finishing, Cover,
// Forms and Version pages keep.
size_t PreviewPictureBytes(MainDialog& dialog)
{
    size_t bytes = PrintPreviewCache().Bytes();
    bytes += PreviewCacheOf<FittedPreviewImageCache<ShiftingPreviewKey>>().Bytes();
    bytes += PreviewCacheOf<FittedPreviewImageCache<PrintPositionPreviewKey>>().Bytes();
    bytes += PreviewCacheOf<PreviewImageCache<FoldPreviewKey>>().Bytes();
    bytes += PreviewCacheOf<PreviewImageCache<CollatePreviewKey>>().Bytes();
    bytes += PreviewCacheOf<PreviewImageCache<CoverPreviewKey>>().Bytes();
    bytes += PreviewCacheOf<PreviewImageCache<OHPPreviewKey>>().Bytes();
    if (auto* basic = dynamic_cast<GenericPanel*>(dialog.GetSections().at(0).page))
        for (auto preset : {GenericPanel::Simplex, GenericPanel::Duplex, GenericPanel::Booklet})
            if (PDVBitmapButton* button = basic->PresetButton(preset)) {
                // The face and the picture shown, 3 bytes a pixel each.
                const wxBitmap& face = button->GetFace();
                if (face.IsOk())
                    bytes += 2 * 3 * static_cast<size_t>(face.GetWidth()) * static_cast<size_t>(face.GetHeight());
            }
    for (const MainDialog::Section& section : dialog.GetSections())
        if (auto* about = dynamic_cast<AboutPanel*>(section.page)) {
            // The logo widened for the panel, with its alpha channel.
            const wxImage& logo = about->Logo().Scaled();
            if (logo.IsOk())
                bytes += (logo.HasAlpha() ? 4 : 3) * static_cast<size_t>(logo.GetWidth()) *
                         static_cast<size_t>(logo.GetHeight());
        }
    // The Forms page's page picture: counted at the largest it may keep
    // (colour and alpha), whatever this run without a printer holds.
    bytes += 4 * static_cast<size_t>(FormsPanel::kMaxPicturePixels);
    return bytes;
}

void BM_PreviewPictureMemory(benchmark::State& state)
{
    PMPrintSession session = MakeSession();
    const char* const pages[] = {"MAIN_BTN_GENERIC", "MAIN_BTN_LAYOUT", "MAIN_BTN_SHIFTING", "MAIN_BTN_ABOUT",
                                 "MAIN_BTN_FINISHING", "MAIN_BTN_COVER"};
    for (auto _ : state) {
        size_t largest = 0;
        InsideDialog(session, [&](MainDialog& dialog) {
            for (int step = 0; step < 24; ++step) {
                dialog.SetClientSize(wxSize(826 + 37 * step, 650 + 23 * step));
                dialog.Layout();
                for (const char* button : pages)
                    ShowAndPaint(dialog, SectionIndex(dialog, button));
                largest = std::max(largest, PreviewPictureBytes(dialog));
            }
        });
        state.counters["MB"] = static_cast<double>(largest) / (1 << 20);
    }
    PMRelease(session);
}
BENCHMARK(BM_PreviewPictureMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FormsPageWithPrinter(benchmark::State& state)
{
    const char* dir = std::getenv("LUMORA_TEST_PRINTER_DIR");
    const char* port = std::getenv("LUMORA_TEST_HTTP_PORT");
    if (dir == nullptr || port == nullptr) {
        state.SkipWithError("run under with-printer.sh");
        return;
    }
    const std::string web = std::string(dir) + "/web/";
    std::ofstream(web + "list.txt") << "12\tInvoice\t5\tA4\n13\tLetterhead\t1\tLetter\n14\tManual\t25\tA4\n";
    {
        wxImage page(600, 850);
        page.SetRGB(wxRect(0, 0, 600, 850), 230, 230, 250);
        page.SaveFile(web + "bitmap", wxBITMAP_TYPE_PNG);
    }
    std::ofstream(web + "bitmap.type") << "image/png";
    PMPrintSession session = MakeSession();
    size_t section = 0;
    for (auto _ : state) {
        UninitializeWX();
        InitializeWX();
        HostManager::SetPortsForTesting(0, static_cast<uint16_t>(std::atoi(port)));
        double seconds = 0;
        InsideDialog(
            session,
            [&](MainDialog& dialog) {
                for (section = 0; section < dialog.GetSections().size(); ++section)
                    if (dynamic_cast<FormsPanel*>(dialog.GetSections()[section].page) != nullptr)
                        break;
                seconds = ShowAndPaint(dialog, section);
            },
            "127.0.0.1");
        state.SetIterationTime(seconds);
    }
    HostManager::SetPortsForTesting(0, 0);
    PMRelease(session);
}
BENCHMARK(BM_FormsPageWithPrinter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    char home[] = "/tmp/lumora-dialog-bench-XXXXXX";
    return RunDialogLibraryBenchmarks(argc, argv, home);
}
