#pragma once
// A wrapper of a QButtonGroup whose checked button may be unchecked again (an optional
// group), with a required-selection check. The buttons that are check controls follow the
// group's enabling and update their dependents when the selection changes.

#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QButtonGroup;

class ButtonGroup : public QObject {
    Q_OBJECT

public:
    explicit ButtonGroup(QObject* parent = nullptr);

    virtual void setEnabled(bool enabled);
    // Refuses an empty selection of a required group, showing "%1 is required." when asked.
    virtual bool validate(bool showMessage);

    void setButtonGroup(QButtonGroup* group);
    // The checked id; the fallback (-1, or 0 for an optional group) while none is checked.
    int checkedId() const;
    // False without a group or a button with that id.
    bool setCheckedId(int id);
    // Clicking the checked button unchecks it; an empty selection reads as id 0.
    void setOptional();
    void updateButtons();
    void setLabelText(const QString& text) { m_labelText = text; }
    bool isEnabled() const { return m_enabled; }

signals:
    void buttonChecked(int id);
    void buttonCheckedChanged(int id);

public slots:
    void onButtonClicked(int id);
    void onButtonClicked(QAbstractButton* button);

private:
    QString m_message;
    QString m_labelText;
    QPointer<QButtonGroup> m_group;
    int m_currentId = -1;
    int m_fallbackId = -1;
    bool m_enabled = true;
    bool m_required = true;
};
