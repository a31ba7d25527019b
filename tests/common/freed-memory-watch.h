// Lets a test look into every block the program frees, before it is freed
// (secrets must not stay behind in freed memory): blocks given back through
// operator delete or free (the toolkit's and the system libraries' buffers
// too), and the old block of a realloc that moves. Include it in one file
// of the program only: the replacements are the program's own.
//
// In a build with AddressSanitizer the sanitizer owns malloc and free; its
// free hook sees every block (and the old block of every realloc, which it
// always moves) before it is quarantined. Otherwise the program's own free
// and realloc stand in front of the C library's; while a test watches, a
// realloc always moves its block, so that growth in place does not hide a
// copy that a realloc elsewhere would leave behind.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_TEST_ASAN 1
#endif
#endif

#ifdef LUMORA_TEST_ASAN
// The sanitizer runtime's allocator interface (GCC ships no header of it).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* block);
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
}
#endif

namespace lumora_test {

// Called with every non-null block about to be freed (and its usable size)
// while it is set.
inline std::atomic<void (*)(const void* block, size_t size)> gFreedBlockInspector{nullptr};

#ifdef LUMORA_TEST_ASAN

inline void NoMallocHook(const volatile void*, size_t) {}

inline void FreeHook(const volatile void* block) {
    if (auto inspect = gFreedBlockInspector.load(); inspect != nullptr && block != nullptr) {
        const void* plain = const_cast<const void*>(block);
        inspect(plain, __sanitizer_get_allocated_size(plain));
    }
}

inline const int gFreeHookInstalled = __sanitizer_install_malloc_and_free_hooks(NoMallocHook, FreeHook);

#endif

}  // namespace lumora_test

#ifndef LUMORA_TEST_ASAN

extern "C" {
void __libc_free(void* block);
void* __libc_malloc(size_t size);
void* __libc_realloc(void* block, size_t size);

void free(void* block) noexcept {
    if (auto inspect = lumora_test::gFreedBlockInspector.load(); inspect != nullptr && block != nullptr) {
        inspect(block, malloc_usable_size(block));
    }
    __libc_free(block);
}

void* realloc(void* block, size_t size) noexcept {
    if (lumora_test::gFreedBlockInspector.load() == nullptr || block == nullptr || size == 0) {
        return __libc_realloc(block, size);
    }
    void* moved = __libc_malloc(size);
    if (moved == nullptr) {
        return nullptr;
    }
    const size_t held = malloc_usable_size(block);
    std::memcpy(moved, block, held < size ? held : size);
    free(block);
    return moved;
}
}

#endif
