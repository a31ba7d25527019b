// The calling contract of the setters (changed-fields list, store, initiator),
// the input-slot entry, the media fields of the selected tray, the merge of
// the print dialog's paper and the registry of setters.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <sys/stat.h>

#include "../common/environment-helpers.h"
#include "constraint-test-support.h"
#include "platform-paper.h"

namespace {

using namespace constraint_test;

// Vector of strings built from a brace list, for comparing with Names results.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// Byte-for-byte equality over the whole record, padding included.
bool SameBytes(const PDCoreData& a, const PDCoreData& b) { return std::memcmp(&a, &b, sizeof(PDCoreData)) == 0; }

// Returns the named field's raw bytes as a std::string of exactly the field's width.
std::string FieldBytes(const PDCoreData& record, const char* name)
{
    // Field looks the name up in the field table for its offset and width.
    const PDFieldInfo& field = Field(name);
    // The (pointer, length) constructor keeps embedded NUL bytes, so zeros in a text field or a
    // number are compared too.
    return std::string(reinterpret_cast<const char*>(PDBytes(record)) + field.offset, field.width);
}

// ---------------------------------------------------------------- store

struct NumberStoreCase {
    const char* name;
    // Name of the setter run by RunSetter, which is also the name of the field whose bytes are
    // checked.
    const char* setter;
    // Value handed to the setter unchanged.
    long long value;
    const char* bytes;  // the stored bytes, most significant first
};

std::ostream& operator<<(std::ostream& out, const NumberStoreCase& c) { return out << c.name; }

class NumberStore : public ::testing::TestWithParam<NumberStoreCase> {};

TEST_P(NumberStore, StoresTheValueAsGivenBigEndian) {
    const NumberStoreCase& c = GetParam();
    auto record = NeutralRecord();
    ConstrainedDataList changed;
    // The empty string is passed as the text argument, since these setters store numbers.
    RunSetter(*record, c.setter, c.value, "", &changed);
    // The literal is cut to the field's width. The length argument is needed because literals such
    // as "\x00\x00" contain NUL bytes.
    EXPECT_EQ(FieldBytes(*record, c.setter), std::string(c.bytes, Field(c.setter).width));
    ASSERT_FALSE(changed.empty());
    // The first changed entry points at this record's own field.
    EXPECT_EQ(changed.front().field, &Id(*record, c.setter));
}

// No value is clamped to its range. -5 in four bytes is two's complement FF FF FF FB, 0x01020304
// keeps all four bytes, and 200 in one byte is C8. PrintPosition 9 is stored though no choice has
// that number, and 0xFFFFFFFF is stored as four FF bytes.
INSTANTIATE_TEST_SUITE_P(
    Setters, NumberStore,
    ::testing::Values(NumberStoreCase{"NegativeGutter", "Gutter", -5, "\xFF\xFF\xFF\xFB"},
                      NumberStoreCase{"CreepBeyondItsRange", "Creep", 0x01020304, "\x01\x02\x03\x04"},
                      NumberStoreCase{"CustomWidthBeyondItsRange", "CustomPageSizeWidth", 0xFEDCBA98, "\xFE\xDC\xBA\x98"},
                      NumberStoreCase{"DivideOutputPagesZero", "DivideOutputPages", 0, "\x00\x00"},
                      NumberStoreCase{"StartingNumber", "SetNumberingStartingNumber", 0xABCD, "\xAB\xCD"},
                      NumberStoreCase{"PIFrontSheetsBeyondItsRange", "PIFrontSheets", 200, "\xC8"},
                      NumberStoreCase{"ChoiceOutsideItsDescriptor", "PrintPosition", 9, "\x09"},
                      NumberStoreCase{"FormIdNone", "JobForm", 0xFFFFFFFF, "\xFF\xFF\xFF\xFF"}),
    [](const ::testing::TestParamInfo<NumberStoreCase>& info) { return std::string(info.param.name); });

TEST(TextStore, CutsALongTextAfterTheFieldsLastCharacter) {
    auto record = NeutralRecord();
    // 200 characters cycling A to Z, longer than the 128-byte PageSizeName field.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += static_cast<char>('A' + i % 26);
    ConstrainedDataList changed;
    // Arguments are the record, the value, the changed list, the installable options and a
    // trailing 1.
    ConstrainedSet<tCDPageSizeName>(*record, text.c_str(), &changed, nullptr, 1);
    // 127 characters plus a terminator fill the 128 bytes, so the stored text always ends in NUL.
    EXPECT_EQ(FieldBytes(*record, "PageSizeName"), text.substr(0, 127) + std::string(1, '\0'));
    // The field is listed once.
    EXPECT_EQ(Names(changed, *record), List({"PageSizeName"}));
}

TEST(TextStore, ClearsEverythingAfterAShorterText) {
    auto record = NeutralRecord();
    // Fills the whole field with 'x' so any byte not cleared would show.
    std::memset(record->PageSizeName.data, 'x', sizeof record->PageSizeName.data);
    ConstrainedSet<tCDPageSizeName>(*record, "Mine", nullptr, nullptr, 1);
    // "Mine" takes 4 bytes and the other 124 of the 128 are zeroed.
    EXPECT_EQ(FieldBytes(*record, "PageSizeName"), "Mine" + std::string(124, '\0'));
}

TEST(TextStore, TheFieldsOwnTextIsNotCopiedButListed) {
    auto record = NeutralRecord();
    std::memset(record->PageSizeName.data, 'x', sizeof record->PageSizeName.data);
    // With the terminator at index 5, the field's text is "xxxxx" and bytes 6 onwards still hold
    // 'x'.
    record->PageSizeName.data[5] = '\0';
    const std::string before = FieldBytes(*record, "PageSizeName");
    ConstrainedDataList changed;
    // The source is the field's own text.
    ConstrainedSet<tCDPageSizeName>(*record, record->PageSizeName.text(), &changed, nullptr, 1);
    // The bytes after the terminator keep their 'x', so this case does not rewrite the field.
    EXPECT_EQ(FieldBytes(*record, "PageSizeName"), before);
    // The field is still listed as changed.
    EXPECT_EQ(Names(changed, *record), List({"PageSizeName"}));
}

TEST(TextStore, ANullTextStoresTheEmptyText) {
    auto record = NeutralRecord();
    // Puts a previous text so the effect of the null is visible.
    PutText(*record, "WaitModePassword", "1234");
    // A null text pointer is accepted.
    ConstrainedSet<tCDWaitModePassword>(*record, nullptr, nullptr, nullptr, 1);
    // All 9 bytes of the password field become zero.
    EXPECT_EQ(FieldBytes(*record, "WaitModePassword"), std::string(9, '\0'));
}

TEST(TextStore, AnOverlappingTextIsCopiedWhole) {
    auto record = NeutralRecord();
    PutText(*record, "PageSizeName", "0123456789");
    // The source starts 3 bytes inside the destination, so the copy must handle overlap.
    ConstrainedSet<tCDPageSizeName>(*record, record->PageSizeName.text() + 3, nullptr, nullptr, 1);
    // The text "3456789" comes out whole, not garbled by the overlap.
    EXPECT_EQ(GetText(*record, "PageSizeName"), "3456789");
    // The 121 bytes after the 7-byte text are zeroed: 7 + 121 = 128.
    EXPECT_EQ(FieldBytes(*record, "PageSizeName").substr(7), std::string(121, '\0'));
}

struct Utf8CutCase {
    const char* name;
    // Number of 'a' bytes placed before the multi-byte character.
    size_t asciiBefore;  // ASCII bytes before the character
    // The UTF-8 bytes of the character under test.
    const char* character;
    // Length of the prefix of text that must be stored; the rest of the 9 bytes are zero.
    size_t stored;       // bytes of the text that are kept
};

std::ostream& operator<<(std::ostream& out, const Utf8CutCase& c) { return out << c.name; }

class Utf8Cut : public ::testing::TestWithParam<Utf8CutCase> {};

// The 9-byte account password keeps at most 8 bytes.
TEST_P(Utf8Cut, NeverSplitsACharacter) {
    const Utf8CutCase& c = GetParam();
    // "bc" follows the character so that there is always text beyond the cut.
    const std::string text = std::string(c.asciiBefore, 'a') + c.character + "bc";
    auto record = NeutralRecord();
    ConstrainedSet<tCDAccountTrackPassword>(*record, text.c_str(), nullptr, nullptr, 1);
    // The expected field is the kept prefix padded with NULs to 9 bytes.
    EXPECT_EQ(FieldBytes(*record, "AccountTrackPassword"), text.substr(0, c.stored) + std::string(9 - c.stored, '\0'));
}

// Traced against the 8-byte limit: 6 'a' plus a two-byte character is 8 and fits, while 7 plus two
// bytes would split it and keeps 7. With a three-byte character, 7 keeps 7 and 6 keeps 6. 5 plus a
// four-byte character keeps 5, and 4 plus four fits at 8. Stray continuation bytes are not treated
// as a character and are cut at byte 8. The sequence C3 A9 A9 ends at byte 8 with a complete
// two-byte character.
INSTANTIATE_TEST_SUITE_P(
    TextStore, Utf8Cut,
    ::testing::Values(Utf8CutCase{"TwoByteCharacterFits", 6, "\xC3\xA9", 8},
                      Utf8CutCase{"TwoByteCharacterCut", 7, "\xC3\xA9", 7},
                      Utf8CutCase{"ThreeByteCharacterCutAfterOne", 7, "\xE2\x82\xAC", 7},
                      Utf8CutCase{"ThreeByteCharacterCutAfterTwo", 6, "\xE2\x82\xAC", 6},
                      Utf8CutCase{"FourByteCharacterCutAfterThree", 5, "\xF0\x9F\x98\x80", 5},
                      Utf8CutCase{"FourByteCharacterFits", 4, "\xF0\x9F\x98\x80", 8},
                      // Bytes that are no UTF-8 are cut where the field ends.
                      Utf8CutCase{"StrayContinuationBytes", 5, "\x80\x80\x80\x80", 8},
                      Utf8CutCase{"LeadByteOfShortSequence", 6, "\xC3\xA9\xA9", 8}),
    [](const ::testing::TestParamInfo<Utf8CutCase>& info) { return std::string(info.param.name); });

TEST(ListStore, CopiesTheWholeFieldOrNothing) {
    auto record = NeutralRecord();
    // A list of exactly the field's width, filled with i * 7 + 1 so every byte is nonzero and
    // distinct from its neighbours.
    std::vector<unsigned char> list(tCDPageSpecificForms::kWidth);
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = static_cast<unsigned char>(i * 7 + 1);
    ConstrainedDataList changed;
    // The source is given as a pointer and a length.
    ConstrainedSet<tCDPageSpecificForms>(*record, {list.data(), list.size()}, &changed, nullptr, 1);
    EXPECT_EQ(std::memcmp(record->PageSpecificForms.bytes(), list.data(), list.size()), 0);
    // Storing the field's own bytes leaves its content unchanged.
    ConstrainedSet<tCDPageSpecificForms>(*record, record->PageSpecificForms, &changed, nullptr, 1);
    EXPECT_EQ(std::memcmp(record->PageSpecificForms.bytes(), list.data(), list.size()), 0);
    // Each call is listed, so the field appears twice.
    EXPECT_EQ(Names(changed, *record), List({"PageSpecificForms", "PageSpecificForms"}));
    // A null source clears the whole field to zeros.
    ConstrainedSet<tCDPageSpecificForms>(*record, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(FieldBytes(*record, "PageSpecificForms"), std::string(tCDPageSpecificForms::kWidth, '\0'));
}

TEST(ListStore, AnOverlappingSourceIsMoved) {
    std::vector<unsigned char> field(16), expected(16);
    for (size_t i = 0; i < field.size(); ++i)
        field[i] = static_cast<unsigned char>(i);
    std::vector<unsigned char> buffer(field);
    // A 20-byte buffer whose last 4 bytes are 0xEE, so a source at offset 4 reaches past the
    // 16-byte destination.
    buffer.resize(20, 0xEE);
    for (size_t i = 0; i < 16; ++i)
        expected[i] = buffer[i + 4];
    // Destination offset 0 and source offset 4 overlap by 12 bytes. The result must be what a move
    // would give, not a forward copy that reads bytes it already overwrote.
    PDStoreList(buffer.data(), 16, {buffer.data() + 4, 16});
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 16), expected);
}

