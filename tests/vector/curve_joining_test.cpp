#include "vector/curve_joining.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/core/progress_steps.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace kelvora {
namespace {

Polyline* addJoiningCurve(CurveList& list, std::vector<Point3D> points, const char* layer = "")
{
    Polyline* c = addNewCurve(list);
    for (const Point3D& p : points)
        c->addPoint(p);
    c->setLayer(layer, layerNameHash(layer));
    return c;
}

// The loader's flags: distinct ids, collinear clean-up, tolerance 0.001.
void cleanup(CurveList& list, bool preserveDirection, bool sameLayer = false, bool checkZ = false)
{
    cleanupCurveList(nullptr, 20, 100, list,
                     {.preserveCurveDirection = preserveDirection,
                      .checkZ = checkZ,
                      .distinctIds = true,
                      .sameLayer = sameLayer,
                      .removeCollinear = true,
                      .tol = 0.001});
}

const std::array<Point3D, 4> kCorners = {Point3D(0, 0, 0), Point3D(10, 0, 0), Point3D(10, 10, 0), Point3D(0, 10, 0)};

TEST(CurveJoining, ShuffledReversedSquarePiecesCloseIntoOneCurve)
{
    std::mt19937 rng(2024);
    Polyline square;
    for (const Point3D& p : kCorners)
        square.addPoint(p);
    square.setClosed(true);
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE(trial);
        std::array<int, 4> order = {0, 1, 2, 3};
        std::shuffle(order.begin(), order.end(), rng);
        CurveList list;
        for (int k = 0; k < 4; ++k) {
            const int e = order[static_cast<std::size_t>(k)];
            Point3D a = kCorners[static_cast<std::size_t>(e)];
            Point3D b = kCorners[static_cast<std::size_t>((e + 1) % 4)];
            if ((rng() & 1U) != 0)
                std::swap(a, b);
            addJoiningCurve(list, {a, b})->computeIds(static_cast<std::uint64_t>(k + 1));
        }
        cleanup(list, false);
        ASSERT_EQ(list.size(), 1);
        EXPECT_TRUE(list[0]->isClosed());
        EXPECT_TRUE(list[0]->isSameCurve(square));
        EXPECT_FALSE(list[0]->isStartMarked());
        EXPECT_EQ(list[0]->mark(), 0);
    }
}

TEST(CurveJoining, InOrderSquareKeepsGoldenId)
{
    CurveList list;
    for (int e = 0; e < 4; ++e)
        addJoiningCurve(list, {kCorners[static_cast<std::size_t>(e)], kCorners[static_cast<std::size_t>((e + 1) % 4)]})
            ->computeIds(5);
    cleanup(list, true);
    ASSERT_EQ(list.size(), 1);
    const Polyline& c = *list[0];
    EXPECT_TRUE(c.isClosed());
    ASSERT_EQ(c.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*c.getPoint(i), kCorners[static_cast<std::size_t>(i)]);
    // Worked out from the hash definition: edge 0's id combined with 0 for each of three joins.
    EXPECT_EQ(c.curveId(), 9652567332660861159ULL);
}

TEST(CurveJoining, PreservedDirectionKeepsStartToStartPiecesApart)
{
    CurveList list;
    addJoiningCurve(list, {{5, 0, 0}, {0, 0, 0}})->computeIds(1);
    addJoiningCurve(list, {{5, 0, 0}, {9, 3, 0}})->computeIds(2);
    cleanup(list, true);
    EXPECT_EQ(list.size(), 2);

    CurveList free;
    addJoiningCurve(free, {{5, 0, 0}, {0, 0, 0}})->computeIds(1);
    addJoiningCurve(free, {{5, 0, 0}, {9, 3, 0}})->computeIds(2);
    cleanup(free, false);
    EXPECT_EQ(free.size(), 1);
}

TEST(CurveJoining, LayersAndCopies)
{
    {
        SCOPED_TRACE("different layers with the layer rule");
        CurveList list;
        addJoiningCurve(list, {{0, 0, 0}, {1, 0, 0}}, "A")->computeIds(1);
        addJoiningCurve(list, {{1, 0, 0}, {2, 1, 0}}, "B")->computeIds(1);
        cleanup(list, false, true);
        EXPECT_EQ(list.size(), 2);
        CurveList single;
        addJoiningCurve(single, {{0, 0, 0}, {1, 0, 0}}, "A")->computeIds(1);
        addJoiningCurve(single, {{1, 0, 0}, {2, 1, 0}}, "B")->computeIds(1);
        cleanup(single, false, false);
        EXPECT_EQ(single.size(), 1);
    }
    {
        SCOPED_TRACE("an exact copy is never joined and goes at the end");
        CurveList list;
        addJoiningCurve(list, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}})->computeIds(1);
        addJoiningCurve(list, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}})->computeIds(1);
        cleanup(list, false);
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0]->count(), 3);
    }
}

