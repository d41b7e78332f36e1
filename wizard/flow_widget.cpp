/*
 * Shows a wizard's progress as a row of numbered pictures and turns clicks on them into requests
 * to move. FlowWidget builds the row for a wizard type and keeps two numbers, the current and the
 * furthest step; updateSteps turns these into a state for each FlowStepWidget, which sets its
 * size, colour and enabled look from it. A click changes no step by itself: the request goes to
 * the dialog, which changes the page, sets the current step and calls updateSteps.
 */
#include "wizard/flow_widget.h"

#include "wizard/wizard_resources.h"

#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/label.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

bool isDarkPalette(const QWidget* w)
{
    const QPalette& p = w->palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

} // namespace

// ---- FlowStepWidget ----

FlowStepWidget::FlowStepWidget(QWidget* parent, int stepNumber, const QString& imagePath)
    : QWidget(parent), m_stepNumber(stepNumber), m_imagePath(imagePath), m_imageHolder(new QWidget(this)),
      m_colourBar(new QWidget(this)), m_numberLabel(new Label(m_imageHolder)), m_imageLabel(new Label(m_imageHolder))
{
    // An empty path makes a step with neither picture nor number; just its colour bar shows.
    if (!imagePath.isEmpty())
        m_image.load(imagePath);
    setupWidgets();
}

void FlowStepWidget::setupNumberLabel()
{
    m_numberLabel->setMinimumWidth(10);
    m_numberLabel->setAlignment(Qt::AlignHCenter);
    m_numberLabel->setText(QString::number(m_stepNumber));
    QFont font = m_numberLabel->font();
    font.setPointSizeF(scaledFontSize(font.pointSizeF(), 1));
    font.setBold(true);
    m_numberLabel->setFont(font);
    m_numberLabel->raise();
}

void FlowStepWidget::setupWidgets()
{
    if (!m_imagePath.isEmpty())
        setupNumberLabel();
    m_imageLabel->setScaledContents(true);
    if (!m_image.isNull())
        m_imageLabel->setPixmap(m_image);
    m_imageHolder->setFixedSize(60, 60);
    // Number and picture are siblings that overlap in the same holder, so the number has to be
    // raised to stay readable.
    m_numberLabel->raise();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_imageHolder, 0, Qt::AlignHCenter);
    layout->addSpacing(5);
    m_colourBar->setFixedHeight(5);
    m_colourBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_colourBar, 0);
    // Adds up the column: 60 for the picture holder, 5 of spacing and 5 for the colour bar.
    setFixedHeight(70);
    // The two labels are in no layout; the state gives them their first position and size.
    setState(m_state);
    m_imageLabel->installEventFilter(this);
}

void FlowStepWidget::showSmall()
{
    m_imageLabel->setGeometry(8, 8, 45, 45);
    m_numberLabel->move(5, 3);
}

void FlowStepWidget::showLarge()
{
    m_imageLabel->setGeometry(0, 0, 60, 60);
    m_numberLabel->move(2, 0);
}

// Reads the size back from the label, so the 60 must match the width showLarge sets.
bool FlowStepWidget::isLarge() const
{
    return m_imageLabel->width() == 60;
}

void FlowStepWidget::setBarColour(const QColor& colour)
{
    m_barColour = colour;
    m_colourBar->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

void FlowStepWidget::setState(int state)
{
    m_state = state;
    QColor colour;
    switch (state) {
    case Current:
        showLarge();
        m_imageLabel->setEnabled(true);
        m_numberLabel->setEnabled(true);
        colour = m_currentColour;
        break;
    case Reached:
        showSmall();
        m_imageLabel->setEnabled(true);
        m_numberLabel->setEnabled(true);
        colour = m_reachedColour;
        break;
    // The first step once the run has moved past it: the picture is greyed like a step ahead, but
    // the number keeps the reached colour.
    case FirstPassed:
        showSmall();
        m_imageLabel->setEnabled(false);
        m_numberLabel->setEnabled(true);
        colour = m_reachedColour;
        break;
    // Ahead, and any value not named above.
    default:
        showSmall();
        m_imageLabel->setEnabled(false);
        m_numberLabel->setEnabled(false);
        colour = m_aheadColour;
        break;
    }
    m_numberLabel->setColour(colour);
    setBarColour(colour);
}

bool FlowStepWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Step 1 reports no clicks, here or in mouseReleaseEvent, because the run starts on step 2.
    if (watched == m_imageLabel && event->type() == QEvent::MouseButtonRelease && m_stepNumber > 1)
        emit clicked(m_stepNumber);
    return QWidget::eventFilter(watched, event);
}

// Hovering enlarges a reached step without touching m_state, so leaveEvent can restore the small
// look with setState(Reached). If a click has made the step current meanwhile, leaveEvent leaves
// it large.
void FlowStepWidget::enterEvent(QEnterEvent* event)
{
    if (m_stepNumber > 1 && m_state == Reached) {
        showLarge();
        m_imageLabel->setEnabled(true);
        m_numberLabel->setEnabled(true);
        m_numberLabel->setVisible(true);
    }
    QWidget::enterEvent(event);
}

void FlowStepWidget::leaveEvent(QEvent* event)
{
    if (m_stepNumber > 1 && m_state == Reached)
        setState(Reached);
    QWidget::leaveEvent(event);
}

void FlowStepWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_stepNumber > 1)
        emit clicked(m_stepNumber);
    QWidget::mouseReleaseEvent(event);
}

// ---- FlowWidget ----

FlowWidget::FlowWidget(QWidget* parent) : QWidget(parent)
{
    // The step pictures are loaded from resource paths, so the resources have to be in place
    // before setWizardType builds the row.
    ensureWizardResources();
    // The height is the row's top margin of 14 plus the 70 of a step; addWizardPage keeps the same
    // 84 free on the pages.
    setFixedSize(420, 84);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, isDarkPalette(this) ? QColor(127, 127, 127) : QColor(252, 252, 252));
    setPalette(p);
}

// The length of the list is the number of steps, so it has to match the pages of that wizard's
// dialog. Type 8 mixes PNG and SVG pictures and therefore spells out the extensions; the other
// types get .png added in setWizardType. An unknown type gives no steps.
QStringList FlowWidget::stepNames(int type)
{
    const QString typeAndMachine = QStringLiteral("type_and_machine");
    switch (type) {
    case 1: return {typeAndMachine};
    case 2:
    case 3: return {typeAndMachine, "geometry", "material", "roughing", "finishing", "contouring", typeAndMachine};
    case 4:
    case 5: return {typeAndMachine, "geometry", "material", "roughing", "finishing", typeAndMachine};
    case 6: return {typeAndMachine, "geometry_2D", "material_2D", "milling_2D", typeAndMachine};
    case 7: return {typeAndMachine, "geometry_BMP", "roughing_BMP", "finishing_BMP", typeAndMachine};
    case 8:
        return {"type_and_machine.png", "geometry_2D.png",   "material_2D.png",     "inlay_design_2D.svg",
                "inlay_base_2D.svg",    "inlay_plug_2D.svg", "type_and_machine.png"};
    default: return {};
    }
}

void FlowWidget::setWizardType(int type)
{
    m_wizardType = type;
    // A widget accepts no second layout while it has one, so the old row goes first. takeAt hands
    // over the item but not its widget, hence the two deletes.
    if (QLayout* old = layout()) {
        while (QLayoutItem* item = old->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        delete old;
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 14, 0, 0);
    row->setSpacing(0);
    const QStringList names = stepNames(type);
    m_stepCount = int(names.size());
    for (int i = 0; i < m_stepCount; ++i) {
        const QString& name = names[i];
        // Type 6 turns its second name into :/gfx/wizard/step_geometry_2D.png; type 8 turns its
        // fourth into :/gfx/wizard/step_inlay_design_2D.svg.
        const QString file = type == 8 ? QStringLiteral("step_%1").arg(name) : QStringLiteral("step_%1.png").arg(name);
        const QString path = name.isEmpty() ? QString() : QStringLiteral(":/gfx/wizard/%1").arg(file);
        auto* stepWidget = new FlowStepWidget(this, i + 1, path);
        row->addWidget(stepWidget, 1);
        stepWidget->setState(FlowStepWidget::Ahead);
        connect(stepWidget, &FlowStepWidget::clicked, this, &FlowWidget::onClickedStep);
    }
    m_furthestStep = 0;
    m_currentStep = 1;
    // Has to come before updateSteps, because step() finds the widgets through the layout.
    // updateSteps then raises the furthest step from 0 to 1.
    setLayout(row);
    updateSteps();
    update();
}

// Steps count from 1 and layout items from 0. The result is null outside the row or before a row
// exists.
FlowStepWidget* FlowWidget::step(int n) const
{
    QLayout* row = layout();
    if (!row || n < 1 || n > row->count())
        return nullptr;
    return qobject_cast<FlowStepWidget*>(row->itemAt(n - 1)->widget());
}

// With step 3 current and 5 furthest out of 7, step 1 becomes FirstPassed, 2, 4 and 5 Reached, 3
// Current, and 6 and 7 Ahead. The furthest step is raised to the current one first, so it can't
// lag behind.
void FlowWidget::updateSteps()
{
    m_furthestStep = std::max(m_furthestStep, m_currentStep);
    for (int i = 1; i <= m_stepCount; ++i) {
        FlowStepWidget* s = step(i);
        if (!s)
            continue;
        if (i == m_currentStep)
            s->setState(FlowStepWidget::Current);
        else if (i > m_furthestStep)
            s->setState(FlowStepWidget::Ahead);
        else
            s->setState(FlowStepWidget::Reached);
    }
    // Overrides the Reached the loop has just given step 1, so it must come after the loop.
    if (m_currentStep > 1)
        if (FlowStepWidget* first = step(1))
            first->setState(FlowStepWidget::FirstPassed);
}

// Sends the distance and the target's page id. From step 3 with 5 reached, step 2 sends
// prevRequested(1, 1) and step 5 sends nextRequested(2, 4); step 6 and the current step send
// nothing.
void FlowWidget::onClickedStep(int target)
{
    const int c = m_currentStep;
    if (target < c)
        emit prevRequested(c - target, target - 1);
    else if (target > c && target <= m_furthestStep)
        emit nextRequested(target - c, target - 1);
}

} // namespace kelvora
