/*
 * Carries one vector operation's settings between the model and the operation page. loadValues()
 * fills the page from the operation on the first visit and shows the toolpath state on later ones
 * too, while storeValues() writes speeds, strategy and layers back. Cutter and tab changes don't
 * wait for that: applyCutter(), applyTabsMethod() and editCustomTabs() change the operation at
 * once and then update the page from it. m_operation is looked up again on each load and may be
 * null, so the entry points test it first. m_customTabs is the controller's own list of tabs, kept
 * in step with the count the page shows.
 */
#include "wizard/vector_page_controllers.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/operation_page_controller.h"
#include "wizard/vector_strategy_control.h"
#include "wizard/wizard.h"
#include "wizard/wizard_vector_operation_page.h"

#include "dialogs/vector_operation/vector_operation_editors.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/edit_vector_operation_gui.h"

namespace kelvora {

namespace {

constexpr int kTabsNone = 0;
constexpr int kTabsAutomatic = 1;
constexpr int kTabsCustom = 2;

} // namespace

VectorOperationPageController::VectorOperationPageController(Wizard* wizard, KvProject* project,
                                                             WizardVectorOperationPage* page,
                                                             const QString& operationName, int partIndex)
    : VectorOperationPageControllerBase(wizard, project, page, operationName, partIndex), m_operationPage(page)
{
    findOperation();
}

VectorOperationPageController::~VectorOperationPageController()
{
    // Set only while showCutterLibrary() is running, so this matters when the controller goes away
    // before the library returns; otherwise the cutter would keep a dangling observer.
    if (m_observedCutter)
        m_observedCutter->removeObserver(this);
}

Part* VectorOperationPageController::part() const
{
    return m_operation ? m_operation->part() : nullptr;
}

void VectorOperationPageController::applyDefaultLayerHeight()
{
    if (!m_operation || !m_operation->cutter())
        return;
    const Cutter* cutter = m_operation->cutter();
    const double height = RoughingPageController::defaultLayerHeight(cutter);
    // Method 0 ties the layer height to the cutter's maximum layer depth, method 1 carries a
    // height of its own. A default of 2 on a cutter with a maximum of 3 gives method 1 with height
    // 2; a default of 3 gives method 0.
    m_operation->setRoughingLayerMethod(height != cutter->getMaximumLayerDepth() ? 1 : 0, height);
}

void VectorOperationPageController::showLayer()
{
    // Needs an operation: both callers have returned already when there is none.
    m_operationPage->setLayer(m_operation->roughingLayerMethod(), m_operation->roughingLayerHeight());
}

void VectorOperationPageController::loadValues()
{
    // The operation may have been created or replaced since the constructor looked it up, so the
    // pointer is fetched again before use.
    findOperation();
    if (!m_operation)
        return;
    // The widgets are filled once. On later visits they keep what the user entered, and only the
    // toolpath display below is renewed.
    if (m_firstLoad) {
        m_firstLoad = false;
        // An existing project keeps its stored layers. For a new one the default has to be in the
        // operation before showLayer() reads it back.
        if (!m_wizard->isUsingExisting())
            applyDefaultLayerHeight();
        m_operationPage->setCutter(m_operation->cutter());
        m_operationPage->setSpeeds(m_operation->feedrate(), m_operation->spindlespeed());
        showLayer();
        // The page has one stepover field for pocketing and V-carving, so one of the two
        // percentages is picked here: the V-carving one when V-carving takes all curves, else the
        // pocket one.
        const bool vCarvesAll = m_operation->selectMethod(VectorOperation::kVCarve) == VectorOperation::kSelectAll;
        m_operationPage->setStrategy(
            m_operation->selectMethod(VectorOperation::kProfile), m_operation->selectMethod(VectorOperation::kPocket),
            enumCode(m_operation->storedProfilingStrategy()), enumCode(m_operation->pocketingStrategy()),
            m_operation->vCarveUseMaxDepth(),
            vCarvesAll ? m_operation->vCarveStepoverPercentage() : m_operation->pocketStepoverPercentage());
        m_operationPage->setTabsMethod(m_operation->profilingTabsMethod());
        m_customTabs = m_operation->customTabs();
        m_operationPage->showTabCount(int(m_customTabs.size()));
        m_operationPage->updateControls();
        if (m_operation->profilingTabsMethod() == kTabsCustom)
            m_operation->placeCustomTabs();
    }
    OperationBase* second = m_operationPage->secondOperation();
    showOperations(part(), m_operation, m_operation->isToolpathCalculated(), second != nullptr, second);
    m_wizard->refreshViews();
}

void VectorOperationPageController::storeValues()
{
    if (!m_operation)
        return;
    m_operation->setSpeeds(m_operationPage->feedrate(), m_operationPage->spindlespeed());
    if (VectorStrategyControl* strategy = m_operationPage->strategyControl()) {
        // Profiling and pocketing are chosen for all curves or none, so they go with an empty
        // curve list.
        const std::vector<Polyline*> none;
        m_operation->setProfilingSelection(strategy->profilingSelectionMethod(), none, std::string());
        // A code that matches no enum value gives an empty result, and the operation keeps its
        // present strategy.
        if (const auto side = enumFromCode<ProfilingSide>(strategy->profilingStrategy()))
            m_operation->setProfilingStrategy(*side);
        m_operation->setPocketingSelection(strategy->pocketingSelectionMethod(), none, std::string());
        if (const auto pocketing = enumFromCode<PocketingStrategy>(strategy->pocketingStrategy()))
            m_operation->setPocketingStrategy(*pocketing);
        m_operation->setPocketStepoverPercentage(strategy->stepover());
        // The operation's own custom curves are handed back, because vCarveSelectionMethod() can
        // answer custom and that choice would lose its curves with an empty list.
        const std::vector<Polyline*>& custom = m_operation->customCurves(VectorOperation::kVCarve);
        m_operation->setVCarveSelection(strategy->vCarveSelectionMethod(), custom, std::string());
        m_operation->setVCarveUseMaxDepth(strategy->useVCarveMaxDepth() == 1);
        m_operation->setVCarveStepoverPercentage(strategy->stepover());
    }
    m_operation->setUseRoughingLayers(true);
    m_operation->setRoughingLayerMethod(m_operationPage->layerMode(), m_operationPage->layerHeight());
    if (Part* p = part()) {
        // The part's bounds are dropped first, then rebuilt, since the changed operation can alter
        // them.
        p->invalidateBoundings();
        p->updateBoundings(true);
    }
    m_wizard->refreshViews();
}

bool VectorOperationPageController::validate()
{
    // Without an operation the step fails even when going back; with one, going back skips the
    // operation's own check.
    if (!m_operation)
        return false;
    if (!m_wizard->isGoingBack() && !Wizard::checkOperation(m_operation))
        return false;
    return m_wizard->checkProject();
}

bool VectorOperationPageController::calculate(bool both, OperationBase* second)
{
    return calculateOperations(m_wizard, part(), m_operation, both, second);
}

void VectorOperationPageController::applyCutter(Cutter* cutter)
{
    // Choosing the present cutter again is no change and leaves the speeds and layers entered so
    // far alone.
    if (!m_operation || !cutter || cutter == m_operation->cutter())
        return;
    // Read before setCutter(), which replaces the cutter the comparison needs.
    const Cutter* previous = m_operation->cutter();
    const bool kindChanged = previous && previous->isLaser() != cutter->isLaser();
    m_operation->setCutter(cutter, false);
    // A cutter without automatic speeds keeps the page's feedrate and its spindle speed, limited
    // for the new cutter. With automatic speeds the page's values are not written, and the page
    // shows what the operation holds after setCutter().
    if (!cutter->getUseAutoSpeeds()) {
        int speed = m_operation->clampSpindlespeed(m_operationPage->spindlespeed(), cutter);
        // A spindle speed meant for a mill says nothing about a laser, or the reverse, so a change
        // of kind takes the machine's default instead.
        if (kindChanged)
            if (const MillingMachine* machine = m_operation->millingMachine())
                speed = machine->getDefaultSpindlespeed(cutter->isLaser());
        m_operation->setSpeeds(m_operationPage->feedrate(), speed);
    }
    m_operationPage->setSpeeds(m_operation->feedrate(), m_operation->spindlespeed());
    // Replaces the layer height the old cutter had, including one typed by the user.
    applyDefaultLayerHeight();
    showLayer();
}

void VectorOperationPageController::syncLayerHeight()
{
    // Changes the page alone; the operation gets the height with the next storeValues(). A height
    // set under another layer mode stays.
    if (m_operationPage->layerMode() == 0 && m_operation && m_operation->cutter())
        m_operationPage->setLayerHeight(m_operation->cutter()->getMaximumLayerDepth());
}

void VectorOperationPageController::resetLayerHeight()
{
    if (!m_operation || m_operationPage->layerMode() != 0)
        return;
    // Setting method 0 again comes before the read, so the page shows the height the operation
    // holds afterwards.
    m_operation->setRoughingLayerMethod(0, m_operation->roughingLayerHeight());
    m_operationPage->setLayerHeight(m_operation->roughingLayerHeight());
}

void VectorOperationPageController::showCutterLibrary()
{
    // While the library runs, edits of the operation's cutter reach the page.
    m_observedCutter = m_operation ? m_operation->cutter() : nullptr;
    if (m_observedCutter)
        m_observedCutter->addObserver(this);
    m_wizard->shell()->showCutterLibrary();
    // The pointer saved before the call is used, not the operation's cutter, which may be another
    // one by now.
    if (m_observedCutter)
        m_observedCutter->removeObserver(this);
    // Cleared so that the destructor doesn't remove the observer a second time.
    m_observedCutter = nullptr;
}

void VectorOperationPageController::onCutterChanged()
{
    resetLayerHeight();
}

void VectorOperationPageController::applyTabsMethod(int method)
{
    if (!m_operation)
        return;
    m_operation->setProfilingTabsMethod(method, nullptr);
    if (method == kTabsNone || method == kTabsAutomatic) {
        // No tabs and automatic tabs start from default settings and an empty list; custom tabs
        // keep both.
        m_operation->setTabSettings(ProfilingTabSettings(), true);
        m_customTabs.clear();
    }
    if (method == kTabsAutomatic)
        m_operation->findAutomaticTabs(m_operation->tabSettings(), m_customTabs);
    // The count is 0 for no tabs and the number found for automatic ones. For custom tabs
    // editCustomTabs() shows it.
    if (method != kTabsCustom)
        m_operationPage->showTabCount(int(m_customTabs.size()));
}

void VectorOperationPageController::editCustomTabs()
{
    const auto editor = [](QWidget* parent, VectorOperation& edited) {
        return vectorOperationEditors().editCustomTabs(parent, edited);
    };
    // When the editor reports no change, the tab method, list and count all stay as they were.
    if (!m_operation || !EditVectorOperationGui::editCustomTabs(m_operationPage, m_operation, m_customTabs, editor))
        return;
    m_operationPage->setTabsMethod(kTabsCustom);
    m_operation->parametersChanged(false);
    // The list is copied again from the operation, so the count matches what the editor left
    // there.
    m_customTabs = m_operation->customTabs();
    m_operationPage->showTabCount(int(m_customTabs.size()));
}

bool VectorOperationPageController::isFeedrateUsed() const
{
    return m_operation && m_operation->isFeedrateUsed();
}

bool VectorOperationPageController::isSpindlespeedUsed() const
{
    return m_operation && m_operation->isSpindlespeedUsed();
}

} // namespace kelvora
