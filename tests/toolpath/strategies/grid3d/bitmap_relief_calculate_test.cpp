// A bitmap relief through its calculation with the real strategies: "Use bitmap area" keeps the
// cuts within the relief's depths, also when the choice was made before the picture was there,
// as in a default project that a loaded picture fills.

#include "model/operation/bitmap_operation.h"

#include "model/bitmap_fixture.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "model/operation/operation_area.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

namespace kelvora::test {
namespace {

class BitmapReliefCalculateTest : public ::testing::Test {
protected:
    BitmapReliefCalculateTest() { test::installStrategies(); }
    ~BitmapReliefCalculateTest() override { test::removeStrategies(); }
};

// text_o.png: a black letter O on white, made by make_bitmaps.sh. On the 10 mm block with its
// top at 0, white lies at the unit's default depth of white and black at the top.
TEST_F(BitmapReliefCalculateTest, BitmapAreaKeepsTheCutsWithinTheReliefDepths)
{
    struct Case {
        const char* name;
        bool pictureFirst;
    };
    const Case cases[] = {{"picture loaded first", true}, {"picture loaded after the choice", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapProject fixture(c.pictureFirst ? "text_o.png" : "");
        Cutter flat{CutterType::Flat, 3.0};
        BitmapOperation* op = fixture.part->addBitmapOperation(&flat);
        ASSERT_NE(op, nullptr);
        op->setToolpathStepsizeDistance(0.25, 0.5);
        op->setAreaMethod(OperationArea::BitmapArea);
        if (!c.pictureFirst)
            fixture.project.setBitmapData(loadTestBitmap("text_o.png"));
        EXPECT_EQ(op->area().method(), OperationArea::BitmapArea);
        const BitmapSettings& s = fixture.part->bitmapSettings();
        const double top = fixture.part->materialBlock().topZ();
        ASSERT_LT(s.zDepthLow(), s.zDepthHigh());
        ASSERT_GT(top + s.zDepthLow(), fixture.part->materialBlock().bottomZ());

        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, false), toolpath::TypeRoot::kDone);
        double lowest = DBL_MAX;
        double highest = -DBL_MAX;
        for (const toolpath::TCMovementBaseData& m : op->toolpathRoot()->movements().movements())
            if (!m.isNonCutting()) {
                lowest = std::min(lowest, m.z());
                highest = std::max(highest, m.z());
            }
        EXPECT_NEAR(lowest, top + s.zDepthLow(), 1e-6);
        EXPECT_NEAR(highest, top + s.zDepthHigh(), 1e-6);
        op->setCutter(fixture.drivers.ball, false); // the local cutter goes first
    }
}

} // namespace
} // namespace kelvora::test
