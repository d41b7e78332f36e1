/*
 * Builds the Advanced tab and ties its controls to the vector operation: extra NC commands, plunge
 * feedrate, behaviour at the block borders and collision checks. Plain values go through bindings
 * in m_fields, which pair a control with a getter and a setter, while the extra commands are held
 * in m_commands and edited in a dialog of their own. Which controls can be used depends on the
 * cutter and the projection setting, both obtained through the page base.
 */
#include "dialogs/vector_operation/dlg_2d_operation_advanced_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/vector_dialog_hooks.h"
#include "dialogs/vector_operation/vector_page_widgets.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both halves have to match, the commands before the operation and those after it; a difference in
// either one counts as a change.
bool sameCommands(const kelvora::OperationStartEndCommands& a, const kelvora::OperationStartEndCommands& b)
{
    return a.before().equals(b.before()) && a.after().equals(b.after());
}

} // namespace

Dlg2DOperationAdvancedPage::Dlg2DOperationAdvancedPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_commands(dialog->operation()->startEndCommands()),
      m_borderGroup(new RadioGroup(this))
{
    setWindowTitle(tr("Advanced"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_advanced"));
    // The order is needed: the controls must exist and be bound before data are loaded into them,
    // and the signals are connected last so that loading does not set off this page's slots.
    setupControls();
    loadData();
    connectSignals();
}

void Dlg2DOperationAdvancedPage::buildForm()
{
    setFixedSize(520, 310);
    auto* top = new QGridLayout(this);
    auto* startEnd = new QGroupBox(tr("Start / End"), this);
    auto* startEndGrid = new QGridLayout(startEnd);
    startEndGrid->addWidget(new QLabel(tr("Extra NC Commands"), startEnd), 0, 0);
    btnExtraCommandSettings = new QPushButton(tr("Settings..."), startEnd);
    btnExtraCommandSettings->setObjectName(QStringLiteral("btnExtraCommandSettings"));
    startEndGrid->addWidget(btnExtraCommandSettings, 0, 1);
    top->addWidget(startEnd, 0, 0);

    auto* feed = new QGroupBox(tr("Dynamic feedrate control"), this);
    auto* feedGrid = new QGridLayout(feed);
    auto* labelPlunge = new QLabel(tr("Feedrate for plunge movements"), feed);
    // The fixed page leaves the caption less than a line in wider fonts.
    labelPlunge->setWordWrap(true);
    editFeedratePlunge = new LineEditInt(feed);
    editFeedratePlunge->setObjectName(QStringLiteral("editFeedratePlunge"));
    auto* unitPlunge = new QLabel(tr("% of feedrate"), feed);
    auto* imagePlunge = pictureLabel(feed, "imagePlunge", QStringLiteral(":/gfx/oper/feedrate_plunging.svg"), 56, 40);
    feedGrid->addWidget(labelPlunge, 0, 0, 1, 2);
    feedGrid->addWidget(editFeedratePlunge, 1, 0);
    feedGrid->addWidget(unitPlunge, 1, 1);
    feedGrid->addWidget(imagePlunge, 0, 2, 2, 1);
    editFeedratePlunge->addFollower(labelPlunge);
    editFeedratePlunge->addFollower(unitPlunge);
    editFeedratePlunge->addFollower(imagePlunge);
    editFeedratePlunge->takeLabelText(labelPlunge);
    top->addWidget(feed, 1, 0);

    groupBorders = new QGroupBox(tr("Borders"), this);
    groupBorders->setObjectName(QStringLiteral("groupBorders"));
    auto* borders = new QGridLayout(groupBorders);
    borders->addWidget(new QLabel(tr("Behaviour at material block borders"), groupBorders), 0, 0, 1, 2);
    radioGroupBorders = new QButtonGroup(this);
    auto* noExtra = new RadioButton(tr("No extra"), groupBorders);
    noExtra->setObjectName(QStringLiteral("radioBorderNoExtra"));
    auto* cutterExtra = new RadioButton(tr("Extra for cutter"), groupBorders);
    cutterExtra->setObjectName(QStringLiteral("radioBorderCutterExtra"));
    auto* imgNoExtra =
        pictureLabel(groupBorders, "imgBorderNoExtra", QStringLiteral(":/gfx/oper/vecborder_no_extra.svg"), 56, 40);
    auto* imgCutterExtra = pictureLabel(groupBorders, "imgBorderCutterExtra",
                                        QStringLiteral(":/gfx/oper/vecborder_cutter_extra.svg"), 56, 40);
    borders->addWidget(noExtra, 1, 0);
    borders->addWidget(imgNoExtra, 1, 1);
    borders->addWidget(cutterExtra, 2, 0);
    borders->addWidget(imgCutterExtra, 2, 1);
    // The ids are the link to the stored value, since the group is bound to blockBorderMethod: 0
    // is "No extra" and 1 is "Extra for cutter". Changing an id would change the meaning of
    // operations already stored.
    radioGroupBorders->addButton(noExtra, 0);
    radioGroupBorders->addButton(cutterExtra, 1);
    noExtra->addLabel(imgNoExtra);
    cutterExtra->addLabel(imgCutterExtra);
    top->addWidget(groupBorders, 0, 1);

    groupCollisionChecks = new QGroupBox(tr("Collision checks"), this);
    groupCollisionChecks->setObjectName(QStringLiteral("groupCollisionChecks"));
    auto* collisions = new QVBoxLayout(groupCollisionChecks);
    // Each call adds its box at the bottom of the group, so the order of the three calls below is
    // the order on screen.
    const auto check = [&](const QString& text, const char* name) {
        auto* box = new CheckBox(groupCollisionChecks);
        box->setText(text);
        box->setObjectName(QLatin1String(name));
        collisions->addWidget(box);
        return box;
    };
    checkShaftCollisionDetection = check(tr("Enable shaft collision detection"), "checkShaftCollisionDetection");
    checkColletCollisionDetection = check(tr("Enable collet collision detection"), "checkColletCollisionDetection");
    checkMotorCollisionDetection = check(tr("Also motor collision detection"), "checkMotorCollisionDetection");
    top->addWidget(groupCollisionChecks, 1, 1);
    top->setRowStretch(2, 1);
}

void Dlg2DOperationAdvancedPage::setupControls()
{
    buildForm();
    // The value is a percentage of the feedrate: with a feedrate of 2000, an entry of 50 stands
    // for 1000. A value within the range neither brings the plunge to zero nor makes it faster
    // than the normal feedrate.
    editFeedratePlunge->setRange(1, 100, true, true);
    m_borderGroup->setButtonGroup(radioGroupBorders);
    editGui().setupCollisionChecks(groupCollisionChecks, checkShaftCollisionDetection, checkColletCollisionDetection,
                                   checkMotorCollisionDetection, true);
    // Binding comes last because it takes the controls as they are: the widgets must have been
    // created and the border group must have its buttons.
    bindFields();
}

// The last argument of the two direct bindings is the default value; for the borders that is 1,
// "Extra for cutter".
void Dlg2DOperationAdvancedPage::bindFields()
{
    using kelvora::VectorOperation;
    operation_rows::bindStartEndCommands(m_fields, btnExtraCommandSettings, m_commands, operation());
    m_fields
        .bind(editFeedratePlunge, &VectorOperation::plungeRate, &VectorOperation::setPlungeRate,
              VectorOperation::kDefaultPlungeRate)
        .bind(m_borderGroup, &VectorOperation::blockBorderMethod, &VectorOperation::setBlockBorderMethod, 1);
    // Cutter and projection are passed as functions, not as values. They can change on other pages
    // while the dialog is open, so they have to be read at the time they are needed.
    operation_rows::bindCollisionChecks(
        m_fields, editGui(),
        {checkShaftCollisionDetection, checkColletCollisionDetection, checkMotorCollisionDetection},
        [this]() { return selectedCutter(); }, [this]() { return isProjectionOn(); });
}

void Dlg2DOperationAdvancedPage::connectSignals()
{
    connect(btnExtraCommandSettings, &QPushButton::clicked, this, &Dlg2DOperationAdvancedPage::onButtonExtraCommands);
    // Only the shaft and collet boxes trigger an update of the group. Toggling the motor box calls
    // no slot of this page.
    connect(checkShaftCollisionDetection, &QCheckBox::toggled, this,
            &Dlg2DOperationAdvancedPage::onCheckCollisionDetection);
    connect(checkColletCollisionDetection, &QCheckBox::toggled, this,
            &Dlg2DOperationAdvancedPage::onCheckCollisionDetection);
}

// A laser cutter disables the plunge feedrate and the border choice. The plunge field also needs
// an operation that uses a feedrate, so both conditions must hold for it to be enabled. The
// collision boxes are left to the shared helper, which gets the cutter and the projection state.
void Dlg2DOperationAdvancedPage::updateControls()
{
    const bool laser = isCutterLaser();
    editFeedratePlunge->setEnabled(operation()->isFeedrateUsed() && !laser);
    groupBorders->setEnabled(!laser);
    updateCollisionChecks();
}

void Dlg2DOperationAdvancedPage::updateCollisionChecks()
{
    editGui().updateCollisionChecks(selectedCutter(), isProjectionOn());
}

void Dlg2DOperationAdvancedPage::onCheckCollisionDetection()
{
    updateCollisionChecks();
}

void Dlg2DOperationAdvancedPage::onButtonExtraCommands()
{
    // The dialog edits m_commands in place, so the earlier state is saved first for the
    // comparison. The page is marked as modified only if the dialog was accepted and the commands
    // differ; pressing OK without a change leaves it unmodified. The feedrate and spindle speed
    // passed along are the edited ones.
    const kelvora::OperationStartEndCommands kept(m_commands);
    if (runStartEndCommandsDialog(this, *operation(), isDefaultsMode(), m_commands, editedFeedrate(),
                                  editedSpindlespeed())
        && !sameCommands(kept, m_commands))
        setModified();
}

// Informs without blocking: the result is true whether or not the warning was shown. It appears
// only with projection on and a cutter whose shaft is wider than its flute, for instance a 6 mm
// shaft above a 3 mm flute, while the shaft check is off. The check box itself is read, so a
// change not yet stored counts. Without a project or a selected cutter nothing is shown.
bool Dlg2DOperationAdvancedPage::showWarnings()
{
    const kelvora::Cutter* c = selectedCutter();
    kelvora::KvProject* project = part()->project();
    if (project && isProjectionOn() && c && c->isShaftWiderThanFlute() && !checkShaftCollisionDetection->isChecked())
        Messenger::warningOptionalForProject(this, *project, "VectorNoShaftCollisionCheck",
                                             Txt::getShaftCollisionDetectionOffWarning(),
                                             Txt::getOperationParameterWarningCaption());
    return true;
}
