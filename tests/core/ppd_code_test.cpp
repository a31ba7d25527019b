// The PPD keyword and choice pairs of a record: the default record's pairs
// in order, the field filter, the special members (page size, target size,
// fold, staple, full bleed), the nearest-value table and the choice lookup.
#include "ppd-code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "job-code-test-support.h"
#include "ppd-code-private.h"

namespace {

using job_code_test::DefaultRecord;

// The choice of keyword in pairs ("<none>" when there is no such pair).
std::string Choice(const PDPPDPairs& pairs, const std::string& keyword)
{
    // Returns the choice of the first pair whose keyword matches, so if a keyword appeared twice
    // the later pair would never be seen.
    for (const auto& pair : pairs)
        if (pair.first == keyword)
            return pair.second;
    return "<none>";
}

// Each call converts the whole record with no filter into a fresh list, so the special members are
// checked exactly as the full conversion builds them.
std::string Choice(const PDCoreData& record, const std::string& keyword)
{
    PDPPDPairs pairs;
    PDConvertToPPDCode(record, pairs);
    return Choice(pairs, keyword);
}

// A lookup result with the name as text ("<null>" for none).
std::pair<std::string, bool> Named(const char* name, bool found)
{
    // A null name becomes "<null>" so that EXPECT_EQ compares the text rather than the pointer,
    // and so that a null result can be printed.
    return std::make_pair(std::string(name != nullptr ? name : "<null>"), found);
}
// Unpacks a lookup result, whose first member is the PPD name and second the found flag.
std::pair<std::string, bool> Named(const PDPPDOption& option) { return Named(option.first, option.second); }

std::string Text(const PDPPDPairs& pairs)
{
    std::string text;
    // One "keyword=choice" line per pair, in list order, so a comparison of the text also checks
    // the order and the count.
    for (const auto& pair : pairs)
        text += pair.first + "=" + pair.second + "\n";
    return text;
}

// ---------------------------------------------------------------- whole record

TEST(PPDPairs, DefaultRecordInAMetricLocale)
{
    // The conversion runs in a separate process with LANG set to a German locale, and the expected
    // list starts with PageSize=A4.
    const std::string text = lumora_test::RunInFreshProcess({{"LANG", "de_DE.UTF-8"}}, [] {
        PDPPDPairs pairs;
        PDConvertToPPDCode(*DefaultRecord(), pairs);
        return Text(pairs);
    });
    // There are 43 pairs and no InputSlot pair, because the default input slot, Auto, has no PPD
    // name.
    EXPECT_EQ(text,
              "PageSize=A4\n"
              "ZQLayout=None\n"
              "ZQDuplex=False\n"
              "ZQImposDir=Forward\n"
              "ZQCollate=Sort\n"
              "ZQOutputOrder=FaceDown\n"
              "ZQBinding=LeftBinding\n"
              "ZQRevSide2RR=Left\n"
              "ZQNup=None\n"
              "ZQScaleToFit=False\n"
              "ZQFullBleed=False\n"
              "ZQStaple=None\n"
              "ZQPunch=None\n"
              "ZQFold=None\n"
              "ZQNto1=None\n"
              "ZQOffset=False\n"
              "ZQTargetPaperSize=None\n"
              "ZQMediaType=NoSet\n"
              "ZQMediaWeight=NoSet\n"
              "ZQMediaColor=NoSet\n"
              "ZQMediaPrepunched=False\n"
              "ZQOHP=None\n"
              "ZQOHPPrinted=False\n"
              "ZQFrontCoverTray=None\n"
              "ZQBackCoverTray=None\n"
              "OutputBin=Auto\n"
              "Resolution=600dpi\n"
              "ZQScreenFreq=100\n"
              "ZQScreenAngle=45\n"
              "ZQScreenDot=Round\n"
              "ZQPrintQuality=Normal\n"
              "ZQImageProcessing=Normal\n"
              "ZQSmoothing=None\n"
              "ZQUseCIEColor=False\n"
              "ZQPrintPosition=Left\n"
              "ZQDateStamp=Off\n"
              "ZQTandem=None\n"
              "ZQWaitMode=None\n"
              "ZQPIFrontCoverTray=None\n"
              "ZQPIBackCoverTray=None\n"
              "ZQFrontCoverPrinted=None\n"
              "ZQBackCoverPrinted=None\n"
              "ZQImageShift=False\n");
}

TEST(PPDPairs, AllFortyFourKeywordsWithATray)
{
    auto record = DefaultRecord();
    // Setting a tray adds the one keyword that the default record leaves out.
    record->InputSlot.value = ePDLInputSlot_Tray1;
    PDPPDPairs pairs;
    PDConvertToPPDCode(*record, pairs);
    // The 43 pairs of the default record plus InputSlot give 44, with InputSlot placed right after
    // PageSize.
    ASSERT_EQ(pairs.size(), 44u);
    EXPECT_EQ(pairs[0].first, "PageSize");
    EXPECT_EQ(pairs[1], std::make_pair(std::string("InputSlot"), std::string("Tray1")));
    EXPECT_EQ(pairs[2].first, "ZQLayout");
    EXPECT_EQ(pairs.back(), std::make_pair(std::string("ZQImageShift"), std::string("False")));
}

TEST(PPDPairs, PreviousContentsAreDropped)
{
    PDPPDPairs pairs{{"old", "pair"}};
    PDFieldFilter none;
    // An empty filter selects nothing, and the stale pair is gone too: the conversion clears the
    // list before it fills it.
    PDConvertToPPDCode(*DefaultRecord(), pairs, &none);
    EXPECT_TRUE(pairs.empty());
}

TEST(PPDPairs, MembersFollowTheRecordWithoutFreeTexts)
{
    // The members are the record's fields in order, without the free texts,
    // the encoded lists and the media of the five trays.
    std::vector<std::string> expected;
    for (const PDFieldInfo& field : kPDFields) {
        const std::string name = field.name;
        // Tray media are fields whose names start with "Media" but do not contain "Auto"; for
        // example MediaTypeAuto is kept as a member.
        const bool trayMedia = name.compare(0, 5, "Media") == 0 && name.find("Auto") == std::string::npos;
        if (field.descriptorKind != PDFieldInfo::String && !trayMedia)
            expected.push_back(name);
    }
    // The member table must match the filtered field list element by element, so adding or
    // reordering a field changes both.
    EXPECT_EQ(std::vector<std::string>(kPDPPDMemberNames, kPDPPDMemberNames + kPDPPDMemberCount), expected);
    EXPECT_EQ(kPDPPDMemberCount, 117u);
}

// ---------------------------------------------------------------- filter

TEST(PPDPairs, FilterSelectsFieldsOfThisRecordOnly)
{
    auto record = DefaultRecord();
    // With Fold set to MultiCenterFold and Trim set to true, the default Stitch gives the combined
    // choice MultiCenterFoldTrim in the fold case.
    record->Fold.value = ePDLFold_MultiCenterFold;
    record->Trim.value = ePDLTrim_True;
    const struct {
        const char* name;
        std::vector<const CDTrait*> fields;
        const char* pairs;
    } cases[] = {
        {"empty", {}, ""},
        {"fields without PPD keyword", {PDFieldId(record->Orientation), PDFieldId(record->Gutter),
                                         PDFieldId(record->ToneCurve), PDFieldId(record->PageSpecificTrays)},
         ""},
        {"trim alone gives no fold pair", {PDFieldId(record->Trim)}, ""},
        {"fold gives the combined fold", {PDFieldId(record->Fold)}, "ZQFold=MultiCenterFoldTrim\n"},
        {"record order whatever the filter order, each once",
         {PDFieldId(record->ImageShiftType), PDFieldId(record->Duplex), PDFieldId(record->PageSize),
          PDFieldId(record->Duplex)},
         "PageSize=A4\nZQDuplex=False\nZQImageShift=False\n"},
        {"auto input slot has no choice", {PDFieldId(record->InputSlot)}, ""},
        {"the record's own schema word is no field", {reinterpret_cast<const CDTrait*>(record.get())}, ""},
    };
    // The field ids were taken from this record object before this line, and changing a value here
    // leaves them valid.
    record->PageSize.value = ePDLPageSize_A4;
    for (const auto& c : cases) {
        PDFieldFilter filter(c.fields.begin(), c.fields.end());
        // Each case starts from a stale pair, which must be gone afterwards.
        PDPPDPairs pairs{{"stale", "pair"}};
        PDConvertToPPDCode(*record, pairs, &filter);
        EXPECT_EQ(Text(pairs), c.pairs) << c.name;
    }
}

TEST(PPDPairs, FilterOfACopyMatchesNothing)
{
    auto record = DefaultRecord();
    auto copy = std::make_unique<PDCoreData>(*record);
    // The ids name fields of the copy, and the original record matches none of them: an id belongs
    // to one object, not to a kind of field.
    PDFieldFilter filter{PDFieldId(copy->Duplex), PDFieldId(copy->PageSize)};
    PDPPDPairs pairs;
    PDConvertToPPDCode(*record, pairs, &filter);
    EXPECT_TRUE(pairs.empty());
    PDConvertToPPDCode(*copy, pairs, &filter);
    // Converting the copy with the same filter gives PageSize and ZQDuplex.
    EXPECT_EQ(pairs.size(), 2u);
}

TEST(PPDPairs, FilterFromTheChangedFields)
{
    auto record = DefaultRecord();
    record->Staple.value = ePDLStaple_2Staple;
    std::vector<ConstrainedData> changed{{PDFieldId(record->Staple)}, {PDFieldId(record->Binding)},
                                         {PDFieldId(record->Staple)}};
    // Duplicates are kept, so three changed entries give a filter of size 3 even though Staple
    // appears twice.
    const PDFieldFilter filter = PDFieldFilterOf(changed);
    ASSERT_EQ(filter.size(), 3u);
    PDPPDPairs pairs;
    PDConvertToPPDCode(*record, pairs, &filter);
    // The output still holds each pair once and in record order, so Binding comes before Staple.
    EXPECT_EQ(Text(pairs), "ZQBinding=LeftBinding\nZQStaple=2Staple\n");
}

// ---------------------------------------------------------------- special members

TEST(PPDPairs, PageSize)
{
    const struct {
        const char* name;
        unsigned char size;
        uint32_t width, height;
        const char* choice;
    } cases[] = {
        {"custom A4 in points", ePDLPageSize_Custom, 210000, 297000, "Custom.595.2756x841.8898"},
        {"custom letter in points", ePDLPageSize_Custom, 215900, 279400, "Custom.612.0000x792.0000"},
        {"custom of nothing", ePDLPageSize_Custom, 0, 0, "Custom.0.0000x0.0000"},
        {"custom at the field's limit", ePDLPageSize_Custom, 4294967295u, 1, "Custom.12174710.4425x0.0028"},
        {"standard", ePDLPageSize_Letter, 1, 1, "Letter"},
        {"last standard", ePDLPageSize_16K, 0, 0, "16K"},
        {"past the custom size: default", 36, 0, 0, "A4"},
        {"far past: default", 255, 0, 0, "A4"},
    };
    // A custom choice is "Custom.WxH", with the width and height converted from micrometres to
    // points and given to four decimals. For example, 210000 × 72 / 25400 = 595.2756. A standard
    // size ignores both fields, and the values 36 and 255 fall back to A4.
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->PageSize.value = c.size;
        record->CustomPageSizeWidth.Set(c.width);
        record->CustomPageSizeHeight.Set(c.height);
        EXPECT_EQ(Choice(*record, "PageSize"), c.choice) << c.name;
    }
}

