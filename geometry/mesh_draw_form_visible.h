#pragma once
// The triangles of a chunk's drawn form that can light a pixel in a given window. Filled without
// multisampling, a triangle makes a fragment only at a pixel centre it covers, so one that
// covers none (most of a fine mesh seen whole) can be left out of the rest frame unchanged.

#include <array>
#include <cstdint>
#include <vector>

namespace kelvora {

class MeshChunk;
struct MeshDrawForm;

struct PixelWindow {
    // Object to clip coordinates, column-major as OpenGL keeps them (projection times model-view).
    std::array<double, 16> clip{};
    // The viewport, in window pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelWindow&) const = default;
};

// Appends the form's triangles (its three indices each, in order) that may cover a pixel centre
// of the window's viewport. The test is widened by a margin far above the renderer's rounding
// in single precision and its snapping to sub-pixels, so no triangle that lights a pixel is
// left out; a triangle with a corner on or behind the eye plane is always kept.
void appendTrianglesOverPixelCentres(const MeshChunk& chunk, const MeshDrawForm& form, const PixelWindow& window,
                                     std::vector<std::uint32_t>& out);

} // namespace kelvora
