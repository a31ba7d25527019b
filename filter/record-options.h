// The settings record as it travels in a job's options: a version option
// and the record's Base64 text cut into numbered pieces. The print dialog
// extension writes them into the print settings ticket and the printing
// system hands them to the filter.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "record.h"

// (name, value) of one job option, in the order the options are listed.
struct JobOption {
    std::string name;
    std::string value;
};
typedef std::vector<JobOption> JobOptionList;

// The version option and the one value the filter accepts.
extern const char kRecordVersionOption[];  // "TARVO_PRIVATECOREDATA_VERSION"
extern const char kRecordVersionValue[];   // "254"
// Every piece's name begins with this prefix; the writer numbers the pieces
// "S_PCD0001" upwards (printf "S_PCD%04i").
extern const char kRecordPiecePrefix[];  // "S_PCD"
// Characters of Base64 text per piece; the last piece may be shorter.
constexpr size_t kRecordPieceLength = 255;

// The most characters of pieces a reader joins (a record's text is 32,036).
constexpr size_t kRecordPiecesMaxText = 240270;

// The name of piece number (from 1): "S_PCD0001".
std::string RecordPieceName(int number);

// The options that carry record: the version option, then the pieces in
// their order.
JobOptionList RecordJobOptions(const PDCoreData& record);

// The record as it may leave the print dialog: each job password whose
// feature is off (the secure print password unless the wait mode is secure
// print, the user authentication password unless authentication is on, the
// account tracking password unless tracking is on) becomes its field's
// default, so that no password travels in a ticket or a job's options for
// nothing.
void BlankUnusedPasswords(PDCoreData& record);

// One piece as a reader finds it: absent (or no text), its text, or text
// that cannot be had as bytes.
enum class RecordPieceLookup { kAbsent, kText, kUnreadable };
typedef std::function<RecordPieceLookup(const std::string& name, std::string& text)> RecordPieceSource;

// What joining the pieces gave.
enum class RecordTextJoin { kJoined, kTooLong, kUnreadable };

// Joins the record's pieces as the writer numbered them: from "S_PCD0001"
// on in number order up to the first number that has no piece, pieces of any
// length; other names (a piece 0, one after a gap) are not read. More than
// kRecordPiecesMaxText characters are not joined.
RecordTextJoin JoinRecordPieces(const RecordPieceSource& piece, std::string& text);

// The record of a joined text: its first 24,027 bytes, repaired field by
// field (a record of another schema becomes the defaults). What follows the
// record in the text (pieces an older writer left behind) is not read; a
// text of fewer bytes gives the defaults. True when the text's record, of
// this schema, was taken.
bool RecordFromText(const std::string& text, PDCoreData& record);

// The options as one options argument: name=value, separated by blanks.
// Values that hold a blank, a quote or a backslash are quoted so that the
// options parser of the printing system reads them back unchanged.
std::string FormatJobOptions(const JobOptionList& options);
