/*
 * Builds the page sequence for one-sided 3D machining and overrides the hooks of the wizard base
 * class. The constructor creates the pages, registers them and then starts on the first part.
 * After that a shared geometry-step helper makes new operations, a cutter change is checked on the
 * later pages, and completeProject() aligns the border methods of the operations.
 */
#include "wizard/dlg_basic3d_wizard.h"

#include "wizard/wizard.h"
#include "wizard/wizard_3d_machining_page.h"
#include "wizard/wizard_3d_single_sided_material_page.h"
#include "wizard/wizard_contouring_page.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_operations.h"
#include "wizard/wizard_roughing_page.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_start_page.h"

#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgBasic3DWizardText {
    Q_DECLARE_TR_FUNCTIONS(DlgBasic3DWizard)
};

} // namespace

DlgBasic3DWizard::DlgBasic3DWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgWizardBase(parent, runner, project)
{
    m_startPage = new WizardStartPage(this);
    m_geometryPage = new Wizard3DMachiningPage(this);
    m_materialPage = new Wizard3DSingleSidedMaterialPage(this);
    m_roughingPage = new WizardRoughingPage(this);
    m_finishingPage = new WizardFinishingPage(this);
    m_contouringPage = new WizardContouringPage(this);
    m_sendPage = new WizardSendToMachinePage(this);
    // The list sets the step order; startOnFirstPart() comes after it, when the pages are already
    // registered.
    setUpPages(
        DlgBasic3DWizardText::tr("Basic 3D Wizard"),
        {m_startPage, m_geometryPage, m_materialPage, m_roughingPage, m_finishingPage, m_contouringPage, m_sendPage});
    startOnFirstPart();
}

// The finishing operation is the reference: its border method is copied to the roughing and
// contour operations, whichever of them exist. Without a finishing operation nothing changes.
void DlgBasic3DWizard::completeProject()
{
    Operation* finishing = runner()->finishingOperation(0);
    if (!finishing)
        return;
    if (Operation* roughing = runner()->roughingOperation())
        roughing->setBorderMethod(finishing->borderMethod());
    if (Operation* contour = runner()->contourOperation(0))
        contour->setBorderMethod(finishing->borderMethod());
}

OperationBase* DlgBasic3DWizard::createOperation(Part* part, const QString& name)
{
    return createGeometryStepOperation(part, name);
}

// Checks run only on pages after the given one: roughing reaches finishing and contouring,
// finishing reaches contouring, and other pages reach none.
void DlgBasic3DWizard::syncCutterToNextPages(WizardPageBase* page)
{
    if (page == m_roughingPage) {
        m_finishingPage->checkForCutterSyncWithPrevious();
        m_contouringPage->checkForCutterSyncWithPrevious();
    } else if (page == m_finishingPage) {
        m_contouringPage->checkForCutterSyncWithPrevious();
    }
}

void DlgBasic3DWizard::updateMaterialBlock()
{
    m_materialPage->updateMaterialBlock(nullptr);
}

} // namespace kelvora
