#pragma once
// A finished frame kept in memory, so that a view that may not draw its scene for a while (a
// calculation changes what it shows) can still put its last picture into the buffer it swaps.

#include <cstdint>
#include <vector>

namespace kelvora::gl {

class FrameCopy {
public:
    // Reads width x height pixels of the buffer being drawn (device pixels, from the lower left).
    void take(int width, int height);
    // Draws the kept frame into the buffer being drawn, its upper left corner at the buffer's;
    // false when there is none (the buffer is left as it is).
    bool put(int width, int height) const;
    bool isEmpty() const { return m_pixels.empty(); }

private:
    std::vector<std::uint32_t> m_pixels; // BGRA bytes (the order software rendering keeps), rows from the bottom
    int m_width = 0;
    int m_height = 0;
};

} // namespace kelvora::gl
