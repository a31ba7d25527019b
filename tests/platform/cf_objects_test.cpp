// Reference counting and the containers of the CoreFoundation-style layer.
// AddressSanitizer's leak check backs the counts: every object made here
// must be freed by its last release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFoundation.h"

namespace {

CFStringRef MakeString(const char* text) { return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8); }

CFNumberRef MakeNumber(int value) { return CFNumberCreate(nullptr, kCFNumberIntType, &value); }

TEST(CFReferenceCounting, ContainersHoldTheirOwnReferences) {
    CFStringRef text = MakeString("paper");
    EXPECT_EQ(CFGetRetainCount(text), 1);

    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(array, text);
    EXPECT_EQ(CFGetRetainCount(text), 2);

    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                                  &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(dictionary, CFSTR("name"), text);
    EXPECT_EQ(CFGetRetainCount(text), 3);

    CFRelease(array);
    CFRelease(dictionary);
    EXPECT_EQ(CFGetRetainCount(text), 1);
    EXPECT_EQ(CFRetain(text), text);
    EXPECT_EQ(CFGetRetainCount(text), 2);
    CFRelease(text);
    CFRelease(text);
}

TEST(CFReferenceCounting, NullIsIgnored) {
    EXPECT_EQ(CFRetain(nullptr), nullptr);
    CFRelease(nullptr);
    EXPECT_EQ(CFGetRetainCount(nullptr), 0);
    EXPECT_EQ(CFGetTypeID(nullptr), 0u);
}

TEST(CFReferenceCounting, ConstantStringsAreSharedAndNeverFreed) {
    CFStringRef first = CFSTR("PMPrinterInfoTicket");
    EXPECT_EQ(first, CFSTR("PMPrinterInfoTicket"));
    long before = CFGetRetainCount(first);
    CFRelease(first);
    CFRelease(first);
    CFRetain(first);
    EXPECT_EQ(CFGetRetainCount(first), before);
    EXPECT_EQ(CFStringGetLength(first), 19);
    EXPECT_EQ(kCFBooleanTrue, kCFBooleanTrue);
    CFRelease(kCFBooleanTrue);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
}

TEST(CFDictionary, AddKeepsSetReplacesRemoveReleases) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                                  &kCFTypeDictionaryValueCallBacks);
    CFNumberRef one = MakeNumber(1);
    CFNumberRef two = MakeNumber(2);
    CFDictionaryAddValue(dictionary, CFSTR("width"), one);
    CFDictionaryAddValue(dictionary, CFSTR("width"), two);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("width")), one) << "AddValue must keep an existing value";
    EXPECT_EQ(CFGetRetainCount(two), 1);

    CFDictionarySetValue(dictionary, CFSTR("width"), two);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("width")), two);
    EXPECT_EQ(CFGetRetainCount(one), 1) << "the replaced value must be released";

    // Keys match by contents, not by object.
    CFStringRef key = MakeString("width");
    EXPECT_TRUE(CFDictionaryContainsKey(dictionary, key));
    CFDictionaryRemoveValue(dictionary, key);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 0);
    EXPECT_EQ(CFGetRetainCount(two), 1);
    CFRelease(key);
    CFRelease(one);
    CFRelease(two);
    CFRelease(dictionary);
}

TEST(CFDictionary, KeysAndValuesComeInTheOrderAdded) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    const char* names[] = {"bottom", "height", "id", "left", "name"};
    for (const char* name : names) {
        CFStringRef key = MakeString(name);
        CFDictionarySetValue(dictionary, key, key);
        CFRelease(key);
    }
    const void* keys[5] = {};
    const void* values[5] = {};
    CFDictionaryGetKeysAndValues(dictionary, keys, values);
    for (int i = 0; i < 5; ++i) {
        char text[16] = {};
        ASSERT_TRUE(CFStringGetCString(static_cast<CFStringRef>(keys[i]), text, sizeof text, kCFStringEncodingUTF8));
        EXPECT_STREQ(text, names[i]);
        EXPECT_EQ(keys[i], values[i]);
    }
    CFRelease(dictionary);
}

