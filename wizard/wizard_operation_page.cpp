/*
 * Builds and runs the page shared by the operation steps, with boxes for cutter, precision, speeds
 * and strategy. A derived class supplies the controller and may add rows of its own on top; user
 * changes go from the boxes through the slots to the controller, and the setters bring values back
 * with signals blocked where a slot would otherwise answer. One precision box serves two meanings,
 * and m_stepsizeShown records which one applies. The derived constructor has to make its
 * controller first, then call buildUi, then connectControls.
 */
#include "wizard/wizard_operation_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_wizard_shell.h"
#include "wizard/operation_page_controller.h"
#include "wizard/operation_page_widgets.h"
#include "wizard/wizard.h"

#include "drivers/cutter.h"
#include "foundation/core/whole_units.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "ui/toolkit/combo_box_choices.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/wait_cursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardOperationPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardOperationPage)
};

} // namespace

WizardOperationPage::WizardOperationPage(DlgWizardBase* dialog) : WizardPageBase(dialog) {}

WizardOperationPage::~WizardOperationPage()
{
    // The boxes are child widgets, which QWidget's destructor deletes after this body. A signal
    // sent during that teardown would reach a slot of a page whose derived part and controller are
    // already gone, so the links are cut here. The pointers are null if buildUi never ran.
    if (m_comboCutter)
        disconnect(m_comboCutter, nullptr, this, nullptr);
    if (m_comboPrecision)
        disconnect(m_comboPrecision, nullptr, this, nullptr);
}

namespace {

LabelTooltipIcon* helpIcon(QWidget* parent, const QString& name, const QString& tip)
{
    auto* icon = new LabelTooltipIcon(parent);
    icon->setObjectName(name);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/misc/wizard_tooltip.svg")).scaled(15, 15));
    icon->setFixedSize(15, 15);
    icon->setToolTip(tip);
    return icon;
}

} // namespace

