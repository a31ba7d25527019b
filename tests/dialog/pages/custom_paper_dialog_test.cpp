// The custom paper dialog built over the running application (not shown):
// the size in the four units and the limits beside the spins, in English
// and German, the names OK accepts and their length in bytes, Return, the
// unit and size a later dialog opens with, and the length texts.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <string>

#include "check-box.h"
#include "paper-extensions-dialog.h"
#include "paper-lists.h"
#include "paper-test-objects.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"
#include "spin-model.h"
#include "text-ctrl.h"
#include "widget-utils.h"

using namespace paper_test;

namespace {

PrinterDriverApp& App()
{
    return *GetRunningApp();
}

template <typename C>
C* Find(wxWindow* parent, const char* name)
{
    return static_cast<C*>(FindControlByName(name, parent, wxCLASSINFO(C)));
}

// A dialog that the test destroys at its end.
struct Dialog {
    Dialog() : window(new PaperExtensionsDialog(nullptr, &App(), eCustomPaperUnit_mm)) {}
    ~Dialog() { window->Destroy(); }
    PaperExtensionsDialog* operator->() const { return window; }

    PDVSpinCtrl* Width() const { return Find<PDVSpinCtrl>(window, "CUSTOMPAPER_SPIN_WIDTH"); }
    PDVSpinCtrl* Height() const { return Find<PDVSpinCtrl>(window, "CUSTOMPAPER_SPIN_HEIGHT"); }
    PDVTextCtrl* Name() const { return Find<PDVTextCtrl>(window, "CUSTOMPAPER_TXT_PAPERNAME"); }
    wxButton* Ok() const { return dynamic_cast<wxButton*>(window->FindWindow(wxID_OK)); }
    wxString Text(const char* name) const { return Find<wxStaticText>(window, name)->GetLabel(); }
    void Pick(const char* button) const { Find<PDVRadioButton>(window, button)->SetValue(true, true); }
    void Return(wxWindow* field) const
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
    }
    // The four size labels, mm to pt.
    std::string Sizes() const
    {
        return (Text("CUSTOMPAPER_LBL_CURRENTINMM") + " " + Text("CUSTOMPAPER_LBL_CURRENTINCM") + " " +
                Text("CUSTOMPAPER_LBL_CURRENTININCH") + " " + Text("CUSTOMPAPER_LBL_CURRENTINPT"))
            .utf8_string();
    }
    std::string Limits() const
    {
        return (Text("CUSTOMPAPER_LBL_WIDTHUNIT") + " | " + Text("CUSTOMPAPER_LBL_HEIGHTUNIT")).utf8_string();
    }

    PaperExtensionsDialog* window;
};

