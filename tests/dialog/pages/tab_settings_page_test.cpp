// The Tab Settings page inside the dialog: the tab height kept between the
// spaces on the sheet's edge, the height that follows the tab paper, the one
// image shift on both notebook pages, the tab fonts (a record font outside
// the list kept until the user picks another), the font size's steps, the
// tab sets and current tab of the previews, and screenshots of both
// notebook pages in three languages.
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <wx/stattext.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "check-box.h"
#include "choice.h"
#include "dialog-session.h"
#include "localization.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "per-page-lists.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "spin-ctrl.h"
#include "tab-fonts.h"
#include "tab-preview.h"
#include "tab-settings-panel.h"
#include "tab-settings-logic.h"

using namespace page_test;

namespace {

// The section button that opens the Tab Settings page in every run of this file.
constexpr const char* kSection = "MAIN_BTN_TABSETTINGS";

// 2540 record units make a millimetre.
constexpr uint32_t Mm(double mm)
{
    // Adding 0.5 before the truncating cast rounds to the nearest unit, so a product landing just
    // below a whole number does not lose a unit. For example, Mm(2.5) = 6350, Mm(40.3) = 102362
    // and Mm(229) = 581660.
    return static_cast<uint32_t>(mm * 2540 + 0.5);
}

TabSettingsPanel& TabPage(Base4Panels& page)
{
    // The action receives the page as a Base4Panels. The tab-setting controls and the page's hooks
    // are only reachable through TabSettingsPanel.
    auto* tabs = dynamic_cast<TabSettingsPanel*>(&page);
    EXPECT_NE(tabs, nullptr);
    return *tabs;
}

// The control of tab setting k (0: "TAB1", 1: "TAB2") of kind and feature.
template <typename C>
C* Control(Base4Panels& page, const char* kind, unsigned k, const char* feature)
{
    // For example, kind "SPIN", k 0 and feature "HEIGHT" give "TABSETTINGS_SPIN_TAB1HEIGHT".
    const wxString name = wxString::Format("TABSETTINGS_%s_TAB%u%s", kind, k + 1, feature);
    C* control = Find<C>(&page, name);
    // A missing control is reported with the name that was searched for.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

uint32_t Height(const PDCoreData& r, unsigned k)
{
    // Any k other than 0 reads tab setting 2.
    return k == 0 ? r.Tab1Height.Get() : r.Tab2Height.Get();
}

// The user's entry in a spin: the value, announced as a change.
void Enter(PDVSpinCtrl* spin, int32_t value)
{
    ASSERT_NE(spin, nullptr);
    // The value is set together with a change notice, so the page's own handling (record write,
    // ranges, enabling) runs as it would after typing.
    spin->SetValue(value, true);
}

std::vector<wxString> Items(PDVChoice* choice)
{
    std::vector<wxString> items;
    // A null choice gives an empty list.
    for (unsigned i = 0; choice != nullptr && i < choice->GetCount(); ++i)
        items.push_back(choice->GetString(i));
    return items;
}

// A tab list of one-page tab entries on pages 1, 2, ... of tab setting 1
// at the positions, each with the text "T<page>".
void SetTab1Entries(PDCoreData& r, const std::vector<unsigned char>& positions)
{
    // Each position becomes one entry on its own page. For example, positions {1, 2, 3} put "T1"
    // on page 1 at position 1, "T2" on page 2 and "T3" on page 3.
    PDTrayList list;
    unsigned short page = 1;
    for (unsigned char position : positions) {
        PDRangeOf<PDTrayData> entry;
        entry.value.printType = ePDLPPSPrintType_Tab;
        entry.value.tab.tabType = 0;
        entry.value.tab.tabPosition = position;
        entry.value.tab.SetText("T" + std::to_string(page));
        entry.pages.push_back(PDPageRange(page, page));
        ++page;
        list.push_back(entry);
    }
    // The list is encoded into PageSpecificTrays within its fixed size. A list that does not fit
    // fails the test at this point.
    ASSERT_TRUE(PDEncodeFromList(list, r.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize, nullptr));
}

void SetFontName(tCDTab1FontName& field, const char* name)
{
    // The whole field is zeroed first, so a short name is followed by zero bytes. A name as long
    // as the field fills it with no terminator.
    std::memset(field.data, 0, sizeof field.data);
    std::memcpy(field.data, name, strnlen(name, sizeof field.data));
}

}  // namespace

// ---------------------------------------------------------------- height

TEST(TabSettingsPage, HeightRangeFollowsTheSheetAndOneTabTakesTheWholeEdge)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& page) {
        // Both tab settings have to behave alike, and each is checked on its own.
        for (unsigned k : {0u, 1u}) {
            PDVSpinCtrl* height = TabPage(page).Controls(k).heightSpin;
            ASSERT_NE(height, nullptr);
            EXPECT_EQ(height->Model().Minimum(), static_cast<int32_t>(Mm(2.5))) << k;
            EXPECT_EQ(height->Model().Maximum(), static_cast<int32_t>(Mm(229))) << k;
            EXPECT_TRUE(height->IsEnabled()) << k;
            // With one tab the height takes the whole edge: it becomes the 229 mm maximum, shows
            // as "229.0", and the height spin is disabled.
            Enter(TabPage(page).Controls(k).countSpin, 1);
            EXPECT_EQ(Height(App().GetCoreData(), k), Mm(229)) << k;
            EXPECT_EQ(height->GetValue(), static_cast<int32_t>(Mm(229))) << k;
            EXPECT_EQ(height->GetTextField()->GetValue(), "229.0") << k;
            EXPECT_FALSE(height->IsEnabled()) << k;
        }
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(outcome.record.Tab1Height.Get(), Mm(229));
    // The count of 1 entered for tab setting 2 is kept in the accepted record as well.
    EXPECT_EQ(outcome.record.Tab2NumOfTabs.Get(), 1);
}

