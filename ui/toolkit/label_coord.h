#pragma once
// The coordinate read-out of the status bar and the set-graphically dialogs: a value in the
// user's unit whose decimals grow as the visible area shrinks, or a placeholder without one.

#include <QLabel>

class LabelCoord : public QLabel {
    Q_OBJECT

public:
    explicit LabelCoord(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    LabelCoord(const QString& text, const QString& noValueText, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setInch(bool inch);
    // The smaller side of the visible area in model units: the smaller, the more decimals.
    void setMagnitude(double magnitude);
    void setOffset(double offset);
    void setNoValueText(const QString& text) { m_noValueText = text; }
    // (value + offset) in the unit, or the no-value text when not valid.
    void showValue(bool valid, double value);
    void showValueIf(bool shown, bool valid, double value);
    void clearValue() { setText({}); }

    int decimals() const { return m_decimals; }

private:
    void init();

    bool m_inch = false;
    double m_magnitude = 1000.0;
    int m_decimals = 2;
    int m_baseDecimals = 2;
    double m_unitFactor = 1.0;
    QString m_noValueText;
    double m_offset = 0.0;
};
