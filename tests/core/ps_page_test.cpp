// The comments, page setup, page trailer and trailer code, byte for byte.
#include "ps-setup.h"

#include <gtest/gtest.h>

#include <string>

#include "job-code-test-support.h"

namespace {

using namespace job_code_test;

TEST(PSPageCode, CommentsCodeIsEmpty)
{
    EXPECT_EQ(PDGetCommentsCode(*DefaultRecord()), "");
    EXPECT_EQ(PDGetCommentsCode(PDCoreData()), "");
}

TEST(PSPageCode, PageSetupOfAnA4PortraitPage)
{
    auto record = DefaultRecord();
    record->PageSize.value = ePDLPageSize_A4;
    record->Orientation.value = ePDLOrientation_Port;
    // Page index 0 is passed; the golden file holds the exact bytes for an A4 portrait record,
    // including the dictionary creation line and the CR LF line ends.
    EXPECT_TRUE(MatchesGolden("page-setup-a4.ps", PDGetBeginPageSetupCode(*record, 0)));
}

TEST(PSPageCode, PageSetupFollowsPageSizeAndOrientationOnly)
{
    auto record = DefaultRecord();
    record->PageSize.value = ePDLPageSize_Custom;
    record->CustomPageSizeWidth.Set(320000);
    record->CustomPageSizeHeight.Set(480000);
    record->Orientation.value = ePDLOrientation_Land;
    // A custom 320 x 480 mm page in landscape, with width and height given in micrometres; this
    // result is the reference that every later call in this test must reproduce byte for byte.
    const std::string code = PDGetBeginPageSetupCode(*record, 0);
    EXPECT_TRUE(MatchesGolden("page-setup-custom-landscape.ps", code));

    // Neither the page nor any other setting changes it.
    EXPECT_EQ(PDGetBeginPageSetupCode(*record, 41), code);
    // Duplex, layout, gutter and tray media are changed together, so a single comparison with page
    // index 7 shows that none of them reaches the page setup block.
    record->Duplex.value = ePDLDuplex_True;
    record->Layout.value = ePDLLayout_2RepeatReverse;
    record->Gutter.Set(1000);
    record->MediaTypeTray1.value = ePDLMediaTypeTray1_Plain;
    EXPECT_EQ(PDGetBeginPageSetupCode(*record, 7), code);
}

TEST(PSPageCode, PageTrailerIsTheSameForEveryPageAndRecord)
{
    auto record = DefaultRecord();
    // Page 1 of the default record is the reference; page 1000, a custom landscape record and a
    // freshly constructed record at page 0 must all give the same bytes.
    const std::string code = PDGetPageTrailerCode(*record, 1);
    EXPECT_TRUE(MatchesGolden("page-trailer.ps", code));
    EXPECT_EQ(PDGetPageTrailerCode(*record, 1000), code);
    record->PageSize.value = ePDLPageSize_Custom;
    record->Orientation.value = ePDLOrientation_Land;
    EXPECT_EQ(PDGetPageTrailerCode(*record, 2), code);
    EXPECT_EQ(PDGetPageTrailerCode(PDCoreData(), 0), code);

    // The marker is the last line, alone on it.
    const std::string last = "\r\n%%TARVOPAGETRAILER%%\r\n";
    // Comparing the suffix checks that the marker ends the block and that CR LF comes right before
    // it, so it stands on a line of its own; the next check pins the exported constant to the same
    // text.
    EXPECT_EQ(code.substr(code.size() - last.size()), last);
    EXPECT_EQ(std::string(kPDPSPageTrailerMarker), "%%TARVOPAGETRAILER%%");
}

TEST(PSPageCode, TrailerIsTheSameForEveryRecordAndLength)
{
    auto record = DefaultRecord();
    // Lengths 12, 0 and 4294967295, the largest 32-bit unsigned value, give the same trailer; so
    // do a changed page size and tab image shift.
    const std::string code = PDGetTrailerCode(*record, 12);
    EXPECT_TRUE(MatchesGolden("trailer.ps", code));
    EXPECT_EQ(PDGetTrailerCode(*record, 0), code);
    record->PageSize.value = ePDLPageSize_Letter;
    record->TabImageShift.value = ePDLTabImageShift_True;
    EXPECT_EQ(PDGetTrailerCode(*record, 4294967295ul), code);
}

TEST(PSPageCode, EveryBlockCreatesTheDictionaryItself)
{
    // The printer may have dropped the dictionary between blocks: each block
    // creates it before its first entry or call.
    auto record = DefaultRecord();
    const std::string create =
        "\r\nuserdict /ZURIDevoveri known not { userdict /ZURIDevoveri 100 dict put } if\r\n";
    for (const std::string& code :
         {PDGetBeginSetupCode(*record), PDGetEndSetupCode(*record), PDGetBeginPageSetupCode(*record, 0),
          PDGetPageTrailerCode(*record, 1), PDGetTrailerCode(*record, 1)}) {
        // Every entry and call line starts with the dictionary name, a space and a slash; the
        // creation line writes the name after the slash, so this finds the first entry, not the
        // creation.
        const size_t first = code.find("ZURIDevoveri /");
        const size_t creation = code.find(create);
        ASSERT_NE(creation, std::string::npos) << code;
        // The creation line must end exactly where the first entry starts, so nothing uses the
        // dictionary before it exists; the second search, from one past the creation, shows it is
        // written only once per block.
        EXPECT_EQ(creation + create.size(), first) << code;
        EXPECT_EQ(code.find(create, creation + 1), std::string::npos) << code;
    }
}

}  // namespace
