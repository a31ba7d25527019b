// The installed options: the table of allowed combinations and its search,
// the reset of features that need a missing option, reading and storing
// "InstallableOptions".
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <algorithm>
#include <array>
#include <set>

#include "app-config.h"
#include "coding.h"
#include "installed-options.h"
#include "record-defaults.h"

namespace {

// The bytes go in the order finisher, trimmer, punch, z-fold, multi-hole punch, large capacity
// tray, post inserter. This is not the order that Row gives back.
PDInstallableOptions Options(std::array<unsigned char, 7> bytes, uint32_t valid = 1)
{
    PDInstallableOptions o{};
    o.valid = valid;
    o.finisher = bytes[0];
    o.trimmerUnit = bytes[1];
    o.punchUnit = bytes[2];
    o.zFoldUnit = bytes[3];
    o.multiHolePunch = bytes[4];
    o.largeCapacityTray = bytes[5];
    o.postInserter = bytes[6];
    return o;
}

// The six table columns come back in table order: finisher, trimmer, punch, z-fold, post inserter,
// multi-hole. The tray is left out, so Options({2,1,4,0,1,2,1}) gives {2,1,4,0,1,1}.
std::array<unsigned, 6> Row(const PDInstallableOptions& o)
{
    return {o.finisher, o.trimmerUnit, o.punchUnit, o.zFoldUnit, o.postInserter, o.multiHolePunch};
}

bool Listed(const ConstrainedDataList& list, const CDTrait* field)
{
    return std::any_of(list.begin(), list.end(), [&](const ConstrainedData& d) { return d.field == field; });
}

class InstalledOptions : public ::testing::Test {
protected:
    // The option search cursor carries over from one call to the next, as the search test shows.
    // Setting it to 0 here keeps each test from depending on the ones before it.
    void SetUp() override
    {
        PDGetCoreDefaults(record);
        PDSetOptionSearchCursor(0);
    }
    PDCoreData record;
};

// Each row must keep the table's rules: z-fold goes with no punch or with one matching punch
// value, multi-hole excludes z-fold, the trimmer needs finisher 2, and the post inserter needs
// some finisher. The set's size equal to the count shows that no row repeats.
TEST(OptionTable, HoldsEachAllowedCombinationOnce)
{
    std::set<std::array<unsigned, 6>> rows;
    for (const auto& row : kPDOptionRows) {
        rows.insert({row[0], row[1], row[2], row[3], row[4], row[5]});
        const unsigned finisher = row[0], trimmer = row[1], punch = row[2], zFold = row[3], postInserter = row[4],
                       multiHole = row[5];
        EXPECT_TRUE(zFold == 0 || punch == 0 || (zFold == 1 && punch == 1) || (zFold == 2 && punch == 3) ||
                    (zFold == 3 && punch == 4));
        EXPECT_FALSE(multiHole == 1 && zFold != 0);
        EXPECT_TRUE(trimmer == 0 || finisher == 2);
        EXPECT_TRUE(postInserter == 0 || finisher != 0);
    }
    EXPECT_EQ(rows.size(), kPDOptionRowCount);
    const auto row = [](unsigned n) {
        const unsigned* r = kPDOptionRows[n];
        return std::array<unsigned, 6>{r[0], r[1], r[2], r[3], r[4], r[5]};
    };
    // These rows are the ones the later tests start from, for example row 23 in the finisher test.
    EXPECT_EQ(row(23), (std::array<unsigned, 6>{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(row(48), (std::array<unsigned, 6>{2, 1, 4, 0, 0, 1}));
    EXPECT_EQ(row(96), (std::array<unsigned, 6>{2, 1, 4, 0, 1, 1}));
}

TEST_F(InstalledOptions, ChoosingFinisherOneSwitchesTheTrimmerOff)
{
    // No row allows finisher 1 with the trimmer, so the trimmer goes to 0. Trimming then loses
    // what it needs and is reset, and the function returns false because something else changed.
    auto options = Options({2, 1, 0, 0, 0, 0, 0});  // row 23
    record.Trim.value = 1;
    ConstrainedDataList changed;
    EXPECT_FALSE(SetInstallableOption<tCDFinisher>(options, record, 1, &changed));
    EXPECT_EQ(Row(options), (std::array<unsigned, 6>{1, 0, 0, 0, 0, 0}));
    ASSERT_GE(changed.size(), 3u);
    EXPECT_EQ(changed[0].field, PDOptionFieldId<tCDFinisher>(options));
    EXPECT_EQ(changed[1].field, PDOptionFieldId<tCDTrimmUnit>(options)) << "the trimmer is recorded before the resets";
    EXPECT_TRUE(Listed(changed, PDFieldId(record.Trim)));
    EXPECT_EQ(record.Trim.value, 0) << "trimming needs the trimmer";
    // The cursor ends on the index of the row that was taken, here row 1.
    EXPECT_EQ(PDGetOptionSearchCursor(), 1u);
}

// Z-fold 2 allows punch 3 or no punch. Row 8 has punch 3 and row 9 none. The first call, from
// cursor 0, takes row 8. The second call starts after 8 and takes row 9, so repeated calls step
// through the alternatives.
TEST_F(InstalledOptions, TheSearchStartsAfterTheCursor)
{
    auto options = Options({1, 0, 1, 0, 0, 0, 0});
    SetInstallableOption<tCDZFoldUnit>(options, record, 2, nullptr);
    EXPECT_EQ(options.punchUnit, 3) << "rows 8 and 9 match five options; row 8 comes first";
    EXPECT_EQ(PDGetOptionSearchCursor(), 8u);

    options = Options({1, 0, 1, 0, 0, 0, 0});
    SetInstallableOption<tCDZFoldUnit>(options, record, 2, nullptr);
    EXPECT_EQ(options.punchUnit, 0) << "from the cursor at 8 the search meets row 9 first";
    EXPECT_EQ(PDGetOptionSearchCursor(), 9u);
}

TEST_F(InstalledOptions, AnAllowedCombinationResetsTheCursorAndChangesNothing)
{
    // The cursor is set away from 0 so the test can show that an allowed combination puts it back
    // to 0.
    PDSetOptionSearchCursor(40);
    auto options = Options({2, 0, 3, 2, 0, 1, 0});
    const auto before = options;
    ConstrainedDataList changed;
    // The third argument points to the option that was just changed, here the z-fold unit.
    EXPECT_TRUE(FitInstallableOptions(record, options, &options.zFoldUnit, &changed));
    // The memcmp covers the whole struct, so the valid and reserved bytes must also be unchanged.
    EXPECT_EQ(std::memcmp(&before, &options, sizeof options), 0);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(PDGetOptionSearchCursor(), 0u);
}

TEST_F(InstalledOptions, TheLargeCapacityTrayChangesNoOtherOption)
{
    // The large capacity tray has no column in the table, so turning it off leaves the six table
    // options as they were.
    auto options = Options({2, 1, 2, 0, 1, 1, 1});
    record.InputSlot.value = ePDLInputSlot_LCT;
    ConstrainedDataList changed;
    EXPECT_FALSE(SetInstallableOption<tCDLCT>(options, record, 0, &changed));
    EXPECT_EQ(Row(options), (std::array<unsigned, 6>{2, 1, 2, 0, 1, 1}));
    PDCoreData defaults;
    PDGetCoreDefaults(defaults);
    EXPECT_EQ(record.InputSlot.value, defaults.InputSlot.value);
    // The tray's media fields get the _Count value, which is past the last choice, instead of a
    // default choice.
    EXPECT_EQ(record.MediaTypeLCT.value, ePDLMediaTypeLCT_Count) << "the media of a missing tray are not set";
    EXPECT_EQ(record.MediaPrepunchedLCT.value, ePDLMediaPrepunchedLCT_Count);
}

TEST_F(InstalledOptions, AValueThatIsNoChoiceIsIgnored)
{
    auto options = Options({1, 0, 0, 0, 0, 0, 0});
    ConstrainedDataList changed;
    // Finisher 3 is not one of the choices. The call returns true with no change and an empty
    // list.
    EXPECT_TRUE(SetInstallableOption<tCDFinisher>(options, record, 3, &changed));
    EXPECT_EQ(options.finisher, 1);
    EXPECT_TRUE(changed.empty());
}

// One feature value that needs a missing option per row, in the order of the
// resets; every one goes back to the default with nothing installed.
TEST_F(InstalledOptions, ResetsWhatMissingOptionsRuleOut)
{
    // Every feature below is given a value that needs some option. With nothing installed,
    // ApplyInstallableOptionsToCore returns false because it reset them.
    PDCoreData defaults;
    PDGetCoreDefaults(defaults);
    record.InputSlot.value = ePDLInputSlot_LCT;
    record.Staple.value = 2;
    record.Fold.value = 3;
    record.Trim.value = 1;
    record.DivideOutputPages.Set(5);
    record.MediaWeightAuto.value = 11;
    record.OHP.value = 4;
    record.OutputBin.value = 2;
    record.HeaderPage.value = 5;
    record.PIFrontCoverTray.value = 1;
    record.PIBackSheets.Set(3);
    record.Tab2Tray.value = 3;
    // A value of 200 is out of range for this field. It is expected to go to 0, not to the
    // record's default.
    record.MediaColorTray2.value = 200;
    const PDInstallableOptions none = Options({0, 0, 0, 0, 0, 0, 0});
    ConstrainedDataList changed;
    EXPECT_FALSE(ApplyInstallableOptionsToCore(none, record, &changed));
    struct Case {
        const char* name;
        unsigned value;
        unsigned expected;
    } cases[] = {
        {"InputSlot", record.InputSlot.value, defaults.InputSlot.value},
        {"Staple", record.Staple.value, defaults.Staple.value},
        {"Fold", record.Fold.value, defaults.Fold.value},
        {"Trim", record.Trim.value, defaults.Trim.value},
        {"DivideOutputPages", record.DivideOutputPages.Get(), defaults.DivideOutputPages.Get()},
        {"MediaWeightAuto", record.MediaWeightAuto.value, defaults.MediaWeightAuto.value},
        {"OHP", record.OHP.value, defaults.OHP.value},
        {"OutputBin", record.OutputBin.value, defaults.OutputBin.value},
        {"HeaderPage", record.HeaderPage.value, defaults.HeaderPage.value},
        {"PIFrontCoverTray", record.PIFrontCoverTray.value, defaults.PIFrontCoverTray.value},
        {"PIBackSheets", record.PIBackSheets.Get(), defaults.PIBackSheets.Get()},
        {"Tab2Tray", record.Tab2Tray.value, defaults.Tab2Tray.value},
        {"MediaColorTray2 out of range", record.MediaColorTray2.value, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;

    // With everything installed the same values stay.
    PDCoreData kept = defaults;
    // With a finisher, trimmer, multi-hole punch, tray and post inserter installed, nothing needs
    // a reset, so the call returns true.
    kept.Staple.value = 2;
    kept.HeaderPage.value = 5;
    kept.Fold.value = 3;
    ConstrainedDataList none2;
    EXPECT_TRUE(ApplyInstallableOptionsToCore(Options({2, 1, 0, 0, 1, 1, 1}), kept, &none2));
    EXPECT_EQ(kept.Staple.value, 2);
    EXPECT_EQ(kept.HeaderPage.value, 5);
    EXPECT_EQ(kept.Fold.value, 3);
}

// A configuration in memory, written nowhere.
class StoredOptions : public InstalledOptions {
protected:
    // The configuration reads from an empty string stream, so it starts empty and nothing is
    // written to disk. The stream is declared before the configuration so that it exists when the
    // configuration is built from it.
    StoredOptions() : config(text) {}
    void Store(const PDInstallableOptions& o)
    {
        // The raw bytes of the struct are stored as base64 under "InstallableOptions", the key the
        // read and write functions use.
        config.Write("InstallableOptions",
                     wxString(PDBase64Encode(reinterpret_cast<const unsigned char*>(&o), sizeof o)));
    }
    PDInstallableOptions Stored()
    {
        PDInstallableOptions o{};
        PDBase64Decode(std::string(config.Read("InstallableOptions", "").utf8_str()),
                       reinterpret_cast<unsigned char*>(&o), sizeof o);
        return o;
    }
    wxStringInputStream text{""};
    wxFileConfig config;
};

TEST_F(StoredOptions, AStoredValidRecordIsTakenAsItIs)
{
    // A stored valid record replaces the caller's options as they are. Its post inserter 1 and
    // multi-hole 0 make Row give {2,1,3,2,1,0}.
    Store(Options({2, 1, 3, 2, 0, 1, 1}));  // not a table row: stored options are not fitted
    auto options = Options({1, 0, 0, 0, 0, 0, 0}, 0);
    ReadInstallableOptions(options, "", 0, "printer", &config);
    EXPECT_EQ(options.valid, 1u);
    EXPECT_EQ(Row(options), (std::array<unsigned, 6>{2, 1, 3, 2, 1, 0}));
}

TEST_F(StoredOptions, AValidFlagOfZeroAsksThePrinterAndStoresTheRecordValid)
{
    // A stored valid flag of 0 makes ReadInstallableOptions ask the printer. It then writes the
    // record back with the flag set to 1, and the stored record matches what it returned.
    Store(Options({2, 0, 1, 0, 0, 0, 0}, 0));
    auto options = Options({1, 0, 0, 0, 0, 0, 0}, 0);
    ReadInstallableOptions(options, "", 0, "printer", &config);
    EXPECT_EQ(options.valid, 1u);
    EXPECT_EQ(options.finisher, 2) << "an unreachable printer leaves the bytes read";
    const auto stored = Stored();
    EXPECT_EQ(stored.valid, 1u);
    EXPECT_EQ(std::memcmp(&stored, &options, sizeof stored), 0);
}

TEST_F(StoredOptions, AnUnsoundStoredRecordIsNotUsed)
{
    const char* const texts[] = {"AQAAAAIBAw==", "not base64 at all", "AQAAAAkAAAAAAAAA"};  // short; junk; finisher 9
    for (const char* text : texts) {
        config.Write("InstallableOptions", text);
        // The caller's options have valid 0 and a tray value of 7.
        auto options = Options({1, 0, 2, 0, 0, 7, 0}, 0);
        ReadInstallableOptions(options, "", 0, "printer", &config);
        EXPECT_EQ(Row(options), (std::array<unsigned, 6>{1, 0, 2, 0, 0, 0})) << text;
        EXPECT_EQ(options.largeCapacityTray, 0) << "the caller's LCT 7 is no model: not installed";
        EXPECT_EQ(options.valid, 1u);
        // Each unsound text is replaced by the caller's table options, written back with the valid
        // flag set.
        EXPECT_EQ(config.Read("InstallableOptions", ""), "AQAAAAEAAgAAAAAA") << text;
    }
}

TEST_F(StoredOptions, TheRecordIsStoredAsTwelveBytesOfBase64)
{
    auto options = Options({2, 1, 4, 0, 1, 2, 1});
    // The reserved byte is set to a non-zero value, so the expected text shows that it is not
    // written as given.
    options.reserved = 0x55;
    WriteInstallableOptions(options, "printer", &config);
    EXPECT_EQ(config.Read("InstallableOptions", ""), "AQAAAAIBBAABAgEA") << "the last byte is written as 0";
}

}  // namespace
