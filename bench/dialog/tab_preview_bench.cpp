// One paint of the tab previews of the Tab settings page on a memory bitmap:
// the position preview of a tab set (5 and 15 tabs, with labels) and the
// preview of one tab with a two-line text.
//
// Needs an X display; without DISPLAY the program runs itself again under a
// private Xvfb (tests/resources/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>
#include <wx/settings.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "bench-display.h"
#include "tab-preview.h"

namespace {

constexpr unsigned long kRecordUnits = 2540;   // the record's tab lengths: 2540 a millimetre

void BM_TabPositionPaint(benchmark::State& state)
{
    const auto positions = static_cast<uint16_t>(state.range(0));
    wxBitmap bitmap(400, 310, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    for (auto _ : state) {
        DrawTabPositionPreview(dc, wxSize(400, 310), font, ePDLPageSize_ZVA4Tab, kRecordUnits, 25400, 25400, 50800,
                               positions, 2, "Space Above", "Tab Height", "Space Below");
    }
}
BENCHMARK(BM_TabPositionPaint)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_TabTextPaint(benchmark::State& state)
{
    wxBitmap bitmap(150, 310, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    const auto orientation = static_cast<unsigned char>(state.range(0));
    for (auto _ : state) {
        DrawTabPreview(dc, wxRect(0, 0, 150, 310), orientation, 1, ePDLPageSize_ZVA4Tab, kRecordUnits, 50800, 0, 1.2,
                       0, 0, 12.0, "ArialMT", "Chapter 1\nIntroduction", kTabPreviewFull);
    }
}
BENCHMARK(BM_TabTextPaint)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    // The same faces as the drawing tests.
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0')
        setenv("FONTCONFIG_FILE", LUMORA_FONTS_CONF, 0);
    if (!EnsureDisplay(argc, argv, LUMORA_WITH_XVFB))
        return 1;
    return RunToolkitBenchmarks(argc, argv);
}
