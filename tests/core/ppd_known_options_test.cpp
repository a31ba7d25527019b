// The catalogue of PPD options: its entries and their choices, and that it
// covers every pair a record can produce, which is what the printer's PPD
// file has to offer.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "job-code-test-support.h"
#include "ppd-code-private.h"
#include "ppd-code.h"

namespace {

// Fills an empty catalogue, so tests that read the whole catalogue see only what
// PDGetAllKnownPPDOptions adds.
PDKnownPPDOptions Known()
{
    PDKnownPPDOptions options;
    PDGetAllKnownPPDOptions(options);
    return options;
}

// Keeps the catalogue's order and its repeated keywords, so comparing the result with a vector
// checks both the order and the repetition.
std::vector<std::string> Keywords(const PDKnownPPDOptions& options)
{
    std::vector<std::string> keywords;
    for (const auto& entry : options)
        keywords.push_back(entry.first);
    return keywords;
}

// The choices of the first entry of keyword.
std::vector<std::string> Choices(const PDKnownPPDOptions& options, const std::string& keyword)
{
    std::vector<std::string> choices;
    for (const auto& entry : options) {
        if (entry.first != keyword)
            continue;
        for (const auto& pair : entry.second)
            choices.push_back(pair.second);
        // Stops at the first match, so for a keyword repeated per tray, such as ZQMediaType, only
        // the first tray's choices come back; an absent keyword gives an empty vector.
        break;
    }
    return choices;
}

TEST(PPDKnownOptions, EntriesInOrder)
{
    // Starting from a stale "old" entry checks that PDGetAllKnownPPDOptions replaces the
    // catalogue's contents instead of appending to them, since the expected list has no "old".
    PDKnownPPDOptions options{{"old", {}}};
    PDGetAllKnownPPDOptions(options);
    const std::vector<std::string> media = {"ZQMediaType", "ZQMediaWeight", "ZQMediaColor", "ZQMediaPrepunched"};
    std::vector<std::string> expected = {"ZQLayout",    "ZQDuplex",     "ZQImposDir", "ZQCollate",  "ZQOutputOrder",
                                         "ZQBinding",   "ZQRevSide2RR", "ZQNup",      "ZQScaleToFit",
                                         "ZQFullBleed", "ZQStaple",     "ZQPunch",    "ZQFold",     "ZQNto1",
                                         "ZQOffset",    "ZQTargetPaperSize"};
    for (int tray = 0; tray < 6; ++tray)  // Auto, Tray1, Tray2, Tray3, LCT, MBT
        expected.insert(expected.end(), media.begin(), media.end());
    for (const char* keyword :
         {"ZQOHP", "ZQOHPPrinted", "ZQFrontCoverTray", "ZQBackCoverTray", "OutputBin", "Resolution", "ZQScreenFreq",
          "ZQScreenAngle", "ZQScreenDot", "ZQPrintQuality", "ZQImageProcessing", "ZQSmoothing", "ZQUseCIEColor",
          "ZQPrintPosition", "ZQDateStamp", "ZQTandem", "ZQWaitMode", "ZQPIFrontCoverTray", "ZQPIBackCoverTray",
          "ZQFrontCoverPrinted", "ZQBackCoverPrinted", "ZQImageShift"})
        expected.push_back(keyword);
    // 16 keywords, then 4 media keywords for each of 6 trays, then 22 more: 16 + 24 + 22 = 62.
    EXPECT_EQ(options.size(), 62u);
    EXPECT_EQ(Keywords(options), expected);
    // Each pair carries its entry's own keyword as its first element, so a pair can be looked up
    // in a flat set without its entry.
    for (const auto& entry : options)
        for (const auto& pair : entry.second)
            EXPECT_EQ(pair.first, entry.first);
}

TEST(PPDKnownOptions, ChoicesAsTheDescriptorsNameThem)
{
    const PDKnownPPDOptions options = Known();
    // Lists are compared in order and with duplicates, so a repeated name such as "None" twice in
    // ZQWaitMode must appear exactly as often as listed.
    const struct {
        const char* keyword;
        std::vector<std::string> choices;
    } cases[] = {
        {"ZQStaple", {"None", "1Staple(Left)", "1Staple(Right)", "2Staple"}},
        {"ZQFold",
         {"None", "ZFold1", "ZFold2", "Stitch", "Trimming", "MultiLetterFoldIn", "MultiLetterFoldOut",
          "MultiCenterFold", "MultiCenterFoldTrim"}},
        {"ZQWaitMode", {"None", "ProofMode", "Wait", "None"}},
        {"ZQImageShift", {"False", "True", "False"}},
        {"Resolution", {"600dpi"}},
        {"ZQMediaType", {"NoSet", "Plain", "Bond", "Rough", "Interleaved", "User"}},
        {"ZQMediaPrepunched", {"False", "True"}},
        {"OutputBin", {"Auto", "StaplerMain", "StaplerSub"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Choices(options, c.keyword), c.choices) << c.keyword;

    // The target-size list is long, so only its length and its two ends are checked.
    const std::vector<std::string> targets = Choices(options, "ZQTargetPaperSize");
    ASSERT_EQ(targets.size(), 36u);
    EXPECT_EQ(targets.front(), "None");
    EXPECT_EQ(targets.back(), "16K");
}

TEST(PPDKnownOptions, MediaOnceForEveryTray)
{
    const PDKnownPPDOptions options = Known();
    // Number of entries for each keyword; the media keywords are expected 6 times, once per tray.
    std::map<std::string, int> count;
    for (const auto& entry : options)
        ++count[entry.first];
    for (const char* keyword : {"ZQMediaType", "ZQMediaWeight", "ZQMediaColor", "ZQMediaPrepunched"})
        EXPECT_EQ(count[keyword], 6) << keyword;
    for (const auto& entry : options) {
        if (entry.first == "ZQMediaType") {
            // Every ZQMediaType entry, one per tray, must carry the same six choices.
            EXPECT_EQ(entry.second.size(), 6u);
        }
    }
    // PageSize and InputSlot are never in the catalogue; CoverEveryPairOfEveryChoice leaves them
    // out of its check for that reason.
    EXPECT_EQ(count.count("PageSize"), 0u);
    EXPECT_EQ(count.count("InputSlot"), 0u);
    for (const auto& keyword : count) {
        // compare(0, 7, ...) tests the first seven characters, so every keyword outside the
        // ZQMedia family must occur exactly once.
        if (keyword.first.compare(0, 7, "ZQMedia") != 0) {
            EXPECT_EQ(keyword.second, 1) << keyword.first;
        }
    }
}

TEST(PPDKnownOptions, NumericDescriptorsOnlyWithKeywordAndTable)
{
    // A copy of sPDLZoom given a keyword; with a two-value table it yields one entry whose pairs
    // hold each value as decimal text, "100" and "200".
    PDLRange<unsigned long> zoom = sPDLZoom;
    zoom.keyword = "ZQZoom";
    const unsigned long table[] = {100, 200};
    PDKnownPPDOptions options;
    GetAllKnownPPDOptionsRange<tCDZoom>(zoom, options, table, 2);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].first, "ZQZoom");
    EXPECT_EQ(options[0].second, (PDPPDPairs{{"ZQZoom", "100"}, {"ZQZoom", "200"}}));

    PDLRange<long> gutter = sPDLGutter;
    gutter.keyword = "ZQGutter";
    const long signedTable[] = {-2540, 0, 2540};
    // Negative table values are written with their minus sign, and the new entry is appended after
    // the zoom entry.
    GetAllKnownPPDOptionsRange<tCDGutter>(gutter, options, signedTable, 3);
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1].second, (PDPPDPairs{{"ZQGutter", "-2540"}, {"ZQGutter", "0"}, {"ZQGutter", "2540"}}));

    // The member's own one-value table, no keyword, or no table add nothing.
    GetAllKnownPPDOptionsRange<tCDZoom>(zoom, options, kPPDValuesZoom, std::size(kPPDValuesZoom));
    GetAllKnownPPDOptionsRange<tCDZoom>(sPDLZoom, options, table, 2);
    GetAllKnownPPDOptionsRange<tCDZoom>(zoom, options, static_cast<const unsigned long*>(nullptr), 2);
    EXPECT_EQ(options.size(), 2u);
}

