// Comparison of composed previews with the golden pictures in
// tests/data/preview: every channel (alpha included) within 2, at most 0.5 %
// of the pixels outside that. A failure writes the actual picture and a
// difference picture into the build folder. Contact sheets of what was
// composed go there too, to be looked at.
//
// When the artwork changes: scripts/preview-goldens.sh (sets
// LUMORA_REGENERATE_PREVIEW_GOLDENS=1, which writes the goldens instead of
// comparing them).
#pragma once

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

constexpr int kGoldenChannelTolerance = 2;
constexpr double kGoldenOutlierShare = 0.005;

inline std::string GoldenPath(const std::string& name)
{
    return std::string(LUMORA_TEST_DATA_DIR) + "/preview/" + name + ".png";
}

inline std::string PreviewOutputPath(const std::string& name)
{
    return std::string(LUMORA_PREVIEW_OUTPUT_DIR) + "/" + name + ".png";
}

inline bool RegeneratingGoldens()
{
    const char* value = std::getenv("LUMORA_REGENERATE_PREVIEW_GOLDENS");
    return value != nullptr && std::string(value) == "1";
}

inline unsigned char GoldenAlphaAt(const wxImage& p, int x, int y)
{
    return p.HasAlpha() ? p.GetAlpha(x, y) : 255;
}

// Pixels whose channels differ by more than the tolerance, and a picture of
// the differences (each channel's difference times 8, opaque).
inline size_t CountOutliers(const wxImage& actual, const wxImage& golden, wxImage& difference)
{
    difference = wxImage(actual.GetWidth(), actual.GetHeight(), true);
    size_t outliers = 0;
    for (int y = 0; y < actual.GetHeight(); ++y)
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const int d[4] = {std::abs(actual.GetRed(x, y) - golden.GetRed(x, y)),
                              std::abs(actual.GetGreen(x, y) - golden.GetGreen(x, y)),
                              std::abs(actual.GetBlue(x, y) - golden.GetBlue(x, y)),
                              std::abs(GoldenAlphaAt(actual, x, y) - GoldenAlphaAt(golden, x, y))};
            const int worst = std::max(std::max(d[0], d[1]), std::max(d[2], d[3]));
            if (worst > kGoldenChannelTolerance)
                ++outliers;
            const auto amplified = [](int v) { return static_cast<unsigned char>(std::min(255, v * 8)); };
            difference.SetRGB(x, y, amplified(std::max(d[0], d[3])), amplified(std::max(d[1], d[3])),
                              amplified(std::max(d[2], d[3])));
        }
    return outliers;
}

// Writes the golden picture of that name when regenerating; otherwise
// compares the picture with it.
inline void ExpectMatchesGolden(const std::string& name, const wxImage& actual)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(actual.IsOk()) << "the embedded pictures did not load";
    if (RegeneratingGoldens()) {
        ASSERT_TRUE(wxFileName::Mkdir(std::string(LUMORA_TEST_DATA_DIR) + "/preview", wxS_DIR_DEFAULT,
                                      wxPATH_MKDIR_FULL));
        ASSERT_TRUE(actual.SaveFile(GoldenPath(name), wxBITMAP_TYPE_PNG));
        return;
    }
    wxImage golden;
    ASSERT_TRUE(golden.LoadFile(GoldenPath(name), wxBITMAP_TYPE_PNG))
        << "no golden picture " << GoldenPath(name) << "; run scripts/preview-goldens.sh";
    ASSERT_EQ(actual.GetSize(), golden.GetSize());
    wxImage difference;
    const size_t outliers = CountOutliers(actual, golden, difference);
    const size_t allowed =
        static_cast<size_t>(kGoldenOutlierShare * static_cast<double>(actual.GetWidth()) * actual.GetHeight());
    if (outliers > allowed) {
        actual.SaveFile(PreviewOutputPath("actual-" + name), wxBITMAP_TYPE_PNG);
        difference.SaveFile(PreviewOutputPath("difference-" + name), wxBITMAP_TYPE_PNG);
    }
    EXPECT_LE(outliers, allowed) << "pixels off by more than " << kGoldenChannelTolerance << "; see "
                                 << PreviewOutputPath("actual-" + name) << " and the difference";
}

// The pictures side by side in cells of cell x cell pixels, four a row, on
// white, written as name.png into the build folder.
inline void WriteContactSheet(const std::string& name, const std::vector<wxImage>& pictures, int cell = 330)
{
    constexpr int kColumns = 4;
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    wxImage sheet(kColumns * cell, std::max(rows, 1) * cell, false);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 255, 255, 255);
    sheet.InitAlpha();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * cell + 4;
        const int y = static_cast<int>(i / kColumns) * cell + 4;
        if (pictures[i].IsOk())
            sheet.Paste(pictures[i], x, y, wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    sheet.SaveFile(PreviewOutputPath(name), wxBITMAP_TYPE_PNG);
}
