/*
 * Covers a TransformSet as a matrix and as stored settings: points are traced through the combined
 * transform, and values are written to an ini group and read back. Exact comparison links the two,
 * because the round trip must return the very same numbers.
 */
#include "geometry/transform_set.h"

#include "foundation/core/file.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/settings/ini_settings.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Allows for rounding in the sines and cosines, as the cosine of a right angle does not come out
// as exactly zero.
constexpr double kTransformTol = 1e-12;

TEST(TransformSet, MatrixScalesAndMirrorsThenRotatesThenTranslates)
{
    struct Case {
        const char* name;
        TransformSet ts;
        Point3D in, out;
    };
    TransformSet mirrored;
    mirrored.setScale({2, 1, 1});
    mirrored.setMirror(true, false, false);
    TransformSet turned;
    turned.setRotation(90, 0, 90);
    TransformSet moved;
    moved.setRotation(0, 0, 90);
    moved.setTranslation(10, 0, 0);
    const Case cases[] = {
        {"identity", TransformSet(), {1, 2, 3}, {1, 2, 3}},
        {"scale with mirror", mirrored, {1, 0, 0}, {-2, 0, 0}},
        {"X then Z: y axis", turned, {0, 1, 0}, {0, 0, 1}},
        {"X then Z: x axis", turned, {1, 0, 0}, {0, 1, 0}},
        {"translation after rotation", moved, {0, 0, 0}, {10, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point3D p = c.in;
        p.transform(c.ts.toMatrix());
        EXPECT_TRUE(p.equals(c.out, kTransformTol));
    }
    EXPECT_TRUE(TransformSet().isIdentity());
    TransformSet nearly;
    nearly.setRotation(1e-12, 0, 0);
    EXPECT_TRUE(nearly.notEquals(TransformSet()));
}

TEST(TransformSet, StoreRoundTripAndEmptyGroup)
{
    const std::string dir = test::makeTempDir("transform_set");
    IniSettings store(File(dir + "/t.ini"));
    store.beginGroup("Empty");
    TransformSet read;
    // Starts away from identity, so the check below proves that reading an empty group resets old
    // values rather than leaving them.
    read.setRotation(5, 5, 5);
    read.read(store);
    EXPECT_TRUE(read.isIdentity());
    store.endGroup();

    TransformSet written;
    written.setScale({2.5, 1, 0.5});
    written.setMirror(false, true, true);
    written.setRotation(10, 20, 30.5);
    written.setTranslation(-1, 2, 3.25);
    store.beginGroup("Placed");
    written.write(store);
    TransformSet back;
    // Reads while the group just written is still open, so both calls use the same keys.
    back.read(store);
    EXPECT_TRUE(back.equals(written));
}

} // namespace
} // namespace kelvora
