// The ways a ticket (and so a job's options) may hold a record's pieces:
// as written, with pieces an older writer left behind, up to and beyond the
// reader's limit, with pieces of other lengths, with stray numbers. The
// print dialog extension and the filter read every layout alike.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "record-options.h"

namespace lumora_test {

// The pieces of a record's Base64 text (32,036 characters), each of length
// characters, the last the rest, named "S_PCD0001" upwards.
inline JobOptionList CutRecordText(const std::string& text, size_t length) {
    JobOptionList pieces;
    int number = 1;
    for (size_t at = 0; at < text.size(); at += length)
        pieces.push_back(JobOption{RecordPieceName(number++), text.substr(at, length)});
    return pieces;
}

// The pieces as written, then stale pieces of 255 characters (from another
// record's text) until the joined text has total characters; the last stale
// piece takes the rest.
inline JobOptionList WithStalePieces(const std::string& text, size_t total) {
    JobOptionList pieces = CutRecordText(text, kRecordPieceLength);
    size_t joined = text.size();
    while (joined < total) {
        const size_t length = std::min(kRecordPieceLength, total - joined);
        pieces.push_back(JobOption{RecordPieceName(static_cast<int>(pieces.size()) + 1), std::string(length, 'Q')});
        joined += length;
    }
    return pieces;
}

// The pieces as written and one more under name, which a reader that goes
// from "S_PCD0001" up to the first missing number never reaches.
inline JobOptionList WithStrayPiece(const std::string& text, const char* name) {
    JobOptionList pieces = CutRecordText(text, kRecordPieceLength);
    pieces.push_back(JobOption{name, std::string(kRecordPieceLength, 'Q')});
    return pieces;
}

struct RecordPieceLayout {
    const char* name;
    JobOptionList (*pieces)(const std::string& text);
    // False: the reader refuses the text (the panel keeps its record, the
    // filter prints the defaults).
    bool takesRecord;
};

inline void PrintTo(const RecordPieceLayout& layout, std::ostream* out) { *out << layout.name; }

inline const std::vector<RecordPieceLayout>& RecordPieceLayouts() {
    static const std::vector<RecordPieceLayout> layouts = {
        {"AsWritten", [](const std::string& t) { return CutRecordText(t, kRecordPieceLength); }, true},
        {"StalePiece127", [](const std::string& t) { return WithStalePieces(t, t.size() + 255); }, true},
        {"StalePiecesUpToTheLimit", [](const std::string& t) { return WithStalePieces(t, kRecordPiecesMaxText); },
         true},
        {"OneCharacterBeyondTheLimit",
         [](const std::string& t) { return WithStalePieces(t, kRecordPiecesMaxText + 1); }, false},
        {"OnePadGroupMore",
         [](const std::string& t) {
             JobOptionList pieces = CutRecordText(t, kRecordPieceLength);
             pieces.back().value += "AA==";
             return pieces;
         },
         true},
        {"PiecesOf1000", [](const std::string& t) { return CutRecordText(t, 1000); }, true},
        {"PiecesOf1021", [](const std::string& t) { return CutRecordText(t, 1021); }, true},
        {"PiecesOf4000", [](const std::string& t) { return CutRecordText(t, 4000); }, true},
        {"OnePiece", [](const std::string& t) { return CutRecordText(t, t.size()); }, true},
        {"StrayPieceZero", [](const std::string& t) { return WithStrayPiece(t, "S_PCD0000"); }, true},
        {"StrayPieceAfterAGap", [](const std::string& t) { return WithStrayPiece(t, "S_PCD0129"); }, true},
        {"StrayPieceWithoutDigits", [](const std::string& t) { return WithStrayPiece(t, "S_PCD"); }, true},
    };
    return layouts;
}

}  // namespace lumora_test
