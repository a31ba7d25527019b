// Tickets: typed items with creator and lock, the PPD dictionary, held
// tickets, and the failures a caller must handle; the compiled-PPD calls
// over a ticket; the printer's device URI, maker and papers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CoreFoundation.h"
#include "PMPrinter.h"
#include "PMTicket.h"
#include "PPDCompiled.h"

namespace {

// The path is built from the LUMORA_SOURCE_DIR compile definition; every test that reads the PPD
// needs this file.
const std::string kPPD = std::string(LUMORA_SOURCE_DIR) + "/resources/ppd/lumora_PRO_480.ppd";

// The string follows the Create rule, so each caller releases it.
CFStringRef Text(const std::string& text) {
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// The first byte is the count and the text follows it; for example, the bytes
// {5,'T','r','a','y','2'} give "Tray2".
std::string Counted(const unsigned char* value) { return std::string(reinterpret_cast<const char*>(value + 1), value[0]); }

// The names of the PPD file's page sizes ("*PageSize NAME/text: ..."), in
// the file's order.
std::vector<std::string> PageSizeNames(const std::string& ppd) {
    // A file that fails to open makes getline fail at once, which gives an empty list.
    std::vector<std::string> names;
    std::ifstream file(ppd);
    const std::string keyword = "*PageSize ";
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, keyword.size(), keyword) == 0)
            names.push_back(line.substr(keyword.size(), line.find_first_of("/:", keyword.size()) - keyword.size()));
    return names;
}

}  // namespace

TEST(PMTicket, TypedItemsAndTheirFailures) {
    PMTicketRef ticket = 0;
    ASSERT_EQ(PMTicketCreate(kPMPageFormatTicket, &ticket), kPMNoError);
    ASSERT_NE(ticket, 0u);
    SInt32 number = 7;
    // A missing key leaves the out value untouched, still 7.
    EXPECT_EQ(PMTicketGetSInt32(ticket, kPMOrientationKey, &number), kPMKeyNotFound);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(PMTicketSetSInt32(ticket, nullptr, kPMOrientationKey, 2, false), kPMNoError);
    EXPECT_EQ(PMTicketGetSInt32(ticket, kPMOrientationKey, &number), kPMNoError);
    EXPECT_EQ(number, 2);
    Boolean flag = true;
    // A key holding an SInt32 read as a Boolean or an array gives kPMInvalidValue; no conversion
    // is tried.
    EXPECT_EQ(PMTicketGetBoolean(ticket, kPMOrientationKey, &flag), kPMInvalidValue);
    CFArrayRef array = nullptr;
    EXPECT_EQ(PMTicketGetCFArray(ticket, kPMOrientationKey, &array), kPMInvalidValue);

    // Reading bottom 792 and right 612 back from {0, 0, 792, 612} shows the field order is top,
    // left, bottom, right. The last argument true locks the item.
    const PMRect rect{0, 0, 792, 612};
    EXPECT_EQ(PMTicketSetPMRect(ticket, nullptr, kPMUnadjustedPaperRectKey, &rect, true), kPMNoError);
    PMRect read{};
    EXPECT_EQ(PMTicketGetPMRect(ticket, kPMUnadjustedPaperRectKey, &read), kPMNoError);
    EXPECT_EQ(read.bottom, 792);
    EXPECT_EQ(read.right, 612);
    // A locked item keeps its value.
    const PMRect other{1, 1, 2, 2};
    EXPECT_EQ(PMTicketSetPMRect(ticket, nullptr, kPMUnadjustedPaperRectKey, &other, false), kPMItemIsLocked);
    CFStringRef creator = nullptr;
    Boolean locked = false;
    // The item was set with a null creator, yet it reports kPMPrintingManager as its creator.
    EXPECT_EQ(PMTicketGetItemInfo(ticket, kPMUnadjustedPaperRectKey, &creator, &locked), kPMNoError);
    EXPECT_TRUE(CFEqual(creator, kPMPrintingManager));
    EXPECT_TRUE(locked);

    PMTicketRef paper = 0;
    PMTicketCreate(kPMPaperInfoTicket, &paper);
    // Once nested, the paper ticket outlives the test's own release because the page format holds
    // it, and it is returned as the same number.
    EXPECT_EQ(PMTicketSetTicket(ticket, kPMPaperInfoTicket, paper), kPMNoError);
    PMTicketRelease(paper);  // the page format holds it
    PMTicketRef held = 0;
    EXPECT_EQ(PMTicketGetTicket(ticket, kPMPaperInfoTicket, &held), kPMNoError);
    EXPECT_EQ(held, paper);
    EXPECT_EQ(PMTicketSetBoolean(held, nullptr, kPMCustomPaperKey, true, false), kPMNoError);

    CFMutableDictionaryRef ppd = nullptr;
    // There is no PPD dictionary until PMTicketCreatePPDDict makes one.
    EXPECT_EQ(PMTicketGetPPDDict(ticket, &ppd), kPMKeyNotFound);
    EXPECT_EQ(PMTicketCreatePPDDict(ticket), kPMNoError);
    EXPECT_EQ(PMTicketGetPPDDict(ticket, &ppd), kPMNoError);
    EXPECT_NE(ppd, nullptr);

    EXPECT_EQ(PMTicketRelease(ticket), kPMNoError);
    // Releasing the page format invalidates both it and the paper ticket it held, which the test
    // had already released.
    EXPECT_EQ(PMTicketGetSInt32(ticket, kPMOrientationKey, &number), kPMInvalidTicket);
    EXPECT_EQ(PMTicketGetBoolean(paper, kPMCustomPaperKey, &flag), kPMInvalidTicket);
}

