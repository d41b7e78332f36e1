#pragma once
// The strategy's pool of movements: the point passes hand removed movements back here instead of
// deleting them, and new movements come from here first. One pool per strategy, one thread.

#include <cstddef>
#include <memory>
#include <vector>

namespace kelvora::data {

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
        if (m_free.empty())
            return new T(value);
        T* object = m_free.back().release();
        m_free.pop_back();
        *object = value;
        return object;
    }
    // Keeps the object for reuse; flushes the free list when it has reached its limit.
    void release(T* object)
    {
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
