/*
 * Builds the PJL header of a print job as "@PJL SET" lines from the settings record. HeaderWriter
 * walks the record in a fixed order and hands each key and value to PDPJLSetLine, which cleans the
 * value, quotes it where needed and ends the line with CR LF. Choice values become printer words
 * through lookup tables, or through a fallback when a table has no row for them. Per-page forms
 * and trays are decoded from the record's lists, and the three passwords are enciphered by
 * ZVEncrypt from copies that are zeroed after use.
 */
#include "pjl-header.h"

#include <mbedtls/platform_util.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>

#include "coding.h"
#include "page-ranges.h"
#include "per-page-lists.h"
#include "pjl-encrypt.h"
#include "pjl-perpage.h"
#include "value.h"

namespace {

// A word of a lookup table and the choice that selects it.
struct Word {
    unsigned long value;
    const char* word;
};

const Word kBindingWords[] = {
#define PJL_BINDING_WORD(choice, word) {ePDLBinding_##choice, word},
#include "pjl-words.def"
};
const Word kScreenWords[] = {
#define PJL_SCREEN_WORD(choice, word) {ePDLScreening_##choice, word},
#include "pjl-words.def"
};
const Word kPageStampWords[] = {
#define PJL_PAGE_STAMP_WORD(choice, word) {ePDLPageNumberingMode_##choice, word},
#include "pjl-words.def"
};
const Word kSetNumberingWords[] = {
#define PJL_SET_NUMBERING_WORD(choice, word) {ePDLSetNumberingMode_##choice, word},
#include "pjl-words.def"
};
const Word kNotifyTimingWords[] = {
#define PJL_NOTIFY_TIMING_WORD(choice, word) {ePDLSendEMail_##choice, word},
#include "pjl-words.def"
};
const Word kHoldWords[] = {
#define PJL_HOLD_WORD(choice, word) {ePDLWaitMode_##choice, word},
#include "pjl-words.def"
};
const Word kBoxHoldWords[] = {
#define PJL_BOX_HOLD_WORD(choice, word) {ePDLOutputMethod_##choice, word},
#include "pjl-words.def"
};
// WriteNotifications looks up the Windows-message mode in the e-mail timing table, which is only
// correct while both enums share these values.
static_assert(int(ePDLSendEMail_OnError) == int(ePDLSendWindowsMessage_OnError) &&
                  int(ePDLSendEMail_Always) == int(ePDLSendWindowsMessage_Always),
              "both notifications share the timing words");

// The word of value, or fallback (null: the value has no line).
template <size_t N>
const char* FindWord(const Word (&table)[N], unsigned long value, const char* fallback)
{
    // A linear search in which the first matching row wins.
    for (const Word& row : table) {
        if (row.value == value)
            return row.word;
    }
    return fallback;
}

// Form ids without a form.
constexpr uint32_t kNoForm = 0xFFFFFFFFu;
// PERPAGESET 1 and 2 are the covers; page-specific groups use 3 to 102.
constexpr unsigned kFirstPageSpecificGroup = 3;
// Groups 3 to 102 give at most 100 page-specific PERPAGESET lines; entry texts beyond that are
// dropped.
constexpr unsigned kLastPageSpecificGroup = 102;
// TARVOOVERLAYPAGE 1 to 3.
constexpr unsigned kOverlayPageLines = 3;

// A text field up to its NUL, never past the field.
template <typename T>
std::string Text(const T& field)
{
    // Bounded by the field width, so a field that fills its whole width without a NUL is still
    // read inside the field.
    return PDtoString(field.text(), static_cast<unsigned long>(T::kWidth));
}

// A copy of a password, zeroed when it goes.
struct Password {
    std::string text;
    template <typename T>
    explicit Password(const T& field) : text(Text(field)) {}
    Password(const Password&) = delete;
    Password& operator=(const Password&) = delete;
    // The copy is deleted, so a password exists once and is zeroed when its scope ends.
    ~Password() { mbedtls_platform_zeroize(&text[0], text.size()); }
};

// The value sent for a number: stored x numerator / denominator of its
// descriptor, a zero word read as 1.
unsigned long Display(unsigned long stored, const PDLRange<unsigned long>& descriptor)
{
    // A zero word is replaced by 1. Example from the comment above: stored 25 with numerator 10
    // and denominator 0 is treated as 25 x 10 / 1.
    return PDConvertFactor(stored, descriptor.denominator ? descriptor.denominator : 1ul,
                           descriptor.numerator ? descriptor.numerator : 1ul);
}

long Display(long stored, const PDLRange<long>& descriptor)
{
    return PDConvertFactor(stored, descriptor.denominator ? descriptor.denominator : 1ul,
                           descriptor.numerator ? descriptor.numerator : 1ul);
}

template <typename T>
std::string DisplayText(const T& field)
{
    // Used for unsigned fields; signed shifts go through SignedDisplay and the long overload.
    return PDtoString(Display(static_cast<unsigned long>(field.Get()), T::Descriptor()));
}

long SignedDisplay(const PDNumberField<int32_t>& field, const PDLRange<long>& descriptor)
{
    return Display(static_cast<long>(field.Get()), descriptor);
}

// Copy of a caller's text through a zero-filled block of its length + 1:
// valid UTF-8 stays as it is, other text gets "?" for each byte from 0x80.
std::string CopyCallerText(const char* text)
{
    // The block has room for the whole text and its NUL, so the copy is never cut short for lack
    // of space. The block is released only after the string already holds the text.
    PDByteBuffer block;
    block.Allocate(static_cast<unsigned long>(std::strlen(text)) + 1, 1);
    PDutf8cpy_s(block.data, text, block.size);
    std::string copy(block.data, strnlen(block.data, block.size));
    block.Release();
    return copy;
}

const char* OnOff(bool on)
{
    return on ? "ON" : "OFF";
}

bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

bool IsAlphanumeric(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// What a PJL line may carry: no byte that ends the line or the quoted value,
// and UTF-8 only.
std::string Sanitize(const std::string& text)
{
    // CR, LF and other control bytes become blanks and '"' becomes '\''. Example: a"b CR LF
    // becomes a'b followed by two blanks, so it can neither end the line nor close the quotes
    // early.
    std::string clean(text);
    for (char& c : clean) {
        if (IsControl(static_cast<unsigned char>(c)))
            c = ' ';
        else if (c == '"')
            c = '\'';
    }
    // No NUL is left, so the bounded copy sees the whole text.
    PDByteBuffer block;
    block.Allocate(static_cast<unsigned long>(clean.size()) + 1, 1);
    PDutf8cpy_s(block.data, clean.c_str(), block.size);
    clean.assign(block.data, strnlen(block.data, block.size));
    return clean;
}

// Builds the header line by line, in the printer's order.
class HeaderWriter {
public:
    // The writer keeps a reference, so the record must outlive it.
    explicit HeaderWriter(const PDCoreData& record) : m_record(record) {}

    // m_out is never cleared, so a second Write on the same writer returns both headers.
    // STRINGCODESET comes first so that every later text is read as UTF-8; the caller's names are
    // written only when they are not null.
    std::string Write(const char* jobName, const char* userName)
    {
        Set("STRINGCODESET", "UTF8");
        if (userName)
            Set("USERNAME", CopyCallerText(userName), true);
        if (jobName)
            Set("JOBNAME", CopyCallerText(jobName), true);
        WriteOrientation();
        Set("BINDING", m_binding);
        Set("ZVCOETYPE", "2");
        WriteCustomPaperName();
        WriteDivideOutput();
        // A screening choice that is not in the table is sent as AMPHOTOTEXT.
        Set("SCREENTYPE", FindWord(kScreenWords, m_record.Screening.value, "AMPHOTOTEXT"));
        WriteImageShift();
        WriteHeaderPage();
        WriteForms();
        WriteChapters();
        WriteTabImageShift();
        WriteCovers();
        WritePageSpecificTrays();
        WriteNumbering();
        WriteNotifications();
        WriteAuthentication();
        WriteHold();
        WriteAccountTrack();
        WriteOutputMethod();
        WriteMedia();
        Set("LAYOUT", "NORMAL");
        return m_out;
    }

private:
    // PDPJLSetLine returns nothing for an empty key, so such a call adds no line.
    void Set(const char* key, const std::string& value, bool quote = false)
    {
        m_out += PDPJLSetLine(key, value, quote);
    }
    // The number is appended in decimal, e.g. key PERPAGESET with n 3 gives PERPAGESET3.
    void SetNumbered(const char* key, unsigned n, const std::string& value, bool quote = false)
    {
        Set((key + PDtoString(n)).c_str(), value, quote);
    }

    // Booklets, other layouts and 2-, 6- and 8-up turn the sheet.
    void WriteOrientation()
    {
        // Example: portrait with 2-up is sent as LANDSCAPE. When the sheet is turned, any value
        // other than portrait becomes portrait.
        unsigned orientation = m_record.Orientation.value;
        const unsigned nup = m_record.NUpCount.value;
        if (m_record.Layout.value != ePDLLayout_None || nup == ePDLNUpCount_2 ||
            nup == ePDLNUpCount_6 || nup == ePDLNUpCount_8)
            orientation = orientation == ePDLOrientation_Port ? ePDLOrientation_Land
                                                              : ePDLOrientation_Port;
        Set("ORIENTATION", orientation == ePDLOrientation_Land ? "LANDSCAPE" : "PORTRAIT");
    }

    // The name of a custom size that the printer itself reported.
    void WriteCustomPaperName()
    {
        const PDCoreData& r = m_record;
        // The page size counts only when no target size is chosen (0) and no layout is set.
        if (r.TargetPaperSize.value == ePDLTargetPaperSize_Custom &&
            r.TargetPaperSizeType.value == ePDLTargetPaperSizeType_FromEngine)
            Set("CUSTOMPAPERNAME0", Text(r.TargetPaperSizeName), true);
        else if (r.TargetPaperSize.value == 0 && r.Layout.value == ePDLLayout_None &&
                 r.PageSize.value == ePDLPageSize_Custom &&
                 r.PageSizeType.value == ePDLPageSizeType_FromEngine)
            Set("CUSTOMPAPERNAME0", Text(r.PageSizeName), true);
    }

    void WriteDivideOutput()
    {
        // No PAGELOOP line is written unless DivideOutput is 1.
        if (m_record.DivideOutput.value == 1)
            Set("PAGELOOP", DisplayText(m_record.DivideOutputPages));
    }

    // Front horizontal, front vertical, 0, 0, back horizontal, back
    // vertical, 0, 0, in 1/10 mm.
    void WriteImageShift()
    {
        const PDCoreData& r = m_record;
        // With the printer's settings only IMAGESHIFT=ENGINE goes out. A type that is neither the
        // printer's nor the driver's settings sends CONTROLLER with all shifts 0.
        const bool printerSettings = r.ImageShiftType.value == ePDLImageShiftType_PrinterSettings;
        Set("IMAGESHIFT", printerSettings ? "ENGINE" : "CONTROLLER");
        if (printerSettings)
            return;
        long frontX = 0, frontY = 0, backX = 0, backY = 0;
        if (r.ImageShiftType.value == ePDLImageShiftType_DriverSettings) {
            frontX = SignedDisplay(r.HorizontalShift, sPDLHorizontalShift);
            frontY = SignedDisplay(r.VerticalShift, sPDLVerticalShift);
            if (r.ShiftFrontBack.value == ePDLShiftFrontBack_True) {
                backX = SignedDisplay(r.HorizontalShiftBack, sPDLHorizontalShiftBack);
                backY = SignedDisplay(r.VerticalShiftBack, sPDLVerticalShiftBack);
            } else {
                // The back mirrors the front across the binding edge.
                backX = -frontX;
                // Example: front 5,3 without separate back values gives "5,3,0,0,-5,3,0,0".
                backY = frontY;
            }
        }
        Set("IMAGESHIFTINFO", PDtoString(frontX) + "," + PDtoString(frontY) + ",0,0," +
                                  PDtoString(backX) + "," + PDtoString(backY) + ",0,0");
    }

    void WriteHeaderPage()
    {
        const unsigned header = m_record.HeaderPage.value;
        Set("HEADERPAGE", OnOff(header != ePDLHeaderPage_Off));
        if (header == ePDLHeaderPage_Off)
            return;
        // HeaderPage Auto to MBT are the trays 0 to 5 of the entries.
        const bool known = header >= ePDLHeaderPage_Auto && header <= ePDLHeaderPage_MBT;
        // Values outside Auto to MBT fall back to AUTO, so the tray word is always one of the
        // entry tray names.
        Set("HEADERPAGETRAY", known ? PDPJLTrayName(header - ePDLHeaderPage_Auto) : "AUTO");
    }

    void WriteForms()
    {
        const PDCoreData& r = m_record;
        const uint32_t jobForm = r.JobForm.Get();
        const unsigned pattern = r.FormPrintPattern.value;
        // Once sends page count 0; Repeated sends the form's page count capped at 2. Example: form
        // 7 with 5 pages, Repeated, gives "7:2".
        if (jobForm != kNoForm &&
            (pattern == ePDLFormPrintPattern_Repeated || pattern == ePDLFormPrintPattern_Once)) {
            const unsigned long pages =
                pattern == ePDLFormPrintPattern_Once
                    ? 0ul
                    : std::min<unsigned long>(r.JobFormPageCount.Get(), 2ul);
            Set("TARVOOVERLAYALL", PDtoString(static_cast<unsigned long>(jobForm)) + ":" +
                                       PDtoString(pages));
        }
        // The form id 0xFFFFFFFF means no form, so no line is sent for it.
        if (r.Prepend.Get() != kNoForm)
            Set("TARVOPREPENDJOB", PDtoString(static_cast<unsigned long>(r.Prepend.Get())));
        if (r.Append.Get() != kNoForm)
            Set("TARVOAPPENDJOB", PDtoString(static_cast<unsigned long>(r.Append.Get())));

        PDFormList forms;
        std::list<std::string> texts;
        // The return value is not used. At most three TARVOOVERLAYPAGE lines go out, and the first
        // empty text ends them, so any further texts are dropped.
        PDDecodeToCorrectedList(r, forms, texts);
        unsigned k = 1;
        for (const std::string& text : texts) {
            if (k > kOverlayPageLines || text.empty())
                break;
            SetNumbered("TARVOOVERLAYPAGE", k++, text, true);
        }
    }

    // Every chapter start page, range by range.
    void WriteChapters()
    {
        std::list<PDPageRange> chapters;
        unsigned long pos = 0;
        // The range list is read from the start of the field; an empty or undecodable list turns
        // chapters off.
        PDReadRangeFromBuffer(m_record.ChapterPages.bytes(), tCDChapterPages::kSize, pos, chapters);
        // CHAPTERMODE is always written, and it is ON only with at least one range and a mode
        // other than False.
        const bool on = !chapters.empty() && m_record.ChapterMode.value != ePDLChapterMode_False;
        Set("CHAPTERMODE", OnOff(on));
        if (!on)
            return;
        std::string pages;
        for (const PDPageRange& range : chapters) {
            // Example: the ranges 2-4 and 9 give "2,3,4,9".
            for (unsigned long page = range.Lower(); page <= range.Upper(); ++page) {
                if (!pages.empty())
                    pages += ',';
                pages += PDtoString(page);
            }
        }
        Set("CHAPTER", pages, true);
    }

    void WriteTabImageShift()
    {
        const unsigned shift = m_record.TabImageShift.value;
        // Any other value sends no TABIMAGESHIFT line at all.
        if (shift != ePDLTabImageShift_False && shift != ePDLTabImageShift_True)
            return;
        Set("TABIMAGESHIFT", OnOff(shift == ePDLTabImageShift_True));
        // Scaled like Display, but with a fixed factor of 10 in place of the descriptor's
        // numerator.
        if (shift == ePDLTabImageShift_True)
            Set("TABIMAGESHIFTINFO",
                PDtoString(PDConvertFactor(
                    static_cast<unsigned long>(m_record.TabImageShiftRange.Get()),
                    sPDLTabImageShiftRange.denominator ? sPDLTabImageShiftRange.denominator : 1ul,
                    10ul)));
    }

    // One cover: its entry, then its paper name. printed is the cover's
    // Printed choice; a cover that is not printed is a blank sheet.
    void WriteCover(unsigned n, unsigned tray, unsigned printed, const char* pageText,
                    const std::string& paperName)
    {
        // A Printed choice of 0 turns the cover into an inserted blank sheet.
        const unsigned long printType = printed != 0 ? ePDLPPSPrintType_SameAsBody
                                                     : ePDLPPSPrintType_InsertBlankSheet;
        // Cover trays Tray1 to MBT share the numbers of the entry trays.
        const unsigned long entryTray =
            tray >= ePDLPPSSource_Tray1 && tray <= ePDLPPSSource_MBT ? tray : kPDPJLNoTray;
        // Tab type 2 marks an entry without a tab, the same value WritePageSpecificTrays uses;
        // staple, punch and finish stapling are sent as 0.
        const unsigned long noTab = 2;
        SetNumbered("PERPAGESET", n,
                    PDPJLPerPageEntry(printType, m_binding, entryTray, noTab, 0, 0, 0, pageText,
                                      m_record),
                    true);
        if (!paperName.empty())
            SetNumbered("PPSUSERMEDIANAME", n, paperName, true);
    }

    void WriteCovers()
    {
        // The front cover always takes group 1 and the back cover group 2. The PI sheet counts are
        // sent only for two or more sheets.
        const PDCoreData& r = m_record;
        if (r.FrontCoverTray.value != ePDLFrontCoverTray_None)
            WriteCover(1, r.FrontCoverTray.value, r.FrontCoverPrinted.value, "F",
                       Text(r.FrontCoverPaperName));
        if (r.PIFrontSheets.Get() >= 2)
            Set("PIFRONTPAGES", PDtoString(static_cast<unsigned long>(r.PIFrontSheets.Get())));
        if (r.BackCoverTray.value != ePDLBackCoverTray_None)
            WriteCover(2, r.BackCoverTray.value, r.BackCoverPrinted.value, "B",
                       Text(r.BackCoverPaperName));
        if (r.PIBackSheets.Get() >= 2)
            Set("PIBACKPAGES", PDtoString(static_cast<unsigned long>(r.PIBackSheets.Get())));
    }

    // Groups 3 to 102: one per entry text, each with the entry's insert
    // count and paper name.
    void WritePageSpecificTrays()
    {
        PDTrayList trays;
        // The merged sheet-numbered list is used, so the pages match output sheets after inserted
        // tab sheets.
        PDDecodeToCorrectedList(m_record, trays, ePPSCorrectionSheetsMerged);
        unsigned n = kFirstPageSpecificGroup;
        for (const PDRangeOf<PDTrayData>& entry : trays) {
            if (n > kLastPageSpecificGroup)
                break;
            const PDTrayData& v = entry.value;
            // Sources 0 to 7, Auto up to PITray2, are kept; other values mean no tray.
            const unsigned long tray = v.source <= ePDLPPSSource_PITray2 ? v.source : kPDPJLNoTray;
            const unsigned long tabType = v.printType == ePDLPPSPrintType_Tab ? v.tab.tabType : 2;
            std::list<std::string> texts;
            PDPJLPerPageEntries(v.printType, m_binding, tray, tabType, v.staple, v.punch,
                                v.finishStapling, entry.pages, m_record, texts);
            const bool blank = v.printType == ePDLPPSPrintType_InsertBlankSheet ||
                               v.printType == ePDLPPSPrintType_InsertBlankBeforeFstPage;
            // Counts above 20 read as 0. PPSINSERTPAGES goes out only for blank-sheet entries with
            // at least 2 sheets, and it is repeated in every group of the entry.
            const unsigned sheets = v.multipleInsertions <= 20 ? v.multipleInsertions : 0;
            for (const std::string& text : texts) {
                if (n > kLastPageSpecificGroup)
                    break;
                // An entry can produce several texts; each takes the next group number, so
                // numbering runs on across entries.
                SetNumbered("PERPAGESET", n, text, true);
                if (blank && sheets >= 2)
                    SetNumbered("PPSINSERTPAGES", n, PDtoString(sheets));
                if (!v.paperName.empty())
                    SetNumbered("PPSUSERMEDIANAME", n, v.paperName, true);
                ++n;
            }
        }
    }

    void WriteNumbering()
    {
        const PDCoreData& r = m_record;
        // The mode word is followed directly by the start page, then a comma and the starting
        // number. Modes without a word send no line.
        if (const char* stamp = FindWord(kPageStampWords, r.PageNumberingMode.value, nullptr))
            Set("PAGESTAMP", stamp + DisplayText(r.PageNumberingStartPage) + "," +
                                 DisplayText(r.PageNumberingStartingNumber));
        if (r.SetNumberingMode.value == ePDLSetNumberingMode_WatermarkForAllPages)
            Set("WATERMARKNUMBER", DisplayText(r.SetNumberingStartingNumber));
        if (const char* numbering =
                FindWord(kSetNumberingWords, r.SetNumberingMode.value, nullptr))
            Set("NUMBERING", numbering + DisplayText(r.SetNumberingStartingNumber));
    }

    // A notification goes out only with a timing and somewhere to send it.
    void WriteNotification(const char* key, const char* timingKey, const char* targetKey,
                           unsigned mode, const std::string& target)
    {
        const char* timing = FindWord(kNotifyTimingWords, mode, nullptr);
        // SENDEMAIL or SENDWINMES is always written. Timing and target follow only when the mode
        // has a timing word and the target is not empty.
        const bool on = timing != nullptr && !target.empty();
        Set(key, OnOff(on));
        if (!on)
            return;
        Set(timingKey, timing);
        Set(targetKey, target);
    }

    void WriteNotifications()
    {
        const PDCoreData& r = m_record;
        WriteNotification("SENDEMAIL", "SENDEMAILTIMING", "SENDEMAILADDRESS", r.SendEMail.value,
                          Text(r.SendEMailAddress));
        WriteNotification("SENDWINMES", "SENDWINMESTIMING", "SENDWINMESNETBIOS",
                          r.SendWindowsMessage.value, Text(r.SendWindowsMessageTarget));
    }

    bool EnhancedSecurity() const
    {
        return m_record.EnhancedSecurity.value == ePDLEnhancedSecurity_On;
    }

    void WriteAuthentication()
    {
        const PDCoreData& r = m_record;
        // BOXHOLDTYPE is always written. With enhanced security the user name goes out without its
        // key line.
        const bool on = r.UserAuthentification.value == ePDLUserAuthentification_True;
        Set("BOXHOLDTYPE", on ? "PRIVATE" : "PUBLIC");
        if (!on)
            return;
        Set("ZVUSERNAME", Text(r.UserAuthentificationUserName), true);
        if (!EnhancedSecurity()) {
            Password password(r.UserAuthentificationPassword);
            // When the site has no valid secret ZVEncrypt returns empty, and the line is sent as
            // ZVUSERKEY2="".
            Set("ZVUSERKEY2", ZVEncrypt(password.text), true);
        }
    }

    void WriteHold()
    {
        const PDCoreData& r = m_record;
        const bool secure = r.WaitMode.value == ePDLWaitMode_SecurePrint;
        // Modes missing from the table send OFF. HOLDTYPE follows the secure-print lines and is
        // PRIVATE only for secure print.
        Set("HOLD", FindWord(kHoldWords, r.WaitMode.value, "OFF"));
        if (secure) {
            Set("ZVJOBID", Text(r.WaitModeSecurePrintID), true);
            if (!EnhancedSecurity()) {
                Password password(r.WaitModePassword);
                Set("HOLDKEY2", ZVEncrypt(password.text), true);
            }
        }
        Set("HOLDTYPE", secure ? "PRIVATE" : "PUBLIC");
    }

    // The department password is sent whatever EnhancedSecurity holds.
    void WriteAccountTrack()
    {
        const PDCoreData& r = m_record;
        if (r.AccountTrack.value != ePDLAccountTrack_True)
            return;
        Set("ZVSECTIONNAME", Text(r.AccountTrackDepartmentName), true);
        // The password copy is zeroed when the method returns, right after its cipher text has
        // been added.
        Password password(r.AccountTrackPassword);
        Set("ZVSECTIONKEY2", ZVEncrypt(password.text), true);
    }

    void WriteOutputMethod()
    {
        const PDCoreData& r = m_record;
        // BOXHOLD, BOXFILENAME and BOXNUM go out together only for methods with a word.
        // TARVOFORMSAVE depends only on the Form method.
        if (const char* hold = FindWord(kBoxHoldWords, r.OutputMethod.value, nullptr)) {
            Set("BOXHOLD", hold);
            Set("BOXFILENAME", Text(r.OutputMethodFileName), true);
            Set("BOXNUM", Text(r.OutputMethodUserboxNumber));
        }
        if (r.OutputMethod.value == ePDLOutputMethod_Form)
            Set("TARVOFORMSAVE", "ON");
    }

    void WriteMedia()
    {
        // USERMEDIANAME is skipped when empty, but TONECURVE is always sent, as "" when the field
        // is empty.
        const std::string paperName = Text(m_record.InputSlotPaperName);
        if (!paperName.empty())
            Set("USERMEDIANAME", paperName, true);
        Set("TONECURVE", Text(m_record.ToneCurve), true);
    }

    const PDCoreData& m_record;
    // Chosen once for BINDING and carried by every per-page entry.
    const char* const m_binding = FindWord(kBindingWords, m_record.Binding.value, "LEFT");
    std::string m_out;
};

}  // namespace

std::string PDPJLSetLine(const std::string& key, const std::string& value, bool quote)
{
    if (key.empty())
        return std::string();
    // The value is cleaned before the quoting choice, so the test sees the text actually sent.
    const std::string cleanValue = Sanitize(value);
    // A value with any byte that is not a letter or digit is quoted even when quote is false.
    // Example: BINDING LEFT stays bare, while IMAGESHIFTINFO 5,3,... is quoted; an empty value
    // stays bare unless quote asks for quotes.
    if (!quote && !cleanValue.empty())
        quote = !std::all_of(cleanValue.begin(), cleanValue.end(),
                             [](char c) { return IsAlphanumeric(static_cast<unsigned char>(c)); });
    std::string line = "@PJL SET ";
    // The key is cleaned too, but it is never quoted.
    line += Sanitize(key);
    line += '=';
    if (quote)
        line += '"';
    line += cleanValue;
    if (quote)
        line += '"';
    line += "\r\n";
    return line;
}

std::string PDGetPJLCode(const PDCoreData& record, const char* jobName, const char* userName,
                         ePDLType /*type*/)
{
    // The type is not used; a fresh writer builds each header.
    return HeaderWriter(record).Write(jobName, userName);
}