TEST(PPDPairs, TargetPaperSize)
{
    const struct {
        unsigned char value;
        const char* choice;
    } cases[] = {
        {ePDLTargetPaperSize_Auto, "None"}, {ePDLTargetPaperSize_A3, "A3"},
        {ePDLTargetPaperSize_16K, "16K"},   {ePDLTargetPaperSize_Custom, "Custom"},
        {37, "None"},
    };
    // The Auto target size maps to "None", and the out-of-range value 37 also gives "None".
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->TargetPaperSize.value = c.value;
        EXPECT_EQ(Choice(*record, "ZQTargetPaperSize"), c.choice) << int(c.value);
    }
}

TEST(PPDPairs, FoldCombinesFoldDirectionStitchAndTrim)
{
    const struct {
        unsigned char fold, direction, stitch, trim;
        const char* choice;
    } cases[] = {
        {ePDLFold_None, 1, 1, 1, "None"},
        {ePDLFold_ZFold1, 1, 1, 1, "ZFold1"},
        {ePDLFold_ZFold2, 0, 0, 0, "ZFold2"},
        {ePDLFold_MultiLetterFold, ePDLFoldDirection_Inside, 0, 0, "MultiLetterFoldIn"},
        {ePDLFold_MultiLetterFold, ePDLFoldDirection_Outside, 0, 0, "MultiLetterFoldOut"},
        {ePDLFold_MultiLetterFold, 5, 0, 0, "MultiLetterFoldOut"},
        {ePDLFold_MultiCenterFold, 0, ePDLStitch_True, ePDLTrim_True, "Trimming"},
        {ePDLFold_MultiCenterFold, 0, ePDLStitch_True, ePDLTrim_False, "Stitch"},
        {ePDLFold_MultiCenterFold, 0, ePDLStitch_False, ePDLTrim_True, "MultiCenterFoldTrim"},
        {ePDLFold_MultiCenterFold, 0, ePDLStitch_False, ePDLTrim_False, "MultiCenterFold"},
        {ePDLFold_MultiCenterFold, 0, 2, 2, "MultiCenterFold"},
        {5, 0, 1, 1, "None"},
    };
    // ZFold1 and ZFold2 ignore direction, stitch and trim. MultiLetterFold gives "In" only for
    // Inside and "Out" for any other direction, including 5. MultiCenterFold checks Stitch before
    // Trim: both give Trimming, Stitch alone gives Stitch, Trim alone gives MultiCenterFoldTrim,
    // and anything else, including the values 2, gives MultiCenterFold. Fold 5 gives None.
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->Fold.value = c.fold;
        record->FoldDirection.value = c.direction;
        record->Stitch.value = c.stitch;
        record->Trim.value = c.trim;
        EXPECT_EQ(Choice(*record, "ZQFold"), c.choice)
            << int(c.fold) << " " << int(c.direction) << " " << int(c.stitch) << " " << int(c.trim);
    }
}

