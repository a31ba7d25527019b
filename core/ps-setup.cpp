#include "ps-setup.h"

#include <algorithm>
#include <cstdint>
#include <list>

#include "checksum.h"
#include "page-ranges.h"
#include "paper.h"
#include "per-page-lists.h"
#include "ppd-code.h"
#include "value.h"

// A constant array, not a std::string: it is ready before any code runs, so
// a generator called while another part of the program is being initialised
// finds it too.
const char kPDPSFeatureDictionary[] = "ZURIDevoveri";

namespace {

// A descriptor's scale factor; 0 would make every value 0 and counts as 1.
unsigned long ScaleFactor(uint32_t factor) { return factor == 0 ? 1 : factor; }

std::string Orientation(const PDCoreData& record)
{
    return record.Orientation.value == ePDLOrientation_Land ? "(Land)" : "(Port)";
}

// The page's portrait size in micrometres; 0 x 0 for a size without a table
// row.
PDPaperDimensions PageSizeInMicrometres(const PDCoreData& record)
{
    if (record.PageSize.value == ePDLPageSize_Custom) {
        return PDPaperDimensions{
            static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(record.CustomPageSizeWidth.Get()),
                                                  ScaleFactor(sPDLCustomPageSizeWidth.denominator),
                                                  ScaleFactor(sPDLCustomPageSizeWidth.numerator))),
            static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(record.CustomPageSizeHeight.Get()),
                                                  ScaleFactor(sPDLCustomPageSizeHeight.denominator),
                                                  ScaleFactor(sPDLCustomPageSizeHeight.numerator)))};
    }
    unsigned int width = 0;
    unsigned int height = 0;
    PDGetPaperSizeExtensions(static_cast<ePDLPageSize>(record.PageSize.value), width, height, 1000);
    return PDPaperDimensions{width, height};
}

// Dots at 600 dpi to micrometres, rounded half up.
unsigned long DotsToMicrometres(uint32_t dots)
{
    return static_cast<unsigned long>((static_cast<uint64_t>(dots) * 25400 + 300) / 600);
}

// One length of the HiResPageSize array. A length at or above the largest
// custom paper that the imageable area also reaches is followed by
// "pop" and the imageable length: PostScript then keeps the imageable
// length, while the text still shows the page's.
std::string GeometryLength(uint32_t length, uint32_t maximum, unsigned long imageable)
{
    std::string text = PDtoString(static_cast<unsigned long>(length));
    if (length >= maximum && imageable >= maximum)
        text += " pop " + PDtoString(imageable);
    return text;
}

std::string ScreeningName(unsigned char screening)
{
    switch (screening) {
    case ePDLScreening_Photo:
        return "/Photo";
    case ePDLScreening_Text:
        return "/Text";
    case ePDLScreening_Dot:
        return "/Dot";
    default:
        return "/TextPhoto";
    }
}

// The PPD name of a tray's media value (the default choice's for a value
// out of range); empty when there is none.
template <typename E>
std::string MediaName(const PDLFeature& descriptor, unsigned char value)
{
    const char* name = GetPPDOption(descriptor, static_cast<E>(value)).first;
    return name != nullptr ? name : "";
}

std::string TrayLine(const char* opening, const std::string& type, const std::string& weight,
                     const std::string& color, const std::string& prepunched)
{
    return std::string(opening) + "/NSHZVMediaType /" + type + " /NSHZVMediaWeight /" + weight +
           " /NSHZVMediaColor /" + color + " /NSHZVMediaPrepunched /" + prepunched + " >>\r\n";
}

#define PD_TRAY_LINE(tray)                                                                    \
    TrayLine("/" #tray " << ", MediaName<ePDLMediaType##tray>(sPDLMediaType##tray, record.MediaType##tray.value), \
             MediaName<ePDLMediaWeight##tray>(sPDLMediaWeight##tray, record.MediaWeight##tray.value),         \
             MediaName<ePDLMediaColor##tray>(sPDLMediaColor##tray, record.MediaColor##tray.value),            \
             MediaName<ePDLMediaPrepunched##tray>(sPDLMediaPrepunched##tray,                  \
                                                  record.MediaPrepunched##tray.value))

// The media loaded in each tray as a dictionary of tray dictionaries; the
// Auto tray has no media of its own.
std::string TrayConfiguration(const PDCoreData& record)
{
    return "\r\n<<\r\n" + PD_TRAY_LINE(Tray1) + PD_TRAY_LINE(Tray2) + PD_TRAY_LINE(Tray3) +
           PD_TRAY_LINE(LCT) + PD_TRAY_LINE(MBT) + ">>";
}

#undef PD_TRAY_LINE

// The custom output size in tenths of a millimetre.
std::string CustomTargetSize(const PDCoreData& record)
{
    const unsigned long width =
        PDConvertFactor(static_cast<unsigned long>(record.CustomTargetPaperSizeWidth.Get()),
                        ScaleFactor(sPDLCustomTargetPaperSizeWidth.denominator), 10);
    const unsigned long height =
        PDConvertFactor(static_cast<unsigned long>(record.CustomTargetPaperSizeHeight.Get()),
                        ScaleFactor(sPDLCustomTargetPaperSizeHeight.denominator), 10);
    return "[" + PDtoString(width) + " " + PDtoString(height) + "]";
}

// ---------------------------------------------------------------- sheet sides

void PutInOrder(sEngineTrayChangeData& run)
{
    if (run.first > run.last)
        std::swap(run.first, run.last);
}

// The first run holding page, searched from hint onwards and then from the
// beginning; runs.end() when none does.
PDEngineTrayRuns::iterator FindRun(PDEngineTrayRuns& runs, size_t hint, unsigned long page)
{
    const size_t count = runs.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (hint + step) % count;
        if (runs[i].first <= page && page <= runs[i].last)
            return runs.begin() + static_cast<std::ptrdiff_t>(i);
    }
    return runs.end();
}

