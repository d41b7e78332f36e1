/*
 * Runs the bitmap relief wizard, whose pages are registered in step order before the dialog starts
 * on the first part. createOperation() adds a bitmap operation to a part and presets it from the
 * default template part, and a cutter change on the roughing page is checked on the finishing
 * page.
 */
#include "wizard/dlg_bitmap_wizard.h"

#include "wizard/wizard.h"
#include "wizard/wizard_bitmap_machining_page.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_roughing_page.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_start_page.h"

#include "model/operation/bitmap_operation.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgBitmapWizardText {
    Q_DECLARE_TR_FUNCTIONS(DlgBitmapWizard)
};

} // namespace

DlgBitmapWizard::DlgBitmapWizard(QWidget* parent, Wizard* runner, KvProject* project)
    : DlgWizardBase(parent, runner, project)
{
    m_startPage = new WizardStartPage(this);
    m_bitmapPage = new WizardBitmapMachiningPage(this);
    m_roughingPage = new WizardRoughingPage(this);
    m_finishingPage = new WizardFinishingPage(this);
    m_sendPage = new WizardSendToMachinePage(this);
    setUpPages(DlgBitmapWizardText::tr("Basic Bitmap Wizard"),
               {m_startPage, m_bitmapPage, m_roughingPage, m_finishingPage, m_sendPage});
    startOnFirstPart();
}

// Returns null when there is no part or the part yields no operation. A missing template is no
// failure: the operation then keeps its initial settings.
OperationBase* DlgBitmapWizard::createOperation(Part* part, const QString& name)
{
    if (!part)
        return nullptr;
    BitmapOperation* operation = part->addBitmapOperation();
    if (!operation)
        return nullptr;
    if (Part* templatePart = defaultTemplatePart())
        if (const BitmapOperation* templateOperation = templatePart->firstBitmapOperation())
            operation->copyFrom(*templateOperation);
    // Set after the copy, so that these values win over whatever the template brought. The areas
    // are updated last, once the operation is set up.
    operation->setName(name.toStdString());
    operation->setSkipAmbientMethod(0);
    part->updateOperationAreas();
    return operation;
}

void DlgBitmapWizard::syncCutterToNextPages(WizardPageBase* page)
{
    if (page == m_roughingPage)
        m_finishingPage->checkForCutterSyncWithPrevious();
}

} // namespace kelvora