TEST(PMTicket, TheSessionHandsOutTheTicketNumber) {
    PMPrintSession session = nullptr;
    PMCreateSession(&session);
    PMTicketRef ticket = 0;
    PMTicketCreate(kPMPrintSettingsTicket, &ticket);
    CFTypeRef data = nullptr;
    EXPECT_EQ(PMSessionSetTicket(session, kPMPrintSettingsTicket, ticket), kPMNoError);
    // The session stores the ticket's number wrapped in a CFNumber, not a ticket object.
    EXPECT_EQ(PMSessionGetDataFromSession(session, kPMPrintSettingsTicket, &data), kPMNoError);
    SInt32 number = 0;
    ASSERT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(data), kCFNumberSInt32Type, &number));
    EXPECT_EQ(static_cast<PMTicketRef>(number), ticket);
    // Setting ticket 0 removes the entry, so the data reads back as null.
    EXPECT_EQ(PMSessionSetTicket(session, kPMPrintSettingsTicket, 0), kPMNoError);
    EXPECT_EQ(PMSessionGetDataFromSession(session, kPMPrintSettingsTicket, &data), kPMNoError);
    EXPECT_EQ(data, nullptr);
    PMTicketRelease(ticket);
    PMRelease(session);
}

TEST(PPDCompiled, ReadsMainKeywordsFromThePrinterInfoTicket) {
    PMTicketRef info = 0;
    PMTicketCreate(kPMPrinterInfoTicket, &info);
    PPDContext context = nullptr;
    // With no PPD path key the open fails with kPMKeyNotFound, while a path to a missing file
    // gives kPPDFileNotOpened. The path key is not locked, so it can be overwritten before the
    // successful open.
    EXPECT_EQ(ppdOpenCompiledPPDFromTicket(info, &context), kPMKeyNotFound);
    CFStringRef missing = Text("/nonexistent/printer.ppd");
    PMTicketSetCFString(info, nullptr, kPMPrinterPPDPathKey, missing, false);
    CFRelease(missing);
    EXPECT_EQ(ppdOpenCompiledPPDFromTicket(info, &context), kPPDFileNotOpened);
    CFStringRef path = Text(kPPD);
    PMTicketSetCFString(info, nullptr, kPMPrinterPPDPathKey, path, false);
    CFRelease(path);
    ASSERT_EQ(ppdOpenCompiledPPDFromTicket(info, &context), kPPDNoError);
    EXPECT_EQ(setInstallableOptions(context, info), kPPDNoError);

    // Starting at -2 distinguishes a write of -1 ("not found") from no write at all.
    SInt32 index = -2;
    // Keywords are counted strings: 0x0c is twelve, the length of "Manufacturer", just as
    // "\x09InputSlot" counts nine.
    EXPECT_EQ(ppdGetMainIndex(context, reinterpret_cast<const unsigned char*>("\x0cManufacturer"), &index),
              kPPDNoError);
    ASSERT_GE(index, 0);
    unsigned char value[256];
    // A null option asks for the keyword's main value, which comes back as a counted string.
    EXPECT_EQ(ppdGetInvocationString(context, index, nullptr, value, sizeof value), kPPDNoError);
    EXPECT_EQ(Counted(value), "OSTREL VANDRIX");
    // Five bytes cannot hold the count byte plus the manufacturer's text.
    EXPECT_EQ(ppdGetInvocationString(context, index, nullptr, value, 5), kPPDBufferTooSmall);

    EXPECT_EQ(ppdGetMainIndex(context, reinterpret_cast<const unsigned char*>("\x09InputSlot"), &index), kPPDNoError);
    ASSERT_GE(index, 0);
    // The option selects which of the keyword's invocations is returned.
    EXPECT_EQ(ppdGetInvocationString(context, index, reinterpret_cast<const unsigned char*>("\x05Tray2"), value,
                                     sizeof value),
              kPPDNoError);
    EXPECT_EQ(Counted(value), "<</ManualFeed false /MediaPosition 2>>setpagedevice");
    // An unknown keyword is not an error: the call succeeds and sets the index to -1. An index
    // past the table gives kPPDKeywordNotFound.
    EXPECT_EQ(ppdGetMainIndex(context, reinterpret_cast<const unsigned char*>("\x07Nothing"), &index), kPPDNoError);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(ppdGetInvocationString(context, 100000, nullptr, value, sizeof value), kPPDKeywordNotFound);
    EXPECT_EQ(ppdCloseCompiledPPDFromTicket(context), kPPDNoError);
    PMTicketRelease(info);
}

