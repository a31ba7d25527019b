// The filter's job settings: the options as the printing system's parser
// lists them, the record rebuilt from its pieces as the print dialog's panel
// reads them (or the defaults, for a text without a record of this schema),
// the media option and the merge of the job's paper and orientation.
#include "job-options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../common/record-piece-layouts.h"
#include "coding.h"
#include "descriptors.h"
#include "record-defaults.h"
#include "record-options.h"
#include "record.h"

namespace {

// The scan matches `kVersion` only by its exact, case-sensitive name. The three other names are
// also matched when they appear inside a longer name: "MyPMOrientationX" counts as an orientation
// and "PMJobOwnerPMJobName" counts as an owner.
constexpr char kVersion[] = "TARVO_PRIVATECOREDATA_VERSION";
constexpr char kPMOrientation[] = "com.apple.print.PageFormat.PMOrientation";
constexpr char kPMJobOwner[] = "com.apple.print.JobInfo.PMJobOwner";
constexpr char kPMJobName[] = "com.apple.print.JobInfo.PMJobName";

// Each call returns a separate record holding the defaults from `PDGetCoreDefaults`, so a test may
// change it freely and still compare against a fresh `Defaults()`.
std::unique_ptr<PDCoreData> Defaults()
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    return record;
}

// Compares all `kPDCoreDataSize` bytes. Padding and the bytes after a string's terminator
// therefore count, which is why a rebuilt record must match its source byte for byte.
bool SameRecord(const PDCoreData& a, const PDCoreData& b)
{
    return std::memcmp(PDBytes(a), PDBytes(b), kPDCoreDataSize) == 0;
}

// A valid record far from the defaults, set field by field (no engine).
std::unique_ptr<PDCoreData> SampleRecord()
{
    // Starting from the defaults keeps every field that is not set below valid.
    auto record = Defaults();
    record->PageSize.value = ePDLPageSize_Custom;
    // Custom lengths are in micrometres, so this is 200 mm by 300 mm; the media cases below
    // convert into the same unit.
    record->CustomPageSizeWidth.Set(200000);
    record->CustomPageSizeHeight.Set(300000);
    std::strcpy(record->PageSizeName.text(), "Report paper");
    record->Orientation.value = ePDLOrientation_Land;
    record->InputSlot.value = ePDLInputSlot_Tray2;
    record->Duplex.value = ePDLDuplex_True;
    std::strcpy(record->UserAuthentificationUserName.text(), "alice");
    return record;
}

const PDCoreData& SampleRecordOnce()
{
    // Built on the first call and shared by every test for the rest of the run. It is const, so no
    // test can change what the others compare against.
    static const std::unique_ptr<PDCoreData> record = SampleRecord();
    return *record;
}

JobOptionList Pieces(const PDCoreData& record)
{
    // `RecordJobOptions` gives the version option first and then the numbered pieces. Erasing the
    // front leaves only the pieces, so callers can set the version's acceptance themselves through
    // `WithPieces`.
    JobOptionList options = RecordJobOptions(record);
    options.erase(options.begin());
    return options;
}

// ---------------------------------------------------------------- parsing

TEST(JobOptions, ParsedTheWayThePrintingSystemListsThem)
{
    JobOptionList options;
    // Both an empty string and a string of blanks give false. The list stays empty after the empty
    // case.
    EXPECT_FALSE(ParseJobOptions("", options));
    EXPECT_TRUE(options.empty());
    EXPECT_FALSE(ParseJobOptions("   ", options));

    // Sorted by name without regard to case; a name repeated in any case
    // keeps its last value.
    ASSERT_TRUE(ParseJobOptions("orientation-requested=3 com.apple.print.PageFormat.PMOrientation=4 "
                                "media=A4,Letter Media=A3 landscape",
                                options));
    // Four options, not five: "media" and "Media" are one name. The first spelling is kept and the
    // last value wins.
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0].name, kPMOrientation);
    EXPECT_EQ(options[1].name, "landscape");
    // A name with no "=" gets the value "true".
    EXPECT_EQ(options[1].value, "true");
    EXPECT_EQ(options[2].name, "media");
    EXPECT_EQ(options[2].value, "A3");
    EXPECT_EQ(options[3].name, "orientation-requested");
    // So "orientation-requested" always comes after an option that contains
    // "PMOrientation", and decides.
    EXPECT_EQ(ScanJobOptions(options).landscape, 0);
}

TEST(JobOptions, RecordOptionsAreVersionAndNumberedPieces)
{
    // Base64 turns each 3 bytes into 4 characters, so the 24,027 bytes give 8,009 groups, that is
    // 32,036 characters. These are cut into 255-character pieces: 125 × 255 = 31,875, leaving 161
    // for piece 126.
    const JobOptionList options = RecordJobOptions(SampleRecordOnce());
    // 24,027 bytes are 32,036 Base64 characters: 125 full pieces and 161.
    ASSERT_EQ(options.size(), 1u + 126u);
    EXPECT_EQ(options[0].name, kVersion);
    EXPECT_EQ(options[0].value, "254");
    // Piece names count from 1 and are padded to four digits, which is what the scan and rebuild
    // expect.
    EXPECT_EQ(options[1].name, "S_PCD0001");
    EXPECT_EQ(options[10].name, "S_PCD0010");
    EXPECT_EQ(options[126].name, "S_PCD0126");
    EXPECT_EQ(options[1].value.size(), 255u);
    EXPECT_EQ(options[126].value.size(), 161u);
}

