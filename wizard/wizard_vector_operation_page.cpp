/*
 * Presents one vector operation for editing: cutter, speeds, strategy, layer height and tabs, then
 * calculates it and shows the machining time. Loading, storing, checking and calculating are left
 * to the controller, which holds a pointer to the page and works with it through the setters and
 * getters at the end. Entering the page binds the operation, loads its values and only then
 * derives which controls are enabled. Strategy and tab widgets are created only when
 * m_withStrategyAndTabs is set; otherwise their pointers stay null, so code outside that branch of
 * buildUi tests them before use.
 */
#include "wizard/wizard_vector_operation_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/operation_page_widgets.h"
#include "wizard/vector_page_controllers.h"
#include "wizard/vector_strategy_control.h"
#include "wizard/wizard.h"

#include "drivers/cutter.h"
#include "foundation/core/whole_units.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/wait_cursor.h"
#include "vector/vector_data.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardVectorOperationPageText {
    // Supplies a static tr() whose context is exactly "WizardVectorOperationPage". The tr() that
    // Q_OBJECT gives the page would look under "kelvora::WizardVectorOperationPage", so texts in
    // this file must go through this struct to be found.
    Q_DECLARE_TR_FUNCTIONS(WizardVectorOperationPage)
};

} // namespace

// Delegates to the protected constructor for part 0 with strategy and tabs. The title and help
// topic are set in this body, so a page built through the protected constructor gets neither from
// here and has to set its own.
WizardVectorOperationPage::WizardVectorOperationPage(DlgWizardBase* dialog)
    : WizardVectorOperationPage(dialog, 0, dialog->runner()->vectorOperationName(), true)
{
    setWindowTitle(WizardVectorOperationPageText::tr("Vector Machining"));
    setHelpTopic(QStringLiteral("hidd_wizard_vector_operation.htm"));
}

WizardVectorOperationPage::WizardVectorOperationPage(DlgWizardBase* dialog, int partIndex, const QString& operationName,
                                                     bool withStrategyAndTabs)
    : WizardPageBase(dialog), m_withStrategyAndTabs(withStrategyAndTabs)
{
    // The order of these steps matters. The strategy control needs the controller's operation,
    // buildUi hands widgets to the strategy control and reads the operation, and connectControls
    // needs the finished widgets. Connecting last also means that selecting the initial cutter in
    // buildUi does not run onCutterChanged.
    m_controller = std::make_unique<VectorOperationPageController>(runner(), project(), this, operationName, partIndex);
    if (m_withStrategyAndTabs)
        m_strategy = std::make_unique<VectorStrategyControl>(m_controller->operation());
    buildUi();
    connectControls();
}

WizardVectorOperationPage::~WizardVectorOperationPage()
{
    // The combo is a child widget, so Qt deletes it in the base class destructor, after
    // m_controller is already gone. A currentIndexChanged sent at that stage would reach
    // onCutterChanged and use the destroyed controller; cutting the connection here prevents that.
    if (m_comboCutter)
        disconnect(m_comboCutter, nullptr, this, nullptr);
}

void WizardVectorOperationPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    // Running index of the next free grid row. Within a section the label uses row as it is and
    // the last item added uses row++, so a section can be left out without renumbering those below
    // it.
    int row = 0;
    addOwnControls(grid, row);

    grid->addWidget(new QLabel(WizardVectorOperationPageText::tr("Cutter:"), this), row, 0);
    m_comboCutter = new ComboBoxToolBase(this);
    m_comboCutter->setObjectName(QStringLiteral("comboCutter"));
    grid->addWidget(m_comboCutter, row, 1);
    m_btnLibrary = new QPushButton(WizardVectorOperationPageText::tr("Cutter library..."), this);
    m_btnLibrary->setObjectName(QStringLiteral("btnLibrary"));
    grid->addWidget(m_btnLibrary, row++, 2);

    grid->addWidget(new QLabel(WizardVectorOperationPageText::tr("Speeds:"), this), row, 0);
    const operationpage::SpeedRows speeds = operationpage::speedRows(
        this, {WizardVectorOperationPageText::tr("Feedrate"), WizardVectorOperationPageText::tr("Spindlespeed"),
               WizardVectorOperationPageText::tr("rpm")});
    m_editFeedrate = speeds.feedrate;
    m_editSpindlespeed = speeds.spindlespeed;
    grid->addLayout(speeds.layout, row++, 1, 1, 2);

    if (m_withStrategyAndTabs) {
        grid->addWidget(new QLabel(WizardVectorOperationPageText::tr("Strategy:"), this), row, 0);
        auto* strategyGrid = new QGridLayout;
        m_strategyGroup = new RadioGroup(this);
        // Collects the widgets the strategy control works on. They are created with the page as
        // parent, so Qt deletes them along with the page.
        VectorStrategyControl::Widgets w;
        w.group = m_strategyGroup;
        w.profiling = new QRadioButton(WizardVectorOperationPageText::tr("Profiling"), this);
        w.profiling->setObjectName(QStringLiteral("radioProfiling"));
        w.pocketing = new QRadioButton(WizardVectorOperationPageText::tr("Pocketing"), this);
        w.pocketing->setObjectName(QStringLiteral("radioPocketing"));
        w.vCarving = new QRadioButton(WizardVectorOperationPageText::tr("V-carving"), this);
        w.vCarving->setObjectName(QStringLiteral("radioVCarving"));
        m_comboSub = new ComboBoxWithIDs(this);
        m_comboSub->setObjectName(QStringLiteral("comboSubStrategy"));
        w.combo = m_comboSub;
        w.image = new QLabel(this);
        w.image->setObjectName(QStringLiteral("imageSubStrategy"));
        // The fixed size together with scaled contents stretches any picture to 61 by 41 pixels,
        // so changing the sub-strategy cannot shift the layout.
        w.image->setFixedSize(61, 41);
        w.image->setScaledContents(true);
        w.stepoverLabel = new QLabel(WizardVectorOperationPageText::tr("Stepover"), this);
        w.stepoverEdit = new LineEditInt(this);
        w.stepoverEdit->setObjectName(QStringLiteral("editStepover"));
        w.stepoverUnit = new QLabel(QStringLiteral("%"), this);
        strategyGrid->addWidget(w.profiling, 0, 0);
        strategyGrid->addWidget(w.pocketing, 0, 1);
        strategyGrid->addWidget(w.vCarving, 0, 2);
        strategyGrid->addWidget(m_comboSub, 1, 0, 1, 2);
        // Spans rows 1 and 2 of the inner grid, which places the picture beside both the combo and
        // the stepover row.
        strategyGrid->addWidget(w.image, 1, 2, 2, 1);
        auto* stepoverRow = new QHBoxLayout;
        stepoverRow->addWidget(w.stepoverLabel);
        stepoverRow->addWidget(w.stepoverEdit);
        stepoverRow->addWidget(w.stepoverUnit);
        strategyGrid->addLayout(stepoverRow, 2, 0, 1, 2);
        grid->addLayout(strategyGrid, row++, 1, 1, 2);
        m_strategy->setupWidgets(w);
    }

    grid->addWidget(new QLabel(WizardVectorOperationPageText::tr("Layers:"), this), row, 0);
    auto* layerRow = new QHBoxLayout;
    m_layerGroup = new QButtonGroup(this);
    m_radioLayerFromCutter = new QRadioButton(WizardVectorOperationPageText::tr("From cutter"), this);
    m_radioLayerFromCutter->setObjectName(QStringLiteral("radioLayerFromCutter"));
    m_radioLayerCustom = new QRadioButton(WizardVectorOperationPageText::tr("Custom"), this);
    m_radioLayerCustom->setObjectName(QStringLiteral("radioLayerCustom"));
    // The button ids are the layer modes themselves: layerMode() reads them back through
    // checkedId(), so 0 must stay "from cutter" and 1 "custom".
    m_layerGroup->addButton(m_radioLayerFromCutter, 0);
    m_layerGroup->addButton(m_radioLayerCustom, 1);
    m_editLayerHeight = new LineEditDouble(this);
    m_editLayerHeight->setObjectName(QStringLiteral("editLayerHeight"));
    layerRow->addWidget(m_radioLayerFromCutter);
    layerRow->addWidget(m_radioLayerCustom);
    layerRow->addWidget(m_editLayerHeight);
    layerRow->addWidget(new LabelDistanceUnit(this));
    grid->addLayout(layerRow, row++, 1, 1, 2);

    if (m_withStrategyAndTabs) {
        grid->addWidget(new QLabel(WizardVectorOperationPageText::tr("Tabs:"), this), row, 0);
        auto* tabsRow = new QHBoxLayout;
        m_tabsGroup = new QButtonGroup(this);
        const QString texts[3] = {WizardVectorOperationPageText::tr("None"),
                                  WizardVectorOperationPageText::tr("Automatic"),
                                  WizardVectorOperationPageText::tr("Custom")};
        const char* names[3] = {"radioTabsNone", "radioTabsAutomatic", "radioTabsCustom"};
        // The loop index becomes the button id and thus the tabs method: 0 none, 1 automatic, 2
        // custom. setTabsMethod, tabsMode and onTabsMethodClicked all rely on this, so the order
        // of both arrays must not change.
        for (int id = 0; id < 3; ++id) {
            auto* radio = new QRadioButton(texts[id], this);
            radio->setObjectName(QLatin1String(names[id]));
            m_tabsGroup->addButton(radio, id);
            tabsRow->addWidget(radio);
        }
        grid->addLayout(tabsRow, row++, 1, 1, 2);
        auto* countRow = new QHBoxLayout;
        m_labelTabCount = new QLabel(this);
        m_labelTabCount->setObjectName(QStringLiteral("labelTabCount"));
        m_btnEditTabs = new QPushButton(WizardVectorOperationPageText::tr("Edit tabs..."), this);
        m_btnEditTabs->setObjectName(QStringLiteral("btnEditTabs"));
        countRow->addWidget(m_labelTabCount, 1);
        countRow->addWidget(m_btnEditTabs);
        grid->addLayout(countRow, row++, 1, 1, 2);
    }

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(WizardVectorOperationPageText::tr("Estimated machining time"), this));
    m_textMachTime = new LineEditTime(this);
    m_textMachTime->setObjectName(QStringLiteral("textMachTime"));
    m_textMachTime->setReadOnly(true);
    m_textMachTime->setFixedWidth(60);
    timeRow->addWidget(m_textMachTime);
    timeRow->addWidget(new QLabel(WizardVectorOperationPageText::tr("(hh:mm)"), this));
    timeRow->addStretch(1);
    grid->addLayout(timeRow, row++, 1, 1, 2);
    // Here row is one past the last used row; giving that empty row the stretch keeps the controls
    // together at the top when the page grows.
    grid->setRowStretch(row, 1);

    VectorOperation* operation = m_controller->operation();
    Part* part = m_controller->stepPart();
    m_cutterGui.setOperation(operation);
    m_operationGui = std::make_unique<EditOperationGui>(operation, part);
    m_cutterGui.setupCutterCombo(m_comboCutter, false, false, false);
    if (operation && operation->cutter())
        m_comboCutter->setCurrentTool(operation->cutter());
    // The labels and units of the speed rows are not kept as members, so they have to be passed on
    // while the local speeds is still in scope.
    m_operationGui->setupFeedControls(m_editFeedrate, speeds.feedrateLabel, speeds.feedrateUnit, m_editSpindlespeed,
                                      speeds.spindlespeedLabel, speeds.spindlespeedUnit);
    setTooltipTitles();
}

