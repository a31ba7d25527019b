#include "CFPropertyList.h"

#include <clocale>
#include <cstdlib>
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
        for (const auto& entry : CFObjectAs<CFDictionaryObject>(object)->entries) {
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
        for (const auto& entry : CFObjectAs<CFDictionaryObject>(object)->entries) {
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
    if (data != nullptr && !data->bytes.empty() && data->bytes.size() <= UINT32_MAX) {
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
