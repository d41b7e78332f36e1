/*
 * Builds two pages of the postprocessor dialog, one for laser and one for hot wire commands. On
 * each page setupControls() creates the widgets and ends by binding them to fields of a settings
 * record; loadData() then fills the widgets through these bindings, and store() writes them back
 * over a copy of the current record. The example lines and the checks read the widgets, so they
 * reflect edits that are not stored yet. The bindings must exist before loadData() runs, which
 * fixes the order of calls in both constructors.
 */
#include "dialogs/postprocessor/dlg_post_processor_machine_pages.h"

#include "dialogs/postprocessor/post_processor_page_binding.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/shell_hooks.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace kelvora {

namespace {

// Both pages and their helpers look up texts in the context DlgPostProcessorLaserPage, so the hot
// wire texts belong to that context in the translation files too.
struct MachinePagesText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorLaserPage)
};

// Power for the laser example when the project's machine has no laser or uses another
// postprocessor.
constexpr int kDefaultLaserPower = 1000;

// Edit for an axis letter: it holds one character at most, but may also be empty unless the caller
// makes it required.
LineEditStdString* letterEdit(QWidget* parent, const char* name)
{
    auto* edit = new LineEditStdString(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setVisibleSpaces(false);
    edit->setMaxLength(1);
    edit->setFixedWidth(30);
    return edit;
}

} // namespace

// ---- Laser ----

DlgPostProcessorLaserPage::DlgPostProcessorLaserPage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorLaserPage"));
    setWindowTitle(MachinePagesText::tr("Laser"));
    // Must exist before setupControls(), which hands it the button group.
    m_method = new RadioGroup(this);
    m_method->setOptional();
    setHelpTopic(QStringLiteral("#hidd_postprocessor_laser"));
    setupControls();
    loadData();
}