// Every chapter starts a run of its own.
void CutAtChapters(const PDCoreData& record, PDEngineTrayRuns& runs)
{
    if (record.ChapterMode.value == ePDLChapterMode_False)
        return;
    std::list<PDPageRange> chapters;
    unsigned long pos = 0;
    PDReadRangeFromBuffer(record.ChapterPages.bytes(), tCDChapterPages::kSize, pos, chapters);
    // Cutting at a page twice changes nothing, and the runs only hold pages
    // of the one run they started from, so the normalised list (each page
    // once, ascending) gives the same runs in one pass.
    PDNormalizeRanges(chapters);
    size_t hint = 0;
    for (const PDPageRange& range : chapters) {
        for (unsigned long page = range.Lower(); page <= range.Upper(); ++page) {
            if (page == 0)
                continue;
            auto at = FindRun(runs, hint, page);
            if (at == runs.end())
                continue;
            at = SplitRange(runs, at, page);
            hint = static_cast<size_t>(at - runs.begin());
        }
    }
}

// A blank sheet inserted after page p of a two-sided page-specific run must
// not take the back of p's sheet: the run is cut after p, and also before p
// when p would otherwise fall on a back side.
void CutForBlankSheets(PDEngineTrayRuns& runs, const PDPageRange& range)
{
    const unsigned long low = range.Lower();
    const unsigned long high = range.Upper();
    for (size_t i = 0; i < runs.size(); ++i) {
        PutInOrder(runs[i]);
        if (runs[i].flag == 0 || runs[i].marker != 0)
            continue;
        auto current = runs.begin() + static_cast<std::ptrdiff_t>(i);
        // Pages p with p + 1 outside the run change nothing; the run only
        // shrinks from its end while p goes down, so the walk can start at
        // its last page and stop before its first.
        if (current->last != 0) {
            const unsigned long first = current->first;
            const unsigned long top = std::min<unsigned long>(high, current->last - 1ul);
            const unsigned long bottom = std::max<unsigned long>(low, first == 0 ? 0 : first - 1);
            for (unsigned long p = top; p >= bottom && p <= top; --p) {
                if (current->first <= p + 1 && p + 1 <= current->last) {
                    current = SplitRange(runs, current, p + 1);
                    if (((p - current->first) & 1u) != 0)
                        current = SplitRange(runs, current, p);
                }
                if (p == 0)
                    break;
            }
        }
        i = static_cast<size_t>(current - runs.begin());
    }
}

// The sides that page-specific trays ask for.
void ApplyPageSpecificSides(const PDCoreData& record, PDEngineTrayRuns& runs, bool duplex)
{
    PDTrayList list;
    PDDecodeToCorrectedList(record, list, ePPSCorrectionSheetsMerged);
    for (const PDRangeOf<PDTrayData>& entry : list) {
        if (entry.pages.empty())
            continue;
        const unsigned char type = entry.value.printType;
        const bool different = (type == ePDLPPSPrintType_PrintDoubleSided && !duplex) ||
                               (type == ePDLPPSPrintType_PrintSingleSided && duplex);
        if (type != ePDLPPSPrintType_InsertBlankSheet && entry.value.source == ePDLPPSSource_Auto &&
            !different)
            continue;
        if (type == ePDLPPSPrintType_InsertBlankSheet) {
            for (const PDPageRange& range : entry.pages)
                CutForBlankSheets(runs, range);
            continue;
        }
        const bool twoSided = type == ePDLPPSPrintType_PrintDoubleSided ||
                              (type == ePDLPPSPrintType_SameAsBody && duplex);
        for (const PDPageRange& range : entry.pages)
            SeperateAndInsertRange(runs, range.from, range.to, twoSided);
    }
}

}  // namespace

