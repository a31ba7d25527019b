// The choice on a real window: refills that send nothing, disallowed values
// refused, values hidden and shown in step with the toolkit's items, the
// weight choice's listener, long lists, and the paper choices.
#include <gtk/gtk.h>

#include <cstring>

#include "choice.h"
#include "controls-fixture.h"
#include "app-config.h"
#include "paper-size-choice.h"
#include "paper.h"
#include "test-papers.h"

namespace {

using ChoiceTest = ControlsTest;

// The toolkit's items and the model's agree.
void ExpectInStep(const PDVChoice& choice)
{
    // The count is asserted first so the loop never indexes past either list; the ASSERT ends only
    // this helper, not the calling test.
    ASSERT_EQ(static_cast<int>(choice.GetCount()), choice.Model().Count());
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        EXPECT_EQ(choice.GetString(i), choice.Model().TextAt(static_cast<int>(i))) << "item " << i;
    EXPECT_EQ(choice.GetSelection(), choice.Model().GetSelection());
}

// SetFeature refills the list. The test expects no wxEVT_CHOICE, the event handler left enabled as
// it was found, the new value selected, and the record untouched.
TEST_F(ChoiceTest, RefillSendsNoEventAndKeepsTheEventHandlingAsItWas)
{
    auto* choice = Add<PDVChoice>();
    choice->BindFeature(&Record().Layout, &sPDLLayout, app_, nullptr);
    EventRecorder recorder;
    choice->ConnectEvent(wxEVT_CHOICE, AsControlHandler(&EventRecorder::Any), nullptr, &recorder);
    choice->SetFeature(&sPDLLayout, app_, ePDLLayout_Booklet);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_TRUE(choice->GetEvtHandlerEnabled());
    EXPECT_EQ(choice->GetSelectedValue(), ePDLLayout_Booklet);
    EXPECT_EQ(Record().Layout.value, ePDLLayout_None) << "the record is not written by a refill";

    choice->SetEvtHandlerEnabled(false);
    // Here the handler starts disabled and ePDLLayout_Count is passed as the value. The
    // expectations are that it stays disabled and that sPDLLayout.defaultChoice gets selected.
    choice->SetFeature(&sPDLLayout, app_, ePDLLayout_Count);
    EXPECT_FALSE(choice->GetEvtHandlerEnabled()) << "off before, off after";
    EXPECT_EQ(choice->GetSelectedValue(), sPDLLayout.defaultChoice) << "no choice: the default";
    choice->SetEvtHandlerEnabled(true);
    ExpectInStep(*choice);
}

// With a null application the choice is given no items at all.
TEST_F(ChoiceTest, WithoutApplicationTheListStaysEmpty)
{
    auto* choice = Add<PDVChoice>();
    choice->SetFeature(&sPDLLayout, nullptr, 1);
    EXPECT_EQ(choice->GetCount(), 0u);
}

TEST_F(ChoiceTest, PickingADisallowedValueRevertsAndSetsNothing)
{
    auto* choice = Add<PDVChoice>();
    choice->BindFeature(&Record().Layout, &sPDLLayout, app_, nullptr);
    // FN_CHOICE_DISABLE with Booklet marks that value disallowed but leaves its item findable, so
    // it can still be selected with an event. The choice then returns to the record's None and
    // writes nothing.
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_CHOICE_DISABLE, ePDLLayout_Booklet);
    EXPECT_TRUE(choice->IsValueDisallowed(ePDLLayout_Booklet));
    choice->SetSelection(choice->FindItemByValue(ePDLLayout_Booklet), true);
    EXPECT_EQ(Record().Layout.value, ePDLLayout_None);
    EXPECT_EQ(choice->GetSelectedValue(), ePDLLayout_None) << "back to the record's value";

    // FN_CHOICE_ENABLE lifts the mark, and the same pick now reaches the record.
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_CHOICE_ENABLE, ePDLLayout_Booklet);
    choice->SetSelection(choice->FindItemByValue(ePDLLayout_Booklet), true);
    EXPECT_EQ(Record().Layout.value, ePDLLayout_Booklet);
}