void DlgPostProcessorLaserPage::setupControls()
{
    setMinimumSize(500, 300);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 11, 9, 9);
    grid->setHorizontalSpacing(9);
    m_use = new CheckBox(this);
    m_use->setObjectName(QStringLiteral("checkUse"));
    m_use->setText(MachinePagesText::tr("Use laser option"));
    grid->addWidget(m_use, 0, 0, 1, 2);

    auto* mode = new QGroupBox(MachinePagesText::tr("Laser mode command"), this);
    mode->setObjectName(QStringLiteral("groupMode"));
    auto* modeGrid = new QGridLayout(mode);
    m_modeStart = commandEdit("editModeStartCommand");
    m_modeEnd = commandEdit("editModeEndCommand");
    modeGrid->addWidget(new Label(MachinePagesText::tr("Start"), mode), 0, 0);
    modeGrid->addWidget(m_modeStart, 0, 1);
    modeGrid->addWidget(new Label(MachinePagesText::tr("End"), mode), 1, 0);
    modeGrid->addWidget(m_modeEnd, 1, 1);
    m_skipToolChange = new CheckBox(mode);
    m_skipToolChange->setObjectName(QStringLiteral("checkSkipToolChange"));
    m_skipToolChange->setText(MachinePagesText::tr("Suppress Tool Change command"));
    modeGrid->addWidget(m_skipToolChange, 2, 0, 1, 2);
    modeGrid->setRowStretch(3, 1);
    grid->addWidget(mode, 1, 0);

    auto* power = new QGroupBox(MachinePagesText::tr("Laser power command"), this);
    power->setObjectName(QStringLiteral("groupPower"));
    auto* powerGrid = new QGridLayout(power);
    auto* bySpindle = new RadioButton(power);
    bySpindle->setObjectName(QStringLiteral("radioPowerBySpindlespeed"));
    // The text sits in a label of its own because a Qt radio button does not wrap its text;
    // setCheckLabel() ties the two together.
    auto* bySpindleLabel =
        new LabelForCheckControl(MachinePagesText::tr("Use Spindlespeed command\n(speed 0 means off)"), power);
    bySpindleLabel->setWordWrap(true);
    bySpindle->setCheckLabel(bySpindleLabel);
    // Kept as a member so that checkValues() can put the focus here after a failed check.
    m_bySpindlespeed = bySpindle;
    powerGrid->addWidget(bySpindle, 0, 0, Qt::AlignTop);
    powerGrid->addWidget(bySpindleLabel, 0, 1, 1, 2, Qt::AlignTop);
    auto* byCommands = new RadioButton(MachinePagesText::tr("Custom S-value commands"), power);
    byCommands->setObjectName(QStringLiteral("radioPowerByCommands"));
    powerGrid->addWidget(byCommands, 1, 0, 1, 3);
    // Adds one labelled edit below the custom commands button. The edit is registered as dependent
    // on that button and the label as dependent on the edit, so a new row needs no further wiring.
    // Rows 2 to 6 are taken here, between the radio buttons in rows 1 and 7.
    auto row = [&](int r, const QString& text, LineEdit* edit) {
        auto* label = new Label(text, power);
        powerGrid->addWidget(label, r, 1);
        powerGrid->addWidget(edit, r, 2);
        byCommands->addDependentControl(edit);
        edit->addDependentLabel(label);
    };
    m_onCommand = commandEdit("editPowerOnCommand");
    row(2, MachinePagesText::tr("On"), m_onCommand);
    m_offCommand = commandEdit("editPowerOffCommand");
    row(3, MachinePagesText::tr("Off"), m_offCommand);
    m_positions = intEdit("editNumPositions", 0, 12);
    row(4, MachinePagesText::tr("Positions"), m_positions);
    m_decimals = intEdit("editNumDecimals", 0, 10);
    row(5, MachinePagesText::tr("Decimals"), m_decimals);
    m_factor = factorEdit("editFactor", 6);
    row(6, MachinePagesText::tr("Factor"), m_factor);
    auto* none = new RadioButton(MachinePagesText::tr("None"), power);
    none->setObjectName(QStringLiteral("radioPowerNone"));
    powerGrid->addWidget(none, 7, 0, 1, 3);
    auto* buttons = new QButtonGroup(power);
    // updateExample() and checkValues() compare checkedId() with these numbers: 0 is the
    // spindlespeed command, 1 the custom commands, and 2 falls through to no example and no check.
    // Renumbering the buttons means changing both methods.
    buttons->addButton(bySpindle, 0);
    buttons->addButton(byCommands, 1);
    buttons->addButton(none, 2);
    m_method->setButtonGroup(buttons);
    grid->addWidget(power, 1, 1);
    grid->setRowStretch(2, 1);
    QLabel* caption = nullptr;
    m_example = addExampleRow(grid, 3, 2, &caption);
    // The casts give the braced list a single element type; a range-for over mixed pointer types
    // would not compile.
    for (QWidget* widget : {static_cast<QWidget*>(mode), static_cast<QWidget*>(power), static_cast<QWidget*>(caption),
                            static_cast<QWidget*>(m_example)})
        m_use->addDependentWidget(widget);
    // Comes last because the bindings take the widget pointers, which have to be set by now.
    bindFields();
}

// Each accessor returns "auto&" so that it yields the field itself; without it the lambda would
// return a copy and a write through it would be lost. The generic parameter lets the same lambda
// accept a const record for reading and a mutable one for writing.
void DlgPostProcessorLaserPage::bindFields()
{
    bindPath(
        m_fields, m_use, [](auto& l) -> auto& { return l.isLaserConfigured; });
    bindPath(
        m_fields, m_modeStart, [](auto& l) -> auto& { return l.laserModeStart; });
    bindPath(
        m_fields, m_modeEnd, [](auto& l) -> auto& { return l.laserModeEnd; });
    bindPath(
        m_fields, m_skipToolChange, [](auto& l) -> auto& { return l.laserSkipToolChange; });
    bindStoredRadioCode(
        m_fields, m_method, [](auto& l) -> auto& { return l.laserSwitchMethod; });
    bindPath(
        m_fields, m_onCommand, [](auto& l) -> auto& { return l.laserSwitchOnCommand; });
    bindPath(
        m_fields, m_offCommand, [](auto& l) -> auto& { return l.laserSwitchOffCommand; });
    bindPath(
        m_fields, m_positions, [](auto& l) -> auto& { return l.laserPowerNumberOfPositions; });
    bindPath(
        m_fields, m_decimals, [](auto& l) -> auto& { return l.laserPowerNumberOfDecimals; });
    bindPath(
        m_fields, m_factor, [](auto& l) -> auto& { return l.laserPowerFactor; });
}

