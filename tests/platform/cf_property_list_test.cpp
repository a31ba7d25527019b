// Property lists in Apple's XML format, read and written through libplist.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "CoreFoundation.h"
#include "../common/environment-helpers.h"

namespace {

// The length comes from the string's size, not from a NUL, so bytes with embedded zeros are copied
// whole.
CFDataRef MakeData(const std::string& bytes) {
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()));
}

// A null result prints as "<null>" in a failed EXPECT_EQ instead of being dereferenced. Otherwise
// the bytes are copied with their exact length.
std::string BytesOf(CFDataRef data) {
    return data == nullptr ? std::string("<null>")
                           : std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                                         static_cast<size_t>(CFDataGetLength(data)));
}

// One of every kind, in a fixed order.
CFMutableDictionaryRef MakeSample() {
    // The root retains its keys and values through the CFType callbacks. That lets the creation
    // references be released at the end while the root keeps its own values alive. The caller owns
    // the returned root.
    CFMutableDictionaryRef root = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks);
    // This double is written as the 17 significant digits 595.27559055118115 in kSampleXML, which
    // is enough to read back the same double.
    double width = 595.2755905511812;
    int64_t count = -5;
    CFNumberRef real = CFNumberCreate(nullptr, kCFNumberFloat64Type, &width);
    CFNumberRef integer = CFNumberCreate(nullptr, kCFNumberSInt64Type, &count);
    // The <, > and & must come out escaped as &lt;, &gt; and &amp;. The two UTF-8 bytes between
    // them must pass through unchanged.
    CFStringRef name = CFStringCreateWithCString(nullptr, "A4 <\xC3\xA9> & co", kCFStringEncodingUTF8);
    // The explicit length 3 keeps the leading NUL at which a C string would end. These three bytes
    // encode to the four Base64 characters AAH/ with no padding.
    CFDataRef data = MakeData(std::string("\x00\x01\xFF", 3));
    // The same name object appears both at the top level and inside the array, so the writer must
    // write it out in full at each place.
    const void* items[] = {name, kCFBooleanFalse};
    CFArrayRef array = CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks);
    CFMutableDictionaryRef inner = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    CFDictionarySetValue(inner, CFSTR("width"), real);
    // Keys are inserted as name, count, fromengine, data, list, paper, and kSampleXML lists them
    // in that order. The writer must therefore keep insertion order rather than sort the keys.
    CFDictionarySetValue(root, CFSTR("name"), name);
    CFDictionarySetValue(root, CFSTR("count"), integer);
    CFDictionarySetValue(root, CFSTR("fromengine"), kCFBooleanTrue);
    CFDictionarySetValue(root, CFSTR("data"), data);
    CFDictionarySetValue(root, CFSTR("list"), array);
    CFDictionarySetValue(root, CFSTR("paper"), inner);
    // Drops the references from the Create calls. Each object now lives on through the container
    // that holds it.
    for (CFTypeRef object : {CFTypeRef(real), CFTypeRef(integer), CFTypeRef(name), CFTypeRef(data),
                             CFTypeRef(array), CFTypeRef(inner)}) {
        CFRelease(object);
    }
    return root;
}

// The exact bytes expected from the writer: XML declaration, DOCTYPE, one tab per nesting level,
// data on its own indented line, and a final newline. Any change in spacing fails the comparison.
const char kSampleXML[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n"
    "\t<key>name</key>\n"
    "\t<string>A4 &lt;\xC3\xA9&gt; &amp; co</string>\n"
    "\t<key>count</key>\n"
    "\t<integer>-5</integer>\n"
    "\t<key>fromengine</key>\n"
    "\t<true/>\n"
    "\t<key>data</key>\n"
    "\t<data>\n"
    "\tAAH/\n"
    "\t</data>\n"
    "\t<key>list</key>\n"
    "\t<array>\n"
    "\t\t<string>A4 &lt;\xC3\xA9&gt; &amp; co</string>\n"
    "\t\t<false/>\n"
    "\t</array>\n"
    "\t<key>paper</key>\n"
    "\t<dict>\n"
    "\t\t<key>width</key>\n"
    "\t\t<real>595.27559055118115</real>\n"
    "\t</dict>\n"
    "</dict>\n"
    "</plist>\n";

TEST(CFPropertyList, WritesAppleXMLInTheOrderOfTheDictionary) {
    CFMutableDictionaryRef sample = MakeSample();
    // Validity is checked first, so that a failure points at the sample rather than at the writer.
    ASSERT_TRUE(CFPropertyListIsValid(sample, kCFPropertyListXMLFormat_v1_0));
    CFDataRef xml = CFPropertyListCreateXMLData(nullptr, sample);
    EXPECT_EQ(BytesOf(xml), kSampleXML);
    CFRelease(xml);
    CFRelease(sample);
}

TEST(CFPropertyList, ReadsBackWhatItWrote) {
    CFMutableDictionaryRef sample = MakeSample();
    CFDataRef xml = CFPropertyListCreateXMLData(nullptr, sample);
    CFStringRef error = nullptr;
    // On success the error out-parameter is left null, which the next expectations check.
    CFPropertyListRef read = CFPropertyListCreateFromXMLData(nullptr, xml, kCFPropertyListImmutable, &error);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(error, nullptr);
    // CFEqual compares the trees deeply, so every key, value and kind must survive the round trip.
    EXPECT_TRUE(CFEqual(read, sample));
    // The real keeps every bit.
    CFTypeRef paper = CFDictionaryGetValue(static_cast<CFDictionaryRef>(read), CFSTR("paper"));
    double width = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(paper), CFSTR("width"))),
                     kCFNumberFloat64Type, &width);
    // Exact equality holds only because the 17-digit text written above parses back to the same
    // bits.
    EXPECT_EQ(width, 595.2755905511812);
    CFRelease(read);
    CFRelease(xml);
    CFRelease(sample);
}

