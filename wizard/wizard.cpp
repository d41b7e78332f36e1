/*
 * Runs a wizard session on a project, from picking the project and wizard type to cleaning up
 * after the dialog. start() takes over a project that already has a wizard type, or resets a new
 * one to a single placeholder operation, and shows the step dialog without waiting for it. From
 * then on the dialog's signals lead to the end: finishing schedules its deletion, and its
 * destruction clears the run's state. Meanwhile the steps use the lookups, which find operations
 * by their position and number in a part, and the checks, which decide whether an error stops a
 * step. m_store holds the field values shared during the run.
 */
#include "wizard/wizard.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_wizard_shell.h"

#include "drawing/data/drawing_segment.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>

#include <algorithm>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardText {
    Q_DECLARE_TR_FUNCTIONS(Wizard)
};

} // namespace

namespace {

Operation* asGeometryOperation(OperationBase* operation)
{
    // Gives null for a null pointer and for operations of another class, so callers need just one
    // test.
    return dynamic_cast<Operation*>(operation);
}

} // namespace

Wizard::Wizard(IWizardShell* shell) : m_shell(shell), m_store(std::make_unique<WizardFieldStore>())
{
    setTexts();
}

Wizard::~Wizard() = default;

void Wizard::setTexts()
{
    // These texts also serve as keys: removePlaceholderOperation() finds its operation by the
    // first, and restoreNames() recognises default names by the step names.
    m_placeholderName = WizardText::tr("Operation");
    m_roughingName = WizardText::tr("Roughing");
    m_finishingName = WizardText::tr("Finishing");
    m_contourName = WizardText::tr("Contour-only");
    m_vectorName = QString::fromStdString(::Txt::getDefaultVectorOperationName());
}

void Wizard::start(bool askToUseExisting)
{
    setTexts();
    m_partInformationWasVisible = m_shell->isPartInformationVisible();
    m_project = m_shell->currentProject();
    m_usingExisting = false;
    if (m_project && m_project->wizardType() != WizardNone) {
        // Without asking, a project that has a wizard type is reused straight away.
        m_usingExisting = askToUseExisting
                              ? Messenger::question(QApplication::activeWindow(),
                                                    WizardText::tr("Would you like to use this existing project?"),
                                                    QString(), QMessageBox::NoButton)
                              : true;
        if (m_usingExisting) {
            // The type must be set first, as readExistingProject() chooses what to read by it.
            m_type = m_project->wizardType();
            readExistingProject();
        }
    }
    if (!m_usingExisting) {
        if (!m_shell->newProject(true))
            return;
        // Fetched again because the shell now has a different current project from the one read
        // above.
        m_project = m_shell->currentProject();
        prepareNewProject();
    }
    // Remembered for the rotation axis below, which is switched on for a project made here; a
    // reused one keeps its own setting.
    const bool madeNewProject = !m_usingExisting;
    if (Part* first = part(0))
        first->updateBoundings(true);
    refreshViewsAndTree();

    if (!m_usingExisting) {
        m_type = WizardChoosing;
        DlgWizardBase* choose = m_shell->createWizardDialog(WizardChoosing, m_shell->mainWindow(), this, m_project);
        int chosen = 0;
        if (choose) {
            // While the choice runs it counts as the wizard's dialog, so refreshes reach it.
            m_dialog = choose;
            if (choose->exec() == QDialog::Accepted)
                chosen = m_shell->chosenWizardType(choose);
            // The chosen type is read from the dialog above, before it is deleted here.
            delete choose;
            m_dialog = nullptr;
        }
        if (chosen == 0) {
            FileDialog::setUseSamplesFolder(false);
            return;
        }
        m_type = chosen;
    }
    // Types outside the range from WizardBasic3D to WizardVecInlay have no step dialog.
    if (m_type < WizardBasic3D || m_type > WizardVecInlay)
        return;
    if (m_type == WizardRotary && madeNewProject)
        enableRotationAxis();
    DlgWizardBase* dialog = m_shell->createWizardDialog(m_type, m_shell->mainWindow(), this, m_project);
    if (!dialog)
        return;
    showDialog(dialog);
}

void Wizard::beginRun(int type, bool usingExisting)
{
    setTexts();
    m_project = m_shell->currentProject();
    m_usingExisting = usingExisting;
    m_type = type;
    // Both branches rely on m_project, and reading an existing project relies on m_type as well.
    if (usingExisting)
        readExistingProject();
    else
        prepareNewProject();
    if (m_type == WizardRotary && !usingExisting)
        enableRotationAxis();
}

