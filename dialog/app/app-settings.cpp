// The application-level settings (language, measuring unit, weight unit,
// keychain use), the paper list and the printer's paper catalog and tone
// curves, with their configuration entries.
#include <wx/config.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "coding.h"
#include "configuration.h"
#include "feature-setters.h"
#include "final-page-size.h"
#include "locale-defaults.h"
#include "localization.h"
#include "paper-lists.h"
#include "paper-model.h"
#include "printer-access.h"
#include "paper.h"
#include "printer-driver-app.h"
#include "value.h"

namespace {

// The field's address is its identity in a change list, so passing a member of coreData_ or of
// this object names that feature to DispatchFeatureChanges.
const CDTrait* FieldId(const CDTrait& field) { return &field; }

// Writes a setting that differs from its default, removes it otherwise.
void StoreSetting(const char* key, unsigned value, unsigned defaultValue)
{
    // Without a configuration object the setting is held only in memory for this run.
    wxConfigBase* config = GetConfig();
    if (config == nullptr)
        return;
    // A value equal to the default leaves no entry, and an emptied group is removed too:
    // StoreSetting("Weight", 0, 0) deletes the key, while 1 writes 1.
    if (value == defaultValue)
        config->DeleteEntry(key, true);
    else
        config->Write(key, static_cast<long>(value));
}

// A list of fixed-size records from its Base64 text: empty when the text
// does not decode to a whole number of records.
template <typename Entry>
bool DecodeRecords(const wxString& text, std::list<Entry>& list)
{
    // Base64 text is ASCII, so its UTF-8 bytes are the input; decoding never yields more bytes
    // than that, so a buffer of the same size suffices.
    const std::string ascii(text.utf8_str());
    std::vector<unsigned char> bytes(ascii.size());
    const unsigned long count = PDBase64Decode(ascii, bytes.data(), bytes.size());
    // Example: with 4-byte entries, 12 decoded bytes give three entries and 10 give none; on such
    // a mismatch the list is not touched.
    if (count % sizeof(Entry) != 0)
        return false;
    for (unsigned long at = 0; at < count; at += sizeof(Entry)) {
        Entry entry;
        // Each entry is copied byte for byte from the buffer, the inverse of EncodeRecords, so
        // records must keep the same layout between writing and reading.
        std::memcpy(&entry, bytes.data() + at, sizeof entry);
        list.push_back(entry);
    }
    return true;
}

// Concatenates the raw bytes of the entries in list order and Base64-encodes them; the result is
// pure ASCII, hence FromAscii.
template <typename Entry>
wxString EncodeRecords(const std::list<Entry>& list)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(list.size() * sizeof(Entry));
    for (const Entry& entry : list) {
        const auto* raw = reinterpret_cast<const unsigned char*>(&entry);
        bytes.insert(bytes.end(), raw, raw + sizeof entry);
    }
    return wxString::FromAscii(PDBase64Encode(bytes.data(), bytes.size()).c_str());
}

// Only the in-memory configuration is written here; it reaches the disk when the configuration is
// flushed.
template <typename Entry>
void StoreCachedRecords(const char* key, const std::list<Entry>& list)
{
    if (wxConfigBase* config = GetConfig())
        config->Write(key, EncodeRecords(list));
}

// Byte positions inside a catalog record: the name starts at kCatalogNameOffset and must end by
// kCatalogNameEnd, and kCatalogHiddenFlag holds the user's show or hide choice.
constexpr size_t kCatalogNameOffset = 2;
constexpr size_t kCatalogNameEnd = 129;
constexpr size_t kCatalogHiddenFlag = 146;

// Every name ends inside its record, whatever was stored or reported.
void TerminateName(ToneCurveEntry& entry) { entry.name[sizeof entry.name - 1] = '\0'; }
// Zeroing byte kCatalogNameEnd bounds the name started at kCatalogNameOffset, so strcmp in
// SameCatalogName and ShowPaperName stops inside the record.
void TerminateName(PaperCatalogEntry& entry) { entry.bytes[kCatalogNameEnd] = 0; }

