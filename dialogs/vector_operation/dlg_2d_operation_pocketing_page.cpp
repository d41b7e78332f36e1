/*
 * Holds the user's pocketing choice in widgets and two curve lists until the operation takes it
 * over. The constructor reads the operation's curves, builds and binds the form, loads the stored
 * values and connects the signals last. From then on a change of selection refills m_curves and
 * m_selection, and a change of strategy swaps the detail page, carries the stepover over and
 * corrects the direction. store writes the settings through the bound fields, and checkAfterStore
 * reads the curves back from the operation to warn about them, so it has to run after store.
 */
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/vector_operation_editors.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

using kelvora::CuttingDirection;
using kelvora::enumCode;
using kelvora::enumFromCode;
using kelvora::PocketingStrategy;
using kelvora::PocketOrder;
using kelvora::Polyline;
using kelvora::VectorOperation;
using kelvora::vectorOperationEditors;

// The curve lists are filled before the form is set up, and the signals are connected only after
// loadData. Connected earlier, loading could run onChangeCurveSelection, which rebuilds m_curves
// for every method but custom, or onRadioChangeStrategy, which overwrites one stepover with the
// other.
Dlg2DOperationPocketingPage::Dlg2DOperationPocketingPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_selectionGroup(new RadioGroup(this)),
      m_directionGroup(new RadioGroup(this)), m_strategyGroup(new RadioGroup(this)),
      m_parallelOrderGroup(new RadioGroup(this)), m_offsetOrderGroup(new RadioGroup(this))
{
    setWindowTitle(tr("Pocketing"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_pocketing"));
    operation()->getPocketingCurves(m_curves, false);
    m_selection.assign(*operation()->extraCurveSelection(VectorOperation::kPocket));
    setupControls();
    loadData();
    connectSignals();
}

// The ids and the page order chosen here are a contract with the rest of the class: strategy 0 is
// parallel and 1 is offset, and the details stack holds the parallel page at index 0 and the
// offset page at index 1.
void Dlg2DOperationPocketingPage::buildForm()
{
    setFixedSize(520, 310);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(12, 12, 12, 8);
    m_select = buildSelectionGroup(this, true, tr("Only closed curves can be selected"));
    grid->addWidget(m_select.group, 0, 0);

    groupDirection = new QGroupBox(tr("Cutting direction"), this);
    groupDirection->setObjectName(QStringLiteral("groupDirection"));
    groupDirection->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* direction = new QGridLayout(groupDirection);
    radioGroupDirection = new QButtonGroup(this);
    const QString texts[3] = {tr("Meander"), tr("Conventional"), tr("Climb")};
    const char* names[3] = {"radioDirectionMeander", "radioDirectionConventional", "radioDirectionClimb"};
    const char* pictures[3] = {"meander", "conventional", "climb"};
    RadioButton* directions[3] = {};
    for (int i = 0; i < 3; ++i) {
        directions[i] = new RadioButton(texts[i], groupDirection);
        directions[i]->setObjectName(QLatin1String(names[i]));
        auto* picture = pictureLabel(groupDirection, "imageDirection",
                                     QStringLiteral(":/gfx/oper/milling_direction_%1.svg").arg(pictures[i]), 63, 20);
        directions[i]->addLabel(picture);
        direction->addWidget(directions[i], i, 0);
        direction->addWidget(picture, i, 1);
    }
    // This one button is kept as a member because updateDirectionControls has to disable it for
    // the offset strategy; the other two directions are reached through their group.
    radioDirectionMeander = directions[0];
    EditOperationGui::setupRadioGroup(m_directionGroup, radioGroupDirection, directions[0], directions[1],
                                      directions[2]);
    grid->addWidget(groupDirection, 1, 0);

    groupStrategy = new QGroupBox(tr("Strategy"), this);
    groupStrategy->setObjectName(QStringLiteral("groupStrategy"));
    auto* strategy = new QGridLayout(groupStrategy);
    radioGroupStrategy = new QButtonGroup(this);
    auto* parallel = new RadioButton(tr("Parallel"), groupStrategy);
    parallel->setObjectName(QStringLiteral("radioStrategyParallel"));
    auto* offset = new RadioButton(tr("Offset"), groupStrategy);
    offset->setObjectName(QStringLiteral("radioStrategyOffset"));
    auto* imageParallel = pictureLabel(groupStrategy, "imageStrategyParallel",
                                       QStringLiteral(":/gfx/oper/pocketing_strategy_parallel.svg"), 51, 28);
    auto* imageOffset = pictureLabel(groupStrategy, "imageStrategyOffset",
                                     QStringLiteral(":/gfx/oper/pocketing_strategy_offset.svg"), 51, 28);
    parallel->addLabel(imageParallel);
    offset->addLabel(imageOffset);
    // isParallel and isOffset compare the checked id with these two numbers, and the curve editor
    // exchanges them as pocketStrategy.
    radioGroupStrategy->addButton(parallel, 0);
    radioGroupStrategy->addButton(offset, 1);
    strategy->addWidget(parallel, 0, 0);
    strategy->addWidget(imageParallel, 0, 1);
    strategy->addWidget(offset, 0, 2);
    strategy->addWidget(imageOffset, 0, 3);
    grid->addWidget(groupStrategy, 0, 1);

    stackStrategyDetails = new QStackedWidget(this);
    stackStrategyDetails->setObjectName(QStringLiteral("stackStrategyDetails"));
    // Builds one page of the details stack and hands the new widgets back through the reference
    // parameters. A null angle means a page without an angle row; otherwise it points to the
    // member that receives the edit.
    const auto detailsPage = [&](const char* groupName, QGroupBox*& group, QButtonGroup*& orders,
                                 const QString orderTexts[3], const char* orderNames[3], LineEditInt*& stepover,
                                 const char* stepoverName, LineEditDouble** angle) {
        auto* page = new QWidget(stackStrategyDetails);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        group = new QGroupBox(tr("Strategy detail settings"), page);
        group->setObjectName(QLatin1String(groupName));
        auto* g = new QGridLayout(group);
        auto* labelStepover = new QLabel(tr("Stepover"), group);
        stepover = new LineEditInt(group);
        stepover->setObjectName(QLatin1String(stepoverName));
        stepover->setMaximumWidth(60);
        g->addWidget(labelStepover, 0, 0);
        g->addWidget(stepover, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("%"), group), 0, 2);
        stepover->setRange(0, 100, false, true);
        stepover->takeLabelText(labelStepover);
        // The order radios start below whatever rows came before: rows 2 to 4 on the page with an
        // angle, rows 1 to 3 on the page without.
        int row = 1;
        if (angle) {
            auto* labelAngle = new QLabel(tr("Angle with X-axis"), group);
            *angle = new LineEditDouble(group);
            (*angle)->setObjectName(QStringLiteral("editParallelAngle"));
            (*angle)->setMaximumWidth(60);
            g->addWidget(labelAngle, row, 0);
            g->addWidget(*angle, row, 1);
            g->addWidget(new QLabel(tr("degrees"), group), row, 2);
            (*angle)->setRange(-360.0, 360.0, false, false);
            (*angle)->takeLabelText(labelAngle);
            ++row;
        }
        orders = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            auto* radio = new RadioButton(orderTexts[i], group);
            radio->setObjectName(QLatin1String(orderNames[i]));
            // Both pages number their orders 0 to 2, so one PocketOrder code fits either group: 2
            // is "Alternating per layer" on both, while 0 reads "Front to back" on one and
            // "Outside - in" on the other.
            orders->addButton(radio, i);
            g->addWidget(radio, row + i, 0, 1, 3);
        }
        layout->addWidget(group);
        stackStrategyDetails->addWidget(page);
    };
    const QString parallelOrders[3] = {tr("Front to back"), tr("Back to front"), tr("Alternating per layer")};
    const char* parallelNames[3] = {"radioParallelOrderFrontToBack", "radioParallelOrderBackToFront",
                                    "radioParallelOrderAlternating"};
    // This page has to be added first, since updateDetailsStack selects the parallel page by index
    // 0.
    detailsPage("groupDetailsParallel", groupDetailsParallel, radioGroupParallelPocketOrder, parallelOrders,
                parallelNames, editParallelStepover, "editParallelStepover", &editParallelAngle);
    const QString offsetOrders[3] = {tr("Outside - in"), tr("Inside - out"), tr("Alternating per layer")};
    const char* offsetNames[3] = {"radioOffsetOrderOutsideIn", "radioOffsetOrderInsideOut",
                                  "radioOffsetOrderAlternating"};
    detailsPage("groupDetailsOffset", groupDetailsOffset, radioGroupOffsetPocketOrder, offsetOrders, offsetNames,
                editOffsetStepover, "editOffsetStepover", nullptr);
    grid->addWidget(stackStrategyDetails, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

// buildForm comes first because the radio groups, the selection wiring and the field bindings all
// take pointers to widgets that it creates.
void Dlg2DOperationPocketingPage::setupControls()
{
    buildForm();
    editVectorGui().setupCurveSelection(VectorOperation::kPocket, curveSelectionControls(m_select, m_selectionGroup));
    m_strategyGroup->setButtonGroup(radioGroupStrategy);
    m_parallelOrderGroup->setButtonGroup(radioGroupParallelPocketOrder);
    m_offsetOrderGroup->setButtonGroup(radioGroupOffsetPocketOrder);
    bindFields();
}

void Dlg2DOperationPocketingPage::bindFields()
{
    // The callback reads m_selection and m_curves through this when the field is stored, so it
    // writes the lists as they are at that moment, not as they were when bound. The extra curves
    // are set first, then the method with its curves and layer.
    bindSelection(VectorOperation::kPocket, m_selectionGroup, m_select.layerCombo,
                  [this](VectorOperation& op, int method, const std::string& layer) {
                      op.setExtraCurveSettings(VectorOperation::kPocket, m_selection);
                      op.setPocketingSelection(method, m_curves, layer, false);
                  });
    // The strategy decides which order and stepover edits are the operation's; the angle is
    // stored for parallel pocketing only.
    m_fields
        .code(m_directionGroup, &VectorOperation::pocketingDirection, &VectorOperation::setPocketingDirection,
              CuttingDirection::Meander)
        .code(m_strategyGroup, &VectorOperation::pocketingStrategy, &VectorOperation::setPocketingStrategy,
              PocketingStrategy::Offset)
        .pair(
            m_parallelOrderGroup, m_offsetOrderGroup,
            [this](const VectorOperation& op) { return isParallel() ? enumCode(op.pocketingOrder()) : 0; },
            [this](const VectorOperation& op) { return isOffset() ? enumCode(op.pocketingOrder()) : 0; },
            [this](VectorOperation& op, int parallel, int offset) {
                // Only the order of the strategy now checked is stored. A code without a matching
                // PocketOrder leaves the operation's order as it was. The getters above also ask
                // the radio group rather than op, so they return the stored order only once the
                // strategy has been loaded; the inactive group gets 0.
                if (const auto order = enumFromCode<PocketOrder>(isParallel() ? parallel : offset))
                    op.setPocketingOrder(*order);
            },
            0, 0)
        .pair(
            editParallelStepover, editOffsetStepover, &VectorOperation::pocketStepoverPercentage,
            &VectorOperation::pocketStepoverPercentage,
            [this](VectorOperation& op, int parallel, int offset) {
                // Both edits load the same stored percentage, but only the one on the visible page
                // counts here. With parallel checked, 40 in the parallel edit and 60 in the offset
                // edit store 40.
                op.setPocketStepoverPercentage(isParallel() ? parallel : offset);
            },
            50, 50)
        .bind(
            editParallelAngle, &VectorOperation::parallelPocketAngle,
            [this](VectorOperation& op, double angle) {
                // With the offset strategy the operation keeps the angle it already had, whatever
                // the hidden edit says.
                if (isParallel())
                    op.setParallelPocketAngle(angle);
            },
            0.0);
}

void Dlg2DOperationPocketingPage::connectSignals()
{
    connect(m_selectionGroup, &RadioGroup::buttonCheckedChanged, this,
            &Dlg2DOperationPocketingPage::onChangeCurveSelection);
    connect(m_select.select, &QPushButton::clicked, this, &Dlg2DOperationPocketingPage::onButtonSelectCurves);
    editVectorGui().connectSignals();
    // A new layer name takes the same path as a new method; the handler reads the layer combo only
    // when the layer method is checked.
    connect(&editVectorGui(), &EditVectorOperationGui::selectionLayerChanged, this,
            &Dlg2DOperationPocketingPage::onChangeCurveSelection);
    connect(m_strategyGroup, &RadioGroup::buttonChecked, this, &Dlg2DOperationPocketingPage::onRadioChangeStrategy);
}

// Counts the page's own lists, so the result follows edits that have not been stored yet.
int Dlg2DOperationPocketingPage::curveCount() const
{
    return countSelectedCurves(m_curves, m_selection, isSelectionCustom());
}

bool Dlg2DOperationPocketingPage::isSelectionNone() const
{
    return m_selectionGroup->checkedId() == VectorOperation::kSelectNone;
}

bool Dlg2DOperationPocketingPage::isSelectionCustom() const
{
    return m_selectionGroup->checkedId() == VectorOperation::kSelectCustom;
}

// Reads the radio group and not the operation. Every strategy-dependent branch of this page goes
// through here, which keeps them in step with what the user sees before anything is stored.
int Dlg2DOperationPocketingPage::strategy() const
{
    return m_strategyGroup->checkedId();
}

// Brings everything that depends on the selection, strategy or direction in line with the current
// choice. In defaults mode the groups are left enabled, because settings are edited there whether
// or not a curve selection exists.
void Dlg2DOperationPocketingPage::updateControls()
{
    if (!isDefaultsMode()) {
        const bool selected = !isSelectionNone();
        for (QGroupBox* group : {groupDirection, groupStrategy, groupDetailsOffset, groupDetailsParallel})
            group->setEnabled(selected);
    }
    showCurveCount();
    updateDetailsStack();
    updateDirectionControls();
}

void Dlg2DOperationPocketingPage::showCurveCount()
{
    m_select.count->setText(curveCountText(m_curves, m_selection, isSelectionCustom()));
}

void Dlg2DOperationPocketingPage::updateDetailsStack()
{
    stackStrategyDetails->setCurrentIndex(isParallel() ? 0 : 1);
}

// A checked Meander is moved to Conventional before its button is disabled, so the group is never
// left on an unavailable choice. With offset, id 0 becomes 1 while 1 and 2 stay. Going back to
// parallel enables Meander again but does not restore it.
void Dlg2DOperationPocketingPage::updateDirectionControls()
{
    // Offset pocketing has no meander: its rings run one way.
    if (isOffset() && m_directionGroup->checkedId() == 0)
        m_directionGroup->setCheckedId(1);
    radioDirectionMeander->setEnabled(isParallel());
}

// Rebuilds the curve list for the checked method. The custom method skips the rebuild, because its
// curves come from the curve editor and could not be derived again here.
void Dlg2DOperationPocketingPage::onChangeCurveSelection()
{
    const int method = m_selectionGroup->checkedId();
    if (method != VectorOperation::kSelectCustom) {
        // Both lists are emptied first, so a method that finds nothing, such as a missing first
        // operation or a blank layer name, ends with no curves instead of those of the previous
        // method.
        m_selection.reset();
        m_curves.clear();
        if (method == VectorOperation::kSelectAll) {
            operation()->usableCurves(VectorOperation::kPocket, std::string(), m_curves);
        } else if (method == VectorOperation::kSelectFirstOperation) {
            if (const VectorOperation* first = part()->firstVectorOperation(false))
                first->getPocketingCurves(m_curves, false);
        } else if (method == VectorOperation::kSelectLayer) {
            const std::string layer = m_select.layerCombo->getText().toStdString();
            // Without this check a blank layer combo would make the same call as the select-all
            // branch and take the curves of the whole project.
            if (!layer.empty())
                operation()->usableCurves(VectorOperation::kPocket, layer, m_curves);
        }
    }
    updateControls();
}

// The stepover typed for the strategy just left is carried to the one just chosen, so the user
// sees one value across the switch: 40 under offset becomes 40 under parallel. The pocket order is
// not carried over; each strategy keeps its own group.
void Dlg2DOperationPocketingPage::onRadioChangeStrategy()
{
    updateDirectionControls();
    updateDetailsStack();
    if (isParallel())
        editParallelStepover->setValue(editOffsetStepover->value());
    else
        editOffsetStepover->setValue(editParallelStepover->value());
}

// Lets the user pick curves on a temporary operation, so that cancelling leaves the page and the
// real operation as they were. Without a project or vector data there is nothing to pick from, and
// the method returns before the temporary is created.
void Dlg2DOperationPocketingPage::onButtonSelectCurves()
{
    const kelvora::KvProject* project = part()->project();
    if (!project || !project->isVectorDataPresent())
        return;
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kPocket);
    copySelectionViewSets(VectorOperation::kPocket, *operation(), *temporary);
    CurveSelectionChoice choice;
    temporary->getPocketingCurves(choice.curves, false);
    // The editor also gets the current pocketing settings and may return changed ones. Order and
    // stepover are taken from the visible strategy, since the hidden page can hold other values.
    choice.pocketDirection = m_directionGroup->checkedId();
    choice.pocketStrategy = strategy();
    choice.pocketOrder = isParallel() ? m_parallelOrderGroup->checkedId() : m_offsetOrderGroup->checkedId();
    choice.pocketStepover = isParallel() ? editParallelStepover->value() : editOffsetStepover->value();
    choice.pocketParallelAngle = editParallelAngle->value();
    if (vectorOperationEditors().editCurveSelection(this, *temporary, CurveSelectionKind::kPocketing, choice)) {
        copySelectionViewSets(VectorOperation::kPocket, *temporary, *operation());
        // The lists are replaced before the method is switched to custom. onChangeCurveSelection
        // leaves them alone for that method, so the picked curves survive the switch.
        m_curves = choice.curves;
        m_selection.assign(*temporary->extraCurveSelection(VectorOperation::kPocket));
        if (isSelectionCustom()) {
            showCurveCount();
        } else {
            m_selectionGroup->setCheckedId(VectorOperation::kSelectCustom);
            updateControls();
        }
        m_directionGroup->setCheckedId(choice.pocketDirection);
        m_strategyGroup->setCheckedId(choice.pocketStrategy);
        // The returned order belongs to the returned strategy; the other group goes back to 0.
        // Strategy 1 with order 2 sets the offset group to 2 and the parallel group to 0.
        m_parallelOrderGroup->setCheckedId(choice.pocketStrategy == 0 ? choice.pocketOrder : 0);
        m_offsetOrderGroup->setCheckedId(choice.pocketStrategy == 1 ? choice.pocketOrder : 0);
        // Both edits get the returned stepover, and they get it after the strategy was set. A run
        // of onRadioChangeStrategy copies one edit into the other, so setting them earlier could
        // let an old value win.
        editParallelStepover->setValue(choice.pocketStepover);
        editOffsetStepover->setValue(choice.pocketStepover);
        editParallelAngle->setValue(choice.pocketParallelAngle);
        updateDetailsStack();
        setModified();
    }
    // Reached after both accepting and cancelling, so the temporary operation does not outlive
    // this call. Any new return placed after its creation has to remove it as well.
    removeSelectionOperation(temporary);
}

// A custom selection without curves is turned into no selection before storing, so the operation
// is not left with a custom method that selects nothing.
void Dlg2DOperationPocketingPage::store(bool /*closing*/)
{
    if (isSelectionCustom() && curveCount() == 0)
        m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
    storeTo(operation());
}

// Gives advice only: each path returns true, so these warnings do not hold up the dialog. Without
// a project there is nothing to tie the optional warnings to, and the checks are skipped.
bool Dlg2DOperationPocketingPage::checkAfterStore()
{
    kelvora::KvProject* project = part()->project();
    if (!project)
        return true;
    const QString caption = Txt::getOperationParameterWarningCaption();
    if (usesVectorZValues()) {
        std::vector<Polyline*> curves;
        // The curves are fetched from the operation and not from m_curves, so the check covers
        // what was really stored.
        operation()->getPocketingCurves(curves, false);
        if (!operation()->areCurvesFlat(curves))
            Messenger::warningOptionalForProject(
                this, *project, "VectorPocketingVariableZ",
                tr("The curves that you selected for pocketing contain varying Z-values!\nWith pocketing the maximum "
                   "Z-value will be used as reference to set the machining depth."),
                caption);
    }
    // The limit itself is accepted: 50 gives no warning, 51 does. Parallel pocketing is not
    // checked, and neither is a page without curves.
    if (hasCurves() && isOffset() && editOffsetStepover->value() > 50)
        Messenger::warningOptionalForProject(this, *project, "VectorPocketingOffsetStepover",
                                             tr("When using pocketing strategy Offset, a Stepover larger than 50% may "
                                                "result in material leftovers in case of sharp angles in the "
                                                "toolpath."),
                                             caption);
    return true;
}

// The default pair is Offset with Meander, which this page does not allow together.
// updateDirectionControls therefore runs after the fields are set and turns the direction into
// Conventional.
void Dlg2DOperationPocketingPage::setDefaults()
{
    m_fields.setDefaults();
    updateDetailsStack();
    // Offset pocketing never keeps Meander: the factory pair would be stored as it stands.
    updateDirectionControls();
}