TEST_F(ChoiceTest, HiddenValuesLeaveAndComeBackInValueOrder)
{
    auto* choice = Add<PDVChoice>();
    choice->BindFeature(&Record().Layout, &sPDLLayout, app_, nullptr);
    // Value 3 is selected without an event before hiding values 1 and 2. The selection then
    // follows the value as its index moves from 3 to 1.
    choice->SetSelection(choice->FindItemByValue(3), false);
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_CHOICE_HIDE, 1);
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_CHOICE_HIDE, 2);
    EXPECT_EQ(choice->FindItemByValue(2), -1);
    EXPECT_EQ(choice->GetSelectedValue(), 3);
    ExpectInStep(*choice);
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_CHOICE_SHOW, 2);
    EXPECT_EQ(choice->FindItemByValue(2), 1) << "between 0 and 3";
    // FN_SHOW brings back every hidden value: the loop expects item v to hold value v for each
    // value of the feature, so nothing is missing or out of order.
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_SHOW, 0);
    for (unsigned v = 0; v < sPDLLayout.count; ++v)
        EXPECT_EQ(choice->GetItemValue(static_cast<int>(v)), v);
    EXPECT_EQ(choice->GetSelectedValue(), 3);
    ExpectInStep(*choice);
}

// SetReadOnly(true, false) disables both the choice and its label. A later FN_ENABLE from the
// rules must not undo that, while FN_CHOICE_HIDE still takes effect.
TEST_F(ChoiceTest, ReadOnlyChoiceIgnoresTheRulesEnablingButNotHiding)
{
    auto* label = Label("Layout");
    auto* choice = Add<PDVChoice>();
    choice->BindFeature(&Record().Layout, &sPDLLayout, app_, label);
    choice->SetReadOnly(true, false);
    EXPECT_FALSE(choice->IsEnabled());
    EXPECT_FALSE(label->IsEnabled()) << "the label follows";
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_ENABLE, 0);
    EXPECT_FALSE(choice->IsEnabled());
    choice->OnFeatureChange<tCDLayout>(nullptr, FN_CHOICE_HIDE, 2);
    EXPECT_TRUE(choice->IsValueHidden(2));
}

TEST_F(ChoiceTest, LanguageChangeRenamesHiddenItemsToo)
{
    auto* choice = Add<PDVChoice>();
    choice->BindFeature(&Record().Layout, &sPDLLayout, app_, nullptr);
    // Booklet is hidden while the language changes to 2, so the check after ShowValue shows hidden
    // items are relabelled too. The old language is restored so later tests see the one they
    // started with.
    choice->HideValue(ePDLLayout_Booklet, -1);
    const unsigned before = app_->GetLanguage();
    app_->SetLanguageValue(2);
    app_->ReapplyLocalizedItems();
    choice->ShowValue(ePDLLayout_Booklet);
    const wxString german = LocalizeText(static_cast<ePDLLanguage>(2), sPDLLayout.choices[ePDLLayout_Booklet].textId);
    EXPECT_EQ(choice->GetString(static_cast<unsigned>(choice->FindItemByValue(ePDLLayout_Booklet))), german);
    app_->SetLanguageValue(before);
    app_->ReapplyLocalizedItems();
}

// The two refills after binding must add no listeners of their own: the group listener count rises
// by exactly one over the whole sequence.
TEST_F(ChoiceTest, WeightChoiceRegistersItsUnitListenerOnce)
{
    auto* choice = Add<PDVWeightChoice>();
    const size_t before = app_->GroupListeners().size();
    choice->BindFeature(&Record().MediaWeightTray1, &sPDLMediaWeightTray1, app_, nullptr);
    choice->SetFeature(&sPDLMediaWeightTray1, app_, 2);
    choice->SetFeature(&sPDLMediaWeightTray1, app_, 3);
    EXPECT_EQ(app_->GroupListeners().size(), before + 1);
}

// Drops the choice down on item n: the list opens within the screen and
// shows n.
void ExpectDropsDownOn(PDVChoice& choice, int n)
{
    // SCOPED_TRACE labels every failure below with n, since the helper runs for more than one
    // item.
    SCOPED_TRACE("dropped down on " + std::to_string(n));
    choice.SetSelection(n, false);
    choice.GetParent()->Show();
    // Showing the parent and pumping events lets the GTK widget be realized before its popup is
    // opened.
    PumpEvents(100);
    auto* combo = GTK_COMBO_BOX(choice.GetHandle());
    gtk_combo_box_popup(combo);
    PumpEvents(300);
    // The list is reached through the combo box's popup accessible; the ASSERT stops the helper
    // when no tree view comes back.
    auto* list = GTK_TREE_VIEW(gtk_accessible_get_widget(GTK_ACCESSIBLE(gtk_combo_box_get_popup_accessible(combo))));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(gtk_widget_get_mapped(GTK_WIDGET(list)));
    // The popup's toplevel must fit within the display height, and the visible rows, from start to
    // end, must include row n.
    EXPECT_LE(gtk_widget_get_allocated_height(gtk_widget_get_toplevel(GTK_WIDGET(list))), wxGetDisplaySize().GetHeight());
    GtkTreePath* start = nullptr;
    GtkTreePath* end = nullptr;
    ASSERT_TRUE(gtk_tree_view_get_visible_range(list, &start, &end));
    EXPECT_LE(gtk_tree_path_get_indices(start)[0], n);
    EXPECT_GE(gtk_tree_path_get_indices(end)[0], n);
    // gtk_tree_view_get_visible_range hands both paths to the caller, so each is freed with
    // gtk_tree_path_free.
    gtk_tree_path_free(start);
    gtk_tree_path_free(end);
    gtk_combo_box_popdown(combo);
    PumpEvents(100);
    // After popdown the selection must still be n: opening and closing the list picks nothing.
    EXPECT_EQ(choice.GetSelection(), n);
}