// Kept as designed: the page pulls a height outside its range in through the
// setter without the user touching the height, when it is first shown and
// whenever a space or the count changes.
// The page outlives the dialog's openings: what an opening hands over is
// ranged when the page is shown again, the spin showing the record's height.
TEST(TabSettingsPage, HeightRangeFollowsARecordChangedWhileThePageWasAway)
{
    DialogRun first;
    first.section = kSection;
    // Setting the count to 1 pulls the height to 229 mm, which this first run hands back.
    first.action = [](MainDialog&, Base4Panels& page) { Enter(TabPage(page).Controls(0).countSpin, 1); };
    ASSERT_EQ(RunDialog(first).record.Tab1Height.Get(), Mm(229));

    DialogRun again;
    again.section = kSection;
    // The second run starts from a fresh record, whose 40.3 mm height the spin has to show. The
    // page from the first opening has to re-range and re-enable the spin rather than keep 229 mm
    // and its disabled state.
    again.action = [](MainDialog&, Base4Panels& page) {
        PDVSpinCtrl* height = TabPage(page).Controls(0).heightSpin;
        EXPECT_EQ(height->Model().Minimum(), static_cast<int32_t>(Mm(2.5)));
        EXPECT_EQ(height->GetTextField()->GetValue(), "40.3");
        EXPECT_TRUE(height->IsEnabled());
    };
    EXPECT_EQ(RunDialog(again).record.Tab1Height.Get(), Mm(40.3));
}

TEST(TabSettingsPage, ShowingThePageOrChangingASpacePullsTheHeightIn)
{
    // This run only builds the page, so that the run below tests a later showing rather than the
    // first.
    DialogRun warm;   // the page built already: this is a later showing
    warm.section = kSection;
    RunDialog(warm);
    DialogRun run;
    run.section = kSection;
    run.record.Tab1NumOfTabs.Set(1);   // one tab at 40.3 mm: only 229.0 mm fits
    run.record.Tab2Height.Set(Mm(229));
    // Tab setting 2 opens at 229 mm with the five tabs named in the steps, and its height is
    // changed only by a space step.
    run.action = [](MainDialog&, Base4Panels& page) {
        PDCoreData& r = App().GetCoreData();
        EXPECT_EQ(r.Tab1Height.Get(), Mm(229));
        struct Step {
            const char* name;
            unsigned k;
            const char* space;
            uint32_t value, height;
        } steps[] = {
            {"one tab, 40 mm above", 0, "SPACEABOVE", Mm(40), Mm(223)},
            {"one tab, 30 mm above", 0, "SPACEABOVE", Mm(30), Mm(233)},
            {"five tabs at 229 mm, 40 mm below", 1, "SPACEBELOW", Mm(40), Mm(223)},
            {"five tabs, 20 mm below: the height stays", 1, "SPACEBELOW", Mm(20), Mm(223)},
        };
        for (const Step& s : steps) {
            // A space is entered as the user would, so the page re-ranges the height.
            Enter(Control<PDVSpinCtrl>(page, "SPIN", s.k, s.space), static_cast<int32_t>(s.value));
            EXPECT_EQ(Height(r, s.k), s.height) << s.name;
            EXPECT_EQ(TabPage(page).Controls(s.k).heightSpin->GetValue(), static_cast<int32_t>(s.height)) << s.name;
        }
    };
    const DialogOutcome outcome = RunDialog(run);
    // The final heights from the last step of each tab setting are the ones kept on closing.
    EXPECT_EQ(outcome.record.Tab1Height.Get(), Mm(233));
    EXPECT_EQ(outcome.record.Tab2Height.Get(), Mm(223));
}

