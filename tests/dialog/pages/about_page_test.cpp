// The Version page: the logo widened with the page but never made smaller
// and resampled once per width, the version with the language's suffix,
// and the legal lines, links that do nothing without a text.
#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <utility>
#include <vector>

#include "about-panel.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"

using namespace page_test;

namespace {

TEST(AboutLogo, WidensInProportionNeverShrinksAndResamplesOncePerWidth)
{
    const wxImage logo(200, 51);
    const struct {
        const char* name;
        int width;
        wxSize shown;
        bool unscaled;
    } cases[] = {
        {"1.5 times as wide: 76.5 rounds away from zero", 300, wxSize(300, 77), false},
        {"narrower than the logo", 150, wxSize(200, 51), true},
        {"as wide as the logo", 200, wxSize(200, 51), true},
        {"one pixel wider", 201, wxSize(201, 51), false},
    };
    for (const auto& c : cases) {
        ScaledLogo scaled(logo);
        const wxImage& shown = scaled.ForWidth(c.width);
        EXPECT_EQ(shown.GetSize(), c.shown) << c.name;
        EXPECT_EQ(shown.IsSameAs(logo), c.unscaled) << c.name;
        EXPECT_EQ(scaled.ResampleCount(), c.unscaled ? 0u : 1u) << c.name;
    }

    // The same width twice resamples once; a narrower one leaves the
    // last resampled picture kept.
    ScaledLogo scaled(logo);
    const std::pair<int, unsigned> steps[] = {{300, 1}, {300, 1}, {400, 2}, {150, 2}, {400, 2}, {300, 3}};
    for (const auto& step : steps) {
        scaled.ForWidth(step.first);
        EXPECT_EQ(scaled.ResampleCount(), step.second) << "width " << step.first;
    }
}

void SendMouse(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

TEST(AboutPage, VersionWithTheLanguagesSuffixAndLinksOnlyWithAText)
{
    std::vector<wxString> opened;
    AboutPanel::SetLinkOpener([&opened](const wxString& address) {
        opened.push_back(address);
        return true;
    });
    DialogRun run;
    run.section = "MAIN_BTN_ABOUT";
    run.action = [&opened](MainDialog&, Base4Panels& base) {
        auto& page = dynamic_cast<AboutPanel&>(base);
        auto* version = Find<wxStaticText>(&page, "ABOUT_LBL_VERSION");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->GetLabel(), "2.0.254 / US - 125");
        EXPECT_EQ(Find<wxStaticText>(&page, "ABOUT_LBL_PRODUCTNAME")->GetLabel(), "");
        page.UpdateVersionLabel("", nullptr);
        EXPECT_EQ(version->GetLabel(), "2.0.254") << "no suffix without a text";
        page.UpdateVersionLabel("US - 125", nullptr);
        EXPECT_TRUE(page.Logo().Logo().IsOk()) << "the logo comes from the resources";

        // The legal lines are empty: no hand, a click opens nothing.
        for (const char* name : {"ABOUT_LBL_COPYRIGHT", "ABOUT_LBL_COPYRIGHT2"}) {
            auto* line = Find<wxStaticText>(&page, name);
            ASSERT_NE(line, nullptr) << name;
            EXPECT_EQ(line->GetLabel(), "") << name;
            SendMouse(line, wxEVT_ENTER_WINDOW);
            EXPECT_FALSE(page.ShowsLinkCursor()) << name;
            SendMouse(line, wxEVT_LEFT_UP);
        }
        EXPECT_TRUE(opened.empty());

        // With a text a line is a link: the hand over it, and a click opens
        // the address of its text.
        auto* vendor = Find<wxStaticText>(&page, "ABOUT_LBL_COPYRIGHT2");
        vendor->SetLabel("Vendor");
        SendMouse(vendor, wxEVT_ENTER_WINDOW);
        EXPECT_TRUE(page.ShowsLinkCursor());
        SendMouse(vendor, wxEVT_LEFT_UP);
        EXPECT_EQ(opened.size(), 1u);
        SendMouse(vendor, wxEVT_LEAVE_WINDOW);
        EXPECT_FALSE(page.ShowsLinkCursor());
        vendor->SetLabel("");
    };
    EXPECT_TRUE(RunDialog(run).accepted);
    AboutPanel::SetLinkOpener(nullptr);
}

}  // namespace
