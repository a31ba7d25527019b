// The page base: control names, and the group listeners that enable, show
// and repaint windows.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialog-session.h"
#include "finishing-panel.h"
#include "layout-panel.h"
#include "main-dialog.h"
#include "page-base.h"
#include "printer-driver-app.h"

namespace {

TEST(PageBase, ControlNamesJoinPrefixKindAndName)
{
    LayoutPanel layout;
    FinishingPanel finishing;
    Base4Panels base;
    // Names join prefix, kind and name with underscores: LayoutPanel's unit label for CREEP
    // becomes LAYOUT_LBL_CREEPUNIT, and a plain Base4Panels has an empty prefix and no
    // application.
    EXPECT_EQ(layout.MakeUnitLabelName("CREEP"), "LAYOUT_LBL_CREEPUNIT");
    EXPECT_EQ(finishing.MakeControlName("STITCH", Base4Panels::CheckBoxTag()), "FINISHING_CHK_STITCH");
    EXPECT_EQ(base.MakeControlName("X", Base4Panels::SpinTag()), "_SPIN_X") << "the base has no prefix";
    EXPECT_EQ(base.GetApp(), nullptr);
}

// A page attached to the running dialog, with one caption in a sizer.
class FieldStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_ = GetRunningApp();
        ASSERT_NE(app_, nullptr);
        frame_ = new wxFrame(nullptr, wxID_ANY, "page");
        page_ = new Base4Panels;
        page_->Create(frame_);
        // The dialog has no parent, so it is not destroyed with the frame and TearDown deletes it
        // separately.
        dialog_ = new MainDialog(app_, nullptr);
        page_->SetMainDialog(dialog_);
        caption_ = new wxStaticText(page_, wxID_ANY, "caption", wxDefaultPosition, wxDefaultSize, 0,
                                    "LAYOUT_LBL_CREEP");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(caption_);
        page_->SetSizer(sizer);
    }
    void TearDown() override
    {
        // Deleting the frame also destroys the page and its caption; a test may have set frame_ to
        // null already, and deleting null does nothing.
        delete frame_;
        delete dialog_;
    }

    PrinterDriverApp* app_ = nullptr;
    wxFrame* frame_ = nullptr;
    Base4Panels* page_ = nullptr;
    MainDialog* dialog_ = nullptr;
    wxStaticText* caption_ = nullptr;
};

TEST_F(FieldStateTest, ApplyFieldStateDecidesFromTheCode)
{
    struct Row {
        const char* name;
        unsigned code;
        bool enabledBefore, shownBefore;
        bool enabledAfter, shownAfter;
    };
    // Each row sets the caption's state before, applies one code and checks the result: enabling
    // wins over disabling, showing wins over hiding, and a value change alone leaves both states
    // as they were.
    const Row rows[] = {
        {"untouched: shown and enabled", 640, false, false, true, true},
        {"disabled keeps the shown state", FN_DISABLE, true, false, false, false},
        {"disabled and enabled counts as enabled", FN_DISABLE | FN_ENABLE, false, true, true, true},
        {"a choice disabled keeps the caption enabled", FN_CHOICE_DISABLE, false, true, true, true},
        {"hidden and shown counts as shown", FN_HIDE | FN_SHOW, true, false, true, true},
        {"hidden", FN_HIDE, true, true, true, false},
        {"a value change alone changes nothing", FN_VALUE_CHANGED, false, false, false, false},
    };
    for (const Row& row : rows) {
        caption_->Enable(row.enabledBefore);
        caption_->Show(row.shownBefore);
        // Fresh update data for each row, naming only the caption.
        Base4Panels::NeedUIUpdateData data(caption_);
        page_->ApplyFieldState(&data, row.code, 0);
        EXPECT_EQ(caption_->IsEnabled(), row.enabledAfter) << row.name;
        EXPECT_EQ(caption_->IsShown(), row.shownAfter) << row.name;
    }
}

// Hides its windows whatever was notified.
class AlwaysHide : public Base4Panels::UIFunctor {
public:
    UIFunctor* Clone() const override { return new AlwaysHide; }
    unsigned Evaluate(const PDCoreData&, const PDInstallableOptions&, PrinterDriverApp&, unsigned) override
    {
        return FN_HIDE;
    }
};

TEST_F(FieldStateTest, RegisteredListenersFollowTheDispatch)
{
    // The application is shared with other tests, so counts are compared with the listeners
    // already registered.
    const size_t before = app_->GroupListeners().size();
    PDCoreData& record = app_->GetCoreData();
    page_->FollowFieldStateWith({PDFieldId(record.Staple)}, caption_, nullptr);
    EXPECT_EQ(app_->GroupListeners().size(), before) << "no functor, no listener";

    caption_->Disable();
    page_->FollowFieldState({PDFieldId(record.Staple)}, caption_);
    // An empty dispatch still calls every listener, so the caption's state is decided even though
    // no field changed.
    app_->DispatchFeatureChanges({});
    EXPECT_TRUE(caption_->IsEnabled()) << "untouched fields count as enabled";

    page_->FollowFieldStateWith({PDFieldId(record.Punch)}, caption_, new AlwaysHide);
    app_->DispatchFeatureChanges({});
    EXPECT_FALSE(caption_->IsShown());
    // Two listeners now exist: the one from FollowFieldState and the one holding AlwaysHide.
    EXPECT_EQ(app_->GroupListeners().size(), before + 2);

    delete frame_;
    // Nulling frame_ stops TearDown from deleting the frame a second time.
    frame_ = nullptr;
    EXPECT_EQ(app_->GroupListeners().size(), before) << "the page's listeners end with it";
}

}  // namespace