// The cached records under key; false when the key does not exist (a text
// that is no whole number of records leaves the list empty).
template <typename Entry>
bool LoadCachedRecords(const char* key, std::list<Entry>& list)
{
    wxString text;
    wxConfigBase* config = GetConfig();
    if (config == nullptr || !config->Read(key, &text))
        return false;
    // Names are terminated only after a successful decode; an undecodable text still counts as a
    // present key, so the caller does not go asking the printer.
    if (DecodeRecords(text, list))
        for (Entry& entry : list)
            TerminateName(entry);
    return true;
}
// Two catalog entries match when their names are equal; GatherPaperNames uses this to carry the
// hidden flag over to a newly reported list.
bool SameCatalogName(const PaperCatalogEntry& a, const PaperCatalogEntry& b)
{
    return std::strcmp(reinterpret_cast<const char*>(a.bytes + kCatalogNameOffset),
                       reinterpret_cast<const char*>(b.bytes + kCatalogNameOffset)) == 0;
}

std::string Utf8Of(const wxString& text) { return text.utf8_string(); }

}  // namespace

// ------------------------------------------------------------ settings

void PrinterDriverApp::SetLanguage(unsigned language)
{
    SetLanguageValue(language);
    // The default compared against is the auto-detected language, so choosing that language
    // removes the stored key and later detection applies again.
    StoreSetting("Language", language_.value, PDGetAutoDetectedLanguage());
    ReapplyLocalizedItems();
}

void PrinterDriverApp::SetMeasureUnit(unsigned char unit)
{
    SetMeasureUnitValue(unit);
    // Only the low byte of the default unit is compared, since the stored unit is a byte.
    StoreSetting("Metric", unit, PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings) & 0xFF);
    UpdateUnitControls(nullptr);
    // Controls are relabelled before the change is announced, so listeners see the new unit
    // applied.
    DispatchFeatureChanges({{FieldId(measureUnit_)}});
}

void PrinterDriverApp::SetWeightUnit(unsigned char unit)
{
    weightUnit_.value = unit;
    StoreSetting("Weight", unit, 0);
    DispatchFeatureChanges({{FieldId(weightUnit_)}});
}

void PrinterDriverApp::SetKeyChain(bool use)
{
    keyChain_.value = use ? 1 : 0;
    StoreSetting("KeyChain", keyChain_.value, 0);
    DispatchFeatureChanges({{FieldId(keyChain_)}});
}

// ------------------------------------------------------------ papers

void PrinterDriverApp::SetPaper(const PDPageSizeData* paper)
{
    if (paper == nullptr)
        return;
    // Each field is announced in its own dispatch, in a fixed order: name and type first, then for
    // a custom paper width, height and PageSize, otherwise PageSize, width and height.
    platformData_.Convert(paper);
    const CDTrait* const common[] = {FieldId(coreData_.PageSizeName), FieldId(coreData_.PageSizeType)};
    const CDTrait* const standard[] = {FieldId(coreData_.PageSize), FieldId(coreData_.CustomPageSizeWidth),
                                       FieldId(coreData_.CustomPageSizeHeight)};
    const CDTrait* const custom[] = {FieldId(coreData_.CustomPageSizeWidth), FieldId(coreData_.CustomPageSizeHeight),
                                     FieldId(coreData_.PageSize)};
    for (const CDTrait* field : common)
        DispatchFeatureChanges({{field}});
    for (const CDTrait* field : paper->pageSize == ePDLPageSize_Custom ? custom : standard)
        DispatchFeatureChanges({{field}});
}

template <typename T>
void PrinterDriverApp::SetFeature(typename T::tConstParameter value)
{
    SetFeatureValue<T>(*this, value);
}

void PrinterDriverApp::SetTargetPaper(const PDPageSizeData* paper)
{
    const bool custom = paper != nullptr && paper->pageSize == ePDLPageSize_Custom;
    // The name may fill its array without a terminator, so strnlen bounds it; a standard or null
    // paper sets an empty name.
    const std::string name = custom ? std::string(paper->name, strnlen(paper->name, sizeof paper->name)) : std::string();
    SetFeature<tCDTargetPaperSizeName>(name.c_str());
    // The type is 1 only for a custom paper marked as coming from the engine; every other case,
    // null included, sets 0.
    SetFeature<tCDTargetPaperSizeType>(static_cast<ePDLTargetPaperSizeType>(custom && paper->fromEngine ? 1 : 0));
    if (custom) {
        SetFeature<tCDCustomTargetPaperSizeWidth>(paper->width);
        SetFeature<tCDCustomTargetPaperSizeHeight>(paper->height);
        SetFeature<tCDTargetPaperSize>(static_cast<ePDLTargetPaperSize>(ePDLTargetPaperSize_Custom));
        return;
    }
    // A null paper resets the target size to 0 and, like any standard paper, zeroes the custom
    // width and height.
    SetFeature<tCDTargetPaperSize>(paper != nullptr ? PDPageSizeToTargetPaperSize(static_cast<ePDLPageSize>(paper->pageSize))
                                                    : static_cast<ePDLTargetPaperSize>(0));
    SetFeature<tCDCustomTargetPaperSizeWidth>(0);
    SetFeature<tCDCustomTargetPaperSizeHeight>(0);
}

