#include "vector/integer_paths.h"

#include "foundation/math/rect2d.h"
#include "vector/curve_list.h"
#include "vector/polyline.h"

#include "curve_builders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
using clip::Path64;
using clip::Paths64;
using clip::Point64;

namespace {

using test::makeCurve;

Path64 xy(std::initializer_list<std::pair<std::int64_t, std::int64_t>> pts)
{
    Path64 p;
    for (const auto& [x, y] : pts)
        p.push_back({x, y, 0});
    return p;
}

std::vector<std::pair<std::int64_t, std::int64_t>> positions(const Path64& p)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const Point64& q : p)
        out.emplace_back(q.x, q.y);
    return out;
}

} // namespace

TEST(IntegerPaths, ConvertsCurvesByTruncationAndDropsNearPoints)
{
    const Polyline square = makeCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
    EXPECT_EQ(positions(polylineToPath(square)), (std::vector<std::pair<std::int64_t, std::int64_t>>{
                                                     {0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}));

    struct Case {
        const char* name;
        Polyline curve;
        std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    };
    const Case cases[] = {
        {"truncation not rounding", makeCurve({{0.00019, 0, 0}, {-0.00019, 1, 0}}, false), {{1, 0}, {-1, 10000}}},
        {"points 0.00005 apart", makeCurve({{0, 0, 0}, {0.00005, 0.00005, 0}, {1, 0, 0}}, false), {{0, 0}, {10000, 0}}},
        {"outside 32 bits", makeCurve({{300000, 0, 0}}, false), {{-2147483648LL, 0}}},
        {"largest y", makeCurve({{0, DBL_MAX, 0}, {0, -DBL_MAX, 0}}, false), {{0, INT64_MAX}, {0, INT64_MIN}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(positions(polylineToPath(c.curve)), c.expected);
    }
    // z is scaled like x and y.
    EXPECT_EQ(polylineToPath(makeCurve({{0, 0, 2.5}}, false))[0].z, 25000);
}

TEST(IntegerPaths, ConvertsPathsBackRoundedToThreeDecimals)
{
    struct Case {
        std::int64_t x;
        double expected;
    };
    const Case cases[] = {{12345, 1.235}, {-12345, -1.234}, {5, 0.001}, {4, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Polyline curve;
        appendPathToPolyline(Path64{{c.x, 0, 0}}, curve, false);
        ASSERT_EQ(curve.count(), 1);
        EXPECT_DOUBLE_EQ(curve.getPoint(0)->x, c.expected);
    }
    // Repeated positions and points equal after rounding are written once; reverse turns them.
    Polyline curve;
    appendPathToPolyline(xy({{0, 0}, {0, 0}, {1, 1}, {10000, 0}}), curve, true);
    ASSERT_EQ(curve.count(), 2);
    EXPECT_DOUBLE_EQ(curve.getPoint(0)->x, 1.0);
    EXPECT_DOUBLE_EQ(curve.bounds().maxX, 1.0);
}

TEST(IntegerPaths, ListConversionsSkipDegeneratePaths)
{
    CurveList open;
    openPathsToPolylines(Paths64{xy({{0, 0}, {5, 5}, {0, 0}}), xy({{10000, 0}}), {}}, open, false, false);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->count(), 1);

    CurveList closed;
    pathsToClosedPolylines(Paths64{xy({{0, 0}, {10000, 0}, {10000, 10000}, {0, 0}}), xy({{0, 0}})}, closed, false);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed[0]->isClosed());
    EXPECT_EQ(closed[0]->count(), 3);

    CurveList onlyClosed;
    closedPathsToClosedPolylines(
        Paths64{xy({{0, 0}, {10000, 0}, {0, 10000}}), xy({{0, 0}, {10000, 0}, {0, 10000}, {0, 0}})}, onlyClosed, true);
    ASSERT_EQ(onlyClosed.size(), 1);
    EXPECT_FALSE(onlyClosed[0]->isCounterClockwise());

    CurveList curves;
    addCurveCopy(curves, makeCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true));
    addCurveCopy(curves, makeCurve({{0, 0, 0}, {1, 0, 0}}, false));
    Paths64 paths;
    EXPECT_TRUE(polylinesToPaths(curves, paths, true, false));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].size(), 4u);
    EXPECT_FALSE(polylinesToPaths(CurveList(), paths, true, true));
}

