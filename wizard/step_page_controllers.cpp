// The roughing, finishing and contour step controllers of the 3D wizards.

#include "wizard/operation_page_controller.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_operation_page.h"
#include "wizard/wizard.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_roughing_page.h"

#include "drivers/cutter.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct FinishingPageControllerText {
    Q_DECLARE_TR_FUNCTIONS(FinishingPageController)
};

} // namespace

namespace {

void enableCalculate(IOperationPage* page, bool used)
{
    if (DlgWizardBase* dialog = page->getSheet())
        dialog->setCustomButtonEnabled(used);
}

// The default project's 3D operation, whose skip-ambient method the single-sided wizards follow.
const Operation* templateGeometryOperation()
{
    Part* templatePart = defaultTemplatePart();
    return templatePart ? templatePart->firstGeometryOperation() : nullptr;
}

} // namespace

// ---- roughing ----

RoughingPageController::RoughingPageController(Wizard* wizard, KvProject* project, WizardRoughingPage* page,
                                               const QString& name)
    : OperationPageControllerBase(wizard, project, page, page, name), m_roughingPage(page)
{
    initOperation();
}

Operation* RoughingPageController::findOperation()
{
    m_operation = m_wizard->roughingOperation();
    registerOnCutter();
    return m_operation;
}

double RoughingPageController::pathMargin(const Cutter* cutter) const
{
    if (!cutter)
        return 0.0;
    double skin = 0.1 * cutter->getFluteDiameter();
    if (cutter->isConical())
        skin = std::min(skin, cutter->getTipDiameter());
    return skin;
}

double RoughingPageController::defaultLayerHeight(const Cutter* cutter)
{
    return std::min({cutter->getMaximumLayerDepth(), cutter->getCuttingLength() * 0.5, cutter->getFluteDiameter()});
}

void RoughingPageController::applyDefaultLayerHeight()
{
    if (!m_operation || !m_operation->cutter())
        return;
    const Cutter* cutter = m_operation->cutter();
    const double height = defaultLayerHeight(cutter);
    m_operation->setRoughingLayerMethod(height != cutter->getMaximumLayerDepth() ? 1 : 0, height);
}

void RoughingPageController::syncLayerHeight()
{
    if (m_roughingPage->getLayerMode() == 0 && m_operation && m_operation->cutter())
        m_roughingPage->setLayerHeight(m_operation->cutter()->getMaximumLayerDepth());
}

void RoughingPageController::placeOperation()
{
    Part* part = m_wizard->part(-1);
    if (!part || !m_operation)
        return;
    const int index = part->indexOfOperation(m_operation);
    if (index > 0)
        part->moveChild(index, 0);
}

void RoughingPageController::setDefaults()
{
    const Operation::MainStrategyType main = m_rotary || m_twoSided ? Operation::Parallel : Operation::Block;
    m_operation->setStrategy(toStrategyType(main));
    applyDefaultPrecision();
    m_operation->setUseRoughingLayers(true);
    applyDefaultLayerHeight();
    m_operation->setRoughingSkin(pathMargin(m_operation->cutter()));
    if (m_twoSided && m_operation->skipAmbientMethod() == 0)
        m_operation->setSkipAmbientMethod(1);
}

void RoughingPageController::loadPage()
{
    OperationPageControllerBase::loadPage();
    if (!m_operation)
        return;
    m_roughingPage->setSkin(m_operation->roughingSkin());
    m_roughingPage->setLayer(m_operation->roughingLayerMethod(), m_operation->roughingLayerHeight());
    m_roughingPage->setStrategy(m_operation->mainStrategy());
}

void RoughingPageController::changeCutter(Cutter* cutter, bool cutterEdited, double margin)
{
    (void)margin;
    // Choosing the operation's own cutter again changes nothing, not even the skin.
    if (!m_operation || !cutter || (!cutterEdited && cutter == m_operation->cutter()))
        return;
    if (!cutterEdited) {
        const double skin = pathMargin(cutter);
        OperationPageControllerBase::changeCutter(cutter, false, skin);
        if (m_firstLoad)
            return;
        applyDefaultLayerHeight();
        m_roughingPage->setLayer(m_operation->roughingLayerMethod(), m_operation->roughingLayerHeight());
        m_operation->setRoughingSkin(skin);
        m_roughingPage->setSkin(skin);
    } else {
        OperationPageControllerBase::changeCutter(cutter, true, m_roughingPage->getSkin());
        if (m_roughingPage->getLayerMode() == 0) {
            m_operation->setRoughingLayerMethod(0, m_operation->roughingLayerHeight());
            m_roughingPage->setLayerHeight(m_operation->roughingLayerHeight());
        }
    }
}

void RoughingPageController::storeValues()
{
    m_wizard->fieldStore().set(wizard_field::useRoughing, m_used);
    if (m_used) {
        OperationPageControllerBase::storeValues();
        if (m_operation) {
            syncLayerHeight();
            m_operation->setRoughingRamping(true, 5.0, false);
            m_operation->setRoughingLayerMethod(m_roughingPage->getLayerMode(), m_roughingPage->getLayerHeight());
            m_operation->setRoughingSkin(m_roughingPage->getSkin());
            const Operation* templateOperation = templateGeometryOperation();
            if (m_wizard->isSingleSided() && templateOperation && templateOperation->skipAmbientMethod() == 0) {
                Part* part = m_operation->part();
                const int blockMethod = part ? part->materialBlock().method() : 0;
                const bool customBlock = blockMethod == 1 || blockMethod == 4;
                m_operation->setSkipAmbientMethod(part && part->hasActiveTabs() && customBlock ? 1 : 0);
            }
        }
    } else if (m_operation) {
        removeOperation();
    }
    m_wizard->refreshProjectTree();
}

