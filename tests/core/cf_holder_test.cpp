// The scope holder of CoreFoundation references and the text holder built
// from a CoreFoundation string.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "CoreFoundation.h"
#include "cf-holder.h"
#include "utf8.h"

namespace {

// Returns a string with one reference owned by the caller; the null allocator selects the default
// one and the bytes are read as UTF-8.
CFStringRef MakeString(const char* text) { return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8); }

TEST(CFHolder, ReleasesOnceWhenItGoes) {
    CFStringRef text = MakeString("held");
    CFRetain(text);  // a second reference to watch the count
    {
        CFHolder holder(text);
        EXPECT_EQ(holder.Get(), text);
        EXPECT_EQ(holder.As<CFStringRef>(), text);
        // A count of 2 means the holder took over the creating reference without retaining it
        // again.
        EXPECT_EQ(CFGetRetainCount(text), 2);
    }
    // Leaving the scope released exactly one reference, so only the test's own extra reference is
    // left for the release that follows.
    EXPECT_EQ(CFGetRetainCount(text), 1);
    CFRelease(text);
}

TEST(CFHolder, MovesResetsAndHandsBack) {
    CFStringRef first = MakeString("first");
    CFStringRef second = MakeString("second");
    CFRetain(first);
    CFRetain(second);
    {
        CFHolder a(first);
        // Moving leaves the source null, so the reference is released once, by whichever holder
        // ends up with it.
        CFHolder b(std::move(a));
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_EQ(b.Get(), first);
        b.Reset(second);
        EXPECT_EQ(CFGetRetainCount(first), 1) << "Reset releases the old reference";
        CFTypeRef back = b.Release();
        EXPECT_EQ(back, second);
        EXPECT_EQ(CFGetRetainCount(second), 2) << "Release hands the reference back unreleased";
        CFRelease(back);
        CFHolder empty;  // null: nothing to release
    }
    // Once Release has handed back second and the test has released that copy, b holds null, so
    // the end of the scope changes nothing.
    EXPECT_EQ(CFGetRetainCount(second), 1);
    CFRelease(first);
    CFRelease(second);
}

TEST(UTF8ConverterFromCFString, HoldsBothForms) {
    CFStringRef text = MakeString("Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80");
    UTF8Converter converter(text);
    // The string is released before any getter is read, so both forms must already be held by the
    // converter itself.
    CFRelease(text);
    ASSERT_NE(converter.GetUTF8(), nullptr);
    EXPECT_STREQ(converter.GetUTF8(), "Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80");
    ASSERT_NE(converter.GetWide(), nullptr);
    EXPECT_EQ(std::wstring(converter.GetWide()), L"Gr\u00f6\u00dfe \U0001F600");
}

TEST(UTF8ConverterFromCFString, EmptyNullAndUnconvertibleGiveNullForms) {
    CFStringRef empty = MakeString("");
    // A lone high surrogate with no low surrogate after it has no UTF-8 form, so this string
    // serves as the unconvertible case.
    const uint16_t lone[] = {0xD800};
    CFStringRef broken = CFStringCreateWithCharacters(nullptr, lone, 1);
    for (CFStringRef text : {empty, static_cast<CFStringRef>(nullptr), broken}) {
        UTF8Converter converter(text);
        EXPECT_EQ(converter.GetUTF8(), nullptr);
        EXPECT_EQ(converter.GetWide(), nullptr);
    }
    CFRelease(empty);
    CFRelease(broken);
}

}  // namespace
