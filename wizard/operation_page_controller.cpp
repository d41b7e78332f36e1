/*
 * Runs the operation behind a wizard page and keeps the page, the operation and its cutter in
 * step. The operation is found or created when the page loads, and its values then fill the page;
 * storing, strategy and precision calls carry the page's values back. The controller also observes
 * the operation's cutter, so an edit of that cutter and the choice of another both pass through
 * changeCutter. Before the user moves on, the checks compare the operation with the block, the
 * roughing cutter and the project.
 */
#include "wizard/operation_page_controller.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_operation_page.h"
#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"

#include "drivers/cutter.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>

#include <cmath>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct OperationPageControllerBaseText {
    Q_DECLARE_TR_FUNCTIONS(OperationPageControllerBase)
};

} // namespace

// The wizard's type is read once here, so it must be settled before the page controller is made.
OperationPageControllerBase::OperationPageControllerBase(Wizard* wizard, KvProject* project, QWidget* page,
                                                         IOperationPage* operationPage, const QString& operationName)
    : PageControllerBase(wizard, project, page), m_operationType(wizard->isBitmap() ? 2 : 1),
      m_twoSided(wizard->isTwoSided()), m_nSided(wizard->isNSided()), m_rotary(wizard->isRotary()),
      m_operationPage(operationPage), m_operationName(operationName)
{
}

OperationPageControllerBase::~OperationPageControllerBase()
{
    // The cutter can outlive the page, and must not go on notifying a deleted observer.
    unregisterFromCutter();
}

void OperationPageControllerBase::registerOnCutter()
{
    Cutter* cutter = m_operation ? m_operation->cutter() : nullptr;
    // Returning early for the same cutter makes repeated calls harmless and avoids registering
    // twice.
    if (cutter == m_observedCutter)
        return;
    unregisterFromCutter();
    if (cutter) {
        cutter->addObserver(this);
        m_observedCutter = cutter;
    }
}

void OperationPageControllerBase::unregisterFromCutter()
{
    if (m_observedCutter)
        m_observedCutter->removeObserver(this);
    // Cleared so that a second call does nothing and a later registration starts fresh.
    m_observedCutter = nullptr;
}

void OperationPageControllerBase::initOperation()
{
    if (m_wizard->isUsingExisting())
        findOperation();
    else
        ensureOperation();
}

void OperationPageControllerBase::ensureOperation()
{
    // Creates at most one operation: loading and storing both call this, and later calls stop
    // here.
    if (m_operation)
        return;
    Part* part = m_wizard->part(-1);
    m_operation = dynamic_cast<Operation*>(m_operationPage->getSheet()->createOperation(part, m_operationName));
    if (!m_operation)
        return;
    registerOnCutter();
    // The placeholder goes only after the new operation exists, so a failed creation leaves the
    // part as it was.
    m_wizard->removePlaceholderOperation();
    placeOperation();
    setDefaults();
}

void OperationPageControllerBase::removeOperation()
{
    if (!m_operation)
        return;
    // Done while the operation and its cutter are still there. The pointer is cleared at the end,
    // so that ensureOperation can create a new one.
    unregisterFromCutter();
    if (Part* part = m_wizard->part(-1))
        part->removeOperation(m_operation, true);
    m_operation = nullptr;
}

void OperationPageControllerBase::loadValues()
{
    // Looked up before ensureOperation, so found tells whether the operation already existed and
    // not whether it exists now.
    Operation* found = findOperation();
    showOperations(m_project->part(0), found, found && found->isToolpathCalculated(), false, nullptr);
    m_wizard->refreshViewsAndTree();
    ensureOperation();
    if (m_firstLoad) {
        // An operation that was found has not passed through the registration in ensureOperation,
        // so its cutter is observed from here.
        if (m_wizard->isUsingExisting() && found)
            registerOnCutter();
        loadPage();
    } else if (!found) {
        // On a later visit the page keeps what it shows, unless its operation had gone and a new
        // one was needed.
        loadPage();
    }
    m_firstLoad = false;
}

void OperationPageControllerBase::loadPage()
{
    if (!m_operation)
        return;
    m_operationPage->setCutter(m_operation->cutter());
    m_operationPage->setSpeeds(m_operation->feedrate(), m_operation->spindlespeed());
    // The box is rebuilt before the precision is set, because rebuilding it afterwards could drop
    // the value.
    m_operationPage->fillPrecisionBox(nullptr, 0.0, false);
    // The page shows the one its box holds: the step size for a hot-wire or horizontal cutter
    // (and on the contouring page), else the distance.
    m_operationPage->setToolpathPrecision(m_operation->toolpathDistance(), m_operation->toolpathStepsize());
}

void OperationPageControllerBase::storeValues()
{
    ensureOperation();
    // Only the speeds are written here; cutter, strategy and precision reach the operation through
    // their own calls as they change.
    if (m_operation)
        m_operation->setSpeeds(m_operationPage->getFeedrate(), m_operationPage->getSpindlespeed());
}

double OperationPageControllerBase::millingTime()
{
    return operationMillingTime(m_operation);
}