TEST(PPDPairs, SingleStapleSitsOnTheBindingSide)
{
    const struct {
        unsigned char staple, binding;
        const char* choice;
    } cases[] = {
        {ePDLStaple_1Staple, ePDLBinding_Left, "1Staple(Left)"},
        {ePDLStaple_1Staple, ePDLBinding_Right, "1Staple(Right)"},
        {ePDLStaple_1Staple, ePDLBinding_Top, "1Staple(Left)"},
        {ePDLStaple_1Staple, 9, "1Staple(Left)"},
        {ePDLStaple_1StapleRight, ePDLBinding_Left, "1Staple(Right)"},
        {ePDLStaple_2Staple, ePDLBinding_Right, "2Staple"},
        {ePDLStaple_None, ePDLBinding_Right, "None"},
        {9, ePDLBinding_Right, "None"},
    };
    // 1Staple takes the Right form only with right binding; top binding and the value 9 both give
    // Left. 1StapleRight is Right whatever the binding, and an unknown staple value gives None.
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->Staple.value = c.staple;
        record->Binding.value = c.binding;
        EXPECT_EQ(Choice(*record, "ZQStaple"), c.choice) << int(c.staple) << " " << int(c.binding);
    }
}

TEST(PPDPairs, FullBleedFollowsTheMarginHint)
{
    const struct {
        const char* name;
        unsigned char page, target, fullBleed;
        const char* choice;
    } cases[] = {
        {"wide page on its own size: not possible", ePDLPageSize_ZVA4W, ePDLTargetPaperSize_Auto, 1, "False"},
        {"tab page: required", ePDLPageSize_ZVA4Tab, ePDLTargetPaperSize_Auto, 0, "True"},
        {"custom page: required", ePDLPageSize_Custom, ePDLTargetPaperSize_Auto, 0, "True"},
        {"A4 on A3: the record's, off", ePDLPageSize_A4, ePDLTargetPaperSize_A3, 0, "False"},
        {"A4 on A3: the record's, on", ePDLPageSize_A4, ePDLTargetPaperSize_A3, 1, "True"},
        {"A4 on A3: out of range gives the default", ePDLPageSize_A4, ePDLTargetPaperSize_A3, 2, "False"},
    };
    // The page and target sizes can override the record. A wide page on its own size forces False,
    // while a tab or custom page forces True. Otherwise the record's value is used, and an
    // out-of-range 2 gives the default False.
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->PageSize.value = c.page;
        record->TargetPaperSize.value = c.target;
        record->FullBleed.value = c.fullBleed;
        EXPECT_EQ(Choice(*record, "ZQFullBleed"), c.choice) << c.name;
        // The conversion does not write its forced choice back into the record.
        EXPECT_EQ(record->FullBleed.value, c.fullBleed) << c.name;
    }
}