// ---------------------------------------------------------------- contract

TEST(Contract, TheSameValueStillListsAndChecks) {
    // A custom page fed from the Auto tray: setting the page size it has
    // already runs the page-size check again (the tray moves) and the
    // full-bleed check (a custom page prints full bleed).
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_Custom}, {"CustomPageSizeWidth", 150000}, {"CustomPageSizeHeight", 200000}});
    ConstrainedDataList changed;
    // PageSize is set to the value it already holds.
    ConstrainedSet<tCDPageSize>(*record, static_cast<ePDLPageSize>(ePDLPageSize_Custom), &changed, nullptr, 1);
    // The own field is listed first, then the repairs of the page-size and full-bleed checks in
    // the order they ran.
    EXPECT_EQ(Names(changed, *record), List({"PageSize", "InputSlot", "FullBleed"}));
    // The tray moves from Auto to Tray1.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray1);
}

TEST(Contract, TheEngineOnlyAppendsToTheList) {
    auto record = NeutralRecord();
    auto other = NeutralRecord();
    // The list is pre-filled with another record's field and a null entry, to show that existing
    // entries are not touched.
    ConstrainedDataList changed = {{&other->Staple}, {nullptr}};
    ConstrainedSet<tCDGutter>(*record, 5, &changed, nullptr, 1);
    // The call adds exactly one entry after the two existing ones.
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].field, &other->Staple);
    EXPECT_EQ(changed[1].field, nullptr);
    // The new entry is this record's Gutter.
    EXPECT_EQ(changed[2].field, &record->Gutter);
}

