// The installed-option tests of the features, case by case.
#include "missing-options.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each field holds the byte that goes into the matching field of PDInstallableOptions, with 0
// meaning nothing installed. Record starts from an all-zero record marked valid, so fields not
// mirrored here stay zero in every case. The casts keep only the low byte, and the cases use
// values from 0 to 3 only.
struct Options {
    unsigned finisher = 0, trimmer = 0, punch = 0, zFold = 0, multiHole = 0, lct = 0, postInserter = 0;
    PDInstallableOptions Record() const
    {
        PDInstallableOptions o;
        std::memset(&o, 0, sizeof o);
        o.valid = 1;
        o.finisher = static_cast<unsigned char>(finisher);
        o.trimmerUnit = static_cast<unsigned char>(trimmer);
        o.punchUnit = static_cast<unsigned char>(punch);
        o.zFoldUnit = static_cast<unsigned char>(zFold);
        o.multiHolePunch = static_cast<unsigned char>(multiHole);
        o.largeCapacityTray = static_cast<unsigned char>(lct);
        o.postInserter = static_cast<unsigned char>(postInserter);
        return o;
    }
};

// Starts from default Options (nothing installed) and lets the lambda change only the fields a
// case cares about, so each case reads as its difference from none.
Options With(std::function<void(Options&)> set)
{
    Options o;
    set(o);
    return o;
}

// Wraps IsMissingOption<T> in one signature, bool(unsigned, const Options&), that is shared by
// every feature, so one table can mix features. The value is cast to the feature's
// tConstParameter, and a fresh options record is built for each call.
template <typename T>
bool Missing(unsigned value, const Options& options)
{
    return IsMissingOption<T>(static_cast<typename T::tConstParameter>(value), options.Record());
}

}  // namespace

TEST(MissingOptionTest, Cases)
{
    const Options none;
    // A finisher byte of 2 is what these cases call the NX-240 and a byte of 1 the NX-230. "stitch
    // on NX_240" passes and "stitch on NX_230" is missing.
    const Options nx240 = With([](Options& o) { o.finisher = 2; });
    const Options nx230 = With([](Options& o) { o.finisher = 1; });
    // test is a Missing<T> instantiation; missing is the result IsMissingOption must give for
    // value under options.
    struct Case {
        const char* name;
        bool (*test)(unsigned, const Options&);
        unsigned value;
        Options options;
        bool missing;
    } cases[] = {
        {"fold 0 never", Missing<tCDFold>, 0, none, false},
        {"z-fold without unit", Missing<tCDFold>, 1, nx240, true},
        {"z-fold with unit", Missing<tCDFold>, 2, With([](Options& o) { o.zFold = 1; }), false},
        {"letter fold on NX_240", Missing<tCDFold>, 3, nx240, false},
        {"centre fold on NX_230", Missing<tCDFold>, 4, nx230, true},
        {"unknown fold, nothing", Missing<tCDFold>, 9, nx230, true},
        {"unknown fold, z-fold unit", Missing<tCDFold>, 9, With([](Options& o) { o.zFold = 3; }), false},
        {"2 holes WD_280", Missing<tCDPunch>, 1, With([](Options& o) { o.punch = 1; }), false},
        {"2 holes WD_290", Missing<tCDPunch>, 1, With([](Options& o) { o.punch = 2; }), true},
        {"2 holes z-fold only", Missing<tCDPunch>, 1, With([](Options& o) { o.zFold = 2; }), false},
        {"3 holes WD_300_3", Missing<tCDPunch>, 2, With([](Options& o) { o.punch = 3; }), false},
        {"3 holes EF_310_4", Missing<tCDPunch>, 2, With([](Options& o) { o.zFold = 3; }), true},
        {"4 holes WD_300_4", Missing<tCDPunch>, 3, With([](Options& o) { o.punch = 4; }), false},
        {"4 holes EF_310_3", Missing<tCDPunch>, 3, With([](Options& o) { o.zFold = 2; }), true},
        {"GBC without", Missing<tCDPunch>, 4, With([](Options& o) { o.punch = 1; }), true},
        {"GBC with", Missing<tCDPunch>, 4, With([](Options& o) { o.multiHole = 1; }), false},
        {"punch 0 never", Missing<tCDPunch>, 0, none, false},
        {"unknown punch, nothing", Missing<tCDPunch>, 7, none, true},
        {"unknown punch, multi-hole", Missing<tCDPunch>, 7, With([](Options& o) { o.multiHole = 1; }), false},
        {"one PI sheet", Missing<tCDPIFrontSheets>, 1, none, false},
        {"two PI sheets", Missing<tCDPIFrontSheets>, 2, none, true},
        {"two PI sheets, inserter", Missing<tCDPIBackSheets>, 2, With([](Options& o) { o.postInserter = 1; }), false},
        {"PI cover tray", Missing<tCDPIFrontCoverTray>, 1, none, true},
        {"divide 1 page", Missing<tCDDivideOutputPages>, 1, none, false},
        {"divide 2 pages", Missing<tCDDivideOutputPages>, 2, none, true},
        {"divide 300 pages NX_230", Missing<tCDDivideOutputPages>, 300, nx230, false},
        {"stitch on NX_230", Missing<tCDStitch>, 1, nx230, true},
        {"stitch on NX_240", Missing<tCDStitch>, 1, nx240, false},
        {"fold direction NX_230", Missing<tCDFoldDirection>, 1, nx230, true},
        {"trim without unit", Missing<tCDTrim>, 1, nx240, true},
        {"staple without finisher", Missing<tCDStaple>, 3, none, true},
        {"offset with finisher", Missing<tCDOffset>, 1, nx230, false},
        {"header page LCT", Missing<tCDHeaderPage>, 5, none, true},
        {"header page MBT", Missing<tCDHeaderPage>, 6, none, false},
        {"front cover LCT with CT_270", Missing<tCDFrontCoverTray>, 4, With([](Options& o) { o.lct = 2; }), false},
        {"back cover LCT", Missing<tCDBackCoverTray>, 4, none, true},
        {"OHP LCT", Missing<tCDOHP>, 4, none, true},
        {"tab 2 tray LCT", Missing<tCDTab2Tray>, 3, none, true},
        {"tab 1 tray MBT", Missing<tCDTab1Tray>, 4, none, false},
        {"Thick8 on Auto", Missing<tCDMediaWeightAuto>, 11, none, true},
        {"StaplerSub", Missing<tCDOutputBin>, 2, none, true},
        {"StaplerMain", Missing<tCDOutputBin>, 1, none, false},
        {"no test: layout", Missing<tCDLayout>, 2, none, false},
    };
    // Each failure message carries the case name. For example, "z-fold without unit" runs
    // Missing<tCDFold>(1, nx240) and expects true. Value 0 of fold and punch is expected never to
    // be missing, even with none installed. An unknown value (fold 9, punch 7) is expected missing
    // unless a z-fold unit or a multi-hole punch is installed.
    for (const Case& c : cases)
        EXPECT_EQ(c.test(c.value, c.options), c.missing) << c.name;
}