TEST(LengthTexts, FormatDecimalKeepsItsRuleAndTheDialogsExamplesPass)
{
    const uint32_t automatic = 0xFFFFFFFFu;
    const struct {
        int32_t value, multiplier;
        uint32_t resolution, minPlaces, maxPlaces;
        const char* text;
    } cases[] = {
        {12345, 1, 1000, 0, automatic, "12.345"},
        {1500, 1, 1000, 0, automatic, "1.5"},
        {2540, 1, 100, 1, automatic, "25.4"},
        {2547, 1, 100, 1, automatic, "25.47"},
        {7, 1, 0, 0, automatic, "7"},
        {5, -1, 1, 0, automatic, "-5"},
        {-1, 1, 1000, 0, 0, "-0"},
        {-1, 1, 1000, 1, automatic, "-0.001"},
        // The automatic maximum is the digits of the resolution less one:
        // 5000 gives three places, not four.
        {1, 1, 5000, 0, automatic, "0"},
        {3, 1, 5000, 0, automatic, "0.001"},
        // At most nine places, however many are asked for.
        {1, 1, 1000000000, 0, 12, "0.000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.multiplier, c.resolution, c.minPlaces, c.maxPlaces), c.text)
            << c.value << " / " << c.resolution;
    EXPECT_EQ(GetMaxDecimalPlaces(), 9u);
}

TEST(LengthTexts, AnUnknownUnitIsMillimetresAndNothingDividesByZero)
{
    const PaperExtensionsDialog::UnitFormat& mm = PaperExtensionsDialog::GetUnitFormat(eCustomPaperUnit_mm);
    for (unsigned unit : {0u, 5u, 99u, 0xFFFFFFFFu}) {
        const PaperExtensionsDialog::UnitFormat& format = PaperExtensionsDialog::GetUnitFormat(unit);
        EXPECT_EQ(&format, &mm) << unit;
    }
    const PaperExtensionsDialog::UnitFormat zero{0, 0, 0, 0};
    EXPECT_EQ(FormatLength(1050000, 5000, zero), "1050000");
    EXPECT_EQ(FormatLength(1050000, 5000, mm), "210.0");
}

TEST(CustomPaperDialog, TheSizeInEveryUnitAndTheLimitsOfTheUnit)
{
    Dialog dialog;
    ASSERT_TRUE(dialog->IsCreated());
    EXPECT_EQ(dialog->GetTitle(), "Add Custom Size");
    const struct {
        const char* name;
        int32_t width, height;
        const char* sizes;
    } papers[] = {
        {"A4", 1050000, 1485000, "(210.0 x 297.0) (21.00 x 29.70) (8.268 x 11.693) (595 x 842)"},
        // Inches keep their two fewest places although they end in "0".
        {"Letter", 1079500, 1397000, "(215.9 x 279.4) (21.59 x 27.94) (8.50 x 11.00) (612 x 792)"},
    };
    const struct {
        const char* button;
        const char* limits;
        const char* a4Width;
    } units[] = {
        {"CUSTOMPAPER_RB_MM", "mm [100.0…314.0] | mm [140.0…460.0]", "210.0"},
        {"CUSTOMPAPER_RB_CM", "cm [10.00…31.40] | cm [14.00…46.00]", "21.00"},
        {"CUSTOMPAPER_RB_INCH", "Inch [3.937…12.362] | Inch [5.512…18.11]", "8.268"},
        {"CUSTOMPAPER_RB_PT", "pt [283…890] | pt [397…1304]", "595"},
    };
    for (const auto& paper : papers) {
        dialog.Pick("CUSTOMPAPER_RB_MM");
        dialog.Width()->SetValue(paper.width, true);
        dialog.Height()->SetValue(paper.height, true);
        // A unit changes how the size shows, never the size.
        for (const auto& unit : units) {
            dialog.Pick(unit.button);
            EXPECT_EQ(dialog.Sizes(), paper.sizes) << paper.name << " in " << unit.button;
            EXPECT_EQ(dialog.Width()->GetValue(), paper.width) << unit.button;
            EXPECT_EQ(dialog.Limits(), unit.limits) << unit.button;
            if (std::strcmp(paper.name, "A4") == 0) {
                EXPECT_EQ(dialog.Width()->GetTextField()->GetValue(), unit.a4Width) << unit.button;
            }
        }
    }
    // The four buttons are one group: exactly the unit's is checked.
    dialog.Pick("CUSTOMPAPER_RB_CM");
    for (const char* button : {"CUSTOMPAPER_RB_MM", "CUSTOMPAPER_RB_CM", "CUSTOMPAPER_RB_INCH", "CUSTOMPAPER_RB_PT"})
        EXPECT_EQ(Find<PDVRadioButton>(dialog.window, button)->GetValue(), std::strcmp(button, "CUSTOMPAPER_RB_CM") == 0)
            << button;
    EXPECT_EQ(PaperExtensionsDialog::GetCurrentUnit(), unsigned(eCustomPaperUnit_cm));
}

TEST(CustomPaperDialog, NumbersFollowTheDialogLanguage)
{
    Dialog dialog;
    dialog.Pick("CUSTOMPAPER_RB_CM");
    dialog.Width()->SetValue(1079500, true);
    dialog.Height()->SetValue(1397000, true);
    App().SetLanguage(2);
    EXPECT_EQ(dialog.Limits(), "cm [10,00…31,40] | cm [14,00…46,00]");
    EXPECT_EQ(dialog.Sizes(), "(215,9 x 279,4) (21,59 x 27,94) (8,50 x 11,00) (612 x 792)");
    EXPECT_EQ(dialog.Width()->GetTextField()->GetValue(), "21,59");
    EXPECT_EQ(dialog->GetTitle(), App().GetLocalizedString(534));
    App().SetLanguage(0);
    EXPECT_EQ(dialog.Limits(), "cm [10.00…31.40] | cm [14.00…46.00]");
    EXPECT_EQ(dialog.Width()->GetTextField()->GetValue(), "21.59");
}

// The texts of the dialog's shown windows that do not show whole: wider
// than their window, or their window reaching past its parent's client area.
std::string CutTexts(wxWindow* root)
{
    std::string cut;
    for (wxWindow* w : root->GetChildren()) {
        if (!w->IsShown() || w->IsTopLevel())
            continue;
        const wxRect r(w->GetPosition(), w->GetSize());
        const wxString label = dynamic_cast<wxStaticText*>(w) != nullptr || dynamic_cast<wxRadioButton*>(w) != nullptr
                                   ? static_cast<wxControl*>(w)->GetLabel()
                                   : wxString();
        if (!wxRect(wxPoint(0, 0), root->GetClientSize()).Contains(r))
            cut += (w->GetName() + " \"" + label + "\" reaches past " + root->GetName() + "\n").utf8_string();
        if (!label.empty()) {
            w->InvalidateBestSize();
            if (w->GetBestSize().x > r.width)
                cut += (w->GetName() + " \"" + label + "\" is wider than its window\n").utf8_string();
        }
        cut += CutTexts(w);
    }
    return cut;
}

// Sizes with the most digits in every unit, in English, German and
// Japanese: the size texts and the limits beside the spins show whole. In
// dialog units (5000 a millimetre): 200 x 300, the largest 314 x 460,
// 210 x 297, 300 x 400 (11.811 x 15.748 in) and 313.9 x 459.9 mm (every
// decimal place in every unit).
TEST(CustomPaperDialog, EverySizeTextShowsWhole)
{
    Dialog dialog;
    dialog->Show();
    for (unsigned language : {0u, 2u, 1u}) {
        App().SetLanguage(language);
        for (const char* unit : {"CUSTOMPAPER_RB_MM", "CUSTOMPAPER_RB_CM", "CUSTOMPAPER_RB_INCH", "CUSTOMPAPER_RB_PT"})
            for (const auto& [width, height] : {std::pair<int32_t, int32_t>(1000000, 1500000), {1570000, 2300000},
                                                {1050000, 1485000}, {1500000, 2000000}, {1569500, 2299500}}) {
                dialog.Pick(unit);
                dialog.Width()->SetValue(width, true);
                dialog.Height()->SetValue(height, true);
                wxYield();
                EXPECT_EQ(CutTexts(dialog.window), "") << "language " << language << ", " << unit << ", "
                                                       << dialog.Sizes();
            }
    }
    App().SetLanguage(0);
}

TEST(CustomPaperDialog, OkRefusesEveryNameThePaperListHolds)
{
    ::unlink(CustomPaperFile().c_str());
    PDPageSizeData custom{};
    custom.pageSize = 35;
    custom.width = 200000;
    custom.height = 300000;
    std::strcpy(custom.name, "My Poster");
    ASSERT_TRUE(AddCustomPaper(custom, false));
    PDPageSizeData engine = custom;
    std::strcpy(engine.name, "Engine Board");
    engine.fromEngine = 1;
    SyncEnginePapers({engine}, App().GetPrinterName());
    App().ReloadPaperList();

    Dialog dialog;
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"A4", false}, {"My Poster", false}, {"Engine Board", false}, {"", false},
        // Blanks alone (a space, an ideographic space) are no name the list stores.
        {"   ", false}, {" \xE3\x80\x80", false},
        {"a4", true}, {"My Poster 2", true},
    };
    for (const auto& c : cases) {
        dialog.Name()->SetValue(wxString::FromUTF8(c.name));
        EXPECT_EQ(dialog.Ok()->IsEnabled(), c.allowed) << c.name;
        EXPECT_EQ(dialog.Name()->GetBackgroundColour() == wxColour(255, 0, 0), !c.allowed) << c.name;
        // Return in the name confirms only what OK would.
        dialog.Return(dialog.Name());
        EXPECT_EQ(dialog->GetPaperName(), c.allowed ? wxString::FromUTF8(c.name) : wxString()) << c.name;
        if (c.allowed)
            break;
    }
    ::unlink(CustomPaperFile().c_str());
    SyncEnginePapers({}, App().GetPrinterName());
    App().ReloadPaperList();
}