TEST(CFPropertyList, MutabilityOptionDecidesWhetherContainersChange) {
    // kSampleXML goes through std::string's C-string constructor. It contains no NUL, so all of it
    // is copied.
    CFDataRef xml = MakeData(kSampleXML);
    CFPropertyListRef fixed = CFPropertyListCreateFromXMLData(nullptr, xml, kCFPropertyListImmutable, nullptr);
    CFPropertyListRef open = CFPropertyListCreateFromXMLData(nullptr, xml, kCFPropertyListMutableContainers, nullptr);
    // Both roots are cast to mutable only so that CFDictionarySetValue can be called. The
    // immutable root is expected to stay at six keys, while the one read with
    // kCFPropertyListMutableContainers must grow to seven.
    auto fixedRoot = const_cast<CFMutableDictionaryRef>(static_cast<CFDictionaryRef>(fixed));
    auto openRoot = const_cast<CFMutableDictionaryRef>(static_cast<CFDictionaryRef>(open));
    CFDictionarySetValue(fixedRoot, CFSTR("extra"), kCFBooleanTrue);
    CFDictionarySetValue(openRoot, CFSTR("extra"), kCFBooleanTrue);
    EXPECT_EQ(CFDictionaryGetCount(fixedRoot), 6);
    EXPECT_EQ(CFDictionaryGetCount(openRoot), 7);
    CFRelease(fixed);
    CFRelease(open);
    CFRelease(xml);
}

// A name for the generated test and bytes that must not parse.
struct MalformedCase {
    const char* name;
    const char* bytes;
};

class CFPropertyListMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(CFPropertyListMalformed, GivesNullAndAnError) {
    CFDataRef data = MakeData(GetParam().bytes);
    CFStringRef error = nullptr;
    // Each case must give null together with a non-null error string, which this test owns and
    // releases.
    EXPECT_EQ(CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, &error), nullptr);
    EXPECT_NE(error, nullptr);
    CFRelease(error);
    CFRelease(data);
}

// The cases are empty input, plain text, XML cut off after a key with no value, and the eight-byte
// binary header with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFPropertyListMalformed,
    ::testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"NotXML", "width = 595;"},
                      MalformedCase{"Cut", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
                      MalformedCase{"BinaryHeaderOnly", "bplist00"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(CFPropertyList, LeavesOutValuesWithoutAnObjectHere) {
    CFDataRef data = MakeData(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>when</key>\n\t<date>2024-01-02T03:04:05Z</date>\n"
        "\t<key>name</key>\n\t<string>Folio</string>\n</dict>\n</plist>\n");
    // The date entry is dropped, leaving only name. The count is therefore 1 instead of 2, and the
    // read as a whole does not fail.
    CFPropertyListRef read = CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, nullptr);
    ASSERT_EQ(CFGetTypeID(read), CFDictionaryGetTypeID());
    EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(read)), 1);
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(static_cast<CFDictionaryRef>(read), CFSTR("name")), CFSTR("Folio")));
    CFRelease(read);
    CFRelease(data);
}

