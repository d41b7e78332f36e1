/*
 * Carries the user's clicks and edits from the dialog to the project. Moving between steps stores
 * the current page through applyValues, refreshes the runner's views and lets QWizard validate
 * before the page changes. The step bar follows the page shown, and an edit on an earlier page
 * pulls back the furthest step the bar lets the user jump to. The constructor prepares just the
 * frame and its buttons; a derived class must then add its pages with setUpPages, which also
 * connects their inputs.
 */
#include "wizard/dlg_wizard_base.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"
#include "wizard/wizard_page_base.h"

#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/small_widgets.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/messenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QCoreApplication>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgWizardBaseText {
    Q_DECLARE_TR_FUNCTIONS(DlgWizardBase)
};

} // namespace

namespace {

// All wizard types save and restore their geometry under this one name, so they share it.
constexpr const char* kGeometryName = "DlgWizardBase";

// Compares background with text instead of using a fixed limit: window lightness 50 against text
// 220 is dark, and equal values count as light.
bool paletteIsDark(const QWidget* w)
{
    const QPalette& p = w->palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

} // namespace

DlgWizardBase::DlgWizardBase(QWidget* parent, Wizard* runner, KvProject* project)
    : QWizard(parent), m_flow(this), m_project(project), m_runner(runner)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    // Read before setupButtons, which picks the button colours by it. The value is taken once, so
    // a later palette change does not recolour the buttons.
    m_darkPalette = paletteIsDark(this);
    setWizardStyle(QWizard::ClassicStyle);
    applyDialogSize();
    setupButtons();
    connectButtons();
}

void DlgWizardBase::applyDialogSize()
{
    // Widens the bar from the 420 its own constructor sets to the dialog's width. The height gets
    // a minimum and no fixed value, so fitHeightToPage can raise it.
    m_flow.setFixedWidth(426);
    setFixedWidth(426);
    setMinimumHeight(kStandardHeight);
}

void DlgWizardBase::fitHeightToPage()
{
    QWizardPage* p = currentPage();
    QLayout* pageLayout = p ? p->layout() : nullptr;
    // QWizard selects its first page while the dialog is still hidden, so that page is left
    // unmeasured here until showEvent calls again.
    if (!pageLayout || !isVisible())
        return;
    // A page whose rows need more than the standard height makes the dialog taller, rather than
    // squeezing its pictures and captions. Wrapped captions count at the width the dialog gives
    // the page; the rest of the dialog (buttons, margins) keeps its height.
    if (QWidget* frame = p->parentWidget(); frame && frame->layout())
        frame->layout()->activate();
    int needs = pageLayout->totalMinimumSize().height();
    if (pageLayout->hasHeightForWidth())
        needs = std::max(needs, pageLayout->totalHeightForWidth(p->width()));
    // With a dialog of 644 and a page of 560, the rest is 84: a page needing 600 gives a minimum
    // of 684, one needing 500 stays at the standard 644.
    const int rest = height() - p->height();
    setMinimumHeight(std::max(kStandardHeight, needs + rest));
}

QString DlgWizardBase::buttonStyleSheet(const QString& colour, bool darkPalette)
{
    return QStringLiteral("QPushButton{color: #") + colour
           + (darkPalette
                  ? QStringLiteral("; font-weight:bold;} QPushButton:disabled {color: #777777; font-weight:bold;}")
                  : QStringLiteral("; font-weight:bold;} QPushButton:disabled {color: #AAAAAA; font-weight:bold;}"));
}

void DlgWizardBase::setupButtons()
{
    // The button's current text is also its mode: onCustomButton and isCustomButtonCalculate
    // compare it with these two strings, so the two must differ in every translation.
    m_applyText = DlgWizardBaseText::tr("Apply");
    m_calculateText = DlgWizardBaseText::tr("Calculate");
    // Type 0 has no step names, so without a runner the bar stays empty.
    m_flow.setWizardType(m_runner ? m_runner->wizardType() : 0);
    m_flow.raise();
    setOption(QWizard::HaveHelpButton, true);
    setOption(QWizard::HaveCustomButton1, true);
    setOption(QWizard::NoCancelButton, false);
    setButtonText(QWizard::CustomButton1, m_applyText);
    // Stays hidden until showApplyButton or showCalculateButton is called.
    button(QWizard::CustomButton1)->hide();
    struct Colours {
        QWizard::WizardButton which;
        const char* dark;
        const char* light;
    };
    static constexpr Colours colours[] = {
        {QWizard::CustomButton1, "25C254", "006030"}, {QWizard::BackButton, "00A2E8", "004680"},
        {QWizard::NextButton, "00A2E8", "004680"},    {QWizard::CancelButton, "DD0000", "A00000"},
        {QWizard::HelpButton, "EFE4B0", "222222"},    {QWizard::FinishButton, "22B14C", "006030"},
    };
    for (const Colours& c : colours) {
        QAbstractButton* b = button(c.which);
        b->setStyleSheet(buttonStyleSheet(QString::fromLatin1(m_darkPalette ? c.dark : c.light), m_darkPalette));
        b->setMinimumWidth(69);
    }
}