// Names typed of nothing but invisible characters (White_Space and
// Default_Ignorable_Code_Point ones: a zero width space, a word joiner, a
// Hangul filler, direction marks...) left the field white and OK enabled,
// and stored a paper without a name. Each is refused like an empty name; a
// name with one character that shows among them is taken.
TEST(CustomPaperDialog, ANameOfInvisibleCharactersAloneIsNoName)
{
    ::unlink(CustomPaperFile().c_str());
    Dialog dialog;
    for (const char* name : kInvisibleNames) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        dialog.Name()->SetValue(wxString::FromUTF8(name));
        ASSERT_EQ(dialog.Name()->GetValue().utf8_string(), name) << "the field holds what was typed";
        EXPECT_FALSE(dialog.Ok()->IsEnabled());
        EXPECT_EQ(dialog.Name()->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX), "#FF0000") << "the field is red";
        dialog.Return(dialog.Name());
        EXPECT_EQ(dialog->GetPaperName().utf8_string(), "");
    }
    const char* shows = "\xE2\x80\x8B" "Board\xE2\x81\xA0";
    dialog.Name()->SetValue(wxString::FromUTF8(shows));
    EXPECT_TRUE(dialog.Ok()->IsEnabled());
    EXPECT_NE(dialog.Name()->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX), "#FF0000");
    dialog.Return(dialog.Name());
    EXPECT_EQ(dialog->GetPaperName().utf8_string(), shows);
    ::unlink(CustomPaperFile().c_str());
}

