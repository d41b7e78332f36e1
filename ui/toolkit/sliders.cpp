#include "ui/toolkit/sliders.h"

#include "ui/toolkit/label.h"

#include <algorithm>
#include <cmath>

void Slider::addStop(int position, int id)
{
    m_positionToId[position] = id;
    m_idToPosition[id] = position;
}

void Slider::setId(int id)
{
    if (!m_idToPosition.contains(id))
        m_idToPosition[id] = 0;
    setSliderPosition(m_idToPosition.value(id));
}

int Slider::id() const
{
    return m_positionToId.value(sliderPosition());
}

PowerSlider::PowerSlider(QWidget* parent)
    : QSlider(parent)
{
    setHalfRange(m_halfRange);
    connect(this, &QSlider::valueChanged, this, &PowerSlider::onValueChanged);
}

void PowerSlider::setHalfRange(int halfRange)
{
    m_halfRange = halfRange;
    setRange(-halfRange, halfRange);
}

double PowerSlider::step() const
{
    return std::pow(m_base, 1.0 / m_halfRange);
}

double PowerSlider::value() const
{
    const double low = std::min(1.0 / m_base, m_base);
    const double high = std::max(1.0 / m_base, m_base);
    const double v = std::clamp(std::pow(step(), QSlider::value()), low, high);
    const double scale = std::pow(10.0, m_decimals);
    return std::floor(v * scale + 0.5) / scale;
}

void PowerSlider::setValue(double value)
{
    if (!(value > 0.0))
        return; // no position on a logarithmic scale
    const long position = std::lround(std::log(value) / std::log(step()));
    QSlider::setValue(static_cast<int>(std::clamp<long>(position, -m_halfRange, m_halfRange)));
}

void PowerSlider::setLabel(LabelDouble* label)
{
    m_label = label;
    if (label)
        label->setDecimals(m_decimals);
    onValueChanged();
}

void PowerSlider::onValueChanged()
{
    const double v = value();
    if (m_label)
        m_label->setValue(v);
    if (v < m_minValue)
        setValue(m_minValue);
    else if (v > m_maxValue)
        setValue(m_maxValue);
}
