// Replaces the global operator new and delete of a test program so that a
// test can look into every block the program frees through them, before it
// is freed (secrets must not stay behind in freed memory). Include it in
// one file of the program only: the replacements are the program's own.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace lumora_test {

// Called with every non-null block about to be freed (and its usable size)
// while it is set.
inline std::atomic<void (*)(const void* block, size_t size)> gFreedBlockInspector{nullptr};

inline void* AllocateWatched(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

inline void FreeWatched(void* block) {
    if (auto inspect = gFreedBlockInspector.load(); inspect != nullptr && block != nullptr) {
        inspect(block, malloc_usable_size(block));
    }
    std::free(block);
}

}  // namespace lumora_test

void* operator new(size_t size) { return lumora_test::AllocateWatched(size); }
void* operator new[](size_t size) { return lumora_test::AllocateWatched(size); }
void operator delete(void* block) noexcept { lumora_test::FreeWatched(block); }
void operator delete[](void* block) noexcept { lumora_test::FreeWatched(block); }
void operator delete(void* block, size_t) noexcept { lumora_test::FreeWatched(block); }
void operator delete[](void* block, size_t) noexcept { lumora_test::FreeWatched(block); }
