/*
 * Builds the sub-dialog for a machine's hot-wire unit and moves its values between the controls
 * and the machine through m_fields. The constructor creates the controls, declares which one
 * governs which, binds and loads them, and only then refreshes the dependent controls, because
 * their state follows from the loaded check marks. checkValues turns down a hot wire that the
 * machine's postprocessor is not configured for.
 */
#include "dialogs/drivers/dlg_milling_machine_hot_wire_settings.h"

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

namespace kelvora {

namespace {

// Supplies tr() with the dialog's class name as translation context. Changing that name would cut
// the texts off from their existing translations.
struct MillingMachineHotWireSettingsText {
    Q_DECLARE_TR_FUNCTIONS(DlgMillingMachineHotWireSettings)
};

} // namespace

DlgMillingMachineHotWireSettings::DlgMillingMachineHotWireSettings(QWidget* parent, MillingMachine* machine)
    : MachineSubDialog(parent, machine)
{
    setObjectName(QStringLiteral("DlgMillingMachineHotWireSettings"));
    setWindowTitle(MillingMachineHotWireSettingsText::tr("Hot Wire Machine Settings"));
    setHelpTopic(QStringLiteral("hidd_machine_hotwire.htm"));
    auto* layout = new QVBoxLayout(this);
    m_hasHotWire = new CheckBox(this);
    m_hasHotWire->setObjectName(QStringLiteral("checkHasHotWire"));
    m_hasHotWire->setText(MillingMachineHotWireSettingsText::tr("Has hot wire option"));
    layout->addWidget(m_hasHotWire);
    auto* position = new QGroupBox(MillingMachineHotWireSettingsText::tr("Hot wire position"), this);
    auto* grid = new QGridLayout(position);
    m_combined = new CheckBox(position);
    m_combined->setObjectName(QStringLiteral("checkCombined"));
    m_combined->setText(
        MillingMachineHotWireSettingsText::tr("Hot wire unit and spindle motor on different positions"));
    grid->addWidget(m_combined, 0, 0, 1, 3);
    m_xOffset = new LineEditDoubleDistance(position);
    m_xOffset->setObjectName(QStringLiteral("editXOffset"));
    addEditRow(grid, 1, MillingMachineHotWireSettingsText::tr("X offset to milling cutter"), m_xOffset,
               new LabelDistanceUnit(position));
    layout->addWidget(position);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // The controls form a chain: the hot wire box governs the position box, which in turn governs
    // the offset edit.
    m_hasHotWire->addDependentControl(m_combined);
    m_combined->addDependentControl(m_xOffset);
    bindFields();
    m_fields.load(*machine);
    m_hasHotWire->updateDependents();
    m_combined->updateDependents();
    connectButtonBox(buttons);
}

void DlgMillingMachineHotWireSettings::bindFields()
{
    using M = MillingMachine;
    // The machine returns its offset as a point, of which this dialog edits only x. The lambda
    // serves both as the getter and as the source of the default.
    const auto offsetX = [](const M& m) { return m.getHotWireCombiOffset().x; };
    m_fields
        .bind(m_hasHotWire, &M::getHasHotWire, &M::setHasHotWire, newMachineDefault(&M::getHasHotWire))
        // The position and its offset are set together.
        .pair(m_combined, m_xOffset, &M::isHotWireCombined, offsetX, &M::setHotWireCombined,
              newMachineDefault(&M::isHotWireCombined), newMachineDefault(offsetX));
}

bool DlgMillingMachineHotWireSettings::checkValues(bool showMessages)
{
    // A machine without a postprocessor counts as one not configured for hot wire. With the box
    // unchecked the check passes whatever the postprocessor is, and with showMessages false the
    // refusal stays silent.
    const PostProcessor* postProcessor = m_machine->getPostProcessor();
    if (m_hasHotWire->isChecked() && !(postProcessor && postProcessor->isHotWireConfigured())) {
        if (showMessages)
            Messenger::warning(
                this,
                MillingMachineHotWireSettingsText::tr("The postprocessor is not yet configured for hot wire usage."),
                ::Txt::getMachinePropertyErrorCaption());
        return false;
    }
    return true;
}

} // namespace kelvora
