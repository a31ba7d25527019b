// The bind-by-name family on a page of the running dialog: a control is
// found by the page's prefix, the kind's tag and the feature's name, bound,
// and then follows the record; a value the record refuses (a missing
// option, a greyed item, a text too short) never reaches it and the control
// shows the record's value again.
#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "dialog-session.h"
#include "feature-binding.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "text-validation.h"

using namespace page_test;

namespace {

// A page of the Finishing page's prefix whose controls the test makes.
class ProbePage : public Base4Panels {
public:
    wxString GetPanelName() const override { return "FINISHING"; }
};

ProbePage* MakeProbePage(MainDialog& dialog)
{
    auto* page = new ProbePage;
    page->Create(&dialog, wxID_ANY);
    page->SetMainDialog(&dialog);
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    return page;
}

template <typename C, typename... Args>
C* Add(ProbePage* page, const wxString& name, Args&&... args)
{
    auto* control = new C(page, wxID_ANY, std::forward<Args>(args)...);
    control->SetName(name);
    page->GetSizer()->Add(control);
    return control;
}

wxStaticText* AddCaption(ProbePage* page, const wxString& name)
{
    auto* caption = new wxStaticText(page, wxID_ANY, "caption", wxDefaultPosition, wxDefaultSize, 0, name);
    page->GetSizer()->Add(caption);
    return caption;
}

unsigned g_beeps = 0;
void CountBeep()
{
    ++g_beeps;
}

}  // namespace

TEST(FeatureBinding, ControlsAreFoundByPrefixTagAndUpperCasedFeatureName)
{
    DialogRun run;
    run.action = [](MainDialog& dialog, Base4Panels&) {
        ProbePage* page = MakeProbePage(dialog);
        PDCoreData& record = App().GetCoreData();
        auto* paperName = Add<PDVChoice>(page, "FINISHING_CH_INPUTSLOTPAPERNAME");
        wxStaticText* paperCaption = AddCaption(page, "FINISHING_LBL_INPUTSLOTPAPERNAME");
        auto* duplex = Add<PDVCheckBox>(page, "FINISHING_CHK_DUPLEX", "");
        auto* zoom = new PDVSpinCtrl(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, "FINISHING_SPIN_ZOOM");
        wxStaticText* zoomUnit = AddCaption(page, "FINISHING_LBL_ZOOMUNIT");

        // A text feature whose value is an item's key; its caption is the
        // descriptor's title.
        EXPECT_EQ(BindChoiceByName(*page, record.InputSlotPaperName), paperName);
        EXPECT_EQ(paperCaption->GetLabel(), App().GetLocalizedString(sPDLInputSlotPaperName.title));
        // No staple choice on this page: null, nothing else disturbed.
        EXPECT_EQ(BindChoiceByName(*page, record.Staple), nullptr);
        EXPECT_EQ(BindSpinByName(*page, "NOSUCHFEATURE", sPDLZoom, record.Zoom, SpinFormat{377, 1, 0, 0}), nullptr);
        // A box without a caption window carries the caption itself.
        EXPECT_EQ(BindCheckBoxByName(*page, record.Duplex), duplex);
        EXPECT_EQ(duplex->GetLabel(), App().GetLocalizedString(sPDLDuplex.title));
        EXPECT_EQ(BindSpinByName(*page, record.Zoom, SpinFormat{377, 1, 0, 0}), zoom);
        EXPECT_EQ(zoomUnit->GetLabel(), wxString::FromUTF8("% [1…1000]"));

        SetFeatureValue<tCDDuplex>(App(), ePDLDuplex_True);
        SetFeatureValue<tCDZoom>(App(), 250);
        EXPECT_TRUE(duplex->GetValue());
        EXPECT_EQ(zoom->GetTextField()->GetValue(), "250");
        page->Destroy();
    };
    RunDialog(run);
}

