#include "wizard/vector_page_controllers.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"
#include "wizard/wizard_page_base.h"
#include "wizard/wizard_vec_inlay_design_page.h"
#include "wizard/wizard_vector_machining_page.h"

#include "dialogs/vector_operation/vector_operation_editors.h"
#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Data-step validation reports only these codes: no curves selected (inlay) and a negative free
// movement height (vector wizard); the next steps settle the rest.
constexpr int kNoCurvesSelected = 3001;
constexpr int kNegativeFreeMovementHeight = 15;
// A part whose block is not valid yet passes the data step: the material step settles it.
constexpr int kBlockNotValidYet = 2;

} // namespace

// ---- VectorOperationPageControllerBase ----

VectorOperationPageControllerBase::VectorOperationPageControllerBase(Wizard* wizard, KvProject* project, QWidget* page,
                                                                     const QString& operationName, int partIndex)
    : PageControllerBase(wizard, project, page), m_operationName(operationName), m_partIndex(partIndex)
{
}

Part* VectorOperationPageControllerBase::stepPart() const
{
    return m_wizard->part(m_partIndex);
}

void VectorOperationPageControllerBase::findOperation()
{
    Part* part = stepPart();
    m_operation = part ? part->firstVectorOperation(false) : nullptr;
}

DlgWizardBase* VectorOperationPageControllerBase::dialog() const
{
    auto* page = qobject_cast<WizardPageBase*>(m_page);
    return page ? page->wizardDialog() : m_wizard->dialog();
}

void VectorOperationPageControllerBase::ensureOperation()
{
    DlgWizardBase* wizardDialog = dialog();
    if (m_operation || !wizardDialog)
        return;
    Part* part = stepPart();
    if (!part)
        return;
    OperationBase* created = wizardDialog->createOperation(part, m_operationName);
    m_operation = created ? created->asVectorOperation() : nullptr;
}

void VectorOperationPageControllerBase::initOperation()
{
    findOperation();
    ensureOperation();
    m_wizard->removePlaceholderOperation();
}

// ---- VectorMachiningPageController ----

VectorMachiningPageController::VectorMachiningPageController(Wizard* wizard, KvProject* project,
                                                             WizardVectorMachiningPage* page,
                                                             const QString& operationName)
    : VectorOperationPageControllerBase(wizard, project, page, operationName), m_machiningPage(page),
      m_part(wizard->part(0)), m_inlay(wizard->isVecInlay())
{
    if (m_inlay) {
        m_plugPart = wizard->part(1);
        findOperation();
        if (m_operation)
            m_operation->getVCarveCurves(m_curves, false);
        countUsableCurves();
    } else {
        initOperation();
    }
}

void VectorMachiningPageController::countUsableCurves()
{
    m_usableCurveCount = m_operation ? m_operation->countUsable(VectorOperation::kVCarve) : 0;
}

bool VectorMachiningPageController::hasSelectedCurves() const
{
    return m_operation && m_operation->hasSelectedCurves();
}

void VectorMachiningPageController::loadValues()
{
    if (!m_part)
        return;
    const VectorSettings& placement = m_part->vectorSettings();
    if (m_project->isVectorDataPresent())
        m_machiningPage->scaleGui().setScaling(m_project->vectorDataBoundingBox(), placement.getScaleX(),
                                               placement.getScaleY(), 1.0, m_project->useDimensionScalingForVector());
    else
        m_machiningPage->scaleGui().setScaling(Box3D::emptyBox(), 1.0, 1.0, 1.0, false);
    m_machiningPage->setRotation(placement.getRotationZ());
    if (m_inlay) {
        if (m_operation)
            m_machiningPage->showCurveSelection(
                m_operation->selectMethod(VectorOperation::kVCarve),
                QString::fromStdString(m_operation->selectedLayer(VectorOperation::kVCarve)), int(m_curves.size()));
    } else if (m_operation) {
        m_machiningPage->setZDepth(m_operation->storedMachiningDepthZ());
        m_machiningPage->setFMHeight(m_operation->freeMovementHeight());
    }
    const VectorDataCollection& data = m_project->vectorDataCollection();
    if (data.count() > 0) {
        m_machiningPage->setVectorFile(QString::fromStdString(data.at(0)->getFilePath()));
        m_wizard->refreshPartInformation();
    }
}

