/*
 * Implements the Configure page. Installed options and preferences live in the application rather
 * than the job record, so each one is bound through ApplicationByte. ApplicationByte presents the
 * application's byte as a choice field and sends a control's change to a named application setter.
 * OnGather asks the printer for its options; it runs from the button at any time, and from
 * AskPrinter only on the first call of an opening. OnPageShown and OnPageHidden track whether the
 * page is showing, and reset that per-opening flag when the dialog ends.
 */
#include "options-panel.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "feature-binding.h"
#include "host-manager.h"
#include "installed-options.h"
#include "printer-driver-app.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(OptionsPanel, Base4Panels);

namespace {

constexpr unsigned kTextDeviceOption = 359;
constexpr unsigned kTextGather = 360;
constexpr unsigned kTextMiscellaneous = 515;
constexpr unsigned kTextNormalize = 398;
constexpr unsigned kTextSuccess = 357;
constexpr unsigned kTextFailure = 358;
const wxColour kSuccessColour(0, 211, 0);

// A byte of the application's own (an installed option, a preference)
// bound like a choice of the record: the byte is the field (its address
// identifies it in the dispatch), and a control's change goes to the
// application's setter that Setter::Apply names.
template <typename Setter>
struct ApplicationByte : CDTrait {
    typedef unsigned char tConstParameter;
    static constexpr PDFieldKind kKind = PDFieldKind::Choice;
    static constexpr bool kOwnSetter = true;
    // Set leaves value unwritten and passes the new byte to Setter::Apply.
    template <typename App>
    static void Set(App& app, unsigned char value)
    {
        Setter::Apply(app, value);
    }
    // This is the only data member, so the struct's address is the byte's address.
    unsigned char value;

    // Views an existing byte as this type without copying it, so the binding refers to the
    // application's own byte.
    static ApplicationByte& At(const unsigned char& byte)
    {
        return *reinterpret_cast<ApplicationByte*>(const_cast<unsigned char*>(&byte));
    }
};

template <typename Option>
struct OptionSetter {
    static void Apply(PrinterDriverApp& app, unsigned char value) { app.SetInstallableOption<Option>(value); }
};
struct KeyChainSetter {
    // Only a byte of 1 turns the keyring on; 0, 2 or any other value turns it off.
    static void Apply(PrinterDriverApp& app, unsigned char value) { app.SetKeyChain(value == 1); }
};
struct MeasureUnitSetter {
    static void Apply(PrinterDriverApp& app, unsigned char value) { app.SetMeasureUnit(value); }
};
struct WeightUnitSetter {
    static void Apply(PrinterDriverApp& app, unsigned char value) { app.SetWeightUnit(value); }
};
struct LanguageSetter {
    static void Apply(PrinterDriverApp& app, unsigned char value) { app.SetLanguage(value); }
};

template <typename Option>
ApplicationByte<OptionSetter<Option>>& OptionByte(PrinterDriverApp& app)
{
    // Option::Of picks that option's byte inside the application's installable options.
    return ApplicationByte<OptionSetter<Option>>::At(Option::Of(app.GetInstallableOptions()));
}

// With any added member the struct would outgrow the byte, and At would read past it.
static_assert(sizeof(ApplicationByte<KeyChainSetter>) == 1, "an application byte is the byte itself");

}  // namespace

wxString OptionsPanel::GetPanelName() const
{
    static const wxString name("OPTIONS");
    return name;
}

void OptionsPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // app_ is kept even when it is null; OnPageShown and OnGather check it before use.
    app_ = app;
    if (app == nullptr)
        return;
    // Each control here is bound to an installable option's byte, so a change goes straight to
    // SetInstallableOption.
    BindChoiceByName(*this, "FINISHER", sPDLFinisher, OptionByte<tCDFinisher>(*app));
    BindCheckBoxByName(*this, "TRIMMUNIT", sPDLTrimmUnit, OptionByte<tCDTrimmUnit>(*app));
    BindChoiceByName(*this, "PUNCHUNIT", sPDLPunchUnit, OptionByte<tCDPunchUnit>(*app));
    BindChoiceByName(*this, "ZFOLDUNIT", sPDLZFoldUnit, OptionByte<tCDZFoldUnit>(*app));
    BindCheckBoxByName(*this, "MULTIHOLEPUNCH", sPDLMultiHolePunch, OptionByte<tCDMultiHolePunch>(*app));
    BindChoiceByName(*this, "LCT", sPDLLCT, OptionByte<tCDLCT>(*app));
    BindCheckBoxByName(*this, "POSTINSERTER", sPDLPostInserter, OptionByte<tCDPostInserter>(*app));

    // No SNMPv3 here: the printer is asked with SNMPv1 only.
    if (wxWindow* label = FindControlByName("OPTIONS_LBL_SNMPV3READUSERAUTHPW", this, wxCLASSINFO(wxStaticText)))
        label->Hide();
    if (wxWindow* password = FindControlByName("OPTIONS_PW_SNMPV3READUSERAUTHPW", this, nullptr))
        password->Hide();

    BindCheckBoxByName(*this, "KEYCHAIN", sPDLKeyChain, ApplicationByte<KeyChainSetter>::At(app->KeyChainField().value));
    BindRadioPanelByName(*this, "MEASUREUNIT", sPDLMeasureUnit,
                         ApplicationByte<MeasureUnitSetter>::At(app->MeasureUnitField().value));
    BindChoiceByName(*this, "WEIGHTUNIT", sPDLWeightUnit,
                     ApplicationByte<WeightUnitSetter>::At(app->WeightUnitField().value));
    // Enhanced security is a field of the job record and is bound the usual way, unlike the bytes
    // above.
    BindCheckBoxByName(*this, app->GetCoreData().EnhancedSecurity);

    // The checkbox is looked up and given its label text, then hidden together with that label.
    normalize_ = FindPageControl<PDVCheckBox>(*this, "NORMALIZEPOSTSCRIPT", CheckBoxTag());
    app->SetLocalizedLabel(FindLabel("NORMALIZEPOSTSCRIPT"), kTextNormalize);
    if (normalize_ != nullptr)
        normalize_->Hide();
    if (wxWindow* label = FindControlByName(MakeLabelName("NORMALIZEPOSTSCRIPT"), this, nullptr))
        label->Hide();

    BindChoiceByName(*this, "LANGUAGE", sPDLLanguage, ApplicationByte<LanguageSetter>::At(app->LanguageField().value));

    app->SetLocalizedLabel(FindControlByName("OPTIONS_GRP_INSTALLABLEOPTIONS", this, nullptr), kTextDeviceOption);
    app->SetLocalizedLabel(FindControlByName("OPTIONS_GRP_GENERICOPTIONS", this, nullptr), kTextMiscellaneous);
    // With no button nothing is connected, but AskPrinter still reaches OnGather.
    gather_ = static_cast<wxButton*>(FindControlByName("OPTIONS_BTN_GATHER", this, wxCLASSINFO(wxButton)));
    if (gather_ != nullptr) {
        app->SetLocalizedLabel(gather_, kTextGather);
        gather_->Bind(wxEVT_BUTTON, &OptionsPanel::OnGather, this);
    }
    result_ = static_cast<wxStaticText*>(FindControlByName("OPTIONS_LBL_RESULT", this, wxCLASSINFO(wxStaticText)));
    SetFontBold(result_, true);
}

void OptionsPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    shown_ = true;
    if (app_ != nullptr)
        app_->SetLocalizedLabel(result_, static_cast<unsigned>(-1));
}

void OptionsPanel::AskPrinter()
{
    // Asking at every showing put back options just set by hand, and an
    // absent printer held every showing for its time-out.
    if (askedThisOpening_)
        return;
    // The flag is set before asking, so a failed answer still counts as this opening's one ask.
    askedThisOpening_ = true;
    // OnGather ignores its event, so a bare button event is enough.
    wxCommandEvent event(wxEVT_BUTTON);
    OnGather(event);
}

void OptionsPanel::OnPageHidden()
{
    Base4Panels::OnPageHidden();
    // Leaving the page hides it before telling it; the dialog's end tells
    // the shown page while it is still shown, and every other page again.
    if (IsShown() || !shown_)
        askedThisOpening_ = false;
    // This is cleared after the test. A switch away (page hidden, shown_ true) keeps the flag, so
    // coming back does not ask again. A page left earlier has shown_ false, so the dialog's end
    // resets it too.
    shown_ = false;
}

void OptionsPanel::OnGather(wxCommandEvent&)
{
    if (app_ == nullptr)
        return;
    // The button stays disabled for the whole wait, so no second query can start from it.
    EnableIfChanged(gather_, false);
    bool answered = false;
    // WaitForPrinter bounds the query with its deadline and drops the input given during the wait;
    // the query's return value decides answered.
    WaitForPrinter([&] { answered = HostManager::QueryInstallableOptions(app_->GetPrinterAddress(), 0, app_, nullptr); });
    if (result_ != nullptr) {
        // Text and colour both follow the answer. The relayout makes room for the new text's
        // width.
        app_->SetLocalizedLabel(result_, answered ? kTextSuccess : kTextFailure);
        result_->SetForegroundColour(answered ? kSuccessColour : *wxRED);
        RelayoutWindow(result_);
    }
    EnableIfChanged(gather_, true);
}
