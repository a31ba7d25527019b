// The embedded resource sets as the application registers them, and the
// named pictures.
#include <gtest/gtest.h>

#include <wx/filesys.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "printer-driver-app.h"
#include "resource-registration.h"

namespace {

// The picture names of a table below resources/pictures/.
std::vector<std::string> PictureNames(const std::string& table)
{
    // The path is built from LUMORA_SOURCE_DIR; if the table cannot be opened, the first getline
    // fails and the list comes back empty, which the count check below then reports.
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/resources/pictures/" + table);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        // Only the first word of a line counts as a name. A blank line fails the extraction, so
        // name[0] is read only on a non-empty word, and lines whose first word starts with '#' are
        // skipped.
        if (words >> name && name[0] != '#')
            names.push_back(name);
    }
    return names;
}

bool Opens(const wxString& url)
{
    // OpenFile returns null when no handler finds the URL; the unique_ptr deletes any file it does
    // open.
    std::unique_ptr<wxFSFile> file(wxFileSystem().OpenFile(url));
    return file != nullptr;
}

TEST(EmbeddedResources, EverySetIsRegisteredAndTheProbeIsGone)
{
    ASSERT_NE(GetRunningApp(), nullptr);
    // Each registered set must be reachable through the memory: file system.
    for (const char* url : {"memory:XRC/DD1", "memory:XRC/DD49", "memory:XRC/DD50", "memory:XRC/RD1",
                            "memory:XRC/RD140", "memory:XRC/RD141", "memory:XRC/AD1", "memory:XRC/AD2"})
        EXPECT_TRUE(Opens(url)) << url;
    // The probe entry must have been removed again once registration ended.
    EXPECT_FALSE(Opens("memory:XRC/dummy_file"));
    // wxCreateDynamicObject builds the object from its class name, and the dynamic_cast confirms
    // its type; the unique_ptr deletes it.
    std::unique_ptr<wxObject> handler(wxCreateDynamicObject("wxImageXmlHandler"));
    EXPECT_NE(dynamic_cast<wxImageXmlHandler*>(handler.get()), nullptr) << "creatable by class name";
}

TEST(EmbeddedResources, LoadXrcImageFindsEveryNamedPicture)
{
    std::vector<std::string> names = PictureNames("rd-pictures.txt");
    const std::vector<std::string> about = PictureNames("ad-pictures.txt");
    names.insert(names.end(), about.begin(), about.end());
    // The count is both tables added together.
    ASSERT_EQ(names.size(), 143u) << "142 preview and keychain names and the logo";
    for (const std::string& name : names)
        EXPECT_TRUE(LoadXrcImage(name).IsOk()) << name;
}

TEST(EmbeddedResources, NamesOfOneFileGiveOnePicture)
{
    const wxImage top = LoadXrcImage("FOLDPREVIEW_IMG_ZTOPOUTSIDE");
    ASSERT_TRUE(top.IsOk());
    EXPECT_EQ(top.GetSize(), wxSize(131, 86));
    for (const char* name : {"FOLDPREVIEW_IMG_ZLEFTOUTSIDE", "FOLDPREVIEW_IMG_ZRIGHTOUTSIDE"}) {
        const wxImage other = LoadXrcImage(name);
        ASSERT_EQ(other.GetSize(), top.GetSize()) << name;
        // The three names share one file, so their RGB data must be byte-for-byte equal: 131 × 86
        // pixels × 3 bytes.
        EXPECT_EQ(std::memcmp(other.GetData(), top.GetData(), 131 * 86 * 3), 0) << name;
    }
    EXPECT_EQ(LoadXrcImage("ABOUT_IMG_LOGO").GetSize(), wxSize(700, 470));
}

TEST(EmbeddedResources, UnknownNamesAndControlsGiveAnInvalidImage)
{
    // A name is rejected whether it is unknown, empty, a control's name or a set's name.
    for (const char* name : {"NO_SUCH_PICTURE", "", "FORMS_IMG_PREVIEW", "MainDialogAsDialog", "RD1"})
        EXPECT_FALSE(LoadXrcImage(name).IsOk()) << name;
}

}  // namespace
