// The print preview composed from the real embedded artwork, compared with
// the golden pictures in tests/data/preview (golden-pictures.h). Every run
// writes a contact sheet of all the masters into the build folder, to be
// looked at.
//
// This file also starts the console toolkit with the dialog's resources for
// every test of this program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden-pictures.h"
#include "preview-pictures.h"
#include "print-preview.h"
#include "preview-settings.h"
#include "record-defaults.h"
#include "support/test-environment.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ConsoleToolkitEnvironment);

struct GoldenCase {
    const char* name;
    PreviewSettings settings;
};

// Layout, NUpCount, Orientation, Binding, Duplex, ImposDir, RevSide2RR,
// Punch, Staple, Stitch, Nto1.
const GoldenCase kCases[] = {
    {"plain", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"booklet-duplex", {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {"booklet-stitch-reverse", {2, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0}},
    {"adhesive-duplex-right", {1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
    {"2in1-punch-top", {3, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}},
    {"repeat-reverse-duplex", {5, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}},
    {"4up-duplex-top-2staples", {0, 2, 0, 2, 1, 0, 0, 0, 4, 0, 0}},
    {"6up-landscape-punch", {0, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
    {"9up-staple-right", {0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
    {"16up-duplex", {0, 6, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {"plain-stitch-nto1-duplex", {0, 0, 0, 0, 1, 0, 0, 4, 0, 1, 1}},
};

TEST(PrintPreviewGolden, RealArtworkMatchesTheGoldenPictures)
{
    SetPreviewPictureLoader(nullptr);   // the embedded pictures
    std::vector<wxImage> masters;
    for (const GoldenCase& c : kCases) {
        const wxImage actual = ComposePrintPreview(PrintPreviewKey(RecordOf(c.settings)));
        masters.push_back(actual);
        ExpectMatchesGolden(c.name, actual);
    }
    WriteContactSheet("print-preview-contact-sheet", masters);
}

TEST(PrintPreviewGolden, CacheHandsOutTheMasterFittedToTheWindow)
{
    SetPreviewPictureLoader(nullptr);
    PDCoreData record;
    PDGetCoreDefaults(record);
    const wxImage natural = GetPrintPreviewImage(record, wxSize(247, 323));
    const wxImage master = ComposePrintPreview(PrintPreviewKey(record));
    ASSERT_EQ(natural.GetSize(), master.GetSize());
    wxImage difference;
    EXPECT_EQ(CountOutliers(natural, master, difference), 0u);
    EXPECT_EQ(GetPrintPreviewImage(record, wxSize(200, 200)).GetSize(), wxSize(152, 199));
}

}  // namespace
