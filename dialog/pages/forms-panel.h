// The Forms page: the printer's stored forms as the job form (with its page
// count), the form printed before and the one printed after the job, the
// print pattern, and a list of per-page forms; a page-by-page preview of a
// form read from the printer, copied to the clipboard or deleted there with
// its password.
//
// The stored forms are read again at every showing and replace the list
// the page held; the choice items and the list rows therefore hold form
// ids, never pointers into that list. A form the record names that the
// printer does not list (the printer away, its list empty) stays: it shows
// as an item of its own and its per-page rows stay in the record.
#pragma once

#include <wx/image.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "feature-binding.h"
#include "host-manager.h"
#include "page-base.h"
#include "page-ranges.h"
#include "per-page-lists.h"

class PDVChoice;
class PDVListCtrlEx;
class PDVListCtrlExEvent;
class PDVParentDrawnPanel;
class PDVSlider;
class PDVTextCtrl;
class wxButton;
class wxScrolledWindow;
class wxStaticText;

// ---------------------------------------------------------------- list logic
// The per-page forms list without its window: one row per form, its pages as
// typed text. A page belongs to one row only.
namespace forms_list {

struct Row {
    uint32_t id;
    wxString pages;
};

// How the pages of one row meet the pages being typed for another.
enum class Overlap { None, Partly, Whole };
Overlap OverlapOf(const wxString& rowPages, const std::list<PDPageRange>& typed);

// Commits typed as the pages of rows[edited]: its text becomes the
// normalised text, every other row loses those pages, a row left without
// pages goes. Returns the edited row's index afterwards.
size_t ClaimPages(std::vector<Row>& rows, size_t edited, const wxString& typed);

// The rows as per-page form entries (pages read as typed text is read).
void ToEntries(const std::vector<Row>& rows, PDFormList& entries);

// The encoded list of the rows (ids with their pages, rows in order) in a
// buffer of the record field's size; false when it would not fit whole.
bool Encode(const std::vector<Row>& rows, unsigned char (&buffer)[tCDPageSpecificForms::kWidth]);

}  // namespace forms_list

class FormsPanel : public Base4Panels {
public:
    // The choices' binding data: the feature's, its descriptor, the choice
    // and its caption.
    template <typename T>
    class Data4OnFormChange : public Data4OnFeatureChange<T> {
    public:
        Data4OnFormChange(T* field, PrinterDriverApp* app, const PDLFeature* feature, PDVChoice* choice,
                          wxWindow* label)
            : Data4OnFeatureChange<T>(field, app), feature(feature), choice(choice), label(label)
        {
        }
        ControlChangeBase* Clone() const override
        {
            return new Data4OnFormChange<T>(this->field, this->app, feature, choice, label);
        }
        const PDLFeature* feature;
        PDVChoice* choice;
        wxWindow* label;
    };

    // Hides the delete controls while enhanced security is on.
    class EnhancedSecurity : public UIFunctor {
    public:
        UIFunctor* Clone() const override { return new EnhancedSecurity; }
        unsigned Evaluate(const PDCoreData& record, const PDInstallableOptions& options, PrinterDriverApp& app,
                          unsigned code) override;
    };

    // The slider takes at most this many pages, whatever the printer says.
    static constexpr uint32_t kMaxSliderPages = 9999;
    // The largest page picture kept, in pixels (a picture that declares
    // more is refused before it is decoded): at 4 bytes a pixel the page
    // keeps at most 16 MB, which the dialog's other preview pictures leave.
    static constexpr uint64_t kMaxPicturePixels = 4u * 1024u * 1024u;
    // The delete password: letters and digits, 1 to 64 of them.
    static constexpr unsigned kMaxPasswordLength = 64;
    static bool IsValidDeletePassword(const wxString& password);

    FormsPanel();
    ~FormsPanel() override;

    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    void OnPageShown() override;
    // Fetches the printer's stored forms at every showing.
    void AskPrinter() override;
    void OnSettingsApplied() override;
    bool InitAtCreation() const override { return true; }
    virtual void UpdatePreviewSize();

