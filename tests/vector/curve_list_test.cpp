/*
 * Checks the operations that work on a CurveList as a whole: joining, duplicate removal, trimming,
 * clipping, ordering, choice of start points and lookups. A test fills a small list through
 * addListCurve, runs an operation that changes the list in place, then compares points through
 * expectListPoints or compares raw pointers. The pointers tell which object survived, a question
 * that points alone can't answer when curves share a shape. They stay owned by the list, so they
 * may be read through only while the curve is still in it.
 */
#include "vector/curve_list.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/core/progress_steps.h"
#include "foundation/math/rect2d.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace kelvora {
namespace {

// The list keeps ownership; the returned pointer is for later comparison and must not be deleted
// by the caller.
Polyline* addListCurve(CurveList& list, std::initializer_list<Point3D> points, bool closed = false)
{
    Polyline* c = addNewCurve(list);
    for (const Point3D& p : points)
        c->addPoint(p);
    // A closed curve is given without repeating its first point: four points and this flag make a
    // square.
    c->setClosed(closed);
    return c;
}

void expectListPoints(const Polyline& c, const std::vector<Point3D>& expected)
{
    // The assert guards the indexing of expected below. Being in a helper, it leaves this function
    // only, and the calling test goes on with its next check.
    ASSERT_EQ(c.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < c.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.getPoint(i)->x, expected[static_cast<std::size_t>(i)].x, 1e-9);
        EXPECT_NEAR(c.getPoint(i)->y, expected[static_cast<std::size_t>(i)].y, 1e-9);
        EXPECT_NEAR(c.getPoint(i)->z, expected[static_cast<std::size_t>(i)].z, 1e-9);
    }
}

// Runs one join pass with the settings the tests share, 1e-4 being the largest gap that still
// counts as touching. The default-built progressor has no receiver attached, so nothing can stop
// the pass here.
void joinPass(CurveList& list, bool allowReverse, bool distinctIds = false)
{
    const ProcessProgressor progress;
    joinCurvesPass(progress, list, allowReverse, false, distinctIds, false, 1e-4, false);
}

TEST(CurveList, OwningAndBorrowingLists)
{
    CurveList owning;
    Polyline* a = addListCurve(owning, {{0, 0, 0}, {1, 0, 0}});
    addListCurve(owning, {{5, 5, 0}});
    CurveList borrowed(CurveList::Ownership::Borrowing);
    // Both lists now hold the same pointers, so the erase that follows shortens one list while the
    // curve must stay alive for the other.
    appendPolylines(owning, borrowed);
    borrowed.erase(0); // a borrowing list never deletes
    EXPECT_EQ(owning[0], a);
    EXPECT_EQ(a->count(), 2);
    // take moves the curve out: the list shrinks by one and the unique_ptr becomes its sole owner,
    // which is why reading its count afterwards is still valid.
    std::unique_ptr<Polyline> taken = owning.take(1);
    EXPECT_EQ(owning.size(), 1);
    EXPECT_EQ(taken->count(), 1);
    EXPECT_EQ(indexOfPointer(a, owning), 0);
    EXPECT_FALSE(containsPointer(taken.get(), owning));
}

