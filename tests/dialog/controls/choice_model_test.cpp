// The choice's items without a window: values found by value and key, values
// taken out and put back at their place in value order, the selection kept
// on its value, and the disallowed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice-model.h"

namespace {

// Items "v0".."v5" standing for the values 0..5.
void Fill(ChoiceModel& model, unsigned count = 6)
{
    // Item v holds value v and key "k" followed by v, so values and indices agree until something
    // is hidden.
    for (unsigned v = 0; v < count; ++v)
        model.Append(wxString::Format("v%u", v), new PDVChoiceContainer(v, ("k" + std::to_string(v)).c_str()));
}

// Joins the values of the listed items in list order, for example "01245" after hiding 3;
// single-digit values keep the text unambiguous.
std::string Values(const ChoiceModel& model)
{
    std::string text;
    for (int i = 0; i < model.Count(); ++i)
        text += std::to_string(model.ContainerAt(i)->value);
    return text;
}

struct HideShowCase {
    const char* name;
    // Showing is encoded as -(value + 1) so that value 0 can be shown too: -1 shows 0 and -4 shows
    // 3.
    std::vector<int> steps;   // value to hide, or -(value + 1) to show
    const char* values;       // the values of the items afterwards
};

class ChoiceHideShow : public ::testing::TestWithParam<HideShowCase> {};

TEST_P(ChoiceHideShow, ShownValueComesBackInValueOrder)
{
    ChoiceModel model;
    Fill(model);
    // Hide and Show return a non-negative index on success, so each step must act on a value that
    // is currently shown or hidden as the step expects.
    for (int step : GetParam().steps) {
        if (step >= 0)
            EXPECT_GE(model.Hide(static_cast<unsigned>(step), -1), 0);
        else
            EXPECT_GE(model.Show(static_cast<unsigned>(-step - 1)), 0);
    }
    EXPECT_EQ(Values(model), GetParam().values);
}

// In ShowBetweenHiddenNeighbours, 2, 3 and 4 are hidden and then 3 is shown again. It lands
// between 1 and 5, which gives "0135". The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceHideShow,
    ::testing::Values(HideShowCase{"HideOne", {3}, "01245"},
                      HideShowCase{"HideAndShow", {3, -4}, "012345"},
                      HideShowCase{"ShowBetweenHiddenNeighbours", {2, 3, 4, -4}, "0135"},
                      HideShowCase{"ShowInAnyOrder", {1, 4, 2, -5, -2, -3}, "012345"},
                      HideShowCase{"ShowFirstAndLast", {0, 5, -6, -1}, "012345"}),
    [](const ::testing::TestParamInfo<HideShowCase>& info) { return std::string(info.param.name); });

TEST(ChoiceModel, HidingTheSelectedValueLeavesNoSelection)
{
    ChoiceModel model;
    Fill(model);
    model.SetSelection(2);
    // Hide returns the index the item had, here 2, and the selection is cleared rather than moved
    // to a neighbour.
    EXPECT_EQ(model.Hide(2, -1), 2);
    EXPECT_EQ(model.GetSelection(), -1);
    EXPECT_EQ(model.SelectedValue(), -1);
}

TEST(ChoiceModel, HidingAndShowingOtherValuesKeepsTheSelectedValue)
{
    ChoiceModel model;
    Fill(model);
    model.SetSelection(4);
    model.Hide(1, -1);
    EXPECT_EQ(model.SelectedValue(), 4);
    // The selection follows its value: value 4 sits at index 3 while 1 is hidden and returns to
    // index 4 once 1 is shown again.
    EXPECT_EQ(model.GetSelection(), 3);
    model.Show(1);
    EXPECT_EQ(model.SelectedValue(), 4);
    EXPECT_EQ(model.GetSelection(), 4);
}

TEST(ChoiceModel, HideOnlyTakesTheItemOfItsValue)
{
    ChoiceModel model;
    Fill(model);
    // The second argument is the index the value is expected at, and -1 accepts any index.
    EXPECT_EQ(model.Hide(3, 1), -1) << "item 1 holds another value";
    EXPECT_EQ(model.Hide(9, -1), -1) << "no item holds the value";
    EXPECT_EQ(model.Show(3), -1) << "not hidden";
    EXPECT_EQ(model.Count(), 6);
}

TEST(ChoiceModel, FindsValuesAndKeysWhereverTheyAre)
{
    ChoiceModel model;
    model.Append("c", new PDVChoiceContainer(7, "C"));
    model.Append("a", new PDVChoiceContainer(0, "A"));
    // An item without a container does not disturb the lookups by value or key, and a null key
    // matches nothing.
    model.Append("none", nullptr);
    EXPECT_EQ(model.FindItemByValue(7), 0);
    EXPECT_EQ(model.FindItemByValue(0), 1) << "value 0 is not at index 0";
    EXPECT_EQ(model.FindItemByValue(5), -1);
    EXPECT_EQ(model.FindItemByKey("A"), 1);
    EXPECT_EQ(model.FindItemByKey(nullptr), -1);
    model.Hide(7, -1);
    EXPECT_EQ(model.FindItemByValue(7), -1) << "a hidden value is not found";
}

TEST(ChoiceModel, DisallowedValuesAreRecordedOnce)
{
    ChoiceModel model;
    Fill(model);
    // Disallow returns true only when it adds the value, so a second call for 2 returns false.
    EXPECT_TRUE(model.Disallow(2));
    EXPECT_FALSE(model.Disallow(2));
    EXPECT_TRUE(model.IsDisallowed(2));
    EXPECT_FALSE(model.Allow(3)) << "not disallowed";
    model.Hide(2, -1);
    // A disallowed value cannot be allowed while it is hidden; Allow succeeds once the value is
    // shown again.
    EXPECT_FALSE(model.Allow(2)) << "a hidden value stays disallowed";
    model.Show(2);
    EXPECT_TRUE(model.Allow(2));
    model.Disallow(1);
    model.Disallow(4);
    // AllowAll empties the disallowed set in one call.
    model.AllowAll();
    EXPECT_TRUE(model.Disallowed().empty());
}

TEST(ChoiceModel, HiddenTextsCanChangeWhileHidden)
{
    ChoiceModel model;
    Fill(model);
    model.Hide(3, -1);
    // The text of a hidden item can be changed, and the new text is the one shown when the item
    // comes back.
    EXPECT_TRUE(model.SetHiddenText(3, "drei"));
    model.Show(3);
    EXPECT_EQ(model.TextAt(model.FindItemByValue(3)), "drei");
}

}  // namespace
