/*
 * Prepares a model for machining from two opposite sides. While the pages are edited,
 * placeBlockAroundGeometry() lays out the first part's block and operation areas from the
 * geometry, the cutter margins, the preferences and the stored milling depth. completeProject()
 * then copies that part, turns the copy over and derives its block and then its areas from the
 * first part. removeExtraSides() drops the copy again.
 */
#include "wizard/dlg_twosided_wizard.h"

#include "wizard/wizard.h"
#include "wizard/wizard_3d_machining_page.h"
#include "wizard/wizard_3d_two_sided_material_page.h"
#include "wizard/wizard_contouring_page.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_operations.h"
#include "wizard/wizard_roughing_page.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_start_page.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/orientation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgTwosidedWizardText {
    Q_DECLARE_TR_FUNCTIONS(DlgTwosidedWizard)
};

const Preferences* preferences()
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? &context->preferences() : nullptr;
}

} // namespace

DlgTwosidedWizard::DlgTwosidedWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgWizardBase(parent, runner, project)
{
    m_startPage = new WizardStartPage(this);
    m_geometryPage = new Wizard3DMachiningPage(this);
    m_materialPage = new Wizard3DTwoSidedMaterialPage(this);
    m_roughingPage = new WizardRoughingPage(this);
    m_finishingPage = new WizardFinishingPage(this);
    m_contouringPage = new WizardContouringPage(this);
    m_sendPage = new WizardSendToMachinePage(this);
    setUpPages(
        DlgTwosidedWizardText::tr("Two sided Wizard"),
        {m_startPage, m_geometryPage, m_materialPage, m_roughingPage, m_finishingPage, m_contouringPage, m_sendPage});

    project->removeAllPartsButFirst();
    Part* first = project->part(0);
    if (first) {
        if (!runner->isUsingExisting())
            first->setName(Wizard::sideName(1));
        // Centring is switched off for an existing project too, while the name above is set only
        // for a new one.
        first->geometrySettings().setCenteringGeometry(false);
        first->invalidateBoundings();
        first->updateBoundings(true);
    }
    project->setActivePartIndex(0);
    runner->refreshViewsAndTree();
    checkSpeeds();
}

double DlgTwosidedWizard::cutterSpace(const Part* part, bool inX)
{
    double margin = 0.0;
    for (OperationBase* operation : part->allOperations())
        margin = std::max(margin, operation->gridMargin(inX));
    return 1.35 * margin;
}

Box3D DlgTwosidedWizard::geometryBox(const Part* part)
{
    const PartGeometrySettings& settings = part->geometrySettings();
    Box3D box = settings.geometryBox();
    const Box3D withTabs = settings.geometryWithTabsBox();
    // Tabs change only the height range; if their box is invalid, the geometry's own range stays.
    if (withTabs.isValid()) {
        box.minZ = withTabs.minZ;
        box.maxZ = withTabs.maxZ;
    }
    const double sx = cutterSpace(part, true);
    const double sy = cutterSpace(part, false);
    box.minX -= sx;
    box.maxX += sx;
    box.minY -= sy;
    box.maxY += sy;
    return box;
}

void DlgTwosidedWizard::placeBlockAroundGeometry(Part* part, double blockHeight, double depth)
{
    if (!part)
        return;
    const Box3D g = geometryBox(part);
    const Box3D b = part->geometrySettings().geometryBox();
    double h = blockHeight;
    // Snaps to the bare geometry height when nearly equal: 20.004 becomes 20 for a model 20 high.
    if (std::abs(h - b.sizeZ()) < 0.005)
        h = b.sizeZ();
    double dx = 25.0, dy = 25.0;
    if (const Preferences* p = preferences()) {
        // With a fixed size the frame is half of what the box leaves: 150 - 110 gives 20 on each
        // side. A box larger than the fixed size gives a negative frame, so the block still gets
        // that size. Otherwise the preference is the frame itself; without preferences it stays
        // 25.
        if (p->wizardBlockSizeMethod() == 1) {
            dx = (p->wizardFixedSizeX() - g.sizeX()) * 0.5;
            dy = (p->wizardFixedSizeY() - g.sizeY()) * 0.5;
        } else {
            dx = p->wizardFloatingSizeX();
            dy = p->wizardFloatingSizeY();
        }
    }
    // Half of the difference goes above and half below, so the block is h high: 30 around a box of
    // 20 gives 5 each.
    const double dz = (h - g.sizeZ()) * 0.5;
    Box3D s = g;
    s.minX -= dx;
    s.maxX += dx;
    s.minY -= dy;
    s.maxY += dy;
    s.minZ -= dz;
    s.maxZ += dz;
    MaterialBlock block = part->materialBlock();
    block.setCustom(true, s, 0.0, 0.0);
    part->setMaterialBlock(block);

    // The areas take the bare geometry's X and Y range, without cutter room or frame, and hang
    // from the block top: a top of 25 and a depth of 10 give Z 15 to 25. The block must already be
    // set, because the area is constructed from it.
    Box3D a = b;
    a.minZ = s.maxZ - depth;
    a.maxZ = s.maxZ;
    OperationArea area(part->materialBlock());
    area.setCustom(OperationArea::CustomRectangular, a, 0.0, 0.0, 0.0, 360.0);
    for (OperationBase* operation : part->allOperations())
        if (auto* geometry = dynamic_cast<Operation*>(operation))
            geometry->setArea(area);
    setAmbientToMillingDepth(part);
}

