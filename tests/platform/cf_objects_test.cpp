// Reference counting and the containers of the CoreFoundation-style layer.
// AddressSanitizer's leak check backs the counts: every object made here
// must be freed by its last release.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreFoundation.h"

namespace {

// Returns a new string with one reference, which the caller releases.
CFStringRef MakeString(const char* text) { return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8); }

// Passes the address of its own parameter; the caller owns the returned number.
CFNumberRef MakeNumber(int value) { return CFNumberCreate(nullptr, kCFNumberIntType, &value); }

// kCFTypeArrayCallBacks and the type dictionary callbacks retain what they store. The count goes
// from 1 to 2 on append and to 3 on set, then back to 1 once both containers are released. The
// last two releases balance the CFRetain and the creation, so the leak check sees the string
// freed.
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

// Null is accepted everywhere: retain returns null, release does nothing, and the count and type
// ID both read as 0.
TEST(CFReferenceCounting, NullIsIgnored) {
    EXPECT_EQ(CFRetain(nullptr), nullptr);
    CFRelease(nullptr);
    EXPECT_EQ(CFGetRetainCount(nullptr), 0);
    EXPECT_EQ(CFGetTypeID(nullptr), 0u);
}

TEST(CFReferenceCounting, ConstantStringsAreSharedAndNeverFreed) {
    // CFSTR with the same literal yields the same object. Retains and releases leave its count
    // where it was, so the extra releases here cannot free it. The length 19 is the character
    // count of the literal.
    CFStringRef first = CFSTR("PMPrinterInfoTicket");
    EXPECT_EQ(first, CFSTR("PMPrinterInfoTicket"));
    long before = CFGetRetainCount(first);
    CFRelease(first);
    CFRelease(first);
    CFRetain(first);
    EXPECT_EQ(CFGetRetainCount(first), before);
    EXPECT_EQ(CFStringGetLength(first), 19);
    EXPECT_EQ(kCFBooleanTrue, kCFBooleanTrue);
    // Releasing a boolean constant likewise leaves it usable.
    CFRelease(kCFBooleanTrue);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
}

TEST(CFDictionary, AddKeepsSetReplacesRemoveReleases) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                                  &kCFTypeDictionaryValueCallBacks);
    CFNumberRef one = MakeNumber(1);
    CFNumberRef two = MakeNumber(2);
    // The second AddValue finds the key present, so it neither stores nor retains two, whose count
    // stays 1.
    CFDictionaryAddValue(dictionary, CFSTR("width"), one);
    CFDictionaryAddValue(dictionary, CFSTR("width"), two);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("width")), one) << "AddValue must keep an existing value";
    EXPECT_EQ(CFGetRetainCount(two), 1);

    // SetValue replaces the value: the dictionary releases one, back to 1, and takes a reference
    // to two, which is then 2 until the removal drops it to 1 again.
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
    // The test's own references go last, after the dictionary no longer holds one or two.
    CFRelease(one);
    CFRelease(two);
    CFRelease(dictionary);
}

