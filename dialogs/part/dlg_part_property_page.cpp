/*
 * Gives the part dialog's pages a common life cycle and lets them work with each other's unsaved
 * values. A page calls setUpPage from its constructor; from then on m_fields moves values between
 * its widgets and the part. The other helpers go through the dialog to whichever page owns a
 * value, so pages see what is currently entered and not what was last stored. When that page does
 * not exist, a query falls back to the part or to a neutral value, and a notification does
 * nothing. The fill functions at the end use these queries to put the dialog's current state into
 * another part.
 */
#include "dialogs/part/dlg_part_property_page.h"

#include "dialogs/part/dlg_bitmap_settings_xy_page.h"
#include "dialogs/part/dlg_bitmap_settings_z_page.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/part/dlg_part_ambient.h"
#include "dialogs/part/dlg_part_general.h"
#include "dialogs/part/dlg_part_segment.h"
#include "dialogs/part/dlg_part_simulation_page.h"
#include "dialogs/part/dlg_part_support.h"
#include "dialogs/part/dlg_part_transform.h"
#include "dialogs/part/dlg_part_translate.h"
#include "dialogs/part/dlg_vector_settings_transform_page.h"
#include "dialogs/data/dlg_translation_alignment.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using kelvora::Box3D;
using kelvora::MaterialBlock;
using kelvora::Matrix4x4;
using kelvora::OperationBase;
using kelvora::Part;

// The dialog is dereferenced here, so it must exist and already know its part. The page keeps both
// as plain pointers and deletes neither.
DlgPartPropertyPage::DlgPartPropertyPage(DlgPart* dialog)
    : DlgPropertyPage(dialog), m_dialog(dialog), m_part(dialog->part()), m_editGui(dialog->part())
{
}

// The order is fixed: setupControls creates the widgets, bindFields stores pointers to them,
// loadData fills them, and connectSignals comes last so that loading does not set off the page's
// slots.
void DlgPartPropertyPage::setUpPage(const QString& title, const QString& helpTopic)
{
    setWindowTitle(title);
    setHelpTopic(helpTopic);
    setupControls();
    bindFields();
    loadData();
    connectSignals();
}

void DlgPartPropertyPage::loadData()
{
    m_fields.load(*m_part);
}

// The plain version ignores whether the dialog is closing; a page that needs to know, as the
// general page does, overrides it.
void DlgPartPropertyPage::store(bool /*closing*/)
{
    m_fields.store(*m_part);
}

// Takes no part, unlike load and store: the defaults go into the bound controls and reach the part
// with the next store.
void DlgPartPropertyPage::setDefaults()
{
    m_fields.setDefaults();
}

namespace {

constexpr QSize kSmallestPageSize(520, 250);

} // namespace

// Uses the layout's preferred width but only its minimum height, so a tall page does not stretch
// the dialog. A preferred width of 480 and a minimum height of 300 give 520 x 300, as expandedTo
// takes the larger value for each side.
QSize DlgPartPropertyPage::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), QWidget::minimumSizeHint().height()).expandedTo(kSmallestPageSize);
}

QSize DlgPartPropertyPage::minimumSizeHint() const
{
    // The QWidget:: prefix is needed; an unqualified call would come back to this override and
    // never end.
    return QWidget::minimumSizeHint().expandedTo(kSmallestPageSize);
}

// Can be null, which is why the queries below test it before use. A true answer from one of the
// three data checks also proves that a project exists.
kelvora::KvProject* DlgPartPropertyPage::project() const
{
    return m_part->project();
}

bool DlgPartPropertyPage::hasGeometryData() const
{
    return project() && project()->isGeometryDataPresent();
}
bool DlgPartPropertyPage::hasVectorData() const
{
    return project() && project()->isVectorDataPresent();
}
bool DlgPartPropertyPage::hasBitmapData() const
{
    return project() && project()->isBitmapDataPresent();
}

// The name as typed, which may not yet have passed checkValues.
std::string DlgPartPropertyPage::editedPartName() const
{
    return m_dialog->generalPage() ? m_dialog->generalPage()->editedName() : m_part->name();
}