void Wizard::showDialog(DlgWizardBase* dialog)
{
    m_dialog = dialog;
    // Marks the project, which is how a later start() knows that it can be offered for reuse.
    m_project->setWizardType(m_type);
    m_shell->setWizardMode(true);
    dialog->show();
    // show() returns at once, so the rest of the run hangs on these three connections.
    connect(dialog, &QDialog::rejected, this, &Wizard::onWizardCancelled);
    connect(dialog, &QDialog::finished, this, &Wizard::onWizardFinished);
    connect(dialog, &QObject::destroyed, this, &Wizard::onWizardDestroyed);
}

bool Wizard::close()
{
    if (!m_dialog)
        return true;
    // Rejecting runs onWizardFinished(), which just schedules the deletion. A dialog that refuses
    // stays visible, is kept, and makes this return false. Otherwise the delete below emits
    // destroyed, and onWizardDestroyed() clears m_dialog before the result is read.
    m_dialog->reject();
    // The caller is about to close the project the dialog works on (or the window that holds
    // the runner): the dialog goes now, not from the event loop after them.
    if (m_dialog && !m_dialog->isVisible())
        delete m_dialog;
    return m_dialog == nullptr;
}

void Wizard::prepareNewProject()
{
    m_project->resetToSingleOperation(1);
    Part* first = part(0);
    if (!first)
        return;
    if (OperationBase* operation = first->firstOperation()) {
        operation->setName(m_placeholderName.toStdString());
        // Tells removePlaceholderOperation() that there is still something to remove.
        m_placeholderPending = true;
    }
    first->setUseRotationAxis(false, false);
    // Read after the rotation axis is off, since removePlaceholderOperation() converts the
    // simulation resolution from this kind.
    m_simulationKindAtReset = first->simulationPresetKind();
}

void Wizard::enableRotationAxis()
{
    if (Part* first = part(0)) {
        first->setUseRotationAxis(true, false);
        // Renews the kind taken in prepareNewProject(), so the later conversion starts from the
        // state with the axis on.
        m_simulationKindAtReset = first->simulationPresetKind();
    }
}

void Wizard::readExistingProject()
{
    // The field values are worked out from the operations the project has. The vector wizards have
    // no roughing or finishing operation to read, so they are left out.
    if (m_type == WizardBasic3D || m_type == WizardTwoSided || m_type == WizardNSided || m_type == WizardRotary
        || m_type == WizardBitmap) {
        m_store->set(wizard_field::useRoughing, roughingOperation() != nullptr);
        if (Operation* finishing = finishingOperation(0))
            m_store->set(wizard_field::millingDepth, finishing->area().heightZ());
    }
    if (m_type == WizardBasic3D || m_type == WizardTwoSided)
        m_store->set(wizard_field::useContour, contourOperation(0) != nullptr);
    if (m_type == WizardNSided) {
        const int sides = m_project->numberOfParts();
        // The number of sides, the depth of the second part and the names must all be read before
        // the other parts are removed at the end.
        m_store->set(wizard_field::numSides, sides);
        if (sides == 4)
            if (Operation* finishing = finishingOperation(1))
                m_store->set(wizard_field::millingDepthSide, finishing->area().heightZ());
    }
    if (isMultiPart())
        rememberNames();
    // The inlay wizard keeps its second part; for the others one part remains.
    if (m_type != WizardVecInlay)
        m_project->removeAllPartsButFirst();
}

void Wizard::onWizardCancelled()
{
    // Every segment the pages hid shows again.
    showSegments(true, false);
}

void Wizard::showSegments(bool visible, bool operationSegmentsOnly)
{
    // Just part segments are handled here, so a request for operation segments alone changes
    // nothing.
    if (!m_project || operationSegmentsOnly)
        return;
    for (int i = 0; i < m_project->numberOfParts(); ++i)
        for (int view = 0; view < Part::kSceneCount; ++view)
            if (auto* scene = dynamic_cast<Drawing_ViewScene*>(m_project->part(i)->scene(view)))
                scene->partSegment().setVisible(visible);
}

void Wizard::onWizardFinished(int)
{
    if (m_dialog)
        m_dialog->deleteLater();
}

void Wizard::onWizardDestroyed()
{
    // Cleared first, so the refresh at the end doesn't call into a dialog that is being destroyed.
    m_dialog = nullptr;
    m_shell->setWizardMode(false);
    FileDialog::setUseSamplesFolder(false);
    m_usingExisting = false;
    m_type = WizardNone;
    // A new store puts the fields back to their defaults for the next run.
    m_store = std::make_unique<WizardFieldStore>();
    refreshViews();
}

// ---- lookups ----

Part* Wizard::part(int index) const
{
    if (!m_project)
        return nullptr;
    // A negative index means the active part; one past the end gives null.
    if (index < 0)
        return m_project->activePart();
    return index < m_project->numberOfParts() ? m_project->part(index) : nullptr;
}

