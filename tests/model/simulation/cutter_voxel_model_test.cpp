// The cutter's voxel model: the angle index of a direction and the mirrored selection.

#include "model/simulation/cutter_voxel_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

TEST(CutterVoxelModelTest, AngleIndexAndMirroredSelection)
{
    EXPECT_EQ(CutterVoxelModel::angleIndex(0.0), 0);
    EXPECT_EQ(CutterVoxelModel::angleIndex(2 * M_PI), 0);
    EXPECT_EQ(CutterVoxelModel::angleIndex(M_PI / 2), 180);
    EXPECT_EQ(CutterVoxelModel::angleIndex(M_PI), 360);
    EXPECT_EQ(CutterVoxelModel::angleIndex(-M_PI / 2), 540);
    CutterVoxelModel model(nullptr);
    model.selectAngle(270 * M_PI / 180);
    EXPECT_EQ(model.selectedIndex(), 180);
    EXPECT_TRUE(model.mirrorY());
    EXPECT_FALSE(model.mirrorZ());
    model.selectAngle(100 * M_PI / 180);
    EXPECT_EQ(model.selectedIndex(), 160);
    EXPECT_FALSE(model.mirrorY());
    EXPECT_TRUE(model.mirrorZ());
}

} // namespace
} // namespace kelvora
