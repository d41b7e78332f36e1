/*
 * Decides which cutters an operation may use and fits the speed, layer, ramping and collision
 * controls to the cutter, the machine and its post-processor. Machine data is reached from the
 * part through its project to the machine and on to the post-processor; a missing link leaves the
 * speed edits disabled and hot-wire and laser cutters greyed out. The cutter helper remembers its
 * combo and filter mode from the setup call, and a refill then runs in the order fill, filter,
 * select. The collision methods share check boxes that setupCollisionChecks must register first;
 * values are then loaded or defaulted, adjusted when the cutter changes, and masked once more when
 * stored.
 */
#include "ui/toolkit/edit_operation_gui.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

using kelvora::Cutter;
using kelvora::CutterType;
using kelvora::SpecialCutterKind;

namespace {

// The operation's own part wins, even when it is null; the part argument counts only while there
// is no operation, as for one still being created.
kelvora::Part* partOf(kelvora::OperationBase* operation, kelvora::Part* part)
{
    return operation ? operation->part() : part;
}

// Null when the part, its project or the machine is missing, so callers test one pointer instead
// of three.
const kelvora::MillingMachine* machineOfPart(const kelvora::Part* part)
{
    return part && part->project() ? part->project()->millingMachine() : nullptr;
}

// An index without data yields a null tool, and a tool that is not a cutter fails the cast, so
// both come back as null.
Cutter* cutterAt(const ComboBoxToolBase& combo, int index)
{
    return dynamic_cast<Cutter*>(combo.itemData(index).value<kelvora::ToolBase*>());
}

// Greying out a single entry works through the item model behind the combo; with another kind of
// model, or no item at that index, the call does nothing.
void setItemEnabled(ComboBoxToolBase& combo, int index, bool enabled)
{
    auto* items = qobject_cast<QStandardItemModel*>(combo.model());
    if (items && items->item(index))
        items->item(index)->setEnabled(enabled);
}

// Gives the button its id in the group, adding it when a form has not done so.
void setOperationButtonId(QButtonGroup* buttons, QAbstractButton* button, int id)
{
    // A button that the form added without an id carries a negative one assigned by Qt, so
    // membership alone is not enough: the id must be set for checkedId() to return the expected
    // number.
    if (button->group() == buttons)
        buttons->setId(button, id);
    else
        buttons->addButton(button, id);
}

// Supplies tr() to this file under the context EditOperationGui. Translations are looked up by
// that context and the source text together, so changing either loses them.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(EditOperationGui)
};

// Compares addresses only: a cutter the library deleted must not be read.
bool libraryHolds(const kelvora::Library_Cutter& library, const kelvora::Cutter* cutter)
{
    for (int i = 0; i < library.count(); ++i)
        if (library.entryAt(i)->getTool() == cutter)
            return true;
    return false;
}

} // namespace

// ---- EditOperationCutterGui ----

EditOperationCutterGui::EditOperationCutterGui(kelvora::OperationBase* operation, kelvora::Part* part)
    : m_part(partOf(operation, part)), m_operation(operation)
{
}

// A null operation keeps the part known so far, so the machine can still be found. The combo is
// not filtered again here; call reapplyFilter for that.
void EditOperationCutterGui::setOperation(kelvora::OperationBase* operation)
{
    m_operation = operation;
    if (operation)
        m_part = operation->part();
}

// Needs m_combo to be set. The filters act on the entries present at the time, so a filter has to
// run again after this.
void EditOperationCutterGui::fill()
{
    auto* context = kelvora::ApplicationContext::instance();
    m_combo->setLibrary(context ? &context->cutterLibrary() : nullptr);
}

