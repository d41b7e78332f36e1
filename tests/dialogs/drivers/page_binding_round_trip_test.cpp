// Every widget of the cutter and special cutter dialogs, the machine dialog and the machine's four settings dialogs
// that holds a value is bound, and what a user changes in them reaches the driver with OK and
// shows again in the dialog opened on it next; a dialog confirmed unchanged stores back exactly
// what it loaded.

#include "driver_dialog_fixture.h"
#include "support/bound_widgets.h"
#include "support/page_round_trip.h"

#include "dialogs/drivers/dlg_cutter_settings.h"
#include "dialogs/drivers/dlg_cutter_special_settings.h"
#include "dialogs/drivers/dlg_milling_machine_advanced_settings.h"
#include "dialogs/drivers/dlg_milling_machine_hot_wire_settings.h"
#include "dialogs/drivers/dlg_milling_machine_laser_settings.h"
#include "dialogs/drivers/dlg_milling_machine_rotary_settings.h"
#include "dialogs/drivers/dlg_milling_machine_settings.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/ini_settings.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// One dialog, opened on a driver, with its field table.
struct Opened {
    // Owns the dialog. The function below keeps a raw pointer to it, so the two have to stay
    // together and the function must not be called once the dialog is gone.
    std::unique_ptr<QDialog> dialog;
    // Answers whether the dialog's field table knows a given widget.
    std::function<bool(const QObject*)> bound;
};

// The edited drivers the dialogs open on.
struct Drivers {
    // These pointers own nothing; the fixture's unique_ptr members keep the drivers alive.
    MillingMachine* machine;
    Cutter* cutter;
    Cutter* special;
};

// One row of the table that all three tests walk. A test opens the dialog, acts on it and compares
// the driver's written text, without knowing which dialog or driver it has before it.
struct DialogCase {
    const char* name;
    // Called more than once on the same drivers, and each dialog it makes has to load the values
    // they hold at that moment.
    std::function<Opened(Drivers&)> open;
    // The edited driver as its file holds it.
    std::function<std::string(Drivers&)> written;
    // Widgets that hold no value of the driver (the library's file title).
    QStringList unbound;
    // The driver field each changed widget must reach; empty: compared by reopening only.
    FieldsReached<Drivers> reached = {};
};

// Builds a machine settings dialog without a parent on the edited machine. Further arguments, such
// as the file title, are passed on after the machine.
template <class Dialog, class... Args>
Opened openMachineDialog(Drivers& d, Args... args)
{
    auto dialog = std::make_unique<Dialog>(nullptr, d.machine, args...);
    // Taken before the move, which empties the unique_ptr but leaves the dialog at its address, so
    // the captured pointer remains good.
    const Dialog* raw = dialog.get();
    return {std::move(dialog), [raw](const QObject* o) { return raw->fields().isBound(o); }};
}

// Gives the driver as text without touching its file. The tests treat two states of a driver as
// equal when these texts are equal, so a value that is not written goes unnoticed here.
std::string written(ToolBase& driver)
{
    IniSettings out{File()};
    driver.write(out);
    return out.toText();
}

// The machine's fields behind its four settings dialogs, by the widgets that show them.
template <class Get>
std::function<QString(const Drivers&)> machineNumber(Get get)
{
    // The getter is called when the check runs and not when the table is built, so it sees the
    // machine as OK left it.
    return [get](const Drivers& d) { return fieldNumber(std::invoke(get, *d.machine)); };
}
template <class Get>
std::function<QString(const Drivers&)> machineCheck(Get get)
{
    // Works as machineNumber does, but returns the text form of a check box state for comparison
    // with one.
    return [get](const Drivers& d) { return fieldCheck(std::invoke(get, *d.machine)); };
}