void DlgWizardBase::connectButtons()
{
    QAbstractButton* back = button(QWizard::BackButton);
    // QWizard has already connected this button to its own back(), which neither stores nor
    // validates the page. Dropping that connection makes backClicked the one way back; if it
    // stayed, a click would go back twice.
    disconnect(back, &QAbstractButton::clicked, nullptr, nullptr);
    connect(back, &QAbstractButton::clicked, this, &DlgWizardBase::backClicked);
    // pressed comes before clicked, on which QWizard runs next(). The page is therefore stored
    // before QWizard validates it and sets up the following one.
    connect(button(QWizard::NextButton), &QAbstractButton::pressed, this, &DlgWizardBase::prepareNext);
    connect(button(QWizard::CustomButton1), &QAbstractButton::clicked, this, &DlgWizardBase::onCustomButton);
    QAbstractButton* help = button(QWizard::HelpButton);
    disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
    connect(help, &QAbstractButton::clicked, this, &DlgWizardBase::showHelp);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(&m_flow, &FlowWidget::prevRequested, this, &DlgWizardBase::onPrevRequested);
    connect(&m_flow, &FlowWidget::nextRequested, this, &DlgWizardBase::onNextRequested);
    connect(this, &QWizard::currentIdChanged, this, &DlgWizardBase::onCurrentIdChanged);
}

// The top margin of 84 equals the fixed height of FlowWidget, so the two have to change together.
// The page needs its layout by now, since without one no margin is set.
int DlgWizardBase::addWizardPage(QWizardPage* p)
{
    // The step bar is a raised child over the top of the dialog: the page starts below it.
    if (QLayout* l = p->layout())
        l->setContentsMargins(0, 84, 2, 0);
    return addPage(p);
}

void DlgWizardBase::setUpPages(const QString& title, std::initializer_list<QWizardPage*> pages)
{
    setWindowTitle(title);
    for (QWizardPage* page : pages)
        addWizardPage(page);
    // Id 1 opens the run on step 2. QWizard's back() follows the pages visited, so it doesn't
    // reach page 0, and the bar ignores clicks on step 1 to match.
    setStartId(1);
    connectPageSignals();
}

void DlgWizardBase::startOnFirstPart()
{
    m_project->setActivePartIndex(0);
    if (Part* first = m_project->part(0))
        first->updateBoundings(true);
    m_runner->refreshViewsAndTree();
    checkSpeeds();
}

// Line edits, combo boxes, check boxes, radio buttons and sliders are tracked by signals that only
// the user sets off. Text edits, lists and spin boxes also report values set by code, which can
// lower the furthest step while an earlier page is shown. findChildren searches recursively, so
// the line edit inside a spin box is tracked as well; widgets created after this call are not.
void DlgWizardBase::connectPageSignals()
{
    auto track = [this](auto* sender, auto signal) { connect(sender, signal, this, &DlgWizardBase::onDataModified); };
    for (int id : pageIds()) {
        QWizardPage* p = QWizard::page(id);
        for (QWidget* w : p->findChildren<QWidget*>()) {
            if (auto* e = qobject_cast<QPlainTextEdit*>(w))
                track(e, &QPlainTextEdit::textChanged);
            else if (auto* e = qobject_cast<QTextEdit*>(w))
                track(e, &QTextEdit::textChanged);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                track(e, &QLineEdit::textEdited);
            else if (auto* e = qobject_cast<QComboBox*>(w))
                track(e, &QComboBox::activated);
            else if (auto* e = qobject_cast<QListWidget*>(w))
                track(e, &QListWidget::itemChanged);
            else if (auto* e = qobject_cast<QCheckBox*>(w))
                track(e, &QCheckBox::clicked);
            else if (auto* e = qobject_cast<QRadioButton*>(w))
                track(e, &QRadioButton::clicked);
            else if (auto* e = qobject_cast<QSlider*>(w))
                track(e, &QSlider::sliderMoved);
            else if (auto* e = qobject_cast<QSpinBox*>(w))
                track(e, &QSpinBox::valueChanged);
            else if (auto* e = qobject_cast<ColorBox*>(w))
                track(e, &ColorBox::valueChanged);
        }
    }
}

