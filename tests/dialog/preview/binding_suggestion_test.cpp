// The binding side proposed after a change of the page arrangement.
#include "binding-suggestion.h"

#include <gtest/gtest.h>

#include "final-page-size.h"
#include "paper.h"
#include "record-defaults.h"

namespace {

// Checks the binding side proposed by SuggestBinding and GetSuggestedBinding against Expected, a
// restatement of the rules as plain branches. The first test runs both over every combination in
// the loop ranges and the second pokes single values past them. The last test goes through
// GetSuggestedBinding on real records, whose feeding direction FeedOf reads from the final page
// size. kNone is whatever kNoSuggestedBinding is, so no test depends on its value.
constexpr uint32_t kLeft = 0, kRight = 1, kTop = 2, kNone = kNoSuggestedBinding;

// The rules as the pages describe them: Top for landscape and Left for
// portrait, swapped by the feeding direction and the layout.
uint32_t Swap(uint32_t binding)
{
    // Only Left and Top trade places; Right and kNone pass through unchanged, so a swap never
    // creates or removes a Right.
    return binding == kLeft ? kTop : binding == kTop ? kLeft : binding;
}

uint32_t Expected(uint32_t reason, uint32_t feed, uint32_t orientation, uint32_t layout, uint32_t nup,
                  uint32_t imposDir)
{
    // Any feed above 2 or orientation above 1 proposes nothing, whatever the reason.
    if (feed > 2 || orientation > 1)
        return kNone;
    const bool portrait = orientation == 0;
    switch (reason) {
    case 1:
    case 2: {
        const uint32_t plain = portrait ? kLeft : kTop;
        // Feed 1 swaps only with layout 0 and feed 2 only with a non-zero layout; feed 0 never
        // swaps. Feed 2, layout 1, portrait gives Swap(Left) = Top.
        const bool swapped = (feed == 1 && layout == 0) || (feed == 2 && layout != 0);
        return swapped ? Swap(plain) : plain;
    }
    case 3: {
        if (nup == 0 || nup > 6)
            return kNone;
        const uint32_t plain = (nup == 1 || nup == 3 || nup == 4) ? kTop : kLeft;
        // Swaps when exactly one of landscape and feed 1 holds: nup 2, landscape, feed 0 gives
        // Swap(Left) = Top, while landscape with feed 1 keeps Left.
        return (!portrait) != (feed == 1) ? Swap(plain) : plain;
    }
    case 4:
    case 5:
        if (layout == 0 || layout > 5)
            return kNone;
        if (layout <= 2)
            return portrait ? kLeft : kTop;
        if (portrait) {
            // The only way to Right: portrait, layout 3, feed 1 and imposDir 1.
            if (layout == 3 && feed == 1)
                return imposDir == 0 ? kLeft : imposDir == 1 ? kRight : kNone;
            return feed == 1 ? kLeft : kTop;
        }
        return feed == 1 ? kTop : kLeft;
    default:
        return kNone;
    }
}

TEST(SuggestBinding, AgreesWithTheRulesForEveryCombination)
{
    int checked = 0;
    for (uint32_t reason = 0; reason <= 6; ++reason)
        for (uint32_t feed = 0; feed <= 2; ++feed)
            for (uint32_t orientation = 0; orientation <= 1; ++orientation)
                for (uint32_t layout = 0; layout <= 5; ++layout)
                    for (uint32_t nup = 0; nup <= 6; ++nup)
                        for (uint32_t imposDir = 0; imposDir <= 1; ++imposDir)
                            for (uint32_t revSide = 0; revSide <= 3; ++revSide) {
                                // revSide reaches SuggestBinding but not Expected, so all four of
                                // its values must give the same answer.
                                ASSERT_EQ(SuggestBinding(reason, feed, orientation, layout, nup, imposDir, revSide),
                                          Expected(reason, feed, orientation, layout, nup, imposDir))
                                    << "reason " << reason << " feed " << feed << " orientation " << orientation
                                    << " layout " << layout << " nup " << nup << " imposDir " << imposDir
                                    << " revSide " << revSide;
                                ++checked;
                            }
    // 7 × 3 × 2 × 6 × 7 × 2 × 4 = 14112 calls.
    EXPECT_EQ(checked, 7 * 3 * 2 * 6 * 7 * 2 * 4);
}

TEST(SuggestBinding, ValuesOutsideTheTablesProposeNothing)
{
    // Each call puts one argument just past its range: feed 3, orientation 2, layout 6, nup 7.
    EXPECT_EQ(SuggestBinding(4, 3, 0, 1, 0, 0, 0), kNone);
    EXPECT_EQ(SuggestBinding(3, 0, 2, 0, 2, 0, 0), kNone);
    EXPECT_EQ(SuggestBinding(4, 0, 0, 6, 0, 0, 0), kNone);
    EXPECT_EQ(SuggestBinding(3, 0, 0, 0, 7, 0, 0), kNone);
}

PDCoreData Record(ePDLPageSize page, unsigned char orientation, unsigned char layout)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.PageSize.value = static_cast<unsigned char>(page);
    record.Orientation.value = orientation;
    record.Layout.value = layout;
    return record;
}

