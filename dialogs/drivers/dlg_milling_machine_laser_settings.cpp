/*
 * Builds the sub-dialog for a machine's laser: whether it has one, its offset from the milling
 * cutter and its power range. The constructor creates and links the controls, lets bindFields tie
 * them to the machine's getters and setters, loads them and then brings their enabled state in
 * line. A click on the laser box goes through onCheckUse to updateControls, which also keeps the
 * minimum power edit disabled. checkValues refuses a laser that the postprocessor is not
 * configured for.
 */
#include "dialogs/drivers/dlg_milling_machine_laser_settings.h"

#include "dialogs/drivers/machine_dialog_rows.h"
#include "dialogs/drivers/machine_field_defaults.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <climits>

namespace kelvora {

namespace {

struct MillingMachineLaserSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingMachineLaserSettings)
};

} // namespace

DlgMillingMachineLaserSettings::DlgMillingMachineLaserSettings(QWidget* parent, MillingMachine* machine)
    : MachineSubDialog(parent, machine)
{
    setObjectName(QStringLiteral("DlgMillingMachineLaserSettings"));
    setWindowTitle(MillingMachineLaserSettingsText::tr("Laser Machine Settings"));
    setHelpTopic(QStringLiteral("hidd_machine_laser.htm"));
    auto* layout = new QVBoxLayout(this);
    m_hasLaser = new CheckBox(this);
    m_hasLaser->setObjectName(QStringLiteral("checkHasLaser"));
    m_hasLaser->setText(MillingMachineLaserSettingsText::tr("Has laser option"));
    layout->addWidget(m_hasLaser);

    auto* position = new QGroupBox(MillingMachineLaserSettingsText::tr("Laser position"), this);
    auto* positionGrid = new QGridLayout(position);
    m_combined = new CheckBox(position);
    m_combined->setObjectName(QStringLiteral("checkCombined"));
    m_combined->setText(MillingMachineLaserSettingsText::tr("Laser unit and spindle motor on different positions"));
    positionGrid->addWidget(m_combined, 0, 0, 1, 3);
    m_xOffset = new LineEditDoubleDistance(position);
    m_xOffset->setObjectName(QStringLiteral("editXOffset"));
    addEditRow(positionGrid, 1, MillingMachineLaserSettingsText::tr("X offset to milling cutter"), m_xOffset,
               new LabelDistanceUnit(position));
    m_yOffset = new LineEditDoubleDistance(position);
    m_yOffset->setObjectName(QStringLiteral("editYOffset"));
    addEditRow(positionGrid, 2, MillingMachineLaserSettingsText::tr("Y offset to milling cutter"), m_yOffset,
               new LabelDistanceUnit(position));
    layout->addWidget(position);

    auto* power = new QGroupBox(MillingMachineLaserSettingsText::tr("Laser power"), this);
    auto* powerGrid = new QGridLayout(power);
    m_minimum = new LineEditInt(power);
    m_minimum->setObjectName(QStringLiteral("editMinimumPower"));
    addEditRow(powerGrid, 0, MillingMachineLaserSettingsText::tr("Minimum"), m_minimum, nullptr);
    m_default = new LineEditInt(power);
    m_default->setObjectName(QStringLiteral("editDefaultPower"));
    addEditRow(powerGrid, 1, MillingMachineLaserSettingsText::tr("Default"), m_default, nullptr);
    m_maximum = new LineEditInt(power);
    m_maximum->setObjectName(QStringLiteral("editMaximumPower"));
    addEditRow(powerGrid, 2, MillingMachineLaserSettingsText::tr("Maximum"), m_maximum, nullptr);
    // Only these two edits take user input, so only they get a range; the minimum is a fixed
    // display. The lower bound itself is excluded: a power of 0 is out of range and 1 is the
    // lowest valid one. The group's title serves as label text because the row labels alone don't
    // say that laser power is meant.
    for (LineEditInt* edit : {m_default, m_maximum}) {
        edit->setRange(0, INT_MAX, false, true);
        edit->setLabelText(power->title());
    }
    layout->addWidget(power);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // The laser box governs the position box and the whole power group, and the position box
    // governs both offsets.
    m_hasLaser->addDependentControl(m_combined);
    m_hasLaser->addDependentWidget(power);
    m_combined->addDependentControl(m_xOffset);
    m_combined->addDependentControl(m_yOffset);

    bindFields();
    m_fields.load(*machine);

    connectButtonBox(buttons);
    // The clicked signal comes from the user's clicks and not from setChecked, so loading a
    // machine does not raise it. That is why the constructor refreshes the controls itself after
    // the load.
    connect(m_hasLaser, &QCheckBox::clicked, this, &DlgMillingMachineLaserSettings::onCheckUse);
    m_hasLaser->updateDependents();
    updateControls();
}

// In each together() call the getters and the setter's arguments follow the order of the controls.
// For the power that order is default, minimum, maximum, while the machine's setter wants the
// minimum first, so a lambda rearranges them: a default of 500 and a maximum of 1000 become
// setLaserSpindlespeeds(1, 500, 1000), and the 0 from the minimum box is dropped.
void DlgMillingMachineLaserSettings::bindFields()
{
    using M = MillingMachine;
    m_fields
        .bind(m_hasLaser, &M::getHasLaser, &M::setHasLaser, newMachineDefault(&M::getHasLaser))
        // The position and its offsets are set together.
        .together(std::tuple{m_combined, m_xOffset, m_yOffset},
                  std::tuple{&M::isLaserCombined, [](const M& m) { return m.getLaserCombiOffset().x; },
                             [](const M& m) { return m.getLaserCombiOffset().y; }},
                  &M::setLaserCombined, leaveShown)
        // The minimum power is always 1 in the machine; the box shows 0 and cannot be edited.
        .together(
            std::tuple{m_default, m_minimum, m_maximum},
            std::tuple{[](const M& m) { return m.getDefaultSpindlespeed(true); }, [](const M&) { return 0; },
                       [](const M& m) { return m.getMaximumSpindlespeed(true); }},
            [](M& m, int speed, int, int maximum) { m.setLaserSpindlespeeds(1, speed, maximum); }, leaveShown);
}

void DlgMillingMachineLaserSettings::onCheckUse()
{
    updateControls();
}

void DlgMillingMachineLaserSettings::updateControls()
{
    m_hasLaser->updateDependents();
    m_combined->updateDependents();
    // This comes after the dependents are refreshed, because the minimum edit lies in the power
    // group that the laser box governs. It must stay disabled even while its group is enabled,
    // since what it holds is never stored.
    if (m_hasLaser->isChecked())
        m_minimum->setEnabled(false);
}

bool DlgMillingMachineLaserSettings::checkValues(bool showMessages)
{
    // A missing postprocessor is treated like one without laser support. The question only matters
    // while the laser box is checked.
    const PostProcessor* postProcessor = m_machine->getPostProcessor();
    if (m_hasLaser->isChecked() && !(postProcessor && postProcessor->isLaserConfigured())) {
        if (showMessages)
            Messenger::warning(
                this, MillingMachineLaserSettingsText::tr("The postprocessor is not yet configured for laser usage."),
                ::Txt::getMachinePropertyErrorCaption());
        return false;
    }
    return true;
}

} // namespace kelvora
