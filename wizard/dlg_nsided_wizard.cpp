/*
 * Drives two wizards for a model on the rotation axis: one machines it from several sides, the
 * other all around. Their shared base class builds the pages, and its createOperation() asks the
 * runner which kind is active to choose the area. The multi-sided dialog leaves its work to a
 * controller: completeProject() passes it the stored depth and side count and has it build the
 * sides, and removeExtraSides() takes them back. The rotary dialog adds no parts.
 */
#include "wizard/dlg_nsided_wizard.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/nsided_wizard_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_3d_machining_page.h"
#include "wizard/wizard_3d_multi_sided_material_page.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_operations.h"
#include "wizard/wizard_roughing_page.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_start_page.h"

#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QCoreApplication>

#include <cmath>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct NSidedText {
    Q_DECLARE_TR_FUNCTIONS(DlgNSidedWizard)
};

// A context of its own, so that the rotary title is looked up under DlgRotationWizard.
struct RotationText {
    Q_DECLARE_TR_FUNCTIONS(DlgRotationWizard)
};

} // namespace

// ---- shared ----

DlgRotationAxisWizard::DlgRotationAxisWizard(QWidget* parent, Wizard* runner, KvProject* project, const QString& title)
    : DlgWizardBase(parent, runner, project)
{
    m_startPage = new WizardStartPage(this);
    m_geometryPage = new Wizard3DMachiningPage(this);
    m_materialPage = new Wizard3DMultiSidedMaterialPage(this);
    m_roughingPage = new WizardRoughingPage(this);
    m_finishingPage = new WizardFinishingPage(this);
    m_sendPage = new WizardSendToMachinePage(this);
    setUpPages(title, {m_startPage, m_geometryPage, m_materialPage, m_roughingPage, m_finishingPage, m_sendPage});
}

OperationBase* DlgRotationAxisWizard::createOperation(Part* part, const QString& name)
{
    Operation* operation = createGeometryStepOperation(part, name);
    if (!operation)
        return nullptr;
    const WizardFieldStore& store = runner()->fieldStore();
    const bool hasDepth = store.contains(wizard_field::millingDepth);
    const double depth = store.value(wizard_field::millingDepth);
    const MaterialBlock& block = part->materialBlock();
    if (runner()->isNSided()) {
        // The area starts from the block and only its lower Z moves: a block top of 20 and a depth
        // of 15 give 5. With a cylindrical block or no stored depth, the operation keeps the area
        // it was created with.
        if (hasDepth && !block.isCylindrical()) {
            OperationArea area(block);
            area.setCustomFromBlock(block);
            area.setMinZ(block.maxZ() - depth);
            operation->setArea(area);
        }
        return operation;
    }
    // Rotary: the whole block, or the block from its top down to the depth.
    operation->setBorderMethod(1);
    operation->resetAreaToBlock();
    if (hasDepth) {
        OperationArea area(block);
        area.setCustomFromBlock(block);
        area.setLowerZ(block.topZ() - depth);
        // A depth that reaches the block bottom means the whole block: with the top at 30, the
        // bottom at 0 and a depth of 30, the custom area gives way to a plain block area. The
        // tolerance absorbs rounding in the subtraction.
        if (std::abs(area.bottomZ() - block.bottomZ()) < 1e-9)
            area = OperationArea(block);
        operation->setArea(area);
        if (area.method() == OperationArea::Block)
            operation->resetAreaToBlock();
    }
    return operation;
}

void DlgRotationAxisWizard::syncCutterToNextPages(WizardPageBase* page)
{
    if (page == m_roughingPage)
        m_finishingPage->checkForCutterSyncWithPrevious();
}

void DlgRotationAxisWizard::updateMaterialBlock()
{
    m_materialPage->updateMaterialBlock(nullptr);
}

// ---- multi-sided ----

DlgNSidedWizard::DlgNSidedWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgRotationAxisWizard(parent, runner, project, NSidedText::tr("NSided Wizard"))
{
    project->setActivePartIndex(0);
    Part* first = project->part(0);
    if (first && !runner->isUsingExisting())
        first->setName(Wizard::sideName(1));
    // The controller must exist before refresh(), completeProject() or removeExtraSides() run,
    // since they use it unchecked.
    m_controller = std::make_unique<NSidedWizardController>(runner, project);
    m_controller->removeExtraParts();
    if (first) {
        // An existing project keeps its own centring setting. The bounds are updated afterwards,
        // so that they follow a change made here.
        if (!runner->isUsingExisting())
            first->geometrySettings().setCenteringGeometry(true);
        first->updateBoundings(true);
    }
    runner->refreshViewsAndTree();
    // The sides are chained on purpose: no warning about it while the wizard runs.
    runner->shell()->setChainWarningDisabled(true);
    checkSpeeds();
}

// Lifts the suppression set in the constructor, so the runner and its shell must outlive this
// dialog.
DlgNSidedWizard::~DlgNSidedWizard()
{
    runner()->shell()->setChainWarningDisabled(false);
}

void DlgNSidedWizard::refresh()
{
    m_controller->showPreview();
}

void DlgNSidedWizard::completeProject()
{
    Part* first = project()->part(0);
    if (!first)
        return;
    first->showToolpathDrawings(false, 0, false, nullptr);
    const WizardFieldStore& store = runner()->fieldStore();
    const int numSides = store.value(wizard_field::numSides);
    m_controller->setMillingDepth(store.value(wizard_field::millingDepth));
    m_controller->setMillingDepthSide(store.value(wizard_field::millingDepthSide));
    m_controller->setNumSides(numSides);
    // Counts outside 2 to 99 build nothing, though the names are still restored and the tree
    // refreshed. Extra parts go first, so a repeated run replaces the sides instead of adding to
    // them.
    if (numSides >= 2 && numSides < 100) {
        m_controller->removeExtraParts();
        m_controller->setSideDefaults();
        m_controller->createSides();
        m_controller->rotateSides();
        m_controller->copyTabs();
        m_controller->setSideAreas();
        m_controller->chainOperations();
    }
    runner()->restoreNames();
    runner()->refreshProjectTree();
}

// The names are remembered while the extra parts still exist; completeProject() restores them
// after rebuilding the sides.
void DlgNSidedWizard::removeExtraSides()
{
    runner()->rememberNames();
    m_controller->removeExtraParts();
}

void DlgNSidedWizard::updateSupports()
{
    materialPage()->applySupportChoice();
}

// ---- rotary ----

DlgRotationWizard::DlgRotationWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgRotationAxisWizard(parent, runner, project, RotationText::tr("Rotation Wizard"))
{
    project->setActivePartIndex(0);
    Part* first = project->part(0);
    if (first) {
        if (!runner->isUsingExisting())
            first->geometrySettings().setCenteringGeometry(true);
        first->updateBoundings(true);
    }
    runner->refreshViewsAndTree();
    checkSpeeds();
}

} // namespace kelvora