TEST(IntegerPaths, PointAndSegmentLookups)
{
    const Path64 ref = xy({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    EXPECT_EQ(pointIndexOnPath({100, 100, 0}, ref), 2);
    EXPECT_EQ(pointIndexOnPath({50, 1, 0}, ref), 0);
    EXPECT_EQ(pointIndexOnPath({50, 50, 0}, ref), -1);
    EXPECT_EQ(segmentIndexOnPath({100, 0, 0}, {100, 100, 0}, ref), 1);
    // A segment the reference lacks sorts first.
    EXPECT_EQ(segmentIndexOnPath({5, 5, 0}, {6, 6, 0}, ref), 0);
    EXPECT_EQ(segmentIndexOnPath({5, 5, 0}, {6, 6, 0}, xy({{1, 1}})), -1);

    EXPECT_TRUE(segmentsOverlap({0, 0, 0}, {100, 0, 0}, {10, 0, 0}, {20, 0, 0}, true, false));
    EXPECT_FALSE(segmentsOverlap({0, 0, 0}, {100, 0, 0}, {20, 0, 0}, {10, 0, 0}, true, false));
    EXPECT_TRUE(segmentsOverlap({0, 0, 0}, {100, 0, 0}, {20, 0, 0}, {10, 0, 0}, false, true));
    EXPECT_TRUE(segmentsEqual({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, false, true));
    EXPECT_EQ(manhattanDistance({0, 0, 0}, {-3, 4, 0}), 7);
    EXPECT_DOUBLE_EQ(pointDistance({0, 0, 0}, {3, 4, 0}), 5.0);
    const Rect2D b = pathsBounds(Paths64{ref, xy({{-5, 200}})});
    EXPECT_EQ(b.minX, -5);
    EXPECT_EQ(b.maxY, 200);
}

TEST(IntegerPaths, PiecesAreTurnedSortedAndRejoinedAtTheSeam)
{
    const Path64 ref = xy({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    // Pieces of the square as a clipping may return them: reversed and out of order, with the
    // run through the start point split in two.
    Paths64 pieces{xy({{0, 0}, {0, 100}}), xy({{100, 100}, {100, 0}}), xy({{0, 0}, {100, 0}})};
    orderPiecesAlong(ref, pieces, true);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(positions(pieces[0]), positions(xy({{100, 0}, {100, 100}})));
    EXPECT_EQ(positions(pieces[1]), positions(xy({{0, 100}, {0, 0}, {100, 0}})));

    // The seam join proper: the piece ending at the reference's end and the one leaving its start.
    Paths64 seam{xy({{0, 0}, {60, 0}}), xy({{100, 40}, {100, 100}, {0, 100}, {0, 0}})};
    joinAtSeam(ref, seam);
    ASSERT_EQ(seam.size(), 1u);
    EXPECT_EQ(positions(seam[0]), positions(xy({{100, 40}, {100, 100}, {0, 100}, {0, 0}, {60, 0}})));

    // The whole closed reference as the only piece is never joined with itself.
    Paths64 whole{ref};
    joinAtSeam(ref, whole);
    EXPECT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].size(), ref.size());

    // A reversed piece is turned back; sorting follows the reference's segments.
    Paths64 backwards{xy({{100, 100}, {100, 50}}), xy({{40, 0}, {10, 0}})};
    matchOrientations(ref, backwards);
    EXPECT_EQ(positions(backwards[0]), positions(xy({{100, 50}, {100, 100}})));
    EXPECT_EQ(positions(backwards[1]), positions(xy({{10, 0}, {40, 0}})));
}

TEST(IntegerPaths, BandPositionsAndBandCutting)
{
    Rect2D bounds{0, 0, 40000, 25000};
    EXPECT_EQ(bandPositions(bounds, 1.0), (std::vector<std::int64_t>{0, 10000, 20000, 25000}));
    EXPECT_EQ(bandPositions(Rect2D{0, 5, 1, 5}, 1.0), (std::vector<std::int64_t>{5}));
    // Steps below the smallest band end at the top instead of running for ever.
    for (double step : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(bandPositions(Rect2D{0, 0, 1, 3}, step).size(), 4u) << step;

    const Path64 area = xy({{0, 0}, {40000, 0}, {40000, 25000}, {0, 25000}});
    Paths64 bands;
    const auto pos = cutIntoBands(Paths64{area}, bounds, 1.0, bands);
    EXPECT_EQ(pos.size(), 4u);
    ASSERT_EQ(bands.size(), 3u);
    // In band order by their lowest point, each starting at it.
    EXPECT_EQ(bands[0][0].y, 0);
    EXPECT_EQ(bands[1][0].y, 10000);
    EXPECT_EQ(bands[2][0].y, 20000);
    for (const Path64& b : bands) {
        const Rect2D r = pathBounds(b);
        EXPECT_EQ(r.minX, 0);
        EXPECT_EQ(r.maxX, 40000);
        EXPECT_EQ(b[0].x, 0);
    }
    // Two separate areas side by side: pieces of one band share their y; the order stays stable.
    const Path64 right = xy({{50000, 0}, {60000, 0}, {60000, 25000}, {50000, 25000}});
    Paths64 two;
    cutIntoBands(Paths64{area, right}, Rect2D{0, 0, 60000, 25000}, 1.0, two);
    ASSERT_EQ(two.size(), 6u);
    for (std::size_t i = 1; i < two.size(); ++i)
        EXPECT_LE(two[i - 1][0].y, two[i][0].y);
}

TEST(IntegerPaths, JoinsPiecesWhoseEndsCross)
{
    // A ends with a segment crossing B's first segment at (50, 0).
    Path64 a = xy({{0, 100}, {50, 50}, {50, -50}});
    Path64 b = xy({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(joinAtCrossing(a, b));
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(positions(a), positions(xy({{0, 100}, {50, 50}, {50, 0}, {100, 0}, {100, 100}})));

    // Touching at end points only is no crossing.
    Path64 c = xy({{0, 0}, {10, 0}});
    Path64 d = xy({{10, 0}, {10, 10}});
    EXPECT_FALSE(joinAtCrossing(c, d));

    // A path whose last segment crosses its first closes at the crossing.
    Paths64 paths{xy({{-10, 0}, {100, 0}, {100, 100}, {50, 100}, {50, -10}}), xy({{500, 500}, {600, 500}})};
    joinCrossingPieces(paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(positions(paths[0]).front(), (std::pair<std::int64_t, std::int64_t>{50, 0}));
    EXPECT_EQ(positions(paths[0]).back(), (std::pair<std::int64_t, std::int64_t>{50, 0}));
}

} // namespace kelvora
