// Whether a value of a feature needs a printer option that is not installed.
// The dialog's constrained setters refuse such a value when they are given
// the installed options; the reset of features after a change of the options
// and the availability rules ask the same tests.
#pragma once

#include "installable-options.h"
#include "record.h"

// True when value needs an option missing from options. Features without a
// test of their own need no option.
template <typename T>
bool IsMissingOption(typename T::tConstParameter, const PDInstallableOptions&)
{
    return false;
}

#define PD_OPTION_TEST(name)                                                                       \
    template <>                                                                                    \
    bool IsMissingOption<tCD##name>(tCD##name::tConstParameter value, const PDInstallableOptions& options);
PD_OPTION_TEST(PIFrontCoverTray)
PD_OPTION_TEST(PIBackCoverTray)
PD_OPTION_TEST(PIFrontSheets)
PD_OPTION_TEST(PIBackSheets)
PD_OPTION_TEST(Staple)
PD_OPTION_TEST(Offset)
PD_OPTION_TEST(DivideOutput)
PD_OPTION_TEST(DivideOutputPages)
PD_OPTION_TEST(FoldDirection)
PD_OPTION_TEST(Stitch)
PD_OPTION_TEST(Trim)
PD_OPTION_TEST(Fold)
PD_OPTION_TEST(Punch)
PD_OPTION_TEST(HeaderPage)
PD_OPTION_TEST(FrontCoverTray)
PD_OPTION_TEST(BackCoverTray)
PD_OPTION_TEST(OHP)
PD_OPTION_TEST(Tab1Tray)
PD_OPTION_TEST(Tab2Tray)
PD_OPTION_TEST(MediaWeightAuto)
PD_OPTION_TEST(OutputBin)
PD_OPTION_TEST(InputSlot)
#undef PD_OPTION_TEST