TEST(CurveJoining, SlopedPiecesJoinOnlyAfterTheFirstIteration)
{
    // The joint agrees, but with the z rule the pieces are not flat and their starts differ.
    CurveList list;
    addJoiningCurve(list, {{0, 0, 0}, {5, 0, 1}})->computeIds(1);
    addJoiningCurve(list, {{5, 0, 1}, {5, 5, 2}})->computeIds(2);
    ProcessProgressor root;
    double budget = 86;
    orderAndJoinPass(root, list, budget, {.checkZ = true, .distinctIds = true, .tol = 0.001});
    EXPECT_EQ(list.size(), 2);
    cleanup(list, true, false, true);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->count(), 3);
}

TEST(CurveJoining, CancelDuringJoinsThrows)
{
    struct CancelLater : IProgress {
        int calls = 0;
        void setCaption(int) override {}
        void setStatus(int, const std::string&, const std::string&) override {}
        bool setPercentage(int) override { return ++calls < 10; }
        bool isCancelled() override { return calls >= 10; }
        void setBusy(bool) override {}
    } progress;
    CurveList list;
    for (int i = 0; i < 6; ++i)
        addJoiningCurve(list, {{double(i), double(i % 2), 0}, {double(i + 1), double((i + 1) % 2), 0}})
            ->computeIds(static_cast<std::uint64_t>(i + 1));
    EXPECT_THROW(
        cleanupCurveList(&progress, 0, 100, list, {.distinctIds = true, .removeCollinear = true, .tol = 0.001}),
        ProcessException);
    // The joins made before the cancel stay; the emptied curves are not removed then.
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list[0]->count(), 5);
    EXPECT_TRUE(list[3]->isEmpty());
    EXPECT_FALSE(list[4]->isEmpty());
}

// Pieces of many rings, shuffled, half of them reversed and every end moved by up to 0.4 of the
// tolerance each way, so that the two ends of a joint differ by up to 0.8 of it: every ring must
// close again from its own pieces, wherever its ends fall among the others. One ring has a joint
// three tolerances wide and stays open.
TEST(CurveJoining, ShuffledJitteredPiecesOfManyRingsRejoinTheirRings)
{
    constexpr int kRings = 64;
    constexpr int kEdges = 40;
    constexpr double kTol = 0.001;
    constexpr int kOpenRing = 17;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.4 * kTol, 0.4 * kTol);
    struct Piece {
        Point3D a, b;
    };
    std::vector<Piece> pieces;
    for (int r = 0; r < kRings; ++r) {
        const double cx = 10.0 * (r % 8), cy = 10.0 * (r / 8);
        auto corner = [&](int k) {
            const double t = 2.0 * M_PI * (k % kEdges) / kEdges;
            return Point3D(cx + 3.0 * std::cos(t), cy + 3.0 * std::sin(t), 0.0);
        };
        for (int k = 0; k < kEdges; ++k) {
            Point3D a = corner(k), b = corner(k + 1);
            a.x += jitter(rng), a.y += jitter(rng), b.x += jitter(rng), b.y += jitter(rng);
            if (r == kOpenRing && k == 0)
                a.x += 3.0 * kTol;
            pieces.push_back({a, b});
        }
    }
    std::shuffle(pieces.begin(), pieces.end(), rng);
    CurveList list;
    std::uint64_t id = 1;
    for (Piece& p : pieces) {
        if ((rng() & 1U) != 0)
            std::swap(p.a, p.b);
        addJoiningCurve(list, {p.a, p.b})->computeIds(id++);
    }
    cleanup(list, false);
    ASSERT_EQ(list.size(), kRings);
    for (const Polyline* c : list) {
        const Box3D b = c->bounds();
        const int ring =
            static_cast<int>(std::lround(b.centerY() / 10.0)) * 8 + static_cast<int>(std::lround(b.centerX() / 10.0));
        SCOPED_TRACE(ring);
        EXPECT_NEAR(b.sizeX(), 6.0, 0.1);
        EXPECT_EQ(c->isClosed(), ring != kOpenRing);
        EXPECT_EQ(c->count(), ring == kOpenRing ? kEdges + 1 : kEdges);
    }
}