TEST(PMPrinter, DeviceURIMakerAndPapers) {
    CFStringRef path = Text(kPPD);
    PMPrinter printer = PMPrinterCreate(CFSTR("lumora"), nullptr, path);
    CFRelease(path);
    CFStringRef uri = nullptr;
    // Asking for the device URI before any is set gives kPMGeneralError.
    EXPECT_EQ(PMPrinterGetDeviceURI(printer, &uri), kPMGeneralError);
    EXPECT_EQ(PMPrinterSetDeviceURI(printer, CFSTR("socket://127.0.0.1:9100")), kPMNoError);
    EXPECT_EQ(PMPrinterGetDeviceURI(printer, &uri), kPMNoError);
    EXPECT_TRUE(CFEqual(uri, CFSTR("socket://127.0.0.1:9100")));

    // The manufacturer is read from the PPD and copied, so the caller releases it.
    CFStringRef maker = PMPrinterCopyManufacturer(printer);
    EXPECT_TRUE(CFEqual(maker, CFSTR("OSTREL VANDRIX")));
    CFRelease(maker);

    CFArrayRef papers = nullptr;
    ASSERT_EQ(PMPrinterGetPaperList(printer, &papers), kPMNoError);
    ASSERT_GT(CFArrayGetCount(papers), 2);
    // This relies on A4 being the second page size in the PPD's order.
    PMPaper a4 = static_cast<PMPaper>(CFArrayGetValueAtIndex(papers, 1));
    CFStringRef name = nullptr;
    double width = 0, height = 0;
    EXPECT_EQ(PMPaperGetName(a4, &name), kPMNoError);
    EXPECT_TRUE(CFEqual(name, CFSTR("A4")));
    EXPECT_EQ(PMPaperGetWidth(a4, &width), kPMNoError);
    EXPECT_EQ(PMPaperGetHeight(a4, &height), kPMNoError);
    // 210 mm is 210 / 25.4 * 72 ≈ 595.28 points, and 297 mm is ≈ 841.89 points.
    EXPECT_NEAR(width, 595.28, 0.01);
    EXPECT_NEAR(height, 841.89, 0.01);
    PMRelease(printer);

    PMPrinter bare = PMPrinterCreateFromPrinterID(CFSTR("bare"));
    // Without a PPD there is no manufacturer and no paper list.
    EXPECT_EQ(PMPrinterCopyManufacturer(bare), nullptr);
    EXPECT_EQ(PMPrinterGetPaperList(bare, &papers), kPMGeneralError);
    PMRelease(bare);
}

// libcups adds a 0 x 0 "Custom" size for a PPD's custom page size: it was
// handed on as a paper, and the dialog offered it without a name.
TEST(PMPrinter, ThePaperListIsThePPDsPageSizesEachWithANameAndASize) {
    // The expected names are read straight from the PPD text, independently of the library.
    // Requiring more than 30 catches a parse that found nothing.
    const std::vector<std::string> expected = PageSizeNames(kPPD);
    ASSERT_GT(expected.size(), 30u);
    CFStringRef path = Text(kPPD);
    PMPrinter printer = PMPrinterCreate(CFSTR("lumora"), nullptr, path);
    CFRelease(path);
    CFArrayRef papers = nullptr;
    ASSERT_EQ(PMPrinterGetPaperList(printer, &papers), kPMNoError);
    std::vector<std::string> names;
    // A nameless or 0 x 0 paper fails the size checks, and any extra entry makes the final list
    // comparison fail.
    for (CFIndex i = 0; i < CFArrayGetCount(papers); ++i) {
        PMPaper paper = static_cast<PMPaper>(CFArrayGetValueAtIndex(papers, i));
        CFStringRef name = nullptr;
        double width = 0, height = 0;
        ASSERT_EQ(PMPaperGetName(paper, &name), kPMNoError);
        ASSERT_EQ(PMPaperGetWidth(paper, &width), kPMNoError);
        ASSERT_EQ(PMPaperGetHeight(paper, &height), kPMNoError);
        char text[64] = "";
        CFStringGetCString(name, text, sizeof text, kCFStringEncodingUTF8);
        names.push_back(text);
        EXPECT_GT(width, 0) << text;
        EXPECT_GT(height, 0) << text;
    }
    // Comparing vectors checks both the count and the order of the names.
    EXPECT_EQ(names, expected);
    PMRelease(printer);
}