TEST(Contract, ANullListRepairsTheSame) {
    auto record = NeutralRecord();
    // A state in which switching to landscape sets off a chain of repairs.
    Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}, {"Layout", ePDLLayout_Booklet},
                    {"TargetPaperSize", ePDLTargetPaperSize_ZVA3W}});
    // Both calls start from the same bytes.
    auto withList = Copy(*record);
    ConstrainedDataList changed;
    ConstrainedSet<tCDOrientation>(*withList, ePDLOrientation_Land, &changed, nullptr, 1);
    ConstrainedSet<tCDOrientation>(*record, ePDLOrientation_Land, nullptr, nullptr, 1);
    // The cascade changes more than one field.
    EXPECT_GT(changed.size(), 1u);
    // The repairs do not depend on whether a changed list is given.
    EXPECT_TRUE(SameBytes(*record, *withList));
}

TEST(Contract, EveryEntryIsAFieldOfTheRecordTheCallWorkedOn) {
    auto record = NeutralRecord();
    // A binding layout plus RevSide2RR left, so that setting landscape triggers further repairs.
    Apply(*record, {{"Layout", ePDLLayout_AdhBinding}, {"RevSide2RR", ePDLRevSide2RR_Left}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDOrientation>(*record, ePDLOrientation_Land, &changed, nullptr, 1);
    // Exactly three entries: the orientation and the two fields the cascade repaired, each
    // pointing into this record.
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].field, &record->Orientation);
    EXPECT_EQ(changed[1].field, &record->RevSide2RR);
    EXPECT_EQ(changed[2].field, &record->Binding);
}

