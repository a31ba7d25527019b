// The Stamp page: the numbering spins follow their modes, a 16-bit field
// shows its big-endian number, set numbering Off brings its number back to
// 1 at once, and the group boxes carry the page's titles.
#include <gtest/gtest.h>

#include "choice.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"

using namespace page_test;

namespace {

// Spin names used below. Per the first test, the first two follow the page numbering mode and the
// third the set numbering mode.
constexpr const char* kStartPage = "POSTPROCESSING_SPIN_PAGENUMBERINGSTARTPAGE";
constexpr const char* kStartingNumber = "POSTPROCESSING_SPIN_PAGENUMBERINGSTARTINGNUMBER";
constexpr const char* kSetNumber = "POSTPROCESSING_SPIN_SETNUMBERINGSTARTINGNUMBER";

TEST(StampPage, NumberingSpinsAreEnabledWithTheirModes)
{
    // pageSpins covers both the start page and the starting number. Per these rows,
    // NotFrontBackCover enables them just as AllPages does.
    const struct {
        const char* name;
        unsigned pageMode, setMode;
        bool pageSpins, setSpin;
    } cases[] = {
        {"both Off", ePDLPageNumberingMode_Off, ePDLSetNumberingMode_Off, false, false},
        {"page numbering on all pages", ePDLPageNumberingMode_AllPages, ePDLSetNumberingMode_Off, true, false},
        {"page numbering but the covers", ePDLPageNumberingMode_NotFrontBackCover, ePDLSetNumberingMode_Off, true,
         false},
        {"set numbering as a watermark", ePDLPageNumberingMode_Off, ePDLSetNumberingMode_WatermarkForAllPages, false,
         true},
    };
    for (const auto& c : cases) {
        DialogRun run;
        run.section = "MAIN_BTN_POSTPROCESSING";
        run.record.PageNumberingMode.value = static_cast<unsigned char>(c.pageMode);
        run.record.SetNumberingMode.value = static_cast<unsigned char>(c.setMode);
        run.action = [&c](MainDialog&, Base4Panels& page) {
            for (const char* spin : {kStartPage, kStartingNumber})
                EXPECT_EQ(Find<PDVSpinCtrl>(&page, spin)->IsEnabled(), c.pageSpins) << c.name << ": " << spin;
            EXPECT_EQ(Find<PDVSpinCtrl>(&page, kSetNumber)->IsEnabled(), c.setSpin) << c.name;
        };
        // A case passes only if the dialog also closes accepted under its modes.
        EXPECT_TRUE(RunDialog(run).accepted) << c.name;
    }
}

TEST(StampPage, SpinsShowTheBigEndianNumberAndSetNumberingOffResetsItsNumber)
{
    DialogRun run;
    run.section = "MAIN_BTN_POSTPROCESSING";
    run.record.PageNumberingMode.value = ePDLPageNumberingMode_AllPages;
    // Bytes 0x01 then 0x02 read big-endian give 0x0102 = 258. Read the other way round they would
    // give 0x0201 = 513, so the expected 258 pins the byte order.
    run.record.PageNumberingStartPage.bytes[0] = 0x01;
    run.record.PageNumberingStartPage.bytes[1] = 0x02;
    run.record.SetNumberingMode.value = ePDLSetNumberingMode_StampForAllPages;
    // 42 is a value other than 1, so the reset to 1 can be seen.
    run.record.SetNumberingStartingNumber.Set(42);
    run.action = [](MainDialog&, Base4Panels& page) {
        EXPECT_EQ(Find<PDVSpinCtrl>(&page, kStartPage)->GetValue(), 258);
        auto* setNumber = Find<PDVSpinCtrl>(&page, kSetNumber);
        EXPECT_EQ(setNumber->GetValue(), 42);
        // Off is chosen through the choice, as the user would. The record's number becomes 1 and
        // the spin shows it within this same call, without any event pump.
        Choose(Find<PDVChoice>(&page, "POSTPROCESSING_CH_SETNUMBERINGMODE"), ePDLSetNumberingMode_Off);
        EXPECT_EQ(App().GetCoreData().SetNumberingStartingNumber.Get(), 1);
        EXPECT_EQ(setNumber->GetValue(), 1) << "at once, through the dispatch";
        EXPECT_FALSE(setNumber->IsEnabled());
    };
    const DialogOutcome outcome = RunDialog(run);
    ASSERT_TRUE(outcome.accepted);
    // The start page comes back as 258: reading it for display did not rewrite its bytes.
    EXPECT_EQ(outcome.record.PageNumberingStartPage.Get(), 258);
    EXPECT_EQ(outcome.record.SetNumberingMode.value, ePDLSetNumberingMode_Off);
    // The reset made while the dialog ran is kept in the accepted record.
    EXPECT_EQ(outcome.record.SetNumberingStartingNumber.Get(), 1);
}

TEST(StampPage, GroupBoxesTakeThePageTitlesInTheDialogLanguage)
{
    // Per the titles, language 0 is English and language 2 is German.
    const struct {
        unsigned language;
        const char* titles[3];
    } cases[] = {{0, {"Stamp", "Page Number", "Numbering"}}, {2, {"Stempel", "Seitenzahl", "Nummerierung"}}};
    for (const auto& c : cases) {
        // The language is set and the localized items reapplied before the dialog opens, so the
        // page's boxes carry that language when they are checked.
        App().SetLanguageValue(c.language);
        App().ReapplyLocalizedItems();
        DialogRun run;
        run.section = "MAIN_BTN_POSTPROCESSING";
        run.action = [&c](MainDialog&, Base4Panels& page) {
            const char* boxes[] = {"POSTPROCESSING_GRP_POSTPROCESSING", "POSTPROCESSING_GRP_PAGENUMBERING",
                                   "POSTPROCESSING_GRP_SETNUMBERING"};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(FindControlByName(boxes[i], &page, nullptr)->GetLabel(), c.titles[i]) << boxes[i];
        };
        RunDialog(run);
    }
    // The language is put back to 0 so that later tests start from English texts.
    App().SetLanguageValue(0);
    App().ReapplyLocalizedItems();
}

}  // namespace
