// The boxes a container may hold: the grid's answer against asking every box, on layouts where
// a grid goes wrong (duplicates, boxes touching within the tolerance, one shared corner, a
// drawing one line thin, empty and broken boxes, a box around all).

#include "vector/contained_candidates.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kelvora {
namespace {

struct Layout {
    std::string name;
    std::vector<Box3D> boxes;
};

// The layouts depend on the order of insertion: the test names boxes by their index in the vector,
// so putting a box in the middle of a layout shifts every later index.
std::vector<Layout> candidateLayouts()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-50, 50), size(0.0, 30);
    Layout scattered{"scattered and nested", {}};
    for (int i = 0; i < 400; ++i) {
        const double x = at(random), y = at(random);
        scattered.boxes.push_back(Box3D::fromValues(x, y, 0, x + size(random), y + size(random), 0));
    }
    // Scattered corners start in -50 to 50 and sizes stay below 30, so nothing reaches past 80 and
    // this box holds all the others.
    scattered.boxes.push_back(Box3D::fromValues(-100, -100, 0, 100, 100, 0));
    Layout lattice{"lattice with duplicates and touching boxes", {}};
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            // Neighbours share an edge exactly: cell i = 0 ends at x = 10, where cell i = 1
            // begins.
            const Box3D b = Box3D::fromValues(i * 10.0, j * 10.0, 0, i * 10.0 + 10, j * 10.0 + 10, 0);
            lattice.boxes.push_back(b);
            // Equal boxes contain each other, so each copy must name the other; the test leaves
            // out a box's own index only, not its twins.
            if ((i + j) % 5 == 0)
                lattice.boxes.push_back(b);
            // Inside but for half the tolerance, and out by twice it.
            lattice.boxes.push_back(Box3D::fromValues(b.minX - 5e-7, b.minY, 0, b.maxX, b.maxY - 1, 0));
            lattice.boxes.push_back(Box3D::fromValues(b.minX + 1, b.minY - 2e-6, 0, b.maxX - 1, b.maxY, 0));
        }
    // Width grows with i while height cycles through 0 to 6, so a later box need not hold an
    // earlier one: i = 7 has height 0 and misses i = 1, which has height 1. Box 0 is a single
    // point.
    Layout corner{"one shared corner", {}};
    for (int i = 0; i < 200; ++i)
        corner.boxes.push_back(Box3D::fromValues(3, 4, 0, 3 + i * 0.1, 4 + (i % 7), 0));
    // All boxes have zero height at y = 2, and each ninth one has zero width too.
    Layout thin{"one line thin", {}};
    for (int i = 0; i < 300; ++i)
        thin.boxes.push_back(Box3D::fromValues(i * 0.5, 2, 0, i * 0.5 + (i % 9), 2, 0));
    Layout broken{"empty and broken boxes among good ones", {}};
    for (int i = 0; i < 100; ++i)
        broken.boxes.push_back(Box3D::fromValues(i, i, 0, i + 5, i + 5, 0));
    broken.boxes.insert(broken.boxes.begin() + 10, Box3D::emptyBox());
    broken.boxes.insert(broken.boxes.begin() + 50, Box3D::fromValues(NAN, 0, 0, 1, 1, 0));
    broken.boxes.push_back(Box3D::fromValues(-HUGE_VAL, -HUGE_VAL, 0, HUGE_VAL, HUGE_VAL, 0));
    broken.boxes.push_back(Box3D::fromValues(0, 0, 0, 0, 0, 0));
    return {scattered, lattice, corner, thin, broken};
}

TEST(ContainedCandidates, NamesExactlyTheBoxesInsideEachBoxInAscendingOrder)
{
    constexpr double tol = 1e-6;
    for (const Layout& layout : candidateLayouts()) {
        SCOPED_TRACE(layout.name);
        // The pointers refer into layout.boxes, which stays unmodified for as long as candidates
        // is in use.
        std::vector<const Box3D*> boxes;
        for (const Box3D& b : layout.boxes)
            boxes.push_back(&b);
        const ContainedCandidates candidates(boxes);
        // Shared by all queries and not cleared here, so within() must replace the old contents;
        // appended results would fail the comparison.
        std::vector<int> found;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            std::vector<int> expected;
            for (int j = 0; j < static_cast<int>(boxes.size()); ++j)
                if (j != i && layout.boxes[i].containsBoxXY(layout.boxes[j], tol))
                    expected.push_back(j);
            candidates.within(layout.boxes[i], tol, i, found);
            ASSERT_EQ(found, expected) << "box " << i;
        }
    }
}

} // namespace
} // namespace kelvora