void DlgPostProcessorLaserPage::loadData()
{
    m_fields.load(postProcessor()->laser());
}

bool DlgPostProcessorLaserPage::isLaserUsed() const
{
    return m_use->isChecked();
}

// A power of -1 asks for the maximum: the laser maximum of the project's machine if that machine
// has a laser and uses this postprocessor, else 1000. Other values are taken as they are, so 0
// stays 0 for the off command. Positions, decimals and factor come from the edits, not from the
// stored record.
std::string DlgPostProcessorLaserPage::laserPowerExampleValue(int power) const
{
    if (power == -1) {
        power = kDefaultLaserPower;
        const KvProject* project = currentProject();
        const MillingMachine* machine = project ? project->millingMachine() : nullptr;
        // Compares pointers, so another postprocessor with equal settings does not count as this
        // one.
        if (machine && machine->getHasLaser() && machine->getPostProcessor() == postProcessor())
            power = machine->getMaximumSpindlespeed(true);
    }
    return formatExampleNumber(m_positions->value(), m_decimals->value(), power, m_factor->value());
}

void DlgPostProcessorLaserPage::updateExample()
{
    std::string on;
    std::string off;
    if (isLaserUsed()) {
        // The spindlespeed method shows the examples for 1 and 0. The custom method passes -1 for
        // on and 0 for off; laserPowerExampleValue() reads -1 as the request for the maximum.
        switch (m_method->checkedId()) {
        case 0:
            on = spindlespeedExample(1);
            off = spindlespeedExample(0);
            break;
        case 1:
            on = substituteExample(m_onCommand->value(), true, -1);
            off = substituteExample(m_offCommand->value(), true, 0);
            break;
        default: break;
        }
    }
    // The separator appears as soon as one side has text: "S1000" with an empty off command gives
    // "S1000   /   ", while two empty sides give an empty line.
    const std::string text = on.empty() && off.empty() ? std::string() : on + "   /   " + off;
    m_example->setText(QString::fromStdString(text));
}

bool DlgPostProcessorLaserPage::checkValues(bool showMessages, bool)
{
    // With the laser option off the page passes, even if the custom commands are only half filled
    // in.
    if (!isLaserUsed())
        return true;
    QString message;
    const int method = m_method->checkedId();
    // The custom method needs both commands, and the spindlespeed method needs the spindlespeed
    // command to be in use. Other selections pass. An empty message marks success, so a new check
    // only has to set a text.
    if (method == 1 && (m_onCommand->value().empty() || m_offCommand->value().empty()))
        message = MachinePagesText::tr("Both custom power commands should be filled in.");
    else if (method == 0 && !isSpindlespeedChecked())
        message =
            MachinePagesText::tr("The spindlespeed command is not used, so it cannot be used for laser powering.");
    if (message.isEmpty())
        return true;
    // Without showMessages the result is the same, but no message appears and the focus stays
    // where it is.
    if (showMessages) {
        Messenger::warning(this, message);
        m_bySpindlespeed->setFocus();
    }
    return false;
}

void DlgPostProcessorLaserPage::store(bool)
{
    // Starting from the current record keeps the values of fields that have no widget bound to
    // them.
    PostProcessorLaser laser = postProcessor()->laser();
    m_fields.store(laser);
    postProcessor()->setLaser(laser);
}

// ---- Hot wire ----

DlgPostProcessorHotWirePage::DlgPostProcessorHotWirePage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorHotWirePage"));
    setWindowTitle(MachinePagesText::tr("Hot Wire"));
    setHelpTopic(QStringLiteral("#hidd_postprocessor_hotwire"));
    setupControls();
    loadData();
    // Connected after loading, so filling the check boxes does not run the slots. The constructor
    // itself therefore calls neither updateControls() nor updateExample().
    connectSignals();
}