bool DlgPartPropertyPage::isRotationAxisChecked() const
{
    DlgPartGeneral* general = m_dialog->generalPage();
    return general ? general->rotationAxisCheck()->isChecked() : m_part->useRotationAxis();
}

bool DlgPartPropertyPage::isTiltOptionChecked() const
{
    DlgPartGeneral* general = m_dialog->generalPage();
    return general ? general->tiltOptionCheck()->isChecked() : m_part->useTiltOption();
}

// The list already lacks operations the user has removed and has the order the user chose, while
// the part still shows the state before store. Code that must match what is on screen should use
// this and not allOperations.
std::vector<OperationBase*> DlgPartPropertyPage::listedOperations() const
{
    DlgPartGeneral* general = m_dialog->generalPage();
    return general ? general->operationsInList() : m_part->allOperations();
}

// Filters by type and then casts, so the result holds no null pointers and keeps the list order.
std::vector<kelvora::BitmapOperation*> DlgPartPropertyPage::listedBitmapOperations() const
{
    std::vector<kelvora::BitmapOperation*> out;
    for (OperationBase* operation : listedOperations())
        if (operation->type() == OperationBase::kBitmap)
            if (auto* bitmap = dynamic_cast<kelvora::BitmapOperation*>(operation))
                out.push_back(bitmap);
    return out;
}

bool DlgPartPropertyPage::hasListedVectorOperations() const
{
    for (OperationBase* operation : listedOperations())
        if (operation->type() == OperationBase::kVector)
            return true;
    return false;
}

// A ticked rotation axis gives false whatever the operations are. An empty list without it gives
// true, since no operation contradicts.
bool DlgPartPropertyPage::hasOnlyVectorOperations() const
{
    if (isRotationAxisChecked())
        return false;
    for (OperationBase* operation : listedOperations())
        if (operation->type() != OperationBase::kVector)
            return false;
    return true;
}

void DlgPartPropertyPage::notifyOperationsToBitmapXY(OperationBase* removed) const
{
    if (DlgBitmapSettingsXYPage* page = m_dialog->bitmapXYPage())
        page->onOperationsChanged(removed);
}

// Points into the segment page's own block, so later edits there show through it. Null means that
// the page does not exist; callers choose their own fallback.
const MaterialBlock* DlgPartPropertyPage::editedMaterialBlock() const
{
    DlgPartSegment* segment = m_dialog->segmentPage();
    return segment ? &segment->materialBlock() : nullptr;
}

bool DlgPartPropertyPage::isCustomMaterialBlock() const
{
    return m_dialog->segmentPage() && m_dialog->segmentPage()->isCustomMethod();
}

bool DlgPartPropertyPage::isRotaryRectangularBlock() const
{
    return m_dialog->segmentPage() && m_dialog->segmentPage()->isRotaryRectangularBlock();
}

void DlgPartPropertyPage::refreshMaterialBlock() const
{
    if (DlgPartSegment* segment = m_dialog->segmentPage())
        segment->applyMethod(false);
}

void DlgPartPropertyPage::notifyRotationAxisToSegment() const
{
    if (DlgPartSegment* segment = m_dialog->segmentPage())
        segment->onRotationAxisChanged();
}

void DlgPartPropertyPage::notifyTransformToSegment(const Matrix4x4& oldInverse, const Matrix4x4& newForward,
                                                   const Matrix4x4& newInverse) const
{
    if (DlgPartSegment* segment = m_dialog->segmentPage())
        segment->onTransformChanged(oldInverse, newForward, newInverse);
}

// Returns 0 for no objection, which is also the answer without a segment page. Other codes go to
// showRotationBlockMessage.
int DlgPartPropertyPage::checkRotationAgainstBlock(const double newDeg[3], const double oldDeg[3], bool otherChange,
                                                   bool withAreas) const
{
    DlgPartSegment* segment = m_dialog->segmentPage();
    return segment ? segment->checkRotation(newDeg, oldDeg, otherChange, withAreas) : 0;
}