// The list keeps 127 bytes of UTF-8: what was typed last (before the
// caret) is cut until the name fits, whatever the characters' widths.
TEST(CustomPaperDialog, TheNameTakesNoMoreThanTheListStoresInBytes)
{
    Dialog dialog;
    PDVTextCtrl* name = dialog.Name();
    const auto type = [name](const wxString& text, long caret) {
        name->wxTextCtrl::ChangeValue(text);
        name->SetInsertionPoint(caret);
        wxCommandEvent event(wxEVT_TEXT, name->GetId());
        event.SetEventObject(name);
        name->GetEventHandler()->ProcessEvent(event);
    };
    // Kana of three bytes each.
    const auto kana = [](size_t count) { return wxString(wxUniChar(0x3042), count); };
    const wxString a(60, 'a');
    const struct {
        const char* what;
        wxString typed;
        long caret;
        wxString kept;
        long keptCaret;
    } cases[] = {
        {"127 three-byte characters", kana(127), 127, kana(42), 42},
        {"fits exactly", wxString(127, 'x'), 127, wxString(127, 'x'), 127},
        {"two-byte character at the end", wxString(126, 'x') + wxUniChar(0xE9), 127, wxString(126, 'x'), 126},
        {"typed in the middle", a + kana(3) + a, 63, a + kana(2) + a, 62},
        {"four-byte character", wxString(124, 'x') + wxString::FromUTF8("\xF0\x9F\x98\x80"), 125,
         wxString(124, 'x'), 124},
    };
    for (const auto& c : cases) {
        type(c.typed, c.caret);
        EXPECT_EQ(name->GetValue(), c.kept) << c.what;
        EXPECT_EQ(name->GetInsertionPoint(), c.keptCaret) << c.what;
        EXPECT_LE(name->GetValue().utf8_string().size(), 127u) << c.what;
    }
    type(kana(42), 42);
    dialog.Return(name);
    EXPECT_EQ(dialog->GetPaperName(), kana(42)) << "OK takes the whole name";
}

TEST(CustomPaperDialog, TheNextDialogOpensInTheUnitPickedAndWithTheSizeAccepted)
{
    int32_t accepted = 0;
    {
        Dialog dialog;
        dialog.Pick("CUSTOMPAPER_RB_MM");
        dialog.Width()->SetValue(1234500, true);
        dialog.Name()->SetValue("Accepted");
        // Return in a spin confirms like OK.
        dialog.Return(dialog.Width()->GetTextField());
        accepted = static_cast<int32_t>(dialog->GetPaperWidth());
        EXPECT_EQ(accepted, 1234500);
    }
    {
        Dialog dialog;
        EXPECT_EQ(dialog.Width()->GetValue(), accepted);
        dialog.Width()->SetValue(1500000, true);
        dialog.Pick("CUSTOMPAPER_RB_PT");   // then cancelled: never confirmed
    }
    Dialog dialog;
    EXPECT_EQ(dialog.Width()->GetValue(), accepted) << "a cancelled size is not kept";
    EXPECT_TRUE(Find<PDVRadioButton>(dialog.window, "CUSTOMPAPER_RB_PT")->GetValue()) << "the unit picked is";
    EXPECT_EQ(dialog.Limits(), "pt [283…890] | pt [397…1304]");
}

}  // namespace