// ---------------------------------------------------------------- line builders

std::string PDPSUserdictCreate(bool& created)
{
    if (created)
        return std::string();
    created = true;
    const std::string name = kPDPSFeatureDictionary;
    return "\r\nuserdict /" + name + " known not { userdict /" + name + " 100 dict put } if\r\n";
}

std::string PDPSUserdictPut(bool& created, const std::string& key, const std::string& value)
{
    if (key.empty() || value.empty())
        return std::string();
    return PDPSUserdictCreate(created) + kPDPSFeatureDictionary + " /" + key + " " + value + " put\r\n";
}

std::string PDPSUserdictCall(bool& created, const std::string& procedure)
{
    if (procedure.empty())
        return std::string();
    const std::string name = kPDPSFeatureDictionary;
    return PDPSUserdictCreate(created) + name + " /" + procedure + " known { " + name + " /" +
           procedure + " get exec } if\r\n";
}

std::string PDPSPageGeometry(bool& created, const PDCoreData& record)
{
    const PDPaperDimensions page = PageSizeInMicrometres(record);
    const PDPaperDimensions largest = PDGetMaximumCustomPaperSize(1000);
    const PDPaperDimensions dots = PDGetMaximumImagableArea(600, 600);
    const std::string size = "[" + GeometryLength(page.width, largest.width, DotsToMicrometres(dots.width)) +
                             " " +
                             GeometryLength(page.height, largest.height, DotsToMicrometres(dots.height)) +
                             "]";
    std::string code = PDPSUserdictPut(created, "HiResPageSize", size);
    code += PDPSUserdictPut(created, "PageOrient", Orientation(record));
    return code;
}

// ---------------------------------------------------------------- setup section

PDEngineTrayRuns PDGetSheetSideRuns(const PDCoreData& record)
{
    const bool duplex = record.Duplex.value == ePDLDuplex_True;
    PDEngineTrayRuns runs;
    runs.push_back(sEngineTrayChangeData{1, 1, kPDLastPage, static_cast<unsigned char>(duplex ? 1 : 0)});
    CutAtChapters(record, runs);
    ApplyPageSpecificSides(record, runs, duplex);
    return runs;
}

std::string PDPSSheetSideArray(const PDCoreData& record)
{
    std::string text = "[ ";
    for (const sEngineTrayChangeData& run : PDGetSheetSideRuns(record))
        text += "[ " + PDtoString(static_cast<unsigned long>(run.first)) + (run.flag != 0 ? " 1" : " 0") +
                " ]";
    return text + " ]";
}

std::string PDGetBeginSetupCode(const PDCoreData& record)
{
    bool created = false;
    std::string code = PDPSUserdictPut(created, "PDVersion", "(" + PDGetCoreDataVersionString() + ")");
    code += PDPSUserdictPut(created, "TARVOPDOS", "(ZovE)");
    code += PDPSPageGeometry(created, record);

    // Gutter and creep in micrometres; the creep moves the pages inwards.
    code += PDPSUserdictPut(created, "Gutter",
                            PDtoString(PDConvertFactor(static_cast<long>(record.Gutter.Get()),
                                                       ScaleFactor(sPDLGutter.denominator),
                                                       ScaleFactor(sPDLGutter.numerator))));
    code += PDPSUserdictPut(created, "Creep",
                            PDtoString(-PDConvertFactor(static_cast<long>(record.Creep.Get()),
                                                        ScaleFactor(sPDLCreep.denominator),
                                                        ScaleFactor(sPDLCreep.numerator))));
    code += PDPSUserdictPut(created, "Zoom",
                            PDtoString(PDConvertFactor(static_cast<unsigned long>(record.Zoom.Get()),
                                                       ScaleFactor(sPDLZoom.denominator),
                                                       ScaleFactor(sPDLZoom.numerator))));
    code += PDPSUserdictPut(created, "Screening", ScreeningName(record.Screening.value));
    if (record.Layout.value == ePDLLayout_2RepeatReverse)
        code += PDPSUserdictPut(created, "PPSArray", PDPSSheetSideArray(record));
    code += PDPSUserdictPut(created, "Orient", Orientation(record));
    if (record.TargetPaperSize.value == ePDLTargetPaperSize_Custom)
        code += PDPSUserdictPut(created, "TPCS", CustomTargetSize(record));
    if (record.ImageShiftType.value == ePDLImageShiftType_DriverSettings)
        code += PDPSUserdictPut(created, "ImageShiftUPS", "/ByPlugin");
    code += PDPSUserdictPut(created, "TrayConfiguration", TrayConfiguration(record));
    return code;
}
