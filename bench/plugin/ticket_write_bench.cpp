// Writing the settings record into a print settings ticket that holds many
// old pieces: the panel removes them one by one before it writes its own,
// so the write must take time proportional to the number of pieces.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CFString.h"
#include "cf-holder.h"
#include "print-dialog-host.h"

namespace {

void SetText(CFMutableDictionaryRef dictionary, const std::string& key, const std::string& value) {
    CFHolder k(CFStringCreateWithCString(nullptr, key.c_str(), kCFStringEncodingUTF8));
    CFHolder v(CFStringCreateWithCString(nullptr, value.c_str(), kCFStringEncodingUTF8));
    CFDictionarySetValue(dictionary, k.Get(), v.Get());
}

// A ticket with the version key and pieces 1 to count, as an earlier writer
// with shorter pieces may have left it.
void FillTicket(CFMutableDictionaryRef ppd, long count) {
    SetText(ppd, "TARVO_PRIVATECOREDATA_VERSION", "254");
    char key[32];
    for (long number = 1; number <= count; ++number) {
        std::snprintf(key, sizeof key, "S_PCD%04ld", number);
        SetText(ppd, key, "AAAA");
    }
}

void BM_WriteTicketOverOldPieces(benchmark::State& state) {
    PrintDialogHostSettings settings;
    settings.ppdPath = LUMORA_BENCH_PPD;
    PrintDialogHost host(settings);
    std::string error;
    if (!host.Load(LUMORA_BENCH_BUNDLE, error) || host.Prologue() != 0 || host.Initialize() != 0) {
        state.SkipWithError(("the extension does not start: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CFDictionaryRemoveAllValues(host.TicketPPD());
        FillTicket(host.TicketPPD(), state.range(0));
        state.ResumeTiming();
        if (host.Sync(false) != 0) {
            state.SkipWithError("Sync failed");
            return;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteTicketOverOldPieces)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