TEST(TabSettingsPage, TabPaperChangeMovesOnlyADefaultHeight)
{
    struct Case {
        const char* name;
        unsigned char from, to;
        uint32_t height, after;
    } cases[] = {
        {"A4 Tab to Letter Tab at 40.3 mm", ePDLTab1PageSize_ZVA4Tab, ePDLTab1PageSize_ZVLetterTab, Mm(40.3), Mm(34.3)},
        {"A4 Tab to Letter Tab at 40.0 mm", ePDLTab1PageSize_ZVA4Tab, ePDLTab1PageSize_ZVLetterTab, Mm(40), Mm(40)},
        {"Letter Tab to A4 Tab at 34.3 mm", ePDLTab1PageSize_ZVLetterTab, ePDLTab1PageSize_ZVA4Tab, Mm(34.3), Mm(40.3)},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = kSection;
        run.record.Tab1PageSize.value = c.from;
        run.record.Tab1Height.Set(c.height);
        run.action = [&c](MainDialog&, Base4Panels& page) {
            // The paper is chosen through the page's choice, so the page's own handling of the
            // change adjusts the height.
            Choose(Control<PDVChoice>(page, "CH", 0, "PAGESIZE"), c.to);
            EXPECT_EQ(App().GetCoreData().Tab1Height.Get(), c.after) << c.name;
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_EQ(outcome.record.Tab1PageSize.value, c.to) << c.name;
        EXPECT_EQ(outcome.record.Tab1Height.Get(), c.after) << c.name;
    }
}

// ---------------------------------------------------------------- availability

TEST(TabSettingsPage, TabImageShiftIsOneSettingOnBothPagesAndFreezesTheSheet)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& page) {
        // Ticking the box on notebook page 1 must tick the box on page 2 as well, since both show
        // the one TabImageShift field.
        Tick(Control<PDVCheckBox>(page, "CHK", 0, "IMAGESHIFT"), true);
        // The pump lets the dispatched change reach the other notebook page's box.
        PumpEvents(50);
        EXPECT_TRUE(Control<PDVCheckBox>(page, "CHK", 1, "IMAGESHIFT")->GetValue());
        EXPECT_EQ(App().GetCoreData().TabImageShift.value, ePDLTabImageShift_True);
        // A range entered on page 2 has to show on page 1.
        Enter(Control<PDVSpinCtrl>(page, "SPIN", 1, "IMAGESHIFTRANGE"), static_cast<int32_t>(Mm(11)));
        EXPECT_EQ(Control<PDVSpinCtrl>(page, "SPIN", 0, "IMAGESHIFTRANGE")->GetValue(), static_cast<int32_t>(Mm(11)));
        struct Row {
            const char* kind;
            const char* feature;
            bool enabled;
        } rows[] = {
            {"CH", "TRAY", true},           {"SPIN", "NUMOFTABS", true},      {"CHK", "IMAGESHIFT", true},
            {"SPIN", "IMAGESHIFTRANGE", true}, {"CH", "CURRENTTAB", true},    {"CH", "PAGESIZE", false},
            {"SPIN", "SPACEABOVE", false},  {"SPIN", "HEIGHT", false},        {"SPIN", "SPACEBELOW", false},
            {"CH", "FONTNAME", false},      {"CHK", "FONTBOLD", false},       {"CHK", "FONTITALIC", false},
            {"SPIN", "FONTSIZE", false},    {"SPIN", "LINESPACING", false},   {"CH", "ORIENTATION", false},
            {"CH", "POSITION", false},      {"SPIN", "TEXTPOSITION", false},  {"LBL", "FONTSTYLE", false},
            {"LBL", "FONTNAME", false},
        };
        for (unsigned k : {0u, 1u})
            for (const Row& row : rows)
                EXPECT_EQ(Control<wxWindow>(page, row.kind, k, row.feature)->IsEnabled(), row.enabled)
                    << "tab " << k + 1 << " " << row.kind << " " << row.feature;
        // Unticking on page 2 clears both boxes, disables both ranges and re-enables the font
        // rows.
        Tick(Control<PDVCheckBox>(page, "CHK", 1, "IMAGESHIFT"), false);
        PumpEvents(50);
        for (unsigned k : {0u, 1u}) {
            EXPECT_FALSE(Control<PDVCheckBox>(page, "CHK", k, "IMAGESHIFT")->GetValue()) << k;
            EXPECT_FALSE(Control<wxWindow>(page, "SPIN", k, "IMAGESHIFTRANGE")->IsEnabled()) << k;
            EXPECT_TRUE(Control<wxWindow>(page, "LBL", k, "FONTSTYLE")->IsEnabled()) << k;
            EXPECT_TRUE(Control<wxWindow>(page, "CH", k, "FONTNAME")->IsEnabled()) << k;
        }
    };
    RunDialog(run);
}

TEST(TabSettingsPage, LargeCapacityTrayOnlyWithTheOption)
{
    struct Case {
        const char* name;
        unsigned char tray;
        unsigned char after;
    } cases[] = {{"without the tray", 0, ePDLTab1Tray_Tray2}, {"with the tray", 1, ePDLTab1Tray_LCT}};
    for (const Case& c : cases) {
        DialogRun run;
        run.section = kSection;
        // The option decides whether the large capacity tray is offered.
        run.options.largeCapacityTray = c.tray;
        run.record.Tab1Tray.value = ePDLTab1Tray_Tray2;
        run.action = [&c](MainDialog&, Base4Panels& page) {
            auto* tray = Control<PDVChoice>(page, "CH", 0, "TRAY");
            const std::vector<wxString> items = Items(tray);
            // Whether the tray is offered is judged by finding its localized caption among the
            // choice's items.
            const bool offered = std::find(items.begin(), items.end(), App().GetLocalizedString(149)) != items.end();
            EXPECT_EQ(offered, c.tray != 0) << c.name;
            // Asked for all the same (the user where it is offered).
            if (offered)
                Choose(tray, ePDLTab1Tray_LCT);
            else
                SetFeatureValue<tCDTab1Tray>(App(), ePDLTab1Tray_LCT);
            PumpEvents(30);
            // Without the option the request is refused and the tray stays Tray2. With the option
            // it becomes LCT.
            EXPECT_EQ(App().GetCoreData().Tab1Tray.value, c.after) << c.name;
            // The shown caption has to match the tray that ended up in the record.
            EXPECT_EQ(tray->GetStringSelection(), App().GetLocalizedString(c.tray != 0 ? 149 : 142)) << c.name;
        };
        EXPECT_EQ(RunDialog(run).record.Tab1Tray.value, c.after) << c.name;
    }
}

