/*
 * Cleans record texts by the validator rule of their field. CleanedRecordText keeps a text the
 * rule takes whole, and otherwise rebuilds it one character at a time in ConvertPieces.
 * CleanField, which CleanRecordTexts runs for each row of record-text-rules.def, stores a field
 * back only when its bytes changed.
 */
#include "record-text-rules.h"

#include "secret-text.h"
#include "shown-text.h"
#include "text-validation.h"
#include "utf8.h"

namespace {

// The text rebuilt piece by piece: each character as the rule converts it,
// each ill-formed sequence as its own bytes or not at all. Some of the
// texts are passwords: every intermediate copy is wiped, and the result is
// built in storage reserved once (it is never longer than the text).
std::string ConvertPieces(const char* bytes, size_t length, const ExtendedTextValidator& rule, bool keepIllFormed)
{
    std::string cleaned;
    cleaned.reserve(length);
    for (size_t position = 0; position < length;) {
        const Utf8Piece piece = Utf8PieceAt(bytes, length, position);
        position += piece.length;
        if (!piece.wellFormed) {
            if (keepIllFormed)
                cleaned.append(bytes + piece.offset, piece.length);
            continue;
        }
        const SecretText character{ShownUtf8Text(bytes + piece.offset, piece.length)};
        const SecretText converted{rule.ConvertText(character.text)};
        const wchar_t* wide = converted.text.wc_str();
        const size_t at = cleaned.size();
        // The first call, given no buffer, sizes the UTF-8. The second writes over the zeros just
        // appended, and its room counts the terminator that std::string keeps after the last byte.
        cleaned.append(UTF8Converter::encode_utf8(nullptr, wide, 0), '\0');
        UTF8Converter::encode_utf8(&cleaned[at], wide, cleaned.size() - at + 1);
    }
    return cleaned;
}

template <typename T>
void CleanField(PDCoreData& record, ConstrainedDataList* changed, bool& any)
{
    T& field = PDFieldOf<T>(record);
    // A field may fill its whole width with no terminator, so the length stops at kWidth.
    const size_t length = strnlen(field.text(), T::kWidth);
    const SecretBytesText cleaned{CleanedRecordText(field.text(), length, RecordTextRule<T>::kKind)};
    if (cleaned.text.size() != length || cleaned.text.compare(0, length, field.text(), length) != 0) {
        PDConstrainedStore<T>(record, cleaned.text.c_str(), changed);
        any = true;
    }
}

}  // namespace

std::string CleanedRecordText(const char* bytes, size_t length, int kind)
{
    std::string cleaned;
    if (bytes == nullptr)
        return cleaned;
    const ExtendedTextValidator& rule = *GetStandardValidator(kind);
    const SecretText shown{ShownUtf8Text(bytes, length)};
    const SecretText kept{rule.ConvertText(shown.text)};
    if (kept.text == shown.text) {
        cleaned.assign(bytes, length);
        return cleaned;
    }
    // An ill-formed sequence shows as U+FFFD. Whether the rule leaves that character alone decides
    // whether the sequence's bytes are kept.
    const bool ruleKeepsReplacement = rule.ConvertText(wxString(wxUniChar(0xFFFD))) == wxString(wxUniChar(0xFFFD));
    cleaned = ConvertPieces(bytes, length, rule, ruleKeepsReplacement);
    if (ruleKeepsReplacement) {
        const SecretText again{ShownUtf8Text(cleaned.data(), cleaned.size())};
        // Kept bytes can join across a dropped character. With a rule that drops 'x', the bytes C3
        // 'x' A9 become C3 A9, which is one é instead of two U+FFFD. The text then no longer shows
        // as kept did, so it is rebuilt with ill-formed sequences dropped.
        if (again.text != kept.text) {
            WipeSecret(cleaned);
            cleaned = ConvertPieces(bytes, length, rule, false);
        }
    }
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
