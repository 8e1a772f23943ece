// The benchmarks' allocation counter sees every way the program and its libraries allocate.
#include <SDL.h>
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"

namespace {

// Kept where the optimizer cannot see them, so no allocation is folded away.
void* volatile sink = nullptr;

// Sixteen 4-byte floats fill 64 bytes. The alignment exceeds what plain operator new guarantees,
// so new Wide goes through the std::align_val_t overloads.
struct alignas(64) Wide {
    float lanes[16];
};

struct Case {
    const char* name;
    bool needsMalloc;  // seen only where malloc itself is counted
    std::function<void()> allocateAndFree;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AllocationCounterTest : public ::testing::TestWithParam<Case> {};

TEST_P(AllocationCounterTest, CountsOneAllocation) {
    const Case& c = GetParam();
    if (c.needsMalloc && !bench_support::CountsEveryAllocation()) GTEST_SKIP() << "the sanitizer owns malloc";
    const long long before = bench_support::Allocations();
    c.allocateAndFree();
    // Exactly one, not at least one: operator new that ends in malloc must not be counted at both
    // levels.
    EXPECT_EQ(bench_support::Allocations() - before, 1) << c.name;
}

// Each entry must add a net count of one and free what it takes. Entries with needsMalloc false go
// through operator new, which is counted in both build modes.
const Case kCases[] = {
    {"malloc", true, [] { sink = std::malloc(24); std::free(sink); }},
    {"calloc", true, [] { sink = std::calloc(3, 8); std::free(sink); }},
    {"realloc", true,
     [] {
         void* p = std::malloc(16);
         // The set-up malloc adds 1, this takes it back and the realloc adds 1, so the net is 1.
         // It relies on needsMalloc: where malloc goes uncounted, the net would be -1.
         bench_support::allocations.fetch_sub(1);  // only the resize is under test
         sink = std::realloc(p, 4096);
         std::free(sink);
     }},
    {"posix_memalign", true,
     [] {
         void* p = nullptr;
         if (posix_memalign(&p, 64, 100) == 0) sink = p;
         std::free(sink);
     }},
    {"aligned_alloc", true, [] { sink = std::aligned_alloc(64, 128); std::free(sink); }},
    {"btAlignedAlloc", true, [] { sink = btAlignedAlloc(100, 16); btAlignedFree(sink); }},
    {"SDL_malloc", true, [] { sink = SDL_malloc(40); SDL_free(sink); }},
    {"new", false, [] { auto* p = new int(7); sink = p; delete p; }},
    {"new[]", false, [] { auto* p = new int[9]; sink = p; delete[] p; }},
    {"aligned new", false, [] { auto* p = new Wide(); sink = p; delete p; }},
    {"aligned new[]", false, [] { auto* p = new Wide[3]; sink = p; delete[] p; }},
    {"nothrow new", false, [] { auto* p = new (std::nothrow) int(1); sink = p; delete p; }},
    {"vector growth", false, [] { std::vector<double> v; v.reserve(100); sink = v.data(); }},
};

INSTANTIATE_TEST_SUITE_P(EveryAllocator, AllocationCounterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, and they must be unique: "aligned new[]" becomes
                             // "aligned_new__", still distinct from "aligned_new".
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