void DlgPartPropertyPage::showRotationBlockMessage(int code) const
{
    if (DlgPartSegment* segment = m_dialog->segmentPage())
        segment->showRotationMessage(code);
}

// Needs the segment page as the message's parent and the project to file the warning under. An
// empty text means there is nothing to warn about.
void DlgPartPropertyPage::warnNoAutoBlockRotation(bool withAreas) const
{
    DlgPartSegment* segment = m_dialog->segmentPage();
    if (!segment || !project())
        return;
    const QString text = Txt::getMultipleCadTypesTransformNote(
        isCustomMaterialBlock(), withAreas && m_part->anyGeometryOperationHasCustomArea());
    if (!text.isEmpty())
        Messenger::warningOptionalForProject(segment, *project(), "NoAutoCustomBlockAreaRotation", text,
                                             Txt::getPartParameterWarningCaption());
}

// On false the output is left untouched, so the caller must test the result before using it.
bool DlgPartPropertyPage::editedTransformation(EditedTransformation& out) const
{
    DlgPartTransform* transform = m_dialog->transformPage();
    if (!transform)
        return false;
    transform->currentValues(out);
    return true;
}

bool DlgPartPropertyPage::isInverseMillingChecked() const
{
    return m_dialog->transformPage() && m_dialog->transformPage()->isInverseMillingChecked();
}

void DlgPartPropertyPage::uncheckInverseMilling() const
{
    if (DlgPartTransform* transform = m_dialog->transformPage())
        transform->uncheckInverseMilling();
}

Box3D DlgPartPropertyPage::editedGeometryBox() const
{
    DlgPartTransform* transform = m_dialog->transformPage();
    return transform ? transform->transformedGeometryBox() : Box3D::emptyBox();
}

// -DBL_MAX stands for no radius. It drops out of a maximum by itself: the larger of -DBL_MAX and
// 12.5 is 12.5, so callers need no special case.
double DlgPartPropertyPage::editedGeometryRadius() const
{
    DlgPartTransform* transform = m_dialog->transformPage();
    return transform ? transform->transformedGeometryRadius() : -DBL_MAX;
}

// Prefers the placement being edited, then the stored settings, and gives an empty box when the
// project has no vector data.
Box3D DlgPartPropertyPage::editedVectorBox() const
{
    if (DlgVectorSettingsTransformPage* page = m_dialog->vectorTransformPage())
        return page->placedVectorBox();
    return hasVectorData() ? m_part->vectorSettings().getBoundingBox() : Box3D::emptyBox();
}

Box3D DlgPartPropertyPage::editedVectorOperationsBox() const
{
    if (DlgVectorSettingsTransformPage* page = m_dialog->vectorTransformPage())
        return page->vectorOperationsBox();
    return hasVectorData() ? m_part->vectorOperationsBox() : Box3D::emptyBox();
}

// panX and panY are both input and output. They start the dialog off and are overwritten only when
// the function returns true.
bool DlgPartPropertyPage::alignPanning(int mode, const kelvora::Rect2D& data, const Box3D& otherData, double& panX,
                                       double& panY)
{
    const MaterialBlock* block = editedMaterialBlock();
    kelvora::DlgTranslationAlignment::Setup setup;
    setup.mode = mode;
    setup.part = m_part;
    setup.translation = {panX, panY};
    setup.data = data;
    // The block is passed on only if it is a custom one; otherwise customBlock keeps its initial
    // state.
    if (block && isCustomMaterialBlock())
        setup.customBlock = block->box();
    setup.geometry = editedGeometryBox();
    setup.otherData = otherData;
    kelvora::DlgTranslationAlignment dialog(setup, this);
    // Accepting without having changed anything counts as no change, just like cancelling.
    if (dialog.exec() != QDialog::Accepted || !dialog.hasBeenModified())
        return false;
    const kelvora::Point2D chosen = dialog.translation();
    constexpr double kPanTol = 1e-6;
    // Both axes must be within the tolerance to count as unchanged. Going from 10 to 10.0000005 is
    // ignored, while 10.00001 on one axis is enough to take over both values.
    if (std::abs(chosen.x - panX) <= kPanTol && std::abs(chosen.y - panY) <= kPanTol)
        return false;
    panX = chosen.x;
    panY = chosen.y;
    return true;
}

