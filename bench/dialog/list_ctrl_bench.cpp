// The extended list with 10,000 rows (the pages' lists hold a few hundred):
//
//   BM_ModelSort/kind        the model's stable merge sort by a text (0),
//                            numeric (1) or page-range (2) column, alternating
//                            the direction, carrying 1,000 selected rows
//   BM_LockedRefill          a whole refill of the window inside one update
//                            lock (one scroll-bar setting, one refresh)
//   BM_SortAndRepaint        a sort by the window and the synchronous repaint
//                            that follows
//
// Needs an X display; without DISPLAY the program runs itself again under a
// private Xvfb (tests/resources/with-xvfb.sh).
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "bench-display.h"
#include "list-ctrl-ex.h"

namespace {

constexpr int kRows = 10000;

wxString CellText(std::mt19937& random, int kind)
{
    const unsigned value = random() % 100000;
    if (kind == 1)
        return wxString::Format("%u.%u", value, value % 7);
    if (kind == 2)
        return wxString::Format("%u-%u,%u", value % 9000 + 1, value % 9000 + 5, value % 50 + 1);
    return wxString::Format("paper %05u", value);
}

void BM_ModelSort(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    ListCtrlExModel list;
    list.InsertColumn("name", 0, 100);
    list.SetColumnSort(0, static_cast<uint32_t>(kind), nullptr);
    for (int r = 0; r < kRows; ++r)
        list.SetCellText(list.AppendRow(static_cast<uintptr_t>(r)), 0, CellText(random, kind));
    for (int r = 0; r < kRows; r += 10)
        list.SelectRow(r, 1, false);
    int direction = 0;
    for (auto _ : state) {
        list.SortBy(0, direction);
        direction = 1 - direction;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ModelSort)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

class ListFrame {
public:
    ListFrame()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(500, 400));
        list_ = new PDVListCtrlEx;
        list_->Create(frame_, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
        list_->InsertColumn("Name", 0, 200);
        list_->InsertColumn("Size", 2, 100);
        frame_->Show();
        wxTheApp->Yield();
    }
    ~ListFrame() { frame_->Destroy(); wxTheApp->Yield(); }
    void Fill(std::mt19937& random)
    {
        PDVListCtrlEx::UpdateLocker locker;
        list_->LockUpdates(locker);
        list_->DeleteAllRows();
        for (int r = 0; r < kRows; ++r) {
            const int row = list_->AppendTextRow(CellText(random, 0), static_cast<uintptr_t>(r));
            list_->SetCellText(row, 1, CellText(random, 1));
        }
    }
    PDVListCtrlEx* list() { return list_; }

private:
    wxFrame* frame_;
    PDVListCtrlEx* list_;
};

void BM_LockedRefill(benchmark::State& state)
{
    ListFrame frame;
    std::mt19937 random(11);
    for (auto _ : state)
        frame.Fill(random);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LockedRefill)->Unit(benchmark::kMillisecond);

void BM_SortAndRepaint(benchmark::State& state)
{
    ListFrame frame;
    std::mt19937 random(13);
    frame.Fill(random);
    int direction = 0;
    for (auto _ : state) {
        frame.list()->SortBy(static_cast<int>(state.range(0)), direction);
        frame.list()->Update();
        direction = 1 - direction;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortAndRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    if (!EnsureDisplay(argc, argv, LUMORA_WITH_XVFB))
        return 1;
    setenv("NO_AT_BRIDGE", "1", 0);
    return RunToolkitBenchmarks(argc, argv);
}
