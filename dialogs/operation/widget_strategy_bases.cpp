/*
 * Implements what the strategy widgets share, in layers: access to the dialog, then loading and
 * storing of fields, then a round branch with a centre point and a square branch with refinement
 * and a parallel angle. Setup registers the controls with m_fields, and load, store and defaults
 * then run through that list. Some values also depend on the page's current area and cutter, so
 * updateControls works them out again when a widget is shown. Edits stay in the widgets until they
 * are stored.
 */
#include "dialogs/operation/widget_strategy_bases.h"

#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/dlg_operation_strategy_subsampling.h"
#include "dialogs/operation/strategy_form.h"

#include "views/edit/part_view_editors.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

using kelvora::Operation;

// ---- WidgetBaseOperation ----

WidgetBaseOperation::WidgetBaseOperation(DlgOperationStrategyPage* page)
    : WidgetBase(page), m_page(page), m_operation(page->operation3D()), m_part(page->part())
{
}

void WidgetBaseOperation::setModified()
{
    m_page->setModified();
}

// ---- WidgetBaseOperationStrategy ----

WidgetBaseOperationStrategy::WidgetBaseOperationStrategy(int mainStrategyType, DlgOperationStrategyPage* page)
    : WidgetBaseOperation(page), m_useRotationAxis(page->part()->useRotationAxis()),
      m_useTiltOption(page->part()->useTiltOption()), m_mainStrategyType(mainStrategyType),
      m_strategyGroup(new RadioGroup(this))
{
}

// Call this on the finished object, not from a base constructor, where the virtual steps would not
// reach the derived class. Setup goes first because loading and connecting use the controls it
// makes.
void WidgetBaseOperationStrategy::build()
{
    setupControls();
    loadData();
    connectSignals();
}

// A button that is also an ICheckControl gets the picture as one of its labels; for other buttons
// the picture stands alone. A missing resource gives an empty label rather than null, so callers
// can place the result in a grid unchecked.
Label* WidgetBaseOperationStrategy::addPicture(QAbstractButton* button, const QString& resource)
{
    auto* picture = new Label(this);
    if (QFile::exists(resource))
        picture->setPixmap(QIcon(resource).pixmap(48, 32));
    if (auto* check = dynamic_cast<ICheckControl*>(button))
        check->addLabel(picture);
    return picture;
}

// Rows go into the grid from first downwards, and the returned radios keep the order of rows. When
// buttons serves the strategy group, the ids must be strategy types, because loadData looks up the
// stored strategy by id and strategyType returns the checked one.
std::vector<RadioButton*> WidgetBaseOperationStrategy::addDirections(QGridLayout* grid, int first,
                                                                     QButtonGroup* buttons,
                                                                     std::initializer_list<DirectionRow> rows,
                                                                     Qt::Alignment pictureAlignment)
{
    std::vector<RadioButton*> radios;
    int row = first;
    for (const DirectionRow& r : rows) {
        auto* radio = new RadioButton(r.text, this);
        radio->setObjectName(QLatin1String(r.name));
        buttons->addButton(radio, r.id);
        grid->addWidget(radio, row, 0, 1, 3);
        grid->addWidget(addPicture(radio, QLatin1String(r.picture)), row++, 3, pictureAlignment);
        radios.push_back(radio);
    }
    return radios;
}

void WidgetBaseOperationStrategy::checkFamilyDefault()
{
    // A family without direction buttons has no button group and nothing to check. The family
    // number is converted first because the button ids are strategy types, not families.
    if (m_strategyGroup->hasButtonGroup())
        m_strategyGroup->setCheckedId(
            kelvora::toStrategyType(static_cast<Operation::MainStrategyType>(m_mainStrategyType)), false);
}

void WidgetBaseOperationStrategy::setDefaults()
{
    checkFamilyDefault();
    m_fields.setDefaults();
}

void WidgetBaseOperationStrategy::store(bool /*closing*/)
{
    // Writes only what was registered with m_fields; the checked direction is available through
    // strategyType.
    m_fields.store(*operation());
}

int WidgetBaseOperationStrategy::strategyType() const
{
    // -1 stands for a family without direction buttons; defaultSubsampling tests for it before
    // casting to a strategy type.
    return m_strategyGroup->hasButtonGroup() ? m_strategyGroup->checkedId() : -1;
}

