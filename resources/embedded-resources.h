// The settings dialog's embedded resources: three sets of pictures, each closed
// by the XML resource document that names them. The dialog library places every
// entry in the toolkit's in-memory file system under its name ("XRC/DD1", ...),
// so that the documents open as "memory:XRC/DD50", "memory:XRC/RD141" and
// "memory:XRC/AD2" and find their pictures by bare file name beside them.
//
//   DD  pictures DD1 .. DD49 of the main dialog's buttons, document DD50 with the
//       main dialog, the fifteen pages and the custom paper panel
//   RD  pictures RD1 .. RD140 of the previews and the keychain button, document
//       RD141 naming them (objects of class "wxImage")
//   AD  picture AD1 (the About page's logo), document AD2 naming it
//
// The entries are plain bytes: this header and its data need no toolkit.
#pragma once

#include <cstddef>

struct EmbeddedResource {
    const char* name;            // entry name in the memory file system, "XRC/RD7"
    const unsigned char* data;
    std::size_t size;            // bytes
    const char* mimeType;        // "image/png" for pictures, "text/xml" for the document
};

struct EmbeddedResourceSet {
    const char* tag;                  // "DD", "RD" or "AD"
    const EmbeddedResource* entries;  // the pictures in number order, then the document
    std::size_t count;                // pictures + 1

    const EmbeddedResource* begin() const { return entries; }
    const EmbeddedResource* end() const { return entries + count; }
    const EmbeddedResource& Document() const { return entries[count - 1]; }
};

const EmbeddedResourceSet& GetEmbeddedResourcesDD();
const EmbeddedResourceSet& GetEmbeddedResourcesRD();
const EmbeddedResourceSet& GetEmbeddedResourcesAD();
