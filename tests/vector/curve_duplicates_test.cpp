/*
 * Checks removeDuplicateCurves against a slow pair-by-pair reference, and checks how it reports
 * progress and reacts to a cancel. Seeded lists are filled with near-copies, and each curve is
 * tagged with its insertion number. The reference reads the list first, because the removal then
 * changes that same list. Comparing the surviving tags in order shows both which curve of a pair
 * was kept and that the order held.
 */
#include "vector/curve_list.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/core/progress_steps.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace kelvora {
namespace {

// The duplicate rule as stated, pair by pair: curves repeating an earlier curveId go; then for
// each curve in order the first later curve of the same layer, point count, closed flag, bounds
// within 1e-6 and the same shape goes.
std::vector<const Polyline*> pairwiseSurvivors(const CurveList& list)
{
    // Repeated ids are dropped for the whole list before any shapes are compared, so a curve lost
    // here can't remove another one below.
    std::vector<const Polyline*> curves;
    std::vector<std::uint64_t> ids;
    for (const Polyline* c : list) {
        if (std::find(ids.begin(), ids.end(), c->curveId()) != ids.end())
            continue;
        ids.push_back(c->curveId());
        curves.push_back(c);
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const Polyline& c = *curves[i];
        for (std::size_t j = i + 1; j < curves.size(); ++j) {
            const Polyline& d = *curves[j];
            const Box3D& a = c.bounds();
            const Box3D& b = d.bounds();
            const bool sameBounds = std::abs(a.minX - b.minX) <= 1e-6 && std::abs(a.minY - b.minY) <= 1e-6
                                    && std::abs(a.minZ - b.minZ) <= 1e-6 && std::abs(a.maxX - b.maxX) <= 1e-6
                                    && std::abs(a.maxY - b.maxY) <= 1e-6 && std::abs(a.maxZ - b.maxZ) <= 1e-6;
            if (d.layerId() == c.layerId() && d.count() == c.count() && d.isClosed() == c.isClosed() && sameBounds
                && c.isSameCurve(d)) {
                // Each curve removes at most one later match, so copies go in pairs: of A, B, C, D
                // all alike, A removes B, then C removes D, and A and C stay. With three copies, A
                // and C stay as well. Erasing behind i leaves the positions up to i valid.
                curves.erase(curves.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        }
    }
    return curves;
}

// Curves from a few shapes placed on a lattice of 1/1024 with offsets around the 1e-6
// tolerance, so matches straddle the bucket borders; copies come reversed, with a rotated start,
// on another layer or with a repeated id.
void fillSeeded(CurveList& list, unsigned seed, int count, std::unordered_map<const Polyline*, int>& tags)
{
    std::mt19937 random(seed);
    const std::vector<std::vector<Point3D>> shapes = {
        {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}},
        {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
        {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 1}},
    };
    // Matching within a tolerance doesn't carry over from pair to pair: 0 matches 9e-7 and 9e-7
    // matches 1.2e-6, but 0 and 1.2e-6 are too far apart. The result therefore depends on the
    // order in which curves are visited. The repeated zeros make exact coincidence more frequent.
    const double offsets[] = {0.0, 0.0, 0.0, 4e-7, -4e-7, 9e-7, -9e-7, 1.2e-6, -1.2e-6, 1.9e-6};
    // Gives 0 to n - 1; n must be above zero because it is the divisor.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int k = 0; k < count; ++k) {
        const auto& shape = shapes[static_cast<std::size_t>(pick(3))];
        const double x = pick(4) / 1024.0 + offsets[pick(10)];
        // Rows lie 7 apart and no shape is taller than 2, so curves of different rows can't match;
        // columns are only 1/1024 apart, still far more than the tolerance.
        const double y = pick(3) * 7.0 - 1.0 / 1024.0 + offsets[pick(10)];
        std::vector<Point3D> points;
        for (const Point3D& p : shape)
            points.push_back({p.x + x, p.y + y, p.z});
        const bool closed = pick(4) != 0;
        if (pick(3) == 0)
            std::reverse(points.begin(), points.end());
        // Only a closed curve may start at another point and keep its shape; rotating an open one
        // would change its ends.
        if (closed)
            std::rotate(points.begin(), points.begin() + pick(static_cast<int>(points.size())), points.end());
        Polyline* c = addNewCurve(list);
        for (const Point3D& p : points)
            c->addPoint(p);
        c->setClosed(closed);
        c->setLayerId(pick(5) == 0 ? 1 : 0);
        // About one curve in twenty gets the shared value 1; the others get k + 2, which starts at
        // 2 and so never equals it.
        c->computeIds(static_cast<std::uint64_t>(pick(20) == 0 ? 1 : k + 2));
        tags[c] = k;
    }
}

TEST(CurveDuplicates, AgreesWithThePairwiseRuleOnSeededLists)
{
    for (const unsigned seed : {1u, 2u, 3u, 17u, 4242u, 90001u}) {
        for (const int count : {2, 40, 600}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << count << " curves");
            CurveList list;
            std::unordered_map<const Polyline*, int> tags;
            fillSeeded(list, seed, count, tags);
            std::vector<int> expected;
            // Must run before the removal below, which alters the list being read.
            for (const Polyline* c : pairwiseSurvivors(list))
                expected.push_back(tags.at(c));

            removeDuplicateCurves(list);
            std::vector<int> actual;
            for (const Polyline* c : list)
                actual.push_back(tags.at(c));
            EXPECT_EQ(actual, expected);
            // Agreement alone would also hold if nothing matched, so the largest lists must really
            // lose curves.
            if (count == 600) {
                EXPECT_LT(actual.size(), 600u) << "the seeded list should hold duplicates";
            }
        }
    }
}

// Refuses from report number refuseAfter on: with 3, the first two reports return true, the third
// returns false, and isCancelled() is true from then on.
class CountingProgress final : public IProgress {
public:
    explicit CountingProgress(int refuseAfter) : m_refuseAfter(refuseAfter) {}
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int) override { return ++reports < m_refuseAfter; }
    bool isCancelled() override { return reports >= m_refuseAfter; }
    void setBusy(bool) override {}
    int reports = 0;

private:
    int m_refuseAfter;
};

TEST(CurveDuplicates, ReportsProgressAndStopsUnchangedOnCancel)
{
    CurveList list;
    std::unordered_map<const Polyline*, int> tags;
    fillSeeded(list, 7u, 400, tags);
    const int before = list.size();

    CountingProgress cancelling(3);
    EXPECT_THROW(removeDuplicateCurves(ProcessProgressor(&cancelling, 0, 100, 1), list), ProcessException);
    // Exactly 3 means that no further report followed the refused one.
    EXPECT_EQ(cancelling.reports, 3);
    EXPECT_EQ(list.size(), before);

    CountingProgress patient(1 << 30);
    // Runs on the same list as the cancelled call, so it also relies on that call having left the
    // duplicates in place.
    removeDuplicateCurves(ProcessProgressor(&patient, 0, 100, 1), list);
    EXPECT_GE(patient.reports, 50) << "the pass should report as it goes";
    EXPECT_LT(list.size(), before);
}

} // namespace
} // namespace kelvora
