// The feature-change dispatch: order of the notification codes, group
// listeners, the registries of localized items and length controls, and the
// end of a registration with its window.
#include <cstring>
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "printer-driver-app.h"
#include "unit-control.h"

namespace {

// One recorded call: the listener's name, the notification code and its argument. operator== lets
// EXPECT_EQ compare whole vectors of them.
struct Notification {
    std::string listener;
    unsigned code;
    unsigned argument;
    bool operator==(const Notification& o) const
    {
        return listener == o.listener && code == o.code && argument == o.argument;
    }
};

// Lets gtest print the mismatching entries when two vectors differ.
std::ostream& operator<<(std::ostream& out, const Notification& n)
{
    return out << "{" << n.listener << ", " << n.code << ", " << n.argument << "}";
}

// A function-local static holds the one shared log: every recording listener appends to it in call
// order. The fixture clears it in SetUp and in TearDown.
std::vector<Notification>& Heard()
{
    static std::vector<Notification> heard;
    return heard;
}

// The data of a recording listener: its name.
class Tag : public ControlChangeBase {
public:
    explicit Tag(std::string name) : name(std::move(name)) {}
    // Clone keeps the name, so any copy of the data still records under that same listener name.
    Tag* Clone() const override { return new Tag(name); }
    std::string name;
};

void Hear(wxWindow*, ControlChangeBase* data, unsigned code, unsigned argument)
{
    // The cast is valid only for callbacks whose data is a Tag; the window argument is not used.
    Heard().push_back({static_cast<Tag*>(data)->name, code, argument});
}

// A frame whose panels are the sinks of the listeners of one test.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_ = GetRunningApp();
        ASSERT_NE(app_, nullptr);
        frame_ = new wxFrame(nullptr, wxID_ANY, "listeners");
        Heard().clear();
    }
    void TearDown() override
    {
        // Deleting the frame also destroys its child panels; as the destroyed-window test shows,
        // that drops their listeners.
        delete frame_;   // ends every registration of the test
        Heard().clear();
    }

    wxPanel* Sink() { return new wxPanel(frame_); }
    FeatureCallback Callback(const std::string& name, wxWindow* sink = nullptr)
    {
        // With no sink given, each callback gets a fresh panel of its own, so deleting one sink
        // affects only the listeners built on it.
        return FeatureCallback(sink != nullptr ? sink : Sink(), &Hear, nullptr, new Tag(name));
    }
    PDCoreData& Record() { return app_->GetCoreData(); }

    PrinterDriverApp* app_ = nullptr;
    wxFrame* frame_ = nullptr;
};

// The fields below are named by no availability rule, so that only the
// dispatch itself decides what their listeners hear.
TEST_F(DispatchTest, FieldListenersHearValueChangesBetweenEnableAndDisable)
{
    PDCoreData& r = Record();
    app_->AddFieldListener(PDFieldId(r.Smoothing), Callback("Smoothing"));
    app_->AddFieldListener(PDFieldId(r.PageSize), Callback("PageSize"));
    app_->AddFieldListener(PDFieldId(r.Orientation), Callback("Orientation"));
    app_->AddFieldListener(PDFieldId(r.Resolution), Callback("Resolution"));

    // Smoothing is listed twice on purpose, to show that duplicates are not merged.
    app_->DispatchFeatureChanges({{PDFieldId(r.Smoothing)}, {PDFieldId(r.PageSize)}, {PDFieldId(r.Smoothing)}});

    // The page fields are always disabled; the value changes come first.
    const std::vector<Notification> expected = {
        {"Smoothing", FN_VALUE_CHANGED, 0},
        {"PageSize", FN_VALUE_CHANGED, 0},
        {"Smoothing", FN_VALUE_CHANGED, 0},   // listed twice, heard twice
        {"PageSize", FN_DISABLE, 0},
        {"Orientation", FN_DISABLE, 0},
    };
    // Value changes come out in list order, then disables for the page fields whether or not they
    // were listed, as Orientation shows. Resolution is neither listed nor disabled, so it hears
    // nothing.
    EXPECT_EQ(Heard(), expected);
}