TEST(CurveList, JoinCurvesPassTable)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point3D>> curves;
        bool allowReverse;
        std::vector<std::vector<Point3D>> expected;
    };
    // In the first case the ends are 0.00004 apart and the joint becomes their mean, (1 + 1.00004)
    // / 2 = 1.00002. In the retracing case both pairs of ends touch, yet the curves stay apart,
    // since joining would lead back over the same edge. The square starts with 3 + 2 + 2 = 7
    // points; three joints drop one each, the closing one included, which leaves 4.
    const Case cases[] = {
        {"follows, joint averaged",
         {{{0, 0, 0}, {1, 0, 0}}, {{1.00004, 0, 0}, {2, 0, 0}}},
         false,
         {{{0, 0, 0}, {1.00002, 0, 0}, {2, 0, 0}}}},
        {"needs reversal, not allowed",
         {{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {1, 0, 0}}},
         false,
         {{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {1, 0, 0}}}},
        {"needs reversal, allowed",
         {{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {1, 0, 0}}},
         true,
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}},
        {"retraces",
         {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}},
         true,
         {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}}},
        {"predecessor goes behind",
         {{{1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}},
         false,
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}},
        {"three pieces close a square",
         {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {{10, 10, 0}, {0, 10, 0}}, {{0, 10, 0}, {0, 0, 0}}},
         false,
         {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveList list;
        for (const auto& pts : c.curves) {
            Polyline* p = addNewCurve(list);
            for (const Point3D& q : pts)
                p->addPoint(q);
        }
        joinPass(list, c.allowReverse);
        // Stops before the loop if the count is off, as expected[i] would otherwise be read past
        // its end.
        ASSERT_EQ(list.size(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < list.size(); ++i)
            expectListPoints(*list[i], c.expected[static_cast<std::size_t>(i)]);
    }
}

TEST(CurveList, JoinPassesOverClosedCurvesAndCombinesIds)
{
    CurveList list;
    Polyline* a = addListCurve(list, {{0, 0, 0}, {1, 0, 0}});
    // The closed curve sits between the two that touch, so the pass has to step over it to find
    // the partner at (1, 0, 0).
    addListCurve(list, {{20, 20, 0}, {30, 20, 0}, {30, 30, 0}}, true);
    addListCurve(list, {{1, 0, 0}, {2, 0, 0}});
    // The pass below runs with distinctIds set and compares ids, so they must be computed first.
    for (Polyline* c : list)
        c->computeIds();
    joinPass(list, false, true);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(a->count(), 3);
    // The absorbed curve's id was reset by the join: the joined curve combines 0.
    EXPECT_EQ(a->curveId(), 6807154713098395810ULL);

    // Equal ids never join.
    CurveList same;
    // No ids are computed for this list, so both curves hold the same one and stay apart although
    // they meet at (1, 0, 0).
    addListCurve(same, {{0, 0, 0}, {1, 0, 0}});
    addListCurve(same, {{1, 0, 0}, {2, 0, 0}});
    joinPass(same, false, true);
    EXPECT_EQ(same.size(), 2);
}

TEST(CurveList, JoinPassStopsOnCancel)
{
    // Refuses in both ways a receiver can: setPercentage returns false and isCancelled returns
    // true. The pass reports the stop by throwing ProcessException, not through a result.
    struct Refusing : IProgress {
        void setCaption(int) override {}
        void setStatus(int, const std::string&, const std::string&) override {}
        bool setPercentage(int) override { return false; }
        bool isCancelled() override { return true; }
        void setBusy(bool) override {}
    } refusing;
    CurveList list;
    addListCurve(list, {{0, 0, 0}, {1, 0, 0}});
    addListCurve(list, {{1, 0, 0}, {2, 0, 0}});
    addListCurve(list, {{2, 0, 0}, {3, 0, 0}});
    const ProcessProgressor progress(&refusing, 0, 100, 1);
    EXPECT_THROW(joinCurvesPass(progress, list, false, false, false, false, 1e-4, false), ProcessException);
}

TEST(CurveList, RemoveDuplicateCurves)
{
    CurveList list;
    for (int i = 0; i < 3; ++i) {
        Polyline* c = addListCurve(list, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, true);
        c->computeIds(static_cast<std::uint64_t>(i + 1));
    }
    // The triangles have equal points, so the pointers are saved before the call to tell the
    // survivors apart.
    Polyline* first = list[0];
    Polyline* third = list[2];
    removeDuplicateCurves(list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], third);

    CurveList ids;
    addListCurve(ids, {{0, 0, 0}, {1, 0, 0}})->computeIds(9);
    addListCurve(ids, {{0, 0, 0}, {1, 0, 0}})->computeIds(9);
    Polyline* other = addListCurve(ids, {{0, 0, 0}, {1, 0, 0}});
    other->setLayerId(7);
    other->computeIds(9);
    removeDuplicateCurves(ids);
    EXPECT_EQ(ids.size(), 2);
}

