// The PostScript job code and the PPD pairs of arbitrary records. The input
// overlays the default record from its first field on (a short input changes
// only the first fields), the way a damaged or hostile record from a job's
// options would reach the filter unverified.
//
// Besides memory safety it checks what the filter and the printer rely on:
// every block is printable ASCII with CR LF line ends and creates the
// feature dictionary before its first line; tab texts are hexadecimal only;
// the sheet-side array is well formed; the pairs come once per keyword, at
// most 44, and only with choices the catalogue of PPD options knows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "ppd-code.h"
#include "ps-setup.h"
#include "record-defaults.h"
#include "record.h"
#include "fuzz-check.h"

namespace {

const std::string kCreate = "\r\nuserdict /ZURIDevoveri known not { userdict /ZURIDevoveri 100 dict put } if\r\n";

void CheckText(const std::string& code)
{
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n')
            FUZZ_CHECK(i > 0 && code[i - 1] == '\r');
        else if (c == '\r')
            FUZZ_CHECK(i + 1 < code.size() && code[i + 1] == '\n');
        else
            FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    }
}

void CheckBlock(const std::string& code)
{
    CheckText(code);
    const size_t creation = code.find(kCreate);
    FUZZ_CHECK(creation != std::string::npos);
    FUZZ_CHECK(code.find(kCreate, creation + 1) == std::string::npos);
    FUZZ_CHECK(code.find("ZURIDevoveri /") == creation + kCreate.size());
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "/TABtexts [ " then arrays of hexadecimal strings "[<..> <..>]" separated
// by blanks, then " ] def".
void CheckTabTexts(const std::string& procSet)
{
    if (procSet.empty())
        return;
    const std::string head = "\r\n/TABtexts [ ";
    const size_t at = procSet.find(head);
    FUZZ_CHECK(at != std::string::npos);
    const size_t end = procSet.find("\r\n", at + 2);
    std::string body = procSet.substr(at + head.size(), end - at - head.size());
    const std::string tail = "] def";
    FUZZ_CHECK(body.size() >= tail.size() && body.compare(body.size() - tail.size(), tail.size(), tail) == 0);
    body.erase(body.size() - tail.size());
    size_t i = 0;
    while (i < body.size()) {
        FUZZ_CHECK(body[i] == '[');
        ++i;
        for (;;) {
            FUZZ_CHECK(i < body.size() && body[i] == '<');
            ++i;
            while (i < body.size() && IsHexDigit(body[i]))
                ++i;
            FUZZ_CHECK(i < body.size() && body[i] == '>');
            ++i;
            FUZZ_CHECK(i < body.size());
            if (body[i] == ']')
                break;
            FUZZ_CHECK(body[i] == ' ');
            ++i;
        }
        ++i;
        FUZZ_CHECK(i < body.size() && body[i] == ' ');
        ++i;
    }
}

// "[ " then "[ page side ]" per run, then " ]".
void CheckSheetSides(const std::string& array)
{
    FUZZ_CHECK(array.size() >= 4 && array.compare(0, 2, "[ ") == 0 &&
               array.compare(array.size() - 2, 2, " ]") == 0);
    const std::string runs = array.substr(2, array.size() - 4);
    FUZZ_CHECK(!runs.empty());
    size_t i = 0;
    while (i < runs.size()) {
        FUZZ_CHECK(runs.compare(i, 2, "[ ") == 0);
        i += 2;
        const size_t digits = i;
        while (i < runs.size() && runs[i] >= '0' && runs[i] <= '9')
            ++i;
        FUZZ_CHECK(i > digits);
        FUZZ_CHECK(runs.compare(i, 4, " 0 ]") == 0 || runs.compare(i, 4, " 1 ]") == 0);
        i += 4;
    }
}

const std::set<std::pair<std::string, std::string>>& KnownPairs()
{
    static const std::set<std::pair<std::string, std::string>> known = [] {
        std::set<std::pair<std::string, std::string>> pairs;
        PDKnownPPDOptions options;
        PDGetAllKnownPPDOptions(options);
        for (const auto& entry : options)
            pairs.insert(entry.second.begin(), entry.second.end());
        return pairs;
    }();
    return known;
}

void CheckPairs(const PDCoreData& record)
{
    PDPPDPairs pairs;
    PDConvertToPPDCode(record, pairs);
    FUZZ_CHECK(pairs.size() <= 44);
    std::set<std::string> keywords;
    for (const auto& pair : pairs) {
        FUZZ_CHECK(keywords.insert(pair.first).second);
        FUZZ_CHECK(!pair.second.empty());
        if (pair.first == "PageSize" || pair.first == "InputSlot" ||
            (pair.first == "ZQTargetPaperSize" && pair.second == "Custom"))
            continue;
        FUZZ_CHECK(KnownPairs().count(pair) == 1);
    }

    // A filter of every field of this record selects everything.
    PDFieldFilter all;
    for (unsigned i = 0; i < kPDFieldCount; ++i)
        all.push_back(PDFieldAt(record, i));
    PDPPDPairs filtered;
    PDConvertToPPDCode(record, filtered, &all);
    FUZZ_CHECK(filtered == pairs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    const size_t room = kPDCoreDataSize - sizeof record->Version;
    std::memcpy(PDBytes(*record) + sizeof record->Version, data, size < room ? size : room);

    const std::string setup = PDGetBeginSetupCode(*record);
    CheckBlock(setup);
    CheckSheetSides(PDPSSheetSideArray(*record));

    CheckBlock(PDGetEndSetupCode(*record));
    CheckTabTexts(PDGetTabProcSetCode(*record));
    CheckBlock(PDGetBeginPageSetupCode(*record, 0));
    CheckBlock(PDGetPageTrailerCode(*record, 1));
    CheckBlock(PDGetTrailerCode(*record, 1));
    FUZZ_CHECK(PDGetCommentsCode(*record).empty());

    CheckPairs(*record);
    return 0;
}
