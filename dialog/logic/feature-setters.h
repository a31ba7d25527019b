// The dialog-side setters: a page, a control or a printer query changes one
// feature of the application's record through the constraint engine, and
// the application dispatches every field the engine touched. Beside them,
// the Base64 text of raw configuration values.
#pragma once

#include <wx/string.h>

#include <type_traits>

#include "dialog-constraints.h"

// A field that is no feature of the record (an installed option, a
// preference of the application) is bound to its control like one; the
// control's changes go to the application's setter that the field's type
// names as Set.
template <typename T, typename = void>
struct PDHasOwnSetter : std::false_type {};
template <typename T>
struct PDHasOwnSetter<T, std::void_t<decltype(T::kOwnSetter)>> : std::true_type {};

// Sets feature T of the application's record to value with the
// application's installed options and dispatches the changed fields, so
// that availability is evaluated again. A value that needs a missing option
// is refused: the record keeps its value and the feature's own field is
// dispatched, so that the control that asked for the value shows the
// record's value again. App is PrinterDriverApp; it gives GetCoreData,
// GetInstallableOptions and DispatchFeatureChanges.
template <typename T, typename App>
void SetFeatureValue(App& app, typename T::tConstParameter value)
{
    if constexpr (PDHasOwnSetter<T>::value) {
        T::Set(app, value);
    } else {
        ConstrainedDataList changed;
        if (IsMissingOption<T>(value, app.GetInstallableOptions()))
            changed.push_back(ConstrainedData{&PDFieldOf<T>(app.GetCoreData())});
        else
            ConstrainedSet<T>(app.GetCoreData(), value, &changed, &app.GetInstallableOptions(), 1);
        app.DispatchFeatureChanges(changed);
    }
}

// Decodes the Base64 text into at most size bytes of buffer and returns the
// number of bytes stored. Characters outside the alphabet are skipped; a
// text longer than the buffer holds is cut, never written past its end.
// Callers check the count.
unsigned long Base64ToBytes(const wxString& text, unsigned char* buffer, unsigned long size);

// The Base64 text of size bytes of data (empty for none).
wxString BytesToBase64(const void* data, unsigned long size);
