/*
 * Formats a coordinate from three stored settings: the unit, an offset and the size of the visible
 * area. Changing the unit or the area recomputes the decimals, but the shown text stays until the
 * next showValue.
 */
#include "ui/toolkit/label_coord.h"

#include "foundation/preferences/preferences.h"
#include "ui/toolkit/display_preferences.h"

LabelCoord::LabelCoord(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    init();
}

LabelCoord::LabelCoord(const QString& text, const QString& noValueText, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), m_noValueText(noValueText)
{
    init();
    setText(text);
}

void LabelCoord::init()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Force the first setInch to apply whatever the unit is.
    m_inch = !displayPreferences().isInch();
    setInch(!m_inch);
}

void LabelCoord::setInch(bool inch)
{
    if (inch == m_inch)
        return;
    m_inch = inch;
    m_baseDecimals = inch ? 4 : 2;
    m_unitFactor = inch ? 1.0 / 25.4 : 1.0;
    // The base decimals have changed, so the total is derived again from the unchanged magnitude.
    setMagnitude(m_magnitude);
}

void LabelCoord::setMagnitude(double magnitude)
{
    m_magnitude = magnitude;
    int extra = 4;
    if (magnitude >= 10.0)
        extra = 0;
    else if (magnitude >= 1.0)
        extra = 1;
    else if (magnitude >= 0.1)
        extra = 2;
    else if (magnitude >= 0.01)
        extra = 3;
    // A visible side of 5 adds one decimal: 3 in mm, 5 in inch.
    m_decimals = m_baseDecimals + extra;
}

void LabelCoord::setOffset(double offset)
{
    if (offset != m_offset)
        m_offset = offset;
}

void LabelCoord::showValue(bool valid, double value)
{
    if (!valid) {
        setText(m_noValueText);
        return;
    }
    // The offset is added before the conversion, so it is in mm like the value.
    setText(QString::number((value + m_offset) * m_unitFactor, 'f', m_decimals));
}

void LabelCoord::showValueIf(bool shown, bool valid, double value)
{
    if (shown)
        showValue(valid, value);
    else
        clearValue();
}
