#include "toolpath/strategies/node_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

// Under AddressSanitizer every block goes to the general heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define KELVORA_NODE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVORA_NODE_POOL_BYPASS 1
#endif
#endif
#ifndef KELVORA_NODE_POOL_BYPASS
#define KELVORA_NODE_POOL_BYPASS 0
#endif

namespace kelvora::data::node_pool {

namespace {

constexpr std::size_t kAlign = 16;
constexpr std::size_t kChunkBytes = std::size_t(2) << 20;
// Empty chunks kept for the next calculation; more go back to the system.
constexpr std::size_t kKeptChunks = 128;
// Stands for the carving thread's hold on its chunk: more than a chunk can ever give out.
constexpr std::int64_t kHold = std::int64_t(1) << 40;

// At the start of every chunk. Blocks are cut off one after the other in the order asked for
// (a chain's movements and links lie together); a freed block is not reused alone: the
// chunk comes back whole once every block cut from it is freed and its thread moved on.
struct alignas(64) Chunk {
    // kHold while a thread cuts from it, less one per freed block; the thread, moving on,
    // takes back the hold less the blocks it cut, so 0 means every block is back.
    std::atomic<std::int64_t> live{0};
};
constexpr std::size_t kHeaderBytes = sizeof(Chunk);

// Never destroyed: a thread may give back blocks while the program exits.
struct Shared {
    Shared() { empty.reserve(kKeptChunks); }
    std::mutex mutex;
    std::vector<Chunk*> empty;
};

Shared& shared()
{
    static Shared* s = new Shared;
    return *s;
}

Chunk* chunkOf(void* block)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kChunkBytes - 1));
}

// A chunk straight from the system, on a chunk boundary: twice its size mapped, the rest given
// back. From the heap, the aligned block would cost twice its size and count as the heap's.
void* mapChunk()
{
    void* p = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kChunkBytes - 1) & ~std::uintptr_t(kChunkBytes - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    if (const std::uintptr_t tail = start + 2 * kChunkBytes - (aligned + kChunkBytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kChunkBytes), tail);
    return reinterpret_cast<void*>(aligned);
}

Chunk* takeChunk()
{
    Chunk* chunk = nullptr;
    {
        Shared& s = shared();
        const std::lock_guard lock(s.mutex);
        if (!s.empty.empty()) {
            chunk = s.empty.back();
            s.empty.pop_back();
        }
    }
    if (!chunk) {
        void* p = mapChunk();
        if (!p)
            throw std::bad_alloc();
        // No huge-page hint: where the system compacts memory for hinted faults, a fault waits
        // for the compaction, and threads cutting chunks at once wait for each other there.
        // Small pages fault in on each thread without a wait.
        chunk = new (p) Chunk;
    }
    chunk->live.store(kHold, std::memory_order_relaxed);
    return chunk;
}

void giveBack(Chunk* chunk) noexcept
{
    Shared& s = shared();
    {
        const std::lock_guard lock(s.mutex);
        if (s.empty.size() < kKeptChunks) {
            s.empty.push_back(chunk); // reserved: never reallocates
            return;
        }
    }
    chunk->~Chunk();
    munmap(chunk, kChunkBytes);
}

void drop(Chunk* chunk, std::int64_t n) noexcept
{
    if (chunk->live.fetch_sub(n, std::memory_order_acq_rel) == n)
        giveBack(chunk);
}

// The chunk a thread cuts blocks from.
struct Cutter {
    Chunk* chunk = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
    std::int64_t cut = 0;

    void* cutBlock(std::size_t bytes)
    {
        if (std::size_t(end - cursor) < bytes) {
            moveOn();
            chunk = takeChunk();
            cursor = reinterpret_cast<char*>(chunk) + kHeaderBytes;
            end = reinterpret_cast<char*>(chunk) + kChunkBytes;
        }
        void* block = cursor;
        cursor += bytes;
        ++cut;
        return block;
    }
    void moveOn() noexcept
    {
        if (chunk)
            drop(chunk, kHold - cut);
        chunk = nullptr;
        cursor = end = nullptr;
        cut = 0;
    }
};

struct ThreadCutter : Cutter {
    ~ThreadCutter();
};

thread_local bool t_cutterGone = false; // trivially destroyed: readable while the thread ends
thread_local ThreadCutter t_cutter;

ThreadCutter::~ThreadCutter()
{
    moveOn();
    t_cutterGone = true;
}

// Blocks asked for while a thread ends, after its own cutter went.
struct LateCutter {
    std::mutex mutex;
    Cutter cutter;
};

LateCutter& lateCutter()
{
    static LateCutter* c = new LateCutter;
    return *c;
}

std::size_t rounded(std::size_t bytes)
{
    return (std::max<std::size_t>(bytes, 1) + kAlign - 1) / kAlign * kAlign;
}

} // namespace

void* allocate(std::size_t bytes)
{
    if (KELVORA_NODE_POOL_BYPASS || bytes > kMaxBytes)
        return ::operator new(bytes);
    if (t_cutterGone) {
        LateCutter& late = lateCutter();
        const std::lock_guard lock(late.mutex);
        return late.cutter.cutBlock(rounded(bytes));
    }
    return t_cutter.cutBlock(rounded(bytes));
}

void release(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (KELVORA_NODE_POOL_BYPASS || bytes > kMaxBytes) {
        ::operator delete(block);
        return;
    }
    drop(chunkOf(block), 1);
}

bool pooling()
{
    return !KELVORA_NODE_POOL_BYPASS;
}

std::size_t keptChunks()
{
    Shared& s = shared();
    const std::lock_guard lock(s.mutex);
    return s.empty.size();
}

} // namespace kelvora::data::node_pool
