// The cutter settings dialog: the tip field through type changes, every value check with its
// message, the calculators, the special kinds and what OK writes into the cutter.

#include "dialogs/drivers/dlg_cutter_settings.h"

#include "dialogs/drivers/cutter_view.h"
#include "driver_dialog_fixture.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "support/tolerances.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace kelvora::test {
namespace {

using kelvora::test::kTypedNumberTol;

// Drives the cutter settings dialog through its widgets and reads back both the dialog and the
// cutter it was opened on. A test builds a Cutter, passes it to open(), clicks and types, then
// presses OK. Edits land in the dialog's working cutter first, so a refused OK leaves the caller's
// cutter as it was. Message boxes are answered from a ScriptedMessageRunner, whose answer has to
// be queued before the click that raises the message. The dialog receives the addresses of the
// cutter and of fileName, so both must outlive it.
class DlgCutterSettingsTest : public DriverFolderFixture {
protected:
    // The caller owns the returned dialog. OK writes through the cutter reference, so declare the
    // cutter before the dialog. The library and the project are set here, ahead of any click,
    // because the name checks at OK need other cutters to compare with.
    std::unique_ptr<DlgCutterSettings> open(Cutter& cutter, bool newCutter)
    {
        auto dialog = std::make_unique<DlgCutterSettings>(nullptr, &cutter, newCutter, &fileName);
        dialog->setLibrary(&context->cutterLibrary());
        dialog->setProject(project.get());
        return dialog;
    }
    // The button ids are the numeric values of CutterType, so the cast finds the button; a type
    // without a button would give a null pointer here. click() is used instead of setting the
    // checked state so that the dialog reacts as it does to a user.
    static void choose(DlgCutterSettings& dialog, CutterType type)
    {
        dialog.typeGroup()->buttonGroup()->button(static_cast<int>(type))->click();
    }
    // Relies on the object name "buttonBox"; renaming it in the dialog makes findChild return
    // null. The click runs the checks before it returns, so results can be read on the next line.
    static void pressOk(DlgCutterSettings& dialog)
    {
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }

