// BulletAllocator: Bullet's memory comes from it, freed blocks come back, alignment holds.
#include "engine/physics/BulletAllocator.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>

namespace {

using engine::BulletAllocator;

struct Request {
    std::size_t size;
    int alignment;
    bool kept;  // on a free list once freed, rather than back on the heap
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Request.
// It makes failures name the size and alignment instead of raw bytes.
void PrintTo(const Request& r, std::ostream* out) { *out << r.size << " bytes at " << r.alignment; }

class BulletAllocatorTest : public ::testing::TestWithParam<Request> {};

TEST_P(BulletAllocatorTest, ServesAlignedBlocksAndReusesTheSmallOnes) {
    const Request r = GetParam();
    void* first = btAlignedAlloc(r.size, r.alignment);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % static_cast<std::uintptr_t>(r.alignment), 0u);
    std::memset(first, 0xAB, r.size);  // the whole block is usable
    btAlignedFree(first);

    // The counters are running totals, so they are read after the first block is freed and
    // compared as differences.
    const long long requests = BulletAllocator::requests();
    const long long heapBlocks = BulletAllocator::heapBlocks();
    void* again = btAlignedAlloc(r.size, r.alignment);
    EXPECT_EQ(BulletAllocator::requests() - requests, 1) << "Bullet allocates through it";
    // A kept size is served from its free list without touching the heap; any other takes one new
    // heap block per request.
    EXPECT_EQ(BulletAllocator::heapBlocks() - heapBlocks, r.kept ? 0 : 1);
    if (r.kept) {
        EXPECT_EQ(again, first) << "the freed block came back";
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % static_cast<std::uintptr_t>(r.alignment), 0u);
    btAlignedFree(again);
}

// Size 0 must still give a real block. The two sizes around kLargestClass pin the boundary, and 64
// bytes at alignment 64 shows that a small block also goes to the heap when its alignment is
// large.
INSTANTIATE_TEST_SUITE_P(Sizes, BulletAllocatorTest,
                         ::testing::Values(Request{0, 16, true}, Request{1, 16, true}, Request{24, 16, true},
                                           Request{100, 4, true}, Request{4096, 16, true},
                                           Request{BulletAllocator::kLargestClass, 16, true},
                                           Request{BulletAllocator::kLargestClass + 1, 16, false},
                                           Request{64, 64, false}, Request{200000, 128, false}));

TEST(BulletAllocatorTest, BlocksOfOneClassAreDistinctWhileHeld) {
    void* a = btAlignedAlloc(40, 16);
    void* b = btAlignedAlloc(48, 16);
    EXPECT_NE(a, b);
    std::memset(a, 1, 40);
    std::memset(b, 2, 48);
    // Byte 39 is the last one of the first block; it would read 2 if the second block, filled
    // later, overlapped it there.
    EXPECT_EQ(static_cast<unsigned char*>(a)[39], 1);
    btAlignedFree(a);
    btAlignedFree(b);
    btAlignedFree(nullptr);  // as free does, nothing
}

}  // namespace
