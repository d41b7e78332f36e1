/*
 * Sets up two wizard dialogs on the shared frame: one edits a single vector operation, the other
 * works on a base part and a plug that a new run copies from it. Both constructors create their
 * pages, pass them to setUpPages in step order, then have the views refreshed and the speeds
 * checked. The inlay dialog brings the project into shape before its pages exist and, on closing,
 * undoes its temporary change to the base's material block. New operations in both come from one
 * helper.
 */
#include "wizard/dlg_vector_wizard.h"

#include "wizard/wizard.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_start_page.h"
#include "wizard/wizard_vec_inlay_base_page.h"
#include "wizard/wizard_vec_inlay_design_page.h"
#include "wizard/wizard_vec_inlay_plug_page.h"
#include "wizard/wizard_vector_machining_page.h"
#include "wizard/wizard_vector_material_page.h"
#include "wizard/wizard_vector_operation_page.h"

#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_settings.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct VectorText {
    Q_DECLARE_TR_FUNCTIONS(DlgVectorWizard)
};

struct InlayText {
    Q_DECLARE_TR_FUNCTIONS(DlgVecInlayWizard)
};

// A copy of the default project's first vector operation at the end of the part.
VectorOperation* createVectorStepOperation(Part* part, const QString& name)
{
    if (!part)
        return nullptr;
    VectorOperation* operation = part->addVectorOperation();
    if (!operation)
        return nullptr;
    // Without a template part or operation the new operation keeps the values addVectorOperation
    // gave it. The name is set after the copy, so nothing copyFrom brings along can replace it.
    if (Part* templatePart = defaultTemplatePart())
        if (const VectorOperation* templateOperation = templatePart->firstVectorOperation(false))
            operation->copyFrom(*templateOperation);
    operation->setName(name.toStdString());
    return operation;
}

// The base's V-carving takes the curves the design step picks: nothing is selected before.
bool freezesBlock(const Part* base)
{
    const VectorOperation* operation = base ? base->firstVectorOperation(false) : nullptr;
    return operation && operation->selectMethod(VectorOperation::kVCarve) == VectorOperation::kSelectAll;
}

} // namespace

// ---- vector ----

DlgVectorWizard::DlgVectorWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgWizardBase(parent, runner, project)
{
    m_startPage = new WizardStartPage(this);
    m_machiningPage = new WizardVectorMachiningPage(this);
    m_materialPage = new WizardVectorMaterialPage(this);
    m_operationPage = new WizardVectorOperationPage(this);
    m_sendPage = new WizardSendToMachinePage(this);
    // This order fixes the page ids from 0, and the step bar shows id + 1, so moving a page here
    // means moving its name in FlowWidget::stepNames too.
    setUpPages(VectorText::tr("Basic Vector Wizard"),
               {m_startPage, m_machiningPage, m_materialPage, m_operationPage, m_sendPage});
    startOnFirstPart();
}

OperationBase* DlgVectorWizard::createOperation(Part* part, const QString& name)
{
    return createVectorStepOperation(part, name);
}

// ---- inlay ----

DlgVecInlayWizard::DlgVecInlayWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgWizardBase(parent, runner, project)
{
    // The project first: the pages find the base's and the plug's operations.
    prepareProject();
    m_startPage = new WizardStartPage(this);
    m_machiningPage = new WizardVectorMachiningPage(this);
    m_materialPage = new WizardVectorMaterialPage(this);
    m_designPage = new WizardVecInlayDesignPage(this);
    m_basePage = new WizardVecInlayBasePage(this);
    m_plugPage = new WizardVecInlayPlugPage(this);
    m_sendPage = new WizardSendToMachinePage(this);
    // The seven pages line up with the seven names FlowWidget::stepNames lists for type 8.
    setUpPages(InlayText::tr("Basic Vector Wizard"),
               {m_startPage, m_machiningPage, m_materialPage, m_designPage, m_basePage, m_plugPage, m_sendPage});
    // QDialog emits finished for an accepted and for a cancelled run, so the block is restored
    // either way.
    connect(this, &QDialog::finished, this, &DlgVecInlayWizard::onFinished);
    // Stands in for startOnFirstPart: prepareProject has already activated part 0 and updated the
    // boundings of both parts, not just the first.
    runner->refreshViewsAndTree();
    checkSpeeds();
}

void DlgVecInlayWizard::prepareProject()
{
    KvProject* p = project();
    p->setActivePartIndex(0);
    Part* base = p->part(0);
    if (!base)
        return;
    if (runner()->isUsingExisting()) {
        // The block of all CAD data would follow the curves the design step changes: keep it.
        if (freezesBlock(base) && base->materialBlock().method() == MaterialBlock::AllCadData) {
            MaterialBlock block = base->materialBlock();
            block.setMethodOnly(MaterialBlock::CustomBoundaries);
            base->setMaterialBlock(block);
            // The flag tells onFinished that these custom boundaries are the wizard's own;
            // boundaries that were custom before the run don't get it here.
            base->setWizardGeneratedCustomBlock(true);
        }
    } else {
        p->removeAllPartsButFirst();
        // The order counts: the base is copied once its operation is in place and the placeholder
        // is gone, so the plug starts from the prepared base. Names and mirroring follow the copy
        // because they differ between the two parts.
        createOperation(base, InlayText::tr("V-Carving"));
        runner()->removePlaceholderOperation();
        Part* plug = p->copyPart(*base);
        base->setName(InlayText::tr("Base").toStdString());
        if (plug) {
            plug->setName(InlayText::tr("Plug").toStdString());
            plug->vectorSettings().setMirror(true, false, false);
        }
    }
    p->setActivePartIndex(0);
    // Covers base and plug; the null check lets a project with a single part pass, as when
    // copyPart returned null.
    for (int i = 0; i < 2; ++i)
        if (Part* part = p->part(i))
            part->updateBoundings(true);
}

// prepareProject calls this while the constructor runs, when a virtual call resolves to this
// class; an override in a class derived from this one would not be reached then.
OperationBase* DlgVecInlayWizard::createOperation(Part* part, const QString& name)
{
    VectorOperation* operation = createVectorStepOperation(part, name);
    if (!operation)
        return nullptr;
    operation->setBlockBorderMethod(1);
    // The copied template may bring its own curve selections, so all four kinds of machining are
    // emptied.
    operation->setProfilingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setVCarveSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setDrillholeSelection(VectorOperation::kSelectNone, {}, std::string());
    return operation;
}

void DlgVecInlayWizard::onFinished()
{
    Part* base = project()->part(0);
    if (base && freezesBlock(base) && base->isWizardGeneratedCustomBlock()
        && base->materialBlock().method() == MaterialBlock::CustomBoundaries) {
        base->setMaterialBlockMethod(MaterialBlock::AllCadData);
        base->setWizardGeneratedCustomBlock(false);
    }
}

} // namespace kelvora