    // Handed to the dialog by address. The value check test replaces it before opening, and the
    // stepped cutter test relies on this starting value to show that OK left it alone.
    std::string fileName = "new-cutter";
};

TEST_F(DlgCutterSettingsTest, TipFieldFollowsTheTypeChanges)
{
    // One type change: the cutter as it is opened, the type clicked, and what the tip field must
    // then show.
    struct Case {
        const char* name;
        CutterType from;
        double tip; // the cutter's TipDiameter
        CutterType to;
        // The tip field has two meanings. It holds the tip diameter for a conical cutter, and the
        // corner radius, flute radius less tip radius, for a ball nose.
        double shown;
        const char* label;
        bool enabled;
    };
    // With flute diameter 6 and tip diameter 2 the number is 2 in both meanings, so the label
    // tells them apart. A flat cutter has tip 0, which gives a corner radius of 3 - 0 = 3. For the
    // plain ball nose that radius is fixed by the flute diameter, hence the disabled field.
    const Case cases[] = {
        // Corner radius 2 (R 3 - r 1) turns back into the tip diameter 2.
        {"ball with flat tip to conical with flat tip", CutterType::BallNoseFlatTip, 2, CutterType::ConicalFlatTip, 2,
         "Tip diameter", true},
        {"conical with flat tip to ball with flat tip", CutterType::ConicalFlatTip, 2, CutterType::BallNoseFlatTip, 2,
         "Corner radius", true},
        {"flat to ball with flat tip", CutterType::Flat, 0, CutterType::BallNoseFlatTip, 3, "Corner radius", true},
        {"flat to ball nose", CutterType::Flat, 0, CutterType::BallNose, 3, "Corner radius", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter cutter(c.from, 6.0);
        // The constructor sets only type and diameter. The tip has to be in the cutter before the
        // dialog opens, because the conversion starts from the opened values.
        cutter.setTypeAndDimensions(c.from, 6.0, c.tip, 45);
        auto dialog = open(cutter, false);
        choose(*dialog, c.to);
        EXPECT_NEAR(dialog->tipEdit()->value(), c.shown, kTypedNumberTol);
        EXPECT_EQ(dialog->tipLabel()->text(), c.label);
        EXPECT_EQ(dialog->tipEdit()->isEnabled(), c.enabled);
        // The working cutter takes the new type at the click, without waiting for OK.
        EXPECT_EQ(dialog->workingCutter().getType(), c.to);
    }
    // Flat and V-bit show a blank tip field that reads as 0.
    Cutter vbit(CutterType::ConicalVBit, 6.0);
    // Opened as a V-bit with no type change, so this covers the initial filling of the fields as
    // well.
    auto dialog = open(vbit, false);
    EXPECT_TRUE(dialog->tipEdit()->text().isEmpty());
    EXPECT_FALSE(dialog->tipEdit()->isEnabled());
    EXPECT_EQ(dialog->tipEdit()->value(), 0.0);
    EXPECT_FALSE(dialog->tipCalculator()->isEnabled());
    EXPECT_TRUE(dialog->cuttingLengthCalculator()->isEnabled());
}

TEST_F(DlgCutterSettingsTest, ValueChecksRefuseWithTheirMessages)
{
    // One edit of a valid flat 6 mm cutter and the check that must stop it at OK.
    struct Case {
        const char* name;
        // Chooses whether the dialog treats the cutter as new, which is what makes its file name
        // subject to the check.
        bool newCutter;
        std::function<void(DlgCutterSettings&)> edit;
        CutterCheck code;
        const char* message; // empty: accepted
    };
    // Fills the straight cutter's dimensions. The type is clicked first because it decides which
    // fields are enabled. Tip and angle are typed only where the field accepts them, so the tip
    // passed for a V-bit is a mere filler.
    const auto base = [](DlgCutterSettings& d, CutterType type, double flute, double tip, double angle, double cutting,
                         double free) {
        d.typeGroup()->buttonGroup()->button(static_cast<int>(type))->click();
        typeInto(d.fluteDiameterEdit(), flute);
        typeInto(d.freeLengthEdit(), free);
        typeInto(d.cuttingLengthEdit(), cutting);
        if (d.tipEdit()->isEnabled())
            typeInto(d.tipEdit(), tip);
        if (d.cuttingAngleEdit()->isEnabled())
            typeInto(d.cuttingAngleEdit(), angle);
    };
    // Adds the stepped shaft. The click toggles the box, so this must run once on a cutter that is
    // still straight. The shaft diameter goes in before the slope field is looked at, since the
    // relation of flute to shaft decides whether the slope can be edited.
    const auto multiple = [](DlgCutterSettings& d, double shaft, double slope, double fluteLength) {
        d.multipleDiameterBox()->click();
        typeInto(d.shaftDiameterEdit(), shaft);
        if (d.slopeAngleEdit()->isEnabled())
            typeInto(d.slopeAngleEdit(), slope);
        typeInto(d.fluteLengthEdit(), fluteLength);
    };
    // The refused rows aim at one check apiece and keep the other values plausible, so that an
    // earlier check does not answer in its place. The limits are mostly tested at equality: a tip
    // of 6 on a flute of 6 and an angle of exactly 90 are both refused.
    const Case cases[] = {
        {"file name taken in other letter case", true,
         [](DlgCutterSettings& d) { typeInto(d.fileNameEdit(), "FLAT3"); }, CutterCheck::FileNameInUse,
         "The name of the cutter file is already in use.\nIt's not possible to use identical names."},
        {"name taken", true, [](DlgCutterSettings& d) { typeInto(d.nameEdit(), "Flat 3"); }, CutterCheck::NameInUse,
         "The name of the cutter is already in use.\nIt's not possible to use identical names."},
        {"name differing in letter case only", true, [](DlgCutterSettings& d) { typeInto(d.nameEdit(), "FLAT 3"); },
         CutterCheck::None, ""},
        {"tip as wide as the flute", false,
         [&](DlgCutterSettings& d) { base(d, CutterType::ConicalFlatTip, 6, 6, 30, 5, 50); }, CutterCheck::TipDiameter,
         "The tip diameter should be 0 or larger but less than the diameter."},
        {"cutting beyond the free length", false,
         [&](DlgCutterSettings& d) { base(d, CutterType::Flat, 6, 0, 45, 60, 50); }, CutterCheck::CuttingBeyondFree,
         "The cutting length can't be larger than the free length."},
        {"V-bit of 90 degrees", false, [&](DlgCutterSettings& d) { base(d, CutterType::ConicalVBit, 6, 0, 90, 5, 50); },
         CutterCheck::CuttingAngle, "The cutting angle should be greater than 0 and less than 90."},
        {"equal diameters without slope", false,
         [&](DlgCutterSettings& d) {
             // Flute and shaft are both 6 and the slope is 0. The lengths are in order, cutting 10
             // below flute length 20 below free length 50, so the slope is what remains to be
             // refused.
             base(d, CutterType::Flat, 6, 0, 45, 10, 50);
             multiple(d, 6, 0, 20);
         },
         CutterCheck::SlopeZero, "The slope angle should be greater than 0 and less than or equal to 90."},
        {"narrow shaft, cutting beyond the flute length", false,
         [&](DlgCutterSettings& d) {
             // A slope of 0 raises no objection here because the shaft (6) is narrower than the
             // flute (8). Cutting length 25 against flute length 20 is then an error, while a
             // shaft wider than the flute gets just a warning.
             base(d, CutterType::Flat, 8, 0, 45, 25, 50);
             multiple(d, 6, 0, 20);
         },
         CutterCheck::CuttingBeyondFlute, "The cutting length shouldn't be larger than the flute length."},
        {"flute length beyond the free length", false,
         [&](DlgCutterSettings& d) {
             // Flute length 60 exceeds free length 50, while the cutting length of 10 fits within
             // both.
             base(d, CutterType::Flat, 6, 0, 45, 10, 50);
             multiple(d, 8, 45, 60);
         },
         CutterCheck::FreeNotBeyondFlute,
         "For a multiple-diameter cutter the free length needs to be larger than the flute length."},
        {"cone longer than the flute", false,
         [&](DlgCutterSettings& d) {
             // The cone narrows by tan 10 per unit of length, so a radius of 3 needs 3 / tan 10,
             // about 17, against a flute length of 5. The cutting length of 15 is beyond the flute
             // too, yet the cone is the check that must be reported.
             base(d, CutterType::ConicalVBit, 6, 0, 10, 15, 50);
             multiple(d, 8, 45, 5);
         },
         CutterCheck::ConeBeyondFlute,
         "The conical part of a multi-diameter cutter may not be longer than its flute length."},
        {"automatic spindlespeed above the maximum", false,
         [](DlgCutterSettings& d) {
             // With automatic speeds ticked, the spindlespeed is held against the maximum: 12000
             // against 10000 is refused.
             d.autoSpeedsBox()->click();
             typeInto(d.maximumSpindlespeedEdit(), 10000);
             typeInto(d.feedrateEdit(), 10);
             typeInto(d.spindlespeedEdit(), 12000);
         },
         CutterCheck::AutoSpeedAboveMaximum, "The automatic spindlespeed cannot exceed the maximum spindlespeed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter cutter(CutterType::Flat, 6.0);
        // A known name to compare after a refused OK. Rows that type a name change it in the
        // dialog, and it must not reach the cutter.
        cutter.setName("Edited");
        // Set again for each row, before the dialog is opened on it, because OK on a new cutter
        // may write the name back.
        fileName = "edited";
        ScriptedMessageRunner messages;
        // The accepted row queues no answer, since no message is expected there.
        if (c.code != CutterCheck::None)
            messages.answer(QMessageBox::Ok); // the check's message
        auto dialog = open(cutter, c.newCutter);
        // Visibility is part of the result below, so the dialog has to be shown first; a dialog
        // that was never shown would look closed even if OK had done nothing.
        dialog->show();
        c.edit(*dialog);
        pressOk(*dialog);
        EXPECT_EQ(dialog->lastCheck(), c.code);
        if (c.code == CutterCheck::None) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        } else {
            // ASSERT, not EXPECT: with no request recorded, the index on the next line would be
            // out of range.
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_EQ(messages.requests[0].text, c.message);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(cutter.getName(), "Edited");
        }
        dialog->hide();
    }
}

// The counterpart of the narrow shaft row above. Cutting length 30 passes flute length 20 again,
// but the shaft (8) is wider than the flute (6), so the same finding becomes a warning and OK goes
// through.
TEST_F(DlgCutterSettingsTest, StepOnAWideShaftIsAcceptedWithItsWarning)
{
    Cutter cutter(CutterType::Flat, 6.0);
    cutter.setName("Stepped");
    ScriptedMessageRunner messages;
    messages.answer(QMessageBox::Ok); // the flute length warning
    auto dialog = open(cutter, false);
    dialog->show();
    // Ticking the box opens the shaft fields, and the wider shaft in turn opens the slope, so the
    // typing order matters up to the slope angle.
    dialog->multipleDiameterBox()->click();
    typeInto(dialog->shaftDiameterEdit(), 8);
    typeInto(dialog->slopeAngleEdit(), 45);
    typeInto(dialog->fluteLengthEdit(), 20);
    // Free length 50 leaves room for both the flute length and the cutting length, which keeps the
    // refusing length checks out of the way.
    typeInto(dialog->freeLengthEdit(), 50);
    typeInto(dialog->cuttingLengthEdit(), 30);
    pressOk(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text,
              "The cutting length shouldn't be larger than the flute length.\n\nIn case of a rotational Part, a "
              "simulation using this cutter might not be totally correct.");
    // Read from the caller's cutter, not the working one, to show that OK copied the values over.
    EXPECT_TRUE(cutter.isMultipleDiameter());
    EXPECT_NEAR(cutter.getShaftDiameter(), 8, kTypedNumberTol);
    EXPECT_NEAR(cutter.getFluteLength(), 20, kTypedNumberTol);
    EXPECT_NEAR(cutter.getCuttingLength(), 30, kTypedNumberTol);
    EXPECT_NEAR(cutter.getSlopeAngle(), 45, kTypedNumberTol);
    EXPECT_EQ(fileName, "new-cutter"); // an existing cutter's file name is neither checked nor written
    EXPECT_FALSE(dialog->fileNameEdit()->isEnabled());
}

// The calculator slots are called directly, so their results are seen without pressing OK and
// without the value checks.
TEST_F(DlgCutterSettingsTest, CalculatorsFillTheirFieldsAndSayWhenTheyClamp)
{
    ScriptedMessageRunner messages;
    Cutter cutter(CutterType::ConicalFlatTip, 6.0);
    auto dialog = open(cutter, false);
    typeInto(dialog->cuttingLengthEdit(), 2);
    typeInto(dialog->cuttingAngleEdit(), 45);
    dialog->onButtonAutoCalcTipDiameter();
    EXPECT_NEAR(dialog->tipEdit()->value(), 2.0, 1e-6); // 2 (3 - 2 tan 45)
    EXPECT_TRUE(messages.requests.empty());
    // Now 2 (3 - 4 tan 45) = -2. A negative tip cannot exist, so the field is set to 0 and the
    // message says so.
    typeInto(dialog->cuttingLengthEdit(), 4);
    messages.answer(QMessageBox::Ok);
    dialog->onButtonAutoCalcTipDiameter();
    EXPECT_EQ(dialog->tipEdit()->value(), 0.0);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text,
              "This combination of cutter dimensions is not possible, the tip diameter will be set to 0.");

    // V-bit, angle 45, free length 2: the cutting length 3 is clamped to 2.
    Cutter vbit(CutterType::ConicalVBit, 6.0);
    // The cone needs 3 / tan 45 = 3 of cutting length to reach the flute radius of 3, one more
    // than the free length typed below.
    auto second = open(vbit, false);
    typeInto(second->cuttingAngleEdit(), 45);
    typeInto(second->freeLengthEdit(), 2);
    // The runner still holds the tip diameter message. Without clearing, the count would be 2 and
    // index 0 would be the old text.
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    second->onButtonAutoCalcCuttingLength();
    EXPECT_NEAR(second->cuttingLengthEdit()->value(), 2.0, 1e-6);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "This combination of cutter dimensions is not possible, the cutting length "
                                         "will be set to the free length.");
}