// ---------------------------------------------------------------- fonts

TEST(TabSettingsPage, FontSizeArrowsStepAroundEightPoints)
{
    struct Case {
        uint16_t size;
        int direction;
        uint16_t after;
        const char* shown;   // with the places of the size it stepped from
    } cases[] = {
        {40, +1, 45, "4.5"},  {75, +1, 80, "8.0"}, {75, -1, 70, "7.0"}, {79, +1, 80, "8.0"},
        {79, -1, 74, "7.4"},  {80, +1, 90, "9"},   {80, -1, 75, "7.5"}, {84, -1, 79, "7.9"},
        {120, +1, 130, "13"}, {120, -1, 110, "11"},
    };
    DialogRun run;
    run.section = kSection;
    run.action = [&cases](MainDialog&, Base4Panels& page) {
        for (unsigned k : {0u, 1u}) {
            auto* spin = Control<PDVSpinCtrl>(page, "SPIN", k, "FONTSIZE");
            for (const Case& c : cases) {
                // Set elsewhere (another page, an applied setting): the steps follow.
                if (k == 0)
                    SetFeatureValue<tCDTab1FontSize>(App(), c.size);
                else
                    SetFeatureValue<tCDTab2FontSize>(App(), c.size);
                // The step starts from the value set just before it through the feature path, not
                // from what the spin last showed.
                spin->StepBy(c.direction);
                const PDCoreData& r = App().GetCoreData();
                EXPECT_EQ(k == 0 ? r.Tab1FontSize.Get() : r.Tab2FontSize.Get(), c.after)
                    << "tab " << k + 1 << " from " << c.size << " by " << c.direction;
                EXPECT_EQ(spin->GetTextField()->GetValue(), c.shown) << c.size << " by " << c.direction;
            }
        }
    };
    RunDialog(run);
}

TEST(TabSettingsPage, StyleBoxesShowTheirOwnStyle)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& page) {
        for (unsigned k : {0u, 1u}) {
            auto* bold = Control<PDVCheckBox>(page, "CHK", k, "FONTBOLD");
            auto* italic = Control<PDVCheckBox>(page, "CHK", k, "FONTITALIC");
            EXPECT_EQ(bold->GetLabel(), App().GetLocalizedString(500));
            EXPECT_EQ(italic->GetLabel(), App().GetLocalizedString(501));
            // Each box's own font carries its style: bold for the bold box and italic for the
            // italic box.
            EXPECT_EQ(bold->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(italic->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
            EXPECT_EQ(Control<wxStaticText>(page, "LBL", k, "FONTSTYLE")->GetLabel(), App().GetLocalizedString(499));
        }
    };
    RunDialog(run);
}

TEST(TabSettingsPage, FontChoiceListsTheTabFontsAndSelectsTheRecordsWithoutChangingIt)
{
    DialogRun run;
    run.section = kSection;
    SetFontName(run.record.Tab1FontName, "ArialMT");
    // strcpy writes the name with its terminator into the second field. The first field is filled
    // zero-padded through SetFontName.
    std::strcpy(run.record.Tab2FontName.data, "Courier");
    run.action = [](MainDialog&, Base4Panels& page) {
        for (unsigned k : {0u, 1u}) {
            auto* choice = Control<PDVChoice>(page, "CH", k, "FONTNAME");
            // The choice holds exactly the listed tab fonts, with no extra item for fonts already
            // in the list.
            EXPECT_EQ(choice->GetCount(), kPDLTabFontCount) << k;
            // The shown item can differ from the stored key: the record's "ArialMT" shows as
            // "Arial".
            EXPECT_EQ(choice->GetStringSelection(), k == 0 ? "Arial" : "Courier") << k;
            EXPECT_EQ(std::string(choice->GetSelectedKey()), k == 0 ? "ArialMT" : "Courier") << k;
            EXPECT_EQ(Control<wxStaticText>(page, "LBL", k, "FONTNAME")->GetLabel(), App().GetLocalizedString(497));
        }
        // The user's pick is what the record keeps.
        auto* choice = Control<PDVChoice>(page, "CH", 0, "FONTNAME");
        // The pick is made by key and announced as a change, so the page writes that key into the
        // record.
        choice->SetSelection(choice->FindItemByKey("Helvetica"), true);
        EXPECT_STREQ(App().GetCoreData().Tab1FontName.text(), "Helvetica");
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_STREQ(outcome.record.Tab1FontName.text(), "Helvetica");
    // Tab setting 2's font is left as the record had it.
    EXPECT_STREQ(outcome.record.Tab2FontName.text(), "Courier");
}

namespace {

// What the dispatch tells the font choice's listener about its field.
void NotifyFontName(Base4Panels& page, const CDTrait* field, unsigned code)
{
    // Only listeners on this field whose sink is this page are called, so the notice reaches no
    // other page. The second argument is passed as 0.
    for (const FeatureListener& listener : App().FieldListeners())
        if (listener.field == field && listener.callback.GetSink() == &page)
            listener.callback.Invoke(code, 0);
}

}  // namespace

TEST(TabSettingsPage, HiddenFontNameTakesItsRowsWithIt)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& page) {
        const CDTrait* field = &App().GetCoreData().Tab1FontName;
        auto* choice = Control<PDVChoice>(page, "CH", 0, "FONTNAME");
        wxWindow* caption = Control<wxWindow>(page, "LBL", 0, "FONTNAME");
        wxWindow* style = Control<wxWindow>(page, "LBL", 0, "FONTSTYLE");
        // Hiding and then showing leaves the rows visible for the tests that follow. Each pass
        // checks that all three windows follow the code.
        for (unsigned code : {unsigned(FN_HIDE), unsigned(FN_SHOW)}) {
            NotifyFontName(page, field, code);
            for (wxWindow* window : {static_cast<wxWindow*>(choice), caption, style})
                EXPECT_EQ(window->IsShown(), code == FN_SHOW) << window->GetName() << " " << code;
        }
        // The other tab setting's row stays.
        EXPECT_TRUE(Control<wxWindow>(page, "CH", 1, "FONTNAME")->IsShown());
    };
    RunDialog(run);
}