void WizardOperationPage::buildUi()
{
    m_grid = new QGridLayout(this);
    m_grid->setColumnStretch(1, 1);
    int row = 0;
    // The derived page's rows come first, and row returns as the next free one. A help icon is
    // placed at row without advancing it, so the caption after it lands beside it. On the contour
    // page the check box takes row 0, the cutter caption row 1, its box row 2, the library button
    // row 3 and the precision caption row 4.
    addOwnControls(m_grid, row);

    m_grid->addWidget(helpIcon(this, QStringLiteral("helpCutter"),
                               WizardOperationPageText::tr(
                                   "You can select a Cutter from a long list using the small downward arrow button on "
                                   "the far right.")),
                      row, 0);
    auto* labelCutter = new QLabel(WizardOperationPageText::tr("Cutter:"), this);
    labelCutter->setObjectName(QStringLiteral("labelCutter"));
    m_grid->addWidget(labelCutter, row++, 1);
    m_comboCutter = new ComboBoxToolBase(this);
    m_comboCutter->setObjectName(QStringLiteral("comboCutter"));
    m_grid->addWidget(m_comboCutter, row++, 1);
    m_btnLibrary = new QPushButton(WizardOperationPageText::tr("Cutter library..."), this);
    m_btnLibrary->setObjectName(QStringLiteral("btnLibrary"));
    m_grid->addWidget(m_btnLibrary, row++, 1, Qt::AlignRight);

    m_grid->addWidget(helpIcon(this, QStringLiteral("helpPrecision"),
                               WizardOperationPageText::tr("The precision sets both accuracy and machining time.")),
                      row, 0);
    m_grid->addWidget(new QLabel(WizardOperationPageText::tr("Precision:"), this), row++, 1);
    auto* precisionRow = new QHBoxLayout;
    m_labelPrecisionValue = new QLabel(this);
    m_labelPrecisionValue->setObjectName(QStringLiteral("labelToolpathStepsize"));
    m_comboPrecision = new ComboBoxPrecision(this);
    m_comboPrecision->setObjectName(isContourPage() ? QStringLiteral("comboToolpathStepsize")
                                                    : QStringLiteral("comboToolpathDistance"));
    auto* unit = new LabelDistanceUnit(this);
    precisionRow->addWidget(m_labelPrecisionValue);
    precisionRow->addWidget(m_comboPrecision, 1);
    precisionRow->addWidget(unit);
    m_grid->addLayout(precisionRow, row++, 1);

    m_grid->addWidget(helpIcon(this, QStringLiteral("helpSpeeds"),
                               WizardOperationPageText::tr(
                                   "Two Speed values can be set here: the Feedrate is the speed with which the cutter "
                                   "moves over/through the part, the Spindle speed is the rotation speed of the "
                                   "cutter, in rpm (rounds per minute).")),
                      row, 0);
    auto* labelSpeed = new QLabel(WizardOperationPageText::tr("Speeds:"), this);
    labelSpeed->setObjectName(QStringLiteral("labelSpeed"));
    m_grid->addWidget(labelSpeed, row++, 1);
    const operationpage::SpeedRows speeds = operationpage::speedRows(this, {WizardOperationPageText::tr("Feedrate"),
                                                                            WizardOperationPageText::tr("Spindlespeed"),
                                                                            WizardOperationPageText::tr("rpm")});
    m_editFeedrate = speeds.feedrate;
    m_editSpindlespeed = speeds.spindlespeed;
    m_grid->addLayout(speeds.layout, row++, 1);

    m_grid->addWidget(
        helpIcon(this, QStringLiteral("helpStrategy"),
                 WizardOperationPageText::tr("The Strategy defines how the toolpaths will create the part.")),
        row, 0);
    m_grid->addWidget(new QLabel(WizardOperationPageText::tr("Strategy:"), this), row++, 1);
    auto* strategyRow = new QHBoxLayout;
    m_comboStrategy = new ComboBoxStrategy(this);
    m_comboStrategy->setObjectName(QStringLiteral("comboStrategy"));
    auto* imageStrategy = new Label(this);
    imageStrategy->setObjectName(QStringLiteral("imageStrategy"));
    imageStrategy->setScaledContents(true);
    imageStrategy->setFixedSize(61, 21);
    strategyRow->addWidget(m_comboStrategy, 3);
    strategyRow->addStretch(2);
    strategyRow->addWidget(imageStrategy, 1);
    m_grid->addLayout(strategyRow, row++, 1);

    m_grid->addWidget(helpIcon(this, QStringLiteral("helpTime"),
                               WizardOperationPageText::tr(
                                   "Kelvora does know the exact length of the toolpath that has been calculated, and "
                                   "also the feedrate used for this toolpath.")),
                      row, 0);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(WizardOperationPageText::tr("Estimated machining time"), this));
    m_textMachTime = new LineEditTime(this);
    m_textMachTime->setObjectName(QStringLiteral("textMachTime"));
    m_textMachTime->setReadOnly(true);
    m_textMachTime->setFixedWidth(60);
    timeRow->addWidget(m_textMachTime);
    timeRow->addWidget(new QLabel(WizardOperationPageText::tr("(hh:mm)"), this));
    timeRow->addStretch(1);
    m_grid->addLayout(timeRow, row++, 1);
    // By now row is one past the last used row. This empty row takes the spare height, so the
    // controls stay together at the top.
    m_grid->setRowStretch(row, 1);

    // Fill the boxes for the step's cutter, or the default cutter before an operation exists.
    OperationPageControllerBase* c = controller();
    // May be null, as may the part and the cutter below. Selecting the cutter here triggers no
    // slot, since connectControls runs only after buildUi.
    Operation* operation = c->operation();
    Part* part = project()->part(0);
    m_cutterGui.setOperation(operation);
    m_operationGui = std::make_unique<EditOperationGui>(operation, part);
    m_cutterGui.setupCutterCombo(m_comboCutter, !isContourPage(), false, false);
    Cutter* cutter = operation ? operation->cutter() : c->defaultCutter();
    if (cutter)
        m_comboCutter->setCurrentTool(cutter);
    // Set before the precision box is filled and captioned, since both steps depend on it.
    m_stepsizeShown = isStepsizeBox();
    // An existing operation gives its own skin; otherwise the margin comes from the controller for
    // the default cutter, or is 0 without one. The contour page ignores this value and passes an
    // offset of 0.
    const double skin = operation ? operation->roughingSkin() : (cutter ? c->pathMargin(cutter) : 0.0);
    m_operationGui->setupPrecisionCombo({.useCuttingWidth = !m_stepsizeShown,
                                         .combo = m_comboPrecision,
                                         .label = m_labelPrecisionValue,
                                         .unitLabel = unit,
                                         .cutter = cutter,
                                         .offset = isContourPage() ? 0.0 : skin});
    showPrecisionLabel();
    m_operationGui->setupFeedControls(m_editFeedrate, speeds.feedrateLabel, speeds.feedrateUnit, m_editSpindlespeed,
                                      speeds.spindlespeedLabel, speeds.spindlespeedUnit);
    m_comboStrategy->setup(isContourPage(), part && part->useRotationAxis(), imageStrategy);
    setTooltipTitles();
}

