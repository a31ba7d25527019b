/*
 * Binds the date stamp, the page and set numbering modes and their three start-number spins to
 * fields of the application's core record, then retitles three group boxes with localized texts.
 * Everything happens in Initialize, after the base class has had its call.
 */
#include "post-processing-panel.h"

#include "feature-binding.h"
#include "printer-driver-app.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(PostProcessingPanel, Base4Panels);

namespace {

// The group boxes take these titles in place of the description's labels.
const struct {
    const char* name;
    unsigned textId;
} kGroupTitles[] = {{"POSTPROCESSING_GRP_POSTPROCESSING", 454},
                    {"POSTPROCESSING_GRP_PAGENUMBERING", 455},
                    {"POSTPROCESSING_GRP_SETNUMBERING", 460}};

}  // namespace

wxString PostProcessingPanel::GetPanelName() const
{
    static const wxString name("POSTPROCESSING");
    return name;
}

void PostProcessingPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // Without an application there is no record to bind. The base class is still initialized with
    // the null pointer first.
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    // Whole numbers without a unit caption.
    const SpinFormat numbers{SpinFormat::kNoUnitText, 1, 0, 0};
    BindChoiceByName(*this, record.DateStamp);
    BindChoiceByName(*this, record.PageNumberingMode);
    BindSpinByName(*this, record.PageNumberingStartPage, numbers);
    BindSpinByName(*this, record.PageNumberingStartingNumber, numbers);
    BindChoiceByName(*this, record.SetNumberingMode);
    BindSpinByName(*this, record.SetNumberingStartingNumber, numbers);
    // Each group box is looked up by control name with no class filter, and gets the localized
    // text of its id.
    for (const auto& group : kGroupTitles)
        app->SetLocalizedLabel(FindControlByName(group.name, this, nullptr), group.textId);
}