// A font outside the list (one the printer may hold, or a name of another
// version) is the record's: it shows as an item of its own and stays through
// every dispatch until the user picks another font.
TEST(TabSettingsPage, FontOutsideTheListIsKeptUntilTheUserPicksAnother)
{
    struct Case {
        const char* name;
        std::string font;
        bool whileOpen;   // put into the record while the dialog runs
    } cases[] = {
        {"unknown font", "NoSuchFont-Bold", false},
        {"a list font's name with a suffix", "ArialMT-Extra", false},
        // Unchecked bytes: an opening verifies the record, a dispatch does not.
        {"51 bytes without a terminator", "ArialMT" + std::string(44, 'x'), true},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = kSection;
        if (!c.whileOpen)
            SetFontName(run.record.Tab1FontName, c.font.c_str());
        PDCoreData kept;
        run.action = [&c, &kept](MainDialog&, Base4Panels& page) {
            PDCoreData& r = App().GetCoreData();
            if (c.whileOpen) {
                // sizeof the field's bytes are copied straight from the 51-byte string, so no
                // terminator is written.
                std::memcpy(r.Tab1FontName.data, c.font.data(), sizeof r.Tab1FontName.data);
                App().DispatchFeatureChanges(ConstrainedDataList{ConstrainedData{&r.Tab1FontName}});
            }
            // A copy taken after the name is in place. The bytes compared below have to match it
            // exactly.
            kept = r;
            auto* choice = Control<PDVChoice>(page, "CH", 0, "FONTNAME");
            const unsigned listed = kPDLTabFontCount;
            // The outside font shows as one extra item after the listed fonts, and that item is
            // selected.
            ASSERT_EQ(choice->GetCount(), listed + 1) << c.name;
            EXPECT_EQ(choice->GetSelection(), static_cast<int>(listed)) << c.name;
            EXPECT_EQ(choice->GetStringSelection(), wxString::FromUTF8(c.font.c_str(), c.font.size())) << c.name;
            // Any dispatch: another page's change, the font's own field, the whole record.
            SetFeatureValue<tCDDuplex>(App(), ePDLDuplex_True);
            // A dispatch on the font's own field must not swap the name for a listed one.
            App().DispatchFeatureChanges(ConstrainedDataList{ConstrainedData{&r.Tab1FontName}});
            // The whole record is handed back only in the cases opened with the name, not in the
            // case with the unchecked bytes.
            if (!c.whileOpen)
                App().SetCoreData(&r, true);
            SetFeatureValue<tCDDuplex>(App(), ePDLDuplex_False);
            // The pump lets the dispatches reach the page before the bytes are compared.
            PumpEvents(30);
            EXPECT_EQ(std::memcmp(r.Tab1FontName.data, kept.Tab1FontName.data, 51), 0) << c.name;
            EXPECT_EQ(choice->GetSelection(), static_cast<int>(listed)) << c.name;
            // Picking it again changes nothing.
            choice->SetSelection(static_cast<int>(listed), true);
            EXPECT_EQ(std::memcmp(r.Tab1FontName.data, kept.Tab1FontName.data, 51), 0) << c.name;
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_EQ(std::memcmp(outcome.record.Tab1FontName.data, kept.Tab1FontName.data, 51), 0) << c.name;
    }

    // The user's pick replaces it, and the extra item goes.
    DialogRun run;
    run.section = kSection;
    SetFontName(run.record.Tab1FontName, "NoSuchFont-Bold");
    run.action = [](MainDialog&, Base4Panels& page) {
        auto* choice = Control<PDVChoice>(page, "CH", 0, "FONTNAME");
        choice->SetSelection(choice->FindItemByKey("Courier"), true);
        EXPECT_STREQ(App().GetCoreData().Tab1FontName.text(), "Courier");
        // The picked font replaces the outside one, and the extra item goes, bringing the count
        // back to the listed fonts.
        EXPECT_EQ(choice->GetCount(), kPDLTabFontCount);
        EXPECT_EQ(choice->GetStringSelection(), "Courier");
    };
    EXPECT_STREQ(RunDialog(run).record.Tab1FontName.text(), "Courier");
}

// ---------------------------------------------------------------- previews

TEST(TabSettingsPage, CurrentSetChoiceListsTheTabSetsOfTheTabList)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> positions;
        std::vector<wxString> sets;
    } cases[] = {
        {"1, 2, 3, 1, 2", {1, 2, 3, 1, 2}, {"Set 1 / 2", "Set 2 / 2"}},
        {"2, 2", {2, 2}, {"Set 1 / 2", "Set 2 / 2"}},
        {"none", {}, {"No set defined"}},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = kSection;
        SetTab1Entries(run.record, c.positions);
        run.action = [&c](MainDialog&, Base4Panels& page) {
            const TabSettingsPanel::TabSetControls& tab1 = TabPage(page).Controls(0);
            EXPECT_EQ(Items(tab1.setChoice), c.sets) << c.name;
            EXPECT_EQ(tab1.setChoice->IsEnabled(), !c.positions.empty()) << c.name;
            EXPECT_EQ(tab1.setChoice->GetSelection(), 0) << c.name;
            // Tab setting 2 has no entries.
            const TabSettingsPanel::TabSetControls& tab2 = TabPage(page).Controls(1);
            EXPECT_EQ(Items(tab2.setChoice), std::vector<wxString>{"No set defined"}) << c.name;
            EXPECT_FALSE(tab2.setChoice->IsEnabled()) << c.name;
            // In the current-tab choice, item 0 stands for no tab, followed by one item per tab of
            // the count. Tab setting 2 shows five tabs here.
            EXPECT_EQ(Items(tab2.tabChoice), (std::vector<wxString>{"No tab selected", "Tab 1 / 5", "Tab 2 / 5",
                                                                   "Tab 3 / 5", "Tab 4 / 5", "Tab 5 / 5"}))
                << c.name;
        };
        RunDialog(run);
    }
}

