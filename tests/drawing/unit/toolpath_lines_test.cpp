#include "drawing/toolpath/toolpath_lines.h"

#include "toolpath/core/tc_movement_base_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

using toolpath::TCMovementBaseData;

constexpr float kTol = 1e-4f;

enum Kind { Cut, Rapid, Reduced };

TCMovementBaseData move(double x, double y, double z, Kind kind = Cut)
{
    TCMovementBaseData m(x, y, z);
    if (kind == Rapid)
        m.setRapid();
    if (kind == Reduced)
        m.setFeedFactor(0.5);
    return m;
}

std::array<float, 3> vertex(const ToolpathLines& lines, std::uint32_t i)
{
    return {lines.vertices[3 * i], lines.vertices[3 * i + 1], lines.vertices[3 * i + 2]};
}

void expectVertex(const ToolpathLines& lines, std::uint32_t i, std::array<float, 3> expected)
{
    const auto v = vertex(lines, i);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v[c], expected[c], kTol) << "vertex " << i << " coordinate " << c;
}

TEST(ToolpathLines, OneStripPerRunOfOneLookJoinedAtTheChange)
{
    const std::vector<TCMovementBaseData> path = {
        move(0, 0, 0), move(10, 0, 0), move(10, 0, 5, Rapid), move(10, 5, 5, Rapid),
        move(10, 5, 0, Reduced), move(0, 5, 0),
    };
    ToolpathLineSettings s;
    s.offset[0] = 5;
    s.offset[1] = 2.5;
    s.offset[2] = -1;
    ToolpathLines lines;
    buildToolpathLines(path, s, lines);

    struct Expected {
        std::uint32_t first, count;
        std::uint8_t style;
    };
    const Expected strips[] = {{0, 2, 0}, {2, 3, StripRapid}, {5, 2, StripReduced}, {7, 2, 0}};
    ASSERT_EQ(lines.strips.size(), std::size(strips));
    for (std::size_t k = 0; k < std::size(strips); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines.strips[k].firstVertex, strips[k].first);
        EXPECT_EQ(lines.strips[k].vertexCount, strips[k].count);
        EXPECT_EQ(lines.strips[k].style, strips[k].style);
    }
    // Offset subtracted and lifted by 0.001: (10, 0, 5) -> (5, -2.5, 6.001).
    expectVertex(lines, 3, {5.0f, -2.5f, 6.001f});
    expectVertex(lines, 2, vertex(lines, 1)) ;
    EXPECT_EQ(std::vector<std::uint32_t>(lines.movementVertexEnd.begin(), lines.movementVertexEnd.end()),
              (std::vector<std::uint32_t>{1, 2, 4, 5, 7, 9}));
    EXPECT_EQ(lines.end[0], vertex(lines, 8)[0]);
}

TEST(ToolpathLines, HiddenRapidsLeaveAGapButTheLastMovementIsDrawn)
{
    const std::vector<TCMovementBaseData> path = {
        move(0, 0, 0), move(10, 0, 0), move(10, 0, 5, Rapid), move(20, 0, 5, Rapid),
        move(20, 0, 0), move(30, 0, 0), move(30, 0, 5, Rapid),
    };
    ToolpathLineSettings s;
    s.showRapid = false;
    ToolpathLines lines;
    buildToolpathLines(path, s, lines);
    ASSERT_EQ(lines.strips.size(), 3u);
    EXPECT_EQ(lines.strips[0].vertexCount, 2u);
    // The feed after the hidden rapids starts where they ended, at (20, 0, 5).
    expectVertex(lines, lines.strips[1].firstVertex, {20, 0, 5.001f});
    EXPECT_EQ(lines.strips[1].vertexCount, 3u);
    EXPECT_EQ(lines.strips[2].style, StripRapid) << "the last movement, rapid, is drawn";
    EXPECT_EQ(lines.strips[2].vertexCount, 2u);
}

TEST(ToolpathLines, LayerFilterAndLimitCountOnlyTheMovementsDrawn)
{
    std::vector<TCMovementBaseData> path;
    for (int k = 0; k < 6; ++k) {
        path.push_back(move(k, 0, 0));
        path.back().setExtraValue(true, std::uint16_t(k % 2 + 1));
    }
    ToolpathLineSettings s;
    s.layerFilter = 2;
    ToolpathLines lines;
    buildToolpathLines(path, s, lines);
    EXPECT_EQ(lines.movementVertexEnd.size(), 3u);
    expectVertex(lines, 0, {1, 0, 0.001f});

    s.layerFilter = -1;
    s.limit = 4;
    buildToolpathLines(path, s, lines);
    EXPECT_EQ(lines.movementVertexEnd.size(), 4u);
    EXPECT_EQ(lines.vertexCount(), 4u);
}