void WizardVectorOperationPage::connectControls()
{
    // QComboBox sends this signal for changes made by code as well as by the user, which is why
    // setCutter blocks it. The button groups use idClicked, which setChecked does not send.
    connect(m_comboCutter, &QComboBox::currentIndexChanged, this, &WizardVectorOperationPage::onCutterChanged);
    connect(m_btnLibrary, &QPushButton::clicked, this, &WizardVectorOperationPage::onCutterLibrary);
    connect(m_layerGroup, &QButtonGroup::idClicked, this, &WizardVectorOperationPage::onLayerModeChanged);
    // Must follow setupWidgets in buildUi, which gives the control its widgets.
    if (m_strategy)
        m_strategy->connectSignals();
    if (m_tabsGroup) {
        connect(m_tabsGroup, &QButtonGroup::idClicked, this, &WizardVectorOperationPage::onTabsMethodClicked);
        connect(m_btnEditTabs, &QPushButton::clicked, this, &WizardVectorOperationPage::onEditTabs);
    }
}

// Asks the controller for the operation again on page entry, so the cutter controls work on the
// one it returns now and not on the pointer fetched during construction.
void WizardVectorOperationPage::bind()
{
    VectorOperation* operation = m_controller->operation();
    m_cutterGui.setOperation(operation);
}

