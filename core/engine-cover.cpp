// The setters of the front and back covers and of the post inserter's
// covers. None reads the installed options (whether a post inserter exists is
// the callers' matter); each hands them on.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-cover.def"

}  // namespace

PD_DEFINE_SETTER(FrontCoverPrinted)
PD_DEFINE_SETTER(FrontCoverTray)
PD_DEFINE_SETTER(BackCoverPrinted)
PD_DEFINE_SETTER(BackCoverTray)
PD_DEFINE_SETTER(PIFrontCoverTray)
PD_DEFINE_SETTER(PIBackCoverTray)
