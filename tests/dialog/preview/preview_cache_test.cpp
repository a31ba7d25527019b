// The preview caches, state keys and field lists; the print-preview provider
// on flat-colour pictures. No display needed.
#include "preview-cache.h"

#include <gtest/gtest.h>

#include "flat-pictures.h"
#include "print-preview.h"
#include "record-defaults.h"

namespace {

PDCoreData Defaults()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    return record;
}

// Keys that differ only in JobForm, so each value of i gives a distinct cache entry.
FormsPreviewKey FormKey(uint32_t form)
{
    PDCoreData record = Defaults();
    record.JobForm.Set(form);
    return FormsPreviewKey(record);
}

// The red value marks which insert a stored picture came from.
wxImage Picture(int w, int h, unsigned char red)
{
    wxImage picture(w, h, false);
    picture.SetRGB(wxRect(0, 0, w, h), red, 0, 0);
    return picture;
}

// The cache holds 20 entries, with index 0 the oldest. The 21st insert drops key 0 and shifts the
// others down by one, so key 20 lands at index 19.
TEST(PreviewImageCache, The21stKeyEvictsTheOldest)
{
    PreviewImageCache<FormsPreviewKey> cache;
    for (uint32_t i = 0; i < 21; ++i)
        cache.Insert(Picture(2, 2, static_cast<unsigned char>(i)), FormKey(i));
    EXPECT_EQ(cache.Size(), 20u);
    EXPECT_EQ(cache.Find(FormKey(0)), -1);
    EXPECT_EQ(cache.Find(FormKey(1)), 0);
    EXPECT_EQ(cache.Find(FormKey(20)), 19);
}

TEST(PreviewImageCache, FetchSwapsTheHitWithTheNewest)
{
    PreviewImageCache<FormsPreviewKey> cache;
    for (uint32_t i = 0; i < 4; ++i)   // A, B, C, D
        cache.Insert(Picture(2, 2, static_cast<unsigned char>(i)), FormKey(i));
    // Fetching index 1 (B) swaps it with the newest entry, D, and leaves A and C in place.
    EXPECT_EQ(cache.Fetch(1).GetRed(0, 0), 1);
    // A, D, C, B: only the two entries moved.
    EXPECT_EQ(cache.Find(FormKey(0)), 0);
    EXPECT_EQ(cache.Find(FormKey(3)), 1);
    EXPECT_EQ(cache.Find(FormKey(2)), 2);
    EXPECT_EQ(cache.Find(FormKey(1)), 3);

    // A hit on the oldest of 20 makes the former newest the next one evicted.
    PreviewImageCache<FormsPreviewKey> full;
    for (uint32_t i = 0; i < 20; ++i)
        full.Insert(Picture(1, 1, 0), FormKey(i));
    // Fetching key 0 swaps it with key 19, which moves key 19 to index 0 as the oldest. So the
    // next insert evicts key 19.
    full.Fetch(0);
    full.Insert(Picture(1, 1, 0), FormKey(100));
    EXPECT_EQ(full.Find(FormKey(19)), -1);
    EXPECT_GE(full.Find(FormKey(0)), 0);
}

TEST(PreviewImageCache, FetchOutsideTheCacheGivesNullAndChangesNothing)
{
    PreviewImageCache<FormsPreviewKey> cache;
    EXPECT_FALSE(cache.Fetch(0).IsOk());
    cache.Insert(Picture(1, 1, 5), FormKey(1));
    cache.Insert(Picture(1, 1, 6), FormKey(2));
    // Out-of-range indices give the null picture without swapping, so key 1 stays at index 0.
    EXPECT_FALSE(cache.Fetch(-1).IsOk());
    EXPECT_FALSE(cache.Fetch(2).IsOk());
    EXPECT_EQ(cache.Find(FormKey(1)), 0);
}

TEST(PreviewImageCache, AnInvalidPictureIsStoredAsATransparentPixel)
{
    PreviewImageCache<FormsPreviewKey> cache;
    // Insert returns the stored picture, which for a null input is a single fully transparent
    // pixel.
    const wxImage stored = cache.Insert(wxImage(), FormKey(1));
    ASSERT_EQ(stored.GetSize(), wxSize(1, 1));
    ASSERT_TRUE(stored.HasAlpha());
    EXPECT_EQ(stored.GetAlpha(0, 0), 0);
    EXPECT_EQ(cache.Fetch(cache.Find(FormKey(1))).GetSize(), wxSize(1, 1));
}