void DlgWizardBase::showApplyButton()
{
    setButtonText(QWizard::CustomButton1, m_applyText);
    button(QWizard::CustomButton1)->setVisible(true);
    button(QWizard::CustomButton1)->setEnabled(true);
}

void DlgWizardBase::showCalculateButton()
{
    setButtonText(QWizard::CustomButton1, m_calculateText);
    button(QWizard::CustomButton1)->setVisible(true);
    button(QWizard::CustomButton1)->setEnabled(true);
}

void DlgWizardBase::setCustomButtonEnabled(bool enabled)
{
    button(QWizard::CustomButton1)->setEnabled(enabled);
}

void DlgWizardBase::hideCustomButton()
{
    button(QWizard::CustomButton1)->hide();
}

// Tells the mode from the text, so it also answers while the button is hidden or disabled.
bool DlgWizardBase::isCustomButtonCalculate() const
{
    return buttonText(QWizard::CustomButton1) == m_calculateText;
}

bool DlgWizardBase::isBeforeOperationSteps() const
{
    const int type = m_flow.wizardType();
    if (type < 2 || type > 8)
        return false;
    // The first operation step is 3 for type 7, whose list has no material step, and 4 for types 2
    // to 6 and 8. Type 6, for example, has milling_2D as step 4, so steps 1 to 3 count as before.
    // Types outside 2 to 8 are never before.
    return m_flow.currentStep() < (type == 7 ? 3 : 4);
}

void DlgWizardBase::checkSpeeds()
{
    bool reset = false;
    Part* templatePart = defaultTemplatePart();
    KvProject* defaults = templatePart ? templatePart->project() : nullptr;
    // Without a default project the machines can't be compared, and the speed checks alone decide.
    if (defaults && m_project->millingMachine() != defaults->millingMachine())
        reset = true;
    for (int i = 0; i < m_project->numberOfParts() && !reset; ++i)
        for (OperationBase* operation : m_project->part(i)->allOperations())
            if (operation->validateSpeeds() > 0) {
                // One failing operation is enough to reset them all. The break leaves the inner
                // loop, and the !reset condition ends the outer one.
                reset = true;
                break;
            }
    if (reset)
        m_project->setDefaultSpeedsOfAllOperations();
}

// Hides QWizard::page, which is why connectPageSignals names the base class. Returns null for an
// unknown id and for a page that is no WizardPageBase, so callers check the result.
WizardPageBase* DlgWizardBase::page(int id) const
{
    return qobject_cast<WizardPageBase*>(QWizard::page(id));
}

void DlgWizardBase::afterApply()
{
    m_runner->refreshSimulationItems();
    if (m_runner->shell()->refreshAfterEdit())
        m_runner->refreshViews();
}

void DlgWizardBase::followShownStates()
{
    if (auto* current = dynamic_cast<WizardPageBase*>(currentPage()))
        current->followShownStates();
}

void DlgWizardBase::applyCurrentPage()
{
    if (WizardPageBase* p = page(currentId())) {
        p->applyValues();
        afterApply();
    }
}

// Storing comes before validation, so the values of a page that QWizard then refuses have already
// been applied.
void DlgWizardBase::prepareNext()
{
    m_runner->shell()->showSimulation(false);
    applyCurrentPage();
}

void DlgWizardBase::backClicked()
{
    goBack();
}

// Returns false when the page fails validation, and the dialog then stays where it is.
// onPrevRequested relies on this to stop part of the way.
bool DlgWizardBase::goBack()
{
    applyCurrentPage();
    // QWizard's back() does not validate, so it is done here. The flag lets validation tell Back
    // from Next, and it is cleared before the result is looked at, so a refused page can't leave
    // it set.
    m_runner->setGoingBack(true);
    const bool valid = validateCurrentPage();
    m_runner->setGoingBack(false);
    if (!valid)
        return false;
    m_runner->shell()->showSimulation(false);
    // currentId() changes with back(): beforeBack goes to the page being left, afterBack to the
    // page reached.
    if (WizardPageBase* p = page(currentId()))
        p->beforeBack();
    back();
    if (WizardPageBase* p = page(currentId()))
        p->afterBack();
    return true;
}