void WizardOperationPage::connectControls()
{
    // The cutter and precision signals also fire when code changes the box, which is why
    // setCutter, fillPrecisionBox and setToolpathPrecision block them. The strategy box uses
    // activated, which Qt sends only for a choice by the user.
    connect(m_btnLibrary, &QPushButton::clicked, this, &WizardOperationPage::onCutterLibrary);
    connect(m_comboCutter, &QComboBox::currentIndexChanged, this, &WizardOperationPage::onCutterChanged);
    connect(m_comboPrecision, &QComboBox::currentTextChanged, this, &WizardOperationPage::onPrecisionChanged);
    connect(m_comboStrategy, &QComboBox::activated, this, &WizardOperationPage::onStrategyChanged);
}

bool WizardOperationPage::isStepsizeBox() const
{
    // A contour page decides without looking at the cutter. On other pages the cutter decides, and
    // having none means the box shows a distance between toolpaths.
    if (isContourPage())
        return true;
    Operation* operation = controller()->operation();
    const Cutter* cutter = operation ? operation->cutter() : controller()->defaultCutter();
    return cutter && cutter->isHotWireOrHorizontal();
}

void WizardOperationPage::rebind()
{
    // The operation is fetched afresh because the controller may hold another one, or none, after
    // loading, storing or a change of the used flag.
    Operation* operation = controller()->operation();
    m_cutterGui.setOperation(operation);
}

// ---- IOperationPage ----

void WizardOperationPage::setCutter(Cutter* cutter)
{
    // Without the block, showing a cutter would run onCutterChanged and send it back to the
    // controller as if the user had picked it.
    const QSignalBlocker block(m_comboCutter);
    m_comboCutter->setCurrentTool(cutter);
}

void WizardOperationPage::checkForCutterSyncToNextOperations()
{
    wizardDialog()->syncCutterToNextPages(this);
}

void WizardOperationPage::checkForCutterSyncWithPrevious()
{
    controller()->syncWithPrevious();
}

void WizardOperationPage::setSpeeds(double feedrate, int spindlespeed)
{
    m_editFeedrate->setValue(feedrate);
    m_editSpindlespeed->setValue(spindlespeed);
}

void WizardOperationPage::fillPrecisionBox(const Cutter* cutter, double skin, bool keep)
{
    // A null cutter means to refill from the current operation: its cutter and skin replace the
    // arguments, and keep is forced to false. With no operation, or an operation without a cutter,
    // the box and its label stay as they are.
    if (!cutter) {
        Operation* operation = controller()->operation();
        if (!operation)
            return;
        cutter = operation->cutter();
        skin = isContourPage() ? 0.0 : operation->roughingSkin();
        keep = false;
    }
    if (!cutter)
        return;
    // A new cutter can switch the box between its two meanings, so the flag is renewed first; the
    // label and the entries below are both chosen by it.
    m_stepsizeShown = isContourPage() || cutter->isHotWireOrHorizontal();
    showPrecisionLabel();
    const QSignalBlocker block(m_comboPrecision);
    m_comboPrecision->fillEntries(!m_stepsizeShown, cutter, skin, keep, 0.0, cutter->isLaser(), false);
}

void WizardOperationPage::setToolpathPrecision(double distance, double stepsize)
{
    const QSignalBlocker block(m_comboPrecision);
    // Only one of the two values is shown. With distance 0.5 and stepsize 0.1, a contour page
    // shows 0.1 and a page in distance mode shows 0.5. The flag has to be current, so
    // fillPrecisionBox comes first when the cutter changes.
    m_comboPrecision->setValue(m_stepsizeShown ? stepsize : distance);
}

Cutter* WizardOperationPage::getCutter()
{
    // Null when nothing is selected or the selected tool is not a Cutter, so callers have to test
    // the result.
    return dynamic_cast<Cutter*>(m_comboCutter->currentTool());
}

double WizardOperationPage::getToolpathDistance()
{
    return m_comboPrecision->value();
}

double WizardOperationPage::getToolpathStepsize()
{
    // The same box holds either value, so both getters return the same number. Its meaning follows
    // m_stepsizeShown.
    return getToolpathDistance();
}

double WizardOperationPage::getFeedrate()
{
    return m_editFeedrate->value();
}

