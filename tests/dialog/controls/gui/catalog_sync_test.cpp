// Catalog choices on a real window: hidden entries are skipped, a vanished
// selection falls back to the fixed item (announced once), a rebuild keeps
// the selection by key, an unchanged catalog keeps the items; the tone
// curve the list lacks stays an item of its own.
#include <cstring>
#include <string>
#include <vector>

#include "catalog-sync.h"
#include "controls-fixture.h"

#include <wx/tooltip.h>

namespace {

PaperCatalogEntry Entry(const char* name, bool hidden, PDMediaData media = kPDMediaNotSet)
{
    PaperCatalogEntry entry;
    std::memset(&entry, 0, sizeof entry);
    std::snprintf(reinterpret_cast<char*>(entry.bytes + 2), 128, "%s", name);
    std::memcpy(entry.bytes + 130, &media, sizeof media);
    entry.bytes[146] = hidden ? 1 : 0;
    return entry;
}

ToneCurveEntry Curve(const char* name)
{
    ToneCurveEntry curve;
    std::memset(&curve, 0, sizeof curve);
    std::snprintf(curve.name, sizeof curve.name, "%s", name);
    return curve;
}

class CatalogSyncTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        savedCatalog_ = app_->GetPaperNames();
        savedCurves_ = app_->GetToneCurves();
        app_->GetPaperNames() = {Entry("Plain 80", false, PDMediaData{1, 3, 1, 2}), Entry("Secret", true),
                                 Entry("Glossy", false)};
    }
    void TearDown() override
    {
        ControlsTest::TearDown();
        app_->GetPaperNames() = savedCatalog_;
        app_->GetToneCurves() = savedCurves_;
    }
    // A cover paper-name choice with its fixed item, bound to the catalog.
    PDVChoice* PaperNameChoice(const char* current, EventRecorder& recorder)
    {
        auto* choice = Add<PDVChoice>();
        choice->SetFeature(&sPDLFrontCoverPaperName, app_, 0);
        choice->ConnectEvent(wxEVT_CHOICE, AsControlHandler(&EventRecorder::Any), nullptr, &recorder);
        BindPaperNameChoice(app_, choice, &Record().FrontCoverPaperName, &sPDLFrontCoverPaperName, current);
        return choice;
    }
    std::list<PaperCatalogEntry> savedCatalog_;
    std::list<ToneCurveEntry> savedCurves_;
};

TEST_F(CatalogSyncTest, HiddenEntriesAreSkippedAndAVanishedSelectionFallsBack)
{
    EventRecorder recorder;
    PDVChoice* choice = PaperNameChoice("Glossy", recorder);
    ASSERT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(1), "Plain 80");
    EXPECT_EQ(choice->GetString(2), "Glossy");
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_EQ(choice->GetItemHelp(1), app_->GetLocalizedString(116) + ": " + app_->GetLocalizedString(118) + "\n" +
                                          app_->GetLocalizedString(126) + ": " + app_->GetLocalizedString(617) +
                                          "\n" + app_->GetLocalizedString(127) + ": " +
                                          app_->GetLocalizedString(129));
    EXPECT_TRUE(recorder.heard.empty());

    app_->GetPaperNames().back().bytes[146] = 1;   // the user hides "Glossy"
    DispatchField(Record().FrontCoverPaperName);
    EXPECT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetSelection(), 0) << "the fixed item";
    EXPECT_EQ(recorder.heard.size(), 1u) << "announced once, so that the binding stores it";
}

