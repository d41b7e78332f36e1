#pragma once
// The program's check box: a check control that can also show the common value of several
// selected items (checked, unchecked or mixed).

#include "ui/toolkit/i_control.h"

#include <QCheckBox>

class CheckBox : public QCheckBox, public ICheckControl {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);

    using ICheckControl::setChecked;
    using ICheckControl::setEnabled;

    // Refused while fixed; the value counts as set either way.
    void setValue(bool checked);
    void setCheckState(Qt::CheckState state);
    void clearValueSet() { m_valueSet = false; }
    bool hasValue() const { return m_valueSet; }
    // A user click never leaves the box partially checked.
    void disablePartialByClick() { m_partialByClick = false; }
    // Merges one item's value: a second, different value makes the box partially checked.
    void mergeCheckState(Qt::CheckState state);

    // Shows or hides the attached check label with the box.
    void setVisible(bool visible) override;

public slots:
    void updateChildren() { updateDependents(); }
    void onToggle() { updateDependents(); }
    void onClick();

private:
    bool m_valueSet = false;
    bool m_partialByClick = true;
};
