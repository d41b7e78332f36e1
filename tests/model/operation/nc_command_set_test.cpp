/*
 * Checks the two bit fields of a command set: the axis flags, which say what the axes use, and the
 * change marks, which pile up until clearChangeMarks. copyChanged follows the marks, while assign
 * compares contents, so marks or the modified flag are cleared before the step being measured.
 */
#include "model/operation/nc_command_set.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(NcCommandSetTest, AxisSettersMarkOnlyRealChanges)
{
    NcCommandSet set;
    set.setX(0, false, false);
    EXPECT_EQ(set.axisFlags(), 0);
    EXPECT_EQ(set.changeMarks(), 0u);

    set.setX(10, false, true);
    EXPECT_EQ(set.axisFlags(), 4);
    EXPECT_EQ(set.x(), 10);
    EXPECT_EQ(set.changeMarks(), 0x10u);
    set.clearChangeMarks();
    set.setX(10, false, true);
    EXPECT_EQ(set.changeMarks(), 0u);

    // X left the flags at 4, so 5 differs in bit 1 alone, and that difference is what comes back.
    EXPECT_EQ(set.setAxisFlags(5), 1); // Z toggled on
    EXPECT_EQ(set.changeMarks(), 0x40u);

    set.setUserDefined("M8", false);
    EXPECT_FALSE(set.hasUserDefined());
    set.setUserDefined("M8", true);
    EXPECT_EQ(set.userDefined(), "M8");
    // Nothing cleared 0x40 after the axis flags changed, so the user text adds 0x1 to it.
    EXPECT_EQ(set.changeMarks(), 0x41u);
}

TEST(NcCommandSetTest, ClearAndChainCopy)
{
    NcCommandSet empty;
    EXPECT_FALSE(empty.clear());

    NcCommandSet withA;
    withA.setA(90, true, true);
    withA.clearChangeMarks();
    EXPECT_TRUE(withA.clear());
    EXPECT_EQ(withA.changeMarks(), 0x4u);
    EXPECT_FALSE(withA.hasCommands());

    NcCommandSet edited;
    edited.setY(7, false, true);
    edited.clearChangeMarks();
    edited.setX(3, true, true); // only X is marked
    NcCommandSet target;
    target.copyChanged(edited);
    EXPECT_TRUE(target.usesX());
    EXPECT_TRUE(target.isXRapid());
    EXPECT_EQ(target.x(), 3);
    EXPECT_FALSE(target.usesY());
}

TEST(OperationStartEndCommandsTest, AssignMarksModifiedOnlyOnDifference)
{
    OperationStartEndCommands a;
    a.before().setZ(5, true, true);
    OperationStartEndCommands b;
    b.setUnmodified();
    b.assign(a);
    EXPECT_TRUE(b.isModified());
    b.setUnmodified();
    b.assign(a);
    EXPECT_FALSE(b.isModified());
    EXPECT_TRUE(b.before().usesZ());
}

} // namespace
} // namespace kelvora
