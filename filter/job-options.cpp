/*
 * Turns the printing system's options text into the record and job data the document pass needs.
 * PrepareJob runs the steps in order: ScanJobOptions sorts the options into JobSettings,
 * RebuildRecord rebuilds the settings record from its pieces, FillPlatformData copies the record's
 * paper into a PDPlatformData, ApplyMediaOption lets the "media" option override that paper, and
 * FilterPlatformData2CoreData merges the paper and orientation back through the constraint engine.
 * PDPlatformData carries the paper between these steps, with custom lengths in micrometres. The
 * record's own fields use the unit of their descriptors.
 */
#include "job-options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex.h>

#include <cups/cups.h>

#include "descriptors.h"
#include "record-defaults.h"
#include "value.h"

namespace {

// The options parser's list, released with the object.
class CupsOptions {
public:
    // Runs when ParseJobOptions returns, after every name and value has been copied into the
    // list's own strings, so the parser's list can be freed here.
    ~CupsOptions() { cupsFreeOptions(count, options); }
    int count = 0;
    cups_option_t* options = nullptr;
};

// The custom size of a media piece: width and height with an optional unit.
constexpr char kCustomSizePattern[] =
    "^Custom\\.((\\+|-)?[0-9]+(\\.[0-9]+)?)x((\\+|-)?[0-9]+(\\.[0-9]+)?)(in|cm|mm)?$";
// The whole match and the seven groups.
constexpr size_t kCustomSizeMatchCount = 8;

// The value of an option as the C library's atoi reads it, kept within
// long: values beyond int are none of the ones the tests look for.
long IntegerValue(const std::string& value) { return std::strtol(value.c_str(), nullptr, 10); }

// A substring test: a name holding "PMOrientation" anywhere passes, a prefixed one included.
bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// A decimal number as the pattern lets it through ([+-]digits[.digits]),
// read in the C locale whatever the process locale is; out of range gives
// an infinite value, as the C library does.
double DecimalValue(const std::string& text)
{
    const char* first = text.c_str();
    const char* last = first + text.size();
    bool negative = false;
    // from_chars accepts no '+', so the sign is removed here and applied at the end: "-2.5" is
    // read as 2.5 and returned as -2.5.
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    // On out of range, from_chars leaves value unchanged, so it is set here. A width of hundreds
    // of digits becomes HUGE_VAL, which rounds to the saturated length and is then refused.
    if (result.ec == std::errc::result_out_of_range)
        value = HUGE_VAL;
    return negative ? -value : value;
}

// A custom length in micrometres that the record can hold: within the
// range of its field (in the field's unit), and not 0, which is no custom
// size. Rounding saturates, so a length beyond the range reads as
// 4294967295 micrometres, and a negative one as 0.
bool IsCustomLength(unsigned long micrometres, const PDLRange<unsigned long>& descriptor)
{
    // stored is the length in the field's unit. The 0xFFFFFFFF test refuses the saturated reading
    // of an oversized length, and the two zero tests refuse a negative length and one whose
    // conversion gives 0.
    const unsigned long stored = PDConvertFactor(micrometres, 1000ul, static_cast<unsigned long>(descriptor.denominator));
    return micrometres != 0 && micrometres < 0xFFFFFFFFul && stored != 0 && stored >= descriptor.minimum &&
           stored <= descriptor.maximum;
}

}  // namespace

bool ParseJobOptions(const char* text, JobOptionList& options)
{
    // Cleared first, so a text that parses to nothing leaves an empty list and returns false.
    options.clear();
    CupsOptions parsed;
    parsed.count = cupsParseOptions(text, 0, &parsed.options);
    for (int i = 0; i < parsed.count; ++i) {
        const cups_option_t& option = parsed.options[i];
        // A null name or value from the parser becomes an empty text.
        options.push_back(JobOption{option.name != nullptr ? option.name : "",
                                    option.value != nullptr ? option.value : ""});
    }
    return !options.empty();
}