TEST(CurveList, TrimAboveSplitsAndRemoves)
{
    CurveList list;
    // The curve climbs at x = 0, crosses over at y = 10 and comes down at x = 10. Cutting at y = 5
    // leaves two legs, which take the place of the source curve in the list; the second leg must
    // carry the mark as well.
    Polyline* u = addListCurve(list, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    u->setMark(2, 4);
    // Starts 0.00005 below the limit. What would remain is a sliver about 0.00017 long, and the
    // curve is dropped whole.
    addListCurve(list, {{20, 4.99995, 0}, {30, 8, 0}});
    addListCurve(list, {{40, 0, 0}, {40, 1, 0}});
    EXPECT_TRUE(trimAbove(list, 1, 5));
    ASSERT_EQ(list.size(), 3);
    expectListPoints(*list[0], {{0, 0, 0}, {0, 5, 0}});
    expectListPoints(*list[1], {{10, 5, 0}, {10, 0, 0}});
    EXPECT_EQ(list[1]->mark(2), 4);
    expectListPoints(*list[2], {{40, 0, 0}, {40, 1, 0}});

    CurveList below;
    addListCurve(below, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    EXPECT_TRUE(trimBelow(below, 1, 5));
    ASSERT_EQ(below.size(), 1);
    expectListPoints(*below[0], {{0, 5, 0}, {0, 10, 0}, {10, 10, 0}, {10, 5, 0}});
}

TEST(CurveList, ClipClosedSquareToRectangle)
{
    CurveList list;
    addListCurve(list, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    // Lies wholly outside the rectangle and has to vanish from the list.
    addListCurve(list, {{50, 50, 0}, {60, 50, 0}});
    EXPECT_TRUE(clipListToRect(list, Rect2D::fromCorners(-5, -5, 5, 20), false));
    // The cut opens the closed curve at its start, so the part left of x = 5 comes in two
    // pieces that meet at (0, 0).
    ASSERT_EQ(list.size(), 2);
    expectListPoints(*list[0], {{0, 0, 0}, {5, 0, 0}});
    expectListPoints(*list[1], {{5, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    EXPECT_FALSE(list[0]->isClosed());
}

TEST(CurveList, SwapNeighboursAndImproveOrder)
{
    CurveList list;
    Polyline* a = addListCurve(list, {{0, 0, 0}, {100, 0, 0}});
    Polyline* b = addListCurve(list, {{-10, 0, 0}, {0, 0, 0}});
    // In the order a, b the move from (100, 0) to (-10, 0) is 110 long; with b first it is 0, as b
    // ends where a starts. Nothing is left to gain, hence the false from improveOrder.
    EXPECT_TRUE(swapNeighbours(list));
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], a);
    EXPECT_FALSE(improveOrder(list));
}

TEST(CurveList, StartsAndTouchingCurves)
{
    CurveList list;
    Polyline* sq = addListCurve(list, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    addListCurve(list, {{10, 10, 0}, {20, 20, 0}});
    EXPECT_TRUE(startAtTouchingCurves(list, 1e-4));
    EXPECT_EQ(*sq->firstPoint(), Point3D(10, 10, 0));

    CurveList dirs;
    Polyline* open = addListCurve(dirs, {{5, 0, 0}, {1, 0, 0}});
    Polyline* closed = addListCurve(dirs, {{3, 3, 0}, {0, 3, 0}, {1, 1, 0}}, true);
    // An open curve can begin only at one of its ends, so it is reversed to start at x = 1. The
    // closed one is free to begin at any vertex and moves to x = 0.
    setStartsByDirection(Polyline::MinX, dirs);
    EXPECT_EQ(*open->firstPoint(), Point3D(1, 0, 0));
    EXPECT_EQ(*closed->firstPoint(), Point3D(0, 3, 0));

    CurveList tiny;
    addListCurve(tiny, {{0, 0, 0}, {10, 0, 0}});
    // About 0.0001 long and 0.00001 away from the first line, so it is small and touching. The
    // next curve is as short but touches nothing, and stays.
    addListCurve(tiny, {{5, 0.00001, 0}, {5.0001, 0.00002, 0}});
    addListCurve(tiny, {{50, 50, 0}, {50.0001, 50, 0}});
    EXPECT_EQ(removeSmallTouchingCurves(tiny, 0.001), 1);
    EXPECT_EQ(tiny.size(), 2);
}

TEST(CurveList, ListQueries)
{
    CurveList list;
    addListCurve(list, {{0, 0, 0}, {2, 2, 0}})->computeIds(1);
    addListCurve(list, {{1, 1, 0}, {0, 0, 0}, {2, 2, 0}})->computeIds(2);
    addListCurve(list, {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}}, true)->computeIds(3);
    std::vector<Point3D> centres;
    // The first two curves have the same bounds, (0, 0) to (2, 2), and so share the centre (1, 1).
    // The third adds (5.5, 5.5), making two.
    collectDistinctCentres(list, centres);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_EQ(centres[1], Point3D(5.5, 5.5, 0));
    EXPECT_FALSE(allOpen(list));
    EXPECT_EQ(findByCurveId(list, list[1]->curveId()), list[1]);
    EXPECT_EQ(findByCurveId(list, list[2]->shapeId(), true), list[2]);
    EXPECT_EQ(listBounds(list).maxX, 6.0);
    // Curves that lie on the border count as inside even with tolerance 0, since the list reaches
    // exactly to 6.
    EXPECT_TRUE(allInsideRect(Rect2D::fromCorners(0, 0, 6, 6), list, 0));
    EXPECT_FALSE(allInsideRect(Rect2D::fromCorners(0, 0, 5, 6), list, 0));
    EXPECT_TRUE(anyCurvesCross(list));
    // Sorting comes last because it reorders the list, and the checks above rely on the indices of
    // insertion.
    sortByCurveId(list);
    for (int i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i - 1]->curveId(), list[i]->curveId());
}

} // namespace
} // namespace kelvora
