#include "preview-pictures.h"

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <memory>
#include <string>

namespace {

// The named "wxImage" object of the registered resource documents.
wxImage LoadEmbeddedPicture(const wxString& name)
{
    if (name.empty() || !wxXmlResource::Get())
        return wxImage();
    wxLogNull quiet;   // an unknown name is the null picture, not an error
    std::unique_ptr<wxObject> object(wxXmlResource::Get()->LoadObject(nullptr, name, "wxImage"));
    if (auto* image = dynamic_cast<wxImage*>(object.get()))
        return image->Copy();
    return wxImage();
}

struct PictureStore {
    PreviewPictureLoader loader = LoadEmbeddedPicture;
    std::map<std::string, wxImage> pictures;
    unsigned generation = 0;
};

PictureStore& Store()
{
    static PictureStore store;
    return store;
}

}  // namespace

const wxImage& PreviewPicture(const char* name)
{
    PictureStore& store = Store();
    auto found = store.pictures.find(name);
    if (found == store.pictures.end())
        found = store.pictures.emplace(name, store.loader(wxString::FromUTF8(name))).first;
    return found->second;
}

void SetPreviewPictureLoader(PreviewPictureLoader loader)
{
    PictureStore& store = Store();
    store.loader = loader ? std::move(loader) : PreviewPictureLoader(LoadEmbeddedPicture);
    store.pictures.clear();
    ++store.generation;
}

unsigned PreviewPictureGeneration()
{
    return Store().generation;
}
