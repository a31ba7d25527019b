/*
 * Drives the Forms page: three choices (job form, prepend, append) bound to record fields, a
 * preview of one form stored on the printer with page slider, copy and password-guarded delete,
 * and a per-page forms list whose rows pair a form id with page ranges. storedForms_ holds the
 * printer's forms; RefreshForms refills every choice and the list from it, and AskPrinter is what
 * asks the printer. The shown preview lives in previewForm_, previewPicture_, picturePage_ and
 * previewSource_, and refreshDepth_ keeps ShowFormPreview quiet while a refill runs. The list's
 * row rules sit in forms_list, and StoreFormEntries encodes the rows into
 * record.PageSpecificForms.
 */
#include "forms-panel.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "choice.h"
#include "forms-preview.h"
#include "list-ctrl-ex.h"
#include "main-window.h"
#include "page-range-text.h"
#include "preview-cache.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "text-ctrl.h"
#include "text-validation.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormsPanel, Base4Panels);

namespace {

// Ids passed to the app's localized string lookups for labels, columns and list titles.
constexpr unsigned kTextForms = 327;
constexpr unsigned kTextPreview = 349;
constexpr unsigned kTextResolution = 167;
constexpr unsigned kTextForm = 427;
constexpr unsigned kTextNone = 428;
constexpr unsigned kTextCopy = 431;
constexpr unsigned kTextDelete = 444;
constexpr unsigned kTextPage = 445;
constexpr unsigned kTextPageSize = 446;
constexpr unsigned kTextPerPage = 450;
constexpr unsigned kTextAddRow = 451;
constexpr unsigned kTextPassword = 467;
constexpr unsigned kTextPageNumber = 542;
constexpr unsigned kTextListFull = 834;

// Row colours: orange for a row that keeps only some of its pages, red for a row that loses them
// all or for a list the record cannot hold.
const wxColour kOrange(255, 128, 0);
const wxColour kRed(255, 0, 0);

// Validator kinds: letters and digits; page numbers.
constexpr int kLettersAndDigits = 1;
constexpr int kPageText = 3;

// The container word of an item: 0 for a listed form or "None"; for a form
// the printer does not list, 1 plus the page count the record gave it.
constexpr uintptr_t kListedForm = 0;

// A row's data word is the form id plus one (0 is a row without a form).
uintptr_t RowWord(uint32_t id)
{
    // Example: form 5 gives word 6, and RowFormId turns 6 back into 5.
    return static_cast<uintptr_t>(id) + 1;
}

// The validator's returned text is not used here; only the ranges it parsed are kept, with no page
// limit.
std::list<PDPageRange> PagesOf(const wxString& text)
{
    std::list<PDPageRange> pages;
    PDValidatePagesWxString(text, &pages, kPDNoPageLimit);
    return pages;
}

wxColour WindowColour()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

}  // namespace

// ---------------------------------------------------------------- list logic

namespace forms_list {

// Example: a row of "1-5" against typed "3-4" intersects and keeps 1-2 and 5, so Partly; against
// typed "1-10" nothing is left, so Whole; against "7" it is None.
Overlap OverlapOf(const wxString& rowPages, const std::list<PDPageRange>& typed)
{
    std::list<PDPageRange> pages = PagesOf(rowPages);
    if (!PDDoRangesIntersect(pages, typed))
        return Overlap::None;
    PDDoRemoveFromRange(pages, typed);
    return pages.empty() ? Overlap::Whole : Overlap::Partly;
}

// The edited row takes the validator's text for the typed pages, every other row loses the pages
// claimed, and a row left with none is dropped. The return value is the edited row's new index. An
// index past the end changes nothing and is returned as given. Example: A "1-3", B edited, C "5";
// typing "2-5" into B leaves A "1", drops C and returns 1.
size_t ClaimPages(std::vector<Row>& rows, size_t edited, const wxString& typed)
{
    if (edited >= rows.size())
        return edited;
    std::list<PDPageRange> claimed;
    rows[edited].pages = PDValidatePagesWxString(typed, &claimed, kPDNoPageLimit);
    std::vector<Row> kept;
    size_t result = edited;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i != edited) {
            std::list<PDPageRange> pages = PagesOf(rows[i].pages);
            if (PDDoRangesIntersect(pages, claimed)) {
                PDDoRemoveFromRange(pages, claimed);
                if (pages.empty())
                    continue;
                rows[i].pages = PDRangesToWxString(pages);
            }
        } else {
            // Taken before the push, so it is the edited row's index in the kept list.
            result = kept.size();
        }
        kept.push_back(rows[i]);
    }
    rows.swap(kept);
    return result;
}

// One entry per row in row order; the pages are parsed again from each row's text.
void ToEntries(const std::vector<Row>& rows, PDFormList& entries)
{
    entries.clear();
    for (const Row& row : rows) {
        entries.emplace_back(row.id);
        entries.back().pages = PagesOf(row.pages);
    }
}

// A false result is taken by StoreFormEntries as the list not fitting the record's fixed width.
bool Encode(const std::vector<Row>& rows, unsigned char (&buffer)[tCDPageSpecificForms::kWidth])
{
    PDFormList entries;
    ToEntries(rows, entries);
    return PDEncodeFromList(entries, buffer, sizeof buffer, nullptr);
}

}  // namespace forms_list

// ---------------------------------------------------------------- page

unsigned FormsPanel::EnhancedSecurity::Evaluate(const PDCoreData& record, const PDInstallableOptions&,
                                                PrinterDriverApp&, unsigned)
{
    // The delete button, password box and password label are hidden while the value is 1 and shown
    // for any other value.
    return record.EnhancedSecurity.value == 1 ? FN_HIDE : FN_SHOW;
}

