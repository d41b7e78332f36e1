// The parts of a toolpath's rest picture sent to the driver: every line that can reach the
// view stays, in the strip it belongs to, and what is left out lies wholly beyond one side.
#include "drawing/toolpath/toolpath_line_culling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using Vertex = std::array<float, 3>;

// Column-major clip matrix of an orthographic view of the box |x| <= half[0], |y| <= half[1],
// |z| <= half[2] around centre.
std::array<double, 16> orthographic(const std::array<double, 3>& centre, const std::array<double, 3>& half)
{
    std::array<double, 16> m{};
    for (int k = 0; k < 3; ++k) {
        m[std::size_t(5 * k)] = 1.0 / half[std::size_t(k)];
        m[std::size_t(12 + k)] = -centre[std::size_t(k)] / half[std::size_t(k)];
    }
    m[15] = 1.0;
    return m;
}

// A camera at (0, 0, eyeZ) looking down -z with a 90 degree field: clip w is eyeZ - z, points
// behind it have w < 0.
std::array<double, 16> perspective(double nearPlane, double farPlane, double eyeZ)
{
    std::array<double, 16> m{};
    m[0] = 1.0;
    m[5] = 1.0;
    m[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m[11] = -1.0;
    m[14] = -2.0 * farPlane * nearPlane / (farPlane - nearPlane) - m[10] * eyeZ;
    m[15] = eyeZ;
    return m;
}

std::array<double, 4> toClip(const std::array<double, 16>& m, const float* v)
{
    std::array<double, 4> c{};
    for (int r = 0; r < 4; ++r)
        c[std::size_t(r)] = m[std::size_t(r)] * v[0] + m[std::size_t(4 + r)] * v[1] + m[std::size_t(8 + r)] * v[2]
                            + m[std::size_t(12 + r)];
    return c;
}

// Whether some point of the segment a-b lies in the clip volume -w <= x, y, z <= w: the
// segment's parameter range is cut by each of the six sides in turn.
bool segmentReachesView(const std::array<double, 16>& m, const float* a, const float* b)
{
    const std::array<double, 4> p = toClip(m, a);
    const std::array<double, 4> q = toClip(m, b);
    double lo = 0.0;
    double hi = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {1.0, -1.0}) {
            // inside where w - side * c >= 0, linear along the segment
            const double f0 = p[3] - side * p[std::size_t(axis)];
            const double f1 = q[3] - side * q[std::size_t(axis)];
            if (f0 < 0.0 && f1 < 0.0)
                return false;
            if (f0 < 0.0)
                lo = std::max(lo, f0 / (f0 - f1));
            else if (f1 < 0.0)
                hi = std::min(hi, f0 / (f0 - f1));
        }
    }
    return lo <= hi;
}

struct Fixture {
    ToolpathLines lines;
    ToolpathLineIndices picture;

    // A strip of the vertices, its indices running through them in order.
    void addStrip(const std::vector<Vertex>& vertices, std::uint8_t style = 0)
    {
        ToolpathStrip strip;
        strip.firstVertex = picture.indexCount();
        strip.vertexCount = std::uint32_t(vertices.size());
        strip.style = style;
        for (const Vertex& v : vertices) {
            picture.indices.push_back(lines.vertexCount());
            lines.vertices.insert(lines.vertices.end(), v.begin(), v.end());
        }
        picture.strips.push_back(strip);
    }
};

std::vector<Vertex> row(float x0, float dx, int lines, float y = 0.0f, float z = 0.0f)
{
    std::vector<Vertex> v;
    for (int i = 0; i <= lines; ++i)
        v.push_back({x0 + dx * float(i), y, z});
    return v;
}

TEST(ToolpathLineCulling, AStripLeavingTheViewIsCutToTheBlocksThatReachIt)
{
    // x from -3 to 3 in 0.1 steps, blocks of 4 lines: the view |x| <= 1.02 reaches the blocks
    // over [-1.4, -1.0] to [1.0, 1.4], vertices 16 to 44.
    Fixture f;
    f.addStrip(row(-3.0f, 0.1f, 60));
    ToolpathBlocks blocks;
    buildToolpathBlocks(f.lines, f.picture, 4, blocks);
    ASSERT_EQ(blocks.blocks.size(), 15u);
    std::vector<ToolpathStrip> runs;
    visibleToolpathRuns(f.picture, blocks, orthographic({0, 0, 0}, {1.02, 1, 1}).data(), StripRapid, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].firstVertex, 16u);
    EXPECT_EQ(runs[0].vertexCount, 29u);

    // The same strip wholly in view, and wholly beside it.
    visibleToolpathRuns(f.picture, blocks, orthographic({0, 0, 0}, {3.5, 1, 1}).data(), StripRapid, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].firstVertex, 0u);
    EXPECT_EQ(runs[0].vertexCount, 61u) << "a strip in view is drawn as it is";
    visibleToolpathRuns(f.picture, blocks, orthographic({0, 5, 0}, {3.5, 1, 1}).data(), StripRapid, runs);
    EXPECT_TRUE(runs.empty());
}