// A standard size of the given feeding direction whose final sheet keeps it.
uint32_t FeedOf(const PDCoreData& record)
{
    return PDGetAllowedFeedingDirection(static_cast<ePDLPageSize>(PDGetFinalPageSize(record).pageSize));
}

TEST(GetSuggestedBinding, ReadsTheFeedingDirectionOfTheFinalPageSize)
{
    // Booklet: Left in portrait, Top in landscape, whatever the feed.
    PDCoreData booklet = Record(ePDLPageSize_A4, 0, 2);
    EXPECT_EQ(GetSuggestedBinding(booklet, kSuggestForLayout), kLeft);
    booklet.Orientation.value = 1;
    EXPECT_EQ(GetSuggestedBinding(booklet, kSuggestForLayout), kTop);

    // 2in1 with reverse imposition proposes Right only for feed 1.
    PDCoreData twoInOne = Record(ePDLPageSize_A4, 0, 3);
    twoInOne.ImposDir.value = 1;
    // With layout 3 and imposDir 1 the rules give Right only for feed 1 and Top for feed 0 or 2,
    // so the expectation follows the feed of A4's final size.
    EXPECT_EQ(GetSuggestedBinding(twoInOne, kSuggestForImposition), FeedOf(twoInOne) == 1 ? kRight : kTop);

    // A custom final size has feed 2.
    PDCoreData custom = Record(static_cast<ePDLPageSize>(35), 0, 1);
    custom.CustomPageSizeWidth.Set(123457);
    custom.CustomPageSizeHeight.Set(234567);
    ASSERT_EQ(FeedOf(custom), 2u);
    EXPECT_EQ(GetSuggestedBinding(custom, kSuggestForPaperSize), kTop);
    custom.Layout.value = 0;
    // Layout 0 flips Top to Left; in Expected only the feed-2 swap of reasons 1 and 2 depends on
    // the layout that way.
    EXPECT_EQ(GetSuggestedBinding(custom, kSuggestForPaperSize), kLeft);

    PDCoreData none = Record(ePDLPageSize_A4, 0, 0);
    EXPECT_EQ(GetSuggestedBinding(none, kSuggestForLayout), kNone);
    EXPECT_EQ(GetSuggestedBinding(none, kSuggestForImposition), kNone);
    none.NUpCount.value = 0;
    EXPECT_EQ(GetSuggestedBinding(none, kSuggestForNUp), kNone);
    EXPECT_EQ(GetSuggestedBinding(none, 0), kNone);
    EXPECT_EQ(GetSuggestedBinding(none, 6), kNone);
}

}  // namespace
