#pragma once
// Radio buttons that are check controls, and the id-based wrapper of their QButtonGroup with
// a required-selection check. buttonChecked means a user's choice, buttonCheckedSet the
// program's first choice and buttonCheckedChanged any change.

#include "ui/toolkit/i_control.h"

#include <QButtonGroup>
#include <QObject>
#include <QPointer>
#include <QRadioButton>
#include <QString>

class QAbstractButton;

class RadioButton : public QRadioButton, public ICheckControl {
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent = nullptr);
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);

    using ICheckControl::setChecked;
    using ICheckControl::setEnabled;

    // Shows or hides the attached check label with the button.
    void setVisible(bool visible) override;

public slots:
    void updateChildren() { updateDependents(); }
};

class RadioGroup : public QObject {
    Q_OBJECT

public:
    explicit RadioGroup(QObject* parent = nullptr);

    virtual void setEnabled(bool enabled);
    // A required group without a checked button refuses, showing "%1 is required." when asked.
    virtual bool validate(bool showMessage);

    void setButtonGroup(QButtonGroup* group);
    bool hasButtonGroup() const { return !m_group.isNull(); }
    QButtonGroup* buttonGroup() const { return m_group; }
    // -1 without group or while nothing is checked.
    int checkedId() const;
    bool setCheckedId(int id, bool onlyIfEnabled = false);
    void setCheckedButton(QAbstractButton* button);
    void setCheckedByValue(double value);
    void uncheckAll();

    // Two-button groups used as a bool; ignored unless the group has exactly two buttons.
    void setTrueButton(QAbstractButton* button);
    void setChecked(bool checked);
    bool isChecked() const;

    void setRequired(const QString& message = QString());
    // A group that may stand without a checked button (a stored value no button matches).
    void setOptional() { m_required = false; }
    void setLabelText(const QString& text) { m_labelText = text; }
    void updateButtons();
    bool isEnabled() const { return m_enabled; }

signals:
    void buttonChecked(int id);
    void buttonCheckedChanged(int id);
    void buttonCheckedSet(int id);

public slots:
    void onButtonClicked(int id);
    void onButtonClicked(QAbstractButton* button);

private:
    bool isPair() const;

    QString m_message;
    QString m_labelText;
    QPointer<QButtonGroup> m_group;
    int m_lastId = -1;
    bool m_enabled = true;
    bool m_required = true;
};

// Validates every radio group below the widget, stopping at the first refusal.
bool validateChildRadioGroups(QObject* parent, bool showMessage);
