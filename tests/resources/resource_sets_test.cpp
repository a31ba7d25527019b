// The three embedded resource sets: their entries, the named-picture documents
// and the pictures themselves (sizes, alpha channel, content).
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "embedded-resources.h"
#include "support/resource-loader.h"
#include "support/test-environment.h"
#include "support/xrc-document.h"

namespace {

// Registering at namespace scope adds the environment during static initialisation, before main
// runs the tests; the test framework owns the object, and the pointer itself is not used.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ConsoleToolkitEnvironment);

// One row of picture-sizes.inc: a picture name of the RD document and the width and height its PNG
// must have.
struct PictureSize {
    const char* name;
    int width;
    int height;
};

// Each PICTURE(name, w, h) line of the included list expands to one row, so the table keeps the
// list's order, which NamesEveryFileOnceExceptTheSharedZFold compares against the document's
// order.
const PictureSize kNamedPictures[] = {
#define PICTURE(name, w, h) {name, w, h},
#include "picture-sizes.inc"
#undef PICTURE
};

// Linear search by exact name; returns the first matching entry, or null when the set has none,
// which callers turn into a failed assertion.
const EmbeddedResource* FindEntry(const EmbeddedResourceSet& set, const std::string& name)
{
    for (const EmbeddedResource& e : set)
        if (name == e.name)
            return &e;
    return nullptr;
}

// Reads the entry's bytes as PNG from memory; a failed decode leaves the image not OK, so callers
// check IsOk.
wxImage Decode(const EmbeddedResource& entry)
{
    wxMemoryInputStream in(entry.data, entry.size);
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_PNG);
    return image;
}

// The PNG header's colour type (byte 25): 6 is RGBA, 4 grey with alpha.
int PngColourType(const EmbeddedResource& entry)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Entries too short to hold the signature plus the image header chunk, or not starting with
    // the signature, give -1, which never equals the expected 6.
    if (entry.size < 33 || !std::equal(kSignature, kSignature + 8, entry.data))
        return -1;
    return entry.data[25];
}

// Share of pixels that are not fully transparent, and whether the visible pixels
// differ among themselves (a picture, not a block of one colour).
struct Coverage {
    double visible = 0;
    bool varied = false;
};

// Counts pixels whose alpha is non-zero, treating an image without an alpha channel as fully
// opaque. Example: a 10 by 10 image with 40 visible pixels in two colours gives visible 0.4 and
// varied true; a zero-sized image gives 0 and false.
Coverage Measure(const wxImage& image)
{
    Coverage c;
    const int n = image.GetWidth() * image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    long visible = 0;
    std::set<unsigned long> seen;
    for (int i = 0; i < n; ++i) {
        const unsigned a = alpha ? alpha[i] : 255;
        if (a == 0)
            continue;
        ++visible;
        // Each visible pixel's red, green, blue and alpha are packed into one key; collecting
        // stops at three distinct keys, since two already show the picture is not one colour.
        if (seen.size() < 3)
            seen.insert((unsigned long)rgb[3 * i] << 24 | rgb[3 * i + 1] << 16 | rgb[3 * i + 2] << 8 | a);
    }
    c.visible = n ? double(visible) / n : 0;
    c.varied = seen.size() > 1;
    return c;
}

// The ASSERT on decoding returns from this helper only, so the calling loop goes on with its next
// picture; the size and alpha checks are skipped for a picture that does not decode.
void ExpectPicture(const EmbeddedResource& entry, int width, int height, const std::string& what)
{
    EXPECT_STREQ(entry.mimeType, "image/png") << what;
    EXPECT_EQ(PngColourType(entry), 6) << what << ": not an RGBA PNG";
    const wxImage image = Decode(entry);
    ASSERT_TRUE(image.IsOk()) << what << " does not decode";
    EXPECT_EQ(image.GetWidth(), width) << what;
    EXPECT_EQ(image.GetHeight(), height) << what;
    EXPECT_TRUE(image.HasAlpha()) << what << " has no alpha channel";
}

}  // namespace