double OperationPageControllerBase::pathMargin(const Cutter*) const
{
    return 0.0;
}

double OperationPageControllerBase::defaultDistance(const Cutter* cutter, double margin) const
{
    // The margin counts on both sides of the cutter: a cutting width of 6, a margin of 0.5 and a
    // divisor of 2 give 3.5. cutter must not be null.
    return (cutter->getCuttingWidth() + 2.0 * margin) / pathDivisor();
}

double OperationPageControllerBase::defaultStepsize(const Cutter* cutter, double margin) const
{
    // Works like the distance, but from the outer diameter.
    return (cutter->getOuterDiameter() + 2.0 * margin) / pathDivisor();
}

void OperationPageControllerBase::applyDefaultPrecision()
{
    if (!m_operation || !m_operation->cutter())
        return;
    const Cutter* cutter = m_operation->cutter();
    const double margin = pathMargin(cutter);
    // Written straight to the operation, not to the page, which shows it at the next loadPage. The
    // step size is passed before the distance.
    m_operation->setToolpathStepsizeDistance(defaultStepsize(cutter, margin), defaultDistance(cutter, margin),
                                             m_operation->linesPerDistance());
}

void OperationPageControllerBase::applyPrecision()
{
    if (!m_operation)
        return;
    const double d = m_operationPage->getToolpathDistance();
    const double s = m_operationPage->getToolpathStepsize();
    // Unless both values are above 0, the operation keeps its present precision.
    if (d > 0.0 && s > 0.0)
        m_operation->setToolpathStepsizeDistance(s, d, m_operation->linesPerDistance());
}

void OperationPageControllerBase::applyStrategy()
{
    if (!m_operation)
        return;
    m_operation->setStrategy(m_operationPage->getStrategy());
    // Applied after the strategy, so the page's precision has the last word.
    applyPrecision();
}

void OperationPageControllerBase::fillPrecisionBox(const Cutter* cutter, double margin, bool keep)
{
    m_operationPage->fillPrecisionBox(cutter, margin, keep);
}

void OperationPageControllerBase::setOperationCutter(Cutter* cutter)
{
    if (!m_operation || cutter == m_operation->cutter())
        return;
    unregisterFromCutter();
    m_operation->setCutter(cutter, false);
    // Has to follow setCutter, since it takes the cutter to observe from the operation.
    registerOnCutter();
}

void OperationPageControllerBase::changeCutter(Cutter* cutter, bool cutterEdited, double margin)
{
    // Cutter changes are ignored until the first load is done, so filling the page does not
    // overwrite the operation's values.
    if (!m_operation || m_firstLoad || !cutter)
        return;
    const bool hotWire = cutter->isHotWireOrHorizontal();
    if (hotWire)
        m_operationPage->setStrategy(Operation::Parallel);
    // Compared before the operation takes the new cutter, as afterwards the two would be equal.
    const bool same = cutter == m_operation->cutter();
    if (same && !cutterEdited)
        return;
    Part* part = m_operation->part();
    // The state of the tabs is read before the cutter changes, because it decides whether supports
    // and block are updated for the new cutter.
    const bool hasTabs = part && part->hasActiveTabs();
    const bool keepTabs = m_wizard->hasSpecialTabsNotCustom(part);
    setOperationCutter(cutter);
    m_operationPage->checkForCutterSyncToNextOperations();
    if (hasTabs && !keepTabs) {
        m_operationPage->getSheet()->updateSupports();
        m_operationPage->getSheet()->updateMaterialBlock();
    }
    // With automatic speeds the page takes over the operation's values. Otherwise a newly chosen
    // cutter keeps the page's speeds, with the spindle speed limited for that cutter and shown
    // again, and an edited cutter leaves the speeds alone.
    if (cutter->getUseAutoSpeeds()) {
        m_operationPage->setSpeeds(m_operation->feedrate(), m_operation->spindlespeed());
    } else if (!cutterEdited) {
        m_operation->setSpeeds(m_operationPage->getFeedrate(),
                               m_operation->clampSpindlespeed(m_operationPage->getSpindlespeed(), cutter));
        m_operationPage->setSpeeds(m_operation->feedrate(), m_operation->spindlespeed());
    }
    m_operationPage->fillPrecisionBox(cutter, margin, same);
    // An edit of the cutter ends here, so the precision the user chose is not replaced by the
    // default.
    if (cutterEdited) {
        m_wizard->refreshViews();
        return;
    }
    const double value = hotWire ? defaultStepsize(cutter, margin) : defaultDistance(cutter, margin);
    // The page shows only one of the two, so both get the same value; applyPrecision then reads
    // them back into the operation.
    m_operationPage->setToolpathPrecision(value, value);
    applyPrecision();
    m_wizard->refreshViews();
}

void OperationPageControllerBase::onCutterChanged()
{
    if (m_operation)
        changeCutter(m_operation->cutter(), true, 0.0);
}

