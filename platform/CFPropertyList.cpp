#include "CFPropertyList.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <locale.h>
#include <plist/plist.h>

#include "CFArray.h"
#include "CFDictionary.h"
#include "CFNumber.h"
#include "CFString.h"
#include "cf-object-private.h"

namespace {

// Deeper nesting is refused: it can only come from a container that holds
// itself, or from a hostile file.
constexpr int kMaximumDepth = 256;

// Larger data is refused unread: far more than any property list this
// system reads or writes.
constexpr size_t kMaximumDataSize = 64 * 1024 * 1024;

// libplist's parsers recurse once per level of nesting, so deeply nested
// data would overflow the stack before FromPlist's limit is reached. The
// data's nesting is therefore measured before libplist sees it.

bool StartsWith(const char* at, const char* end, const char* word) {
    size_t length = std::strlen(word);
    return static_cast<size_t>(end - at) >= length && std::memcmp(at, word, length) == 0;
}

// The name of an XML tag ends at ">", "/" or a blank.
bool IsTagNameEnd(const char* at, const char* end) {
    return at == end || *at == '>' || *at == '/' || *at == ' ' || *at == '\t' || *at == '\r' || *at == '\n';
}

// The array and dict elements of XML data nest at most limit deep. Tags in
// comments count too: that can only refuse data nobody writes.
bool XMLNestingWithin(const std::string& bytes, int limit) {
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    int depth = 0;
    while ((at = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)))) != nullptr) {
        ++at;
        bool closing = at != end && *at == '/';
        const char* name = closing ? at + 1 : at;
        const char* nameEnd = nullptr;
        for (const char* word : {"array", "dict"}) {
            if (StartsWith(name, end, word) && IsTagNameEnd(name + std::strlen(word), end)) {
                nameEnd = name + std::strlen(word);
            }
        }
        if (nameEnd == nullptr) {
            continue;
        }
        if (closing) {
            depth = depth > 0 ? depth - 1 : 0;
            continue;
        }
        const char* tagEnd = static_cast<const char*>(std::memchr(nameEnd, '>', static_cast<size_t>(end - nameEnd)));
        if (tagEnd == nullptr) {
            return true;  // malformed: libplist refuses it
        }
        if (tagEnd[-1] != '/' && ++depth > limit) {
            return false;
        }
    }
    return true;
}

// A big-endian number of size bytes (1 to 8).
uint64_t BigEndian(const unsigned char* at, unsigned size) {
    uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
        value = value << 8 | at[i];
    }
    return value;
}

// The containers of binary property-list data, followed from the root with
// a stack of our own, nest at most limit deep. Data whose tables cannot be
// read, or whose containers hold themselves, is refused too.
class BinaryNesting {
public:
    explicit BinaryNesting(const std::string& bytes)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_size(bytes.size()) {}

    bool Within(int limit) {
        constexpr size_t kHeader = 8;
        constexpr size_t kTrailer = 32;
        if (m_size < kHeader + kTrailer) {
            return false;
        }
        const unsigned char* trailer = m_data + m_size - kTrailer;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        m_count = BigEndian(trailer + 8, 8);
        const uint64_t root = BigEndian(trailer + 16, 8);
        m_table = BigEndian(trailer + 24, 8);
        const uint64_t objectsEnd = m_size - kTrailer;
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || root >= m_count ||
            m_table < kHeader || m_table > objectsEnd || m_count > (objectsEnd - m_table) / m_offsetSize) {
            return false;
        }
        // Per object: 0 not seen, kOnPath while on the path from the root,
        // else the height of its nesting (a scalar has 1).
        constexpr uint16_t kOnPath = 0xFFFF;
        std::vector<uint16_t> height(static_cast<size_t>(m_count), 0);
        struct Frame {
            uint64_t object;
            uint64_t refs;  // offset of the next reference
            uint64_t left;  // references not yet followed
            uint16_t tallest = 0;  // the greatest height among the children done
        };
        std::vector<Frame> path;
        auto enter = [&](uint64_t object) {
            Frame frame{object, 0, 0};
            if (static_cast<int>(path.size()) > limit || !Children(object, frame.refs, frame.left)) {
                return false;
            }
            height[static_cast<size_t>(object)] = kOnPath;
            path.push_back(frame);
            return true;
        };
        if (!enter(root)) {
            return false;
        }
        while (!path.empty()) {
            Frame& frame = path.back();
            if (frame.left == 0) {
                const uint16_t done = static_cast<uint16_t>(frame.tallest + 1);
                height[static_cast<size_t>(frame.object)] = done;
                path.pop_back();
                if (!path.empty()) {
                    path.back().tallest = std::max(path.back().tallest, done);
                }
                continue;
            }
            const uint64_t child = BigEndian(m_data + frame.refs, m_refSize);
            frame.refs += m_refSize;
            --frame.left;
            if (child >= m_count || height[static_cast<size_t>(child)] == kOnPath) {
                return false;  // outside the table, or a container that holds itself
            }
            const uint16_t known = height[static_cast<size_t>(child)];
            if (known == 0) {
                if (!enter(child)) {
                    return false;
                }
            } else if (static_cast<int>(path.size()) + known > limit + 1) {
                return false;
            } else {
                frame.tallest = std::max(frame.tallest, known);
            }
        }
        return true;
    }

