#include "wizard/geo_material_page_controllers.h"

#include "wizard/wizard.h"
#include "wizard/wizard_3d_single_sided_material_page.h"

#include "model/kv_project.h"
#include "model/operation.h"
#include "model/part.h"

namespace kelvora {

GeoSingleSidedMaterialPageController::GeoSingleSidedMaterialPageController(Wizard* wizard, KvProject* project,
                                                                           Wizard3DSingleSidedMaterialPage* page)
    : PageControllerBase(wizard, project, page), m_materialPage(page)
{
}

Part* GeoSingleSidedMaterialPageController::part() const
{
    return m_project->part(0);
}

void GeoSingleSidedMaterialPageController::loadValues()
{
    Part* p = part();
    if (!p)
        return;
    WizardFieldStore& store = m_wizard->fieldStore();
    // A new placement of the geometry starts the step again from its defaults.
    if (store.contains("reset") && store.boolValue("reset")) {
        store.remove("reset");
        p->setMaterialBlockMethod(MaterialBlock::WholeGeometry);
        p->setGeometryTabMethod(0);
    }
    if (m_firstLoad && !m_wizard->isUsingExisting()) {
        m_firstLoad = false;
        p->setMaterialBlockMethod(MaterialBlock::WholeGeometry);
        applyZeroPoint(0, 1);
    }
    m_materialPage->setDimensionsChoice(p->materialBlock().method());
    m_materialPage->setSupportsChoice(p->geometryTabMethod());
    m_materialPage->setZeroPointXY(zeroPointXYCode(p));
    m_materialPage->setZeroPointZ(p->translationMethodZ());
}

void GeoSingleSidedMaterialPageController::storeValues()
{
    if (m_wizard->isBasic3D())
        if (Operation* finishing = m_wizard->finishingOperation(0))
            finishing->setBorderMethod(1);
    m_wizard->refreshViewsAndTree();
}

MaterialBlock GeoSingleSidedMaterialPageController::applyBlockMethod(int method, const MaterialBlock* block)
{
    Part* p = part();
    if (!p)
        return MaterialBlock();
    if (method == MaterialBlock::CustomBoundaries && block)
        p->setMaterialBlock(*block);
    else if (method >= MaterialBlock::WholeGeometry && method <= MaterialBlock::CustomSizes)
        p->setMaterialBlockMethod(method);
    p->invalidateBoundings();
    p->updateBoundings(true);
    return p->materialBlock();
}

void GeoSingleSidedMaterialPageController::applySupports(int method)
{
    Part* p = part();
    if (!p || method < 0)
        return;
    if (method == 1 && p->geometryTabMethod() == 1)
        p->updateRegularTabs();
    else
        p->setGeometryTabMethod(method);
}

void GeoSingleSidedMaterialPageController::applyZeroPoint(int code, int zMethod)
{
    if (Part* p = part())
        setZeroPoint(p, code, zMethod);
    m_wizard->refreshViews();
}

bool GeoSingleSidedMaterialPageController::validate()
{
    return m_wizard->checkProject();
}

int GeoSingleSidedMaterialPageController::blockMethod() const
{
    const Part* p = part();
    return p ? p->materialBlock().method() : -1;
}

} // namespace kelvora
