/*
 * Keeps one process-wide picture store made of a loader, a name-to-picture map and a generation
 * counter. PreviewPicture fills the map lazily and hands out references into it, while
 * LoadPreviewPicture goes straight to the loader. Replacing the loader empties the map and bumps
 * the generation.
 */
#include "preview-pictures.h"

#include <map>
#include <string>

#include "resource-registration.h"

namespace {

// The named picture of the registered resource documents.
wxImage LoadEmbeddedPicture(const wxString& name)
{
    return name.empty() ? wxImage() : LoadXrcImage(name);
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

wxImage LoadPreviewPicture(const char* name)
{
    return Store().loader(wxString::FromUTF8(name));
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
