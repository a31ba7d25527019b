/*
 * Prepares the global wxXmlResource to load the embedded resource documents. Each program handler
 * class registered with the class information is added to wxXmlResource. When one is missing, the
 * StandIn handler from its slot is added instead and its class name is recorded. A subclass
 * factory makes a picture button for PDVKeyChainButton. RegisterDialogResources adds the memory
 * file system entries and loads the three documents. The file-level flags make handler setup
 * happen once per process, while entries can be removed and added again. LoadNamedPicture and
 * PictureFileOf read pictures back, and LogCollector catches messages raised while loading.
 */
#include "resource-loader.h"

#include <wx/bmpbuttn.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Creates the toolkit base class of a program control that the toolkit does not
// know, so that the resources load as they will with the program's classes.
class StandInSubclassFactory : public wxXmlSubclassFactory {
public:
    // Answers null for every class name but the one in the map.
    wxObject* Create(const wxString& className) override
    {
        static const std::map<wxString, std::function<wxObject*()>> bases = {
            {"PDVKeyChainButton", [] { return new wxBitmapButton; }},
        };
        auto it = bases.find(className);
        return it == bases.end() ? nullptr : it->second();
    }
};

// Stand-in of the list window: a report-style list control.
class StandInListHandler : public wxXmlResourceHandler {
public:
    // AddWindowStyles lets GetStyle read the node's window style names.
    StandInListHandler() { AddWindowStyles(); }
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "PDVListCtrlEx"); }
    wxObject* DoCreateResource() override
    {
        XRC_MAKE_INSTANCE(control, wxListCtrl)
        control->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(),
                        wxLC_REPORT | GetStyle(), wxDefaultValidator, GetName());
        SetupWindow(control);
        return control;
    }
};

// Stand-in of the tab tree: a plain list box.
class StandInTabListHandler : public wxXmlResourceHandler {
public:
    StandInTabListHandler() { AddWindowStyles(); }
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "PDVTabListBox"); }
    wxObject* DoCreateResource() override
    {
        // The list box is created with no items.
        XRC_MAKE_INSTANCE(control, wxListBox)
        control->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), 0, nullptr, GetStyle(),
                        wxDefaultValidator, GetName());
        SetupWindow(control);
        return control;
    }
};

// Stand-in of the password entry: a masked text field.
class StandInPasswordHandler : public wxXmlResourceHandler {
public:
    StandInPasswordHandler() { AddWindowStyles(); }
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "PDVPasswordCtrl"); }
    wxObject* DoCreateResource() override
    {
        XRC_MAKE_INSTANCE(control, wxTextCtrl)
        control->Create(m_parentAsWindow, GetID(), wxEmptyString, GetPosition(), GetSize(), wxTE_PASSWORD | GetStyle(),
                        wxDefaultValidator, GetName());
        SetupWindow(control);
        return control;
    }
};

// Stand-in of the named-picture handler: an object of class "wxImage" holds the
// file name of its picture beside the document.
class StandInImageHandler : public wxXmlResourceHandler {
public:
    // No window styles are added, as an image is not a window.
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "wxImage"); }
    wxObject* DoCreateResource() override
    {
        wxImage image;
        // The node content is a file name that the current file system resolves relative to the
        // document's location in the memory file system.
        const wxString file = m_node->GetNodeContent();
        if (!file.empty()) {
            std::unique_ptr<wxFSFile> f(GetCurFileSystem().OpenFile(file, wxFS_READ | wxFS_SEEKABLE));
            if (f) {
                // Decoding errors are silenced, and failure leaves the image invalid.
                wxLogNull quiet;
                image.LoadFile(*f->GetStream(), wxBITMAP_TYPE_ANY);
            }
        }
        // Always returns a new wxImage, owned by the caller. It is invalid when the name is empty,
        // the file is missing or the data does not decode.
        return new wxImage(image.IsOk() ? image : wxImage());
    }
};

struct HandlerSlot {
    const char* controlClass;   // the program class the handler creates
    const char* handlerClass;   // the program's handler, when linked in
    // When this is null and the program's handler is missing, no handler at all is added for the
    // class.
    std::function<wxXmlResourceHandler*()> standIn;   // none: the program's handler is required
};

const std::vector<HandlerSlot>& HandlerSlots()
{
    static const std::vector<HandlerSlot> slots = {
        {"PDVListCtrlEx", "PDVListCtrlExXmlHandler", [] { return new StandInListHandler; }},
        {"PDVSpinCtrl", "PDVSpinCtrlXmlHandler", nullptr},
        {"PDVTabListBox", "PDVTabListBoxXmlHandler", [] { return new StandInTabListHandler; }},
        {"PDVPasswordCtrl", "PDVPasswordCtrlXmlHandler", [] { return new StandInPasswordHandler; }},
        {"wxImage", "wxImageXmlHandler", [] { return new StandInImageHandler; }},
    };
    return slots;
}

// These names are only checked for the g_stoodIn report; creating them is left to the subclass
// factories.
const char* const kSubclassed[] = {"PDVKeyChainButton"};

// g_handlersAdded is never reset, so handlers and the factory are added once per process.
// g_entriesAdded is cleared by UnregisterDialogResources.
bool g_handlersAdded = false;
bool g_entriesAdded = false;
std::vector<std::string> g_stoodIn;