TEST(ToolpathLines, RotaryMovesWrapRoundTheAxis)
{
    ToolpathLineSettings s;
    s.rotary = ToolpathRotary::ByAngle;
    ToolpathLines lines;
    // A quarter turn at radius 10: 16 steps, from the top (z = 10) to the side (y = 10).
    buildToolpathLines(std::vector<TCMovementBaseData>{move(0, 0, 10), move(4, 90, 10)}, s, lines);
    ASSERT_EQ(lines.vertexCount(), 17u);
    expectVertex(lines, 0, {0, 0, 10});
    expectVertex(lines, 16, {4, 10, 0});
    for (std::uint32_t i = 0; i < 17; ++i) {
        const auto v = vertex(lines, i);
        EXPECT_NEAR(std::hypot(v[1], v[2]), 10.0, kTol) << "every step on the cylinder";
    }

    // A full-rotation wrap from 0 to 360 is no turn and counts one wrap back.
    s.fullRotation = true;
    std::vector<TCMovementBaseData> wrap = {move(0, 0, 10), move(0, 360, 10)};
    wrap[1].setWrapAround();
    buildToolpathLines(wrap, s, lines);
    EXPECT_EQ(lines.vertexCount(), 2u);
    EXPECT_EQ(lines.wrapCount, -1);

    // 3D rotary by angle index: 5 degrees per index, index 0 to 2 over 10 degrees in 4 steps.
    ToolpathLineSettings r;
    r.rotary = ToolpathRotary::ByIndex;
    r.angleStepDeg = 5.0;
    r.stepsPerRev = 72;
    std::vector<TCMovementBaseData> indexed = {move(0, 0, 10), move(0, 10, 10)};
    indexed[1].setGridColumn(2);
    buildToolpathLines(indexed, r, lines);
    ASSERT_EQ(lines.vertexCount(), 5u);
    const double a = 10.0 * std::acos(-1.0) / 180.0;
    expectVertex(lines, 4, {0, float(10.001 * std::sin(a)), float(10.001 * std::cos(a))});
}

TEST(ToolpathLines, ArrowsFollowTheirSpacingAndKeepTheSideOnVerticalMoves)
{
    // A 9 mm move (longer than 5 arrow sizes), twenty 1 mm moves across, a 6 mm plunge.
    std::vector<TCMovementBaseData> path = {move(0, 0, 0), move(9, 0, 0)};
    for (int k = 1; k <= 20; ++k)
        path.push_back(move(9, k, 0));
    path.push_back(move(9, 20, -6));
    ToolpathLineSettings s;
    s.arrowSize = 1.0;
    ToolpathLines lines;
    buildToolpathLines(path, s, lines);

    // The first arrow leaves 2/3 of 9 behind it; the short moves add 1 each until the next
    // third would pass 25, which is on the twentieth.
    constexpr float z = 0.001f;
    struct Expected {
        std::uint32_t movement;
        std::array<float, 3> leg, tip, otherLeg;
    } arrows[] = {
        {1, {2, 1, z}, {3, 0, z}, {2, -1, z}},
        {21, {8, 18 + 1.0f / 3, z}, {9, 19 + 1.0f / 3, z}, {10, 18 + 1.0f / 3, z}},
        {22, {8, 20, -1 + z}, {9, 20, -2 + z}, {10, 20, -1 + z}}, // straight down: the last side again
    };
    ASSERT_EQ(lines.arrows.size(), std::size(arrows));
    for (std::size_t k = 0; k < std::size(arrows); ++k) {
        SCOPED_TRACE(k);
        const ToolpathArrow& a = lines.arrows[k];
        EXPECT_EQ(a.movement, arrows[k].movement);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(a.vertices[c], arrows[k].leg[c], kTol);
            EXPECT_NEAR(a.vertices[3 + c], arrows[k].tip[c], kTol);
            EXPECT_NEAR(a.vertices[6 + c], arrows[k].otherLeg[c], kTol);
        }
    }
    // An animation that has done 21 movements shows the first arrow only.
    EXPECT_EQ(lines.arrowCountBefore(21), 1u);
    EXPECT_EQ(lines.arrowCountBefore(22), 2u);
    EXPECT_EQ(lines.arrowCountBefore(23), 3u);

    s.arrowSize = 0.0;
    buildToolpathLines(path, s, lines);
    EXPECT_TRUE(lines.arrows.empty()) << "arrows off";
}

} // namespace
} // namespace kelvora
