/*
 * Keeps the material steps of the 3D wizards in line with the parts of the project. In all three
 * controllers loadValues first consumes the reset flag left by the geometry step, puts defaults
 * back where needed and then fills the page from part 0. Choices of block, supports and zero point
 * are written to the part as soon as they are applied, while milling depths live in the wizard's
 * field store between visits. The two-sided storeValues places the block of every part, and the
 * multi-sided one moves the operation areas of every part.
 */
#include "wizard/geo_material_page_controllers.h"

#include "wizard/dlg_twosided_wizard.h"
#include "wizard/wizard.h"
#include "wizard/wizard_3d_multi_sided_material_page.h"
#include "wizard/wizard_3d_two_sided_material_page.h"
#include "wizard/wizard_3d_single_sided_material_page.h"

#include "model/project/kv_project.h"
#include "model/part/geometry_tab_settings.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct TwoSidedText {
    Q_DECLARE_TR_FUNCTIONS(GeoTwoSidedMaterialPageController)
};

// A part with all settings of the given one that never enters the project's part list, so that
// working on it leaves the project's parts, its active part and its modified flag alone.
std::unique_ptr<Part> temporaryCopy(const Part& part)
{
    // lastOperation() is asked for only when the part has operations; otherwise the copy is made
    // without a cutter.
    Cutter* cutter = part.numberOfOperations() > 0 ? part.lastOperation()->cutter() : nullptr;
    auto copy = std::make_unique<Part>(part.project(), cutter, false);
    copy->copySettings(part);
    // The copied settings differ from those the part was built with, so its bounds have to be
    // computed afresh.
    copy->invalidateBoundings();
    return copy;
}

} // namespace

GeoSingleSidedMaterialPageController::GeoSingleSidedMaterialPageController(Wizard* wizard, KvProject* project,
                                                                           Wizard3DSingleSidedMaterialPage* page)
    : PageControllerBase(wizard, project, page), m_materialPage(page)
{
}

Part* GeoSingleSidedMaterialPageController::part() const
{
    return m_project->part(0);
}

void GeoSingleSidedMaterialPageController::loadValues()
{
    Part* p = part();
    if (!p)
        return;
    WizardFieldStore& store = m_wizard->fieldStore();
    // A new placement of the geometry starts the step again from its defaults.
    if (store.value(wizard_field::reset)) {
        // Consumed here, so that coming back to this step later keeps the user's choices instead
        // of restoring the defaults again.
        store.remove(wizard_field::reset);
        p->setMaterialBlockMethod(MaterialBlock::WholeGeometry);
        p->setGeometryTabMethod(0);
    }
    // Defaults for a part the wizard has just made. With an existing project the part's own block
    // and zero point are kept and shown below.
    if (m_firstLoad && !m_wizard->isUsingExisting()) {
        m_firstLoad = false;
        p->setMaterialBlockMethod(MaterialBlock::WholeGeometry);
        applyZeroPoint(0, 1);
    }
    m_materialPage->setDimensionsChoice(p->materialBlock().method());
    m_materialPage->setSupportsChoice(p->geometryTabMethod());
    m_materialPage->setZeroPointXY(zeroPointXYCode(p));
    m_materialPage->setZeroPointZ(p->translationMethodZ());
}

void GeoSingleSidedMaterialPageController::storeValues()
{
    // Block, supports and zero point were already written by the apply methods, which leaves the
    // border method of the finishing operation to set here.
    if (m_wizard->isBasic3D())
        if (Operation* finishing = m_wizard->finishingOperation(0))
            finishing->setBorderMethod(1);
    m_wizard->refreshViewsAndTree();
}

MaterialBlock GeoSingleSidedMaterialPageController::applyBlockMethod(int method, const MaterialBlock* block)
{
    Part* p = part();
    if (!p)
        return MaterialBlock();
    // The block counts only together with CustomBoundaries. A method outside the known range, such
    // as -1, leaves the block as it is, but the bounds are still recomputed and the current block
    // returned.
    if (method == MaterialBlock::CustomBoundaries && block)
        p->setMaterialBlock(*block);
    else if (method >= MaterialBlock::WholeGeometry && method <= MaterialBlock::CustomSizes)
        p->setMaterialBlockMethod(method);
    p->invalidateBoundings();
    p->updateBoundings(true);
    return p->materialBlock();
}

void GeoSingleSidedMaterialPageController::applySupports(int method)
{
    Part* p = part();
    // A negative method means no choice and leaves the tabs alone.
    if (!p || method < 0)
        return;
    if (method == 1 && p->geometryTabMethod() == 1)
        p->updateRegularTabs();
    else
        p->setGeometryTabMethod(method);
}

