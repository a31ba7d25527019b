// The fold pictures draw the printed side (the blue line beside the sheet)
// where their names say: for the folds that curl one way, the printed side of
// an "inside" picture runs within the folded sheet and that of an "outside"
// picture around it. Read from the pictures' sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const char kPrintedSide[] = "#2f6db5";
const char kSheet[] = "#5d6773";

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double Area() const { return right > left ? (right - left) * (bottom - top) : 0; }
};

// The box around the points of every path of the picture drawn in colour.
Box PathBox(const std::string& picture, const std::string& colour)
{
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/resources/pictures/fold/" + picture + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    Box box;
    static const std::regex path("<path d=\"([^\"]*)\"[^>]*stroke=\"(#[0-9a-f]+)\"");
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    for (std::sregex_iterator p(svg.begin(), svg.end(), path), end; p != end; ++p) {
        if ((*p)[2] != colour)
            continue;
        const std::string d = (*p)[1];
        bool isX = true;
        for (std::sregex_iterator n(d.begin(), d.end(), number); n != end; ++n, isX = !isX) {
            const double value = std::stod(n->str());
            if (isX) {
                box.left = std::min(box.left, value);
                box.right = std::max(box.right, value);
            } else {
                box.top = std::min(box.top, value);
                box.bottom = std::max(box.bottom, value);
            }
        }
    }
    return box;
}

class FoldPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(FoldPicture, PrintedSideIsWhereTheNameSays)
{
    const std::string fold = GetParam();
    const Box sheet = PathBox(fold + "-inside", kSheet);
    ASSERT_GT(sheet.Area(), 0) << fold;
    EXPECT_EQ(PathBox(fold + "-outside", kSheet).Area(), sheet.Area()) << fold << ": the sheets differ";
    const Box inside = PathBox(fold + "-inside", kPrintedSide);
    const Box outside = PathBox(fold + "-outside", kPrintedSide);
    EXPECT_GT(inside.Area(), 0) << fold;
    EXPECT_LT(inside.Area(), sheet.Area()) << fold << "-inside draws the printed side outside";
    EXPECT_GT(outside.Area(), sheet.Area()) << fold << "-outside draws the printed side inside";
}

INSTANTIATE_TEST_SUITE_P(OneWayFolds, FoldPicture,
                         ::testing::Values("half", "staple-half", "gate", "letter", "multi-letter"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