TEST(Contract, NormalCascadesStayFarBelowTheDepthBound) {
    // Resets the global depth statistics so that only the cascade below is measured.
    PDResetConstrainedSetDepthStats();
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}, {"Layout", ePDLLayout_Booklet}});
    // Switching to landscape here sets off nested setter calls.
    ConstrainedSet<tCDOrientation>(*record, ePDLOrientation_Land, nullptr, nullptr, 1);
    const PDConstrainedSetDepthStats stats = PDGetConstrainedSetDepthStats();
    // At least one nested setter call is recorded.
    EXPECT_GE(stats.deepest, 2u);
    // The deepest nesting stays under kPDConstrainedSetDepthLimit.
    EXPECT_LT(stats.deepest, kPDConstrainedSetDepthLimit);
    // cutOff 0 means no cascade was stopped at the limit.
    EXPECT_EQ(stats.cutOff, 0u);
}

// ---------------------------------------------------------------- input-slot entry

TEST(InputSlotEntry, DropsALargeCapacityTrayThatIsNotInstalled) {
    auto record = NeutralRecord();
    auto before = Copy(*record);
    // Options with byte 0 list no large capacity tray type.
    const PDInstallableOptions none = Options(0);
    ConstrainedDataList changed;
    // The LCT request is dropped at the input-slot entry.
    ConstrainedSet<tCDInputSlot>(*record, ePDLInputSlot_LCT, &changed, &none, 1);
    // Nothing in the record changes and nothing is listed.
    EXPECT_TRUE(SameBytes(*record, *before));
    EXPECT_TRUE(changed.empty());
}

