/*
 * Passes a control's enabled and visible state on to whatever depends on it, and walks a dialog's
 * controls to validate them. A change enters through setEnabled(), goes to the virtual
 * updateDependents() and ends in enableDependents(), which calls setEnabled() on the dependent
 * controls, so it travels down whole chains. Locking holds the control itself disabled, and
 * freezing stops the passing on. ICheckControl adds the checked state to this path and can also
 * fix the button at one value.
 */
#include "ui/toolkit/i_control.h"

#include "ui/toolkit/button_group.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>

#include <algorithm>

IControl::IControl(QWidget* widget) : m_widget(widget) {}

IControl::~IControl() = default;

bool IControl::validate(bool)
{
    return true;
}

// A locked control ignores the request for its own widget, yet unless it is frozen its dependents
// are still brought in line with the widget's present state.
void IControl::setEnabled(bool enabled)
{
    if (!m_locked) {
        m_widget->QWidget::setEnabled(enabled);
        if (m_hideWhenDisabled)
            m_widget->setVisible(enabled);
    }
    if (!m_frozen)
        updateDependents();
}

void IControl::setLocked(bool locked, bool freezeDependents)
{
    if (!locked) {
        // The widget stays disabled until the next setEnabled(true).
        m_locked = false;
        m_frozen = false;
        return;
    }
    // Disabled before the cascade, because updateDependents() reads the widget's own state.
    m_widget->QWidget::setEnabled(false);
    if (freezeDependents)
        updateDependents(); // once, so the dependents keep the disabled state
    m_locked = true;
    // Set only after the cascade above, which would otherwise skip the dependents.
    m_frozen = freezeDependents;
}

void IControl::enableDependents(bool enabled, bool inverted, bool off)
{
    // Followers take the plain enabled state, even when the dependents are frozen; inverted and
    // off do not reach them.
    for (const QPointer<QWidget>& follower : m_followers)
        if (follower)
            follower->setEnabled(enabled);
    if (m_frozen)
        return;
    const bool on = enabled && !off;
    // With inverted set, a disabled control would enable its dependents, so a caller that wants
    // them off must pass inverted as false then.
    const bool state = inverted ? !on : on;
    for (const QPointer<QWidget>& widget : m_dependentWidgets)
        if (widget)
            widget->setEnabled(state);
    for (const QPointer<Label>& label : m_dependentLabels)
        if (label)
            label->setEnabled(state);
    // A dependent may drop itself from the list while it cascades: walk a copy.
    const std::vector<DependentControl> controls = m_dependentControls;
    // The guard is tested first because the raw control pointer dangles once its widget is
    // destroyed. The call cascades further, so a chain of dependents must not lead back here.
    for (const DependentControl& dependent : controls)
        if (dependent.guard)
            dependent.control->setEnabled(state);
    for (const QPointer<RadioGroup>& group : m_dependentRadioGroups)
        if (group)
            group->setEnabled(state);
    for (const QPointer<ButtonGroup>& group : m_dependentButtonGroups)
        if (group)
            group->setEnabled(state);
}

void IControl::updateDependents()
{
    if (!m_frozen)
        enableDependents(m_widget->isEnabled(), false, false);
}

void IControl::addFollower(QWidget* widget)
{
    m_followers.emplace_back(widget);
}

void IControl::addDependentWidget(QWidget* widget)
{
    m_dependentWidgets.emplace_back(widget);
}

void IControl::addDependentLabel(Label* label)
{
    m_dependentLabels.emplace_back(label);
}

void IControl::addDependentControl(IControl* control)
{
    if (!control)
        return;
    m_dependentControls.push_back({control, control->widget()});
    const auto byAddress = [](const DependentControl& a, const DependentControl& b) {
        return std::less<IControl*>()(a.control, b.control);
    };
    // std::unique drops only neighbouring duplicates, hence the sort. The dependents are therefore
    // visited in address order, not in the order they were added.
    std::sort(m_dependentControls.begin(), m_dependentControls.end(), byAddress);
    m_dependentControls.erase(
        std::unique(m_dependentControls.begin(), m_dependentControls.end(),
                    [](const DependentControl& a, const DependentControl& b) { return a.control == b.control; }),
        m_dependentControls.end());
}

void IControl::addDependentRadioGroup(RadioGroup* group)
{
    m_dependentRadioGroups.emplace_back(group);
}

void IControl::addDependentButtonGroup(ButtonGroup* group)
{
    m_dependentButtonGroups.emplace_back(group);
}

void IControl::removeDependentControl(IControl* control)
{
    // Compares addresses without touching the control, so one that is not in the list changes
    // nothing.
    std::erase_if(m_dependentControls, [control](const DependentControl& d) { return d.control == control; });
}

