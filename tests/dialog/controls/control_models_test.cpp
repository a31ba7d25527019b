// The smaller models of the controls without a window: text lengths, label
// clicks of the check box, the paper choices' matching and labels, and the
// media description of a catalogued paper.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalog-sync.h"
#include "check-box.h"
#include "paper-model.h"
#include "paper.h"
#include "test-papers.h"
#include "record-defaults.h"
#include "text-model.h"

namespace {

TEST(TextLengthModel, EachLimitKeepsTheOtherInOrder)
{
    // Setting a maximum of 3 and then a minimum of 5 pulls the minimum down to 3. Setting a
    // minimum of 4 and then a maximum of 2 pushes the maximum up to 4. Either way the minimum
    // never exceeds the maximum.
    TextLengthModel lengths;
    lengths.SetMaxLength(3);
    lengths.SetMinLength(5);
    EXPECT_EQ(lengths.MinLength(), 3u) << "a minimum above the maximum becomes the maximum";
    TextLengthModel other;
    other.SetMinLength(4);
    other.SetMaxLength(2);
    EXPECT_EQ(other.MaxLength(), 4u) << "a maximum below the minimum becomes the minimum";
    EXPECT_TRUE(TextLengthModel().Fits(0)) << "an empty field with minimum 0 is valid";
    // With both limits at 4, a length of 5 does not fit and a length of 3 is too short.
    EXPECT_FALSE(other.Fits(5));
    EXPECT_TRUE(other.TooShort(3));
}

// Which label events toggle the box: one toggle per click, also for the
// second click of a double click (its button-up does not toggle again).
TEST(LabelClickFilter, EveryClickTogglesOnce)
{
    using K = LabelClickFilter::Kind;
    struct Case {
        const char* name;
        std::vector<K> events;
        int toggles;
    } cases[] = {
        {"SingleClick", {K::LeftDown, K::LeftUp}, 1},
        {"DoubleClickAsThisToolkitSendsIt", {K::LeftDown, K::LeftUp, K::LeftDown, K::LeftDouble, K::LeftUp}, 2},
        {"DoubleClickEvent", {K::LeftDouble, K::LeftUp}, 1},
        {"TwoSeparateClicks", {K::LeftDown, K::LeftUp, K::LeftDown, K::LeftUp}, 2},
    };
    // Each case starts with a fresh filter because the filter's answer depends on earlier events.
    // The number of true results is the number of toggles.
    for (const Case& c : cases) {
        LabelClickFilter filter;
        int toggles = 0;
        for (K kind : c.events)
            toggles += filter.Take(kind) ? 1 : 0;
        EXPECT_EQ(toggles, c.toggles) << c.name;
    }
}


PDPlatformData CustomPlatform(uint32_t width, uint32_t height)
{
    PDPlatformData platform;
    // Passing "%s" with the buffer size copies the name, cutting it to fit paperName if needed.
    std::snprintf(platform.paperName, sizeof platform.paperName, "%s", "Mine");
    platform.pageSize = ePDLPageSize_Custom;
    platform.customWidth = width;
    platform.customHeight = height;
    return platform;
}

TEST(PaperModel, FindsThePrintDialogsPaperInFivePasses)
{
    const PDPageSizeData a4 = TestPaper("A4", ePDLPageSize_A4, 210000, 297000);
    const PDPageSizeData near1mm = TestPaper("Near", ePDLPageSize_Custom, 151000, 201000);
    const PDPageSizeData near105 = TestPaper("Nearer", ePDLPageSize_Custom, 301050, 401050);
    // Sizes are in thousandths of a millimetre, as A4's 210000 by 297000 shows. The null first
    // entry is never returned in these cases.
    const std::vector<const PDPageSizeData*> entries = {nullptr, &a4, &near1mm, &near105};
    struct Case {
        const char* name;
        PDPlatformData platform;
        int expected;
    } cases[] = {
        {"WithinOneMillimetreInPassFour", CustomPlatform(150000, 200000), 2},
        {"WithinOnePointZeroFiveInPassFive", CustomPlatform(300000, 400000), 3},
        {"TooFarFindsNothing", CustomPlatform(300000, 398000), -1},
    };
    // 150000 by 200000 is 1000 units from "Near", which is within pass four's millimetre. 300000
    // by 400000 is 1050 units from "Nearer" and is found only by pass five. A height of 398000 is
    // 3050 units off, which is beyond both passes.
    for (const Case& c : cases)
        EXPECT_EQ(FindPaperIndex(entries, c.platform), c.expected) << c.name;
    // A size that matches nothing still finds "Nearer" by its name, because pass one compares
    // names.
    PDPlatformData byName = CustomPlatform(1, 1);
    std::snprintf(byName.paperName, sizeof byName.paperName, "%s", "Nearer");
    EXPECT_EQ(FindPaperIndex(entries, byName), 3) << "the name wins in pass one";
}

TEST(PaperModel, SizeLabelsInCentimetresAndInches)
{
    const PDPageSizeData a4 = TestPaper("A4", ePDLPageSize_A4, 210000, 297000);
    // 210000 gives 21.0 cm with one decimal. In inches, 210 / 25.4 gives 8.27 and 297 / 25.4 gives
    // 11.69, with two decimals. The unknown unit index 2 gives an empty label.
    EXPECT_EQ(FormatPaperSizeLabel(a4, 0, "cm"), "21.0x29.7 cm");
    EXPECT_EQ(FormatPaperSizeLabel(a4, 1, "Inch"), "8.27x11.69 Inch");
    EXPECT_EQ(FormatPaperSizeLabel(a4, 2, "x"), "");
}

TEST(PaperModel, ListOrderIsStandardThenPrintersThenUsersPapersByName)
{
    // The sort puts A4 and Letter first, then the paper built with the extra argument 1, then the
    // remaining papers by name. The input is scrambled so that each of these rules shows in the
    // result.
    std::vector<PDPageSizeData> papers = {TestPaper("b user", 35, 1, 1), TestPaper("z printer", 35, 1, 1, 1),
                                          TestPaper("Letter", ePDLPageSize_Letter, 1, 1), TestPaper("a user", 35, 1, 1),
                                          TestPaper("A4", ePDLPageSize_A4, 1, 1)};
    std::sort(papers.begin(), papers.end(), ComparePaperEntries);
    std::vector<std::string> names;
    for (const PDPageSizeData& p : papers)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A4", "Letter", "z printer", "a user", "b user"}));
}

TEST(PaperModel, PaperListsCompareByContent)
{
    std::vector<PDPageSizeData> a = {TestPaper("A4", ePDLPageSize_A4, 210000, 297000)};
    std::vector<PDPageSizeData> b = a;
    EXPECT_TRUE(SamePaperLists(a, b));
    // A change of one unit in width makes the lists differ, and so does an extra entry.
    b[0].width = 210001;
    EXPECT_FALSE(SamePaperLists(a, b));
    b = a;
    b.push_back(a[0]);
    EXPECT_FALSE(SamePaperLists(a, b));
}

TEST(PaperModel, TargetPaperItemFollowsTypeNameAndSize)
{
    PDCoreData record;
    // The record starts from the core defaults, so only the target paper fields set here matter.
    PDGetCoreDefaults(record);
    const PDPageSizeData a4 = TestPaper("A4", ePDLPageSize_A4, 210000, 297000);
    const PDPageSizeData mine = TestPaper("Mine", 35, 100000, 200000);
    const PDPageSizeData other = TestPaper("Other", 35, 100000, 200000);
    const std::vector<const PDPageSizeData*> items = {nullptr, &a4, &mine, &other};

    record.TargetPaperSize.value = 0;
    // A target of 0 picks item 0 whatever item is current. An A4 target picks item 1 when item 0
    // is current, and -1 means the current item already matches.
    EXPECT_EQ(ChooseTargetPaperItem(items, 1, record), 0) << "no target size: the first item";
    record.TargetPaperSize.value = PDPageSizeToTargetPaperSize(ePDLPageSize_A4);
    EXPECT_EQ(ChooseTargetPaperItem(items, 0, record), 1);
    EXPECT_EQ(ChooseTargetPaperItem(items, 1, record), -1) << "an item that fits stays";

    record.TargetPaperSize.value = 36;
    record.CustomTargetPaperSizeWidth.Set(100000);
    record.CustomTargetPaperSizeHeight.Set(200000);
    std::snprintf(record.TargetPaperSizeName.data, sizeof record.TargetPaperSizeName.data, "%s", "Other");
    // "Mine" and "Other" have the same size, so with a stored name, "Other" is chosen over the
    // current "Mine". With the name emptied, the size alone matches the current item, and -1 keeps
    // it.
    EXPECT_EQ(ChooseTargetPaperItem(items, 2, record), 3) << "both names set: the name decides";
    record.TargetPaperSizeName.data[0] = '\0';
    EXPECT_EQ(ChooseTargetPaperItem(items, 2, record), -1) << "no stored name: the size decides";
}

TEST(MediaToolTip, OnlySetAttributesGiveLines)
{
    // The lambdas turn ids into "#id" text and keep ids as they are. The expected text therefore
    // shows the chosen label and value ids, one "label: value" line per set attribute, with lines
    // joined by newlines.
    const auto text = [](unsigned id) { return wxString::Format("#%u", id); };
    const auto sameId = [](unsigned id) { return id; };
    EXPECT_EQ(BuildMediaToolTip(PDMediaData{6, 3, 1, 2}, text, sameId), "#126: #617\n#127: #129");
    EXPECT_EQ(BuildMediaToolTip(PDMediaData{1, 12, 7, 1}, text, sameId), "#116: #118\n#135: #24");
    // kPDMediaNotSet gives no line at all, so the text is empty.
    EXPECT_EQ(BuildMediaToolTip(kPDMediaNotSet, text, sameId), "");
}

TEST(CatalogPaper, ReadsNameMediaAndHiddenFlag)
{
    PaperCatalogEntry entry;
    // Zeroing the entry ends the name string and leaves every other field clear.
    std::memset(&entry, 0, sizeof entry);
    // The entry's bytes hold the name from offset 2, the media data from offset 130 and the hidden
    // flag at offset 146.
    std::strcpy(reinterpret_cast<char*>(entry.bytes + 2), "Glossy 120");
    const PDMediaData media{1, 2, 3, 0};
    std::memcpy(entry.bytes + 130, &media, sizeof media);
    entry.bytes[146] = 1;
    const CatalogPaper paper = ReadCatalogPaper(entry);
    EXPECT_EQ(paper.name, "Glossy 120");
    EXPECT_EQ(paper.media.color, 3u);
    EXPECT_TRUE(paper.hidden);
}

}  // namespace