void EditOperationCutterGui::setupCutterCombo(ComboBoxToolBase* combo, bool allowSpecial, bool hotWireOnly,
                                              bool laserOnly)
{
    m_combo = combo;
    m_allowSpecial = allowSpecial;
    m_hotWireOnly = hotWireOnly;
    m_laserOnly = laserOnly;
    // An empty type list is what tells refillCutterCombo to use the flag filter, so types left
    // from an earlier setup must go.
    m_allowedTypes.clear();
    fill();
    // Without an operation the flags are stored but not applied, and the entries stay as the
    // library filled them.
    if (m_operation)
        applyFlagFilter();
    // Selecting comes after filtering, or the choice could land on an entry that the filter then
    // disables.
    m_combo->selectFirstEnabled();
}

// The stored list also marks the mode: refillCutterCombo uses the type filter as long as the list
// is not empty. The flags of setupCutterCombo play no part in this mode.
void EditOperationCutterGui::setupCutterComboForTypes(ComboBoxToolBase* combo, const std::vector<int>& types)
{
    m_combo = combo;
    m_allowedTypes = types;
    fill();
    applyTypeFilter();
    m_combo->selectFirstEnabled();
}

// Ordinary cutters pass before any flag is read, so the flags narrow the special cutters alone.
// Those must pass the flags first, then the kind of operation, then what the machine and its
// post-processor can drive.
bool EditOperationCutterGui::isCutterOffered(const Cutter& cutter) const
{
    if (!cutter.isSpecial())
        return true;
    if (!m_allowSpecial)
        return false;
    if (m_hotWireOnly && !cutter.isHotWireOrHorizontal())
        return false;
    if (m_laserOnly && !cutter.isLaser())
        return false;
    // Of the special cutters, a vector operation accepts lasers only. Without an operation neither
    // restriction on the operation's kind applies.
    const bool vector = m_operation && m_operation->isVectorOperation();
    if (!cutter.isLaser() && vector)
        return false;
    const kelvora::MillingMachine* machine = machineOfPart(m_part);
    const kelvora::PostProcessor* pp = machine ? machine->getPostProcessor() : nullptr;
    // The machine must have the device and the post-processor must be configured for it. A machine
    // with a hot wire whose post-processor lacks the hot-wire setup still gets no hot-wire cutter;
    // the laser test below works the same way.
    const bool hotWireUnusable = vector || !machine || !machine->getHasHotWire() || !pp || !pp->isHotWireConfigured();
    const bool geometry = m_operation && m_operation->isGeometryOperation();
    const bool laserUnusable = geometry || !machine || !machine->getHasLaser() || !pp || !pp->isLaserConfigured();
    if (cutter.isHotWire() && hotWireUnusable)
        return false;
    if (cutter.isLaser() && laserUnusable)
        return false;
    return true;
}

void EditOperationCutterGui::applyFlagFilter()
{
    if (!m_combo)
        return;
    // Entries that hold no cutter keep their state here, whereas applyTypeFilter disables them.
    for (int i = 0; i < m_combo->count(); ++i)
        if (const Cutter* cutter = cutterAt(*m_combo, i))
            setItemEnabled(*m_combo, i, isCutterOffered(*cutter));
}

void EditOperationCutterGui::applyTypeFilter()
{
    if (!m_combo)
        return;
    for (int i = 0; i < m_combo->count(); ++i) {
        const Cutter* cutter = cutterAt(*m_combo, i);
        // An entry without a cutter gets type -1, which matches no real type. With the types 1, 2
        // and 5, a cutter of type 2 is enabled, while one of type 0 and an entry without a cutter
        // are disabled.
        const int type = cutter ? static_cast<int>(cutter->getType()) : -1;
        setItemEnabled(*m_combo, i,
                       std::find(m_allowedTypes.begin(), m_allowedTypes.end(), type) != m_allowedTypes.end());
    }
}

EditOperationCutterGui::~EditOperationCutterGui()
{
    if (m_observed)
        m_observed->removeObserver(m_observer);
}

