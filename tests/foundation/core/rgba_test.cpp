// The preferences' colour value: the packed form it is stored in.

#include "foundation/core/rgba.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kelvora {
namespace {

TEST(Rgba, PackedFormIsOpaqueArgbAndIgnoresAStoredAlpha)
{
    struct Case {
        const char* name;
        std::int32_t stored; // as the preferences store it
        Rgba colour;
    };
    const Case cases[] = {
        {"white", -1, {255, 255, 255, 255}},
        {"selection default 007DFF", -16744961, {0x00, 0x7D, 0xFF, 255}},
        {"black", -16777216, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rgba::fromRgb(static_cast<std::uint32_t>(c.stored)), c.colour);
        EXPECT_EQ(static_cast<std::int32_t>(c.colour.rgb()), c.stored);
    }
    // A transparent alpha byte in the stored value still reads as opaque, and a colour with
    // alpha is stored opaque.
    EXPECT_EQ(Rgba::fromRgb(0x00102030u), (Rgba{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ((Rgba{1, 2, 3, 7}).rgb(), 0xFF010203u);
}

} // namespace
} // namespace kelvora
