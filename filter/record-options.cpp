#include "record-options.h"

#include <cstdio>

#include "coding.h"

const char kRecordVersionOption[] = "TARVO_PRIVATECOREDATA_VERSION";
const char kRecordVersionValue[] = "254";
const char kRecordPiecePrefix[] = "S_PCD";

JobOptionList RecordJobOptions(const PDCoreData& record)
{
    JobOptionList options;
    options.push_back(JobOption{kRecordVersionOption, kRecordVersionValue});
    const std::string text = PDBase64Encode(PDBytes(record), kPDCoreDataSize);
    int number = 1;
    for (size_t at = 0; at < text.size(); at += kRecordPieceLength, ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%04i", kRecordPiecePrefix, number);
        options.push_back(JobOption{name, text.substr(at, kRecordPieceLength)});
    }
    return options;
}

namespace {

bool NeedsQuotes(const std::string& value)
{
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
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text;
}