// Refreshes the buttons and the enabled state from what is currently selected and changes no
// values, so it can be called after any edit. Without an operation the custom button is disabled.
void WizardVectorOperationPage::updateFromControls()
{
    wizardDialog()->showCalculateButton();
    wizardDialog()->setCustomButtonEnabled(m_controller->operation() != nullptr);
    m_editFeedrate->setEnabled(m_controller->isFeedrateUsed());
    m_editSpindlespeed->setEnabled(m_controller->isSpindlespeedUsed());
    m_editLayerHeight->setEnabled(layerMode() == 1);
    if (m_btnEditTabs)
        m_btnEditTabs->setEnabled(tabsMode() == 2);
}

void WizardVectorOperationPage::updateControls()
{
    if (m_strategy) {
        // With three closed curves and a cylindrical cutter, pocketing is enabled and V-carving is
        // not; with open curves only, both are disabled. With no cutter selected, current is null
        // and the test stops before isConical().
        const bool closed = project()->vectorDataCollection().closedCurveCount() > 0;
        const Cutter* current = cutter();
        m_strategy->setPocketingEnabled(closed);
        m_strategy->setVCarvingEnabled(closed && current && current->isConical());
    }
    updateFromControls();
}

void WizardVectorOperationPage::initializePage()
{
    const WaitCursor wait;
    bind();
    m_controller->loadValues();
    updateControls();
}

bool WizardVectorOperationPage::validatePage()
{
    // Going back skips the checks, so an incomplete or invalid entry cannot hold the user on this
    // page. Otherwise the controller validates only after the base class has accepted the page.
    if (runner()->isGoingBack())
        return true;
    return WizardPageBase::validatePage() && m_controller->validate();
}

void WizardVectorOperationPage::applyValues()
{
    const WaitCursor wait;
    m_controller->storeValues();
}

void WizardVectorOperationPage::afterCalculate()
{
    OperationBase* second = secondOperation();
    // Calculates only if validation passes. If either step fails, the time field and
    // m_shownSeconds keep the previous result. On a page without a second operation this calls
    // calculate(false, nullptr).
    if (!validatePage() || !m_controller->calculate(second != nullptr, second))
        return;
    // The stored value is also the one displayed, so shownSeconds() agrees with the field.
    m_shownSeconds = wholeUnitsUp(m_controller->millingTime());
    m_textMachTime->setSeconds(m_shownSeconds);
}

void WizardVectorOperationPage::afterBack()
{
    // Values first, enabling second: setCutter is silent, so a cutter set while loading would not
    // by itself update whether V-carving is available.
    m_controller->loadValues();
    updateControls();
}

// Ignores the index the signal carries and reads the selection through cutter(), which may be
// null. The full updateControls is needed because a change between conical and other cutters
// affects V-carving.
void WizardVectorOperationPage::onCutterChanged()
{
    m_controller->applyCutter(cutter());
    updateControls();
}

