#include "wizard/wizard_roughing_page.h"

#include "wizard/operation_page_controller.h"
#include "wizard/wizard.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardRoughingPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardRoughingPage)
};

} // namespace

WizardRoughingPage::WizardRoughingPage(DlgWizardBase* dialog) : WizardOperationPage(dialog)
{
    setWindowTitle(WizardRoughingPageText::tr("Roughing"));
    m_controller = std::make_unique<RoughingPageController>(runner(), project(), this, runner()->roughingName());
    setHelpTopic(QStringLiteral("hidd_wizard_roughing.htm"));
    buildUi();
    connectControls();
}

WizardRoughingPage::~WizardRoughingPage() = default;

OperationPageControllerBase* WizardRoughingPage::controller() const
{
    return m_controller.get();
}

void WizardRoughingPage::addOwnControls(QGridLayout* grid, int& row)
{
    m_checkUse = new CheckBox(this);
    m_checkUse->setObjectName(QStringLiteral("checkUse"));
    m_checkUse->setText(WizardRoughingPageText::tr("Use roughing operation"));
    grid->addWidget(m_checkUse, row++, 1);

    grid->addWidget(new QLabel(WizardRoughingPageText::tr("Skin:"), this), row, 0);
    auto* skinRow = new QHBoxLayout;
    m_editSkin = new LineEditDouble(this);
    m_editSkin->setObjectName(QStringLiteral("editSkin"));
    skinRow->addWidget(m_editSkin);
    skinRow->addWidget(new LabelDistanceUnit(this));
    grid->addLayout(skinRow, row++, 1);

    grid->addWidget(new QLabel(WizardRoughingPageText::tr("Layers:"), this), row, 0);
    auto* layerRow = new QHBoxLayout;
    m_layerGroup = new QButtonGroup(this);
    m_radioFromCutter = new QRadioButton(WizardRoughingPageText::tr("From cutter"), this);
    m_radioFromCutter->setObjectName(QStringLiteral("radioLayerFromCutter"));
    m_radioCustom = new QRadioButton(WizardRoughingPageText::tr("Custom"), this);
    m_radioCustom->setObjectName(QStringLiteral("radioLayerCustom"));
    m_layerGroup->addButton(m_radioFromCutter, 0);
    m_layerGroup->addButton(m_radioCustom, 1);
    m_editLayerHeight = new LineEditDouble(this);
    m_editLayerHeight->setObjectName(QStringLiteral("editLayerHeight"));
    layerRow->addWidget(m_radioFromCutter);
    layerRow->addWidget(m_radioCustom);
    layerRow->addWidget(m_editLayerHeight);
    layerRow->addWidget(new LabelDistanceUnit(this));
    grid->addLayout(layerRow, row++, 1);
}

void WizardRoughingPage::connectControls()
{
    WizardOperationPage::connectControls();
    connect(m_checkUse, &QCheckBox::clicked, this, &WizardRoughingPage::onCheckUse);
    connect(m_layerGroup, &QButtonGroup::idClicked, this, &WizardRoughingPage::onLayerModeChanged);
    connect(m_editSkin, &QLineEdit::editingFinished, this, &WizardRoughingPage::onSkinEdited);
}

void WizardRoughingPage::initializePage()
{
    WizardOperationPage::initializePage();
    // A new run offers roughing; a continued run shows whether its project has it.
    WizardFieldStore& store = runner()->fieldStore();
    const bool used = store.valueOr(wizard_field::useRoughing, true);
    m_checkUse->setValue(used);
    m_controller->setUsed(used);
    rebind();
    updateFromControls();
}

bool WizardRoughingPage::isStepUsed() const
{
    return m_controller && m_controller->isUsed();
}

void WizardRoughingPage::onCheckUse()
{
    m_controller->setUsed(m_checkUse->isChecked());
    rebind();
    updateFromControls();
}

void WizardRoughingPage::onLayerModeChanged()
{
    m_controller->syncLayerHeight();
}

void WizardRoughingPage::onSkinEdited()
{
    // The precision entries are relative to the cutter widened by the skin.
    if (Cutter* cutter = getCutter())
        fillPrecisionBox(cutter, getSkin(), true);
}

int WizardRoughingPage::getLayerMode() const
{
    return m_layerGroup->checkedId() == 1 ? 1 : 0;
}

double WizardRoughingPage::getLayerHeight() const
{
    return m_editLayerHeight->value();
}

void WizardRoughingPage::setLayer(int mode, double height)
{
    const QSignalBlocker block(m_layerGroup);
    (mode == 1 ? m_radioCustom : m_radioFromCutter)->setChecked(true);
    m_editLayerHeight->setValue(height);
}

void WizardRoughingPage::setLayerHeight(double height)
{
    m_editLayerHeight->setValue(height);
}

double WizardRoughingPage::getSkin() const
{
    return m_editSkin->value();
}

void WizardRoughingPage::setSkin(double skin)
{
    m_editSkin->setValue(skin);
}

} // namespace kelvora
