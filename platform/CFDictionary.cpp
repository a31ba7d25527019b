/*
 * Implements dictionaries as a CFDictionaryObject that keeps entries in insertion order in a
 * vector, plus a hash index from each key's CFHash to its slot. Lookups go through the index and
 * settle collisions with CFEqual. Removal leaves a null hole instead of shifting entries. Squeeze
 * compacts the holes in order and rebuilds the index, and readers that walk the entries go through
 * Entries(), which squeezes first. Keys and values are retained when inserted and released on
 * removal or destruction.
 */
#include "CFDictionary.h"

#include "cf-object-private.h"

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0};

namespace {

const CFDictionaryObject* AsDictionary(CFTypeRef ref) { return CFObjectAs<CFDictionaryObject>(ref); }

// Null for anything that is not a mutable dictionary, so every editing function ignores immutable
// ones.
CFDictionaryObject* AsEditable(CFTypeRef ref) {
    CFDictionaryObject* d = CFMutableObjectAs<CFDictionaryObject>(ref);
    return d != nullptr && d->isMutable ? d : nullptr;
}

}  // namespace

CFDictionaryObject::~CFDictionaryObject() {
    for (auto& entry : m_entries) {
        // Holes left by removal have null keys and hold no references.
        if (entry.first != nullptr) {
            CFRelease(entry.first);
            CFRelease(entry.second);
        }
    }
}

long CFDictionaryObject::Find(CFTypeRef key) const {
    auto range = m_keyIndex.equal_range(CFHash(key));
    for (auto it = range.first; it != range.second; ++it) {
        // Several keys can share a hash, so each slot in the bucket is confirmed with CFEqual.
        if (CFEqual(m_entries[it->second].first, key)) {
            return static_cast<long>(it->second);
        }
    }
    return -1;
}

void CFDictionaryObject::RebuildKeyIndex() const {
    m_keyIndex.clear();
    m_keyIndex.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_keyIndex.emplace(CFHash(m_entries[i].first), i);
    }
}

// Reached on const dictionaries through Entries(). Live entries move down in their order, and the
// index is rebuilt because slot numbers may have changed.
void CFDictionaryObject::Squeeze() const {
    if (m_removed == 0) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first != nullptr) {
            m_entries[kept++] = m_entries[i];
        }
    }
    m_entries.resize(kept);
    m_removed = 0;
    RebuildKeyIndex();
}

const std::vector<std::pair<CFTypeRef, CFTypeRef>>& CFDictionaryObject::Entries() const {
    Squeeze();
    return m_entries;
}

void CFDictionaryObject::Put(CFTypeRef key, CFTypeRef value) {
    long at = Find(key);
    // The new value is retained before the old one is released, so setting the value a key already
    // has never frees it in between.
    CFRetain(value);
    if (at >= 0) {
        CFRelease(m_entries[static_cast<size_t>(at)].second);
        m_entries[static_cast<size_t>(at)].second = value;
    } else {
        // Only a new key is retained; replacing a value keeps the original key object and its
        // position.
        Append(CFRetain(key), value);
    }
}

void CFDictionaryObject::Append(CFTypeRef key, CFTypeRef value) {
    m_keyIndex.emplace(CFHash(key), m_entries.size());
    m_entries.emplace_back(key, value);
}

void CFDictionaryObject::RemoveAt(size_t slot) {
    // Copied because the slot is overwritten, and may be moved by Squeeze, before the references
    // are dropped.
    const auto entry = m_entries[slot];
    auto range = m_keyIndex.equal_range(CFHash(entry.first));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == slot) {
            m_keyIndex.erase(it);
            break;
        }
    }
    m_entries[slot] = {nullptr, nullptr};
    ++m_removed;
    // Holes are closed once they are the majority: each removal then costs
    // constant time on average, and the entries never take more than twice
    // the room of the live ones.
    if (m_removed * 2 > m_entries.size()) {
        Squeeze();
    }
    CFRelease(entry.first);
    CFRelease(entry.second);
}

void CFDictionaryObject::RemoveAll() {
    // The entries are moved out first, so the dictionary is already empty while the old keys and
    // values are released.
    auto old = std::move(m_entries);
    m_entries.clear();
    m_removed = 0;
    m_keyIndex.clear();
    for (auto& entry : old) {
        if (entry.first != nullptr) {
            CFRelease(entry.first);
            CFRelease(entry.second);
        }
    }
}

bool CFDictionaryObject::Equals(const CFObject& other) const {
    const CFDictionaryObject* d = AsDictionary(&other);
    // Requires the same count and, for each key here, an equal value under that key in the other
    // dictionary; order does not matter.
    if (d == nullptr || d->Count() != Count()) {
        return false;
    }
    for (const auto& entry : Entries()) {
        long at = d->Find(entry.first);
        if (at < 0 || !CFEqual(entry.second, d->At(static_cast<size_t>(at)).second)) {
            return false;
        }
    }
    return true;
}

std::string CFDictionaryObject::Describe() const {
    std::string text = "{";
    const auto& entries = Entries();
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
        // Null keys or values are skipped, and a repeated key keeps its first value.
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
        d->Reserve(static_cast<size_t>(capacity));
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
    d->Reserve(capacity > 0 ? static_cast<size_t>(capacity) : source->Count());
    for (const auto& entry : source->Entries()) {
        // Append skips the duplicate check because the source's keys are already distinct.
        d->Append(CFRetain(entry.first), CFRetain(entry.second));
    }
    return d;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary) {
    const CFDictionaryObject* d = AsDictionary(dictionary);
    return d == nullptr ? 0 : static_cast<CFIndex>(d->Count());
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key, const void** value) {
    const CFDictionaryObject* d = AsDictionary(dictionary);
    // A null key is never looked up and reports absent.
    long at = d == nullptr || key == nullptr ? -1 : d->Find(key);
    if (at < 0) {
        return false;
    }
    if (value != nullptr) {
        *value = d->At(static_cast<size_t>(at)).second;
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
    // The caller's arrays need room for CFDictionaryGetCount elements; they are filled in
    // insertion order.
    const auto& entries = d->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (keys != nullptr) {
            keys[i] = entries[i].first;
        }
        if (values != nullptr) {
            values[i] = entries[i].second;
        }
    }
}

void CFDictionaryAddValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    CFDictionaryObject* d = AsEditable(dictionary);
    // Unlike SetValue, this leaves an existing key with its old value.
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
