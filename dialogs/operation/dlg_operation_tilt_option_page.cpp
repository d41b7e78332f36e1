/*
 * Builds a form for one tilt angle, with preset buttons from 0 to 75 degrees, a custom choice and
 * a numeric edit. A preset click copies the button's id, which is the angle itself, into the edit.
 * Storing and currentTiltAngle read only the edit, so the state of the radio buttons does not
 * reach the operation.
 */
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "dialogs/operation/dlg_operation.h"

#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kPresetStep = 15; // degrees between the preset angles

} // namespace

DlgOperationTiltOptionPage::DlgOperationTiltOptionPage(DlgOperation* dialog) : DlgOperationPropertyPage(dialog)
{
    setWindowTitle(tr("Tilt Option"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_tiltoption"));
    // Setup comes first because it creates the controls and field hooks that the next two calls
    // use. Called from a constructor, these virtual methods run in this class's version, not in
    // that of a class derived from it.
    setupControls();
    loadData();
    connectSignals();
}

void DlgOperationTiltOptionPage::buildForm()
{
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Tilt angle"), this);
    group->setObjectName(QStringLiteral("groupTiltAngle"));
    auto* grid = new QGridLayout(group);
    auto* angles = new QWidget(group);
    angles->setObjectName(QStringLiteral("widgetAngles"));
    auto* image = new QLabel(angles);
    image->setObjectName(QStringLiteral("imageAngle"));
    image->setPixmap(QPixmap(QStringLiteral(":/gfx/oper/5thaxis_angles.svg")));
    auto* anglesGrid = new QGridLayout(angles);
    anglesGrid->addWidget(image, 0, 0, 1, 14);
    m_buttons = new QButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("radioGroupAngle"));
    for (int i = 0; i < 6; ++i) {
        const int angle = i * kPresetStep;
        auto* radio = new RadioButton(angles);
        radio->setObjectName(QStringLiteral("radioAngle%1").arg(angle));
        auto* label = new LabelForCheckControl(QString::number(angle), angles);
        label->setObjectName(QStringLiteral("labelAngle%1").arg(angle));
        radio->setCheckLabel(label);
        // The id is the angle in degrees, so the two convert without a table: the button made at i
        // = 3 gets id 45, which loading compares with the stored angle and a click copies to the
        // edit.
        m_buttons->addButton(radio, angle);
        anglesGrid->addWidget(radio, 1, 2 * i);
        anglesGrid->addWidget(label, 1, 2 * i + 1);
        angleButtons[static_cast<std::size_t>(i)] = radio;
    }
    // 90 has a label but no radio button, so it cannot be picked as a preset. Its column 13 is the
    // last of the 14 that the picture spans.
    auto* label90 = new LabelForCheckControl(QStringLiteral("90"), angles);
    label90->setObjectName(QStringLiteral("labelAngle90"));
    anglesGrid->addWidget(label90, 1, 13);
    grid->addWidget(angles, 0, 0, 1, 3);
    radioCustom = new RadioButton(tr("Custom"), group);
    radioCustom->setObjectName(QStringLiteral("radioCustom"));
    // The custom id lies far outside the preset ids 0 to 75, so it cannot be mistaken for one of
    // their angles.
    m_buttons->addButton(radioCustom, kCustomId);
    editAngle = new LineEditDouble(group);
    editAngle->setObjectName(QStringLiteral("editAngle"));
    auto* degrees = new QLabel(tr("degrees"), group);
    degrees->setObjectName(QStringLiteral("labelDegrees"));
    grid->addWidget(radioCustom, 1, 0);
    grid->addWidget(editAngle, 1, 1);
    grid->addWidget(degrees, 1, 2);
    top->addWidget(group);
    textSetAngleInfo = new QLabel(this);
    textSetAngleInfo->setObjectName(QStringLiteral("textSetAngleInfo"));
    textSetAngleInfo->setWordWrap(true);
    top->addWidget(textSetAngleInfo);
    top->addStretch(1);
    editAngle->takeGroupBoxTitle(group);
    editAngle->addFollower(degrees);
}

void DlgOperationTiltOptionPage::setupControls()
{
    buildForm();
    angleGroup = new RadioGroup(this);
    angleGroup->setButtonGroup(m_buttons);
    radioCustom->addDependentControl(editAngle);
    editAngle->setDecimals(2);
    editAngle->setRange(0.0, 90.0, true, false);
    if (isBitmapOperation())
        setEnabled(false);
    const kelvora::KvProject* project = part()->project();
    // A part without a project has no machine here, and the text then points to the Extra NC
    // commands.
    const kelvora::MillingMachine* machine = project ? project->millingMachine() : nullptr;
    textSetAngleInfo->setText(machine && machine->hasManual5thAxis()
                                  ? tr("Also set this angle manually on the machine")
                                  : tr("Also set this angle in the Extra NC commands, on the Advanced tab"));
    bindFields();
}

void DlgOperationTiltOptionPage::bindFields()
{
    // The angle is stored; a preset button shows an angle that is one of its presets.
    m_fields.hook(
        {angleGroup, editAngle}, tr("Tilt angle"),
        [this](const kelvora::Operation& op) {
            const double angle = op.axisTiltAngle();
            // The match is exact: a stored 30.0 checks the 30 button, while 30.01 equals no id,
            // leaves preset false and so checks Custom.
            bool preset = false;
            for (RadioButton* radio : angleButtons)
                if (m_buttons->id(radio) == angle) {
                    angleGroup->setCheckedId(m_buttons->id(radio));
                    preset = true;
                }
            if (!preset)
                angleGroup->setCheckedId(kCustomId);
            // For a bitmap operation, whose page setupControls has disabled, the edit shows 0
            // whatever angle is stored.
            editAngle->setValue(isBitmapOperation() ? 0.0 : angle);
        },
        [this](kelvora::Operation& op) { op.setAxisTiltAngle(editAngle->value()); },
        [this]() {
            angleGroup->setCheckedId(0);
            editAngle->setValue(0.0);
        });
}

void DlgOperationTiltOptionPage::loadData()
{
    m_fields.load(*operation3D());
    // Must follow the load: it brings the edit's dependence on Custom in line with the button that
    // loading has just checked.
    radioCustom->updateDependents();
}

void DlgOperationTiltOptionPage::connectSignals()
{
    for (RadioButton* radio : angleButtons)
        connect(radio, &RadioButton::clicked, this, &DlgOperationTiltOptionPage::onRadioAngle);
}

void DlgOperationTiltOptionPage::onRadioAngle()
{
    // Only the preset buttons are connected to this slot, so the checked id is a real angle.
    // Connecting Custom as well would put its id into the edit as degrees.
    editAngle->setValue(angleGroup->checkedId());
}

void DlgOperationTiltOptionPage::setDefaults()
{
    m_fields.setDefaults();
    // The defaults check the 0 button in code rather than by a click, so the edit that depends on
    // Custom is updated here.
    radioCustom->updateDependents();
}

// Gives the angle now in the edit, which may differ from the operation's until the page is stored.
double DlgOperationTiltOptionPage::currentTiltAngle() const
{
    return editAngle->value();
}
