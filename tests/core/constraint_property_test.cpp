// Properties of every setter of the engine's registry, for every valid value,
// on many random verified records: the cascade ends within the depth bound,
// the requested field is listed first, every field whose bytes changed is
// listed, a null list repairs exactly as a real one, and the trial
// evaluations never touch the record they look at.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "constraint-test-support.h"
#include "tab-fonts.h"

namespace {

using namespace constraint_test;

// Each property test walks this many random records. The unverified test walks eight times as
// many, and the trial test four times as many.
constexpr unsigned kRecords = 100;
// A fixed seed makes a failure repeat on every run. Each test adds its own offset to get a stream
// of its own.
constexpr unsigned kSeed = 480;

typedef std::mt19937 Random;

// For n of 0 this returns 0 instead of taking a remainder by zero. Otherwise the result lies in
// 0..n-1.
unsigned Below(Random& random, unsigned n) { return n == 0 ? 0 : static_cast<unsigned>(random() % n); }

// A text of up to width + 8 bytes, ASCII mixed with two-, three- and
// four-byte characters.
std::string RandomText(Random& random, size_t width)
{
    // Fragments are appended whole, so the built text never ends inside a two-, three- or
    // four-byte character.
    static const char* const kFragments[] = {"a", "Z", "7", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    std::string text;
    const size_t length = Below(random, static_cast<unsigned>(width + 8));
    while (text.size() < length)
        text += kFragments[Below(random, 7)];
    return text;
}

// The range is inclusive. For 100000..320000 the span is 220000, the remainder is taken by 220001,
// and the result lies in 100000..320000. Callers must pass a minimum no greater than the maximum.
template <typename T>
T Within(Random& random, T minimum, T maximum)
{
    const unsigned long long span = static_cast<unsigned long long>(maximum - minimum);
    return static_cast<T>(minimum + static_cast<T>(random() % (span + 1)));
}

// Writes the low width bytes of value, most significant first: a width of 2 and a value of 0x1234
// give 0x12 then 0x34. Higher bytes are dropped, so 0xFFFFFFFF in a two-byte field is stored as
// 0xFFFF.
void PutNumber(PDCoreData& record, const PDFieldInfo& field, unsigned long long value)
{
    unsigned char* bytes = PDBytes(record) + field.offset;
    for (size_t i = field.width; i-- > 0;) {
        bytes[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

// Every field at a random value of its descriptor, then verified.
std::unique_ptr<PDCoreData> RandomRecord(Random& random)
{
    // The record starts from the neutral one, so fields that the switch leaves alone keep its
    // values.
    auto record = NeutralRecord();
    for (const PDFieldInfo& field : kPDFields) {
        unsigned char* bytes = PDBytes(*record) + field.offset;
        switch (field.descriptorKind) {
        case PDFieldInfo::Feature: {
            const auto& feature = *static_cast<const PDLFeature*>(field.descriptor);
            // A choice takes one byte in 0..count-1. A form id is 0xFFFFFFFF one time in three and
            // is otherwise below 100.
            if (field.kind == PDFieldKind::Choice)
                bytes[0] = static_cast<unsigned char>(Below(random, feature.count));
            else if (field.kind == PDFieldKind::FormId)
                PutNumber(*record, field, Below(random, 3) == 0 ? 0xFFFFFFFFu : Below(random, 100));
            break;
        }
        case PDFieldInfo::RangeUnsigned: {
            const auto& range = *static_cast<const PDLRange<unsigned long>*>(field.descriptor);
            PutNumber(*record, field, Within(random, range.minimum, range.maximum));
            break;
        }
        case PDFieldInfo::RangeSigned: {
            const auto& range = *static_cast<const PDLRange<long>*>(field.descriptor);
            PutNumber(*record, field, static_cast<unsigned long long>(Within(random, range.minimum, range.maximum)));
            break;
        }
        case PDFieldInfo::String:
            // Only Text fields are filled. Each is zeroed first and takes at most width - 1 bytes,
            // so its last byte stays zero. Other string kinds keep the neutral bytes.
            if (field.kind == PDFieldKind::Text) {
                const std::string text = RandomText(random, field.width);
                std::memset(bytes, 0, field.width);
                std::memcpy(bytes, text.data(), std::min(text.size(), field.width - 1));
            }
            break;
        }
    }
    // Tab fonts from the font list, so that the vertical check has work.
    for (const char* name : {"Tab1FontName", "Tab2FontName"})
        PutText(*record, name, PDLTabFontTable[Below(random, kPDLTabFontCount)].regular);
    // Custom sizes now and then.
    if (Below(random, 4) == 0) {
        Put(*record, "PageSize", ePDLPageSize_Custom);
        Put(*record, "CustomPageSizeWidth", Within(random, 100000u, 320000u));
        Put(*record, "CustomPageSizeHeight", Within(random, 140000u, 460000u));
    }
    // Verification runs after every write, the tab fonts and custom size included.
    PDVerifyCoreData(*record);
    return record;
}

// A value a setter is tried with: a number, or a text or list.
struct Value {
    // number carries choices and range values, and bytes carries texts and lists. pointer says
    // whether bytes is passed as the setter's value pointer, in which case number is 0.
    long long number;
    std::string bytes;
    bool pointer;
};

// Values are chosen by descriptor kind. Choices get every choice, plus the count as the custom
// size for PageSize and TargetPaperSize. Form ids get 0xFFFFFFFF, 0 and 7. Ranges get the minimum,
// the maximum, the default and one random value inside. Texts get an empty, a random and an
// overlong text, plus a table font for font names. Other strings get all zeros and the record's
// current bytes.
std::vector<Value> ValuesOf(const PDEngineSetter& setter, const PDCoreData& record, Random& random)
{
    const PDFieldInfo& field = Field(setter.name);
    std::vector<Value> values;
    switch (field.descriptorKind) {
    case PDFieldInfo::Feature: {
        const auto& feature = *static_cast<const PDLFeature*>(field.descriptor);
        if (field.kind == PDFieldKind::Choice) {
            for (unsigned v = 0; v < feature.count; ++v)
                values.push_back({v, "", false});
            // The custom page and target sizes are valid values beyond the choices.
            if (std::string(setter.name) == "PageSize" || std::string(setter.name) == "TargetPaperSize")
                values.push_back({feature.count, "", false});
        } else {
            for (long long v : {0xFFFFFFFFll, 0ll, 7ll})
                values.push_back({v, "", false});
        }
        break;
    }
    case PDFieldInfo::RangeUnsigned: {
        const auto& range = *static_cast<const PDLRange<unsigned long>*>(field.descriptor);
        for (unsigned long v : {range.minimum, range.maximum, range.defaultValue, Within(random, range.minimum, range.maximum)})
            values.push_back({static_cast<long long>(v), "", false});
        break;
    }
    case PDFieldInfo::RangeSigned: {
        const auto& range = *static_cast<const PDLRange<long>*>(field.descriptor);
        for (long v : {range.minimum, range.maximum, range.defaultValue, Within(random, range.minimum, range.maximum)})
            values.push_back({v, "", false});
        break;
    }
    case PDFieldInfo::String:
        if (field.kind == PDFieldKind::Text) {
            values.push_back({0, "", true});
            values.push_back({0, RandomText(random, field.width), true});
            // This text is five bytes longer than the whole field, so the setter must cut it to
            // fit.
            values.push_back({0, std::string(field.width + 5, 'x'), true});
            if (std::string(setter.name).find("FontName") != std::string::npos)
                values.push_back({0, PDLTabFontTable[Below(random, kPDLTabFontCount)].regular, true});
        } else {
            values.push_back({0, std::string(field.width, '\0'), true});
            // The record's own bytes are stored again, so list setters are also tried with an
            // unchanged value.
            values.push_back({0, std::string(reinterpret_cast<const char*>(PDBytes(record) + field.offset), field.width), true});
        }
        break;
    }
    return values;
}

// Installable options come from Options with an argument of 0..2. The finisher, punch unit and
// post inserter are then set to 0 or 1 each.
PDInstallableOptions RandomOptions(Random& random)
{
    PDInstallableOptions options = Options(static_cast<unsigned char>(Below(random, 3)));
    options.finisher = static_cast<unsigned char>(Below(random, 2));
    options.punchUnit = static_cast<unsigned char>(Below(random, 2));
    options.postInserter = static_cast<unsigned char>(Below(random, 2));
    return options;
}

// Compares the whole object byte for byte, padding included. Both records must therefore come from
// copies of the same bytes.
bool SameBytes(const PDCoreData& a, const PDCoreData& b) { return std::memcmp(&a, &b, sizeof(PDCoreData)) == 0; }

// The initiator of one call: the setter's own field, none, or any field.
const CDTrait& PickInitiator(Random& random, const PDCoreData& record, const PDEngineSetter& setter)
{
    // Each case has one chance in three: the setter's own field, EmptyCDTrait, or a random field
    // of the record.
    switch (Below(random, 3)) {
    case 0: return Id(record, setter.name);
    case 1: return EmptyCDTrait;
    default: return *PDFieldAt(record, Below(random, kPDFieldCount));
    }
}

// Runs one setter on two copies of start, one with a change list and one without, and checks the
// properties named at the top of the file. The two flags select the setter's own field or no
// initiator, and otherwise the field at initiatorIndex is used.
void CheckOneCall(const PDCoreData& start, const PDEngineSetter& setter, const Value& value, unsigned initiatorIndex,
                  bool ownInitiator, bool emptyInitiator, const PDInstallableOptions* options)
{
    auto withList = Copy(start);
    auto withoutList = Copy(start);
    // The initiator is looked up in the record being set, not in start, so it is always a field of
    // that same copy.
    auto initiatorOf = [&](const PDCoreData& record) -> const CDTrait& {
        if (ownInitiator)
            return Id(record, setter.name);
        if (emptyInitiator)
            return EmptyCDTrait;
        return *PDFieldAt(record, initiatorIndex);
    };
    const void* pointer = value.pointer ? value.bytes.c_str() : nullptr;
    ConstrainedDataList changed;
    // The stats are reset before the call, so deepest and cutOff report only this one cascade.
    PDResetConstrainedSetDepthStats();
    setter.setEx(*withList, value.number, pointer, initiatorOf(*withList), &changed, options);
    const PDConstrainedSetDepthStats stats = PDGetConstrainedSetDepthStats();
    EXPECT_LE(stats.deepest, kPDConstrainedSetDepthLimit);
    EXPECT_EQ(stats.cutOff, 0u);

    // This is an ASSERT because the check that follows reads changed.front().
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front().field, &Id(*withList, setter.name)) << "the requested field comes first";
    std::set<const CDTrait*> listed;
    for (const ConstrainedData& entry : changed) {
        EXPECT_GE(PDFieldIndex(*withList, entry.field), 0) << "an entry outside the record";
        listed.insert(entry.field);
    }
    // Any field whose bytes differ from start must be in the list. Listing a field that did not
    // change is allowed.
    for (unsigned i = 0; i < kPDFieldCount; ++i) {
        const PDFieldInfo& field = kPDFields[i];
        if (std::memcmp(PDBytes(start) + field.offset, PDBytes(*withList) + field.offset, field.width) != 0) {
            EXPECT_TRUE(listed.count(PDFieldAt(*withList, i)) != 0) << field.name << " changed but is not listed";
        }
    }
    // Only the first four bytes are compared here.
    EXPECT_EQ(std::memcmp(&start, withList.get(), 4), 0) << "the schema word is never written";

    // The same call is made without a list, and the resulting bytes must match the listed run
    // exactly.
    setter.setEx(*withoutList, value.number, pointer, initiatorOf(*withoutList), nullptr, options);
    EXPECT_TRUE(SameBytes(*withList, *withoutList)) << "a null list repairs differently";
}

TEST(ConstraintProperties, EverySetterEveryValueOnRandomRecords) {
    Random random(kSeed);
    // For each record the test draws the options first, then for every setter and value an
    // initiator choice, an index and whether to pass the options. The draws happen before each
    // call, so the random stream stays the same from run to run.
    for (unsigned n = 0; n < kRecords; ++n) {
        auto record = RandomRecord(random);
        const PDInstallableOptions options = RandomOptions(random);
        for (unsigned s = 0; s < kPDEngineSetterCount; ++s) {
            const PDEngineSetter& setter = kPDEngineSetters[s];
            for (const Value& value : ValuesOf(setter, *record, random)) {
                const unsigned pick = Below(random, 3);
                const unsigned index = Below(random, kPDFieldCount);
                const bool withOptions = Below(random, 2) == 0;
                // The trace names the record, the setter, the value (texts cut to 20 bytes), the
                // initiator and whether options were passed.
                SCOPED_TRACE("record " + std::to_string(n) + ", " + setter.name + " := " +
                             (value.pointer ? "\"" + value.bytes.substr(0, 20) + "\"" : std::to_string(value.number)) +
                             ", initiator " + (pick == 0 ? "own" : pick == 1 ? "none" : kPDFields[index].name) +
                             (withOptions ? ", options" : ""));
                CheckOneCall(*record, setter, value, index, pick == 0, pick == 1, withOptions ? &options : nullptr);
                // The test stops at the first failure, since later calls would repeat it many
                // times over.
                if (HasFatalFailure() || testing::Test::HasFailure())
                    return;
            }
        }
    }
}

// Records straight from outside: every byte random, texts without end,
// choices beyond their descriptors. The setters still end, list what they
// change and stay inside the record.
TEST(ConstraintProperties, UnverifiedRecordsAreSafe) {
    // The record is allocated once and every byte of it is overwritten each round.
    Random random(kSeed + 3);
    std::unique_ptr<PDCoreData> record(new PDCoreData);
    for (unsigned n = 0; n < kRecords * 8; ++n) {
        unsigned char* bytes = PDBytes(*record);
        for (size_t i = 0; i < sizeof(PDCoreData); ++i)
            bytes[i] = static_cast<unsigned char>(Below(random, 4) == 0 ? random() : Below(random, 6));
        for (unsigned s = 0; s < kPDEngineSetterCount; ++s) {
            const PDEngineSetter& setter = kPDEngineSetters[s];
            std::string text(Below(random, 300), 'q');
            // random() yields 32 bits, so the number spans -2^31 to 2^31 - 1. The text holds up to
            // 299 'q' characters and is passed by pointer only to Text and List setters.
            Value value = {static_cast<long long>(random()) - (1ll << 31), text, setter.kind == PDFieldKind::Text ||
                                                                                   setter.kind == PDFieldKind::List};
            // A list value is cut, or padded with 0x03 bytes, to the field width. A choice number
            // stays below 256.
            if (setter.kind == PDFieldKind::List)
                value.bytes.resize(Field(setter.name).width, '\x03');
            else if (setter.kind == PDFieldKind::Choice)
                value.number = Below(random, 256);
            const unsigned pick = Below(random, 3);
            const unsigned index = Below(random, kPDFieldCount);
            PDInstallableOptions options = RandomOptions(random);
            // The large capacity tray flag can take any byte, not just 0 or 1.
            options.largeCapacityTray = static_cast<unsigned char>(random());
            SCOPED_TRACE("unverified record " + std::to_string(n) + ", " + setter.name);
            CheckOneCall(*record, setter, value, index, pick == 0, pick == 1, Below(random, 2) ? &options : nullptr);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST(ConstraintProperties, TrialEvaluationsLeaveTheRecordUntouched) {
    Random random(kSeed + 1);
    for (unsigned n = 0; n < kRecords * 4; ++n) {
        auto record = RandomRecord(random);
        auto before = Copy(*record);
        // Both list draws run up to Count inclusive, so the value past the last list is evaluated
        // as well.
        const auto list = static_cast<ePaperSizeConstraintListType>(Below(random, ePaperSizeConstraintList_Count + 1));
        const auto binding = static_cast<ePDLBinding>(Below(random, ePDLBinding_Count));
        IsBindingAllowed(binding, *record, list);
        EXPECT_TRUE(SameBytes(*record, *before)) << "IsBindingAllowed, record " << n;
        const auto flags = static_cast<eBestSizeFlags>(Below(random, 5));
        // The initiator is picked against the first setter in the registry.
        GetBestMatchingTargetPaperSize(*record, flags, list, PickInitiator(random, *record, kPDEngineSetters[0]));
        EXPECT_TRUE(SameBytes(*record, *before)) << "GetBestMatchingTargetPaperSize, record " << n;
        const auto media = static_cast<eMediaDataConstraintListType>(Below(random, eMediaDataConstraintList_Count + 1));
        // The media and page-size checks work on values read from the record, so a single
        // comparison after both calls covers them.
        IsMediaDataAllowed(PDGetCurrentMediaData(*record), media);
        IsPageSizeAllowed(PDGetFinalPageSize(*record), list);
        EXPECT_TRUE(SameBytes(*record, *before)) << "the tests, record " << n;
    }
}

TEST(ConstraintProperties, TheInputSlotEntryDropsOnlyAnUninstalledLCT) {
    Random random(kSeed + 2);
    for (unsigned n = 0; n < kRecords; ++n) {
        auto record = RandomRecord(random);
        const PDInstallableOptions options = RandomOptions(random);
        for (unsigned slot = 0; slot < ePDLInputSlot_Count; ++slot) {
            auto copy = Copy(*record);
            ConstrainedDataList changed;
            // Every input slot is set on its own copy. Only LCT with largeCapacityTray 0 may leave
            // the list empty, and then the copy must be unchanged.
            ConstrainedSet<tCDInputSlot>(*copy, static_cast<ePDLInputSlot>(slot), &changed, &options, 1);
            const bool dropped = slot == ePDLInputSlot_LCT && options.largeCapacityTray == 0;
            EXPECT_EQ(changed.empty(), dropped) << n << " " << slot;
            if (dropped) {
                EXPECT_TRUE(SameBytes(*copy, *record)) << n;
            }
        }
    }
}

}  // namespace
