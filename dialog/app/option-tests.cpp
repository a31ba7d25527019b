/*
 * Defines the IsMissingOption test for each feature whose values depend on installable hardware;
 * PDDialogSet uses it to refuse a value. Each test returns true when the value needs an option
 * that the given PDInstallableOptions lacks. The helpers in the anonymous namespace name recurring
 * option checks, and the macro turns one condition per feature into a template specialization.
 */
#include "option-tests.h"

namespace {

// A finisher of 0 counts as none; any nonzero value passes.
bool NoFinisher(const PDInstallableOptions& o) { return o.finisher == 0; }
// Stitching, the folds of the finisher and their direction need the second finisher model.
bool NoFoldingFinisher(const PDInstallableOptions& o) { return o.finisher == 0 || o.finisher == 1; }
bool NoLCT(const PDInstallableOptions& o) { return o.largeCapacityTray == 0; }
bool NoPostInserter(const PDInstallableOptions& o) { return o.postInserter == 0; }
// True only when both units are 0, and Punch uses it as its fallback. With punchUnit 0 and
// zFoldUnit 0, every punch value from 1 to 3 is refused; value 4 depends only on multiHolePunch.
bool NoPunchKitNorZFold(const PDInstallableOptions& o) { return o.punchUnit == 0 && o.zFoldUnit == 0; }

}  // namespace

// One test per feature; the value is the plain number handed to the setter.
#define PD_OPTION_TEST(name, condition)                                                            \
    template <>                                                                                    \
    bool IsMissingOption<tCD##name>(tCD##name::tConstParameter value, const PDInstallableOptions& o) \
    {                                                                                              \
        return condition;                                                                          \
    }

// Most tests refuse either one value or any value but a default. PIFrontCoverTray and
// PIBackCoverTray always allow 0, and PIFrontSheets and PIBackSheets always allow 1. HeaderPage
// and the trays further down refuse only their one listed value, and only when NoLCT holds. In
// Punch, value 2 with punchUnit 3 and zFoldUnit 0 is allowed, while with punchUnit 1 it is
// refused.
PD_OPTION_TEST(PIFrontCoverTray, value != 0 && NoPostInserter(o))
PD_OPTION_TEST(PIBackCoverTray, value != 0 && NoPostInserter(o))
PD_OPTION_TEST(PIFrontSheets, value != 1 && NoPostInserter(o))
PD_OPTION_TEST(PIBackSheets, value != 1 && NoPostInserter(o))
PD_OPTION_TEST(Staple, value != 0 && NoFinisher(o))
PD_OPTION_TEST(Offset, value != 0 && NoFinisher(o))
PD_OPTION_TEST(DivideOutput, value != 0 && NoFinisher(o))
PD_OPTION_TEST(DivideOutputPages, value != 1 && NoFinisher(o))
PD_OPTION_TEST(FoldDirection, value != 0 && NoFoldingFinisher(o))
PD_OPTION_TEST(Stitch, value != 0 && NoFoldingFinisher(o))
PD_OPTION_TEST(Trim, value != 0 && o.trimmerUnit == 0)
// 1 and 2 the z-folds, 3 and 4 the finisher's letter and centre folds.
PD_OPTION_TEST(Fold, value == 0                ? false
                     : value == 1 || value == 2 ? o.zFoldUnit == 0
                     : value == 3 || value == 4 ? NoFoldingFinisher(o)
                                                : NoFoldingFinisher(o) && o.zFoldUnit == 0)
// 1 two holes, 2 three holes, 3 four holes, 4 the multi-hole punch.
PD_OPTION_TEST(Punch, value == 0   ? false
                      : value == 1 ? o.punchUnit == 2 || NoPunchKitNorZFold(o)
                      : value == 2 ? o.punchUnit == 1 || o.punchUnit == 2 || o.punchUnit == 4 ||
                                         o.zFoldUnit == 1 || o.zFoldUnit == 3 || NoPunchKitNorZFold(o)
                      : value == 3 ? o.punchUnit == 1 || o.punchUnit == 3 || o.zFoldUnit == 1 ||
                                         o.zFoldUnit == 2 || NoPunchKitNorZFold(o)
                      : value == 4 ? o.multiHolePunch == 0
                                   : NoPunchKitNorZFold(o) && o.multiHolePunch == 0)
PD_OPTION_TEST(HeaderPage, value == 5 && NoLCT(o))
PD_OPTION_TEST(FrontCoverTray, value == 4 && NoLCT(o))
PD_OPTION_TEST(BackCoverTray, value == 4 && NoLCT(o))
PD_OPTION_TEST(OHP, value == 4 && NoLCT(o))
PD_OPTION_TEST(Tab1Tray, value == 3 && NoLCT(o))
PD_OPTION_TEST(Tab2Tray, value == 3 && NoLCT(o))
PD_OPTION_TEST(MediaWeightAuto, value == 11 && NoLCT(o))
PD_OPTION_TEST(OutputBin, value == 2 && NoFinisher(o))
PD_OPTION_TEST(InputSlot, value == 4 && NoLCT(o))