// The two radio buttons are sides of a single flag: radioManual expects getIs5thAxisManual(),
// radioTrunnion its negation. With the flag true the first reads as checked and the second as
// unchecked.
FieldsReached<Drivers> rotaryFields()
{
    using M = MillingMachine;
    return {
        {"checkRotationAxis", machineCheck(&M::getHasRotationAxis)},
        {"editBlockRadius", machineNumber(&M::getAxisCentreLevel)},
        {"editRotationalFeedrate", machineNumber(&M::getMaxDegreesPerMinute)},
        {"checkExceeds360", machineCheck(&M::getRotationAxisExceeds360)},
        {"checkTruncate", machineCheck(&M::getStartsFileWithA0)},
        {"checkSubdivide", machineCheck(&M::getSubdivideLargeAngles)},
        {"checkYZero", machineCheck(&M::needsWriteYZeroAtStart)},
        {"checkAlongY", machineCheck(&M::isRotationAxisAlongY)},
        {"checkUseB", machineCheck(&M::isRotationAxisB)},
        {"checkFifthAxis", machineCheck(&M::getHas5thAxis)},
        {"radioManual", machineCheck(&M::getIs5thAxisManual)},
        {"radioTrunnion", [](const Drivers& d) { return fieldCheck(!d.machine->getIs5thAxisManual()); }},
        {"editAxisDistance", machineNumber(&M::getDist5thTo4thAxis)},
    };
}

FieldsReached<Drivers> advancedFields()
{
    using M = MillingMachine;
    return {{"editCorrectionFactor", machineNumber(&M::getMillingTimeCorrectionFactor)},
            {"checkStripCurves", machineCheck(&M::getOptimizeCurvesAtConstantZ)},
            {"checkRapidPeck", machineCheck(&M::getAllowRapidPeckDrillUp)}};
}

// Power goes through the spindle speed getters with true. The machine dialog's speeds call the
// same getters with false, so a mixed-up argument would show one dialog's value in the other.
FieldsReached<Drivers> laserFields()
{
    using M = MillingMachine;
    return {
        {"checkHasLaser", machineCheck(&M::getHasLaser)},
        {"checkCombined", machineCheck(&M::isLaserCombined)},
        {"editXOffset", [](const Drivers& d) { return fieldNumber(d.machine->getLaserCombiOffset().x); }},
        {"editYOffset", [](const Drivers& d) { return fieldNumber(d.machine->getLaserCombiOffset().y); }},
        {"editDefaultPower", [](const Drivers& d) { return fieldNumber(d.machine->getDefaultSpindlespeed(true)); }},
        {"editMaximumPower", [](const Drivers& d) { return fieldNumber(d.machine->getMaximumSpindlespeed(true)); }}};
}

// Only the X offset is listed, as hot wire rows cover the widgets of that dialog and the laser's
// table cannot be reused for it.
FieldsReached<Drivers> hotWireFields()
{
    using M = MillingMachine;
    return {{"checkHasHotWire", machineCheck(&M::getHasHotWire)},
            {"checkCombined", machineCheck(&M::isHotWireCombined)},
            {"editXOffset", [](const Drivers& d) { return fieldNumber(d.machine->getHotWireCombiOffset().x); }}};
}

// The cutter's and the special cutter's fields, by the widgets that show them.
template <class Get>
std::function<QString(const Drivers&)> cutterNumber(Cutter* Drivers::*which, Get get)
{
    // The member pointer picks the cutter or the special cutter out of Drivers, so one helper
    // serves both tables.
    return [which, get](const Drivers& d) { return fieldNumber(std::invoke(get, *(d.*which))); };
}

