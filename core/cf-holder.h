// The scope holder of one CoreFoundation reference.
#pragma once

#include "CFBase.h"

// Takes over a reference that its owner created or copied and releases it
// when the holder goes out of scope (nothing for null). One holder type
// serves strings, URLs, dictionaries and every other reference type: the
// owner keeps using its own typed variable and the holder only guarantees
// the release on every return path.
class CFHolder {
public:
    explicit CFHolder(CFTypeRef reference = nullptr) : m_reference(reference) {}
    CFHolder(const CFHolder&) = delete;
    CFHolder& operator=(const CFHolder&) = delete;
    CFHolder(CFHolder&& other) noexcept : m_reference(other.Release()) {}
    CFHolder& operator=(CFHolder&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    ~CFHolder() { Reset(); }

    CFTypeRef Get() const { return m_reference; }
    // The reference in its own type, for a holder that received it untyped.
    template <typename T>
    T As() const {
        return static_cast<T>(m_reference);
    }
    // Releases the held reference and takes over another one.
    void Reset(CFTypeRef reference = nullptr) {
        CFTypeRef old = m_reference;
        m_reference = reference;
        if (old != nullptr) {
            CFRelease(old);
        }
    }
    // Hands the reference back to the owner without releasing it.
    CFTypeRef Release() {
        CFTypeRef reference = m_reference;
        m_reference = nullptr;
        return reference;
    }

private:
    CFTypeRef m_reference;
};
