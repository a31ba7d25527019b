/*
 * Puts each embedded resource set into the toolkit's in-memory file system and loads its resource
 * document, and builds images for "wxImage" resource objects. The memory file handler is installed
 * at most once, on the first registration that finds it missing, and LoadXrcImage builds its
 * images through the handler.
 */
#include "resource-registration.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <memory>

#include "embedded-resources.h"

namespace {

// Installs the memory file system unless a probe file already opens.
void EnsureMemoryFileSystem()
{
    // A probe: if no memory handler is installed yet, opening the file fails, and only then is one
    // added.
    wxMemoryFSHandler::AddFile("XRC/dummy_file", "dummy one");
    std::unique_ptr<wxFSFile> probe(wxFileSystem().OpenFile("memory:XRC/dummy_file"));
    wxMemoryFSHandler::RemoveFile("XRC/dummy_file");
    if (!probe)
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
}

void RegisterSet(const EmbeddedResourceSet& set)
{
    EnsureMemoryFileSystem();
    for (const EmbeddedResource& entry : set)
        wxMemoryFSHandler::AddFileWithMimeType(entry.name, entry.data, entry.size, entry.mimeType);
    // The document is loaded last, so that its pictures can already be opened from the memory file
    // system.
    wxXmlResource::Get()->Load(wxString("memory:") + set.Document().name);
}

}  // namespace

void RegisterResourcesDD()
{
    RegisterSet(GetEmbeddedResourcesDD());
}

void RegisterResourcesRD()
{
    RegisterSet(GetEmbeddedResourcesRD());
}

void RegisterResourcesAD()
{
    RegisterSet(GetEmbeddedResourcesAD());
}

wxIMPLEMENT_DYNAMIC_CLASS(wxImageXmlHandler, wxXmlResourceHandler);

bool wxImageXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsOfClass(node, "wxImage");
}

wxObject* wxImageXmlHandler::DoCreateResource()
{
    wxImage image;
    const wxString file = m_node->GetNodeContent();
    if (!file.empty()) {
        // Seekable, because detecting the picture's format with wxBITMAP_TYPE_ANY reads the stream
        // and then rewinds it.
        std::unique_ptr<wxFSFile> opened(GetCurFileSystem().OpenFile(file, wxFS_READ | wxFS_SEEKABLE));
        if (opened) {
            wxLogNull quiet;
            image.LoadFile(*opened->GetStream(), wxBITMAP_TYPE_ANY);
        }
    }
    // Always returns a new object: an invalid image when the file is missing or unreadable.
    return new wxImage(image.IsOk() ? image : wxImage());
}

wxImage LoadXrcImage(const wxString& name)
{
    // An unknown name is an ordinary answer here, not an error to log.
    wxLogNull quiet;
    // The created object is owned here and freed on return; the caller gets a copy.
    std::unique_ptr<wxObject> object(wxXmlResource::Get()->LoadObject(nullptr, name, "wxImage"));
    if (auto* image = dynamic_cast<wxImage*>(object.get()))
        return *image;
    return wxImage();
}