FieldsReached<Drivers> cutterFields()
{
    FieldsReached<Drivers> fields = {
        {"editName", [](const Drivers& d) { return QString::fromStdString(d.cutter->getDisplayName()); }},
        {"checkMultipleDiameter", [](const Drivers& d) { return fieldCheck(d.cutter->isMultipleDiameter()); }},
        {"editFreeLength", cutterNumber(&Drivers::cutter, &Cutter::getFreeLength)},
        {"editShaftDiameter", cutterNumber(&Drivers::cutter, &Cutter::getShaftDiameter)},
        {"editSlopeAngle", cutterNumber(&Drivers::cutter, &Cutter::getSlopeAngle)},
        {"editFluteLength", cutterNumber(&Drivers::cutter, &Cutter::getFluteLength)},
        {"editFluteDiameter", cutterNumber(&Drivers::cutter, &Cutter::getFluteDiameter)},
        {"editCuttingLength", cutterNumber(&Drivers::cutter, &Cutter::getCuttingLength)},
        // A ball nose shows its radius in the tip's place.
        {"editTipDiameter",
         [](const Drivers& d) {
             return fieldNumber(d.cutter->isBallNose() ? d.cutter->getBallRadius() : d.cutter->getTipDiameter());
         }},
        {"editCuttingAngle", cutterNumber(&Drivers::cutter, &Cutter::getCuttingAngle)},
        {"editMaximumSpindlespeed", cutterNumber(&Drivers::cutter, &Cutter::getMaximumSpindlespeed)},
        {"checkAutoSpeeds", [](const Drivers& d) { return fieldCheck(d.cutter->getUseAutoSpeeds()); }},
        {"editFeedrate", cutterNumber(&Drivers::cutter, &Cutter::getAutoFeedrate)},
        {"editSpindlespeed", cutterNumber(&Drivers::cutter, &Cutter::getAutoSpindlespeed)},
        {"editToolNumber", cutterNumber(&Drivers::cutter, &Cutter::getNumberInMachine)},
    };
    // Adds one row for each type number up to and including Special. The number is captured by
    // value: with the cutter's type at 1, radioType1 reads as checked and the other rows as
    // unchecked.
    for (int type = 0; type <= static_cast<int>(CutterType::Special); ++type)
        fields[QStringLiteral("radioType%1").arg(type)] = [type](const Drivers& d) {
            return fieldCheck(static_cast<int>(d.cutter->getType()) == type);
        };
    return fields;
}

// Several widgets can stand for one stored value: editDiameter and editBeamWidth both read the
// shaft diameter, so a change in either has to arrive there.
FieldsReached<Drivers> specialFields()
{
    FieldsReached<Drivers> fields = {
        {"editDiameter", cutterNumber(&Drivers::special, &Cutter::getShaftDiameter)},
        {"editWidth", cutterNumber(&Drivers::special, &Cutter::getSpecialCutterWidth)},
        {"editLayerHeight", cutterNumber(&Drivers::special, &Cutter::getCuttingLength)},
        {"checkSwapYZ", [](const Drivers& d) { return fieldCheck(d.special->isHorizontalWithSwapYZ()); }},
        {"editNozzleDiameter", cutterNumber(&Drivers::special, &Cutter::getLaserNozzleTotalDiameter)},
        {"editNozzleSlope", cutterNumber(&Drivers::special, &Cutter::getLaserNozzleSlopeHeight)},
        {"editNozzleTip", cutterNumber(&Drivers::special, &Cutter::getLaserNozzleTipDiameter)},
        // The beam is held in the laser's free length and shaft.
        {"editBeamLength", cutterNumber(&Drivers::special, &Cutter::getFreeLength)},
        {"editBeamWidth", cutterNumber(&Drivers::special, &Cutter::getShaftDiameter)},
    };
    // Same scheme as the cutter's type buttons, here over the special cutter kinds from 0 to
    // HorCutter.
    for (int kind = 0; kind <= static_cast<int>(SpecialCutterKind::HorCutter); ++kind)
        fields[QStringLiteral("radioKind%1").arg(kind)] = [kind](const Drivers& d) {
            return fieldCheck(static_cast<int>(d.special->getSpecialCutterType()) == kind);
        };
    return fields;
}