TEST(CFPropertyList, ValidityDependsOnTheFormat) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    int one = 1;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberIntType, &one);
    CFDictionarySetValue(dictionary, CFSTR("n"), number);
    // A dictionary with a string key and a number value is valid for XML, but the test expects it
    // to be invalid for the OpenStep format.
    EXPECT_TRUE(CFPropertyListIsValid(dictionary, kCFPropertyListXMLFormat_v1_0));
    EXPECT_FALSE(CFPropertyListIsValid(dictionary, kCFPropertyListOpenStepFormat));

    // Adding a number key makes the whole dictionary invalid for XML. CFPropertyListCreateXMLData
    // then gives null rather than partial XML, and null itself is never valid.
    CFDictionarySetValue(dictionary, number, number);  // a key that is no string
    EXPECT_FALSE(CFPropertyListIsValid(dictionary, kCFPropertyListXMLFormat_v1_0));
    EXPECT_EQ(CFPropertyListCreateXMLData(nullptr, dictionary), nullptr);
    EXPECT_FALSE(CFPropertyListIsValid(nullptr, kCFPropertyListXMLFormat_v1_0));

    // A container that holds itself is refused, not followed forever.
    CFMutableArrayRef loop = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The array's callbacks retain it into itself. The validity check must stop at the repeated
    // container instead of recursing without end.
    CFArrayAppendValue(loop, loop);
    EXPECT_FALSE(CFPropertyListIsValid(loop, kCFPropertyListXMLFormat_v1_0));
    CFRelease(number);
    CFRelease(dictionary);
    CFArrayRef empty = CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks);
    // An empty array is valid in the binary format, which shows the refusals above come from the
    // contents, not from the kind of container.
    EXPECT_TRUE(CFPropertyListIsValid(empty, kCFPropertyListBinaryFormat_v1_0));
    CFRelease(empty);
    // The self-holding array is left alive on purpose: its one extra
    // reference can never be dropped. Counted as reachable, not leaked.
    static CFMutableArrayRef keep = loop;
    (void)keep;
}

TEST(CFPropertyList, RealsUseADotWhateverTheNumericLocale) {
    // Runs in a child, so setting the German locale cannot leak into other tests in this process.
    std::string result = lumora_test::RunInChild({{"LC_ALL", "de_DE.UTF-8"}}, [] {
        // setlocale with "" adopts LC_ALL from the environment. If that locale is not installed,
        // the child reports so instead of producing a false pass.
        if (std::setlocale(LC_ALL, "") == nullptr) {
            return std::string("de_DE.UTF-8 missing: run scripts/setup.sh");
        }
        double half = 0.5;
        CFNumberRef number = CFNumberCreate(nullptr, kCFNumberFloat64Type, &half);
        const void* items[] = {number};
        CFArrayRef array = CFArrayCreate(nullptr, items, 1, &kCFTypeArrayCallBacks);
        CFDataRef xml = CFPropertyListCreateXMLData(nullptr, array);
        std::string text = BytesOf(xml);
        CFPropertyListRef read = CFPropertyListCreateFromXMLData(nullptr, xml, kCFPropertyListImmutable, nullptr);
        double back = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(read), 0)),
                         kCFNumberFloat64Type, &back);
        char sample[16];
        // Formatting 0.5 with printf proves the locale took effect, since under the German locale
        // it gives "0,5". The plist text must still hold "0.5".
        std::snprintf(sample, sizeof sample, "%.1f", 0.5);
        for (CFTypeRef object : {CFTypeRef(number), CFTypeRef(array), CFTypeRef(xml), read}) {
            CFRelease(object);
        }
        // The result names both checks, so a failure shows whether writing, reading or both used
        // the locale's comma.
        bool written = text.find("<real>0.5</real>") != std::string::npos;
        return std::string(sample) + (written ? " written with a dot" : " written wrong") +
               (back == 0.5 ? ", read back" : ", read wrong");
    });
    // The expected text needs the comma from snprintf, a dot in the XML, and exactly 0.5 parsed
    // back.
    EXPECT_EQ(result, "0,5 written with a dot, read back") << "the process locale must stay German";
}

}  // namespace

// ---------------------------------------------------------------- hostile nesting

namespace {

// count arrays, each holding the next, in XML.
std::string NestedXML(int count) {
    // Writes count opening array tags, then count closing ones. For count 200000 that is 15 bytes
    // per level, 3,000,000 bytes in all.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    for (int i = 0; i < count; ++i) {
        xml += "<array>";
    }
    for (int i = 0; i < count; ++i) {
        xml += "</array>";
    }
    return xml + "\n</plist>\n";
}

