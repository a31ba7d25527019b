#include "record-text-rules.h"

#include <algorithm>

#include "shown-text.h"
#include "text-validation.h"

namespace {

// The text rebuilt piece by piece: each character as the rule converts it,
// each ill-formed sequence as its own bytes or not at all.
std::string ConvertPieces(const char* bytes, size_t length, const ExtendedTextValidator& rule, bool keepIllFormed)
{
    std::string cleaned;
    cleaned.reserve(length);
    for (const Utf8Piece& piece : SplitUtf8(bytes, length)) {
        if (!piece.wellFormed) {
            if (keepIllFormed)
                cleaned.append(bytes + piece.offset, piece.length);
            continue;
        }
        const wxString converted = rule.ConvertText(wxString::FromUTF8(bytes + piece.offset, piece.length));
        const wxScopedCharBuffer utf8 = converted.utf8_str();
        cleaned.append(utf8.data(), utf8.length());
    }
    return cleaned;
}

template <typename T>
void CleanField(PDCoreData& record, ConstrainedDataList* changed, bool& any)
{
    T& field = PDFieldOf<T>(record);
    const size_t length = strnlen(field.text(), T::kWidth);
    std::string cleaned = CleanedRecordText(field.text(), length, RecordTextRule<T>::kKind);
    if (cleaned.size() != length || cleaned.compare(0, length, field.text(), length) != 0) {
        PDConstrainedStore<T>(record, cleaned.c_str(), changed);
        any = true;
    }
    // Some of the texts are passwords.
    std::fill(cleaned.begin(), cleaned.end(), '\0');
}

}  // namespace

std::string CleanedRecordText(const char* bytes, size_t length, int kind)
{
    if (bytes == nullptr)
        return std::string();
    const ExtendedTextValidator& rule = *GetStandardValidator(kind);
    const wxString shown = ShownUtf8Text(bytes, length);
    const wxString kept = rule.ConvertText(shown);
    if (kept == shown)
        return std::string(bytes, length);
    const bool ruleKeepsReplacement = rule.ConvertText(wxString(wxUniChar(0xFFFD))) == wxString(wxUniChar(0xFFFD));
    std::string cleaned = ConvertPieces(bytes, length, rule, ruleKeepsReplacement);
    if (ruleKeepsReplacement && ShownUtf8Text(cleaned.data(), cleaned.size()) != kept)
        cleaned = ConvertPieces(bytes, length, rule, false);
    return cleaned;
}

bool CleanRecordTexts(PDCoreData& record, ConstrainedDataList* changed)
{
    bool any = false;
#define RECORD_TEXT_RULE(name, kind) CleanField<tCD##name>(record, changed, any);
#include "record-text-rules.def"
#undef RECORD_TEXT_RULE
    return any;
}