// Without the vector page the radius comes from the stored width and, if the project uses the
// data's Z values, is raised to the highest Z: 20 from the width and a top of 25 give 25.
double DlgPartPropertyPage::editedVectorRadius() const
{
    if (DlgVectorSettingsTransformPage* page = m_dialog->vectorTransformPage())
        return page->wrapRadius();
    if (!hasVectorData())
        return -DBL_MAX;
    const kelvora::VectorSettings& vector = m_part->vectorSettings();
    double radius = vector.radiusFromWidth();
    // No null test is needed, as hasVectorData has already established that there is a project.
    if (project()->useVectorDataZValues())
        radius = std::max(radius, vector.getBoundingBox().maxZ);
    return radius;
}

// Unlike the vector queries this one does not fall back to the stored settings: without the page
// the box is empty, and the radius below is -DBL_MAX.
Box3D DlgPartPropertyPage::editedBitmapBox() const
{
    DlgBitmapSettingsXYPage* page = m_dialog->bitmapXYPage();
    return page ? page->editedBitmapBox() : Box3D::emptyBox();
}

double DlgPartPropertyPage::editedBitmapRadius() const
{
    DlgBitmapSettingsXYPage* page = m_dialog->bitmapXYPage();
    return page ? page->editedBitmapRadius() : -DBL_MAX;
}

// low and high keep the caller's values when the result is false.
bool DlgPartPropertyPage::editedBitmapZRange(double& low, double& high) const
{
    DlgBitmapSettingsZPage* page = m_dialog->bitmapZPage();
    if (!page)
        return false;
    page->editedZRange(low, high);
    return true;
}

bool DlgPartPropertyPage::isBitmapProjectionChecked() const
{
    return m_dialog->bitmapZPage() && m_dialog->bitmapZPage()->isProjectionOn();
}

// Without the page this gives 0.0 and not -DBL_MAX, so it cannot be told apart from tabs that have
// no radius.
double DlgPartPropertyPage::editedSupportRadius(const Matrix4x4* matrix) const
{
    DlgPartSupport* support = m_dialog->supportPage();
    return support ? support->tabsRadius(matrix) : 0.0;
}

void DlgPartPropertyPage::notifyRotationAxisToSupport() const
{
    if (DlgPartSupport* support = m_dialog->supportPage())
        support->onRotationAxisChanged();
}

int DlgPartPropertyPage::notifyTransformToSupport(const Matrix4x4& oldInverse, const Matrix4x4& newForward,
                                                  const Matrix4x4& newInverse) const
{
    DlgPartSupport* support = m_dialog->supportPage();
    return support ? support->onTransformChanged(oldInverse, newForward, newInverse) : 0;
}

// 0 is returned when there is no ambient page, too. Use the result of editedAmbientLevel to tell
// whether the method was really read.
int DlgPartPropertyPage::ambientMethod() const
{
    DlgPartAmbient* ambient = m_dialog->ambientPage();
    return ambient ? ambient->checkedMethod() : 0;
}

bool DlgPartPropertyPage::editedAmbientLevel(double& level) const
{
    DlgPartAmbient* ambient = m_dialog->ambientPage();
    if (!ambient)
        return false;
    level = ambient->levelValue();
    return true;
}

void DlgPartPropertyPage::notifyInverseMillingToAmbient() const
{
    if (DlgPartAmbient* ambient = m_dialog->ambientPage())
        ambient->onInverseMillingChanged();
}

// Without the translate page the block's lowest X and Y and its top are moved to zero, whatever
// methods the part has. A block from X 5, Y -10 with its top at Z 3 gives -5, 10 and -3.
void DlgPartPropertyPage::editedTranslation(double& x, double& y, double& z) const
{
    if (DlgPartTranslate* translate = m_dialog->translatePage()) {
        translate->editedTranslation(x, y, z);
        return;
    }
    const MaterialBlock* block = editedMaterialBlock();
    const MaterialBlock& b = block ? *block : m_part->materialBlock();
    x = -b.minX();
    y = -b.minY();
    z = -b.maxZ();
}