TEST(TabSettingsPage, PickedTabShowsItsTextAndIsRememberedBeyondTheCount)
{
    DialogRun run;
    run.section = kSection;
    // The sets here are T1, T2 and T3 at positions 1 to 3, then T4 and T5 at positions 1 and 2.
    SetTab1Entries(run.record, {1, 2, 3, 1, 2});
    run.action = [](MainDialog&, Base4Panels& page) {
        TabSettingsPanel& tabs = TabPage(page);
        const TabSettingsPanel::TabSetControls& set = tabs.Controls(0);
        // Item 0 picks no tab, so the preview falls back to the sample word.
        set.tabChoice->SetSelection(0, true);
        EXPECT_EQ(set.previewText, "Sample");
        set.setChoice->SetSelection(1, true);
        // Tab 2 of set 2 is T5.
        set.tabChoice->SetSelection(2, true);
        EXPECT_EQ(set.currentTab, 2u);
        EXPECT_EQ(set.previewText, "T5");
        // The tab stays at 2 when the set changes, so set 1 shows T2.
        set.setChoice->SetSelection(0, true);
        EXPECT_EQ(set.previewText, "T2");
        set.tabChoice->SetSelection(3, true);
        EXPECT_EQ(set.previewText, "T3");
        // Fewer tabs than the picked one: none shown, the pick remembered.
        Enter(set.countSpin, 2);
        // A count of 2 cannot show tab 3, so item 0 is selected while currentTab still holds 3.
        EXPECT_EQ(set.tabChoice->GetSelection(), 0);
        EXPECT_EQ(set.previewText, "Sample");
        EXPECT_EQ(set.currentTab, 3u);
        // Raising the count back to 5 brings the remembered tab 3 back.
        Enter(set.countSpin, 5);
        EXPECT_EQ(set.tabChoice->GetStringSelection(), "Tab 3 / 5");
        EXPECT_EQ(set.previewText, "T3");
        // Another page's edit of the list is seen when the page is shown.
        SetTab1Entries(App().GetCoreData(), {1, 2, 3, 4});
        // After another page's edit, showing the page rebuilds the sets: positions 1 to 4 make a
        // single set, and tab 3 there is T3.
        tabs.OnPageShown();
        EXPECT_EQ(Items(set.setChoice), std::vector<wxString>{"Set 1 / 1"});
        EXPECT_EQ(set.previewText, "T3");
    };
    RunDialog(run);
}

// The count sizes the current-tab choice; an unchecked record may hold any
// number there.
TEST(TabSettingsPage, CurrentTabChoiceHoldsAtMostFifteenTabs)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& page) {
        TabSettingsPanel& tabs = TabPage(page);
        PDCoreData& r = App().GetCoreData();
        // 60000 stands for any count out of range, written straight into the live record with no
        // check.
        r.Tab1NumOfTabs.Set(60000);
        r.Tab2NumOfTabs.Set(0);
        tabs.OnSettingsApplied();
        // An oversized count is held at 15, giving 16 items with item 0. A count of 0 still gives
        // one tab.
        EXPECT_EQ(tabs.Controls(0).tabChoice->GetCount(), 16u);
        EXPECT_EQ(tabs.Controls(0).tabChoice->GetString(15), "Tab 15 / 15");
        EXPECT_EQ(Items(tabs.Controls(1).tabChoice), (std::vector<wxString>{"No tab selected", "Tab 1 / 1"}));
        // Painting the preview is forced while the out-of-range count is still in the record.
        tabs.Controls(0).positionPreview->Update();
        PumpEvents(30);
        // The counts are restored and reapplied because the page outlives this opening.
        r.Tab1NumOfTabs.Set(5);
        r.Tab2NumOfTabs.Set(5);
        tabs.OnSettingsApplied();
    };
    RunDialog(run);
}

