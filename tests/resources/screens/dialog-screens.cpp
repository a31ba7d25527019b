// Photographs the settings dialog with each of its pages, and the custom paper
// dialog, as built from the resource documents, into PNG files:
//
//   dialog_screens OUTPUT_DIR [--long]
//
// Run it on an X display (scripts/screenshots.sh starts a private Xvfb). To show
// the pages as a user would see them, the stand-in controls get sample content:
// the choices and radio panels the English texts of their features' choices, the
// lists their column titles, the preview areas and picture buttons pictures of the
// embedded set. With --long every caption and button text is half as long again,
// as translations may be.
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/dialog-builder.h"
#include "support/resource-loader.h"
#include "support/sample-content.h"

namespace {

// Appends the given column titles to the list control with that window name under root; when no
// such window exists or it is not a list control, nothing happens.
void AddColumns(wxWindow* root, const char* name, const std::vector<const char*>& titles)
{
    if (auto* list = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowByName(name, root)))
        for (const char* t : titles)
            list->AppendColumn(t);
}

// Every sample picture goes through the name lookup; a name that does not load gives an image that
// is not OK, which Blend and Fitted then skip.
wxImage Picture(const char* name)
{
    return LoadNamedPicture(name);
}

// Pastes with alpha blending onto an opaque white canvas.
void Blend(wxImage& canvas, const wxImage& layer, int x0, int y0)
{
    // A layer that did not load is skipped, so a missing picture leaves the canvas unchanged there
    // instead of stopping the run.
    if (!layer.IsOk())
        return;
    for (int y = 0; y < layer.GetHeight(); ++y)
        for (int x = 0; x < layer.GetWidth(); ++x) {
            const int cx = x0 + x, cy = y0 + y;
            // Pixels outside the canvas are dropped, which lets layers start at negative offsets
            // or run past the edge and be clipped.
            if (cx < 0 || cy < 0 || cx >= canvas.GetWidth() || cy >= canvas.GetHeight())
                continue;
            // Blends over the canvas taken as opaque: a red value of 200 at alpha 128 over white
            // gives 200 * 0.502 + 255 * 0.498, truncated to 227. A layer without alpha covers the
            // canvas fully.
            const double a = layer.HasAlpha() ? layer.GetAlpha(x, y) / 255.0 : 1.0;
            canvas.SetRGB(cx, cy, static_cast<unsigned char>(layer.GetRed(x, y) * a + canvas.GetRed(cx, cy) * (1 - a)),
                          static_cast<unsigned char>(layer.GetGreen(x, y) * a + canvas.GetGreen(cx, cy) * (1 - a)),
                          static_cast<unsigned char>(layer.GetBlue(x, y) * a + canvas.GetBlue(cx, cy) * (1 - a)));
        }
}

wxImage WhiteCanvas(int w, int h)
{
    // A wxImage made from a size has no alpha channel, so the canvas is opaque and every pixel
    // starts white.
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
    return image;
}

// Two sheets as the print preview shows them: a portrait sheet with one page of
// content, punched and stapled, numbered 1 and 2.
wxImage PrintPreviewSample()
{
    wxImage canvas = WhiteCanvas(246, 322);
    // The 2PAGEPORTRAIT layer is the background; the two sheets are composed on their own canvases
    // and blended over it.
    Blend(canvas, Picture("PRINTPREVIEW_IMG_2PAGEPORTRAIT"), 0, 0);
    for (int k = 0; k < 2; ++k) {
        wxImage sheet = WhiteCanvas(193, 265);
        Blend(sheet, Picture("PRINTPREVIEW_IMG_PORTRAIT"), 0, 0);
        // Centres the 145 by 212 content in the 175 by 247 area inside a 9-pixel margin: x = 9 +
        // 15 = 24, y = 9 + 17 = 26.
        Blend(sheet, Picture("PRINTPREVIEW_IMG_CONTENT_1_1_P"), 9 + (175 - 145) / 2, 9 + (247 - 212) / 2);
        Blend(sheet, Picture("PRINTPREVIEW_IMG_P2P_LR"), 9, 9);
        Blend(sheet, Picture("PRINTPREVIEW_IMG_S2P_LR"), 9, 9);
        const wxImage digit = Picture(k == 0 ? "PRINTPREVIEW_IMG_NO1" : "PRINTPREVIEW_IMG_NO2");
        // The first sheet's digit is centred on the sheet, the second's sits at the margin corner
        // (9, 9).
        Blend(sheet, digit, k == 0 ? (193 - digit.GetWidth()) / 2 : 9, k == 0 ? (265 - digit.GetHeight()) / 2 : 9);
        if (k == 0)
            Blend(sheet, Picture("PRINTPREVIEW_IMG_EDTR"), 193 - 67, 0);
        // The first sheet goes to the top right at (53, 0), filling the 246-pixel width, the
        // second to (0, 57); the second is blended later, so it lies over the first where they
        // meet.
        Blend(canvas, sheet, k == 0 ? 53 : 0, k == 0 ? 0 : 57);
    }
    return canvas;
}