void PrinterDriverApp::FillPaperListFromPageSizeFeature(std::list<PDPageSizeData>& list)
{
    // One entry per page-size choice, with pageSize equal to the choice index; the localized name
    // is copied by PDutf8cpy_s bounded by the name array.
    for (unsigned choice = 0; choice < sPDLPageSize.count; ++choice) {
        PDPageSizeData paper;
        std::memset(&paper, 0, sizeof paper);
        paper.pageSize = choice;
        unsigned int width = 0, height = 0;
        PDGetPaperSizeExtensions(static_cast<ePDLPageSize>(choice), width, height, 1000);
        paper.width = width;
        paper.height = height;
        const std::string name = Utf8Of(GetLocalizedString(sPDLPageSize.choices[choice].textId));
        PDutf8cpy_s(paper.name, name.c_str(), sizeof paper.name);
        list.push_back(paper);
    }
}

std::list<PDPageSizeData>& PrinterDriverApp::GetPaperList()
{
    // The list is built once and reused; if both sources gave nothing it stays empty and is built
    // again on the next call.
    if (!paperList_.empty())
        return paperList_;
    // Without a printer whose papers can be read, the page sizes the
    // settings know stand for them (after the user's custom papers).
    if (!ReadSessionPaperList(session_, paperList_, true))
        FillPaperListFromPageSizeFeature(paperList_);
    // Sorting follows ComparePaperEntries whichever source filled the list.
    paperList_.sort(ComparePaperEntries);
    return paperList_;
}

wxString PrinterDriverApp::GetPaperSizeLabel(const PDCoreData* record, unsigned mode)
{
    // Mode 0 gives name, newline and size, mode 1 the name only, mode 2 the size only; any other
    // mode gives an empty label.
    if (mode > 2)
        return wxString();
    const PDCoreData& data = record != nullptr ? *record : coreData_;
    const PDFinalPageSize final = PDGetFinalPageSize(data);
    unsigned width = final.width;
    unsigned height = final.height;
    wxString label;
    if (mode <= 1) {
        wxString name = GetLocalizedString(518);
        if (final.pageSize != ePDLPageSize_Custom) {
            const auto& papers = GetPaperList();
            const auto found = std::find_if(papers.begin(), papers.end(),
                                            [&](const PDPageSizeData& p) { return p.pageSize == final.pageSize; });
            // For a known standard paper, mode 0 shows the list's own width and height rather than
            // the final page size; a page size missing from the list keeps the default name.
            if (found != papers.end()) {
                name = wxString(found->name, *wxConvCurrent, strnlen(found->name, sizeof found->name));
                if (mode == 0) {
                    width = found->width;
                    height = found->height;
                }
            }
        } else if (final.name[0] != '\0' &&
                   ((data.TargetPaperSize.value == ePDLTargetPaperSize_Custom && data.TargetPaperSizeType.value == 1) ||
                    (data.PageSize.value == ePDLPageSize_Custom && data.TargetPaperSize.value == 0 &&
                     data.Layout.value == 0 && data.PageSizeType.value == 1))) {
            name = wxString::FromUTF8(final.name, strnlen(final.name, sizeof final.name));
        }
        label += name;
        if (mode == 0)
            label += "\n";
    }
    if (mode == 0 || mode == 2) {
        label += FormatPaperSize(width, height, measureUnit_.value,
                                 GetLocalizedString(measureUnit_.value == 0 ? 538 : 376));
    }
    return label;
}

// ------------------------------------------------------------ printer's lists

std::list<ToneCurveEntry>& PrinterDriverApp::GetToneCurves()
{
    // An empty list is refilled from the cached entry; a missing key leaves it empty.
    if (toneCurves_.empty())
        LoadCachedRecords("LastToneCurves", toneCurves_);
    return toneCurves_;
}

bool PrinterDriverApp::ToneCurvesNeedGathering() const
{
    wxConfigBase* config = GetConfig();
    // True only when nothing is held, no query is running or went unanswered, and no cached entry
    // exists; once a query goes unanswered this stays false until ForgetUnansweredQueries.
    return toneCurves_.empty() && !toneCurvesUnanswered_ && !gatheringToneCurves_ &&
           (config == nullptr || !config->HasEntry("LastToneCurves"));
}