TEST(TabSettingsPage, SampleWordInJapaneseNeedsAFontThatTakesUtf8)
{
    PrinterDriverApp& app = App();
    // The language is set and reapplied before opening, so the page builds its texts in it.
    app.SetLanguageValue(ePDLLanguage_Japanese);
    app.ReapplyLocalizedItems();
    DialogRun run;
    run.section = kSection;
    SetFontName(run.record.Tab1FontName, "ArialMT");
    std::strcpy(run.record.Tab2FontName.data, "Ryumin-Light");
    run.action = [](MainDialog&, Base4Panels& page) {
        // No tab picked (the page keeps a pick from an earlier opening).
        for (unsigned k : {0u, 1u})
            TabPage(page).Controls(k).tabChoice->SetSelection(0, true);
        // With ArialMT the preview keeps the sample word "Sample". With Ryumin-Light it shows the
        // Japanese localized string 555.
        EXPECT_EQ(TabPage(page).Controls(0).previewText, "Sample");
        EXPECT_EQ(TabPage(page).Controls(1).previewText, wxString(LocalizePDLFeature(ePDLLanguage_Japanese, 555)));
        EXPECT_NE(TabPage(page).Controls(1).previewText, "Sample");
    };
    RunDialog(run);
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
}

namespace {

void Mouse(wxWindow* window, wxEventType type, const wxPoint& point)
{
    // The event is built and handed straight to the window's handler, so no real pointer or focus
    // is needed.
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(point);
    window->GetEventHandler()->ProcessEvent(event);
}

bool ShowsHand(wxWindow* window)
{
    const wxCursor cursor = window->GetCursor();
    // The cursor is read back as a GDK cursor, so this check needs the GTK port that the gdk
    // header implies.
    return cursor.IsOk() && gdk_cursor_get_cursor_type(cursor.GetCursor()) == GDK_HAND2;
}

}  // namespace

TEST(TabSettingsPage, ClicksWhereTabsOverlapWalkThroughThem)
{
    DialogRun run;
    run.section = kSection;
    // 120 mm tabs are used with the page's default tab count, which the comment here says is five.
    run.record.Tab1Height.Set(Mm(120));   // five tabs of 120 mm overlap on a 229 mm edge
    run.action = [](MainDialog&, Base4Panels& page) {
        TabSettingsPanel& tabs = TabPage(page);
        const TabSettingsPanel::TabSetControls& set = tabs.Controls(0);
        wxWindow* preview = set.positionPreview;
        ASSERT_NE(preview, nullptr);
        const wxSize size = preview->GetClientSize();
        const TabSheetGeometry g = GetTabSheetGeometry(App().GetCoreData(), 0);
        // In this search, hit(p, 0) gives the first tab under p and hit(p, t) the tab that follows
        // t there, with 0 for none.
        auto hit = [&](const wxPoint& p, unsigned current) {
            return HitTestTabPosition(size, g.page, g.unitsPerMm, g.above, g.below, g.height,
                                      static_cast<uint16_t>(g.count), p, current);
        };
        // A point over exactly two tabs, and one over none.
        wxPoint both(-1, -1), none(-1, -1);
        // The scan runs row by row until it finds a point where two tabs hand over to each other.
        // Along the way it keeps the first point with no tab under it.
        for (int y = 0; y < size.y && both.x < 0; ++y)
            for (int x = 0; x < size.x && both.x < 0; ++x) {
                const unsigned first = hit(wxPoint(x, y), 0);
                if (first != 0 && hit(wxPoint(x, y), first) != first &&
                    hit(wxPoint(x, y), hit(wxPoint(x, y), first)) == first)
                    both = wxPoint(x, y);
                if (first == 0 && none.x < 0)
                    none = wxPoint(x, y);
            }
        ASSERT_GE(both.x, 0) << "no overlap in " << size.x << "x" << size.y;
        const unsigned lowest = hit(both, 0);
        const unsigned next = hit(both, lowest);
        // Each click steps from the current tab to the next tab under the point, so the third
        // click comes back to the first.
        for (unsigned expected : {lowest, next, lowest}) {
            Mouse(preview, wxEVT_LEFT_DOWN, both);
            EXPECT_EQ(set.currentTab, expected);
            // Every click moves the current-tab choice to the clicked tab as well.
            EXPECT_EQ(set.tabChoice->GetSelection(), static_cast<int>(expected));
        }
        Mouse(preview, wxEVT_MOTION, both);
        // The hand cursor appears only over a tab.
        EXPECT_TRUE(ShowsHand(preview));
        ASSERT_GE(none.x, 0);
        Mouse(preview, wxEVT_MOTION, none);
        EXPECT_FALSE(ShowsHand(preview));
        // A click off the tabs picks none.
        Mouse(preview, wxEVT_LEFT_DOWN, none);
        EXPECT_EQ(set.currentTab, 0u);
        EXPECT_EQ(set.tabChoice->GetSelection(), 0);
    };
    RunDialog(run);
}

// ---------------------------------------------------------------- languages

// The texts of tab setting 1's decimal spins: line spacing, font size and a
// length, as the page shows them now.
std::vector<wxString> DecimalTexts(Base4Panels& page)
{
    std::vector<wxString> texts;
    for (const char* feature : {"LINESPACING", "FONTSIZE", "SPACEABOVE"}) {
        auto* spin = Control<PDVSpinCtrl>(page, "SPIN", 0, feature);
        // A missing spin shows up as a mismatched text rather than a crash.
        texts.push_back(spin != nullptr ? spin->GetTextField()->GetValue() : wxString("(no spin)"));
    }
    return texts;
}