TEST_F(CatalogSyncTest, RebuildKeepsTheSelectionByKey)
{
    EventRecorder recorder;
    PDVChoice* choice = PaperNameChoice("Glossy", recorder);
    app_->GetPaperNames().push_front(Entry("Alpha", false));
    DispatchField(Record().FrontCoverPaperName);
    ASSERT_EQ(choice->GetCount(), 4u);
    EXPECT_EQ(choice->GetString(1), "Alpha");
    EXPECT_STREQ(choice->GetSelectedKey(), "Glossy");
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(CatalogSyncTest, UnchangedCatalogOnlyRefreshesTheToolTip)
{
    EventRecorder recorder;
    PDVChoice* choice = PaperNameChoice("Plain 80", recorder);
    DispatchField(Record().FrontCoverPaperName);
    ASSERT_NE(choice->GetToolTip(), nullptr);
    EXPECT_EQ(choice->GetToolTip()->GetTip(), choice->GetItemHelp(1));
    const wxToolTip* tip = choice->GetToolTip();
    DispatchField(Record().FrontCoverPaperName);
    EXPECT_EQ(choice->GetToolTip(), tip) << "the same text is not set again";
    EXPECT_EQ(choice->GetCount(), 3u);

    // A code without the value bit does not touch the items.
    app_->GetPaperNames().push_front(Entry("Alpha", false));
    OnPaperNamesChanged(choice, std::unique_ptr<SyncerData>(new SyncerData(app_, &sPDLFrontCoverPaperName)).get(),
                        FN_HIDE, 0);
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(CatalogSyncTest, ToneCurvesFollowTheirList)
{
    app_->GetToneCurves() = {Curve("Soft"), Curve("Hard")};
    const tCDToneCurve saved = Record().ToneCurve;
    std::snprintf(Record().ToneCurve.text(), tCDToneCurve::kWidth, "Hard");
    auto* choice = Add<PDVChoice>();
    choice->SetFeature(&sPDLToneCurve, app_, 0);
    BindToneCurveChoice(app_, choice, &Record().ToneCurve, &sPDLToneCurve, "Hard");
    ASSERT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetSelection(), 2);
    app_->GetToneCurves().push_front(Curve("Linear"));
    DispatchField(Record().ToneCurve);
    ASSERT_EQ(choice->GetCount(), 4u);
    EXPECT_STREQ(choice->GetSelectedKey(), "Hard");
    Record().ToneCurve = saved;
}

TEST_F(CatalogSyncTest, AToneCurveTheListLacksStaysAnItemOfItsOwnAndLongNamesAreNotOffered)
{
    const std::string tooLong(192, 'c');   // the record holds 191 bytes
    const std::string longest(191, 'l');
    app_->GetToneCurves() = {Curve("Soft"), Curve(tooLong.c_str()), Curve(longest.c_str())};
    const tCDToneCurve saved = Record().ToneCurve;
    std::snprintf(Record().ToneCurve.text(), tCDToneCurve::kWidth, "Gone");
    EventRecorder recorder;
    auto* choice = Add<PDVChoice>();
    choice->SetFeatureByKey(&sPDLToneCurve, app_, "Gone");
    choice->ConnectEvent(wxEVT_CHOICE, AsControlHandler(&EventRecorder::Any), nullptr, &recorder);
    BindToneCurveChoice(app_, choice, &Record().ToneCurve, &sPDLToneCurve, "Gone");
    const struct {
        const char* name;
        std::list<ToneCurveEntry> curves;
        std::vector<std::string> keys;
    } cases[] = {
        {"bound", app_->GetToneCurves(), {"OFF", "Soft", longest, "Gone"}},
        {"the list emptied", {}, {"OFF", "Gone"}},
        {"the record's curve listed", {Curve("Gone"), Curve("Soft")}, {"OFF", "Gone", "Soft"}},
    };
    for (const auto& c : cases) {
        app_->GetToneCurves() = c.curves;
        DispatchField(Record().ToneCurve);
        std::vector<std::string> keys;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            keys.push_back(choice->GetItemKey(static_cast<int>(i)));
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_STREQ(choice->GetSelectedKey(), "Gone") << c.name;
    }
    EXPECT_TRUE(recorder.heard.empty()) << "no change the user did not make";
    EXPECT_STREQ(Record().ToneCurve.text(), "Gone");
    Record().ToneCurve = saved;
}

}  // namespace