TEST(PreviewKeys, CompareTheirFieldsAndShiftsBySign)
{
    const PDCoreData base = Defaults();
    PDCoreData pages = base;
    pages.JobFormPageCount.Set(base.JobFormPageCount.Get() + 1);
    EXPECT_NE(FormsPreviewKey(base), FormsPreviewKey(pages));
    EXPECT_EQ(FormsPreviewKey(base), FormsPreviewKey(Defaults()));
    // A default-constructed key equals the key of a default record.
    EXPECT_EQ(FormsPreviewKey(), FormsPreviewKey(base)) << "a key without a record holds the defaults";

    const auto shifted = [&base](int32_t horizontal, int32_t verticalBack) {
        PDCoreData record = base;
        record.HorizontalShift.Set(horizontal);
        record.VerticalShiftBack.Set(verticalBack);
        return ShiftingPreviewKey(record);
    };
    // Shift keys compare shifts only by sign. 5000 equals 10000 and any two negatives are equal,
    // but positive, zero and negative all differ. Duplex is also part of the key.
    EXPECT_EQ(shifted(5000, 0), shifted(10000, 0));
    EXPECT_EQ(shifted(-1, -7), shifted(-90000, -1));
    EXPECT_NE(shifted(5000, 0), shifted(0, 0));
    EXPECT_NE(shifted(5000, 0), shifted(-5000, 0));
    EXPECT_NE(shifted(0, 1), shifted(0, 0));
    PDCoreData duplex = base;
    duplex.Duplex.value = base.Duplex.value ? 0 : 1;
    EXPECT_NE(ShiftingPreviewKey(duplex), ShiftingPreviewKey(base));

    PDCoreData punched = base;
    punched.Punch.value = 2;
    EXPECT_NE(PrintPreviewKey(punched), PrintPreviewKey(base));
    // PageSize is outside the print-preview key, so changing it makes no difference once Punch is
    // restored.
    punched.PageSize.value = base.PageSize.value == 1 ? 0 : 1;   // not a key field
    punched.Punch.value = base.Punch.value;
    EXPECT_EQ(PrintPreviewKey(punched), PrintPreviewKey(base));
}

TEST(PreviewFieldLists, AppendTheKeyFieldsOfTheRecordInOrder)
{
    const PDCoreData record = Defaults();
    PreviewFieldList fields;
    GetPrintPreviewFields(record, fields);
    const PreviewFieldList expected = {&record.Layout,   &record.Binding, &record.Orientation, &record.Duplex,
                                       &record.ImposDir, &record.RevSide2RR, &record.Punch,    &record.Staple,
                                       &record.Stitch,   &record.NUpCount, &record.Nto1};
    EXPECT_EQ(fields, expected);

    PreviewFieldList twice;
    // The field lists are appended to and never cleared, so calling twice repeats the OHP pair.
    GetOHPPreviewFields(record, twice);
    GetOHPPreviewFields(record, twice);
    EXPECT_EQ(twice, (PreviewFieldList{&record.OHP, &record.OHPPrinted, &record.OHP, &record.OHPPrinted}));

    PreviewFieldList shifting;
    GetShiftingPreviewFields(record, shifting);
    EXPECT_EQ(shifting.size(), 10u);
    EXPECT_EQ(shifting.front(), &record.ImageShiftType);
    EXPECT_EQ(shifting.back(), &record.Orientation);
}

TEST(FittedPreviewImageCache, KeepsTheLast20FittedSizesAndReusesEqualOnes)
{
    FittedPreviewImageCache<FormsPreviewKey> cache;
    const wxImage master = Picture(100, 50, 9);
    // 100 × 50 fitted one pixel inside 201 × 201 becomes 200 × 100.
    const wxImage first = cache.Insert(master, FormKey(1), wxSize(201, 201));
    EXPECT_EQ(first.GetSize(), wxSize(200, 100));
    // The widths 60, 64, ... 152 each give a new fitted size, and only the last 20 copies of entry
    // 0 are kept.
    for (int i = 0; i < 24; ++i)
        cache.Fetch(cache.Find(FormKey(1)), wxSize(60 + i * 4, 500));
    EXPECT_EQ(cache.FittedCount(0), 20u);
    // 60 + 23 * 4 = 152 wide: already made, reused.
    const size_t before = cache.FittedBytes();
    // A box of 152 × 400 fits to the same 151 × 75 as the earlier 152 × 500, so the stored copy is
    // reused and the byte count does not change.
    EXPECT_EQ(cache.Fetch(0, wxSize(152, 400)).GetSize(), wxSize(151, 75));
    EXPECT_EQ(cache.FittedCount(0), 20u);
    EXPECT_EQ(cache.FittedBytes(), before);
    // The master's own size is shared, not stored twice.
    EXPECT_TRUE(cache.Fetch(0, wxSize(101, 51)).IsSameAs(cache.Fetch(0, wxSize(101, 51))));
}