TEST_F(ChoiceTest, ALongListGoesInAndOutInOneStepAndDropsDownAsAList)
{
    auto* choice = Add<PDVChoice>();
    choice->BindFeature(&Record().Layout, &sPDLLayout, app_, nullptr);
    // With only the layout items the choice drops down as a menu. The batch's first index equals
    // the current count, and AppendItemBatch is expected to return it.
    EXPECT_TRUE(DropsDownAsMenu(*choice));
    const int first = static_cast<int>(choice->GetCount());
    choice->SetSelection(2, false);
    choice->DisallowValue(1);
    wxArrayString texts;
    std::vector<std::unique_ptr<PDVChoiceContainer>> items;
    for (unsigned i = 0; i < 3000; ++i) {
        texts.Add(wxString::Format("Item %u", i));
        items.emplace_back(PDVChoiceContainer::WithData(100 + i, i));
    }
    // Item 7's container is dropped, so the batch also carries an item without one. Values are 100
    // + i and data is i, so item first + 2999 holds 3099 and item first + 5 holds 5.
    items[7].reset();
    EXPECT_EQ(choice->AppendItemBatch(texts, std::move(items)), first);
    ASSERT_EQ(choice->Model().Count(), first + 3000);
    ExpectInStep(*choice);
    EXPECT_EQ(choice->GetItemValue(first + 2999), 3099u);
    EXPECT_EQ(choice->GetItemData(first + 5), 5u);
    EXPECT_EQ(choice->Model().ContainerAt(first + 7), nullptr) << "an item without a container";
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_FALSE(DropsDownAsMenu(*choice)) << "no menu of thousands of items";
    ExpectDropsDownOn(*choice, first + 2500);
    choice->SetSelection(2, false);

    // DeleteItemsFrom(first + 10) keeps the first + 10 items in front of the cut. Selection index
    // 2 and disallowed value 1 lie below it and survive.
    choice->DeleteItemsFrom(first + 10);
    ASSERT_EQ(choice->Model().Count(), first + 10);
    ExpectInStep(*choice);
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_TRUE(choice->IsValueDisallowed(1)) << "the rules' values stay";
    EXPECT_FALSE(DropsDownAsMenu(*choice)) << "once long, always a scrolled list";

    choice->SetSelection(first + 5, false);
    choice->DeleteItemsFrom(first);
    EXPECT_EQ(choice->Model().Count(), first);
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND) << "the selected item went";
    ExpectInStep(*choice);

    // Filled again, it drops down on the chosen item again.
    items.clear();
    for (unsigned i = 0; i < 3000; ++i)
        items.emplace_back(PDVChoiceContainer::WithData(100 + i, i));
    choice->AppendItemBatch(texts, std::move(items));
    ExpectDropsDownOn(*choice, first + 1200);
}

// ------------------------------------------------------------------ papers


class PaperChoiceTest : public ControlsTest {
protected:
    // The paper list, platform data and measure unit belong to the shared application. SetUp saves
    // them and TearDown writes them back after the base TearDown. Unit 0 gives the help texts a
    // fixed form.
    void SetUp() override
    {
        ControlsTest::SetUp();
        savedList_ = app_->PaperList();
        savedPlatform_ = app_->GetPlatformData();
        savedUnit_ = app_->GetMeasureUnit();
        app_->SetMeasureUnitValue(0);
        app_->PaperList() = {TestPaper("A4", ePDLPageSize_A4, 210000, 297000),
                             TestPaper("Letter", ePDLPageSize_Letter, 215900, 279400),
                             TestPaper("Mine", ePDLPageSize_Custom, 100000, 200000)};
    }
    void TearDown() override
    {
        ControlsTest::TearDown();
        app_->PaperList() = savedList_;
        app_->GetPlatformData() = savedPlatform_;
        app_->SetMeasureUnitValue(static_cast<unsigned char>(savedUnit_));
    }
    std::list<PDPageSizeData> savedList_;
    PDPlatformData savedPlatform_;
    unsigned savedUnit_ = 0;
};

