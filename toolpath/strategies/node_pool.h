#pragma once
// Small blocks for the toolpath tree's nodes. A fine grid makes millions of movements and list
// links per calculation; from the general heap they cost a page fault every few dozen, on every
// run, since the heap hands freed memory back to the system. Here each thread cuts them one
// after the other from 2 MB chunks, and a chunk is reused whole once all its blocks are back;
// a few empty chunks stay for the next calculation.

#include <cstddef>
#include <new>

namespace kelvora::data {

namespace node_pool {

// Blocks above this size go to the general heap.
inline constexpr std::size_t kMaxBytes = 256;

// A block of at least bytes (any size; above kMaxBytes from the general heap), aligned to 16.
// Meant for short-lived nodes: a block kept long holds its whole chunk.
void* allocate(std::size_t bytes);
// Gives back a block from allocate with the same bytes.
void release(void* block, std::size_t bytes) noexcept;
// False where every block goes to the general heap (under AddressSanitizer).
bool pooling();
// Empty chunks kept for reuse: for tests.
std::size_t keptChunks();

} // namespace node_pool

// A standard allocator over the pool, for node-based containers (one element per call).
template <typename T>
class NodeAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= 16, "the pool aligns its blocks to 16 bytes");

    NodeAllocator() noexcept = default;
    template <typename U>
    NodeAllocator(const NodeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(node_pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { node_pool::release(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const NodeAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace kelvora::data