// Appends the low size bytes of value, most significant first. i runs from size-1 down to 0, so
// 0x0102 with size 4 appends 00 00 01 02.
void PutBigEndian(std::string& bytes, uint64_t value, unsigned size) {
    for (unsigned i = size; i-- > 0;) {
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// count arrays in the binary format; object i holds object next(i), or
// nothing when next(i) is count.
std::string NestedBinary(uint64_t count, uint64_t (*next)(uint64_t)) {
    // Each object is a one-byte array marker. For a one-element array, the marker is followed by
    // the 4-byte index of the object it holds. Each object's starting offset is collected for the
    // table that follows.
    std::string bytes = "bplist00";
    std::vector<uint64_t> offsets;
    for (uint64_t i = 0; i < count; ++i) {
        offsets.push_back(bytes.size());
        if (next(i) < count) {
            bytes += '\xA1';
            PutBigEndian(bytes, next(i), 4);
        } else {
            bytes += '\xA0';
        }
    }
    // The offset table starts right after the objects, and its position is written into the
    // trailer.
    const uint64_t table = bytes.size();
    for (uint64_t offset : offsets) {
        PutBigEndian(bytes, offset, 4);
    }
    // The trailer is six zero bytes, an offset size and a reference size of 4, then the object
    // count, the root index 0 and the table offset at 8 bytes each. With 200000 objects, each
    // takes 5 bytes plus 4 in the table, about 1.8 MB.
    bytes += std::string(6, '\0');
    bytes += '\x04';  // offset size
    bytes += '\x04';  // reference size
    PutBigEndian(bytes, count, 8);
    PutBigEndian(bytes, 0, 8);  // the root
    PutBigEndian(bytes, table, 8);
    return bytes;
}

// NextObject chains object i to i+1, giving count levels. FirstObject makes every object, object 0
// included, hold object 0, which forms a cycle.
uint64_t NextObject(uint64_t i) { return i + 1; }
uint64_t FirstObject(uint64_t) { return 0; }

// Parses the bytes; "null", "parsed", or how the parse ended when it
// crashed (in a child, so that a crash fails this test only).
std::string ParseInChild(const std::string& bytes) {
    // The lambda's string is returned through RunInChild. "null without an error" marks a refusal
    // that gave no error string.
    return lumora_test::RunInChild({}, [&bytes] {
        CFDataRef data = MakeData(bytes);
        CFStringRef error = nullptr;
        CFPropertyListRef list = CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, &error);
        std::string result = list == nullptr ? "null" : "parsed";
        if (list == nullptr && error == nullptr) {
            result += " without an error";
        }
        if (list != nullptr) {
            CFRelease(list);
        }
        if (error != nullptr) {
            CFRelease(error);
        }
        CFRelease(data);
        return result;
    });
}

}  // namespace

// 200,000 nested arrays (3 MB) overflowed libplist's stack before any limit
// of ours ran: every reader of such a file crashed.
TEST(CFPropertyList, DeepNestingIsRefusedBeforeLibplistParsesIt) {
    // Each format at 200000 levels, and the self-holding binary array, must be refused with an
    // error rather than parsed.
    EXPECT_EQ(ParseInChild(NestedXML(200000)), "null") << "XML";
    EXPECT_EQ(ParseInChild(NestedBinary(200000, NextObject)), "null") << "binary";
    EXPECT_EQ(ParseInChild(NestedBinary(3, FirstObject)), "null") << "an array that holds itself";
    // In XML, 256 levels parse and 257 are refused, and 256 binary levels parse, which puts the
    // limit at exactly 256.
    EXPECT_EQ(ParseInChild(NestedXML(256)), "parsed");
    EXPECT_EQ(ParseInChild(NestedXML(257)), "null");
    EXPECT_EQ(ParseInChild(NestedBinary(256, NextObject)), "parsed");
    // Self-closing and closing tags do not deepen; a comment's tags count.
    std::string flat = "<plist version=\"1.0\"><array>";
    for (int i = 0; i < 1000; ++i) {
        // Each repetition holds self-closing tags, an array opened and closed, and a dict opening
        // tag with a space before ">". The 1000 repetitions therefore never go deeper than the
        // outer array and must parse.
        flat += "<array/><dict/><array>\n</array><dict ></dict>";
    }
    EXPECT_EQ(ParseInChild(flat + "</array></plist>"), "parsed");
}

TEST(CFPropertyList, DataFarLargerThanAnyListIsRefusedUnread) {
    std::string large = NestedXML(1);
    // 64 MiB of spaces before the array keep the XML well formed. The expected null shows the data
    // is refused by its size alone.
    large.insert(large.find("<array>"), std::string(64 * 1024 * 1024, ' '));
    EXPECT_EQ(ParseInChild(large), "null");
}