void VectorMachiningPageController::storeValues()
{
    applyPlacement();
    if (m_inlay)
        m_wizard->refreshViewsAndTree();
    else
        m_wizard->refreshViews();
}

void VectorMachiningPageController::applyPlacement()
{
    if (!m_part)
        return;
    double fx = 1.0, fy = 1.0, fz = 1.0;
    EditScaleGui& scale = m_machiningPage->scaleGui();
    scale.getScaleFactors(fx, fy, fz, false, false, false);
    VectorSettings& placement = m_part->vectorSettings();
    placement.setScale(fx, fy, placement.getScaleZ());
    m_project->setUseDimensionScalingForVector(scale.isDimensionsMode());
    placement.setRotationZ(m_machiningPage->getRotation());
    if (m_inlay) {
        if (m_plugPart) {
            VectorSettings& plug = m_plugPart->vectorSettings();
            plug.copyFrom(placement);
            plug.setMirror(true, false, false);
        }
        applyInlaySelection();
        m_part->updateBoundings(true);
        if (m_plugPart)
            m_plugPart->updateBoundings(true);
        return;
    }
    if (m_operation) {
        m_operation->setMachiningDepthZ(m_machiningPage->getZDepth());
        m_operation->setFreeMovementHeight(m_machiningPage->getFMHeight());
    }
    m_part->updateBoundings(true);
}

void VectorMachiningPageController::applyInlaySelection()
{
    const std::string layer = m_machiningPage->layerName().toStdString();
    if (m_operation)
        m_operation->setVCarveSelection(VectorOperation::kSelectCustom, m_curves, layer);
    VectorOperation* plugOperation = m_plugPart ? m_plugPart->firstVectorOperation(false) : nullptr;
    if (plugOperation)
        plugOperation->setVCarveSelection(VectorOperation::kSelectCustom, m_curves, layer);
    if (VectorOperation* second = m_part ? m_part->vectorOperationAt(1) : nullptr)
        second->setPocketingSelection(m_machiningPage->curveSelectionMode(), m_curves, layer);
    if (VectorOperation* second = m_plugPart ? m_plugPart->vectorOperationAt(1) : nullptr)
        second->setPocketingSelection(VectorOperation::kSelectCustom, m_curves, layer);
    if (m_part)
        m_part->updateBoundings(true);
    if (m_plugPart)
        m_plugPart->updateBoundings(true);
    if (auto* design = dialog() ? dialog()->findChild<WizardVecInlayDesignPage*>() : nullptr)
        design->refresh();
}

void VectorMachiningPageController::chooseStrategyForCurves()
{
    if (!m_operation)
        return;
    const std::vector<Polyline*> none;
    const int closed = m_project->vectorDataCollection().closedCurveCount();
    const bool pocketsAll = m_operation->selectMethod(VectorOperation::kPocket) == VectorOperation::kSelectAll;
    const bool vCarvesAll = m_operation->selectMethod(VectorOperation::kVCarve) == VectorOperation::kSelectAll;
    const bool profilesAll = m_operation->selectMethod(VectorOperation::kProfile) == VectorOperation::kSelectAll;
    int profile = VectorOperation::kSelectAll, pocket = VectorOperation::kSelectNone,
        vCarve = VectorOperation::kSelectNone;
    if (closed > 0 && !profilesAll && (pocketsAll || vCarvesAll)) {
        const Cutter* cutter = m_operation->cutter();
        profile = VectorOperation::kSelectNone;
        if (cutter && cutter->isConical() && !pocketsAll)
            vCarve = VectorOperation::kSelectAll;
        else
            pocket = VectorOperation::kSelectAll;
    }
    m_operation->setProfilingSelection(profile, none, std::string());
    m_operation->setPocketingSelection(pocket, none, std::string());
    m_operation->setVCarveSelection(vCarve, none, std::string());
}

