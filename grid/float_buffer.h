#pragma once
// A block of floats that is not written when allocated, so that the threads which first fill
// it fault its pages in, and that keeps its memory when it is asked for no more than it holds.
// Copies hold only the entries in use.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace kelvora {

class FloatBuffer {
public:
    FloatBuffer() = default;
    FloatBuffer(const FloatBuffer& other) { *this = other; }
    FloatBuffer& operator=(const FloatBuffer& other)
    {
        if (this != &other) {
            if (!reserveUnset(other.m_size))
                throw std::bad_alloc();
            std::copy_n(other.m_data.get(), other.m_size, m_data.get());
            m_size = other.m_size;
        }
        return *this;
    }
    FloatBuffer(FloatBuffer&&) noexcept = default;
    FloatBuffer& operator=(FloatBuffer&&) noexcept = default;

    // Room for count entries, their values unset; size 0 until setSize. False (and nothing
    // held) when the memory is not there.
    bool reserveUnset(std::size_t count)
    {
        m_size = 0;
        if (count <= m_capacity)
            return true;
        release();
        m_data.reset(new (std::nothrow) float[count]);
        if (!m_data)
            return false;
        m_capacity = count;
        return true;
    }
    void setSize(std::size_t count) { m_size = std::min(count, m_capacity); }
    void release()
    {
        m_data.reset();
        m_capacity = m_size = 0;
    }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    float* data() { return m_data.get(); }
    const float* data() const { return m_data.get(); }

private:
    std::unique_ptr<float[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

} // namespace kelvora
