// The setters of the layout, the N-up count, two-sided printing, chapters and
// the back pages' own image shift. None reads the installed options; each
// hands them on.
#include "constraint-engine-private.h"
#include "per-page-lists.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-layout.def"

}  // namespace

PD_DEFINE_SETTER(Layout)
PD_DEFINE_SETTER(NUpCount)
PD_DEFINE_SETTER(Duplex)
PD_DEFINE_SETTER(ChapterMode)
PD_DEFINE_SETTER(ShiftFrontBack)