TEST_F(DispatchTest, GroupListenersHearTheOrOfTheirFieldsWith640ForUntouchedOnes)
{
    PDCoreData& r = Record();
    struct Row {
        const char* name;
        FeatureFieldList fields;
        unsigned expected;
    };
    // Each group hears the OR of its fields' codes, with 640 for a field nothing touched. For
    // example, Smoothing (changed) plus Resolution (untouched) gives FN_VALUE_CHANGED | 640.
    const std::vector<Row> rows = {
        {"untouched", {PDFieldId(r.Resolution)}, 640},
        {"changed and untouched", {PDFieldId(r.Smoothing), PDFieldId(r.Resolution)}, FN_VALUE_CHANGED | 640},
        {"changed", {PDFieldId(r.Smoothing)}, FN_VALUE_CHANGED},
        {"always disabled", {PDFieldId(r.Orientation)}, FN_DISABLE},
        {"changed and disabled", {PDFieldId(r.PageSize), PDFieldId(r.Orientation)}, FN_VALUE_CHANGED | FN_DISABLE},
        {"language field", {&app_->LanguageField()}, 640},
    };
    for (const Row& row : rows)
        app_->AddGroupListener(row.fields, Callback(row.name));

    app_->DispatchFeatureChanges({{PDFieldId(r.Smoothing)}, {PDFieldId(r.PageSize)}});

    // Exactly one call reaches each group listener, in registration order, whatever its fields.
    ASSERT_EQ(Heard().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Heard()[i].listener, rows[i].name);
        EXPECT_EQ(Heard()[i].code, rows[i].expected) << rows[i].name;
    }
}

TEST_F(DispatchTest, AnEmptyChangeStillReachesEveryGroupListener)
{
    PDCoreData& r = Record();
    app_->AddGroupListener(PDFieldId(r.Resolution), Callback("Resolution"));
    app_->AddFieldListener(PDFieldId(r.Resolution), Callback("field"));
    // A change that lists only EmptyCDTrait touches no real field. The field listener stays
    // silent, while the group listener still hears 640.
    app_->DispatchFeatureChanges({{&EmptyCDTrait}});
    const std::vector<Notification> expected = {{"Resolution", 640, 0}};
    EXPECT_EQ(Heard(), expected);
}

TEST_F(DispatchTest, ListenersOfADestroyedWindowAreGone)
{
    PDCoreData& r = Record();
    // The counts are taken relative to their starting values, since the registries may already
    // hold entries when the test begins.
    const size_t fieldsBefore = app_->FieldListeners().size();
    const size_t groupsBefore = app_->GroupListeners().size();
    wxPanel* doomed = Sink();
    app_->AddFieldListener(PDFieldId(r.Smoothing), Callback("doomed field", doomed));
    app_->AddGroupListener(PDFieldId(r.Smoothing), Callback("doomed group", doomed));
    app_->AddFieldListener(PDFieldId(r.Smoothing), Callback("survivor"));
    // Deleting the window drops both of its registrations at once, so only the survivor's field
    // entry is left.
    delete doomed;

    EXPECT_EQ(app_->FieldListeners().size(), fieldsBefore + 1);
    EXPECT_EQ(app_->GroupListeners().size(), groupsBefore);
    app_->DispatchFeatureChanges({{PDFieldId(r.Smoothing)}});
    const std::vector<Notification> expected = {{"survivor", FN_VALUE_CHANGED, 0}};
    EXPECT_EQ(Heard(), expected);
}

// A listener that destroys another listener's window during a dispatch.
wxWindow* g_doomedDuringDispatch = nullptr;
// It records its own call and then deletes the victim's window during the dispatch. Resetting the
// pointer keeps a second call from deleting it again.
void DestroyOther(wxWindow*, ControlChangeBase* data, unsigned code, unsigned argument)
{
    Hear(nullptr, data, code, argument);
    delete g_doomedDuringDispatch;
    g_doomedDuringDispatch = nullptr;
}

