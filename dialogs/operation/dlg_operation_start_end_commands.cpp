/*
 * Fills two identical groups of controls, one per side of the operation, from the two command sets
 * of a record, and writes them back when the dialog stores. The constructor first finds the
 * machine and asks its post processor about single axis moves, because building, loading and
 * storing all consult that answer. Rows are indexed by Axis throughout, and kAxisBits turns a row
 * into the flag the command set understands. A move the dialog cannot offer is disabled in
 * setupGroup and skipped in storeGroup, so what the record held for it survives an OK.
 */
#include "dialogs/operation/dlg_operation_start_end_commands.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/project/kv_project.h"
#include "model/operation/nc_command_set.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using kelvora::NcCommandSet;

namespace {

// Both tables are indexed by Axis and must keep its order Z, Y, X, A, B. Row 2, for example, is X
// in both: its move is stored under kAxisX and its check box is named checkStartMoveX. A changed
// order would store a position under the wrong axis.
constexpr int kAxisBits[DlgOperationStartEndCommands::AxisCount] = {
    NcCommandSet::kAxisZ, NcCommandSet::kAxisY, NcCommandSet::kAxisX, NcCommandSet::kAxisA, NcCommandSet::kAxisB};
constexpr const char* kAxisLetters[DlgOperationStartEndCommands::AxisCount] = {"Z", "Y", "X", "A", "B"};

} // namespace

// The operation may be null, the record may not: loadData uses it without a test.
DlgOperationStartEndCommands::DlgOperationStartEndCommands(kelvora::OperationBase* operation, bool defaultsMode,
                                                           kelvora::OperationStartEndCommands* record, double feedRate,
                                                           int spindleSpeed, QWidget* parent)
    : DlgBase(parent), m_operation(operation), m_record(record), m_defaultsMode(defaultsMode), m_feedRate(feedRate),
      m_spindleSpeed(spindleSpeed)
{
    kelvora::Part* part = operation ? operation->part() : nullptr;
    // Without an operation, part or project the machine stays null, which makes every single axis
    // move unavailable while the two free commands remain usable.
    if (part && part->project())
        m_machine = part->project()->millingMachine();
    setObjectName(QStringLiteral("DlgOperationStartEndCommands"));
    setWindowTitle(tr("Operation Start/End Settings"));
    setHelpTopic(QStringLiteral("hidd_operation_start_end_commands.htm"));
    // Has to come before setupControls, whose setupGroup decides from the result which move boxes
    // to disable; the flag starts as false, so a later call would leave them all locked.
    checkSingleAxisMoves();
    setupControls();
    loadData();
    connectSignals();
}

void DlgOperationStartEndCommands::checkSingleAxisMoves()
{
    const kelvora::PostProcessor* post = m_machine ? m_machine->getPostProcessor() : nullptr;
    m_singleAxisMovesPossible =
        post && post->checkAxisWords(m_machine->getHasRotationAxis(), m_machine->hasAutomatic5thAxis());
}

bool DlgOperationStartEndCommands::isAMovePossible() const
{
    return m_machine && m_machine->getHasRotationAxis() && rotaryMovesAllowed() && m_singleAxisMovesPossible;
}

bool DlgOperationStartEndCommands::isBMovePossible() const
{
    return m_machine && m_machine->hasAutomatic5thAxis() && rotaryMovesAllowed() && m_singleAxisMovesPossible;
}

// Tells only whether the rotary rows are offered. Linear axes give true even when single axis
// moves are impossible, so setupGroup and storeGroup test that flag separately. loadGroup does
// not, and so still displays a stored Z move in a locked row.
bool DlgOperationStartEndCommands::isAxisShown(int axis) const
{
    if (axis == A)
        return isAMovePossible();
    if (axis == B)
        return isBMovePossible();
    return true;
}

