// The dialog-side setters against a stand-in application, and the Base64
// adapters of the configuration values.
#include "feature-setters.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "record-defaults.h"

namespace {

// What SetFeatureValue needs of the application: its record, its options
// and the dispatch, which here keeps every list it is given.
class RecordingApp {
public:
    RecordingApp()
    {
        PDGetCoreDefaults(record_);
        std::memset(&options_, 0, sizeof options_);
        options_.valid = 1;
    }
    PDCoreData& GetCoreData() { return record_; }
    PDInstallableOptions& GetInstallableOptions() { return options_; }
    void DispatchFeatureChanges(const ConstrainedDataList& changed) { dispatched.push_back(changed); }

    std::vector<ConstrainedDataList> dispatched;

private:
    PDCoreData record_;
    PDInstallableOptions options_;
};

}  // namespace

TEST(FeatureSettersTest, SetsThroughTheEngineAndDispatches)
{
    RecordingApp app;
    app.GetCoreData().MediaTypeTray2.value = ePDLMediaTypeTray2_Rough;
    SetFeatureValue<tCDMediaWeightTray2>(app, ePDLMediaWeightTray2_Thin2);
    ASSERT_EQ(app.dispatched.size(), 1u);
    EXPECT_EQ(app.dispatched[0].front().field, &app.GetCoreData().MediaWeightTray2);
    EXPECT_EQ(app.GetCoreData().MediaTypeTray2.value, ePDLMediaTypeTray2_NoSet);
}

// A value that needs a missing option leaves the record alone and
// announces the feature's own field, so that its control goes back to the
// record's value.
TEST(FeatureSettersTest, RefusedValueDispatchesTheFeaturesOwnField)
{
    struct Case {
        const char* name;
        void (*set)(RecordingApp&);
        const CDTrait* (*field)(PDCoreData&);
        unsigned long (*value)(const PDCoreData&);
    } cases[] = {
        {"OutputBin StaplerSub without a finisher",
         [](RecordingApp& app) { SetFeatureValue<tCDOutputBin>(app, ePDLOutputBin_StaplerSub); },
         [](PDCoreData& r) -> const CDTrait* { return &r.OutputBin; },
         [](const PDCoreData& r) -> unsigned long { return r.OutputBin.value; }},
        {"Stitch without the NX-240",
         [](RecordingApp& app) { SetFeatureValue<tCDStitch>(app, ePDLStitch_True); },
         [](PDCoreData& r) -> const CDTrait* { return &r.Stitch; },
         [](const PDCoreData& r) -> unsigned long { return r.Stitch.value; }},
        {"DivideOutputPages 5 without a finisher",
         [](RecordingApp& app) { SetFeatureValue<tCDDivideOutputPages>(app, 5); },
         [](PDCoreData& r) -> const CDTrait* { return &r.DivideOutputPages; },
         [](const PDCoreData& r) -> unsigned long { return r.DivideOutputPages.Get(); }},
        {"InputSlot LCT without the large capacity tray",
         [](RecordingApp& app) { SetFeatureValue<tCDInputSlot>(app, ePDLInputSlot_LCT); },
         [](PDCoreData& r) -> const CDTrait* { return &r.InputSlot; },
         [](const PDCoreData& r) -> unsigned long { return r.InputSlot.value; }},
    };
    for (const Case& c : cases) {
        RecordingApp app;
        const PDCoreData before = app.GetCoreData();
        c.set(app);
        ASSERT_EQ(app.dispatched.size(), 1u) << c.name;
        ASSERT_EQ(app.dispatched[0].size(), 1u) << c.name;
        EXPECT_EQ(app.dispatched[0].front().field, c.field(app.GetCoreData())) << c.name;
        EXPECT_EQ(c.value(app.GetCoreData()), c.value(before)) << c.name;
        EXPECT_EQ(std::memcmp(&app.GetCoreData(), &before, sizeof before), 0) << c.name;
    }
}

TEST(Base64AdapterTest, ExactBytesBothWays)
{
    const unsigned char options[12] = {0, 0, 0, 1, 2, 0, 1, 0, 1, 2, 1, 0};
    const wxString text = BytesToBase64(options, sizeof options);
    EXPECT_EQ(text, wxString("AAAAAQIAAQABAgEA"));
    unsigned char back[12] = {};
    EXPECT_EQ(Base64ToBytes(text, back, sizeof back), 12u);
    EXPECT_EQ(std::memcmp(back, options, sizeof back), 0);
    EXPECT_EQ(BytesToBase64(nullptr, 0), wxString());
}

// Texts of the wrong length or alphabet never make the decoder write past a
// buffer of exactly the expected size (a heap block, so the sanitizer build
// catches a write one byte past it).
TEST(Base64AdapterTest, WrongTextsStayInsideTheBuffer)
{
    struct Case {
        const char* name;
        const char* text;
        unsigned long expected;
    } cases[] = {
        {"empty", "", 0},
        {"too short", "QUJ", 0},
        {"too long for 12", "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=", 12},
        {"foreign characters skipped", "AAAA*AQIA!AQABAgEA", 12},
        {"padding inside", "AA==AAEC==AAAAAAAAAAAAAAAAAAAA", 12},
        {"all junk", "!!!!@@@@####", 0},
    };
    for (const Case& c : cases) {
        auto buffer = std::make_unique<unsigned char[]>(12);
        EXPECT_EQ(Base64ToBytes(wxString::FromUTF8(c.text), buffer.get(), 12), c.expected) << c.name;
    }
    unsigned char one[1] = {0x55};
    EXPECT_EQ(Base64ToBytes(wxString("QUJD"), one, 1), 1u);
    EXPECT_EQ(one[0], 'A');
    EXPECT_EQ(Base64ToBytes(wxString("QUJD"), nullptr, 8), 0u);
    // A text with characters outside Latin-1 decodes what it can, or nothing.
    auto buffer = std::make_unique<unsigned char[]>(3);
    EXPECT_LE(Base64ToBytes(wxString::FromUTF8("QU\xE2\x82\xAC" "JD"), buffer.get(), 3), 3u);
}
