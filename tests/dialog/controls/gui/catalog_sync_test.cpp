// Catalog choices on a real window: hidden entries are skipped, the
// record's name the catalog lacks stays an item of its own (never changed
// behind the user's back), a rebuild keeps the selection by key, an
// unchanged catalog keeps the items, names are UTF-8 and only those that
// fit the field are offered; the tone curve the list lacks stays an item of
// its own.
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "catalog-sync.h"
#include "configuration.h"
#include "controls-fixture.h"
#include "printer-access.h"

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
    // A cover paper-name choice with its fixed item, bound to the catalog;
    // the record holds current.
    PDVChoice* PaperNameChoice(const char* current, EventRecorder& recorder)
    {
        std::snprintf(Record().FrontCoverPaperName.text(), tCDFrontCoverPaperName::kWidth, "%s", current);
        auto* choice = Add<PDVChoice>();
        choice->SetFeature(&sPDLFrontCoverPaperName, app_, 0);
        choice->ConnectEvent(wxEVT_CHOICE, AsControlHandler(&EventRecorder::Any), nullptr, &recorder);
        BindPaperNameChoice(app_, choice, &Record().FrontCoverPaperName, &sPDLFrontCoverPaperName, current);
        return choice;
    }
    std::list<PaperCatalogEntry> savedCatalog_;
    std::list<ToneCurveEntry> savedCurves_;
};

TEST_F(CatalogSyncTest, HiddenEntriesAreSkippedAndAHiddenSelectionStaysAnItemOfItsOwn)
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
    ASSERT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(2), "Glossy");
    EXPECT_EQ(choice->GetItemHelp(2), "") << "an item of its own, not the catalog's";
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_TRUE(recorder.heard.empty()) << "the record keeps its name";
    EXPECT_STREQ(Record().FrontCoverPaperName.text(), "Glossy");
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

// A name is offered when the field holds it whole (33 bytes for the paper
// names) and it is UTF-8 text; the item shows it as UTF-8 whatever the C
// library's locale says.
TEST_F(CatalogSyncTest, PaperNamesAreUtf8AndOnlyThoseThatFitAreOffered)
{
    const std::string german = "Papier f\xC3\xBCr Umschl\xC3\xA4ge";
    const std::string fits(33, 'f');
    app_->GetPaperNames() = {Entry(german.c_str(), false), Entry(std::string(34, 'l').c_str(), false),
                             Entry(fits.c_str(), false), Entry("Bad \xFF name", false)};
    const std::string savedLocale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    EventRecorder recorder;
    PDVChoice* choice = PaperNameChoice("", recorder);
    std::setlocale(LC_CTYPE, savedLocale.c_str());
    const int shown = choice->FindItemByKey(german.c_str());
    ASSERT_GE(shown, 0);
    EXPECT_EQ(choice->GetString(static_cast<unsigned>(shown)), wxString::FromUTF8(german.c_str()));
    std::vector<std::string> keys;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        keys.push_back(choice->GetItemKey(static_cast<int>(i)));
    EXPECT_EQ(keys, (std::vector<std::string>{"", german, fits}));
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_TRUE(recorder.heard.empty());
}

// Binding asks no printer (the page asks once it is on the screen); the
// answer that comes afterwards fills the bound choice, keeps the record's
// name chosen and sends no change of its own.
TEST_F(CatalogSyncTest, ACatalogGatheredAfterBindingFillsTheChoice)
{
    class Printer : public PrinterAccess {
    public:
        bool QueryInstallableOptions(const wxString&, int, PDInstallableOptions*) override { return false; }
        bool QueryToneCurves(const wxString&, std::list<ToneCurveEntry>&) override { return false; }
        bool QueryPaperCatalog(const wxString&, std::list<PaperCatalogEntry>& catalog, bool* complete) override
        {
            catalog = {Entry("Alpha", false), Entry("Beta", false)};
            *complete = false;   // nothing kept in the configuration
            return true;
        }
    } printer;
    app_->GetPaperNames().clear();
    if (wxConfigBase* config = GetConfig())
        config->DeleteEntry("LastPaperNames");
    PrinterAccess* saved = GetPrinterAccess();
    SetPrinterAccess(&printer);
    EventRecorder recorder;
    PDVChoice* choice = PaperNameChoice("Beta", recorder);
    // The page asks once it is shown; the answer reaches the bound choice.
    app_->GatherPaperNames();
    SetPrinterAccess(saved);
    std::vector<std::string> keys;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        keys.push_back(choice->GetItemKey(static_cast<int>(i)));
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Alpha", "Beta"}));
    EXPECT_STREQ(choice->GetSelectedKey(), "Beta");
    EXPECT_TRUE(recorder.heard.empty());
}

// The help texts follow the weight unit; the selection and the record stay.
TEST_F(CatalogSyncTest, HelpTextsFollowTheWeightUnit)
{
    EventRecorder recorder;
    PDVChoice* choice = PaperNameChoice("Plain 80", recorder);
    const unsigned saved = app_->GetWeightUnit();
    const wxString before = choice->GetItemHelp(1);
    app_->SetWeightUnit(static_cast<unsigned char>(saved == 0 ? 1 : 0));
    const wxString after = choice->GetItemHelp(1);
    app_->SetWeightUnit(static_cast<unsigned char>(saved));
    EXPECT_NE(after, before);
    EXPECT_EQ(choice->GetItemHelp(1), before);
    EXPECT_STREQ(choice->GetSelectedKey(), "Plain 80");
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
