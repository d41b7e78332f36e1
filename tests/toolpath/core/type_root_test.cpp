// The strategy interface's rotary settings and its seam-aware travel measures.

#include "toolpath/core/type_root.h"

#include <gtest/gtest.h>

namespace kelvora::toolpath {
namespace {

// Its calculate() adds no movements, so a test has to put movements and the calculated state in
// place itself.
class PlainRoot : public TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return 0; }
    void clear() override {}
};

TEST(TypeRoot, FullRotationOnlyForATurnOfRotaryMachining)
{
    struct Case {
        bool rotaryMachining;
        double range;
        bool full;
    };
    // A range just short of 360 is no full turn, one a hair above is, and 360 without rotary
    // machining is not.
    for (const Case& c : {Case{true, 359.99, false}, Case{true, 360.0000001, true}, Case{false, 360.0, false}}) {
        SCOPED_TRACE(c.range);
        PlainRoot root;
        // Filled and marked calculated before init(), so that the last two checks show init()
        // dropping both.
        root.movements().movements().resize(3);
        root.setCalculated();
        RootSettings s;
        s.rotaryMachining = c.rotaryMachining;
        s.areaAngleRangeDeg = c.range;
        root.init(s);
        EXPECT_EQ(root.isFullRotation(), c.full);
        EXPECT_FALSE(root.isCalculated());
        EXPECT_EQ(root.movementCount(), 0);
    }
}

TEST(TypeRoot, TravelAcrossTheSeamIsTheAxialDistance)
{
    PlainRoot root;
    RootSettings s;
    s.rotary = true;
    s.rotaryMachining = true;
    s.areaAngleRangeDeg = 360.0;
    root.init(s);
    TCMovementBaseData a(0.0, 0.0, 10.0);
    TCMovementBaseData b(3.0, 360.0, 14.0);
    b.setWrapAround();
    // Y runs from 0 to 360 degrees, the same angle, so only X and Z count: sqrt(3² + 4²) = 5.
    EXPECT_DOUBLE_EQ(root.movementLength(a, b), 5.0);
    EXPECT_TRUE(root.samePosition(TCMovementBaseData(3.0, 0.0, 14.0), b));
    EXPECT_DOUBLE_EQ(root.stepoverY(a, b), 0.0);
    EXPECT_TRUE(root.isOnSeam(b));

    PlainRoot flat;
    flat.init(RootSettings());
    // Without rotary settings Y counts as a length too: sqrt(2² + 3² + 6²) = 7.
    EXPECT_DOUBLE_EQ(flat.movementLength(TCMovementBaseData(0, 0, 0), TCMovementBaseData(2, 3, 6)), 7.0);
}

} // namespace
} // namespace kelvora::toolpath