wxImage CoverSample()
{
    wxImage canvas = WhiteCanvas(158, 158);
    Blend(canvas, Picture("COVER_IMG_PRINTEDPIF"), 0, 0);
    // The second layer sits at x = 92, to the right of the first, on the same 158 by 158 canvas.
    Blend(canvas, Picture("COVER_IMG_BLANKB"), 92, 0);
    return canvas;
}

wxImage ShiftingSample()
{
    wxImage canvas = WhiteCanvas(246, 322);
    Blend(canvas, Picture("SHIFTING_IMG_APBL"), 0, 0);
    // The content picture is pasted twice: at (37, 64) before the portrait layer, so the portrait
    // covers it, and at (74, 61) after it, on top; APFR comes last over everything.
    Blend(canvas, Picture("SHIFTING_IMG_CONTENT_1_1_P"), 50 - 16 + 3, 61 + 3);
    Blend(canvas, Picture("SHIFTING_IMG_PORTRAIT"), 50, 61);
    Blend(canvas, Picture("SHIFTING_IMG_CONTENT_1_1_P"), 50 + 24, 61);
    Blend(canvas, Picture("SHIFTING_IMG_APFR"), 0, 0);
    return canvas;
}

wxImage PrintPositionSample()
{
    wxImage canvas = WhiteCanvas(250, 250);
    Blend(canvas, Picture("PRINTPOS_IMG_TRAY"), 0, 0);
    // The grey layer starts 10 pixels left of the canvas; Blend clips its first 10 columns.
    Blend(canvas, Picture("PRINTPOS_IMG_GRAY"), -10, 6);
    Blend(canvas, Picture("PRINTPOS_IMG_ARROW"), 0, 0);
    return canvas;
}

// Shrinks to fit inside the box less one pixel each way, keeping the aspect ratio, and never
// enlarges. Example: 246 by 322 into 170 by 120 gives scale min(169/246, 119/322), about 0.37, so
// about 90 by 119. An invalid image or a box under 4 pixels either way gives an invalid image.
wxImage Fitted(const wxImage& image, const wxSize& box)
{
    if (!image.IsOk() || box.x < 4 || box.y < 4)
        return wxImage();
    const double scale = std::min(double(box.x - 1) / image.GetWidth(), double(box.y - 1) / image.GetHeight());
    if (scale >= 1.0)
        return image;
    // Each side is kept at least one pixel, so very thin pictures still scale.
    return image.Scale(std::max(1, int(image.GetWidth() * scale)), std::max(1, int(image.GetHeight() * scale)),
                       wxIMAGE_QUALITY_HIGH);
}

// Does nothing when no window of that name exists. The picture is made once, here, and captured by
// the paint handler, which fits and centres it in the client area on every repaint.
void PaintWith(wxWindow* root, const char* name, std::function<wxImage()> make, bool bottom = false)
{
    wxWindow* w = wxWindow::FindWindowByName(name, root);
    if (!w)
        return;
    const wxImage image = make();
    w->Bind(wxEVT_PAINT, [w, image, bottom](wxPaintEvent&) {
        wxPaintDC dc(w);
        const wxSize size = w->GetClientSize();
        // Bottom mode clears to white, widens a narrower picture to the client width keeping its
        // aspect ratio, and draws it flush with the bottom edge; a picture taller than the window
        // loses its top.
        if (bottom) {
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            const wxImage logo = image.GetWidth() < size.x
                                     ? image.Scale(size.x, image.GetHeight() * size.x / image.GetWidth(),
                                                   wxIMAGE_QUALITY_HIGH)
                                     : image;
            dc.DrawBitmap(wxBitmap(logo), 0, size.y - logo.GetHeight(), true);
            return;
        }
        const wxImage fitted = Fitted(image, size);
        if (fitted.IsOk())
            dc.DrawBitmap(wxBitmap(fitted), (size.x - fitted.GetWidth()) / 2, (size.y - fitted.GetHeight()) / 2,
                          true);
    });
}