TEST_F(DispatchTest, AWindowDestroyedDuringADispatchIsNotCalledAfterwards)
{
    PDCoreData& r = Record();
    g_doomedDuringDispatch = Sink();
    app_->AddFieldListener(PDFieldId(r.Smoothing), FeatureCallback(Sink(), &DestroyOther, nullptr, new Tag("killer")));
    app_->AddFieldListener(PDFieldId(r.Smoothing), Callback("victim", g_doomedDuringDispatch));
    app_->AddGroupListener(PDFieldId(r.Smoothing), Callback("victim group", g_doomedDuringDispatch));
    // This count still includes the victim's field entry.
    const size_t fields = app_->FieldListeners().size();

    app_->DispatchFeatureChanges({{PDFieldId(r.Smoothing)}});
    const std::vector<Notification> expected = {{"killer", FN_VALUE_CHANGED, 0}};
    EXPECT_EQ(Heard(), expected);
    // The victim is neither called nor kept, but its entry only leaves the registry after the
    // dispatch returns.
    EXPECT_EQ(app_->FieldListeners().size(), fields - 1) << "removed once the dispatch ended";
}

// With the availability rules: no finisher and no punch unit installed, so
// stapling and punching are enabled by the record but hidden by the
// options; the codes go out shown, enabled, value changed, disabled, hidden.
TEST_F(DispatchTest, RuleResultsReachTheListenersInTheirOrder)
{
    PDCoreData& r = Record();
    // Zeroing the installable options means no finisher and no punch unit is installed.
    std::memset(&app_->GetInstallableOptions(), 0, sizeof(PDInstallableOptions));
    app_->AddFieldListener(PDFieldId(r.Staple), Callback("Staple"));
    app_->AddFieldListener(PDFieldId(r.PageSize), Callback("PageSize"));
    app_->AddFieldListener(PDFieldId(r.Orientation), Callback("Orientation"));
    app_->AddFieldListener(PDFieldId(r.Punch), Callback("Punch"));

    app_->DispatchFeatureChanges({{PDFieldId(r.Staple)}, {PDFieldId(r.PageSize)}});

    // Enables come first, then value changes in list order, then the page-field disables, then the
    // hides that the options force.
    const std::vector<Notification> expected = {
        {"Staple", FN_ENABLE, 0},  {"Punch", FN_ENABLE, 0},       {"Staple", FN_VALUE_CHANGED, 0},
        {"PageSize", FN_VALUE_CHANGED, 0}, {"PageSize", FN_DISABLE, 0}, {"Orientation", FN_DISABLE, 0},
        {"Staple", FN_HIDE, 0},    {"Punch", FN_HIDE, 0},
    };
    EXPECT_EQ(Heard(), expected);
}

TEST_F(DispatchTest, UnusableListenersAreNotRegistered)
{
    PDCoreData& r = Record();
    const size_t before = app_->FieldListeners().size();
    // A callback with no window, or with no function, is dropped without being registered.
    app_->AddFieldListener(PDFieldId(r.Staple), FeatureCallback(nullptr, &Hear, nullptr, new Tag("no sink")));
    app_->AddFieldListener(PDFieldId(r.Staple), FeatureCallback(Sink(), nullptr, nullptr, new Tag("no function")));
    EXPECT_EQ(app_->FieldListeners().size(), before);
}

TEST_F(DispatchTest, ALabelRegisteredTwiceKeepsTheSecondTextId)
{
    auto* label = new wxStaticText(frame_, wxID_ANY, "label");
    const size_t before = app_->LocalizedItems().size();
    // Language 0 gives text 320 as "Paper"; language 2 gives "Papier".
    app_->SetLanguageValue(0);
    app_->SetLocalizedLabel(label, 317);
    // Registering the same label again updates its one entry instead of adding a second one.
    app_->SetLocalizedLabel(label, 320);
    ASSERT_EQ(app_->LocalizedItems().size(), before + 1);
    EXPECT_EQ(app_->LocalizedItems().back().textId, 320u);
    EXPECT_EQ(label->GetLabel(), "Paper");

    app_->SetLanguageValue(2);
    app_->ReapplyLocalizedItems();
    EXPECT_EQ(label->GetLabel(), "Papier");
    // Language 0 is restored and reapplied so that later tests see the default texts.
    app_->SetLanguageValue(0);
    app_->ReapplyLocalizedItems();

    delete label;
    // Destroying the label removes its entry from the registry.
    EXPECT_EQ(app_->LocalizedItems().size(), before);
}

