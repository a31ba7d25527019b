// The constraint engine as the dialog uses it. The dialog sets every
// feature of the record, so beside the settings core's setters it defines
// the setters of the features that only it sets, and its entry
// ConstrainedSet<T> refuses a value that needs a missing printer option when
// it is given the installed options (nothing is stored or recorded then).
// Every dialog file that sets a feature includes this header, so that these
// instances are seen before any use.
#pragma once

#include "constraint-engine.h"
#include "missing-options.h"

#define DIALOG_SETTER(name, how)                                                                        \
    template <>                                                                                         \
    void ConstrainedSetEx<tCD##name>(PDCoreData & record, tCD##name::tConstParameter value,             \
                                     const CDTrait& initiator, ConstrainedDataList* changed,            \
                                     const PDInstallableOptions* options);
#include "dialog-constraints-setters.def"
#undef DIALOG_SETTER

#define OPTION_TEST(name)                                                                                \
    template <>                                                                                          \
    void ConstrainedSet<tCD##name>(PDCoreData & record, tCD##name::tConstParameter value,                \
                                   ConstrainedDataList * changed, const PDInstallableOptions* options,   \
                                   eConstrainedSetDebug debug);
#define ENGINE_OPTION_TEST(name)
#define REFUSED(...)
#define END_OPTION_TEST(name)
#include "missing-options.def"
#undef OPTION_TEST
#undef ENGINE_OPTION_TEST
#undef REFUSED
#undef END_OPTION_TEST