void DlgPartPropertyPage::editedTranslationMethods(int& x, int& y, int& z) const
{
    if (DlgPartTranslate* translate = m_dialog->translatePage()) {
        x = translate->translationMethodX();
        // X is taken from translationMethodX instead, so the first value that checkedMethods
        // delivers is thrown away.
        int ignored = 0;
        translate->checkedMethods(ignored, y, z);
        return;
    }
    x = m_part->translationMethodX();
    y = m_part->translationMethodY();
    z = m_part->translationMethodZ();
}

// Methods 0 and 4 do not count as a translation here, and one such axis is enough for false: X 1
// with Y 2 gives true, X 1 with Y 4 gives false.
bool DlgPartPropertyPage::translatesXAndY() const
{
    int x = 0, y = 0, z = 0;
    editedTranslationMethods(x, y, z);
    return x != 0 && x != 4 && y != 0 && y != 4;
}

void DlgPartPropertyPage::notifyRotationAxisToTranslate() const
{
    if (DlgPartTranslate* translate = m_dialog->translatePage())
        translate->onRotationAxisChanged();
}

void DlgPartPropertyPage::notifyTiltOptionToTranslate() const
{
    if (DlgPartTranslate* translate = m_dialog->translatePage())
        translate->onTiltOptionChanged();
}

void DlgPartPropertyPage::notifyMaterialBlockToTranslate() const
{
    if (DlgPartTranslate* translate = m_dialog->translatePage())
        translate->updateTranslations();
}

// Serves two kinds of change: the general page calls it when the rotation axis is switched and
// also when operations are added or removed.
void DlgPartPropertyPage::notifyRotationAxisToSimulation() const
{
    if (DlgPartSimulationPage* simulation = m_dialog->simulationPage())
        simulation->onRotationAxisOrOperationsChanged();
}

// Custom areas matter only if the caller asks for them; otherwise the part is not consulted. The
// area test reads the part, whereas the block test reads the segment page.
bool DlgPartPropertyPage::customBlockOrArea(bool withAreas) const
{
    return isCustomMaterialBlock() || (withAreas && m_part->anyGeometryOperationHasCustomArea());
}

// Decides whether a new rotation may stand. With several kinds of data and a custom block or area
// the user is warned and the change accepted, because carryAcceptedPlacement will not move the
// block along. In other cases the segment page judges it, and a nonzero code refuses the change
// even if no message is shown.
bool DlgPartPropertyPage::acceptPlacementChange(bool showMessages, bool active, bool withAreas, const double newDeg[3],
                                                const double oldDeg[3], bool otherChange) const
{
    if (isMultiDataKindCustomBlock(active, withAreas)) {
        warnNoAutoBlockRotation(withAreas);
        return true;
    }
    const int code = checkRotationAgainstBlock(newDeg, oldDeg, otherChange, withAreas);
    if (code != 0 && showMessages)
        showRotationBlockMessage(code);
    return code == 0;
}

// accepted and acceptedInverse hold the last placement the other pages know of and are updated
// here for the caller. An unchanged placement returns early, so the block and the tabs are not
// moved twice for one change.
void DlgPartPropertyPage::carryAcceptedPlacement(Matrix4x4& accepted, Matrix4x4& acceptedInverse,
                                                 const Matrix4x4& forward, const Matrix4x4& inverse, bool active,
                                                 bool withAreas) const
{
    if (forward == accepted)
        return;
    // Saved before it is overwritten: the receiving pages need the old inverse to undo the
    // previous placement and the new matrices to apply the present one.
    const Matrix4x4 oldInverse = acceptedInverse;
    accepted = forward;
    acceptedInverse = inverse;
    // The new placement is recorded even when the block does not follow, so the next change is
    // measured from here and not from an older state.
    if (!isSingleDataKindCustomBlock(active, withAreas))
        return;
    notifyTransformToSegment(oldInverse, accepted, acceptedInverse);
    notifyTransformToSupport(oldInverse, accepted, acceptedInverse);
}

