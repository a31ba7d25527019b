// The Finishing and Cover pages: values that need a missing option are
// refused and the control shows the record again, the previews repaint on
// their own fields, the captions follow stitch, trim and the fold group, and
// the paper-name choices offer the catalog's names that fit while keeping
// the record's name.
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/tooltip.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>


#include "check-box.h"
#include "choice.h"
#include "cover-preview.h"
#include "dialog-session.h"
#include "main-dialog.h"
#include "ohp-preview.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"
#include "tray.h"

using namespace page_test;

namespace {

// Both section keys are passed as run.section and to ClickSection. The screenshot test also
// compares a section against kCover by pointer; that works because its loop yields these same two
// pointers.
constexpr const char* kFinishing = "MAIN_BTN_FINISHING";
constexpr const char* kCover = "MAIN_BTN_COVER";

// What a control shows as a feature value.
long Shown(wxWindow* control)
{
    // The casts run in a fixed order and the first match decides. A choice gives its selected
    // value, a box gives 0 or 1, and a spin gives its number. Any other window gives -1, which no
    // expected value in the cases below equals, so a wrong control name fails the comparison.
    if (auto* choice = dynamic_cast<PDVChoice*>(control))
        return choice->GetSelectedValue();
    if (auto* box = dynamic_cast<PDVCheckBox*>(control))
        return box->GetValue() ? 1 : 0;
    if (auto* spin = dynamic_cast<PDVSpinCtrl*>(control))
        return spin->GetValue();
    return -1;
}

// The user's action that asks for value.
void Ask(wxWindow* control, unsigned value)
{
    // Each kind of control goes through the same helper the other tests use for the user's action:
    // Choose for a choice and Tick for a box. A spin is set directly with the flag true, as the
    // text box in the binding test is. A window of any other kind fails the test instead of being
    // ignored.
    if (dynamic_cast<PDVChoice*>(control) != nullptr)
        Choose(control, value);
    else if (dynamic_cast<PDVCheckBox*>(control) != nullptr)
        Tick(control, value != 0);
    else if (auto* spin = dynamic_cast<PDVSpinCtrl*>(control))
        spin->SetValue(static_cast<int32_t>(value), true);
    else
        ADD_FAILURE() << "no control to ask";
}

// Starts from NothingInstalled, so a case names only the options it adds. For example, the lct set
// below has largeCapacityTray = 1 and nothing else.
PDInstallableOptions With(std::function<void(PDInstallableOptions&)> change)
{
    PDInstallableOptions options = NothingInstalled();
    change(options);
    return options;
}

// The entry is zeroed first, so the bytes after a name shorter than the copied length stay 0 and
// the name ends there. At most 127 bytes of the name are copied, starting at offset 2. The hidden
// flag is the only other byte that depends on the arguments.
PaperCatalogEntry Paper(const std::string& name, bool hidden = false)
{
    PaperCatalogEntry entry;
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.bytes + 2, name.data(), std::min<size_t>(name.size(), 127));
    std::memcpy(entry.bytes + 130, &kPDMediaNotSet, sizeof kPDMediaNotSet);
    entry.bytes[146] = hidden ? 1 : 0;
    return entry;
}

// Keys come in item order, so the expected vectors check the order of the items as well as their
// set.
std::vector<std::string> Keys(const PDVChoice* choice)
{
    std::vector<std::string> keys;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        keys.push_back(choice->GetItemKey(static_cast<int>(i)));
    return keys;
}

// Puts the application's paper catalog back after a test.
class CatalogScope {
public:
    // The saved copy is taken before the catalog is replaced. The destructor puts it back even
    // when a gtest ASSERT returns early from the test body.
    explicit CatalogScope(std::list<PaperCatalogEntry> catalog) : saved_(App().GetPaperNames())
    {
        App().GetPaperNames() = std::move(catalog);
    }
    ~CatalogScope() { App().GetPaperNames() = saved_; }

private:
    std::list<PaperCatalogEntry> saved_;
};

}  // namespace

