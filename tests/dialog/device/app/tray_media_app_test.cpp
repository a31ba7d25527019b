// The printer queries that apply what the printer reports to the running
// application: tray media through the dialog's setters (the engine repairs
// what the media rule out) and installed options through the option setters.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/utils.h>

#include "configuration.h"
#include "installed-options.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
#include "stand-in-printer.h"

using namespace stand_in;

namespace {

PrinterDriverApp& App()
{
    return *GetRunningApp();
}

class AppQueries : public Printer {
protected:
    void SetUp() override
    {
        Printer::SetUp();
        ASSERT_NE(GetRunningApp(), nullptr);
        PDGetCoreDefaults(App().GetCoreData());
    }
};

std::string Tray(int column, int row)
{
    return Mib("5.6.2.1." + std::to_string(column) + "." + std::to_string(row));
}

TEST_F(AppQueries, TrayMediaAreAppliedThroughTheSettersAndTheTraysFilled)
{
    const std::string longName = std::string(126, 'n') + "\xC3\xA9" + std::string(72, 'm');  // 200 bytes
    Objects()
        .Int(Mib("5.6.1.0"), 0)
        // Tray 1: Rough, then Thin2 repairs the type to NoSet.
        .Int(Tray(11, 1), 98).Int(Tray(14, 1), 18).Int(Tray(8, 1), 261).Text(Tray(19, 1), "ignored")
        .Text(Tray(18, 1), longName)
        // Tray 2: Bond, Normal, Yellow, prepunched; a size the table lacks.
        .Int(Tray(11, 2), 25).Int(Tray(14, 2), 0).Int(Tray(15, 2), 3).Int(Tray(17, 2), 1)
        .Int(Tray(8, 2), 1).Text(Tray(19, 2), "Custom 1").Text(Tray(18, 2), "Bad \xE9 name")
        // Tray 3: codes without choices leave the features; no size.
        .Int(Tray(11, 3), 2).Int(Tray(14, 3), 67).Int(Tray(15, 3), 7).Int(Tray(17, 3), 2)
        // LCT: User on a wide size.
        .Int(Tray(11, 4), 113).Int(Tray(8, 4), 9752)
        .Publish();

    PDCoreData& r = App().GetCoreData();
    r.MediaTypeTray3.value = ePDLMediaTypeTray3_Plain;
    r.MediaWeightTray3.value = ePDLMediaWeightTray3_Thick;
    r.MediaColorTray3.value = ePDLMediaColorTray3_Green;
    r.MediaPrepunchedTray3.value = ePDLMediaPrepunchedTray3_True;
    TrayPaperInfo trays[5] = {};
    std::strcpy(trays[2].MediaName, "preset");
    ASSERT_TRUE(HostManager::QueryTrayMedia(host_, &App(), trays));

    EXPECT_EQ(r.MediaTypeTray1.value, ePDLMediaTypeTray1_NoSet);
    EXPECT_EQ(r.MediaWeightTray1.value, ePDLMediaWeightTray1_Thin2);
    EXPECT_EQ(r.MediaTypeTray2.value, ePDLMediaTypeTray2_Bond);
    EXPECT_EQ(r.MediaWeightTray2.value, ePDLMediaWeightTray2_Normal);
    EXPECT_EQ(r.MediaColorTray2.value, ePDLMediaColorTray2_Yellow);
    EXPECT_EQ(r.MediaPrepunchedTray2.value, ePDLMediaPrepunchedTray2_True);
    EXPECT_EQ(r.MediaTypeTray3.value, ePDLMediaTypeTray3_Plain);
    EXPECT_EQ(r.MediaWeightTray3.value, ePDLMediaWeightTray3_Thick);
    EXPECT_EQ(r.MediaColorTray3.value, ePDLMediaColorTray3_Green);
    EXPECT_EQ(r.MediaPrepunchedTray3.value, ePDLMediaPrepunchedTray3_True);
    EXPECT_EQ(r.MediaTypeLCT.value, ePDLMediaTypeLCT_User);

    EXPECT_EQ(trays[0].PageSize, ePDLPageSize_A5);
    EXPECT_STREQ(trays[0].PageSizeName, "");
    EXPECT_EQ(std::string(trays[0].MediaName), std::string(126, 'n'));  // the é would not fit whole
    EXPECT_EQ(trays[1].PageSize, 35u);
    EXPECT_STREQ(trays[1].PageSizeName, "Custom 1");
    EXPECT_STREQ(trays[1].MediaName, "Bad ? name");
    EXPECT_EQ(trays[2].PageSize, 35u);
    EXPECT_STREQ(trays[2].MediaName, "preset");
    EXPECT_EQ(trays[3].PageSize, ePDLPageSize_ZVStatementW);
    EXPECT_EQ(trays[4].PageSize, 35u);
}

// The tray table's walks may run past the printer's own objects: what
// follows them there is no object of the printer's, and ends the table.
TEST_F(AppQueries, TraysEndingOutsideThePrintersObjectsAreReadWhole)
{
    Objects()
        .Int(Mib("5.6.1.0"), 0)
        .Int(Tray(11, 1), 1).Int(Tray(8, 1), 260).Text(Tray(18, 1), "Office White")
        .Int("1.3.6.1.4.1.47211.2.1.0", 0)
        .Publish();
    TrayPaperInfo trays[5];
    std::memset(trays, 0, sizeof trays);
    ASSERT_TRUE(HostManager::QueryTrayMedia(host_, &App(), trays));
    EXPECT_EQ(App().GetCoreData().MediaTypeTray1.value, ePDLMediaTypeTray1_Plain);
    EXPECT_EQ(trays[0].PageSize, 1u);
    EXPECT_STREQ(trays[0].MediaName, "Office White");
}

TEST_F(AppQueries, ASilentPrinterChangesNothingAndIsNotAskedAgain)
{
    const PDCoreData before = App().GetCoreData();
    TrayPaperInfo trays[5] = {};
    trays[0].PageSize = 7;
    EXPECT_FALSE(HostManager::QueryTrayMedia(host_, &App(), trays));  // no probe object
    EXPECT_EQ(trays[0].PageSize, 7u);
    EXPECT_EQ(std::memcmp(&before, &App().GetCoreData(), sizeof before), 0);
    EXPECT_FALSE(HostManager::IsHostAvailable(host_));
    EXPECT_FALSE(HostManager::QueryTrayMedia(host_, nullptr, trays));

    // Only the probe answers: sizes are written but nothing counts.
    HostManager::ResetHostCacheForTesting();
    Objects().Int(Mib("5.6.1.0"), 0).Publish();
    EXPECT_FALSE(HostManager::QueryTrayMedia(host_, &App(), trays));
    EXPECT_EQ(trays[0].PageSize, 35u);
}

TEST_F(AppQueries, InstalledOptionsReachTheApplicationThroughItsSetters)
{
    PDInstallableOptions& options = App().GetInstallableOptions();
    options = PDInstallableOptions{};
    options.valid = 1;
    App().GetCoreData().Staple.value = 0;

    Objects().Int(Mib("5.6.1.0"), 0x102).Publish();  // finisher NX-230, LCT CT-260
    ASSERT_TRUE(HostManager::QueryInstallableOptions(host_, 0, &App(), nullptr));
    EXPECT_EQ(options.finisher, ePDLFinisher_NX_230);
    EXPECT_EQ(options.largeCapacityTray, ePDLLCT_CT_260);
    EXPECT_EQ(options.valid, 1u);

    // An unreadable word leaves the application alone.
    const PDInstallableOptions kept = options;
    Objects().Publish();
    EXPECT_FALSE(HostManager::QueryInstallableOptions(host_, 0, &App(), nullptr));
    EXPECT_EQ(std::memcmp(&kept, &options, sizeof kept), 0);

    // Removing the finisher resets the stapling that needs it.
    HostManager::ResetHostCacheForTesting();
    App().GetCoreData().Staple.value = 2;
    Objects().Int(Mib("5.6.1.0"), 0).Publish();
    ASSERT_TRUE(HostManager::QueryInstallableOptions(host_, 0, &App(), nullptr));
    EXPECT_EQ(options.finisher, 0);
    EXPECT_EQ(App().GetCoreData().Staple.value, 0);
}

// The agent answers again once a stall is over.
void WaitForTheAgent(const wxString& host)
{
    for (int i = 0; i < 100; ++i) {
        HostManager::ResetHostCacheForTesting();
        long word = 0;
        if (HostManager::SnmpGetInt(host, Mib("5.6.1.0"), &word))
            return;
        wxMilliSleep(200);
    }
    FAIL() << "the agent did not come back";
}

TEST_F(AppQueries, APaperCatalogCutShortIsShownButNotStored)
{
    Objects objects;
    objects.Int(Mib("5.6.1.0"), 0);
    for (int row = 1; row <= 256; ++row)
        objects.Text(Mib("1.6.7.2.1.2.1." + std::to_string(row)), "Paper " + std::to_string(row));
    objects.Publish();
    App().SetPrinter("stand-in", &host_, nullptr);
    GetConfig()->DeleteEntry("LastPaperNames");
    HostManager::ResetHostCacheForTesting();

    // Three messages of 23 names are answered, then the printer falls silent
    // for longer than the walk waits.
    objects.StallAfter(69, 9).Publish();
    ASSERT_TRUE(App().GatherPaperNames());
    EXPECT_EQ(App().GetPaperNames().size(), 69u) << "what came is shown";
    EXPECT_FALSE(GetConfig()->HasEntry("LastPaperNames")) << "but not kept as the printer's list";
    App().ShowPaperName("Paper 3", false);
    EXPECT_FALSE(GetConfig()->HasEntry("LastPaperNames")) << "hiding a name does not store the part either";

    WaitForTheAgent(host_);
    objects.StallAfter(100000, 0).Publish();
    ASSERT_TRUE(App().GatherPaperNames());
    EXPECT_EQ(App().GetPaperNames().size(), 256u);
    EXPECT_TRUE(GetConfig()->HasEntry("LastPaperNames"));
}

}  // namespace