TEST_F(DlgCutterSettingsTest, SpecialKindsComeFromTheirOwnSettings)
{
    // A cutter that was never special: "Special" disables the dimensions and OK stores the
    // chainsaw defaults of the special settings.
    Cutter cutter(CutterType::Flat, 6.0);
    cutter.setName("To saw");
    // Switched on beforehand so that the unticked box below proves that choosing "Special" turns
    // it off.
    cutter.setMultipleDiameter(true);
    auto dialog = open(cutter, false);
    choose(*dialog, CutterType::Special);
    EXPECT_FALSE(dialog->dimensionsGroup()->isEnabled());
    EXPECT_FALSE(dialog->multipleDiameterBox()->isChecked());
    EXPECT_TRUE(dialog->specialSettingsButton()->isEnabled());
    EXPECT_TRUE(dialog->freeLengthEdit()->text().isEmpty());
    // The special settings button was not pressed, so the kind and the three sizes checked below
    // can come from nowhere but the defaults.
    pressOk(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(cutter.isSpecial());
    EXPECT_EQ(cutter.getSpecialCutterType(), SpecialCutterKind::Chainsaw);
    EXPECT_NEAR(cutter.getShaftDiameter(), 70, kTypedNumberTol);
    EXPECT_NEAR(cutter.getSpecialCutterWidth(), 10, kTypedNumberTol);
    EXPECT_NEAR(cutter.getCuttingLength(), 200, kTypedNumberTol);

    // Leaving "Special" for a cutter opened as special starts from a new 6 mm cutter whose
    // cutting angle of 0 must be set before OK.
    ScriptedMessageRunner messages;
    messages.answer(QMessageBox::Ok); // the cutting angle's message
    Cutter saw(SpecialCutterKind::Disc);
    saw.setName("Saw");
    auto back = open(saw, false);
    back->show();
    // A V-bit needs a cutting angle between 0 and 90, which makes it a type that cannot pass OK
    // with the new cutter's angle of 0.
    choose(*back, CutterType::ConicalVBit);
    EXPECT_NEAR(back->fluteDiameterEdit()->value(), 6.0, kTypedNumberTol);
    EXPECT_TRUE(back->dimensionsGroup()->isEnabled());
    pressOk(*back);
    EXPECT_EQ(back->lastCheck(), CutterCheck::CuttingAngle);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "The cutting angle should be greater than 0 and less than 90.");
    // The working cutter is a V-bit by now, but the refused OK has not touched the cutter that was
    // passed in.
    EXPECT_TRUE(saw.isSpecial());

    // A laser reads its speeds as S values.
    Cutter laser(SpecialCutterKind::Laser);
    auto laserDialog = open(laser, false);
    EXPECT_EQ(laserDialog->maximumSpindlespeedLabel()->text(), "Maximum S-value");
    EXPECT_EQ(laserDialog->spindlespeedLabel()->text(), "S-value");
    EXPECT_TRUE(laserDialog->rpmLabel()->text().isEmpty());
    EXPECT_FALSE(saveDialogScreenshot(*laserDialog, "drivers_cutter_settings_laser").empty());
}