TEST(InputSlotEntry, TakesEveryOtherRequest) {
    struct Request {
        const char* name;
        unsigned char slot;
        int lct;  // -1: no options
    };
    // Without options the LCT is accepted. Bytes 1 and 2 install a tray type and are accepted too.
    // Tray2 with byte 0 options is accepted, so only an LCT request with no type installed is
    // filtered.
    for (const Request r : {Request{"LCT without options", ePDLInputSlot_LCT, -1},
                            Request{"LCT with CT-260", ePDLInputSlot_LCT, 1},
                            Request{"LCT with CT-270", ePDLInputSlot_LCT, 2},
                            Request{"Tray2 without tray", ePDLInputSlot_Tray2, 0}}) {
        auto record = NeutralRecord();
        const PDInstallableOptions options = Options(static_cast<unsigned char>(r.lct < 0 ? 0 : r.lct));
        ConstrainedDataList changed;
        // A negative lct passes nullptr as the options.
        ConstrainedSet<tCDInputSlot>(*record, static_cast<ePDLInputSlot>(r.slot), &changed, r.lct < 0 ? nullptr : &options, 1);
        EXPECT_EQ(record->InputSlot.value, r.slot) << r.name;
        ASSERT_FALSE(changed.empty()) << r.name;
        // The input slot is the first listed change in every accepted request.
        EXPECT_EQ(changed.front().field, &record->InputSlot) << r.name;
    }
}

// ---------------------------------------------------------------- media of the selected tray

TEST(MediaDataForCurrentTrayChanged, TheFourMediaFieldsOfTheSelectedTray) {
    // Indexed by the InputSlot value 0 to 5, as the loop below uses it.
    const char* trays[] = {"Auto", "Tray1", "Tray2", "Tray3", "LCT", "MBT"};
    // The four media kinds, combined with a tray name to form field names such as
    // MediaWeightTray1.
    const char* kinds[] = {"MediaType", "MediaWeight", "MediaColor", "MediaPrepunched"};
    auto record = NeutralRecord();
    // Slots 6 and 7 are past the tray table, so no field is expected to match for them.
    for (unsigned slot = 0; slot <= 7; ++slot) {
        Put(*record, "InputSlot", slot);
        for (const PDFieldInfo& field : kPDFields) {
            bool expected = false;
            for (const char* kind : kinds) {
                // A field counts only when its name equals a kind followed by the selected tray's
                // name.
                if (slot < 6 && std::string(field.name) == std::string(kind) + trays[slot])
                    expected = true;
            }
            EXPECT_EQ(MediaDataForCurrentTrayChanged(Id(*record, field.name), *record), expected)
                << "InputSlot " << slot << ", " << field.name;
        }
        // EmptyCDTrait never counts.
        EXPECT_FALSE(MediaDataForCurrentTrayChanged(EmptyCDTrait, *record));
    }
    Put(*record, "InputSlot", ePDLInputSlot_Tray2);
    auto copy = Copy(*record);
    // Tray2's weight field of a copied record is refused, since the field must belong to the
    // record given.
    EXPECT_FALSE(MediaDataForCurrentTrayChanged(copy->MediaWeightTray2, *record)) << "a field of another record";
}

// ---------------------------------------------------------------- print dialog's paper

PDPlatformData Platform(uint32_t pageSize, uint32_t orientation, uint32_t paperFeed)
{
    // Only the three given values carry information. The custom sizes are zero and the paper name
    // is all NULs.
    PDPlatformData platform;
    platform.pageSize = pageSize;
    platform.orientation = orientation;
    platform.paperFeed = paperFeed;
    platform.customWidth = 0;
    platform.customHeight = 0;
    std::memset(platform.paperName, 0, sizeof platform.paperName);
    return platform;
}

