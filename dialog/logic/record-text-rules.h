// The character rules of the record's texts: which validator kind the field
// showing a text uses (record-text-rules.def), and a record's texts cleaned
// by those rules as the fields show them. A record that enters the dialog is
// cleaned here, whichever pages are ever opened, so that what a field shows
// is what the job carries.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "constraint-engine.h"
#include "record.h"

// RecordTextRule<T>::kKind: the validator kind of the field of text feature
// T; features without a row have no rule (and no kKind).
template <typename T>
struct RecordTextRule;
#define RECORD_TEXT_RULE(name, kind)                                                                              \
    template <>                                                                                                   \
    struct RecordTextRule<tCD##name> {                                                                            \
        static constexpr int kKind = kind;                                                                        \
    };
#include "record-text-rules.def"
#undef RECORD_TEXT_RULE

// The bytes of a record text made to hold what a field with the validator of
// the given kind shows of them (ToWxString). A text the rule takes whole
// stays byte for byte, ill-formed UTF-8 included. Otherwise each character
// is converted by the rule on its own; an ill-formed sequence keeps its bytes
// where the rule keeps the U+FFFD it shows as (unless a dropped character
// between would join it to its neighbour into another character), and is
// dropped where the rule drops it. Never longer than the text.
std::string CleanedRecordText(const char* bytes, size_t length, int kind);

template <typename T>
std::string CleanedFieldText(const char* text)
{
    return CleanedRecordText(text, text != nullptr ? std::strlen(text) : 0, RecordTextRule<T>::kKind);
}

// Cleans every text of the record that has a rule; each field changed is
// appended to changed (when given). True when anything changed.
bool CleanRecordTexts(PDCoreData& record, ConstrainedDataList* changed);
