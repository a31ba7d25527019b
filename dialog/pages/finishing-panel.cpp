/*
 * Ties the finishing settings in the record to the page's controls, which are found by name.
 * Initialize runs the base setup first. It then binds each feature field to its choice, check box,
 * radio panel or spin, and fills the paper-name choice through its own binding. After that it
 * wires the job previews and localizes the captions. Last, it makes the half fold details follow
 * the state of stitch and trim, and the fold box, picture and caption follow the fold group.
 */
#include "finishing-panel.h"

#include <wx/stattext.h>

#include "catalog-sync.h"
#include "feature-binding.h"
#include "job-previews.h"

wxIMPLEMENT_DYNAMIC_CLASS(FinishingPanel, Base4Panels);

namespace {

// Whole sections, no unit caption.
const SpinFormat kSectionSize{SpinFormat::kNoUnitText, 1, 0, 0};

const PageCaption kCaptions[] = {
    {"FINISHING_GRP_FOLD", 46},
    {"FINISHING_GRP_FINISHING", 348},
    {"FINISHING_GRP_PREVIEW", 349},
    {"FINISHING_LBL_PRVCOLLATE", 22},
    {"FINISHING_LBL_HALFFOLDEXTRA", 73},
    {"FINISHING_LBL_PRVFOLD", 587},
};

}  // namespace

wxString FinishingPanel::GetPanelName() const
{
    static const wxString name("FINISHING");
    return name;
}

void FinishingPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // The base setup runs even without an app, but nothing can be bound without a record.
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    BindChoiceByName(*this, record.InputSlot);
    BindChoiceByName(*this, record.OutputBin);
    BindChoiceByName(*this, record.Binding);
    BindChoiceByName(*this, record.Staple);
    BindChoiceByName(*this, record.Punch);
    BindChoiceByName(*this, record.Fold);
    BindCheckBoxByName(*this, record.Stitch);
    BindCheckBoxByName(*this, record.Trim);
    BindRadioPanelByName(*this, record.FoldDirection);
    BindCheckBoxByName(*this, record.FaceUp);
    BindCheckBoxByName(*this, record.Nto1);
    BindRadioPanelByName(*this, record.Collate);
    BindCheckBoxByName(*this, record.DivideOutput);
    BindSpinByName(*this, record.DivideOutputPages, kSectionSize);
    BindCheckBoxByName(*this, record.Offset);
    // The paper-name binding is set up only when a control for the paper name exists on the page.
    if (PDVChoice* paperName = BindChoiceByName(*this, record.InputSlotPaperName))
        BindPaperNameChoice(app, paperName, &record.InputSlotPaperName, &sPDLInputSlotPaperName,
                            record.InputSlotPaperName.text());

    ConnectJobPreviews(*this);

    LocalizePageCaptions(*this, kCaptions);
    SetTwoLineCaption(static_cast<wxStaticText*>(
                          FindControlByName("FINISHING_LBL_IMPOSITIONANDFINISHING", this, wxCLASSINFO(wxStaticText))),
                      350);

    // The multi half fold details belong to stitch and trim alone; the fold
    // box, its picture and the picture's caption to the whole fold group.
    if (wxWindow* details = FindControlByName("FINISHING_LBL_HALFFOLDEXTRA", this, nullptr))
        FollowFieldState(FeatureFieldList{&record.Stitch, &record.Trim}, details);
    FollowFoldGroup(*this, {"FINISHING_GRP_FOLD", "FINISHING_LBL_PRVFOLD", "FINISHING_IMG_FOLD"});
}