TEST(CFDictionary, KeysAndValuesComeInTheOrderAdded) {
    // With null callbacks, each key is released right after it is set and read back later, so the
    // test relies on the dictionary keeping its own reference. Key and value are the same object,
    // hence keys[i] == values[i].
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    const char* names[] = {"bottom", "height", "id", "left", "name"};
    for (const char* name : names) {
        CFStringRef key = MakeString(name);
        CFDictionarySetValue(dictionary, key, key);
        CFRelease(key);
    }
    const void* keys[5] = {};
    const void* values[5] = {};
    // The arrays have exactly five slots, one per entry, filled in the order of addition.
    CFDictionaryGetKeysAndValues(dictionary, keys, values);
    for (int i = 0; i < 5; ++i) {
        // 16 bytes hold the longest name, six characters, plus the terminator.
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
    // Keys "paper 0" to "paper 2999" map to their index. The second loop removes every index
    // divisible by 3 (0, 3, ..., 2997), which is 1000 keys, leaving 2000 = kCount - kCount / 3.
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
    // The copy is made after the removals, so its index comes from the remaining entries. Both
    // dictionaries are then checked for all 3000 keys, absent ones included.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, dictionary);
    ASSERT_EQ(CFDictionaryGetCount(dictionary), kCount - kCount / 3);
    for (CFDictionaryRef d : {CFDictionaryRef(dictionary), CFDictionaryRef(copy)}) {
        for (int i = 0; i < kCount; ++i) {
            CFStringRef key = MakeString(("paper " + std::to_string(i)).c_str());
            const void* value = nullptr;
            const bool present = CFDictionaryGetValueIfPresent(d, key, &value);
            // The index is streamed so a failure names the key; the assertion ends the test at the
            // first mismatch.
            ASSERT_EQ(present, i % 3 != 0) << i;
            int number = -1;
            if (present) {
                CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberIntType, &number);
                EXPECT_EQ(number, i);
            }
            CFRelease(key);
        }
    }
    // Sized from the copy's count; passing null for values asks for keys only.
    std::vector<const void*> keys(static_cast<size_t>(CFDictionaryGetCount(copy)));
    CFDictionaryGetKeysAndValues(copy, keys.data(), nullptr);
    char text[32] = {};
    // "paper 0" was removed, so the first remaining entry in order of addition is "paper 1".
    CFStringGetCString(static_cast<CFStringRef>(keys[0]), text, sizeof text, kCFStringEncodingUTF8);
    EXPECT_STREQ(text, "paper 1") << "the order of addition stays";

    // Numbers of equal value are one key, whatever their type.
    double oneAsReal = 1.0;
    // Int 1 and real 1.0 are equal keys, so each finds the entry stored under the other.
    // RemoveAllValues empties the copy before the real becomes the key.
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
    // No 64-bit integer equals 1e300, yet the key is stored and found.
    CFNumberRef hugeKey = CFNumberCreate(nullptr, kCFNumberFloat64Type, &huge);
    CFDictionarySetValue(copy, hugeKey, one);
    EXPECT_EQ(CFDictionaryGetValue(copy, hugeKey), one);
    CFRelease(hugeKey);
    CFRelease(one);
    CFRelease(real);
    CFRelease(copy);
    CFRelease(dictionary);
}

// A dictionary after a run of additions and removals: each key is found
// with its last value exactly while it is in, the count is that of the
// keys in, and the entries come in the order of their (last) addition, as a
// list that appends on add and erases on removal has them.
struct DictionaryRun {
    // Test name, also what PrintTo prints.
    const char* name;
    // "+key" sets key (the step's number as value), "-key" removes it;
    // "+key*N" and "-key*N" do so for key0 .. key(N-1) in ascending order,
    // "-key*N/2" for every second of them.
    std::vector<std::string> steps;
};

// gtest calls this to print a parameter, so failures show the run's name instead of raw bytes.
void PrintTo(const DictionaryRun& run, std::ostream* out) { *out << run.name; }

class CFDictionaryRuns : public testing::TestWithParam<DictionaryRun> {};