// The counterpart of isMultiDataKindCustomBlock. At most one of the two is true for the same
// arguments, and both are false without data, without a custom block or area, and in defaults
// mode.
bool DlgPartPropertyPage::isSingleDataKindCustomBlock(bool active, bool withAreas) const
{
    return active && project() && project()->numberOfDataTypesPresent() == 1 && customBlockOrArea(withAreas)
           && !isDefaultsMode();
}

bool DlgPartPropertyPage::isMultiDataKindCustomBlock(bool active, bool withAreas) const
{
    return active && project() && project()->numberOfDataTypesPresent() > 1 && customBlockOrArea(withAreas)
           && !isDefaultsMode();
}

// The settings are copied first; name and rotation axis then replace the stored values with those
// shown in the dialog.
void DlgPartPropertyPage::fillPartGeneral(Part* target) const
{
    target->copySettings(*m_part);
    target->setName(editedPartName());
    target->setUseRotationAxis(isRotationAxisChecked(), true);
}

// Overwrites only what existing pages can supply and only for the kinds of data present, so the
// target should already hold sensible settings, for example from fillPartGeneral. The dialog's own
// part is not changed unless it is passed as the target.
void DlgPartPropertyPage::fillPartFromPages(Part* target) const
{
    target->setUseRotationAxis(isRotationAxisChecked(), true);
    if (hasGeometryData()) {
        EditedTransformation t;
        if (editedTransformation(t)) {
            kelvora::PartGeometrySettings& g = target->geometrySettings();
            g.setScale(t.scale[0], t.scale[1], t.scale[2]);
            g.setMirror(t.mirror[0], t.mirror[1], t.mirror[2]);
            g.setRotation(t.rotationDeg[0], t.rotationDeg[1], t.rotationDeg[2]);
            g.setInverseMilling(t.inverseMilling);
            g.setCenteringGeometry(t.centring);
        }
        double level = 0.0;
        // The method is read only after the level query has confirmed that the ambient page
        // exists.
        if (editedAmbientLevel(level))
            target->setAmbientLevel(ambientMethod(), level);
    }
    if (hasBitmapData()) {
        if (DlgBitmapSettingsXYPage* xy = m_dialog->bitmapXYPage()) {
            double sx = 0, sy = 0, px = 0, py = 0;
            xy->editedSizeAndPanning(sx, sy, px, py);
            target->bitmapSettings().setPanning(px, py);
            target->bitmapSettings().setSizeCustom(sx, sy, false);
        }
        if (DlgBitmapSettingsZPage* z = m_dialog->bitmapZPage()) {
            double black = 0, white = 0;
            z->editedZDepths(black, white);
            // Mind the order: editedZDepths delivers black before white, while setZDepths is given
            // white first.
            target->bitmapSettings().setZDepths(white, black);
        }
    }
    if (hasVectorData()) {
        if (DlgVectorSettingsTransformPage* page = m_dialog->vectorTransformPage()) {
            const DlgVectorSettingsTransformPage::ShownValues v = page->shownValues();
            kelvora::VectorSettings& settings = target->vectorSettings();
            settings.setScale(v.scale[0], v.scale[1], v.scale[2]);
            // A Z mirror is passed on only if the project uses the Z values of the vector data;
            // otherwise it is stored as off, even if the page shows it ticked.
            settings.setMirror(v.mirror[0], v.mirror[1], v.mirror[2] && project()->useVectorDataZValues());
            settings.setRotationZ(v.rotationDeg);
            settings.setPan(v.panX, v.panY);
        }
    }
    // Done for every project, whatever data it has. Both queries have a fallback, so the values
    // are defined without a translate page as well.
    double x = 0, y = 0, z = 0;
    int mx = 0, my = 0, mz = 0;
    editedTranslation(x, y, z);
    editedTranslationMethods(mx, my, mz);
    target->setTranslation(mx, my, mz, x, y, z, 0.0);
    // Comes last, after all settings are in place, so that the boundings are worked out from the
    // new scale, rotation and translation and not from a mixture of old and new.
    target->invalidateBoundings();
    target->updateBoundings(true);
}
