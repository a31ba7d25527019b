// The job code the filter writes: the page setup code (once per page of a
// job), the setup code with the sheet sides of a two-up reverse layout cut
// by every chapter page, the end-setup code with a tab per page, and the PPD
// pairs the plug-in stores in every ticket.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>

#include "page-ranges.h"
#include "per-page-lists.h"
#include "ppd-code.h"
#include "ps-setup.h"
#include "record-defaults.h"

namespace {

std::unique_ptr<PDCoreData> Defaults()
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    return record;
}

void BM_PageSetupCode(benchmark::State& state)
{
    auto record = Defaults();
    unsigned long page = 0;
    for (auto _ : state) {
        std::string code = PDGetBeginPageSetupCode(*record, page++);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_PageSetupCode);

void BM_SetupCodeEveryPageAChapter(benchmark::State& state)
{
    auto record = Defaults();
    record->Layout.value = ePDLLayout_2RepeatReverse;
    record->ChapterMode.value = ePDLChapterMode_True;
    unsigned long pos = 0;
    PDWriteRangeToBuffer(std::list<PDPageRange>{PDPageRange(1, kPDLastPage)}, record->ChapterPages.bytes(),
                         tCDChapterPages::kSize, pos);
    for (auto _ : state) {
        std::string code = PDGetBeginSetupCode(*record);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_SetupCodeEveryPageAChapter)->Unit(benchmark::kMillisecond);

void BM_EndSetupCodeWithTabs(benchmark::State& state)
{
    auto record = Defaults();
    record->TabImageShift.value = ePDLTabImageShift_False;
    PDTrayList tabs;
    for (unsigned short page = 1; page <= 200; ++page) {
        PDRangeOf<PDTrayData> entry;
        entry.value.printType = ePDLPPSPrintType_Tab;
        entry.value.tab.SetText("Chapter\r\n" + std::to_string(page));
        entry.pages.push_back(PDPageRange(page, page));
        tabs.push_back(entry);
    }
    PDEncodeFromList(tabs, record->PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize, nullptr);
    for (auto _ : state) {
        std::string code = PDGetEndSetupCode(*record);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_EndSetupCodeWithTabs);

void BM_PPDPairs(benchmark::State& state)
{
    auto record = Defaults();
    PDPPDPairs pairs;
    for (auto _ : state) {
        PDConvertToPPDCode(*record, pairs);
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_PPDPairs);

}  // namespace
