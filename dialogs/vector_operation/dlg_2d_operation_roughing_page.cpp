/*
 * Builds the page on which layering, XY allowance, finishing path and ramping of a vector
 * operation are edited. The widgets made in buildForm are tied to the operation's getters and
 * setters in bindFields, and the inherited load, store and reset walk those bindings. What the
 * page needs from its siblings, such as the cutter, depth and curve counts, comes through the base
 * class queries, so that unsaved values count. Two methods judge the result: checkValues reads the
 * widgets and can refuse them, while checkAfterStore runs on stored values and just warns.
 */
#include "dialogs/vector_operation/dlg_2d_operation_roughing_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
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
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_settings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using kelvora::Cutter;
using kelvora::enumCode;
using kelvora::enumFromCode;
using kelvora::ProfilingDirection;

// The order is needed: setupControls creates the widgets and bindings that loadData fills. The
// signals come last, because a loaded layer method could otherwise reach onRadioChangeLayerMethod
// and replace the stored height with the cutter's maximum.
Dlg2DOperationRoughingPage::Dlg2DOperationRoughingPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_directionGroup(new RadioGroup), m_layerGroup(new RadioGroup(this))
{
    // The direction group was created without a parent, so it is handed to the page here and is
    // deleted with it, like the layer group.
    m_directionGroup->setParent(this);
    setWindowTitle(tr("Roughing"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_roughing"));
    setupControls();
    loadData();
    connectSignals();
}

// Widgets get the page or one of its group boxes as parent, so the raw member pointers do not own
// anything. Those kept in locals are not needed by later methods.
void Dlg2DOperationRoughingPage::buildForm()
{
    // Equal minimum and maximum heights fix the height at 310, while the width may vary from 520
    // to 534.
    setMinimumSize(520, 310);
    setMaximumSize(534, 310);
    // Child widgets inherit this locale from the page, and it writes decimals with a point.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* top = new QGridLayout(this);
    groupLayers = new QGroupBox(tr("Layers"), this);
    groupLayers->setObjectName(QStringLiteral("groupLayers"));
    auto* layers = new QGridLayout(groupLayers);
    checkUseLayers = new CheckBox(groupLayers);
    checkUseLayers->setObjectName(QStringLiteral("checkUseLayers"));
    labelUseLayers = new LabelForCheckControl(tr("Use"), groupLayers);
    labelUseLayers->setObjectName(QStringLiteral("labelUseLayers"));
    labelUseLayers->setWordWrap(true);
    layers->addWidget(checkUseLayers, 0, 0);
    layers->addWidget(labelUseLayers, 0, 1, 1, 3);
    labelLayerHeight = new QLabel(tr("Layer height"), groupLayers);
    layers->addWidget(labelLayerHeight, 1, 0, 1, 4);
    radioGroupLayerHeight = new QButtonGroup(this);
    radioLayerHeightCutter = new RadioButton(tr("Use maximum for this cutter"), groupLayers);
    radioLayerHeightCutter->setObjectName(QStringLiteral("radioLayerHeightCutter"));
    radioLayerHeightCustom = new RadioButton(tr("Custom"), groupLayers);
    radioLayerHeightCustom->setObjectName(QStringLiteral("radioLayerHeightCustom"));
    editLayerHeight = new LineEditDoubleDistance(groupLayers);
    editLayerHeight->setObjectName(QStringLiteral("editLayerHeight"));
    editLayerHeight->setMaximumWidth(60);
    auto* layerUnit = new LabelDistanceUnit(groupLayers);
    layers->addWidget(radioLayerHeightCutter, 2, 0, 1, 4);
    layers->addWidget(radioLayerHeightCustom, 3, 0, 1, 2);
    layers->addWidget(
        pictureLabel(groupLayers, "imageLayerHeight", QStringLiteral(":/gfx/oper/layer_height.svg"), 61, 28), 3, 2);
    layers->addWidget(editLayerHeight, 4, 1);
    layers->addWidget(layerUnit, 4, 2);
    editLayerHeight->addFollower(layerUnit);
    top->addWidget(groupLayers, 0, 0);

    groupAllowance = new QGroupBox(tr("Allowance"), this);
    groupAllowance->setObjectName(QStringLiteral("groupAllowance"));
    auto* allowance = new QGridLayout(groupAllowance);
    checkUseAllowance = new CheckBox(groupAllowance);
    checkUseAllowance->setText(tr("Use"));
    checkUseAllowance->setObjectName(QStringLiteral("checkUseAllowance"));
    auto* labelXY = new Label(tr("XY allowance"), groupAllowance);
    editXYAllowance = new LineEditDoubleDistance(groupAllowance);
    editXYAllowance->setObjectName(QStringLiteral("editXYAllowance"));
    editXYAllowance->setMaximumWidth(60);
    auto* xyUnit = new LabelDistanceUnit(groupAllowance);
    checkUseFinishingProfile = new CheckBox(groupAllowance);
    checkUseFinishingProfile->setText(tr("Add finishing path"));
    checkUseFinishingProfile->setObjectName(QStringLiteral("checkUseFinishingProfile"));
    auto* labelDirection = new Label(tr("Direction (when applicable)"), groupAllowance);
    allowance->addWidget(checkUseAllowance, 0, 0, 1, 3);
    allowance->addWidget(labelXY, 1, 0);
    allowance->addWidget(editXYAllowance, 1, 1);
    allowance->addWidget(xyUnit, 1, 2);
    allowance->addWidget(checkUseFinishingProfile, 2, 0, 1, 3);
    allowance->addWidget(labelDirection, 3, 0, 1, 3);
    radioGroupDirection = new QButtonGroup(this);
    // The three arrays run in parallel and must keep the same order, which is also the order in
    // which setupRadioGroup receives the buttons below.
    const char* names[] = {"radioDirectionMeander", "radioDirectionConventional", "radioDirectionClimb"};
    const QString texts[] = {tr("Shortest route"), tr("Conventional"), tr("Climb")};
    const char* pictures[] = {"meander", "conventional", "climb"};
    RadioButton* directions[3] = {};
    // Buttons fill rows 4 to 6, below the direction label in row 3. For i = 2 this puts Climb in
    // row 6 with milling_direction_climb.svg beside it.
    for (int i = 0; i < 3; ++i) {
        directions[i] = new RadioButton(texts[i], groupAllowance);
        directions[i]->setObjectName(QLatin1String(names[i]));
        auto* picture = pictureLabel(groupAllowance, "imageDirection",
                                     QStringLiteral(":/gfx/oper/milling_direction_%1.svg").arg(pictures[i]), 63, 20);
        allowance->addWidget(directions[i], 4 + i, 0, 1, 2);
        allowance->addWidget(picture, 4 + i, 2);
        directions[i]->addLabel(picture);
        checkUseFinishingProfile->addDependentControl(directions[i]);
    }
    EditOperationGui::setupRadioGroup(m_directionGroup, radioGroupDirection, directions[0], directions[1],
                                      directions[2]);
    editXYAllowance->addFollower(labelXY);
    editXYAllowance->addFollower(xyUnit);
    // The dependence has two levels: the allowance box governs the finishing path box, which in
    // turn governs the direction buttons and their label.
    checkUseAllowance->addDependentControl(editXYAllowance);
    checkUseAllowance->addDependentControl(checkUseFinishingProfile);
    checkUseFinishingProfile->addDependentWidget(labelDirection);
    top->addWidget(groupAllowance, 0, 1, 2, 1);

    groupOtherOptions = new QGroupBox(tr("Other options"), this);
    groupOtherOptions->setObjectName(QStringLiteral("groupOtherOptions"));
    auto* other = new QGridLayout(groupOtherOptions);
    checkUseRamping = new CheckBox(groupOtherOptions);
    checkUseRamping->setText(tr("Ramping angle"));
    checkUseRamping->setObjectName(QStringLiteral("checkUseRamping"));
    auto* imgRamping =
        pictureLabel(groupOtherOptions, "imgRamping", QStringLiteral(":/gfx/oper/roughing_ramping.svg"), 50, 35);
    editRampingAngle = new LineEditDouble(groupOtherOptions);
    editRampingAngle->setObjectName(QStringLiteral("editRampingAngle"));
    editRampingAngle->setMaximumWidth(60);
    auto* degrees = new QLabel(tr("degrees"), groupOtherOptions);
    other->addWidget(checkUseRamping, 0, 0);
    other->addWidget(imgRamping, 0, 1);
    other->addWidget(editRampingAngle, 0, 2);
    other->addWidget(degrees, 0, 3);
    editGui().setupRampingControls(checkUseRamping, editRampingAngle, degrees, imgRamping);
    top->addWidget(groupOtherOptions, 1, 0);
    auto* note = new QLabel(tr("These roughing options are not used for drilling"), this);
    note->setAlignment(Qt::AlignCenter);
    top->setRowStretch(2, 1);
    top->addWidget(note, 3, 0, 1, 2);
}

// buildForm must run first, since the widget pointers are null until then and bindFields hands
// them to the bindings.
void Dlg2DOperationRoughingPage::setupControls()
{
    buildForm();
    // Kept before anything is appended to the label. updateUseLayers rebuilds the caption from
    // this text, so repeated calls do not pile up explanations.
    m_savedUseText = labelUseLayers->text();
    editGui().setupRoughingLayerControls(checkUseLayers, labelLayerHeight, m_layerGroup, radioGroupLayerHeight,
                                         radioLayerHeightCutter, radioLayerHeightCustom, editLayerHeight, nullptr);
    checkUseLayers->setCheckLabel(labelUseLayers);
    bindFields();
}

// Ties each widget to a getter, a setter and the value used on reset. Method and height of the
// layers share one hook because neither can be loaded or stored without the other.
void Dlg2DOperationRoughingPage::bindFields()
{
    using kelvora::VectorOperation;
    m_fields
        .bind(checkUseLayers, &VectorOperation::useRoughingLayers, &VectorOperation::setUseRoughingLayers, false)
        // A height from the cutter's maximum is shown rounded down as it loads; a custom one as stored.
        .hook(
            {m_layerGroup, editLayerHeight}, {},
            [this](const VectorOperation& op) {
                m_layerGroup->setCheckedId(op.roughingLayerMethod());
                // Rounding up could show more than the cutter allows, and checkValues would then
                // object. With two decimals, a maximum of 2.346 shown as 2.35 fails the test 2.346
                // < 2.35, while 2.34 passes.
                if (op.roughingLayerMethod() == 0)
                    editLayerHeight->setRoundDown();
                editLayerHeight->setValue(op.roughingLayerHeight());
                editLayerHeight->setRoundDown();
            },
            [this](VectorOperation& op) {
                op.setRoughingLayerMethod(m_layerGroup->checkedId(), editLayerHeight->value());
            },
            [this]() {
                // Reset goes back to the cutter's maximum, which is 0 while no cutter is selected.
                m_layerGroup->setCheckedId(0);
                editLayerHeight->setValue(cutterMaximumLayerDepth());
            });
    operation_rows::bindRamping(m_fields, checkUseRamping, editRampingAngle, 5.0);
    // The allowance counts only while it is used.
    m_fields
        .pair(
            checkUseAllowance, editXYAllowance, &VectorOperation::useAllowance, &VectorOperation::xyAllowance,
            [](VectorOperation& op, bool use, double allowance) {
                op.setUseAllowance(use);
                // With the box cleared, an edited 0.5 is stored as 0.0 and the next load shows 0.
                // xyAllowance applies the same rule to the widgets, so a sibling page sees what a
                // store would write.
                op.setXYAllowance(use ? allowance : 0.0);
            },
            false, 0.0)
        .bind(checkUseFinishingProfile, &VectorOperation::useFinishingProfile, &VectorOperation::setUseFinishingProfile,
              false)
        .code(m_directionGroup, &VectorOperation::finishingProfileDirection,
              &VectorOperation::setFinishingProfileDirection, ProfilingDirection::Conventional);
}

void Dlg2DOperationRoughingPage::connectSignals()
{
    // Connected to the layer method alone; the other controls have no slot on this page.
    connect(m_layerGroup, &RadioGroup::buttonChecked, this, &Dlg2DOperationRoughingPage::onRadioChangeLayerMethod);
}

double Dlg2DOperationRoughingPage::xyAllowance() const
{
    return checkUseAllowance->isChecked() ? editXYAllowance->value() : 0.0;
}

// Does not look at the check box, so the number matters only while isUseLayersChecked is true.
double Dlg2DOperationRoughingPage::layerHeight() const
{
    return editLayerHeight->value();
}

bool Dlg2DOperationRoughingPage::isUseLayersChecked() const
{
    return checkUseLayers->isChecked();
}

// Gives 0 without a cutter, so that any positive layer height then counts as too large in
// checkValues.
double Dlg2DOperationRoughingPage::cutterMaximumLayerDepth() const
{
    const Cutter* c = selectedCutter();
    return c ? c->getMaximumLayerDepth() : 0.0;
}

// Only a height that follows the cutter (method 0) is replaced; a custom one stays. Going from a
// maximum of 3 to one of 2, the first shows 2, while a custom 2.5 is kept and checkValues reports
// it. The layer box is looked at again because the new cutter may or may not be a laser.
void Dlg2DOperationRoughingPage::onCutterChanged()
{
    if (m_layerGroup->checkedId() == 0)
        editLayerHeight->setValue(cutterMaximumLayerDepth());
    updateUseLayers();
}

// Choosing the cutter's maximum writes it into the field at once. Choosing Custom leaves the
// number shown as the starting point.
void Dlg2DOperationRoughingPage::onRadioChangeLayerMethod()
{
    onCutterChanged();
}

// Decides whether the user may change the layer box, and explains in its label why not. The laser
// test comes before the first-operation test, so a laser in the part's first operation leaves the
// box off, not on.
void Dlg2DOperationRoughingPage::updateUseLayers()
{
    // The first operation is recognised by pointer. A part that owns default operations has no
    // such rule, so the box stays free there.
    const bool first = !part()->ownsDefaultOperations() && part()->firstVectorOperation(false) == operation();
    // An earlier fixing is lifted first, as its reason may be gone, for instance after a laser was
    // swapped for a mill.
    checkUseLayers->setFixedChecked(false, false);
    checkUseLayers->setEnabled(true);
    if (isCutterLaser()) {
        checkUseLayers->setFixedUnchecked(false);
        labelUseLayers->setText(m_savedUseText + " (" + tr("cannot be used for a laser cutter") + ")");
    } else if (first) {
        checkUseLayers->setFixedChecked(true, false);
        labelUseLayers->setText(m_savedUseText + " ("
                                + tr("cannot be switched off for the first Vector Operation of a Part") + ")");
    } else {
        labelUseLayers->setText(m_savedUseText);
    }
}

// In defaults mode no selection is asked for and just the laser matters. Otherwise the groups
// follow the curve selections shown on the sibling pages. Drill holes are not looked at, so an
// operation that merely drills has all three groups disabled.
void Dlg2DOperationRoughingPage::updateControls()
{
    const bool laser = isCutterLaser();
    if (isDefaultsMode()) {
        groupOtherOptions->setEnabled(!laser);
    } else {
        // Profiling on the curve counts as none for the allowance but not for layers. With
        // on-curve profiling alone, the allowance group is disabled while layers and ramping stay
        // available.
        const bool profilingNone = isProfilingSelectionNone() || isProfilingOnCurve();
        groupAllowance->setEnabled(!(profilingNone && isPocketingSelectionNone() && isVCarveSelectionNone()));
        const bool anySelection =
            !isProfilingSelectionNone() || !isPocketingSelectionNone() || !isVCarveSelectionNone();
        groupLayers->setEnabled(anySelection && !laser);
        groupOtherOptions->setEnabled(anySelection && !laser);
    }
    // The layer box is enabled in there, yet Qt keeps it unusable while its group box is disabled.
    updateUseLayers();
}

// The base check runs first and a failure there skips the layer height check, so this method does
// not go on to a second complaint.
bool Dlg2DOperationRoughingPage::validate(bool showMessages, bool onTabChange)
{
    return DlgPropertyPage::validate(showMessages, false)
           && EditOperationGui::checkRoughingLayerHeight(
               this, checkUseLayers, editLayerHeight, m_layerGroup, showMessages, onTabChange,
               Txt::getRoughingNotPossibleError() + "\n\n" + Txt::getReadHelpHint());
}

// Depths are negative Z values, hence the sign change. A cutting length of 3 with a depth of -5
// gives 3 < 5 and is limited; a depth of -2 is not. Without a cutter the answer is false.
bool Dlg2DOperationRoughingPage::isNoseLimited() const
{
    const Cutter* c = selectedCutter();
    return c && c->isCuttingLengthWithinTip() && c->getCuttingLength() < -editedMachiningDepth();
}

// Finds at most one problem, in order of the tests: layer height, then profiling and pocketing,
// then drilling. Without layers there is nothing to test.
bool Dlg2DOperationRoughingPage::checkValues(bool /*showMessages*/, bool onTabChange)
{
    if (!checkUseLayers->isChecked())
        return true;
    const Cutter* c = selectedCutter();
    QString text;
    if (cutterMaximumLayerDepth() < editLayerHeight->value())
        text = Txt::getOperationErrorText(*operation(), 12);
    else if (isNoseLimited() && profilingAndPocketingCurveCount() > 0)
        text = Txt::getRoughingCutterNotSuitableError(c && c->isConical());
    else if (isNoseLimited() && drillholeCount() > 0)
        text = Txt::getDrillingCutterNotSuitableError();
    if (text.isEmpty())
        return true;
    // The text itself tells which case was found: a too large layer height is shown as a warning,
    // an unsuitable cutter as an error.
    if (text.startsWith(Txt::getOperationErrorText(*operation(), 12)))
        Messenger::warning(this, text, Txt::getOperationParameterErrorCaption());
    else
        Messenger::error(this, text, Txt::getOperationParameterErrorCaption());
    // After the message a tab change may go on, while any other check fails.
    return onTabChange;
}

// Gives warnings that do not hold up the dialog: each path returns true. Whether layers are used
// is read from the operation, so the page must have been stored before.
bool Dlg2DOperationRoughingPage::checkAfterStore()
{
    kelvora::KvProject* project = part()->project();
    const Cutter* c = selectedCutter();
    if (!project || !c)
        return true;
    const QString caption = Txt::getOperationParameterWarningCaption();
    const bool layers = operation()->useRoughingLayers();
    // Curves and drill holes are tested separately, each with its own key, so both warnings can
    // appear for one operation.
    if (!layers && c->isCuttingLengthWithinTip()) {
        if (profilingAndPocketingCurveCount() > 0)
            Messenger::warningOptionalForProject(this, *project, "VectorLayeringImpossibleCutter",
                                                 Txt::getCuttingLengthNoseWarning(), caption);
        if (drillholeCount() > 0)
            Messenger::warningOptionalForProject(this, *project, "VectorDrillingImpossibleCutter",
                                                 Txt::getCuttingLengthNoseWarning(), caption);
    }
    // Estimates how deep the cutter goes and compares it with the cutting length. With projection
    // the whole block height is assumed.
    if (layers && c->isTipLimitingLayerDepth() && profilingAndPocketingCurveCount() > 0) {
        const double height = part()->materialBlock().heightZ();
        double depth = height;
        if (!isProjectionOn()) {
            // The depth counts from the lowest curve. For a depth of -12 and curves down to -2 it
            // is 12 + 2 = 14, which in a block of 20 stays 14 and warns for a cutting length of
            // 10. Curves lying higher than the depth reaches would give a negative number, so 0 is
            // the floor.
            const double belowCurves =
                std::max(0.0, -editedMachiningDepth() - part()->vectorSettings().getBoundingBox().minZ);
            depth = std::min(height, belowCurves);
        }
        if (depth > c->getCuttingLength())
            Messenger::warningOptionalForProject(this, *project, "VectorLayeringUnsuitableCutter",
                                                 Txt::getRoughingCutterMayNotSuitWarning(), caption);
    }
    const double allowance = xyAllowance();
    // Both signs are tested, since an allowance may be negative: for a diameter of 6, both 7 and
    // -7 warn, but 6 does not.
    if (allowance > c->getFluteDiameter() || allowance < -c->getFluteDiameter())
        Messenger::warningOptionalForProject(this, *project, "VectorRoughingAllowance",
                                             tr("The XY allowance is larger than the diameter of the cutter. This will "
                                                "normally only be useful for a V-Carve cleanup operation."),
                                             caption);
    return true;
}