JobSettings ScanJobOptions(const JobOptionList& options)
{
    JobSettings settings;
    const size_t prefixLength = std::strlen(kRecordPiecePrefix);
    for (const JobOption& option : options) {
        const std::string& name = option.name;
        // Until a version is accepted, each version option is tested and a wrong value keeps the
        // flag false. Once one has the right value, later version options skip this test and fall
        // to the tests below.
        if (!settings.versionAccepted && name == kRecordVersionOption) {
            settings.versionAccepted = option.value == kRecordVersionValue;
        } else if (name.compare(0, prefixLength, kRecordPiecePrefix) == 0) {
            settings.pieces.push_back(option);
        } else if (Contains(name, "PMOrientation")) {
            // strtol reads the leading digits, so "4abc" is 4. Any value other than 2 or 4 sets
            // portrait, which overrides an earlier landscape.
            const long value = IntegerValue(option.value);
            settings.landscape = value == 2 || value == 4 ? 1 : 0;
        } else if (name == "orientation-requested") {
            const long value = IntegerValue(option.value);
            // In the IPP enumeration, 4 is landscape and 5 is reverse landscape. Every other
            // value, 3 and 6 included, gives portrait.
            settings.landscape = value == 4 || value == 5 ? 1 : 0;
        } else if (Contains(name, "PMJobOwner")) {
            settings.owner = option.value;
        } else if (Contains(name, "PMJobName")) {
            settings.jobName = option.value;
        } else if (name == "media") {
            settings.media = option.value;
        } else if (name == "landscape") {
            // The value is not read: any "landscape" option sets 1.
            settings.landscape = 1;
        }
    }
    return settings;
}

bool RebuildRecord(const JobSettings& settings, PDCoreData& record)
{
    // The defaults are filled first, so every false return leaves the defaults in record.
    PDGetCoreDefaults(record);
    if (!settings.versionAccepted || settings.pieces.empty())
        return false;

    // The pieces are read as the print dialog extension reads them from the
    // ticket, so that the job prints what its panel showed.
    std::map<std::string, const std::string*> byName;
    // A repeated piece name keeps its last value. The map holds pointers into settings.pieces,
    // which stays alive through the join.
    for (const JobOption& piece : settings.pieces)
        byName[piece.name] = &piece.value;
    std::string text;
    const RecordTextJoin joined = JoinRecordPieces(
        [&byName](const std::string& name, std::string& value) {
            const auto found = byName.find(name);
            if (found == byName.end())
                return RecordPieceLookup::kAbsent;
            value = *found->second;
            return RecordPieceLookup::kText;
        },
        text);
    // Any join result other than kJoined keeps the defaults.
    if (joined != RecordTextJoin::kJoined)
        return false;
    return RecordFromText(text, record);
}

void FillPlatformData(const PDCoreData& record, int landscape, PDPlatformData& platform)
{
    // Init comes first, so fields not set below keep their initial values.
    platform.Init();
    platform.pageSize = record.PageSize.value;
    if (record.PageSize.value == ePDLPageSize_Custom) {
        // The record keeps the custom lengths in the field's unit (its descriptor's denominator).
        // The platform data holds micrometres, so each length is converted from the denominator to
        // 1000.
        platform.customWidth = static_cast<uint32_t>(
            PDConvertFactor(static_cast<unsigned long>(record.CustomPageSizeWidth.Get()),
                            sPDLCustomPageSizeWidth.denominator, 1000ul));
        platform.customHeight = static_cast<uint32_t>(
            PDConvertFactor(static_cast<unsigned long>(record.CustomPageSizeHeight.Get()),
                            sPDLCustomPageSizeHeight.denominator, 1000ul));
    }
    // The name is cut to the field's width, and PDutf8cpy_s bounds the copy by the buffer's size.
    const std::string name = PDtoString(record.PageSizeName.text(), tCDPageSizeName::kWidth);
    PDutf8cpy_s(platform.paperName, name.c_str(), sizeof platform.paperName);
    platform.paperFeed = record.InputSlot.value;
    // A landscape value of 2 stays 2, so the merge can tell "no orientation given" from portrait.
    platform.orientation = static_cast<uint32_t>(landscape);
}