// A value that needs a missing option is refused whether the user picks it
// or it comes through the setter (a hidden item cannot be picked): the
// record keeps its value and the control shows it again. The rows that pass
// show the tests refuse nothing else.
TEST(FinishingAndCoverPages, ValuesNeedingAMissingOptionAreRefused)
{
    using Field = std::function<unsigned(const PDCoreData&)>;
    using Setter = std::function<void(unsigned)>;
    // Three option sets cover the cases: nothing installed, everything from FullyEquipped, and
    // only the large-capacity tray. Each case shows refusal under one set and acceptance under
    // another.
    const PDInstallableOptions none = NothingInstalled();
    const PDInstallableOptions finisher = FullyEquipped();
    const PDInstallableOptions lct = With([](PDInstallableOptions& o) { o.largeCapacityTray = 1; });
    // Each case names the page, the control, the options to install, the value to ask for and how
    // to read the record. The expected value is the one the record and the control should end
    // with. When a refusal is expected, that is the record's starting value.
    struct Case {
        const char* name;
        const char* section;
        const char* control;
        PDInstallableOptions options;
        unsigned value;
        Setter setter;   // null: the user asks through the control
        Field field;
        unsigned expected;
    } cases[] = {
        {"staple, no finisher", kFinishing, "FINISHING_CH_STAPLE", none, ePDLStaple_2Staple, nullptr,
         [](const PDCoreData& r) { return r.Staple.value; }, ePDLStaple_None},
        {"staple, finisher", kFinishing, "FINISHING_CH_STAPLE", finisher, ePDLStaple_2Staple, nullptr,
         [](const PDCoreData& r) { return r.Staple.value; }, ePDLStaple_2Staple},
        {"stapler sub tray, no finisher", kFinishing, "FINISHING_CH_OUTPUTBIN", none, ePDLOutputBin_StaplerSub,
         [](unsigned v) { SetFeatureValue<tCDOutputBin>(App(), static_cast<ePDLOutputBin>(v)); },
         [](const PDCoreData& r) { return r.OutputBin.value; }, 0},
        {"offset, no finisher", kFinishing, "FINISHING_CHK_OFFSET", none, 1, nullptr,
         [](const PDCoreData& r) { return r.Offset.value; }, 0},
        {"divide output, no finisher", kFinishing, "FINISHING_CHK_DIVIDEOUTPUT", none, 1, nullptr,
         [](const PDCoreData& r) { return r.DivideOutput.value; }, 0},
        {"section size 5, no finisher", kFinishing, "FINISHING_SPIN_DIVIDEOUTPUTPAGES", none, 5, nullptr,
         [](const PDCoreData& r) { return r.DivideOutputPages.Get(); }, 1},
        {"LCT input tray, no LCT", kFinishing, "FINISHING_CH_INPUTSLOT", none, ePDLInputSlot_LCT,
         [](unsigned v) { SetFeatureValue<tCDInputSlot>(App(), static_cast<ePDLInputSlot>(v)); },
         [](const PDCoreData& r) { return r.InputSlot.value; }, ePDLInputSlot_Auto},
        {"LCT input tray, LCT", kFinishing, "FINISHING_CH_INPUTSLOT", lct, ePDLInputSlot_LCT, nullptr,
         [](const PDCoreData& r) { return r.InputSlot.value; }, ePDLInputSlot_LCT},
        {"PI tray 1, no post inserter", kCover, "COVER_CH_PIFRONTCOVERTRAY", none, 1, nullptr,
         [](const PDCoreData& r) { return r.PIFrontCoverTray.value; }, 0},
        {"3 PI sheets, no post inserter", kCover, "COVER_SPIN_PIFRONTSHEETS", none, 3, nullptr,
         [](const PDCoreData& r) { return r.PIFrontSheets.Get(); }, 1},
        {"Tray 4 back cover, no LCT", kCover, "COVER_CH_BACKCOVERTRAY", none, 4,
         [](unsigned v) { SetFeatureValue<tCDBackCoverTray>(App(), static_cast<ePDLBackCoverTray>(v)); },
         [](const PDCoreData& r) { return r.BackCoverTray.value; }, 0},
        {"Tray 4 interleave, no LCT", kCover, "COVER_CH_OHP", none, 4,
         [](unsigned v) { SetFeatureValue<tCDOHP>(App(), static_cast<ePDLOHP>(v)); },
         [](const PDCoreData& r) { return r.OHP.value; }, 0},
        {"Tray 4 header page, no LCT", kCover, "COVER_CH_HEADERPAGE", none, 5,
         [](unsigned v) { SetFeatureValue<tCDHeaderPage>(App(), static_cast<ePDLHeaderPage>(v)); },
         [](const PDCoreData& r) { return r.HeaderPage.value; }, 0},
        {"Bypass back cover, no LCT", kCover, "COVER_CH_BACKCOVERTRAY", none, 5, nullptr,
         [](const PDCoreData& r) { return r.BackCoverTray.value; }, 5},
        {"Tray 4 back cover, LCT", kCover, "COVER_CH_BACKCOVERTRAY", lct, 4, nullptr,
         [](const PDCoreData& r) { return r.BackCoverTray.value; }, 4},
    };
    // Every case opens a fresh dialog, so a refused or accepted value cannot leak into the next
    // case.
    for (const Case& c : cases) {
        DialogRun run;
        run.section = c.section;
        run.options = c.options;
        run.action = [&c](MainDialog&, Base4Panels& page) {
            // Control names carry the page's prefix. A null result stops this case's action
            // through ASSERT_NE, but the loop goes on.
            wxWindow* control = FindControlByName(c.control, &page, nullptr);
            ASSERT_NE(control, nullptr) << c.name;
            // Rows with a setter push the value through SetFeatureValue, the path a hidden item
            // forces because it cannot be picked. Rows without a setter use the control.
            if (c.setter)
                c.setter(c.value);
            else
                Ask(control, c.value);
            // The live record, the control's shown value and the record the closed dialog returns
            // must all hold the expected value. A refusal that only reset the control would pass
            // the second check but fail the other two.
            EXPECT_EQ(c.field(App().GetCoreData()), c.expected) << c.name;
            EXPECT_EQ(Shown(control), static_cast<long>(c.expected)) << c.name;
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_EQ(c.field(outcome.record), c.expected) << c.name;
    }
}

// Each preview repaints when a field it shows changes, and for no other.
TEST(FinishingAndCoverPages, PreviewsRepaintOnTheirOwnFields)
{
    // The repaints vector is indexed by a window's position in Case::windows. For example,
    // Stitch's {true, true, false} means the Finishing preview and the fold picture repaint on it
    // and the collate picture does not.
    struct Row {
        const char* name;
        const CDTrait* field;
        std::vector<bool> repaints;   // in the order of the windows
    };
    struct Case {
        const char* section;
        std::vector<const char*> windows;
        std::vector<Row> rows;
    };
    // The traits are addresses of fields in the application's own record. They are compared by
    // address with the set FieldsRepainting returns, so the dialog must bind that same record
    // object.
    PDCoreData& r = App().GetCoreData();
    const Case cases[] = {
        {kFinishing,
         {"FINISHING_IMG_PREVIEW", "FINISHING_IMG_FOLD", "FINISHING_IMG_COLLATE"},
         {{"Binding", &r.Binding, {true, false, false}},
          {"Staple", &r.Staple, {true, false, false}},
          {"PageSize", &r.PageSize, {true, false, false}},
          {"Fold", &r.Fold, {false, true, false}},
          {"Trim", &r.Trim, {false, true, false}},
          {"Stitch", &r.Stitch, {true, true, false}},
          {"Collate", &r.Collate, {false, false, true}},
          {"OutputBin", &r.OutputBin, {false, false, false}}}},
        {kCover,
         {"COVER_IMG_COVERPREVIEW", "COVER_IMG_OHPPREVIEW"},
         {{"FrontCoverTray", &r.FrontCoverTray, {true, false}},
          {"PIBackSheets", &r.PIBackSheets, {true, false}},
          {"BackCoverPrinted", &r.BackCoverPrinted, {true, false}},
          {"OHP", &r.OHP, {false, true}},
          {"OHPPrinted", &r.OHPPrinted, {false, true}},
          {"FrontCoverPaperName", &r.FrontCoverPaperName, {false, false}},
          {"HeaderPage", &r.HeaderPage, {false, false}}}},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = c.section;
        run.action = [&c](MainDialog&, Base4Panels& page) {
            // Every window is checked against every row, so a field that repaints a window it
            // should not is caught as well as one that fails to repaint.
            for (size_t w = 0; w < c.windows.size(); ++w) {
                wxWindow* window = FindControlByName(c.windows[w], &page, nullptr);
                ASSERT_NE(window, nullptr) << c.windows[w];
                // fields.count is 0 or 1 in a set, and comparing it with 1 turns it into the row's
                // bool.
                const std::set<const CDTrait*> fields = FieldsRepainting(window);
                for (const Row& row : c.rows)
                    EXPECT_EQ(fields.count(row.field) == 1, row.repaints[w]) << row.name << " " << c.windows[w];
            }
        };
        RunDialog(run);
    }
    // And a change made on the page does reach the picture.
    DialogRun run;
    run.section = kFinishing;
    run.action = [](MainDialog&, Base4Panels& page) {
        wxWindow* collate = FindControlByName("FINISHING_IMG_COLLATE", &page, nullptr);
        // Pumping first lets the initial paints of the opening page finish. Resetting after that
        // means only paints caused by the radio selection are counted.
        PaintCounter paints(collate);
        PumpEvents(100);
        paints.Reset();
        SelectRadio(FindControlByName("FINISHING_PNL_COLLATE", &page, nullptr), ePDLCollate_Group);
        PumpEvents(200);
        EXPECT_GT(paints.Count(), 0u);
    };
    // The selection must also survive into the record the dialog returns.
    EXPECT_EQ(RunDialog(run).record.Collate.value, ePDLCollate_Group);
}

// The multi half fold caption shows and enables as stitch and trim say
// together, whatever the fold does; the fold box, its picture and caption
// follow the whole fold group.
TEST(FinishingAndCoverPages, CaptionsFollowStitchTrimAndTheFoldGroup)
{
    // The shown and enabled flags cover two sets of windows: the half-fold caption, and the three
    // windows of the fold group.
    struct Case {
        const char* name;
        PDInstallableOptions options;
        unsigned layout;
        bool detailsShown, detailsEnabled, foldShown, foldEnabled;
    } cases[] = {
        {"nothing installed", NothingInstalled(), ePDLLayout_None, false, false, false, false},
        {"trimmer only", With([](PDInstallableOptions& o) { o.trimmerUnit = 1; }), ePDLLayout_None, true, true, true,
         true},
        {"z-fold unit only", With([](PDInstallableOptions& o) { o.zFoldUnit = 1; }), ePDLLayout_None, false, false,
         true, true},
        {"fully equipped", FullyEquipped(), ePDLLayout_None, true, true, true, true},
        {"fully equipped, adhesive binding", FullyEquipped(), ePDLLayout_AdhBinding, true, false, true, false},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = kFinishing;
        run.options = c.options;
        // Layout is stored as one byte in the record, hence the cast from the enum.
        run.record.Layout.value = static_cast<unsigned char>(c.layout);
        run.action = [&c](MainDialog&, Base4Panels& page) {
            wxWindow* details = FindControlByName("FINISHING_LBL_HALFFOLDEXTRA", &page, nullptr);
            ASSERT_NE(details, nullptr);
            EXPECT_EQ(details->IsShown(), c.detailsShown) << c.name;
            // Enabled is asserted only for a shown window, so a hidden window's enabled state is
            // left unchecked.
            if (c.detailsShown) {
                EXPECT_EQ(details->IsEnabled(), c.detailsEnabled) << c.name;
            }
            // The group box, its caption and its picture must agree in every case, so all three
            // are checked with the same expectations.
            for (const char* name : {"FINISHING_GRP_FOLD", "FINISHING_LBL_PRVFOLD", "FINISHING_IMG_FOLD"}) {
                wxWindow* window = FindControlByName(name, &page, nullptr);
                ASSERT_NE(window, nullptr) << name;
                EXPECT_EQ(window->IsShown(), c.foldShown) << c.name << " " << name;
                if (c.foldShown) {
                    EXPECT_EQ(window->IsEnabled(), c.foldEnabled) << c.name << " " << name;
                }
            }
        };
        RunDialog(run);
    }
}

// The three paper-name choices offer the visible catalog names that fit
// their 33-byte fields, as UTF-8 text; a name the record holds that the
// catalog lacks (offline, emptied, changed) stays as an item of its own,
// selected without a change, and the record changes only by the user's
// pick.
TEST(FinishingAndCoverPages, PaperNameChoicesKeepTheRecordsName)
{
    // fits has 33 bytes and tooLong has 34. In the expected keys only fits is offered, which marks
    // the boundary of the field width.
    const std::string fits(33, 'f');
    const std::string tooLong(34, 'l');
    const std::string german = "Papier f\xC3\xBCr Umschl\xC3\xA4ge";
    // 0xFF never occurs in valid UTF-8. The expected keys show such a name is left out.
    const std::string notUtf8 = "Bad \xFF name";
    // The expected keys show the filtering over this list. The hidden entry, the 34-byte name and
    // the invalid UTF-8 name are dropped. The rest keep catalog order after a leading empty key.
    const std::list<PaperCatalogEntry> catalog = {Paper("Plain 80"), Paper("Secret", true), Paper(german),
                                                  Paper(tooLong),    Paper(fits),           Paper(notUtf8)};
    struct Choice {
        const char* section;
        const char* name;
        const char* recordName;
        std::vector<std::string> keys;
    };
    // The first case has an empty catalog, so each record name survives only as its own item. The
    // second case keeps "Secret" on the front cover as an extra last item, because the record
    // holds it though the catalog hides it.
    struct Case {
        const char* name;
        std::list<PaperCatalogEntry> catalog;
        std::vector<Choice> choices;
    } cases[] = {
        {"offline, empty catalog",
         {},
         {{kFinishing, "FINISHING_CH_INPUTSLOTPAPERNAME", "Unlisted Stock", {"", "Unlisted Stock"}},
          {kCover, "COVER_CH_FRONTCOVERPAPERNAME", "Unlisted Cover", {"", "Unlisted Cover"}},
          {kCover, "COVER_CH_BACKCOVERPAPERNAME", "", {""}}}},
        {"the catalog",
         catalog,
         {{kFinishing, "FINISHING_CH_INPUTSLOTPAPERNAME", "Plain 80", {"", "Plain 80", german, fits}},
          {kCover, "COVER_CH_FRONTCOVERPAPERNAME", "Secret", {"", "Plain 80", german, fits, "Secret"}},
          {kCover, "COVER_CH_BACKCOVERPAPERNAME", german.c_str(), {"", "Plain 80", german, fits}}}},
    };
    for (const Case& c : cases) {
        // The scope lives for one iteration, so each case sees its own catalog and the original
        // comes back before the next.
        CatalogScope scope(c.catalog);
        DialogRun run;
        // The run opens on Finishing, and the action switches section per choice with
        // ClickSection.
        run.section = kFinishing;
        // snprintf stops at the field's width and always ends the text with a NUL.
        std::snprintf(run.record.InputSlotPaperName.text(), tCDInputSlotPaperName::kWidth, "%s",
                      c.choices[0].recordName);
        std::snprintf(run.record.FrontCoverPaperName.text(), tCDFrontCoverPaperName::kWidth, "%s",
                      c.choices[1].recordName);
        std::snprintf(run.record.BackCoverPaperName.text(), tCDBackCoverPaperName::kWidth, "%s",
                      c.choices[2].recordName);
        // A copy taken before the run is the baseline. Showing the choices must not change any of
        // the three names.
        const PDCoreData given = run.record;
        run.action = [&c](MainDialog& dialog, Base4Panels&) {
            for (const Choice& shown : c.choices) {
                ClickSection(dialog, shown.section);
                auto* choice = Find<PDVChoice>(&dialog, shown.name);
                ASSERT_NE(choice, nullptr) << shown.name;
                EXPECT_EQ(Keys(choice), shown.keys) << c.name << " " << shown.name;
                // The selected key is the record's name itself, including the empty key when the
                // record holds no name.
                EXPECT_STREQ(choice->GetSelectedKey(), shown.recordName) << c.name << " " << shown.name;
                // An empty record name shows the localized string read by that id. Any other name
                // shows as its UTF-8 text.
                EXPECT_EQ(choice->GetStringSelection(),
                          *shown.recordName ? wxString::FromUTF8(shown.recordName) : App().GetLocalizedString(393))
                    << c.name << " " << shown.name;
            }
        };
        const DialogOutcome outcome = RunDialog(run);
        // All three names must come back byte for byte, which proves that merely showing an
        // unlisted or hidden name writes nothing.
        EXPECT_STREQ(outcome.record.InputSlotPaperName.text(), given.InputSlotPaperName.text()) << c.name;
        EXPECT_STREQ(outcome.record.FrontCoverPaperName.text(), given.FrontCoverPaperName.text()) << c.name;
        EXPECT_STREQ(outcome.record.BackCoverPaperName.text(), given.BackCoverPaperName.text()) << c.name;
    }

    // The user's pick changes the record; the name given up is no longer
    // offered.
    CatalogScope scope(catalog);
    DialogRun run;
    run.section = kCover;
    std::snprintf(run.record.FrontCoverPaperName.text(), tCDFrontCoverPaperName::kWidth, "Unlisted Cover");
    run.action = [&](MainDialog&, Base4Panels& page) {
        auto* choice = Find<PDVChoice>(&page, "COVER_CH_FRONTCOVERPAPERNAME");
        ASSERT_NE(choice, nullptr);
        // The flag true makes this a change the binding acts on, unlike the selection made when
        // the choice is filled.
        choice->SetSelection(choice->FindItemByKey(german.c_str()), true);
        // After the pick, "Unlisted Cover" is gone from the items. Only the catalog's fitting
        // names remain.
        EXPECT_EQ(Keys(choice), (std::vector<std::string>{"", "Plain 80", german, fits}));
        EXPECT_EQ(choice->GetStringSelection(), wxString::FromUTF8(german.c_str()));
    };
    EXPECT_EQ(std::string(RunDialog(run).record.FrontCoverPaperName.text()), german);
}

// The cover preview shows both covers whole and the transparency preview
// its picture whole, whatever the trays, printed flags and post-inserter
// trays are.
TEST(CoverPage, PreviewPicturesFitTheirPanels)
{
    // A fully equipped printer with a post inserter makes every tray and inserter field one the
    // previews can draw.
    DialogRun run;
    run.section = kCover;
    run.options = FullyEquipped();
    run.options.postInserter = 1;
    run.action = [](MainDialog&, Base4Panels& page) {
        wxWindow* cover = FindControlByName("COVER_IMG_COVERPREVIEW", &page, nullptr);
        wxWindow* ohp = FindControlByName("COVER_IMG_OHPPREVIEW", &page, nullptr);
        ASSERT_NE(cover, nullptr);
        ASSERT_NE(ohp, nullptr);
        // The images are built from a copy, so the eight combinations never change the dialog's
        // own record.
        PDCoreData record = App().GetCoreData();
        for (unsigned tray : {0u, 1u})
            for (unsigned printed : {0u, 1u})
                for (unsigned inserter : {0u, 1u}) {
                    record.FrontCoverTray.value = tray;
                    record.BackCoverTray.value = tray;
                    record.FrontCoverPrinted.value = printed;
                    record.BackCoverPrinted.value = printed;
                    record.PIFrontCoverTray.value = inserter;
                    record.PIBackCoverTray.value = inserter;
                    // tray + printed gives OHP values 0, 1 and 2 across the loop. For example,
                    // tray 1 with printed 1 gives 2.
                    record.OHP.value = tray + printed;
                    const std::string what = "tray " + std::to_string(tray) + ", printed " + std::to_string(printed) +
                                             ", inserter " + std::to_string(inserter);
                    // Each image is compared with its own panel's client size, so a picture larger
                    // than its panel in either dimension fails for that combination.
                    for (const auto& [panel, image] : {std::pair<wxWindow*, wxImage>(cover, GetCoverPreviewImage(record)),
                                                       std::pair<wxWindow*, wxImage>(ohp, GetOHPPreviewImage(record))}) {
                        ASSERT_TRUE(image.IsOk()) << what;
                        const wxSize room = panel->GetClientSize();
                        EXPECT_LE(image.GetWidth(), room.x) << panel->GetName() << ", " << what;
                        EXPECT_LE(image.GetHeight(), room.y) << panel->GetName() << ", " << what;
                    }
                }
    };
    RunDialog(run);
}

// The two pages in English, German and Japanese with a fully equipped
// printer and a few named papers (kept in the build folder as test
// artifacts).
TEST(FinishingAndCoverPages, ScreenshotsInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    // The scope gives every language the same three papers and restores the catalog after all
    // shots.
    CatalogScope scope({Paper("Plain 80"), Paper("Papier f\xC3\xBCr Umschl\xC3\xA4ge"), Paper("Glossy 200")});
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run;
        run.section = kFinishing;
        run.options = FullyEquipped();
        // Both extra trays are installed so that tray and inserter controls on both pages show in
        // the shots.
        run.options.largeCapacityTray = 1;
        run.options.postInserter = 1;
        run.record.Staple.value = ePDLStaple_2Staple;
        run.record.Fold.value = ePDLFold_MultiCenterFold;
        run.record.Stitch.value = 1;
        run.record.Collate.value = ePDLCollate_Group;
        run.record.FrontCoverTray.value = 1;
        run.record.FrontCoverPrinted.value = 1;
        run.record.PIBackCoverTray.value = 1;
        run.record.OHP.value = 2;
        std::snprintf(run.record.InputSlotPaperName.text(), tCDInputSlotPaperName::kWidth, "Plain 80");
        std::snprintf(run.record.FrontCoverPaperName.text(), tCDFrontCoverPaperName::kWidth, "Glossy 200");
        run.action = [&](MainDialog& dialog, Base4Panels&) {
            for (const char* section : {kFinishing, kCover}) {
                ClickSection(dialog, section);
                PumpEvents(150);
                // section == kCover compares pointers, which holds because the loop iterates over
                // these same constants. The file name is the page name followed by the language
                // code.
                const std::string file = dir + "/" + (section == kCover ? "cover-" : "finishing-") +
                                         language.code + ".png";
                // A failed capture fails the test with the file path in the message.
                EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
            }
        };
        RunDialog(run);
    });
}
