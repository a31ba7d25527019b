// The dialog-side setter a control calls with the value the user chose:
// the constrained set on the application's record with its installed
// options, then the dispatch of every field the set touched (also when the
// list stays empty).
//
// Stop-gap until the application shell provides its own setters: the
// features that only the dialog sets have no engine setter yet; their value
// is stored as it is and recorded.
#pragma once

#include <type_traits>

#include "constraint-engine.h"
#include "printer-driver-app.h"

template <typename T>
struct PDVHasEngineSetter : std::false_type {};
#define PD_ENGINE_SETTER(name, file) \
    template <>                      \
    struct PDVHasEngineSetter<tCD##name> : std::true_type {};
#include "constraint-engine-setters.def"
#undef PD_ENGINE_SETTER

template <typename T>
void SetFeatureValue(PrinterDriverApp& app, typename T::tConstParameter value)
{
    ConstrainedDataList changed;
    if constexpr (PDVHasEngineSetter<T>::value)
        ConstrainedSet<T>(app.GetCoreData(), value, &changed, &app.GetInstallableOptions(), 1);
    else
        PDConstrainedStore<T>(app.GetCoreData(), value, &changed);
    app.DispatchFeatureChanges(changed);
}