// Each set must hold its pictures named XRC/<tag>1 upwards, followed by one XML document as its
// last entry whose root is a resource element of the given version. For DD that is XRC/DD1 to
// XRC/DD49 and the document XRC/DD50.
TEST(ResourceSets, EntriesAreNumberedPicturesClosedByTheirDocument)
{
    struct Expected {
        const EmbeddedResourceSet& set;
        const char* tag;
        size_t pictures;
    };
    const Expected sets[] = {{GetEmbeddedResourcesDD(), "DD", 49},
                             {GetEmbeddedResourcesRD(), "RD", 140},
                             {GetEmbeddedResourcesAD(), "AD", 1}};
    for (const Expected& e : sets) {
        SCOPED_TRACE(e.tag);
        EXPECT_STREQ(e.set.tag, e.tag);
        // An ASSERT inside the loop ends the whole test, so a wrong count in one set also leaves
        // the later sets unchecked.
        ASSERT_EQ(e.set.count, e.pictures + 1);
        for (size_t i = 0; i < e.set.count; ++i) {
            const std::string name = "XRC/" + std::string(e.tag) + std::to_string(i + 1);
            EXPECT_EQ(e.set.entries[i].name, name);
            EXPECT_GT(e.set.entries[i].size, 0u) << name;
            // Only the entry at index pictures, the last one, may be the document; every entry
            // before it must be a PNG.
            EXPECT_STREQ(e.set.entries[i].mimeType, i == e.pictures ? "text/xml" : "image/png") << name;
        }
        // Document() must hand back the last entry itself, hence the comparison of addresses.
        EXPECT_EQ(&e.set.Document(), &e.set.entries[e.pictures]);
        auto doc = ParseDocument(e.set.Document());
        ASSERT_TRUE(doc) << "the document is not well-formed";
        EXPECT_EQ(doc->GetRoot()->GetName(), "resource");
        EXPECT_EQ(doc->GetRoot()->GetAttribute("version"), "2.3.0.1");
    }
}

TEST(ResourceSets, DialogPicturesHaveTheirButtonSizes)
{
    const EmbeddedResourceSet& dd = GetEmbeddedResourcesDD();
    for (int n = 1; n <= 49; ++n) {
        // Pictures 1, 2, 48 and 49 must be 9 by 17; every other one, 3 to 47, must be 58 by 58.
        const bool arrow = n <= 2 || n >= 48;
        const std::string name = "XRC/DD" + std::to_string(n);
        const EmbeddedResource* entry = FindEntry(dd, name);
        ASSERT_NE(entry, nullptr) << name;
        ExpectPicture(*entry, arrow ? 9 : 58, arrow ? 17 : 58, name);
    }
}

// The logo is checked two ways: PictureFileOf must map its name to AD1, whose raw entry is a 700
// by 470 RGBA PNG, and loading by name through the resource system must give the same size.
TEST(ResourceSets, AboutLogoIsNamedAndFullSize)
{
    EXPECT_EQ(PictureFileOf("ABOUT_IMG_LOGO"), "AD1");
    const EmbeddedResource* entry = FindEntry(GetEmbeddedResourcesAD(), "XRC/AD1");
    ASSERT_NE(entry, nullptr);
    ExpectPicture(*entry, 700, 470, "AD1");
    const wxImage logo = LoadNamedPicture("ABOUT_IMG_LOGO");
    ASSERT_TRUE(logo.IsOk());
    EXPECT_EQ(logo.GetSize(), wxSize(700, 470));
}

// Each name of a family of the RD document: its file exists, has the listed size
// and an alpha channel, loads through the resource system under its name, and
// shows something.
class PictureFamily : public ::testing::TestWithParam<const char*> {
protected:
    // Picks the rows of kNamedPictures whose name starts with this family's prefix (rfind at
    // position 0 is a prefix test), keeping the table's order; a prefix that matches nothing gives
    // an empty list.
    std::vector<PictureSize> Members() const
    {
        std::vector<PictureSize> out;
        const std::string prefix = GetParam();
        for (const PictureSize& p : kNamedPictures)
            if (std::string(p.name).rfind(prefix, 0) == 0)
                out.push_back(p);
        return out;
    }
};