// A zig-zag chain of pieces 5 um long, its joints moved by up to 0.4 of the tolerance each way
// and the pieces after the first shuffled: one ordering pass must put every piece right after the
// piece it continues, so the chain comes back in its own order, whichever joints fall across the
// cells the search looks in.
TEST(CurveJoining, OrderingPutsEveryPieceAfterThePieceItContinues)
{
    constexpr int kPieces = 3000;
    for (const double tol : {0.001, 0.0}) {
        SCOPED_TRACE(tol);
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> jitter(-0.4 * tol, 0.4 * tol);
        auto joint = [](int k) { return Point3D(0.005 * k, 0.005 * (k % 2), 0.0); };
        std::vector<int> order(kPieces);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin() + 1, order.end(), rng);
        std::vector<Polyline*> pieces(kPieces);
        CurveList list;
        for (const int k : order) {
            Point3D a = joint(k), b = joint(k + 1);
            a.x += jitter(rng), a.y += jitter(rng), b.x += jitter(rng), b.y += jitter(rng);
            pieces[static_cast<std::size_t>(k)] = addJoiningCurve(list, {a, b});
            pieces[static_cast<std::size_t>(k)]->computeIds(static_cast<std::uint64_t>(k + 1));
        }
        orderJoinCandidates(ProcessProgressor(), list, false, false, true, false, tol, false);
        int misplaced = 0;
        for (int k = 0; k < kPieces; ++k)
            misplaced += list[k] == pieces[static_cast<std::size_t>(k)] ? 0 : 1;
        EXPECT_EQ(misplaced, 0);
    }
}

TEST(CurveJoining, FindJoinCandidateUsesStartMarks)
{
    CurveList list;
    addJoiningCurve(list, {{0, 0, 0}, {1, 0, 0}})->computeIds(1);
    addJoiningCurve(list, {{7, 7, 0}, {8, 8, 0}})->computeIds(2);
    addJoiningCurve(list, {{2, 0, 0}, {1, 0, 0}})->computeIds(3);
    const ProcessProgressor root;
    orderJoinCandidates(root, list, true, false, true, false, 0.001, false);
    // The reversed continuation moved next to the first curve.
    EXPECT_EQ(*list[1]->firstPoint(), Point3D(2, 0, 0));
    EXPECT_EQ(findJoinCandidate(list, 0, false, false, true, false, 0.001), -1);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

// The lists of many curves lying on one another (a block inserted again and again without
// spacing): copies, reversed copies, copies on another layer or with another id, pieces that
// continue them, a few closed and sloped ones, all drawn from a handful of end points. The ordering
// must move the same curve next to each curve as the plain search over every later curve does.
TEST(CurveJoining, OrderingOfCoincidentCopiesMatchesTheSearchOverAllLaterCurves)
{
    const std::array<Point3D, 4> ends = {Point3D(0, 0, 0), Point3D(5, 0, 0), Point3D(5, 5, 0), Point3D(5, 5, 1)};
    struct Rules {
        bool allowReverse, checkZ, distinctIds, sameLayer;
        double tol;
    };
    const Rules rules[] = {{false, false, true, false, 0.001}, {true, false, true, false, 0.001},
                           {true, true, true, true, 0.001},    {true, false, false, false, 0.0},
                           {false, true, false, true, 0.0},    {true, false, true, true, 0.0}};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        for (const Rules& r : rules) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << ", reverse " << r.allowReverse << ", z " << r.checkZ << ", ids "
                         << r.distinctIds << ", layer " << r.sameLayer << ", tol " << r.tol);
            CurveList fast, plain;
            std::mt19937 rng(seed);
            for (int i = 0; i < 400; ++i) {
                const std::size_t a = rng() % ends.size();
                const std::size_t b = (a + 1 + rng() % (ends.size() - 1)) % ends.size();
                std::vector<Point3D> points = {ends[a], ends[b]};
                if (rng() % 8 == 0)
                    points.push_back(ends[(b + 1) % ends.size()]);
                const bool closed = points.size() == 3 && rng() % 2 == 0;
                const char* layer = rng() % 4 == 0 ? "other" : "";
                const std::uint64_t id = 1 + rng() % 3;
                for (CurveList* list : {&fast, &plain}) {
                    Polyline* c = addJoiningCurve(*list, points, layer);
                    if (closed)
                        c->setClosed(true);
                    c->setCurveId(id); // ids apart from the points: equal ids on other curves too
                }
            }
            orderJoinCandidates(ProcessProgressor(), fast, r.allowReverse, r.checkZ, r.distinctIds, r.sameLayer, r.tol,
                                false);
            // The same marks as the ordering sets, then every later curve asked in turn.
            for (Polyline* c : plain) {
                c->markStart();
                c->setMark(isJoinable(*c, false) ? 1 : 0);
            }
            for (int i = 0; i + 1 < plain.size(); ++i) {
                if (plain[i]->mark() == 0 || !plain[i]->hasPoints())
                    continue;
                const int j = findJoinCandidate(plain, i, r.allowReverse, r.checkZ, r.distinctIds, r.sameLayer, r.tol);
                if (j > i + 1)
                    plain.swapCurves(j, i + 1);
            }
            int differ = 0;
            for (int i = 0; i < fast.size(); ++i)
                differ += fast[i]->count() == plain[i]->count() && fast[i]->curveId() == plain[i]->curveId()
                                  && *fast[i]->firstPoint() == *plain[i]->firstPoint()
                                  && *fast[i]->lastPoint() == *plain[i]->lastPoint()
                              ? 0
                              : 1;
            EXPECT_EQ(differ, 0);
        }
    }
}

} // namespace
} // namespace kelvora