int WizardOperationPage::getSpindlespeed()
{
    return m_editSpindlespeed->value();
}

DlgWizardBase* WizardOperationPage::getSheet()
{
    return wizardDialog();
}

StrategyType WizardOperationPage::getStrategy()
{
    return StrategyType(m_comboStrategy->strategyType());
}

void WizardOperationPage::setStrategy(Operation::MainStrategyType mainStrategy)
{
    const QSignalBlocker block(m_comboStrategy);
    m_comboStrategy->setCurrentIndex(-1);
    m_comboStrategy->setCurrentId(int(mainStrategy));
    // Signals are blocked, so the box's own change handler is called by hand with the new index.
    m_comboStrategy->onComboChange(m_comboStrategy->currentIndex());
}

// ---- page protocol ----

void WizardOperationPage::initializePage()
{
    const WaitCursor wait;
    // Values are loaded first, so that rebind picks up the operation the controller holds
    // afterwards and the enabled states follow from the loaded state.
    controller()->loadValues();
    rebind();
    onStepUsedChanged();
    updateFromControls();
}

bool WizardOperationPage::validatePage()
{
    // A step that is switched off passes unchecked, so leftover values in its disabled boxes
    // cannot hold the user on the page. For a used step the controller's check runs only if the
    // general page check succeeds.
    if (!isStepUsed())
        return true;
    return WizardPageBase::validatePage() && controller()->validate();
}

void WizardOperationPage::applyValues()
{
    const WaitCursor wait;
    // Storing comes before rebind, so the cutter box is tied to the operation as it stands after
    // the store.
    controller()->storeValues();
    rebind();
}

void WizardOperationPage::afterCalculate()
{
    // The tests run in this order and stop at the first failure: a step that is off or has invalid
    // values is not calculated. In each of these cases the time shown before stays in place.
    if (!isStepUsed() || !validatePage() || !controller()->calculateOperation())
        return;
    m_shownSeconds = wholeUnitsUp(controller()->millingTime());
    m_textMachTime->setSeconds(m_shownSeconds);
}

void WizardOperationPage::afterBack()
{
    updateFromControls();
    controller()->loadValues();
}

void WizardOperationPage::updateFromControls()
{
    wizardDialog()->showCalculateButton();
    // Follows the step's use, so nothing can be started from this button while the step is off.
    wizardDialog()->setCustomButtonEnabled(isStepUsed());
    runner()->restorePartInformation();
    const bool used = isStepUsed();
    // The casts give the list a single element type. Controls from addOwnControls are not in it,
    // so the contour page's check box stays enabled and can switch the step on again.
    for (QWidget* w : {static_cast<QWidget*>(m_comboCutter), static_cast<QWidget*>(m_btnLibrary),
                       static_cast<QWidget*>(m_comboPrecision), static_cast<QWidget*>(m_comboStrategy),
                       static_cast<QWidget*>(m_textMachTime)})
        w->setEnabled(used);
    // Two conditions have to hold: the step is used and the controller says the feedrate matters.
    // On an unused step the controller is not asked.
    m_editFeedrate->setEnabled(used && controller()->isFeedrateUsed());
    updateSpindlespeedEnabled();
}

void WizardOperationPage::updateSpindlespeedEnabled()
{
    m_editSpindlespeed->setEnabled(isStepUsed() && controller()->isSpindlespeedUsed());
}

void WizardOperationPage::onCutterLibrary()
{
    Cutter* previous = getCutter();
    runner()->shell()->showCutterLibrary();
    m_cutterGui.refillCutterCombo(previous ? previous->getName() : std::string());
}

void WizardOperationPage::onCutterChanged()
{
    if (Cutter* cutter = getCutter())
        controller()->changeCutter(cutter, false, 0.0);
    // Runs after the controller has taken the new cutter, because whether a spindle speed applies
    // may have changed with it.
    updateSpindlespeedEnabled();
}

void WizardOperationPage::onPrecisionChanged()
{
    controller()->applyPrecision();
}

void WizardOperationPage::onStrategyChanged()
{
    controller()->applyStrategy();
}

void WizardOperationPage::showPrecisionLabel()
{
    m_labelPrecisionValue->setText(m_stepsizeShown ? WizardOperationPageText::tr("Stepsize along toolpath")
                                                   : WizardOperationPageText::tr("Distance between toolpaths"));
    // The box takes its text from the label, so the label has to be set first.
    m_comboPrecision->takeLabelText(m_labelPrecisionValue);
}

} // namespace kelvora