    // ------------------------------------------------------------ form choices
    template <typename T>
    PDVChoice* BindFormChoiceByName(const wxString& name, T& field, const PDLFeature& feature);
    template <typename T>
    void OnFormNotification(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnFormChanged(wxEvent& event);

    // Reads the stored forms from the printer (with fetch; a failed read
    // keeps what the page held) and rebuilds the choices and the list.
    void RefreshForms(bool fetch);
    void FillFormChoice(PDVChoice* choice, uint32_t id);
    // Selects the item of id without an event; a form that is not listed
    // gets an item of its own first.
    void SelectFormInChoice(PDVChoice* choice, uint32_t id);
    const ArchiveJob* FindStoredForm(uint32_t id) const;
    // The form id of an item; kPDNoForm for "None", a greyed item or none.
    uint32_t GetChoiceFormId(PDVChoice* choice, int index) const;
    uint32_t GetSelectedFormId(PDVChoice* choice) const;

    // ------------------------------------------------------------ preview
    // Previews the stored form of id (none: kPDNoForm or a form not listed)
    // for the source window.
    void ShowFormPreview(uint32_t id, wxWindow* source);
    void ShowFirstSelectedForm();
    // Shows the page's picture, read from the printer in a wait (fetch) or
    // none until it is (while the slider's thumb is dragged); a page whose
    // picture was just asked for is not asked for again.
    void LoadPreviewPage(uint32_t page, bool fetch = true);
    void UpdateDeleteButton();
    // The previewed form (null for none) and its picture.
    const ArchiveJob* PreviewedForm() const { return previewForm_.get(); }
    const wxImage* PreviewPicture() const { return previewPicture_.get(); }

    // ------------------------------------------------------------ per-page forms
    void CollectFormRows(std::vector<forms_list::Row>& rows) const;
    void CollectFormEntries(PDFormList& entries) const;
    // Stores the rows in the record when they fit; otherwise the record
    // keeps its list, the rows show it again and the new-row line says the
    // list is full. True when stored.
    bool StoreFormEntries();
    void ColourFormRows();
    // Rebuilds the rows from the record.
    void FillFormRows();
    PDVListCtrlEx* FormsList() const { return formsList_; }
    int FormColumn() const { return formColumn_; }
    int PageColumn() const { return pageColumn_; }
    // The id a row stands for (kPDNoForm for the new-row line or none).
    uint32_t RowFormId(int row) const;
    // True while the new-row line says the last list did not fit.
    bool ShowsListFull() const { return listFull_; }

    // ------------------------------------------------------------ handlers
    void OnFormChoiceFocus(wxFocusEvent& event);
    void OnPageSliderChanged(wxEvent& event);
    void OnCopyToClipboard(wxCommandEvent& event);
    void OnDeleteForm(wxCommandEvent& event);
    void OnPasswordChanged(wxCommandEvent& event);
    void OnPreviewPaint(wxPaintEvent& event);
    void OnPreviewEraseBackground(wxEraseEvent& event);
    void PaintPrintPatternPreview(wxPaintEvent& event);
    void OnFormsListLeftDown(wxMouseEvent& event);
    void OnFormsListKeyDown(wxKeyEvent& event);
    void OnFormsListChoiceEdit(PDVListCtrlExEvent& event);
    void OnFormsListPageEdit(PDVListCtrlExEvent& event);
    void OnResolutionChanged(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnPageSpecificFormsChanged(ControlChangeBase* data, unsigned code, unsigned argument);

private:
    // The text of a form: its name, or "Form" and its id when the printer
    // does not list it.
    wxString FormText(uint32_t id) const;
    wxString ResolutionText() const;
    void PaintPreviewPicture(wxDC& dc, const wxPoint& at) const;
    void SetRowForm(int row, uint32_t id);
    void SetListFull(bool full);
    void ColourRowsAgainst(const std::list<PDPageRange>& typed, int edited);

    PrinterDriverApp* app_ = nullptr;
    PDVChoice* jobFormChoice_ = nullptr;
    PDVChoice* prependChoice_ = nullptr;
    PDVChoice* appendChoice_ = nullptr;
    wxScrolledWindow* previewScroll_ = nullptr;
    PDVParentDrawnPanel* previewImage_ = nullptr;
    PDVSlider* pageSlider_ = nullptr;
    wxStaticText* formNameLabel_ = nullptr;
    wxStaticText* pageNumberLabel_ = nullptr;
    wxStaticText* pageSizeLabel_ = nullptr;
    wxStaticText* resolutionLabel_ = nullptr;
    wxButton* copyButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    PDVTextCtrl* deletePasswordText_ = nullptr;
    wxWindow* deletePasswordLabel_ = nullptr;
    PDVListCtrlEx* formsList_ = nullptr;
    int formColumn_ = -1;
    int pageColumn_ = -1;

    std::list<ArchiveJob> storedForms_;
    // The form previewed (a copy: the stored list is replaced at every
    // fetch), its page picture, and the window that asked for it.
    std::unique_ptr<ArchiveJob> previewForm_;
    std::unique_ptr<wxImage> previewPicture_;
    // A picture to read once the page is on the screen.
    bool picturePending_ = false;
    // The page of the previewed form whose picture was last asked for,
    // whether the printer gave it or not (0: none since the form or a
    // dragged thumb changed).
    uint32_t picturePage_ = 0;
    wxWindow* previewSource_ = nullptr;
    // The slider's last page (the previewed form's page count, capped).
    int maxPage_ = 1;
    int refreshDepth_ = 0;
    // Set while the page stores the list itself: the record's change
    // notice then needs no rebuild.
    bool storing_ = false;
    bool listFull_ = false;
    // The printer did not give its forms in the opening of this number: a
    // showing in it does not wait for the printer again.
    bool formsUnanswered_ = false;
    unsigned formsOpening_ = 0;

    wxDECLARE_DYNAMIC_CLASS(FormsPanel);
};
