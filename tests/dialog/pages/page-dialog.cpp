/*
 * Drives the settings dialog for the page tests. RunDialog puts the run's options on the running
 * application, opens a print session and queues a callback through WhenDialogShown. That callback
 * shows the section, checks that its page is the visible one, runs the action and ends the modal
 * loop, while ShowFromExtern blocks until then and writes into the outcome's record. The input
 * helpers deliver changes through the controls themselves, so the pages' own handlers run.
 * DispatchCounter and PaintCounter observe group-listener dispatches and a window's paint events
 * only while they live.
 */
#include "page-dialog.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "dialog/app/app-test-support.h"
#include "check-box.h"
#include "choice.h"
#include "dialog-session.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "page-base.h"
#include "platform-paper.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
#include "slider.h"

namespace page_test {

namespace {

// Clones share one counter, so a count made through a cloned copy still reaches the
// DispatchCounter that reads it.
class Tally : public ControlChangeBase {
public:
    explicit Tally(std::shared_ptr<unsigned> count) : count(std::move(count)) {}
    ControlChangeBase* Clone() const override { return new Tally(count); }
    std::shared_ptr<unsigned> count;
};

// Counts only when the data is a Tally; any other callback data is ignored.
void CountDispatch(wxWindow*, ControlChangeBase* data, unsigned, unsigned)
{
    if (auto* tally = dynamic_cast<Tally*>(data))
        ++*tally->count;
}

}  // namespace

DialogRun::DialogRun() : record(Defaults()), options(NothingInstalled()) {}

PDCoreData Defaults()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    return record;
}

PDInstallableOptions NothingInstalled()
{
    PDInstallableOptions options;
    // Zeroing leaves every unit uninstalled and every other field defined; setting valid to 1 then
    // marks the set as filled in.
    std::memset(&options, 0, sizeof options);
    options.valid = 1;
    return options;
}

PDInstallableOptions FullyEquipped()
{
    PDInstallableOptions options = NothingInstalled();
    options.finisher = 2;
    options.trimmerUnit = 1;
    options.punchUnit = 1;
    options.zFoldUnit = 1;
    return options;
}

PrinterDriverApp& App()
{
    return *GetRunningApp();
}

DialogOutcome RunDialog(const DialogRun& run)
{
    DialogOutcome outcome;
    // ShowFromExtern gets this copy's address, so run.record stays as given and the outcome holds
    // what the dialog handed back.
    outcome.record = run.record;
    PrinterDriverApp& app = App();
    // The options go on the application before the dialog exists, so its pages see them from the
    // start.
    app.GetInstallableOptions() = run.options;
    TestPrintSession session("lumora PRO 480", run.ppd);
    // Registered before ShowFromExtern, which blocks in the modal loop where this callback later
    // runs.
    WhenDialogShown([&run](wxDialog& shown) {
        auto* dialog = dynamic_cast<MainDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        ClickSection(*dialog, run.section);
        Base4Panels* page = SectionPage(*dialog, run.section);
        ASSERT_NE(page, nullptr) << run.section;
        ASSERT_EQ(dialog->GetVisiblePanel(), page) << run.section;
        // Lets pending layout and paint events settle before the action reads or changes the page.
        PumpEvents(50);
        if (run.action)
            run.action(*dialog, *page);
        // The action may already have ended the dialog; EndModal is called only while it is still
        // modal.
        if (dialog->IsModal())
            dialog->EndModal(run.endWithOk ? wxID_OK : wxID_CANCEL);
    });
    // The print dialog's paper, orientation and tray are the record's own,
    // so that merging them changes nothing.
    PDPlatformData platform;
    platform.pageSize = run.record.PageSize.value;
    for (const PDPageSizeData& paper : app.GetPaperList())
        if (paper.pageSize == run.record.PageSize.value) {
            // "%.*s" with sizeof paper.name stops at the field's end even when a name fills it
            // without a terminator, and snprintf then cuts it to paperName's size.
            std::snprintf(platform.paperName, sizeof platform.paperName, "%.*s", static_cast<int>(sizeof paper.name),
                          paper.name);
            // Only the first paper whose size matches the record's gives the name.
            break;
        }
    platform.orientation = run.record.Orientation.value;
    platform.paperFeed = run.record.InputSlot.value;
    outcome.accepted = ShowFromExtern(&outcome.record, &platform, nullptr, nullptr, run.address, session.get());
    return outcome;
}

