/*
 * Builds and checks the dialog page for roughing layers, skin thickness, ramping and protection of
 * vertical surfaces. Most of its logic follows from the cutter: the cutter limits the layer
 * height, decides whether layers may be used at all and determines which warnings appear. Setup
 * creates and binds the controls, loading fills them, and signals are connected afterwards. Checks
 * come in two stages: validate and checkValues can refuse what is in the dialog, while
 * checkAfterStore only warns about a combination that has been accepted.
 */
#include "dialogs/operation/dlg_operation_roughing_page.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/operation_page_picture.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "foundation/math/angles.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultRampingAngle = 5.0; // degrees
// The area's floor counts as the block's floor within this distance (mm).
constexpr double kBlockBottomTol = 1e-4;

} // namespace

// Controls and bindings must exist before loadData(), and the signals are connected last so that
// loading does not trigger the slots, which reach into other pages.
DlgOperationRoughingPage::DlgOperationRoughingPage(DlgOperation* dialog) : DlgOperationPropertyPage(dialog)
{
    setWindowTitle(tr("Roughing"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_roughing"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgOperationRoughingPage::buildForm()
{
    auto* top = new QGridLayout(this);
    groupLayers = new QGroupBox(tr("Layers"), this);
    groupLayers->setObjectName(QStringLiteral("groupLayers"));
    auto* layers = new QGridLayout(groupLayers);
    checkUseLayers = new CheckBox(groupLayers);
    checkUseLayers->setObjectName(QStringLiteral("checkUseLayers"));
    labelUseLayers = new LabelForCheckControl(tr("Use"), groupLayers);
    labelUseLayers->setObjectName(QStringLiteral("labelUseLayers"));
    labelUseLayers->setWordWrap(true);
    auto* labelLayerHeight = new QLabel(tr("Layer height"), groupLayers);
    labelLayerHeight->setObjectName(QStringLiteral("labelLayerHeight"));
    radioLayerHeightCutter = new RadioButton(tr("Use maximum for this cutter"), groupLayers);
    radioLayerHeightCutter->setObjectName(QStringLiteral("radioLayerHeightCutter"));
    radioLayerHeightCustom = new RadioButton(tr("Custom"), groupLayers);
    radioLayerHeightCustom->setObjectName(QStringLiteral("radioLayerHeightCustom"));
    m_layerButtons = new QButtonGroup(this);
    m_layerButtons->setObjectName(QStringLiteral("radioGroupLayerHeight"));
    Label* image = pagePicture(QStringLiteral(":/gfx/oper/layer_height.svg"), groupLayers);
    editLayerHeight = new LineEditDoubleDistance(groupLayers);
    editLayerHeight->setObjectName(QStringLiteral("editLayerHeight"));
    auto* heightUnit = new LabelDistanceUnit(groupLayers);
    heightUnit->setObjectName(QStringLiteral("labelLayerHeightUnit"));
    checkRoughPerArea = new CheckBox(groupLayers);
    checkRoughPerArea->setObjectName(QStringLiteral("checkRoughPerArea"));
    labelRoughPerArea = new LabelForCheckControl(tr("Complete all layers per island"), groupLayers);
    labelRoughPerArea->setObjectName(QStringLiteral("labelRoughPerArea"));
    labelRoughPerArea->setWordWrap(true);
    layers->addWidget(checkUseLayers, 0, 0);
    layers->addWidget(labelUseLayers, 0, 1, 1, 3);
    layers->addWidget(labelLayerHeight, 1, 0, 1, 4);
    layers->addWidget(image, 2, 0, 3, 1);
    layers->addWidget(radioLayerHeightCutter, 2, 1, 1, 3);
    layers->addWidget(radioLayerHeightCustom, 3, 1, 1, 3);
    layers->addWidget(editLayerHeight, 4, 2);
    layers->addWidget(heightUnit, 4, 3);
    layers->addWidget(checkRoughPerArea, 5, 0);
    layers->addWidget(labelRoughPerArea, 5, 1, 1, 3);
    layers->setRowStretch(6, 1);
    top->addWidget(groupLayers, 0, 0);

    groupOther = new QGroupBox(tr("Other options"), this);
    groupOther->setObjectName(QStringLiteral("groupOther"));
    auto* other = new QGridLayout(groupOther);
    other->addWidget(new QLabel(tr("Skin thickness"), groupOther), 0, 0, 1, 3);
    auto* skinImage = new QLabel(groupOther);
    skinImage->setPixmap(QPixmap(QStringLiteral(":/gfx/oper/roughing_skin.svg")));
    editSkin = new LineEditDoubleDistance(groupOther);
    editSkin->setObjectName(QStringLiteral("editSkin"));
    other->addWidget(skinImage, 1, 0);
    other->addWidget(editSkin, 1, 1);
    other->addWidget(new LabelDistanceUnit(groupOther), 1, 2);
    checkUseRamping = new CheckBox(groupOther);
    checkUseRamping->setText(tr("Ramping angle"));
    checkUseRamping->setObjectName(QStringLiteral("checkUseRamping"));
    Label* rampImage = pagePicture(QStringLiteral(":/gfx/oper/roughing_ramping.svg"), groupOther);
    editRampingAngle = new LineEditDouble(groupOther);
    editRampingAngle->setObjectName(QStringLiteral("editRampingAngle"));
    auto* angleUnit = new QLabel(tr("degrees"), groupOther);
    angleUnit->setObjectName(QStringLiteral("labelRampingAngleUnit"));
    other->addWidget(checkUseRamping, 2, 0, 1, 3);
    other->addWidget(rampImage, 3, 0);
    other->addWidget(editRampingAngle, 3, 1);
    other->addWidget(angleUnit, 3, 2);
    checkProtectVertSurfaces = new CheckBox(groupOther);
    checkProtectVertSurfaces->setText(tr("Protect vertical surfaces"));
    checkProtectVertSurfaces->setObjectName(QStringLiteral("checkProtectVertSurfaces"));
    Label* protectImage = pagePicture(QStringLiteral(":/gfx/oper/roughing_protect.svg"), groupOther);
    checkProtectVertSurfaces->addLabel(protectImage);
    other->addWidget(protectImage, 4, 0);
    other->addWidget(checkProtectVertSurfaces, 4, 1, 1, 2);
    other->setRowStretch(5, 1);
    top->addWidget(groupOther, 0, 1);
    top->setRowStretch(1, 1);

    layerMethodGroup = new RadioGroup(this);
    // The helpers take the finished widgets, so these calls have to follow the creation of both
    // groups. They also come before bindFields(), which uses layerMethodGroup.
    editGui().setupRoughingLayerControls(checkUseLayers, nullptr, layerMethodGroup, m_layerButtons,
                                         radioLayerHeightCutter, radioLayerHeightCustom, editLayerHeight, nullptr);
    editLayerHeight->addFollower(heightUnit);
    checkUseLayers->addDependentWidget(labelLayerHeight);
    editGui().setupRampingControls(checkUseRamping, editRampingAngle, angleUnit, rampImage);

    // The chain is built from front to back, since each call places its second widget after its
    // first.
    setTabOrder(checkUseLayers, radioLayerHeightCutter);
    setTabOrder(radioLayerHeightCutter, radioLayerHeightCustom);
    setTabOrder(radioLayerHeightCustom, editLayerHeight);
    setTabOrder(editLayerHeight, checkRoughPerArea);
    setTabOrder(checkRoughPerArea, editSkin);
    setTabOrder(editSkin, checkUseRamping);
    setTabOrder(checkUseRamping, editRampingAngle);
    setTabOrder(editRampingAngle, checkProtectVertSurfaces);
}

void DlgOperationRoughingPage::setupControls()
{
    buildForm();
    checkUseLayers->setCheckLabel(labelUseLayers);
    checkRoughPerArea->setCheckLabel(labelRoughPerArea);
    // Completing all layers per island makes sense only with layers, so this box depends on the
    // one that switches them on.
    checkUseLayers->addDependentControl(checkRoughPerArea);
    // With the tilt option the box is held unticked, and the label gives the reason.
    if (part()->useTiltOption()) {
        checkRoughPerArea->setFixedUnchecked(true);
        labelRoughPerArea->setText(labelRoughPerArea->text() + "\n" + tr("(Not possible with Tilt Option)"));
    }
    // The plain caption is kept before updateUseLayersControl() can add a reason to it. That
    // method rebuilds the text from this copy, so reasons do not pile up.
    m_useLayersText = labelUseLayers->text();
    // A maximum rounded up would fail the check in checkValues(). With two decimals, for instance,
    // 2.349 shown as 2.35 would exceed the cutter's limit, whereas 2.34 passes.
    editLayerHeight->setRoundDown();
    bindFields();
}

// Layer method and height are bound as a pair because they are stored together. The default height
// is given as a function rather than a number, since it depends on the cutter and tilt angle in
// the dialog.
void DlgOperationRoughingPage::bindFields()
{
    using kelvora::Operation;
    m_fields
        .pair(layerMethodGroup, editLayerHeight, &Operation::roughingLayerMethod, &Operation::roughingLayerHeight,
              &Operation::setRoughingLayerMethod, 0, [this]() { return maximumLayerHeight(); })
        .bind(editSkin, &Operation::roughingSkin, &Operation::setRoughingSkin, 0.0)
        .bind(checkUseLayers, &Operation::useRoughingLayers, &Operation::setUseRoughingLayers, false)
        .bind(checkProtectVertSurfaces, &Operation::roughingProtectVerticalSurfaces,
              &Operation::setRoughingProtectVerticalSurfaces, false);
    operation_rows::bindRamping(m_fields, checkUseRamping, editRampingAngle, kDefaultRampingAngle);
    m_fields.bind(checkRoughPerArea, &Operation::completeRoughingPerIsland, &Operation::setCompleteRoughingPerIsland,
                  false);
}

// The dependent controls are refreshed explicitly after the load, so that their enabled state
// matches the method and layers setting just read.
void DlgOperationRoughingPage::loadData()
{
    m_fields.load(*operation3D());
    radioLayerHeightCustom->updateDependents();
    checkUseLayers->updateDependents();
}

void DlgOperationRoughingPage::connectSignals()
{
    connect(layerMethodGroup, &RadioGroup::buttonChecked, this, &DlgOperationRoughingPage::onRadioChangeLayerMethod);
    // The skin enters the precision and grid distances through currentSkinAllowance(), so an edit
    // here has to be passed on to the General and Borders pages.
    connect(editSkin, &LineEditDouble::valueEdited, this, &DlgOperationRoughingPage::onEditSkin);
}

void DlgOperationRoughingPage::setDefaults()
{
    m_fields.setDefaults();
    checkUseLayers->updateDependents();
}

bool DlgOperationRoughingPage::isUseLayersChecked() const
{
    return checkUseLayers->isChecked();
}

// Returns the number in the edit, whether or not layers are switched on; callers that care must
// ask isUseLayersChecked() as well.
double DlgOperationRoughingPage::currentLayerHeight() const
{
    return editLayerHeight->value();
}

double DlgOperationRoughingPage::currentSkin() const
{
    return editSkin->value();
}

bool DlgOperationRoughingPage::isProtectVerticalSurfacesChecked() const
{
    return checkProtectVertSurfaces->isChecked();
}

void DlgOperationRoughingPage::resetSkin()
{
    editSkin->setValue(0.0);
}

// The deepest layer the current cutter permits, or 0 without a cutter. In that case checkValues()
// refuses any positive layer height while layers are on.
double DlgOperationRoughingPage::maximumLayerHeight() const
{
    const kelvora::Cutter* cutter = currentCutter();
    if (!cutter)
        return 0.0;
    double depth = cutter->getMaximumLayerDepth();
    // Tilting a conical cutter costs depth in proportion to its tip radius. A depth of 10, a tip
    // radius of 2 and a tilt of 30 degrees give 10 - 2 * 0.5 = 9. At 0 degrees nothing is
    // subtracted.
    if (cutter->isConical() && part()->useTiltOption())
        depth -= cutter->getTipRadius() * std::sin(currentTiltAngle() * kelvora::DEG_TO_RAD);
    return depth;
}

// Method 0 ties the height to the cutter, so the edit is overwritten with the current maximum.
// With the custom method the user's number stays, even if it is now too large; checkValues()
// catches that.
void DlgOperationRoughingPage::updateLayerHeight()
{
    if (layerMethodGroup->checkedId() == 0)
        editLayerHeight->setValue(maximumLayerHeight());
    updateUseLayersControl();
}

// Decides whether layers can be chosen freely, are forced on or are forced off, and puts the
// reason in the label.
void DlgOperationRoughingPage::updateUseLayersControl()
{
    const kelvora::Operation* op = operation3D();
    // A part that holds default operations (the default project) may switch layers off.
    const bool ownsDefaults = part()->ownsDefaultOperations();
    const bool firstBitmap =
        !ownsDefaults && part()->firstOperationOfType(kelvora::OperationBase::kBitmap, false) == op;
    const bool firstGeometry =
        !ownsDefaults && part()->firstOperationOfType(kelvora::OperationBase::kGeometry, false) == op;
    // Any restriction from an earlier call is lifted first. Otherwise a box fixed for a hot wire
    // would stay fixed after a change to an ordinary cutter.
    checkUseLayers->setFixed(false, false, false);
    checkUseLayers->setEnabled(true);
    const kelvora::Cutter* cutter = currentCutter();
    QString reason;
    // The cutter is tested before the position in the part, so for a hot wire or horizontal cutter
    // layers are off even in the first operation, where they would otherwise be forced on.
    if (cutter && cutter->isHotWireOrHorizontal()) {
        checkUseLayers->setFixed(true, false, false);
        reason = tr("cannot be used for horizontal cutter and a hotwire cutter");
    } else if (firstBitmap) {
        checkUseLayers->setFixed(true, true, false);
        reason = tr("cannot be switched off for the first Bitmap Operation of a Part");
    } else if (firstGeometry) {
        checkUseLayers->setFixed(true, true, false);
        reason = tr("cannot be switched off for the first Geometry Operation of a Part");
    }
    labelUseLayers->setText(reason.isEmpty() ? m_useLayersText : m_useLayersText + " (" + reason + ")");
}

// A laser greys both groups, and the layers box is then left as it is. Ramping is ruled out for
// hot wire and horizontal cutters and with the tilt option too, although the rest of its group
// stays available.
void DlgOperationRoughingPage::updateControls()
{
    const kelvora::Cutter* cutter = currentCutter();
    const bool laser = cutter && cutter->isLaser();
    const bool hotWire = cutter && cutter->isHotWireOrHorizontal();
    groupLayers->setEnabled(!laser);
    if (!laser)
        updateUseLayersControl();
    groupOther->setEnabled(!laser);
    checkUseRamping->setEnabled(!laser && !hotWire && !part()->useTiltOption());
}

void DlgOperationRoughingPage::onRadioChangeLayerMethod()
{
    updateLayerHeight();
}

void DlgOperationRoughingPage::onEditSkin()
{
    updatePrecisionAndBorders();
}

// The base check runs first, and if it fails the layer height is not examined, so the user does
// not get a second message on top.
bool DlgOperationRoughingPage::validate(bool showMessage, bool leavingPage)
{
    return DlgOperationPropertyPage::validate(showMessage, leavingPage)
           && EditOperationGui::checkRoughingLayerHeight(
               this, checkUseLayers, editLayerHeight, layerMethodGroup, showMessage, leavingPage,
               tr("Roughing layers are not possible with the selected cutter.") + "\n\n"
                   + tr("Please read the Help for more information."));
}

// Applies only while layers are on; with the box unticked, neither the height nor the cutting
// length matters. A failed check returns leavingPage, so a bad value does not hold the user on
// this page but is still refused when the check is not about leaving it.
bool DlgOperationRoughingPage::checkValues(bool showMessage, bool leavingPage)
{
    if (!checkUseLayers->isChecked())
        return true;
    const kelvora::Cutter* cutter = currentCutter();
    // A height equal to the maximum passes, which the cutter-based method needs because it enters
    // exactly that value.
    if (maximumLayerHeight() < editLayerHeight->value()) {
        if (showMessage)
            Messenger::warning(this,
                               tr("The Roughing layer height should be equal to or smaller than the maximum layering "
                                  "height of the cutter and may not be zero.")
                                   + "\n" + tr("Please read the Help for more information."),
                               Txt::getOperationParameterErrorCaption());
        return leavingPage;
    }
    // The depth to cut is the area's height less the skin. An area 20 high with a skin of 1 needs
    // 19, which a cutting length of 15 cannot reach, while a length of 19 still passes.
    if (cutter && cutter->isCuttingLengthWithinTip()
        && currentArea().heightZ() - editSkin->value() > cutter->getCuttingLength()) {
        if (showMessage)
            Messenger::warning(this,
                               tr("The currently selected cutter is not suitable for roughing layers.") + "\n\n"
                                   + tr("The cutting length of this cutter is smaller than or equal to the nose "
                                        "height, so it should not go deeper than the cutting length."),
                               Txt::getOperationParameterErrorCaption());
        return leavingPage;
    }
    return true;
}

// The optional warning is tied to a project, so for a part without one nothing is shown.
void DlgOperationRoughingPage::warnAfterStore(const char* key, const QString& text)
{
    if (kelvora::KvProject* project = part()->project())
        Messenger::warningOptionalForProject(this, *project, key, text, Txt::getOperationParameterWarningCaption());
}

// Returns true in every case, since the values are already stored and these are only hints. Use of
// layers is read from the operation, but cutter, skin and area come from the dialog.
bool DlgOperationRoughingPage::checkAfterStore()
{
    const kelvora::Operation* op = operation3D();
    const kelvora::Cutter* cutter = currentCutter();
    if (!cutter)
        return true;
    if (!op->useRoughingLayers() && cutter->isCuttingLengthWithinTip()) {
        warnAfterStore("GeometryLayeringImpossibleCutter",
                       tr("The cutting length of this cutter is smaller than or equal to the nose height, so it "
                          "should not go deeper than the cutting length."));
    } else if (op->useRoughingLayers() && cutter->isTipLimitingLayerDepth()) {
        // Estimates how deep the cutter goes and compares that with its cutting length. Two
        // estimates are made, and the smaller one counts.
        const double skin = editSkin->value();
        const kelvora::OperationArea& area = currentArea();
        const double blockBottom = part()->materialBlock().bottomZ();
        const bool onBlockBottom = std::abs(area.bottomZ() - blockBottom) <= kBlockBottomTol;
        const double d1 = area.heightZ() - skin + cutter->getBallHeight();
        // Measured from the block's bottom instead of the area's. With top 0, bottom -30, skin
        // 0.5, ball height 3 and an ambient depth of 2, d1 is 32.5 and d2 is 31.5, so 31.5 is
        // used. A negative skin increases d1 but is clamped to 0 here.
        const double d2 = part()->ambientDepth(cutter, onBlockBottom) + area.topZ() - blockBottom - std::max(skin, 0.0);
        double depth = std::min(d1, d2);
        // A bitmap that is not projected on geometry goes no deeper than its own low level plus
        // the skin. A level of -10 with a skin of 0.5 gives t = -9.5, which limits a depth of 31.5
        // to 9.5. If t is 0 or more, the depth is at most 0 and no positive cutting length is
        // exceeded.
        if (isBitmapOperation() && !part()->bitmapSettings().projectOnGeometry()) {
            const double t = part()->bitmapSettings().zDepthLow() + skin;
            depth = t < 0.0 ? std::min(depth, -t) : std::min(depth, 0.0);
        }
        if (depth > cutter->getCuttingLength())
            warnAfterStore("GeometryLayeringUnsuitableCutter",
                           tr("The currently selected cutter may not be suitable for roughing layers.") + "\n"
                               + tr("For more information read the Help about the maximum layering height of a "
                                    "cutter (Operation parameters, tab Roughing)."));
    }
    return true;
}
