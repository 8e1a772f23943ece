#pragma once
// Counts heap allocations of the whole benchmark program, every thread and library included:
// include it in exactly one .cpp per program.
//
// With glibc the program defines malloc, calloc, realloc and the aligned allocators itself,
// forwarding to glibc's own entry points; the dynamic linker binds every library's calls
// (libstdc++'s operator new, Bullet's btAlignedAlloc, SDL_malloc) to these. free needs no
// replacement: the memory still comes from glibc.
//
// Under the address sanitizer the sanitizer owns malloc, so only operator new and new[] (every
// form) are counted there, and CountsEveryAllocation() says so.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BENCH_SUPPORT_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define BENCH_SUPPORT_COUNT_MALLOC 0
#endif
#endif
#if !defined(BENCH_SUPPORT_COUNT_MALLOC) && defined(__GLIBC__)
#define BENCH_SUPPORT_COUNT_MALLOC 1
#endif
#if !defined(BENCH_SUPPORT_COUNT_MALLOC)
#define BENCH_SUPPORT_COUNT_MALLOC 0
#endif

namespace bench_support {
inline std::atomic<long long> allocations{0};
// Allocations made so far, by any thread.
inline long long Allocations() { return allocations.load(std::memory_order_relaxed); }
// False where only operator new is seen (sanitizer builds): malloc from C code goes uncounted.
constexpr bool CountsEveryAllocation() { return BENCH_SUPPORT_COUNT_MALLOC != 0; }
// While a bench sets this, every allocation also calls TracedAllocation, a place to stop at
// and see where it came from:
//   gdb -batch -ex 'break bench_support::TracedAllocation' -ex 'commands 1
//   silent
//   bt 16
//   continue
//   end' -ex run --args ./LevelBench --benchmark_filter=AutoplayFrame
inline std::atomic<bool> tracing{false};
__attribute__((noinline)) inline void TracedAllocation() { asm volatile(""); }
inline void Count() {
    if (tracing.load(std::memory_order_relaxed)) TracedAllocation();
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace bench_support

#if BENCH_SUPPORT_COUNT_MALLOC

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

// glibc declares these noexcept in C++; the definitions must match.
void* malloc(std::size_t size) noexcept {
    bench_support::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    bench_support::Count();
    return __libc_calloc(count, size);
}
// A resize counts as an allocation even when glibc grows the block in place; a shrink to 0 frees.
void* realloc(void* p, std::size_t size) noexcept {
    if (p == nullptr || size != 0) bench_support::Count();
    return __libc_realloc(p, size);
}
void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench_support::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    bench_support::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    bench_support::Count();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    bench_support::Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    bench_support::Count();
    return __libc_pvalloc(size);
}
}  // extern "C"

// libstdc++'s operator new in every form calls malloc or aligned_alloc above: nothing more to do.

#else  // operator new only

// Our new and delete both go to malloc and free; GCC cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline void* CountedNew(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* CountedNew(std::size_t size, std::align_val_t alignment) {
    Count();
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace bench_support

void* operator new(std::size_t size) { return bench_support::CountedNew(size); }
void* operator new[](std::size_t size) { return bench_support::CountedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench_support::CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a) { return bench_support::CountedNew(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return bench_support::CountedNew(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return bench_support::CountedNew(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
    return operator new(size, a, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#endif