TEST(PlatformData2CoreData, NothingForNullRecordOrPlatform) {
    auto record = NeutralRecord();
    auto before = Copy(*record);
    PDPlatformData platform = Platform(ePDLPageSize_A3, 1, 2);
    ConstrainedDataList changed;
    // A null record with valid platform data leaves everything alone.
    PlatformData2CoreData(nullptr, &platform, nullptr, 1, &changed);
    // Valid record with null platform data.
    PlatformData2CoreData(record.get(), nullptr, nullptr, 1, &changed);
    // Neither call lists anything.
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(SameBytes(*record, *before));
}

TEST(PlatformData2CoreData, AnUnchangedStandardPaperListsOnlyNameAndType) {
    auto record = NeutralRecord();
    PutText(*record, "PageSizeName", "left over");
    // FromEngine is set beforehand so that the change back to NotFromEngine can be seen.
    Put(*record, "PageSizeType", ePDLPageSizeType_FromEngine);
    // The last argument before the list is the handling, 0 here. The tray value is Tray3.
    PDPlatformData platform = Platform(ePDLPageSize_A4, 2, ePDLInputSlot_Tray3);
    ConstrainedDataList changed;
    PlatformData2CoreData(record.get(), &platform, nullptr, 0, &changed);
    // A4 is the page size already held, so the page size is not set again. Only the name and the
    // type are listed.
    EXPECT_EQ(Names(changed, *record), List({"PageSizeName", "PageSizeType"}));
    // The leftover name is cleared, since a standard paper carries none.
    EXPECT_EQ(GetText(*record, "PageSizeName"), "");
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_NotFromEngine);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto) << "handling 0 never takes the input slot";
}

TEST(PlatformData2CoreData, UnknownFeedAndOrientationChangeNothing) {
    auto record = NeutralRecord();
    // Tray2, landscape and RevSide2RR top as the starting state.
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"Orientation", ePDLOrientation_Land}, {"RevSide2RR", ePDLRevSide2RR_Top}});
    // Feed value 6 and orientation value 2.
    PDPlatformData platform = Platform(ePDLPageSize_A4, 2, 6);
    ConstrainedDataList changed;
    PlatformData2CoreData(record.get(), &platform, nullptr, 1, &changed);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
    EXPECT_EQ(record->Orientation.value, ePDLOrientation_Land);
    // Neither value is applied, so only name and type change.
    EXPECT_EQ(Names(changed, *record), List({"PageSizeName", "PageSizeType"}));
}

TEST(PlatformData2CoreData, TakesTrayOrientationAndStandardSize) {
    auto record = NeutralRecord();
    // A nonzero custom width, to show that taking a standard size resets it.
    Apply(*record, {{"CustomPageSizeWidth", 1}});
    PDPlatformData platform = Platform(ePDLPageSize_A5, ePDLOrientation_Land, ePDLInputSlot_Tray2);
    ConstrainedDataList changed;
    PlatformData2CoreData(record.get(), &platform, nullptr, 1, &changed);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
    EXPECT_EQ(record->Orientation.value, ePDLOrientation_Land);
    EXPECT_EQ(record->PageSize.value, ePDLPageSize_A5);
    EXPECT_EQ(record->CustomPageSizeWidth.Get(), 0u);
    // The order follows the steps: tray, orientation with its RevSide2RR repair, page size, both
    // custom sizes cleared, then name and type.
    EXPECT_EQ(Names(changed, *record), List({"InputSlot", "Orientation", "RevSide2RR", "PageSize", "CustomPageSizeWidth",
                                             "CustomPageSizeHeight", "PageSizeName", "PageSizeType"}));
}

TEST(PlatformData2CoreData, TheSameTrayAndOrientationAreNotSetAgain) {
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_MBT}});
    // The platform repeats the record's tray and portrait orientation.
    PDPlatformData platform = Platform(ePDLPageSize_A4, ePDLOrientation_Port, ePDLInputSlot_MBT);
    ConstrainedDataList changed;
    PlatformData2CoreData(record.get(), &platform, nullptr, 1, &changed);
    // Values the record already holds are not stored again, so only name and type are listed.
    EXPECT_EQ(Names(changed, *record), List({"PageSizeName", "PageSizeType"}));
}

