#pragma once
// Small controls for the control-protocol suites: a plain control that counts its enable calls
// and can refuse validation, a check box that is a check control, and a user's click on a
// check or radio button.

#include "ui/toolkit/i_control.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

namespace kelvora::test {

class CountingControl : public QWidget, public IControl {
public:
    explicit CountingControl(QWidget* parent = nullptr) : QWidget(parent), IControl(this) {}
    using IControl::setVisible;
    void setEnabled(bool enabled) override
    {
        ++enableCalls;
        IControl::setEnabled(enabled);
    }
    bool validate(bool) override
    {
        ++validateCalls;
        return valid;
    }
    int enableCalls = 0;
    int validateCalls = 0;
    bool valid = true;
};

class TestCheckBox : public QCheckBox, public ICheckControl {
public:
    explicit TestCheckBox(QWidget* parent = nullptr) : QCheckBox(parent), ICheckControl(this) {}
    using ICheckControl::setChecked;
    using ICheckControl::setEnabled;
};

// A mouse click where the button takes it: a laid-out button is wider than its indicator and
// text, and a click beside them does nothing.
inline void clickButton(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement clickRect =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->style()->subElementRect(clickRect, &option, button).center());
}

} // namespace kelvora::test
