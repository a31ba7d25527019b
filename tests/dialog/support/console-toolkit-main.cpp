// The toolkit started without a display, for the tests of what needs no
// window (services, device queries), with the picture handlers the
// application registers; its messages go to standard error, never to a
// window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The library's application object is linked in but needs a display.
    wxApp::SetInitializerFunction(nullptr);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    return RUN_ALL_TESTS();
}
