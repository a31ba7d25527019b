/*
 * Runs the Screen page. It binds the screening, frequency, angle, dot, quality, image processing,
 * tone curve, smoothing and CIE controls to the core record. The gather button waits for the
 * printer while it fetches tone curves and a pair of screen-settings records into
 * printerDefaults_. When the screen query succeeds and the record's resolution value is 0, the
 * first record's values are written back as feature values. A caption then tells whether the
 * current settings match that first record. UpdateDefaultsState recomputes the caption on page
 * show, after a gather, and after every change of the five screen controls. All of it works from
 * the shared app_, printerDefaults_ and gathered_.
 */
#include "screen-panel.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstring>

#include "catalog-sync.h"
#include "feature-binding.h"
#include "printer-driver-app.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(ScreenPanel, Base4Panels);

namespace {
constexpr unsigned kTextScreen = 326;
constexpr unsigned kTextScreening = 394;
constexpr unsigned kTextGather = 395;
constexpr unsigned kTextSuccess = 357;
constexpr unsigned kTextFailure = 358;
constexpr unsigned kTextPartly = 833;
constexpr unsigned kTextMatch = 582;
constexpr unsigned kTextNoMatch = 583;
const wxColour kGreen(0, 211, 0);
const wxColour kOrange(255, 128, 0);

// present stays false, so until a query fills a record the match check treats it as absent and the
// caption stays hidden.
ScreenSettingsRecord StartingDefaults(uint32_t frequency)
{
    ScreenSettingsRecord record{};
    record.screening = 2;
    record.frequency = frequency;
    record.angle = 3;
    record.dotShape = 10;
    std::strcpy(record.toneCurve, "OFF");
    record.present = false;
    return record;
}
}  // namespace

// The two entries differ only in frequency. Entry 0 is the only one applied or compared here;
// PrinterDefaults exposes both.
ScreenPanel::ScreenPanel() : printerDefaults_{StartingDefaults(18), StartingDefaults(20)} {}

wxString ScreenPanel::GetPanelName() const
{
    static const wxString name("SCREEN");
    return name;
}

void ScreenPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // Stored before the null check, so every later handler sees the null and returns early.
    app_ = app;
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    // A binding yields null when its control is missing. The handler loop below skips such nulls.
    PDVChoice* screening = BindChoiceByName(*this, record.Screening);
    PDVSlider* frequency = BindSliderByName(*this, FeatureControlStem<tCDScreenFreq>(), sPDLScreenFreq, record.ScreenFreq);
    PDVSlider* angle = BindSliderByName(*this, FeatureControlStem<tCDScreenAngle>(), sPDLScreenAngle, record.ScreenAngle);
    PDVChoice* dot = BindChoiceByName(*this, record.ScreenDot);
    BindRadioPanelByName(*this, record.PrintQuality);
    BindSliderByName(*this, FeatureControlStem<tCDImageProcessing>(), sPDLImageProcessing, record.ImageProcessing);
    PDVChoice* curve = BindChoiceByName(*this, record.ToneCurve);
    BindChoiceByName(*this, record.Smoothing);
    BindCheckBoxByName(*this, record.UseCIEColor);
    // The printer's tone curves come once the page is on the screen.
    if (curve != nullptr)
        BindToneCurveChoice(app, curve, &record.ToneCurve, &sPDLToneCurve, record.ToneCurve.text());
    // After the bindings: the handler sees the record already changed.
    for (PDVBindableBase* control : std::initializer_list<PDVBindableBase*>{screening, frequency, angle, dot, curve})
        if (control != nullptr)
            control->ConnectControlHandler(AsControlHandler(&ScreenPanel::OnScreenControlChanged), nullptr, this);

    app->SetLocalizedLabel(FindControlByName("SCREEN_GRP_SCREEN", this, nullptr), kTextScreen);
    app->SetLocalizedLabel(FindControlByName("SCREEN_GRP_SCREENING", this, nullptr), kTextScreening);
    gatherButton_ = static_cast<wxButton*>(FindControlByName("SCREEN_BTN_GATHER", this, wxCLASSINFO(wxButton)));
    // Null when the page has no gather button; OnGather is then never bound.
    if (gatherButton_ != nullptr) {
        app->SetLocalizedLabel(gatherButton_, kTextGather);
        gatherButton_->Bind(wxEVT_BUTTON, &ScreenPanel::OnGather, this);
    }
    resultCaption_ = static_cast<wxStaticText*>(FindControlByName("SCREEN_LBL_RESULT", this, wxCLASSINFO(wxStaticText)));
    defaultsStateCaption_ =
        static_cast<wxStaticText*>(FindControlByName("SCREEN_LBL_DEFAULTSSTATE", this, wxCLASSINFO(wxStaticText)));
    SetFontBold(resultCaption_, true);
    SetFontBold(defaultsStateCaption_, true);
}

void ScreenPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    if (app_ != nullptr)
        app_->SetLocalizedLabel(resultCaption_, static_cast<unsigned>(-1));
    // The match caption is recomputed on every showing, because the record may have changed while
    // the page was hidden.
    UpdateDefaultsState();
}

void ScreenPanel::AskPrinter()
{
    // Only tone curves are fetched here. printerDefaults_ and gathered_ are left as they are.
    if (app_ != nullptr && app_->ToneCurvesNeedGathering())
        WaitForPrinter([this] { app_->GatherToneCurves(); });
}

void ScreenPanel::OnGather(wxCommandEvent&)
{
    if (app_ == nullptr)
        return;
    // The button stays disabled through the blocking wait and is enabled again at the end of the
    // handler.
    EnableIfChanged(gatherButton_, false);
    bool tones = false, screen = false;
    // Both queries always run in turn; a failed tone-curve fetch does not skip the screen query.
    // The reference capture carries both results out.
    WaitForPrinter([&] {
        tones = app_->GatherToneCurves();
        screen = HostManager::QueryScreenSettings(app_->GetPrinterAddress(), printerDefaults_);
    });
    // Only the screen query decides gathered_. The tone-curve outcome shows in the result caption
    // alone.
    gathered_ = screen;
    if (resultCaption_ != nullptr) {
        // Both answered, one of them, neither.
        const unsigned text = tones && screen ? kTextSuccess : (tones || screen ? kTextPartly : kTextFailure);
        app_->SetLocalizedLabel(resultCaption_, text);
        resultCaption_->SetForegroundColour(tones && screen ? kGreen : (tones || screen ? kOrange : *wxRED));
        RelayoutWindow(resultCaption_);
    }
    const ScreenSettingsRecord& first = printerDefaults_[0];
    // Each stored value is cut to its low byte before the cast. A frequency of 0x112, for example,
    // is applied as 0x12.
    if (screen && app_->GetCoreData().Resolution.value == 0 && first.present) {
        SetFeatureValue<tCDScreening>(*app_, static_cast<ePDLScreening>(first.screening & 0xFF));
        SetFeatureValue<tCDScreenFreq>(*app_, static_cast<ePDLScreenFreq>(first.frequency & 0xFF));
        SetFeatureValue<tCDScreenAngle>(*app_, static_cast<ePDLScreenAngle>(first.angle & 0xFF));
        SetFeatureValue<tCDScreenDot>(*app_, static_cast<ePDLScreenDot>(first.dotShape & 0xFF));
        SetFeatureValue<tCDToneCurve>(*app_, first.toneCurve);
    }
    // Runs after the values are applied, so the caption judges the settings just written.
    UpdateDefaultsState();
    EnableIfChanged(gatherButton_, true);
}

void ScreenPanel::OnScreenControlChanged(wxEvent& event)
{
    // Skipped so the binding's own handling still runs; this handler only re-evaluates the
    // caption.
    event.Skip();
    UpdateDefaultsState();
}

bool ScreenPanel::MatchesPrinterDefaults() const
{
    const PDCoreData& record = app_->GetCoreData();
    const ScreenSettingsRecord& first = printerDefaults_[0];
    // With no first entry there is nothing to differ from, so the answer is a match.
    if (!first.present)
        return true;
    const char* curve = record.ToneCurve.text();
    // Compares the low bytes, as OnGather applies them: a record screening of 2 matches a stored
    // 0x102. The curve must be terminated in the field's last byte and equal over the field's
    // size.
    return record.Screening.value == (first.screening & 0xFF) && record.ScreenFreq.value == (first.frequency & 0xFF) &&
           record.ScreenAngle.value == (first.angle & 0xFF) && record.ScreenDot.value == (first.dotShape & 0xFF) &&
           curve[sizeof record.ToneCurve.data - 1] == '\0' &&
           std::strncmp(curve, first.toneCurve, sizeof record.ToneCurve.data) == 0;
}

void ScreenPanel::UpdateDefaultsState()
{
    if (defaultsStateCaption_ == nullptr || app_ == nullptr)
        return;
    // A record of another resolution has no defaults to compare with: the
    // caption says nothing rather than a match it never checked.
    const bool shown = gathered_ && (printerDefaults_[0].present || printerDefaults_[1].present) &&
                       app_->GetCoreData().Resolution.value == 0;
    // Show and relayout happen only on an actual change of visibility.
    if (defaultsStateCaption_->IsShown() != shown) {
        defaultsStateCaption_->Show(shown);
        RelayoutWindow(defaultsStateCaption_);
    }
    if (!shown)
        return;
    const bool match = MatchesPrinterDefaults();
    app_->SetLocalizedLabel(defaultsStateCaption_, match ? kTextMatch : kTextNoMatch);
    defaultsStateCaption_->SetForegroundColour(match ? kGreen : kOrange);
    defaultsStateCaption_->Refresh();
    // The match and no-match texts can differ in width, so the sizer holding the caption is laid
    // out again.
    if (wxSizer* sizer = defaultsStateCaption_->GetContainingSizer())
        sizer->Layout();
}