TEST(PPDPairs, OutOfRangeChoicesGiveTheDefault)
{
    const struct {
        const char* keyword;
        size_t offset;
        unsigned char value;
        const char* choice;
    } cases[] = {
        {"ZQDuplex", tCDDuplex::kOffset, 7, "False"},
        {"ZQScreenFreq", tCDScreenFreq::kOffset, 27, "100"},
        {"ZQImageProcessing", tCDImageProcessing::kOffset, 255, "Normal"},
        {"InputSlot", tCDInputSlot::kOffset, 6, "<none>"},  // the default, Auto, has no PPD name
        {"ZQMediaType", tCDMediaTypeAuto::kOffset, 6, "NoSet"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        // The raw byte at the field's offset is overwritten, so that the record can hold values
        // outside the field's range before the conversion reads it.
        PDBytes(*record)[c.offset] = c.value;
        EXPECT_EQ(Choice(*record, c.keyword), c.choice) << c.keyword;
    }
}

TEST(PPDPairs, SharedPPDNames)
{
    auto record = DefaultRecord();
    // SecurePrint shares the PPD name "None" with no wait mode, and the PrinterSettings image
    // shift shares "True".
    record->WaitMode.value = ePDLWaitMode_SecurePrint;
    record->ImageShiftType.value = ePDLImageShiftType_PrinterSettings;
    record->NUpCount.value = ePDLNUpCount_16;
    PDPPDPairs pairs;
    PDConvertToPPDCode(*record, pairs);
    EXPECT_EQ(Choice(pairs, "ZQWaitMode"), "None");
    EXPECT_EQ(Choice(pairs, "ZQImageShift"), "True");
    EXPECT_EQ(Choice(pairs, "ZQNup"), "16");
}

// ---------------------------------------------------------------- helpers

TEST(PPDNearestValue, Table)
{
    const unsigned long table[] = {10, 20, 30};
    const struct {
        unsigned int value;
        unsigned long nearest;
    } cases[] = {
        {15, 20}, {14, 10}, {16, 20}, {5, 10}, {0, 10}, {35, 30}, {4294967295u, 30}, {20, 20}, {10, 10}, {30, 30},
        {25, 30}, {21, 20},
    };
    // The nearest table entry wins, and a tie goes to the higher one. For example, 15 lies 5 from
    // both 10 and 20 and gives 20, while 14 gives 10. Values below or above the table give its
    // first or last entry.
    for (const auto& c : cases)
        EXPECT_EQ(ConvertRangeToPPD(table, 3, c.value), c.nearest) << c.value;
    // The lookup also accepts narrower unsigned value types.
    EXPECT_EQ(ConvertRangeToPPD(table, 3, static_cast<unsigned short>(16)), 20ul);
    EXPECT_EQ(ConvertRangeToPPD(table, 3, static_cast<unsigned char>(14)), 10ul);
    // A one-entry table, an empty table and a null table all give 0, not the lone entry 10.
    EXPECT_EQ(ConvertRangeToPPD(table, 1, 15u), 0ul);
    EXPECT_EQ(ConvertRangeToPPD(table, 0, 15u), 0ul);
    EXPECT_EQ(ConvertRangeToPPD(static_cast<const unsigned long*>(nullptr), 3, 15u), 0ul);

    const long signedTable[] = {-100, 0, 100};
    // Ties go upward with signed values too: -50 lies midway between -100 and 0 and gives 0, while
    // -60 gives -100.
    EXPECT_EQ(ConvertRangeToPPD(signedTable, 3, -60), -100l);
    EXPECT_EQ(ConvertRangeToPPD(signedTable, 3, -50), 0l);
    EXPECT_EQ(ConvertRangeToPPD(signedTable, 3, -1000), -100l);
    EXPECT_EQ(ConvertRangeToPPD(signedTable, 3, 2147483647), 100l);
}

TEST(PPDNumericMembers, OnlyWithKeywordAndTable)
{
    // No numeric descriptor has a keyword and every value table holds one
    // value: numbers never give a pair. A keyword and a table of two or
    // more values would.
    PDLRange<long> gutter = sPDLGutter;
    // The copied descriptor gets a keyword, which is the one thing this conversion needs besides a
    // table of several values.
    gutter.keyword = "ZQGutter";
    const long table[] = {-200000, 0, 200000};
    auto record = DefaultRecord();
    record->Gutter.Set(-635000);  // -250000 micrometres
    PDPPDPairs pairs;
    // The record value is scaled by the descriptor's numerator before the nearest table entry,
    // -200000, is chosen.
    ConvertToPPDCodeRange(record->Gutter, *record, gutter, pairs, nullptr, table, 3,
                          static_cast<long>(gutter.numerator));
    EXPECT_EQ(Text(pairs), "ZQGutter=-200000\n");

    pairs.clear();
    // The real gutter table, the descriptor without a keyword, and a filter that names only Creep
    // each give no pair.
    ConvertToPPDCodeRange(record->Gutter, *record, gutter, pairs, nullptr, kPPDValuesGutter,
                          std::size(kPPDValuesGutter), 1000);
    ConvertToPPDCodeRange(record->Gutter, *record, sPDLGutter, pairs, nullptr, table, 3, 1000);
    PDFieldFilter other{PDFieldId(record->Creep)};
    ConvertToPPDCodeRange(record->Gutter, *record, gutter, pairs, &other, table, 3, 1000);
    EXPECT_TRUE(pairs.empty());
}

TEST(PPDNumericMembers, ScaledValueTruncatesAndIsCutToTheFieldWidth)
{
    const unsigned long table[] = {0, 100, 200, 65535};
    PDLRange<unsigned long> zoom = sPDLZoom;
    zoom.keyword = "ZQZoom";
    zoom.denominator = 3;
    auto record = DefaultRecord();
    PDPPDPairs pairs;

    record->Zoom.Set(449);  // 449 / 3 = 149.67, truncated to 149: nearer 100
    // The scaled value is the stored value times the scale argument, divided by the descriptor's
    // denominator.
    ConvertToPPDCodeRange(record->Zoom, *record, zoom, pairs, nullptr, table, 4, 1);
    // 65535 x 6 / 3 = 131070, cut to 16 bits: 65534, nearest 65535.
    record->Zoom.Set(65535);
    ConvertToPPDCodeRange(record->Zoom, *record, zoom, pairs, nullptr, table, 4, 6);
    // 300 x 656 / 3 = 65600, cut to 16 bits: 64, nearest 100.
    record->Zoom.Set(300);
    ConvertToPPDCodeRange(record->Zoom, *record, zoom, pairs, nullptr, table, 4, 656);
    zoom.denominator = 0;  // counts as 1
    record->Zoom.Set(150);
    // 150 / 1 = 150 lies midway between 100 and 200, and the tie gives 200.
    ConvertToPPDCodeRange(record->Zoom, *record, zoom, pairs, nullptr, table, 4, 1);
    EXPECT_EQ(Text(pairs), "ZQZoom=100\nZQZoom=65535\nZQZoom=100\nZQZoom=200\n");
}

TEST(PPDChoiceLookup, ByValue)
{
    // A value in range gives its name and true. Out of range, Duplex 2 gives the default's name
    // "False" and false.
    EXPECT_EQ(Named(GetPPDOption(sPDLDuplex, static_cast<unsigned char>(1))), Named("True", true));
    EXPECT_EQ(Named(GetPPDOption(sPDLDuplex, static_cast<unsigned char>(2))), Named("False", false));
    // 1Staple is a valid choice with no name of its own; the conversion builds its name from the
    // binding.
    EXPECT_EQ(Named(GetPPDOption(sPDLStaple, ePDLStaple_1Staple)), Named(nullptr, true));
    // The default input slot has no name, so an unknown value gives null and false.
    EXPECT_EQ(Named(GetPPDOption(sPDLInputSlot, 9u)), Named(nullptr, false));
    EXPECT_EQ(Named(GetPPDOption(sPDLScreenFreq, -1)), Named("100", false));
    EXPECT_EQ(Named(GetPPDOption(sPDLPPDFold, ePDLPPDFold_MultiCenterFoldTrim)),
              Named("MultiCenterFoldTrim", true));
    EXPECT_EQ(Named(GetPPDOption(sPDLMediaWeightLCT, ePDLMediaWeightLCT_Thick8)), Named("Thick8", true));
    // A descriptor without choices (the form ids) gives its default, none.
    EXPECT_EQ(Named(GetPPDOption(sPDLJobForm, 0u)), Named(nullptr, false));
    EXPECT_EQ(Named(GetPPDOption(sPDLJobForm, 4294967295u)), Named(nullptr, false));
    // The name points into the descriptor.
    EXPECT_EQ(GetPPDOption(sPDLDuplex, static_cast<unsigned char>(1)).first, sPDLDuplex.choices[1].ppd);
}

TEST(PPDChoiceLookup, ByTextIsExact)
{
    const struct {
        const char* text;
        const char* name;
        bool found;
    } cases[] = {
        {"OFF", "OFF", true},
        {"Off", "OFF", false},
        {"OFF ", "OFF", false},
        {"", "OFF", false},
        {nullptr, "OFF", false},
    };
    for (const auto& c : cases) {
        // The text is a copy: an optimized build may merge the literal with
        // the descriptor's own name.
        const std::string copy = c.text != nullptr ? c.text : "";
        // The text is passed from a separate buffer, so equal pointers at the check below can only
        // mean the name came from the table.
        const char* text = c.text != nullptr ? copy.c_str() : nullptr;
        // The match is exact, with case and trailing spaces significant. Empty and null text miss
        // and give the default choice with false.
        const PDPPDOption option = GetPPDOption(sPDLToneCurve, text);
        ASSERT_NE(option.first, nullptr);
        EXPECT_STREQ(option.first, c.name) << (c.text ? c.text : "null");
        EXPECT_EQ(option.second, c.found) << (c.text ? c.text : "null");
        // The name is the table's own (its one choice), never the caller's text.
        EXPECT_EQ(option.first, sPDLToneCurve.choices[0].ppd) << (c.text ? c.text : "null");
    }
    // A match returns the table's name at its own index.
    EXPECT_EQ(GetPPDOption(sPDLOutputBin, "StaplerSub"), PDPPDOption(sPDLOutputBin.choices[2].ppd, true));
    // A prefix of a name does not match, so the default "Auto" is returned with false.
    EXPECT_EQ(Named(GetPPDOption(sPDLOutputBin, "Stapler")), Named("Auto", false));
    // Shared names find the first choice.
    EXPECT_EQ(GetPPDOption(sPDLWaitMode, "None").first, sPDLWaitMode.choices[0].ppd);
}

TEST(PPDChoiceLookup, TextFieldIsReadWithinItsArray)
{
    // A text field that fills its whole array without a NUL: the lookup sees
    // all of its bytes and none beyond (a field alone on the heap, so that a
    // read past it would be caught).
    auto field = std::make_unique<tCDToneCurve>();
    // The field is filled to its full size with no NUL terminator.
    std::memset(field->data, 'Q', tCDToneCurve::kSize);
    const std::string whole(tCDToneCurve::kSize, 'Q');
    PDLFeature curves = sPDLToneCurve;
    curves.keyword = "ZQToneCurve";
    // A second choice with a full-length text is added, so that a field matching all kSize bytes
    // selects it.
    curves.count = 2;
    curves.choices[1] = PDLChoice{PDL_NO_TEXT, "Long", whole.c_str()};
    auto record = DefaultRecord();
    PDPPDPairs pairs;
    ConvertToPPDCodeFeature(*field, *record, curves, pairs, nullptr);
    ASSERT_EQ(pairs.size(), 1u);
    // The emitted choice holds every byte of the field and nothing past its end.
    EXPECT_EQ(pairs[0].second, whole);

    // Only the last byte changes, so the match fails and the lookup falls back to the default OFF.
    // This shows the last byte is compared too.
    field->data[tCDToneCurve::kSize - 1] = 'R';
    ConvertToPPDCodeFeature(*field, *record, curves, pairs, nullptr);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].second, "OFF");
}

}  // namespace
