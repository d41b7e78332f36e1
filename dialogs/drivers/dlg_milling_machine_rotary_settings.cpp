/*
 * Builds the sub-dialog for a machine's 4th and 5th axis and checks their sizes against the height
 * of the working area. The constructor creates both groups, links the controls in nested
 * dependencies, sets the ranges, then binds and loads the values and refreshes what depends on
 * them. checkValues leaves its result code in m_lastCheck and turns it into a text with
 * rotarySettingsMessage, which the main machine dialog uses as well for the same two conditions.
 */
#include "dialogs/drivers/dlg_milling_machine_rotary_settings.h"

#include "dialogs/drivers/machine_dialog_rows.h"
#include "dialogs/drivers/machine_field_defaults.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cfloat>
#include <climits>

namespace kelvora {

namespace {

struct MillingMachineRotarySettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingMachineRotarySettings)
};

} // namespace

// The %s is filled in after translation, so each translated text has to keep it. It is replaced by
// the height formatted with its unit; a code other than 1 or 2 returns before that step.
QString rotarySettingsMessage(int code, double zMm)
{
    QString text;
    if (code == 1)
        text = MillingMachineRotarySettingsText::tr(
            "The 'Maximum block radius' (Rotary Settings) should be larger than 0.00 and smaller than the "
            "Z-dimension of the working area (currently %s).");
    else if (code == 2)
        text = MillingMachineRotarySettingsText::tr(
            "The 'Distance between 4th axis and 5th axis' (Rotary Settings) should be larger than or equal "
            "to 0.00 and smaller than the Z-dimension of the working area (currently %s).");
    else
        return {};
    return text.replace(QStringLiteral("%s"), QString::fromStdString(::Txt::formatDistanceWithUnit(zMm)));
}