std::vector<std::string> SplitMediaValue(const std::string& media)
{
    std::vector<std::string> pieces;
    if (media.empty())
        return pieces;
    size_t start = 0;
    // Example: "A4,,Letter," gives "A4", "", "Letter" and "".
    for (size_t comma = media.find(','); comma != std::string::npos; comma = media.find(',', start)) {
        pieces.push_back(media.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(media.substr(start));
    return pieces;
}

std::vector<std::string> MatchRegex(const char* pattern, const std::string& text)
{
    std::vector<std::string> matches;
    regex_t expression;
    // REG_ICASE lets "CUSTOM.3X4IN" match with the unit group "IN", which CustomSizeLength then
    // refuses. A failed compile returns before regfree, which applies only to a compiled
    // expression.
    if (regcomp(&expression, pattern, REG_EXTENDED | REG_ICASE) != 0)
        return matches;
    // re_nsub + 1 slots hold the whole match and each group; for kCustomSizePattern that is 8.
    std::vector<regmatch_t> groups(expression.re_nsub + 1);
    if (regexec(&expression, text.c_str(), groups.size(), groups.data(), 0) == 0) {
        for (const regmatch_t& group : groups) {
            // rm_so is -1 for a group that took no part, such as the unit group of
            // "Custom.100x200".
            if (group.rm_so < 0)
                matches.emplace_back();
            else
                matches.push_back(text.substr(static_cast<size_t>(group.rm_so),
                                              static_cast<size_t>(group.rm_eo - group.rm_so)));
        }
    }
    regfree(&expression);
    return matches;
}

bool CustomSizeLength(double value, const std::string& unit, unsigned long& micrometres)
{
    // No unit means points, 72 to the inch: 612 gives 25400 × 612 / 72 = 215900 micrometres.
    if (unit.empty())
        micrometres = PDRound<unsigned long>(25400.0 * value / 72.0);
    else if (unit == "in")
        micrometres = PDRound<unsigned long>(25400.0 * value);
    else if (unit == "mm")
        micrometres = PDRound<unsigned long>(1000.0 * value);
    else if (unit == "cm")
        micrometres = PDRound<unsigned long>(1000.0 * (10.0 * value));
    else
        return false;
    micrometres = PDConvertFactor(micrometres, 1000ul, 1000ul);
    return true;
}

bool ApplyMediaPiece(const std::string& piece, PDPlatformData& platform)
{
    // Both bounds keep i inside the choices table. The choice's index i is what becomes the page
    // size value.
    for (unsigned i = 0; i < sPDLPageSize.count && i < PDL_MAX_CHOICES; ++i) {
        const char* name = sPDLPageSize.choices[i].ppd;
        // The comparison is exact and case-sensitive. The first choice with that name wins, and
        // choices without a PPD name are skipped.
        if (name != nullptr && piece == name) {
            platform.pageSize = i;
            PDutf8cpy_s(platform.paperName, name, sizeof platform.paperName);
            return true;
        }
    }

    const std::vector<std::string> match = MatchRegex(kCustomSizePattern, piece);
    // Only a match yields eight entries; a text that does not match yields none.
    if (match.size() != kCustomSizeMatchCount)
        return false;
    unsigned long width = 0;
    unsigned long height = 0;
    // Group 1 is the width, group 4 the height and group 7 the unit shared by both.
    // "Custom.8.5x11in" gives 215900 by 279400 micrometres.
    if (!CustomSizeLength(DecimalValue(match[1]), match[7], width) ||
        !CustomSizeLength(DecimalValue(match[4]), match[7], height) ||
        !IsCustomLength(width, sPDLCustomPageSizeWidth) || !IsCustomLength(height, sPDLCustomPageSizeHeight))
        return false;
    // The paper name is left as FillPlatformData set it from the record.
    platform.pageSize = ePDLPageSize_Custom;
    platform.customWidth = static_cast<uint32_t>(width);
    platform.customHeight = static_cast<uint32_t>(height);
    return true;
}

bool ApplyMediaOption(const std::string& media, PDPlatformData& platform)
{
    // Pieces are tried in order. A piece that matches neither form is skipped and the next one is
    // tried.
    for (const std::string& piece : SplitMediaValue(media))
        if (ApplyMediaPiece(piece, platform))
            return true;
    return false;
}

void FilterPlatformData2CoreData(PDCoreData& record, const PDPlatformData& platform, ConstrainedDataList& changed)
{
    constexpr eConstrainedSetDebug debug = 1;
    // Orientation 2 means none was given. An unchanged orientation is not set, so it is not added
    // to changed.
    if (platform.orientation != 2 && platform.orientation != record.Orientation.value)
        ConstrainedSet<tCDOrientation>(record, static_cast<ePDLOrientation>(platform.orientation), &changed,
                                       nullptr, debug);

    if (platform.pageSize == ePDLPageSize_Custom) {
        // Converted back from micrometres to the field's unit. Lengths that convert to the stored
        // values, on a custom page size, leave the size fields untouched.
        const unsigned long width =
            PDConvertFactor(static_cast<unsigned long>(platform.customWidth), 1000ul,
                            static_cast<unsigned long>(sPDLCustomPageSizeWidth.denominator));
        const unsigned long height =
            PDConvertFactor(static_cast<unsigned long>(platform.customHeight), 1000ul,
                            static_cast<unsigned long>(sPDLCustomPageSizeHeight.denominator));
        if (record.CustomPageSizeWidth.Get() != width || record.CustomPageSizeHeight.Get() != height ||
            record.PageSize.value != ePDLPageSize_Custom) {
            ConstrainedSet<tCDCustomPageSizeWidth>(record, static_cast<unsigned int>(width), &changed, nullptr,
                                                   debug);
            ConstrainedSet<tCDCustomPageSizeHeight>(record, static_cast<unsigned int>(height), &changed,
                                                    nullptr, debug);
            ConstrainedSet<tCDPageSize>(record, static_cast<ePDLPageSize>(ePDLPageSize_Custom), &changed, nullptr,
                                        debug);
        }
        // The name is set even when the size was unchanged.
        ConstrainedSet<tCDPageSizeName>(record, platform.paperName, &changed, nullptr, debug);
        return;
    }

    // The same standard size with no custom lengths: only the name and type are reset.
    if (record.CustomPageSizeWidth.Get() == 0 && record.CustomPageSizeHeight.Get() == 0 &&
        record.PageSize.value == platform.pageSize) {
        ConstrainedSet<tCDPageSizeName>(record, "", &changed, nullptr, debug);
        ConstrainedSet<tCDPageSizeType>(record, ePDLPageSizeType_NotFromEngine, &changed, nullptr, debug);
        return;
    }
    // Otherwise the standard size replaces whatever was there: the page size is set, and the
    // custom width and height are set to 0.
    ConstrainedSet<tCDPageSize>(record, static_cast<ePDLPageSize>(platform.pageSize), &changed, nullptr, debug);
    ConstrainedSet<tCDCustomPageSizeWidth>(record, 0u, &changed, nullptr, debug);
    ConstrainedSet<tCDCustomPageSizeHeight>(record, 0u, &changed, nullptr, debug);
    ConstrainedSet<tCDPageSizeName>(record, "", &changed, nullptr, debug);
    ConstrainedSet<tCDPageSizeType>(record, ePDLPageSizeType_NotFromEngine, &changed, nullptr, debug);
}

void PrepareJob(const JobOptionList& options, const char* user, FilterJob& job)
{
    const JobSettings settings = ScanJobOptions(options);
    job.jobName = settings.jobName;
    job.owner = settings.owner;
    // user fills only an empty owner, so an owner from a PMJobOwner option is kept.
    if (job.owner.empty() && user != nullptr)
        job.owner = user;

    // Its result is not checked. On failure the record holds the defaults and the job goes on with
    // them.
    RebuildRecord(settings, job.record);
    PDPlatformData platform;
    // The platform data starts from the rebuilt record. With no usable media option, the merge
    // meets the record's own size and mostly only resets the name and type, or sets the name for a
    // custom size.
    FillPlatformData(job.record, settings.landscape, platform);
    ApplyMediaOption(settings.media, platform);
    // Cleared so that changed lists only the fields this merge sets.
    job.changed.clear();
    FilterPlatformData2CoreData(job.record, platform, job.changed);
}
