/*
 * Runs the main dialog of a milling machine, for a new machine as well as an existing one. The
 * constructor builds the controls group by group, and loadMachine then binds them through m_fields
 * and fills them. The rotary, laser, hot wire and advanced sub-dialogs don't touch the real
 * machine: they edit m_working, a copy made when the dialog opens, and the notes are edited in a
 * copy too. checkValues tests the edits together with that working copy, and storeData writes the
 * bound fields, the notes and the four groups of sub-dialog settings to the machine.
 */
#include "dialogs/drivers/dlg_milling_machine_settings.h"

#include "dialogs/drivers/dlg_milling_machine_advanced_settings.h"
#include "dialogs/drivers/dlg_milling_machine_hot_wire_settings.h"
#include "dialogs/drivers/dlg_milling_machine_laser_settings.h"
#include "dialogs/drivers/dlg_milling_machine_rotary_settings.h"
#include "dialogs/drivers/dlg_notes.h"
#include "dialogs/drivers/machine_dialog_rows.h"
#include "dialogs/drivers/machine_field_defaults.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cfloat>
#include <climits>

namespace kelvora {

namespace {

struct MillingMachineSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingMachineSettings)
};

// Covers the checks whose text is fixed. The other codes of checkValues need labels or a distance
// in their text, so checkValues builds those itself; for them this returns an empty string.
QString machineCheckMessage(int code)
{
    switch (code) {
    case 1:
        return MillingMachineSettingsText::tr(
            "The name of the machine file is already in use.\nIt's not possible to use identical names.");
    case 2:
        return MillingMachineSettingsText::tr(
            "The name of the milling machine is already in use.\nIt's not possible to use identical names.");
    case 6:
        return MillingMachineSettingsText::tr(
            "The default feedrate should be equal to or between the minimum and maximum feedrate.");
    case 7:
        return MillingMachineSettingsText::tr(
            "The default spindlespeed should be equal to or between the minimum and maximum spindlespeed.");
    default: return {};
    }
}

