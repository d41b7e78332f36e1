#pragma once
// Number inputs: decimals with a range, a display offset and a point as decimal separator in
// every locale (a typed comma is refused with a beep and a tool tip), distances in the user's
// unit, and whole numbers. Their validation gives the range messages of the whole program.

#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/tool_tip.h"

#include <QDoubleValidator>
#include <QIntValidator>

class LabelFeedrateUnit;

namespace kelvora {
class PostProcessor;
} // namespace kelvora

class DoubleValidator : public QDoubleValidator {
    Q_OBJECT

public:
    explicit DoubleValidator(QObject* parent = nullptr);
    // A comma beeps and is refused.
    State validate(QString& text, int& position) const override;
    // Commas are removed (pasted text).
    void fixup(QString& text) const override;

signals:
    void wrongSeparatorEntered() const;
};

class DoubleSeparatorToolTip : public ToolTip {
    Q_OBJECT

public:
    explicit DoubleSeparatorToolTip(QWidget* edit);
};

class LineEditNumBase : public LineEdit {
    Q_OBJECT

public:
    // Required from the start: an empty numeric edit is refused.
    explicit LineEditNumBase(QWidget* parent = nullptr);

    // Own texts for a refused exclusive minimum ("should be higher than") and inclusive
    // minimum ("may not be lower than"); %1 and %2 are filled as in the standard texts.
    void setHigherThanMessage(const QString& text) { m_higherMessage = text; }
    void setMayNotBeLowerMessage(const QString& text) { m_notLowerMessage = text; }

protected:
    // The message of a refused range, or empty when none of the cases applies.
    QString rangeMessage(double x, bool hasMin, bool hasMax, double min, double max, const QString& minText,
                         const QString& maxText) const;

    bool m_minInclusive = true;
    bool m_maxInclusive = true;

private:
    QString m_betweenMessage;
    QString m_higherMessage;
    QString m_lowerMessage;
    QString m_notLowerMessage;
    QString m_notHigherMessage;
};

class LineEditDouble : public LineEditNumBase {
    Q_OBJECT

public:
    explicit LineEditDouble(QWidget* parent = nullptr);

    // The edit shows value + offset; its range is held in shown numbers.
    virtual void setOffset(double offset);
    virtual void setDecimals(int decimals);
    virtual void setValue(double value);
    // The exact value last set, until the user edits; 0 when empty.
    virtual double value() const;
    // The shown number, offset included.
    virtual double displayedValue() const;
    virtual void setRange(double min, double max, bool minInclusive = true, bool maxInclusive = true);
    void clearRange();
    // A shown number is never larger than the true one.
    void setRoundDown() { m_roundDown = true; }

    bool validate(bool showMessage) override;

    int decimals() const { return m_decimals; }
    double offset() const { return m_offset; }
    const DoubleValidator& doubleValidator() const { return m_validator; }
    const DoubleSeparatorToolTip& separatorToolTip() const { return m_separatorToolTip; }

signals:
    void valueEdited(double value);

public:
    using LineEdit::onTextEdited;

public slots:
    void onTextEdited(const QString& text);
    void onWrongSeparatorEntered();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tidyText();

    double m_cachedValue = 0.0;
    bool m_cached = false;
    int m_decimals = 2;
    double m_offset = 0.0;
    bool m_roundDown = false;
    DoubleValidator m_validator;
    DoubleSeparatorToolTip m_separatorToolTip;
};

// A distance in mm shown in the user's unit: 3 decimals in mm and 5 in inch by default.
class LineEditDoubleDistance : public LineEditDouble {
    Q_OBJECT

public:
    explicit LineEditDoubleDistance(QWidget* parent = nullptr);

    void setOffset(double mm) override;
    // Takes a precision: negative for the default.
    void setDecimals(int precision) override;
    void setValue(double mm) override;
    double value() const override;
    void setRange(double min, double max, bool minInclusive = true, bool maxInclusive = true) override;

private:
    double m_mm = 0.0;
    int m_precision = -1;
    bool m_inch = false;
};

// A feed rate held in mm/s, shown in the display feed unit of a postprocessor with its
// decimals. The dialog sets the postprocessor before it sets or reads the value.
class LineEditDoubleFeedrate : public LineEditDouble {
    Q_OBJECT

public:
    explicit LineEditDoubleFeedrate(QWidget* parent = nullptr);

    // The label follows the edit's enabled state and shows the postprocessor's unit.
    void setUnitLabel(LabelFeedrateUnit* label);
    void setPostProcessor(const kelvora::PostProcessor* postProcessor);
    void setValue(double mmPerSecond) override;
    double value() const override;

private:
    double m_mmPerSecond = 0.0;
    const kelvora::PostProcessor* m_postProcessor = nullptr; // not owned
    LabelFeedrateUnit* m_unitLabel = nullptr;                // not owned
};

class LineEditInt : public LineEditNumBase {
    Q_OBJECT

public:
    explicit LineEditInt(QWidget* parent = nullptr);

    void setRange(int min, int max, bool minInclusive = true, bool maxInclusive = true);
    void setValue(int value);
    // 0 when unreadable.
    int value() const;

    // Without a range every text is valid.
    bool validate(bool showMessage) override;

signals:
    void valueEdited(int value);

public:
    using LineEdit::onTextEdited;

public slots:
    void onTextEdited(const QString& text);

private:
    QIntValidator m_validator;
    bool m_hasRange = false;
};
