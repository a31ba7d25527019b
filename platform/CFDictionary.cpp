#include "CFDictionary.h"

#include "cf-object-private.h"

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0};

namespace {

const CFDictionaryObject* AsDictionary(CFTypeRef ref) { return CFObjectAs<CFDictionaryObject>(ref); }

CFDictionaryObject* AsEditable(CFTypeRef ref) {
    CFDictionaryObject* d = CFMutableObjectAs<CFDictionaryObject>(ref);
    return d != nullptr && d->isMutable ? d : nullptr;
}

}  // namespace

CFDictionaryObject::~CFDictionaryObject() {
    for (auto& entry : entries) {
        CFRelease(entry.first);
        CFRelease(entry.second);
    }
}

long CFDictionaryObject::Find(CFTypeRef key) const {
    if (m_keyIndex.size() != entries.size()) {
        RebuildKeyIndex();
    }
    auto range = m_keyIndex.equal_range(CFHash(key));
    for (auto it = range.first; it != range.second; ++it) {
        if (CFEqual(entries[it->second].first, key)) {
            return static_cast<long>(it->second);
        }
    }
    return -1;
}

void CFDictionaryObject::RebuildKeyIndex() const {
    m_keyIndex.clear();
    m_keyIndex.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        m_keyIndex.emplace(CFHash(entries[i].first), i);
    }
}

void CFDictionaryObject::Put(CFTypeRef key, CFTypeRef value) {
    long at = Find(key);
    CFRetain(value);
    if (at >= 0) {
        CFRelease(entries[static_cast<size_t>(at)].second);
        entries[static_cast<size_t>(at)].second = value;
    } else {
        Append(CFRetain(key), value);
    }
}

void CFDictionaryObject::Append(CFTypeRef key, CFTypeRef value) {
    if (m_keyIndex.size() == entries.size()) {
        m_keyIndex.emplace(CFHash(key), entries.size());
    }
    entries.emplace_back(key, value);
}

void CFDictionaryObject::RemoveAt(size_t at) {
    auto entry = entries[at];
    entries.erase(entries.begin() + static_cast<long>(at));
    // The positions behind the removed entry have moved.
    m_keyIndex.clear();
    CFRelease(entry.first);
    CFRelease(entry.second);
}

void CFDictionaryObject::RemoveAll() {
    auto old = std::move(entries);
    entries.clear();
    m_keyIndex.clear();
    for (auto& entry : old) {
        CFRelease(entry.first);
        CFRelease(entry.second);
    }
}

bool CFDictionaryObject::Equals(const CFObject& other) const {
    const CFDictionaryObject* d = AsDictionary(&other);
    if (d == nullptr || d->entries.size() != entries.size()) {
        return false;
    }
    for (const auto& entry : entries) {
        long at = d->Find(entry.first);
        if (at < 0 || !CFEqual(entry.second, d->entries[static_cast<size_t>(at)].second)) {
            return false;
        }
    }
    return true;
}

std::string CFDictionaryObject::Describe() const {
    std::string text = "{";
    for (size_t i = 0; i < entries.size(); ++i) {
        text += (i == 0 ? "" : "; ") + CFObjectOf(entries[i].first)->Describe() + " = " +
                CFObjectOf(entries[i].second)->Describe();
    }
    return text + "}";
}

CFTypeID CFDictionaryGetTypeID() { return kCFObjectTypeDictionary; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex count,
                                   const CFDictionaryKeyCallBacks*, const CFDictionaryValueCallBacks*) {
    auto* d = new CFDictionaryObject(false);
    for (CFIndex i = 0; keys != nullptr && values != nullptr && i < count; ++i) {
        if (keys[i] != nullptr && values[i] != nullptr && d->Find(keys[i]) < 0) {
            d->Put(keys[i], values[i]);
        }
    }
    return d;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*) {
    auto* d = new CFDictionaryObject(true);
    if (capacity > 0) {
        d->entries.reserve(static_cast<size_t>(capacity));
    }
    return d;
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex capacity,
                                                     CFDictionaryRef dictionary) {
    const CFDictionaryObject* source = AsDictionary(dictionary);
    if (source == nullptr) {
        return nullptr;
    }
    auto* d = new CFDictionaryObject(true);
    d->entries.reserve(capacity > 0 ? static_cast<size_t>(capacity) : source->entries.size());
    for (const auto& entry : source->entries) {
        d->Append(CFRetain(entry.first), CFRetain(entry.second));
    }
    return d;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary) {
    const CFDictionaryObject* d = AsDictionary(dictionary);
    return d == nullptr ? 0 : static_cast<CFIndex>(d->entries.size());
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key, const void** value) {
    const CFDictionaryObject* d = AsDictionary(dictionary);
    long at = d == nullptr || key == nullptr ? -1 : d->Find(key);
    if (at < 0) {
        return false;
    }
    if (value != nullptr) {
        *value = d->entries[static_cast<size_t>(at)].second;
    }
    return true;
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key) {
    const void* value = nullptr;
    return CFDictionaryGetValueIfPresent(dictionary, key, &value) ? value : nullptr;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key) {
    return CFDictionaryGetValueIfPresent(dictionary, key, nullptr);
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys, const void** values) {
    const CFDictionaryObject* d = AsDictionary(dictionary);
    if (d == nullptr) {
        return;
    }
    for (size_t i = 0; i < d->entries.size(); ++i) {
        if (keys != nullptr) {
            keys[i] = d->entries[i].first;
        }
        if (values != nullptr) {
            values[i] = d->entries[i].second;
        }
    }
}

void CFDictionaryAddValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    CFDictionaryObject* d = AsEditable(dictionary);
    if (d != nullptr && key != nullptr && value != nullptr && d->Find(key) < 0) {
        d->Put(key, value);
    }
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    CFDictionaryObject* d = AsEditable(dictionary);
    if (d != nullptr && key != nullptr && value != nullptr) {
        d->Put(key, value);
    }
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key) {
    CFDictionaryObject* d = AsEditable(dictionary);
    long at = d == nullptr || key == nullptr ? -1 : d->Find(key);
    if (at >= 0) {
        d->RemoveAt(static_cast<size_t>(at));
    }
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dictionary) {
    CFDictionaryObject* d = AsEditable(dictionary);
    if (d != nullptr) {
        d->RemoveAll();
    }
}