// Ticking the box describes the straight cutter in stepped terms: the shaft takes the flute
// diameter and the flute length takes the free length. The shape is unchanged until the user types
// something else.
TEST_F(DlgCutterSettingsTest, MultipleDiameterSwitchStartsFromTheStraightCutter)
{
    Cutter cutter(CutterType::Flat, 6.0);
    // A length set on purpose, so that the 40 found in the flute length field can be traced to the
    // free length.
    cutter.setFreeLength(40);
    auto dialog = open(cutter, false);
    EXPECT_FALSE(dialog->shaftDiameterEdit()->isEnabled());
    EXPECT_TRUE(dialog->shaftDiameterEdit()->text().isEmpty());
    dialog->multipleDiameterBox()->click();
    EXPECT_TRUE(dialog->shaftDiameterEdit()->isEnabled());
    EXPECT_NEAR(dialog->shaftDiameterEdit()->value(), 6.0, kTypedNumberTol);
    EXPECT_NEAR(dialog->fluteLengthEdit()->value(), 40.0, kTypedNumberTol);
    typeInto(dialog->shaftDiameterEdit(), 8);
    typeInto(dialog->fluteLengthEdit(), 20);
    EXPECT_TRUE(dialog->slopeAngleEdit()->isEnabled()); // flute 6 within shaft 8
    // Off and on again. The typed 8 and 20 are dropped by this and the fields start over from 6
    // and 40.
    dialog->multipleDiameterBox()->click();
    dialog->multipleDiameterBox()->click();
    EXPECT_NEAR(dialog->shaftDiameterEdit()->value(), 6.0, kTypedNumberTol);
    EXPECT_NEAR(dialog->fluteLengthEdit()->value(), 40.0, kTypedNumberTol);
    EXPECT_FALSE(saveDialogScreenshot(*dialog, "drivers_cutter_settings_multiple").empty());
    // The preview shows the working cutter.
    EXPECT_EQ(dialog->preview()->cutter(), &dialog->workingCutter());
}

} // namespace
} // namespace kelvora::test