void DlgPostProcessorHotWirePage::setupControls()
{
    auto* grid = new QGridLayout(this);
    m_use = new CheckBox(this);
    m_use->setObjectName(QStringLiteral("checkUse"));
    m_use->setText(MachinePagesText::tr("Use hot wire option"));
    grid->addWidget(m_use, 0, 0, 1, 2);
    auto* mode = new QGroupBox(MachinePagesText::tr("Hot wire mode command"), this);
    mode->setObjectName(QStringLiteral("groupMode"));
    auto* modeGrid = new QGridLayout(mode);
    m_modeStart = commandEdit("editModeStart");
    m_modeEnd = commandEdit("editModeEnd");
    modeGrid->addWidget(new QLabel(MachinePagesText::tr("Start"), mode), 0, 0);
    modeGrid->addWidget(m_modeStart, 0, 1);
    modeGrid->addWidget(new QLabel(MachinePagesText::tr("End"), mode), 1, 0);
    modeGrid->addWidget(m_modeEnd, 1, 1);
    grid->addWidget(mode, 1, 0);
    m_skipToolChange = new CheckBox(this);
    m_skipToolChange->setObjectName(QStringLiteral("checkSkipToolChange"));
    m_skipToolChange->setText(MachinePagesText::tr("Suppress Tool Change command"));
    grid->addWidget(m_skipToolChange, 2, 0);

    m_axes = new QGroupBox(MachinePagesText::tr("Axes (only for G-code postprocessors)"), this);
    m_axes->setObjectName(QStringLiteral("groupAxes"));
    auto* axesGrid = new QGridLayout(m_axes);
    auto* zLabel = new QLabel(MachinePagesText::tr("Character for Z-axis"), m_axes);
    // Created with the page as parent, but adding it to the grid of m_axes makes it a child of
    // that group, so disabling the group disables it as well. The two slave edits below work the
    // same way.
    m_zChar = letterEdit(this, "editZChar");
    m_zChar->takeLabelText(zLabel);
    axesGrid->addWidget(zLabel, 0, 0);
    axesGrid->addWidget(m_zChar, 0, 1);
    m_useSlaves = new CheckBox(m_axes);
    m_useSlaves->setObjectName(QStringLiteral("checkUseSlaves"));
    m_useSlaves->setText(MachinePagesText::tr("Use two slave axes"));
    axesGrid->addWidget(m_useSlaves, 1, 0, 1, 2);
    m_xSlave = letterEdit(this, "editXSlaveChar");
    m_xSlave->setRequired();
    // The visible labels are just X and Z, so the edit is given its full description separately.
    m_xSlave->setLabelText(MachinePagesText::tr("Character for X slave axis"));
    m_zSlave = letterEdit(this, "editZSlaveChar");
    m_zSlave->setRequired();
    m_zSlave->setLabelText(MachinePagesText::tr("Character for Z slave axis"));
    axesGrid->addWidget(new QLabel(QStringLiteral("X"), m_axes), 2, 0);
    axesGrid->addWidget(m_xSlave, 2, 1);
    axesGrid->addWidget(new QLabel(QStringLiteral("Z"), m_axes), 3, 0);
    axesGrid->addWidget(m_zSlave, 3, 1);
    m_useSlaves->addDependentControl(m_xSlave);
    m_useSlaves->addDependentControl(m_zSlave);
    grid->addWidget(m_axes, 1, 1, 2, 1);
    grid->setRowStretch(3, 1);
    QLabel* caption = nullptr;
    m_example = addExampleRow(grid, 4, 2, &caption);
    // The axes group is not registered here, because it depends on more than this check box;
    // updateControls() switches it.
    m_use->addDependentWidget(mode);
    m_use->addDependentWidget(caption);
    m_use->addDependentWidget(m_example);
    bindFields();
}