DlgMillingMachineRotarySettings::DlgMillingMachineRotarySettings(QWidget* parent, MillingMachine* machine)
    : MachineSubDialog(parent, machine)
{
    setObjectName(QStringLiteral("DlgMillingMachineRotarySettings"));
    setWindowTitle(MillingMachineRotarySettingsText::tr("Rotary Machine Settings"));
    setHelpTopic(QStringLiteral("hidd_machine_rotary.htm"));
    auto* layout = new QVBoxLayout(this);

    auto* fourth = new QGroupBox(MillingMachineRotarySettingsText::tr("4th axis"), this);
    auto* grid = new QGridLayout(fourth);
    // Makes a check box with its text and object name; the caller still has to place it in a grid.
    const auto box = [&](QWidget* parent, const QString& text, const char* name) {
        auto* check = new CheckBox(parent);
        check->setText(text);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    m_hasAxis = box(fourth, MillingMachineRotarySettingsText::tr("Has rotation axis (CNC-controlled A-axis)"),
                    "checkRotationAxis");
    grid->addWidget(m_hasAxis, 0, 0, 1, 4);
    m_radius = new LineEditDoubleDistance(fourth);
    m_radius->setObjectName(QStringLiteral("editBlockRadius"));
    addEditRow(grid, 1, MillingMachineRotarySettingsText::tr("Maximum block radius"), m_radius,
               new LabelDistanceUnit(fourth));
    auto* radiusPicture = pictureLabel(fourth, QStringLiteral(":/gfx/options/machine_rotaxis_dist.svg"), 64, 64);
    m_radius->addFollower(radiusPicture);
    grid->addWidget(radiusPicture, 1, 3, 2, 1);
    m_feedrate = new LineEditInt(fourth);
    m_feedrate->setObjectName(QStringLiteral("editRotationalFeedrate"));
    addEditRow(grid, 2, MillingMachineRotarySettingsText::tr("Maximum rotational feedrate"), m_feedrate,
               new Label(MillingMachineRotarySettingsText::tr("deg/min"), fourth));
    m_exceeds = box(fourth, MillingMachineRotarySettingsText::tr("A-values may exceed 360°"), "checkExceeds360");
    grid->addWidget(m_exceeds, 3, 0, 1, 4);
    m_truncate = box(fourth,
                     MillingMachineRotarySettingsText::tr(
                         "Truncates the current A to a value between 0° and 360° for each new NC file"),
                     "checkTruncate");
    grid->addWidget(m_truncate, 4, 0, 1, 4);
    // The left margin sets this box in under the 360 degree box that governs it. The B command box
    // below is set in the same way under the box for the axis along Y.
    m_truncate->setContentsMargins(20, 0, 0, 0);
    m_subdivide =
        box(fourth, MillingMachineRotarySettingsText::tr("Subdivide angles larger than 180 degrees"), "checkSubdivide");
    grid->addWidget(m_subdivide, 5, 0, 1, 4);
    m_yZero =
        box(fourth, MillingMachineRotarySettingsText::tr("Write Y=0 in first movement command for rotary machining"),
            "checkYZero");
    grid->addWidget(m_yZero, 6, 0, 1, 4);
    m_alongY = box(
        fourth,
        MillingMachineRotarySettingsText::tr("Has 4th axis parallel to Y (swap X and Y coordinates in the NC file)"),
        "checkAlongY");
    grid->addWidget(m_alongY, 7, 0, 1, 4);
    m_useB = box(fourth, MillingMachineRotarySettingsText::tr("Use B command for this 4th axis (so also swap A and B)"),
                 "checkUseB");
    m_useB->setContentsMargins(20, 0, 0, 0);
    grid->addWidget(m_useB, 8, 0, 1, 4);
    layout->addWidget(fourth);

    auto* fifth = new QGroupBox(MillingMachineRotarySettingsText::tr("5th axis"), this);
    auto* grid5 = new QGridLayout(fifth);
    m_has5th = box(fifth, MillingMachineRotarySettingsText::tr("Has second rotation axis (B-axis)"), "checkFifthAxis");
    grid5->addWidget(m_has5th, 0, 0, 1, 4);
    m_cnc = new RadioButton(MillingMachineRotarySettingsText::tr("CNC-controlled (trunnion-style machine)"), fifth);
    m_cnc->setObjectName(QStringLiteral("radioTrunnion"));
    m_manualRadio =
        new RadioButton(MillingMachineRotarySettingsText::tr("Manual (machine with 4th axis tilt option)"), fifth);
    m_manualRadio->setObjectName(QStringLiteral("radioManual"));
    // The button group makes the two radio buttons exclude each other. The RadioGroup on top of it
    // presents the pair as one yes/no value, with the manual button as yes, so that it can be
    // bound to the machine's manual flag like a check box.
    auto* buttonGroup = new QButtonGroup(this);
    buttonGroup->addButton(m_cnc, 0);
    buttonGroup->addButton(m_manualRadio, 1);
    m_manual = new RadioGroup(this);
    m_manual->setButtonGroup(buttonGroup);
    m_manual->setTrueButton(m_manualRadio);
    grid5->addWidget(m_cnc, 1, 0, 1, 4);
    grid5->addWidget(m_manualRadio, 2, 0, 1, 4);
    m_distance = new LineEditDoubleDistance(fifth);
    m_distance->setObjectName(QStringLiteral("editAxisDistance"));
    addEditRow(grid5, 3, MillingMachineRotarySettingsText::tr("Distance between 4th axis and 5th axis"), m_distance,
               new LabelDistanceUnit(fifth));
    auto* distancePicture = pictureLabel(fifth, QStringLiteral(":/gfx/options/machine_5thaxis_dist.svg"), 64, 64);
    m_distance->addFollower(distancePicture);
    grid5->addWidget(distancePicture, 3, 3);
    layout->addWidget(fifth);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // Nearly everything hangs on the 4th axis box, including the 5th axis box, so there is no 5th
    // axis without a 4th. The boxes below carry on the nesting: the distance edit needs the 4th
    // axis, the 5th axis and the manual kind, because each of them governs the next.
    for (IControl* control :
         std::initializer_list<IControl*>{m_radius, m_feedrate, m_exceeds, m_subdivide, m_yZero, m_alongY, m_has5th})
        m_hasAxis->addDependentControl(control);
    m_exceeds->addDependentControl(m_truncate);
    m_alongY->addDependentControl(m_useB);
    m_has5th->addDependentControl(m_cnc);
    m_has5th->addDependentControl(m_manualRadio);
    m_manualRadio->addDependentControl(m_distance);

    // The radius and the distance both accept 0 here, unlike the feedrate, whose lower bound is
    // excluded. Whether 0 is really allowed is left to checkValues, which refuses a radius of 0
    // when the axis is in use but accepts a distance of 0. The upper limit also has to wait for
    // that check, as it depends on the working area.
    m_radius->setRange(0.0, DBL_MAX, true, true);
    m_feedrate->setRange(0, INT_MAX, false, true);
    m_distance->setRange(0.0, DBL_MAX, true, true);
    const PostProcessor* postProcessor = machine->getPostProcessor();
    // With a postprocessor whose rotary feed method is None the rotational feedrate is locked.
    // Without any postprocessor it stays open.
    if (postProcessor && postProcessor->rotaryMethod() == RotaryFeedMethod::None)
        m_feedrate->setLocked(true, true);

    bindFields();
    m_fields.load(*machine);
    // The states follow from the loaded values, so this comes after the load. It goes from the
    // outer boxes to the inner ones, as an inner box depends on the one that governs it.
    for (ICheckControl* control :
         std::initializer_list<ICheckControl*>{m_hasAxis, m_exceeds, m_alongY, m_has5th, m_manualRadio, m_cnc})
        control->updateDependents();
    connectButtonBox(buttons);
}

// The machine sets the axis with its level, the 360 degree rule with the start at A0, the
// swap with the B letter and the 5th axis with its kind and distance, each in one setter.
void DlgMillingMachineRotarySettings::bindFields()
{
    using M = MillingMachine;
    // A pair() or together() group reaches the machine in a single setter call, so its controls
    // must be listed in the order of that setter's arguments. For the 5th axis these are presence,
    // manual flag and distance.
    m_fields
        .pair(m_hasAxis, m_radius, &M::getHasRotationAxis, &M::getAxisCentreLevel, &M::setRotationAxis,
              newMachineDefault(&M::getHasRotationAxis), newMachineDefault(&M::getAxisCentreLevel))
        .bind(m_feedrate, &M::getMaxDegreesPerMinute, &M::setMaxDegreesPerMinute,
              newMachineDefault(&M::getMaxDegreesPerMinute))
        .pair(m_exceeds, m_truncate, &M::getRotationAxisExceeds360, &M::getStartsFileWithA0,
              &M::setRotationAxisExceeds360, newMachineDefault(&M::getRotationAxisExceeds360),
              newMachineDefault(&M::getStartsFileWithA0))
        .bind(m_subdivide, &M::getSubdivideLargeAngles, &M::setSubdivideLargeAngles,
              newMachineDefault(&M::getSubdivideLargeAngles))
        .bind(m_yZero, &M::needsWriteYZeroAtStart, &M::setNeedsWriteYZeroAtStart,
              newMachineDefault(&M::needsWriteYZeroAtStart))
        .pair(m_alongY, m_useB, &M::isRotationAxisAlongY, &M::isRotationAxisB, &M::setRotationAxisSwap,
              newMachineDefault(&M::isRotationAxisAlongY), newMachineDefault(&M::isRotationAxisB))
        .together(std::tuple{m_has5th, m_manual, m_distance},
                  std::tuple{&M::getHas5thAxis, &M::getIs5thAxisManual, &M::getDist5thTo4thAxis}, &M::set5thAxis,
                  leaveShown);
}

// Tests the block radius first and the axis distance only if the radius passes, so one problem is
// reported at a time. With a height of 100, a radius of 0 or 100 gives code 1 and 99 passes, while
// a distance of 0 passes and 100 gives code 2. The distance is not tested for a CNC-controlled 5th
// axis.
bool DlgMillingMachineRotarySettings::checkValues(bool showMessages)
{
    // The height comes from the machine this dialog edits. The main dialog writes its current
    // edits into that machine before opening this one, so a height not yet confirmed with OK
    // already counts.
    const double z = m_machine->getWorkingAreaZSize();
    // Resetting the code makes lastCheck() report the latest run, with 0 for success.
    m_lastCheck = 0;
    const double radius = m_radius->value();
    const double distance = m_distance->value();
    if (m_hasAxis->isChecked() && (radius <= 0 || radius >= z))
        m_lastCheck = 1;
    else if (m_has5th->isChecked() && m_manual->isChecked() && (distance < 0 || distance >= z))
        m_lastCheck = 2;
    if (m_lastCheck == 0)
        return true;
    if (showMessages) {
        // Focus moves to the offending edit only together with a message; a silent check leaves it
        // where it was.
        Messenger::warning(this, rotarySettingsMessage(m_lastCheck, z), ::Txt::getMachinePropertyErrorCaption());
        (m_lastCheck == 1 ? m_radius : m_distance)->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

} // namespace kelvora
