// The check box's clickable label, the radio group's codes, the combo box's
// last pick, the text field's lengths and colour, the slider, the radio
// panel, the tools strip and the bitmap button's pushed look and caption.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include "bitmap-button.h"
#include "check-box.h"
#include "combo-box.h"
#include "controls-fixture.h"
#include "slider.h"
#include "text-ctrl.h"
#include "tools-scroller.h"

namespace {

using SmallControlsTest = ControlsTest;

// Delivers a mouse event straight to the window's handler chain, with no real pointer. The id and
// event object let handlers tell which window it came from.
void SendMouse(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// The label is bound to the box, so clicks on the label toggle the feature through the box.
TEST_F(SmallControlsTest, DoubleClickOnTheLabelTogglesOncePerClick)
{
    auto* label = Label("Duplex");
    auto* box = Add<PDVCheckBox>("");
    box->BindFeature(&Record().Duplex, &sPDLDuplex, app_, label);
    ShowFrame();
    EventRecorder recorder;
    box->ConnectEvent(wxEVT_CHECKBOX, AsControlHandler(&EventRecorder::Any), nullptr, &recorder);

    SendMouse(label, wxEVT_LEFT_DOWN);
    SendMouse(label, wxEVT_LEFT_UP);
    EXPECT_EQ(Record().Duplex.value, 1) << "the first click reaches the feature";
    // The second click is sent in the order the toolkit reports a double click: press,
    // double-click, release.
    SendMouse(label, wxEVT_LEFT_DOWN);
    SendMouse(label, wxEVT_LEFT_DCLICK);
    SendMouse(label, wxEVT_LEFT_UP);
    EXPECT_EQ(Record().Duplex.value, 0) << "the second click toggles once, its button-up not again";
    EXPECT_FALSE(box->GetValue());
    // Two clicks give exactly two checkbox events, so the double-click sequence toggles only once.
    EXPECT_EQ(recorder.heard.size(), 2u);
}

TEST_F(SmallControlsTest, CheckBoxFollowsTheAvailabilityOfEitherChoice)
{
    auto* label = Label("Duplex");
    auto* box = Add<PDVCheckBox>("");
    box->BindFeature(&Record().Duplex, &sPDLDuplex, app_, label);
    // Disabling choice 1 disables the box and its label.
    box->OnFeatureChange<tCDDuplex>(nullptr, FN_CHOICE_DISABLE, 1);
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_FALSE(label->IsEnabled());
    box->OnFeatureChange<tCDDuplex>(nullptr, FN_CHOICE_ENABLE, 1);
    EXPECT_TRUE(box->IsEnabled());
    // 7 is neither 0 nor 1. It reaches the box through FN_VALUE_CHANGED with a data object naming
    // the field.
    Record().Duplex.value = 7;
    PDVCheckBox::Data4OnFeatureChangeEx<tCDDuplex> data(&Record().Duplex, app_, &sPDLDuplex);
    box->OnFeatureChange<tCDDuplex>(&data, FN_VALUE_CHANGED, 0);
    EXPECT_FALSE(box->GetValue()) << "a value other than 0 and 1 shows unchecked";
}

TEST_F(SmallControlsTest, RadioGroupHidesOneChoiceOrTheWholeFeature)
{
    auto* label = Label("Orientation");
    auto* portrait = Add<PDVRadioButton>("portrait", wxRB_GROUP);
    auto* landscape = Add<PDVRadioButton>("landscape");
    // Each button is bound to one choice index of the same field (0 and 1) and shares the label.
    portrait->BindFeature(&Record().Orientation, &sPDLOrientation, 0, app_, label);
    landscape->BindFeature(&Record().Orientation, &sPDLOrientation, 1, app_, label);
    ShowFrame();
    DispatchField(Record().Orientation);
    // FN_CHOICE_HIDE with 1 hides only the button bound to choice 1.
    for (auto* button : {portrait, landscape})
        button->OnFeatureChange<tCDOrientation>(nullptr, FN_CHOICE_HIDE, 1);
    EXPECT_TRUE(portrait->IsShown());
    EXPECT_FALSE(landscape->IsShown());
    // FN_HIDE hides the whole feature: every button and the shared label.
    for (auto* button : {portrait, landscape})
        button->OnFeatureChange<tCDOrientation>(nullptr, FN_HIDE, 0);
    EXPECT_FALSE(portrait->IsShown());
    EXPECT_FALSE(label->IsShown());
}

TEST_F(SmallControlsTest, ComboBoxRemembersOnlyTheUsersPick)
{
    auto* combo = Add<PDVComboBox>();
    combo->AppendItem("one", new PDVChoiceContainer(0, "k1", "help one"));
    combo->AppendItem("two", new PDVChoiceContainer(1, "k2"));
    EXPECT_EQ(combo->GetLastSelection(), -1);
    // Setting the selection with false leaves the last pick at -1; only a processed wxEVT_COMBOBOX
    // records it.
    combo->SetSelection(1, false);
    EXPECT_EQ(combo->GetLastSelection(), -1);
    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
    picked.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(combo->GetLastSelection(), 1);
    // Each item carries a container with its index, key and optional help; lookups by key or index
    // go through these containers.
    EXPECT_EQ(combo->FindItemByKey("k2"), 1);
    EXPECT_EQ(combo->GetItemHelp(0), "help one");
    // SetStringValue selects by key, here "k1" at index 0.
    combo->SetStringValue("k1", false);
    EXPECT_EQ(combo->GetSelection(), 0);
}

TEST_F(SmallControlsTest, TextFieldRefusesTextsOutsideItsLengthsAndMarksShortOnes)
{
    auto* label = Label("Name");
    auto* text = Add<PDVTextCtrl>();
    text->SetLabelWindow(label);
    text->SetMaxLength(4);
    EventRecorder recorder;
    text->ConnectEvent(wxEVT_TEXT, AsControlHandler(&EventRecorder::Any), nullptr, &recorder);
    // "12345" has 5 characters against a maximum of 4, so it is refused and the field stays empty.
    EXPECT_FALSE(text->ChangeValue("12345", true));
    EXPECT_EQ(text->GetValue(), "");
    EXPECT_TRUE(text->ChangeValue("1234", true));
    // Setting the text it already holds returns false. The recorder hears only the one accepted
    // change.
    EXPECT_FALSE(text->ChangeValue("1234", true)) << "the same text";
    EXPECT_EQ(recorder.heard.size(), 1u);

    text->SetMinLength(1);
    // The base-class ChangeValue skips the length checks. Show(true) follows it because the
    // marking is expected to be applied there.
    text->wxTextCtrl::ChangeValue("");
    text->Show(true);
    // The empty text is below the minimum of 1, so the background turns pure red and the length is
    // invalid; "ab" clears the red.
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_FALSE(text->IsLengthValid());
    text->wxTextCtrl::ChangeValue("ab");
    text->Show(true);
    EXPECT_NE(text->GetBackgroundColour(), wxColour(255, 0, 0));
    // Disabling the field also disables its label window.
    text->Enable(false);
    EXPECT_FALSE(label->IsEnabled());
}

TEST_F(SmallControlsTest, SliderRunsOverTheChoicesAndAnnouncesOnce)
{
    auto* slider = Add<PDVSlider>(0, 0, 100);
    // The range runs over the feature's choices: 0 to count - 1, starting at the default choice,
    // with line and page steps of one choice.
    slider->SetFeature(sPDLLayout.count, &sPDLLayout);
    EXPECT_EQ(slider->GetMin(), 0);
    EXPECT_EQ(slider->GetMax(), static_cast<int>(sPDLLayout.count) - 1);
    EXPECT_EQ(slider->GetValue(), sPDLLayout.defaultChoice);
    EXPECT_EQ(slider->GetLineSize(), 1);
    EXPECT_EQ(slider->GetPageSize(), 1);
    int events = 0;
    int position = -1;
    slider->wxEvtHandler::Bind(wxEVT_SCROLL_CHANGED, [&](wxScrollEvent& event) {
        ++events;
        position = event.GetPosition();
    });
    // SetValue with true sends one scroll-changed event; with false, below, none.
    slider->SetValue(2, true);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(position, 0);
    slider->SetValue(3, false);
    EXPECT_EQ(events, 1);
}

TEST_F(SmallControlsTest, RadioPanelFindsItsButtonsAloneInNestedSizers)
{
    auto* panel = new PDVRadioPanel;
    panel->Create(frame_, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The button placed directly in the panel's sizer counts as contained.
    auto* direct = new PDVRadioButton(panel, wxID_ANY, "direct", wxRB_GROUP);
    auto* alone = new PDVRadioButton(panel, wxID_ANY, "alone");
    auto* paired = new PDVRadioButton(panel, wxID_ANY, "paired");
    // A button alone in a nested sizer counts as well. One sharing its nested sizer with a label
    // does not.
    auto* one = new wxBoxSizer(wxHORIZONTAL);
    one->Add(alone);
    auto* two = new wxBoxSizer(wxHORIZONTAL);
    two->Add(paired);
    two->Add(new wxStaticText(panel, wxID_ANY, "x"));
    sizer->Add(direct);
    sizer->Add(one);
    sizer->Add(two);
    panel->SetSizer(sizer);
    EXPECT_TRUE(panel->ContainsRadioButton(direct));
    EXPECT_TRUE(panel->ContainsRadioButton(alone));
    EXPECT_FALSE(panel->ContainsRadioButton(paired));

    auto* bare = new PDVRadioPanel;
    bare->Create(frame_, wxID_ANY);
    EventRecorder recorder;
    // The bare panel has no sizer. Per the inline note, nothing is connected and the data object
    // is deleted.
    bare->ConnectControlHandler(AsControlHandler(&EventRecorder::Any), new PDVSlider::Data4OnUpdateUnitLabelToFeature(
                                                                           app_, &sPDLLayout),
                                &recorder);   // no sizer: nothing connected, the data deleted
    // Handlers are connected only to contained buttons: the direct button gets one, the paired
    // button none.
    panel->ConnectControlHandler(AsControlHandler(&EventRecorder::Any), nullptr, &recorder);
    EXPECT_EQ(direct->CountConnections(wxEVT_RADIOBUTTON), 1u);
    EXPECT_EQ(paired->CountConnections(wxEVT_RADIOBUTTON), 0u);
}

TEST_F(SmallControlsTest, ToolsStripScrollsOneUnitPerWheelTurnAndKeepsTheWheel)
{
    auto* strip = new PDVToolsScroller;
    strip->Create(frame_, wxID_ANY, wxDefaultPosition, wxSize(100, 40), wxHSCROLL);
    sizer_->Add(strip);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Ten 50-pixel children in a 100-pixel strip with a scroll rate of 50 pixels per unit.
    for (int i = 0; i < 10; ++i)
        row->Add(new wxPanel(strip, wxID_ANY, wxDefaultPosition, wxSize(50, 30)));
    strip->SetSizer(row);
    strip->SetScrollRate(50, 0);
    strip->FitInside();
    ShowFrame();
    bool parentHeard = false;
    frame_->wxEvtHandler::Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { parentHeard = true; });
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // -120 over a delta of 120 is one notch down. It moves the view start by one unit, 50 pixels.
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(strip);
    strip->GetEventHandler()->ProcessEvent(wheel);
    int x = 0, y = 0;
    strip->GetViewStart(&x, &y);
    EXPECT_EQ(x, 1);
    // The frame's wheel handler never runs, so the strip keeps the event instead of passing it up.
    EXPECT_FALSE(parentHeard);
    EXPECT_EQ(strip->GetMinSize(), wxSize(30, 30));
}

TEST_F(SmallControlsTest, ToolsStripWheelMovesByWholeChildrenAndStopsAtTheLast)
{
    auto* strip = new PDVToolsScroller;
    strip->Create(frame_, wxID_ANY, wxDefaultPosition, wxSize(100, 40), wxHSCROLL);
    // Outside the frame's sizer: it keeps its width of 100.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Children of different widths: left edges 0, 40, 110, 140, 200; 260 in all.
    std::vector<wxButton*> children;
    for (int width : {40, 70, 30, 60, 60}) {
        children.push_back(new wxButton(strip, wxID_ANY, "", wxDefaultPosition, wxSize(width, 30)));
        children.back()->SetMinSize(wxSize(width, 30));
        row->Add(children.back());
    }
    strip->SetSizer(row);
    // A rate of 1 makes view-start units equal pixels. The last view start is 260 - 100 = 160.
    strip->SetScrollRate(1, 0);
    strip->FitInside();
    ShowFrame();
    ASSERT_EQ(strip->GetClientSize().x, 100);
    ASSERT_EQ(strip->GetLastViewStartPixel(), 160);
    auto turn = [strip](int rotation) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(wheel);
        return strip->GetViewStartPixel();
    };
    // Down: the next child's left edge, then the last child at the right edge.
    EXPECT_EQ(turn(-120), 40);
    EXPECT_EQ(turn(-120), 110);
    EXPECT_EQ(turn(-120), 140);
    EXPECT_EQ(turn(-120), 160);
    EXPECT_EQ(turn(-120), 160);
    // Up: the child cut at the left edge shows whole.
    EXPECT_EQ(turn(120), 140);
    EXPECT_EQ(turn(120), 110);

    // A child given the focus by a mouse press stays where it is: the owner
    // shows it whole after the click.
    strip->Scroll(0, 0);
    wxUIActionSimulator mouse;
    // With the view at 0, children[1] spans 40 to 110 and is cut at the strip's right edge at 100.
    mouse.MouseMove(children[1]->ClientToScreen(wxPoint(10, 10)));
    PumpEvents(50);
    mouse.MouseDown();
    PumpEvents(100);
    EXPECT_EQ(strip->GetViewStartPixel(), 0) << "a press's focus does not scroll";
    mouse.MouseUp();
    PumpEvents(100);
    EXPECT_EQ(strip->GetViewStartPixel(), 0);
    strip->ScrollChildIntoView(children[2]);
    // children[2] spans 110 to 140; putting its right edge at 100 needs 140 - 100 = 40.
    EXPECT_EQ(strip->GetViewStartPixel(), 40) << "its right edge at the strip's";
    strip->ScrollChildIntoView(children[0]);
    EXPECT_EQ(strip->GetViewStartPixel(), 0) << "its left edge at the strip's";
    // Focus the keyboard moves (Tab) shows the child whole at once.
    children[2]->SetFocus();
    PumpEvents(100);
    EXPECT_EQ(strip->GetViewStartPixel(), 40) << "a hidden child reached by the keyboard shows whole";
}

// Clears a 16x16 bitmap with the colour's brush. The bitmap is deselected from the DC before it is
// returned.
wxBitmap Filled(const wxColour& colour)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

TEST_F(SmallControlsTest, BitmapButtonComesBackFromItsPushedLook)
{
    const wxBitmap label = Filled(*wxBLUE);
    const wxBitmap selected = Filled(*wxRED);
    const wxBitmap focus = Filled(*wxGREEN);
    auto* button = new PDVBitmapButton;
    button->Create(frame_, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxBU_TOP);
    button->SetBitmapPressed(selected);
    button->SetBitmapFocus(focus);
    EXPECT_EQ(button->GetLabelAreaSize(), wxSize(0, 0)) << "no text set through SetLabel";
    // While down, the label and focus pictures are replaced by the pressed picture.
    button->SetDown();
    EXPECT_TRUE(button->GetBitmapLabel().IsSameAs(selected));
    EXPECT_TRUE(button->GetBitmapFocus().IsSameAs(selected));
    // A second SetDown must not overwrite the saved originals; SetUp restores the blue label and
    // green focus pictures.
    button->SetDown();
    button->SetUp();
    EXPECT_TRUE(button->GetBitmapLabel().IsSameAs(label));
    EXPECT_TRUE(button->GetBitmapFocus().IsSameAs(focus));
    EXPECT_TRUE(button->GetBitmapPressed().IsSameAs(selected)) << "the selected picture is never changed";
    EXPECT_FALSE(button->IsDown());

    auto* plain = new PDVBitmapButton;
    plain->Create(frame_, wxID_ANY, label);
    // Without a pressed picture, SetDown leaves the label picture in place.
    plain->SetDown();
    EXPECT_TRUE(plain->GetBitmapLabel().IsSameAs(label)) << "without a selected picture the label picture shows";

    button->SetLabel("Paper");
    EXPECT_EQ(button->GetTextPlacement(), 3) << "wxBU_TOP: the text below the picture";
    EXPECT_GT(button->GetLabelAreaSize().y, 10);
    // Switching the style flag to wxBU_LEFT changes the placement the button reports.
    button->SetWindowStyleFlag((button->GetWindowStyleFlag() & ~wxBU_TOP) | wxBU_LEFT);
    EXPECT_EQ(button->GetTextPlacement(), 1);
    button->SetBadge(wxALIGN_RIGHT | wxALIGN_BOTTOM, "A4");
    EXPECT_EQ(button->GetBadgeText(), "A4");
}

TEST_F(SmallControlsTest, ACaptionGivenBeforeThePictureTakesItsPlaceWhenTheFaceArrives)
{
    // As the quick-print buttons: no picture in the resource, the caption
    // first, the drawn face later.
    auto* button = new PDVBitmapButton;
    // No picture at creation, and the caption comes before the face, as the inline note describes.
    button->Create(frame_, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW | wxBU_BOTTOM);
    sizer_->Add(button);
    button->SetLabel("Print Duplex");
    EXPECT_EQ(button->GetToolTipText(), "Print Duplex") << "the tip repeats the caption";
    wxBitmap face(120, 80);
    {
        wxMemoryDC dc(face);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    button->SetFace(face);
    ShowFrame();
    int textWidth = 0, textHeight = 0;
    button->GetTextExtent("Print Duplex", &textWidth, &textHeight);
    // The face has changed the content, so the cached best size is dropped before it is read.
    button->InvalidateBestSize();
    const wxSize best = button->GetBestSize();
    // The caption stands above the picture, not beside it.
    EXPECT_GE(best.y, 80 + textHeight) << best.x << " x " << best.y;
    EXPECT_LT(best.x, 120 + textWidth) << best.x << " x " << best.y;
}

}  // namespace
