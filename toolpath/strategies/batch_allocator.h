#pragma once
// The strategy's pool of movements: the point passes hand removed movements back here instead of
// deleting them, and new movements come from here first. One pool per strategy, one thread
// (parallel passes open a PrivateAllocationScope on their threads).

#include <cstddef>
#include <memory>
#include <vector>

namespace kelvora::data {

// Set on the threads of a parallel pass over a strategy's tree: there every pool makes new
// objects and frees the ones handed back, so that the pool's list, which belongs to the
// calculating thread, is never touched from two threads. Objects are equal either way.
class PrivateAllocationScope {
public:
    PrivateAllocationScope() { ++depth(); }
    ~PrivateAllocationScope() { --depth(); }
    PrivateAllocationScope(const PrivateAllocationScope&) = delete;
    PrivateAllocationScope& operator=(const PrivateAllocationScope&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth()
    {
        thread_local int d = 0;
        return d;
    }
};

template <typename T>
class BatchAllocator {
public:
    // batchSize bounds the free list: a release beyond it frees the list.
    explicit BatchAllocator(int batchSize = 1000, int limit = 1000) : m_batchSize(batchSize), m_limit(limit) {}
    BatchAllocator(const BatchAllocator&) = delete;
    BatchAllocator& operator=(const BatchAllocator&) = delete;
    virtual ~BatchAllocator() = default;

    // A recycled object reset to value, or a new one; the caller owns it.
    T* acquire(const T& value)
    {
        if (PrivateAllocationScope::active() || m_free.empty())
            return new T(value);
        T* object = m_free.back().release();
        m_free.pop_back();
        *object = value;
        return object;
    }
    // Keeps the object for reuse; flushes the free list when it has reached its limit.
    void release(T* object)
    {
        if (PrivateAllocationScope::active()) {
            delete object;
            return;
        }
        if (static_cast<int>(m_free.size()) >= m_limit)
            clear();
        m_free.emplace_back(object);
        ++m_released;
    }
    void clear() { m_free.clear(); }
    int count() const { return static_cast<int>(m_free.size()); }
    long long released() const { return m_released; }
    int batchSize() const { return m_batchSize; }

private:
    int m_batchSize;
    int m_limit;
    long long m_released = 0;
    std::vector<std::unique_ptr<T>> m_free;
};

} // namespace kelvora::data