TEST(JobOptions, FormattedOptionsParseBackUnchanged)
{
    // Each value needs a different treatment to survive `FormatJobOptions` and parse back: a
    // blank, both kinds of quote, a backslash, and an empty value.
    const JobOptionList written = {
        {"plain", "A4"}, {"blank", "two words"}, {"quotes", "a \"b\" 'c'"}, {"backslash", "x\\y"}, {"empty", ""}};
    JobOptionList read;
    ASSERT_TRUE(ParseJobOptions(FormatJobOptions(written).c_str(), read));
    JobOptionList sorted = written;
    // The parser sorts without regard to case. Every name here is lower case, so a plain `<` sort
    // gives the same order to compare against.
    std::sort(sorted.begin(), sorted.end(), [](const JobOption& a, const JobOption& b) { return a.name < b.name; });
    ASSERT_EQ(read.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(read[i].name, sorted[i].name);
        EXPECT_EQ(read[i].value, sorted[i].value) << sorted[i].name;
    }
}

// ---------------------------------------------------------------- scanning

struct ScanCase {
    // Used as the test's name suffix, so it must be unique and hold only identifier characters.
    const char* name;
    JobOptionList options;
    bool accepted;
    // The number of options taken as record pieces. Any name starting with the exact,
    // case-sensitive "S_PCD" counts, even "S_PCD" alone or "S_PCDx".
    size_t pieces;
    // 2 means no orientation was given, 1 landscape, 0 portrait.
    int landscape;
    const char* owner;
    const char* jobName;
    const char* media;
};

class JobOptionScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(JobOptionScan, GivesEachOptionToTheFirstTestItPasses)
{
    // The tests are tried in a fixed order. "S_PCDPMOrientation" is only a piece and
    // "PMJobOwnerPMJobName" only an owner, so an option never reaches a later test once an earlier
    // one takes it.
    const ScanCase& c = GetParam();
    const JobSettings settings = ScanJobOptions(c.options);
    EXPECT_EQ(settings.versionAccepted, c.accepted);
    EXPECT_EQ(settings.pieces.size(), c.pieces);
    EXPECT_EQ(settings.landscape, c.landscape);
    EXPECT_EQ(settings.owner, c.owner);
    EXPECT_EQ(settings.jobName, c.jobName);
    EXPECT_EQ(settings.media, c.media);
}

