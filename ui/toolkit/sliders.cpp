/*
 * Maps slider positions to other quantities: ids at fixed stops, factors on a logarithmic scale,
 * and movements within a row of toolpath operations. The two maps work both ways, and the
 * animation slider also has to keep its two directions from triggering each other. It does so with
 * m_lastPosition, the position dealt with last, and by blocking signals while it moves itself.
 * Movement counts are read once in setView, so a changed set of operations needs another call.
 */
#include "ui/toolkit/sliders.h"

#include "ui/toolkit/label.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

void Slider::addStop(int position, int id)
{
    m_positionToId[position] = id;
    m_idToPosition[id] = position;
}

void Slider::setId(int id)
{
    // An id without a stop is filed under position 0, so the slider goes there.
    if (!m_idToPosition.contains(id))
        m_idToPosition[id] = 0;
    setSliderPosition(m_idToPosition.value(id));
}

int Slider::id() const
{
    return m_positionToId.value(sliderPosition());
}

PowerSlider::PowerSlider(QWidget* parent) : QSlider(parent)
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
    // The factor between neighbouring positions, chosen so that m_halfRange steps multiply up to
    // the base. Base 10 and half range 100 give about 1.0233, and position 50 then stands for
    // about 3.162.
    return std::pow(m_base, 1.0 / m_halfRange);
}

double PowerSlider::value() const
{
    // Taking the smaller and larger of the two ends lets the base lie below 1 as well. The clamp
    // removes rounding errors of pow at the ends.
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
    // Inverse of value(): with base 10 and half range 100, 3.16 gives 49.97 and so position 50.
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
    // Moving to the limit re-enters this method through valueChanged and updates the label again.
    // It ends there, because setting a position the slider already holds emits nothing.
    if (v < m_minValue)
        setValue(m_minValue);
    else if (v > m_maxValue)
        setValue(m_maxValue);
}

ToolpathAnimationSlider::ToolpathAnimationSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &ToolpathAnimationSlider::onValueChanged);
    connect(this, &QSlider::sliderMoved, this, &ToolpathAnimationSlider::onSliderMoved);
}

void ToolpathAnimationSlider::setView(const ToolpathAnimationView* view)
{
    m_view = view;
    m_counts = view ? view->animationMovementCounts() : std::vector<std::uint64_t>{};
    // The last movement of the last operation is the top of the slider. An empty count stays
    // 0 rather than wrapping round.
    if (!m_counts.empty() && m_counts.back() > 0)
        --m_counts.back();
    const int n = static_cast<int>(m_counts.size());
    // More operations than steps still get one step each, so a position always names one.
    m_stepsPerOperation = n > 0 ? std::max(1, kTotalSteps / n) : kTotalSteps;
    m_lastPosition = -1;
    // A new range can shift the current value, which must not be reported as a jump in the
    // animation.
    const QSignalBlocker blocker(this);
    setRange(0, n * m_stepsPerOperation);
    setPageStep(m_stepsPerOperation);
    setTickInterval(m_stepsPerOperation);
    setTickPosition(QSlider::TicksBelow);
}

void ToolpathAnimationSlider::onSliderMoved(int val)
{
    m_lastPosition = val;
    if (m_counts.empty())
        return;
    const int n = static_cast<int>(m_counts.size());
    const int s = m_stepsPerOperation;
    // With 3 operations of 100 steps, position 250 is operation 2, offset 50; a stored count of 40
    // gives movement 50 * 40 / 100 + 1 = 21. The top position, 300, would divide to operation 3,
    // so it is taken as the full length of the last one.
    const int operation = val >= n * s ? n - 1 : val / s;
    const int offset = val >= n * s ? s : val % s;
    const double movement = std::round(static_cast<double>(offset) * static_cast<double>(m_counts[operation]) / s) + 1;
    emit movNrChanged(static_cast<std::size_t>(operation), static_cast<std::size_t>(movement));
}

void ToolpathAnimationSlider::onValueChanged(int val)
{
    // A drag emits sliderMoved before valueChanged and has already been handled; keyboard and page
    // steps arrive here alone.
    if (val != m_lastPosition && m_view && m_view->isAnimatingOperation())
        onSliderMoved(val);
}

void ToolpathAnimationSlider::followAnimation()
{
    if (!m_view)
        return;
    const std::size_t index = m_view->currentAnimationIndex();
    if (index >= m_counts.size())
        return;
    const std::uint64_t count = m_counts[index];
    if (count == 0)
        return;
    const std::uint64_t movement = m_view->animationPositionOf(index);
    const int s = m_stepsPerOperation;
    // Reverses onSliderMoved: movement 21 of 40 in operation 2 gives 200 + 20 * 100 / 40 = 250.
    // The movement becomes a double before 1 is subtracted, so 0 cannot wrap round.
    const int position =
        static_cast<int>(index) * s
        + static_cast<int>(std::round((static_cast<double>(movement) - 1.0) * s / static_cast<double>(count)));
    if (position == value())
        return;
    m_lastPosition = position;
    const QSignalBlocker blocker(this);
    setValue(position);
}
