// Which placement changes may carry a custom block or custom areas along.

#include "dialogs/part/rotation_block_check.h"

#include <gtest/gtest.h>

namespace {

// Each case fills a RotationBlockCheck and compares the message code that rotationBlockMessageCode
// returns, where 0 means the change is allowed. Without the rotation axis the angles and the kind
// of custom data decide; with it, a custom block or area refuses even a quarter turn or a mirror,
// but not an unchanged placement.
TEST(RotationBlockCheck, QuarterTurnsHalfTurnsAndTheRotationAxis)
{
    enum Has { Block = 1, Areas = 2, Freeform = 4 };
    const struct Case {
        const char* name;
        double newDeg[3];
        int has;
        bool rotationAxis;
        bool otherChange;
        int code;
    } cases[] = {
        {"custom block, X by 90", {90, 0, 0}, Block, false, false, 0},
        {"custom block, X by 45", {45, 0, 0}, Block, false, false, 9},
        {"custom area, Z by 30", {0, 0, 30}, Areas, false, false, 11},
        {"freeform area, Z by 90", {0, 0, 90}, Areas | Freeform, false, false, 0},
        {"freeform area, X by 90", {90, 0, 0}, Areas | Freeform, false, false, 10},
        {"freeform area, Y by 180", {0, 180, 0}, Areas | Freeform, false, false, 0},
        {"rotary custom block, any turn", {0, 0, 90}, Block, true, false, 12},
        {"rotary custom area, a mirror", {0, 0, 0}, Areas, true, true, 13},
        {"rotary, nothing changed", {0, 0, 0}, Block, true, false, 0},
        {"nothing custom, X by 45", {45, 0, 0}, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RotationBlockCheck check;
        for (int a = 0; a < 3; ++a)
            check.newDeg[a] = c.newDeg[a];
        // The flags are single bits, so Areas | Freeform is 6: 6 & 1 gives false here, while 6 & 2
        // and 6 & 4 give true below.
        check.customBlock = c.has & Block;
        check.customAreas = c.has & Areas;
        check.freeformAreas = c.has & Freeform;
        check.rotationAxis = c.rotationAxis;
        check.otherChange = c.otherChange;
        EXPECT_EQ(rotationBlockMessageCode(check), c.code);
    }
}

} // namespace