TEST_P(PictureFamily, PicturesHaveTheirSizesAndAlpha)
{
    const std::vector<PictureSize> members = Members();
    // An empty family would pass the loop without checking anything, so it fails here instead.
    ASSERT_FALSE(members.empty());
    for (const PictureSize& p : members) {
        SCOPED_TRACE(p.name);
        const std::string file = PictureFileOf(p.name);
        // An empty file name means the picture document does not list this name; the ASSERT stops
        // the family at the first such name.
        ASSERT_FALSE(file.empty()) << p.name << " is not in the picture document";
        const EmbeddedResource* entry = FindEntry(GetEmbeddedResourcesRD(), "XRC/" + file);
        ASSERT_NE(entry, nullptr) << p.name << " names " << file << ", which is not embedded";
        ExpectPicture(*entry, p.width, p.height, p.name);
        // Besides the raw entry, the name must also resolve through the resource system to a
        // picture of the listed size.
        const wxImage loaded = LoadNamedPicture(p.name);
        ASSERT_TRUE(loaded.IsOk()) << p.name << " does not load by name";
        EXPECT_EQ(loaded.GetSize(), wxSize(p.width, p.height)) << p.name;
    }
}

TEST_P(PictureFamily, PicturesShowSomething)
{
    for (const PictureSize& p : Members()) {
        const std::string name = p.name;
        const Coverage c = Measure(LoadNamedPicture(name));
        // The two line layers of the image-shift preview are empty by design: the
        // content lines are pasted into copies of them.
        if (name == "SHIFTING_IMG_PORTRAITLINES" || name == "SHIFTING_IMG_LANDSCAPELINES") {
            EXPECT_EQ(c.visible, 0.0) << name << " must stay fully transparent";
            continue;
        }
        // More than 0.5 percent of the pixels must be visible: a 100 by 100 picture needs at least
        // 51 pixels that are not fully transparent.
        EXPECT_GT(c.visible, 0.005) << name << " is (nearly) empty";
        EXPECT_TRUE(c.varied) << name << " is a block of one colour";
    }
}

// The family prefixes; EveryNameBelongsToAFamily checks every table name against this same list,
// so a name is only covered by a family test if its prefix is listed here.
const char* const kFamilies[] = {"PRINTPREVIEW_IMG_", "COLLATEPREVIEW_IMG_", "FOLDPREVIEW_IMG_",
                                 "PRINTPOS_IMG_",     "SHIFTING_IMG_",       "COVER_IMG_",
                                 "OHP_IMG_",          "FORMS_IMG_",          "KEYCHAIN_IMG_"};

// The name generator keeps the text before the first underscore, so PRINTPREVIEW_IMG_ becomes
// PRINTPREVIEW; these parts must stay distinct and without punctuation for the test framework to
// accept them as test names.
INSTANTIATE_TEST_SUITE_P(RD, PictureFamily, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('_'));
                         });

// Guards Members(): a table name outside every prefix would otherwise never be checked by any
// family test.
TEST(PictureDocument, EveryNameBelongsToAFamily)
{
    for (const PictureSize& p : kNamedPictures)
        EXPECT_TRUE(std::any_of(std::begin(kFamilies), std::end(kFamilies),
                                [&](const char* f) { return std::string(p.name).rfind(f, 0) == 0; }))
            << p.name;
}

// Each object of the RD document must be a wxImage whose text content is the file it uses; the
// names must match the table in order, each of the 140 files RD1 to RD140 must be used, and only
// RD67 may serve several names, exactly the three Z-fold outside names in this order.
TEST(PictureDocument, NamesEveryFileOnceExceptTheSharedZFold)
{
    auto doc = ParseDocument(GetEmbeddedResourcesRD().Document());
    ASSERT_TRUE(doc);
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> byFile;
    for (wxXmlNode* node : Elements(doc->GetRoot())) {
        EXPECT_EQ(node->GetName(), "object");
        EXPECT_EQ(ClassOf(node), "wxImage") << NameOf(node);
        names.push_back(NameOf(node));
        byFile[node->GetNodeContent().ToStdString()].push_back(NameOf(node));
    }
    std::vector<std::string> expected;
    for (const PictureSize& p : kNamedPictures)
        expected.push_back(p.name);
    EXPECT_EQ(names, expected) << "the document's names or their order differ";
    // byFile has one key per distinct file, so 140 keys together with the loop below means no file
    // outside RD1 to RD140 is named.
    ASSERT_EQ(byFile.size(), 140u);
    for (int n = 1; n <= 140; ++n)
        EXPECT_EQ(byFile.count("RD" + std::to_string(n)), 1u) << "RD" << n << " is not used";
    const std::vector<std::string> shared = {"FOLDPREVIEW_IMG_ZLEFTOUTSIDE", "FOLDPREVIEW_IMG_ZRIGHTOUTSIDE",
                                             "FOLDPREVIEW_IMG_ZTOPOUTSIDE"};
    // operator[] inserts an empty list when RD67 is absent, which then fails this comparison; the
    // loop below skips RD67 either way.
    EXPECT_EQ(byFile["RD67"], shared);
    for (const auto& [file, users] : byFile)
        if (file != "RD67") {
            EXPECT_EQ(users.size(), 1u) << file << " is shared by " << users.front() << " and others";
        }
}