TEST(PlatformData2CoreData, AnLCTThatIsNotInstalledIsDropped) {
    auto record = NeutralRecord();
    PDPlatformData platform = Platform(ePDLPageSize_A4, 2, ePDLInputSlot_LCT);
    const PDInstallableOptions none = Options(0);
    // A null changed list is accepted.
    PlatformData2CoreData(record.get(), &platform, &none, 1, nullptr);
    // The LCT request is dropped because no tray type is installed, leaving the neutral Auto slot.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
}

// A home folder whose custom papers file holds the given entries.
class CustomPapersHome {
public:
    // Creates Library/Preferences under the temporary folder and writes a custom papers plist
    // whose top dict holds the given entries. The mkdir results are not checked.
    explicit CustomPapersHome(const std::string& entries)
    {
        ::mkdir((m_home.Path() + "/Library").c_str(), 0700);
        ::mkdir((m_home.Path() + "/Library/Preferences").c_str(), 0700);
        lumora_test::WriteFile(m_home.Path() + "/Library/Preferences/com.apple.print.custompapers.plist",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                                   entries + "</dict>\n</plist>\n");
    }
    // The folder to use as HOME.
    const std::string& Path() const { return m_home.Path(); }

private:
    lumora_test::TemporaryFolder m_home;
};

// One keyed dict for a paper with the given name and fromengine flag. Width and height are the
// same in every entry.
std::string PaperEntry(const char* key, const char* name, bool fromEngine)
{
    return std::string("<key>") + key + "</key><dict><key>name</key><string>" + name +
           "</string><key>width</key><real>425.2</real><key>height</key><real>566.9</real>"
           "<key>fromengine</key>" +
           (fromEngine ? "<true/>" : "<false/>") + "</dict>\n";
}

// A custom page of 150000 by 200000 with orientation 2 and feed 6, values the earlier test showed
// leave tray and orientation unchanged. strcpy requires the name to fit paperName with its
// terminator.
PDPlatformData CustomPlatform(const char* name)
{
    PDPlatformData platform = Platform(ePDLPageSize_Custom, 2, 6);
    platform.customWidth = 150000;
    platform.customHeight = 200000;
    std::strcpy(platform.paperName, name);
    return platform;
}

TEST(PlatformData2CoreData, ACustomPaperTakesSizeNameAndType) {
    // Two papers share the name "Mine" with opposite flags, and an unrelated paper comes first.
    CustomPapersHome home(PaperEntry("a", "Other", false) + PaperEntry("b", "Mine", true) +
                          PaperEntry("c", "Mine", false));
    // HOME points at the temporary folder for the scope, so the custom papers file is read from
    // there.
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    auto record = NeutralRecord();
    PDPlatformData platform = CustomPlatform("Mine");
    ConstrainedDataList changed;
    // Handling 0, so the input slot is not taken from the platform.
    PlatformData2CoreData(record.get(), &platform, nullptr, 0, &changed);
    EXPECT_EQ(record->PageSize.value, ePDLPageSize_Custom);
    EXPECT_EQ(record->CustomPageSizeWidth.Get(), 150000u);
    EXPECT_EQ(record->CustomPageSizeHeight.Get(), 200000u);
    EXPECT_EQ(GetText(*record, "PageSizeName"), "Mine");
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_FromEngine) << "the first paper of that name decides";
    // The custom page on the Auto tray: the page size's checks move the tray
    // and switch full bleed on.
    EXPECT_EQ(Names(changed, *record), List({"CustomPageSizeWidth", "CustomPageSizeHeight", "PageSize", "InputSlot",
                                             "FullBleed", "PageSizeName", "PageSizeType"}));

    // The same paper again: only the name and the type.
    ConstrainedDataList again;
    // Page size and custom sizes already match, so they are not listed again.
    PlatformData2CoreData(record.get(), &platform, nullptr, 0, &again);
    EXPECT_EQ(Names(again, *record), List({"PageSizeName", "PageSizeType"}));
    // The type is still resolved from the file and stays FromEngine.
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_FromEngine);
}