Operation* Wizard::contourOperation(int index) const
{
    Part* p = part(index);
    // A part's sole operation counts as finishing, whatever its strategy.
    if (!p || p->numberOfOperations() == 1)
        return nullptr;
    Operation* last = asGeometryOperation(p->lastNonVectorOperation());
    return last && last->isContourStrategy() ? last : nullptr;
}

Operation* Wizard::finishingOperation(int index) const
{
    Part* p = part(index);
    if (!p)
        return nullptr;
    // The position follows from the order roughing, finishing, contour. With two operations the
    // finishing one is first when the other is a contour, and second when the other is roughing.
    // Any other number gives null.
    switch (p->numberOfOperations()) {
    case 1: return asGeometryOperation(p->operation(0));
    case 2: return asGeometryOperation(p->operation(contourOperation(index) ? 0 : 1));
    case 3: return asGeometryOperation(p->operation(1));
    default: return nullptr;
    }
}

Operation* Wizard::roughingOperation() const
{
    Part* p = part(0);
    if (!p)
        return nullptr;
    const int n = p->numberOfOperations();
    // Roughing exists when two operations don't include a contour, or when there are three; it
    // then comes first.
    if ((n == 2 && !contourOperation(0)) || n == 3)
        return asGeometryOperation(p->operation(0));
    return nullptr;
}

VectorOperation* Wizard::vectorOperation() const
{
    Part* p = part(0);
    return p ? p->firstVectorOperation(false) : nullptr;
}

bool Wizard::hasSpecialTabsNotCustom(const Part* p) const
{
    return p && p->geometryTabMethod() == 2 && !m_store->value(wizard_field::defaultTabsNSidedAsCustom);
}

std::string Wizard::sideName(int n)
{
    // n counts from 1, so the part at index 1 is called side 2.
    return WizardText::tr("Side #%1").arg(n).toStdString();
}

// ---- model helpers ----

void Wizard::removePlaceholderOperation()
{
    // The flag makes repeated calls harmless, and a project that was reused loses nothing.
    if (!m_placeholderPending)
        return;
    Part* first = part(0);
    if (!first)
        return;
    OperationBase* placeholder = first->operationByName(m_placeholderName.toStdString());
    if (asGeometryOperation(placeholder))
        first->removeOperation(placeholder, true);
    // The resolution depends on the preset kind, which may have changed since the reset, so it is
    // converted from the old kind to the present one.
    first->setSimulationResolution(
        Part::convertResolution(first->simulationResolution(), m_simulationKindAtReset, first->simulationPresetKind()));
    m_placeholderPending = false;
}

void Wizard::raiseAreaBottom(OperationBase* operationBase)
{
    Operation* operation = asGeometryOperation(operationBase);
    if (!operation || !operation->part() || !operation->cutter())
        return;
    const MaterialBlock& block = operation->part()->materialBlock();
    const double radius = operation->cutterDiameterX() * 0.5;
    // Keeps the area's bottom 1 plus the cutter radius above the block's bottom, but not above its
    // top. A block from -20 to 0 with a cutter of diameter 6 gives -20 + 1 + 3 = -16; a block from
    // -2 to 0 would give 2 and is held at 0.
    const double x = std::min(block.bottomZ() + 1.0 + radius, block.topZ());
    // The bottom is moved up, not down: an area that already ends higher stays as it is.
    if (x > operation->area().bottomZ()) {
        OperationArea area = operation->area();
        area.setLowerZ(x);
        operation->setArea(area);
    }
}

namespace {

// The index of the contour operation among a side's operations, -1 when there is none.
int contourIndex(bool roughing, bool contour)
{
    if (!contour)
        return -1;
    // Finishing takes one place and roughing, when used, another one before it.
    return roughing ? 2 : 1;
}

} // namespace

void Wizard::rememberNames()
{
    const bool r = m_store->value(wizard_field::useRoughing);
    const bool c = m_store->value(wizard_field::useContour);
    const int ci = contourIndex(r, c);
    const int parts = m_project->numberOfParts();
    if (int(m_names.size()) < parts)
        m_names.resize(std::size_t(parts));
    auto nameAt = [](Part* p, int i) {
        OperationBase* operation = p->operation(i);
        return operation ? operation->name() : std::string();
    };
    for (int j = 0; j < parts; ++j) {
        Part* p = m_project->part(j);
        std::array<std::string, 4>& entry = m_names[std::size_t(j)];
        entry = {};
        // The four places of an entry are the part's name and the names of its roughing, finishing
        // and contour operations. A place without an operation stays empty, which restoreNames()
        // reads as nothing to restore.
        entry[0] = p->name();
        if (r)
            entry[1] = nameAt(p, 0);
        entry[2] = nameAt(p, r ? 1 : 0);
        if (ci >= 0)
            entry[3] = nameAt(p, ci);
    }
}

