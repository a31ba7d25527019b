/*
 * Builds the Version page: the image panel paints the logo on white and then draws every label's
 * text itself. When a logo has loaded, each label's own paint repeats its part of that picture, so
 * a label repainted alone still matches the panel. ScaledLogo keeps one resampled copy for the
 * last width asked, and the panel's erase step and the product name's paint handler share it.
 * Initialize must run first: it finds the controls, localizes the labels, connects the paint and
 * link handlers and registers the version callback. The two legal lines act as links whose
 * addresses come from localized texts and open through a replaceable opener.
 */
#include "about-panel.h"

#include <wx/dcbuffer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "image-operations.h"
#include "printer-driver-app.h"
#include "resource-registration.h"
#include "slider.h"
#include "value.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(AboutPanel, Base4Panels);

namespace {

// Text ids for the application's localizer; the version suffix reaches the page through a callback
// rather than being set as a label directly.
constexpr unsigned kTextVersionSuffix = 0;
constexpr unsigned kTextProductName = 343;
constexpr unsigned kTextMakerLegal = 344;
constexpr unsigned kTextVendorLegal = 345;
constexpr unsigned kTextMakerAddress = 346;
constexpr unsigned kTextVendorAddress = 347;

const wxColour kLinkColour(0, 102, 204);

// A function-local static shared by every AboutPanel; it starts empty, so OpenLink uses the system
// browser until SetLinkOpener stores an opener.
AboutPanel::LinkOpener& CurrentOpener()
{
    static AboutPanel::LinkOpener opener;
    return opener;
}

}  // namespace

// ------------------------------------------------------------------ logo

void ScaledLogo::SetLogo(const wxImage& logo)
{
    logo_ = logo;
    // Dropping the cached picture and its size makes ForWidth resample the new logo, even when it
    // is next asked for the same width as before.
    scaled_ = wxImage();
    width_ = height_ = 0;
}

const wxImage& ScaledLogo::ForWidth(int width)
{
    // The logo is never shrunk: an unloaded logo, or a width at or below the logo's own, returns
    // the original unchanged.
    if (!logo_.IsOk() || width <= logo_.GetWidth())
        return logo_;
    // The height keeps the aspect ratio, rounded: a 200x50 logo asked for width 300 gives
    // 300*50/200 = 75.
    const int height = PDRound<int>(static_cast<double>(width) * logo_.GetHeight() / logo_.GetWidth());
    // The same size as the last call reuses the cached picture, so resamples_ counts only real
    // rescales.
    if (width == width_ && height == height_ && scaled_.IsOk())
        return scaled_;
    width_ = width;
    height_ = height;
    scaled_ = RescaleImage(logo_, width, height);
    ++resamples_;
    return scaled_;
}

// ------------------------------------------------------------------ page

wxString AboutPanel::GetPanelName() const
{
    static const wxString name("ABOUT");
    return name;
}

void AboutPanel::SetLinkOpener(LinkOpener opener)
{
    // Moving in an empty function restores the default, because OpenLink tests the opener for
    // emptiness before calling it.
    CurrentOpener() = std::move(opener);
}

void AboutPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    app_ = app;
    // image_ is null when the description has no such panel; every painting path checks it.
    image_ = static_cast<PDVParentDrawnPanel*>(FindControlByName("ABOUT_IMG_ABOUT", this, wxCLASSINFO(PDVParentDrawnPanel)));
    logo_.SetLogo(LoadXrcImage("ABOUT_IMG_LOGO"));

    auto label = [this](const char* name) {
        return static_cast<wxStaticText*>(FindControlByName(name, this, wxCLASSINFO(wxStaticText)));
    };
    version_ = label("ABOUT_LBL_VERSION");
    productName_ = label("ABOUT_LBL_PRODUCTNAME");
    legal_ = label("ABOUT_LBL_COPYRIGHT");
    legal2_ = label("ABOUT_LBL_COPYRIGHT2");
    // Without an app the labels keep the description's texts and no version callback is
    // registered.
    if (app != nullptr) {
        app->SetLocalizedLabel(productName_, kTextProductName);
        app->SetLocalizedLabel(legal_, kTextMakerLegal);
        app->SetLocalizedLabel(legal2_, kTextVendorLegal);
        if (version_ != nullptr) {
            LocalizedTextCallback callback;
            callback.sink = this;
            // UpdateVersionLabel builds the version label from the localized suffix text.
            callback.member = static_cast<LocalizedTextMember>(&AboutPanel::UpdateVersionLabel);
            app->AddLocalizedCallback(callback, true, kTextVersionSuffix);
        }
    }

    // Self-drawing is connected only when a logo loaded and the panel exists; otherwise the labels
    // paint as usual.
    if (logo_.Logo().IsOk() && image_ != nullptr) {
        image_->Bind(wxEVT_ERASE_BACKGROUND, &AboutPanel::OnEraseImagePanel, this);
        // The panel paints everything in its erase step; the toolkit's
        // own background and the labels' backgrounds would cover it.
        image_->Bind(wxEVT_PAINT, [](wxPaintEvent& event) { wxPaintDC dc(static_cast<wxWindow*>(event.GetEventObject())); });
        for (wxStaticText* text : {productName_, legal_, legal2_, version_})
            ConnectLabelEvents<AboutPanel>(text, &AboutPanel::OnPaintLabel, nullptr);
    }

    SetFontBold(productName_, true);
    ScaleFontSize(productName_, 300);
    for (wxStaticText* line : {legal_, legal2_}) {
        if (line == nullptr)
            continue;
        line->Bind(wxEVT_ENTER_WINDOW, &AboutPanel::OnLinkEnter, this);
        line->Bind(wxEVT_LEAVE_WINDOW, &AboutPanel::OnLinkLeave, this);
        // A left click on the first legal line opens the maker address, and on the second the
        // vendor address.
        line->Bind(wxEVT_LEFT_UP, line == legal_ ? &AboutPanel::OnMakerLinkClick : &AboutPanel::OnVendorLinkClick,
                   this);
        line->SetForegroundColour(kLinkColour);
        SetFontUnderlined(line, true);
    }
    // The font is copied only when valid, then set back in light weight.
    if (version_ != nullptr && version_->GetFont().IsOk()) {
        wxFont font = version_->GetFont();
        font.SetWeight(wxFONTWEIGHT_LIGHT);
        version_->SetFont(font);
    }
}