TEST_F(PaperChoiceTest, PageSizeChoiceShowsThePaperListWithSizes)
{
    // Convert makes the platform data describe the last paper, Mine, which is why the bound choice
    // is expected to start on index 2.
    app_->GetPlatformData().Convert(&app_->PaperList().back());
    auto* choice = Add<PDVPageSizeChoice>();
    choice->BindFeature(&Record().PageSize, &sPDLPageSize, app_, nullptr);
    ASSERT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(0), "A4");
    // In unit 0 the sizes are divided by 10000: 210000 gives 21.0 and 297000 gives 29.7.
    EXPECT_EQ(choice->GetItemHelp(0), "21.0x29.7 " + app_->GetLocalizedString(538));
    EXPECT_EQ(choice->GetSelection(), 2) << "the print dialog's paper";

    // The application's list is emptied and refilled with the same papers:
    // the choice keeps its items and never reads the old list.
    const std::list<PDPageSizeData> same = app_->PaperList();
    app_->PaperList().clear();
    app_->PaperList() = same;
    DispatchField(Record().PageSize);
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(GetSelectedPaperEntry(choice)->width, 100000u);

    // The user picks A4: the print dialog's paper follows, the record not.
    const PDCoreData before = Record();
    choice->SetSelection(0, true);
    EXPECT_EQ(app_->GetPlatformData().pageSize, static_cast<uint32_t>(ePDLPageSize_A4));
    EXPECT_STREQ(app_->GetPlatformData().paperName, "A4");
    // A memcmp over the whole PDCoreData checks that no byte of the record changed when the page
    // size was picked.
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
    EXPECT_EQ(choice->GetSelection(), 0);
}

