/*
 * Reads resource documents parsed from embedded bytes as plain XML trees. Elements filters a
 * node's children down to elements, and the other lookups build on it: the top-level search, the
 * recursive collection of object elements in document order, name filtering, parameter reading and
 * the ancestor search. An absent attribute reads as an empty string.
 */
#include "xrc-document.h"

#include <wx/mstream.h>

#include <algorithm>

std::unique_ptr<wxXmlDocument> ParseDocument(const EmbeddedResource& entry)
{
    wxMemoryInputStream in(entry.data, entry.size);
    auto doc = std::make_unique<wxXmlDocument>();
    // A document that loads but has no root also counts as a failure, so callers can use GetRoot
    // without checking.
    if (!doc->Load(in) || !doc->GetRoot())
        return nullptr;
    return doc;
}

std::vector<wxXmlNode*> Elements(const wxXmlNode* node)
{
    std::vector<wxXmlNode*> out;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            out.push_back(child);
    return out;
}

wxXmlNode* FindTopLevel(const wxXmlDocument& doc, const std::string& name)
{
    // Only direct children of the root are searched, so a nested object with that name is not
    // found.
    for (wxXmlNode* node : Elements(doc.GetRoot()))
        if (node->GetName() == "object" && NameOf(node) == name)
            return node;
    return nullptr;
}

namespace {
void Collect(const wxXmlNode* node, std::vector<wxXmlNode*>& out)
{
    for (wxXmlNode* child : Elements(node)) {
        if (child->GetName() == "object")
            out.push_back(child);
        // Recursion goes into every element, not only objects, so objects inside other elements
        // are collected too; each parent is pushed before its descendants.
        Collect(child, out);
    }
}
}  // namespace

std::vector<wxXmlNode*> AllObjects(const wxXmlNode* node)
{
    std::vector<wxXmlNode*> out;
    Collect(node, out);
    return out;
}

std::vector<wxXmlNode*> FindNamed(const wxXmlNode* node, const std::string& name)
{
    std::vector<wxXmlNode*> all = AllObjects(node);
    std::vector<wxXmlNode*> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const wxXmlNode* n) { return NameOf(n) == name; });
    return out;
}

std::string Param(const wxXmlNode* object, const std::string& param)
{
    // Only the first matching child counts, and an empty parameter reads the same as a missing
    // one; HasParam tells the two apart.
    for (wxXmlNode* child : Elements(object))
        if (child->GetName() == param)
            return child->GetNodeContent().ToStdString();
    return std::string();
}

bool HasParam(const wxXmlNode* object, const std::string& param)
{
    for (wxXmlNode* child : Elements(object))
        if (child->GetName() == param)
            return true;
    return false;
}

wxXmlNode* AncestorOfClass(const wxXmlNode* node, const std::vector<std::string>& classes)
{
    // The search starts at the parent, so node itself never matches, and ancestors that are not
    // object elements are skipped.
    for (wxXmlNode* p = node->GetParent(); p; p = p->GetParent())
        if (p->GetName() == "object" &&
            std::find(classes.begin(), classes.end(), ClassOf(p)) != classes.end())
            return p;
    return nullptr;
}

std::string ClassOf(const wxXmlNode* object)
{
    return object->GetAttribute("class").ToStdString();
}

std::string NameOf(const wxXmlNode* object)
{
    return object->GetAttribute("name").ToStdString();
}

std::string SubclassOf(const wxXmlNode* object)
{
    return object->GetAttribute("subclass").ToStdString();
}
