/*
 * Puts a check box above the common operation rows and lets it decide whether the step counts. The
 * choice comes from the field store or a click and goes into the controller's used flag, which
 * isStepUsed reads back for the inherited code. After the flag changes, updateFromControls has to
 * run, or the boxes keep their old enabled state.
 */
#include "wizard/wizard_contouring_page.h"

#include "wizard/operation_page_controller.h"
#include "wizard/wizard.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"

#include <QGridLayout>
#include <QPixmap>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardContouringPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardContouringPage)
};

} // namespace

WizardContouringPage::WizardContouringPage(DlgWizardBase* dialog) : WizardOperationPage(dialog)
{
    setWindowTitle(WizardContouringPageText::tr("Contouring"));
    // Has to exist before buildUi, which asks controller() for the operation and the default
    // cutter.
    m_controller = std::make_unique<ContourPageController>(runner(), project(), this, this, runner()->contourName());
    setHelpTopic(QStringLiteral("hidd_wizard_contourlines.htm"));
    resize(400, 600);
    setMinimumSize(400, 500);
    buildUi();
    connectControls();
}

WizardContouringPage::~WizardContouringPage() = default;

OperationPageControllerBase* WizardContouringPage::controller() const
{
    return m_controller.get();
}

void WizardContouringPage::addOwnControls(QGridLayout* grid, int& row)
{
    auto* help = new LabelTooltipIcon(this);
    help->setObjectName(QStringLiteral("helpOperation"));
    help->setPixmap(QPixmap(QStringLiteral(":/icons/misc/wizard_tooltip.svg")).scaled(15, 15));
    help->setToolTip(WizardContouringPageText::tr(
        "The Kelvora wizards allow you to automatically generate two or three operations, each of "
        "which will machine the complete part with a different aim."));
    grid->addWidget(help, row, 0);
    m_checkUse = new CheckBox(this);
    m_checkUse->setObjectName(QStringLiteral("checkUse"));
    m_checkUse->setText(WizardContouringPageText::tr("Use contour-only operation"));
    grid->addWidget(m_checkUse, row++, 1);
}

void WizardContouringPage::connectControls()
{
    WizardOperationPage::connectControls();
    // Qt sends clicked for the user's action, not for a change made through setChecked.
    connect(m_checkUse, &QCheckBox::clicked, this, &WizardContouringPage::onCheckUseContour);
}

void WizardContouringPage::initializePage()
{
    WizardOperationPage::initializePage();
    WizardFieldStore& store = runner()->fieldStore();
    const bool used = store.valueOr(wizard_field::useContour, true);
    m_checkUse->setValue(used);
    // The base class has already refreshed the boxes with the controller's earlier flag, so they
    // are refreshed again below. With no stored choice the step counts as used.
    m_controller->setUsed(used);
    rebind();
    updateFromControls();
}

bool WizardContouringPage::isStepUsed() const
{
    return m_controller && m_controller->isUsed();
}

void WizardContouringPage::onCheckUseContour()
{
    m_controller->setUsed(m_checkUse->isChecked());
    rebind();
    updateFromControls();
}

} // namespace kelvora
