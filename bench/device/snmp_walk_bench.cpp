// The walk of the printer's 256-row paper catalog (names of up to 128
// bytes) with our batched get-next requests, beside snmpwalk -v1 of the
// same column on the same agent. Needs the stand-in printer of the device
// tests (with-printer.sh).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>

#include "host-manager.h"
#include "stand-in-printer.h"

namespace {

// The catalog's name column; its trailing dot lets a row number be appended, rows running from 1
// to kRows.
constexpr const char* kNames = "1.3.6.1.4.1.47211.1.1.1.1.6.7.2.1.2.1.";
constexpr unsigned kRows = 256;

// Each name is "Paper N " padded with 'x' to exactly 128 bytes; "Paper 1 " is 8 bytes, so 120 'x'
// follow.
void PublishCatalog()
{
    stand_in::Objects objects;
    for (unsigned row = 1; row <= kRows; ++row) {
        std::string name = "Paper " + std::to_string(row) + " ";
        name.resize(128, 'x');
        objects.Text(JoinOid(kNames, std::to_string(row)), name);
    }
    objects.Publish();
}

void BM_OurWalk(benchmark::State& state)
{
    // Each request holds the row's identifier, the one of the row before it (index 0 for row 1),
    // and 128, the names' length.
    std::vector<WalkRequest> requests;
    for (unsigned row = 1; row <= kRows; ++row)
        requests.push_back({JoinOid(kNames, std::to_string(row)), JoinOid(kNames, std::to_string(row - 1)), 128});
    for (auto _ : state) {
        std::vector<Vb> results;
        // A failed walk, or any count of results other than kRows, marks the run as an error.
        if (!HostManager::SnmpWalk("127.0.0.1", requests, &results) || results.size() != kRows)
            state.SkipWithError("walk incomplete");
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_OurWalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Snmpwalk(benchmark::State& state)
{
    // The trailing dot is cut off so snmpwalk gets the column itself; -On prints numeric
    // identifiers, -r0 sends no retries, -t2 waits two seconds, and the output is thrown away.
    const std::string command = "snmpwalk -v1 -c public -On -r0 -t2 127.0.0.1:" +
                                stand_in::Env("LUMORA_TEST_SNMP_PORT") + " " +
                                std::string(kNames).substr(0, std::string(kNames).size() - 1) + " > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("snmpwalk failed");
}
BENCHMARK(BM_Snmpwalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInitializerFunction(nullptr);
    wxInitializer toolkit;
    if (!toolkit.IsOk() || stand_in::Dir().empty())
        return 1;
    HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_SNMP_PORT"), 0);
    // Published once before any benchmark, so both walks read the same 256 rows.
    PublishCatalog();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