kelvora::Cutter* EditOperationCutterGui::runCutterLibrary(kelvora::Observer_Cutter* observer, QWidget* parent,
                                                          bool quiet)
{
    kelvora::Cutter* chosen = currentCutter();
    // The name is copied before the library opens, because the cutter may no longer exist when the
    // call returns.
    std::string name = chosen ? chosen->getName() : std::string();
    if (chosen) {
        chosen->addObserver(observer);
        m_observed = chosen;
        m_observer = observer;
    }
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->showCutterLibrary(chosen, true, parent);
    // The library may have deleted or replaced that cutter: one it no longer holds is never
    // touched again, only looked up by its old name. One it still holds may have been renamed
    // there, and stays the choice under its new name.
    if (m_observed) {
        kelvora::ApplicationContext* context = kelvora::ApplicationContext::instance();
        // Membership is tested by address before anything is read through the pointer. If the
        // chosen cutter was renamed from "A" to "B", the refill looks for "B"; if it was deleted,
        // it looks for "A" and finds a replacement of that name if there is one.
        if (context && libraryHolds(context->cutterLibrary(), m_observed)) {
            m_observed->removeObserver(m_observer);
            name = m_observed->getName();
        }
        m_observed = nullptr;
    }
    if (quiet) {
        const QSignalBlocker blocker(m_combo);
        refillCutterCombo(name);
    } else {
        refillCutterCombo(name);
    }
    return chosen;
}

// Rebuilds the list, filters it in the mode of the last setup call and selects by name. The
// combo's signals are blocked throughout, so slots connected to them do not run and whatever
// depends on the cutter has to be updated by the caller.
void EditOperationCutterGui::refillCutterCombo(const std::string& cutterName)
{
    if (!m_combo)
        return;
    const QSignalBlocker blocker(m_combo);
    fill();
    if (!m_allowedTypes.empty())
        applyTypeFilter();
    else if (m_operation)
        applyFlagFilter();
    // The displayed text is a fallback. A match on the cutter's own name wins, since the text of
    // an entry may differ from it.
    const int index = m_combo->findText(QString::fromStdString(cutterName), Qt::MatchExactly);
    bool found = false;
    for (int i = 0; i < m_combo->count() && !found; ++i)
        if (const Cutter* cutter = cutterAt(*m_combo, i); cutter && cutter->getName() == cutterName) {
            // The named cutter is selected even if the filter has just disabled it, so an
            // operation keeps showing the cutter it had. Only when no entry matches does the first
            // enabled one take over.
            m_combo->setCurrentIndex(i);
            found = true;
        }
    if (!found && index >= 0) {
        m_combo->setCurrentIndex(index);
        found = true;
    }
    if (!found)
        m_combo->selectFirstEnabled();
}

// Reads the name through the current entry, so that cutter must still exist. After the library
// window has been open, use the overload that takes a name.
void EditOperationCutterGui::refillCutterCombo()
{
    const Cutter* current = currentCutter();
    refillCutterCombo(current ? current->getName() : std::string());
}

void EditOperationCutterGui::reapplyFilter()
{
    if (m_operation)
        applyFlagFilter();
}

// Null before a setup call has set the combo, and when the current tool is not a cutter.
Cutter* EditOperationCutterGui::currentCutter() const
{
    return m_combo ? dynamic_cast<Cutter*>(m_combo->currentTool()) : nullptr;
}

// ---- EditOperationGui ----

EditOperationGui::EditOperationGui(kelvora::OperationBase* operation, kelvora::Part* part)
    : m_part(partOf(operation, part)), m_operation(operation)
{
}

const kelvora::MillingMachine* EditOperationGui::machine() const
{
    return machineOfPart(m_part);
}

// Null as soon as the part, project or machine is missing; the speed controls treat that like a
// post-processor that uses no speeds.
const kelvora::PostProcessor* EditOperationGui::postProcessor() const
{
    const kelvora::MillingMachine* m = machine();
    return m ? m->getPostProcessor() : nullptr;
}

