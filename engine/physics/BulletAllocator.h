#pragma once
// BulletAllocator: where Bullet's memory comes from. Internal to the physics layer.
//
// Bullet allocates small arrays whenever a pair of objects starts touching (a compound's
// child algorithms, its manifold list) and frees them when the pair ends, so every throw
// and stick would go to the heap. Freed blocks of up to kLargestClass bytes are kept on a
// free list per size class and handed out again; larger blocks, and blocks aligned wider
// than 16 bytes, come from the heap and go back to it.
//
// A block must be freed by the allocator that made it, so this one is installed while the
// program starts, before any Bullet object exists. Any thread may call it.
#include <cstddef>

namespace engine {

class BulletAllocator {
public:
    static constexpr std::size_t kLargestClass = 16384;

    // Makes Bullet allocate through this allocator; later calls do nothing.
    static void Install();

    // Bullet's requests so far, and how many of them the heap served (the rest were reused).
    static long long requests();
    static long long heapBlocks();
};

}  // namespace engine
