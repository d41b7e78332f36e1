// Material block and operation area keys: a freeform area written and read back, the
// older turned-block conversion with its report bit, and the method rules of the current form.

#include "projectfile/segment_section.h"

#include "foundation/core/file.h"
#include "foundation/settings/ini_settings.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "projectfile/section_read_state.h"
#include "vector/polyline.h"

#include "../model/placement_fixture.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

class SegmentSectionTest : public test::PlacementTest {
protected:
    // Parses the keys from memory as section Part0 and reads them into the fixture's part. The
    // caller owns the state, so it can set the older form beforehand and look at the conversion
    // flags afterwards.
    void readSection(const std::string& keys, SectionReadState& state, int* result = nullptr)
    {
        IniSettings store{File()};
        store.parseText("[Part0]\r\n" + keys);
        store.beginGroup("Part0");
        const int r = readMaterialBlock(store, state, *part);
        if (result)
            *result = r;
    }
};

TEST_F(SegmentSectionTest, FreeformAreaWritesItsPolygonsAndReadsThemBack)
{
    addBoxGeometry();
    Operation* operation = part->addGeometryOperation(drivers.ball);
    OperationArea area(part->materialBlock());
    area.setCustom(OperationArea::Freeform, part->materialBlock().box(), 0, 0, 0, 360);
    Polyline square;
    for (const auto& p : {Point2D{12, 6}, Point2D{30, 6}, Point2D{30, 20}, Point2D{12, 20}})
        square.addPoint(p, 0.0);
    // The flag closes the outline without repeating the first point, which is why 4 points are
    // written below and not 5.
    square.setClosed(true);
    ASSERT_TRUE(area.addPolygon(square, true));
    operation->setArea(area);

    IniSettings out{File()};
    out.beginGroup("Part0 Operation0");
    writeOperationArea(out, operation->area());
    // The group is closed before the text is taken, and the same is done for the second write, so
    // the two texts can be compared.
    out.endGroup();
    const std::string text = out.toText();
    EXPECT_NE(text.find("SegmentMethod = 2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SegmentNumPolygons = 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SegmentPolygon_1_NumPoints = 4\r\n"), std::string::npos) << text;
    // Polygons and chunks are numbered from 1. Each point is written as x;y with two decimals and
    // a bar after it, including the last; the third value given to addPoint does not appear. Four
    // points fit in one chunk.
    EXPECT_NE(text.find("SegmentPolygon_1_NumChunks = 1\r\nSegmentPolygon_1_1 = "
                        "12.00;6.00|30.00;6.00|30.00;20.00|12.00;20.00|\r\n"),
              std::string::npos)
        << text;

    // Reads into a fresh operation, so the polygon found there must come from the text and not
    // from the area set above.
    Operation* second = part->addGeometryOperation(drivers.ball);
    IniSettings in{File()};
    in.parseText(text);
    in.beginGroup("Part0 Operation0");
    readOperationArea(in, SectionReadState(), *part, *second);
    EXPECT_EQ(second->area().selectedMethod(), OperationArea::Freeform);
    ASSERT_EQ(second->area().polygons().size(), 1u);
    EXPECT_EQ(second->area().polygons()[0].count(), 4);
    EXPECT_NEAR(second->area().maxX(), 30.0, 1e-6);

    IniSettings again{File()};
    again.beginGroup("Part0 Operation0");
    writeOperationArea(again, second->area());
    again.endGroup();
    // Writing the area again must give the same text to the byte, which also covers keys that the
    // checks above do not name.
    EXPECT_EQ(again.toText(), text);
}

TEST_F(SegmentSectionTest, CurrentAreaMethodsFollowThePart)
{
    addBoxGeometry();
    Operation* operation = part->addGeometryOperation(drivers.ball);
    // Method 4 is kept, while 6 and 42 come out as 0. The same operation is used throughout, so 42
    // after 4 also shows that the reader sets 0 and does not leave the previous method standing.
    for (const auto& [stored, expected] : {std::pair{6, 0}, std::pair{4, 4}, std::pair{42, 0}}) {
        SCOPED_TRACE(stored);
        IniSettings in{File()};
        in.parseText("[Op]\r\nSegmentMethod = " + std::to_string(stored) + "\r\n");
        // The reader works on whichever group is open, so the section name here is arbitrary.
        in.beginGroup("Op");
        readOperationArea(in, SectionReadState(), *part, *operation);
        EXPECT_EQ(operation->area().selectedMethod(), expected);
    }
}

TEST_F(SegmentSectionTest, MaterialBlockMethod5ReadsAsAutomatic)
{
    SectionReadState state;
    // A limit stored beside method 5 must not turn the block into a custom one.
    readSection("SegmentMethod = 5\r\nSegmentMinimumX = 3\r\n", state);
    EXPECT_EQ(part->materialBlock().method(), MaterialBlock::AllCadData);
}

TEST_F(SegmentSectionTest, OlderTurnedBlockBecomesARadiusCylinder)
{
    enableRotationAxis();
    part->setUseRotationAxis(true, true);
    // The cases below expect a cylinder around the axis, so the test stops if the part did not
    // take the setting.
    ASSERT_TRUE(part->useRotationAxis());
    // The radius is the larger distance of the two Z limits from the axis: -20 and 15 give 20.
    // With no Z limits stored it comes out as 0.001, not 0, and the flag for a zero minimum Z is
    // set.
    const struct {
        const char* name;
        const char* keys;
        double maxR;
        bool minZZero;
    } cases[] = {
        {"below and above the axis",
         "SegmentMethod = 1\r\nSegmentMinimumZ = -20\r\nSegmentMaximumZ = 15\r\n"
         "SegmentMaximumX = 50\r\n",
         20.0, false},
        {"flat at the axis", "SegmentMethod = 1\r\nSegmentMaximumX = 50\r\n", 0.001, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case keeps the flags of one conversion from showing up in the next.
        SectionReadState state(ProductVersion(7, 0));
        // Set by hand, as only the block keys are read here; it tells the reader that they are in
        // the older form.
        state.olderBlockForm = true;
        int result = 0;
        readSection(c.keys, state, &result);
        // The conversion is reported twice, as a bit in the result and as a flag in the state.
        EXPECT_EQ(result, report::BlockConverted);
        EXPECT_TRUE(state.blockConverted);
        EXPECT_EQ(state.convertedBlockMinZZero, c.minZZero);
        EXPECT_TRUE(part->materialBlock().isCylindrical());
        // An inner radius of 0 means a solid cylinder. The tolerance is far below 0.001, so the
        // flat case cannot pass with a radius of 0.
        EXPECT_NEAR(part->materialBlock().minR(), 0.0, 1e-9);
        EXPECT_NEAR(part->materialBlock().maxR(), c.maxR, 1e-9);
    }
}

} // namespace
} // namespace kelvora
