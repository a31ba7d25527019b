// Base64 of a whole settings record, the way the plug-in stores it in the
// print ticket and the filter reads it back.
#include "coding.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 24027 is 3 × 8009, so standard Base64 turns the record into 4 × 8009 = 32036 characters with no
// padding.
constexpr unsigned long kRecordSize = 24027;

// Fills the record from a fixed seed, so every run and both decode benchmarks see the same bytes;
// each byte takes the top 8 bits of the stepped state.
std::vector<unsigned char> MakeRecord() {
    std::vector<unsigned char> record(kRecordSize);
    unsigned state = 0x9E3779B9u;
    for (auto& byte : record) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return record;
}

void BM_Base64EncodeRecord(benchmark::State& state) {
    const std::vector<unsigned char> record = MakeRecord();
    for (auto _ : state) {
        std::string text = PDBase64Encode(record.data(), record.size());
        benchmark::DoNotOptimize(text);
    }
    // The rate counts raw record bytes, not encoded characters, so encode and decode figures
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRecordSize);
}
BENCHMARK(BM_Base64EncodeRecord);

void BM_Base64DecodeRecord(benchmark::State& state) {
    const std::vector<unsigned char> record = MakeRecord();
    const std::string text = PDBase64Encode(record.data(), record.size());
    // The target holds exactly the record, and its size is passed as the decoder's capacity.
    std::vector<unsigned char> target(kRecordSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PDBase64Decode(text, target.data(), kRecordSize));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRecordSize);
}
BENCHMARK(BM_Base64DecodeRecord);

// The ticket's chunks joined with line ends: the cleaning pass runs first.
void BM_Base64DecodeWrappedRecord(benchmark::State& state) {
    const std::vector<unsigned char> record = MakeRecord();
    const std::string text = PDBase64Encode(record.data(), record.size());
    std::string wrapped;
    // Cuts the text into 255-character lines, each ending in CRLF: 32036 characters give 125 full
    // lines and a last one of 161.
    for (size_t at = 0; at < text.size(); at += 255) {
        wrapped += text.substr(at, 255) + "\r\n";
    }
    std::vector<unsigned char> target(kRecordSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PDBase64Decode(wrapped, target.data(), kRecordSize));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRecordSize);
}
BENCHMARK(BM_Base64DecodeWrappedRecord);

}  // namespace