void GeoSingleSidedMaterialPageController::applyZeroPoint(int code, int zMethod)
{
    if (Part* p = part())
        setZeroPoint(p, code, zMethod);
    m_wizard->refreshViews();
}

bool GeoSingleSidedMaterialPageController::validate()
{
    return m_wizard->checkProject();
}

int GeoSingleSidedMaterialPageController::blockMethod() const
{
    const Part* p = part();
    // -1 stands for no part, as 0 is already the whole-geometry method.
    return p ? p->materialBlock().method() : -1;
}

} // namespace kelvora

namespace kelvora {

// ---- two-sided ----

GeoTwoSidedMaterialPageController::GeoTwoSidedMaterialPageController(Wizard* wizard, KvProject* project,
                                                                     Wizard3DTwoSidedMaterialPage* page)
    : PageControllerBase(wizard, project, page), m_materialPage(page)
{
}

double GeoTwoSidedMaterialPageController::defaultMillingDepth() const
{
    const Part* first = m_project->part(0);
    return first ? first->materialBlock().sizeZ() * 0.5 : 0.0;
}

double GeoTwoSidedMaterialPageController::storedOrDefaultDepth() const
{
    const WizardFieldStore& store = m_wizard->fieldStore();
    // A block 30 high gives 15 until a depth has been stored; from then on the stored depth wins,
    // even if the block changes.
    return store.valueOr(wizard_field::millingDepth, defaultMillingDepth());
}

void GeoTwoSidedMaterialPageController::loadValues()
{
    Part* first = m_project->part(0);
    if (!first)
        return;
    for (OperationBase* operation : first->allOperations())
        if (auto* geometry = dynamic_cast<Operation*>(operation))
            geometry->setBorderMethod(1);
    WizardFieldStore& store = m_wizard->fieldStore();
    const bool reset = store.value(wizard_field::reset);
    if (reset) {
        store.remove(wizard_field::reset);
        // Without the stored depth, storedOrDefaultDepth falls back to half the height of the
        // present block.
        store.remove(wizard_field::millingDepth);
    }
    double depth = storedOrDefaultDepth();
    // A depth kept from a taller block can exceed the present one: 20 stored with a block of 12
    // becomes 6.
    if (depth > first->materialBlock().sizeZ())
        depth = defaultMillingDepth();
    // Must be stored before updateBlockPreview runs, because the preview takes its depth from the
    // store and not from the page.
    store.set(wizard_field::millingDepth, depth);
    if ((m_firstLoad && !m_wizard->isUsingExisting()) || reset) {
        m_firstLoad = false;
        first->setGeometryTabMethod(1);
        // Z method 2 survives the return to defaults; any other value becomes 1.
        setZeroPoint(first, 0, first->translationMethodZ() == 2 ? 2 : 1);
    }
    updateBlockPreview();
    m_materialPage->setModelSize(first->geometrySettings().geometryBox());
    m_materialPage->setDepth(store.value(wizard_field::millingDepth));
}

void GeoTwoSidedMaterialPageController::updateBlockPreview()
{
    Part* first = m_project->part(0);
    if (!first)
        return;
    // The height is the block's own, so a preview refits the block around the geometry without
    // changing how thick it is. Only part 0 is touched; the other parts follow in storeValues.
    DlgTwosidedWizard::placeBlockAroundGeometry(first, first->materialBlock().sizeZ(), storedOrDefaultDepth());
    first->updateBoundings(true);
    m_materialPage->setBlockValues(first->geometrySettings().geometryBox(), DlgTwosidedWizard::cutterSpace(first, true),
                                   DlgTwosidedWizard::cutterSpace(first, false), first->materialBlock());
}

void GeoTwoSidedMaterialPageController::storeValues()
{
    const double height = m_materialPage->blockHeight();
    const double depth = m_materialPage->depth();
    // Every part gets the same height and depth, so that the sides describe one and the same
    // block.
    for (Part* part : m_project->parts())
        DlgTwosidedWizard::placeBlockAroundGeometry(part, height, depth);
    // Kept for the next loadValues, which would otherwise show half the block height again.
    m_wizard->fieldStore().set(wizard_field::millingDepth, depth);
}

bool GeoTwoSidedMaterialPageController::validate()
{
    const Part* first = m_project->part(0);
    if (!first)
        return false;
    const MaterialBlock& block = first->materialBlock();
    // The tolerance lets rounded edits pass: a depth of 10.00005 in a block of 10 is accepted,
    // 10.001 is refused.
    if (m_materialPage->depth() > block.sizeZ() + 1e-4) {
        Wizard::showError(TwoSidedText::tr("The milling depth cannot exceed the block height."));
        return false;
    }
    const Box3D geometry = first->geometrySettings().geometryBox();
    if (geometry.sizeX() > block.sizeX() + 1e-4 || geometry.sizeY() > block.sizeY() + 1e-4
        || geometry.sizeZ() > block.sizeZ() + 1e-4) {
        Wizard::showError(
            TwoSidedText::tr("The size of the material block may not be smaller than the size of the model."));
        return false;
    }
    return m_wizard->checkProject();
}

void GeoTwoSidedMaterialPageController::applySupports(int method)
{
    if (Part* first = m_project->part(0); first && method >= 0)
        first->setGeometryTabMethod(method);
}

} // namespace kelvora

