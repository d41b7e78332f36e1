// The rest picture's levels of detail: each coarser level keeps every vertex of the lines within
// its deviation of the line drawn in its place, and a view takes the coarsest one a share of its
// pixel allows.
#include "drawing/toolpath/toolpath_rest_levels.h"

#include "line_picture_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvora {
namespace {

using test::distanceToSegment;
using test::domeRowStrips;
using test::picture;
using test::stripIndices;

// Rows of a finishing path over a dome of radius 80 at 0.2 mm, flat round it, with a rapid
// between rows, and a wavy row whose bends are sharp at some scale and gentle at another.
ToolpathLines finishingPath()
{
    std::vector<std::vector<std::array<float, 3>>> strips = domeRowStrips(9.0f, 20.0f);
    std::vector<std::array<float, 3>> wave;
    for (int k = 0; k <= 2000; ++k) {
        const float x = 0.05f * float(k);
        wave.push_back({x, 40.0f + 3.0f * std::sin(x / 2.0f) + 0.05f * std::sin(x * 7.0f), 10.0f});
    }
    strips.push_back(wave);
    return picture(strips);
}

TEST(ToolpathRestLevels, EveryLevelKeepsTheLinesWithinItsDeviation)
{
    const ToolpathLines lines = finishingPath();
    std::vector<ToolpathRestLevel> levels;
    buildToolpathRestLevels(lines, levels);
    ASSERT_GE(levels.size(), 3u) << "a finishing path has gentle curves at several scales";
    EXPECT_FLOAT_EQ(levels.front().deviation, kRestLineTolerance);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE(k);
        const ToolpathRestLevel& level = levels[k];
        ASSERT_EQ(level.picture.strips.size(), lines.strips.size());
        ASSERT_EQ(level.blocks.stripBlocks.size(), lines.strips.size() + 1) << "blocks of its own picture";
        if (k > 0) {
            EXPECT_GT(level.deviation, levels[k - 1].deviation);
            EXPECT_LE(level.picture.indexCount(), levels[k - 1].picture.indexCount() * 9 / 10);
        }
        double farthest = 0.0;
        for (std::size_t s = 0; s < lines.strips.size(); ++s) {
            const ToolpathStrip& from = lines.strips[s];
            const std::vector<std::uint32_t> kept = stripIndices(level.picture, s);
            EXPECT_EQ(level.picture.strips[s].style, from.style);
            ASSERT_GE(kept.size(), 2u);
            EXPECT_EQ(kept.front(), from.firstVertex);
            EXPECT_EQ(kept.back(), from.firstVertex + from.vertexCount - 1);
            for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
                ASSERT_LT(kept[i], kept[i + 1]);
                for (std::uint32_t v = kept[i] + 1; v < kept[i + 1]; ++v)
                    farthest =
                        std::max(farthest, distanceToSegment(&lines.vertices[v * 3], &lines.vertices[kept[i] * 3],
                                                             &lines.vertices[kept[i + 1] * 3]));
            }
        }
        EXPECT_LE(farthest, double(level.deviation) * 1.001);
    }
}

TEST(ToolpathRestLevels, LinesOfCornersOnlyKeepOneLevel)
{
    // A zigzag whose every vertex is a corner far above the coarsest tolerance: a coarser level
    // would hold the same vertices again.
    std::vector<std::array<float, 3>> zigzag;
    for (int k = 0; k <= 200; ++k)
        zigzag.push_back({float(k), k % 2 ? 2.0f : -2.0f, 0.0f});
    std::vector<ToolpathRestLevel> levels;
    buildToolpathRestLevels(picture({zigzag}), levels);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels.front().picture.indexCount(), zigzag.size());
}

TEST(ToolpathRestLevels, AViewTakesTheCoarsestLevelItsPixelAllows)
{
    std::vector<ToolpathRestLevel> levels;
    buildToolpathRestLevels(finishingPath(), levels);
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(restLevelFor({}, 1.0), 0u);
    EXPECT_EQ(restLevelFor(levels, 0.0), 0u);
    EXPECT_EQ(restLevelFor(levels, 1e6), levels.size() - 1);
    // A pixel four times a level's deviation is just wide enough for it, a hair less is not.
    for (std::size_t k = 1; k < levels.size(); ++k) {
        SCOPED_TRACE(k);
        const double pixel = double(levels[k].deviation) / kRestPixelShare;
        EXPECT_EQ(restLevelFor(levels, pixel * 1.0001), k);
        EXPECT_EQ(restLevelFor(levels, pixel * 0.9999), k - 1);
    }
}

} // namespace
} // namespace kelvora
