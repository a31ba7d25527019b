// Texts of the record and of the printer as the windows show them and as
// files shared with other programs store them. The toolkit hands its texts
// to the system as UTF-8 and the system refuses (and warns of) anything
// else, while the toolkit's own decoder lets encoded surrogate halves
// through; so bytes are decoded here, strictly.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// One step of decoding bytes as UTF-8: a well-formed character, or an
// ill-formed sequence that shows as one U+FFFD.
struct Utf8Piece {
    size_t offset;
    size_t length;
    char32_t shown;
    bool wellFormed = false;
};

// The step that starts at position (before length) of the bytes.
Utf8Piece Utf8PieceAt(const char* bytes, size_t length, size_t position);

// The bytes in the steps ShownUtf8Text shows them in (none for null).
std::vector<Utf8Piece> SplitUtf8(const char* bytes, size_t length);

// The bytes decoded as UTF-8, each ill-formed sequence (its longest start
// of a well-formed sequence, or a single byte) shown as U+FFFD. Overlong
// forms, surrogate halves and values above U+10FFFF are ill-formed. A null
// text gives an empty one. No copy of the text is left in freed memory (it
// may be a password); the caller wipes the result of such a text.
wxString ShownUtf8Text(const char* bytes, size_t length);
wxString ShownUtf8Text(const char* text);

// Whether the bytes are well-formed UTF-8 throughout.
bool IsWellFormedUtf8(const char* bytes, size_t length);

// The bytes' characters that an XML file can carry as text and that are no
// control characters, as UTF-8: ill-formed sequences (encoded surrogate
// halves among them), C0 controls (tab and line ends too), DEL, U+FFFE and
// U+FFFF are dropped. What other programs read from a file they share with
// the dialog, and would refuse whole for one such character.
std::string XmlTextCharacters(const char* bytes, size_t length);

// Whether none of the bytes' characters shows: each is one of Unicode's
// White_Space or Default_Ignorable_Code_Point characters
// (blank-characters.def), a C0 control or DEL. Such a text names nothing,
// however many bytes it has; an empty one neither. An ill-formed sequence
// shows (as U+FFFD).
bool IsInvisibleText(const char* bytes, size_t length);
bool IsInvisibleText(const std::string& text);
