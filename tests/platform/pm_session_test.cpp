// The print session: data by key and the current printer.
#include <gtest/gtest.h>

#include <string>

#include "CoreFoundation.h"
#include "PMSession.h"

namespace {

// A null string gives "<null>", so a missing value is visible in failure output.
std::string Text(CFStringRef text) {
    char buffer[256] = "<null>";
    if (text != nullptr) {
        CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    }
    return buffer;
}

TEST(PMSession, HoldsDataByKey) {
    PMPrintSession session = nullptr;
    ASSERT_EQ(PMCreateSession(&session), kPMNoError);
    int value = 42;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberIntType, &value);
    CFStringRef key = CFStringCreateWithCString(nullptr, "PMPrinterInfoTicket", kCFStringEncodingUTF8);

    // The non-null starting value shows that the call writes null for a key that has no data.
    CFTypeRef data = kCFBooleanTrue;
    EXPECT_EQ(PMSessionGetDataFromSession(session, key, &data), kPMNoError);
    EXPECT_EQ(data, nullptr) << "a key without data gives none";

    EXPECT_EQ(PMSessionSetDataInSession(session, CFSTR("PMPrinterInfoTicket"), number), kPMNoError);
    // The count of 2 is the test's own reference plus the one the session took.
    EXPECT_EQ(CFGetRetainCount(number), 2);
    // The stored key came from CFSTR and the lookup key from CFStringCreateWithCString, so the
    // match is by contents.
    EXPECT_EQ(PMSessionGetDataFromSession(session, key, &data), kPMNoError) << "keys match by contents";
    EXPECT_EQ(data, number);

    EXPECT_EQ(PMSessionSetDataInSession(session, key, kCFBooleanFalse), kPMNoError);
    EXPECT_EQ(CFGetRetainCount(number), 1) << "replaced data is released";
    // Storing null clears the key, so the next get yields null.
    EXPECT_EQ(PMSessionSetDataInSession(session, key, nullptr), kPMNoError);
    EXPECT_EQ(PMSessionGetDataFromSession(session, key, &data), kPMNoError);
    EXPECT_EQ(data, nullptr);

    EXPECT_EQ(PMSessionGetDataFromSession(nullptr, key, &data), kPMInvalidParameter);
    EXPECT_EQ(PMSessionGetDataFromSession(session, key, nullptr), kPMInvalidParameter);
    EXPECT_EQ(PMSessionSetDataInSession(session, nullptr, number), kPMInvalidParameter);

    // The number is stored again so that PMRelease has data of its own to release.
    PMSessionSetDataInSession(session, key, number);
    EXPECT_EQ(PMRelease(session), kPMNoError);
    EXPECT_EQ(CFGetRetainCount(number), 1) << "the session releases its data when it goes";
    CFRelease(number);
    CFRelease(key);
}

TEST(PMSession, KeepsItsCurrentPrinter) {
    PMPrintSession session = nullptr;
    ASSERT_EQ(PMCreateSession(&session), kPMNoError);
    // The non-null sentinel shows that a failing get still writes null to the out-parameter.
    PMPrinter current = reinterpret_cast<PMPrinter>(1);
    EXPECT_EQ(PMSessionGetCurrentPrinter(session, &current), kPMNoDefaultPrinter);
    EXPECT_EQ(current, nullptr);

    PMPrinter printer = PMPrinterCreate(CFSTR("lumora_PRO_480"), CFSTR("lumora PRO 480 (3rd floor)"),
                                        CFSTR("/etc/cups/ppd/lumora_PRO_480.ppd"));
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(PMSessionSetCurrentPMPrinter(session, printer), kPMNoError);
    // Dropping the creator's reference must leave the printer alive inside the session.
    EXPECT_EQ(PMRelease(printer), kPMNoError);  // the session keeps its own reference

    ASSERT_EQ(PMSessionGetCurrentPrinter(session, &current), kPMNoError);
    EXPECT_EQ(Text(PMPrinterGetID(current)), "lumora_PRO_480");
    EXPECT_EQ(Text(PMPrinterGetName(current)), "lumora PRO 480 (3rd floor)");
    CFURLRef ppd = nullptr;
    // The copied URL and the path taken from it are owned by the test and released after use.
    ASSERT_EQ(PMPrinterCopyDescriptionURL(current, kPMPPDDescriptionType, &ppd), kPMNoError);
    CFStringRef path = CFURLCopyFileSystemPath(ppd, kCFURLPOSIXPathStyle);
    EXPECT_EQ(Text(path), "/etc/cups/ppd/lumora_PRO_480.ppd");
    CFRelease(path);
    CFRelease(ppd);
    // Any type other than kPMPPDDescriptionType is refused, and the out-parameter is set to null.
    EXPECT_EQ(PMPrinterCopyDescriptionURL(current, CFSTR("another type"), &ppd), kPMInvalidParameter);
    EXPECT_EQ(ppd, nullptr);
    PMRelease(session);
}

TEST(PMPrinter, FromAnIdAlone) {
    PMPrinter printer = PMPrinterCreateFromPrinterID(CFSTR("office"));
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(Text(PMPrinterGetID(printer)), "office");
    // With only an ID, the name falls back to that ID.
    EXPECT_EQ(Text(PMPrinterGetName(printer)), "office");
    CFURLRef ppd = nullptr;
    // A printer made from an ID has no PPD, so asking for its PPD URL fails.
    EXPECT_EQ(PMPrinterCopyDescriptionURL(printer, kPMPPDDescriptionType, &ppd), kPMInvalidParameter);
    PMRelease(printer);
    EXPECT_EQ(PMPrinterCreateFromPrinterID(CFSTR("")), nullptr);
    EXPECT_EQ(PMPrinterCreateFromPrinterID(nullptr), nullptr);
    EXPECT_EQ(PMPrinterGetID(nullptr), nullptr);
    // A CFString is neither a session nor a printer, so PMRelease refuses it.
    EXPECT_EQ(PMRelease(CFSTR("not a session")), kPMInvalidParameter);
}

}  // namespace
