/*
 * Keeps the box's dependents current on clicks and toggles, and folds the values of several items
 * into one check state.
 */
#include "ui/toolkit/check_box.h"

#include "ui/toolkit/label.h"

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), ICheckControl(this)
{
    connect(this, &QCheckBox::clicked, this, &CheckBox::onClick);
    connect(this, &QCheckBox::toggled, this, &CheckBox::onToggle);
}

void CheckBox::setValue(bool checked)
{
    ICheckControl::setChecked(checked);
    m_valueSet = true;
}

void CheckBox::setCheckState(Qt::CheckState state)
{
    QCheckBox::setCheckState(state);
    m_valueSet = true;
}

// Once mixed, the box stays mixed: merging checked, checked, unchecked shows checked, checked,
// partial. clearValueSet() must come before merging a new selection, or the old value takes part.
void CheckBox::mergeCheckState(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked)
        return;
    if (!m_valueSet) {
        setCheckState(state);
        return;
    }
    if (checkState() == Qt::PartiallyChecked || checkState() == state)
        return;
    setCheckState(Qt::PartiallyChecked);
}

void CheckBox::onClick()
{
    // The base call leaves m_valueSet alone.
    if (!m_partialByClick && checkState() == Qt::PartiallyChecked)
        QCheckBox::setCheckState(Qt::Checked);
    updateDependents();
}

void CheckBox::setVisible(bool visible)
{
    QCheckBox::setVisible(visible);
    if (LabelForCheckControl* label = checkLabel())
        label->setVisible(visible);
}