// When the control already has the requested state, the dependents are left as they are too.
void IControl::setVisible(bool visible)
{
    // isHidden, not isVisible: a control hidden before its window is first shown must stay hidden.
    if (m_widget->isHidden() != visible)
        return;
    m_widget->setVisible(visible);
    for (const QPointer<QWidget>& follower : m_followers)
        if (follower)
            follower->setVisible(visible);
    for (const QPointer<QWidget>& widget : m_dependentWidgets)
        if (widget)
            widget->setVisible(visible);
    for (const QPointer<Label>& label : m_dependentLabels)
        if (label)
            label->setVisible(visible);
    const std::vector<DependentControl> controls = m_dependentControls;
    for (const DependentControl& dependent : controls)
        if (dependent.guard)
            dependent.control->setVisible(visible);
}

bool IControl::isActive() const
{
    // isEnabled() is also false when a parent is disabled, so controls in a disabled group box
    // count as inactive.
    return m_widget->isEnabled() && !isOnHiddenStackPage(m_widget);
}

void IControl::setLabelText(const QString& text)
{
    m_labelText = text;
    // A caption broken over two lines, "Feed\nrate", reads "Feed rate" inside a message.
    m_labelText.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void IControl::takeLabelText(const QLabel* label)
{
    setLabelText(label->text());
}

void IControl::takeGroupBoxTitle(const QGroupBox* groupBox)
{
    setLabelText(groupBox->title());
}

void IControl::takeButtonText(const QAbstractButton* button)
{
    setLabelText(button->text());
}

// ---- ICheckControl ----

ICheckControl::ICheckControl(QAbstractButton* button) : IControl(button), m_button(button) {}

LabelForCheckControl* ICheckControl::checkLabel() const
{
    return m_checkLabel;
}

LabelForCheckControl* ICheckControl::soleCheckLabel() const
{
    // A label shared by two or more buttons must not be greyed out for one of them, so it gives
    // null here.
    return m_checkLabel && m_checkLabel->buttonCount() < 2 ? m_checkLabel.data() : nullptr;
}

void ICheckControl::setEnabled(bool enabled)
{
    if (!m_locked)
        if (LabelForCheckControl* label = soleCheckLabel())
            label->setEnabled(enabled);
    IControl::setEnabled(enabled);
}

void ICheckControl::setLocked(bool locked, bool freezeDependents)
{
    // Unlocking leaves the label disabled, like the button, until the next setEnabled(true).
    if (locked)
        if (LabelForCheckControl* label = soleCheckLabel())
            label->setEnabled(false);
    IControl::setLocked(locked, freezeDependents);
}

void ICheckControl::updateDependents()
{
    if (m_fixed)
        return;
    const bool enabled = m_button->isEnabled();
    // An enabled, unchecked, inverted button gives on = false and so enables its dependents. A
    // disabled button drops the inversion, so they are disabled whatever its check state.
    enableDependents(enabled, enabled && m_inverted, !m_button->isChecked());
}

void ICheckControl::setChecked(bool checked)
{
    if (m_fixed)
        return;
    m_button->setChecked(checked);
    updateDependents();
}

void ICheckControl::setFixed(bool fixed, bool value, bool freeze)
{
    if (fixed == m_fixed && value == m_fixedValue)
        return;
    if (fixed)
        setChecked(value);
    setLocked(fixed, freeze);
    // Written last: setChecked() and updateDependents() return at once while m_fixed is set, so a
    // button not fixed before would miss its value and the cascade made on freezing.
    m_fixed = fixed;
    m_fixedValue = value;
}

void ICheckControl::addLabel(Label* label)
{
    label->addButton(m_button);
    // As a follower the label takes the enabled and visible state from the base class; a check
    // label is not in that list and is handled by setEnabled() and setLocked().
    addFollower(label);
}

void ICheckControl::removeLabel(Label* label)
{
    label->removeButton(m_button);
    std::erase_if(m_followers, [label](const QPointer<QWidget>& w) { return w == label; });
}

void ICheckControl::setCheckLabel(LabelForCheckControl* label)
{
    m_checkLabel = label;
    if (label)
        label->addButton(m_button);
}

// ---- free functions ----

bool isOnHiddenStackPage(const QWidget* widget)
{
    // w climbs until its own parent is a stack, which makes w the page. A null widget, or one with
    // no stack above, gives false.
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return stack->currentWidget() != w;
    }
    return false;
}

void showValidationError(QWidget* parent, const QString& message)
{
    if (!message.isEmpty())
        Messenger::error(parent, message);
}

QString requiredMessage(const QString& message, const QString& label)
{
    // arg() on a text without a placeholder makes Qt print a warning, so such a text is returned
    // directly.
    return message.contains(QLatin1String("%1")) ? message.arg(label) : message;
}

bool validateChildControls(QWidget* parent, bool showMessage)
{
    const QList<QWidget*> children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // IControl is not a QObject, so dynamic_cast has to cross from the widget to its second
        // base; plain widgets give null and are passed over.
        auto* control = dynamic_cast<IControl*>(child);
        if (control && control->isActive() && !control->validate(showMessage))
            return false;
    }
    return validateChildRadioGroups(parent, showMessage);
}
