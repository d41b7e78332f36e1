#pragma once
// Small controls for the control-protocol suites: a plain control that counts its enable calls
// and can refuse validation, and a check box that is a check control.

#include "ui/toolkit/i_control.h"

#include <QCheckBox>
#include <QWidget>

namespace kelvora::test {

class CountingControl : public QWidget, public IControl {
public:
    explicit CountingControl(QWidget* parent = nullptr)
        : QWidget(parent)
        , IControl(this)
    {
    }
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
    explicit TestCheckBox(QWidget* parent = nullptr)
        : QCheckBox(parent)
        , ICheckControl(this)
    {
    }
    using ICheckControl::setChecked;
    using ICheckControl::setEnabled;
};

} // namespace kelvora::test
