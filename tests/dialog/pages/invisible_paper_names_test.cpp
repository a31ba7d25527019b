// Paper names of nothing but invisible characters (Unicode's White_Space and
// Default_Ignorable_Code_Point ones) from the stand-in printer
// (with-printer.sh) and in a catalog kept from an earlier opening: a gather
// stores no such paper in the user's custom paper list, and neither the
// Paper page's lists nor the paper-name choices list one; photographs of the
// Paper page after such a gather and of the custom paper dialog refusing
// such a name go to artifacts/pages.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "choice.h"
#include "configuration.h"
#include "dialog-session.h"
#include "host-manager.h"
#include "list-ctrl-ex.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "paper-extensions-dialog.h"
#include "paper-lists.h"
#include "printer-driver-app.h"
#include "paper-test-objects.h"
#include "stand-in-printer.h"
#include "text-ctrl.h"
#include "trays-pps-panel.h"

using namespace page_test;
using namespace paper_test;

namespace {


// The printer's catalog and registered papers: one named "Glossy 200" and
// "Poster" in the first row, then one paper of each invisible name.
stand_in::Objects PrinterObjects()
{
    stand_in::Objects o;
    // The installed-devices and kit words: nothing installed; objects past
    // the tables, so that no walk runs off the agent's end.
    o.Int(stand_in::Mib("5.6.1.0"), 0).Int(stand_in::Mib("5.6.4.1.3.1"), 0).Int(stand_in::Mib("9.1.0"), 0);
    o.Text(Catalog(2, 1), "Glossy 200").Int(Catalog(1, 1), 7).Int(Catalog(3, 1), 1);
    o.Text(EnginePaper(2, 1), "Poster").Int(EnginePaper(3, 1), 300000).Int(EnginePaper(4, 1), 200000);
    for (size_t i = 0; i < std::size(kInvisibleNames); ++i) {
        const int row = static_cast<int>(i) + 2;
        o.Text(Catalog(2, row), kInvisibleNames[i]).Int(Catalog(1, row), row).Int(Catalog(3, row), 1);
        o.Text(EnginePaper(2, row), kInvisibleNames[i]);
        o.Int(EnginePaper(3, row), 300000).Int(EnginePaper(4, row), 200000);
    }
    return o;
}

std::vector<std::string> Column(PDVListCtrlEx* list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list->GetRowCount(); ++row)
        texts.push_back(list->GetCellText(row, column).utf8_string());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The keys the choice offers after its fixed first item (no paper).
std::vector<std::string> OfferedNames(PDVChoice* choice)
{
    std::vector<std::string> keys;
    for (unsigned i = 1; i < choice->GetCount(); ++i)
        keys.push_back(choice->GetItemKey(static_cast<int>(i)));
    return keys;
}

// The catalog's names on the Paper page and in the front cover's
// paper-name choice: the one that shows, no invisible one.
void ExpectNamesShown(MainDialog& dialog, Base4Panels& paper, const std::string& shown)
{
    EXPECT_EQ(Column(Find<PDVListCtrlEx>(&paper, "PAPER_LIST_PAPERNAMES"), 1), std::vector<std::string>{shown});
    ClickSection(dialog, "MAIN_BTN_COVER");
    Base4Panels* cover = SectionPage(dialog, "MAIN_BTN_COVER");
    ASSERT_NE(cover, nullptr);
    auto* choice = Find<PDVChoice>(cover, "COVER_CH_FRONTCOVERPAPERNAME");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(OfferedNames(choice), std::vector<std::string>{shown});
}

class InvisiblePaperNames : public stand_in::Printer {
protected:
    void SetUp() override
    {
        Printer::SetUp();
        GetConfig()->DeleteEntry("LastPaperNames");
        App().GetPaperNames().clear();
        ::unlink(CustomPaperFile().c_str());
        App().ReloadPaperList();
    }
    void TearDown() override
    {
        GetConfig()->DeleteEntry("LastPaperNames");
        App().GetPaperNames().clear();
        ::unlink(CustomPaperFile().c_str());
        App().ReloadPaperList();
        Printer::TearDown();
    }
};

// The printer's catalog and its registered papers named so were listed as
// nameless rows and items, and the papers stored in the user's list.
TEST_F(InvisiblePaperNames, AGatherStoresAndListsNone)
{
    PrinterObjects().Publish();
    // The agent serves the new objects rather than what it answered before.
    wxMilliSleep(1100);
    DialogRun run;
    run.section = "MAIN_BTN_PAPER";
    run.address = "127.0.0.1";
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        HostManager::ResetHostCacheForTesting();
        Press(Find<wxButton>(&page, "PAPER_BTN_GATHER"));
        // The sizes list, refilled by the gather, holds the printer's
        // paper with a name and none without.
        std::vector<std::string> nameless;
        bool poster = false;
        for (const std::string& size : Column(Find<PDVListCtrlEx>(&page, "PAPER_LIST_PAPERSIZES"), 0)) {
            poster = poster || size == "Poster";
            if (size.empty() ||
                std::find(std::begin(kInvisibleNames), std::end(kInvisibleNames), size) != std::end(kInvisibleNames))
                nameless.push_back(size);
        }
        EXPECT_TRUE(poster);
        EXPECT_EQ(nameless, std::vector<std::string>());
        ExpectNamesShown(dialog, page, "Glossy 200");
        const auto& kept = App().GetPaperNames();
        EXPECT_EQ(kept.size(), 1u) << "the catalog keeps the paper with a name alone";
    };
    RunDialog(run);
    EXPECT_EQ(StoredPaperNames(), std::vector<std::string>{"Poster"});
}

