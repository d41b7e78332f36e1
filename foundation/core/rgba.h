#pragma once
// A colour as four bytes, for the colours the preferences hold: a plain value that needs no
// GUI library. The user interface converts it to its own colour type where it draws.

#include <cstdint>
#include <type_traits>

namespace kelvora {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // From a packed 0xAARRGGBB value; the alpha byte is ignored and the colour is opaque.
    static constexpr Rgba fromRgb(std::uint32_t argb)
    {
        return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                static_cast<std::uint8_t>(argb), 255};
    }
    // The packed value with an opaque alpha byte (0xFFRRGGBB), as stored.
    constexpr std::uint32_t rgb() const
    {
        return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    }

    constexpr bool operator==(const Rgba&) const = default;
};

static_assert(std::is_trivially_copyable_v<Rgba>);

} // namespace kelvora
