// The scale controls: factors and dimensions kept consistent through the data box, uniform
// editing, the enabled states, and the values read back in mm.

#include "ui/toolkit/edit_scale_gui.h"

#include "control_fixtures.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/scaling_values.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Replaces the whole text as a user would, one key at a time.
void typeInto(LineEditDouble& edit, const QString& text)
{
    // Select all plus Delete empties the edit, so the typed text replaces the old value instead of
    // being inserted into it. The keys then arrive one by one: typing 200 passes through 2 and 20
    // on the way.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// One value per axis. The mode table below also uses it for dimensions in mm, so the mode beside
// it tells how to read the numbers.
struct Factors {
    double x, y, z;
};

class ScaleControls : public ::testing::Test {
protected:
    // Must run before a test uses gui, since it hands over the controls. The form is shown last:
    // showing a parent also shows children that were not hidden explicitly, so an edit that still
    // reports isHidden() afterwards was hidden by the setup itself.
    void setup(bool threeD, bool defaultsMode)
    {
        for (QWidget* w : std::initializer_list<QWidget*>{&uniform, &editX, &editY, &editZ, &labelX, &labelY, &labelZ,
                                                          &unitX, &unitY, &unitZ, &factorsRadio, &dimensionsRadio})
            w->setParent(&form);
        unitX.setText("mm");
        unitY.setText("mm");
        unitZ.setText("mm");
        gui.setupControls("Scale", &uniform, &editX, &editY, &editZ, &labelX, &labelY, &labelZ, &unitX, &unitY, &unitZ,
                          &buttons, &factorsRadio, &dimensionsRadio, threeD, defaultsMode);
        gui.connectSignals();
        form.show();
    }
    // Reads the scale as a caller of the gui would. A mirror flag gives its axis a negative
    // factor; with the defaults the signs stay plain.
    Factors factors(bool mirrorX = false, bool mirrorY = false, bool mirrorZ = false)
    {
        Factors f{};
        gui.getScaleFactors(f.x, f.y, f.z, mirrorX, mirrorY, mirrorZ);
        return f;
    }

    // The form is declared first and so destroyed last. The controls become its children in
    // setup(), and each must detach itself before the form goes, or the form would delete members
    // it did not allocate.
    QWidget form;
    CheckBox uniform;
    LineEditDouble editX, editY, editZ;
    QLabel labelX, labelY, labelZ;
    Label unitX, unitY, unitZ;
    QButtonGroup buttons;
    RadioButton factorsRadio{"Factors"};
    RadioButton dimensionsRadio{"Dimensions"};
    EditScaleGui gui;
};

// The minimum corner comes first, then the maximum. The corner away from the origin makes size and
// maximum differ (110 - 10 = 100), so a mix-up of the two shows in the results.
const Box3D kFlatBox = Box3D::fromValues(10, 20, 5, 110, 70, 5); // 100 x 50 x 0
const Box3D kBox = Box3D::fromValues(0, 0, 0, 100, 50, 25);

TEST(ScalingValuesTest, ModeConversions)
{
    struct Case {
        const char* name;
        Box3D box;
        // Mode 0 holds factors and mode 1 holds dimensions, so 1 - from is the other mode.
        int from;
        Factors given;
        bool uniform;
        int lastAxis; // set through a proportional edit first when >= 0
        Factors expected;
    };
    // Conversion multiplies or divides by the box size per axis: 100 x 2 = 200, 50 x 0.5 = 25, 25
    // x 3 = 75. The flat Z ignores its given 7 because nothing can be divided by size 0. In the
    // uniform rows the axis edited last decides alone: Y gives 100 / 50 = 2 for all three, flat Z
    // included.
    const Case cases[] = {
        {"factors to dimensions", kBox, 0, {2, 0.5, 3}, false, -1, {200, 25, 75}},
        {"dimensions to factors", kBox, 1, {200, 25, 75}, false, -1, {2, 0.5, 3}},
        {"a flat axis keeps factor 1", kFlatBox, 1, {200, 100, 7}, false, -1, {2, 2, 1}},
        {"uniform follows the last axis", kFlatBox, 1, {0, 100, 0}, true, 1, {2, 2, 2}},
        {"uniform from the X axis", kBox, 1, {300, 0, 0}, true, 0, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalingValues values(c.given.x, c.given.y, c.given.z, c.from, c.box);
        if (c.lastAxis >= 0) {
            double v[3] = {c.given.x, c.given.y, c.given.z};
            // Works on copies because setFromAxis writes the other axes back through its
            // arguments. It also remembers the axis, which the uniform conversion in setMode
            // needs.
            values.setFromAxis(c.lastAxis, v[0], v[1], v[2]);
            EXPECT_EQ(values.lastAxis(), c.lastAxis);
        }
        values.setMode(1 - c.from, c.uniform);
        EXPECT_EQ(values.mode(), 1 - c.from);
        double x = 0, y = 0, z = 0;
        values.getValues(x, y, z);
        EXPECT_DOUBLE_EQ(x, c.expected.x);
        EXPECT_DOUBLE_EQ(y, c.expected.y);
        EXPECT_DOUBLE_EQ(z, c.expected.z);
        // Asking for the mode it has changes nothing.
        values.setMode(1 - c.from, c.uniform);
        // A second conversion would show at once, as 200 mm taken for a factor would become 20000.
        // The comparison is exact because the values must not be touched at all.
        double x2 = 0, y2 = 0, z2 = 0;
        values.getValues(x2, y2, z2);
        EXPECT_EQ(x2, x);
        EXPECT_EQ(z2, z);
    }
}

TEST(ScalingValuesTest, ProportionalDimensionsAndTheBoxInTheDisplayUnit)
{
    ScalingValues values(1, 1, 1, 1, kBox);
    double x = 0, y = 80, z = 0;
    values.setFromAxis(1, x, y, z); // 80 / 50 = 1.6
    EXPECT_DOUBLE_EQ(x, 160);
    EXPECT_DOUBLE_EQ(z, 40);
    double sx = 0, sy = 0, sz = 0;
    // The proportional values must be stored as well as returned through the arguments, so they
    // are read back separately.
    values.getValues(sx, sy, sz);
    EXPECT_DOUBLE_EQ(sx, 160);
    EXPECT_DOUBLE_EQ(sz, 40);

    // A flat reference axis divides nothing: the values stay as given.
    ScalingValues flat(1, 1, 1, 1, kFlatBox);
    double fx = 100, fy = 50, fz = 9;
    flat.setFromAxis(2, fx, fy, fz);
    EXPECT_EQ(fx, 100);
    EXPECT_EQ(fy, 50);
    // The axis is remembered even though its edit could not scale the others.
    EXPECT_EQ(flat.lastAxis(), 2);

    Preferences inch(true);
    setActivePreferences(&inch);
    // The box comes in mm and is converted with the preferences active at this moment: 254 / 25.4
    // = 10 inch. The reads below still give inches after the preferences are reset.
    values.setBox(Box3D::fromValues(0, 0, 0, 254, 127, 25.4));
    setActivePreferences(nullptr);
    EXPECT_NEAR(values.box().sizeX(), 10.0, 1e-12);
    EXPECT_NEAR(values.box().sizeY(), 5.0, 1e-12);
    EXPECT_NEAR(values.box().sizeZ(), 1.0, 1e-12);
}

TEST_F(ScaleControls, FlatDataInDimensionsScalesUniformlyFromX)
{
    setup(false, false); // flat vector data: no Z controls
    // The last argument selects dimensions. Equal factors tick the uniform box, yet X and Y both
    // stay editable, because in dimensions either axis may lead the uniform scale.
    gui.setScaling(kFlatBox, 1, 1, 1, true);
    EXPECT_TRUE(gui.isDimensionsMode());
    EXPECT_TRUE(uniform.isChecked());
    EXPECT_TRUE(editX.isEnabled());
    EXPECT_TRUE(editY.isEnabled());
    EXPECT_FALSE(editZ.isEnabled());
    EXPECT_TRUE(editZ.isHidden());
    EXPECT_TRUE(labelZ.isHidden());
    EXPECT_EQ(editY.decimals(), 2);  // mm
    EXPECT_EQ(editY.text(), "50.0"); // trailing zeros are trimmed
    EXPECT_FALSE(unitX.isTextHidden());
    EXPECT_EQ(dimensionsRadio.text(), "Dimensions (mm)");

    QSignalSpy changed(&gui, &EditScaleGui::scalingChanged);
    typeInto(editX, "200");
    // Typing key by key may report several changes, so just a lower bound is checked.
    EXPECT_GE(changed.count(), 1);
    EXPECT_DOUBLE_EQ(editY.value(), 100.0); // 200 / 100 * 50
    const Factors f = factors();
    EXPECT_DOUBLE_EQ(f.x, 2.0);
    EXPECT_DOUBLE_EQ(f.y, 2.0);
    // Flat data has no Z scale, so Z reads back as 1 although the uniform factor is 2.
    EXPECT_DOUBLE_EQ(f.z, 1.0);
    EXPECT_TRUE(gui.hasScaling());
    double dx = 0, dy = 0, dz = 0;
    gui.getDimensions(dx, dy, dz);
    EXPECT_DOUBLE_EQ(dx, 200.0);
    EXPECT_DOUBLE_EQ(dy, 100.0);
}

TEST_F(ScaleControls, SwitchingToFactorsKeepsTheUniformScaleOfTheLastAxis)
{
    setup(true, false);
    gui.setScaling(kBox, 1, 1, 1, true);
    typeInto(editY, "100"); // 100 / 50 = 2 for every axis
    EXPECT_DOUBLE_EQ(editX.value(), 200.0);
    EXPECT_DOUBLE_EQ(editZ.value(), 50.0);
    EXPECT_EQ(gui.values().lastAxis(), 1);
    Factors f = factors();
    EXPECT_DOUBLE_EQ(f.x, 2.0);
    EXPECT_DOUBLE_EQ(f.z, 2.0);

    // The conversion starts from Y, the axis typed last: 100 / 50 = 2, which then fills all three
    // edits.
    test::clickButton(&factorsRadio);
    EXPECT_FALSE(gui.isDimensionsMode());
    EXPECT_DOUBLE_EQ(editX.value(), 2.0);
    EXPECT_DOUBLE_EQ(editY.value(), 2.0);
    EXPECT_DOUBLE_EQ(editZ.value(), 2.0);
    EXPECT_EQ(editX.decimals(), 5);
    EXPECT_TRUE(unitX.isTextHidden());
    // Uniform factors are typed in X only.
    EXPECT_TRUE(editX.isEnabled());
    EXPECT_FALSE(editY.isEnabled());
    EXPECT_FALSE(editZ.isEnabled());
    typeInto(editX, "1.5");
    f = factors();
    EXPECT_DOUBLE_EQ(f.y, 1.5);
    EXPECT_DOUBLE_EQ(f.z, 1.5);

    // Back in dimensions the common factor is applied to each size of the box: 1.5 x 100 = 150,
    // 1.5 x 50 = 75, 1.5 x 25 = 37.5.
    test::clickButton(&dimensionsRadio);
    EXPECT_DOUBLE_EQ(editX.value(), 150.0);
    EXPECT_DOUBLE_EQ(editY.value(), 75.0);
    EXPECT_DOUBLE_EQ(editZ.value(), 37.5);
}

TEST_F(ScaleControls, UniformBoxFollowsTheShownFactors)
{
    struct Case {
        bool threeD;
        Factors shown;
        bool uniform;
    };
    // Factors count as equal within a tolerance that lies between 5e-7 and 5e-6. In 2D a differing
    // Z does not matter, so 2, 2, 3 is uniform there.
    const Case cases[] = {
        {true, {1, 1, 1}, true},  {true, {1, 2, 1}, false},       {true, {2, 2, 3}, false},
        {false, {2, 2, 3}, true}, {true, {1, 1 + 5e-7, 1}, true}, {true, {1, 1 + 5e-6, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.x << " " << c.shown.y << " " << c.shown.z << " 3D " << c.threeD);
        EditScaleGui scale;
        CheckBox box;
        LineEditDouble x, y, z;
        // Labels, units and mode buttons are left out, so the gui must cope without them. Signals
        // are not connected either: setScaling itself has to update the box and the enabled
        // states.
        scale.setupControls({.labelText = "Scale", .uniform = &box, .edits = {&x, &y, &z}, .threeD = c.threeD});
        scale.setScaling(kBox, c.shown.x, c.shown.y, c.shown.z, false);
        EXPECT_EQ(box.isChecked(), c.uniform);
        EXPECT_EQ(y.isEnabled(), !c.uniform); // factors: Y is typed only while not uniform
        // The value keeps its full precision even where the edit shows fewer decimals, as with 1 +
        // 5e-7.
        EXPECT_DOUBLE_EQ(y.value(), c.shown.y);
    }
}

TEST_F(ScaleControls, FactorsReadBackWithMirrorsAndWithoutZIn2D)
{
    struct Case {
        bool threeD;
        bool mx, my, mz;
        Factors expected;
    };
    const Case cases[] = {
        {true, false, false, false, {2, 3, 4}},
        {true, true, false, false, {-2, 3, 4}},
        {true, false, true, true, {2, -3, -4}},
        {false, false, false, false, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "3D " << c.threeD << " mirror " << c.mx << c.my << c.mz);
        EditScaleGui scale;
        CheckBox box;
        LineEditDouble x, y, z;
        scale.setupControls({.labelText = "Scale", .uniform = &box, .edits = {&x, &y, &z}, .threeD = c.threeD});
        scale.setScaling(kBox, 2, 3, 4, false);
        Factors f{};
        // Mirrors change the sign and nothing else: 2 with the X mirror becomes -2. In 2D the Z
        // factor 4 is dropped and reads as 1.
        scale.getScaleFactors(f.x, f.y, f.z, c.mx, c.my, c.mz);
        EXPECT_DOUBLE_EQ(f.x, c.expected.x);
        EXPECT_DOUBLE_EQ(f.y, c.expected.y);
        EXPECT_DOUBLE_EQ(f.z, c.expected.z);
        if (!c.threeD) {
            EXPECT_TRUE(z.isHidden());
        }
        double dx = 0, dy = 0, dz = 0;
        scale.getDimensions(dx, dy, dz); // factors times the box's sizes
        // Dimensions carry no mirror sign, so the mirrored rows expect the same 100 x 2 = 200 and
        // 50 x 3 = 150. In 2D the Z dimension is 0.
        EXPECT_DOUBLE_EQ(dx, 200.0);
        EXPECT_DOUBLE_EQ(dy, 150.0);
        EXPECT_DOUBLE_EQ(dz, c.threeD ? 100.0 : 0.0);
    }
}

TEST_F(ScaleControls, InchDimensionsAreShownInInchAndReadBackInMm)
{
    Preferences inch(true);
    setActivePreferences(&inch);
    setup(true, false);
    gui.setScaling(kBox, 1, 1, 1, true);
    EXPECT_EQ(editX.decimals(), 4);
    EXPECT_EQ(editX.text(), "3.937"); // 100 mm, rounded to 4 decimals
    EXPECT_EQ(dimensionsRadio.text(), "Dimensions (inch)");
    // The shown 3.937 inch is 99.9998 mm, a factor of 0.999998. Scaling is not reported, so the
    // check must not rest on the rounded text.
    EXPECT_FALSE(gui.hasScaling());
    // Uniform goes off before typing, or the new X would drag Y and Z along. The box is changed
    // from code here, and updateControls brings the other controls in line with it.
    uniform.setValue(false);
    gui.updateControls();
    typeInto(editX, "5"); // 127 mm
    double dx = 0, dy = 0, dz = 0;
    gui.getDimensions(dx, dy, dz);
    EXPECT_NEAR(dx, 127.0, 1e-9);
    EXPECT_NEAR(dy, 50.0, 1e-9);
    EXPECT_NEAR(dz, 25.0, 1e-9);
    const Factors f = factors();
    // 127 / 100 = 1.27. Y was not typed and keeps its exact 50 mm instead of the rounded inches on
    // display.
    EXPECT_NEAR(f.x, 1.27, 1e-9);
    EXPECT_NEAR(f.y, 1.0, 1e-9);
    EXPECT_TRUE(gui.hasScaling());
    setActivePreferences(nullptr);
}

TEST_F(ScaleControls, ScalingIsDetectedWithinTheTolerance)
{
    setup(true, false);
    struct Case {
        Factors shown;
        bool dimensions;
        bool scaled;
    };
    // The same gui serves every row, so setScaling must replace the previous factors and mode
    // completely. A deviation of 5e-7 still counts as unscaled.
    const Case cases[] = {
        {{1, 1, 1}, false, false}, {{1, 1, 1 + 5e-7}, false, false}, {{1, 2, 1}, false, true},
        {{1, 1, 1}, true, false},  {{0.5, 1, 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.x << " " << c.shown.y << " " << c.shown.z << " dims "
                                        << c.dimensions);
        gui.setScaling(kBox, c.shown.x, c.shown.y, c.shown.z, c.dimensions);
        EXPECT_EQ(gui.hasScaling(), c.scaled);
    }
}

TEST_F(ScaleControls, ScalingFromTwoBoxes)
{
    setup(true, false);
    struct Case {
        const char* name;
        Box3D before, after;
        Factors expected;
    };
    // Factors are size after over size before, wherever the boxes lie: 200 / 100 = 2, 50 / 50 = 1,
    // 12.5 / 25 = 0.5.
    const Case cases[] = {
        {"grown and shrunk", kBox, Box3D::fromValues(5, 5, 5, 205, 55, 17.5), {2, 1, 0.5}},
        // A flat axis has no factor to give: it keeps 1 instead of dividing by zero.
        {"flat before", kFlatBox, Box3D::fromValues(0, 0, 0, 50, 100, 8), {0.5, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui.setScalingFromBoxes(c.before, c.after, false);
        const Factors f = factors();
        EXPECT_DOUBLE_EQ(f.x, c.expected.x);
        EXPECT_DOUBLE_EQ(f.y, c.expected.y);
        EXPECT_DOUBLE_EQ(f.z, c.expected.z);
        EXPECT_FALSE(uniform.isChecked());
    }
    // Shown as dimensions, the flat axis stays 0 and still counts as unscaled.
    gui.setScalingFromBoxes(kFlatBox, kFlatBox, true);
    EXPECT_DOUBLE_EQ(editZ.value(), 0.0);
    EXPECT_FALSE(gui.hasScaling());
}

TEST_F(ScaleControls, WithoutDataNothingIsEditable)
{
    setup(true, false);
    // An empty box has no sizes to scale, so even factor mode is locked, along with the choice of
    // mode.
    gui.setScaling(Box3D::emptyBox(), 1, 1, 1, false);
    EXPECT_FALSE(editX.isEnabled());
    EXPECT_FALSE(editY.isEnabled());
    EXPECT_FALSE(uniform.isEnabled());
    EXPECT_FALSE(gui.modeGroup().isEnabled());
}

TEST_F(ScaleControls, TheDefaultProjectEditsFactorsOnly)
{
    setup(true, true);
    gui.setScaling(Box3D::emptyBox(), 2, 3, 4, false);
    EXPECT_TRUE(gui.modeGroup().isEnabled());
    EXPECT_TRUE(editX.isEnabled()); // no box, yet the factors are edited
    EXPECT_TRUE(editY.isEnabled());
    EXPECT_TRUE(unitX.isTextHidden());

    // The mode can be switched, but without a box there is no dimension to show: the edits keep
    // the factors with their five decimals, and 2, 3, 4 read back unchanged.
    test::clickButton(&dimensionsRadio);
    EXPECT_TRUE(gui.isDimensionsMode());
    EXPECT_TRUE(unitX.isTextHidden()); // never a dimension display here
    EXPECT_EQ(editX.decimals(), 5);
    EXPECT_DOUBLE_EQ(editX.value(), 2.0);
    const Factors f = factors();
    EXPECT_DOUBLE_EQ(f.y, 3.0);
    EXPECT_DOUBLE_EQ(f.z, 4.0);
}

} // namespace
} // namespace kelvora
