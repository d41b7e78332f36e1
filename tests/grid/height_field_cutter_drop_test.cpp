// The exact drop of a cutter's end onto a relief's pixel columns, which the moves between a polar
// grid's nodes over a bitmap ask, against the tests' own drop onto a height field: a ball, a bull
// nose, a flat end, a V-bit and a ball-tipped cone over seeded random pixels, inside the field and
// beyond its sides.

#include "grid/height_field_cutter_drop.h"

#include "support/height_field_drop.h"

#include "cutter_end_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kelvora::test {
namespace {

TEST(HeightFieldCutterDrop, MatchesTheTestsDropOntoThePixelColumns)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> depth(-3.0, 0.0);
    HeightField exactField{.x0 = 1.5, .y0 = -2.0, .cellX = 0.3528, .cellY = 0.3528, .columns = 30, .rows = 24, .z = {}};
    for (int k = 0; k < exactField.columns * exactField.rows; ++k)
        exactField.z.push_back(depth(random));
    const CellHeightField field{exactField.x0,      exactField.y0,   exactField.cellX, exactField.cellY,
                                exactField.columns, exactField.rows, exactField.z};
    std::uniform_real_distribution<double> x(-2.0, 16.0), y(-6.0, 10.0);
    for (const CutterEndCase& c : kCutterEndCases) {
        SCOPED_TRACE(c.name);
        const HeightFieldCutterDrop drop(field, c.end, c.end.cornerRadius);
        int touching = 0;
        for (int k = 0; k < 2000; ++k) {
            const double px = x(random), py = y(random);
            const double exact = dropOnHeightField(c.exact, exactField, px, py);
            touching += exact != kNoContact;
            ASSERT_NEAR(drop.tipZ(px, py, -50.0), exact == kNoContact ? -50.0 : std::max(exact, -50.0), 1e-9)
                << px << " " << py;
        }
        EXPECT_GT(touching, 1500);
    }
}

} // namespace
} // namespace kelvora::test