void EditOperationGui::setupPrecisionCombo(const PrecisionCombo& setup)
{
    // With a null cutter the followers are still attached, but the combo keeps the entries it has.
    if (setup.cutter)
        setup.combo->fillEntries(setup.useCuttingWidth, setup.cutter, setup.offset, false, setup.hotWireWidth,
                                 setup.laser, setup.laserMultiples);
    if (setup.label)
        setup.combo->addFollower(setup.label);
    if (setup.unitLabel)
        setup.combo->addFollower(setup.unitLabel);
}

void EditOperationGui::setupFeedControls(LineEditDoubleFeedrate* feedEdit, QLabel* feedLabel,
                                         LabelFeedrateUnit* feedUnitLabel, LineEditInt* spindleEdit,
                                         QLabel* spindleLabel, QWidget* spindleUnitLabel)
{
    const kelvora::PostProcessor* pp = postProcessor();
    feedEdit->setUnitLabel(feedUnitLabel);
    feedEdit->setPostProcessor(pp);
    if (feedLabel)
        feedEdit->addFollower(feedLabel);
    // The edit is usable only if the post-processor puts feedrates to use. Being disabled also
    // exempts it from checkFeedrate, so an unused value cannot block the dialog.
    feedEdit->setEnabled(pp && pp->isFeedrateUsed());
    if (spindleLabel)
        spindleEdit->addFollower(spindleLabel);
    if (spindleUnitLabel)
        spindleEdit->addFollower(spindleUnitLabel);
    spindleEdit->setEnabled(pp && pp->isSpindlespeedUsed());
    if (feedLabel)
        feedEdit->takeLabelText(feedLabel);
    // The upper end is left open here because the real limits depend on the machine and the
    // cutter; checkSpindleSpeed applies them.
    spindleEdit->setRange(0, INT_MAX, false, true);
    if (spindleLabel)
        spindleEdit->takeLabelText(spindleLabel);
}

// A milling cutter gets an enabled edit if the post-processor uses spindle speeds, otherwise a
// disabled one. A hot wire has no speed, so its edit is disabled and shows the replacement instead
// of a number; for a laser the edit is hidden altogether. A null cutter is treated like a milling
// cutter.
void EditOperationGui::updateSpindleControl(LineEdit* spindleEdit, const Cutter* cutter)
{
    const kelvora::PostProcessor* pp = postProcessor();
    const bool laser = cutter && cutter->isLaser();
    const bool noSpeed = cutter && (cutter->isHotWire() || laser);
    if (!pp || !pp->isSpindlespeedUsed() || noSpeed) {
        spindleEdit->setShowReplacementWhenDisabled(noSpeed);
        spindleEdit->setEnabled(false);
    } else {
        spindleEdit->setShowReplacementWhenDisabled(false);
        spindleEdit->setEnabled(true);
    }
    // The qualified call picks the IControl version of setVisible, which the plain name would not
    // guarantee.
    spindleEdit->IControl::setVisible(!laser);
}

void EditOperationGui::setupRoughingLayerControls(IControl* useLayers, QWidget* layerPanel, RadioGroup* group,
                                                  QButtonGroup* buttons, QAbstractButton* fromCutterRadio,
                                                  RadioButton* customRadio, LineEditDouble* heightEdit,
                                                  QLabel* heightLabel)
{
    // The ids carry meaning beyond this method: checkRoughingLayerHeight reads 0 as the height
    // taken from the cutter, and 1 is the custom height that the edit depends on.
    setOperationButtonId(buttons, fromCutterRadio, 0);
    setOperationButtonId(buttons, customRadio, 1);
    group->setButtonGroup(buttons);
    if (heightLabel)
        heightEdit->addFollower(heightLabel);
    customRadio->addDependentControl(heightEdit);
    if (useLayers) {
        useLayers->addDependentRadioGroup(group);
        if (layerPanel)
            useLayers->addDependentWidget(layerPanel);
    }
    heightEdit->setRange(0.0, DBL_MAX, false, true);
    heightEdit->setLabelText(Tr::tr("The Roughing layer height"));
}

