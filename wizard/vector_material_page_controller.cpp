#include "wizard/vector_page_controllers.h"

#include "wizard/wizard.h"
#include "wizard/wizard_vector_material_page.h"

#include "model/project/kv_project.h"
#include "model/part/part.h"

namespace kelvora {

namespace {

constexpr int kZeroPointZTop = 1;

} // namespace

VectorMaterialPageController::VectorMaterialPageController(Wizard* wizard, KvProject* project,
                                                           WizardVectorMaterialPage* page)
    : PageControllerBase(wizard, project, page), m_materialPage(page), m_part(wizard->part(0)),
      m_inlay(wizard->isVecInlay())
{
}

void VectorMaterialPageController::makeWizardGeneratedBlock(Part* part)
{
    if (!part)
        return;
    // Fit the block to all the data first, then freeze that box as a custom block that the
    // wizard may fit again.
    part->setMaterialBlockMethod(MaterialBlock::AllCadData);
    MaterialBlock block = part->materialBlock();
    block.setMethodOnly(MaterialBlock::CustomBoundaries);
    part->setMaterialBlock(block);
    part->setWizardGeneratedCustomBlock(true);
}

void VectorMaterialPageController::startBlocks()
{
    if (m_inlay) {
        makeWizardGeneratedBlock(m_part);
        makeWizardGeneratedBlock(m_plugPart);
    } else if (m_part) {
        m_part->setMaterialBlockMethod(MaterialBlock::AllCadData);
    }
}

void VectorMaterialPageController::loadValues()
{
    if (m_inlay)
        m_plugPart = m_wizard->part(1);
    WizardFieldStore& store = m_wizard->fieldStore();
    if (store.contains(wizard_field::reset)) {
        store.remove(wizard_field::reset);
        startBlocks();
    }
    if (m_firstLoad && !m_wizard->isUsingExisting()) {
        m_firstLoad = false;
        startBlocks();
        applyZeroPoint(0, kZeroPointZTop);
    }
    if (!m_part)
        return;
    m_materialPage->showBlockMethod(0, blockMethodCode(0));
    if (m_inlay)
        m_materialPage->showBlockMethod(1, blockMethodCode(1));
    m_materialPage->setZeroPointXYTranslationMethod(zeroPointXYCode(m_part));
    m_materialPage->setZeroPointZTranslationMethod(m_part->translationMethodZ());
}

void VectorMaterialPageController::storeValues()
{
    m_wizard->refreshViewsAndTree();
}

int VectorMaterialPageController::blockMethodCode(int partIndex) const
{
    const Part* part = m_wizard->part(partIndex);
    if (!part)
        return MaterialBlock::AllCadData;
    return part->isWizardGeneratedCustomBlock() ? kWizardGeneratedBlock : part->materialBlock().method();
}

const MaterialBlock& VectorMaterialPageController::applyBlockMethod(Part* part, int method, const MaterialBlock* custom)
{
    const bool customMethod = method == MaterialBlock::CustomBoundaries || method == kWizardGeneratedBlock;
    if (m_inlay) {
        if (method == kWizardGeneratedBlock) {
            // Chosen again: fit it to the data as the wizard first did.
            if (!custom)
                makeWizardGeneratedBlock(part);
            part->setWizardGeneratedCustomBlock(true);
        } else {
            part->setWizardGeneratedCustomBlock(false);
        }
    }
    if (!customMethod) {
        part->setMaterialBlockMethod(method);
        return part->materialBlock();
    }
    MaterialBlock block = custom ? *custom : part->materialBlock();
    block.setMethodOnly(MaterialBlock::CustomBoundaries);
    part->setMaterialBlock(block);
    return part->materialBlock();
}

void VectorMaterialPageController::applyZeroPoint(int code, int zMethod)
{
    if (m_part)
        setZeroPoint(m_part, code, zMethod);
    if (m_inlay && m_plugPart)
        setZeroPoint(m_plugPart, code, zMethod);
    m_wizard->refreshViews();
}

bool VectorMaterialPageController::validate()
{
    return m_wizard->checkProject();
}

} // namespace kelvora