// These are the same eight fields that store() passes to setHotWire(). A field added here reaches
// the postprocessor only if it is added to that call too.
void DlgPostProcessorHotWirePage::bindFields()
{
    bindPath(
        m_fields, m_use, [](auto& w) -> auto& { return w.isHotWireConfigured; });
    bindPath(
        m_fields, m_modeStart, [](auto& w) -> auto& { return w.hotWireModeStart; });
    bindPath(
        m_fields, m_modeEnd, [](auto& w) -> auto& { return w.hotWireModeEnd; });
    bindPath(
        m_fields, m_skipToolChange, [](auto& w) -> auto& { return w.hotWireSkipToolChange; });
    bindPath(
        m_fields, m_zChar, [](auto& w) -> auto& { return w.hotWireZChar; });
    bindPath(
        m_fields, m_useSlaves, [](auto& w) -> auto& { return w.hotWireUseSlaves; });
    bindPath(
        m_fields, m_xSlave, [](auto& w) -> auto& { return w.hotWireXSlaveChar; });
    bindPath(
        m_fields, m_zSlave, [](auto& w) -> auto& { return w.hotWireZSlaveChar; });
}

void DlgPostProcessorHotWirePage::loadData()
{
    // The slaves show as used only where the postprocessor can use them.
    PostProcessorHotWire shown = postProcessor()->hotWire();
    // Changes the local copy, not the postprocessor. The check box is bound to this field, though,
    // so a stored true that cannot be used shows as unchecked, and a later store() writes it back
    // as false.
    shown.hotWireUseSlaves = postProcessor()->usesHotWireSlaves();
    m_fields.load(shown);
}

void DlgPostProcessorHotWirePage::connectSignals()
{
    connect(m_use, &QCheckBox::toggled, this, &DlgPostProcessorHotWirePage::onCheckUse);
    connect(m_useSlaves, &QCheckBox::toggled, this, &DlgPostProcessorHotWirePage::checkUseSlaves);
}

void DlgPostProcessorHotWirePage::updateControls()
{
    // Both conditions are read afresh on each call, so this has to run again whenever the movement
    // setting changes. With the option on, linear movement and the slave switch off, the group and
    // the Z edit are open while both slave edits stay closed.
    const bool on = m_use->isChecked() && isMovementLinear();
    m_axes->setEnabled(on);
    // The slave edits follow their switch only while the group is open.
    m_zChar->setEnabled(on);
    m_useSlaves->setEnabled(on);
    m_xSlave->setEnabled(on && m_useSlaves->isChecked());
    m_zSlave->setEnabled(on && m_useSlaves->isChecked());
}

void DlgPostProcessorHotWirePage::onCheckUse()
{
    updateControls();
    updateExample();
}

void DlgPostProcessorHotWirePage::checkUseSlaves()
{
    updateControls();
    updateExample();
}

bool DlgPostProcessorHotWirePage::isHotWireUsed() const
{
    return m_use->isChecked();
}

void DlgPostProcessorHotWirePage::updateExample()
{
    // Clearing the line matters here, since the text from before the option was switched off would
    // otherwise remain.
    if (!isHotWireUsed()) {
        m_example->clear();
        return;
    }
    const bool slaves = m_useSlaves->isChecked();
    // With the slave switch off, empty letters are passed whatever the slave edits still contain:
    // a "U" left in the X edit does not show up in the example.
    m_example->setText(hotWireMovementExample(m_zChar->value(), slaves ? m_xSlave->value() : std::string(),
                                              slaves ? m_zSlave->value() : std::string()));
}

void DlgPostProcessorHotWirePage::store(bool)
{
    PostProcessorHotWire w = postProcessor()->hotWire();
    m_fields.store(w);
    // The record is passed as separate values, and neighbours such as the start and end commands
    // have the same type, so arguments in the wrong order would still compile.
    postProcessor()->setHotWire(w.isHotWireConfigured, w.hotWireModeStart, w.hotWireModeEnd, w.hotWireSkipToolChange,
                                w.hotWireZChar, w.hotWireUseSlaves, w.hotWireXSlaveChar, w.hotWireZSlaveChar);
}

} // namespace kelvora
