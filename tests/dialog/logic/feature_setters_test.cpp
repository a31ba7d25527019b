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

TEST(FeatureSettersTest, RefusedValueStillDispatchesAnEmptyList)
{
    RecordingApp app;
    SetFeatureValue<tCDOutputBin>(app, ePDLOutputBin_StaplerSub);
    ASSERT_EQ(app.dispatched.size(), 1u);
    EXPECT_TRUE(app.dispatched[0].empty());
    EXPECT_NE(app.GetCoreData().OutputBin.value, ePDLOutputBin_StaplerSub);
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
