// Reading the user's custom papers: a list of 40,000 papers must read in
// time proportional to its length (dictionary keys are looked up in
// constant time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "custom-paper-plist.h"
#include "platform-paper.h"

namespace {

// A home folder with a custom papers file of count papers, removed at the
// end.
class PapersHome {
public:
    explicit PapersHome(long count) {
        char pattern[] = "/tmp/lumora-bench.XXXXXX";
        m_home = ::mkdtemp(pattern) != nullptr ? pattern : "";
        ::mkdir((m_home + "/Library").c_str(), 0700);
        ::mkdir((m_home + "/Library/Preferences").c_str(), 0700);
        m_file = m_home + "/Library/Preferences/com.apple.print.custompapers.plist";
        std::ofstream out(m_file);
        WriteCustomPaperPlist(out, count, [](long) {
            return std::make_pair(std::string("595.27559055118104"), std::string("841.88976377952759"));
        });
        ::setenv("HOME", m_home.c_str(), 1);
    }
    ~PapersHome() {
        std::remove(m_file.c_str());
        ::rmdir((m_home + "/Library/Preferences").c_str());
        ::rmdir((m_home + "/Library").c_str());
        ::rmdir(m_home.c_str());
    }

private:
    std::string m_home;
    std::string m_file;
};

void BM_ReadCustomPaperSizes(benchmark::State& state) {
    PapersHome home(state.range(0));
    for (auto _ : state) {
        std::list<PDPageSizeData> papers;
        ReadCustomPaperSizes(papers);
        if (static_cast<long>(papers.size()) != state.range(0)) {
            state.SkipWithError("papers missing");
            break;
        }
        benchmark::DoNotOptimize(papers);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadCustomPaperSizes)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
