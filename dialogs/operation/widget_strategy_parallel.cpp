/*
 * Builds the settings forms of the parallel, crosswise and block strategies, which share an angle
 * row and a refinement row from their base. Crosswise and block only lay out two directions and
 * say where the choice is kept. Parallel also decides what the rotation axis, the cutter and the
 * chosen direction permit: a change of direction first updates the page and then runs
 * updateControls(), which sets the angle, the helix box and the Y directions anew. The helix box
 * is bound so that its enabled state decides what is loaded and stored, which makes the order of
 * steps in its setup matter.
 */
#include "dialogs/operation/widget_strategy_parallel.h"

#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/strategy_form.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using kelvora::Operation;

// ---- Parallel ----

WidgetOperationStrategyParallel::WidgetOperationStrategyParallel(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquareParallel(Operation::Parallel, page)
{
    build();
}

void WidgetOperationStrategyParallel::setupControls()
{
    QGridLayout* grid = strategyform::groupGrid(this, tr("Detail settings, parallel"));
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDirection"));
    // The wording is chosen once, when the form is built; updateControls() does not change these
    // texts later.
    const QString y = m_useRotationAxis ? tr("Around A-axis") : tr("Along Y-axis");
    const QString yRev = m_useRotationAxis ? tr("Around A-axis reversed") : tr("Along Y-axis reversed");
    // A reversed direction has the id of its plain one plus 10: 0 and 10 run along X, 1 and 11
    // along Y. isAlongY() and the helix test below compare with 1 and 11, so the ids cannot be
    // renumbered alone. An empty QGridLayout already counts one row, so the first button does not
    // land in row 0.
    const std::vector<RadioButton*> radios = addDirections(
        grid, grid->rowCount(), buttons,
        {{0, tr("Along X-axis"), "radioDirectionAlongX", ":/gfx/oper/strategy_parallel_direction_along_x.svg"},
         {10, tr("Along X-axis reversed"), "radioDirectionAlongXRev",
          ":/gfx/oper/strategy_parallel_direction_along_x_rev.svg"},
         {1, y, "radioDirectionAlongY", ":/gfx/oper/strategy_parallel_direction_along_y.svg"},
         {11, yRev, "radioDirectionAlongYRev", ":/gfx/oper/strategy_parallel_direction_along_y_rev.svg"}},
        Qt::AlignLeft);
    // The indices follow the order of the rows above; reordering those means reordering these four
    // lines.
    radioDirectionAlongX = radios[0];
    radioDirectionAlongXRev = radios[1];
    radioDirectionAlongY = radios[2];
    radioDirectionAlongYRev = radios[3];
    QLabel* label = nullptr;
    LineEditDouble* edit = nullptr;
    QLabel* unit = nullptr;
    QLabel* picture = nullptr;
    strategyform::addAngleRow(grid, this, label, edit, unit, picture);
    checkHelix = new CheckBox(this);
    checkHelix->setText(tr("Helix"));
    checkHelix->setObjectName(QStringLiteral("checkHelix"));
    // Kept in a variable because the helix picture is added to this row later, when the refinement
    // row has already been added and rowCount() may no longer give the same number.
    const int row = grid->rowCount();
    grid->addWidget(checkHelix, row, 0, 1, 3);
    CheckBox* box = nullptr;
    QPushButton* settings = nullptr;
    strategyform::addRefinementRow(grid, this, box, settings);

    // Takes the edit before the label, the other way round than addAngleRow().
    setupParallelAngleControls(edit, label, unit, picture);
    setupSubsamplingControls(box, settings);
    strategyGroup()->setButtonGroup(buttons);
    m_helixPicture = addPicture(checkHelix, QStringLiteral(":/gfx/oper/strategy_parallel_a_helix.svg"));
    grid->addWidget(m_helixPicture, row, 3, Qt::AlignLeft);
    // What the stored strategy, area and cutting direction allow.
    const Operation* op = operation();
    const int stored = op->strategy();
    // The enabled state must be right before the values are loaded, because the binding below
    // reads a disabled helix as off. It needs a rotation axis, a stored direction of 1 or 11,
    // one-way cutting and an area of exactly 0 to 360 degrees: an area of 0 to 350 leaves the box
    // disabled and thus unchecked, whatever flag is stored.
    checkHelix->setEnabled(op->usesRotationAxis() && (stored == 1 || stored == 11) && op->area().minA() == 0.0
                           && op->area().maxA() == 360.0 && kelvora::isOneWay(op->operationDirection()));
    // Hiding alone would not be enough: the binding looks at the enabled state, so the box is
    // disabled as well.
    if (!m_useRotationAxis || page()->isBitmapOperation()) {
        checkHelix->setEnabled(false);
        checkHelix->hide();
        m_helixPicture->hide();
    }
    // A disabled helix is not stored as on.
    m_fields.bind(
        checkHelix, [this](const Operation& op) { return checkHelix->isEnabled() && op.useHelixRotationFlag(); },
        [this](Operation& op, bool on) { op.setUseHelixRotation(on && checkHelix->isEnabled()); }, false);
}

// The reset can change the direction and the angle, so what depends on them is worked out again
// afterwards.
void WidgetOperationStrategyParallel::setDefaults()
{
    WidgetBaseOperationStrategySquareParallel::setDefaults();
    updateControls();
}

void WidgetOperationStrategyParallel::connectSignals()
{
    WidgetBaseOperationStrategySquareParallel::connectSignals();
    connect(strategyGroup(), &RadioGroup::buttonChecked, this,
            &WidgetOperationStrategyParallel::onRadioChangeStrategyDirection);
    // Qt emits clicked for a user's click but not for setChecked(), so this slot answers the user
    // and not changes made in code.
    connect(checkHelix, &QCheckBox::clicked, this, &WidgetOperationStrategyParallel::onCheckUseHelix);
}

// Goes by the direction selected now, while setupControls() tests the one stored in the operation.
bool WidgetOperationStrategyParallel::isAlongY() const
{
    const int t = strategyType();
    return t == 1 || t == 11;
}

// The live counterpart of the test in setupControls(): it asks the page instead of the stored
// operation. No cutter counts as no objection.
bool WidgetOperationStrategyParallel::isHelixAllowed() const
{
    const kelvora::Cutter* c = page()->currentCutter();
    return !page()->isBitmapOperation() && page()->isHelixPossible() && !(c && c->isHotWireOrHorizontal());
}

// Checks the permission again, so a mark left from an earlier state does not count as a helix.
bool WidgetOperationStrategyParallel::usesHelix() const
{
    return isHelixAllowed() && checkHelix->isChecked();
}

void WidgetOperationStrategyParallel::updateParallelAngleControls()
{
    angleLabel()->setText(isAlongY() ? tr("Angle with Y-axis") : tr("Angle with X-axis"));
    const kelvora::Cutter* c = page()->currentCutter();
    const bool enabled = !m_useRotationAxis && !m_useTiltOption && !(c && c->isSpecialNonLaser());
    angleEdit()->setEnabled(enabled);
    // A disabled angle is set to zero and not remembered: an entry of 30 becomes 0 under a special
    // cutter that is no laser, and stays 0 when the edit is enabled again.
    if (!enabled)
        angleEdit()->setValue(0.0);
}

void WidgetOperationStrategyParallel::updateHelixCheck()
{
    const bool allowed = isHelixAllowed();
    checkHelix->setEnabled(allowed);
    // Like the angle, the mark is dropped and does not return by itself once a helix is allowed
    // again.
    if (!allowed)
        checkHelix->setValue(false);
}

void WidgetOperationStrategyParallel::updateControls()
{
    // The base version of updateControls() is not called from here, so an addition there does not
    // reach this widget by itself.
    updateSubsamplingCheck();
    updateParallelAngleControls();
    updateHelixCheck();
    const kelvora::Cutter* c = page()->currentCutter();
    if (c && c->isSpecialNonLaser())
        page()->updatePrecisionAndBorders();
    const bool noY = c && c->isHotWireOrHorizontal();
    radioDirectionAlongY->setEnabled(!noY);
    radioDirectionAlongYRev->setEnabled(!noY);
    // A disabled radio button would stay checked, so the selection is moved off Y. Both 1 and 11
    // end at ParallelX.
    if (noY && isAlongY())
        strategyGroup()->setCheckedId(kelvora::ParallelX, false);
}

bool WidgetOperationStrategyParallel::showWarnings()
{
    const kelvora::Cutter* c = page()->currentCutter();
    // The message is tied to a project, so a part without one gets none. The apply continues in
    // either case.
    if (c && c->isSpecialNonLaser() && usesHelix() && part()->project())
        Messenger::warningOptionalForProject(
            this, *part()->project(), "GeometrySpecialTypeCutterHelix",
            tr("You're using Helix in combination with a Special Type cutter. These types normally are "
               "unidirectional. Be sure your sidewards movements are possible."),
            Txt::getOperationParameterWarningCaption());
    return true;
}

void WidgetOperationStrategyParallel::onRadioChangeStrategyDirection()
{
    page()->updateDirectionOptions();
    const kelvora::Cutter* c = page()->currentCutter();
    if (c && c->isSpecialNonLaser())
        page()->updateBorders();
    // Comes last because the helix test asks the page, which has to know the new direction first.
    updateControls();
}

void WidgetOperationStrategyParallel::onCheckUseHelix()
{
    page()->updateDirectionOptions();
}

// ---- Crosswise ----

WidgetOperationStrategyCrosswise::WidgetOperationStrategyCrosswise(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquareParallel(Operation::Crosswise, page), m_order(new RadioGroup(this))
{
    // m_order is created in the initialiser list because build() leads to setupControls(), which
    // uses it at once.
    build();
}

void WidgetOperationStrategyCrosswise::setupControls()
{
    QGridLayout* grid = strategyform::groupGrid(this, tr("Detail settings, crosswise"));
    auto* buttons = new QButtonGroup(this);
    // The ids may be left to the group, since the choice is kept as a yes or no and not as an id.
    const std::vector<RadioButton*> radios =
        addDirections(grid, 0, buttons,
                      {{-1, tr("First along X, then along Y"), "radioDirectionAlongXThenY",
                        ":/gfx/oper/strategy_crosswise_direction_x_y.svg"},
                       {-1, tr("First along Y, then along X"), "radioDirectionAlongYThenX",
                        ":/gfx/oper/strategy_crosswise_direction_y_x.svg"}});
    addAngleAndRefinementRows(grid);
    m_order->setButtonGroup(buttons);
    // Checking the first button stands for true, X before Y, which is also the default; the second
    // stands for false. The stored value turns round if the two rows are swapped without changing
    // this index.
    m_order->setTrueButton(radios[0]);
    m_fields.bind(m_order, &Operation::crosswiseFirstXThenY, &Operation::setCrosswiseFirstXThenY, true);
}

// ---- Block ----

WidgetOperationStrategyBlock::WidgetOperationStrategyBlock(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquareParallel(Operation::Block, page)
{
    build();
}

void WidgetOperationStrategyBlock::setupControls()
{
    QGridLayout* grid = strategyform::groupGrid(this, tr("Detail settings, block"));
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDirection"));
    addDirections(grid, 0, buttons,
                  {{kelvora::BlockOutsideIn, tr("Outside - in"), "radioDirectionOutsideIn",
                    ":/gfx/oper/strategy_block_direction_outside_in.svg"},
                   {kelvora::BlockInsideOut, tr("Inside - out"), "radioDirectionInsideOut",
                    ":/gfx/oper/strategy_block_direction_inside_out.svg"}});
    addAngleAndRefinementRows(grid);
    // Unlike crosswise, the direction goes through the strategy group by its enum id, so no field
    // is bound here.
    strategyGroup()->setButtonGroup(buttons);
}
