// Read-only helpers over the resource documents as XML, for the tests that check
// what the documents declare without creating any window.
#pragma once

#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

#include "embedded-resources.h"

// Parses a document entry of a resource set; null when it is not well-formed XML.
std::unique_ptr<wxXmlDocument> ParseDocument(const EmbeddedResource& entry);

// The element children of node (text and comment nodes skipped).
std::vector<wxXmlNode*> Elements(const wxXmlNode* node);

// The top-level object of the document with that name, or null.
wxXmlNode* FindTopLevel(const wxXmlDocument& doc, const std::string& name);

// Every "object" element below node (node itself excluded) whose name attribute
// is name, in document order.
std::vector<wxXmlNode*> FindNamed(const wxXmlNode* node, const std::string& name);

// Every "object" element below node, in document order.
std::vector<wxXmlNode*> AllObjects(const wxXmlNode* node);

// The text of the parameter element <param> directly below an object, or "".
std::string Param(const wxXmlNode* object, const std::string& param);
bool HasParam(const wxXmlNode* object, const std::string& param);

// The nearest ancestor "object" element whose class is one of the given ones.
wxXmlNode* AncestorOfClass(const wxXmlNode* node, const std::vector<std::string>& classes);

std::string ClassOf(const wxXmlNode* object);
std::string NameOf(const wxXmlNode* object);
std::string SubclassOf(const wxXmlNode* object);
