// The spin control's own arrows held down with the real pointer: the first
// step at the press, repeats after the toolkit's delays, and the hold's end
// at the release, when the pointer leaves, when the control is disabled and
// at the end of the range. The delays are set very long in the toolkit's
// settings where a test fires the repeats itself, so that no timer runs
// between its steps.
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>

#include "controls-fixture.h"
#include "spin-ctrl.h"

namespace {

// Sets the toolkit's delays of a held arrow for one test.
class ToolkitDelays {
public:
    ToolkitDelays(int initialMs, int repeatMs)
    {
        g_object_get(gtk_settings_get_default(), "gtk-timeout-initial", &initial_, "gtk-timeout-repeat", &repeat_,
                     nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-timeout-initial", initialMs, "gtk-timeout-repeat", repeatMs,
                     nullptr);
    }
    ~ToolkitDelays()
    {
        g_object_set(gtk_settings_get_default(), "gtk-timeout-initial", initial_, "gtk-timeout-repeat", repeat_,
                     nullptr);
    }

private:
    gint initial_ = 0;
    gint repeat_ = 0;
};

// Long enough that no repeat comes due while a test runs.
constexpr int kNeverMs = 3600 * 1000;

// Lets the toolkit run until done() holds or timeoutMs passed; done()'s
// last answer.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    for (wxStopWatch clock; clock.Time() < timeoutMs;) {
        if (done())
            return true;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

class HeldArrowTest : public ControlsTest {
protected:
    void TearDown() override
    {
        pointer_.MouseUp();
        PumpEvents(50);
        ControlsTest::TearDown();
    }
    // A whole-number spin control on the shown frame that counts its
    // update events.
    PDVSpinCtrl* Spin(int32_t minimum, int32_t maximum, int32_t value)
    {
        auto* spin = Add<PDVSpinCtrl>();
        spin->SetRange(minimum, maximum);
        spin->SetValue(value);
        spin->wxEvtHandler::Bind(wxEVT_SPINCTRL, [this](wxCommandEvent& event) {
            ++updates_;
            event.Skip();
        });
        ShowFrame();
        arrows_ = dynamic_cast<PDVSpinCtrlButton*>(spin->GetButton());
        return spin;
    }
    // Presses the upper (up) or lower arrow and waits for its first step.
    void Press(bool up)
    {
        ASSERT_NE(arrows_, nullptr);
        const wxRect r = arrows_->GetScreenRect();
        pointer_.MouseMove(r.x + r.width / 2, up ? r.y + r.height / 4 : r.y + r.height * 3 / 4);
        PumpEvents(50);
        const int before = updates_;
        pointer_.MouseDown();
        ASSERT_TRUE(PumpUntil([&] { return updates_ > before; })) << "the press took no step";
    }
    void Release()
    {
        pointer_.MouseUp();
        EXPECT_TRUE(PumpUntil([&] { return !arrows_->IsRepeating(); })) << "the release did not end the hold";
    }

    wxUIActionSimulator pointer_;
    PDVSpinCtrlButton* arrows_ = nullptr;
    int updates_ = 0;
};

TEST_F(HeldArrowTest, RepeatsAfterTheToolkitsDelaysUntilReleased)
{
    ToolkitDelays delays(kNeverMs, kNeverMs / 2);
    PDVSpinCtrl* spin = Spin(1, 9999, 1);
    Press(true);
    EXPECT_EQ(spin->GetValue(), 2);
    EXPECT_EQ(updates_, 1);
    ASSERT_TRUE(arrows_->IsRepeating());
    EXPECT_EQ(arrows_->GetRepeatDelay(), kNeverMs) << "the first repeat waits the initial delay";
    arrows_->Repeat();
    EXPECT_EQ(spin->GetValue(), 3);
    EXPECT_EQ(arrows_->GetRepeatDelay(), kNeverMs / 2) << "then the repeat interval";
    for (int i = 0; i < 4; ++i)
        arrows_->Repeat();
    EXPECT_EQ(spin->GetValue(), 7);
    EXPECT_EQ(spin->GetTextField()->GetValue(), "7");
    EXPECT_EQ(updates_, 6) << "every step announced";
    Release();
    arrows_->Repeat();
    EXPECT_EQ(spin->GetValue(), 7) << "nothing after the release";

    // The lower arrow runs down.
    Press(false);
    arrows_->Repeat();
    EXPECT_EQ(spin->GetValue(), 5);
    Release();
}

TEST_F(HeldArrowTest, HoldEndsWhenThePointerLeavesOrTheControlIsDisabled)
{
    ToolkitDelays delays(kNeverMs, kNeverMs);
    struct Case {
        const char* name;
        std::function<void(PDVSpinCtrl*)> end;
    };
    const Case cases[] = {
        {"pointer leaves",
         [this](PDVSpinCtrl*) {
             const wxRect r = arrows_->GetScreenRect();
             pointer_.MouseMove(r.GetRight() + 40, r.GetBottom() + 40);
             PumpUntil([&] { return !arrows_->IsRepeating(); }, 5000);
         }},
        {"control disabled", [](PDVSpinCtrl* spin) { spin->Enable(false); }},
    };
    PDVSpinCtrl* spin = Spin(1, 9999, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin->Enable(true);
        Press(true);
        arrows_->Repeat();
        const int32_t held = spin->GetValue();
        c.end(spin);
        arrows_->Repeat();
        EXPECT_EQ(spin->GetValue(), held);
        EXPECT_FALSE(arrows_->IsRepeating());
        pointer_.MouseUp();
        PumpEvents(50);
    }
}

TEST_F(HeldArrowTest, HoldEndsAtTheEndOfTheRange)
{
    ToolkitDelays delays(kNeverMs, kNeverMs);
    PDVSpinCtrl* spin = Spin(0, 10, 8);
    Press(true);
    EXPECT_EQ(spin->GetValue(), 9);
    arrows_->Repeat();
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_FALSE(arrows_->IsRepeating()) << "nothing more to repeat at the maximum";
    arrows_->Repeat();
    EXPECT_EQ(updates_, 2);
    Release();

    spin->SetValue(1);
    Press(false);
    EXPECT_EQ(spin->GetValue(), 0);
    EXPECT_FALSE(arrows_->IsRepeating()) << "the press reached the minimum";
    Release();
}

TEST_F(HeldArrowTest, HeldArrowStepsOnItsOwn)
{
    // The toolkit's own delays and the real timer: a generous bound on
    // how long the repeats may take, none on how fast they come.
    PDVSpinCtrl* spin = Spin(1, 9999, 1);
    Press(true);
    EXPECT_TRUE(PumpUntil([&] { return spin->GetValue() >= 7; })) << "at " << spin->GetValue();
    Release();
    const int32_t released = spin->GetValue();
    PumpEvents(300);
    EXPECT_EQ(spin->GetValue(), released) << "no step after the release";
}

}  // namespace
