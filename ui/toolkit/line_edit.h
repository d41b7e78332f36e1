#pragma once
// Single-line text inputs that are also controls: required and pattern checks with the
// control's label text in their messages, letter case, and a replaced state that shows a
// placeholder ("" or "-") instead of the value while the edit is locked.

#include "ui/toolkit/i_control.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

#include <cstdint>
#include <string>

class QAbstractButton;

namespace kelvora {
class OperationBase;
} // namespace kelvora
class QSpinBox;

class LineEdit : public QLineEdit, public IControl {
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);

    virtual void setReplaced(bool replaced, bool keepText);

    bool validate(bool showMessage) override;
    void setEnabled(bool enabled) override;
    void setLocked(bool locked, bool freezeDependents) override;

    // Empty while replaced; otherwise the shown text, trimmed unless told not to.
    QString valueText() const;
    // True when the value text is the replacement text (no text, by default).
    bool isEmpty() const;
    bool isReplaced() const { return m_replaced; }
    // Ignored while replaced; emits textEdited when asked and the text changed.
    void setValueText(const QString& text, bool emitEdited);

    // A non-empty message replaces "%1 can not be empty.".
    void setRequired(const QString& message = {});
    // An empty value is then accepted (numeric edits start required).
    void setOptional() { m_required = false; }
    void setNoTrim() { m_trim = false; }
    void setUpperCase() { m_letterCase = 1; }
    void setRegularExpression(const QRegularExpression& pattern);
    void setReplacementText(const QString& text) { m_replacementText = text; }
    void setShowReplacementWhenDisabled(bool show);
    bool showReplacement(bool on);
    bool swapReplacement(bool on);

    void focusAndSelect();
    void disable() { setEnabled(false); }

signals:
    void focusInSignal();
    void focusOutSignal();

public slots:
    void onTextEdited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The required check; shows its message when asked.
    bool validateRequired(bool showMessage);
    // Shows a control message (the label text as %1) when asked, focusing the edit.
    void refuse(const QString& text, bool showMessage) { reportRefusal(controlMessage(text), showMessage); }
    // Shows a finished message when asked, focusing the edit.
    void reportRefusal(const QString& message, bool showMessage);
    void applyLetterCase();

private:
    QString m_emptyMessage;
    QString m_invalidMessage;
    bool m_replaced = false;
    bool m_showReplacementWhenDisabled = false;
    QString m_savedText;
    QString m_replacementText;
    bool m_required = false;
    bool m_trim = true;
    int m_letterCase = 0; // 0 as typed, 1 upper, 2 lower
    QRegularExpressionValidator m_patternValidator;
};

// A UTF-8 value, optionally with spaces shown as middle dots while the edit lacks the focus.
class LineEditStdString : public LineEdit {
    Q_OBJECT

public:
    using LineEdit::LineEdit;

    virtual void setValue(const std::string& value, bool emitEdited = false);
    virtual std::string value() const;
    // With keepSpaces leading and trailing spaces belong to the value.
    void setVisibleSpaces(bool keepSpaces);
    // Opens the application's NC code editor on the value (feed rate in mm/s and spindle speed
    // for its example); on OK with a different text the edit takes it and the answer is true.
    bool editInNcCodeDialog(const kelvora::OperationBase* operation, double feedRate, int spindleSpeed,
                            QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_visibleSpaces = false;
};

// A file path shown compacted to the edit's width while it lacks the focus.
class LineEditCompactPath : public LineEditStdString {
    Q_OBJECT

public:
    explicit LineEditCompactPath(QWidget* parent = nullptr);

    void setValue(const std::string& path, bool emitEdited = false) override;
    std::string value() const override;
    void refreshCompactPath();

public:
    using LineEdit::onTextEdited;

public slots:
    // Keeps the typed text as the full path, unnormalised until read.
    void onTextEdited(const QString& text);
    // The file menu ("Open File Location") of a non-empty path.
    void onContextMenu(const QPoint& point);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_fullPath;
};

// A file name without drive, folder or extension.
class LineEditFileTitle : public LineEditStdString {
    Q_OBJECT

public:
    explicit LineEditFileTitle(QWidget* parent = nullptr);
    bool validate(bool showMessage) override;
};

// A read-out of hours and minutes ("1:02").
class LineEditTime : public LineEdit {
    Q_OBJECT

public:
    explicit LineEditTime(QWidget* parent = nullptr);
    virtual void setSeconds(std::int64_t seconds);
};

// An integer ratio ("4 : 1", "1 : 4") driven by a spin box: spin 0 is 1 : 1.
class LineEditSpinIntFactor : public LineEdit {
    Q_OBJECT

public:
    using LineEdit::LineEdit;

    // Call first.
    void setSpinBox(QSpinBox* spin);
    void setResetButton(QAbstractButton* button);
    void setFactor(int factor);
    void resetFactor() { setFactor(1); }
    int factor() const;

    static int spinToFactor(int spin);
    static int factorToSpin(int factor);
    static QString factorText(int factor);

public slots:
    void onSpinValueChanged(int value);
    void onButtonReset();

private:
    void showFactor();

    QPointer<QSpinBox> m_spin;
    QPointer<QAbstractButton> m_resetButton;
};