// Accepts 1 to kMaxPasswordLength ASCII letters or digits. Example: "ab12" passes, while "ab-1"
// and "" fail.
bool FormsPanel::IsValidDeletePassword(const wxString& password)
{
    if (password.empty() || password.length() > kMaxPasswordLength)
        return false;
    for (wxUniChar c : password)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

FormsPanel::FormsPanel() = default;
FormsPanel::~FormsPanel() = default;

wxString FormsPanel::GetPanelName() const
{
    static const wxString name("FORMS");
    return name;
}

void FormsPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // Set before the choices are bound: BindFormChoiceByName leaves a choice unbound while app_ is
    // null.
    app_ = app;
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    BindRadioPanelByName(*this, "FORMPRINTPATTERN", sPDLFormPrintPattern, record.FormPrintPattern);
    jobFormChoice_ = BindFormChoiceByName("JOBFORM", record.JobForm, sPDLJobForm);
    prependChoice_ = BindFormChoiceByName("PREPEND", record.Prepend, sPDLPrepend);
    appendChoice_ = BindFormChoiceByName("APPEND", record.Append, sPDLAppend);
    // Focusing a choice makes its form the preview's subject (OnFormChoiceFocus).
    for (PDVChoice* choice : {jobFormChoice_, prependChoice_, appendChoice_})
        if (choice != nullptr)
            choice->wxEvtHandler::Bind(wxEVT_SET_FOCUS, &FormsPanel::OnFormChoiceFocus, this);

    pageSlider_ = static_cast<PDVSlider*>(FindControlByName("FORMS_SLID_CURRENTPAGE", this, wxCLASSINFO(PDVSlider)));
    if (pageSlider_ != nullptr)
        pageSlider_->ConnectControlHandler(AsControlHandler(&FormsPanel::OnPageSliderChanged), nullptr, this);
    auto text = [this](const char* name) {
        return static_cast<wxStaticText*>(FindControlByName(name, this, wxCLASSINFO(wxStaticText)));
    };
    formNameLabel_ = text("FORMS_LBL_CURRENTFORMNAME");
    pageNumberLabel_ = text("FORMS_LBL_CURRENTPAGENUMBERVALUE");
    pageSizeLabel_ = text("FORMS_LBL_CURRENTPAGESIZEVALUE");
    resolutionLabel_ = text("FORMS_LBL_CURRENTRESOLUTIONVALUE");

    copyButton_ = static_cast<wxButton*>(FindControlByName("FORMS_BTN_COPYTOCLIPBOARD", this, wxCLASSINFO(wxButton)));
    if (copyButton_ != nullptr) {
        app->SetLocalizedLabel(copyButton_, kTextCopy);
        copyButton_->Bind(wxEVT_BUTTON, &FormsPanel::OnCopyToClipboard, this);
    }
    deleteButton_ = static_cast<wxButton*>(FindControlByName("FORMS_BTN_DELETEFORM", this, wxCLASSINFO(wxButton)));
    if (deleteButton_ != nullptr) {
        app->SetLocalizedLabel(deleteButton_, kTextDelete);
        deleteButton_->Bind(wxEVT_BUTTON, &FormsPanel::OnDeleteForm, this);
    }
    deletePasswordText_ = static_cast<PDVTextCtrl*>(FindControlByName("FORMS_TXT_PASSWORD", this, wxCLASSINFO(PDVTextCtrl)));
    if (deletePasswordText_ != nullptr) {
        deletePasswordText_->SetMaxLength(kMaxPasswordLength);
        if (const wxValidator* validator = GetStandardValidator(kLettersAndDigits))
            deletePasswordText_->SetValidator(*validator);
        deletePasswordText_->wxEvtHandler::Bind(wxEVT_TEXT, &FormsPanel::OnPasswordChanged, this);
        if (deletePasswordText_->HasFlag(wxTE_PROCESS_ENTER))
            deletePasswordText_->wxEvtHandler::Bind(wxEVT_TEXT_ENTER, &FormsPanel::OnPasswordChanged, this);
    }

    previewScroll_ = static_cast<wxScrolledWindow*>(FindControlByName("FORMS_SCROLL_PREVIEW", this, wxCLASSINFO(wxScrolledWindow)));
    if (previewScroll_ != nullptr) {
        previewScroll_->SetScrollRate(1, 1);
        // The grid is painted by the erase handler, which GTK calls only
        // with the erase background style.
        previewScroll_->SetBackgroundStyle(wxBG_STYLE_ERASE);
        previewScroll_->Bind(wxEVT_ERASE_BACKGROUND, &FormsPanel::OnPreviewEraseBackground, this);
    }
    previewImage_ = static_cast<PDVParentDrawnPanel*>(FindControlByName("FORMS_IMG_PREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel)));
    if (previewImage_ != nullptr) {
        ConnectLabelEvents<FormsPanel>(previewImage_, &FormsPanel::OnPreviewPaint, nullptr);
        // Kept hidden until a picture is read; UpdatePreviewSize shows it.
        previewImage_->Hide();
        RefreshOnFieldChange(FeatureFieldList{&record.JobForm, &record.Prepend, &record.Append}, previewImage_);
    }
    if (wxWindow* pattern = FindControlByName("FORMS_IMG_PRINTPATTERNPREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel))) {
        ConnectLabelEvents<FormsPanel>(pattern, &FormsPanel::PaintPrintPatternPreview, nullptr);
        RefreshOnFieldsOf(&GetFormsPreviewFields, pattern);
    }

    app->SetLocalizedLabel(FindControlByName("FORMS_LBL_CURRENTPAGENUMBER", this, nullptr), kTextPage);
    app->SetLocalizedLabel(FindControlByName("FORMS_GRP_FORMS", this, nullptr), kTextForms);
    app->SetLocalizedLabel(FindControlByName("FORMS_GRP_PREVIEW", this, nullptr), kTextPreview);
    app->SetLocalizedLabel(FindControlByName("FORMS_LBL_CURRENTPAGESIZE", this, nullptr), kTextPageSize);
    app->SetLocalizedLabel(FindControlByName("FORMS_LBL_CURRENTRESOLUTION", this, nullptr), kTextResolution);
    deletePasswordLabel_ = app->SetLocalizedLabel(FindControlByName("FORMS_LBL_PASSWORD", this, nullptr), kTextPassword);
    if (deletePasswordText_ != nullptr)
        deletePasswordText_->SetLabelWindow(deletePasswordLabel_);
    app->SetLocalizedLabel(FindControlByName("FORMS_GRP_FORMSPERPAGESETTINGS", this, nullptr), kTextPerPage);

    app->AddGroupListener(&record.Resolution, FeatureCallback::Member(this, &FormsPanel::OnResolutionChanged, nullptr));
    app->AddFieldListener(&record.PageSpecificForms,
                          FeatureCallback::Member(this, &FormsPanel::OnPageSpecificFormsChanged, nullptr));
    // The three delete windows follow EnhancedSecurity::Evaluate together.
    wxWindowList deleteWindows;
    deleteWindows.push_back(deleteButton_);
    deleteWindows.push_back(deletePasswordText_);
    deleteWindows.push_back(deletePasswordLabel_);
    FollowFieldStateWith(FeatureFieldList{&record.EnhancedSecurity}, deleteWindows, new EnhancedSecurity);

    formsList_ = static_cast<PDVListCtrlEx*>(FindControlByName("FORMS_LIST_FORMSPERPAGESETTINGS", this, wxCLASSINFO(PDVListCtrlEx)));
    if (formsList_ != nullptr) {
        formColumn_ = app->AddLocalizedListColumn(formsList_, kTextForms, 0);
        pageColumn_ = app->AddLocalizedListColumn(formsList_, kTextPageNumber, 0);
        formsList_->SetColumnEditable(formColumn_, true);
        formsList_->SetColumnEditorKind(formColumn_, kListCellChoiceEditor);
        formsList_->SetColumnEditable(pageColumn_, true);
        // The page column sorts by page ranges, not by text.
        formsList_->SetColumnSort(pageColumn_, kListSortPageRanges, nullptr);
        formsList_->SetColumnEditorKind(pageColumn_, kListCellTextEditor);
        formsList_->Bind(wxEVT_KEY_DOWN, &FormsPanel::OnFormsListKeyDown, this);
        formsList_->Bind(wxEVT_LEFT_DOWN, &FormsPanel::OnFormsListLeftDown, this);
        // Text edits of a cell go to OnFormsListPageEdit, choice edits to OnFormsListChoiceEdit.
        for (wxEventType type : {PDVEVT_LISTCTRLEX_TEXT_BEGIN, PDVEVT_LISTCTRLEX_TEXT_CHANGED,
                                  PDVEVT_LISTCTRLEX_TEXT_END, PDVEVT_LISTCTRLEX_TEXT_COMMIT})
            formsList_->Bind(wxEventTypeTag<PDVListCtrlExEvent>(type), &FormsPanel::OnFormsListPageEdit, this);
        for (wxEventType type : {PDVEVT_LISTCTRLEX_CHOICE_BEGIN, PDVEVT_LISTCTRLEX_CHOICE_COMMIT})
            formsList_->Bind(wxEventTypeTag<PDVListCtrlExEvent>(type), &FormsPanel::OnFormsListChoiceEdit, this);
        // The title switches to the "list full" text through SetListFull.
        app->SetLocalizedListTitle(formsList_, kTextAddRow, 2);
    }
    // No printer request yet: the choices and rows show the record's forms.
    RefreshForms(false);
}

void FormsPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    // A delete password is typed for one deletion: none waits from an
    // earlier showing or opening of the dialog.
    if (deletePasswordText_ != nullptr && !deletePasswordText_->IsEmpty())
        deletePasswordText_->ChangeValue(wxString());
    // A full-list warning from an earlier showing is cleared.
    SetListFull(false);
    // The record's forms first; the printer's are asked for once the page
    // is on the screen.
    RefreshForms(false);
}

void FormsPanel::AskPrinter()
{
    // A printer that did not answer costs one wait per opening, as for the
    // other lists: its host's failure is forgotten after a while, this not.
    if (!formsUnanswered_ || app_ == nullptr || formsOpening_ != app_->Opening())
        RefreshForms(true);
    // A picture put off while the page was hidden is read now. The empty event is no thumb drag,
    // so the slider handler fetches.
    if (picturePending_) {
        wxCommandEvent none;
        OnPageSliderChanged(none);
    }
}

void FormsPanel::OnSettingsApplied()
{
    Base4Panels::OnSettingsApplied();
    // The preview is reset and moves to the first choice whose form the printer lists.
    ShowFirstSelectedForm();
}

// ---------------------------------------------------------------- form choices

template <typename T>
PDVChoice* FormsPanel::BindFormChoiceByName(const wxString& name, T& field, const PDLFeature& feature)
{
    // Without a control or an app the choice is returned unbound.
    auto* choice = FindPageControl<PDVChoice>(*this, name, ChoiceTag());
    if (choice == nullptr || app_ == nullptr)
        return choice;
    wxStaticText* label = FindLabel(name);
    choice->AttachLabel(label, app_, feature.title);
    auto* data = new Data4OnFormChange<T>(&field, app_, &feature, choice, label);
    // The listener gets a clone of the binding data, and the control handler gets the data itself.
    app_->AddFieldListener(&field, FeatureCallback::Member(this, &FormsPanel::OnFormNotification<T>, data->Clone()));
    choice->ConnectControlHandler(AsControlHandler(&FormsPanel::OnFormChanged<T>), data, this);
    return choice;
}

template <typename T>
void FormsPanel::OnFormNotification(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* binding = dynamic_cast<Data4OnFormChange<T>*>(data);
    if (binding == nullptr || binding->choice == nullptr || binding->field == nullptr)
        return;
    PDVChoice* choice = binding->choice;
    switch (code) {
    case FN_VALUE_CHANGED:
        SelectFormInChoice(choice, binding->field->Get());
        break;
    case FN_DISABLE:
    case FN_ENABLE:
        // State is changed only when it differs; showing or hiding also lays the choice out again.
        if (choice->IsEnabled() != (code == FN_ENABLE))
            choice->Enable(code == FN_ENABLE);
        break;
    case FN_SHOW:
    case FN_HIDE:
        if (choice->IsShown() != (code == FN_SHOW)) {
            choice->Show(code == FN_SHOW);
            RelayoutWindow(choice);
        }
        break;
    default:
        break;
    }
}

template <typename T>
void FormsPanel::OnFormChanged(wxEvent& event)
{
    // Skipped so that other handlers of the control still see the change.
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFormChange<T>>(event);
    if (event.GetEventObject() == nullptr || binding == nullptr || binding->app == nullptr ||
        binding->choice == nullptr)
        return;
    PDVChoice* choice = binding->choice;
    const uint32_t id = GetSelectedFormId(choice);
    const ArchiveJob* form = FindStoredForm(id);
    uint32_t pages = form != nullptr ? form->PageCount : 0;
    if (form == nullptr && id != kPDNoForm) {
        // A form the printer does not list keeps the page count the
        // record gave it.
        const PDVChoiceContainer* item = choice->Model().ContainerAt(choice->GetSelection());
        // The item's data word is the page count plus one. Example: data 4 gives 3 pages; a listed
        // item (data 0) gives 0.
        pages = item != nullptr && item->data != kListedForm ? static_cast<uint32_t>(item->data - 1) : 0;
    }
    SetFeatureValue<T>(*binding->app, id);
    // The page count is written only for the job form choice.
    if (binding->feature == &sPDLJobForm)
        SetFeatureValue<tCDJobFormPageCount>(*binding->app, pages);
    ShowFormPreview(id, choice);
}

// The template is defined in this file, so every field type it is used with is instantiated here.
template PDVChoice* FormsPanel::BindFormChoiceByName<tCDJobForm>(const wxString&, tCDJobForm&, const PDLFeature&);
template PDVChoice* FormsPanel::BindFormChoiceByName<tCDPrepend>(const wxString&, tCDPrepend&, const PDLFeature&);
template PDVChoice* FormsPanel::BindFormChoiceByName<tCDAppend>(const wxString&, tCDAppend&, const PDLFeature&);

// Linear search of the printer's forms; kPDNoForm never matches.
const ArchiveJob* FormsPanel::FindStoredForm(uint32_t id) const
{
    if (id == kPDNoForm)
        return nullptr;
    for (const ArchiveJob& form : storedForms_)
        if (form.Id == id)
            return &form;
    return nullptr;
}

wxString FormsPanel::FormText(uint32_t id) const
{
    if (const ArchiveJob* form = FindStoredForm(id))
        return form->Name;
    const wxString word = app_ != nullptr ? app_->GetLocalizedString(kTextForm) : wxString("Form");
    // Example: an unlisted form 17 shows as the localized word for "Form" followed by "17".
    return wxString::Format("%s %lu", word, static_cast<unsigned long>(id));
}

uint32_t FormsPanel::GetChoiceFormId(PDVChoice* choice, int index) const
{
    if (choice == nullptr || index < 0 || index >= static_cast<int>(choice->GetCount()))
        return kPDNoForm;
    const PDVChoiceContainer* item = choice->Model().ContainerAt(index);
    // A value disallowed in the choice reads as no form.
    if (item == nullptr || choice->IsValueDisallowed(item->value))
        return kPDNoForm;
    return item->value;
}

uint32_t FormsPanel::GetSelectedFormId(PDVChoice* choice) const
{
    return choice != nullptr ? GetChoiceFormId(choice, choice->GetSelection()) : kPDNoForm;
}

void FormsPanel::FillFormChoice(PDVChoice* choice, uint32_t id)
{
    if (choice == nullptr)
        return;
    choice->Freeze();
    // The handler is switched off while items are deleted and added, so the refill does not reach
    // the page's change handler.
    choice->SetEvtHandlerEnabled(false);
    choice->DeleteItemsFrom(0);
    // A printer may hold thousands of forms: they go in in one step.
    wxArrayString names;
    names.Alloc(storedForms_.size() + 1);
    std::vector<std::unique_ptr<PDVChoiceContainer>> items;
    items.reserve(storedForms_.size() + 1);
    // Item 0 is always "None", carrying kPDNoForm.
    names.Add(app_ != nullptr ? app_->GetLocalizedString(kTextNone) : wxString("None"));
    items.emplace_back(PDVChoiceContainer::WithData(kPDNoForm, kListedForm));
    for (const ArchiveJob& form : storedForms_) {
        names.Add(form.Name);
        items.emplace_back(PDVChoiceContainer::WithData(form.Id, kListedForm));
    }
    choice->AppendItemBatch(names, std::move(items));
    choice->SetEvtHandlerEnabled(true);
    SelectFormInChoice(choice, id);
    choice->Thaw();
}

void FormsPanel::SelectFormInChoice(PDVChoice* choice, uint32_t id)
{
    if (choice == nullptr)
        return;
    int index = choice->FindItemByValue(id);
    if (index < 0) {
        // Not listed (the printer away or its list without it): the form
        // stays chosen under a name of its own; nothing is reset.
        const uint32_t pages =
            app_ != nullptr && choice == jobFormChoice_ ? app_->GetCoreData().JobFormPageCount.Get() : 0;
        index = choice->AppendItem(FormText(id), PDVChoiceContainer::WithData(id, static_cast<uintptr_t>(pages) + 1));
    }
    if (choice->GetSelection() != index)
        choice->SetSelection(index, false);
}

void FormsPanel::RefreshForms(bool fetch)
{
    if (app_ == nullptr)
        return;
    // Raised so that each ShowFormPreview call during the refill returns at once; the preview is
    // shown again below for the source captured here.
    ++refreshDepth_;
    wxWindow* source = previewSource_;
    if (fetch) {
        if (formsList_ != nullptr)
            formsList_->UpdateEditor(0);
        const wxString& host = app_->GetPrinterAddress();
        std::list<ArchiveJob> fetched;
        bool read = false;
        if (!host.empty()) {
            WaitForPrinter([&] { read = HostManager::GetArchiveJobs(host, &fetched); });
            formsUnanswered_ = !read;
            formsOpening_ = app_->Opening();
        }
        // A failed read keeps the forms listed before, so the choices do not empty.
        if (read)
            storedForms_.swap(fetched);
    }
    const PDCoreData& record = app_->GetCoreData();
    FillFormChoice(jobFormChoice_, record.JobForm.Get());
    FillFormChoice(prependChoice_, record.Prepend.Get());
    FillFormChoice(appendChoice_, record.Append.Get());
    FillFormRows();
    --refreshDepth_;

    if (source == nullptr) {
        ShowFormPreview(kPDNoForm, nullptr);
    } else if (source == formsList_) {
        const int row = formsList_->GetCurrentRow();
        // A current row out of range clears the preview.
        if (row >= 0 && row < formsList_->GetRowCount())
            ShowFormPreview(RowFormId(row), formsList_);
        else
            ShowFormPreview(kPDNoForm, nullptr);
    } else if (auto* choice = dynamic_cast<PDVChoice*>(source)) {
        ShowFormPreview(GetSelectedFormId(choice), choice);
    }
    // The page was laid out for the names it held before: a longer one the
    // printer gave is shown whole at once, not from the next showing on.
    if (fetch)
        FitShownPage();
}

// ---------------------------------------------------------------- preview

void FormsPanel::ShowFormPreview(uint32_t id, wxWindow* source)
{
    // Also reached from the refill through the choices' handlers; those calls are dropped.
    if (refreshDepth_ > 0)
        return;
    ColourFormRows();
    if (formNameLabel_ == nullptr)
        return;
    const ArchiveJob* form = FindStoredForm(id);
    const bool withPages = form != nullptr && form->PageCount > 0;
    // Same means an equal id, page count and name. With the same source too, nothing is redone.
    const bool same = withPages && previewForm_ != nullptr && previewForm_->Id == id &&
                      previewForm_->PageCount == form->PageCount && previewForm_->Name == form->Name;
    if (same && previewSource_ == source)
        return;
    if (!same) {
        previewForm_.reset(form != nullptr ? new ArchiveJob(*form) : nullptr);
        previewPicture_.reset(form != nullptr ? new wxImage : nullptr);
        // Page 0 is never asked for, so the next load reads the picture.
        picturePage_ = 0;
    }
    previewSource_ = source;
    // A name longer than the caption's room is ellipsised there only once
    // the page is laid out for it; a caption that did not change (the same
    // form for another source) or that fits costs no layout.
    const bool outgrown =
        SetLabelIfChanged(formNameLabel_, withPages ? form->Name : wxString()) && OutgrowsItsRoom(formNameLabel_);
    EnableIfChanged(copyButton_, withPages);
    // The printer's page count is outside input: the slider takes at most
    // what a user can page through.
    const int pages = withPages ? static_cast<int>(std::min(form->PageCount, kMaxSliderPages)) : 1;
    if (pageSlider_ != nullptr) {
        // GTK wants a range of two values at least; one page keeps the
        // slider disabled on 1.
        pageSlider_->SetRange(1, std::max(pages, 2));
        // Example: 35 pages give a page step of 3, and 5 pages give a step of 1.
        pageSlider_->SetPageSize(std::max(pages / 10, 1));
        EnableIfChanged(pageSlider_, pages > 1);
    }
    maxPage_ = pages;
    SetLabelIfChanged(pageSizeLabel_, withPages ? form->PageSizeText : wxString());
    SetLabelIfChanged(resolutionLabel_, withPages ? ResolutionText() : wxString());
    if (pageSlider_ != nullptr) {
        // Without a slider the handler is called directly to load page 1.
        pageSlider_->SetValue(1, true);
    } else {
        wxCommandEvent none;
        OnPageSliderChanged(none);
    }
    UpdateDeleteButton();
    if (outgrown)
        FitShownPage();
}

wxString FormsPanel::ResolutionText() const
{
    // The text is always that of the resolution feature's first choice.
    return app_ != nullptr ? app_->GetLocalizedString(sPDLResolution.choices[0].textId) : wxString();
}

void FormsPanel::ShowFirstSelectedForm()
{
    // Cleared first, so ShowFormPreview sees a new form even when it is the one shown.
    previewForm_.reset();
    previewPicture_.reset();
    picturePage_ = 0;
    previewSource_ = nullptr;
    for (PDVChoice* choice : {jobFormChoice_, prependChoice_, appendChoice_}) {
        const uint32_t id = GetSelectedFormId(choice);
        if (FindStoredForm(id) != nullptr) {
            ShowFormPreview(id, choice);
            return;
        }
    }
}

void FormsPanel::OnPageSliderChanged(wxEvent& event)
{
    event.Skip();
    // The page is at least 1.
    const int page = pageSlider_ != nullptr ? std::max(pageSlider_->GetValue(), 1) : 1;
    // A wait drops the input given during it, and a dragged thumb's release
    // lost so would leave the slider dragging: the picture is read once the
    // thumb is let go.
    LoadPreviewPage(static_cast<uint32_t>(page), event.GetEventType() != wxEVT_SCROLL_THUMBTRACK);
    SetLabelIfChanged(pageNumberLabel_, wxString::Format("%d / %d", page, maxPage_));
}

void FormsPanel::LoadPreviewPage(uint32_t page, bool fetch)
{
    // A step of the slider is reported twice, as the step and as the change
    // it made: the page already asked for is not asked for again.
    if (app_ != nullptr && previewForm_ != nullptr && previewForm_->PageCount > 0 && previewPicture_ != nullptr &&
        (!fetch || page != picturePage_)) {
        // A picture the printer declares larger than the bound is refused
        // before it is decoded: only the grid shows then.
        wxImage picture;
        const uint32_t id = previewForm_->Id;
        bool read = false;
        // Only a page on the screen waits for the printer: the page being
        // shown reads its picture once it is drawn (AskPrinter).
        picturePending_ = fetch && !IsShownOnScreen();
        if (fetch && !picturePending_)
            WaitForPrinter([&] {
                read = HostManager::GetFormPreview(app_->GetPrinterAddress(), id, page, false, &picture,
                                                   kMaxPicturePixels);
            });
        *previewPicture_ = read ? picture : wxImage();
        picturePage_ = fetch && !picturePending_ ? page : 0;
    }
    UpdatePreviewSize();
    if (previewImage_ != nullptr) {
        previewImage_->Refresh();
        previewImage_->Update();
    }
}

void FormsPanel::UpdatePreviewSize()
{
    if (previewImage_ == nullptr || previewScroll_ == nullptr)
        return;
    const bool valid = previewForm_ != nullptr && previewForm_->PageCount > 0 && previewPicture_ != nullptr &&
                       previewPicture_->IsOk();
    if (!valid) {
        if (previewImage_->IsShown())
            previewImage_->Hide();
        previewImage_->SetMinSize(wxSize(0, 0));
    } else {
        // The image takes the picture's size, so the scrolled window's virtual size fits it;
        // without a picture it shrinks to nothing.
        previewImage_->SetMinSize(previewPicture_->GetSize());
        if (!previewImage_->IsShown())
            previewImage_->Show();
    }
    previewScroll_->Layout();
    previewScroll_->FitInside();
    previewScroll_->Refresh();
}

void FormsPanel::PaintPreviewPicture(wxDC& dc, const wxPoint& at) const
{
    if (previewPicture_ != nullptr && previewPicture_->IsOk())
        dc.DrawBitmap(wxBitmap(*previewPicture_), at, true);
}

void FormsPanel::OnPreviewPaint(wxPaintEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        return;
    wxPaintDC dc(window);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    PaintPreviewPicture(dc, wxPoint(0, 0));
}

void FormsPanel::OnPreviewEraseBackground(wxEraseEvent& event)
{
    if (previewScroll_ == nullptr)
        return;
    const wxSize size = previewScroll_->GetClientSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    // GTK draws every window through a buffer of its own: the erase
    // event's context is drawn on directly.
    wxDC* dc = event.GetDC();
    // A client context is made only when the event brings none.
    std::unique_ptr<wxClientDC> own;
    if (dc == nullptr) {
        own.reset(new wxClientDC(previewScroll_));
        dc = own.get();
    }
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    dc->SetPen(wxPen(wxColour(211, 211, 211), 1));
    // Light grey grid lines every 20 pixels across the client area; the picture goes on top at the
    // image's place in the scroll.
    for (int x = 20; x < size.GetWidth(); x += 20)
        dc->DrawLine(x, 0, x, size.GetHeight());
    for (int y = 20; y < size.GetHeight(); y += 20)
        dc->DrawLine(0, y, size.GetWidth(), y);
    if (previewImage_ != nullptr && previewImage_->IsShown())
        PaintPreviewPicture(*dc, GetPositionIn(previewImage_, previewScroll_));
}

void FormsPanel::PaintPrintPatternPreview(wxPaintEvent& event)
{
    if (app_ != nullptr)
        PaintCenteredPreview(event, &GetFormsPreviewImage, app_->GetCoreData());
}

void FormsPanel::OnCopyToClipboard(wxCommandEvent&)
{
    if (app_ == nullptr || previewForm_ == nullptr || previewForm_->PageCount == 0)
        return;
    // The page under the slider is read again from the printer rather than taken from the preview,
    // and it is copied only when the read succeeds.
    const int page = pageSlider_ != nullptr ? std::max(pageSlider_->GetValue(), 1) : 1;
    wxImage picture;
    const uint32_t id = previewForm_->Id;
    bool read = false;
    WaitForPrinter([&] {
        read = HostManager::GetFormPreview(app_->GetPrinterAddress(), id, static_cast<uint32_t>(page), true, &picture,
                                           kMaxPicturePixels);
    });
    if (read)
        CopyImageToClipboard(picture);
}

void FormsPanel::UpdateDeleteButton()
{
    if (deleteButton_ == nullptr)
        return;
    // Enabled only for a previewed form with pages and a password IsValidDeletePassword accepts.
    const bool enable = previewForm_ != nullptr && previewForm_->PageCount > 0 && deletePasswordText_ != nullptr &&
                        IsValidDeletePassword(deletePasswordText_->GetValue());
    EnableIfChanged(deleteButton_, enable);
}

void FormsPanel::OnPasswordChanged(wxCommandEvent& event)
{
    event.Skip();
    UpdateDeleteButton();
}

void FormsPanel::OnDeleteForm(wxCommandEvent&)
{
    if (app_ == nullptr || previewForm_ == nullptr || previewForm_->PageCount == 0 || deletePasswordText_ == nullptr)
        return;
    const wxString password = deletePasswordText_->GetValue();
    if (!IsValidDeletePassword(password))
        return;
    const uint32_t id = previewForm_->Id;
    // The delete's result is not checked; the list is fetched again below, so the change shows in
    // it.
    WaitForPrinter([&] { HostManager::DeleteArchiveJob(app_->GetPrinterAddress(), id, password); });
    // The password is for this deletion only.
    deletePasswordText_->ChangeValue(wxString());
    RefreshForms(true);
    UpdateDeleteButton();
}

void FormsPanel::OnFormChoiceFocus(wxFocusEvent& event)
{
    event.Skip();
    if (auto* choice = dynamic_cast<PDVChoice*>(event.GetEventObject()))
        ShowFormPreview(GetSelectedFormId(choice), choice);
}

void FormsPanel::OnResolutionChanged(ControlChangeBase*, unsigned code, unsigned)
{
    // A bit mask: any notification carrying a value change refills.
    if (code & FN_VALUE_CHANGED)
        RefreshForms(false);
}

void FormsPanel::OnPageSpecificFormsChanged(ControlChangeBase*, unsigned code, unsigned)
{
    // A change made elsewhere (a saved setting, the whole record) shows at
    // once; the page's own stores already show.
    if ((code & FN_VALUE_CHANGED) && !storing_)
        FillFormRows();
}

// ---------------------------------------------------------------- per-page forms

uint32_t FormsPanel::RowFormId(int row) const
{
    // A word of 0 is a row without a form, which reads as kPDNoForm.
    if (formsList_ == nullptr || row < 0 || row >= formsList_->GetRowCount())
        return kPDNoForm;
    const uintptr_t word = formsList_->GetRowData(row);
    return word == 0 ? kPDNoForm : static_cast<uint32_t>(word - 1);
}

void FormsPanel::SetRowForm(int row, uint32_t id)
{
    // formsList_ must be non-null; each caller checks it.
    formsList_->SetRowData(row, RowWord(id));
    formsList_->SetCellText(row, formColumn_, FormText(id));
    // A form the printer does not list is marked; its pages stay.
    formsList_->SetCellItalic(row, formColumn_, FindStoredForm(id) == nullptr);
}

void FormsPanel::CollectFormRows(std::vector<forms_list::Row>& rows) const
{
    rows.clear();
    if (formsList_ == nullptr)
        return;
    for (int row = 0; row < formsList_->GetRowCount(); ++row)
        if (formsList_->GetRowData(row) != 0)
            rows.push_back({RowFormId(row), formsList_->GetCellText(row, pageColumn_)});
}

void FormsPanel::CollectFormEntries(PDFormList& entries) const
{
    std::vector<forms_list::Row> rows;
    CollectFormRows(rows);
    forms_list::ToEntries(rows, entries);
}

void FormsPanel::FillFormRows()
{
    if (formsList_ == nullptr || app_ == nullptr)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    formsList_->LockUpdates(lock);
    PDFormList entries;
    const PDCoreData& record = app_->GetCoreData();
    // A list that fails to decode leaves no rows; entries for kPDNoForm are skipped.
    const bool decoded = PDDecodeToList(record.PageSpecificForms.bytes(), tCDPageSpecificForms::kWidth, entries);
    formsList_->DeleteAllRows();
    if (decoded) {
        for (const PDRangeOf<unsigned int>& entry : entries) {
            if (entry.value == kPDNoForm)
                continue;
            const int row = formsList_->AppendRow(RowWord(entry.value));
            SetRowForm(row, entry.value);
            formsList_->SetCellText(row, pageColumn_, PDRangesToWxString(entry.pages));
        }
    }
    formsList_->AutoSizeColumns();
    ColourFormRows();
    formsList_->Resort(nullptr);
}

void FormsPanel::SetListFull(bool full)
{
    // The title is set only when the state changes.
    if (formsList_ == nullptr || app_ == nullptr || listFull_ == full)
        return;
    listFull_ = full;
    app_->SetLocalizedListTitle(formsList_, full ? kTextListFull : kTextAddRow, 2);
}

bool FormsPanel::StoreFormEntries()
{
    if (formsList_ == nullptr || app_ == nullptr)
        return false;
    formsList_->UpdateEditor(0);
    std::vector<forms_list::Row> rows;
    CollectFormRows(rows);
    unsigned char buffer[tCDPageSpecificForms::kWidth];
    if (!forms_list::Encode(rows, buffer)) {
        // A list cut short would reach the job with its full count: the
        // record keeps the last list that fitted, and the page shows it.
        SetListFull(true);
        // The rows are rebuilt from the record, so the edit that did not fit is dropped from the
        // list as well.
        FillFormRows();
        return false;
    }
    // While storing_ is set, OnPageSpecificFormsChanged does not rebuild the rows the page just
    // stored.
    storing_ = true;
    SetFeatureValue<tCDPageSpecificForms>(*app_, PDListValue(buffer));
    storing_ = false;
    SetListFull(false);
    ColourFormRows();
    return true;
}

void FormsPanel::ColourFormRows()
{
    if (formsList_ == nullptr || app_ == nullptr)
        return;
    PDFormList scratch;
    std::list<std::string> texts;
    // Every row gets the same colour: red when the record's list needs correcting, the window
    // colour otherwise.
    const bool fits = PDDecodeToCorrectedList(app_->GetCoreData(), scratch, texts);
    const wxColour colour = fits ? WindowColour() : kRed;
    for (int row = 0; row < formsList_->GetRowCount(); ++row)
        formsList_->SetRowColour(row, colour);
}

// formsList_ must be non-null; the edited row keeps its colour.
void FormsPanel::ColourRowsAgainst(const std::list<PDPageRange>& typed, int edited)
{
    for (int row = 0; row < formsList_->GetRowCount(); ++row) {
        if (row == edited)
            continue;
        switch (forms_list::OverlapOf(formsList_->GetCellText(row, pageColumn_), typed)) {
        case forms_list::Overlap::None:
            formsList_->SetRowColour(row, WindowColour());
            break;
        case forms_list::Overlap::Partly:
            formsList_->SetRowColour(row, kOrange);
            break;
        case forms_list::Overlap::Whole:
            formsList_->SetRowColour(row, kRed);
            break;
        }
    }
}

void FormsPanel::OnFormsListChoiceEdit(PDVListCtrlExEvent& event)
{
    event.Skip();
    if (formsList_ == nullptr || event.GetEventObject() != formsList_ || event.choice == nullptr)
        return;
    const int row = static_cast<int>(event.row);
    const bool newRow = formsList_->IsNewRow(row);
    // On the new row any column opens the choice, and on other rows only the form column does.
    if (!newRow && static_cast<int>(event.column) != formColumn_)
        return;
    PDVChoice* editor = event.choice;
    if (event.GetEventType() == PDVEVT_LISTCTRLEX_CHOICE_BEGIN) {
        const uint32_t own = newRow ? kPDNoForm : RowFormId(row);
        FillFormChoice(editor, own);
        // Each stored form goes on one row at most.
        std::vector<forms_list::Row> rows;
        CollectFormRows(rows);
        for (const forms_list::Row& other : rows)
            if (other.id != own && FindStoredForm(other.id) != nullptr)
                editor->DisallowValue(other.id);
        return;
    }
    if (event.GetEventType() != PDVEVT_LISTCTRLEX_CHOICE_COMMIT)
        return;
    const PDVChoiceContainer* picked = editor->Model().ContainerAt(editor->GetSelection());
    if (picked == nullptr || editor->IsValueDisallowed(picked->value))
        return;  // a form another row has: refused, the row stays as it is
    const uint32_t id = GetSelectedFormId(editor);
    int target = row;
    if (newRow) {
        // Choosing "None" on the new row adds nothing.
        if (id == kPDNoForm)
            return;
        target = formsList_->AppendRow(RowWord(id));
        SetRowForm(target, id);
    } else if (id == kPDNoForm) {
        // Choosing "None" on an existing row deletes it.
        formsList_->DeleteRow(row);
    } else {
        SetRowForm(row, id);
    }
    if (formsList_->GetRowCount() == 1)
        formsList_->AutoSizeColumns();
    // On failure the rows were already rebuilt from the record, so the new row index no longer
    // holds.
    if (!StoreFormEntries())
        return;
    if (target < formsList_->GetRowCount()) {
        formsList_->SelectRow(target, 3, true);
        formsList_->ClearSort();
        formsList_->EnsureVisible(formsList_->GetCurrentRow());
        if (newRow)
            formsList_->ClickCell(formsList_->GetCurrentRow(), pageColumn_);
    }
    // The editor goes when the edit ends: the list is the preview's source.
    ShowFormPreview(id, formsList_);
    FitShownPage();
}

void FormsPanel::OnFormsListPageEdit(PDVListCtrlExEvent& event)
{
    event.Skip();
    if (formsList_ == nullptr || event.GetEventObject() != formsList_ || event.text == nullptr)
        return;
    const int row = static_cast<int>(event.row);
    // Only existing rows' page cells are handled.
    if (formsList_->IsNewRow(row) || row >= formsList_->GetRowCount() || static_cast<int>(event.column) != pageColumn_)
        return;
    PDVTextCtrl* editor = event.text;
    const wxEventType type = event.GetEventType();
    if (type == PDVEVT_LISTCTRLEX_TEXT_BEGIN) {
        if (const wxValidator* validator = GetStandardValidator(kPageText))
            editor->SetValidator(*validator);
        editor->SetMaxLength(sPDLPageSpecificForms.maxLength);
        editor->SelectAll();
    } else if (type == PDVEVT_LISTCTRLEX_TEXT_CHANGED) {
        // While typing: orange for a row that would keep some of its pages,
        // red for one that would lose them all. Nothing is stored.
        ColourRowsAgainst(PagesOf(editor->GetValue()), row);
    } else if (type == PDVEVT_LISTCTRLEX_TEXT_END) {
        ColourFormRows();
    } else if (type == PDVEVT_LISTCTRLEX_TEXT_COMMIT) {
        std::vector<forms_list::Row> rows;
        // Unlike CollectFormRows, rows without a form are kept here, so the indices match the
        // list's.
        for (int r = 0; r < formsList_->GetRowCount(); ++r)
            rows.push_back({RowFormId(r), formsList_->GetCellText(r, pageColumn_)});
        const size_t edited = forms_list::ClaimPages(rows, static_cast<size_t>(row), editor->GetValue());
        {
            PDVListCtrlEx::UpdateLocker lock;
            formsList_->LockUpdates(lock);
            formsList_->DeleteAllRows();
            for (const forms_list::Row& kept : rows) {
                const int r = formsList_->AppendRow(RowWord(kept.id));
                SetRowForm(r, kept.id);
                formsList_->SetCellText(r, pageColumn_, kept.pages);
            }
            // The edited row is selected at its index after ClaimPages dropped rows above it.
            formsList_->SelectRow(static_cast<int>(edited), 3, true);
            formsList_->ClearSort();
        }
        // A failed store rebuilds the rows from the record and shows the list as full.
        StoreFormEntries();
    }
}

void FormsPanel::OnFormsListLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (formsList_ == nullptr)
        return;
    int row = -1, column = -1;
    bool enabled = false, editable = false;
    formsList_->HitTest(event.GetX(), event.GetY(), row, column, enabled, editable);
    // A click anywhere on a row makes its form the preview.
    if (row >= 0 && row < formsList_->GetRowCount() && column >= 0)
        ShowFormPreview(RowFormId(row), formsList_);
}

void FormsPanel::OnFormsListKeyDown(wxKeyEvent& event)
{
    event.Skip();
    if (formsList_ == nullptr || event.GetKeyCode() != WXK_DELETE)
        return;
    const int before = formsList_->GetRowCount();
    std::vector<int> selected;
    formsList_->GetSelectedRows(selected);
    std::sort(selected.begin(), selected.end());
    // Deleted from the highest index down, so the indices still to delete stay valid. Example:
    // rows 1 and 3 are deleted as 3, then 1.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        if (*row < formsList_->GetRowCount() && formsList_->IsRowEnabled(*row))
            formsList_->DeleteRow(*row);
    // The record is written only when some row was actually deleted.
    if (formsList_->GetRowCount() != before) {
        StoreFormEntries();
        formsList_->Refresh();
    }
}
