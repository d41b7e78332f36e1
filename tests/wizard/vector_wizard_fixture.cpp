/*
 * Builds cut-down vector and inlay wizards from the real pages, so that tests can walk them
 * without the full application shell. A test first calls beginVectorRun for a new shell and
 * runner, then constructs one of the wizards on that runner and the shell's project, and moves on
 * with next. Both wizards create their operations through one helper, which starts from the
 * default project's template. A step that refuses leaves the page where it was, and lastMessage
 * then tells why.
 */
#include "vector_wizard_fixture.h"

#include "wizard/wizard.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_vec_inlay_base_page.h"
#include "wizard/wizard_vec_inlay_design_page.h"
#include "wizard/wizard_vec_inlay_plug_page.h"
#include "wizard/wizard_vector_machining_page.h"
#include "wizard/wizard_vector_material_page.h"
#include "wizard/wizard_vector_operation_page.h"

#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_settings.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace kelvora::test {

VectorOperation* createVectorStepOperation(Part* part, const QString& name, bool inlay)
{
    if (!part)
        return nullptr;
    VectorOperation* operation = part->addVectorOperation();
    if (Part* templatePart = defaultTemplatePart())
        if (const VectorOperation* templateOperation = templatePart->firstVectorOperation(false))
            operation->copyFrom(*templateOperation);
    // Name and selections are set after the copy, so nothing taken from the template can replace
    // them.
    operation->setName(name.toStdString());
    // An inlay operation starts with no curves at all, whatever the template selects; the data
    // step fills in the V-carving list later.
    if (inlay) {
        operation->setBlockBorderMethod(1);
        operation->setProfilingSelection(VectorOperation::kSelectNone, {}, std::string());
        operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
        operation->setVCarveSelection(VectorOperation::kSelectNone, {}, std::string());
        operation->setDrillholeSelection(VectorOperation::kSelectNone, {}, std::string());
    }
    return operation;
}

VectorTestWizard::VectorTestWizard(Wizard* runner, KvProject* project) : DlgWizardBase(nullptr, runner, project)
{
    auto* startPage = new PlaceholderPage(this, QStringLiteral("Type"));
    machiningPage = new WizardVectorMachiningPage(this);
    materialPage = new WizardVectorMaterialPage(this);
    operationPage = new WizardVectorOperationPage(this);
    sendPage = new WizardSendToMachinePage(this);
    setWindowTitle(QStringLiteral("Basic Vector Wizard"));
    // The order gives the page ids the tests compare with: type 0, machining 1, material 2,
    // operation 3, send 4.
    for (QWizardPage* page :
         std::initializer_list<QWizardPage*>{startPage, machiningPage, materialPage, operationPage, sendPage})
        addWizardPage(page);
    // Skips the placeholder at id 0, so the wizard opens on the drawing step.
    setStartId(1);
    connectPageSignals();
    project->setActivePartIndex(0);
    project->part(0)->updateBoundings(true);
    checkSpeeds();
}

OperationBase* VectorTestWizard::createOperation(Part* part, const QString& name)
{
    return createVectorStepOperation(part, name, false);
}

InlayTestWizard::InlayTestWizard(Wizard* runner, KvProject* project) : DlgWizardBase(nullptr, runner, project)
{
    // The project first: the pages find the base's and the plug's operations.
    project->setActivePartIndex(0);
    project->removeAllPartsButFirst();
    Part* base = project->part(0);
    // The operation has to exist, and the placeholder be gone, before the part is copied: that is
    // how the plug gets a V-carving operation of its own.
    createOperation(base, QStringLiteral("V-Carving"));
    runner->removePlaceholderOperation();
    Part* plug = project->copyPart(*base);
    base->setName("Base");
    plug->setName("Plug");
    // Mirrored in X only, so that the plug fits face down into the base.
    plug->vectorSettings().setMirror(true, false, false);
    project->setActivePartIndex(0);
    base->updateBoundings(true);
    plug->updateBoundings(true);

    auto* startPage = new PlaceholderPage(this, QStringLiteral("Type"));
    machiningPage = new WizardVectorMachiningPage(this);
    materialPage = new WizardVectorMaterialPage(this);
    designPage = new WizardVecInlayDesignPage(this);
    basePage = new WizardVecInlayBasePage(this);
    plugPage = new WizardVecInlayPlugPage(this);
    sendPage = new WizardSendToMachinePage(this);
    setWindowTitle(QStringLiteral("Basic Vector Wizard"));
    // The ids here run from type 0 to send 6, with design 3, base 4 and plug 5.
    for (QWizardPage* page : std::initializer_list<QWizardPage*>{startPage, machiningPage, materialPage, designPage,
                                                                 basePage, plugPage, sendPage})
        addWizardPage(page);
    setStartId(1);
    connectPageSignals();
    checkSpeeds();
}

OperationBase* InlayTestWizard::createOperation(Part* part, const QString& name)
{
    return createVectorStepOperation(part, name, true);
}

void VectorWizardSuite::beginVectorRun(int type)
{
    // The old runner holds a pointer to the old shell, so it goes first; replacing the shell
    // before it would leave that pointer dangling.
    runner.reset();
    shell = std::make_unique<FakeWizardShell>(std::string());
    runner = std::make_unique<Wizard>(shell.get());
    beginRun(type);
}

void VectorWizardSuite::next(DlgWizardBase& dialog)
{
    // click() does nothing on a disabled button, and a page may refuse to be left, so callers
    // check currentId() afterwards.
    dialog.button(QWizard::NextButton)->click();
    QCoreApplication::processEvents();
}

std::string VectorWizardSuite::lastMessage() const
{
    // Calling back() on an empty list is undefined, hence the fixed text when nothing was shown.
    return messages->requests.empty() ? std::string("no message") : messages->requests.back().text.toStdString();
}

} // namespace kelvora::test