bool EditOperationGui::confirmSimulationReset(QWidget* dialog, bool modified, const kelvora::OperationBase* operation,
                                              const QString& question)
{
    // The operation is read before the modified flag is tested, so it must not be null even when
    // nothing was edited.
    const kelvora::Part* part = operation->part();
    if (!modified || !part || !part->isOperationSimulated(operation))
        return true;
    return Messenger::confirmOptional(dialog, QStringLiteral("ResetSimulationOnEditOperation"), question);
}

bool EditOperationGui::checkRoughingLayerHeight(QWidget* page, const CheckBox* useLayers, LineEditDouble* heightEdit,
                                                const RadioGroup* method, bool showMessage, bool leavingPage,
                                                const QString& noLayersText)
{
    // With layers switched off the height is not validated at all, so a leftover invalid value
    // cannot hold the user on the page.
    if (!useLayers->isChecked() || heightEdit->validate(showMessage))
        return true;
    // A height of 0.0 under method 0 comes from the cutter, and the user cannot correct it in the
    // edit, so leaving the page is allowed. The same 0.0 typed as a custom height under method 1
    // returns false even when leaving.
    if (heightEdit->value() == 0.0 && method->checkedId() == 0) {
        if (showMessage)
            Messenger::warning(page, noLayersText, Txt::getOperationParameterErrorCaption());
        return leavingPage;
    }
    return false;
}

void EditOperationGui::setupRampingControls(CheckBox* useRamping, LineEditDouble* angleEdit, QWidget* unitLabel,
                                            Label* image)
{
    angleEdit->setDecimals(1);
    if (unitLabel)
        angleEdit->addFollower(unitLabel);
    useRamping->addDependentControl(angleEdit);
    if (image)
        useRamping->addLabel(image);
    // Ramping is not available on a part that uses the tilt option. Without a part the check box
    // stays enabled.
    useRamping->setEnabled(!(m_part && m_part->useTiltOption()));
    angleEdit->setRange(1.0, 45.0, true, true);
    angleEdit->takeButtonText(useRamping);
}

void EditOperationGui::setupRadioGroup(RadioGroup* group, QButtonGroup* buttons, QAbstractButton* first,
                                       QAbstractButton* second, QAbstractButton* third)
{
    // The first button may be missing. The other two keep the ids 1 and 2, so a checked id means
    // the same choice in forms with two or three buttons.
    if (first)
        setOperationButtonId(buttons, first, 0);
    setOperationButtonId(buttons, second, 1);
    setOperationButtonId(buttons, third, 2);
    group->setButtonGroup(buttons);
}

bool EditOperationGui::checkSpeeds(QWidget* parent, LineEditDoubleFeedrate* feedEdit, LineEditInt* spindleEdit,
                                   const kelvora::MillingMachine* machine, const Cutter* cutter, bool showMessage)
{
    // The feedrate goes first and a failure there skips the spindle check, so the user sees one
    // warning at a time.
    return checkFeedrate(parent, feedEdit, machine, showMessage)
           && checkSpindleSpeed(parent, spindleEdit, machine, cutter, showMessage);
}

bool EditOperationGui::checkFeedrate(QWidget* parent, LineEditDoubleFeedrate* feedEdit,
                                     const kelvora::MillingMachine* machine, bool showMessage)
{
    if (!feedEdit || !feedEdit->isEnabled() || !machine)
        return true;
    const double value = feedEdit->value();
    // The limits are sorted in case the machine holds them reversed, and widened by 1e-6 so that
    // rounding does not reject a value on the limit. With limits of 2 and 50, 50.0000005 passes
    // and 50.1 fails.
    const double lo = std::min(machine->getMinimumFeedrate(), machine->getMaximumFeedrate()) - 1e-6;
    const double hi = std::max(machine->getMinimumFeedrate(), machine->getMaximumFeedrate()) + 1e-6;
    if (value >= lo && value <= hi)
        return true;
    if (showMessage)
        Messenger::warning(parent, Txt::getMachineFeedrateRangeError(*machine),
                           Txt::getOperationParameterErrorCaption());
    return false;
}