TEST(PlatformData2CoreData, ACustomPaperOfNoListIsNotFromTheEngine) {
    // The file holds no paper named "Mine".
    CustomPapersHome home(PaperEntry("a", "Other", true));
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});
    auto record = NeutralRecord();
    Put(*record, "PageSizeType", ePDLPageSizeType_FromEngine);
    PDPlatformData platform = CustomPlatform("Mine");
    PlatformData2CoreData(record.get(), &platform, nullptr, 0, nullptr);
    // A name not found in the file gives NotFromEngine.
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_NotFromEngine);

    lumora_test::TemporaryFolder empty;
    // HOME is moved to an empty folder, so no custom papers file exists.
    lumora_test::ScopedEnvironment noFile({{"HOME", empty.Path()}});
    Put(*record, "PageSizeType", ePDLPageSizeType_FromEngine);
    PlatformData2CoreData(record.get(), &platform, nullptr, 0, nullptr);
    // A missing file gives NotFromEngine as well.
    EXPECT_EQ(record->PageSizeType.value, ePDLPageSizeType_NotFromEngine) << "no custom papers file";
}

TEST(PlatformData2CoreData, AFullLengthPaperNameIsCutToTheField) {
    lumora_test::TemporaryFolder empty;
    lumora_test::ScopedEnvironment scope({{"HOME", empty.Path()}});
    auto record = NeutralRecord();
    PDPlatformData platform = CustomPlatform("");
    // Fills every byte of paperName, so the name has no terminator.
    std::memset(platform.paperName, 'n', sizeof platform.paperName);  // no terminating NUL
    PlatformData2CoreData(record.get(), &platform, nullptr, 0, nullptr);
    // Only 127 bytes are taken, leaving room for the terminator in the 128-byte field.
    EXPECT_EQ(GetText(*record, "PageSizeName"), std::string(127, 'n'));
}

// ---------------------------------------------------------------- registry

TEST(Registry, NamesEveryEngineSetterOnceWithItsField) {
    // The registry must hold exactly 69 setters.
    EXPECT_EQ(kPDEngineSetterCount, 69u);
    std::set<std::string> seen;
    for (unsigned i = 0; i < kPDEngineSetterCount; ++i) {
        const PDEngineSetter& setter = kPDEngineSetters[i];
        // Each name may appear only once.
        EXPECT_TRUE(seen.insert(setter.name).second) << setter.name;
        const PDFieldInfo* field = FindField(setter.name);
        ASSERT_NE(field, nullptr) << setter.name;
        // The setter's offset and kind must match the field table entry of the same name.
        EXPECT_EQ(field->offset, setter.offset) << setter.name;
        EXPECT_EQ(field->kind, setter.kind) << setter.name;
        // Lookup by name returns the registry entry itself, not a copy.
        EXPECT_EQ(PDFindEngineSetter(setter.name), &setter);
    }
    // Features that only the dialog sets have no engine setter.
    for (const char* name : {"ImposDir", "ScaleToFit", "Resolution", "MediaWeightTray1", "PageSpecificTrays",
                             "ChapterPages", "Zoom", "TargetPaperSizeName"})
        EXPECT_EQ(PDFindEngineSetter(name), nullptr) << name;
    // A null name returns null.
    EXPECT_EQ(PDFindEngineSetter(nullptr), nullptr);
}

TEST(Registry, TheSetFormUsesTheFieldAsInitiator) {
    // Through set the print position is its own initiator and its target
    // step runs; through setEx with TargetPaperSize as the initiator the
    // target is left alone.
    auto record = NeutralRecord();
    const PDEngineSetter* printPosition = PDFindEngineSetter("PrintPosition");
    ASSERT_NE(printPosition, nullptr);
    // With set, PrintPosition is its own initiator, and the target step moves the target to ZVA4W.
    printPosition->set(*record, ePDLPrintPosition_Middle, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_ZVA4W);
    auto other = NeutralRecord();
    // setEx takes the initiator explicitly. With TargetPaperSize as the initiator, the target
    // keeps its neutral Auto value.
    printPosition->setEx(*other, ePDLPrintPosition_Middle, nullptr, other->TargetPaperSize, nullptr, nullptr);
    EXPECT_EQ(other->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
}

}  // namespace