Base4Panels* SectionPage(MainDialog& dialog, const char* section)
{
    for (const MainDialog::Section& entry : dialog.GetSections())
        if (entry.buttonName == section)
            return entry.page;
    // Null when no section's button has that name.
    return nullptr;
}

void ClickSection(MainDialog& dialog, const char* section)
{
    wxWindow* button = FindControlByName(section, &dialog, nullptr);
    ASSERT_NE(button, nullptr) << section;
    Press(button);
}

void Choose(wxWindow* window, unsigned value)
{
    auto* choice = dynamic_cast<PDVChoice*>(window);
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindItemByValue(value);
    // A value no item carries fails the test here instead of selecting a wrong row.
    ASSERT_GE(index, 0) << "value " << value;
    choice->SetSelection(index, true);
}

void Tick(wxWindow* window, bool checked)
{
    auto* box = dynamic_cast<PDVCheckBox*>(window);
    ASSERT_NE(box, nullptr);
    box->SetValue(checked, true);
}

void Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    // The event carries the button's id and the button itself, and ProcessEvent runs the bound
    // handlers synchronously, so their effects are visible when Press returns.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void SelectRadio(wxWindow* window, unsigned value)
{
    auto* panel = dynamic_cast<PDVRadioPanel*>(window);
    ASSERT_NE(panel, nullptr);
    for (PDVRadioButton* button : panel->RadioButtons())
        if (button->GetButtonValue() == value) {
            button->SetValue(true, true);
            return;
        }
    FAIL() << "no radio button of value " << value;
}

std::set<const CDTrait*> FieldsRepainting(wxWindow* window)
{
    std::set<const CDTrait*> fields;
    for (const FeatureListener& listener : App().GroupListeners()) {
        auto* data = dynamic_cast<Base4Panels::NeedUIUpdateData*>(listener.callback.GetData());
        // Only NeedUIUpdateData listeners without a functor whose window list holds this window
        // count; their fields are merged, and the set drops duplicates.
        if (data == nullptr || data->Functor() != nullptr || data->Windows().Find(window) == nullptr)
            continue;
        fields.insert(listener.fields.begin(), listener.fields.end());
    }
    return fields;
}

std::string PageShotsDir()
{
    const std::string dir = ArtifactDir() + "/pages";
    ::mkdir(dir.c_str(), 0755);
    return dir;
}

void InShotLanguages(const std::function<void(const ShotLanguage&)>& each)
{
    PrinterDriverApp& app = App();
    for (const ShotLanguage& language : {ShotLanguage{0, "en"}, ShotLanguage{2, "de"}, ShotLanguage{1, "ja"}}) {
        app.SetLanguageValue(language.id);
        app.ReapplyLocalizedItems();
        each(language);
    }
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
}

void PhotographSections(MainDialog& dialog, const SectionPhoto* photos, size_t count, const std::string& dir,
                        const char* language)
{
    for (size_t i = 0; i < count; ++i) {
        ClickSection(dialog, photos[i].button);
        // Gives the newly shown page time to lay out and paint before it is captured.
        PumpEvents(150);
        // For example, file "paper" and language "de" give "<dir>/paper-de.png".
        const std::string file = dir + "/" + photos[i].file + "-" + language + ".png";
        EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
    }
}

DispatchCounter::DispatchCounter(wxWindow* parent)
    : sink_(new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0))), count_(std::make_shared<unsigned>(0))
{
    sink_->Hide();
    // The listener is registered with the hidden sink as its window and a Tally sharing count_, so
    // Count() sees every call made while the sink exists.
    App().AddGroupListener(&App().GetCoreData().Zoom, FeatureCallback(sink_, &CountDispatch, nullptr, new Tally(count_)));
}

DispatchCounter::~DispatchCounter()
{
    sink_->Destroy();
}

PaintCounter::PaintCounter(wxWindow* window) : window_(window)
{
    // A null window counts nothing, and the destructor checks the same before unbinding.
    if (window_ != nullptr)
        window_->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
}

PaintCounter::~PaintCounter()
{
    if (window_ != nullptr)
        window_->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
}

void PaintCounter::OnPaint(wxPaintEvent& event)
{
    ++count_;
    // Skip lets the window's own paint handling still run after the count.
    event.Skip();
}

}  // namespace page_test
