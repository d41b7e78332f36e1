/*
 * Builds a small dialog for three machine settings: a time correction factor and two milling
 * strategy switches. The constructor creates the controls, binds each to a getter and setter of
 * MillingMachine, loads the current values and connects the buttons last. No code here copies
 * single values; the binding table describes both directions.
 */
#include "dialogs/drivers/dlg_milling_machine_advanced_settings.h"

#include "dialogs/drivers/machine_dialog_rows.h"
#include "dialogs/drivers/machine_field_defaults.h"
#include "drivers/milling_machine.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cfloat>

namespace kelvora {

namespace {

// Supplies tr() with the dialog's name as its translation context, under which the texts of this
// dialog are looked up.
struct MillingMachineAdvancedSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingMachineAdvancedSettings)
};

} // namespace

DlgMillingMachineAdvancedSettings::DlgMillingMachineAdvancedSettings(QWidget* parent, MillingMachine* machine)
    : MachineSubDialog(parent, machine)
{
    setObjectName(QStringLiteral("DlgMillingMachineAdvancedSettings"));
    setWindowTitle(MillingMachineAdvancedSettingsText::tr("Advanced Machine Settings"));
    setHelpTopic(QStringLiteral("hidd_machine_advanced.htm"));
    auto* layout = new QVBoxLayout(this);
    auto* misc = new QGroupBox(MillingMachineAdvancedSettingsText::tr("Miscellaneous"), this);
    auto* miscGrid = new QGridLayout(misc);
    m_factor = new LineEditDouble(misc);
    m_factor->setObjectName(QStringLiteral("editCorrectionFactor"));
    addEditRow(miscGrid, 0, MillingMachineAdvancedSettingsText::tr("Machining time correction factor"), m_factor,
               nullptr);
    // The lower bound is 1.0, so a factor such as 0.8 is out of range, while there is no practical
    // upper limit.
    m_factor->setRange(1.0, DBL_MAX, true, true);
    layout->addWidget(misc);

    auto* strategy = new QGroupBox(MillingMachineAdvancedSettingsText::tr("Milling strategy settings"), this);
    auto* strategyGrid = new QGridLayout(strategy);
    m_stripCurves = new CheckBox(strategy);
    m_stripCurves->setObjectName(QStringLiteral("checkStripCurves"));
    m_stripCurves->setText(MillingMachineAdvancedSettingsText::tr("Strip curved movements at constant Z-level"));
    auto* picture = new Label(strategy);
    picture->setObjectName(QStringLiteral("labelStripCurvesPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/gfx/options/machine_stripcurves.svg")));
    picture->setScaledContents(true);
    // The picture is stretched to this fixed square, so its own proportions are not kept.
    picture->setFixedSize(80, 80);
    m_stripCurves->addLabel(picture);
    strategyGrid->addWidget(m_stripCurves, 0, 0);
    strategyGrid->addWidget(picture, 0, 1);
    m_rapidPeck = new CheckBox(strategy);
    m_rapidPeck->setObjectName(QStringLiteral("checkRapidPeck"));
    m_rapidPeck->setText(
        MillingMachineAdvancedSettingsText::tr("Allow Rapid mode for all upgoing peck drill movements"));
    strategyGrid->addWidget(m_rapidPeck, 1, 0, 1, 2);
    layout->addWidget(strategy);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // Binding needs the three controls, and loading needs the finished table, so this order has to
    // be kept. A control added later must be created above this call and bound in it to take part
    // in the load.
    bindFields();
    m_fields.load(*machine);
    connectButtonBox(buttons);
}

void DlgMillingMachineAdvancedSettings::bindFields()
{
    using M = MillingMachine;
    // Each entry names a control, its getter, its setter and a default obtained through the same
    // getter. Getter and default must name the same property, or the field would be given another
    // setting's default.
    m_fields
        .bind(m_factor, &M::getMillingTimeCorrectionFactor, &M::setMillingTimeCorrectionFactor,
              newMachineDefault(&M::getMillingTimeCorrectionFactor))
        .bind(m_stripCurves, &M::getOptimizeCurvesAtConstantZ, &M::setOptimizeCurvesAtConstantZ,
              newMachineDefault(&M::getOptimizeCurvesAtConstantZ))
        .bind(m_rapidPeck, &M::getAllowRapidPeckDrillUp, &M::setAllowRapidPeckDrillUp,
              newMachineDefault(&M::getAllowRapidPeckDrillUp));
}

} // namespace kelvora
