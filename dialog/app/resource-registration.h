// The dialog's embedded resources in the toolkit: the three resource sets in
// the in-memory file system ("memory:XRC/..."), their documents loaded into
// the global resource object, and the named pictures ("wxImage" objects).
#pragma once

#include <wx/image.h>
#include <wx/string.h>
#include <wx/xrc/xmlres.h>

// Each registers one set (pictures, then its document) and loads the
// document; called once each, in this order, when the application starts.
void RegisterResourcesDD();
void RegisterResourcesRD();
void RegisterResourcesAD();

// The resource handler of objects of class "wxImage": the object's text is
// the file name of a picture beside the document.
class wxImageXmlHandler : public wxXmlResourceHandler {
public:
    wxImageXmlHandler() = default;
    ~wxImageXmlHandler() override = default;
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxImageXmlHandler);
};

// A copy of the named picture, or an invalid image when the documents have
// no "wxImage" object of that name.
wxImage LoadXrcImage(const wxString& name);
