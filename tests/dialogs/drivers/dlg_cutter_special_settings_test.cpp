// The special cutter kinds: each kind shows its own defaults until it is the cutter's own kind
// again, the hot wire and the horizontal cutter size themselves, and OK writes the kind.

#include "dialogs/drivers/dlg_cutter_special_settings.h"

#include "drivers/cutter.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "driver_dialog_fixture.h"
#include "support/tolerances.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using kelvora::test::kTypedNumberTol;

// Clicks through the kinds of the special cutter dialog and checks which values the fields show
// and what OK stores. Button ids equal the SpecialCutterKind values, so choose() can select a kind
// by cast, and the click triggers the page and field updates. The first test stays within one open
// dialog, so its steps build on each other. The second opens a new dialog on a new chainsaw for
// each row, which makes a refused OK visible as an unchanged kind.
void choose(DlgCutterSpecialSettings& dialog, SpecialCutterKind kind)
{
    dialog.kindGroup()->buttonGroup()->button(static_cast<int>(kind))->click();
}

TEST(DlgCutterSpecialSettings, KindsShowTheirDefaultsAndTheCuttersOwnValues)
{
    // The cutter settings dialog hands a never-special cutter over as kind 0 with its defaults.
    Cutter cutter;
    cutter.setDefaults(true, SpecialCutterKind::Chainsaw);
    // Sizes that differ from the defaults, so that the cutter's own values can be told from them
    // later.
    cutter.setSpecial(SpecialCutterKind::Chainsaw, 80, 12, 150, false);
    DlgCutterSpecialSettings dialog(nullptr, &cutter);
    EXPECT_EQ(dialog.windowTitle(), "Special Cutter Settings");
    EXPECT_EQ(dialog.kindGroup()->checkedId(), static_cast<int>(SpecialCutterKind::Chainsaw));
    struct Case {
        const char* name;
        SpecialCutterKind kind;
        double diameter, width, layer;
    };
    // The order matters. The dialog opens on the chainsaw, so another kind comes first and
    // overwrites the fields; returning to the chainsaw must then bring back 80, 12 and 150 instead
    // of defaults.
    const Case cases[] = {
        {"circular saw defaults", SpecialCutterKind::Disc, 250, 3, 125},
        {"the cutter's own chainsaw", SpecialCutterKind::Chainsaw, 80, 12, 150},
        {"rounded disc defaults", SpecialCutterKind::RoundedDisc, 100, 20, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(dialog, c.kind);
        EXPECT_EQ(dialog.pages()->currentIndex(), 0);
        EXPECT_NEAR(dialog.diameterEdit()->value(), c.diameter, kTypedNumberTol);
        EXPECT_NEAR(dialog.widthEdit()->value(), c.width, kTypedNumberTol);
        EXPECT_NEAR(dialog.layerHeightEdit()->value(), c.layer, kTypedNumberTol);
        EXPECT_TRUE(dialog.widthEdit()->isEnabled());
        // The dialog is not shown in this test, so isVisible() would be false for any child.
        // isVisibleTo() asks whether the box would appear together with the dialog.
        EXPECT_FALSE(dialog.swapBox()->isVisibleTo(&dialog));
    }

    // Hot wire: the width reads AUTO, the layer height follows the diameter as it is typed.
    choose(dialog, SpecialCutterKind::HotWire);
    EXPECT_EQ(dialog.widthEdit()->text(), "AUTO");
    EXPECT_FALSE(dialog.widthEdit()->isEnabled());
    EXPECT_EQ(dialog.widthLabel()->text(), "Length (L)");
    // No OK and no change of kind in between: typing the diameter alone must move the layer
    // height.
    typeInto(dialog.diameterEdit(), 0.5);
    EXPECT_NEAR(dialog.layerHeightEdit()->value(), 0.5, kTypedNumberTol);
    choose(dialog, SpecialCutterKind::HorCutter);
    EXPECT_TRUE(dialog.swapBox()->isVisibleTo(&dialog));

    // Laser: the second page with the laser defaults.
    choose(dialog, SpecialCutterKind::Laser);
    EXPECT_EQ(dialog.pages()->currentIndex(), 1);
    EXPECT_NEAR(dialog.nozzleDiameterEdit()->value(), 16, kTypedNumberTol);
    EXPECT_NEAR(dialog.nozzleSlopeEdit()->value(), 6, kTypedNumberTol);
    EXPECT_NEAR(dialog.nozzleTipEdit()->value(), 4, kTypedNumberTol);
    EXPECT_NEAR(dialog.beamLengthEdit()->value(), 30, kTypedNumberTol);
    EXPECT_NEAR(dialog.beamWidthEdit()->value(), 0.1, kTypedNumberTol);
    EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_special_cutter_laser").empty());
    // Back from the kinds that blank the width: the cutter's own values again.
    choose(dialog, SpecialCutterKind::Chainsaw);
    EXPECT_NEAR(dialog.diameterEdit()->value(), 80, kTypedNumberTol);
    EXPECT_EQ(dialog.widthEdit()->text(), "12.0"); // shown, not only kept behind a blank
    EXPECT_NEAR(dialog.widthEdit()->value(), 12, kTypedNumberTol);
    EXPECT_NEAR(dialog.layerHeightEdit()->value(), 150, kTypedNumberTol);
    EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_special_cutter").empty());
}

// The kind and sizes reach the cutter when OK passes; a negative nozzle slope height stops it,
// while 0 is a valid flat nozzle.
TEST(DlgCutterSpecialSettings, OkWritesTheKindAndItsSizes)
{
    ScriptedMessageRunner messages;
    struct Case {
        const char* name;
        SpecialCutterKind kind;
        const char* slope; // laser nozzle slope height
        bool accepted;
    };
    const Case cases[] = {
        {"horizontal cutter", SpecialCutterKind::HorCutter, "6", true},
        {"laser with a flat nozzle", SpecialCutterKind::Laser, "0", true},
        {"laser with a negative slope", SpecialCutterKind::Laser, "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A kind that none of the rows select, so an unchanged kind after a refusal cannot be
        // mistaken for a stored one.
        Cutter cutter(SpecialCutterKind::Chainsaw);
        DlgCutterSpecialSettings dialog(nullptr, &cutter);
        dialog.show();
        choose(dialog, c.kind);
        // The two branches fill different pages; both laser rows take the second one.
        if (c.kind == SpecialCutterKind::HorCutter) {
            typeInto(dialog.diameterEdit(), 8);
            dialog.swapBox()->click();
        } else {
            typeInto(dialog.nozzleSlopeEdit(), QString(c.slope));
            typeInto(dialog.beamWidthEdit(), 0.2);
        }
        // One runner serves all the rows, so the requests are cleared to count the messages of
        // this row alone.
        messages.requests.clear();
        if (!c.accepted)
            messages.answer(QMessageBox::Ok); // why OK is refused
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(messages.requests.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            // A refused OK must leave the old kind in place; the size checks below do not apply to
            // it.
            EXPECT_EQ(cutter.getSpecialCutterType(), SpecialCutterKind::Chainsaw);
            continue;
        }
        EXPECT_EQ(cutter.getSpecialCutterType(), c.kind);
        if (c.kind == SpecialCutterKind::HorCutter) {
            EXPECT_NEAR(cutter.getShaftDiameter(), 8, kTypedNumberTol);
            EXPECT_NEAR(cutter.getSpecialCutterWidth(), 100, kTypedNumberTol); // the model's rule for kinds 3 and 5
            // The layer height was not typed. It follows the diameter of 8 and is stored as the
            // cutting length.
            EXPECT_NEAR(cutter.getCuttingLength(), 8, kTypedNumberTol);
            EXPECT_TRUE(cutter.isHorizontalWithSwapYZ());
        } else {
            EXPECT_TRUE(cutter.isLaser());
            // For a laser the shaft diameter carries the beam width, here the 0.2 typed above.
            EXPECT_NEAR(cutter.getShaftDiameter(), 0.2, kTypedNumberTol);
            EXPECT_NEAR(cutter.getLaserNozzleSlopeHeight(), 0, kTypedNumberTol);
        }
    }
}

} // namespace
} // namespace kelvora::test