void Wizard::restoreNames()
{
    const bool r = m_store->value(wizard_field::useRoughing);
    const bool c = m_store->value(wizard_field::useContour);
    const int ci = contourIndex(r, c);
    Part* first = part(0);
    if (!first)
        return;
    // A side's operation takes its remembered name only while it still carries a default name:
    // the step's name or the name of the first side's operation at the same index.
    auto restore = [&](Part* side, int index, const std::string& remembered, const QString& stepName) {
        OperationBase* operation = side->operation(index);
        if (remembered.empty() || !operation)
            return;
        OperationBase* firstSides = first->operation(index);
        const std::string current = operation->name();
        if (current == stepName.toStdString() || (firstSides && current == firstSides->name()))
            operation->setName(remembered);
    };
    const int parts = m_project->numberOfParts();
    // Starts at the second side, because the first part was kept and still has its names.
    for (int m = 1; m < parts && m < int(m_names.size()); ++m) {
        Part* side = m_project->part(m);
        const std::array<std::string, 4>& entry = m_names[std::size_t(m)];
        // A side that no longer has its default name was renamed, and that newer name stays.
        if (!entry[0].empty() && side->name() == sideName(m + 1))
            side->setName(entry[0]);
        if (r)
            restore(side, 0, entry[1], m_roughingName);
        restore(side, r ? 1 : 0, entry[2], m_finishingName);
        if (ci >= 0)
            restore(side, ci, entry[3], m_contourName);
    }
}

// ---- checks ----

bool Wizard::checkProject(const StatusFilter* tolerated)
{
    if (m_goingBack)
        return true;
    int partIndex = -1, operationIndex = -1;
    // findErrors() also reports where the error is; -1 remains when no part or operation is
    // concerned.
    const int code = m_project->findErrors(&partIndex, &operationIndex, tolerated);
    const bool tolerant = m_dialog && m_dialog->isBeforeOperationSteps();
    // Errors of later parts or of a single operation don't stop the step here, and before the
    // operation steps the codes 1001 to 1005 pass as well. Code 1003 with part index 0 and
    // operation index -1 passes early on and is shown later.
    if (code == 0 || partIndex > 0 || operationIndex != -1 || (tolerant && code >= 1001 && code <= 1005))
        return true;
    m_shell->showProjectError(m_project, code, partIndex);
    return false;
}

bool Wizard::checkOperation(OperationBase* operation, const std::vector<int>* codes)
{
    const int code = operation->validate();
    if (code == 0)
        return true;
    // codes lists the errors that count, not those to ignore. With a list holding just 5, code 7
    // passes and code 5 is shown; without a list each error is shown.
    if (codes && std::find(codes->begin(), codes->end(), code) == codes->end())
        return true;
    showError(::Txt::getOperationErrorText(*operation, code));
    return false;
}

void Wizard::showError(const QString& text)
{
    Messenger::warning(QApplication::activeWindow(), text, ::Txt::getWizardErrorCaption());
}

// ---- main window ----

void Wizard::followShownStates()
{
    if (m_dialog)
        m_dialog->followShownStates();
}

void Wizard::refreshDialog()
{
    if (m_dialog)
        m_dialog->refresh();
    // Done even without a dialog, so the layout of the active part follows in either case.
    m_shell->applyActivePartLayout();
}

void Wizard::refreshViews()
{
    refreshDialog();
    m_shell->updatePartInformation();
    m_shell->markTitleUnsaved();
}

void Wizard::refreshProjectTree()
{
    m_shell->refreshProjectTree();
}

void Wizard::refreshViewsAndTree()
{
    refreshViews();
    refreshProjectTree();
}

void Wizard::markTitleUnsaved()
{
    m_shell->markTitleUnsaved();
}

void Wizard::refreshPartInformation()
{
    m_shell->updatePartInformation();
}

void Wizard::refreshSimulationItems()
{
    m_shell->refreshSimulationItems();
}

void Wizard::showPartInformation()
{
    m_shell->setPartInformationVisible(true);
}

void Wizard::showPartInformationPage(PartInformationPage page)
{
    m_shell->showPartInformationPage(page);
}

void Wizard::restorePartInformation()
{
    // Hides the panel again if it was hidden when start() ran; a panel the user had open stays
    // open.
    if (!m_partInformationWasVisible)
        m_shell->setPartInformationVisible(false);
}

} // namespace kelvora