TEST(PPDKnownOptions, FeatureWithoutKeywordOrNamesAddsNothing)
{
    PDKnownPPDOptions options;
    GetAllKnownPPDOptionsFeature(sPDLFold, options);    // no keyword
    GetAllKnownPPDOptionsFeature(sPDLJobForm, options);  // no choices
    PDLFeature named = sPDLStitch;
    named.keyword = "ZQStitch";  // a keyword, but no choice has a PPD name
    GetAllKnownPPDOptionsFeature(named, options);
    EXPECT_TRUE(options.empty());
}

// Every pair a record can produce is in the catalogue, apart from the page
// size and the input slot, which the print system's own PPD options carry,
// and the custom output size: the catalogue lists the target sizes that the
// descriptor names, and the custom one has no name there.
TEST(PPDKnownOptions, CoverEveryPairOfEveryChoice)
{
    // Flat set of every (keyword, choice) pair; the same pair from several trays collapses to one.
    std::set<std::pair<std::string, std::string>> known;
    for (const auto& entry : Known())
        for (const auto& pair : entry.second)
            known.insert(pair);

    auto record = job_code_test::DefaultRecord();
    std::set<std::pair<std::string, std::string>> missing;
    // Converts the record as it stands to PPD pairs and collects any pair the catalogue lacks,
    // apart from PageSize and InputSlot; only the label "TargetPaperSize 36" may produce such a
    // pair without failing.
    auto check = [&](const std::string& what) {
        PDPPDPairs pairs;
        PDConvertToPPDCode(*record, pairs);
        for (const auto& pair : pairs) {
            if (pair.first != "PageSize" && pair.first != "InputSlot" && !known.count(pair)) {
                missing.insert(pair);
                EXPECT_EQ(what, "TargetPaperSize 36") << pair.first << "=" << pair.second;
            }
        }
    };
    for (const PDFieldInfo& field : kPDFields) {
        // Only choice fields whose descriptor is a feature are swept; other fields keep their
        // default values.
        if (field.kind != PDFieldKind::Choice || field.descriptorKind != PDFieldInfo::Feature)
            continue;
        const PDLFeature& descriptor = *static_cast<const PDLFeature*>(field.descriptor);
        // field.offset indexes the record's raw bytes, so the choice value is written directly;
        // the saved byte is put back so later fields are swept against the defaults.
        unsigned char& byte = PDBytes(*record)[field.offset];
        const unsigned char saved = byte;
        // Tries every value from 0 to count + 1, capped at 255 because the byte cannot hold more;
        // for a descriptor with count 4, the values 0 to 5.
        for (unsigned value = 0; value <= descriptor.count + 1 && value < 256; ++value) {
            byte = static_cast<unsigned char>(value);
            check(std::string(field.name) + " " + std::to_string(value));
        }
        byte = saved;
    }
    // 6 × 2 × 2 × 2 = 24 records cover every joint setting of fold, direction, stitch and trim,
    // since the single-field sweep leaves the other three at their defaults.
    for (unsigned char fold = 0; fold < 6; ++fold)
        for (unsigned char direction = 0; direction < 2; ++direction)
            for (unsigned char stitch = 0; stitch < 2; ++stitch)
                for (unsigned char trim = 0; trim < 2; ++trim) {
                    record->Fold.value = fold;
                    record->FoldDirection.value = direction;
                    record->Stitch.value = stitch;
                    record->Trim.value = trim;
                    check("fold combination");
                }
    // Over all sweeps, the only pair outside the catalogue is the custom target size.
    EXPECT_EQ(missing, (std::set<std::pair<std::string, std::string>>{{"ZQTargetPaperSize", "Custom"}}));
}

}  // namespace