// side goes into the object names of the controls and letter into those of the unit labels: Start
// and S give checkStartMoveZ, editStartMoveZ and labelSZ. The names tell the two groups' controls
// apart.
QGroupBox* DlgOperationStartEndCommands::buildGroup(Group& g, const QString& title, const QString& side,
                                                    const QString& letter)
{
    g.box = new QGroupBox(title, this);
    g.box->setObjectName(QStringLiteral("groupBox%1Commands").arg(side));
    auto* grid = new QGridLayout(g.box);
    auto named = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    auto userRow = [&](int row, const QString& which, CheckBox*& check, LineEditStdString*& edit,
                       QToolButton*& button) {
        check = new CheckBox(g.box);
        check->setText(tr("User defined"));
        named(check, QStringLiteral("check%1UserDefined%2").arg(side, which));
        edit = new LineEditStdString(g.box);
        named(edit, QStringLiteral("edit%1UserDefined%2").arg(side, which));
        button = new QToolButton(g.box);
        button->setText(QStringLiteral("..."));
        named(button, QStringLiteral("btnEdit%1%2Cmd").arg(side, which));
        grid->addWidget(check, row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        grid->addWidget(button, row, 4);
    };
    userRow(0, QStringLiteral("Pre"), g.checkUserDefinedPre, g.editUserDefinedPre, g.btnEditPre);
    const QString moveTexts[AxisCount] = {tr("Move Z-axis to"), tr("Move Y-axis to"), tr("Move X-axis to"),
                                          tr("Move A-axis to"), tr("Move B-axis to")};
    // Axis rows sit one below their index, Z in row 1 to B in row 5, which leaves row 0 for the
    // first command and row AxisCount + 1, that is 6, for the second.
    for (int axis = 0; axis < AxisCount; ++axis) {
        const QString a = QLatin1String(kAxisLetters[axis]);
        auto* check = new CheckBox(g.box);
        check->setText(moveTexts[axis]);
        named(check, QStringLiteral("check%1Move%2").arg(side, a));
        // The comparison relies on the enum listing the linear axes before A: Z, Y and X get a
        // distance edit with a distance unit, A and B a plain number in degrees.
        LineEditDouble* edit = axis < A ? new LineEditDoubleDistance(g.box) : new LineEditDouble(g.box);
        named(edit, QStringLiteral("edit%1Move%2").arg(side, a));
        // loadGroup leaves the edit of an unused axis empty and storeGroup reads empty as no move,
        // so a blank has to be acceptable.
        edit->setOptional();
        edit->setMinimumWidth(80);
        QLabel* unit = axis < A ? new LabelDistanceUnit(g.box) : new QLabel(tr("degr."), g.box);
        named(unit, QStringLiteral("label%1%2").arg(letter, a));
        auto* rapid = new CheckBox(g.box);
        rapid->setText(tr("Rapid"));
        named(rapid, QStringLiteral("check%1Rapid%2").arg(side, a));
        grid->addWidget(check, axis + 1, 0);
        grid->addWidget(edit, axis + 1, 1);
        grid->addWidget(unit, axis + 1, 2);
        grid->addWidget(rapid, axis + 1, 3);
        g.checkMove[axis] = check;
        g.editMove[axis] = edit;
        g.unit[axis] = unit;
        g.checkRapid[axis] = rapid;
    }
    userRow(AxisCount + 1, QStringLiteral("Post"), g.checkUserDefinedPost, g.editUserDefinedPost, g.btnEditPost);
    grid->setColumnStretch(1, 1);
    return g.box;
}

void DlgOperationStartEndCommands::setupControls()
{
    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(
        buildGroup(m_start, tr("Before operation commands"), QStringLiteral("Start"), QStringLiteral("S")));
    groups->addWidget(buildGroup(m_end, tr("After operation commands"), QStringLiteral("End"), QStringLiteral("E")));
    top->addLayout(groups);
    const QString warningStyle = QStringLiteral("color : rgb(222,0,0);\nfont-weight: bold;");
    auto* warning = new QLabel(tr("WARNING:"), this);
    warning->setObjectName(QStringLiteral("label_2"));
    warning->setStyleSheet(warningStyle);
    auto* text = new QLabel(
        tr("You need to be very careful here, these extra movements may damage your part, cutter and/or machine."),
        this);
    text->setObjectName(QStringLiteral("label"));
    text->setStyleSheet(warningStyle);
    text->setWordWrap(true);
    auto* warningRow = new QHBoxLayout;
    warningRow->addWidget(warning);
    warningRow->addWidget(text, 1);
    top->addLayout(warningRow);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(line);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    top->addWidget(buttons);
    connectButtonBox(buttons);
    setupGroup(m_start);
    setupGroup(m_end);
}

void DlgOperationStartEndCommands::setupGroup(Group& g)
{
    g.checkUserDefinedPre->addDependentControl(g.editUserDefinedPre);
    g.checkUserDefinedPre->addDependentWidget(g.btnEditPre);
    g.checkUserDefinedPost->addDependentControl(g.editUserDefinedPost);
    g.checkUserDefinedPost->addDependentWidget(g.btnEditPost);
    for (int axis = 0; axis < AxisCount; ++axis) {
        g.checkMove[axis]->addDependentControl(g.editMove[axis]);
        g.checkMove[axis]->addDependentControl(g.checkRapid[axis]);
        g.checkMove[axis]->addFollower(g.unit[axis]);
        // A linear row is locked here when single axis moves are impossible; the next test locks A
        // and B, for which isAxisShown already includes that flag.
        if (axis < A && !m_singleAxisMovesPossible)
            g.checkMove[axis]->setEnabled(false);
        if (!isAxisShown(axis))
            g.checkMove[axis]->setEnabled(false);
        g.checkMove[axis]->updateDependents();
    }
    g.editUserDefinedPre->setVisibleSpaces(true);
    g.editUserDefinedPost->setVisibleSpaces(true);
    g.checkUserDefinedPre->updateDependents();
    g.checkUserDefinedPost->updateDependents();
}

void DlgOperationStartEndCommands::loadGroup(Group& g, const NcCommandSet& set)
{
    g.checkUserDefinedPre->setChecked(set.hasUserDefined());
    g.editUserDefinedPre->setValue(set.userDefined());
    g.checkUserDefinedPost->setChecked(set.hasUserDefined2());
    g.editUserDefinedPost->setValue(set.userDefined2());
    for (int axis = 0; axis < AxisCount; ++axis) {
        const int bit = kAxisBits[axis];
        // A rotary move held in the set but not offered here is shown as unchecked. That loses
        // nothing, because storeGroup skips the same axis.
        const bool used = isAxisShown(axis) && set.usesAxes(bit);
        g.checkMove[axis]->setChecked(used);
        if (used) {
            g.editMove[axis]->setValue(set.valueOfAxis(bit));
            g.checkRapid[axis]->setChecked(set.isRapidAxis(bit));
        } else {
            // Clears the edit instead of showing 0, which would be a real position to move to.
            g.editMove[axis]->setValueText(QString(), false);
        }
        g.checkMove[axis]->updateDependents();
    }
    g.checkUserDefinedPre->updateDependents();
    g.checkUserDefinedPost->updateDependents();
}

void DlgOperationStartEndCommands::loadData()
{
    loadGroup(m_start, m_record->before());
    loadGroup(m_end, m_record->after());
}

void DlgOperationStartEndCommands::connectSignals()
{
    for (Group* g : {&m_start, &m_end}) {
        LineEditStdString* pre = g->editUserDefinedPre;
        LineEditStdString* post = g->editUserDefinedPost;
        connect(g->btnEditPre, &QToolButton::clicked, this, [this, pre] { editCommandText(pre); });
        connect(g->btnEditPost, &QToolButton::clicked, this, [this, post] { editCommandText(post); });
    }
}

void DlgOperationStartEndCommands::editCommandText(LineEditStdString* edit)
{
    // Only a true result marks the dialog as modified. The caller passes the edit to change, so
    // one method serves all four buttons.
    if (edit->editInNcCodeDialog(m_operation, m_feedRate, m_spindleSpeed, this))
        markModifiedNow();
}

void DlgOperationStartEndCommands::storeGroup(const Group& g, NcCommandSet& set) const
{
    // A command or move whose box is checked over an empty edit counts as not used.
    const bool pre = g.checkUserDefinedPre->isChecked() && !g.editUserDefinedPre->isEmpty();
    // Text left under an unchecked box is not kept: the set receives an empty string together with
    // the false flag.
    set.setUserDefined(pre ? g.editUserDefinedPre->value() : std::string(), pre);
    const bool post = g.checkUserDefinedPost->isChecked() && !g.editUserDefinedPost->isEmpty();
    set.setUserDefined2(post ? g.editUserDefinedPost->value() : std::string(), post);
    for (int axis = 0; axis < AxisCount; ++axis) {
        // Axes the dialog cannot change keep what the set held.
        if ((axis < A && !m_singleAxisMovesPossible) || !isAxisShown(axis))
            continue;
        // A checked row with a value gives use as true; a checked row with an empty edit, or an
        // unchecked one with a value, gives false. setAxis is called in each case, so a move that
        // was switched off is also reported to the set.
        const bool use = g.checkMove[axis]->isChecked() && !g.editMove[axis]->isEmpty();
        set.setAxis(kAxisBits[axis], g.editMove[axis]->value(), g.checkRapid[axis]->isChecked(), use);
    }
}

void DlgOperationStartEndCommands::storeData()
{
    storeGroup(m_start, m_record->before());
    storeGroup(m_end, m_record->after());
}