void WidgetBaseOperationStrategy::loadData()
{
    // The direction is checked before the fields load, because the refinement box compares the
    // stored factor with a default that depends on the checked direction. In the other order it
    // would compare with the default of the previous direction.
    if (m_strategyGroup->hasButtonGroup()) {
        const int stored = operation()->strategy();
        // A stored strategy that belongs to another family has no button here, so this widget
        // shows its own family's default and leaves the operation as it is.
        if (m_strategyGroup->buttonGroup()->button(stored))
            m_strategyGroup->setCheckedId(stored, false);
        else
            checkFamilyDefault();
    }
    m_fields.load(*operation());
}

void WidgetBaseOperationStrategy::showEvent(QShowEvent* event)
{
    WidgetBaseOperation::showEvent(event);
    // The area or the cutter may have changed while this widget was hidden, so whatever is derived
    // from them is refreshed on each show.
    updateControls();
}

// ---- WidgetBaseOperationStrategyRound ----

WidgetBaseOperationStrategyRound::WidgetBaseOperationStrategyRound(int mainStrategyType, DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategy(mainStrategyType, page), m_centreGroup(new RadioGroup(this))
{
}

// The corner check box has a fixed place in row 2, so directions may hold at most two rows; a
// third would share its cells. The box goes back to the caller, who passes it on to
// setupCentreControls.
QGridLayout* WidgetBaseOperationStrategyRound::buildDirectionRows(const QString& title,
                                                                  std::initializer_list<DirectionRow> directions,
                                                                  CheckBox*& machineCorners)
{
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDirection"));
    QGridLayout* grid = strategyform::groupGrid(this, title);
    addDirections(grid, 0, buttons, directions);
    strategyGroup()->setButtonGroup(buttons);
    machineCorners = new CheckBox(this);
    machineCorners->setText(tr("Also machine corners"));
    machineCorners->setObjectName(QStringLiteral("checkMachineCorners"));
    grid->addWidget(machineCorners, 2, 0, 1, 3);
    grid->addWidget(addPicture(machineCorners, QStringLiteral(":/gfx/oper/strategy_round_corners.svg")), 2, 3);
    return grid;
}

// Call this during setup, before loadData, with all the controls present: the pointers are kept
// and later used without null tests.
void WidgetBaseOperationStrategyRound::setupCentreControls(const CentreControls& controls)
{
    m_machineCorners = controls.machineCorners;
    m_editX = controls.editX;
    m_editY = controls.editY;
    m_setCentre = controls.setCentre;
    m_translated = controls.translated;
    // The ids are the centre methods as stored in the operation: 0 for the material block, 1 for
    // the operation's area, 2 for a custom point. updateCentreValues and onButtonSetCentre use the
    // same numbers.
    controls.centreButtons->addButton(controls.ofPart, 0);
    controls.centreButtons->addButton(controls.ofOperation, 1);
    controls.centreButtons->addButton(controls.custom, 2);
    m_centreGroup->setButtonGroup(controls.centreButtons);
    m_editX->addFollower(controls.labelX);
    m_editX->addFollower(controls.unitX);
    m_editY->addFollower(controls.labelY);
    m_editY->addFollower(controls.unitY);
    controls.custom->addDependentControl(m_editX);
    controls.custom->addDependentControl(m_editY);
    // Restore Defaults centres on the operation and keeps the custom point; the coordinates'
    // display is the project's choice.
    m_fields
        .bind(m_machineCorners, &Operation::roundStrategyMachineCorners, &Operation::setRoundStrategyMachineCorners,
              false)
        .hook(
            {m_centreGroup, m_editX, m_editY}, {},
            [this](const Operation& op) {
                m_centreGroup->setCheckedId(op.roundStrategyCentreMethod(), false);
                m_editX->setValue(op.roundStrategyCentreX());
                m_editY->setValue(op.roundStrategyCentreY());
            },
            [this](Operation& op) {
                // The method and both coordinates are stored together, so with method 0 or 1 the
                // coordinates now in the edits are stored as well.
                op.setRoundStrategyCentre(m_centreGroup->checkedId(), m_editX->value(), m_editY->value());
            },
            [this]() { m_centreGroup->setCheckedId(1, false); })
        .bind(
            m_translated,
            [this](const Operation&) { return part()->project() && part()->project()->useTranslationForCentre(); },
            [this](Operation&, bool on) {
                // This choice belongs to the project, not to the operation, so it reaches beyond
                // this dialog's operation. A part without a project ignores it.
                if (kelvora::KvProject* project = part()->project())
                    project->setUseTranslationForCentre(on);
            },
            true);
}

void WidgetBaseOperationStrategyRound::setDefaults()
{
    // The order counts: the base call resets the translation box and the centre method, the
    // offsets then follow the box, and the centre is worked out last for the method now checked.
    WidgetBaseOperationStrategy::setDefaults();
    onCheckTranslateCoords();
    updateRoundControls();
}

void WidgetBaseOperationStrategyRound::loadData()
{
    WidgetBaseOperationStrategy::loadData();
    // Loading sets the translation box in code, which emits no clicked signal, so its slot is
    // called by hand to apply the offsets.
    onCheckTranslateCoords();
}

void WidgetBaseOperationStrategyRound::connectSignals()
{
    connect(m_centreGroup, &RadioGroup::buttonChecked, this,
            &WidgetBaseOperationStrategyRound::onRadioChangeCentreMethod);
    connect(m_setCentre, &QPushButton::clicked, this, &WidgetBaseOperationStrategyRound::onButtonSetCentre);
    connect(m_translated, &QCheckBox::clicked, this, &WidgetBaseOperationStrategyRound::onCheckTranslateCoords);
    connect(m_editX, &LineEditDouble::valueEdited, this, &WidgetBaseOperationStrategyRound::onEditCentre);
    connect(m_editY, &LineEditDouble::valueEdited, this, &WidgetBaseOperationStrategyRound::onEditCentre);
}

void WidgetBaseOperationStrategyRound::updateControls()
{
    updateRoundControls();
}

void WidgetBaseOperationStrategyRound::updateRoundControls()
{
    // The centre goes first, because the corner check tests whether the point now in the edits
    // lies inside the area.
    updateCentreValues();
    updateMachineCornersCheck();
}

void WidgetBaseOperationStrategyRound::onRadioChangeCentreMethod()
{
    updateRoundControls();
}

void WidgetBaseOperationStrategyRound::onEditCentre()
{
    // A typed point can enter or leave the area, which affects only the corner check. The
    // coordinates are not worked out again, since the user is typing them.
    updateMachineCornersCheck();
}

void WidgetBaseOperationStrategyRound::onCheckTranslateCoords()
{
    // With the box cleared both offsets go back to 0, so an earlier translation does not linger in
    // the edits.
    double x = 0.0;
    double y = 0.0;
    if (m_translated->isChecked()) {
        x = part()->translationX();
        y = part()->translationY();
    }
    m_editX->setOffset(x);
    m_editY->setOffset(y);
}

void WidgetBaseOperationStrategyRound::onButtonSetCentre()
{
    // The set-centre editor's 3D view is there only in the application.
    if (!kelvora::appShell())
        return;
    // The dialog edits copies; they are taken over only on OK.
    double x = m_editX->value();
    double y = m_editY->value();
    bool accepted = false;
    bool translated = m_translated->isChecked();
    {
        // The view shows the area as the Segment page now holds it, not the stored one.
        struct AreaOverride {
            // The destructor removes the override on every way out of the block, an exception
            // included, so the operation does not keep pointing at the page's area after the
            // editor closes.
            Operation* operation;
            ~AreaOverride() { operation->setAreaOverride(nullptr); }
        } shown{operation()};
        operation()->setAreaOverride(&page()->currentArea());
        accepted =
            kelvora::partViewEditors().editRoundCentre(m_setCentre->window(), *part(), *operation(), x, y, translated);
    }
    if (!accepted)
        return;
    // Custom must be checked before updateRoundControls runs below; with method 0 or 1 still
    // checked, updateCentreValues would replace the chosen point with the block's or area's
    // centre.
    m_centreGroup->setCheckedId(2);
    m_translated->setChecked(translated);
    onCheckTranslateCoords();
    // Values set here emit no edit signal, and "Custom" may already be checked: without the
    // mark, OK would keep the old centre.
    const bool moved = m_editX->value() != x || m_editY->value() != y;
    // moved has to be worked out before these lines, because once the edits are set they no longer
    // differ from x and y.
    if (m_editX->value() != x)
        m_editX->setValue(x);
    if (m_editY->value() != y)
        m_editY->setValue(y);
    updateRoundControls();
    if (moved)
        setModified();
}

void WidgetBaseOperationStrategyRound::updateCentreValues()
{
    // A custom point is left as typed. Id 0 takes the centre of the material block, and any other
    // id, also when nothing is checked, takes the centre of the page's current area.
    const int method = m_centreGroup->checkedId();
    if (method == 2)
        return;
    double x = 0.0;
    double y = 0.0;
    if (method == 0) {
        x = part()->materialBlock().centerX();
        y = part()->materialBlock().centerY();
    } else {
        x = page()->currentArea().centerX();
        y = page()->currentArea().centerY();
    }
    // Values closer to zero than 0.0001 become a plain 0, so a rounding residue such as
    // -0.00000003 does not end up in the edit.
    m_editX->setValue(std::abs(x) < 1e-4 ? 0.0 : x);
    m_editY->setValue(std::abs(y) < 1e-4 ? 0.0 : y);
}

void WidgetBaseOperationStrategyRound::updateMachineCornersCheck()
{
    const kelvora::OperationArea& area = page()->currentArea();
    const bool freeform = area.isFreeform();
    const bool inside = area.containsXY(m_editX->value(), m_editY->value());
    // Leaving the corners out is a choice only while the centre lies inside an area that is not
    // freeform. Otherwise the box is ticked and locked. It keeps that tick when it is enabled
    // again, because the earlier state is not remembered.
    if (!freeform && inside) {
        m_machineCorners->setEnabled(true);
    } else {
        m_machineCorners->setEnabled(false);
        m_machineCorners->setValue(true);
    }
}

// ---- WidgetBaseOperationStrategySquare ----

WidgetBaseOperationStrategySquare::WidgetBaseOperationStrategySquare(int mainStrategyType,
                                                                     DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategy(mainStrategyType, page)
{
}

// Call this during setup. Until then m_box is null, and subsampling answers 1 while
// updateSubsamplingCheck does nothing.
void WidgetBaseOperationStrategySquare::setupSubsamplingControls(CheckBox* box, QPushButton* button)
{
    m_box = box;
    m_button = button;
    box->addDependentWidget(button);
    // The box shows a kept factor other than the default; the factor itself reaches the
    // operation with the precision values of the General page.
    m_fields.hook(
        {box}, {}, [this](const Operation& op) { m_box->setValue(op.toolpathSubsampling() != defaultSubsampling()); },
        [](Operation&) {}, [this]() { m_box->setValue(false); });
}

// The default follows the current cutter and the checked direction, so it can change while the
// dialog is open; callers ask again each time instead of keeping it. Without a strategy type it is
// 1.
int WidgetBaseOperationStrategySquare::defaultSubsampling() const
{
    const kelvora::Cutter* cutter = page()->currentCutter();
    // The order of the tests matters: a missing cutter must be ruled out before isLaser is called
    // on it.
    const bool laserProjection =
        page()->isBitmapOperation() && cutter && cutter->isLaser() && part()->bitmapSettings().projectOnGeometry(false);
    const int t = strategyType();
    return t < 0 ? 1 : Operation::defaultSubsampling(static_cast<kelvora::StrategyType>(t), laserProjection);
}

int WidgetBaseOperationStrategySquare::subsampling() const
{
    if (!m_box)
        return 1;
    // A cleared box gives the default but leaves m_factor alone: with a factor of 4 and a default
    // of 2, clearing gives 2 and ticking again gives 4.
    return m_box->isChecked() ? m_factor : defaultSubsampling();
}

void WidgetBaseOperationStrategySquare::updateSubsamplingCheck()
{
    // The tick is derived from the kept factor: with a default of 1, a factor of 3 ticks the box
    // and a factor of 1 clears it.
    if (m_box)
        m_box->setValue(m_factor != defaultSubsampling());
}

void WidgetBaseOperationStrategySquare::resetSubsampling()
{
    // The kept factor is reset as well as the box. If only the box were cleared, the next
    // updateSubsamplingCheck would tick it again from the old factor.
    m_factor = defaultSubsampling();
    updateSubsamplingCheck();
}

void WidgetBaseOperationStrategySquare::loadData()
{
    WidgetBaseOperationStrategy::loadData();
    // The factor is not one of the registered fields, whose hook only sets the box, so it is
    // loaded separately.
    m_factor = operation()->toolpathSubsampling();
}

void WidgetBaseOperationStrategySquare::connectSignals()
{
    if (m_button)
        connect(m_button, &QPushButton::clicked, this, &WidgetBaseOperationStrategySquare::onButtonSubsampling);
}

void WidgetBaseOperationStrategySquare::updateControls()
{
    updateSubsamplingCheck();
}

void WidgetBaseOperationStrategySquare::onButtonSubsampling()
{
    // The dialog writes m_factor itself on OK, so the old value is kept to tell a real change from
    // an OK on the same entry; only a real change marks the page as modified.
    const int old = m_factor;
    DlgOperationStrategySubsampling dialog(&m_factor, defaultSubsampling(), page());
    const int result = dialog.exec();
    if (result == QDialog::Accepted && dialog.hasBeenModified() && m_factor != old)
        setModified();
    // Runs after Cancel too, so the box agrees with the kept factor however the dialog was closed.
    updateSubsamplingCheck();
}

// ---- WidgetBaseOperationStrategySquareParallel ----

WidgetBaseOperationStrategySquareParallel::WidgetBaseOperationStrategySquareParallel(int mainStrategyType,
                                                                                     DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquare(mainStrategyType, page)
{
}

// Both rows are appended below the rows already in grid, the angle above the refinement, so the
// caller adds its direction rows first.
void WidgetBaseOperationStrategySquareParallel::addAngleAndRefinementRows(QGridLayout* grid)
{
    QLabel* label = nullptr;
    LineEditDouble* edit = nullptr;
    QLabel* unit = nullptr;
    QLabel* picture = nullptr;
    strategyform::addAngleRow(grid, this, label, edit, unit, picture);
    CheckBox* box = nullptr;
    QPushButton* settings = nullptr;
    strategyform::addRefinementRow(grid, this, box, settings);
    setupSubsamplingControls(box, settings);
    setupParallelAngleControls(edit, label, unit, picture);
}

void WidgetBaseOperationStrategySquareParallel::setupParallelAngleControls(LineEditDouble* edit, QLabel* label,
                                                                           QLabel* unitLabel, QLabel* picture)
{
    m_angleEdit = edit;
    m_angleLabel = label;
    edit->setDecimals(2);
    edit->addFollower(label);
    edit->addFollower(unitLabel);
    edit->addFollower(picture);
    // With a rotation axis or the tilt option the angle cannot be edited. The rotation axis also
    // hides the whole row, while the tilt option leaves it visible. The edit is bound to the
    // operation in either case, so its value is still loaded, checked and stored.
    edit->setEnabled(!m_useRotationAxis && !m_useTiltOption);
    if (m_useRotationAxis) {
        edit->hide();
        label->hide();
        unitLabel->hide();
        picture->hide();
    }
    m_fields.bind(edit, &Operation::squareStrategyParallelAngle, &Operation::setSquareStrategyParallelAngle, 0.0);
}

double WidgetBaseOperationStrategySquareParallel::parallelAngle() const
{
    // A widget without an angle edit reports 0, which lies in the range that checkValues accepts.
    return m_angleEdit ? m_angleEdit->value() : 0.0;
}

bool WidgetBaseOperationStrategySquareParallel::checkValues(bool showMessage)
{
    const double angle = parallelAngle();
    // The range is half open: 0 and 89.99 pass, while -0.01 and 90 fail.
    if (angle >= 0.0 && angle < 90.0)
        return true;
    // The result is the same without a message, so a caller can test quietly. The parallel family
    // has its own error text, 1014, and other families that use this class get 1015.
    if (showMessage)
        Messenger::warning(this,
                           Txt::geometryOperationErrorText(mainStrategyType() == Operation::Parallel ? 1014 : 1015,
                                                           false, Txt::operationFigures(*operation())),
                           Txt::getOperationParameterErrorCaption());
    return false;
}

void WidgetBaseOperationStrategySquareParallel::connectSignals()
{
    // The base call connects the refinement button; without it the Settings button would do
    // nothing in these widgets.
    WidgetBaseOperationStrategySquare::connectSignals();
    // textEdited is sent only when the user types, so loading or restoring defaults does not call
    // updateBorders through this slot.
    if (m_angleEdit)
        connect(m_angleEdit, &QLineEdit::textEdited, this,
                &WidgetBaseOperationStrategySquareParallel::onEditParallelAngle);
}

void WidgetBaseOperationStrategySquareParallel::onEditParallelAngle(const QString& /*text*/)
{
    page()->updateBorders();
}