bool VectorMachiningPageController::browseVector()
{
    if (!m_wizard->shell()->loadVectorFile(std::string()))
        return false;
    const VectorDataCollection& data = m_project->vectorDataCollection();
    if (data.count() > 0)
        m_machiningPage->setVectorFile(QString::fromStdString(data.at(0)->getFilePath()));
    // The operation may have been made before the project had vector data.
    findOperation();
    if (m_inlay) {
        const std::vector<Polyline*> none;
        if (m_operation)
            m_operation->setVCarveSelection(VectorOperation::kSelectAll, none, std::string());
        if (VectorOperation* plug = m_plugPart ? m_plugPart->firstVectorOperation(false) : nullptr)
            plug->setVCarveSelection(VectorOperation::kSelectAll, none, std::string());
        m_curves.clear();
        if (m_operation)
            m_operation->getVCarveCurves(m_curves, false);
        m_machiningPage->resetSelectionDisplay();
        m_machiningPage->showCurveSelection(VectorOperation::kSelectAll, QString(), int(m_curves.size()));
        countUsableCurves();
    } else {
        chooseStrategyForCurves();
    }
    if (m_part) {
        VectorSettings& placement = m_part->vectorSettings();
        placement.setScale(1.0, 1.0, 1.0);
        placement.setRotationZ(0.0);
        m_part->invalidateBoundings();
        m_part->updateBoundings(true);
        m_machiningPage->scaleGui().setScaling(m_part->vectorSettings().getBoundingBox(), 1.0, 1.0, 1.0,
                                               m_project->useDimensionScalingForVector());
    }
    m_machiningPage->setRotation(0.0);
    m_wizard->refreshViewsAndTree();
    m_wizard->refreshPartInformation();
    return true;
}

void VectorMachiningPageController::onChangeCurveSelection()
{
    if (!m_operation)
        return;
    const int mode = m_machiningPage->curveSelectionMode();
    if (mode != VectorOperation::kSelectAll && mode != VectorOperation::kSelectLayer)
        return;
    m_curves.clear();
    const std::string layer =
        mode == VectorOperation::kSelectLayer ? m_machiningPage->layerName().toStdString() : std::string();
    m_operation->usableCurves(VectorOperation::kVCarve, layer, m_curves);
    m_machiningPage->showCurveCount(int(m_curves.size()));
}

void VectorMachiningPageController::onButtonSelectCurves()
{
    if (!m_operation || !m_part)
        return;
    m_part->invalidateBoundings();
    applyPlacement();
    // The editor works on a copy; only an accepted selection reaches the wizard.
    VectorOperation copy(m_part, m_operation->cutter());
    copy.copyFrom(*m_operation);
    copy.setVCarveSelection(VectorOperation::kSelectCustom, m_curves, std::string());
    CurveSelectionChoice choice;
    choice.curves = m_curves;
    if (!vectorOperationEditors().editCurveSelection(m_machiningPage, copy, CurveSelectionKind::kVCarving, choice))
        return;
    m_curves = choice.curves;
    m_machiningPage->showCurveSelection(VectorOperation::kSelectCustom, QString(), int(m_curves.size()));
}

bool VectorMachiningPageController::validate()
{
    if (!m_operation)
        return false;
    const std::vector<int> codes{m_inlay ? kNoCurvesSelected : kNegativeFreeMovementHeight};
    if (!Wizard::checkOperation(m_operation, &codes))
        return false;
    const StatusFilter tolerated{{kBlockNotValidYet}};
    return m_wizard->checkProject(&tolerated);
}

} // namespace kelvora
