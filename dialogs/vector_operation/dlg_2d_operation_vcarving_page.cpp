/*
 * Lets the user pick curves for V-carving, limit the depth, and add a pocketing operation that
 * cleans up the flat areas left over. The unsaved selection lives in m_curves and m_selection, not
 * in widgets; slots change these and then refresh the count, the depth displays and the enabling.
 * m_depthStale records that the calculated depth no longer fits the page. The selection reaches
 * the edited operation in store, whereas the cleanup operation is added to or changed in the part
 * as soon as its button is pressed.
 */
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/vector_dialog_hooks.h"
#include "dialogs/vector_operation/vector_operation_editors.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include <QButtonGroup>
#include <QFile>
#include <QIcon>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>
#include <string>

using kelvora::CuttingDirection;
using kelvora::enumCode;
using kelvora::enumFromCode;
using kelvora::Polyline;
using kelvora::VectorOperation;
using kelvora::vectorOperationEditors;

namespace {

// The result is null both when the operation has no toolpath root and when the root is of another
// type, so callers must test it.
const kelvora::toolpath::TypePolyline* polylineStrategy(const VectorOperation& op)
{
    return dynamic_cast<const kelvora::toolpath::TypePolyline*>(op.toolpathRoot());
}

// An operation without a polyline strategy counts as not calculated, so no depth is shown for it.
bool needsCalculation(const VectorOperation& op)
{
    const auto* strategy = polylineStrategy(op);
    return !strategy || strategy->needsCalculation();
}

} // namespace