// A catalog kept from an earlier opening (the printer away now) that holds
// such names lists none of them either.
TEST_F(InvisiblePaperNames, AKeptCatalogListsNone)
{
    std::list<PaperCatalogEntry>& catalog = App().GetPaperNames();
    auto entry = [](const char* name) {
        PaperCatalogEntry e{};
        std::strncpy(reinterpret_cast<char*>(e.bytes + 2), name, 127);
        return e;
    };
    catalog.push_back(entry("Kept Matte"));
    for (const char* name : kInvisibleNames)
        catalog.push_back(entry(name));
    DialogRun run;
    run.section = "MAIN_BTN_PAPER";
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        // The lists refill on a change of the weight unit.
        App().SetWeightUnit(App().GetWeightUnit());
        App().DispatchFeatureChanges({{&App().WeightUnitField()}});
        ExpectNamesShown(dialog, page, "Kept Matte");
        // The Page Settings rows' paper-name choice, filled as for a new row.
        ClickSection(dialog, "MAIN_BTN_TRAYSPPS");
        auto* trays = dynamic_cast<TraysPPSPanel*>(SectionPage(dialog, "MAIN_BTN_TRAYSPPS"));
        ASSERT_NE(trays, nullptr);
        auto* choice = new PDVChoice(trays->GetList(), wxID_ANY);
        choice->Hide();
        trays->FillPaperNameChoice(-1, choice);
        std::vector<std::string> texts;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            texts.push_back(choice->GetString(i).utf8_string());
        choice->Destroy();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Kept Matte"), texts.end());
        for (const char* name : kInvisibleNames)
            EXPECT_EQ(std::find(texts.begin(), texts.end(), name), texts.end()) << "an invisible name is offered";
    };
    RunDialog(run);
}

TEST_F(InvisiblePaperNames, Photographs)
{
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        HostManager::ResetHostCacheForTesting();
        PrinterObjects().Publish();
        wxMilliSleep(1100);
        DialogRun run;
        run.section = "MAIN_BTN_PAPER";
        run.address = "127.0.0.1";
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            HostManager::ResetHostCacheForTesting();
            Press(Find<wxButton>(&page, "PAPER_BTN_GATHER"));
            PumpEvents(150);
            EXPECT_TRUE(CaptureWindow(&dialog, dir + "/paper-invisible-names-" + language.code + ".png"));
            auto* custom = new PaperExtensionsDialog(&dialog, &App(), eCustomPaperUnit_mm);
            custom->Show();
            // A zero width space and a word joiner: the field red, OK off.
            auto* name = Find<PDVTextCtrl>(custom, "CUSTOMPAPER_TXT_PAPERNAME");
            name->SetValue(wxString::FromUTF8("\xE2\x80\x8B\xE2\x81\xA0"));
            PumpEvents(150);
            EXPECT_TRUE(CaptureWindow(custom, dir + "/custom-paper-invisible-name-" + language.code + ".png"));
            custom->Destroy();
        };
        RunDialog(run);
    });
}

}  // namespace