private:
    // The references an object holds: none for a scalar. False when the
    // object lies outside the data.
    bool Children(uint64_t object, uint64_t& refs, uint64_t& count) const {
        const uint64_t at = BigEndian(m_data + m_table + object * m_offsetSize, m_offsetSize);
        if (at < 8 || at >= m_table) {
            return false;
        }
        const unsigned char marker = m_data[at];
        const unsigned type = marker >> 4;
        count = 0;
        refs = at + 1;
        if (type != 0xA && type != 0xC && type != 0xD) {
            return true;
        }
        count = marker & 0x0F;
        if (count == 0x0F) {
            // The count follows as an integer object: 0x1n and 2^n bytes.
            if (refs >= m_table || (m_data[refs] & 0xF0) != 0x10 || (m_data[refs] & 0x0F) > 3) {
                return false;
            }
            const unsigned size = 1u << (m_data[refs] & 0x0F);
            if (refs + 1 + size > m_table) {
                return false;
            }
            count = BigEndian(m_data + refs + 1, size);
            refs += 1 + size;
        }
        if (type == 0xD) {
            count *= 2;  // the keys, then the values
        }
        return count <= (m_table - refs) / m_refSize;
    }

    const unsigned char* m_data;
    uint64_t m_size;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    uint64_t m_count = 0;
    uint64_t m_table = 0;
};

// Whether libplist may parse the data.
bool IsSafeToParse(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > kMaximumDataSize) {
        return false;
    }
    if (bytes.compare(0, 6, "bplist") == 0) {
        return BinaryNesting(bytes).Within(kMaximumDepth);
    }
    return XMLNestingWithin(bytes, kMaximumDepth);
}

// Frees a libplist tree on every return path.
class PlistHolder {
public:
    explicit PlistHolder(plist_t node = nullptr) : m_node(node) {}
    PlistHolder(const PlistHolder&) = delete;
    PlistHolder& operator=(const PlistHolder&) = delete;
    ~PlistHolder() {
        if (m_node != nullptr) {
            plist_free(m_node);
        }
    }
    plist_t Get() const { return m_node; }
    plist_t* Out() { return &m_node; }
    plist_t Release() {
        plist_t node = m_node;
        m_node = nullptr;
        return node;
    }

private:
    plist_t m_node;
};

// libplist formats and parses reals with the C library, which follows the
// numeric locale. The property-list format always uses ".", so the calling
// thread works in the "C" numeric locale while libplist runs; the locale
// of the process is not touched.
class ThreadNumericLocaleC {
public:
    ThreadNumericLocaleC() {
        locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (base == static_cast<locale_t>(nullptr)) {
            return;
        }
        m_c = newlocale(LC_NUMERIC_MASK, "C", base);
        if (m_c == static_cast<locale_t>(nullptr)) {
            freelocale(base);
            return;
        }
        m_previous = uselocale(m_c);
    }
    ThreadNumericLocaleC(const ThreadNumericLocaleC&) = delete;
    ThreadNumericLocaleC& operator=(const ThreadNumericLocaleC&) = delete;
    ~ThreadNumericLocaleC() {
        if (m_c != static_cast<locale_t>(nullptr)) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }

private:
    locale_t m_c = static_cast<locale_t>(nullptr);
    locale_t m_previous = static_cast<locale_t>(nullptr);
};

