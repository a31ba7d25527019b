// The toolkit without a display, started once per fuzz process, with the
// picture handlers the application registers.
#pragma once

#include <wx/app.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/init.h>

inline void StartToolkitOnce()
{
    static bool started = [] {
        wxApp::SetInitializerFunction(nullptr);
        static wxInitializer toolkit;
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxTIFFHandler);
        return toolkit.IsOk();
    }();
    (void)started;
}