void DecorateDialog(BuiltDialog& built, const FeatureTexts& texts)
{
    wxDialog* d = built.dialog;
    // Each section's picture button gets its label from DialogSections, with the bitmap placed
    // above the text.
    for (const DialogSection& s : DialogSections())
        if (auto* b = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowByName(s.button, d))) {
            b->SetLabel(s.label);
            b->SetBitmapPosition(wxTOP);
        }
    FillChoices(d, texts);
    FillRadioPanels(d, texts);
    AddColumns(d, "PAPER_LIST_PAPERNAMES",
               {"Number", "Paper Name", "Paper Type", "Paper Weight", "Paper Color", "Pre-Punched", "Show"});
    AddColumns(d, "PAPER_LIST_PAPERSIZES", {"Name", "W (cm)", "H (cm)", "W (In)", "H (In)", "Origin"});
    AddColumns(d, "TRAYSPPS_LIST_PAGES", {"Type", "Page Number", "Paper Tray", "Paper Name", "Number of Sheets",
                                          "Staple", "Finish Stapling"});
    AddColumns(d, "FORMS_LIST_FORMSPERPAGESETTINGS", {"Forms", "Page Number"});
    // The preview areas are painted rather than given bitmaps, so each picture is fitted to the
    // window's size at paint time.
    for (const char* p : {"LAYOUT_IMG_PREVIEW", "FINISHING_IMG_PREVIEW"})
        PaintWith(d, p, PrintPreviewSample);
    for (const char* p : {"LAYOUT_IMG_FOLD", "FINISHING_IMG_FOLD"})
        PaintWith(d, p, [] { return Picture("FOLDPREVIEW_IMG_STAPLEHALFINSIDE"); });
    for (const char* p : {"LAYOUT_IMG_COLLATE", "FINISHING_IMG_COLLATE"})
        PaintWith(d, p, [] { return Picture("COLLATEPREVIEW_IMG_SORT"); });
    PaintWith(d, "COVER_IMG_COVERPREVIEW", CoverSample);
    PaintWith(d, "COVER_IMG_OHPPREVIEW", [] { return Picture("OHP_IMG_INTERLEAVED"); });
    PaintWith(d, "FORMS_IMG_PRINTPATTERNPREVIEW", [] { return Picture("FORMS_IMG_REPEAT2"); });
    PaintWith(d, "SHIFTING_IMG_PREVIEW", ShiftingSample);
    PaintWith(d, "SHIFTING_IMG_PRINTPOSITION", PrintPositionSample);
    PaintWith(d, "ABOUT_IMG_ABOUT", [] { return Picture("ABOUT_IMG_LOGO"); }, true);
    const std::pair<const char*, const char*> keys[] = {
        {"WORKFLOW_KCBTN_USERAUTHENTIFICATION", "KEYCHAIN_IMG_USERAUTH"},
        {"WORKFLOW_KCBTN_ACCOUNTTRACK", "KEYCHAIN_IMG_ACCOUNTTRACK"},
        {"WORKFLOW_KCBTN_WAITMODE", "KEYCHAIN_IMG_AUTOPRINT"}};
    for (const auto& [button, picture] : keys)
        if (auto* b = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowByName(button, d)))
            b->SetBitmapLabel(wxBitmap(Picture(picture)));
    // The three generic buttons show the print preview sample shrunk to fit 170 by 120;
    // PrintPreviewSample is built again for each button found.
    for (const char* button : {"GENERIC_BTN_SIMPLEX", "GENERIC_BTN_DUPLEX", "GENERIC_BTN_BOOKLET"})
        if (auto* b = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowByName(button, d)))
            b->SetBitmapLabel(wxBitmap(Fitted(PrintPreviewSample(), wxSize(170, 120))));
}

// Walks the window tree depth first and lengthens each control's label except text, choice and
// spin controls. A label of n characters, n at least 2, gains (3n + 9) / 10 letters m: 10
// characters gain 3, 20 gain 6.
void Lengthen(wxWindow* root)
{
    for (wxWindow* child : root->GetChildren()) {
        auto* control = dynamic_cast<wxControl*>(child);
        if (control && !dynamic_cast<wxTextCtrl*>(child) && !dynamic_cast<wxChoice*>(child) &&
            !dynamic_cast<wxSpinCtrl*>(child)) {
            const wxString text = control->GetLabel();
            if (text.length() >= 2)
                control->SetLabel(text + wxString('m', (text.length() * 3 + 9) / 10));
        }
        Lengthen(child);
    }
}

// Lets pending events run: 20 rounds of yield and a 15 ms sleep, about 300 ms, then, for a window,
// a forced repaint and 10 more rounds so the paint reaches the screen before it is photographed.
// With null only the first phase runs.
void Settle(wxWindow* w)
{
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(15);
    }
    if (!w)
        return;
    w->Refresh();
    w->Update();
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(15);
    }
}

bool Photograph(wxWindow* w, const std::string& file)
{
    // Crops the window's screen rectangle out of a grab of the whole root window with
    // ImageMagick's import, so whatever is on screen there is what is saved; success is the
    // command's exit status.
    const wxRect r = w->GetScreenRect();
    const std::string cmd = wxString::Format("import -window root -crop %dx%d+%d+%d +repage '%s'", r.width, r.height,
                                             r.x, r.y, file)
                                .ToStdString();
    const int rc = std::system(cmd.c_str());
    std::printf("%s %s\n", rc == 0 ? "wrote" : "FAILED", file.c_str());
    return rc == 0;
}