TEST_F(PaperChoiceTest, TargetChoiceNumbersItsPapersFromOneAlsoAfterARefill)
{
    auto* choice = Add<PDVTargetPaperSizeChoice>();
    choice->BindFeature(&Record().TargetPaperSize, &sPDLTargetPaperSize, app_, nullptr);
    // There are four items for three papers, since item 0 comes before the papers. Each item's
    // value equals its index, and this still holds after a fifth paper is added and the field
    // dispatched.
    ASSERT_EQ(choice->GetCount(), 4u);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(choice->GetItemValue(n), static_cast<unsigned>(n));
    app_->PaperList().push_back(TestPaper("Other", ePDLPageSize_Custom, 120000, 220000));
    DispatchField(Record().TargetPaperSize);
    ASSERT_EQ(choice->GetCount(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(choice->GetItemValue(n), static_cast<unsigned>(n));
    EXPECT_EQ(choice->GetSelection(), 0);

    choice->SetSelection(4, true);   // the user picks the custom paper "Other"
    // 36 is the record value the test expects for a custom paper; the paper's name and width are
    // copied into the record along with it.
    EXPECT_EQ(Record().TargetPaperSize.value, 36);
    EXPECT_STREQ(Record().TargetPaperSizeName.data, "Other");
    EXPECT_EQ(Record().CustomTargetPaperSizeWidth.Get(), 120000u);
    EXPECT_EQ(choice->GetSelection(), 4);

    // Picking a listed size sets the value mapped by PDPageSizeToTargetPaperSize and clears the
    // custom width to 0.
    choice->SetSelection(1, true);   // A4
    EXPECT_EQ(Record().TargetPaperSize.value, PDPageSizeToTargetPaperSize(ePDLPageSize_A4));
    EXPECT_EQ(Record().CustomTargetPaperSizeWidth.Get(), 0u);
}

TEST_F(PaperChoiceTest, TargetChoiceStartsOnTheLastPaperOfTheRecordsSize)
{
    app_->PaperList().push_back(TestPaper("A4 again", ePDLPageSize_A4, 210000, 297000));
    Record().TargetPaperSize.value = PDPageSizeToTargetPaperSize(ePDLPageSize_A4);
    auto* choice = Add<PDVTargetPaperSizeChoice>();
    choice->BindFeature(&Record().TargetPaperSize, &sPDLTargetPaperSize, app_, nullptr);
    // Index 0 is the leading item, then A4, Letter and Mine at 1 to 3, and the added A4 at 4. With
    // two A4 papers, the later one is expected.
    EXPECT_EQ(choice->GetSelection(), 4);
}

TEST_F(PaperChoiceTest, ThousandsOfCustomPapersKeepTheChosenPaperThroughARefill)
{
    for (unsigned i = 0; i < 2000; ++i)
        app_->PaperList().push_back(
            TestPaper(wxString::Format("Mine %u", i).utf8_str(), ePDLPageSize_Custom, 100000 + i, 200000));
    auto* target = Add<PDVTargetPaperSizeChoice>();
    target->BindFeature(&Record().TargetPaperSize, &sPDLTargetPaperSize, app_, nullptr);
    auto* size = Add<PDVPageSizeChoice>();
    size->BindFeature(&Record().PageSize, &sPDLPageSize, app_, nullptr);
    // The papers are A4, Letter, Mine, then Mine 0 to Mine 1999, 2003 in all; the target choice
    // adds its leading item for 2004.
    ASSERT_EQ(target->GetCount(), 2004u);
    ASSERT_EQ(size->GetCount(), 2003u);
    target->SetSelection(1500, true);
    size->SetSelection(1700, true);
    // Target index 1500 is paper 1499, and after the first three papers that is Mine 1496. The
    // page-size choice has no leading item, so its index 1700 is Mine 1697.
    EXPECT_STREQ(Record().TargetPaperSizeName.data, "Mine 1496");

    app_->PaperList().push_back(TestPaper("Added", ePDLPageSize_Custom, 120000, 220000));
    // Both the field and the language are dispatched; after each rebuild, Added must be last and
    // both chosen papers must stay selected.
    DispatchField(Record().TargetPaperSize);
    DispatchField(app_->LanguageField());
    for (PDVPaperChoice* choice : {static_cast<PDVPaperChoice*>(target), static_cast<PDVPaperChoice*>(size)}) {
        // The target choice's leading item puts it one item ahead of the page-size choice.
        const unsigned offset = choice == target ? 1 : 0;
        ASSERT_EQ(choice->GetCount(), 2004u + offset);
        ExpectInStep(*choice);
        for (int n = 0; n < static_cast<int>(choice->GetCount()); ++n)
            ASSERT_EQ(choice->GetItemValue(n), static_cast<unsigned>(n));
        EXPECT_EQ(choice->GetString(choice->GetCount() - 1), "Added");
        EXPECT_FALSE(DropsDownAsMenu(*choice)) << "no menu of thousands of items";
    }
    EXPECT_EQ(target->GetStringSelection(), "Mine 1496");
    EXPECT_EQ(size->GetStringSelection(), "Mine 1697");
    EXPECT_STREQ(GetSelectedPaperEntry(target)->name, "Mine 1496");
}

TEST_F(PaperChoiceTest, UnitChangeRelabelsEveryPaper)
{
    auto* choice = Add<PDVPageSizeChoice>();
    choice->BindFeature(&Record().PageSize, &sPDLPageSize, app_, nullptr);
    app_->SetMeasureUnitValue(1);
    DispatchField(app_->MeasureUnitField());
    // In unit 1 the sizes are divided by 25400: 210000 / 25400 = 8.27 and 297000 / 25400 = 11.69.
    EXPECT_EQ(choice->GetItemHelp(0), "8.27x11.69 " + app_->GetLocalizedString(376));
}

TEST_F(PaperChoiceTest, CustomTargetDisableGreysEveryCustomPaper)
{
    auto* choice = Add<PDVTargetPaperSizeChoice>();
    choice->BindFeature(&Record().TargetPaperSize, &sPDLTargetPaperSize, app_, nullptr);
    app_->PaperList().push_back(TestPaper("Other", ePDLPageSize_Custom, 120000, 220000));
    DispatchField(Record().TargetPaperSize);
    Data4OnFeatureChange<tCDTargetPaperSize> data(&Record().TargetPaperSize, app_);
    // With Other added, FN_CHOICE_DISABLE with the custom value 36 must disallow both custom
    // papers, Mine at 3 and Other at 4, while A4 at 1 stays allowed.
    choice->OnFeatureChange(&data, FN_CHOICE_DISABLE, 36);
    EXPECT_TRUE(choice->IsValueDisallowed(3));
    EXPECT_TRUE(choice->IsValueDisallowed(4));
    EXPECT_FALSE(choice->IsValueDisallowed(1));
}

}  // namespace
