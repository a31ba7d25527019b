// The tab tree: 42-pixel rows whatever the font, the trunk and branch
// geometry of the rows, the row backgrounds, and a parent of another class
// drawing nothing.
#include <wx/dcmemory.h>

#include <algorithm>

#include "controls-fixture.h"
#include "tab-list-box.h"
#include "tabs-pps-panel.h"

namespace {

// The Tabs page with entries of the test's choosing.
class TestTabsPage : public TabsPPSPanel {
public:
    explicit TestTabsPage(wxWindow* parent) { Create(parent, wxID_ANY); }
    // Appends an entry covering the single page firstPage. Its tabs alternate tabType 0 and 1;
    // insert and pageMode are taken as given.
    TabPageEntry& Add(unsigned short firstPage, unsigned char insert, int tabs, unsigned char pageMode = 0)
    {
        TabPageEntry entry;
        entry.tab.insert = insert;
        entry.tab.pageMode = pageMode;
        for (int i = 0; i < tabs; ++i) {
            PDTabSubData tab;
            tab.tabType = static_cast<unsigned char>(i % 2);
            entry.tabs.push_back(tab);
        }
        entry.pages.push_back(PDPageRange(firstPage, firstPage));
        tabTree_.push_back(entry);
        return tabTree_.back();
    }
};

// Fixed widths passed as numberWidth, previewWidth and previewExtent, so the geometry does not
// depend on fonts.
constexpr int kN = 30;
constexpr int kW = 100;
constexpr int kE = 30;
// 30 + 3 * 70 / 4 with integer division gives 30 + 52 = 82.
constexpr int kB = kN + 3 * (kW - kN) / 4;

// first and last compare the row's entry with the tree's ends by address. The row's rectangle is
// 200 wide at y = row * kRowHeight.
TabRowShapes RowShapes(const TabsPPSPanel& page, int row)
{
    TabRowInput input;
    input.entry = page.GetPageEntryAtRow(row);
    input.tab = page.GetTabEntryAtRow(row);
    input.first = input.entry == &page.GetTabTree().front();
    input.last = input.entry == &page.GetTabTree().back();
    input.numberWidth = kN;
    input.previewWidth = kW;
    input.previewExtent = kE;
    return LayoutTabRow(wxRect(0, row * PDVTabListBox::kRowHeight, 200, PDVTabListBox::kRowHeight), input);
}

// The vertical runs at x over rows [0, rows), joined where they touch.
std::vector<std::pair<int, int>> VerticalRuns(const TabsPPSPanel& page, int rows, int x)
{
    // Keeps only the vertical lines at x, one from each end-ordered pair of y values.
    std::vector<std::pair<int, int>> runs;
    for (int row = 0; row < rows; ++row)
        for (const TabRowShapes::Line& line : RowShapes(page, row).lines)
            if (line.x1 == x && line.x2 == x)
                runs.push_back({std::min(line.y1, line.y2), std::max(line.y1, line.y2)});
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<int, int>> joined;
    // Runs that overlap or touch are joined; [21, 42] and [42, 63] become [21, 63].
    for (const auto& run : runs) {
        if (!joined.empty() && run.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, run.second);
        else
            joined.push_back(run);
    }
    return joined;
}

using TabListBoxTest = ControlsTest;

TEST_F(TabListBoxTest, RowsMapToEntriesAndTabsInDisplayOrder)
{
    auto* page = new TestTabsPage(frame_);
    // Row order follows insert: 0 gives a page row only; 1 gives tab rows, then the page row (rows
    // 1 to 3); 2 gives the page row, then tab rows (rows 4 and 5).
    page->Add(1, 0, 2);   // tabs that are not shown: page row only
    page->Add(5, 1, 2);   // tab, tab, page
    page->Add(9, 2, 1);   // page, tab
    const TabTree& tree = page->GetTabTree();
    const TabPageEntry* second = &*std::next(tree.begin());
    EXPECT_EQ(page->GetTabEntryAtRow(0), &tree.front().tab);
    EXPECT_EQ(page->GetTabEntryAtRow(1), &second->tabs.front());
    EXPECT_EQ(page->GetTabEntryAtRow(2), &second->tabs.back());
    EXPECT_EQ(page->GetTabEntryAtRow(3), &second->tab);
    EXPECT_EQ(page->GetTabEntryAtRow(4), &tree.back().tab);
    EXPECT_EQ(page->GetTabEntryAtRow(5), &tree.back().tabs.front());
    EXPECT_EQ(page->GetPageEntryAtRow(2), second);
    // Six rows in all, so row 6 and row -1 map to nothing.
    EXPECT_EQ(page->GetPageEntryAtRow(6), nullptr);
    EXPECT_EQ(page->GetTabEntryAtRow(-1), nullptr);
}

TEST_F(TabListBoxTest, TrunkRunsFromTheFirstToTheLastPageRowAndBranchesJoinTheirTabs)
{
    TestTabsPage page(frame_);
    page.Add(1, 0, 0);
    page.Add(5, 1, 2);
    page.Add(9, 2, 1);
    const int h = PDVTabListBox::kRowHeight;
    // The entries occupy six rows: page row 0, tab rows 1 and 2, page row 3, page row 4 and tab
    // row 5.
    const auto trunk = VerticalRuns(page, 6, kN);
    ASSERT_EQ(trunk.size(), 1u) << "no gaps";
    // For h = 42 the trunk runs from 21 to 189, the middles of rows 0 and 4.
    EXPECT_EQ(trunk[0], std::make_pair(h / 2, 4 * h + h / 2)) << "middle of the first to middle of the last page row";
    const auto branches = VerticalRuns(page, 6, kB);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[0], std::make_pair(h + h / 2, 3 * h + h / 2)) << "tab 1 down to the page row (tabs before)";
    EXPECT_EQ(branches[1], std::make_pair(4 * h + h / 2, 5 * h + h / 2)) << "page row down to its tab (tabs after)";