// Drops a trailing Frame from the section's frame name, as PaperFrame becomes Paper; a name that
// is just Frame is kept whole.
std::string Slug(const char* frame)
{
    std::string s = frame;
    if (s.size() > 5 && s.compare(s.size() - 5, 5, "Frame") == 0)
        s.erase(s.size() - 5);
    return s;
}

class ScreensApp : public wxApp {
public:
    bool OnInit() override
    {
        // Keeps the app from exiting when its last top-level window is deleted, since every dialog
        // here is destroyed in turn.
        SetExitOnFrameDelete(false);
        return true;
    }
    // Prints each failed toolkit assertion to stderr and returns, so the run goes on instead of
    // waiting on a modal box.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        std::fprintf(stderr, "toolkit assertion %s:%d %s(): %s %s\n", (const char*)wxString(file).utf8_str(), line,
                     (const char*)wxString(func).utf8_str(), (const char*)wxString(cond).utf8_str(),
                     (const char*)wxString(msg).utf8_str());
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ScreensApp);

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--long]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const bool lengthen = argc > 2 && std::string(argv[2]) == "--long";
    // Only the program name is passed to the toolkit, so OUTPUT_DIR and --long are not read as
    // toolkit options.
    int count = 1;
    if (!wxEntryStart(count, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the toolkit did not start (no display?)\n");
        return 1;
    }
    // SetActiveTarget returns the previous target, which is deleted here; toolkit log messages go
    // to stderr from now on.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!RegisterDialogResources()) {
        std::fprintf(stderr, "a resource document did not load\n");
        return 1;
    }
    std::string standIns;
    for (const std::string& name : StoodInClasses())
        standIns += " " + name;
    if (!standIns.empty())
        std::printf("stand-ins for:%s\n", standIns.c_str());
    // These texts supply the English choice texts that DecorateDialog puts into the choices and
    // radio panels.
    const FeatureTexts texts = ReadFeatureTexts(LUMORA_SOURCE_DIR);
    int failures = 0;

    // Every page is photographed in a dialog of its own, built as the dialog
    // library builds it, so that one page's layout does not bear on another's.
    const auto& sections = DialogSections();
    // One pass more than there are sections: the extra pass photographs section index 7 again with
    // its notebook turned to the second tab.
    for (size_t i = 0; i <= sections.size(); ++i) {
        const bool secondTab = i == sections.size();   // the Tab Settings page's second tab
        const size_t index = secondTab ? 7 : i;
        BuiltDialog built = BuildMainDialog();
        // A failed build is counted and skipped, so the remaining pages are still photographed.
        if (!built.dialog || !built.pages[index]) {
            std::fprintf(stderr, "%s did not load\n", sections[index].frame);
            ++failures;
            if (built.dialog)
                built.dialog->Destroy();
            continue;
        }
        DecorateDialog(built, texts);
        if (lengthen)
            Lengthen(built.pages[index]);
        if (secondTab)
            if (auto* nb = dynamic_cast<wxBookCtrlBase*>(
                    wxWindow::FindWindowByName("TABSETTINGS_NTB_TABSETTING", built.dialog)))
                nb->SetSelection(1);
        // The dialog goes to the screen's top-left corner and is raised so that the crop of the
        // root window shows the dialog itself.
        built.dialog->Move(0, 0);
        ShowPage(built, index);
        built.dialog->Show();
        built.dialog->Raise();
        Settle(built.dialog);
        // Numbered by section index + 1 in two digits: index 7 gives 08-<slug>.png, and on the
        // extra pass 08-<slug>-tab2.png.
        const std::string file =
            wxString::Format("%s/%02zu-%s%s.png", out, index + 1, Slug(sections[index].frame),
                             secondTab ? "-tab2" : "")
                .ToStdString();
        failures += !Photograph(built.dialog, file);
        built.dialog->Destroy();
        Settle(nullptr);   // lets the toolkit delete the dialog
    }

    // The custom paper dialog is built once, laid out and fitted to its possibly lengthened
    // labels, and saved under the fixed number 16.
    if (wxDialog* custom = BuildCustomPaperDialog()) {
        if (lengthen)
            Lengthen(custom);
        custom->Layout();
        custom->Fit();
        custom->Move(0, 0);
        custom->Show();
        Settle(custom);
        failures += !Photograph(custom, out + "/16-PaperExtensionsDialog.png");
        custom->Destroy();
    } else {
        ++failures;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    // Any page that did not load, any failed photograph or a custom dialog that did not build
    // makes the exit status 1.
    return failures ? 1 : 0;
}