bool RoughingPageController::validate()
{
    return !m_used || OperationPageControllerBase::validate();
}

void RoughingPageController::setUsed(bool used)
{
    m_used = used;
    if (used) {
        ensureOperation();
    } else {
        showAllOperations(m_wizard->part(-1), false);
        m_wizard->refreshViews();
    }
    enableCalculate(m_operationPage, used);
}

// ---- finishing ----

FinishingPageController::FinishingPageController(Wizard* wizard, KvProject* project, WizardFinishingPage* page,
                                                 const QString& name)
    : OperationPageControllerBase(wizard, project, page, page, name), m_finishingPage(page)
{
    initOperation();
}

Operation* FinishingPageController::findOperation()
{
    m_operation = m_wizard->finishingOperation(0);
    registerOnCutter();
    return m_operation;
}

void FinishingPageController::setDefaults()
{
    m_operation->setStrategy(m_rotary ? ParallelY : ParallelX);
    applyDefaultPrecision();
    m_operation->setUseRoughingLayers(false);
    m_operation->setRoughingLayerMethod(0, m_operation->roughingLayerHeight());
    if (m_rotary) {
        m_operation->setUseHelixRotation(false);
        m_operation->setOperationDirection(CuttingDirection::Meander);
    }
    if (m_operation->skipAmbientMethod() == 0)
        m_operation->setSkipAmbientMethod(1);
}

void FinishingPageController::loadPage()
{
    OperationPageControllerBase::loadPage();
    if (!m_operation)
        return;
    m_finishingPage->setStrategy(m_operation->mainStrategy());
    if (m_rotary) {
        m_finishingPage->setUseHelix(m_operation->useHelixRotation());
        m_finishingPage->setDirection(m_operation->operationDirection());
    }
}

void FinishingPageController::takePreviousCutter()
{
    if (Operation* roughing = m_wizard->roughingOperation())
        setOperationCutter(roughing->cutter());
}

void FinishingPageController::storeValues()
{
    OperationPageControllerBase::storeValues();
    if (m_operation) {
        if (m_rotary) {
            if (m_operation->mainStrategy() == Operation::Parallel)
                m_operation->setStrategy(ParallelY);
            m_operation->setUseHelixRotation(m_finishingPage->getUseHelix());
            m_operation->setOperationDirection(m_finishingPage->getDirection());
        }
        if (m_wizard->roughingOperation())
            m_operation->setUseRoughingLayers(false);
    }
    m_wizard->refreshProjectTree();
}

bool FinishingPageController::validate()
{
    if (!OperationPageControllerBase::validate())
        return false;
    if (!m_wizard->isGoingBack() && !checkCutterAgainstRoughing())
        return false;
    if (m_operation && m_operation->cutter() && m_operation->cutter()->isCuttingLengthWithinTip())
        Messenger::warningOptionalForProject(
            QApplication::activeWindow(), *m_project, "GeometryLayeringImpossibleCutter",
            FinishingPageControllerText::tr(
                "The cutting length of this cutter is smaller than or equal to the nose height, so it should not go "
                "deeper than the cutting length."),
            FinishingPageControllerText::tr("Operation Parameter Warning"));
    return true;
}

// ---- contour ----

ContourPageController::ContourPageController(Wizard* wizard, KvProject* project, QWidget* page,
                                             IOperationPage* operationPage, const QString& name)
    : OperationPageControllerBase(wizard, project, page, operationPage, name)
{
    initOperation();
    if (m_operation && m_operation->cutter() && m_operation->cutter()->isHotWireOrHorizontal())
        if (Cutter* ball = defaultBallCutter())
            setOperationCutter(ball);
}

Operation* ContourPageController::findOperation()
{
    m_operation = m_wizard->contourOperation(0);
    registerOnCutter();
    return m_operation;
}

void ContourPageController::setDefaults()
{
    m_operation->setStrategy(ContourOnly);
    applyDefaultPrecision();
    m_operation->setUseRoughingLayers(false);
    m_operation->setRoughingLayerMethod(0, m_operation->roughingLayerHeight());
}

void ContourPageController::loadPage()
{
    OperationPageControllerBase::loadPage();
    if (m_operation)
        m_operationPage->setStrategy(m_operation->mainStrategy());
}

void ContourPageController::takePreviousCutter()
{
    if (Operation* finishing = m_wizard->finishingOperation(0))
        setOperationCutter(finishing->cutter());
}

void ContourPageController::storeValues()
{
    m_wizard->fieldStore().set(wizard_field::useContour, m_used);
    if (m_used) {
        OperationPageControllerBase::storeValues();
        if (m_operation)
            m_operation->setOperationDirection(CuttingDirection::Conventional);
    } else if (m_operation) {
        removeOperation();
    }
    m_wizard->refreshProjectTree();
}

bool ContourPageController::validate()
{
    if (!m_used)
        return true;
    if (!OperationPageControllerBase::validate())
        return false;
    return m_wizard->isGoingBack() || checkCutterAgainstRoughing();
}

void ContourPageController::setUsed(bool used)
{
    m_used = used;
    if (used) {
        ensureOperation();
    } else {
        showAllOperations(m_wizard->part(-1), false);
        m_wizard->refreshViews();
    }
    enableCalculate(m_operationPage, used);
}

} // namespace kelvora
