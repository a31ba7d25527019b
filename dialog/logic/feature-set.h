// The dialog's constrained setters (dialog-constraints.h) and the value of a
// field in the form its setter takes.
#pragma once

#include "dialog-constraints.h"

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