TEST_P(CFDictionaryRuns, LookUpsCountAndOrderFollowEveryRemoval) {
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    // model is the expected dictionary as an ordered list of each key with its last value. used
    // holds every key ever touched, so the checks also confirm that removed keys are absent.
    std::vector<std::pair<std::string, int>> model;
    std::vector<std::string> used;
    // Applies one step to both the dictionary and the model. The value is the step number, so each
    // set stores a new value and a stale one would show. Setting an existing key updates its model
    // entry in place, a new key is appended, and removing an absent key changes neither.
    auto apply = [&](char operation, const std::string& key, int value) {
        CFStringRef k = MakeString(key.c_str());
        auto at = std::find_if(model.begin(), model.end(), [&](const auto& entry) { return entry.first == key; });
        if (operation == '+') {
            CFNumberRef v = MakeNumber(value);
            CFDictionarySetValue(dictionary, k, v);
            CFRelease(v);
            if (at != model.end())
                at->second = value;
            else
                model.emplace_back(key, value);
        } else {
            CFDictionaryRemoveValue(dictionary, k);
            if (at != model.end())
                model.erase(at);
        }
        CFRelease(k);
        if (std::find(used.begin(), used.end(), key) == used.end())
            used.push_back(key);
    };
    // Compares the count, then looks up every key used so far, present or not, against the model.
    // after names the step in failure messages.
    auto check = [&](const std::string& after) {
        ASSERT_EQ(CFDictionaryGetCount(dictionary), static_cast<CFIndex>(model.size())) << after;
        for (const std::string& key : used) {
            CFStringRef k = MakeString(key.c_str());
            const void* value = nullptr;
            const bool present = CFDictionaryGetValueIfPresent(dictionary, k, &value);
            CFRelease(k);
            auto at = std::find_if(model.begin(), model.end(), [&](const auto& entry) { return entry.first == key; });
            ASSERT_EQ(present, at != model.end()) << key << " after " << after;
            if (present) {
                int number = -1;
                CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberIntType, &number);
                ASSERT_EQ(number, at->second) << key << " after " << after;
            }
        }
    };
    // step rises by one for each single set or removal, so every key gets its own value.
    int step = 0;
    for (const std::string& text : GetParam().steps) {
        const char operation = text[0];
        const size_t star = text.find('*');
        if (star == std::string::npos) {
            apply(operation, text.substr(1), ++step);
        } else {
            // Worked parse of "-k*1000/2": stem "k", count 1000 from between '*' and '/', stride
            // 2, so k0, k2, ..., k998 are removed. Without '/', slash is npos, the length runs
            // past the end and substr takes the rest, so "+k*8" gives count 8 and stride 1.
            const std::string stem = text.substr(1, star - 1);
            const size_t slash = text.find('/');
            const int count = std::stoi(text.substr(star + 1, slash - star - 1));
            const int stride = slash == std::string::npos ? 1 : std::stoi(text.substr(slash + 1));
            for (int i = 0; i < count; i += stride)
                apply(operation, stem + std::to_string(i), ++step);
        }
        // Look-ups between removals, before anything reads the entries.
        check(text);
    }
    // After all steps, the entries must come back in the model's order with its values.
    std::vector<const void*> keys(model.size()), values(model.size());
    CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    for (size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(CFStringToUTF8(keys[i]), model[i].first) << "entry " << i;
        int number = -1;
        CFNumberGetValue(static_cast<CFNumberRef>(values[i]), kCFNumberIntType, &number);
        EXPECT_EQ(number, model[i].second) << "entry " << i;
    }
    // A copy and further changes after the entries were read.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, dictionary);
    EXPECT_TRUE(CFEqual(copy, dictionary));
    apply('+', "late", ++step);
    check("late");
    if (!model.empty()) {
        apply('-', model.front().first, 0);
        check("removing the first after reading");
    }
    CFRelease(copy);
    CFRelease(dictionary);
}