// The curves and extra curves are read before the controls exist, because loadData already uses
// them for the depth displays. Signals are connected last: a selection method set during loading
// could otherwise run onChangeCurveSelection, which clears and rebuilds the curves.
Dlg2DOperationVCarvingPage::Dlg2DOperationVCarvingPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_selectionGroup(new RadioGroup(this)),
      m_directionGroup(new RadioGroup(this)), m_maxDepthGroup(new RadioGroup(this))
{
    setWindowTitle(tr("V-Carving"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_vcarving"));
    operation()->getVCarveCurves(m_curves, false);
    m_depthStale = needsCalculation(*operation());
    m_selection.assign(*operation()->extraCurveSelection(VectorOperation::kVCarve));
    // updateCurvesChangedFlag compares with this copy, so going back to the opening curves makes
    // the calculated depth usable again.
    m_curvesAtOpening = m_curves;
    // The stored selection is taken as the one an existing cleanup operation was made for.
    saveCleanupReference();
    setupControls();
    loadData();
    connectSignals();
}

// The three depth fields are displays filled by updateDepthDisplays; stepover and curve depth are
// the numbers entered here. The Z-depth is edited on the Z settings page.
void Dlg2DOperationVCarvingPage::buildForm()
{
    // At least the designed size; wider where the font needs it for the strategy's captions.
    setMinimumSize(520, 310);
    auto* grid = new QGridLayout(this);
    m_select = buildSelectionGroup(this, true, tr("Only closed curves can be selected"));
    grid->addWidget(m_select.group, 0, 0);
    groupDirection = new QGroupBox(tr("Cutting direction (when needed)"), this);
    groupDirection->setObjectName(QStringLiteral("groupDirection"));
    groupDirection->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* direction = new QGridLayout(groupDirection);
    radioGroupDirection = new QButtonGroup(this);
    auto* conventional = new RadioButton(tr("Conventional"), groupDirection);
    conventional->setObjectName(QStringLiteral("radioDirectionConventional"));
    auto* climb = new RadioButton(tr("Climb"), groupDirection);
    climb->setObjectName(QStringLiteral("radioDirectionClimb"));
    auto* imageConventional = pictureLabel(groupDirection, "imageDirectionConventional",
                                           QStringLiteral(":/gfx/oper/milling_direction_conventional.svg"), 63, 20);
    auto* imageClimb = pictureLabel(groupDirection, "imageDirectionClimb",
                                    QStringLiteral(":/gfx/oper/milling_direction_climb.svg"), 63, 20);
    conventional->addLabel(imageConventional);
    climb->addLabel(imageClimb);
    direction->addWidget(conventional, 0, 0);
    direction->addWidget(imageConventional, 0, 1);
    direction->addWidget(climb, 1, 0);
    direction->addWidget(imageClimb, 1, 1);
    // Null takes the place in which the Roughing page passes its shortest-route button, as
    // V-carving offers just the other two directions.
    EditOperationGui::setupRadioGroup(m_directionGroup, radioGroupDirection, nullptr, conventional, climb);
    grid->addWidget(groupDirection, 1, 0);

    auto* right = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    imageStrategyVCarving =
        pictureLabel(this, "imageStrategyVCarving", QStringLiteral(":/gfx/oper/V-carving.svg"), 94, 47);
    auto* onlyConical = new QLabel(tr("Only for conical cutters (V-bits)"), this);
    onlyConical->setObjectName(QStringLiteral("labelOnlyConical"));
    onlyConical->setWordWrap(true);
    header->addWidget(imageStrategyVCarving);
    header->addWidget(onlyConical, 1);
    right->addLayout(header);

    groupDetails = new QGroupBox(tr("Strategy"), this);
    groupDetails->setObjectName(QStringLiteral("groupDetails"));
    auto* details = new QGridLayout(groupDetails);
    details->addWidget(new QLabel(tr("Depth limitation"), groupDetails), 0, 0);
    details->addWidget(
        pictureLabel(groupDetails, "imageMaxDepth", QStringLiteral(":/gfx/oper/V-carving-maxdepth.svg"), 56, 28), 0, 1);
    // Makes a field that shows a computed depth and takes no input.
    const auto depthField = [&](const char* name) {
        auto* edit = new LineEditDoubleDistance(groupDetails);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setEnabled(false);
        edit->setMaximumSize(45, 20);
        return edit;
    };
    details->addWidget(new QLabel(tr("Unrestricted depth"), groupDetails), 1, 0);
    editMaxDepthFull = depthField("editMaxDepthFull");
    details->addWidget(editMaxDepthFull, 1, 1);
    details->addWidget(new LabelDistanceUnit(groupDetails), 1, 2);
    radioGroupMaxDepth = new QButtonGroup(this);
    radioMaxDepthUseZDepth = new QRadioButton(tr("Use Z-depth"), groupDetails);
    radioMaxDepthUseZDepth->setObjectName(QStringLiteral("radioMaxDepthUseZDepth"));
    editMaxDepthUseZ = depthField("editMaxDepthUseZ");
    radioMaxDepthBlockBottom = new QRadioButton(tr("Material bottom"), groupDetails);
    radioMaxDepthBlockBottom->setObjectName(QStringLiteral("radioMaxDepthBlockBottom"));
    editMaxDepthBlock = depthField("editMaxDepthBlock");
    radioGroupMaxDepth->addButton(radioMaxDepthUseZDepth);
    radioGroupMaxDepth->addButton(radioMaxDepthBlockBottom);
    details->addWidget(radioMaxDepthUseZDepth, 2, 0);
    details->addWidget(editMaxDepthUseZ, 2, 1);
    details->addWidget(new LabelDistanceUnit(groupDetails), 2, 2);
    details->addWidget(radioMaxDepthBlockBottom, 3, 0);
    details->addWidget(editMaxDepthBlock, 3, 1);
    details->addWidget(new LabelDistanceUnit(groupDetails), 3, 2);
    auto* labelStepover = new QLabel(tr("Stepover (when needed)"), groupDetails);
    editVCarveStepover = new LineEditInt(groupDetails);
    editVCarveStepover->setObjectName(QStringLiteral("editVCarveStepover"));
    editVCarveStepover->setMaximumWidth(45);
    details->addWidget(labelStepover, 4, 0);
    details->addWidget(editVCarveStepover, 4, 1);
    details->addWidget(new QLabel(QStringLiteral("%"), groupDetails), 4, 2);
    auto* labelCurveDepth = new QLabel(tr("Curve depth"), groupDetails);
    editCurveDepth = new LineEditDoubleDistance(groupDetails);
    editCurveDepth->setObjectName(QStringLiteral("editCurveDepth"));
    editCurveDepth->setMaximumSize(45, 20);
    auto* helpCurveDepth = new LabelTooltipIcon(groupDetails);
    helpCurveDepth->setObjectName(QStringLiteral("helpCurveDepth"));
    helpCurveDepth->setFixedSize(15, 15);
    helpCurveDepth->setScaledContents(true);
    // Without the icon resource the label simply gets no picture; its tooltip is set either way.
    if (const QString icon = QStringLiteral(":/icons/misc/wizard_tooltip.svg"); QFile::exists(icon))
        helpCurveDepth->setPixmap(QIcon(icon).pixmap(15, 15));
    helpCurveDepth->setToolTip(
        tr("For the plug part of an inlay the curve needs to be placed at a certain depth. That will make the V-bit "
           "remove more material, resulting in a plug that fits in the base part.\nThe difference between the Curve "
           "depth and the Z-depth for the plug is the height of the sawing gap.\nMore details in the Help file."));
    helpCurveDepth->applyRichToolTip(QString());
    details->addWidget(labelCurveDepth, 5, 0);
    details->addWidget(editCurveDepth, 5, 1);
    details->addWidget(new LabelDistanceUnit(groupDetails), 5, 2);
    details->addWidget(helpCurveDepth, 5, 3);
    details->addWidget(new QLabel(tr("(only for inlays)"), groupDetails), 6, 0);
    editVCarveStepover->takeLabelText(labelStepover);
    editCurveDepth->takeLabelText(labelCurveDepth);
    right->addWidget(groupDetails);
    btnFlatteningOperation = new QPushButton(tr("Add cleanup operation..."), this);
    btnFlatteningOperation->setObjectName(QStringLiteral("btnFlatteningOperation"));
    right->addWidget(btnFlatteningOperation);
    grid->addLayout(right, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

// buildForm comes first because everything after it uses the widgets, and bindFields last because
// the selection and depth groups must have their buttons by then.
void Dlg2DOperationVCarvingPage::setupControls()
{
    buildForm();
    editVectorGui().setupCurveSelection(VectorOperation::kVCarve, curveSelectionControls(m_select, m_selectionGroup));
    m_maxDepthGroup->setButtonGroup(radioGroupMaxDepth);
    // Makes the group act as a yes/no value: isChecked() is true for the Z-depth limit and false
    // for the material bottom. The binding, limitedDepth and the cleanup logic rely on this.
    m_maxDepthGroup->setTrueButton(radioMaxDepthUseZDepth);
    // Stays off until updateCleanupButton has compared the page with a cleanup operation.
    btnFlatteningOperation->setEnabled(false);
    editVCarveStepover->setRange(0, 100, false, true);
    // The curve depth is a Z value at or below zero, so zero is the upper end and there is no
    // practical lower one.
    editCurveDepth->setRange(-DBL_MAX, 0.0, false, true);
    m_addCleanupText = btnFlatteningOperation->text();
    m_updateCleanupText = tr("Update cleanup operation");
    m_cleanupDialogTitle = m_addCleanupText;
    // Turns the button caption into a dialog title: "Add cleanup operation..." loses its three
    // dots. Working from the caption's end, it treats a translated caption the same way.
    while (m_cleanupDialogTitle.endsWith(QLatin1Char(' ')) || m_cleanupDialogTitle.endsWith(QLatin1Char('.')))
        m_cleanupDialogTitle.chop(1);
    bindFields();
}

// The page's own fields are bound here, but not the depth displays, which are computed and never
// stored.
void Dlg2DOperationVCarvingPage::bindFields()
{
    bindSelection(VectorOperation::kVCarve, m_selectionGroup, m_select.layerCombo,
                  [this](VectorOperation& op, int method, const std::string& layer) {
                      // The function reads m_curves and m_selection when it runs, not when it is
                      // bound. A store into a temporary operation therefore carries the selection
                      // as it is at that moment.
                      op.setExtraCurveSettings(VectorOperation::kVCarve, m_selection);
                      op.setVCarveSelection(method, m_curves, layer);
                  });
    m_fields
        .code(m_directionGroup, &VectorOperation::vCarveDirection, &VectorOperation::setVCarveDirection,
              CuttingDirection::Conventional)
        .bind(m_maxDepthGroup, &VectorOperation::vCarveUseMaxDepth, &VectorOperation::setVCarveUseMaxDepth, true)
        .bind(editVCarveStepover, &VectorOperation::vCarveStepoverPercentage,
              &VectorOperation::setVCarveStepoverPercentage, 5)
        .bind(editCurveDepth, &VectorOperation::vCarveCurveDepth, &VectorOperation::setVCarveCurveDepth, 0.0);
}

// The depth displays follow the bound fields, because the unrestricted depth is worked out from
// the curve depth just loaded.
void Dlg2DOperationVCarvingPage::loadData()
{
    m_fields.load(*operation());
    updateDepthDisplays();
}

// A new method and a new layer lead to the same slot, as either one changes which curves are
// selected.
void Dlg2DOperationVCarvingPage::connectSignals()
{
    connect(m_selectionGroup, &RadioGroup::buttonCheckedChanged, this,
            &Dlg2DOperationVCarvingPage::onChangeCurveSelection);
    connect(m_select.select, &QPushButton::clicked, this, &Dlg2DOperationVCarvingPage::onButtonSelectCurves);
    editVectorGui().connectSignals();
    connect(&editVectorGui(), &EditVectorOperationGui::selectionLayerChanged, this,
            &Dlg2DOperationVCarvingPage::onChangeCurveSelection);
    connect(m_maxDepthGroup, &RadioGroup::buttonChecked, this, &Dlg2DOperationVCarvingPage::onRadioChangeUseMaxDepth);
    connect(btnFlatteningOperation, &QPushButton::clicked, this,
            &Dlg2DOperationVCarvingPage::onButtonFlatteningOperation);
}

// --- Queries --------------------------------------------------------------------------------------

int Dlg2DOperationVCarvingPage::curveCount() const
{
    // Extra curves count for a custom selection only: 4 curves with 2 extras switched on give 6
    // then, and 4 otherwise.
    return countSelectedCurves(m_curves, m_selection, isSelectionCustom());
}

bool Dlg2DOperationVCarvingPage::isSelectionNone() const
{
    return m_selectionGroup->checkedId() == VectorOperation::kSelectNone;
}

bool Dlg2DOperationVCarvingPage::isSelectionCustom() const
{
    return m_selectionGroup->checkedId() == VectorOperation::kSelectCustom;
}

// Reads the display fields, so it is as current as the last updateDepthDisplays. With a Z-depth of
// -3 and a block 20 high it gives -3 or -20, depending on the chosen limit.
double Dlg2DOperationVCarvingPage::limitedDepth() const
{
    return m_maxDepthGroup->isChecked() ? editMaxDepthUseZ->value() : editMaxDepthBlock->value();
}

double Dlg2DOperationVCarvingPage::curveDepth() const
{
    return editCurveDepth->value();
}

int Dlg2DOperationVCarvingPage::direction() const
{
    return m_directionGroup->checkedId();
}

// Two flags are needed: m_depthStale hides the calculated depth now, and m_cutterChanged keeps
// updateCurvesChangedFlag from clearing it when the curves return to those at opening.
void Dlg2DOperationVCarvingPage::onCutterChanged()
{
    m_depthStale = true;
    m_cutterChanged = true;
}

// --- Controls -------------------------------------------------------------------------------------

void Dlg2DOperationVCarvingPage::updateControls()
{
    // The order matters. The name step may find the cleanup operation, on which the button's text
    // and state depend, and the depth displays must be current before refreshEnabling compares
    // them with that operation.
    updateCleanupName();
    updateCleanupButtonText();
    updateDepthDisplays();
    showCurveCount();
    refreshEnabling();
}

// Remembers the selection the cleanup operation stands for. updateCleanupButton compares the page
// with it to see whether the curves have changed since.
void Dlg2DOperationVCarvingPage::saveCleanupReference()
{
    m_cleanupCurves = m_curves;
    m_cleanupSelection.assign(m_selection);
}

// The cleanup's name follows the name being edited on the General page. Once an operation is found
// the pointer is kept, so a later rename makes it out of date instead of losing it. An operation
// of another type under that name is ignored by the cast.
void Dlg2DOperationVCarvingPage::updateCleanupName()
{
    m_cleanupName = editedName() + Txt::appendCleanupName();
    if (m_cleanupOperation)
        return;
    m_cleanupOperation = dynamic_cast<VectorOperation*>(part()->operationByName(m_cleanupName));
}

void Dlg2DOperationVCarvingPage::updateCleanupButtonText()
{
    btnFlatteningOperation->setText(m_cleanupOperation ? m_updateCleanupText : m_addCleanupText);
}

// Fills the three displays from the operation, the material block and the Z settings page.
// Anything that changes one of these sources must call this again, as the fields do not follow by
// themselves.
void Dlg2DOperationVCarvingPage::updateDepthDisplays()
{
    // Either source is enough: the operation may need calculation itself, or the page may hold a
    // cutter or curves it was not calculated for.
    const bool stale = needsCalculation(*operation()) || m_depthStale;
    const auto* strategy = polylineStrategy(*operation());
    editMaxDepthFull->setReplacementText(QString());
    editMaxDepthFull->setReplaced(stale, false);
    // The carving depth is a positive distance below the curve: a curve depth of -1 and a maximum
    // of 4 show -5.
    if (!stale)
        editMaxDepthFull->setValue(editCurveDepth->value() - (strategy ? strategy->maxVCarveDepth() : 0.0));
    // When Z values come from the vector data, the bottom is measured from the top of the curves.
    // In a block 20 high with curves rising 2 above it, the field shows -22, and without such Z
    // values -20.
    const double top = operation()->usesVectorDataZValues() ? operation()->curvesTopAboveBlock(m_curves) : 0.0;
    editMaxDepthBlock->setValue(-(part()->materialBlock().heightZ() + top));
    editMaxDepthUseZ->setValue(editedMachiningDepth());
}

void Dlg2DOperationVCarvingPage::showCurveCount()
{
    m_select.count->setText(curveCountText(m_curves, m_selection, isSelectionCustom()));
}

void Dlg2DOperationVCarvingPage::refreshEnabling()
{
    updateEnabling(isCutterConical());
}

// V-carving needs a conical cutter, so any other one switches the selection to None and disables
// the controls.
void Dlg2DOperationVCarvingPage::updateEnabling(bool conical)
{
    // Setting the method may lead back here through onChangeCurveSelection and updateControls. By
    // then the selection is None, so the test fails and the chain ends.
    if (!conical && !isSelectionNone())
        m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
    if (isDefaultsMode()) {
        m_select.all->setEnabled(conical);
    } else {
        m_select.group->setEnabled(conical);
        groupDirection->setEnabled(conical && !isSelectionNone());
        groupDetails->setEnabled(conical && !isSelectionNone());
        imageStrategyVCarving->setEnabled(conical);
    }
    updateCleanupButton(conical);
}

void Dlg2DOperationVCarvingPage::refreshCleanupButton()
{
    updateCleanupButton(isCutterConical());
}

// Decides whether the button has work to do: adding a cleanup operation, or updating one that no
// longer matches the page. A cleanup is possible with a conical cutter, a Z-depth limit and a
// selection.
void Dlg2DOperationVCarvingPage::updateCleanupButton(bool conical)
{
    const bool possible = conical && m_maxDepthGroup->isChecked() && !isSelectionNone();
    if (!m_cleanupOperation) {
        btnFlatteningOperation->setEnabled(possible);
        return;
    }
    const VectorOperation& cleanup = *m_cleanupOperation;
    // Extra curves are kept apart from the curve lists, so with extras on either side equal lists
    // would prove nothing. The button is then enabled without the finer comparison, as it is when
    // the selection differs from the saved reference.
    if (cleanup.extraCurveSelection(VectorOperation::kPocket)->hasExtraCurves() || m_selection.hasExtraCurves()
        || polylineListsDiffer(m_curves, m_cleanupCurves) || m_selection != m_cleanupSelection) {
        btnFlatteningOperation->setEnabled(true);
        return;
    }
    bool outOfDate = false;
    // The allowance is calculated afresh from the cutter, both depths and the unsaved XY
    // allowance. The tolerance absorbs rounding: a difference of 0.00005 counts as equal, one of
    // 0.0002 as out of date.
    if (const kelvora::Cutter* cutter = selectedCutter())
        outOfDate =
            std::fabs(cleanup.xyAllowance()
                      - VectorOperation::cleanupXYAllowance(*cutter, limitedDepth(), curveDepth(), editedXYAllowance()))
            > 0.0001;
    std::vector<Polyline*> pocketing;
    cleanup.getPocketingCurves(pocketing, false);
    // The remaining values a cleanup takes over are compared one by one; a single difference is
    // enough.
    outOfDate = outOfDate || cleanup.name() != m_cleanupName
                || std::fabs(cleanup.machiningDepthZ() - limitedDepth()) > 0.0001
                || enumCode(cleanup.pocketingDirection()) != direction() || polylineListsDiffer(pocketing, m_curves);
    btnFlatteningOperation->setEnabled(outOfDate && possible);
}

// The lists are compared by position, so the same curves in another order also make the depth
// stale. An operation that needs calculation is not forgotten when the flag clears, since
// updateDepthDisplays asks for that separately.
void Dlg2DOperationVCarvingPage::updateCurvesChangedFlag()
{
    m_depthStale = m_cutterChanged || polylineListsDiffer(m_curves, m_curvesAtOpening);
}

// The base class does the marking; the extra refresh is limited to the page in front. The displays
// come first because the cleanup button reads its depth from them.
void Dlg2DOperationVCarvingPage::markModified(bool isCurrent)
{
    Dlg2DOperationPropertyPage::markModified(isCurrent);
    if (isCurrent) {
        updateDepthDisplays();
        onDataModified();
    }
}

void Dlg2DOperationVCarvingPage::clearModified(bool isCurrent)
{
    Dlg2DOperationPropertyPage::clearModified(isCurrent);
    if (isCurrent)
        updateDepthDisplays();
}

// --- Slots ----------------------------------------------------------------------------------------

void Dlg2DOperationVCarvingPage::onChangeCurveSelection()
{
    // Each method but custom rebuilds the curves from scratch. Switching to custom keeps the
    // curves of the previous method as a starting point.
    const int method = m_selectionGroup->checkedId();
    if (method != VectorOperation::kSelectCustom) {
        // Extra curves belong to a custom selection and are dropped with it.
        m_selection.reset();
        m_curves.clear();
        if (method == VectorOperation::kSelectAll) {
            operation()->usableCurves(VectorOperation::kVCarve, std::string(), m_curves);
        } else if (method == VectorOperation::kSelectFirstOperation) {
            // Takes the curves stored in the part's first vector operation. If there is none, the
            // list stays empty.
            if (const VectorOperation* first = part()->firstVectorOperation(false))
                first->getVCarveCurves(m_curves, false);
        } else if (method == VectorOperation::kSelectLayer) {
            // With no layer chosen the list stays empty. The test is needed because the same call
            // with an empty name is the one used above to get all curves.
            const std::string layer = m_select.layerCombo->getText().toStdString();
            if (!layer.empty())
                operation()->usableCurves(VectorOperation::kVCarve, layer, m_curves);
        }
    }
    // Must precede updateControls, whose depth displays read the flag.
    updateCurvesChangedFlag();
    updateControls();
}

// The limit does not change any depth shown, but it decides whether a cleanup is possible.
void Dlg2DOperationVCarvingPage::onRadioChangeUseMaxDepth()
{
    refreshEnabling();
}

void Dlg2DOperationVCarvingPage::onDataModified()
{
    refreshCleanupButton();
}

// Opens the graphical curve editor on a temporary operation that carries the unsaved values of the
// pages. It has to be removed from the part again, so the one early return stands before it is
// created.
void Dlg2DOperationVCarvingPage::onButtonSelectCurves()
{
    const kelvora::KvProject* project = part()->project();
    if (!project || !project->isVectorDataPresent())
        return;
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kVCarve);
    copySelectionViewSets(VectorOperation::kVCarve, *operation(), *temporary);
    // The choice carries values both ways: filled from the page here, and read back only if the
    // editor was accepted. After a cancel the page keeps its values.
    CurveSelectionChoice choice;
    temporary->getVCarveCurves(choice.curves, false);
    choice.vCarvingDirection = direction();
    choice.useVCarveMaxDepth = m_maxDepthGroup->isChecked();
    choice.vCarvingStepover = editVCarveStepover->value();
    choice.vCarvingCurveDepth = curveDepth();
    if (vectorOperationEditors().editCurveSelection(this, *temporary, CurveSelectionKind::kVCarving, choice)) {
        // The view sets go straight into the edited operation, without waiting for store.
        copySelectionViewSets(VectorOperation::kVCarve, *temporary, *operation());
        // The curves must be in place before the method changes to custom below, since the slot
        // for that change keeps the list as it finds it and counts from it.
        m_curves = choice.curves;
        m_selection.assign(*temporary->extraCurveSelection(VectorOperation::kVCarve));
        // If the method was custom already, nothing would change in the group, so the count is
        // refreshed directly.
        if (isSelectionCustom()) {
            showCurveCount();
        } else {
            m_selectionGroup->setCheckedId(VectorOperation::kSelectCustom);
            updateControls();
        }
        m_directionGroup->setCheckedId(choice.vCarvingDirection);
        m_maxDepthGroup->setChecked(choice.useVCarveMaxDepth);
        editVCarveStepover->setValue(choice.vCarvingStepover);
        editCurveDepth->setValue(choice.vCarvingCurveDepth);
        // Set again after all results are in, and before the displays that depend on it.
        updateCurvesChangedFlag();
        updateDepthDisplays();
        setModified();
    }
    removeSelectionOperation(temporary);
}

// Adds the cleanup operation on first use and updates it afterwards. The source is filled from all
// pages, so the cleanup follows what the dialog shows even though the edited operation has not
// been stored.
void Dlg2DOperationVCarvingPage::onButtonFlatteningOperation()
{
    VectorOperation source(part(), selectedCutter());
    operationDialog()->storePagesTo(&source);
    // The dialog asks for a cutter just once, while there is no cleanup operation. A null cutter
    // leaves the part as it was.
    if (!m_cleanupOperation) {
        kelvora::Cutter* cutter = runVCarveCleanupDialog(this, source, m_cleanupName, m_cleanupDialogTitle);
        if (cutter) {
            // A clean-up pockets what the V-bit leaves flat, with only the curves
            // setupAsVCarveCleanup gives it.
            m_cleanupOperation = part()->addFlatteningOperation(cutter);
            btnFlatteningOperation->setText(m_updateCleanupText);
        }
    }
    // Reached by a new and an existing operation alike, so both get their values the same way. The
    // part's boundings are brought up to date before partEdited tells others about the change.
    if (m_cleanupOperation) {
        updateCleanupOperation(source);
        part()->updateBoundings(true);
        emit operationDialog()->partEdited(part());
    }
    // With the values now equal and no extra curves involved, this turns the button off until
    // something changes again.
    refreshCleanupButton();
}

// Gives the cleanup operation a free name, fills it from source and records the selection it was
// made for.
void Dlg2DOperationVCarvingPage::updateCleanupOperation(const VectorOperation& source)
{
    if (m_cleanupOperation->name() != m_cleanupName) {
        // Counted from 1 with the name as a plain argument: a name never acts as a format.
        std::string candidate = m_cleanupName;
        // A name is free if no operation has it or the cleanup itself does. With "A" and "A [#1]"
        // taken by others, the result is "A [#2]".
        for (int n = 1; part()->operationByName(candidate) && part()->operationByName(candidate) != m_cleanupOperation;
             ++n)
            candidate = m_cleanupName + " [#" + std::to_string(n) + "]";
        m_cleanupName = candidate;
    }
    m_cleanupOperation->setName(m_cleanupName);
    m_cleanupOperation->setupAsVCarveCleanup(source);
    // Comes last, so that the reference matches what the cleanup has just received and the next
    // comparison starts from there.
    saveCleanupReference();
}

// --- Apply ----------------------------------------------------------------------------------------

bool Dlg2DOperationVCarvingPage::checkValues(bool /*showMessages*/, bool /*onTabChange*/)
{
    // Without curves the depths do not matter. Otherwise the first failing test gives the message,
    // and the check fails on a tab change as well, unlike on the Roughing page.
    if (!hasCurves())
        return true;
    QString message;
    // Depths are Z values with negative meaning down. For a block 20 high without raised curves
    // the bottom is -20, so a limit of -25 is refused. The curve depth must lie above the limit: 0
    // with a limit of -3 passes, while -3 with -3 fails, as nothing would be left to carve.
    if (m_maxDepthGroup->isChecked() && editedMachiningDepth() > 0.0)
        message = tr("V-Carving Depth limitation can not be positive.");
    else if (m_maxDepthGroup->isChecked() && editedMachiningDepth() < editMaxDepthBlock->value())
        message = tr("V-Carving Depth limitation may not be lower than material block bottom.");
    else if (curveDepth() <= limitedDepth())
        message = tr("V-Carving Curve depth should be higher than Depth limitation.");
    if (message.isEmpty())
        return true;
    Messenger::warning(this, message, Txt::getOperationParameterErrorCaption());
    return false;
}

void Dlg2DOperationVCarvingPage::store(bool /*closing*/)
{
    // Done before storing, so that the operation receives None and not a custom selection with an
    // empty curve list.
    if (isSelectionCustom() && m_curves.empty())
        m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
    storeTo(operation());
}

// Matters only when Z values come from the vector data. The curves are read back from the
// operation, so this must run after store. It returns true in each case, as the message is a
// warning.
bool Dlg2DOperationVCarvingPage::checkAfterStore()
{
    kelvora::KvProject* project = part()->project();
    if (!project || !usesVectorZValues())
        return true;
    std::vector<Polyline*> curves;
    operation()->getVCarveCurves(curves, false);
    if (!operation()->areCurvesFlat(curves))
        Messenger::warningOptionalForProject(
            this, *project, "VectorVCarvingVariableZ",
            tr("The curves that you selected for v-carving contain varying Z-values!\nWith v-carving the maximum "
               "Z-value will be used as reference to set the machining depth."),
            Txt::getOperationParameterWarningCaption());
    return true;
}
