// Recorded 3D mouse input reports through the decoder: axes, the out-of-range rule, the
// six-axis form, button bytes per product, and the once-per-press rule of the buttons.

#include "views/space_mouse/space_mouse_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

using Kind = SpaceMouseReport::Kind;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kPlainProduct = 0xC626;

struct DecodeCase {
    const char* name;
    Bytes report;
    std::uint16_t productId;
    Kind kind;
    std::array<int, 6> axes; // TX, TY, TZ, RX, RY, RZ
    std::uint32_t buttonMask;
};

// Axis values are the little-endian signed 16-bit pairs, worked out by hand: 0xFFF6 = -10,
// 0x012C = 300, 0x0200 = 512 and 0xFDFF = -513 (both out of range), 0xFE00 = -512 and
// 0x01FF = 511 (the limits, kept), 0xFF9C = -100.
const DecodeCase kDecodeCases[] = {
    {"TranslationOfSevenBytes",
     {0x01, 0x0A, 0x00, 0xF6, 0xFF, 0x2C, 0x01},
     kPlainProduct,
     Kind::Movement,
     {10, -10, 300, 0, 0, 0},
     0},
    {"SixAxesOfThirteenBytes",
     {0x01, 0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x64, 0x00, 0x9C, 0xFF, 0xFF, 0x01},
     kPlainProduct,
     Kind::Movement,
     {5, 0, -1, 100, -100, 511},
     0},
    {"RotationBytesOfAShorterTranslationAreIgnored",
     {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x05},
     kPlainProduct,
     Kind::Movement,
     {1, 0, 0, 0, 0, 0},
     0},
    {"OutOfRangeGivesZeroNotALimit",
     {0x01, 0x00, 0x02, 0xFF, 0xFD, 0x00, 0xFE},
     kPlainProduct,
     Kind::Movement,
     {0, 0, -512, 0, 0, 0},
     0},
    {"TranslationOnlyOutOfRangeIsNoMovement",
     {0x01, 0x00, 0x02, 0x00, 0x80, 0x00, 0x7F},
     kPlainProduct,
     Kind::Ignored,
     {0, 0, 0, 0, 0, 0},
     0},
    {"Rotation", {0x02, 0x01, 0x00, 0x02, 0x00, 0x9C, 0xFF}, kPlainProduct, Kind::Movement, {0, 0, 0, 1, 2, -100}, 0},
    {"RotationOfZerosIsNoMovement",
     {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
     kPlainProduct,
     Kind::Ignored,
     {0, 0, 0, 0, 0, 0},
     0},
    {"ButtonsOneAndTwo", {0x03, 0x03, 0x00}, kPlainProduct, Kind::Buttons, {}, 0x3},
    {"ButtonSixteen", {0x03, 0x00, 0x80}, kPlainProduct, Kind::Buttons, {}, 0x8000},
    {"ThirdButtonByteOnlyForItsProducts", {0x03, 0x00, 0x00, 0x01, 0x01}, kPlainProduct, Kind::Buttons, {}, 0},
    {"ThirdButtonByteOfC625", {0x03, 0x00, 0x00, 0x01, 0x01}, 0xC625, Kind::Buttons, {}, 0x10000},
    {"FourthButtonByteOfC629IsButton25", {0x03, 0x00, 0x00, 0x00, 0x01}, 0xC629, Kind::Buttons, {}, 0x1000000},
    {"ButtonReleaseIsAnEmptyMask", {0x03, 0x00, 0x00}, kPlainProduct, Kind::Buttons, {}, 0},
    {"OtherReportIdsAreIgnored", {0x04, 0x01, 0x00, 0x01, 0x00}, kPlainProduct, Kind::Ignored, {}, 0},
    {"EmptyReadIsIgnored", {}, kPlainProduct, Kind::Ignored, {}, 0},
};

TEST(SpaceMouseReport, DecodesRecordedReports)
{
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        const SpaceMouseReport decoded = decodeReport(c.report, c.productId);
        EXPECT_EQ(decoded.kind, c.kind);
        if (c.kind == Kind::Movement) {
            EXPECT_EQ(decoded.axes, c.axes);
        }
        if (c.kind == Kind::Buttons) {
            EXPECT_EQ(decoded.buttonMask, c.buttonMask);
        }
    }
}

// The button numbers a run of masks reports, in order.
std::vector<int> reportedButtons(const std::vector<std::uint32_t>& masks)
{
    SpaceMouseButtonTracker tracker;
    std::vector<int> buttons;
    for (std::uint32_t mask : masks) {
        const std::uint32_t fresh = tracker.newlyPressed(mask);
        for (int bit = 0; bit < 32; ++bit) {
            if (fresh & (1u << bit))
                buttons.push_back(bit + 1);
        }
    }
    return buttons;
}

TEST(SpaceMouseReport, ReportsEachButtonOncePerPress)
{
    const struct {
        const char* name;
        std::vector<std::uint32_t> masks;
        std::vector<int> buttons;
    } cases[] = {
        {"TwoTogetherLowestFirst", {0x3}, {1, 2}},
        // Holding 1, pressing, releasing and pressing 2 again: 2 keeps its place until nothing is held.
        {"SecondPressWhileAnotherIsHeld", {0x1, 0x3, 0x1, 0x3}, {1, 2}},
        {"AgainAfterAFullRelease", {0x1, 0x0, 0x1}, {1, 1}},
        {"HighestButton", {0x80000000u}, {32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportedButtons(c.masks), c.buttons);
    }
}

} // namespace
} // namespace kelvora
