#pragma once
// The second base of every input control: one validation walk for a dialog or page, and the
// enabling, locking and freezing of the widgets, labels and controls that depend on a control.
// Dependent lists hold guarded pointers, so a widget destroyed while a dialog rebuilds its
// controls is skipped instead of being touched.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class ButtonGroup;
class QAbstractButton;
class QGroupBox;
class QLabel;
class Label;
class LabelForCheckControl;
class RadioGroup;

// A required control's message with the control's label put in for its %1; a message of its
// own without the placeholder stands as it is.
QString requiredMessage(const QString& message, const QString& label);

class IControl {
public:
    explicit IControl(QWidget* widget);
    virtual ~IControl();

    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    // True when the value is acceptable; a refusing control shows its message when asked and
    // takes the focus.
    virtual bool validate(bool showMessage);
    // The program's enable logic calls this, never QWidget::setEnabled directly.
    virtual void setEnabled(bool enabled);
    virtual void setLocked(bool locked, bool freezeDependents);
    virtual void enableDependents(bool enabled, bool inverted, bool off);
    virtual void updateDependents();

    void addFollower(QWidget* widget);
    void addDependentWidget(QWidget* widget);
    void addDependentLabel(Label* label);
    // Kept sorted by address without duplicates.
    void addDependentControl(IControl* control);
    void removeDependentControl(IControl* control);
    void addDependentRadioGroup(RadioGroup* group);
    void addDependentButtonGroup(ButtonGroup* group);

    void setHideWhenDisabled() { m_hideWhenDisabled = true; }
    // Shows or hides the control with its followers, dependent widgets, labels and controls.
    void setVisible(bool visible);
    // Enabled and not on a hidden stack page; only active controls are validated.
    bool isActive() const;

    void setLabelText(const QString& text);
    void takeLabelText(const QLabel* label);
    void takeGroupBoxTitle(const QGroupBox* groupBox);
    void takeButtonText(const QAbstractButton* button);
    const QString& labelText() const { return m_labelText; }

    bool isLocked() const { return m_locked; }
    bool isFrozen() const { return m_frozen; }
    QWidget* widget() const { return m_widget; }

protected:
    // A control message: text with %1 replaced by the label text.
    QString controlMessage(const QString& text) const { return requiredMessage(text, m_labelText); }

    bool m_locked = false;
    bool m_frozen = false;
    bool m_hideWhenDisabled = false;
    QString m_labelText;
    QWidget* m_widget; // the control itself

    struct DependentControl {
        IControl* control;
        QPointer<QWidget> guard; // the control's widget; null once destroyed
    };
    std::vector<QPointer<QWidget>> m_followers;
    std::vector<QPointer<QWidget>> m_dependentWidgets;
    std::vector<QPointer<Label>> m_dependentLabels;
    std::vector<DependentControl> m_dependentControls;
    std::vector<QPointer<RadioGroup>> m_dependentRadioGroups;
    std::vector<QPointer<ButtonGroup>> m_dependentButtonGroups;
};

// The IControl of check buttons: dependents follow the checked state.
class ICheckControl : public IControl {
public:
    explicit ICheckControl(QAbstractButton* button);

    void setEnabled(bool enabled) override;
    void setLocked(bool locked, bool freezeDependents) override;
    void updateDependents() override;

    // Refused while fixed.
    void setChecked(bool checked);
    void setFixed(bool fixed, bool value, bool freeze);
    void setFixedChecked(bool fixed, bool freeze) { setFixed(fixed, true, freeze); }
    void setFixedUnchecked(bool freeze) { setFixed(true, false, freeze); }
    // Dependents are enabled while the button is unchecked.
    void setInverted() { m_inverted = true; }

    // A click on the label toggles the button; the label follows the button's enabled state.
    void addLabel(Label* label);
    void removeLabel(Label* label);
    void setCheckLabel(LabelForCheckControl* label);

    QAbstractButton* button() const { return m_button; }
    LabelForCheckControl* checkLabel() const;
    bool isFixed() const { return m_fixed; }

private:
    // The check label, when it captions this button alone.
    LabelForCheckControl* soleCheckLabel() const;

    QAbstractButton* m_button;
    QPointer<LabelForCheckControl> m_checkLabel;
    bool m_fixed = false;
    bool m_fixedValue = false;
    bool m_inverted = false;
};

// Walks up to the nearest QStackedWidget page; true when that page is not the current one.
bool isOnHiddenStackPage(const QWidget* widget);
// Shows a control message through Messenger::error; an empty message shows nothing.
void showValidationError(QWidget* parent, const QString& message);
// Validates every active descendant control in Qt's child order, then every radio group,
// stopping at the first refusal.
bool validateChildControls(QWidget* parent, bool showMessage);
