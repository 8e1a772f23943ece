#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block on a free list is out of bounds for the sanitizer until it is handed out again.
#define KNIFE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KNIFE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KNIFE_POISON(p, n) ((void)(p), (void)(n))
#define KNIFE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

// Classes every 16 bytes up to 1 KiB, so long-lived objects (bodies, shapes) take no more
// room than on the heap and stay as close together; then doubling up to 16 KiB.
constexpr std::size_t kAlign = 16;  // of every block; Bullet asks for 16
constexpr std::size_t kFine = 1024;
constexpr int kFineClasses = static_cast<int>(kFine / kAlign);
constexpr int kClasses = kFineClasses + 4;  // 2, 4, 8 and 16 KiB
constexpr int kFromHeap = -1;               // the class of a block that bypasses the lists

// Just before every block handed out: where its memory came from.
struct Header {
    void* link;  // the heap's pointer (kFromHeap), or the next free block while listed
    int sizeClass;
};
constexpr std::size_t kHeader = 16;
static_assert(sizeof(Header) <= kHeader && kHeader % kAlign == 0);

// Constant-initialized and trivially destroyed: usable before and after every other static.
struct Pools {
    std::mutex mutex;
    Header* free[kClasses] = {};
    long long requests = 0;
    long long heapBlocks = 0;
};
constinit Pools pools;
static_assert(std::is_trivially_destructible_v<Pools>);

constexpr std::size_t ClassBytes(int c) {
    return c < kFineClasses ? static_cast<std::size_t>(c + 1) * kAlign : kFine << (c - kFineClasses + 1);
}
static_assert(ClassBytes(kClasses - 1) == BulletAllocator::kLargestClass);

int ClassOf(std::size_t size) {
    if (size <= kFine) return size == 0 ? 0 : static_cast<int>((size - 1) / kAlign);
    int c = kFineClasses;
    while (ClassBytes(c) < size) ++c;
    return c;
}

Header* HeaderOf(void* block) { return reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader); }
void* BlockOf(Header* h) { return reinterpret_cast<char*>(h) + kHeader; }

// Too large or too widely aligned for the lists: the block sits `align` bytes into its memory.
void* HeapAllocate(std::size_t size, std::size_t align) {
    const std::size_t bytes = (align + size + align - 1) / align * align;
    void* base = std::aligned_alloc(align, bytes);
    if (!base) return nullptr;
    Header* h = HeaderOf(static_cast<char*>(base) + align);
    h->link = base;
    h->sizeClass = kFromHeap;
    return BlockOf(h);
}

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = std::max(kAlign, static_cast<std::size_t>(alignment > 0 ? alignment : 1));
    std::unique_lock lock(pools.mutex);
    ++pools.requests;
    if (size > BulletAllocator::kLargestClass || align > kAlign) {
        ++pools.heapBlocks;
        lock.unlock();
        return HeapAllocate(size, align);
    }
    const int c = ClassOf(size);
    Header* h = pools.free[c];
    if (h) {
        pools.free[c] = static_cast<Header*>(h->link);
    } else {
        ++pools.heapBlocks;
        lock.unlock();
        h = static_cast<Header*>(std::aligned_alloc(kAlign, kHeader + ClassBytes(c)));
        if (!h) return nullptr;
        h->sizeClass = c;
        KNIFE_POISON(BlockOf(h), ClassBytes(c));
    }
    h->link = nullptr;
    KNIFE_UNPOISON(BlockOf(h), size);
    return BlockOf(h);
}

void Free(void* block) {
    if (!block) return;
    Header* h = HeaderOf(block);
    if (h->sizeClass == kFromHeap) {
        std::free(h->link);
        return;
    }
    KNIFE_POISON(block, ClassBytes(h->sizeClass));
    const std::lock_guard lock(pools.mutex);
    h->link = pools.free[h->sizeClass];
    pools.free[h->sizeClass] = h;
}

// Before main, so no Bullet block can predate it.
[[maybe_unused]] const bool installedAtStart = (BulletAllocator::Install(), true);

}  // namespace

void BulletAllocator::Install() {
    static const bool done = (btAlignedAllocSetCustomAligned(&Allocate, &Free), true);
    (void)done;
}

long long BulletAllocator::requests() {
    const std::lock_guard lock(pools.mutex);
    return pools.requests;
}

long long BulletAllocator::heapBlocks() {
    const std::lock_guard lock(pools.mutex);
    return pools.heapBlocks;
}

}  // namespace engine
