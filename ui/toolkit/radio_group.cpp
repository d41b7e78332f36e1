/*
 * Keeps a button group's checked id and its change signals in step for user clicks and for program
 * calls. Clicks arrive through the QButtonGroup connection, while setCheckedId and uncheckAll emit
 * their own signals, because checking a button from code raises no click. Both paths meet in
 * m_lastId, the id handled last, and in updateButtons, which refreshes the controls that depend on
 * the buttons. Without a button group, the calls do nothing and queries answer -1 or false, but
 * validation passes.
 */
#include "ui/toolkit/radio_group.h"

#include "ui/toolkit/label.h"

#include <QButtonGroup>

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent), ICheckControl(this)
{
    // Both signals are needed: toggled also covers changes from code and the button that loses its
    // check, while clicked also covers a click that leaves the state as it was.
    connect(this, &QAbstractButton::clicked, this, &RadioButton::updateChildren);
    connect(this, &QAbstractButton::toggled, this, &RadioButton::updateChildren);
}

RadioButton::RadioButton(const QString& text, QWidget* parent) : RadioButton(parent)
{
    setText(text);
}

void RadioButton::setVisible(bool visible)
{
    QRadioButton::setVisible(visible);
    if (LabelForCheckControl* label = checkLabel())
        label->setVisible(visible);
}

RadioGroup::RadioGroup(QObject* parent)
    : QObject(parent), m_message(tr("%1 is required.")), m_labelText(tr("Selection"))
{
}

void RadioGroup::setButtonGroup(QButtonGroup* group)
{
    // Cuts the old group off first, or its clicks would still be reported here as choices in the
    // new one.
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = group;
    if (group)
        connect(group, &QButtonGroup::buttonClicked, this, qOverload<QAbstractButton*>(&RadioGroup::onButtonClicked));
}

int RadioGroup::checkedId() const
{
    return m_group ? m_group->checkedId() : -1;
}

bool RadioGroup::setCheckedId(int id, bool onlyIfEnabled)
{
    if (!m_group)
        return false;
    // Read before the button is checked, since the old id picks the signal. With nothing checked,
    // setting 2 emits buttonCheckedSet(2); setting 3 after that emits buttonCheckedChanged(3), and
    // setting 3 again emits nothing.
    const int previous = m_group->checkedId();
    QAbstractButton* button = m_group->button(id);
    if (!button)
        return false;
    if (onlyIfEnabled && !button->isEnabled())
        return false;
    button->setChecked(true);
    if (id != previous) {
        if (previous == -1)
            emit buttonCheckedSet(id);
        else
            emit buttonCheckedChanged(id);
    }
    m_lastId = id;
    updateButtons();
    return true;
}

void RadioGroup::setCheckedButton(QAbstractButton* button)
{
    if (m_group)
        setCheckedId(m_group->id(button), false);
}

void RadioGroup::setCheckedByValue(double value)
{
    if (!m_group)
        return;
    // The id is compared as a double without rounding: 2.0 selects id 2, while 2.5 matches no
    // button and leaves the selection alone.
    for (QAbstractButton* button : m_group->buttons())
        if (m_group->id(button) == value) {
            setCheckedId(m_group->id(button), false);
            return;
        }
}

void RadioGroup::uncheckAll()
{
    if (!m_group)
        return;
    const bool wasChecked = m_group->checkedId() != -1;
    const bool exclusive = m_group->exclusive();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and then put back to what it was.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(exclusive);
    if (wasChecked)
        emit buttonCheckedChanged(-1);
}

bool RadioGroup::isPair() const
{
    return m_group && m_group->buttons().size() == 2;
}

void RadioGroup::setTrueButton(QAbstractButton* trueButton)
{
    if (!isPair())
        return;
    for (QAbstractButton* button : m_group->buttons())
        m_group->setId(button, button == trueButton ? 1 : 0);
}

void RadioGroup::setChecked(bool checked)
{
    if (isPair())
        setCheckedId(checked ? 1 : 0);
}

bool RadioGroup::isChecked() const
{
    return isPair() && m_group->checkedId() == 1;
}

void RadioGroup::setRequired(const QString& message)
{
    m_required = true;
    if (!message.isEmpty())
        m_message = message;
}

void RadioGroup::updateButtons()
{
    if (!m_group)
        return;
    for (QAbstractButton* button : m_group->buttons())
        if (auto* radio = qobject_cast<RadioButton*>(button))
            radio->updateDependents();
}

void RadioGroup::setEnabled(bool enabled)
{
    if (!m_group)
        return;
    m_enabled = enabled;
    for (QAbstractButton* button : m_group->buttons()) {
        // The cast matters: a call through RadioButton reaches the setEnabled of ICheckControl, a
        // call through QAbstractButton that of QWidget.
        if (auto* radio = qobject_cast<RadioButton*>(button))
            radio->setEnabled(enabled);
        else
            button->setEnabled(enabled);
    }
}

bool RadioGroup::validate(bool showMessage)
{
    if (!m_required || !m_group)
        return true;
    const bool checked = m_group->checkedId() != -1;
    if (!checked && showMessage && !m_group->buttons().isEmpty()) {
        QAbstractButton* first = m_group->buttons().first();
        // Over the buttons' dialog: the group itself is no widget to centre a box on.
        showValidationError(first->window(), requiredMessage(m_message, m_labelText));
        first->setFocus();
    }
    return checked;
}

void RadioGroup::onButtonClicked(QAbstractButton*)
{
    if (m_group)
        onButtonClicked(m_group->checkedId());
}

void RadioGroup::onButtonClicked(int id)
{
    // Clicking the radio button that is already chosen still raises a click, so an id equal to the
    // last one is dropped here.
    if (id == m_lastId)
        return;
    m_lastId = id;
    updateButtons();
    emit buttonChecked(id);
    emit buttonCheckedChanged(id);
}

bool validateChildRadioGroups(QObject* parent, bool showMessage)
{
    // The search is recursive but finds groups through QObject parentage, so a group must have the
    // parent among its ancestors to be checked. Stopping early also means one message box at a
    // time.
    for (RadioGroup* group : parent->findChildren<RadioGroup*>())
        if (!group->validate(showMessage))
            return false;
    return true;
}
