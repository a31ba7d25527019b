// The binding core on real windows: ordered change handlers, what a binding
// registers, a whole-record dispatch reaching every bound control, and a
// user's change travelling to the record and back to every control of the
// fields the engine changed.
#include <wx/uiaction.h>

#include "check-box.h"
#include "choice.h"
#include "controls-fixture.h"
#include "slider.h"
#include "spin-ctrl.h"

// Records the handler's name and the change data the event carried, then calls Skip with the given
// flag. Skip(true) lets wxWidgets pass the event on to handlers connected after this one;
// Skip(false) ends the dispatch here, which the ordering test relies on.
void EventRecorder::Take(const char* name, wxEvent& event, bool skip)
{
    heard.push_back(name);
    data.push_back(GetControlChangeData(event));
    event.Skip(skip);
}

namespace {

// A change-data type with no content: the tests compare Tag pointers to see which data reached
// which handler, and Clone returns a new, separate Tag.
class Tag : public ControlChangeBase {
public:
    ControlChangeBase* Clone() const override { return new Tag; }
};

using BindingTest = ControlsTest;

// Two handlers are connected to wxEVT_CHECKBOX, each with its own data. While the first skips,
// both run in connection order, and the first receives exactly the pointer it was connected with.
TEST_F(BindingTest, HandlersRunInTheOrderTheyWereConnected)
{
    auto* box = Add<PDVCheckBox>("box");
    EventRecorder recorder;
    auto* firstData = new Tag;
    box->ConnectEvent(wxEVT_CHECKBOX, AsControlHandler(&EventRecorder::First), firstData, &recorder);
    box->ConnectEvent(wxEVT_CHECKBOX, AsControlHandler(&EventRecorder::Second), new Tag, &recorder);
    box->SetValue(true, true);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(recorder.data.size(), 2u);
    EXPECT_EQ(recorder.data[0], firstData) << "each handler sees the data connected with it";

    recorder.heard.clear();
    recorder.skipFirst = false;
    box->SetValue(false, true);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"first"})) << "a handler that does not skip hides the later";
}

// BindFeature is expected to add one field listener and one wxEVT_CHECKBOX connection. The count
// is taken relative to before, so listeners from the fixture do not matter.
TEST_F(BindingTest, BindRegistersOneListenerAndOneConnection)
{
    auto* box = Add<PDVCheckBox>("box");
    const size_t before = app_->FieldListeners().size();
    box->BindFeature(&Record().Duplex, &sPDLDuplex, app_, nullptr);
    EXPECT_EQ(app_->FieldListeners().size(), before + 1);
    EXPECT_EQ(box->CountConnections(wxEVT_CHECKBOX), 1u);

    EventRecorder recorder;
    auto* slider = Add<PDVSlider>(0, 0, 5);
    // One control handler ends up on both SCROLL_CHANGED and THUMBTRACK, yet the test expects a
    // programmatic SetValue(3, true) to reach the recorder only once.
    slider->ConnectControlHandler(AsControlHandler(&EventRecorder::Any), new Tag, &recorder);
    EXPECT_EQ(slider->CountConnections(wxEVT_SCROLL_CHANGED), 1u);
    EXPECT_EQ(slider->CountConnections(wxEVT_SCROLL_THUMBTRACK), 1u);
    slider->SetValue(3, true);
    EXPECT_EQ(recorder.heard.size(), 1u) << "SetValue(v, true) sends exactly one event";
}

TEST_F(BindingTest, WithoutApplicationTheControlStillWritesTheRecord)
{
    auto* box = Add<PDVCheckBox>("box");
    const size_t before = app_->FieldListeners().size();
    // The binding gets a null application, but the handler data still holds app_. The
    // control-to-record direction works through that data, while no field listener is added for
    // the way back.
    static_cast<PDVBindableBase&>(*box).Bind(
        nullptr, &Record().Duplex, box, static_cast<FeatureMemberFunction>(&PDVCheckBox::OnFeatureChange<tCDDuplex>),
        AsControlHandler(&PDVCheckBox::OnControlChange<tCDDuplex>),
        new PDVCheckBox::Data4OnFeatureChangeEx<tCDDuplex>(&Record().Duplex, app_, &sPDLDuplex));
    EXPECT_EQ(app_->FieldListeners().size(), before) << "no listener without an application";
    box->SetValue(true, true);
    EXPECT_EQ(Record().Duplex.value, 1) << "the control handler writes through the data's application";
    Record().Duplex.value = 0;
    DispatchField(Record().Duplex);
    EXPECT_TRUE(box->GetValue()) << "but the control is never updated from the record";
}

// Controls of several kinds bound to fields of the record.
struct BoundControls {
    PDVChoice* layout;
    PDVCheckBox* duplex;
    PDVCheckBox* duplexToo;
    PDVSpinCtrl* zoom;
    // Portrait and landscape share Orientation, with values 0 and 1. Duplex and duplexToo share
    // Duplex, so a change to that one field must reach two controls.
    PDVRadioButton* portrait;
    PDVRadioButton* landscape;
};

