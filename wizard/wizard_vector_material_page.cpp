/*
 * Lets the user choose the material block, one for the vector wizard and two for the inlay wizard,
 * and the place of the workpiece zero point on it. The page holds the controls, while the
 * controller it owns loads, checks, applies and stores the values. A click is applied through the
 * controller at once; applyValues then has the controller store the settings. Choices travel as
 * ids: a block method code, one number for the XY grid and a top or bottom value for Z.
 */
#include "wizard/wizard_vector_material_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/vector_page_controllers.h"
#include "wizard/wizard.h"

#include "model/part/material_block.h"
#include "ui/toolkit/combo_box.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardVectorMaterialPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardVectorMaterialPage)
};

// These serve both as button ids and as the method values that the Z getter returns and the setter
// accepts.
constexpr int kZTop = 1;
constexpr int kZBottom = 2;

} // namespace

WizardVectorMaterialPage::WizardVectorMaterialPage(DlgWizardBase* dialog) : WizardPageBase(dialog)
{
    setWindowTitle(WizardVectorMaterialPageText::tr("Material"));
    setHelpTopic(QStringLiteral("hidd_wizard_vector_material.htm"));
    // No control exists yet when the controller receives the page, since buildUi follows on the
    // next line; the controller can work with the page's controls only after that.
    m_controller = std::make_unique<VectorMaterialPageController>(runner(), project(), this);
    buildUi();
    connectControls();
}

WizardVectorMaterialPage::~WizardVectorMaterialPage() = default;

void WizardVectorMaterialPage::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    const bool inlay = runner()->isVecInlay();

    auto* blockGroup = new QGroupBox(WizardVectorMaterialPageText::tr("Material block"), this);
    auto* blockGrid = new QGridLayout(blockGroup);
    const QString partLabels[2] = {inlay ? WizardVectorMaterialPageText::tr("Base")
                                         : WizardVectorMaterialPageText::tr("Block"),
                                   WizardVectorMaterialPageText::tr("Plug")};
    // Both rows are built in either wizard, so the second box can be used without a check; outside
    // the inlay wizard it is merely hidden.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(partLabels[i], blockGroup);
        m_comboBlock[i] = new ComboBoxWithIDs(blockGroup);
        m_comboBlock[i]->setObjectName(QStringLiteral("comboBlock%1").arg(i));
        m_comboBlock[i]->addItem(WizardVectorMaterialPageText::tr("Use all CAD data"), MaterialBlock::AllCadData);
        // In the vector wizard this id is not in the list, so showBlockMethod would display it as
        // a custom block.
        if (inlay)
            m_comboBlock[i]->addItem(WizardVectorMaterialPageText::tr("Fitted to the design"),
                                     VectorMaterialPageController::kWizardGeneratedBlock);
        m_comboBlock[i]->addItem(WizardVectorMaterialPageText::tr("Custom block (keep its present size)"),
                                 MaterialBlock::CustomBoundaries);
        blockGrid->addWidget(label, i, 0);
        blockGrid->addWidget(m_comboBlock[i], i, 1);
        if (i == 1) {
            m_labelPlugBlock = label;
            label->setVisible(inlay);
            m_comboBlock[i]->setVisible(inlay);
        }
    }
    layout->addWidget(blockGroup);

    auto* zeroGroup = new QGroupBox(WizardVectorMaterialPageText::tr("Workpiece zero point"), this);
    auto* zeroGrid = new QGridLayout(zeroGroup);
    m_zeroXYGroup = new QButtonGroup(this);
    const QString columns[3] = {WizardVectorMaterialPageText::tr("Left"), WizardVectorMaterialPageText::tr("Centre"),
                                WizardVectorMaterialPageText::tr("Right")};
    const QString rows[3] = {WizardVectorMaterialPageText::tr("Front"), WizardVectorMaterialPageText::tr("Centre"),
                             WizardVectorMaterialPageText::tr("Back")};
    for (int c = 0; c < 3; ++c)
        zeroGrid->addWidget(new QLabel(columns[c], zeroGroup), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 3; ++r) {
        // The back row on top, as seen from above.
        const int gridRow = 3 - r;
        zeroGrid->addWidget(new QLabel(rows[r], zeroGroup), gridRow, 0);
        for (int c = 0; c < 3; ++c) {
            auto* radio = new QRadioButton(zeroGroup);
            radio->setObjectName(QStringLiteral("radioZeroXY%1").arg(c + 3 * r));
            // The id counts columns from the left and rows from the front: 0 is front left, 4 the
            // centre and 8 back right (c = 2, r = 2). The front row r = 0 lands in grid row 3, yet
            // keeps the ids 0 to 2.
            m_zeroXYGroup->addButton(radio, c + 3 * r);
            zeroGrid->addWidget(radio, gridRow, c + 1, Qt::AlignCenter);
        }
    }
    // XY and Z need separate groups: in one exclusive group, choosing top or bottom would clear
    // the chosen XY position.
    m_zeroZGroup = new QButtonGroup(this);
    auto* radioTop = new QRadioButton(WizardVectorMaterialPageText::tr("Top of the block"), zeroGroup);
    radioTop->setObjectName(QStringLiteral("radioZeroTop"));
    auto* radioBottom = new QRadioButton(WizardVectorMaterialPageText::tr("Bottom of the block"), zeroGroup);
    radioBottom->setObjectName(QStringLiteral("radioZeroBottom"));
    m_zeroZGroup->addButton(radioTop, kZTop);
    m_zeroZGroup->addButton(radioBottom, kZBottom);
    zeroGrid->addWidget(new QLabel(WizardVectorMaterialPageText::tr("Z"), zeroGroup), 4, 0);
    zeroGrid->addWidget(radioTop, 4, 1, 1, 2);
    zeroGrid->addWidget(radioBottom, 5, 1, 1, 2);
    layout->addWidget(zeroGroup);
    layout->addStretch(1);
    setTooltipTitles();
}

