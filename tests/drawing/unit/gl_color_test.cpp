/*
 * Pins down the colour arithmetic, above all where fractions are cut or rounded and what becomes
 * of alpha, and the byte stride computed from a vertex layout.
 */
#include "drawing/gl/gl_color.h"
#include "drawing/gl/vertex_data.h"

#include <gtest/gtest.h>

namespace kelvora::gl {
namespace {

// Each component is floor((c * (100 - p) + t * p) / 100) with p clamped to 0..100: 21 and 200 at
// 50 give 110.5, so 110, and 255 at 25 percent over 0 gives 63.75, so 63.
TEST(GlColor, MixingGreyAndInverse)
{
    struct Case {
        const char* name;
        QColor colour;
        QColor target;
        double percent;
        QColor expected;
    };
    const Case cases[] = {
        {"0 keeps the colour", {10, 20, 30}, {200, 200, 200}, 0, {10, 20, 30}},
        {"50 averages rounding down", {10, 21, 30}, {200, 200, 201}, 50, {105, 110, 115}},
        {"25 weights the target a quarter", {0, 0, 0}, {255, 100, 40}, 25, {63, 25, 10}},
        {"150 is clamped to the target", {10, 20, 30}, {200, 100, 0}, 150, {200, 100, 0}},
        {"negative is clamped to the colour", {10, 20, 30}, {200, 100, 0}, -5, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mixColor(c.colour, c.target, c.percent), c.expected);
    }
    EXPECT_EQ(lighter(QColor(0, 0, 0), 50), QColor(127, 127, 127));
    EXPECT_EQ(darker(QColor(255, 255, 255, 10), 100), QColor(0, 0, 0, 255));
    // Both bounds belong to the range, 102 to 153 in every component; a single 101 is enough to
    // fall out.
    EXPECT_TRUE(isMidGrey(QColor(102, 153, 120)));
    EXPECT_FALSE(isMidGrey(QColor(101, 120, 120)));
    EXPECT_EQ(inverseColor(QColor(0, 100, 255, 7)), QColor(255, 155, 0, 255));
    QColor grey;
    // Rounds to nearest, unlike mixing: 0.5 * 255 = 127.5 becomes 128, where lighter above gives
    // 127.
    setGrey(grey, 0.5);
    EXPECT_EQ(grey, QColor(128, 128, 128));
    EXPECT_DOUBLE_EQ(brightness(QColor(255, 0, 0)), 1.0 / 3.0);
}

// An entry holds its kind, size in bytes and offset. The normal starts at 12, right behind the
// position's 12 bytes, and the two sizes add up to 24.
TEST(VertexLayout, StrideIsTheSumOfTheEntries)
{
    const VertexLayout mesh = {{VertexAttributeKind::Position, 12, 0}, {VertexAttributeKind::Normal, 12, 12}};
    const VertexLayout colours = {{VertexAttributeKind::Colour, 16, 0}};
    EXPECT_EQ(layoutStride(mesh), 24);
    EXPECT_EQ(layoutStride(colours), 16);
    EXPECT_EQ(layoutStride({}), 0);
}

} // namespace
} // namespace kelvora::gl