void AboutPanel::UpdateVersionLabel(const wxString& text, ControlChangeBase*)
{
    // The fixed version gets the localized suffix after " / " only when the suffix is non-empty:
    // suffix "X" gives "2.0.254 / X".
    wxString label = "2.0.254";
    if (!text.empty())
        label += " / " + text;
    // The panel draws the version itself, so it is refreshed only when the text actually changed.
    if (SetLabelIfChanged(version_, label) && image_ != nullptr)
        image_->Refresh(true);
}

// ------------------------------------------------------------------ painting

void AboutPanel::OnEraseImagePanel(wxEraseEvent& event)
{
    // GTK buffers every paint already: the panel draws straight into the
    // erase step's context (nothing to draw before it has a size).
    if (image_ == nullptr || image_->GetClientSize().x <= 0 || image_->GetClientSize().y <= 0)
        return;
    // The erase event's own context is used when it supplies one; otherwise a client context on
    // the panel.
    if (event.GetDC() != nullptr) {
        PaintImagePanel(*event.GetDC());
    } else {
        wxClientDC dc(image_);
        PaintImagePanel(dc);
    }
}

void AboutPanel::PaintImagePanel(wxDC& dc)
{
    const wxSize size = image_->GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The logo is drawn bottom-aligned at x 0, so a logo taller than the panel loses its top.
    const wxImage& picture = GetScaledLogo(size.x);
    if (picture.IsOk())
        dc.DrawBitmap(wxBitmap(picture), 0, size.y - picture.GetHeight(), false);
    if (version_ != nullptr && legal_ != nullptr && legal2_ != nullptr) {
        // The band of the lower texts stays white: no logo behind them.
        int top = size.y;
        // top becomes one label height above the highest lower label: labels at y 200, 220 and 240
        // with height 16 give 184, and 184 to the bottom is whitened.
        for (wxStaticText* text : {version_, legal_, legal2_})
            top = std::min(top, GetPositionIn(text, image_).y - text->GetClientSize().y);
        dc.SetClippingRegion(0, top, size.x, size.y - top);
        dc.Clear();
        dc.DestroyClippingRegion();
    }
    // The texts go last, over both the logo and the white band.
    for (wxStaticText* text : {productName_, legal_, legal2_, version_})
        DrawLabelText(dc, text);
}

void AboutPanel::DrawLabelText(wxDC& dc, wxStaticText* label)
{
    if (label == nullptr || image_ == nullptr)
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(label->GetFont());
    dc.SetTextForeground(label->GetForegroundColour());
    // The text lands at the label's position inside the panel, on a transparent background so the
    // picture shows through.
    dc.DrawText(label->GetLabel(), GetPositionIn(label, image_));
}

void AboutPanel::OnPaintLabel(wxPaintEvent& event)
{
    auto* label = dynamic_cast<wxStaticText*>(event.GetEventObject());
    if (label == nullptr)
        return;
    wxBufferedPaintDC dc(label);
    // Only the product name sits over the logo; the other labels lie in the white band and clear
    // to white.
    if (label == productName_) {
        dc.SetBackground(*wxTRANSPARENT_BRUSH);
    } else {
        dc.SetBackground(*wxWHITE_BRUSH);
    }
    dc.Clear();
    if (image_ != nullptr && label == productName_) {
        const wxImage& picture = GetScaledLogo(image_->GetClientSize().x);
        const wxPoint at = GetPositionIn(label, image_);
        if (picture.IsOk())
            dc.DrawBitmap(wxBitmap(picture), -at.x, image_->GetClientSize().y - picture.GetHeight() - at.y, false);
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(label->GetFont());
    dc.SetTextForeground(label->GetForegroundColour());
    dc.DrawText(label->GetLabel(), 0, 0);
}

// ------------------------------------------------------------------ links

void AboutPanel::OnLinkEnter(wxMouseEvent& event)
{
    // Skipping lets the default handling of the mouse event continue.
    event.Skip();
    auto* label = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A line with no text is not treated as a link and gets no hand cursor.
    if (label == nullptr || label->GetLabel().empty())
        return;
    linkCursor_ = true;
    SetCursor(wxCursor(wxCURSOR_HAND));
}

void AboutPanel::OnLinkLeave(wxMouseEvent& event)
{
    event.Skip();
    // Leaving always restores the arrow and clears the flag, whatever enter did.
    linkCursor_ = false;
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void AboutPanel::OnMakerLinkClick(wxMouseEvent& event)
{
    OpenLink(event, kTextMakerAddress);
}

void AboutPanel::OnVendorLinkClick(wxMouseEvent& event)
{
    OpenLink(event, kTextVendorAddress);
}

void AboutPanel::OpenLink(wxMouseEvent& event, unsigned addressId)
{
    event.Skip();
    auto* label = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A link needs a non-empty label and an app to supply the localized address.
    if (label == nullptr || label->GetLabel().empty() || app_ == nullptr)
        return;
    const wxString address = app_->GetLocalizedString(addressId);
    // A custom opener's bool result is ignored.
    if (CurrentOpener())
        CurrentOpener()(address);
    else
        wxLaunchDefaultBrowser(address, 0);
}