// A spin shows the record's number in the field's own width and byte order.
TEST(FeatureBinding, SpinShowsTheBigEndianFieldOrTheDefaultOutsideTheRange)
{
    struct Case {
        const char* name;
        unsigned char high, low;
        const char* shown;
    } cases[] = {
        {"0x01 0x02", 0x01, 0x02, "258"},
        {"above the range", 0x27, 0x11, "100"},   // 10001: the default
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = "MAIN_BTN_LAYOUT";
        run.record.Zoom.bytes[0] = c.high;
        run.record.Zoom.bytes[1] = c.low;
        wxString shown;
        run.action = [&shown](MainDialog&, Base4Panels& page) {
            shown = Find<PDVSpinCtrl>(&page, "LAYOUT_SPIN_ZOOM")->GetTextField()->GetValue();
        };
        RunDialog(run);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A value that needs a missing option, or an item greyed by the rules, is
// refused: the record keeps its value and the control shows it again.
TEST(FeatureBinding, RefusedValuesGoBackToTheRecordsValue)
{
    DialogRun run;
    run.action = [](MainDialog& dialog, Base4Panels&) {
        ProbePage* page = MakeProbePage(dialog);
        PDCoreData& record = App().GetCoreData();
        auto* stitch = Add<PDVCheckBox>(page, "FINISHING_CHK_STITCH", "");
        auto* staple = Add<PDVChoice>(page, "FINISHING_CH_STAPLE");
        ASSERT_EQ(BindCheckBoxByName(*page, record.Stitch), stitch);
        ASSERT_EQ(BindChoiceByName(*page, record.Staple), staple);

        // Stitching needs the NX-240 finisher, which is not installed.
        Tick(stitch, true);
        EXPECT_EQ(record.Stitch.value, 0);
        EXPECT_FALSE(stitch->GetValue()) << "the box shows the record's value again";

        // A greyed item: no setter call, so no dispatch at all.
        staple->DisallowValue(ePDLStaple_2Staple);
        DispatchCounter dispatches(&dialog);
        Choose(staple, ePDLStaple_2Staple);
        EXPECT_EQ(dispatches.Count(), 0u);
        EXPECT_EQ(record.Staple.value, ePDLStaple_None);
        EXPECT_EQ(staple->GetSelectedValue(), ePDLStaple_None);
        page->Destroy();
    };
    RunDialog(run);
}

TEST(FeatureBinding, TypedTextIsFilteredCutAndStoredOnlyWhenLongEnough)
{
    DialogRun run;
    // The user box number is asked for (and so marked when too short) only
    // while an output method saves in a user box.
    run.record.OutputMethod.value = ePDLOutputMethod_SaveInUB;
    run.action = [](MainDialog& dialog, Base4Panels&) {
        ProbePage* page = MakeProbePage(dialog);
        PDCoreData& record = App().GetCoreData();
        auto* box = Add<PDVTextCtrl>(page, "FINISHING_TXT_OUTPUTMETHODUSERBOXNUMBER");
        ASSERT_EQ(BindTextByName(*page, "OUTPUTMETHODUSERBOXNUMBER", sPDLOutputMethodUserboxNumber,
                                 record.OutputMethodUserboxNumber, GetStandardValidator(7)),
                  box);
        const TextBeepFunction before = SetTextBeepFunction(&CountBeep);
        struct Case {
            const char* typed;
            const char* shown;
            const char* stored;
            unsigned beeps;
            bool red;
        } cases[] = {
            {"12a3", "123", "123", 1, false},
            {"4567", "4567", "4567", 0, false},
            {"", "", "4567", 0, true},   // one digit at least
            {"x", "", "4567", 1, true},
        };
        for (const Case& c : cases) {
            g_beeps = 0;
            box->SetValue(wxString::FromUTF8(c.typed), true);
            EXPECT_EQ(box->GetValue(), c.shown) << c.typed;
            EXPECT_STREQ(record.OutputMethodUserboxNumber.text(), c.stored) << c.typed;
            EXPECT_EQ(g_beeps, c.beeps) << c.typed;
            EXPECT_EQ(box->GetBackgroundColour() == wxColour(255, 0, 0), c.red) << c.typed;
        }
        SetTextBeepFunction(before);
        page->Destroy();
    };
    RunDialog(run);
}

TEST(FeatureBinding, RadioPanelGetsOneBoundButtonPerChoice)
{
    DialogRun run;
    run.section = "MAIN_BTN_SHIFTING";
    run.record.ImageShiftType.value = ePDLImageShiftType_DriverSettings;
    run.action = [](MainDialog& dialog, Base4Panels& page) {
        auto* panel = Find<PDVRadioPanel>(&page, "SHIFTING_PNL_IMAGESHIFTTYPE");
        ASSERT_NE(panel, nullptr);
        const std::vector<PDVRadioButton*> buttons = panel->RadioButtons();
        ASSERT_EQ(buttons.size(), 3u);
        const char* labels[] = {"Off", "Use Printer Settings", "Use Driver Settings"};
        for (unsigned i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i]->GetButtonValue(), i);
            EXPECT_EQ(buttons[i]->GetLabel(), App().GetLocalizedString(sPDLImageShiftType.choices[i].textId));
            if (App().GetLanguage() == 0) {
                EXPECT_EQ(buttons[i]->GetLabel(), labels[i]);
            }
        }
        EXPECT_TRUE(buttons[2]->GetValue());
        SelectRadio(panel, ePDLImageShiftType_PrinterSettings);
        EXPECT_EQ(App().GetCoreData().ImageShiftType.value, ePDLImageShiftType_PrinterSettings);

        // A panel without a sizer of its own stays empty.
        ProbePage* probe = MakeProbePage(dialog);
        auto* bare = new PDVRadioPanel;
        bare->Create(probe, wxID_ANY);
        bare->SetName("FINISHING_PNL_COLLATE");
        EXPECT_EQ(BindRadioPanelByName(*probe, App().GetCoreData().Collate), bare);
        EXPECT_TRUE(bare->GetChildren().empty());
        probe->Destroy();
    };
    RunDialog(run);
}