void WizardVectorMaterialPage::connectControls()
{
    // The lambdas supply the part index, which the signal does not carry. As activated also fires
    // when the present entry is picked again, doing so applies the block method once more.
    connect(m_comboBlock[0], &QComboBox::activated, this, [this] { onBlockMethod(0); });
    connect(m_comboBlock[1], &QComboBox::activated, this, [this] { onBlockMethod(1); });
    connect(m_zeroXYGroup, &QButtonGroup::idClicked, this, &WizardVectorMaterialPage::onZeroPoint);
    connect(m_zeroZGroup, &QButtonGroup::idClicked, this, &WizardVectorMaterialPage::onZeroPoint);
}

void WizardVectorMaterialPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
}

void WizardVectorMaterialPage::initializePage()
{
    m_controller->loadValues();
    updateFromControls();
}

bool WizardVectorMaterialPage::validatePage()
{
    // The order matters: going back skips both checks, and the controller validates only after the
    // inherited check has passed.
    return runner()->isGoingBack() || (WizardPageBase::validatePage() && m_controller->validate());
}

void WizardVectorMaterialPage::applyValues()
{
    m_controller->storeValues();
}

// The block is changed before the zero point, which would otherwise be placed on the old box. A
// missing part skips the block change, but the zero point is applied all the same.
void WizardVectorMaterialPage::onBlockMethod(int partIndex)
{
    if (Part* part = runner()->part(partIndex))
        m_controller->applyBlockMethod(part, blockMethodCode(partIndex), nullptr);
    // Zero points refer to the block.
    m_controller->applyZeroPoint(zeroPointXYCode(), zeroPointZMethod());
}

// Serves both groups and reads both choices afresh, because the controller takes XY and Z as a
// pair.
void WizardVectorMaterialPage::onZeroPoint()
{
    m_controller->applyZeroPoint(zeroPointXYCode(), zeroPointZMethod());
}

void WizardVectorMaterialPage::setZeroPointXYTranslationMethod(int code)
{
    // A code outside 0 to 8 has no button and leaves the present choice unchanged.
    if (QAbstractButton* button = m_zeroXYGroup->button(code)) {
        const QSignalBlocker block(m_zeroXYGroup);
        button->setChecked(true);
    }
}

int WizardVectorMaterialPage::zeroPointXYCode() const
{
    const int id = m_zeroXYGroup->checkedId();
    // With nothing checked the group returns -1, which is reported as 0, front left.
    return id < 0 ? 0 : id;
}

void WizardVectorMaterialPage::setZeroPointZTranslationMethod(int method)
{
    const QSignalBlocker block(m_zeroZGroup);
    // Any value other than kZBottom is taken as the top, so the looked-up button exists and needs
    // no null check. The getter below follows the same rule when nothing is checked.
    m_zeroZGroup->button(method == kZBottom ? kZBottom : kZTop)->setChecked(true);
}

int WizardVectorMaterialPage::zeroPointZMethod() const
{
    return m_zeroZGroup->checkedId() == kZBottom ? kZBottom : kZTop;
}

void WizardVectorMaterialPage::showBlockMethod(int partIndex, int code)
{
    // Index 1 means the plug's box and any other value the first one, so the array is never read
    // out of bounds.
    ComboBoxWithIDs* combo = m_comboBlock[partIndex == 1 ? 1 : 0];
    const QSignalBlocker block(combo);
    // Methods the page does not offer (a block the user set on the geometry, custom sizes)
    // show as a custom block: the wizard keeps their box.
    if (!combo->setCurrentId(code))
        combo->setCurrentId(MaterialBlock::CustomBoundaries);
}

// Returns what the box shows: after showBlockMethod has fallen back, that is CustomBoundaries and
// not the code it was given.
int WizardVectorMaterialPage::blockMethodCode(int partIndex) const
{
    return m_comboBlock[partIndex == 1 ? 1 : 0]->currentId();
}

} // namespace kelvora
