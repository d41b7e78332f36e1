#include "drawing/toolpath/toolpath_lines.h"

#include "grid/tilt_transform.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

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

std::array<float, 3> lineVertex(const ToolpathLines& lines, std::uint32_t i)
{
    return {lines.vertices[3 * i], lines.vertices[3 * i + 1], lines.vertices[3 * i + 2]};
}

void expectVertex(const ToolpathLines& lines, std::uint32_t i, std::array<float, 3> expected)
{
    const auto v = lineVertex(lines, i);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v[c], expected[c], kTol) << "vertex " << i << " coordinate " << c;
}

TEST(ToolpathLines, OneStripPerRunOfOneLookJoinedAtTheChange)
{
    const std::vector<TCMovementBaseData> path = {
        move(0, 0, 0),         move(10, 0, 0),          move(10, 0, 5, Rapid),
        move(10, 5, 5, Rapid), move(10, 5, 0, Reduced), move(0, 5, 0),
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
    expectVertex(lines, 2, lineVertex(lines, 1));
    EXPECT_EQ(std::vector<std::uint32_t>(lines.movementVertexEnd.begin(), lines.movementVertexEnd.end()),
              (std::vector<std::uint32_t>{1, 2, 4, 5, 7, 9}));
    EXPECT_EQ(lines.end[0], lineVertex(lines, 8)[0]);
}

TEST(ToolpathLines, HiddenRapidsLeaveAGapButTheLastMovementIsDrawn)
{
    const std::vector<TCMovementBaseData> path = {
        move(0, 0, 0),  move(10, 0, 0), move(10, 0, 5, Rapid), move(20, 0, 5, Rapid),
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
        const auto v = lineVertex(lines, i);
        EXPECT_NEAR(std::hypot(v[1], v[2]), 10.0, kTol) << "every step on the cylinder";
    }

    // A full-rotation wrap from 0 to 360 is no turn and counts one wrap back.
    s.fullRotation = true;
    std::vector<TCMovementBaseData> wrap = {move(0, 0, 10), move(0, 360, 10)};
    wrap[1].setWrapAround();
    buildToolpathLines(wrap, s, lines);
    EXPECT_EQ(lines.vertexCount(), 2u);
    EXPECT_EQ(lines.wrapCount, -1);
    EXPECT_EQ(lines.wrapCountBefore(1), 0) << "not before the wrap is reached";
    EXPECT_EQ(lines.wrapCountBefore(2), -1);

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

TEST(ToolpathLines, IndexedRotaryToolpathsStartAtTheAreasFirstAngle)
{
    // 5 degrees an index from the area's first angle, 30 degrees: index 0 is 30 degrees and
    // index 2 is 40, which the movements carry as their Y too. The steps between run 30 to 40.
    ToolpathLineSettings s;
    s.rotary = ToolpathRotary::ByIndex;
    s.angleStepDeg = 5.0;
    s.stepsPerRev = 72;
    s.angleOffsetDeg = 30.0;
    std::vector<TCMovementBaseData> path = {move(0, 30, 10), move(0, 40, 10)};
    path[1].setGridColumn(2);
    ToolpathLines lines;
    buildToolpathLines(path, s, lines);
    ASSERT_EQ(lines.vertexCount(), 5u);
    for (std::uint32_t k = 0; k < 5; ++k) {
        const double a = (30.0 + 2.5 * k) * std::numbers::pi / 180.0;
        expectVertex(lines, k, {0, float(10.001 * std::sin(a)), float(10.001 * std::cos(a))});
    }
}

TEST(ToolpathLines, TiltedRotaryToolpathsTurnAboutTheTiltedAxis)
{
    // One point at x 4, radius 10, at every 45 degrees of the part's turn: the displayed points
    // lie on a circle whose plane stands square to the axis, which is X tilted in XZ.
    ToolTiltSettings settings;
    settings.blockMinX = 2.0;       // the pivot's X
    settings.fifthToFourthAxis = 3; // the pivot's Z is -3
    for (const double tiltDeg : {0.0, 20.0, -35.0}) {
        SCOPED_TRACE(tiltDeg);
        ToolTiltTransform tilt(&settings);
        tilt.setAngle(tiltDeg);
        ToolpathLineSettings s;
        s.rotary = ToolpathRotary::ByIndex;
        s.angleStepDeg = 45.0;
        s.stepsPerRev = 8;
        s.tilt = &tilt;
        std::vector<std::array<double, 3>> points;
        for (int k = 0; k < 8; ++k) {
            TCMovementBaseData m = move(4, 45.0 * k, 10);
            m.setGridColumn(k);
            double p[3];
            movementToDisplay(m, s, p);
            points.push_back({p[0], p[1], p[2]});
        }
        std::array<double, 3> c{0, 0, 0};
        for (const auto& p : points)
            for (int i = 0; i < 3; ++i)
                c[std::size_t(i)] += p[std::size_t(i)] / 8.0;
        const double t = tiltDeg * std::numbers::pi / 180.0;
        const std::array<std::array<double, 3>, 2> axes{
            {{std::cos(t), 0, std::sin(t)}, {std::cos(t), 0, -std::sin(t)}}};
        double worst[2] = {0, 0};
        double radius = -1;
        for (const auto& p : points) {
            const std::array<double, 3> d{p[0] - c[0], p[1] - c[1], p[2] - c[2]};
            for (int a = 0; a < 2; ++a)
                worst[a] =
                    std::max(worst[a], std::abs(d[0] * axes[std::size_t(a)][0] + d[2] * axes[std::size_t(a)][2]));
            const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (radius < 0)
                radius = r;
            EXPECT_NEAR(r, radius, 1e-6) << "all on one circle";
        }
        EXPECT_LT(std::min(worst[0], worst[1]), 1e-6) << "the circle stands square to the tilted axis";
        if (tiltDeg != 0.0) {
            EXPECT_GT(std::max(worst[0], worst[1]), 0.1) << "and not to the other tilt";
        }
        // Angle 0 is where the tilt goes and comes back: the point as it is.
        EXPECT_NEAR(points[0][0], 4, 1e-9);
        EXPECT_NEAR(points[0][2], 10.001, 1e-9);
    }
}

TEST(ToolpathLines, RotaryArrowsLieOnThePartAndPointAlongTheTurn)
{
    // A quarter turn at radius 40 (63 mm in steps of 1 or 2 mm), then a long move along the axis
    // on the side, with arrows of size 1: spaced about 25 mm on the turn, and one on the long move.
    struct Case {
        const char* name;
        ToolpathRotary rotary;
    };
    for (const Case& c : {Case{"by angle", ToolpathRotary::ByAngle}, Case{"by index", ToolpathRotary::ByIndex}}) {
        SCOPED_TRACE(c.name);
        ToolpathLineSettings s;
        s.rotary = c.rotary;
        s.angleStepDeg = 90.0;
        s.stepsPerRev = 4;
        s.arrowSize = 1.0;
        const double r = c.rotary == ToolpathRotary::ByIndex ? 40.001 : 40.0;
        std::vector<TCMovementBaseData> path = {move(0, 0, 40), move(0, 90, 40), move(20, 90, 40)};
        path[1].setGridColumn(1);
        path[2].setGridColumn(1);
        ToolpathLines lines;
        buildToolpathLines(path, s, lines);
        ASSERT_EQ(lines.arrows.size(), 3u);
        EXPECT_EQ(lines.arrows.back().movement, 2u) << "the move along the axis has its own arrow";
        for (const ToolpathArrow& a : lines.arrows) {
            const float* leg = a.vertices;
            const float* tip = a.vertices + 3;
            const float* other = a.vertices + 6;
            // The tip lies on the line, within the chord's sag of the part's surface.
            EXPECT_NEAR(std::hypot(tip[1], tip[2]), r, 0.02);
            // The legs open across the surface: their middle lies behind the tip along the
            // movement, and the legs' spread is square to the surface's normal at the tip.
            const double n[3] = {0, tip[1] / r, tip[2] / r};
            const double spread[3] = {leg[0] - other[0], leg[1] - other[1], leg[2] - other[2]};
            EXPECT_NEAR(spread[0] * n[0] + spread[1] * n[1] + spread[2] * n[2], 0.0, 1e-4);
            EXPECT_NEAR(std::sqrt(spread[0] * spread[0] + spread[1] * spread[1] + spread[2] * spread[2]), 2.0, 1e-4);
        }
        const ToolpathArrow& along = lines.arrows.back();
        EXPECT_NEAR(along.vertices[4] - along.vertices[1], 0.0, 1e-4) << "along X the legs sit behind the tip in X";
        EXPECT_NEAR(along.vertices[3] - (along.vertices[0] + along.vertices[6]) / 2, 1.0, 1e-4);
    }
}

TEST(ToolpathLines, LaserOnABitmapShadesOnlyItsBurningMovesAcrossTheWork)
{
    // Every laser movement is its own strip. A strip burns when it is a cutting movement that
    // moves in X or Y, and then carries the movement's intensity.
    struct Step {
        const char* name;
        TCMovementBaseData m;
        bool burns;
        std::uint8_t fraction;
    };
    auto withFraction = [](TCMovementBaseData m, double f) {
        m.setFraction(f);
        return m;
    };
    auto freeMove = [](TCMovementBaseData m) {
        m.setNoCut();
        return m;
    };
    const Step steps[] = {
        {"start", withFraction(move(0, 0, 0), 0.2), false, 0},
        {"across, a fifth", withFraction(move(5, 0, 0), 0.2), true, 51},
        {"along Y, full", withFraction(move(5, 3, 0), 1.0), true, 255},
        {"down only", withFraction(move(5, 3, -1), 0.6), false, 0},
        {"rapid across", move(0, 0, 5, Rapid), false, 0},
        {"laser off across", freeMove(move(2, 0, 5)), false, 0},
        {"reduced across", withFraction(move(3, 0, 5, Reduced), 0.0), true, 0},
    };
    std::vector<TCMovementBaseData> path;
    for (const Step& st : steps)
        path.push_back(st.m);
    for (const bool shading : {true, false}) {
        SCOPED_TRACE(shading);
        ToolpathLineSettings s;
        s.laser = true;
        s.laserShading = shading;
        ToolpathLines lines;
        buildToolpathLines(path, s, lines);
        ASSERT_EQ(lines.strips.size(), std::size(steps));
        for (std::size_t k = 1; k < std::size(steps); ++k) {
            SCOPED_TRACE(steps[k].name);
            const ToolpathStrip& strip = lines.strips[k];
            EXPECT_EQ(bool(strip.style & StripLaserBurn), shading && steps[k].burns);
            if (shading && steps[k].burns) {
                EXPECT_EQ(strip.fraction, steps[k].fraction);
            }
        }
    }

    // On a full turn a wrap-around movement from Y 0 to 360 stands still.
    ToolpathLineSettings s;
    s.laser = true;
    s.laserShading = true;
    s.rotary = ToolpathRotary::ByAngle;
    s.fullRotation = true;
    std::vector<TCMovementBaseData> turn = {move(1, 0, 10), move(1, 360, 10), move(1, 90, 10)};
    turn[1].setWrapAround();
    ToolpathLines lines;
    buildToolpathLines(turn, s, lines);
    ASSERT_EQ(lines.strips.size(), 3u);
    EXPECT_FALSE(lines.strips[1].style & StripLaserBurn);
    EXPECT_TRUE(lines.strips[2].style & StripLaserBurn);
}

// Where the animated tool stands part way through a movement: on the straight line between the
// movement's own ends, also when the movement starts a strip of its own look or follows rapids
// that are not drawn; a hidden rapid has no line, the tool waits where the last drawn one ended.
TEST(ToolpathLines, TheToolPartWayThroughAMovementLiesOnItsOwnLine)
{
    const std::vector<TCMovementBaseData> path = {
        move(0, 0, 0),         move(10, 0, 0),          move(10, 0, 5, Rapid),
        move(20, 0, 5, Rapid), move(20, 0, 0, Reduced), move(30, 10, 0),
    };
    struct Case {
        bool showRapid;
        std::uint64_t done; // movements done; the next one is under way
        double fraction;
        std::array<float, 3> at;
    };
    const Case cases[] = {
        {true, 1, 0.5, {5, 0, 0.001f}},    // a cut in its strip
        {true, 2, 0.4, {10, 0, 2.001f}},   // a rapid that starts a new strip
        {true, 4, 0.25, {20, 0, 3.751f}},  // a reduced plunge after the rapids
        {true, 5, 0.5, {25, 5, 0.001f}},   // a cut after the plunge
        {false, 2, 0.4, {10, 0, 0.001f}},  // a hidden rapid: the tool waits
        {false, 4, 0.25, {20, 0, 3.751f}}, // the plunge after hidden rapids starts where they ended
        {true, 6, 0.5, {30, 10, 0.001f}},  // past the last movement: its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show rapid " << c.showRapid << ", done " << c.done << ", at "
                                        << c.fraction);
        ToolpathLineSettings s;
        s.showRapid = c.showRapid;
        ToolpathLines lines;
        buildToolpathLines(path, s, lines);
        const ToolpathLines::PartialMovement part = lines.partialMovement(c.done, c.fraction);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(part.at[k], c.at[std::size_t(k)], kTol) << "coordinate " << k;
    }
}

} // namespace
} // namespace kelvora
