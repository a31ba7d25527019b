/*
 * Carries a settings record in job options and back again. RecordJobOptions Base64-encodes the
 * record and cuts the text into numbered pieces after the version option. JoinRecordPieces asks a
 * caller's lookup for those pieces in number order and joins them, and RecordFromText decodes the
 * joined text into a record. BlankUnusedPasswords resets the passwords of features that are off
 * before a record is written out, and FormatJobOptions writes any option list as one options
 * argument.
 */
#include "record-options.h"

#include <cstdio>
#include <memory>

#include "checksum.h"
#include "coding.h"
#include "descriptors.h"
#include "record-defaults.h"

const char kRecordVersionOption[] = "TARVO_PRIVATECOREDATA_VERSION";
const char kRecordVersionValue[] = "254";
const char kRecordPiecePrefix[] = "S_PCD";

std::string RecordPieceName(int number)
{
    char name[32];
    // "%04i" pads to four digits, so 12 gives "S_PCD0012"; numbers above 9999 simply grow longer
    // and still fit the buffer.
    std::snprintf(name, sizeof name, "%s%04i", kRecordPiecePrefix, number);
    return name;
}

JobOptionList RecordJobOptions(const PDCoreData& record)
{
    JobOptionList options;
    options.push_back(JobOption{kRecordVersionOption, kRecordVersionValue});
    const std::string text = PDBase64Encode(PDBytes(record), kPDCoreDataSize);
    int number = 1;
    // A text of 32,036 characters gives 125 pieces of 255 and a last one of 161, named S_PCD0001
    // to S_PCD0126.
    for (size_t at = 0; at < text.size(); at += kRecordPieceLength, ++number)
        options.push_back(JobOption{RecordPieceName(number), text.substr(at, kRecordPieceLength)});
    return options;
}

RecordTextJoin JoinRecordPieces(const RecordPieceSource& piece, std::string& text)
{
    text.clear();
    std::string value;
    // The loop leaves only through the lookup reporting absent or unreadable, or the length check
    // below.
    for (int number = 1;; ++number) {
        switch (piece(RecordPieceName(number), value)) {
        case RecordPieceLookup::kAbsent:
            return RecordTextJoin::kJoined;
        case RecordPieceLookup::kUnreadable:
            return RecordTextJoin::kUnreadable;
        case RecordPieceLookup::kText:
            break;
        }
        // The check is written as a subtraction so the sum cannot overflow; text.size() stays
        // within the limit because every append is checked first.
        if (value.size() > kRecordPiecesMaxText - text.size())
            return RecordTextJoin::kTooLong;
        text += value;
    }
}

bool RecordFromText(const std::string& text, PDCoreData& record)
{
    // The decoder stops at the record's size: a stale piece behind the
    // record is never decoded, and a foreign text is caught by the schema
    // word and the field checks below.
    if (PDBase64Decode(text, PDBytes(record), kPDCoreDataSize) != kPDCoreDataSize) {
        PDGetCoreDefaults(record);
        return false;
    }
    // The schema word is read before PDVerifyCoreData runs, so the result reflects the record as
    // it was decoded.
    const bool sameSchema = PDGetSchemaWord(record) == PDGetCoreDataVersion();
    PDVerifyCoreData(record);
    return sameSchema;
}

void BlankUnusedPasswords(PDCoreData& record)
{
    // The defaults are a whole record, so they are allocated on the heap rather than the stack.
    std::unique_ptr<PDCoreData> defaults(new PDCoreData);
    PDGetCoreDefaults(*defaults);
    if (record.WaitMode.value != ePDLWaitMode_SecurePrint)
        record.WaitModePassword = defaults->WaitModePassword;
    if (record.UserAuthentification.value != ePDLUserAuthentification_True)
        record.UserAuthentificationPassword = defaults->UserAuthentificationPassword;
    if (record.AccountTrack.value != ePDLAccountTrack_True)
        record.AccountTrackPassword = defaults->AccountTrackPassword;
}

namespace {

bool NeedsQuotes(const std::string& value)
{
    // An empty value is written bare, as "name=".
    if (value.empty())
        return false;
    for (char c : value)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\'' || c == '"' || c == '\\' || c == '{')
            return true;
    return false;
}

}  // namespace

std::string FormatJobOptions(const JobOptionList& options)
{
    std::string text;
    for (const JobOption& option : options) {
        if (!text.empty())
            text += ' ';
        text += option.name;
        text += '=';
        if (!NeedsQuotes(option.value)) {
            text += option.value;
            continue;
        }
        text += '"';
        for (char c : option.value) {
            // Inside quotes only a quote and a backslash are escaped, so a"b is written as "a\"b".
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text;
}