// The machine dialog's own fields, each read from the machine as its widget shows it.
FieldsReached<Drivers> machineFields()
{
    using M = MillingMachine;
    // Wraps a speed getter that takes a flag and always passes false; the laser table passes true
    // to get at the power.
    const auto speed = [](int (M::*get)(bool) const) {
        return [get](const Drivers& d) { return fieldNumber((d.machine->*get)(false)); };
    };
    return {
        {"editName", [](const Drivers& d) { return QString::fromStdString(d.machine->getName()); }},
        {"comboPostProcessor",
         [](const Drivers& d) {
             // A machine may have no postprocessor; the combo is then expected to show an empty
             // text.
             const PostProcessor* post = d.machine->getPostProcessor();
             return post ? QString::fromStdString(post->getName()) : QString();
         }},
        {"editAreaX", [](const Drivers& d) { return fieldNumber(d.machine->getWorkingAreaXSize(false)); }},
        {"editAreaY", [](const Drivers& d) { return fieldNumber(d.machine->getWorkingAreaYSize(false)); }},
        {"editAreaZ", machineNumber(&M::getWorkingAreaZSize)},
        {"editCollet", machineNumber(&M::getColletDiameter)},
        {"checkDefineMotor", machineCheck(&M::getMotorDefined)},
        {"editMotorDiameter", machineNumber(&M::getMotorDiameter)},
        {"editToolholderHeight", machineNumber(&M::getToolholderHeight)},
        {"editFeedrate0", machineNumber(&M::getMinimumFeedrate)},
        {"editFeedrate1", machineNumber(&M::getDefaultFeedrate)},
        {"editFeedrate2", machineNumber(&M::getMaximumFeedrate)},
        {"editSpindlespeed0", speed(&M::getMinimumSpindlespeed)},
        {"editSpindlespeed1", speed(&M::getDefaultSpindlespeed)},
        {"editSpindlespeed2", speed(&M::getMaximumSpindlespeed)},
        {"checkToolChanger", machineCheck(&M::getHasAutoToolChanger)},
        {"editNumberOfTools", machineNumber(&M::getNumberOfTools)},
    };
}

// The table is built on first use and then shared by the tests. Its rows run in this order on the
// same drivers, so the machine dialogs further down open on what the earlier ones have stored.
const std::vector<DialogCase>& dialogCases()
{
    // Static because the dialogs are given its address and the rows, static themselves, use it
    // long after this call. It also lets their lambdas name it without a capture.
    static std::string title = "round-trip";
    const auto machine = [](Drivers& d) { return written(*d.machine); };
    static const std::vector<DialogCase> cases = {
        {"Cutter",
         [](Drivers& d) {
             auto dialog = std::make_unique<DlgCutterSettings>(nullptr, d.cutter, false, &title);
             const DlgCutterSettings* raw = dialog.get();
             // The cutter dialog answers through bindsWidget(), where the other dialogs expose
             // their field table.
             return Opened{std::move(dialog), [raw](const QObject* o) { return raw->bindsWidget(o); }};
         },
         [](Drivers& d) { return written(*d.cutter); },
         {QStringLiteral("editFileName")},
         cutterFields()},
        {"Special cutter",
         [](Drivers& d) {
             auto dialog = std::make_unique<DlgCutterSpecialSettings>(nullptr, d.special);
             const DlgCutterSpecialSettings* raw = dialog.get();
             return Opened{std::move(dialog), [raw](const QObject* o) { return raw->fields().isBound(o); }};
         },
         [](Drivers& d) { return written(*d.special); },
         {},
         specialFields()},
        {"Machine",
         [](Drivers& d) { return openMachineDialog<DlgMillingMachineSettings>(d, false, &title); },
         machine,
         {QStringLiteral("editFileName")},
         machineFields()},
        {"Rotation axes",
         [](Drivers& d) { return openMachineDialog<DlgMillingMachineRotarySettings>(d); },
         machine,
         {},
         rotaryFields()},
        {"Advanced",
         [](Drivers& d) { return openMachineDialog<DlgMillingMachineAdvancedSettings>(d); },
         machine,
         {},
         advancedFields()},
        {"Laser",
         [](Drivers& d) { return openMachineDialog<DlgMillingMachineLaserSettings>(d); },
         machine,
         {},
         laserFields()},
        {"Hot wire",
         [](Drivers& d) { return openMachineDialog<DlgMillingMachineHotWireSettings>(d); },
         machine,
         {},
         hotWireFields()},
    };
    return cases;
}