TEST(ToolpathLineCulling, EveryLineThatCanReachTheViewIsDrawnInItsStrip)
{
    struct Case {
        const char* name;
        std::array<double, 16> clip;
    };
    const std::vector<Case> cases = {
        {"a corner of the rows", orthographic({-1.7, 0.9, 0}, {0.35, 0.3, 5})},
        {"a thin slab in depth", orthographic({0, 0, 0.1}, {10, 10, 0.02})},
        {"in perspective, some rows behind the camera", perspective(0.05, 100.0, 0.2)},
        {"nowhere near", orthographic({40, 40, 40}, {1, 1, 1})},
    };
    // Rows across the origin at heights and depths that put them in and out of the views, a
    // rapid between each two (kept whole), and a strip that leaves the view and comes back.
    Fixture f;
    for (int r = 0; r < 6; ++r) {
        f.addStrip(row(-3.0f, 0.05f, 120, 0.3f * float(r) - 0.5f, 0.5f - 0.2f * float(r)));
        f.addStrip({{3.0f, 0.3f * float(r) - 0.5f, 0.5f - 0.2f * float(r)}, {-3.0f, 0.3f * float(r) - 0.2f, 0.0f}},
                   StripRapid);
    }
    std::vector<Vertex> zigzag;
    for (int i = 0; i <= 200; ++i)
        zigzag.push_back({-3.0f + 0.03f * float(i), 2.0f * std::sin(0.1f * float(i)), -0.5f});
    f.addStrip(zigzag);
    ToolpathBlocks blocks;
    buildToolpathBlocks(f.lines, f.picture, 8, blocks);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ToolpathStrip> runs;
        visibleToolpathRuns(f.picture, blocks, c.clip.data(), StripRapid, runs);
        std::size_t run = 0;
        int reaching = 0;
        int leftOut = 0;
        for (const ToolpathStrip& strip : f.picture.strips) {
            // The strip's runs: in order, inside it, of its look, apart from each other.
            std::vector<bool> drawn(strip.vertexCount, false); // line i starts at entry i
            std::uint32_t lastEnd = 0;
            bool first = true;
            for (; run < runs.size() && runs[run].firstVertex < strip.firstVertex + strip.vertexCount; ++run) {
                const ToolpathStrip& r = runs[run];
                ASSERT_GE(r.firstVertex, strip.firstVertex);
                ASSERT_LE(r.firstVertex + r.vertexCount, strip.firstVertex + strip.vertexCount);
                ASSERT_GE(r.vertexCount, 2u);
                EXPECT_EQ(r.style, strip.style);
                if (!first) {
                    EXPECT_GT(r.firstVertex, lastEnd - 1) << "neighbouring runs are joined";
                }
                first = false;
                lastEnd = r.firstVertex + r.vertexCount;
                for (std::uint32_t i = r.firstVertex; i + 1 < lastEnd; ++i)
                    drawn[i - strip.firstVertex] = true;
            }
            for (std::uint32_t i = 0; i + 1 < strip.vertexCount; ++i) {
                const float* a = &f.lines.vertices[std::size_t(f.picture.indices[strip.firstVertex + i]) * 3];
                const float* b = &f.lines.vertices[std::size_t(f.picture.indices[strip.firstVertex + i + 1]) * 3];
                const bool reaches = segmentReachesView(c.clip, a, b);
                reaching += reaches ? 1 : 0;
                leftOut += drawn[i] ? 0 : 1;
                if (reaches || (strip.style & StripRapid)) {
                    EXPECT_TRUE(drawn[i]) << "line " << i << " of the strip at " << strip.firstVertex;
                }
            }
        }
        EXPECT_EQ(run, runs.size()) << "no run outside the strips";
        if (std::string(c.name) != "nowhere near") {
            EXPECT_GT(reaching, 10);
        }
        if (std::string(c.name) != "a thin slab in depth") {
            EXPECT_GT(leftOut, 100) << "what lies beside the view is left out";
        }
    }
}

TEST(ToolpathLineCulling, BlocksOfAnotherPictureLeaveEveryStripDrawn)
{
    Fixture f;
    f.addStrip(row(-3.0f, 0.1f, 60));
    f.addStrip(row(-3.0f, 0.1f, 60, 1.0f));
    ToolpathBlocks stale;
    Fixture other;
    other.addStrip(row(-3.0f, 0.1f, 60));
    buildToolpathBlocks(other.lines, other.picture, 4, stale);
    std::vector<ToolpathStrip> runs;
    visibleToolpathRuns(f.picture, stale, orthographic({40, 40, 40}, {1, 1, 1}).data(), StripRapid, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].firstVertex, f.picture.strips[1].firstVertex);
    EXPECT_EQ(runs[1].vertexCount, f.picture.strips[1].vertexCount);
}

} // namespace
} // namespace kelvora