LineEditDoubleDistance* distanceEdit(QWidget* parent, const char* name)
{
    auto* edit = new LineEditDoubleDistance(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// The machine must not be null, since it is copied into m_working at once. The fileTitle pointer
// is kept and may be written when the data is stored, so the string has to outlive the dialog; it
// may be null.
DlgMillingMachineSettings::DlgMillingMachineSettings(QWidget* parent, MillingMachine* machine, bool fileNameEditable,
                                                     std::string* fileTitle)
    : DlgBase(parent), m_machine(machine), m_working(*machine), m_fileTitle(fileTitle),
      m_fileNameEditable(fileNameEditable), m_notes(machine->getCommentLines())
{
    setObjectName(QStringLiteral("DlgMillingMachineSettings"));
    setHelpTopic(QStringLiteral("hidd_machine.htm"));
    setWindowTitle(MillingMachineSettingsText::tr("Machine"));
    auto* layout = new QVBoxLayout(this);

    QPushButton* notes = buildNameRows(layout);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    buildWorkingArea(left);
    buildToolChanger(left);
    buildFeedsAndSpeeds(left);
    buildSpindle(right);
    buildSubDialogRow(layout);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // Loading comes before the connections, so filling the combo does not call
    // onComboChangePostProcessor. The load updates the feedrate units by itself.
    loadMachine(machine, fileTitle);
    connect(notes, &QPushButton::clicked, this, &DlgMillingMachineSettings::onButtonNotes);
    connect(m_postProcessor, &QComboBox::currentIndexChanged, this,
            &DlgMillingMachineSettings::onComboChangePostProcessor);
    connect(m_libraryButton, &QPushButton::clicked, this, &DlgMillingMachineSettings::onButtonLibrary);
    connectButtonBox(buttons);
}

// Returns the Notes button, which has no member of its own, so that the constructor can connect it
// after loading.
QPushButton* DlgMillingMachineSettings::buildNameRows(QVBoxLayout* layout)
{
    auto* top = new QGridLayout;
    m_name = new LineEditStdString(this);
    m_name->setObjectName(QStringLiteral("editName"));
    m_name->setRequired(MillingMachineSettingsText::tr("The name of the machine is obligatory."));
    addEditRow(top, 0, MillingMachineSettingsText::tr("Name"), m_name, nullptr);
    auto* notes = new QPushButton(MillingMachineSettingsText::tr("Notes..."), this);
    notes->setObjectName(QStringLiteral("buttonNotes"));
    top->addWidget(notes, 0, 2);
    m_fileName = new LineEditFileTitle(this);
    m_fileName->setObjectName(QStringLiteral("editFileName"));
    m_fileName->setRequired(MillingMachineSettingsText::tr("The name of the machine file is obligatory."));
    addEditRow(top, 1, MillingMachineSettingsText::tr("Filename"), m_fileName, nullptr);
    // The library dialog allows a file name for a machine being added and locks it for one being
    // edited.
    m_fileName->setEnabled(m_fileNameEditable);
    m_postProcessor = new ComboBoxToolBase(this);
    m_postProcessor->setObjectName(QStringLiteral("comboPostProcessor"));
    addEditRow(top, 2, MillingMachineSettingsText::tr("Postprocessor"), m_postProcessor, nullptr);
    m_postProcessor->setRequired(MillingMachineSettingsText::tr("No postprocessor selected."));
    m_libraryButton = new QPushButton(MillingMachineSettingsText::tr("Library..."), this);
    m_libraryButton->setObjectName(QStringLiteral("buttonLibrary"));
    // The library lies above this dialog's family: the application opens it.
    m_libraryButton->setEnabled(appShell() != nullptr);
    top->addWidget(m_libraryButton, 2, 2);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);
    return notes;
}

void DlgMillingMachineSettings::buildWorkingArea(QVBoxLayout* column)
{
    auto* area = new QGroupBox(MillingMachineSettingsText::tr("Working area"), this);
    auto* areaGrid = new QGridLayout(area);
    m_x = distanceEdit(area, "editAreaX");
    m_y = distanceEdit(area, "editAreaY");
    m_z = distanceEdit(area, "editAreaZ");
    addEditRow(areaGrid, 0, QStringLiteral("X"), m_x, new LabelDistanceUnit(area));
    addEditRow(areaGrid, 1, QStringLiteral("Y"), m_y, new LabelDistanceUnit(area));
    addEditRow(areaGrid, 2, QStringLiteral("Z"), m_z, new LabelDistanceUnit(area));
    // The lower bound is excluded, so a size of 0 is refused with the message set here.
    for (LineEditDoubleDistance* edit : {m_x, m_y, m_z}) {
        edit->setRange(0.0, DBL_MAX, false, true);
        edit->setHigherThanMessage(
            MillingMachineSettingsText::tr("The values of the working area should be positive!"));
    }
    column->addWidget(area);
}

void DlgMillingMachineSettings::buildToolChanger(QVBoxLayout* column)
{
    auto* changer = new QGroupBox(MillingMachineSettingsText::tr("Automatic tool changer"), this);
    auto* changerGrid = new QGridLayout(changer);
    m_toolChanger = new CheckBox(changer);
    m_toolChanger->setObjectName(QStringLiteral("checkToolChanger"));
    m_toolChanger->setText(MillingMachineSettingsText::tr("Use"));
    changerGrid->addWidget(m_toolChanger, 0, 0, 1, 2);
    m_tools = new LineEditInt(changer);
    m_tools->setObjectName(QStringLiteral("editNumberOfTools"));
    addEditRow(changerGrid, 1, MillingMachineSettingsText::tr("Number of tools"), m_tools, nullptr);
    // Here the lower bound is included, in contrast to the other ranges of this dialog: a machine
    // with exactly 1 tool is valid.
    m_tools->setRange(1, INT_MAX, true, true);
    m_tools->setMayNotBeLowerMessage(
        MillingMachineSettingsText::tr("The number of tools in the machine is always 1 or more."));
    m_toolChanger->addDependentControl(m_tools);
    column->addWidget(changer);
}

// The minimum, default and maximum rows of the feedrate and of the spindlespeed.
void DlgMillingMachineSettings::buildFeedsAndSpeeds(QVBoxLayout* column)
{
    // Index 0 is the minimum, 1 the default and 2 the maximum, in m_feed and m_speed alike. The
    // arrays in bindFields and the comparisons in checkValues rely on this order.
    const QString rowTexts[3] = {MillingMachineSettingsText::tr("Minimum"), MillingMachineSettingsText::tr("Default"),
                                 MillingMachineSettingsText::tr("Maximum")};
    auto* feeds = new QGroupBox(MillingMachineSettingsText::tr("Feedrate"), this);
    auto* feedGrid = new QGridLayout(feeds);
    for (int i = 0; i < 3; ++i) {
        m_feed[i] = new LineEditDoubleFeedrate(feeds);
        m_feed[i]->setObjectName(QStringLiteral("editFeedrate%1").arg(i));
        auto* unit = new LabelFeedrateUnit(feeds);
        addEditRow(feedGrid, i, rowTexts[i], m_feed[i], unit);
        m_feed[i]->setUnitLabel(unit);
        m_feed[i]->setRange(0.0, DBL_MAX, false, true);
        // Both groups use the same three row labels, so the edits also take the title of their
        // group to be told apart.
        m_feed[i]->takeGroupBoxTitle(feeds);
    }
    column->addWidget(feeds);

    auto* speeds = new QGroupBox(MillingMachineSettingsText::tr("Spindlespeed"), this);
    auto* speedGrid = new QGridLayout(speeds);
    for (int i = 0; i < 3; ++i) {
        m_speed[i] = new LineEditInt(speeds);
        m_speed[i]->setObjectName(QStringLiteral("editSpindlespeed%1").arg(i));
        addEditRow(speedGrid, i, rowTexts[i], m_speed[i], new Label(MillingMachineSettingsText::tr("rpm"), speeds));
        m_speed[i]->setRange(0, INT_MAX, false, true);
        m_speed[i]->takeGroupBoxTitle(speeds);
    }
    column->addWidget(speeds);
}

void DlgMillingMachineSettings::buildSpindle(QVBoxLayout* column)
{
    auto* spindle = new QGroupBox(MillingMachineSettingsText::tr("Spindle dimensions"), this);
    auto* spindleGrid = new QGridLayout(spindle);
    m_collet = distanceEdit(spindle, "editCollet");
    // The labels of the collet and the motor diameter are kept because checkValues quotes their
    // texts when the two sizes conflict.
    m_colletLabel = addEditRow(spindleGrid, 0, MillingMachineSettingsText::tr("Collet diameter (C)"), m_collet,
                               new LabelDistanceUnit(spindle));
    m_collet->setRange(0.0, DBL_MAX, false, true);
    m_motor = new CheckBox(spindle);
    m_motor->setObjectName(QStringLiteral("checkDefineMotor"));
    m_motor->setText(MillingMachineSettingsText::tr("Define motor"));
    spindleGrid->addWidget(m_motor, 1, 0, 1, 3);
    m_motorDiameter = distanceEdit(spindle, "editMotorDiameter");
    m_motorLabel = addEditRow(spindleGrid, 2, MillingMachineSettingsText::tr("Motor diameter (M)"), m_motorDiameter,
                              new LabelDistanceUnit(spindle));
    m_toolholder = distanceEdit(spindle, "editToolholderHeight");
    addEditRow(spindleGrid, 3, MillingMachineSettingsText::tr("Toolholder height (H)"), m_toolholder,
               new LabelDistanceUnit(spindle));
    // Both sizes describe the motor and count only while it is defined, so the check box governs
    // them. The collet diameter above stands on its own.
    for (LineEditDoubleDistance* edit : {m_motorDiameter, m_toolholder}) {
        edit->setRange(0.0, DBL_MAX, false, true);
        edit->setShowReplacementWhenDisabled(true);
        m_motor->addDependentControl(edit);
    }
    spindleGrid->addWidget(pictureLabel(spindle, QStringLiteral(":/gfx/options/machine_spindle.svg"), 120, 120), 4, 0,
                           1, 3, Qt::AlignHCenter);
    column->addWidget(spindle);
    column->addStretch(1);
}

// The buttons of the rotation axes, laser, hot wire and advanced settings dialogs.
void DlgMillingMachineSettings::buildSubDialogRow(QVBoxLayout* layout)
{
    auto* subRow = new QHBoxLayout;
    // This button is a member, unlike its three neighbours, because checkValues sets the focus on
    // it when a rotary setting does not fit the working area.
    m_rotary = new QPushButton(MillingMachineSettingsText::tr("Rotation axes..."), this);
    m_rotary->setObjectName(QStringLiteral("buttonRotary"));
    auto* laser = new QPushButton(MillingMachineSettingsText::tr("Laser..."), this);
    laser->setObjectName(QStringLiteral("buttonLaser"));
    auto* hotWire = new QPushButton(MillingMachineSettingsText::tr("Hot wire..."), this);
    hotWire->setObjectName(QStringLiteral("buttonHotWire"));
    auto* advanced = new QPushButton(MillingMachineSettingsText::tr("Advanced..."), this);
    advanced->setObjectName(QStringLiteral("buttonAdvanced"));
    for (QPushButton* b : {m_rotary, laser, hotWire, advanced})
        subRow->addWidget(b);
    layout->addLayout(subRow);
    connect(m_rotary, &QPushButton::clicked, this, &DlgMillingMachineSettings::onButtonRotarySettings);
    connect(advanced, &QPushButton::clicked, this, &DlgMillingMachineSettings::onButtonAdvancedSettings);
    connect(laser, &QPushButton::clicked, this, &DlgMillingMachineSettings::onButtonLaserSettings);
    connect(hotWire, &QPushButton::clicked, this, &DlgMillingMachineSettings::onButtonHotWireSettings);
}

// The machine's values into the controls; a machine without a postprocessor takes the combo's.
void DlgMillingMachineSettings::loadMachine(MillingMachine* machine, const std::string* fileTitle)
{
    // The combo needs its library before the fields load, since loading selects the machine's
    // postprocessor in it. Without an application context the combo gets no library.
    if (ApplicationContext* context = ApplicationContext::instance())
        m_postProcessor->setLibrary(&context->postProcessorLibrary());
    bindFields(fileTitle);
    m_fields.load(*machine);
    // The tool count and the motor sizes take their enabled state from check marks that are known
    // only after the load.
    m_toolChanger->updateDependents();
    m_motor->updateDependents();
}

// The machine takes its working area, motor, feed rates and spindle speeds three values at a
// time, in one setter each.
void DlgMillingMachineSettings::bindFields(const std::string* fileTitle)
{
    using M = MillingMachine;
    // The order of the bindings matters. The postprocessor hook stands before the feedrates, so
    // that the edits have their units by the time the numbers arrive. The arrays handed to axes()
    // must keep the same order in the getter, the controls and the setter.
    LineEditDoubleDistance* const area[3] = {m_x, m_y, m_z};
    const auto areaOf = [](const M& m) {
        return std::array{m.getWorkingAreaXSize(false), m.getWorkingAreaYSize(false), m.getWorkingAreaZSize()};
    };
    const auto feedratesOf = [](const M& m) {
        return std::array{m.getMinimumFeedrate(), m.getDefaultFeedrate(), m.getMaximumFeedrate()};
    };
    // The argument false selects the speeds of the milling spindle; the laser's power values come
    // from the same getters with true.
    const auto speedsOf = [](const M& m) {
        return std::array{m.getMinimumSpindlespeed(false), m.getDefaultSpindlespeed(false),
                          m.getMaximumSpindlespeed(false)};
    };
    m_fields
        .bind(m_name, &M::getName, &M::setName, newMachineDefault(&M::getName))
        // The file title is the library's: an existing machine's is shown only.
        .hook(
            {m_fileName}, {},
            [this, fileTitle](const M&) { m_fileName->setValue(fileTitle ? *fileTitle : std::string()); },
            [this](M&) {
                // The title goes back to the caller only for a machine whose file name could be
                // edited, and only if the caller gave a place for it.
                if (m_fileNameEditable && m_fileTitle)
                    *m_fileTitle = m_fileName->value();
            },
            {})
        // A machine without a postprocessor takes the combo's; the feed rates show in its units.
        .hook(
            {m_postProcessor}, {},
            [this](const M& m) {
                // A machine without a postprocessor receives the combo's choice during loading and
                // not first at OK, because updateFeedrateUnits reads the units from m_machine. It
                // goes through the member since the hook's own parameter is const.
                m_postProcessor->setCurrentTool(m.getPostProcessor());
                if (!m.getPostProcessor() && comboPostProcessor())
                    m_machine->setPostProcessor(comboPostProcessor());
                updateFeedrateUnits();
            },
            [this](M& m) { m.setPostProcessor(comboPostProcessor()); }, {})
        .axes(
            area, areaOf, [](M& m, const std::array<double, 3>& a) { m.setWorkingArea(a[0], a[1], a[2]); },
            newMachineDefault(areaOf))
        .bind(m_collet, &M::getColletDiameter, &M::setColletDiameter, newMachineDefault(&M::getColletDiameter))
        // The check loads after the sizes it enables.
        .together(
            std::tuple{m_motorDiameter, m_toolholder, m_motor},
            std::tuple{&M::getMotorDiameter, &M::getToolholderHeight, &M::getMotorDefined},
            [](M& m, double diameter, double height, bool defined) { m.setMotor(defined, diameter, height); },
            leaveShown)
        .axes(
            m_feed, feedratesOf, [](M& m, const std::array<double, 3>& f) { m.setFeedrates(f[0], f[1], f[2]); },
            newMachineDefault(feedratesOf))
        .axes(
            m_speed, speedsOf, [](M& m, const std::array<int, 3>& s) { m.setSpindlespeeds(s[0], s[1], s[2]); },
            newMachineDefault(speedsOf))
        .bind(m_toolChanger, &M::getHasAutoToolChanger, &M::setHasAutoToolChanger,
              newMachineDefault(&M::getHasAutoToolChanger))
        .bind(m_tools, &M::getNumberOfTools, &M::setNumberOfTools, newMachineDefault(&M::getNumberOfTools));
}

// Gives null when the combo has no current tool, so callers have to allow for that.
PostProcessor* DlgMillingMachineSettings::comboPostProcessor() const
{
    return dynamic_cast<PostProcessor*>(m_postProcessor->currentTool());
}

// A library given through setLibrary takes precedence over the application's. The result is null
// if there is neither, and checkValues then leaves out its two tests for names already in use.
Library_MillingMachine* DlgMillingMachineSettings::library() const
{
    if (m_library)
        return m_library;
    ApplicationContext* context = ApplicationContext::instance();
    return context ? &context->machineLibrary() : nullptr;
}

void DlgMillingMachineSettings::updateFeedrateUnits()
{
    // The numbers stay in the units of the postprocessor the machine had when the dialog opened,
    // so a new choice in the combo changes neither them nor their meaning until OK.
    if (m_postProcessor->currentIndex() < 0)
        return;
    for (LineEditDoubleFeedrate* edit : m_feed) {
        // The number is read before the postprocessor is set and written back afterwards, so an
        // edit showing 1200 still shows 1200. On the first pass the property is not set yet and
        // nothing is written back, as the edit has not been loaded; later passes find it true.
        const double value = edit->value();
        const bool hadPostProcessor = edit->property("unitsSet").toBool();
        // The units come from the machine's postprocessor and not from the one selected in the
        // combo.
        edit->setPostProcessor(m_machine->getPostProcessor());
        edit->setProperty("unitsSet", true);
        if (hadPostProcessor)
            edit->setValue(value);
    }
}

void DlgMillingMachineSettings::updateControls()
{
    updateFeedrateUnits();
}

void DlgMillingMachineSettings::onComboChangePostProcessor(int /*index*/)
{
    updateFeedrateUnits();
}

void DlgMillingMachineSettings::onButtonNotes()
{
    // The changed notes stay in m_notes until storeData. As they are not in an edit of this
    // dialog, the change is reported explicitly.
    if (editDriverNotes(m_notes, this))
        markModifiedNow();
}

void DlgMillingMachineSettings::onButtonRotarySettings()
{
    // The rotary dialog looks at the postprocessor to decide whether the feedrate is locked, and
    // at the height to check the radius and the axis distance. Both are taken from the controls as
    // they are now, so it works with what the user sees and not with the values from when this
    // dialog opened.
    m_working.setPostProcessor(comboPostProcessor());
    m_working.setWorkingArea(m_x->value(), m_y->value(), m_z->value());
    DlgMillingMachineRotarySettings dialog(this, &m_working);
    dialog.exec();
}

void DlgMillingMachineSettings::onButtonAdvancedSettings()
{
    // The working copy follows the combo before each sub-dialog opens, so a postprocessor not yet
    // confirmed with OK is already in effect there.
    m_working.setPostProcessor(comboPostProcessor());
    DlgMillingMachineAdvancedSettings dialog(this, &m_working);
    dialog.exec();
}

void DlgMillingMachineSettings::onButtonLaserSettings()
{
    // The laser dialog asks this postprocessor whether it is configured for a laser. Without this
    // line it would judge the one from an earlier moment and could refuse a choice that fits.
    m_working.setPostProcessor(comboPostProcessor());
    DlgMillingMachineLaserSettings dialog(this, &m_working);
    dialog.exec();
}

void DlgMillingMachineSettings::onButtonHotWireSettings()
{
    // The hot wire dialog makes the same kind of check, so it too needs the current choice.
    m_working.setPostProcessor(comboPostProcessor());
    DlgMillingMachineHotWireSettings dialog(this, &m_working);
    dialog.exec();
}

void DlgMillingMachineSettings::onButtonLibrary()
{
    // The name is noted now because the pointer can't be relied on after the library has been
    // open: its postprocessor may have been removed by then.
    PostProcessor* chosen = comboPostProcessor();
    const std::string name = chosen ? chosen->getName() : std::string();
    // The feed rate edits show their numbers in the units of the machine's own postprocessor,
    // which the library may change: what the numbers mean is kept, and shown in its new units.
    double feeds[3];
    for (int i = 0; i < 3; ++i)
        feeds[i] = m_feed[i]->value();
    if (appShell())
        appShell()->showPostProcessorLibrary(chosen, this);
    // The numbers were read under the old units. Setting the postprocessor first and the values
    // second makes the edits show the same feedrates in whatever units now apply.
    for (int i = 0; i < 3; ++i) {
        m_feed[i]->setPostProcessor(m_machine->getPostProcessor());
        m_feed[i]->setValue(feeds[i]);
    }
    // The library may have removed or renamed postprocessors: the choice is found again by name.
    const QSignalBlocker blocker(m_postProcessor);
    // Signals stay blocked until the function returns, so neither the reload nor the new selection
    // calls onComboChangePostProcessor. If no postprocessor is found under the old name, the
    // selection stays as the reload left it.
    m_postProcessor->reload();
    if (ApplicationContext* context = ApplicationContext::instance())
        if (ToolBase* again = context->postProcessorLibrary().findByName(name, true))
            m_postProcessor->setCurrentTool(again);
}

// Goes through the conditions in a fixed order and stops at the first that fails, so m_lastCheck
// holds one code, or 0 if all is well. Each failing branch also names the widget to focus. Codes
// 101 and 102 stand for the rotary conditions 1 and 2, tested here on the working copy.
bool DlgMillingMachineSettings::checkValues(bool showMessages)
{
    m_lastCheck = 0;
    QWidget* focus = nullptr;
    QString message;
    const double z = m_z->value();
    Library_MillingMachine* lib = library();
    // Only a new machine can clash over its file name; the title of an existing one is locked and
    // is of course present in the library.
    if (lib && m_fileNameEditable && lib->fileTitleExists(m_fileName->value())) {
        m_lastCheck = 1;
        focus = m_fileName;
    } else if (lib && lib->containsName(m_name->value(), false, m_fileNameEditable ? nullptr : m_machine)) {
        // An existing machine is passed to the search as the one to leave out, so keeping its own
        // name is no duplicate. A new machine has no entry to leave out and passes null.
        m_lastCheck = 2;
        focus = m_name;
    } else if (m_feed[1]->value() < m_feed[0]->value() || m_feed[1]->value() > m_feed[2]->value()) {
        // The limits themselves are allowed. With a minimum of 100 and a maximum of 400, a default
        // of 100 or 400 passes and 50 fails. The spindle speeds below follow the same rule.
        m_lastCheck = 6;
        focus = m_feed[1];
    } else if (m_speed[1]->value() < m_speed[0]->value() || m_speed[1]->value() > m_speed[2]->value()) {
        m_lastCheck = 7;
        focus = m_speed[1];
    } else if (m_motor->isChecked() && m_collet->value() >= m_motorDiameter->value()) {
        // The motor has to be wider than the collet, not just as wide: 40 against 40 fails. The
        // sizes are compared only while a motor is defined.
        m_lastCheck = 8;
        focus = m_motorDiameter;
        // The sentence is looked up in the translation context of LineEditNumBase and filled with
        // the texts of the two row labels.
        message = QCoreApplication::translate("LineEditNumBase", "%1 should be higher than %2.")
                      .arg(m_motorLabel->text(), m_colletLabel->text());
    } else if (m_working.getHasRotationAxis()
               && (m_working.getAxisCentreLevel() <= 0 || m_working.getAxisCentreLevel() >= z)) {
        // The rotary dialog has made this test already, but the height may have changed since. A
        // radius of 80 accepted with a height of 100 fails here once the height is lowered to 60.
        // The test also runs when the rotary dialog was never opened, as the working copy starts
        // with the machine's own values.
        m_lastCheck = 101;
        focus = m_rotary;
        message = rotarySettingsMessage(1, z);
    } else if (m_working.hasManual5thAxis()
               && (m_working.getDist5thTo4thAxis() < 0 || m_working.getDist5thTo4thAxis() >= z)) {
        m_lastCheck = 102;
        focus = m_rotary;
        message = rotarySettingsMessage(2, z);
    }
    if (m_lastCheck == 0)
        return true;
    if (showMessages) {
        // An empty message means that the code has a fixed text. The focus widget is set in each
        // failing branch, so it is not null at this point.
        Messenger::warning(this, message.isEmpty() ? machineCheckMessage(m_lastCheck) : message,
                           ::Txt::getMachinePropertyErrorCaption());
        focus->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// Carries the rotary settings over one group at a time. A setting added to the rotary dialog needs
// a line here as well, or its edit ends in the working copy and never reaches the machine. The
// same holds for the three functions below and their dialogs.
void DlgMillingMachineSettings::copyRotarySettings()
{
    const MillingMachine& w = m_working;
    m_machine->setRotationAxis(w.getHasRotationAxis(), w.getAxisCentreLevel());
    m_machine->setMaxDegreesPerMinute(w.getMaxDegreesPerMinute());
    m_machine->setRotationAxisExceeds360(w.getRotationAxisExceeds360(), w.getStartsFileWithA0());
    m_machine->setSubdivideLargeAngles(w.getSubdivideLargeAngles());
    m_machine->setNeedsWriteYZeroAtStart(w.needsWriteYZeroAtStart());
    m_machine->setRotationAxisSwap(w.isRotationAxisAlongY(), w.isRotationAxisB());
    m_machine->set5thAxis(w.getHas5thAxis(), w.hasManual5thAxis(), w.getDist5thTo4thAxis());
}

void DlgMillingMachineSettings::copyAdvancedSettings()
{
    m_machine->setMillingTimeCorrectionFactor(m_working.getMillingTimeCorrectionFactor());
    m_machine->setOptimizeCurvesAtConstantZ(m_working.getOptimizeCurvesAtConstantZ());
    m_machine->setAllowRapidPeckDrillUp(m_working.getAllowRapidPeckDrillUp());
}

void DlgMillingMachineSettings::copyLaserSettings()
{
    m_machine->setHasLaser(m_working.getHasLaser());
    m_machine->setLaserCombined(m_working.isLaserCombined(), m_working.getLaserCombiOffset().x,
                                m_working.getLaserCombiOffset().y);
    // The argument true selects the laser's power values. The minimum comes from the working copy,
    // where the laser dialog writes 1 when it stores its fields.
    m_machine->setLaserSpindlespeeds(m_working.getMinimumSpindlespeed(true), m_working.getDefaultSpindlespeed(true),
                                     m_working.getMaximumSpindlespeed(true));
}

void DlgMillingMachineSettings::copyHotWireSettings()
{
    m_machine->setHasHotWire(m_working.getHasHotWire());
    // The position flag and the x offset go over in one call, as the machine has one setter for
    // both.
    m_machine->setHotWireCombined(m_working.isHotWireCombined(), m_working.getHotWireCombiOffset().x);
}

// The bound fields are written from the controls, the rest from the copies. The working copy can't
// simply be assigned to the machine: its name, feedrates and other main fields still date from
// when the dialog opened and would undo what was just stored. The four copy functions run even if
// no sub-dialog was used, in which case they write back the values the copy was made with.
void DlgMillingMachineSettings::storeData()
{
    m_fields.store(*m_machine);
    m_machine->setCommentLines(m_notes);
    copyRotarySettings();
    copyAdvancedSettings();
    copyLaserSettings();
    copyHotWireSettings();
}

} // namespace kelvora
