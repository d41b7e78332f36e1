/*
 * Checks the search for overlapping box pairs against a brute-force comparison of every pair, then
 * checks its early exit. The search hands index pairs to a visitor and stops once the visitor
 * returns true, which also becomes its result. The reference and the search must treat tolerance
 * and NaN alike, so a change to either rule has to be made in both.
 */
#include "foundation/math/overlapping_boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace kelvora {
namespace {

Box3D box(double minX, double minY, double maxX, double maxY)
{
    Box3D b;
    b.set(minX, minY, 0, maxX, maxY, 0);
    return b;
}

// Every pair by the definition: the grown extents overlap, a NaN bound overlaps everything.
std::set<std::pair<int, int>> everyOverlap(const std::vector<Box3D>& boxes, double tol)
{
    std::set<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box3D& a = boxes[i];
            const Box3D& b = boxes[j];
            // Written as a test for separation because any comparison with NaN is false: a NaN
            // bound can never set a pair apart.
            const bool apart =
                a.minX > b.maxX + tol || b.minX > a.maxX + tol || a.minY > b.maxY + tol || b.minY > a.maxY + tol;
            if (!apart)
                pairs.insert({static_cast<int>(i), static_cast<int>(j)});
        }
    return pairs;
}

TEST(OverlappingBoxes, FindsEveryOverlappingPairOnce)
{
    // The fixed seed repeats the same engine sequence in every run, so a failure can be
    // reproduced.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> place(0.0, 100.0);
    std::uniform_real_distribution<double> small(0.01, 3.0);
    std::vector<Box3D> boxes;
    for (int i = 0; i < 1500; ++i) {
        const double x = place(rng), y = place(rng);
        boxes.push_back(box(x, y, x + small(rng), y + small(rng)));
    }
    // a box over everything, a long thin one, touching ones within the tolerance, a point
    boxes.push_back(box(-10, -10, 110, 110));
    boxes.push_back(box(0, 50, 100, 50.001));
    // The gaps straddle the tolerance of 0.001: 0.0009 to the next box still overlaps, 0.0011 to
    // the one after does not.
    boxes.push_back(box(200, 0, 201, 1));
    boxes.push_back(box(201.0009, 0, 202, 1));
    boxes.push_back(box(202.0011, 0, 203, 1));
    boxes.push_back(box(40, 40, 40, 40));
    // bounds a grid cannot place, and an empty box
    boxes.push_back(box(NAN, 0, 1, 1));
    boxes.push_back(box(-INFINITY, 20, INFINITY, 21));
    boxes.push_back(Box3D::emptyBox());
    const double tol = 0.001;
    std::set<std::pair<int, int>> seen;
    int visits = 0;
    EXPECT_FALSE(anyOverlappingPair(boxes, tol, [&](int i, int j) {
        ++visits;
        seen.insert({i, j});
        // Returning false keeps the search going, so all pairs are visited.
        return false;
    }));
    const std::set<std::pair<int, int>> expected = everyOverlap(boxes, tol);
    EXPECT_EQ(seen, expected);
    // The set hides repeated pairs; comparing the number of visits exposes them.
    EXPECT_EQ(visits, static_cast<int>(expected.size()));
}

TEST(OverlappingBoxes, StopsAtTheFirstPairTheVisitorAccepts)
{
    const std::vector<Box3D> boxes = {box(0, 0, 2, 2), box(1, 1, 3, 3), box(10, 10, 12, 12), box(11, 11, 13, 13)};
    int visits = 0;
    EXPECT_TRUE(anyOverlappingPair(boxes, 0.0, [&](int i, int j) {
        ++visits;
        return i == 2 && j == 3;
    }));
    // Only two pairs overlap, so the bound holds whichever is found first.
    EXPECT_LE(visits, 2);
    // The visitor would accept anything, so false means that no pair was reported.
    EXPECT_FALSE(anyOverlappingPair({box(0, 0, 1, 1), box(5, 5, 6, 6)}, 0.0, [](int, int) { return true; }));
    EXPECT_FALSE(anyOverlappingPair({}, 0.0, [](int, int) { return true; }));
}

} // namespace
} // namespace kelvora
