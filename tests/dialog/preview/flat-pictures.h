// Flat-colour stand-ins of the dialog's embedded pictures: every named picture
// at its real size, opaque, in one colour of its own, so that a test can tell
// which picture landed on a pixel; the top-left pixel is kMarker, so that a
// half turn shows. Loaded through the previews' picture seam.
#pragma once

#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "preview-pictures.h"

struct FlatColour {
    unsigned char r, g, b;
    bool operator==(const FlatColour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator<(const FlatColour& o) const
    {
        return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b;
    }
};

// The real sizes of the named pictures.
inline const std::map<std::string, wxSize>& RealPictureSizes()
{
    static const std::map<std::string, wxSize> sizes = {
#define PICTURE(name, width, height) {name, wxSize(width, height)},
#include "picture-sizes.inc"
#undef PICTURE
    };
    return sizes;
}

// The colour of a name: from its FNV-1a hash, each channel within 16..239 so
// that no picture is white or black.
inline FlatColour FlatColourOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    const auto channel = [](uint32_t v) { return static_cast<unsigned char>(16 + v % 224); };
    return {channel(h), channel(h >> 8), channel(h >> 16)};
}

constexpr FlatColour kMarker = {1, 1, 1};

inline wxImage FlatPicture(const wxString& name)
{
    const auto found = RealPictureSizes().find(name.ToStdString());
    if (found == RealPictureSizes().end())
        return wxImage();
    wxImage picture(found->second.x, found->second.y, false);
    const FlatColour c = FlatColourOf(found->first);
    picture.SetRGB(wxRect(wxPoint(0, 0), found->second), c.r, c.g, c.b);
    picture.SetRGB(0, 0, kMarker.r, kMarker.g, kMarker.b);
    picture.InitAlpha();   // opaque
    return picture;
}

// Installs the flat pictures while it lives (optionally without some names),
// then the embedded ones again.
class FlatPicturesScope {
public:
    explicit FlatPicturesScope(std::string missing = std::string())
    {
        SetPreviewPictureLoader([missing](const wxString& name) {
            return !missing.empty() && name == missing ? wxImage() : FlatPicture(name);
        });
    }
    ~FlatPicturesScope() { SetPreviewPictureLoader(nullptr); }
};

inline FlatColour PixelAt(const wxImage& picture, int x, int y)
{
    return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}

inline FlatColour ColourOf(const char* name)
{
    return FlatColourOf(name);
}

// The colours of the opaque pixels in rect.
inline std::set<FlatColour> ColoursIn(const wxImage& picture, const wxRect& rect)
{
    std::set<FlatColour> colours;
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x)
            if (!picture.HasAlpha() || picture.GetAlpha(x, y) == 255)
                colours.insert(PixelAt(picture, x, y));
    return colours;
}

inline std::ostream& operator<<(std::ostream& out, const FlatColour& c)
{
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