void DlgTwosidedWizard::setAmbientToMillingDepth(Part* part)
{
    bool any = false;
    double depth = 0.0;
    for (OperationBase* operation : part->allOperations())
        if (const auto* geometry = dynamic_cast<const Operation*>(operation)) {
            // The first bottom is taken as it is, since bottoms can be negative: -12 and -8 give
            // -8, where a maximum starting at 0 would give 0. Without geometry operations the
            // level is left alone.
            depth = any ? std::max(depth, geometry->area().bottomZ()) : geometry->area().bottomZ();
            any = true;
        }
    if (any)
        part->setAmbientLevel(2, depth);
}

void DlgTwosidedWizard::placeSecondSide(const Part* first, Part* second)
{
    const PartGeometrySettings& settings = first->geometrySettings();
    Orientation orientation(settings.rotationX(), settings.rotationY(), settings.rotationZ());
    orientation.roundTo(6);
    orientation.rotateX(180.0, false);
    orientation.roundTo(6);
    double ax = 0.0, ay = 0.0, az = 0.0;
    orientation.anglesDegrees(ax, ay, az);
    second->geometrySettings().setRotation(ax, ay, az);
    second->invalidateBoundings();
    second->updateBoundings(true);
}

void DlgTwosidedWizard::copyFlippedBlock(const Part* first, Part* second)
{
    MaterialBlock block = first->materialBlock();
    Matrix4x4 flip;
    // Radians here, while the orientation in placeSecondSide() takes degrees. The half turn
    // negates Y and Z, so a block at Y 10 to 40 moves to -40 to -10.
    flip.rotateX(std::numbers::pi);
    block.transform(flip);
    second->setMaterialBlock(block);
}

void DlgTwosidedWizard::copyFlippedAreas(const Part* first, Part* second)
{
    const Operation* source = first->firstGeometryOperation();
    if (source) {
        // Shifting by the distance between the block centres keeps the area equally far from the
        // block top: for blocks at Z 0 to 30 and -30 to 0 it is -30, and an area from 15 to 30
        // becomes -15 to 0. The second block must therefore be set first.
        const double d = second->materialBlock().centerZ() - first->materialBlock().centerZ();
        OperationArea area = source->area();
        area.setCustomMethod();
        // Both limits are read before either is written, because negating also swaps them.
        const double minY = area.minY();
        const double maxY = area.maxY();
        area.setMinY(-maxY);
        area.setMaxY(-minY);
        area.setMinZ(area.minZ() + d);
        area.setMaxZ(area.maxZ() + d);
        for (OperationBase* operation : second->allOperations())
            if (auto* geometry = dynamic_cast<Operation*>(operation))
                geometry->setArea(area);
    }
    for (Part* part : project()->parts()) {
        // Bottoms are raised first, since the ambient level is taken from them.
        for (OperationBase* operation : part->allOperations())
            Wizard::raiseAreaBottom(operation);
        setAmbientToMillingDepth(part);
    }
}

void DlgTwosidedWizard::completeProject()
{
    KvProject* p = project();
    p->removeAllPartsButFirst();
    Part* first = p->part(0);
    if (!first)
        return;
    Part* second = p->copyPart(*first);
    if (!second)
        return;
    second->setName(Wizard::sideName(2));
    second->setGeometryTabMethod(0, true);
    placeSecondSide(first, second);
    copyFlippedBlock(first, second);
    copyFlippedAreas(first, second);
    second->setGeometryTabMethod(3, true);
    p->setActivePartIndex(0);
    runner()->restoreNames();
    runner()->refreshProjectTree();
}

void DlgTwosidedWizard::removeExtraSides()
{
    runner()->rememberNames();
    project()->removeAllPartsButFirst();
}

OperationBase* DlgTwosidedWizard::createOperation(Part* part, const QString& name)
{
    Operation* operation = createGeometryStepOperation(part, name);
    if (!operation)
        return nullptr;
    operation->setBorderMethod(1);
    const WizardFieldStore& store = runner()->fieldStore();
    const double depth = store.value(wizard_field::millingDepth);
    // The new operation's cutter margin can widen the block, so it is laid out again at its
    // present height. This replaces the areas of all geometry operations in the part, not just the
    // new one.
    placeBlockAroundGeometry(part, part->materialBlock().sizeZ(), depth);
    return operation;
}

void DlgTwosidedWizard::syncCutterToNextPages(WizardPageBase* page)
{
    if (page == m_roughingPage) {
        m_finishingPage->checkForCutterSyncWithPrevious();
        m_contouringPage->checkForCutterSyncWithPrevious();
    } else if (page == m_finishingPage) {
        m_contouringPage->checkForCutterSyncWithPrevious();
    }
}

// Repeats the layout for the first part with the depth now in the field store, keeping the block
// height.
void DlgTwosidedWizard::updateMaterialBlock()
{
    Part* first = project()->part(0);
    if (!first)
        return;
    const WizardFieldStore& store = runner()->fieldStore();
    const double depth = store.value(wizard_field::millingDepth);
    placeBlockAroundGeometry(first, first->materialBlock().sizeZ(), depth);
}

} // namespace kelvora