// Keys are found through an index by hash; removals move the entries
// behind them, and copies bring their own index.
TEST(CFDictionary, EveryKeyIsFoundAfterRemovalsAndInCopies) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    constexpr int kCount = 3000;
    for (int i = 0; i < kCount; ++i) {
        CFStringRef key = MakeString(("paper " + std::to_string(i)).c_str());
        CFNumberRef value = MakeNumber(i);
        CFDictionaryAddValue(dictionary, key, value);
        CFRelease(value);
        CFRelease(key);
    }
    for (int i = 0; i < kCount; i += 3) {
        CFStringRef key = MakeString(("paper " + std::to_string(i)).c_str());
        CFDictionaryRemoveValue(dictionary, key);
        CFRelease(key);
    }
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, dictionary);
    ASSERT_EQ(CFDictionaryGetCount(dictionary), kCount - kCount / 3);
    for (CFDictionaryRef d : {CFDictionaryRef(dictionary), CFDictionaryRef(copy)}) {
        for (int i = 0; i < kCount; ++i) {
            CFStringRef key = MakeString(("paper " + std::to_string(i)).c_str());
            const void* value = nullptr;
            const bool present = CFDictionaryGetValueIfPresent(d, key, &value);
            ASSERT_EQ(present, i % 3 != 0) << i;
            int number = -1;
            if (present) {
                CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberIntType, &number);
                EXPECT_EQ(number, i);
            }
            CFRelease(key);
        }
    }
    std::vector<const void*> keys(static_cast<size_t>(CFDictionaryGetCount(copy)));
    CFDictionaryGetKeysAndValues(copy, keys.data(), nullptr);
    char text[32] = {};
    CFStringGetCString(static_cast<CFStringRef>(keys[0]), text, sizeof text, kCFStringEncodingUTF8);
    EXPECT_STREQ(text, "paper 1") << "the order of addition stays";

    // Numbers of equal value are one key, whatever their type.
    double oneAsReal = 1.0;
    CFNumberRef real = CFNumberCreate(nullptr, kCFNumberFloat64Type, &oneAsReal);
    CFNumberRef one = MakeNumber(1);
    CFDictionarySetValue(copy, one, one);
    EXPECT_EQ(CFDictionaryGetValue(copy, real), one);
    CFDictionaryRemoveAllValues(copy);
    EXPECT_FALSE(CFDictionaryContainsKey(copy, one));
    CFDictionarySetValue(copy, real, real);
    EXPECT_EQ(CFDictionaryGetValue(copy, one), real);
    // Keys beyond any 64-bit integer are keys like the others.
    double huge = 1e300;
    CFNumberRef hugeKey = CFNumberCreate(nullptr, kCFNumberFloat64Type, &huge);
    CFDictionarySetValue(copy, hugeKey, one);
    EXPECT_EQ(CFDictionaryGetValue(copy, hugeKey), one);
    CFRelease(hugeKey);
    CFRelease(one);
    CFRelease(real);
    CFRelease(copy);
    CFRelease(dictionary);
}

TEST(CFDictionary, MutableCopySharesValuesAndImmutableDictionariesStayUnchanged) {
    const void* keys[] = {CFSTR("a"), CFSTR("b")};
    CFNumberRef one = MakeNumber(1);
    const void* values[] = {one, one};
    CFDictionaryRef fixed = CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                                               &kCFTypeDictionaryValueCallBacks);
    EXPECT_EQ(CFGetRetainCount(one), 3);

    CFDictionaryAddValue(const_cast<CFMutableDictionaryRef>(fixed), CFSTR("c"), one);
    CFDictionaryRemoveAllValues(const_cast<CFMutableDictionaryRef>(fixed));
    EXPECT_EQ(CFDictionaryGetCount(fixed), 2) << "an immutable dictionary must not change";

    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 17, fixed);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(CFEqual(copy, fixed));
    EXPECT_EQ(CFDictionaryGetValue(copy, CFSTR("a")), one);
    CFDictionaryRemoveAllValues(copy);
    EXPECT_EQ(CFDictionaryGetCount(copy), 0);
    EXPECT_EQ(CFDictionaryGetCount(fixed), 2);

    EXPECT_EQ(CFDictionaryCreateMutableCopy(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(CFDictionaryCreateMutableCopy(nullptr, 0, reinterpret_cast<CFDictionaryRef>(one)), nullptr)
        << "a number is no dictionary";
    CFRelease(copy);
    CFRelease(fixed);
    EXPECT_EQ(CFGetRetainCount(one), 1);
    CFRelease(one);
}

TEST(CFEqual, ComparesContents) {
    CFNumberRef integer = MakeNumber(3);
    double three = 3.0;
    CFNumberRef real = CFNumberCreate(nullptr, kCFNumberFloat64Type, &three);
    CFStringRef a = MakeString("A4");
    CFStringRef b = MakeString("A4");
    EXPECT_TRUE(CFEqual(integer, real));
    EXPECT_EQ(CFHash(integer), CFHash(real));
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_FALSE(CFEqual(a, integer));
    EXPECT_FALSE(CFEqual(a, nullptr));

    const void* first[] = {a, integer};
    const void* second[] = {b, real};
    CFArrayRef x = CFArrayCreate(nullptr, first, 2, &kCFTypeArrayCallBacks);
    CFArrayRef y = CFArrayCreate(nullptr, second, 2, &kCFTypeArrayCallBacks);
    EXPECT_TRUE(CFEqual(x, y));
    EXPECT_EQ(CFArrayGetValueAtIndex(x, 2), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(x, -1), nullptr);
    for (CFTypeRef object : {CFTypeRef(x), CFTypeRef(y), CFTypeRef(a), CFTypeRef(b), CFTypeRef(integer),
                             CFTypeRef(real)}) {
        CFRelease(object);
    }
}

TEST(CFTypeIDs, TellTheTypesApart) {
    CFStringRef text = MakeString("x");
    CFNumberRef number = MakeNumber(1);
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("ab"), 2);
    CFArrayRef array = CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks);
    EXPECT_EQ(CFGetTypeID(text), CFStringGetTypeID());
    EXPECT_EQ(CFGetTypeID(number), CFNumberGetTypeID());
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
    EXPECT_EQ(CFGetTypeID(data), CFDataGetTypeID());
    EXPECT_EQ(CFGetTypeID(array), CFArrayGetTypeID());
    EXPECT_NE(CFStringGetTypeID(), CFNumberGetTypeID());
    // Functions of one type given another answer as for null.
    EXPECT_EQ(CFStringGetLength(reinterpret_cast<CFStringRef>(number)), 0);
    EXPECT_EQ(CFArrayGetCount(reinterpret_cast<CFArrayRef>(text)), 0);
    EXPECT_EQ(CFDataGetLength(data), 2);
    for (CFTypeRef object : {CFTypeRef(text), CFTypeRef(number), CFTypeRef(data), CFTypeRef(array)}) {
        CFRelease(object);
    }
}

}  // namespace