class BoundControlsTest : public ControlsTest {
protected:
    BoundControls Bind()
    {
        BoundControls c;
        c.layout = Add<PDVChoice>();
        c.layout->BindFeature(&Record().Layout, &sPDLLayout, app_, Label("Layout"));
        c.duplex = Add<PDVCheckBox>("Duplex");
        c.duplex->BindFeature(&Record().Duplex, &sPDLDuplex, app_, nullptr);
        c.duplexToo = Add<PDVCheckBox>("Duplex too");
        c.duplexToo->BindFeature(&Record().Duplex, &sPDLDuplex, app_, nullptr);
        c.zoom = Add<PDVSpinCtrl>();
        c.zoom->BindFeature(&Record().Zoom, sPDLZoom, app_, Label("Zoom"));
        // wxRB_GROUP starts a new radio group; landscape, added next without it, joins the same
        // group, so selecting one clears the other.
        c.portrait = Add<PDVRadioButton>("portrait", wxRB_GROUP);
        c.portrait->BindFeature(&Record().Orientation, &sPDLOrientation, 0, app_, nullptr);
        c.landscape = Add<PDVRadioButton>("landscape");
        c.landscape->BindFeature(&Record().Orientation, &sPDLOrientation, 1, app_, nullptr);
        // The frame is shown last so that every control has a real on-screen window, which the
        // mouse test needs for GetScreenRect.
        ShowFrame();
        return c;
    }
};

TEST_F(BoundControlsTest, WholeRecordDispatchReachesEveryBoundControl)
{
    const BoundControls c = Bind();
    EXPECT_EQ(c.layout->GetSelectedValue(), 0);
    EXPECT_EQ(c.zoom->GetValue(), 100);
    // A separate record is filled from the core defaults, edited, and dispatched as a whole. Every
    // bound control, including both Duplex boxes and both radio buttons, must pick up its field.
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.Layout.value = ePDLLayout_Booklet;
    record.Duplex.value = 1;
    record.Zoom.Set(250);
    record.Orientation.value = 1;
    DispatchWholeRecord(record);
    EXPECT_EQ(c.layout->GetSelectedValue(), ePDLLayout_Booklet);
    EXPECT_EQ(c.layout->GetStringSelection(), c.layout->GetString(ePDLLayout_Booklet));
    EXPECT_TRUE(c.duplex->GetValue());
    EXPECT_TRUE(c.duplexToo->GetValue());
    EXPECT_EQ(c.zoom->GetValue(), 250);
    EXPECT_EQ(c.zoom->GetTextField()->GetValue(), "250");
    EXPECT_TRUE(c.landscape->GetValue());
    EXPECT_FALSE(c.portrait->GetValue());
}

TEST_F(BoundControlsTest, UsersChoiceReachesTheRecordAndComesBackThroughTheEngine)
{
    const BoundControls c = Bind();
    ASSERT_EQ(Record().Duplex.value, 0);
    // The user picks Booklet: the engine turns two-sided printing on.
    c.layout->SetSelection(c.layout->FindItemByValue(ePDLLayout_Booklet), true);
    EXPECT_EQ(Record().Layout.value, ePDLLayout_Booklet);
    // Only the layout was picked, yet both Duplex boxes are expected checked: the engine's change
    // to Duplex comes back to every control of that field.
    EXPECT_EQ(Record().Duplex.value, 1);
    EXPECT_TRUE(c.duplex->GetValue());
    EXPECT_TRUE(c.duplexToo->GetValue());
    EXPECT_EQ(c.layout->GetSelectedValue(), ePDLLayout_Booklet);
}

TEST_F(BoundControlsTest, ClickOnACheckBoxReachesTheOtherBoxOfTheField)
{
    const BoundControls c = Bind();
    wxUIActionSimulator simulator;
    const wxRect box = c.duplex->GetScreenRect();
    // The pointer goes 8 pixels in from the box's left edge at half its height, inside its screen
    // rectangle. PumpEvents(300) gives the toolkit time to deliver the simulated click before the
    // record is read.
    simulator.MouseMove(box.GetLeft() + 8, box.GetTop() + box.GetHeight() / 2);
    simulator.MouseClick();
    PumpEvents(300);
    EXPECT_EQ(Record().Duplex.value, 1);
    EXPECT_TRUE(c.duplexToo->GetValue());
}

TEST_F(BoundControlsTest, TypedNumberReachesTheRecordClampedToTheField)
{
    const BoundControls c = Bind();
    // Calling the wxTextCtrl version of ChangeValue sets the text without a text event, so nothing
    // reaches the record until CommitText. 70000 is above 65535, so a 16-bit wrap would give 70000
    // - 65536 = 4464; the test expects the field's maximum instead, shown as 1000.
    c.zoom->GetTextField()->wxTextCtrl::ChangeValue("70000");
    c.zoom->CommitText();
    EXPECT_EQ(Record().Zoom.Get(), sPDLZoom.maximum) << "pulled to the range, never wrapped to 16 bits";
    EXPECT_EQ(c.zoom->GetTextField()->GetValue(), "1000");
    // A Down key press, sent straight to the text field's event handler, is expected to lower the
    // value one step from the maximum and write it to the record.
    wxKeyEvent up(wxEVT_KEY_DOWN);
    up.m_keyCode = WXK_DOWN;
    up.SetEventObject(c.zoom->GetTextField());
    c.zoom->GetTextField()->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(Record().Zoom.Get(), sPDLZoom.maximum - 1);
}

TEST_F(BoundControlsTest, RadioButtonThatLosesTheSelectionSetsNothing)
{
    const BoundControls c = Bind();
    c.landscape->SetValue(true, true);
    EXPECT_EQ(Record().Orientation.value, 1);
    // Portrait is selected without its event; the record still says 1.
    c.portrait->wxRadioButton::SetValue(true);
    ASSERT_FALSE(c.landscape->GetValue());
    // A wxEVT_RADIOBUTTON for landscape is built by hand and processed while landscape is no
    // longer selected, as a button losing the selection would receive it.
    wxCommandEvent lost(wxEVT_RADIOBUTTON, c.landscape->GetId());
    lost.SetEventObject(c.landscape);
    c.landscape->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(Record().Orientation.value, 1) << "the button that is not selected writes nothing";
}

}  // namespace