// The version must be exactly "254", so "254 " fails. Once accepted, a later "253" does not undo
// it. For orientation, values 2 and 4 give landscape and anything else portrait, and the later
// option decides. 4294967298 is 2^32 + 2, and it gives portrait rather than wrapping round to 2.
// The value of "landscape" is not read, so "false" still means landscape. Only the exact name
// "media" counts, and its last value wins.
INSTANTIATE_TEST_SUITE_P(
    Options, JobOptionScan,
    ::testing::Values(
        ScanCase{"None", {}, false, 0, 2, "", "", ""},
        ScanCase{"Version254", {{kVersion, "254"}}, true, 0, 2, "", "", ""},
        ScanCase{"Version253", {{kVersion, "253"}}, false, 0, 2, "", "", ""},
        ScanCase{"VersionWithBlank", {{kVersion, "254 "}}, false, 0, 2, "", "", ""},
        ScanCase{"LaterVersionAccepts", {{kVersion, "253"}, {kVersion, "254"}}, true, 0, 2, "", "", ""},
        ScanCase{"AcceptedVersionStays", {{kVersion, "254"}, {kVersion, "253"}}, true, 0, 2, "", "", ""},
        ScanCase{"VersionNameIsExact", {{"tarvo_privatecoredata_version", "254"}, {"X_TARVO_PRIVATECOREDATA_VERSION", "254"}},
                 false, 0, 2, "", "", ""},
        ScanCase{"Pieces", {{"S_PCD0001", "a"}, {"S_PCD", "b"}, {"S_PCDx", "c"}, {"s_pcd0002", "d"}}, false, 3, 2,
                 "", "", ""},
        ScanCase{"PMOrientation2", {{kPMOrientation, "2"}}, false, 0, 1, "", "", ""},
        ScanCase{"PMOrientation4", {{kPMOrientation, "4"}}, false, 0, 1, "", "", ""},
        ScanCase{"PMOrientation3", {{kPMOrientation, "3"}}, false, 0, 0, "", "", ""},
        ScanCase{"PMOrientationText", {{"MyPMOrientationX", "landscape"}}, false, 0, 0, "", "", ""},
        ScanCase{"PMOrientationHuge", {{kPMOrientation, "4294967298"}}, false, 0, 0, "", "", ""},
        ScanCase{"OrientationRequested4", {{"orientation-requested", "4"}}, false, 0, 1, "", "", ""},
        ScanCase{"OrientationRequested5", {{"orientation-requested", "5"}}, false, 0, 1, "", "", ""},
        ScanCase{"OrientationRequested3", {{"orientation-requested", "3"}}, false, 0, 0, "", "", ""},
        ScanCase{"OrientationRequested6", {{"orientation-requested", "6"}}, false, 0, 0, "", "", ""},
        ScanCase{"LaterOrientationDecides", {{kPMOrientation, "4"}, {"orientation-requested", "3"}}, false, 0, 0, "",
                 "", ""},
        ScanCase{"LaterOrientationDecidesToo", {{"orientation-requested", "3"}, {kPMOrientation, "4"}}, false, 0, 1,
                 "", "", ""},
        ScanCase{"LandscapeValueNotRead", {{"landscape", "false"}}, false, 0, 1, "", "", ""},
        ScanCase{"OwnerAndJobName", {{kPMJobOwner, "bob"}, {kPMJobName, "Report"}}, false, 0, 2, "bob", "Report", ""},
        ScanCase{"OwnerBeforeJobName", {{"PMJobOwnerPMJobName", "x"}}, false, 0, 2, "x", "", ""},
        ScanCase{"PieceBeforeOrientation", {{"S_PCDPMOrientation", "4"}}, false, 1, 2, "", "", ""},
        ScanCase{"Media", {{"media", "A4,Letter"}, {"MEDIA", "A3"}, {"media-col", "x"}}, false, 0, 2, "", "",
                 "A4,Letter"},
        ScanCase{"LaterMediaWins", {{"media", "A4"}, {"media", "A3"}}, false, 0, 2, "", "", "A3"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the record

JobSettings WithPieces(JobOptionList pieces, bool accepted = true)
{
    // Builds the settings directly, bypassing `ScanJobOptions`, so a case can pair any list of
    // pieces with an accepted or refused version.
    JobSettings settings;
    settings.versionAccepted = accepted;
    settings.pieces = std::move(pieces);
    return settings;
}

TEST(RecordFromPieces, ShuffledPiecesDecode)
{
    JobOptionList pieces = Pieces(SampleRecordOnce());
    // A fixed seed makes the shuffle repeat from run to run on the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(254);
    std::shuffle(pieces.begin(), pieces.end(), random);
    auto record = std::make_unique<PDCoreData>();
    // Success despite the shuffle shows the pieces are joined by the number in their names, not by
    // their position in the list.
    EXPECT_TRUE(RebuildRecord(WithPieces(pieces), *record));
    EXPECT_TRUE(SameRecord(*record, SampleRecordOnce()));
}

TEST(RecordFromPieces, ThroughTheOptionsParser)
{
    // The options argument with the pieces written last to first.
    JobOptionList options = RecordJobOptions(SampleRecordOnce());
    // Reversing puts the version option last and the pieces in descending order. The unrelated
    // "job-uuid" option checks that extra options are ignored.
    std::reverse(options.begin(), options.end());
    options.push_back(JobOption{"job-uuid", "urn:uuid:1"});
    JobOptionList parsed;
    // Formatting and then parsing sorts the options again, so this runs the full path a job's
    // options argument takes.
    ASSERT_TRUE(ParseJobOptions(FormatJobOptions(options).c_str(), parsed));
    auto record = std::make_unique<PDCoreData>();
    EXPECT_TRUE(RebuildRecord(ScanJobOptions(parsed), *record));
    EXPECT_TRUE(SameRecord(*record, SampleRecordOnce()));
}

// The pieces are joined as the print dialog extension reads them from the
// ticket, so the job prints the record its panel showed: from "S_PCD0001"
// on up to the first missing number, the record being the text's first
// 24,027 bytes.
class RecordFromPieceLayouts : public ::testing::TestWithParam<lumora_test::RecordPieceLayout> {};

TEST_P(RecordFromPieceLayouts, GiveTheRecordThePanelReads)
{
    // The whole record as one Base64 text. Each layout cuts it into pieces its own way.
    const std::string text = PDBase64Encode(PDBytes(SampleRecordOnce()), kPDCoreDataSize);
    JobOptionList pieces = GetParam().pieces(text);
    // In whatever order the options come.
    std::reverse(pieces.begin(), pieces.end());
    auto record = std::make_unique<PDCoreData>();
    EXPECT_EQ(RebuildRecord(WithPieces(pieces), *record), GetParam().takesRecord);
    // When the layout is refused, `RebuildRecord` leaves exactly the defaults, not a partly
    // decoded record.
    EXPECT_TRUE(SameRecord(*record, GetParam().takesRecord ? SampleRecordOnce() : *Defaults()));
}

INSTANTIATE_TEST_SUITE_P(Table, RecordFromPieceLayouts, ::testing::ValuesIn(lumora_test::RecordPieceLayouts()),
                         [](const ::testing::TestParamInfo<lumora_test::RecordPieceLayout>& info) {
                             return std::string(info.param.name);
                         });

// Everything that is not exactly one record of this schema gives the
// defaults.
struct DefaultsCase {
    const char* name;
    // A function rather than a value, so the settings, and with them `SampleRecordOnce`, are built
    // when the test runs rather than when the case list is made.
    JobSettings (*settings)();
};

class RecordFromPiecesDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(RecordFromPiecesDefaults, GiveTheDefaultRecord)
{
    auto record = std::make_unique<PDCoreData>();
    // Filling every byte with 0xA5 shows that `RebuildRecord` writes the whole default record on
    // failure instead of leaving earlier contents.
    std::memset(PDBytes(*record), 0xA5, kPDCoreDataSize);
    EXPECT_FALSE(RebuildRecord(GetParam().settings(), *record));
    EXPECT_TRUE(SameRecord(*record, *Defaults()));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, RecordFromPiecesDefaults,
    ::testing::Values(
        DefaultsCase{"NoVersion", [] { return WithPieces(Pieces(SampleRecordOnce()), false); }},
        DefaultsCase{"Version253",
                     [] {
                         JobOptionList options = RecordJobOptions(SampleRecordOnce());
                         // The pieces are intact; only the refused version should make the record
                         // fall back to the defaults.
                         options[0].value = "253";
                         return ScanJobOptions(options);
                     }},
        DefaultsCase{"NoPieces", [] { return WithPieces({}); }},
        DefaultsCase{"MissingMiddlePiece",
                     [] {
                         JobOptionList pieces = Pieces(SampleRecordOnce());
                         // Drops "S_PCD0061". Joining stops at the first missing number, which
                         // leaves 60 × 255 = 15,300 characters, far short of the 32,036 needed.
                         pieces.erase(pieces.begin() + 60);
                         return WithPieces(pieces);
                     }},
        DefaultsCase{"MissingLastPiece",
                     [] {
                         JobOptionList pieces = Pieces(SampleRecordOnce());
                         // Without "S_PCD0126" the text ends after 31,875 characters, 161 short of
                         // the record.
                         pieces.pop_back();
                         return WithPieces(pieces);
                     }},
        DefaultsCase{"PiecesWithoutLeadingZeros",
                     [] {
                         JobOptionList pieces = Pieces(SampleRecordOnce());
                         for (size_t i = 0; i < pieces.size(); ++i)
                             pieces[i].name = "S_PCD" + std::to_string(i + 1);
                         return WithPieces(pieces);
                     }},
        DefaultsCase{"GarbagePiece",
                     [] {
                         JobOptionList pieces = Pieces(SampleRecordOnce());
                         // '!' is not a Base64 character, so this piece cannot be decoded even
                         // though its length is right.
                         pieces[3].value = std::string(255, '!');
                         return WithPieces(pieces);
                     }},
        DefaultsCase{"OtherSchema",
                     [] {
                         auto record = SampleRecord();
                         // Flipping the lowest bit of the schema word leaves a record that is
                         // whole but of another schema, so it must be refused.
                         PDSetSchemaWord(*record, PDGetSchemaWord(*record) ^ 1u);
                         return WithPieces(Pieces(*record));
                     }},
        DefaultsCase{"ShortText", [] { return WithPieces({{"S_PCD0001", "AAA"}}); }}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

TEST(RecordFromPieces, InvalidFieldsGetTheirDefaults)
{
    auto sent = SampleRecord();
    // Values outside each field's range. The rebuild still succeeds but resets just these two
    // fields.
    sent->InputSlot.value = 200;
    sent->Duplex.value = 7;
    auto record = std::make_unique<PDCoreData>();
    EXPECT_TRUE(RebuildRecord(WithPieces(Pieces(*sent)), *record));
    EXPECT_EQ(record->InputSlot.value, Defaults()->InputSlot.value);
    EXPECT_EQ(record->Duplex.value, Defaults()->Duplex.value);
    // The valid fields stay as sent.
    EXPECT_EQ(record->CustomPageSizeWidth.Get(), 200000u);
    EXPECT_STREQ(record->PageSizeName.text(), "Report paper");
}

// ---------------------------------------------------------------- media

TEST(MediaOption, SplitsAtEveryComma)
{
    typedef std::vector<std::string> Pieces;
    // An empty value gives no pieces, but otherwise n commas always give n + 1 pieces, empty ones
    // included.
    EXPECT_EQ(SplitMediaValue(""), Pieces{});
    EXPECT_EQ(SplitMediaValue("A4"), Pieces{"A4"});
    EXPECT_EQ(SplitMediaValue("A4,Letter"), (Pieces{"A4", "Letter"}));
    EXPECT_EQ(SplitMediaValue(",A4"), (Pieces{"", "A4"}));
    EXPECT_EQ(SplitMediaValue("A4,"), (Pieces{"A4", ""}));
    EXPECT_EQ(SplitMediaValue(","), (Pieces{"", ""}));
    EXPECT_EQ(SplitMediaValue("a,,b"), (Pieces{"a", "", "b"}));
}

TEST(MediaOption, RegexGivesTheMatchAndEveryGroup)
{
    // Seven groups: width, its sign and its fraction, then height, its sign and its fraction, then
    // the unit.
    const char* pattern = "^Custom\\.((\\+|-)?[0-9]+(\\.[0-9]+)?)x((\\+|-)?[0-9]+(\\.[0-9]+)?)(in|cm|mm)?$";
    // "CUSTOM" and "IN" match the pattern's "Custom" and "in", so matching ignores case. Groups
    // that did not take part come back as empty strings, always eight entries in all.
    EXPECT_EQ(MatchRegex(pattern, "CUSTOM.-1.5x2IN"),
              (std::vector<std::string>{"CUSTOM.-1.5x2IN", "-1.5", "-", ".5", "2", "", "", "IN"}));
    EXPECT_EQ(MatchRegex(pattern, "Custom.1x2"), (std::vector<std::string>{"Custom.1x2", "1", "", "", "2", "", "", ""}));
    EXPECT_TRUE(MatchRegex(pattern, "Custom.1x2pt").empty());
    EXPECT_TRUE(MatchRegex(pattern, " Custom.1x2").empty());
    // An invalid pattern gives an empty result, the same as no match.
    EXPECT_TRUE(MatchRegex("(", "(").empty());
}

// "Custom." and 400 nines by 1 inch, then Letter.
const std::string kFourHundredNinesText = "Custom." + std::string(400, '9') + "x1in,Letter";
// Defined before the case table that uses it. Within one file, dynamic initialisation follows that
// order, so the string exists before the table reads the pointer.
const char* const kFourHundredNines = kFourHundredNinesText.c_str();

struct MediaCase {
    const char* name;
    const char* media;
    bool resolves;
    // The page size the platform data should hold afterwards. `width` and `height` are in
    // micrometres.
    unsigned pageSize;  // expected afterwards
    uint32_t width;
    uint32_t height;
    const char* paperName;
};

class MediaOptionCases : public ::testing::TestWithParam<MediaCase> {};

// The platform data before: A4 with a custom size left from the record and
// the record's paper name.
TEST_P(MediaOptionCases, FirstResolvingPieceWins)
{
    // The preset 11, 22 and "Record paper" reveal what each result leaves untouched. A named size
    // sets the page size and paper name but keeps the custom lengths, while a custom size sets the
    // lengths but keeps the name.
    const MediaCase& c = GetParam();
    PDPlatformData platform;
    platform.pageSize = ePDLPageSize_A4;
    platform.customWidth = 11;
    platform.customHeight = 22;
    std::strcpy(platform.paperName, "Record paper");
    EXPECT_EQ(ApplyMediaOption(c.media, platform), c.resolves);
    EXPECT_EQ(platform.pageSize, c.pageSize);
    EXPECT_EQ(platform.customWidth, c.width);
    EXPECT_EQ(platform.customHeight, c.height);
    EXPECT_STREQ(platform.paperName, c.paperName);
}

// Without a unit, lengths are in points. For example, 100 pt = 100/72 in × 25,400 ≈ 35,277.8,
// rounded to 35,278, and 612 × 792 pt is 8.5 × 11 in, or 215,900 × 279,400. "Custom.100x200MM"
// passes the regex, but `CustomSizeLength` refuses the capital unit. The limit is 60,000 mm =
// 60,000,000 µm, and 0.0005 mm = 0.5 µm rounds up to 1.
INSTANTIATE_TEST_SUITE_P(
    Values, MediaOptionCases,
    ::testing::Values(
        MediaCase{"Empty", "", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"PPDName", "A3", true, ePDLPageSize_A3, 11, 22, "A3"},
        MediaCase{"PPDNameOfOtherIndex", "ZVB4", true, ePDLPageSize_B4, 11, 22, "ZVB4"},
        MediaCase{"DottedPPDName", "8.125x13.25", true, ePDLPageSize_8125x1325, 11, 22, "8.125x13.25"},
        MediaCase{"NamesAreCaseSensitive", "a3", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"InternalNameIsNoPPDName", "B4", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"NameBeforeCustom", "Letter,Custom.100x100", true, ePDLPageSize_Letter, 11, 22, "Letter"},
        MediaCase{"CustomBeforeName", "Custom.100x100,Letter", true, ePDLPageSize_Custom, 35278, 35278,
                  "Record paper"},
        MediaCase{"UnknownThenName", "plain,Tabloid", true, ePDLPageSize_Tabloid, 11, 22, "Tabloid"},
        MediaCase{"LeadingComma", ",A5", true, ePDLPageSize_A5, 11, 22, "A5"},
        MediaCase{"TrailingComma", "nothing,", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"Points", "Custom.612x792", true, ePDLPageSize_Custom, 215900, 279400, "Record paper"},
        MediaCase{"Inches", "Custom.8.5x11in", true, ePDLPageSize_Custom, 215900, 279400, "Record paper"},
        MediaCase{"Millimetres", "Custom.210x297mm", true, ePDLPageSize_Custom, 210000, 297000, "Record paper"},
        MediaCase{"Centimetres", "Custom.21x29.7cm", true, ePDLPageSize_Custom, 210000, 297000, "Record paper"},
        MediaCase{"PrefixCaseFolded", "custom.100X200mm", true, ePDLPageSize_Custom, 100000, 200000,
                  "Record paper"},
        MediaCase{"UnitInCapitals", "Custom.100x200MM", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"UnitInCapitalsThenNext", "Custom.100x200Mm,Custom.1x2in", true, ePDLPageSize_Custom, 25400, 50800,
                  "Record paper"},
        // A custom size outside the range of the record's custom width and
        // height, or with a length of 0, is no page size: the next piece decides.
        MediaCase{"NegativeWidthIsNoSize", "Custom.-612x+792", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"HugeIsNoSize", "Custom.99999999999999999999x1in,A3", true, ePDLPageSize_A3, 11, 22, "A3"},
        MediaCase{"FourHundredNinesIsNoSize", kFourHundredNines, true, ePDLPageSize_Letter, 11, 22, "Letter"},
        MediaCase{"ZeroIsNoSize", "Custom.0x0in,Letter", true, ePDLPageSize_Letter, 11, 22, "Letter"},
        MediaCase{"ZeroHeightIsNoSize", "Custom.100x0mm", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"LargestSize", "Custom.60000x60000mm", true, ePDLPageSize_Custom, 60000000, 60000000,
                  "Record paper"},
        MediaCase{"JustAboveTheRange", "Custom.60000.001x1mm,Custom.1x60000.001mm", false, ePDLPageSize_A4, 11, 22,
                  "Record paper"},
        MediaCase{"RoundsHalfUp", "Custom.0.0005x0.0014mm", true, ePDLPageSize_Custom, 1, 1, "Record paper"},
        MediaCase{"NoDecimalsWithoutDigits", "Custom.1.x2", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"NoExponent", "Custom.1e3x2", false, ePDLPageSize_A4, 11, 22, "Record paper"},
        MediaCase{"NoBlanks", "Custom.1x2 mm", false, ePDLPageSize_A4, 11, 22, "Record paper"}),
    [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

TEST(MediaOption, UnitsOfCustomSizes)
{
    // Starting at 7 shows whether a call writes its output.
    unsigned long micrometres = 7;
    // 72 points are one inch, 25,400 µm.
    EXPECT_TRUE(CustomSizeLength(72, "", micrometres));
    EXPECT_EQ(micrometres, 25400u);
    // A length of 1,058.333 µm expressed in points comes back rounded to 1,058.
    EXPECT_TRUE(CustomSizeLength(1058.333 * 72 / 25400, "", micrometres));
    EXPECT_EQ(micrometres, 1058u);
    EXPECT_TRUE(CustomSizeLength(0.5, "cm", micrometres));
    EXPECT_EQ(micrometres, 5000u);
    // A negative length is accepted here and becomes 0. It is the zero length that later makes
    // `ApplyMediaOption` treat such a size as no size.
    EXPECT_TRUE(CustomSizeLength(-1, "in", micrometres));
    EXPECT_EQ(micrometres, 0u);
    micrometres = 7;
    // The unit must be lower case and one of the known ones. A refused unit leaves the output at
    // 7.
    EXPECT_FALSE(CustomSizeLength(1, "IN", micrometres));
    EXPECT_FALSE(CustomSizeLength(1, "pt", micrometres));
    EXPECT_EQ(micrometres, 7u);
}

// ---------------------------------------------------------------- merge

// The position of the first entry of field in changed; -1 when absent.
int FirstIndex(const ConstrainedDataList& changed, const CDTrait& field)
{
    // Compares by `PDFieldId`, so any entry for the field counts, whatever value it set.
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i].field == PDFieldId(field))
            return static_cast<int>(i);
    return -1;
}

// The fields were set in this order (first entries; the engine may set
// further fields in between).
::testing::AssertionResult SetInOrder(const ConstrainedDataList& changed,
                                      const std::vector<const CDTrait*>& fields)
{
    // Each field's first entry must come strictly after the previous field's. A missing field
    // gives -1, which is never after `last`, so it fails too.
    int last = -1;
    for (size_t i = 0; i < fields.size(); ++i) {
        int at = -1;
        for (size_t j = 0; j < changed.size(); ++j)
            if (changed[j].field == fields[i]) {
                at = static_cast<int>(j);
                break;
            }
        if (at <= last)
            return ::testing::AssertionFailure() << "field " << i << " of the list was set at " << at
                                                 << ", after " << last;
        last = at;
    }
    return ::testing::AssertionSuccess();
}

TEST(PlatformMerge, PlatformDataTakesTheRecordsPaper)
{
    const PDCoreData& record = SampleRecordOnce();
    PDPlatformData platform;
    // Copies the page size, custom lengths, paper name and input slot from the record. The
    // orientation argument, 1 here, is stored as given.
    FillPlatformData(record, 1, platform);
    EXPECT_EQ(platform.pageSize, ePDLPageSize_Custom);
    EXPECT_EQ(platform.customWidth, 200000u);
    EXPECT_EQ(platform.customHeight, 300000u);
    EXPECT_STREQ(platform.paperName, "Report paper");
    EXPECT_EQ(platform.paperFeed, ePDLInputSlot_Tray2);
    EXPECT_EQ(platform.orientation, 1u);

    // A standard size leaves the custom sizes 0, whatever the record holds.
    auto standard = SampleRecord();
    standard->PageSize.value = ePDLPageSize_A4;
    FillPlatformData(*standard, 2, platform);
    EXPECT_EQ(platform.pageSize, ePDLPageSize_A4);
    EXPECT_EQ(platform.customWidth, 0u);
    EXPECT_EQ(platform.customHeight, 0u);
    EXPECT_EQ(platform.orientation, 2u);
}

TEST(PlatformMerge, StandardSizeReplacesACustomSize)
{
    auto record = SampleRecord();
    PDPlatformData platform;
    FillPlatformData(*record, 2, platform);
    // "A3" replaces the custom size in the platform data before the merge.
    ASSERT_TRUE(ApplyMediaOption("A3", platform));
    ConstrainedDataList changed;
    // Changing from a custom to a standard size sets the page size, clears both lengths and the
    // name, and marks the type as not from the engine, in that order. Orientation 2 adds no
    // orientation entry.
    FilterPlatformData2CoreData(*record, platform, changed);
    EXPECT_EQ(record->PageSize.value, ePDLPageSize_A3);
    EXPECT_EQ(record->CustomPageSizeWidth.Get(), 0u);
    EXPECT_EQ(record->CustomPageSizeHeight.Get(), 0u);
    EXPECT_STREQ(record->PageSizeName.text(), "");
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_NotFromEngine);
    EXPECT_TRUE(SetInOrder(changed, {&record->PageSize, &record->CustomPageSizeWidth, &record->CustomPageSizeHeight,
                                     &record->PageSizeName, &record->PageSizeType}));
    EXPECT_EQ(FirstIndex(changed, record->Orientation), -1);
}

TEST(PlatformMerge, SameStandardSizeOnlyClearsNameAndType)
{
    auto record = Defaults();
    record->PageSize.value = ePDLPageSize_A4;
    std::strcpy(record->PageSizeName.text(), "left over");
    record->PageSizeType.value = ePDLPageSizeType_FromEngine;
    PDPlatformData platform;
    FillPlatformData(*record, 2, platform);
    // The input slot is changed here only to show that the merge ignores it.
    platform.paperFeed = ePDLInputSlot_MBT;  // never merged
    ConstrainedDataList changed;
    // The page size is the same, so the merge does not set it. The name and type are still
    // cleared, and the name becomes the first entry.
    FilterPlatformData2CoreData(*record, platform, changed);
    EXPECT_EQ(FirstIndex(changed, record->PageSize), -1);
    EXPECT_EQ(FirstIndex(changed, record->PageSizeName), 0);
    EXPECT_TRUE(SetInOrder(changed, {&record->PageSizeName, &record->PageSizeType}));
    EXPECT_STREQ(record->PageSizeName.text(), "");
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_NotFromEngine);
    EXPECT_EQ(record->InputSlot.value, Defaults()->InputSlot.value);
}

TEST(PlatformMerge, NewCustomSizeKeepsTheRecordsName)
{
    auto record = Defaults();
    record->PageSize.value = ePDLPageSize_A4;
    std::strcpy(record->PageSizeName.text(), "Poster");
    PDPlatformData platform;
    FillPlatformData(*record, 2, platform);
    // 300 × 400 mm gives 300,000 × 400,000 µm.
    ASSERT_TRUE(ApplyMediaOption("Custom.300x400mm", platform));
    ConstrainedDataList changed;
    // For a new custom size the lengths come first, then the page size, and the record's name
    // "Poster" is kept.
    FilterPlatformData2CoreData(*record, platform, changed);
    EXPECT_EQ(record->PageSize.value, ePDLPageSize_Custom);
    EXPECT_EQ(record->CustomPageSizeWidth.Get(), 300000u);
    EXPECT_EQ(record->CustomPageSizeHeight.Get(), 400000u);
    EXPECT_STREQ(record->PageSizeName.text(), "Poster");
    EXPECT_TRUE(SetInOrder(changed, {&record->CustomPageSizeWidth, &record->CustomPageSizeHeight,
                                     &record->PageSize, &record->PageSizeName}));
    EXPECT_EQ(FirstIndex(changed, record->CustomPageSizeWidth), 0);
}

TEST(PlatformMerge, SameCustomSizeOnlySetsTheName)
{
    auto record = SampleRecord();
    PDPlatformData platform;
    FillPlatformData(*record, 2, platform);
    ConstrainedDataList changed;
    // Nothing about the size differs, so the only entry, at index 0, is the name.
    FilterPlatformData2CoreData(*record, platform, changed);
    EXPECT_EQ(FirstIndex(changed, record->PageSizeName), 0);
    EXPECT_EQ(FirstIndex(changed, record->PageSize), -1);
    EXPECT_EQ(FirstIndex(changed, record->CustomPageSizeWidth), -1);
    EXPECT_EQ(FirstIndex(changed, record->PageSizeType), -1);
}

TEST(PlatformMerge, OrientationFirstAndOnlyWhenItDiffers)
{
    struct Case {
        const char* name;
        int landscape;
        unsigned char before;
        bool set;
    } cases[] = {
        {"NotGiven", 2, ePDLOrientation_Port, false},
        {"SameLandscape", 1, ePDLOrientation_Land, false},
        {"SamePortrait", 0, ePDLOrientation_Port, false},
        {"ToLandscape", 1, ePDLOrientation_Port, true},
        {"ToPortrait", 0, ePDLOrientation_Land, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is on A4 and the platform data copies it, so the only possible change is
        // orientation.
        auto record = Defaults();
        record->PageSize.value = ePDLPageSize_A4;
        record->Orientation.value = c.before;
        PDPlatformData platform;
        FillPlatformData(*record, c.landscape, platform);
        ConstrainedDataList changed;
        FilterPlatformData2CoreData(*record, platform, changed);
        // An orientation entry, when one is made, comes before all others. It is made only when
        // landscape is 0 or 1 and differs from the record; 2 never changes it.
        EXPECT_EQ(FirstIndex(changed, record->Orientation), c.set ? 0 : -1);
        if (c.set) {
            // This comparison relies on the record's landscape and portrait values being 1 and 0.
            EXPECT_EQ(record->Orientation.value, c.landscape);
        }
    }
}

// ---------------------------------------------------------------- the whole step

TEST(PrepareJob, OwnerFallsBackToTheUserArgument)
{
    struct Case {
        const char* name;
        JobOptionList options;
        const char* user;
        const char* owner;
        const char* jobName;
    } cases[] = {
        {"OwnerOption", {{kPMJobOwner, "bob"}}, "lp-user", "bob", ""},
        {"EmptyOwnerOption", {{kPMJobOwner, ""}, {kPMJobName, "Plan"}}, "lp-user", "lp-user", "Plan"},
        {"NoOwnerOption", {{"copies", "2"}}, "lp-user", "lp-user", ""},
        {"NoUser", {{"copies", "2"}}, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = std::make_unique<FilterJob>();
        // An empty owner option counts as absent, so the user argument takes its place. With no
        // user either, the owner stays empty.
        PrepareJob(c.options, c.user, *job);
        EXPECT_EQ(job->owner, c.owner);
        EXPECT_EQ(job->jobName, c.jobName);
    }
}

TEST(PrepareJob, RecordOfTheOptionsWithTheJobsPaper)
{
    JobOptionList options = RecordJobOptions(SampleRecordOnce());
    options.push_back(JobOption{"media", "A3"});
    options.push_back(JobOption{"orientation-requested", "3"});
    auto job = std::make_unique<FilterJob>();
    // The record comes from the pieces; then "A3" and orientation-requested 3 (portrait) are
    // merged into it. The orientation entry precedes the page size.
    PrepareJob(options, "user", *job);
    EXPECT_EQ(job->record.PageSize.value, ePDLPageSize_A3);
    EXPECT_EQ(job->record.CustomPageSizeWidth.Get(), 0u);
    EXPECT_STREQ(job->record.PageSizeName.text(), "");
    EXPECT_EQ(job->record.Orientation.value, ePDLOrientation_Port);
    // Fields the options do not touch keep the record's values, such as this user name.
    EXPECT_STREQ(job->record.UserAuthentificationUserName.text(), "alice");
    EXPECT_TRUE(SetInOrder(job->changed, {&job->record.Orientation, &job->record.PageSize}));

    // Without a version the defaults stand, and the same options change
    // only what differs from them.
    options.erase(options.begin());
    auto plain = std::make_unique<FilterJob>();
    PrepareJob(options, "user", *plain);
    EXPECT_EQ(plain->record.PageSize.value, ePDLPageSize_A3);
    EXPECT_STREQ(plain->record.UserAuthentificationUserName.text(), Defaults()->UserAuthentificationUserName.text());
    EXPECT_EQ(FirstIndex(plain->changed, plain->record.Orientation), -1);
}

}  // namespace
