/*
 * Wires up the shared preview windows of a Layout or Finishing page. Each window that is found
 * gets a paint handler that draws from the application's current record, plus a listener that
 * repaints it when a field it shows changes. FollowFoldGroup ties the show and enable state of
 * named windows to the four fold-group fields.
 */
#include "job-previews.h"

#include "collate-preview.h"
#include "fold-preview.h"
#include "print-preview.h"
#include "slider.h"
#include "printer-driver-app.h"
#include "widget-utils.h"

namespace {

// The name is the page's name followed by the suffix: LAYOUT with _IMG_FOLD gives LAYOUT_IMG_FOLD.
// The search is made with the PDVParentDrawnPanel class.
wxWindow* FindPreview(Base4Panels& page, const char* suffix)
{
    return FindControlByName(page.GetPanelName() + suffix, &page, wxCLASSINFO(PDVParentDrawnPanel));
}

// The window paints itself with paint (given the application) and erases
// nothing: the picture covers it.
template <typename Paint>
void PaintWith(Base4Panels& page, wxWindow* window, Paint paint)
{
    // The handler captures the page rather than the application and asks for the application at
    // every paint, so while the page has none nothing is painted.
    Base4Panels* owner = &page;
    window->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    window->Bind(wxEVT_PAINT, [owner, paint](wxPaintEvent& event) {
        if (PrinterDriverApp* app = owner->GetApp())
            paint(event, *app);
    });
}

}  // namespace

void ConnectJobPreviews(Base4Panels& page)
{
    PrinterDriverApp* app = page.GetApp();
    if (app == nullptr)
        return;
    // This record is read only to build the field lists now; each paint reads the record again
    // through the application.
    const PDCoreData& record = app->GetCoreData();
    if (wxWindow* preview = FindPreview(page, "_IMG_PREVIEW")) {
        PaintWith(page, preview, [](wxPaintEvent& event, PrinterDriverApp& a) {
            PaintPreviewWithCaption(event, &GetPrintPreviewImage, a.GetCoreData(), wxALIGN_RIGHT | wxALIGN_BOTTOM,
                                    a.GetPaperSizeLabel(nullptr, 0));
        });
        // The print preview listens to both the preview fields and the page-geometry fields, so a
        // change in either set repaints it.
        FeatureFieldList fields;
        GetPrintPreviewFields(record, fields);
        GetPageGeometryFields(record, fields);
        page.RefreshOnFieldChange(fields, preview);
    }
    if (wxWindow* fold = FindPreview(page, "_IMG_FOLD")) {
        PaintWith(page, fold, [](wxPaintEvent& event, PrinterDriverApp& a) {
            PaintCenteredPreview(event, &GetFoldPreviewImage, a.GetCoreData());
        });
        page.RefreshOnFieldsOf(&GetFoldPreviewFields, fold);
    }
    if (wxWindow* collate = FindPreview(page, "_IMG_COLLATE")) {
        PaintWith(page, collate, [](wxPaintEvent& event, PrinterDriverApp& a) {
            PaintCenteredPreview(event, &GetCollatePreviewImage, a.GetCoreData());
        });
        page.RefreshOnFieldsOf(&GetCollatePreviewFields, collate);
    }
}

void FollowFoldGroup(Base4Panels& page, std::initializer_list<const char*> names)
{
    PrinterDriverApp* app = page.GetApp();
    if (app == nullptr)
        return;
    // Names with no window are skipped, so the list may end up shorter than names, or empty.
    wxWindowList windows;
    for (const char* name : names)
        if (wxWindow* window = FindControlByName(name, &page, nullptr))
            windows.push_back(window);
    PDCoreData& record = app->GetCoreData();
    page.FollowFieldState(FeatureFieldList{&record.Stitch, &record.Trim, &record.Fold, &record.FoldDirection},
                          windows);
}