// Worked runs: ReplaceKeepsThePlace ends as a then c, with a holding step 5 in first place, and
// AddAgainGoesLast ends as b, c, a. RemoveAfterAGap removes k0..k149, then k0..k299 of which half
// are already gone, then adds k0..k4 after the tail keys.
const DictionaryRun kDictionaryRuns[] = {
    {"RemoveTheFirst", {"+a", "+b", "+c", "-a"}},
    {"RemoveTheMiddle", {"+a", "+b", "+c", "-b"}},
    {"RemoveTheLast", {"+a", "+b", "+c", "-c"}},
    {"RemoveAnAbsentKey", {"+a", "-z", "+b"}},
    {"RemoveTwice", {"+a", "+b", "-a", "-a"}},
    {"RemoveEveryOne", {"+a", "+b", "+c", "-b", "-a", "-c"}},
    {"AddAgainGoesLast", {"+a", "+b", "+c", "-a", "+a"}},
    {"ReplaceKeepsThePlace", {"+a", "+b", "+c", "-b", "+a"}},
    {"RemoveAndAddInTurns", {"+k*8", "-k0", "+k0", "-k1", "+n", "-k2", "+k1", "-n", "+k2"}},
    {"RemoveInWritingOrder", {"+pair*150", "+piece*3000", "-piece*3000", "+piece*126"}},
    {"RemoveEverySecond", {"+k*1000", "-k*1000/2", "+k*1000", "-k*1000/2"}},
    {"RemoveAfterAGap", {"+k*300", "-k*150", "+tail*10", "-k*300", "+k*5"}},
};

INSTANTIATE_TEST_SUITE_P(Table, CFDictionaryRuns, testing::ValuesIn(kDictionaryRuns),
                         [](const testing::TestParamInfo<DictionaryRun>& info) { return info.param.name; });

TEST(CFDictionary, MutableCopySharesValuesAndImmutableDictionariesStayUnchanged) {
    const void* keys[] = {CFSTR("a"), CFSTR("b")};
    CFNumberRef one = MakeNumber(1);
    const void* values[] = {one, one};
    // CFDictionaryCreate retains each value it stores, so one, stored twice, goes from 1 to 3.
    CFDictionaryRef fixed = CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                                               &kCFTypeDictionaryValueCallBacks);
    EXPECT_EQ(CFGetRetainCount(one), 3);

    // These mutating calls go through a cast on an immutable dictionary, and the test expects them
    // to be ignored, leaving 2 entries.
    CFDictionaryAddValue(const_cast<CFMutableDictionaryRef>(fixed), CFSTR("c"), one);
    CFDictionaryRemoveAllValues(const_cast<CFMutableDictionaryRef>(fixed));
    EXPECT_EQ(CFDictionaryGetCount(fixed), 2) << "an immutable dictionary must not change";

    // 17 is a capacity, not a limit on contents. The copy holds the two entries, and clearing it
    // leaves the source at 2.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 17, fixed);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(CFEqual(copy, fixed));
    EXPECT_EQ(CFDictionaryGetValue(copy, CFSTR("a")), one);
    CFDictionaryRemoveAllValues(copy);
    EXPECT_EQ(CFDictionaryGetCount(copy), 0);
    EXPECT_EQ(CFDictionaryGetCount(fixed), 2);

    // A null source and an object of another type both give null.
    EXPECT_EQ(CFDictionaryCreateMutableCopy(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(CFDictionaryCreateMutableCopy(nullptr, 0, reinterpret_cast<CFDictionaryRef>(one)), nullptr)
        << "a number is no dictionary";
    CFRelease(copy);
    CFRelease(fixed);
    // The count is back to 1 after both dictionaries are released, so the copy and the original
    // each dropped the references they held.
    EXPECT_EQ(CFGetRetainCount(one), 1);
    CFRelease(one);
}

// An int 3 and a real 3.0 are equal and hash alike, which lookups across number types depend on.
// Strings compare by characters, objects of different types and null are unequal, and arrays
// compare element by element.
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
    // Indexes outside 0..count-1, here 2 and -1, give null.
    EXPECT_EQ(CFArrayGetValueAtIndex(x, 2), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(x, -1), nullptr);
    for (CFTypeRef object : {CFTypeRef(x), CFTypeRef(y), CFTypeRef(a), CFTypeRef(b), CFTypeRef(integer),
                             CFTypeRef(real)}) {
        CFRelease(object);
    }
}

// Each type has its own ID, and kCFBooleanTrue reports the boolean type.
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