void AddHandlers()
{
    if (g_handlersAdded)
        return;
    g_handlersAdded = true;
    wxXmlResource* res = wxXmlResource::Get();
    g_stoodIn.clear();
    for (const HandlerSlot& slot : HandlerSlots()) {
        // Returns null when the class is not registered, and deleting null does nothing. A
        // registered class that is not a handler is deleted too.
        wxObject* real = wxCreateDynamicObject(slot.handlerClass);
        if (auto* handler = dynamic_cast<wxXmlResourceHandler*>(real)) {
            res->AddHandler(handler);
        } else {
            delete real;
            if (slot.standIn) {
                res->AddHandler(slot.standIn());
                g_stoodIn.push_back(slot.controlClass);
            }
        }
    }
    for (const char* name : kSubclassed)
        if (!wxClassInfo::FindClass(name))
            g_stoodIn.push_back(name);
    // The toolkit's own factory (registered first) creates every program class that
    // is linked in; this one only answers for the others.
    wxXmlResource::AddSubclassFactory(new StandInSubclassFactory);
    // Adds the toolkit's standard handlers after those above.
    res->InitAllHandlers();
}

std::string DocumentUrl(const EmbeddedResourceSet& set)
{
    return std::string("memory:") + set.Document().name;
}

// The three sets are registered and loaded in this order.
const EmbeddedResourceSet* const kSets[] = {&GetEmbeddedResourcesDD(), &GetEmbeddedResourcesRD(),
                                            &GetEmbeddedResourcesAD()};

}  // namespace

bool RegisterDialogResources()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The memory file system handler is added only when none answers for the memory scheme yet.
    if (!wxFileSystem::HasHandlerForPath("memory:XRC/"))
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    AddHandlers();
    bool ok = true;
    for (const EmbeddedResourceSet* set : kSets) {
        // Entries are added only on the first call, or the first after UnregisterDialogResources,
        // so repeated calls do not add the same names again.
        if (!g_entriesAdded)
            for (const EmbeddedResource& entry : *set)
                wxMemoryFSHandler::AddFileWithMimeType(entry.name, entry.data, entry.size, entry.mimeType);
        // Unloading first lets a repeated call replace the document rather than load it twice.
        wxXmlResource::Get()->Unload(DocumentUrl(*set));
        // Load runs before the && so every set is still loaded after one fails. The result is
        // false if any failed.
        ok = wxXmlResource::Get()->Load(DocumentUrl(*set)) && ok;
    }
    g_entriesAdded = true;
    return ok;
}

void UnregisterDialogResources()
{
    // Does nothing unless entries were added, so a second call is harmless.
    if (!g_entriesAdded)
        return;
    g_entriesAdded = false;
    for (const EmbeddedResourceSet* set : kSets) {
        // Each document is unloaded before its files are removed from the memory file system.
        wxXmlResource::Get()->Unload(DocumentUrl(*set));
        for (const EmbeddedResource& entry : *set)
            wxMemoryFSHandler::RemoveFile(entry.name);
    }
}

std::vector<std::string> StoodInClasses()
{
    // Returns a copy, which is empty before the first RegisterDialogResources.
    return g_stoodIn;
}

wxImage LoadNamedPicture(const wxString& name)
{
    wxImage result;
    wxLogNull quiet;   // an unknown name is an answer here, not an error
    // Goes through whichever handler was registered for "wxImage". The unique_ptr deletes the
    // returned object once it has been copied into result.
    std::unique_ptr<wxObject> object(wxXmlResource::Get()->LoadObject(nullptr, name, "wxImage"));
    if (auto* image = dynamic_cast<wxImage*>(object.get()))
        result = *image;
    return result;
}

std::string PictureFileOf(const std::string& name)
{
    // Only these two sets are searched.
    for (const EmbeddedResourceSet* set : {&GetEmbeddedResourcesRD(), &GetEmbeddedResourcesAD()}) {
        const EmbeddedResource& doc = set->Document();
        wxMemoryInputStream in(doc.data, doc.size);
        wxXmlDocument xml;
        if (!xml.Load(in))
            continue;
        // Only the root's direct children are searched, and the first element with a matching name
        // wins.
        for (wxXmlNode* node = xml.GetRoot()->GetChildren(); node; node = node->GetNext())
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetAttribute("name") == name)
                return node->GetNodeContent().ToStdString();
    }
    return std::string();
}

// Installs itself as the active log target and keeps the one it replaced; the destructor puts that
// one back. Nested collectors must therefore end in reverse order.
LogCollector::LogCollector() : previous_(wxLog::SetActiveTarget(this)) {}

LogCollector::~LogCollector()
{
    wxLog::SetActiveTarget(previous_);
}

std::string LogCollector::Joined() const
{
    std::string all;
    for (const std::string& m : messages_)
        all += m + "\n";
    return all;
}

void LogCollector::DoLogTextAtLevel(wxLogLevel level, const wxString& msg)
{
    // Levels at or below wxLOG_Warning (fatal errors, errors and warnings) are kept. Everything
    // else is dropped, and nothing is passed on to the previous target.
    if (level <= wxLOG_Warning)
        messages_.push_back(msg.ToStdString());
}