void DlgWizardBase::onCustomButton()
{
    const QString text = buttonText(QWizard::CustomButton1);
    if (text == m_applyText)
        applyCurrentPage();
    else if (text == m_calculateText)
        calculate();
}

// The order is store, complete, tell the page, refresh: completeProject sees the values just
// entered, and afterCalculate sees the completed project. Without a WizardPageBase the project is
// completed but nothing is refreshed.
void DlgWizardBase::calculate()
{
    m_runner->shell()->showSimulation(false);
    WizardPageBase* p = page(currentId());
    if (!p) {
        completeProject();
        return;
    }
    p->applyValues();
    completeProject();
    p->afterCalculate();
    afterApply();
}

// A page topic starting with # is an anchor in the dialog's own topic: "wizard.htm" and "#speeds"
// give "wizard.htm#speeds". Other page topics are passed on unchanged, and a page without one gets
// the dialog's topic or, if that is empty too, the general page.
void DlgWizardBase::showHelp()
{
    QString topic;
    if (WizardPageBase* p = page(currentId()))
        topic = p->helpTopic();
    if (!topic.isEmpty()) {
        if (topic.startsWith(QLatin1Char('#')))
            topic = m_helpTopic + topic;
    } else {
        topic = m_helpTopic.isEmpty() ? QStringLiteral("hidd_wizard_type.htm") : m_helpTopic;
    }
    m_runner->shell()->showHelp(topic);
}

void DlgWizardBase::onCurrentIdChanged(int id)
{
    // Page ids start at 0 and steps at 1, so id 1 is step 2. With no current page the id is -1,
    // which gives step 0 and leaves the bar alone.
    const int step = id + 1;
    if (step > 0 && step <= m_flow.stepCount()) {
        m_flow.setCurrentStep(step);
        m_flow.updateSteps();
    }
    fitHeightToPage();
}

// With step 5 reached, an edit on step 3 sets the furthest step to 3: steps 4 and 5 show as ahead
// and can't be clicked until the user passes them again. An edit on the furthest step changes
// nothing.
void DlgWizardBase::onDataModified()
{
    if (m_flow.currentStep() < m_flow.furthestStep()) {
        m_flow.setFurthestStep(m_flow.currentStep());
        m_flow.updateSteps();
    }
}

void DlgWizardBase::onPrevRequested(int steps, int)
{
    for (int i = 0; i < steps; ++i)
        if (!goBack())
            break;
}

// next() presses no button, so prepareNext has to be called here to store each page. At least one
// step is taken, even when steps is 0 or less.
void DlgWizardBase::onNextRequested(int steps, int)
{
    for (int i = 0; i < std::max(1, steps); ++i) {
        prepareNext();
        next();
    }
}

void DlgWizardBase::accept()
{
    saveWindowGeometry(this, QString::fromLatin1(kGeometryName));
    QDialog::accept();
}

// Cancel, Escape and the window's close button all end up here; returning without QDialog::reject
// keeps the dialog open.
void DlgWizardBase::reject()
{
    if (!confirmCancel())
        return;
    saveWindowGeometry(this, QString::fromLatin1(kGeometryName));
    QDialog::reject();
}

// Once Finish is visible, cancelling asks nothing and keeps the project's wizard type. Before that
// the type is cleared to 0, also when disableCancelQuestion has turned off the question.
bool DlgWizardBase::confirmCancel()
{
    if (button(QWizard::FinishButton)->isVisible())
        return true;
    if (m_askOnCancel) {
        const QString text =
            DlgWizardBaseText::tr("Are you sure you want to cancel the Wizard?") + QStringLiteral("\n\n")
            + DlgWizardBaseText::tr("Please note that the Kelvora project might not be consistent if you don't "
                                    "complete the wizard!");
        if (!Messenger::question(QApplication::activeWindow(), text, QString(), QMessageBox::NoButton))
            return false;
    }
    m_project->setWizardType(0);
    return true;
}

void DlgWizardBase::showEvent(QShowEvent* event)
{
    // The saved geometry is restored first, so the minimum height set at the end can still enlarge
    // a dialog that was saved too low for its page.
    restoreWindowGeometry(this, QString::fromLatin1(kGeometryName));
    QWizard::showEvent(event);
    fitHeightToPage();
}

} // namespace kelvora
