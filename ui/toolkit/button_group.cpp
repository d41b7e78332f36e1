/*
 * Tracks the selection of a QButtonGroup in m_currentId, so that a second click on the checked
 * button can be told from a new choice. Clicks arrive through the group's buttonClicked signal and
 * end in onButtonClicked(int). Selection from code goes through setCheckedId, which does its own
 * bookkeeping because setChecked raises no click. setButtonGroup comes first: until then
 * selecting, enabling and updating do nothing.
 */
#include "ui/toolkit/button_group.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// The check controls among a group's buttons: exactly the program's check boxes and radio
// buttons, whose enabling must reach their dependents.
ICheckControl* checkControlOf(QAbstractButton* button)
{
    // The exact meta-object is compared, so a subclass with its own Q_OBJECT counts as a plain
    // button.
    if (button->metaObject() == &CheckBox::staticMetaObject)
        return static_cast<CheckBox*>(button);
    if (button->metaObject() == &RadioButton::staticMetaObject)
        return static_cast<RadioButton*>(button);
    return nullptr;
}

} // namespace

ButtonGroup::ButtonGroup(QObject* parent)
    : QObject(parent), m_message(tr("%1 is required.")), m_labelText(tr("Selection"))
{
}

void ButtonGroup::setButtonGroup(QButtonGroup* group)
{
    m_group = group;
    connect(group, &QButtonGroup::buttonClicked, this, qOverload<QAbstractButton*>(&ButtonGroup::onButtonClicked));
}

int ButtonGroup::checkedId() const
{
    if (m_group && m_group->checkedButton())
        return m_group->checkedId();
    return m_fallbackId;
}

bool ButtonGroup::setCheckedId(int id)
{
    QAbstractButton* button = m_group ? m_group->button(id) : nullptr;
    if (!button)
        return false;
    const int before = checkedId();
    button->setChecked(true);
    // A required group with nothing checked starts from -1 and emits nothing here; an optional one
    // starts from 0, so choosing id 2 does emit.
    if (before >= 0 && before != id)
        emit buttonCheckedChanged(id);
    m_currentId = id;
    updateButtons();
    return true;
}

void ButtonGroup::setOptional()
{
    m_required = false;
    m_fallbackId = 0;
}

void ButtonGroup::updateButtons()
{
    if (!m_group)
        return;
    for (QAbstractButton* button : m_group->buttons())
        if (ICheckControl* control = checkControlOf(button))
            control->updateDependents();
}

void ButtonGroup::setEnabled(bool enabled)
{
    if (!m_group)
        return;
    m_enabled = enabled;
    for (QAbstractButton* button : m_group->buttons()) {
        if (ICheckControl* control = checkControlOf(button))
            control->setEnabled(enabled);
        else
            button->setEnabled(enabled);
    }
}

bool ButtonGroup::validate(bool showMessage)
{
    if (!m_required || !m_group)
        return true;
    const int id = checkedId();
    if (id == -1 && showMessage) {
        const QList<QAbstractButton*> buttons = m_group->buttons();
        QAbstractButton* first = buttons.isEmpty() ? nullptr : buttons.first();
        showValidationError(first, requiredMessage(m_message, m_labelText));
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    }
    return id != -1;
}

void ButtonGroup::onButtonClicked(int id)
{
    // Button 3 of an optional group clicked twice: first 3 differs from -1, so it is stored and
    // announced; then 3 equals 3 and the button is unchecked.
    if (id != m_currentId) {
        m_currentId = id;
        updateButtons();
        emit buttonChecked(id);
        emit buttonCheckedChanged(id);
        return;
    }
    if (m_required || !m_group)
        return;
    // An exclusive group keeps its checked button: take it out to uncheck it.
    if (QAbstractButton* button = m_group->button(id)) {
        // removeButton also drops the id, so the button is added back under the same one.
        m_group->removeButton(button);
        button->setChecked(false);
        m_group->addButton(button, id);
    }
    m_currentId = -1;
    // Carries the id of the button just unchecked; checkedId() already returns the fallback.
    emit buttonCheckedChanged(id);
}

void ButtonGroup::onButtonClicked(QAbstractButton*)
{
    onButtonClicked(checkedId());
}