bool PrinterDriverApp::GatherToneCurves()
{
    // Guards against a nested call while a query is running, for example from a handler reached
    // during the query; such a call reports false.
    if (gatheringToneCurves_)
        return false;
    PrinterAccess* access = GetPrinterAccess();
    std::list<ToneCurveEntry> curves;
    gatheringToneCurves_ = true;
    const bool answered = access != nullptr && access->QueryToneCurves(printerAddress_, curves);
    // A silent printer is no printer without curves: what is kept stays.
    toneCurvesUnanswered_ = !answered;
    if (answered) {
        // The answer replaces the held list whole, even when empty, and is cached and announced
        // through ToneCurve.
        toneCurves_.swap(curves);
        for (ToneCurveEntry& entry : toneCurves_)
            TerminateName(entry);
        StoreCachedRecords("LastToneCurves", toneCurves_);
        DispatchFeatureChanges({{FieldId(coreData_.ToneCurve)}});
    }
    gatheringToneCurves_ = false;
    return answered;
}

std::list<PaperCatalogEntry>& PrinterDriverApp::GetPaperNames()
{
    if (paperCatalog_.empty())
        LoadCachedRecords("LastPaperNames", paperCatalog_);
    return paperCatalog_;
}

bool PrinterDriverApp::PaperNamesNeedGathering() const
{
    wxConfigBase* config = GetConfig();
    return paperCatalog_.empty() && !paperCatalogUnanswered_ && !gatheringPaperNames_ &&
           (config == nullptr || !config->HasEntry("LastPaperNames"));
}

void PrinterDriverApp::ForgetUnansweredQueries()
{
    paperCatalogUnanswered_ = false;
    toneCurvesUnanswered_ = false;
    // Clearing both flags lets the next check ask the printer again; opening_ is incremented as
    // well.
    ++opening_;
}

void PrinterDriverApp::StorePaperNames()
{
    // Only a whole catalog is cached, yet the three paper-name fields are announced either way so
    // shown lists follow the held catalog.
    if (paperCatalogWhole_)
        StoreCachedRecords("LastPaperNames", paperCatalog_);
    DispatchFeatureChanges({{FieldId(coreData_.InputSlotPaperName)},
                            {FieldId(coreData_.FrontCoverPaperName)},
                            {FieldId(coreData_.BackCoverPaperName)}});
}

bool PrinterDriverApp::GatherPaperNames()
{
    if (gatheringPaperNames_)
        return false;
    // The old list is copied first because the query writes into paperCatalog_; the copy carries
    // the user's hidden flags over by name.
    const std::list<PaperCatalogEntry> previous = paperCatalog_;
    PrinterAccess* access = GetPrinterAccess();
    bool whole = false;
    gatheringPaperNames_ = true;
    const bool answered = access != nullptr && access->QueryPaperCatalog(printerAddress_, paperCatalog_, &whole);
    // Without an answer the catalog is as it was: nothing to store or
    // announce, and an empty catalog is not taken for the printer's. A
    // catalog cut short is shown, not asked for again by itself in this
    // opening, and not kept.
    paperCatalogUnanswered_ = !answered || !whole;
    if (answered) {
        paperCatalogWhole_ = whole;
        // The revision rises on every answer, whole or cut short.
        ++paperCatalogRevision_;
        for (PaperCatalogEntry& entry : paperCatalog_) {
            TerminateName(entry);
            const auto old = std::find_if(previous.begin(), previous.end(),
                                          [&](const PaperCatalogEntry& p) { return SameCatalogName(p, entry); });
            if (old != previous.end())
                entry.bytes[kCatalogHiddenFlag] = old->bytes[kCatalogHiddenFlag];
        }
        StorePaperNames();
    }
    gatheringPaperNames_ = false;
    return answered;
}

void PrinterDriverApp::ShowPaperName(const char* name, bool show)
{
    if (name == nullptr)
        return;
    const auto found = std::find_if(paperCatalog_.begin(), paperCatalog_.end(), [&](const PaperCatalogEntry& p) {
        return std::strcmp(reinterpret_cast<const char*>(p.bytes + kCatalogNameOffset), name) == 0;
    });
    const unsigned char hidden = show ? 0 : 1;
    // Only the first entry of that name is changed; an unknown name or an unchanged flag returns
    // before anything is stored or announced.
    if (found == paperCatalog_.end() || found->bytes[kCatalogHiddenFlag] == hidden)
        return;
    found->bytes[kCatalogHiddenFlag] = hidden;
    StorePaperNames();
}