// What a widget holds: a number edit's number, whatever digits it shows, else its text.
QString valueOf(const QWidget* w)
{
    // Twelve significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 and 0.3
    // both give "0.3". More digits would make equal values differ after a reopening.
    if (const auto* edit = qobject_cast<const LineEditDouble*>(w))
        return QString::number(edit->value(), 'g', 12);
    return shownValue(w);
}

// Clicks the real button instead of calling accept(), so whatever the dialog has attached to OK
// runs as it does for a user.
void pressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// Values the walk's one step more would leave refused, typed once the walk has ticked on what
// enables them: a motor wider than the collet, a shaft other than the flute.
const std::map<QString, QString>& typedAfterWalk()
{
    // Keyed by object name and looked up for every dialog: the motor entry matches the machine
    // dialog, the shaft entry the cutter dialog.
    static const std::map<QString, QString> values = {{QStringLiteral("editMotorDiameter"), QStringLiteral("80")},
                                                      {QStringLiteral("editShaftDiameter"), QStringLiteral("6")}};
    return values;
}

// One changed widget: its place among the dialog's editable widgets and what it held.
struct Changed {
    // A position and not a pointer, because the dialog is destroyed before the value is looked for
    // in a new one. It counts through all editable widgets, including those typed after the walk.
    std::size_t index;
    QString name;
    // Read just before OK is pressed, in the form valueOf gives.
    QString value;
};

// Prepares copies of the drivers so that every dialog has something to store, and holds the walk
// that two of the tests share.
class DriverRoundTripTest : public DriverFolderFixture {
protected:
    void SetUp() override
    {
        DriverFolderFixture::SetUp();
        // The laser and the hot wire may be switched on only with a postprocessor that has them.
        PostProcessor* post = machine->getPostProcessor();
        // The lines below write through this pointer, so the test cannot go on without a
        // postprocessor.
        ASSERT_NE(post, nullptr);
        // A copy: the change takes effect only when setLaser hands it back.
        PostProcessorLaser laser = post->laser();
        laser.isLaserConfigured = true;
        post->setLaser(laser);
        post->setHotWire(true, "", "", false, "Z", false, "U", "V");
        // The dialogs work on copies, which leaves the library's machine and cutter as they were
        // loaded.
        edited = std::make_unique<MillingMachine>(*machine);
        editedCutter = std::make_unique<Cutter>(*flat);
        // Speeds and the machine's rotary boxes apart before the walk, which turns
        // every box over and moves every number by the same step, so that a widget bound to
        // another field shows.
        editedCutter->setAutoFeedrate(20.0);
        editedCutter->setAutoSpindlespeed(12000);
        edited->setRotationAxisExceeds360(true, false);
        editedSpecial = std::make_unique<Cutter>(SpecialCutterKind::Chainsaw);
        // Comes last, when the three objects exist. Replacing one of them later would leave a
        // stale pointer here.
        drivers = {edited.get(), editedCutter.get(), editedSpecial.get()};
    }