bool EditOperationGui::checkSpindleSpeed(QWidget* parent, LineEditInt* spindleEdit,
                                         const kelvora::MillingMachine* machine, const Cutter* cutter, bool showMessage)
{
    if (!spindleEdit || !spindleEdit->isEnabled() || !machine || !cutter)
        return true;
    const bool laser = cutter->isLaser();
    const int lo = machine->getMinimumSpindlespeed(laser);
    const int hi = machine->getMaximumSpindlespeed(laser);
    const int value = spindleEdit->value();
    QString message;
    // The order of the tests picks the message. Take a machine range of 5000 to 24000. A cutter
    // limited to 4000 fails here whatever was typed, as no speed suits both. With a cutter limit
    // of 18000, 30000 breaks the machine's range, 20000 breaks only the cutter's limit, and 12000
    // is accepted.
    if (cutter->getMaximumSpindlespeed() < lo) {
        if (m_operation)
            message = Txt::getOperationErrorText(*m_operation, 10);
        else
            message = Txt::getCutterSpindleSpeedRangeError(*machine, *cutter);
    } else if (value < lo || value > hi) {
        message = Txt::getMachineSpindleSpeedRangeError(*machine, *cutter);
    } else if (value > cutter->getMaximumSpindlespeed()) {
        message = Txt::getCutterSpindleSpeedRangeError(*machine, *cutter);
    } else {
        return true;
    }
    if (showMessage)
        Messenger::warning(parent, message, Txt::getOperationParameterErrorCaption());
    return false;
}

bool EditOperationGui::checkOperationNameUnique(kelvora::OperationBase* operation, const std::string& name,
                                                QWidget* parent, bool namedCaption)
{
    if (!operation)
        return false;
    // An operation outside a part has no siblings to clash with and passes. The operation itself
    // is skipped by address, so keeping its present name is no conflict.
    if (kelvora::Part* part = operation->part())
        for (kelvora::OperationBase* other : part->allOperations())
            if (other != operation && other->name() == name) {
                Messenger::warning(parent, Txt::getOperationNameNotUniqueError(),
                                   Txt::getOperationErrorCaption(namedCaption, *operation));
                return false;
            }
    return true;
}

// Must run before the other collision methods, which do nothing until the shaft box is known. They
// test that box alone, so whoever passes it must pass the collet and motor boxes too.
void EditOperationGui::setupCollisionChecks(QWidget* group, CheckBox* shaft, CheckBox* collet, CheckBox* motor,
                                            bool vectorOperation)
{
    m_collisionGroup = group;
    m_shaftCheck = shaft;
    m_colletCheck = collet;
    m_motorCheck = motor;
    m_vectorOperation = vectorOperation;
    // Kept because updateCollisionChecks relabels this box for a laser and needs the form's own
    // text to restore it.
    m_colletText = collet ? collet->text() : QString();
}

// Copies the stored flags as they are. Call updateCollisionChecks afterwards to bring the boxes in
// line with the cutter.
void EditOperationGui::loadCollisionChecks()
{
    if (!m_operation || !m_shaftCheck)
        return;
    m_shaftCheck->setValue(m_operation->checkForShaftCollision());
    m_colletCheck->setValue(m_operation->checkForColletCollision());
    m_motorCheck->setValue(m_operation->checkForMotorCollision());
}

void EditOperationGui::setCollisionDefaults()
{
    if (!m_shaftCheck)
        return;
    m_shaftCheck->setValue(true);
    m_colletCheck->setValue(false);
    m_motorCheck->setValue(false);
}