    const TabRowShapes tabRow = RowShapes(page, 2);
    EXPECT_TRUE(tabRow.number.empty());
    ASSERT_EQ(tabRow.sheets.size(), 1u);
    EXPECT_FALSE(tabRow.sheets[0].hatched);
    EXPECT_TRUE(tabRow.sheets[0].tab);
    // Row 2 shows the second tab. It sits at x = 100 + 30 = 130, is 30 / 3 = 10 wide, and spans y
    // = 2h + 2 to 2h + 40.
    EXPECT_EQ(tabRow.sheets[0].box, wxRect(kW + kE, 2 * h + 2, kE / 3, 38)) << "the second tab sits at W + E";
    const TabRowShapes pageRow = RowShapes(page, 3);
    EXPECT_EQ(pageRow.number, "5");
    ASSERT_EQ(pageRow.sheets.size(), 1u);
    EXPECT_TRUE(pageRow.sheets[0].hatched);
}

TEST_F(TabListBoxTest, SingleEntryWithoutTabRows)
{
    TestTabsPage page(frame_);
    page.Add(7, 0, 0);
    const TabRowShapes shapes = RowShapes(page, 0);
    EXPECT_EQ(shapes.number, "7");
    // first and last are the same entry, so the row draws only the connector from kN to kW.
    ASSERT_EQ(shapes.lines.size(), 1u) << "one connector, no trunk, no branch";
    EXPECT_EQ(shapes.lines[0].x1, kN);
    EXPECT_EQ(shapes.lines[0].x2, kW);
    ASSERT_EQ(shapes.sheets.size(), 1u);
    EXPECT_TRUE(shapes.sheets[0].hatched);

    // An entry drawn as a sheet without a tab sits between N and B.
    TestTabsPage noTab(frame_);
    // pageMode 1 with insert 2 and one tab.
    noTab.Add(3, 2, 1, 1);
    const TabRowShapes sheet = RowShapes(noTab, 0);
    ASSERT_EQ(sheet.sheets.size(), 1u);
    EXPECT_FALSE(sheet.sheets[0].tab);
    // The tabless sheet is centred between kN and kB: 30 + (52 - 10) / 2 = 51.
    EXPECT_EQ(sheet.sheets[0].box.x, kN + ((3 * (kW - kN) / 4) - kE / 3) / 2);
    EXPECT_EQ(sheet.lines.front().x2, kB) << "the connector reaches the branch when there are tabs";
}

