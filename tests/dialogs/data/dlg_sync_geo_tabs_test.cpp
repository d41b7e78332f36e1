// The tab synchronisation dialog over a recording edit controller: each Set writes its value
// once and disables itself until the value changes, a length of 0 or below writes nothing, the
// rotary part's Z row sits at "Centre" disabled, an unknown shape name falls back to the first
// shape, and without support shapes "Set all shapes" stays disabled.

#include "dialogs/data/dlg_sync_geo_tabs.h"
#include "dialogs/data/geo_tabs_sync_target.h"
#include "data_dialog_fixture.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "support/tolerances.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// Replaces the edit controller with a target that answers the dialog's questions from fixed or
// settable values and logs each write as a line of text. A test sets the fields first, builds the
// dialog on the target's address, clicks the Set buttons and compares the log. The log keeps the
// order of the writes, so one comparison shows what was written, how often and in which sequence.
// The target has to outlive the dialog, which is why it is declared before it.
class RecordingTarget final : public IGeoTabsSyncTarget {
public:
    std::string currentShapeName() const override { return shape; }
    double currentLength() const override { return 12.0; }
    double currentWidth() const override { return 4.0; }
    double currentHeight() const override { return 2.5; }
    int currentZPosition() const override { return 3; }
    bool usesRotationAxis() const override { return rotary; }
    std::vector<std::string> supportShapeNames() const override { return shapes; }

    void setAllShapes(const std::string& name) override { calls.push_back("shape " + name); }
    // std::to_string prints a double with six decimals, so 12.0 is logged as "length 12.000000".
    // The expected lists use the same conversion instead of spelling out the digits.
    void setAllLengths(double mm) override { calls.push_back("length " + std::to_string(mm)); }
    void setAllWidths(double mm) override { calls.push_back("width " + std::to_string(mm)); }
    void setAllHeights(double mm) override { calls.push_back("height " + std::to_string(mm)); }
    void setAllZPositions(int position) override { calls.push_back("z " + std::to_string(position)); }

    // "Cone" is the second entry of shapes, so a dialog that merely showed the first entry would
    // fail the check of the current shape.
    std::string shape = "Cone";
    std::vector<std::string> shapes = {"Block", "Cone", "Pillar"};
    bool rotary = false;
    std::vector<std::string> calls;
};

TEST(DlgSyncGeoTabs, EachSetWritesOnceUntilItsValueChanges)
{
    test::ScopedPreferences prefs;
    RecordingTarget target;
    DlgSyncGeoTabs dialog(&target);
    EXPECT_EQ(dialog.shapeCombo()->currentText(), "Cone");
    EXPECT_NEAR(dialog.distanceEdit(DlgSyncGeoTabs::Lengths)->value(), 12.0, kExactLengthTol);
    EXPECT_EQ(dialog.zPositionCombo()->currentId(), 3);
    // The five rows are shapes, lengths, widths, heights and Z positions. Each can be set at the
    // start, since nothing has been written yet.
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(dialog.setButton(row)->isEnabled()) << row;
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgSyncGeoTabs").empty());

    dialog.setButton(DlgSyncGeoTabs::Lengths)->click();
    EXPECT_FALSE(dialog.setButton(DlgSyncGeoTabs::Lengths)->isEnabled());
    EXPECT_TRUE(dialog.setButton(DlgSyncGeoTabs::Widths)->isEnabled()) << "the others are not affected";
    dialog.setButton(DlgSyncGeoTabs::Lengths)->click(); // disabled: nothing
    // The test emits valueEdited itself after setValue, in place of a user's typing, and looks at
    // the button only after both.
    dialog.distanceEdit(DlgSyncGeoTabs::Lengths)->setValue(20.0);
    emit dialog.distanceEdit(DlgSyncGeoTabs::Lengths)->valueEdited(20.0);
    EXPECT_TRUE(dialog.setButton(DlgSyncGeoTabs::Lengths)->isEnabled()) << "a new length enables it again";
    dialog.setButton(DlgSyncGeoTabs::Lengths)->click();

    // Zero and a negative height are both refused. The button stays enabled because nothing was
    // written, and the final list holds no height entry.
    for (double height : {0.0, -3.0}) {
        dialog.distanceEdit(DlgSyncGeoTabs::Heights)->setValue(height);
        dialog.setButton(DlgSyncGeoTabs::Heights)->click();
        EXPECT_TRUE(dialog.setButton(DlgSyncGeoTabs::Heights)->isEnabled()) << height;
    }
    // Index 2 is "Pillar" in the target's list, which differs from the current "Cone", so the
    // logged name shows that the combo's choice is written and not the initial shape.
    dialog.shapeCombo()->setCurrentIndex(2);
    dialog.setButton(DlgSyncGeoTabs::Shapes)->click();
    dialog.zPositionCombo()->setCurrentId(1);
    dialog.setButton(DlgSyncGeoTabs::ZPositions)->click();
    // Seven clicks lead to four writes: the repeated length click and the two refused heights
    // leave no entry.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"length " + std::to_string(12.0),
                                                      "length " + std::to_string(20.0), "shape Pillar", "z 1"}));
}

TEST(DlgSyncGeoTabs, RotaryPartsUnknownShapesAndNoShapesAtAll)
{
    test::ScopedPreferences prefs;
    {
        RecordingTarget target;
        // Both fields are set before the dialog is built, so its opening state already has to
        // reflect them.
        target.rotary = true;
        target.shape = "Not a support shape";
        DlgSyncGeoTabs dialog(&target);
        // The target still reports Z position 3 here, so the text shows that the rotation axis
        // takes precedence over the stored position.
        EXPECT_EQ(dialog.zPositionCombo()->currentText(), "Centre");
        EXPECT_FALSE(dialog.zPositionCombo()->isEnabled());
        EXPECT_FALSE(dialog.setButton(DlgSyncGeoTabs::ZPositions)->isEnabled());
        EXPECT_EQ(dialog.shapeCombo()->currentIndex(), 0);
        dialog.setButton(DlgSyncGeoTabs::Shapes)->click();
        // The fallback is a real selection and not just a display: Set writes "Block" although the
        // target's current shape is not in the list.
        EXPECT_EQ(target.calls, (std::vector<std::string>{"shape Block"}));
    }
    RecordingTarget target;
    target.shapes.clear();
    DlgSyncGeoTabs dialog(&target);
    EXPECT_FALSE(dialog.setButton(DlgSyncGeoTabs::Shapes)->isEnabled());
    // Called directly, because click() does nothing on a disabled button. This checks that the
    // slot itself refuses to write without a shape.
    dialog.onButtonSyncShapes();
    EXPECT_TRUE(target.calls.empty()) << "no empty shape name reaches the tabs";
}

} // namespace
} // namespace kelvora
