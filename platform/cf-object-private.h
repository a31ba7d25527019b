// The object model behind the references of this layer; only the layer's
// own sources include this header.
//
// Every object derives from CFObject, whose first (and only) base position
// makes a reference of any type the address of its CFObject. Objects are
// created with a count of one; constant objects (CFSTR strings, the two
// booleans) ignore retain and release and live for the whole process.
#pragma once

#include <atomic>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CFBase.h"

enum : CFTypeID {
    kCFObjectTypeString = 7,
    kCFObjectTypeArray,
    kCFObjectTypeDictionary,
    kCFObjectTypeNumber,
    kCFObjectTypeBoolean,
    kCFObjectTypeData,
    kCFObjectTypeURL,
    kCFObjectTypeLocale,
    kCFObjectTypePrintSession,
    kCFObjectTypePrinter,
    kCFObjectTypeUUID,
    kCFObjectTypeBundle,
    kCFObjectTypePaper,
    kCFObjectTypeKeychainItem
};

struct CFObject {
    constexpr explicit CFObject(CFTypeID type, bool isConstant = false)
        : typeID(type), constant(isConstant) {}
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;
    virtual ~CFObject() = default;

    // Same type and same contents; the default is identity.
    virtual bool Equals(const CFObject& other) const { return this == &other; }
    virtual CFHashCode Hash() const { return reinterpret_cast<uintptr_t>(this); }
    // The UTF-8 text that "%@" inserts.
    virtual std::string Describe() const;

    const CFTypeID typeID;
    mutable std::atomic<long> references{1};
    bool constant;
};

inline const CFObject* CFObjectOf(CFTypeRef ref) { return static_cast<const CFObject*>(ref); }

// The object behind ref when it is of type T; null for null or another type.
template <typename T>
const T* CFObjectAs(CFTypeRef ref) {
    const CFObject* object = CFObjectOf(ref);
    return object != nullptr && object->typeID == T::kType ? static_cast<const T*>(object) : nullptr;
}
template <typename T>
T* CFMutableObjectAs(CFTypeRef ref) {
    return const_cast<T*>(CFObjectAs<T>(ref));
}

struct CFStringObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeString;
    explicit CFStringObject(std::u16string text) : CFObject(kType), units(std::move(text)) {}
    bool Equals(const CFObject& other) const override;
    CFHashCode Hash() const override;
    std::string Describe() const override;
    std::u16string units;
};

// UTF-8 and UTF-16 conversions shared by the layer.
// Strict decoding: false for ill-formed UTF-8 (overlong forms, surrogates,
// values above U+10FFFF, cut sequences).
bool CFDecodeUTF8(const char* text, size_t length, std::u16string& units);
// Encoding; an unpaired surrogate becomes U+FFFD, or fails when strict.
bool CFEncodeUTF8(const std::u16string& units, std::string& text, bool strict);

// The UTF-8 text of a string; empty for null or another type.
std::string CFStringToUTF8(CFTypeRef text);
// A new string of the UTF-8 text (ill-formed bytes become U+FFFD).
CFStringRef CFStringCreateFromUTF8(const std::string& text);

struct CFArrayObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeArray;
    explicit CFArrayObject(bool mutableArray) : CFObject(kType), isMutable(mutableArray) {}
    ~CFArrayObject() override;
    bool Equals(const CFObject& other) const override;
    CFHashCode Hash() const override { return values.size(); }
    std::string Describe() const override;
    std::vector<CFTypeRef> values;  // each retained
    const bool isMutable;
};

struct CFDictionaryObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeDictionary;
    explicit CFDictionaryObject(bool mutableDictionary) : CFObject(kType), isMutable(mutableDictionary) {}
    ~CFDictionaryObject() override;
    bool Equals(const CFObject& other) const override;
    CFHashCode Hash() const override { return Count(); }
    std::string Describe() const override;
    // The slot of the entry with an equal key, or -1; constant time on
    // average. A slot stays valid until the next change.
    long Find(CFTypeRef key) const;
    // The entry in a slot that Find gave.
    const std::pair<CFTypeRef, CFTypeRef>& At(size_t slot) const { return m_entries[slot]; }
    // Adds or replaces; key and value are retained.
    void Put(CFTypeRef key, CFTypeRef value);
    // Adds an entry whose key is known to be absent; takes over one
    // reference of key and of value.
    void Append(CFTypeRef key, CFTypeRef value);
    // Removes the entry in slot (from Find), releasing its key and value;
    // constant time on average.
    void RemoveAt(size_t slot);
    // Removes every entry, releasing keys and values.
    void RemoveAll();
    size_t Count() const { return m_entries.size() - m_removed; }
    // Entries in the order they were added; keys and values retained.
    const std::vector<std::pair<CFTypeRef, CFTypeRef>>& Entries() const;
    // Room for capacity entries.
    void Reserve(size_t capacity) { m_entries.reserve(capacity); }
    const bool isMutable;

private:
    // Entries in the order they were added. A removed entry leaves a hole
    // (a null key) until the holes are squeezed out, so that a removal
    // moves no other entry and the key index stays valid.
    mutable std::vector<std::pair<CFTypeRef, CFTypeRef>> m_entries;
    mutable size_t m_removed = 0;
    // The positions in m_entries of the keys of each hash code; holes have
    // none.
    mutable std::unordered_multimap<CFHashCode, size_t> m_keyIndex;
    void RebuildKeyIndex() const;
    // Closes the holes, keeping the order, and rebuilds the key index.
    void Squeeze() const;
};

struct CFNumberObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeNumber;
    CFNumberObject() : CFObject(kType) {}
    bool Equals(const CFObject& other) const override;
    CFHashCode Hash() const override;
    std::string Describe() const override;
    CFIndex type = 0;  // the canonical CFNumberType
    bool isFloat = false;
    int64_t integer = 0;
    double real = 0;
};

struct CFBooleanObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeBoolean;
    constexpr explicit CFBooleanObject(bool v) : CFObject(kType, true), value(v) {}
    std::string Describe() const override { return value ? "true" : "false"; }
    const bool value;
};

struct CFDataObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeData;
    explicit CFDataObject(std::string data) : CFObject(kType), bytes(std::move(data)) {}
    bool Equals(const CFObject& other) const override;
    CFHashCode Hash() const override { return bytes.size(); }
    std::string Describe() const override;
    std::string bytes;
};
