// URLs made from text, as a printer's device URI is: which texts are URLs,
// and the scheme, net location, path and host they are taken apart into.
#include <gtest/gtest.h>

#include <string>

#include "CoreFoundation.h"

namespace {

// Stands for any null result in the expectations, so a missing part compares as the text "(null)".
const char* const kNone = "(null)";

// Takes ownership and releases the string it is given, so callers pass the result of a Copy
// function directly.
std::string TextOf(CFStringRef text) {
    if (text == nullptr) {
        return kNone;
    }
    const std::string utf8 = CFStringToUTF8(text);
    CFRelease(text);
    return utf8;
}

CFURLRef URLOf(const char* text) {
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    // No base URL is given, so the text must be a complete URL on its own. Text that is not one
    // gives null.
    CFURLRef url = CFURLCreateWithString(nullptr, string, nullptr);
    CFRelease(string);
    return url;
}

TEST(CFURLParts, TakesDeviceURIsApart) {
    const struct {
        const char* text;
        const char* scheme;
        const char* netLocation;
        const char* path;
        const char* host;
    } cases[] = {
        {"socket://192.0.2.1:9100", "socket", "192.0.2.1:9100", "", "192.0.2.1"},
        {"lpd://printer.example/queue", "lpd", "printer.example", "/queue", "printer.example"},
        {"ipp://user@printer.example:631/ipp/print?waitjob=false#top", "ipp", "user@printer.example:631", "/ipp/print",
         "printer.example"},
        {"ipp://[2001:db8::1]:631/ipp", "ipp", "[2001:db8::1]:631", "/ipp", "2001:db8::1"},
        {"pap://*/Printer_01/LaserWriter", "pap", "*", "/Printer_01/LaserWriter", "*"},
        {"mdns://My%20Printer._ipp._tcp.local./?bidi", "mdns", "My%20Printer._ipp._tcp.local.", "/",
         "My Printer._ipp._tcp.local."},
        {"usb://Ostrel/PRO%20480?serial=1", "usb", "Ostrel", "/PRO%20480", "Ostrel"},
        {"socket://:9100", "socket", ":9100", "", kNone},
        {"file:/tmp/print", "file", kNone, "/tmp/print", kNone},
    };
    // The host drops user info and port, loses the brackets around an IPv6 literal and has its
    // percent escapes decoded. The path keeps its escapes and excludes query and fragment. A net
    // location holding only a port has no host, and "file:" with one slash has no net location. No
    // case yields a file system path.
    for (const auto& c : cases) {
        CFURLRef url = URLOf(c.text);
        ASSERT_NE(url, nullptr) << c.text;
        EXPECT_TRUE(CFURLCanBeDecomposed(url)) << c.text;
        EXPECT_EQ(TextOf(CFURLCopyScheme(url)), c.scheme) << c.text;
        EXPECT_EQ(TextOf(CFURLCopyNetLocation(url)), c.netLocation) << c.text;
        EXPECT_EQ(TextOf(CFURLCopyPath(url)), c.path) << c.text;
        EXPECT_EQ(TextOf(CFURLCopyHostName(url)), c.host) << c.text;
        EXPECT_EQ(TextOf(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)), kNone) << c.text;
        CFRelease(url);
    }
}

TEST(CFURLParts, TextsThatAreNoURLs) {
    // The refused texts are: empty text, no scheme, an empty scheme, a scheme starting with a
    // digit, a space in the host, a bad or cut-off percent escape, a quote character, and raw
    // non-ASCII bytes.
    for (const char* text : {"", "printer", "://host", "1ipp://host", "ipp://host name/", "ipp://host/%zz",
                             "ipp://host/%4", "ipp://host/\"q\"", "ipp://h\xC3\xA9/"}) {
        CFURLRef url = URLOf(text);
        EXPECT_EQ(url, nullptr) << text;
        if (url != nullptr) {
            CFRelease(url);
        }
    }
    // A scheme followed by text with no leading slash is accepted but cannot be decomposed. The
    // scheme is still returned, while path and host come back null.
    CFURLRef opaque = URLOf("mailto:printer@localhost");
    ASSERT_NE(opaque, nullptr);
    EXPECT_FALSE(CFURLCanBeDecomposed(opaque));
    EXPECT_EQ(TextOf(CFURLCopyScheme(opaque)), "mailto");
    EXPECT_EQ(TextOf(CFURLCopyPath(opaque)), kNone);
    EXPECT_EQ(TextOf(CFURLCopyHostName(opaque)), kNone);
    CFRelease(opaque);
}

TEST(CFURLParts, FileURLsDecomposeToTheirPath) {
    // The path contains a space. CFURLCopyPath must return it unescaped, and a file URL made from
    // a path has no net location.
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, CFSTR("/tmp/a b"), kCFURLPOSIXPathStyle, false);
    EXPECT_TRUE(CFURLCanBeDecomposed(url));
    EXPECT_EQ(TextOf(CFURLCopyScheme(url)), "file");
    EXPECT_EQ(TextOf(CFURLCopyPath(url)), "/tmp/a b");
    EXPECT_EQ(TextOf(CFURLCopyNetLocation(url)), kNone);
    CFRelease(url);
}

}  // namespace