TEST_F(TabListBoxTest, RowsAre42PixelsAndOnlyTheTabsPageFeedsThem)
{
    auto* page = new TestTabsPage(frame_);
    page->Add(1, 1, 2);
    page->Add(4, 0, 0, 1);
    page->Add(12, 2, 1);
    // A 40-point font must not change the rows' height.
    page->SetFont(wxFont(wxFontInfo(40)));
    auto* box = new PDVTabListBox(page, wxID_ANY, wxDefaultPosition, wxSize(200, 300));
    box->SetItemCount(6);
    box->SetSkipRowBackground(true);
    box->SetSelection(3);
    sizer_->Add(page, 1, wxEXPAND);
    ShowFrame();
    for (size_t row = 0; row < 6; ++row)
        EXPECT_EQ(box->OnMeasureItem(row), 42);
    EXPECT_EQ(box->GetItemRect(2).GetHeight(), 42);
    EXPECT_TRUE(CaptureWindow(box, ArtifactDir() + "/tab-list-box.png"));
    wxMemoryDC dc;
    wxBitmap bitmap(50, 50);
    dc.SelectObject(bitmap);
    TabRowInput input;
    // Row 0's input comes back with previewWidth 20 and previewExtent 30 despite the large font.
    EXPECT_TRUE(box->GetRowInput(0, dc, input));
    EXPECT_EQ(input.previewWidth, 20);
    EXPECT_EQ(input.previewExtent, 30);
    // Row 6 equals the item count, and -1 is below the range; both are refused.
    EXPECT_FALSE(box->GetRowInput(6, dc, input));
    EXPECT_FALSE(box->GetRowInput(-1, dc, input));

    // Its parent is the frame, not a Tabs page, so it has no entries to draw.
    auto* stranger = new PDVTabListBox(frame_, wxID_ANY);
    EXPECT_FALSE(stranger->GetRowInput(0, dc, input)) << "another parent draws nothing";
}

TEST_F(TabListBoxTest, RowBackgroundsFollowTheSkipFlag)
{
    auto* page = new TestTabsPage(frame_);
    page->Add(1, 0, 0);
    page->Add(2, 0, 0);
    auto* box = new PDVTabListBox(page, wxID_ANY, wxDefaultPosition, wxSize(200, 200));
    box->SetItemCount(2);
    box->SetSelection(0);
    sizer_->Add(page, 1, wxEXPAND);
    ShowFrame();
    // Draws one row's background over a white 20x20 bitmap and reads the centre pixel.
    const auto paint = [box](size_t row) {
        wxBitmap bitmap(20, 20);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        box->OnDrawBackground(dc, wxRect(0, 0, 20, 20), row);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(10, 10), image.GetGreen(10, 10), image.GetBlue(10, 10));
    };
    EXPECT_EQ(paint(1), wxColour(255, 0, 0)) << "unselected rows are red while tabs are not allowed";
    EXPECT_NE(paint(0), wxColour(255, 0, 0)) << "the selected row has the selection colour";
    box->SetSkipRowBackground(true);
    // With the skip flag set, the unselected row leaves the white underneath untouched.
    EXPECT_EQ(paint(1), *wxWHITE) << "with the flag set an unselected row gets nothing";
}

}  // namespace
