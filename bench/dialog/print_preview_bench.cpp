// The previews' picture work, without a display: resampling the print
// preview's master (megapixels of result a second), composing a master per
// key, a cache hit, the memory that 20 keys fitted to 25 window sizes hold;
// a cache miss of every preview kind with its pictures decoded afresh, and
// the image-shift composition in its heavier forms.
#include <benchmark/benchmark.h>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "collate-preview.h"
#include "cover-preview.h"
#include "fold-preview.h"
#include "forms-preview.h"
#include "image-operations.h"
#include "ohp-preview.h"
#include "preview-pictures.h"
#include "print-position-preview.h"
#include "preview-cache.h"
#include "print-preview.h"
#include "record-defaults.h"
#include "resource-registration.h"
#include "shifting-preview.h"

namespace {

PDCoreData Record(unsigned char layout, unsigned char nup, unsigned char duplex, unsigned char binding)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.Layout.value = layout;
    record.NUpCount.value = nup;
    record.Duplex.value = duplex;
    record.Binding.value = binding;
    return record;
}

// 20 distinct keys.
PDCoreData KeyRecord(int i)
{
    return Record(0, static_cast<unsigned char>(i % 7), static_cast<unsigned char>((i / 7) % 2),
                  static_cast<unsigned char>(i / 14));
}

// 25 window sizes around the master's (246 x 322) up to about twice it.
wxSize WindowSize(int k)
{
    return wxSize(250 + 10 * k, 330 + 13 * k);
}

size_t ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void BM_RescaleMaster(benchmark::State& state)
{
    const wxImage master = ComposePrintPreview(PrintPreviewKey(Record(2, 0, 1, 0)));
    const int percent = static_cast<int>(state.range(0));
    const int w = master.GetWidth() * percent / 100;
    const int h = master.GetHeight() * percent / 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(RescaleImage(master, w, h));
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(w) * h / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RescaleMaster)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Keys: 0 plain, 1 booklet with duplex, 2 4-up duplex with staples, 3 16-up duplex.
void BM_ComposeMaster(benchmark::State& state)
{
    PDCoreData records[4] = {Record(0, 0, 0, 0), Record(2, 0, 1, 0), Record(0, 2, 1, 2), Record(0, 6, 1, 0)};
    records[2].Staple.value = 4;
    const PrintPreviewKey key(records[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposePrintPreview(key));
}
BENCHMARK(BM_ComposeMaster)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_CacheHit(benchmark::State& state)
{
    const PDCoreData record = Record(0, 2, 1, 0);
    GetPrintPreviewImage(record, wxSize(300, 400));
    const unsigned long before = PrintPreviewCompositions();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrintPreviewImage(record, wxSize(300, 400)));
    if (PrintPreviewCompositions() != before)
        state.SkipWithError("a hit composed");
}
BENCHMARK(BM_CacheHit)->Unit(benchmark::kNanosecond);

// 20 keys x 25 window sizes into a cache without a byte bound and into one
// with the dialog's bound: the bytes of the fitted copies, and the growth of
// the resident set.
void BM_MemoryOf20Keys25Sizes(benchmark::State& state)
{
    const bool bounded = state.range(0) != 0;
    std::vector<wxImage> masters;
    for (int i = 0; i < 20; ++i)
        masters.push_back(ComposePrintPreview(PrintPreviewKey(KeyRecord(i))));
    size_t fitted = 0, resident = 0;
    for (auto _ : state) {
        const size_t before = ResidentBytes();
        FittedPreviewImageCache<PrintPreviewKey> cache(bounded ? kPreviewFittedBytes : SIZE_MAX);
        for (int i = 0; i < 20; ++i) {
            const PrintPreviewKey key(KeyRecord(i));
            cache.Insert(masters[static_cast<size_t>(i)], key, WindowSize(0));
            for (int k = 1; k < 25; ++k)
                cache.Fetch(cache.Find(key), WindowSize(k));
        }
        fitted = cache.FittedBytes();
        resident = ResidentBytes() - before;
    }
    state.counters["fitted_MB"] = static_cast<double>(fitted) / (1 << 20);
    state.counters["resident_growth_MB"] = static_cast<double>(resident) / (1 << 20);
}
BENCHMARK(BM_MemoryOf20Keys25Sizes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One miss of a kind, the embedded pictures decoded afresh (a new loader
// forgets the loaded pictures and empties every cache). Kinds: 0 fold, 1
// collate, 2 print position, 3 forms, 4 cover, 5 transparency, 6 image shift
// (duplex, 16 pages, every arrow), 7 print preview.
PDCoreData MissRecord(int kind)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.Fold.value = 4;
    record.Stitch.value = 1;
    record.Collate.value = 1;
    record.JobForm.Set(7);
    record.FormPrintPattern.value = 1;
    record.JobFormPageCount.Set(3);
    record.FrontCoverTray.value = 1;
    record.FrontCoverPrinted.value = 1;
    record.PIBackCoverTray.value = 1;
    record.OHP.value = 1;
    if (kind == 6 || kind == 7) {
        record.Duplex.value = 1;
        record.NUpCount.value = 6;
    }
    record.ImageShiftType.value = 2;
    record.ShiftFrontBack.value = 1;
    record.HorizontalShift.Set(5000);
    record.VerticalShift.Set(-5000);
    record.HorizontalShiftBack.Set(-5000);
    record.VerticalShiftBack.Set(5000);
    return record;
}

void BM_MissWithDecoding(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const PDCoreData record = MissRecord(kind);
    const wxSize window(300, 400);
    for (auto _ : state) {
        SetPreviewPictureLoader(nullptr);
        switch (kind) {
        case 0: benchmark::DoNotOptimize(GetFoldPreviewImage(record)); break;
        case 1: benchmark::DoNotOptimize(GetCollatePreviewImage(record)); break;
        case 2: benchmark::DoNotOptimize(GetPrintPositionPreviewImage(record, window)); break;
        case 3: benchmark::DoNotOptimize(GetFormsPreviewImage(record)); break;
        case 4: benchmark::DoNotOptimize(GetCoverPreviewImage(record)); break;
        case 5: benchmark::DoNotOptimize(GetOHPPreviewImage(record)); break;
        case 6: benchmark::DoNotOptimize(GetShiftingPreviewImage(record, window)); break;
        default: benchmark::DoNotOptimize(GetPrintPreviewImage(record, window)); break;
        }
    }
}
BENCHMARK(BM_MissWithDecoding)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The image-shift master, pictures loaded: 0 simplex 1 page without arrows;
// duplex with a back shift of its own and all four arrows on 1 (2 pages), 2
// (6 pages, landscape), 3 (9 pages) and 4 (16 pages).
void BM_ShiftingCompose(benchmark::State& state)
{
    static const unsigned char kNup[5] = {0, 1, 3, 5, 6};
    const int shape = static_cast<int>(state.range(0));
    PDCoreData record = MissRecord(6);
    record.NUpCount.value = kNup[shape];
    record.Orientation.value = shape == 2 ? 1 : 0;
    if (shape == 0) {
        record.Duplex.value = 0;
        record.ImageShiftType.value = 0;
    }
    const ShiftingPreviewKey key(record);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeShiftingPreview(key));
}
BENCHMARK(BM_ShiftingCompose)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxImage::AddHandler(new wxPNGHandler);
    wxXmlResource::Get()->AddHandler(new wxImageXmlHandler);
    RegisterResourcesRD();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
