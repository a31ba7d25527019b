// The constrained setter of a feature as the dialog calls it. The settings
// core defines the setters of the features the plug-in and the filter set
// too; for the features that only the dialog sets, no setter with rules
// exists yet, and their value is stored as it is (with the field recorded).
// With installed options given, a value that needs a missing option is
// refused: nothing is stored or recorded.
#pragma once

#include <type_traits>

#include "constraint-engine.h"
#include "option-tests.h"

template <typename T>
struct PDHasEngineSetter : std::false_type {};
#define PD_ENGINE_SETTER(name, file) \
    template <>                      \
    struct PDHasEngineSetter<tCD##name> : std::true_type {};
#include "constraint-engine-setters.def"
#undef PD_ENGINE_SETTER

template <typename T>
void PDDialogSet(PDCoreData& record, typename T::tConstParameter value, ConstrainedDataList* changed,
                 const PDInstallableOptions* options, eConstrainedSetDebug debug)
{
    if (options != nullptr && IsMissingOption<T>(value, *options))
        return;
    if constexpr (PDHasEngineSetter<T>::value)
        ConstrainedSet<T>(record, value, changed, options, debug);
    else
        PDConstrainedStore<T>(record, value, changed);
}

// The value of a field in the form its setter takes.
template <typename T>
typename T::tConstParameter PDFieldValue(const T& field)
{
    if constexpr (T::kKind == PDFieldKind::Choice)
        return static_cast<typename T::tConstParameter>(field.value);
    else if constexpr (T::kKind == PDFieldKind::Text)
        return field.text();
    else if constexpr (T::kKind == PDFieldKind::List)
        return PDListValue(field);
    else
        return static_cast<typename T::tConstParameter>(field.Get());
}
