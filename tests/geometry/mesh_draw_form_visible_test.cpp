#include "geometry/mesh_draw_form_visible.h"

#include "geometry/mesh_chunk.h"
#include "geometry/mesh_draw_form.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace kelvora {
namespace {

struct PixelCorner {
    float x, y, z = 0.0f;
};
using PixelTriangle = std::array<PixelCorner, 3>;

constexpr int kViewportWidth = 8;
constexpr int kViewportHeight = 6;

// Object x and y are window pixels in an 8 x 6 viewport at the origin; the eye plane is at
// z = 1 (w = 1 - z), so corners at z = 0 are where they stand.
PixelWindow pixelsAsObject()
{
    PixelWindow w;
    w.clip[0] = 2.0 / kViewportWidth;
    w.clip[12] = -1.0;
    w.clip[5] = 2.0 / kViewportHeight;
    w.clip[13] = -1.0;
    w.clip[10] = 1.0;
    w.clip[11] = -1.0;
    w.clip[15] = 1.0;
    w.width = kViewportWidth;
    w.height = kViewportHeight;
    return w;
}

// The triangles as a chunk of their own records and a drawn form naming them in order.
struct PickedChunk {
    explicit PickedChunk(const std::vector<PixelTriangle>& triangles)
    {
        std::vector<float> records;
        for (const PixelTriangle& t : triangles)
            for (const PixelCorner& c : t)
                records.insert(records.end(), {c.x, c.y, c.z, 0.0f, 0.0f, 1.0f});
        const auto count = std::uint32_t(3 * triangles.size());
        std::vector<std::uint32_t> indices(count);
        std::iota(indices.begin(), indices.end(), 0u);
        chunk = std::make_unique<MeshChunk>(records.data(), count, indices.data(), count, 0u);
        form.sourceRecords = indices;
        form.indices = indices;
    }
    std::vector<std::uint32_t> picked(const PixelWindow& window) const
    {
        std::vector<std::uint32_t> out;
        appendTrianglesOverPixelCentres(*chunk, form, window, out);
        return out;
    }
    std::unique_ptr<MeshChunk> chunk;
    MeshDrawForm form;
};

TEST(MeshDrawFormVisible, ATriangleIsKeptWhenAPixelCentreLiesWithinTheMarginOfIt)
{
    // Pixel centres lie at half pixels; the margin is 1/32 px.
    struct Case {
        const char* name;
        PixelTriangle triangle;
        bool kept;
    };
    const Case cases[] = {
        {"between four centres", {{{0.6f, 0.6f}, {0.95f, 0.6f}, {0.6f, 0.95f}}}, false},
        {"over a centre", {{{0.2f, 0.2f}, {0.9f, 0.2f}, {0.2f, 0.9f}}}, true},
        {"its box holds a centre 0.071 px off its long edge", {{{0.0f, 0.0f}, {0.9f, 0.0f}, {0.0f, 0.9f}}}, false},
        {"a centre 0.014 px off its long edge", {{{0.0f, 0.0f}, {0.98f, 0.0f}, {0.0f, 0.98f}}}, true},
        {"a centre on an edge", {{{0.5f, 0.0f}, {0.9f, 0.5f}, {0.5f, 1.0f}}}, true},
        {"a sliver over four centres of its box, missing each", {{{0.0f, 0.2f}, {2.0f, 2.1f}, {2.0f, 2.2f}}}, false},
        {"turned the other way", {{{0.2f, 0.2f}, {0.2f, 0.9f}, {0.9f, 0.2f}}}, true},
        {"a centre beyond the viewport's right edge", {{{8.2f, 0.2f}, {8.9f, 0.2f}, {8.2f, 0.9f}}}, false},
        {"the last centre inside the viewport", {{{7.2f, 5.2f}, {7.9f, 5.2f}, {7.2f, 5.9f}}}, true},
        {"between centres, a corner behind the eye", {{{0.6f, 0.6f}, {0.95f, 0.6f, 2.0f}, {0.6f, 0.95f}}}, true},
        {"over the whole viewport", {{{-1.0f, -1.0f}, {20.0f, -1.0f}, {-1.0f, 20.0f}}}, true},
    };
    for (const Case& c : cases) {
        const PickedChunk f({c.triangle});
        EXPECT_EQ(f.picked(pixelsAsObject()).size(), c.kept ? 3u : 0u) << c.name;
    }
}

TEST(MeshDrawFormVisible, KeptTrianglesKeepTheirOrderAndCornersAndFollowTheViewport)
{
    const PickedChunk f({
        {{{0.6f, 0.6f}, {0.95f, 0.6f}, {0.6f, 0.95f}}}, // no centre
        {{{2.9f, 0.2f}, {2.2f, 0.9f}, {2.2f, 0.2f}}},   // over (2.5, 0.5)
        {{{0.6f, 2.6f}, {0.95f, 2.6f}, {0.6f, 2.95f}}}, // no centre
        {{{4.2f, 3.2f}, {4.9f, 3.2f}, {4.2f, 3.9f}}},   // over (4.5, 3.5)
    });
    EXPECT_EQ(f.picked(pixelsAsObject()), (std::vector<std::uint32_t>{3, 4, 5, 9, 10, 11}));

    // The viewport moved right by three pixels and narrowed to three: only (4.5, 3.5) is in it.
    PixelWindow moved = pixelsAsObject();
    moved.x = 3;
    moved.width = 3;
    moved.clip[0] = 2.0 / 3.0;
    moved.clip[12] = -3.0; // object x stays the window x
    EXPECT_EQ(f.picked(moved), (std::vector<std::uint32_t>{9, 10, 11}));
}

} // namespace
} // namespace kelvora