TEST(PictureDocument, TheThreeZFoldOutsideNamesLoadTheSamePicture)
{
    const wxImage left = LoadNamedPicture("FOLDPREVIEW_IMG_ZLEFTOUTSIDE");
    const wxImage right = LoadNamedPicture("FOLDPREVIEW_IMG_ZRIGHTOUTSIDE");
    const wxImage top = LoadNamedPicture("FOLDPREVIEW_IMG_ZTOPOUTSIDE");
    ASSERT_TRUE(left.IsOk() && right.IsOk() && top.IsOk());
    EXPECT_EQ(left.GetSize(), wxSize(131, 86));
    // Only the RGB plane is compared, 131 * 86 * 3 = 33798 bytes; the alpha channels are not.
    const size_t bytes = size_t(left.GetWidth()) * left.GetHeight() * 3;
    EXPECT_TRUE(std::equal(left.GetData(), left.GetData() + bytes, right.GetData()));
    EXPECT_TRUE(std::equal(left.GetData(), left.GetData() + bytes, top.GetData()));
}

TEST(PictureDocument, NamesThatAreNoPicturesLoadNothing)
{
    // Names absent from the document, among them a file name (RD1) given in place of a picture
    // name and the empty name, must give an image that is not OK.
    for (const char* name : {"FOLDPREVIEW_IMG_NOTTHERE", "FORMS_IMG_PREVIEW", "LAYOUT_IMG_PREVIEW", "", "RD1"})
        EXPECT_FALSE(LoadNamedPicture(name).IsOk()) << "\"" << name << "\"";
}

// Page numbers of two digits are pasted with the tens at x = -3 and the units
// 11 columns into them: the digits' transparent margins must allow both.
TEST(PictureDocument, DigitsLeaveRoomForTwoDigitNumbers)
{
    // Leftmost and rightmost columns holding any pixel with non-zero alpha, and the digit's full
    // width; -1 marks that no ink was found yet.
    struct Extent {
        int first = -1;
        int last = -1;
        int width = 0;
    };
    std::vector<Extent> digits;
    for (int d = 0; d <= 9; ++d) {
        const wxImage image = LoadNamedPicture(wxString::Format("PRINTPREVIEW_IMG_NO%d", d));
        ASSERT_TRUE(image.IsOk() && image.HasAlpha()) << d;
        Extent e;
        e.width = image.GetWidth();
        // Columns are scanned left to right in the outer loop, so first is set by the leftmost
        // inked column and last ends at the rightmost.
        for (int x = 0; x < image.GetWidth(); ++x)
            for (int y = 0; y < image.GetHeight(); ++y)
                if (image.GetAlpha(x, y) > 0) {
                    if (e.first < 0)
                        e.first = x;
                    e.last = x;
                }
        ASSERT_GE(e.first, 0) << "digit " << d << " is empty";
        EXPECT_GE(e.first, 3) << "digit " << d << " loses ink when pasted at x = -3";
        digits.push_back(e);
    }
    for (int tens = 1; tens <= 9; ++tens)
        for (int units = 0; units <= 9; ++units) {
            const Extent& t = digits[tens];
            const Extent& u = digits[units];
            // The number is as wide as both digits less 14 columns; the tens ink ends at -3 +
            // last, and the units digit sits flush right, so its ink starts at t.width - 14 +
            // u.first. Example: for a tens digit 20 wide whose ink ends at column 15 the tens ink
            // ends at 12, and units ink starting at column 4 starts at 20 - 14 + 4 = 10, so they
            // overlap.
            const int width = t.width + u.width - 14;
            const int tensLast = -3 + t.last;
            const int unitsFirst = width - u.width + u.first;
            EXPECT_LT(tensLast, unitsFirst) << tens << units << ": the digits overlap";
        }
}