// The boxes form a chain: the collet check needs the shaft check, and the motor check needs the
// collet check. Working in that order, with each step reading the box just set, lets one call
// carry a change through to the end: clearing the shaft box clears and disables both others.
void EditOperationGui::updateCollisionChecks(const Cutter* cutter, bool projected)
{
    if (!m_shaftCheck || !cutter)
        return;
    const bool laser = cutter->isLaser();
    const bool special = cutter->isSpecial();
    const bool forcedOff = m_vectorOperation && !projected;
    // A laser has collisions to check only when projected, and other special cutters have none. A
    // vector operation that is not projected switches the group off for every cutter.
    const bool groupEnabled = !forcedOff && (laser ? projected : !special);
    // Must be read before the group is switched below, or the change from disabled to enabled
    // would go unnoticed further down.
    const bool groupWasEnabled = !m_collisionGroup || m_collisionGroup->isEnabled();
    if (m_collisionGroup)
        m_collisionGroup->setEnabled(groupEnabled);
    if (laser) {
        m_shaftCheck->IControl::setVisible(false);
        m_shaftCheck->setEnabled(false);
        m_shaftCheck->setValue(true);
        // For a laser the collet box serves as the nozzle check. The shaft box is fixed to checked
        // and hidden, and the motor box is hidden with its value left alone.
        m_colletCheck->setText(Txt::getLaserNozzleCollisionDetectionName());
        m_colletCheck->setEnabled(projected);
        if (!projected || !groupEnabled)
            m_colletCheck->setValue(false);
        m_motorCheck->IControl::setVisible(false);
        m_motorCheck->setEnabled(false);
        return;
    }
    const bool shaftWasEnabled = m_shaftCheck->isEnabled();
    m_shaftCheck->IControl::setVisible(true);
    const bool shaftEnabled = cutter->isShaftWiderThanFlute();
    m_shaftCheck->setEnabled(shaftEnabled);
    // The user's choice survives only if the box was usable before and still is. Going from a
    // cutter with a slim shaft to one with a wide shaft therefore starts with the check on, and an
    // unchecked box then stays unchecked on later updates.
    if (!shaftEnabled || !groupEnabled || !shaftWasEnabled || !groupWasEnabled)
        m_shaftCheck->setValue(true);
    m_colletCheck->setText(m_colletText);
    // A shaft no wider than the flute leaves the shaft box checked but disabled, so the collet
    // check remains available.
    const bool colletEnabled = m_shaftCheck->isChecked();
    m_colletCheck->setEnabled(colletEnabled);
    if (!colletEnabled || !groupEnabled)
        m_colletCheck->setValue(false);
    m_motorCheck->IControl::setVisible(true);
    const kelvora::MillingMachine* m = machine();
    const bool motorEnabled = m_colletCheck->isChecked() && m && m->getMotorDefined();
    m_motorCheck->setEnabled(motorEnabled);
    if (!motorEnabled || !groupEnabled)
        m_motorCheck->setValue(false);
}

// Works out again what the cutter permits instead of relying on the boxes being up to date. A
// vector operation that is not projected stores shaft on, collet off and motor off, whatever the
// boxes show.
void EditOperationGui::storeCollisionChecks(kelvora::OperationBase* operation, const Cutter* cutter, bool projected)
{
    if (!operation || !cutter || !m_shaftCheck)
        return;
    const bool special = cutter->isSpecial();
    const bool laser = cutter->isLaser();
    const bool forcedOff = m_vectorOperation && !projected;
    const bool shaftPossible = !forcedOff && !special && cutter->isShaftWiderThanFlute();
    // Where the shaft check does not apply, the flag is stored as on, matching the checked state
    // that updateCollisionChecks gives the disabled box.
    operation->setCheckForShaftCollision(m_shaftCheck->isChecked() || !shaftPossible);
    // A projected laser is the one special cutter let through, because its nozzle check is stored
    // in the collet flag.
    const bool colletAllowed = !forcedOff && (!special || (laser && projected));
    operation->setCheckForColletCollision(m_colletCheck->isChecked() && colletAllowed);
    const bool motorAllowed = !forcedOff && !special;
    operation->setCheckForMotorCollision(m_motorCheck->isChecked() && motorAllowed);
}
