#include "wizard/wizard_start_page.h"

#include "wizard/wizard.h"

#include "foundation/settings/user_settings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardStartPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardStartPage)
};

} // namespace

WizardStartPage::WizardStartPage(DlgWizardBase* dialog) : WizardPageBase(dialog)
{
    setWindowTitle(WizardStartPageText::tr("Type of Wizard"));
    setHelpTopic(QStringLiteral("hidd_wizard_start.htm"));
    buildUi();
    connectControls();
}

void WizardStartPage::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(WizardStartPageText::tr("Which kind of machining would you like to do?"), this));
    m_buttons = new QButtonGroup(this);
    const std::pair<int, QString> choices[] = {
        {WizardBasic3D, WizardStartPageText::tr("3D machining from one side")},
        {WizardTwoSided, WizardStartPageText::tr("3D machining from two sides, turning the block by hand")},
        {WizardNSided, WizardStartPageText::tr("3D machining from two or more sides with a rotation axis")},
        {WizardRotary, WizardStartPageText::tr("Rotary machining around the rotation axis")},
        {WizardVector, WizardStartPageText::tr("2D machining of vector data")},
        {WizardBitmap, WizardStartPageText::tr("Machining a bitmap as a relief")},
        {WizardVecInlay, WizardStartPageText::tr("Vector inlay: a base and a fitting plug")},
    };
    for (const auto& [id, text] : choices) {
        auto* button = new QRadioButton(text, this);
        button->setObjectName(QStringLiteral("radioWizard%1").arg(id));
        m_buttons->addButton(button, id);
        layout->addWidget(button);
    }
    layout->addStretch(1);
}

void WizardStartPage::connectControls()
{
    connect(m_buttons, &QButtonGroup::idClicked, this, &WizardStartPage::onWizardButton);
}

int WizardStartPage::checkedType() const
{
    return m_buttons->checkedId();
}

bool WizardStartPage::selectWizardType(int type)
{
    QAbstractButton* button = m_buttons->button(type);
    if (!button)
        return false;
    button->setChecked(true);
    return true;
}

bool WizardStartPage::validatePage()
{
    if (checkedType() < 0) {
        Wizard::showError(WizardStartPageText::tr("Please select a wizard first."));
        return false;
    }
    return WizardPageBase::validatePage();
}

void WizardStartPage::onWizardButton(int id)
{
    UserSettings settings(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("LastSelectedWizardType"), id);
    emit wizardSelected();
}

} // namespace kelvora