// The page first shown after a change to German, then the language changed
// back to English with the page shown: each decimal field follows the
// language at once, and so do the current tab and set choices and the
// sample word; photographed after each change.
TEST(TabSettingsPage, DecimalFieldsFollowEveryChangeOfLanguage)
{
    PrinterDriverApp& app = App();
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
    const std::string dir = PageShotsDir();
    DialogRun run;
    // The dialog opens on another section, so the tab page is first shown only after the change to
    // German.
    run.section = "MAIN_BTN_GENERIC";
    // 12 and 75 are in tenths (1.2 and 7.5), and Mm(13.4) is 34036 units. German shows them with a
    // comma.
    run.record.Tab1LineSpacing.Set(12);
    run.record.Tab1FontSize.Set(75);
    run.record.Tab1SpaceAbove.Set(Mm(13.4));
    run.action = [&](MainDialog& dialog, Base4Panels&) {
        // Language 2 is set while the tab page has not yet been shown in this dialog.
        app.SetLanguage(2);
        ClickSection(dialog, kSection);
        Base4Panels* page = SectionPage(dialog, kSection);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(DecimalTexts(*page), (std::vector<wxString>{"1,2", "7,5", "13,4"})) << "German";
        PumpEvents(150);
        EXPECT_TRUE(CaptureWindow(&dialog, dir + "/tab-settings-english-to-german.png"));
        // Switching back while the page is shown has to update the texts at once.
        app.SetLanguage(0);
        EXPECT_EQ(DecimalTexts(*page), (std::vector<wxString>{"1.2", "7.5", "13.4"})) << "English again";
        // The texts beside them follow as well.
        const TabSettingsPanel::TabSetControls& set = TabPage(*page).Controls(0);
        EXPECT_EQ(set.tabChoice->GetString(0), "No tab selected");
        EXPECT_EQ(set.setChoice->GetString(0), "No set defined");
        EXPECT_EQ(set.previewText, "Sample");
        PumpEvents(150);
        EXPECT_TRUE(CaptureWindow(&dialog, dir + "/tab-settings-german-to-english.png"));
        // German again, this time with the page already showing.
        app.SetLanguage(2);
        EXPECT_EQ(DecimalTexts(*page), (std::vector<wxString>{"1,2", "7,5", "13,4"})) << "German, page shown";
        app.SetLanguage(0);
    };
    RunDialog(run);
    // The language is put back to 0 for the tests that follow.
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
}


TEST(TabSettingsPage, ScreenshotsOfBothNotebookPagesInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    PrinterDriverApp& app = App();
    // The whole run is repeated for each screenshot language.
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run;
        run.section = kSection;
        // Five rising positions make a single set for tab setting 1.
        SetTab1Entries(run.record, {1, 2, 3, 4, 5});
        run.record.Tab1Orientation.value = ePDLTab1Orientation_Horizontal;
        run.record.Tab2FontBold.value = ePDLTab2FontBold_True;
        std::strcpy(run.record.Tab2FontName.data, "Ryumin-Light");
        run.record.Tab2Orientation.value = ePDLTab2Orientation_Vertical;
        // Tab setting 2 differs throughout (bold, vertical, Ryumin-Light, three tabs), so its
        // notebook page looks distinct.
        run.record.Tab2NumOfTabs.Set(3);
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            TabSettingsPanel& tabs = TabPage(page);
            PDVNotebook* notebook = tabs.GetNotebook();
            ASSERT_NE(notebook, nullptr);
            EXPECT_EQ(notebook->GetPageText(0), app.GetLocalizedString(476)) << language.code;
            EXPECT_EQ(notebook->GetPageText(1), app.GetLocalizedString(477)) << language.code;
            // Only language 0 has a known English caption to compare with.
            if (language.id == 0) {
                EXPECT_EQ(notebook->GetPageText(0), "Tab 1");
            }
            // Picking tab 2 gives the preview a current tab to show in the shot.
            tabs.Controls(0).tabChoice->SetSelection(2, true);
            for (int n : {0, 1}) {
                notebook->SetSelection(static_cast<size_t>(n));
                // The pump lets the newly selected notebook page paint before the capture.
                PumpEvents(150);
                const std::string file =
                    dir + "/tab-settings-" + std::to_string(n + 1) + "-" + language.code + ".png";
                EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
            }
        };
        RunDialog(run);
    });
    // A change of language while the page exists renames the notebook pages.
    DialogRun run;
    run.section = kSection;
    run.action = [&app](MainDialog&, Base4Panels& page) {
        // Renaming has to follow a language change made while the page exists, in both directions.
        app.SetLanguage(2);
        EXPECT_EQ(TabPage(page).GetNotebook()->GetPageText(1), app.GetLocalizedString(477));
        EXPECT_NE(TabPage(page).GetNotebook()->GetPageText(1), "Tab 2");
        app.SetLanguage(0);
        EXPECT_EQ(TabPage(page).GetNotebook()->GetPageText(1), "Tab 2");
    };
    RunDialog(run);
    // The language is put back to 0 for the tests that follow.
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
}