// A length control that records what the application asks of it.
class RecordingUnitControl : public wxPanel, public UnitControl {
public:
    explicit RecordingUnitControl(wxWindow* parent) : wxPanel(parent) {}
    void RelabelUnit(PrinterDriverApp&, unsigned captionId) override
    {
        // Records only the caption, with no change of scale or range.
        calls.push_back("relabel " + std::to_string(captionId));
    }
    // Records the new scale, range, step and caption as a single string, so that a step can
    // compare it as a whole.
    void Rerange(unsigned scale, int minimum, int maximum, int step, PrinterDriverApp&, unsigned captionId) override
    {
        calls.push_back("rerange " + std::to_string(scale) + " " + std::to_string(minimum) + ".." +
                        std::to_string(maximum) + " step " + std::to_string(step) + " caption " +
                        std::to_string(captionId));
    }
    std::vector<std::string> calls;
};

TEST_F(DispatchTest, UnitControlsFollowTheMeasuringUnit)
{
    const unsigned savedUnit = app_->GetMeasureUnit();
    auto* control = new RecordingUnitControl(frame_);
    struct Step {
        const char* what;
        unsigned unit;            // the application's unit before the step
        bool registerControl;     // register (showing centimetres) or update all
        std::string expected;     // the control's last call
    };
    // The control is registered showing centimetres (scale 1000, caption 538, 1..200 step 1), with
    // inch values of caption 376 and 10..500 step 5. Under inches it is reranged to scale 25400.
    // It is only relabelled when its unit has not changed since the last update.
    const std::vector<Step> steps = {
        {"registered in centimetres under inches", 1, true, "rerange 25400 10..500 step 5 caption 376"},
        {"back to centimetres", 0, false, "rerange 1000 1..200 step 1 caption 538"},
        {"unit unchanged", 0, false, "relabel 538"},
        {"to inches", 1, false, "rerange 25400 10..500 step 5 caption 376"},
        {"registered again: the entry keeps its state", 1, true, "relabel 376"},
    };
    for (const Step& step : steps) {
        app_->SetMeasureUnitValue(static_cast<unsigned char>(step.unit));
        if (step.registerControl)
            app_->AddUnitControl(control, true, 1000, 538, 1, 200, 1, 376, 10, 500, 5);
        // rfind(…, 0) == 0 tests for the prefix. Registering under inches already reranges the
        // control, so an update is run only for the other steps or when a relabel is expected.
        if (!step.registerControl || step.expected.rfind("relabel", 0) == 0)
            app_->UpdateUnitControls(nullptr);
        ASSERT_FALSE(control->calls.empty()) << step.what;
        EXPECT_EQ(control->calls.back(), step.expected) << step.what;
    }
    // Deleting the control removes it from the registry.
    delete control;
    EXPECT_TRUE(app_->UnitControls().empty());
    // The saved unit is restored for later tests.
    app_->SetMeasureUnitValue(static_cast<unsigned char>(savedUnit));
}

TEST(PageGeometryFields, AreTheFourteenFieldsInOrder)
{
    PDCoreData r;
    FeatureFieldList fields;
    // The function fills the list with the fourteen page-geometry fields of the given record.
    GetPageGeometryFields(r, fields);
    const FeatureFieldList expected = {
        PDFieldId(r.PageSize), PDFieldId(r.CustomPageSizeWidth), PDFieldId(r.CustomPageSizeHeight),
        PDFieldId(r.PageSizeName), PDFieldId(r.PageSizeType), PDFieldId(r.TargetPaperSize),
        PDFieldId(r.CustomTargetPaperSizeWidth), PDFieldId(r.CustomTargetPaperSizeHeight),
        PDFieldId(r.TargetPaperSizeName), PDFieldId(r.TargetPaperSizeType), PDFieldId(r.Layout),
        PDFieldId(r.NUpCount), PDFieldId(r.Orientation), PDFieldId(r.Binding)};
    // The comparison is element by element, so the order of the fields matters as well as which
    // ones are there.
    EXPECT_EQ(fields, expected);
}

}  // namespace