void OperationPageControllerBase::syncWithPrevious()
{
    // Works only for a new operation before its first load, so a cutter chosen later is not
    // replaced. The cutter comes first because the default precision is derived from it.
    if (m_firstLoad && !m_wizard->isUsingExisting()) {
        takePreviousCutter();
        applyDefaultPrecision();
    }
}

bool OperationPageControllerBase::validate()
{
    if (!m_operation)
        return true;
    // Going back skips the operation's own check, so wrong values do not hold the user on the
    // page; the checks below still run.
    if (!m_wizard->isGoingBack()) {
        const int code = m_operation->validate();
        if (code != 0) {
            Wizard::showError(::Txt::getOperationErrorText(*m_operation, code));
            return false;
        }
    }
    if (m_twoSided && !cutterFitsBlockHeight()) {
        Wizard::showError(OperationPageControllerBaseText::tr(
            "The diameter of a ball nose cutter may not be larger than the Z size of the material block (part).\n"
            "For all other cutter types the Radius of the cutter may not be larger than the Z size of the "
            "material block.\nPlease select a smaller cutter, or make your block thicker."));
        return false;
    }
    return m_wizard->checkProject();
}

bool OperationPageControllerBase::cutterFitsBlockHeight() const
{
    if (!m_operation || !m_operation->cutter() || !m_operation->part())
        return true;
    const Cutter* cutter = m_operation->cutter();
    const CutterType type = cutter->getType();
    double x = cutter->getFluteDiameter();
    // Ball nose types are measured by diameter and others by radius: in a block 6 high, a ball
    // nose cutter may be 6 wide and another type 12.
    if (type != CutterType::BallNose && type != CutterType::BallNoseFlatTip)
        x *= 0.5;
    const double h = m_operation->part()->materialBlock().heightZ();
    // The tolerance accepts a cutter that exceeds the height only by rounding, such as 6.00005
    // against 6.
    return x <= h || std::abs(x - h) <= 1e-4;
}

bool OperationPageControllerBase::checkCutterAgainstRoughing()
{
    Operation* roughing = m_wizard->roughingOperation();
    if (!roughing || !m_operation || !roughing->cutter() || !m_operation->cutter())
        return true;
    // Equal widths pass; only a wider cutter, such as 8 after a roughing cutter of 6, goes on to
    // the messages.
    if (m_operation->cutter()->getCuttingWidth() <= roughing->cutter()->getCuttingWidth())
        return true;
    const bool contour = m_operation->isContourStrategy();
    // A two-sided job is stopped here, as the cutter would hit the frame; other jobs get a warning
    // and go on.
    if (m_twoSided) {
        Wizard::showError(contour ? OperationPageControllerBaseText::tr(
                              "The contouring cutter has a larger diameter than the roughing cutter.\n"
                              "That is not permitted as the contouring cutter then would collide with the "
                              "frame around the part.")
                                  : OperationPageControllerBaseText::tr(
                                      "The finishing cutter has a larger diameter than the roughing cutter.\n"
                                      "That is not permitted as the finishing cutter then would collide with the "
                                      "frame around the part."));
        return false;
    }
    QString text = contour ? OperationPageControllerBaseText::tr(
                       "The contouring cutter has a larger diameter than the roughing cutter.\n"
                       "Take care: when your actual block is larger than the block as defined in Kelvora "
                       "the contouring cutter may collide with unmachined material outside the area that "
                       "has been roughed.")
                           : OperationPageControllerBaseText::tr(
                               "The finishing cutter has a larger diameter than the roughing cutter.\n"
                               "Take care: when your actual block is larger than the block as defined in Kelvora "
                               "the finishing cutter may collide with unmachined material outside the area that "
                               "has been roughed.");
    if (m_wizard->usesRotationAxis()) {
        // The full stop is moved behind the addition, so it ends the same sentence. A translation
        // may lack the stop, hence the test.
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        text += QStringLiteral(" ") + OperationPageControllerBaseText::tr("(at minimum and/or maximum X)")
                + QStringLiteral(".");
    }
    Messenger::warning(QApplication::activeWindow(), text, OperationPageControllerBaseText::tr("Wizard Warning"));
    return true;
}

bool OperationPageControllerBase::calculateOperation()
{
    // The area's bottom has to be raised before the calculation, which works on the operation's
    // area.
    if (m_twoSided)
        Wizard::raiseAreaBottom(m_operation);
    return calculate(m_operation);
}

bool OperationPageControllerBase::isFeedrateUsed() const
{
    return m_operation && m_operation->isFeedrateUsed();
}

bool OperationPageControllerBase::isSpindlespeedUsed() const
{
    return m_operation && m_operation->isSpindlespeedUsed();
}

Cutter* OperationPageControllerBase::defaultCutter() const
{
    Part* templatePart = defaultTemplatePart();
    if (!templatePart)
        return nullptr;
    OperationBase* operation = templatePart->firstOperationOfType(m_operationType, false);
    // When the default part has no operation of this type, its default operation for the type
    // supplies the cutter; the result is null if that is missing too.
    if (!operation)
        operation = templatePart->defaultOperation(m_operationType);
    return operation ? operation->cutter() : nullptr;
}

} // namespace kelvora
