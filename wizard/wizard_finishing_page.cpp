#include "wizard/wizard_finishing_page.h"

#include "wizard/operation_page_controller.h"
#include "wizard/wizard.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardFinishingPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardFinishingPage)
};

} // namespace

WizardFinishingPage::WizardFinishingPage(DlgWizardBase* dialog) : WizardOperationPage(dialog)
{
    setWindowTitle(WizardFinishingPageText::tr("Finishing"));
    m_controller = std::make_unique<FinishingPageController>(runner(), project(), this, runner()->finishingName());
    setHelpTopic(QStringLiteral("hidd_wizard_finishing.htm"));
    buildUi();
    connectControls();
}

WizardFinishingPage::~WizardFinishingPage() = default;

OperationPageControllerBase* WizardFinishingPage::controller() const
{
    return m_controller.get();
}

void WizardFinishingPage::addOwnControls(QGridLayout* grid, int& row)
{
    // Helix rotation and cutting direction matter only when the part turns about X.
    const bool rotary = runner()->isRotary();
    m_checkHelix = new CheckBox(this);
    m_checkHelix->setObjectName(QStringLiteral("checkHelix"));
    m_checkHelix->setText(WizardFinishingPageText::tr("Use helix rotation"));
    m_checkHelix->setVisible(rotary);
    grid->addWidget(m_checkHelix, row++, 1);
    auto* label = new QLabel(WizardFinishingPageText::tr("Cutting direction:"), this);
    label->setVisible(rotary);
    m_comboDirection = new ComboBoxWithIDs(this);
    m_comboDirection->setObjectName(QStringLiteral("comboDirection"));
    m_comboDirection->addItem(WizardFinishingPageText::tr("Meander"), enumCode(CuttingDirection::Meander));
    m_comboDirection->addItem(WizardFinishingPageText::tr("Conventional"), enumCode(CuttingDirection::Conventional));
    m_comboDirection->addItem(WizardFinishingPageText::tr("Climb"), enumCode(CuttingDirection::Climb));
    m_comboDirection->setVisible(rotary);
    // In the controls' column: a caption in the help icons' column would widen it and squeeze
    // the rows below.
    auto* direction = new QHBoxLayout;
    direction->addWidget(label);
    direction->addWidget(m_comboDirection, 1);
    grid->addLayout(direction, row++, 1);
}

bool WizardFinishingPage::getUseHelix() const
{
    return m_checkHelix->isChecked();
}

void WizardFinishingPage::setUseHelix(bool on)
{
    m_checkHelix->setValue(on);
}

CuttingDirection WizardFinishingPage::getDirection() const
{
    return enumFromCode<CuttingDirection>(m_comboDirection->currentId()).value_or(CuttingDirection::Meander);
}

void WizardFinishingPage::setDirection(CuttingDirection direction)
{
    m_comboDirection->setCurrentId(enumCode(direction));
}

} // namespace kelvora
