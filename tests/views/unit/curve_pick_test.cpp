#include "views/edit/curve_pick.h"

#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

Polyline pickCurveOf(std::vector<Point2D> points, bool closed)
{
    Polyline c;
    for (const Point2D& p : points)
        c.addPoint(p, 0.0);
    c.setClosed(closed);
    return c;
}

TEST(CurvePick, EachKindPicksItsOwnCurves)
{
    const Polyline square = pickCurveOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const Polyline open = pickCurveOf({{0, 0}, {10, 0}, {10, 10}}, false);
    const Polyline point = pickCurveOf({{3, 3}}, false);
    const Polyline tiny = pickCurveOf({{0, 0}, {0.00005, 0.00005}}, false);    // diagonal ~7e-5
    const Polyline shortLine = pickCurveOf({{0, 0}, {0.0001, 0.0001}}, false); // diagonal ~1.4e-4
    struct Case {
        const char* name;
        CurveRule rule;
        const Polyline& curve;
        int drillKind;
        bool passes;
    };
    const Case cases[] = {
        {"pocket closed", CurveRule::ClosedOnly, square, 0, true},
        {"pocket open", CurveRule::ClosedOnly, open, 0, false},
        {"profile open", CurveRule::Profiling, open, 0, true},
        {"profile closed", CurveRule::Profiling, square, 0, true},
        {"profile single point", CurveRule::Profiling, point, 0, false},
        {"profile below 1e-4", CurveRule::Profiling, tiny, 0, false},
        {"profile above 1e-4", CurveRule::Profiling, shortLine, 0, true},
        {"drill classed point", CurveRule::DrillHolesOnly, point, 1, true},
        {"drill half arc", CurveRule::DrillHolesOnly, open, 2, true},
        {"drill unclassed circle", CurveRule::DrillHolesOnly, square, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.passes, passesCurveRule(c.rule, c.curve, c.drillKind));
    }
}

// Three curves side by side in part coordinates: two squares and an open path, like the
// scenario's drawing; curve 1 cannot be picked (hidden or not selectable per case).
class CurvePickRects : public testing::Test {
protected:
    void SetUp() override
    {
        curves.resize(3);
        const Point2D squares[2][4] = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}};
        for (int i = 0; i < 2; ++i) {
            curves[i].points.assign(std::begin(squares[i]), std::end(squares[i]));
            curves[i].closed = true;
            curves[i].selectable = true;
        }
        curves[2].points = {{0, 20}, {30, 20}, {30, 15}};
        curves[2].selectable = true;
        for (std::size_t i = 0; i < curves.size(); ++i)
            curves[i].source = &sources[i];
    }
    std::vector<PickCurve> curves;
    Polyline sources[3];
};

TEST_F(CurvePickRects, AClickTakesTheFirstPickableCurveWithinTheTolerance)
{
    EXPECT_EQ(0, pickCurveAt(curves, {10.4, 5}, 0.5)); // beside the right edge
    EXPECT_EQ(-1, pickCurveAt(curves, {5, 5}, 0.5));   // inside a square is no hit
    EXPECT_EQ(-1, pickCurveAt(curves, {10.6, 5}, 0.5));
    EXPECT_EQ(0, pickCurveAt(curves, {0, 0}, 0.0)); // on a corner, no tolerance
    EXPECT_EQ(2, pickCurveAt(curves, {15, 20.3}, 0.5));
    // The closing edge of a closed curve counts; an open one has none.
    EXPECT_EQ(1, pickCurveAt(curves, {20, 5}, 0.1));
    EXPECT_EQ(-1, pickCurveAt(curves, {15, 17.5}, 0.1)); // between the open path's ends
    curves[0].shown = false;
    EXPECT_EQ(-1, pickCurveAt(curves, {10.4, 5}, 0.5));
    curves[0].shown = true;
    curves[0].selectable = false;
    EXPECT_EQ(-1, pickCurveAt(curves, {10.4, 5}, 0.5));
}

TEST_F(CurvePickRects, TheDragDirectionDecidesBetweenInsideAndTouching)
{
    const Rect2D overBoth{5, 5, 25, 12}; // crosses both squares, holds neither
    const Rect2D aroundFirst{-1, -1, 11, 11};
    const Rect2D aroundAll{-1, -1, 31, 21};
    const Rect2D empty{12, 1, 18, 9}; // between the squares
    EXPECT_EQ((std::vector<int>{}), curvesInRect(curves, overBoth, RectPick::Inside));
    EXPECT_EQ((std::vector<int>{0, 1}), curvesInRect(curves, overBoth, RectPick::Touching));
    EXPECT_EQ((std::vector<int>{0}), curvesInRect(curves, aroundFirst, RectPick::Inside));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), curvesInRect(curves, aroundAll, RectPick::Inside));
    EXPECT_EQ((std::vector<int>{}), curvesInRect(curves, empty, RectPick::Touching));
    // A rectangle wholly inside a square touches no edge of it.
    EXPECT_EQ((std::vector<int>{}), curvesInRect(curves, Rect2D{2, 2, 8, 8}, RectPick::Touching));
    curves[1].shown = false;
    EXPECT_EQ((std::vector<int>{0}), curvesInRect(curves, overBoth, RectPick::Touching));
}

TEST_F(CurvePickRects, ModifiersReplaceAddOrRemoveAndKeepTheOrderOfPicking)
{
    std::vector<Polyline*> selection;
    EXPECT_TRUE(applyPick(selection, curves, {2}, PickMode::Replace));
    EXPECT_TRUE(applyPick(selection, curves, {0, 2}, PickMode::Add)); // 2 is not doubled
    EXPECT_EQ((std::vector<Polyline*>{&sources[2], &sources[0]}), selection);
    EXPECT_FALSE(applyPick(selection, curves, {1}, PickMode::Remove)); // not selected: no change
    EXPECT_TRUE(applyPick(selection, curves, {2}, PickMode::Remove));
    EXPECT_EQ((std::vector<Polyline*>{&sources[0]}), selection);
    EXPECT_TRUE(applyPick(selection, curves, {1}, PickMode::Replace));
    EXPECT_EQ((std::vector<Polyline*>{&sources[1]}), selection);
    // A click beside every curve with no modifier clears the selection.
    EXPECT_TRUE(applyPick(selection, curves, {}, PickMode::Replace));
    EXPECT_TRUE(selection.empty());
}

} // namespace
} // namespace kelvora