bool IsValid(CFTypeRef object, CFPropertyListFormat format, int depth) {
    if (object == nullptr || depth > kMaximumDepth) {
        return false;
    }
    switch (CFGetTypeID(object)) {
    case kCFObjectTypeString:
    case kCFObjectTypeData:
        return true;
    case kCFObjectTypeNumber:
    case kCFObjectTypeBoolean:
        return format != kCFPropertyListOpenStepFormat;
    case kCFObjectTypeArray:
        for (CFTypeRef value : CFObjectAs<CFArrayObject>(object)->values) {
            if (!IsValid(value, format, depth + 1)) {
                return false;
            }
        }
        return true;
    case kCFObjectTypeDictionary:
        for (const auto& entry : CFObjectAs<CFDictionaryObject>(object)->Entries()) {
            if (CFGetTypeID(entry.first) != kCFObjectTypeString || !IsValid(entry.second, format, depth + 1)) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

// The libplist tree of a valid property list.
plist_t ToPlist(CFTypeRef object) {
    switch (CFGetTypeID(object)) {
    case kCFObjectTypeString:
        return plist_new_string(CFStringToUTF8(object).c_str());
    case kCFObjectTypeData: {
        const std::string& bytes = CFObjectAs<CFDataObject>(object)->bytes;
        return plist_new_data(bytes.data(), bytes.size());
    }
    case kCFObjectTypeBoolean:
        return plist_new_bool(CFBooleanGetValue(static_cast<CFBooleanRef>(object)) ? 1 : 0);
    case kCFObjectTypeNumber: {
        const CFNumberObject* n = CFObjectAs<CFNumberObject>(object);
        // libplist keeps integers as 64 bits and writes them signed.
        return n->isFloat ? plist_new_real(n->real) : plist_new_uint(static_cast<uint64_t>(n->integer));
    }
    case kCFObjectTypeArray: {
        plist_t array = plist_new_array();
        for (CFTypeRef value : CFObjectAs<CFArrayObject>(object)->values) {
            plist_array_append_item(array, ToPlist(value));
        }
        return array;
    }
    default: {
        plist_t dictionary = plist_new_dict();
        for (const auto& entry : CFObjectAs<CFDictionaryObject>(object)->Entries()) {
            plist_dict_set_item(dictionary, CFStringToUTF8(entry.first).c_str(), ToPlist(entry.second));
        }
        return dictionary;
    }
    }
}

// The object of a libplist node; null for a node type without an object
// here, or past the depth limit.
CFTypeRef FromPlist(plist_t node, bool mutableContainers, int depth) {
    if (depth > kMaximumDepth) {
        return nullptr;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0 ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        int64_t signedValue = static_cast<int64_t>(value);
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &signedValue);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
    }
    case PLIST_STRING: {
        char* value = nullptr;
        plist_get_string_val(node, &value);
        CFStringRef text = CFStringCreateFromUTF8(value == nullptr ? std::string() : std::string(value));
        std::free(value);
        return text;
    }
    case PLIST_DATA: {
        char* value = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &value, &length);
        CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(value), static_cast<CFIndex>(length));
        std::free(value);
        return data;
    }
    case PLIST_ARRAY: {
        auto* array = new CFArrayObject(mutableContainers);
        uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i) {
            CFTypeRef value = FromPlist(plist_array_get_item(node, i), mutableContainers, depth + 1);
            if (value != nullptr) {
                array->values.push_back(value);  // takes over the reference
            }
        }
        return array;
    }
    case PLIST_DICT: {
        auto* dictionary = new CFDictionaryObject(mutableContainers);
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            if (item == nullptr) {
                std::free(key);
                break;
            }
            CFTypeRef value = FromPlist(item, mutableContainers, depth + 1);
            if (value != nullptr && key != nullptr) {
                CFStringRef name = CFStringCreateFromUTF8(key);
                dictionary->Put(name, value);
                CFRelease(name);
            }
            CFRelease(value);
            std::free(key);
        }
        std::free(iterator);
        return dictionary;
    }
    default:
        return nullptr;
    }
}

}  // namespace

CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef, CFDataRef xmlData, CFOptionFlags mutabilityOption,
                                                  CFStringRef* errorString) {
    if (errorString != nullptr) {
        *errorString = nullptr;
    }
    const CFDataObject* data = CFObjectAs<CFDataObject>(xmlData);
    CFPropertyListRef result = nullptr;
    if (data != nullptr && IsSafeToParse(data->bytes)) {
        ThreadNumericLocaleC numericC;
        PlistHolder root;
        plist_from_memory(data->bytes.data(), static_cast<uint32_t>(data->bytes.size()), root.Out());
        if (root.Get() != nullptr) {
            result = FromPlist(root.Get(), mutabilityOption != kCFPropertyListImmutable, 0);
        }
    }
    if (result == nullptr && errorString != nullptr) {
        *errorString = CFStringCreateFromUTF8("malformed property list");
    }
    return result;
}

CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef, CFPropertyListRef propertyList) {
    if (!IsValid(propertyList, kCFPropertyListXMLFormat_v1_0, 0)) {
        return nullptr;
    }
    ThreadNumericLocaleC numericC;
    PlistHolder root(ToPlist(propertyList));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.Get(), &xml, &length);
    if (xml == nullptr) {
        return nullptr;
    }
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml), static_cast<CFIndex>(length));
    plist_to_xml_free(xml);
    return data;
}

Boolean CFPropertyListIsValid(CFPropertyListRef propertyList, CFPropertyListFormat format) {
    return IsValid(propertyList, format, 0);
}