    // Changes the dialog's widgets as a user would and presses OK.
    std::vector<Changed> changeAll(const DialogCase& c)
    {
        // Created before the dialog so that it is in place for messages raised while opening,
        // editing or confirming; the last one explains a refused OK.
        ScriptedMessageRunner messages;
        Opened opened = c.open(drivers);
        // Shown before the widgets are collected. The reopened dialog is treated the same way, so
        // that a position means the same widget in both.
        opened.dialog->show();
        const std::vector<QWidget*> widgets = editableWidgets(opened.dialog.get());
        std::vector<QWidget*> walked;
        std::vector<QWidget*> typed;
        for (QWidget* w : widgets)
            (typedAfterWalk().count(w->objectName()) ? typed : walked).push_back(w);
        // The walk goes first because it ticks the boxes that enable the widgets typed afterwards.
        const std::map<QWidget*, QString> shown = PageEditor(walked).changeAll();
        for (QWidget* w : typed)
            qobject_cast<LineEdit*>(w)->setValueText(typedAfterWalk().at(w->objectName()), true);
        std::vector<Changed> changed;
        // Values are collected only after both rounds, since changing one widget can alter
        // another. What counts is the state that OK will store.
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (shown.count(widgets[i]) || typedAfterWalk().count(widgets[i]->objectName()))
                changed.push_back({i, widgets[i]->objectName(), valueOf(widgets[i])});
        pressOk(*opened.dialog);
        // A plain EXPECT, as the fatal form cannot be used in a function that returns a value.
        EXPECT_EQ(opened.dialog->result(), QDialog::Accepted)
            << c.name << ": " << (messages.requests.empty() ? QString() : messages.requests.back().text).toStdString();
        return changed;
    }

    std::unique_ptr<MillingMachine> edited;
    std::unique_ptr<Cutter> editedCutter;
    std::unique_ptr<Cutter> editedSpecial;
    Drivers drivers{};
};

// Catches a widget that was added to a dialog but not to its field table. It fails with class and
// object name unless the row lists the widget as holding no driver value.
TEST_F(DriverRoundTripTest, EveryEditableWidgetIsBound)
{
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        Opened opened = c.open(drivers);
        // Nothing is changed or confirmed here, so the drivers stay as SetUp left them.
        for (QWidget* w : editableWidgets(opened.dialog.get()))
            if (!c.unbound.contains(w->objectName())) {
                EXPECT_TRUE(isBoundWidget(opened.dialog.get(), w, opened.bound))
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
    }
}

// Follows a value both ways: from the widget into the driver's own field, then out of the driver
// into a fresh dialog. The field check is needed because two widgets bound crosswise would still
// show their values again.
TEST_F(DriverRoundTripTest, ChangedWidgetsReachTheDriverAndShowAgain)
{
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        const std::string before = c.written(drivers);
        const std::vector<Changed> changed = changeAll(c);
        EXPECT_FALSE(changed.empty());
        // Together with the line above it keeps the loops below from passing with nothing to
        // compare, or with a dialog that stored nothing.
        EXPECT_NE(c.written(drivers), before);
        if (!c.reached.empty())
            for (const Changed& x : changed)
                expectWidgetReachedItsField(x.name, x.value, c.reached, drivers);

        // The first dialog was destroyed inside changeAll, so what this one shows can only have
        // come from the driver.
        Opened again = c.open(drivers);
        again.dialog->show();
        const std::vector<QWidget*> widgets = editableWidgets(again.dialog.get());
        for (const Changed& x : changed) {
            // Stops before the access if the reopened dialog offers fewer editable widgets than
            // the first did.
            ASSERT_LT(x.index, widgets.size());
            EXPECT_EQ(valueOf(widgets[x.index]).toStdString(), x.value.toStdString()) << x.name.toStdString();
        }
    }
}

// The walk runs first so that the comparison is made on changed values and not only on the initial
// ones. A number shown with fewer digits than it has would, if read back from its text, come out
// different in the second writing.
TEST_F(DriverRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        changeAll(c);
        const std::string changedOnce = c.written(drivers);
        // The runner inside changeAll ended with that call, so this dialog needs its own.
        ScriptedMessageRunner messages;
        Opened opened = c.open(drivers);
        opened.dialog->show();
        pressOk(*opened.dialog);
        // A dialog that was not accepted would leave the driver alone, and the comparison below
        // would then prove nothing.
        ASSERT_EQ(opened.dialog->result(), QDialog::Accepted);
        EXPECT_EQ(c.written(drivers), changedOnce);
    }
}

} // namespace
} // namespace kelvora::test