TEST(FittedPreviewImageCache, ATinyWindowGetsTheNullPictureButTheEntryStays)
{
    FittedPreviewImageCache<FormsPreviewKey> cache;
    // Width 1 leaves no room, so the returned picture is null. The entry is still stored, with no
    // fitted copies.
    EXPECT_FALSE(cache.Insert(Picture(10, 10, 1), FormKey(1), wxSize(1, 40)).IsOk());
    ASSERT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.FittedCount(0), 0u);
    EXPECT_FALSE(cache.Fetch(0, wxSize(0, 0)).IsOk());
    EXPECT_FALSE(cache.Fetch(-1, wxSize(50, 50)).IsOk());
    EXPECT_EQ(cache.Fetch(0, wxSize(21, 21)).GetSize(), wxSize(20, 20));
}

TEST(FittedPreviewImageCache, DropsTheOldestCopiesBeyondItsByteBound)
{
    // Room for three 100 x 100 copies without alpha.
    FittedPreviewImageCache<FormsPreviewKey> cache(3 * 100 * 100 * 3);
    for (uint32_t i = 0; i < 3; ++i)
        cache.Insert(Picture(50, 50, 1), FormKey(i), wxSize(101, 101));
    EXPECT_EQ(cache.FittedBytes(), 3u * 30000);
    cache.Insert(Picture(50, 50, 1), FormKey(3), wxSize(101, 101));
    EXPECT_EQ(cache.FittedBytes(), 3u * 30000);
    EXPECT_EQ(cache.FittedCount(0), 0u) << "the oldest entry's copy went first";
    EXPECT_EQ(cache.FittedCount(3), 1u);
    // A dropped size is fitted again.
    EXPECT_EQ(cache.Fetch(0, wxSize(101, 101)).GetSize(), wxSize(100, 100));

    // A single copy larger than the bound is still handed out and kept.
    FittedPreviewImageCache<FormsPreviewKey> small(10);
    EXPECT_EQ(small.Insert(Picture(50, 50, 1), FormKey(1), wxSize(101, 101)).GetSize(), wxSize(100, 100));
    EXPECT_EQ(small.FittedCount(0), 1u);
}

class PrintPreviewProvider : public ::testing::Test {
protected:
    FlatPicturesScope flat;
};

TEST_F(PrintPreviewProvider, AHitComposesNothing)
{
    PDCoreData record = Defaults();
    // PrintPreviewCompositions counts compositions. The deltas show that the first request
    // composes the 246 × 322 master. The smaller size is fitted from the master (246 / 2 = 123,
    // 322 / 2 = 161). A PageSize change hits the cache, and only the Staple change composes again.
    const unsigned long before = PrintPreviewCompositions();
    const wxImage large = GetPrintPreviewImage(record, wxSize(247, 323));
    EXPECT_EQ(large.GetSize(), wxSize(246, 322));
    const wxImage small = GetPrintPreviewImage(record, wxSize(124, 400));
    EXPECT_EQ(small.GetSize(), wxSize(123, 161));
    record.PageSize.value = record.PageSize.value == 1 ? 0 : 1;   // not a key field
    GetPrintPreviewImage(record, wxSize(124, 400));
    EXPECT_EQ(PrintPreviewCompositions() - before, 1u);

    record.Staple.value = 4;
    GetPrintPreviewImage(record, wxSize(124, 400));
    EXPECT_EQ(PrintPreviewCompositions() - before, 2u);
    EXPECT_EQ(PrintPreviewCache().Size(), 2u);
}

TEST_F(PrintPreviewProvider, AMissingCanvasStoresTheTransparentPixel)
{
    // Without the canvas picture, the stored transparent pixel is fitted one pixel inside 300 ×
    // 300, giving 299 × 299, and stays fully transparent.
    FlatPicturesScope withoutCanvas("PRINTPREVIEW_IMG_2PAGEPORTRAIT");
    const wxImage picture = GetPrintPreviewImage(Defaults(), wxSize(300, 300));
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(299, 299));
    EXPECT_EQ(picture.GetAlpha(150, 150), 0);
}

}  // namespace