void WizardVectorOperationPage::onCutterLibrary()
{
    Cutter* previous = cutter();
    m_controller->showCutterLibrary();
    m_cutterGui.refillCutterCombo(previous ? previous->getName() : std::string());
    updateControls();
}

void WizardVectorOperationPage::onLayerModeChanged()
{
    // The controller adjusts the height first; the clicked id is not needed because layerMode()
    // reads the choice from the group.
    m_controller->syncLayerHeight();
    updateFromControls();
}

void WizardVectorOperationPage::onTabsMethodClicked(int id)
{
    m_controller->applyTabsMethod(id);
    updateFromControls();
}

void WizardVectorOperationPage::onEditTabs()
{
    m_controller->editCustomTabs();
    updateFromControls();
}

// ---- the controller's view of the page ----

void WizardVectorOperationPage::setCutter(Cutter* cutter)
{
    // Without the blocker, setting the cutter from code would run onCutterChanged and apply the
    // cutter to the operation as if the user had picked it.
    const QSignalBlocker block(m_comboCutter);
    m_comboCutter->setCurrentTool(cutter);
}

Cutter* WizardVectorOperationPage::cutter() const
{
    // Gives null when nothing is selected or when the selected tool is not a Cutter, so callers
    // have to test the result.
    return dynamic_cast<Cutter*>(m_comboCutter->currentTool());
}

void WizardVectorOperationPage::setSpeeds(double feedrate, int spindlespeed)
{
    m_editFeedrate->setValue(feedrate);
    m_editSpindlespeed->setValue(spindlespeed);
}

double WizardVectorOperationPage::feedrate() const
{
    return m_editFeedrate->value();
}

int WizardVectorOperationPage::spindlespeed() const
{
    return m_editSpindlespeed->value();
}

void WizardVectorOperationPage::setLayer(int method, double height)
{
    const QSignalBlocker block(m_layerGroup);
    (method == 1 ? m_radioLayerCustom : m_radioLayerFromCutter)->setChecked(true);
    m_editLayerHeight->setValue(height);
    m_editLayerHeight->setEnabled(method == 1);
}

int WizardVectorOperationPage::layerMode() const
{
    // checkedId() is -1 when no button is checked, which counts as 0, from cutter.
    return m_layerGroup->checkedId() == 1 ? 1 : 0;
}

double WizardVectorOperationPage::layerHeight() const
{
    return m_editLayerHeight->value();
}

void WizardVectorOperationPage::setLayerHeight(double height)
{
    m_editLayerHeight->setValue(height);
}

void WizardVectorOperationPage::setTabsMethod(int method)
{
    if (!m_tabsGroup)
        return;
    const QSignalBlocker block(m_tabsGroup);
    // button() returns null for an unknown id, so setTabsMethod(5) leaves the current choice as it
    // is.
    if (QAbstractButton* button = m_tabsGroup->button(method))
        button->setChecked(true);
}

int WizardVectorOperationPage::tabsMode() const
{
    // The -1 for "none checked" is raised to 0, so a page without tab controls and one without a
    // choice both report no tabs.
    return m_tabsGroup ? std::max(0, m_tabsGroup->checkedId()) : 0;
}

void WizardVectorOperationPage::showTabCount(int count)
{
    // The label is missing on pages without tabs, where the call does nothing, so the caller need
    // not know which kind of page it has.
    if (m_labelTabCount)
        m_labelTabCount->setText(WizardVectorOperationPageText::tr("%1 tabs").arg(count));
}

void WizardVectorOperationPage::setStrategy(int profilingMethod, int pocketingMethod, int profilingStrategy,
                                            int pocketingStrategy, bool useMaxDepth, int stepover)
{
    // Ignored on pages built without a strategy control.
    if (m_strategy)
        m_strategy->setFromOperation(profilingMethod, pocketingMethod, profilingStrategy, pocketingStrategy,
                                     useMaxDepth, stepover);
}

} // namespace kelvora
