// The printer's installed options, custom papers, tone curves, paper
// catalog, screening values and tray media over SNMP.
#include <algorithm>
#include <cstring>

#include "descriptors.h"
#include "feature-setters.h"
#include "host-manager-private.h"
#include "host-manager.h"
#include "installed-options.h"
#include "locale-defaults.h"
#include "printer-driver-app.h"
#include "shown-text.h"
#include "value.h"

namespace {

// The kit word read beside the installed-devices word; its bits 0x20 and 0x40 choose among unit
// variants in DeriveInstalledOptions.
constexpr const char* kKitWordOid = PD_PRIVATE_MIB ".5.6.4.1.3.1";

// ------------------------------------------------------------------ requests

// The request of row of the column: a get-next from the row before.
WalkRequest RowRequest(const char* column, unsigned long row, uint32_t maxLength)
{
    // The get-next starts at row - 1, so the printer answers with row itself when it has that row;
    // row 1 starts from the column's 0. row must be at least 1, which every caller's loop gives.
    return {JoinOid(column, PDtoString(row)), JoinOid(column, PDtoString(row - 1)), maxLength};
}

std::string RowOid(const char* column, unsigned long row)
{
    return JoinOid(column, PDtoString(row));
}

bool FindRowInt(const char* column, unsigned long row, const std::vector<Vb>& results, long* value)
{
    return FindVbInt(RowOid(column, row).c_str(), results, value);
}

bool FindRowString(const char* column, unsigned long row, const std::vector<Vb>& results, unsigned maxLength,
                   std::string* value)
{
    return FindVbString(RowOid(column, row).c_str(), results, maxLength, value);
}

// Reads the rows a walk collected. A row the printer named with a value
// of another kind than its column holds (or none) counts as missing for
// what the row shows, but the list it belongs to is then not the
// printer's whole list: one row could not be read.
class RowReader {
public:
    explicit RowReader(const std::vector<Vb>& results) : results_(results) {}
    bool Int(const char* column, unsigned long row, long* value)
    {
        const std::string oid = RowOid(column, row);
        return Read(FindVbInt(oid.c_str(), results_, value), oid);
    }
    bool String(const char* column, unsigned long row, unsigned maxLength, std::string* value)
    {
        const std::string oid = RowOid(column, row);
        return Read(FindVbString(oid.c_str(), results_, maxLength, value), oid);
    }
    // Every row named was read.
    bool Readable() const { return readable_; }

private:
    // A failed read spoils Readable only when the results do hold that OID, that is, when the
    // printer answered the row with a value of another kind. A row absent from the results is just
    // missing. The read's own result passes through unchanged.
    bool Read(bool read, const std::string& oid)
    {
        if (!read && HasVb(oid.c_str(), results_))
            readable_ = false;
        return read;
    }

