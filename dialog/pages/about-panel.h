// The Version page: the logo across the bottom on white, the product name
// over it, the legal lines (links to the makers' sites) and the version.
// GTK's static texts are native labels that never paint themselves through
// the toolkit's paint events, so the image panel draws the texts itself.
#pragma once

#include <wx/image.h>

#include <functional>

#include "page-base.h"

class PDVParentDrawnPanel;
class wxStaticText;

// The logo for a width: never made smaller; widened in proportion, the
// resampled picture kept for the last width asked.
class ScaledLogo {
public:
    explicit ScaledLogo(const wxImage& logo = wxImage()) : logo_(logo) {}
    void SetLogo(const wxImage& logo);
    const wxImage& Logo() const { return logo_; }
    // The picture kept for the last width asked (none before the first).
    const wxImage& Scaled() const { return scaled_; }
    const wxImage& ForWidth(int width);
    unsigned ResampleCount() const { return resamples_; }

private:
    wxImage logo_;
    wxImage scaled_;
    int width_ = 0;
    int height_ = 0;
    unsigned resamples_ = 0;
};

class AboutPanel : public Base4Panels {
public:
    // Opens a web address; the pages' default is the system's browser.
    typedef std::function<bool(const wxString& url)> LinkOpener;

    AboutPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;

    const wxImage& GetScaledLogo(int targetWidth) { return logo_.ForWidth(targetWidth); }
    const ScaledLogo& Logo() const { return logo_; }
    // Whether the pointer rests on a link (the hand cursor is shown).
    bool ShowsLinkCursor() const { return linkCursor_; }
    void UpdateVersionLabel(const wxString& text, ControlChangeBase* data);

    // Replaces the opener of the links (the tests count the addresses
    // instead of starting a browser); an empty one restores the default.
    static void SetLinkOpener(LinkOpener opener);

private:
    void OnEraseImagePanel(wxEraseEvent& event);
    void OnPaintLabel(wxPaintEvent& event);
    void OnLinkEnter(wxMouseEvent& event);
    void OnLinkLeave(wxMouseEvent& event);
    void OnMakerLinkClick(wxMouseEvent& event);
    void OnVendorLinkClick(wxMouseEvent& event);
    void OpenLink(wxMouseEvent& event, unsigned addressId);
    void PaintImagePanel(wxDC& dc);
    void DrawLabelText(wxDC& dc, wxStaticText* label);

    PrinterDriverApp* app_ = nullptr;
    PDVParentDrawnPanel* image_ = nullptr;
    wxStaticText* version_ = nullptr;
    wxStaticText* productName_ = nullptr;
    wxStaticText* legal_ = nullptr;
    wxStaticText* legal2_ = nullptr;
    ScaledLogo logo_;
    bool linkCursor_ = false;

    wxDECLARE_DYNAMIC_CLASS(AboutPanel);
};