namespace kelvora {

namespace {

// Gives tr() the multi-sided class name as context, as TwoSidedText does for the two-sided one.
// With another name the lookup would miss the translations of these messages.
struct MultiSidedText {
    Q_DECLARE_TR_FUNCTIONS(GeoMultiSidedMaterialPageController)
};

} // namespace

// ---- multi-sided and rotary ----

GeoMultiSidedMaterialPageController::GeoMultiSidedMaterialPageController(Wizard* wizard, KvProject* project,
                                                                         Wizard3DMultiSidedMaterialPage* page)
    : PageControllerBase(wizard, project, page), m_materialPage(page), m_nSided(wizard->isNSided()),
      m_rotary(wizard->isRotary())
{
}

Part* GeoMultiSidedMaterialPageController::part() const
{
    return m_project->part(0);
}

void GeoMultiSidedMaterialPageController::setNumSides(int n)
{
    // Outside the multi-sided wizard the count stays 0 whatever is passed in.
    m_numSides = m_nSided ? n : 0;
}

bool GeoMultiSidedMaterialPageController::needsCylinder() const
{
    // In the multi-sided wizard 2 and 4 sides use a box, while 3 or 6 need a cylinder. The rotary
    // wizard gets false here, as its shape is read from the block instead.
    return m_nSided && m_numSides != 2 && m_numSides != 4;
}

bool GeoMultiSidedMaterialPageController::isFourSided() const
{
    return m_nSided && m_numSides == 4;
}

bool GeoMultiSidedMaterialPageController::isCylinderBlock() const
{
    const Part* p = part();
    return needsCylinder() || (m_rotary && p && p->materialBlock().isRadiusCylinder());
}

bool GeoMultiSidedMaterialPageController::isBoxCylinder() const
{
    const Part* p = part();
    return m_rotary && p && p->materialBlock().isBoxCylinder();
}

void GeoMultiSidedMaterialPageController::setCylindrical(bool byRadius)
{
    if (Part* p = part())
        p->setMaterialBlockCylinderKind(byRadius ? 1 : 0);
}

double GeoMultiSidedMaterialPageController::defaultMillingDepth() const
{
    const Part* p = part();
    if (!p)
        return 0.0;
    // Both defaults reach the middle: a geometry with a radius of 25 about the axis gives 25, a
    // box 40 high gives 20.
    if (needsCylinder())
        return p->geometrySettings().geometryMaxRadius();
    return p->materialBlock().sizeZ() * 0.5;
}

double GeoMultiSidedMaterialPageController::defaultMillingDepthSide() const
{
    const Part* p = part();
    return p ? p->materialBlock().sizeY() * 0.5 : 0.0;
}

void GeoMultiSidedMaterialPageController::applyZeroPoint(int code)
{
    // Codes 0 to 2 pick the X method with Z method 0, codes 3 to 5 the same X methods with Z
    // method 1. Code 4 gives 4 % 3 = 1, so X method 3 and Z method 1. A negative code is treated
    // as 0.
    static constexpr int xMethods[] = {1, 3, 6};
    if (Part* p = part()) {
        const int c = code < 0 ? 0 : code % 3;
        p->setTranslation(xMethods[c], 0, code >= 3 ? 1 : 0, 0.0, 0.0, 0.0, 0.0);
    }
    m_wizard->refreshViews();
}

int GeoMultiSidedMaterialPageController::blockMethodCode() const
{
    const Part* p = part();
    if (!p)
        return -1;
    const int method = p->materialBlock().method();
    const WizardFieldStore& store = m_wizard->fieldStore();
    // A cylinder fitted to the geometry is held as custom boundaries, so the method alone cannot
    // tell it from one the user sized. The flag written by storeValues does, and the page then
    // shows the whole-geometry choice again.
    if (m_nSided && needsCylinder() && method == MaterialBlock::CustomBoundaries
        && store.value(wizard_field::matBlockNSidedAsGeo))
        return MaterialBlock::WholeGeometry;
    return method;
}

int GeoMultiSidedMaterialPageController::supportsCode() const
{
    const Part* p = part();
    if (!p)
        return 0;
    const int method = p->geometryTabMethod();
    if (m_nSided && method == 2) {
        // The default tabs of the multi-sided wizard are stored as special tabs: they show as
        // "Default" while they still equal the cylinder tabs a copy of the part gets.
        const std::unique_ptr<Part> copy = temporaryCopy(*p);
        copy->removeAllGeometryTabs();
        copy->geometryTabSettings().addCylinderTabs();
        // This holds only while applySupports builds its default tabs in the same way, by clearing
        // and then adding cylinder tabs. If the two drift apart, or a tab is edited, the choice
        // shows as special.
        if (copy->geometryTabs().hash() == p->geometryTabs().hash())
            return 1;
    }
    return method;
}

void GeoMultiSidedMaterialPageController::applySupports(int mode)
{
    Part* p = part();
    if (!p || mode < 0)
        return;
    // Written for every mode, so that switching from default tabs to another choice also clears
    // the flag.
    m_wizard->fieldStore().set(wizard_field::defaultTabsNSidedAsCustom, m_nSided && mode == 1);
    if (mode == 1 && m_nSided) {
        // The old tabs go first; otherwise each new choice of the default would add another set to
        // them. The method is set to 2 last, which marks the finished tabs as special ones.
        p->removeAllGeometryTabs();
        p->geometryTabSettings().addCylinderTabs();
        p->invalidateBoundings();
        p->setGeometryTabMethod(2, true);
    } else if (mode == 1 && m_rotary && p->geometryTabMethod() == 1) {
        p->updateRegularTabs();
    } else {
        p->setGeometryTabMethod(mode, true);
    }
}

Box3D GeoMultiSidedMaterialPageController::cylinderBoxOfGeometry() const
{
    const Part* p = part();
    if (!p)
        return Box3D::emptyBox();
    Box3D box = p->geometrySettings().geometryBox();
    // Only Y and Z are widened: with a radius of 25 both run from -25 to 25, and X keeps the
    // geometry's own range. This is the space the geometry sweeps when it turns about X.
    const double r = p->geometrySettings().geometryMaxRadius();
    box.minY = -r;
    box.maxY = r;
    box.minZ = -r;
    box.maxZ = r;
    return box;
}

MaterialBlock GeoMultiSidedMaterialPageController::applyBlock(const MaterialBlock& block, int mode)
{
    Part* p = part();
    if (!p)
        return MaterialBlock();
    // The block argument is used for CustomBoundaries alone; other modes ignore it, and a negative
    // mode keeps the part's present block.
    if (mode == MaterialBlock::CustomBoundaries)
        p->setMaterialBlock(block);
    else if (mode >= 0)
        p->setMaterialBlockMethod(mode);
    // Clamped before applyDepths, which reads the depth from the page: a depth of 50 in a block 40
    // high becomes 40, so the areas do not reach below the block.
    if (m_materialPage->depth() > p->materialBlock().heightZ())
        m_materialPage->setDepth(p->materialBlock().heightZ());
    applyDepths();
    p->invalidateBoundings();
    p->updateBoundings(true);
    return p->materialBlock();
}

void GeoMultiSidedMaterialPageController::applyDepthToPart(Part* side)
{
    // X: where the part's own block area and that of its whole-geometry block with regular tabs
    // overlap, so the tabs' ends stay uncut.
    OperationArea own(side->materialBlock());
    own.setFromBlock(side->materialBlock());
    const std::unique_ptr<Part> copy = temporaryCopy(*side);
    copy->setGeometryTabMethod(1, true, true);
    copy->setMaterialBlockMethod(MaterialBlock::WholeGeometry);
    OperationArea whole(copy->materialBlock());
    whole.setFromBlock(copy->materialBlock());
    const MaterialBlock& block = side->materialBlock();
    Box3D box = block.box();
    // The larger minimum and the smaller maximum give the overlap: an own range of -5 to 105 and a
    // whole range of 0 to 100 leave 0 to 100, while an own range of 10 to 90 stays as it is.
    box.minX = std::max(own.minX(), whole.minX());
    box.maxX = std::min(own.maxX(), whole.maxX());
    box.maxZ = block.topZ();
    // The depth is measured down from the top of the block: a top at 20 and a depth of 15 give Z
    // from 5 to 20. For a cylinder the same 5 and 20 are passed on as radii, over the full 360
    // degrees.
    box.minZ = box.maxZ - m_materialPage->depth();
    OperationArea area(block);
    // About the rotation axis the area's Z range is its range of radii.
    const bool cylinder = block.isCylindrical();
    area.setCustom(OperationArea::CustomRectangular, box, cylinder ? box.minZ : 0.0, cylinder ? box.maxZ : 0.0, 0.0,
                   360.0);
    // A rotary part machined through its whole block keeps the block's own area, as its
    // operations get when they are made.
    if (m_rotary)
        area.snapToBlockMethods();
    for (OperationBase* operation : side->allOperations())
        if (auto* geometry = dynamic_cast<Operation*>(operation))
            geometry->setArea(area);
}

void GeoMultiSidedMaterialPageController::applyDepths()
{
    // Runs over all parts and not just part 0, because each part has its own block and operations
    // to which the one depth of the page is applied.
    for (Part* side : m_project->parts())
        applyDepthToPart(side);
}

bool GeoMultiSidedMaterialPageController::validate()
{
    const Part* p = part();
    if (!p)
        return false;
    const MaterialBlock& block = p->materialBlock();
    const Box3D g = p->geometrySettings().geometryBox();
    constexpr double tol = 1e-4;
    bool fits = true;
    if (m_rotary && block.isRadiusCylinder()) {
        // A turning geometry needs its diameter in both Y and Z. A centred square section of 30 by
        // 30 has a radius of about 21.2, so a cylinder of 35 would hold its box but not its
        // corners, which need 42.4.
        const double d = 2.0 * p->geometrySettings().geometryMaxRadius();
        fits = g.sizeX() <= block.sizeX() + tol && d <= block.sizeY() + tol && d <= block.sizeZ() + tol;
    } else {
        fits = g.sizeX() <= block.sizeX() + tol && g.sizeY() <= block.sizeY() + tol && g.sizeZ() <= block.sizeZ() + tol;
    }
    if (!fits) {
        Wizard::showError(
            MultiSidedText::tr("The size of the material block may not be smaller than the size of the model."));
        return false;
    }
    // The sign of the radii is ignored: a minimum of -20 with a maximum of 15 is refused, because
    // 20 is larger than 15.
    if (m_rotary && std::abs(block.maxR()) + tol < std::abs(block.minR())) {
        Wizard::showError(MultiSidedText::tr("The minimum R value for the cylinder shape material block (absolute "
                                             "value) may not be larger than the maximum R value."));
        return false;
    }
    return m_wizard->checkProject();
}

void GeoMultiSidedMaterialPageController::loadValues()
{
    Part* p = part();
    if (!p)
        return;
    WizardFieldStore& store = m_wizard->fieldStore();
    const bool reset = store.value(wizard_field::reset);
    if (reset) {
        store.remove(wizard_field::reset);
        // With the stored depths gone, the valueOr calls below take the defaults of the refitted
        // block.
        store.remove(wizard_field::millingDepth);
        store.remove(wizard_field::millingDepthSide);
    }
    if ((m_firstLoad && !m_wizard->isUsingExisting()) || reset) {
        m_firstLoad = false;
        // Supports, block and zero point are restored before the page is filled, since the codes
        // and default depths below are all read back from the part.
        applySupports(1);
        p->setMaterialBlockMethod(MaterialBlock::WholeGeometry);
        applyZeroPoint(0);
    }
    m_materialPage->setZeroPointXZ(zeroPointXZCode(p));
    m_materialPage->setDimensionsChoice(blockMethodCode());
    m_materialPage->setDepth(store.valueOr(wizard_field::millingDepth, defaultMillingDepth()));
    m_materialPage->setSideDepth(store.valueOr(wizard_field::millingDepthSide, defaultMillingDepthSide()));
    m_materialPage->setSupportsChoice(supportsCode());
}

void GeoMultiSidedMaterialPageController::storeValues()
{
    WizardFieldStore& store = m_wizard->fieldStore();
    store.set(wizard_field::millingDepth, m_materialPage->depth());
    store.set(wizard_field::millingDepthSide, m_materialPage->sideDepth());
    // The two flags keep what the part cannot express, namely that special tabs or custom
    // boundaries stand for the default choice. blockMethodCode needs the second one to show that
    // choice on the next visit.
    store.set(wizard_field::defaultTabsNSidedAsCustom, m_nSided && m_materialPage->supportsChoice() == 1);
    store.set(wizard_field::matBlockNSidedAsGeo, m_nSided && m_materialPage->dimensionsChoice() == 0);
    // The areas are built from the page's depth once more, so that an edit made since the last
    // applyBlock also reaches the operations.
    applyDepths();
    m_wizard->refreshViewsAndTree();
}

} // namespace kelvora
