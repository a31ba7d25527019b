// The print preview composed from the real embedded artwork, compared with
// the golden pictures in tests/data/preview: every channel (alpha included)
// within 2, at most 0.5 % of the pixels outside that. A failure writes the
// actual picture and a difference picture into the build folder. Every run
// writes a contact sheet of all the masters there, to be looked at.
//
// When the artwork changes: scripts/preview-goldens.sh (sets
// LUMORA_REGENERATE_PREVIEW_GOLDENS=1, which writes the goldens instead of
// comparing them).
//
// This file also starts the console toolkit with the dialog's resources for
// every test of this program.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "preview-pictures.h"
#include "print-preview.h"
#include "preview-settings.h"
#include "record-defaults.h"
#include "support/test-environment.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ConsoleToolkitEnvironment);

constexpr int kChannelTolerance = 2;
constexpr double kOutlierShare = 0.005;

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

std::string GoldenPath(const char* name)
{
    return std::string(LUMORA_TEST_DATA_DIR) + "/preview/" + name + ".png";
}

std::string OutputPath(const std::string& name)
{
    return std::string(LUMORA_PREVIEW_OUTPUT_DIR) + "/" + name + ".png";
}

bool Regenerating()
{
    const char* value = std::getenv("LUMORA_REGENERATE_PREVIEW_GOLDENS");
    return value != nullptr && std::string(value) == "1";
}

unsigned char AlphaAt(const wxImage& p, int x, int y)
{
    return p.HasAlpha() ? p.GetAlpha(x, y) : 255;
}

// Pixels whose channels differ by more than the tolerance, and a picture of
// the differences (each channel's difference times 8, opaque).
size_t CountOutliers(const wxImage& actual, const wxImage& golden, wxImage& difference)
{
    difference = wxImage(actual.GetWidth(), actual.GetHeight(), true);
    size_t outliers = 0;
    for (int y = 0; y < actual.GetHeight(); ++y)
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const int d[4] = {std::abs(actual.GetRed(x, y) - golden.GetRed(x, y)),
                              std::abs(actual.GetGreen(x, y) - golden.GetGreen(x, y)),
                              std::abs(actual.GetBlue(x, y) - golden.GetBlue(x, y)),
                              std::abs(AlphaAt(actual, x, y) - AlphaAt(golden, x, y))};
            const int worst = std::max(std::max(d[0], d[1]), std::max(d[2], d[3]));
            if (worst > kChannelTolerance)
                ++outliers;
            const auto amplified = [](int v) { return static_cast<unsigned char>(std::min(255, v * 8)); };
            difference.SetRGB(x, y, amplified(std::max(d[0], d[3])), amplified(std::max(d[1], d[3])),
                              amplified(std::max(d[2], d[3])));
        }
    return outliers;
}

// All masters side by side, four a row, on white.
void WriteContactSheet(const std::vector<wxImage>& masters)
{
    constexpr int kCell = 330;
    constexpr int kColumns = 4;
    const int rows = static_cast<int>((masters.size() + kColumns - 1) / kColumns);
    wxImage sheet(kColumns * kCell, rows * kCell, false);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 255, 255, 255);
    sheet.InitAlpha();
    for (size_t i = 0; i < masters.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * kCell + 4;
        const int y = static_cast<int>(i / kColumns) * kCell + 4;
        sheet.Paste(masters[i], x, y, wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    sheet.SaveFile(OutputPath("print-preview-contact-sheet"), wxBITMAP_TYPE_PNG);
}

TEST(PrintPreviewGolden, RealArtworkMatchesTheGoldenPictures)
{
    SetPreviewPictureLoader(nullptr);   // the embedded pictures
    std::vector<wxImage> masters;
    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxImage actual = ComposePrintPreview(PrintPreviewKey(RecordOf(c.settings)));
        ASSERT_TRUE(actual.IsOk()) << "the embedded pictures did not load";
        masters.push_back(actual);
        if (Regenerating()) {
            ASSERT_TRUE(wxFileName::Mkdir(std::string(LUMORA_TEST_DATA_DIR) + "/preview", wxS_DIR_DEFAULT,
                                          wxPATH_MKDIR_FULL));
            ASSERT_TRUE(actual.SaveFile(GoldenPath(c.name), wxBITMAP_TYPE_PNG));
            continue;
        }
        wxImage golden;
        ASSERT_TRUE(golden.LoadFile(GoldenPath(c.name), wxBITMAP_TYPE_PNG))
            << "no golden picture " << GoldenPath(c.name) << "; run scripts/preview-goldens.sh";
        ASSERT_EQ(actual.GetSize(), golden.GetSize());
        wxImage difference;
        const size_t outliers = CountOutliers(actual, golden, difference);
        const size_t allowed =
            static_cast<size_t>(kOutlierShare * static_cast<double>(actual.GetWidth()) * actual.GetHeight());
        if (outliers > allowed) {
            actual.SaveFile(OutputPath(std::string("actual-") + c.name), wxBITMAP_TYPE_PNG);
            difference.SaveFile(OutputPath(std::string("difference-") + c.name), wxBITMAP_TYPE_PNG);
        }
        EXPECT_LE(outliers, allowed) << "pixels off by more than " << kChannelTolerance << "; see "
                                     << OutputPath(std::string("actual-") + c.name) << " and the difference";
    }
    WriteContactSheet(masters);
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