    const std::vector<Vb>& results_;
    // Starts true and only ever turns false; it covers every read made through this reader.
    bool readable_ = true;
};

// The probe in front of the table queries: a printer that does not answer
// it is not asked for 15 seconds. The probe's object lies after every
// table under .1.6, so a get-next in them always has a successor.
bool Probe(const wxString& host)
{
    long word = 0;
    if (HostManager::SnmpGetInt(host, kInstalledDevicesOid, &word))
        return true;
    HostManager::SetHostResult(host, false);
    return false;
}

// ------------------------------------------------------------------ codes

constexpr unsigned kNotMapped = 0xFFFFFFFFu;

// One printer code and the choice it stands for.
struct CodeChoice {
    long code;
    unsigned choice;
};

// Scans the table in order, so when a code appears twice the first row wins; a code not in the
// table gives otherwise.
template <size_t N>
unsigned ChoiceOfCode(const CodeChoice (&table)[N], long code, unsigned otherwise)
{
    for (const CodeChoice& row : table)
        if (row.code == code)
            return row.choice;
    return otherwise;
}

// Each table includes the same code list with only its own macro defined, so it gathers just the
// rows of its kind, in the list's order.
const CodeChoice kMediaTypes[] = {
#define PD_MEDIA_TYPE(printer, choice) {printer, ePDLMediaTypeTray1_##choice},
#include "device-codes.def"
#undef PD_MEDIA_TYPE
};
const CodeChoice kMediaWeights[] = {
#define PD_MEDIA_WEIGHT(printer, choice) {printer, ePDLMediaWeightTray1_##choice},
#include "device-codes.def"
#undef PD_MEDIA_WEIGHT
};
const CodeChoice kPaperSizes[] = {
#define PD_PAPER_SIZE(printer, size) {printer, ePDLPageSize_##size},
#include "device-codes.def"
#undef PD_PAPER_SIZE
};
const CodeChoice kDotShapes[] = {
#define PD_DOT_SHAPE(printer, shape) {printer, ePDLScreenDot_##shape},
#include "device-codes.def"
#undef PD_DOT_SHAPE
};

unsigned MediaTypeOfCode(long code)
{
    return ChoiceOfCode(kMediaTypes, code, kNotMapped);
}

unsigned MediaWeightOfCode(long code)
{
    return ChoiceOfCode(kMediaWeights, code, kNotMapped);
}

unsigned MediaColorOfCode(long code)
{
    // Colour codes 1 to 6 are their own choices; 0 and anything above 6 have none.
    return code >= 1 && code <= 6 ? static_cast<unsigned>(code) : kNotMapped;
}

unsigned PrepunchedOfCode(long code)
{
    return code == 0 || code == 1 ? static_cast<unsigned>(code) : kNotMapped;
}

unsigned PageSizeOfCode(long code)
{
    // Unlike the media maps, a size code with no entry is not dropped: it becomes a custom size,
    // whose name the tray query then reads.
    return ChoiceOfCode(kPaperSizes, code, ePDLPageSize_Custom);
}

unsigned DotShapeOfCode(long code)
{
    return ChoiceOfCode(kDotShapes, code, kNotMapped);
}

// The choice whose PPD name, read as a number, is nearest to target; the
// lower index on a tie.
unsigned NearestChoice(const PDLFeature& feature, long target)
{
    // Choices with no PPD name, or with one that does not read as a number, are skipped; if none
    // reads, kNotMapped comes back. Example: names 85, 133 and 175 with target 150 give distances
    // 65, 17 and 25, so index 1 is chosen.
    unsigned best = kNotMapped;
    unsigned long bestDistance = 0;
    for (unsigned i = 0; i < feature.count; ++i) {
        const char* ppd = feature.choices[i].ppd;
        if (ppd == nullptr)
            continue;
        const auto number = PDFromStringS(ppd);
        if (!number.second)
            continue;
        const long long difference = static_cast<long long>(number.first) - target;
        const unsigned long distance = static_cast<unsigned long>(difference < 0 ? -difference : difference);
        // The strict < keeps the earlier index when distances are equal: 140 and 160 against 150
        // both give 10, and 140 stays.
        if (best == kNotMapped || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// ------------------------------------------------------------------ installed options

namespace {

// All seven option fields are cleared first, so an option the word no longer reports ends as 0
// instead of keeping its old value; the other fields of o are left as they were.
void DeriveInstalledOptions(long word, long kit, PDInstallableOptions& o)
{
    // The measuring unit is used only to settle the punch and Z-fold variants when the kit bits do
    // not settle them.
    const bool imperial = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings) == ePDLMeasureUnit_Imperial;
    const bool kit5 = (kit & 0x20) != 0;
    const bool kit6 = (kit & 0x40) != 0;
    o.finisher = o.trimmerUnit = o.punchUnit = o.zFoldUnit = o.multiHolePunch = o.largeCapacityTray =
        o.postInserter = 0;
    // Where two bits of one option are both set, the one tested first wins: 0x2 over 0x1, 0x100
    // over 0x200, and for punching 0x400000 over 0x20000 over 0x40000.
    if (word & 0x2)
        o.largeCapacityTray = ePDLLCT_CT_260;
    else if (word & 0x1)
        o.largeCapacityTray = ePDLLCT_CT_270;
    if (word & 0x100)
        o.finisher = ePDLFinisher_NX_230;
    else if (word & 0x200)
        o.finisher = ePDLFinisher_NX_240;
    if (word & 0x400000) {
        o.punchUnit = ePDLPunchUnit_WD_280;
    } else if (word & 0x20000) {
        o.punchUnit = ePDLPunchUnit_WD_290;
    } else if (word & 0x40000) {
        // Both kit bits or neither: the system's unit decides.
        const bool three = kit5 == kit6 ? imperial : kit5;
        o.punchUnit = three ? ePDLPunchUnit_WD_300_3 : ePDLPunchUnit_WD_300_4;
    }
    if (word & 0x10000)
        o.postInserter = ePDLPostInserter_RA_220;
    // Example: kit 0x20 gives EF_310_3 whatever the unit; kit 0x60 gives EF_310_3 only when the
    // unit is imperial and EF_310_4 otherwise; kit 0 gives EF_310_2.
    if (word & 0x80000) {
        if (kit5 && kit6)
            o.zFoldUnit = imperial ? ePDLZFoldUnit_EF_310_3 : ePDLZFoldUnit_EF_310_4;
        else if (kit5)
            o.zFoldUnit = ePDLZFoldUnit_EF_310_3;
        else if (kit6)
            o.zFoldUnit = ePDLZFoldUnit_EF_310_4;
        else
            o.zFoldUnit = ePDLZFoldUnit_EF_310_2;
    }
    if (word & 0x200000)
        o.trimmerUnit = ePDLTrimmUnit_JM_320;
    if (word & 0x100000)
        o.multiHolePunch = ePDLMultiHolePunch_HV_210;
}

// T::Of picks one option field out of the struct. The app's setter runs only for fields whose
// value changed, so unchanged options are not set again.
template <typename T>
void ApplyChangedOption(PrinterDriverApp& app, const PDInstallableOptions& derived, const PDInstallableOptions& before)
{
    if (T::Of(derived) != T::Of(before))
        app.SetInstallableOption<T>(T::Of(derived));
}

}  // namespace

bool HostManager::QueryInstallableOptions(const wxString& host, int queryMode, PrinterDriverApp* app,
                                          PDInstallableOptions* options)
{
    // At least one of options and app is needed, because the result goes into one of them.
    if (options == nullptr && app == nullptr)
        return false;
    // Mode 5 is the only one that accepts an empty host; it also skips the kit word below.
    if (host.empty() && queryMode != 5)
        return false;
    PDInstallableOptions local{};
    // With no options given, the work is done on a copy of the app's options, so the fields
    // DeriveInstalledOptions leaves alone keep the app's values. With options given, the caller's
    // struct is changed in place.
    if (options == nullptr)
        local = app->GetInstallableOptions();
    PDInstallableOptions& working = options != nullptr ? *options : local;

    long word = 0;
    // Without the installed-devices word nothing is derived, and neither options nor app is
    // changed.
    if (!SnmpGetInt(host, kInstalledDevicesOid, &word))
        return false;
    long kit = 0;
    // In mode 5, or when the read fails, the kit word counts as 0. That leaves the punch variant
    // to the measuring unit and gives EF_310_2 for a Z-fold unit.
    if (queryMode != 5 && !SnmpGetInt(host, kKitWordOid, &kit))
        kit = 0;
    DeriveInstalledOptions(word, kit, working);
    // Called with options alone, the result stays in *options and no setter runs.
    if (app == nullptr)
        return true;

    // before must be taken ahead of the assignment below, which overwrites the app's stored
    // options; otherwise every comparison would see no change.
    const PDInstallableOptions before = app->GetInstallableOptions();
    const PDInstallableOptions derived = working;
    app->GetInstallableOptions() = derived;
    ApplyChangedOption<tCDFinisher>(*app, derived, before);
    ApplyChangedOption<tCDTrimmUnit>(*app, derived, before);
    ApplyChangedOption<tCDPunchUnit>(*app, derived, before);
    ApplyChangedOption<tCDZFoldUnit>(*app, derived, before);
    ApplyChangedOption<tCDMultiHolePunch>(*app, derived, before);
    ApplyChangedOption<tCDLCT>(*app, derived, before);
    ApplyChangedOption<tCDPostInserter>(*app, derived, before);
    return true;
}

// ------------------------------------------------------------------ tables

namespace {

// Each column constant ends in '.1.', ahead of the row number RowOid joins to it.
#define PD_PAPER_TABLE PD_PRIVATE_MIB ".1.6.7.3.1."
constexpr const char* kCustomPaperName = PD_PAPER_TABLE "2.1.";
constexpr const char* kCustomPaperHeight = PD_PAPER_TABLE "3.1.";
constexpr const char* kCustomPaperWidth = PD_PAPER_TABLE "4.1.";
// Rows past these limits are never asked for.
constexpr unsigned kCustomPaperRows = 20;

constexpr const char* kToneCurveName = PD_PRIVATE_MIB ".1.6.16.1.1.2.1.";
constexpr unsigned kToneCurveRows = 50;

#define PD_CATALOG_TABLE PD_PRIVATE_MIB ".1.6.7.2.1."
constexpr const char* kCatalogName = PD_CATALOG_TABLE "2.1.";
constexpr const char* kCatalogId = PD_CATALOG_TABLE "1.1.";
constexpr const char* kCatalogType = PD_CATALOG_TABLE "3.1.";
constexpr const char* kCatalogWeight = PD_CATALOG_TABLE "4.1.";
constexpr const char* kCatalogColor = PD_CATALOG_TABLE "5.1.";
constexpr const char* kCatalogPrepunched = PD_CATALOG_TABLE "6.1.";
constexpr unsigned kCatalogRows = 256;

#define PD_SCREEN_TABLE PD_PRIVATE_MIB ".1.6.5.5.1."
constexpr const char* kScreenSelector = PD_SCREEN_TABLE "2.1.";
constexpr const char* kScreenScreening = PD_SCREEN_TABLE "3.1.";
constexpr const char* kScreenDetail = PD_SCREEN_TABLE "7.1.";
constexpr const char* kScreenFrequency = PD_SCREEN_TABLE "4.1.";
constexpr const char* kScreenDot = PD_SCREEN_TABLE "5.1.";
constexpr const char* kScreenAngle = PD_SCREEN_TABLE "6.1.";
constexpr const char* kScreenToneCurve = PD_SCREEN_TABLE "8.1.";

// The catalog entry's bytes (host byte order).
constexpr size_t kEntryId = 0;
// The name takes 128 bytes from offset 2, so the type starts at 2 + 128 = 130. Type, weight,
// colour and prepunched take four bytes each, at 130, 134, 138 and 142, and the hidden flag is the
// single byte at 146.
constexpr size_t kEntryName = 2;
constexpr size_t kEntryType = 130;
constexpr size_t kEntryWeight = 134;
constexpr size_t kEntryColor = 138;
constexpr size_t kEntryPrepunched = 142;
constexpr size_t kEntryHidden = 146;

void PutU32(PaperCatalogEntry& entry, size_t offset, uint32_t value)
{
    // memcpy is used rather than a uint32_t store because offsets such as 130 are not multiples of
    // four.
    std::memcpy(entry.bytes + offset, &value, sizeof value);
}

// Walks the column for rows 1 to rows; the rows whose name came back
// non-empty are returned. complete is set to whether the walk was
// answered whole and every name it brought could be read.
std::vector<unsigned> WalkNames(const wxString& host, const char* column, unsigned rows, uint32_t maxLength,
                                std::vector<Vb>& results, bool* complete)
{
    // One get-next per row, all sent in one walk; results holds what comes back, and the caller
    // reads it again.
    std::vector<WalkRequest> requests;
    for (unsigned row = 1; row <= rows; ++row)
        requests.push_back(RowRequest(column, row, maxLength));
    const bool walked = HostManager::SnmpWalk(host, requests, &results);
    RowReader reader(results);
    std::vector<unsigned> named;
    for (unsigned row = 1; row <= rows; ++row) {
        std::string name;
        // A row whose name is empty, missing or unreadable is left out of named, so no further
        // columns are asked for it.
        if (reader.String(column, row, maxLength, &name) && !name.empty())
            named.push_back(row);
    }
    *complete = walked && reader.Readable();
    return named;
}

bool WalkColumnsOfRows(const wxString& host, const std::vector<unsigned>& rows,
                       std::initializer_list<const char*> columns, std::vector<Vb>& results)
{
    // Rows outer, columns inner: for rows 3 and 7 and columns A and B, the requests run 3A, 3B,
    // 7A, 7B. Length 4 is used because these columns are read as integers.
    std::vector<WalkRequest> requests;
    for (unsigned row : rows)
        for (const char* column : columns)
            requests.push_back(RowRequest(column, row, 4));
    return HostManager::SnmpWalk(host, requests, &results);
}

}  // namespace

bool HostManager::QueryEngineCustomPapers(const wxString& host, std::list<PDPageSizeData>& papers)
{
    // QueryScope is held for the whole query, from before the probe to the last read.
    const QueryScope query;
    if (host.empty() || !Probe(host))
        return false;
    // The list is cleared before the walks, so any failure below leaves it empty.
    papers.clear();
    std::vector<Vb> results;
    bool namesWalked = false;
    const std::vector<unsigned> named = WalkNames(host, kCustomPaperName, kCustomPaperRows, 128, results, &namesWalked);
    // The printer's papers replace those stored of it: a table cut short
    // would remove the ones it did not give.
    if (!namesWalked || !WalkColumnsOfRows(host, named, {kCustomPaperHeight, kCustomPaperWidth}, results))
        return false;
    RowReader reader(results);
    // Every row up to the limit is looked at, not only the named ones; rows without a name drop
    // out at the empty-name test.
    for (unsigned row = 1; row <= kCustomPaperRows; ++row) {
        PDPageSizeData paper{};
        paper.fromEngine = 1;
        paper.pageSize = ePDLPageSize_Custom;
        std::string name;
        if (reader.String(kCustomPaperName, row, 128, &name))
            PDutf8cpy_s(paper.name, name.c_str(), sizeof paper.name);
        if (paper.name[0] == '\0')
            continue;
        long height = 0, width = 0;
        if (reader.Int(kCustomPaperHeight, row, &height))
            paper.height = static_cast<uint32_t>(height);
        if (reader.Int(kCustomPaperWidth, row, &width))
            paper.width = static_cast<uint32_t>(width);
        // A paper whose height or width is 0 or could not be read is not listed.
        if (paper.height != 0 && paper.width != 0)
            papers.push_back(paper);
    }
    // A paper the printer named but whose size could not be read is
    // neither listed nor gone from the printer: the list is not its whole.
    return reader.Readable();
}

bool HostManager::QueryToneCurves(const wxString& host, std::list<ToneCurveName>& curves)
{
    const QueryScope query;
    if (host.empty() || !Probe(host))
        return false;
    std::vector<Vb> results;
    bool walked = false;
    // Only the walk's completeness is used here, not the named rows it returns, since each row is
    // read again below.
    WalkNames(host, kToneCurveName, kToneCurveRows, 512, results, &walked);
    // The curves are kept as the printer's whole list: only a walk that
    // reached the table's end gives it.
    if (!walked)
        return false;
    // The list is cleared only after a complete walk, so a failed query leaves the caller's list
    // as it was.
    curves.clear();
    for (unsigned row = 1; row <= kToneCurveRows; ++row) {
        ToneCurveName curve{};
        std::string name;
        // Read directly rather than through a RowReader, so a row of the wrong kind is skipped
        // without making the result false.
        if (!FindRowString(kToneCurveName, row, results, 512, &name))
            continue;
        PDutf8cpy_s(curve.name, name.c_str(), sizeof curve.name);
        // A name that copies as empty is dropped.
        if (curve.name[0] != '\0')
            curves.push_back(curve);
    }
    return true;
}

bool HostManager::QueryPaperCatalog(const wxString& host, std::list<PaperCatalogEntry>& catalog, bool* complete)
{
    // complete starts false, so every early return reports an incomplete catalog.
    if (complete != nullptr)
        *complete = false;
    const QueryScope query;
    if (host.empty() || !Probe(host))
        return false;
    // Unlike the two lists above, the catalog comes back with true even when a walk fell short;
    // complete tells whether it is the printer's whole list.
    catalog.clear();
    std::vector<Vb> results;
    bool namesWalked = false;
    const std::vector<unsigned> named = WalkNames(host, kCatalogName, kCatalogRows, 128, results, &namesWalked);
    // The column requests go out even when the name walk fell short, for whatever rows it did
    // name.
    const bool columnsWalked = WalkColumnsOfRows(
        host, named, {kCatalogId, kCatalogType, kCatalogWeight, kCatalogColor, kCatalogPrepunched}, results);
    RowReader reader(results);
    for (unsigned row = 1; row <= kCatalogRows; ++row) {
        PaperCatalogEntry entry{};
        std::string name;
        if (reader.String(kCatalogName, row, 128, &name))
            PDutf8cpy_s(reinterpret_cast<char*>(entry.bytes + kEntryName), name.c_str(), 128);
        // A name of invisible characters alone names no paper a user could
        // pick.
        if (IsInvisibleText(reinterpret_cast<const char*>(entry.bytes + kEntryName)))
            continue;
        long code = 0;
        uint16_t id = 0;
        if (reader.Int(kCatalogId, row, &code))
            id = static_cast<uint16_t>(code & 0xFFFF);
        std::memcpy(entry.bytes + kEntryId, &id, sizeof id);
        // Fields the printer does not give, or gives a code without a
        // choice for, end as 0.
        auto field = [&](const char* column, unsigned (*map)(long)) {
            long value = 0;
            const unsigned choice = reader.Int(column, row, &value) ? map(value) : kNotMapped;
            return choice == kNotMapped ? 0u : choice;
        };
        PutU32(entry, kEntryType, field(kCatalogType, MediaTypeOfCode));
        PutU32(entry, kEntryWeight, field(kCatalogWeight, MediaWeightOfCode));
        PutU32(entry, kEntryColor, field(kCatalogColor, MediaColorOfCode));
        PutU32(entry, kEntryPrepunched, field(kCatalogPrepunched, PrepunchedOfCode));
        entry.bytes[kEntryHidden] = 0;
        // Names are compared as C strings against every entry kept so far. The lowest row with a
        // given name wins, and later rows with the same name are dropped.
        const bool repeated = std::any_of(catalog.begin(), catalog.end(), [&](const PaperCatalogEntry& e) {
            return std::strcmp(reinterpret_cast<const char*>(e.bytes + kEntryName),
                               reinterpret_cast<const char*>(entry.bytes + kEntryName)) == 0;
        });
        if (!repeated)
            catalog.push_back(entry);
    }
    if (complete != nullptr)
        *complete = namesWalked && columnsWalked && reader.Readable();
    return true;
}

bool HostManager::QueryScreenSettings(const wxString& host, ScreenSettingsRecord* records)
{
    // There is no probe here: a printer that does not answer leaves both records not present, and
    // the call returns false.
    if (host.empty() || records == nullptr)
        return false;
    const QueryScope query;
    records[0].present = false;
    records[1].present = false;
    std::vector<WalkRequest> requests;
    // Two rows of seven columns each, 14 requests in all; only the tone-curve column has room for
    // 512 bytes.
    for (unsigned row = 1; row <= 2; ++row) {
        for (const char* column : {kScreenSelector, kScreenScreening, kScreenDetail, kScreenFrequency, kScreenDot,
                                   kScreenAngle})
            requests.push_back(RowRequest(column, row, 4));
        requests.push_back(RowRequest(kScreenToneCurve, row, 512));
    }
    std::vector<Vb> results;
    // The walk's result is not checked, because each value below is used only if it was found.
    SnmpWalk(host, requests, &results);

    ScreenSettingsRecord& first = records[0];
    for (unsigned row = 1; row <= 2; ++row) {
        long selector = 0;
        // Only rows whose selector is 6 are read. Both such rows write into records[0], and a
        // later row overwrites what an earlier one set.
        if (!FindRowInt(kScreenSelector, row, results, &selector) || selector != 6)
            continue;
        first.present = true;
        long screening = 0, detail = 0, value = 0;
        // A screening code other than 2 or 3, or a 3 whose detail is missing or is not 2, 3 or 4,
        // leaves screening as the caller had it. The same holds for each field below that is
        // missing or unmapped.
        if (FindRowInt(kScreenScreening, row, results, &screening)) {
            if (screening == 2) {
                first.screening = ePDLScreening_Dot;
            } else if (screening == 3 && FindRowInt(kScreenDetail, row, results, &detail)) {
                if (detail == 3)
                    first.screening = ePDLScreening_Photo;
                else if (detail == 4)
                    first.screening = ePDLScreening_TextPhoto;
                else if (detail == 2)
                    first.screening = ePDLScreening_Text;
            }
        }
        if (FindRowInt(kScreenFrequency, row, results, &value)) {
            // The value is divided by 1000 before matching: 133000 looks for the choice named
            // nearest to 133.
            const unsigned choice = NearestChoice(sPDLScreenFreq, value / 1000);
            if (choice != kNotMapped)
                first.frequency = choice;
        }
        if (FindRowInt(kScreenAngle, row, results, &value)) {
            const unsigned choice = NearestChoice(sPDLScreenAngle, value / 1000);
            if (choice != kNotMapped)
                first.angle = choice;
        }
        if (FindRowInt(kScreenDot, row, results, &value)) {
            const unsigned choice = DotShapeOfCode(value);
            if (choice != kNotMapped)
                first.dotShape = choice;
        }
        std::string curve;
        if (FindRowString(kScreenToneCurve, row, results, 512, &curve) && !curve.empty()) {
            // The buffer is cleared first so that no bytes of a longer earlier name remain after
            // the terminator.
            std::memset(first.toneCurve, 0, sizeof first.toneCurve);
            PDutf8cpy_s(first.toneCurve, curve.c_str(), sizeof first.toneCurve);
        }
    }
    return records[0].present || records[1].present;
}

// ------------------------------------------------------------------ tray media

namespace {

#define PD_TRAY_TABLE PD_PRIVATE_MIB ".5.6.2.1."
constexpr const char* kTrayPaperSize = PD_TRAY_TABLE "8.";
constexpr const char* kTrayMediaType = PD_TRAY_TABLE "11.";
constexpr const char* kTrayMediaWeight = PD_TRAY_TABLE "14.";
constexpr const char* kTrayMediaColor = PD_TRAY_TABLE "15.";
constexpr const char* kTrayPrepunched = PD_TRAY_TABLE "17.";
constexpr const char* kTrayMediaName = PD_TRAY_TABLE "18.";
constexpr const char* kTrayPaperSizeName = PD_TRAY_TABLE "19.";
// Rows 1 to 5 stand for Tray1, Tray2, Tray3, LCT and MBT, in that order, as ApplyTrayColumn's
// template arguments show.
constexpr unsigned kTrayCount = 5;
constexpr const char* kTrayMediaColumns[] = {kTrayMediaType, kTrayMediaWeight, kTrayMediaColor, kTrayPrepunched};

// Whether every tray row the two walks brought holds a value of its
// column's kind.
bool TrayRowsReadable(const std::vector<Vb>& media, const std::vector<Vb>& names)
{
    RowReader mediaRows(media);
    RowReader nameRows(names);
    // These reads are made only for their effect on Readable; the values are thrown away.
    for (unsigned row = 1; row <= kTrayCount; ++row) {
        long code = 0;
        std::string text;
        for (const char* column : kTrayMediaColumns)
            mediaRows.Int(column, row, &code);
        nameRows.Int(kTrayPaperSize, row, &code);
        nameRows.String(kTrayPaperSizeName, row, 128, &text);
        nameRows.String(kTrayMediaName, row, 128, &text);
    }
    return mediaRows.Readable() && nameRows.Readable();
}

// One media feature of the five trays, Tray1 to MBT.
template <typename T1, typename T2, typename T3, typename TL, typename TM>
bool ApplyTrayColumn(PrinterDriverApp& app, const char* column, unsigned (*map)(long), const std::vector<Vb>& results)
{
    // applied turns true only when some row's code was both found and mapped, so a column the
    // printer left empty reports nothing done.
    bool applied = false;
    auto apply = [&](unsigned row, auto setter) {
        long code = 0;
        if (!FindRowInt(column, row, results, &code))
            return;
        const unsigned choice = map(code);
        if (choice == kNotMapped)
            return;
        // The choice passes through unsigned char before it is cast to the feature's parameter
        // type.
        setter(static_cast<unsigned char>(choice));
        applied = true;
    };
    apply(1, [&](unsigned char v) { SetFeatureValue<T1>(app, static_cast<typename T1::tConstParameter>(v)); });
    apply(2, [&](unsigned char v) { SetFeatureValue<T2>(app, static_cast<typename T2::tConstParameter>(v)); });
    apply(3, [&](unsigned char v) { SetFeatureValue<T3>(app, static_cast<typename T3::tConstParameter>(v)); });
    apply(4, [&](unsigned char v) { SetFeatureValue<TL>(app, static_cast<typename TL::tConstParameter>(v)); });
    apply(5, [&](unsigned char v) { SetFeatureValue<TM>(app, static_cast<typename TM::tConstParameter>(v)); });
    return applied;
}

}  // namespace

bool HostManager::QueryTrayMedia(const wxString& host, PrinterDriverApp* app, TrayPaperInfo* trays)
{
    const QueryScope query;
    if (app == nullptr || trays == nullptr || host.empty() || !Probe(host))
        return false;

    std::vector<WalkRequest> requests;
    // The reserve is capacity only: the first walk holds 4 columns × 5 trays = 20 requests, and
    // the second holds 15.
    requests.reserve(80);
    for (const char* column : kTrayMediaColumns)
        for (unsigned row = 1; row <= kTrayCount; ++row)
            requests.push_back(RowRequest(column, row, 4));
    std::vector<Vb> media;
    const bool mediaWalked = SnmpWalk(host, requests, &media);

    requests.clear();
    // For each tray the size code and its name sit together; the five media names follow after
    // them.
    for (unsigned row = 1; row <= kTrayCount; ++row) {
        requests.push_back(RowRequest(kTrayPaperSize, row, 4));
        requests.push_back(RowRequest(kTrayPaperSizeName, row, 128));
    }
    for (unsigned row = 1; row <= kTrayCount; ++row)
        requests.push_back(RowRequest(kTrayMediaName, row, 128));
    std::vector<Vb> results;
    const bool namesWalked = SnmpWalk(host, requests, &results);

    // The trays are the printer's word only from walks answered whole, in
    // which every value could be read: the second walk may show the first
    // wrong, and a tray shown without the sizes and names a walk did not
    // bring would be shown wrong. Nothing is applied before both are in.
    if (!mediaWalked || !namesWalked || !TrayRowsReadable(media, results))
        return false;

    // found turns true when any feature was set or any tray's size or name was filled in. False
    // means the printer gave nothing usable, which is not the same as a failed walk.
    bool found = false;
    found |= ApplyTrayColumn<tCDMediaTypeTray1, tCDMediaTypeTray2, tCDMediaTypeTray3, tCDMediaTypeLCT,
                             tCDMediaTypeMBT>(*app, kTrayMediaType, MediaTypeOfCode, media);
    found |= ApplyTrayColumn<tCDMediaWeightTray1, tCDMediaWeightTray2, tCDMediaWeightTray3, tCDMediaWeightLCT,
                             tCDMediaWeightMBT>(*app, kTrayMediaWeight, MediaWeightOfCode, media);
    found |= ApplyTrayColumn<tCDMediaColorTray1, tCDMediaColorTray2, tCDMediaColorTray3, tCDMediaColorLCT,
                             tCDMediaColorMBT>(*app, kTrayMediaColor, MediaColorOfCode, media);
    found |= ApplyTrayColumn<tCDMediaPrepunchedTray1, tCDMediaPrepunchedTray2, tCDMediaPrepunchedTray3,
                             tCDMediaPrepunchedLCT, tCDMediaPrepunchedMBT>(*app, kTrayPrepunched, PrepunchedOfCode,
                                                                          media);

    for (unsigned row = 1; row <= kTrayCount; ++row) {
        TrayPaperInfo& tray = trays[row - 1];
        // PageSizeName is zeroed for every tray, so a size that maps to a known paper shows no
        // name.
        std::memset(tray.PageSizeName, 0, sizeof tray.PageSizeName);
        long code = 0;
        if (FindRowInt(kTrayPaperSize, row, results, &code)) {
            tray.PageSize = PageSizeOfCode(code);
            found = true;
        } else {
            // A tray without a size code counts as custom, so its size name is still tried.
            tray.PageSize = ePDLPageSize_Custom;
        }
        std::string name;
        // The name is read only for custom sizes, which include the codes PageSizeOfCode does not
        // know.
        if (tray.PageSize == ePDLPageSize_Custom && FindRowString(kTrayPaperSizeName, row, results, 128, &name)) {
            PDutf8cpy_s(tray.PageSizeName, name.c_str(), sizeof tray.PageSizeName);
            found = true;
        }
    }
    for (unsigned row = 1; row <= kTrayCount; ++row) {
        std::string name;
        if (FindRowString(kTrayMediaName, row, results, 128, &name)) {
            TrayPaperInfo& tray = trays[row - 1];
            // MediaName is cleared and written only when a name came back; otherwise the tray
            // keeps what it held.
            std::memset(tray.MediaName, 0, sizeof tray.MediaName);
            PDutf8cpy_s(tray.MediaName, name.c_str(), sizeof tray.MediaName);
            found = true;
        }
    }
    return found;
}

namespace {

// Lets PrinterAccess users reach the HostManager queries. Installable options are derived into
// options alone, with no app passed to apply them to.
class HostManagerAccess final : public PrinterAccess {
public:
    bool QueryInstallableOptions(const wxString& host, int queryMode, PDInstallableOptions* options) override
    {
        return HostManager::QueryInstallableOptions(host, queryMode, nullptr, options);
    }
    bool QueryToneCurves(const wxString& host, std::list<ToneCurveEntry>& curves) override
    {
        return HostManager::QueryToneCurves(host, curves);
    }
    bool QueryPaperCatalog(const wxString& host, std::list<PaperCatalogEntry>& catalog, bool* complete) override
    {
        return HostManager::QueryPaperCatalog(host, catalog, complete);
    }
};

}  // namespace

PrinterAccess& HostManagerPrinterAccess()
{
    // A single instance, built on the first call and shared by every caller.
    static HostManagerAccess access;
    return access;
}
