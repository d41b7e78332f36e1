#pragma once
// Sliders: Slider maps positions to ids; PowerSlider chooses a factor between 1/base and base
// on a logarithmic scale and keeps the user inside the allowed part of it;
// ToolpathAnimationSlider is the position slider of a view's toolpath animation.

#include <QMap>
#include <QPointer>
#include <QSlider>

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <vector>

class LabelDouble;

class Slider : public QSlider {
    Q_OBJECT

public:
    using QSlider::QSlider;

    void addStop(int position, int id);
    // An unknown id gets position 0 and is remembered with it.
    void setId(int id);
    // Every position of the range must have been mapped with addStop.
    int id() const;

private:
    QMap<int, int> m_positionToId;
    QMap<int, int> m_idToPosition;
};

class PowerSlider : public QSlider {
    Q_OBJECT

public:
    explicit PowerSlider(QWidget* parent = nullptr);

    void setBase(double base) { m_base = base; }
    // The slider runs from -halfRange to halfRange.
    void setHalfRange(int halfRange);
    void setMinValue(double value) { m_minValue = value; }
    void setMaxValue(double value) { m_maxValue = value; }
    // The label shows the value with the slider's decimals.
    void setLabel(LabelDouble* label);
    void setValue(double value);
    double value() const;

public slots:
    void onValueChanged();

private:
    double step() const;

    double m_base = 2.0;
    int m_halfRange = 50;
    double m_minValue = -DBL_MAX;
    double m_maxValue = DBL_MAX;
    int m_decimals = 2;
    QPointer<LabelDouble> m_label;
};

// What the animation slider reads of a view whose scene animates toolpaths; the view
// implements it.
class ToolpathAnimationView {
public:
    virtual ~ToolpathAnimationView() = default;
    // One movement count per animated operation.
    virtual std::vector<std::uint64_t> animationMovementCounts() const = 0;
    // An operation is being animated.
    virtual bool isAnimatingOperation() const = 0;
    virtual std::size_t currentAnimationIndex() const = 0;
    // The 1-based movement the animation of that operation has reached.
    virtual std::uint64_t animationPositionOf(std::size_t index) const = 0;
};

// 1260 steps shared evenly by the animated operations; a position names an operation and one
// of its movements.
class ToolpathAnimationSlider : public QSlider {
    Q_OBJECT

public:
    explicit ToolpathAnimationSlider(QWidget* parent = nullptr);

    // The view must outlive the slider or be replaced first.
    void setView(const ToolpathAnimationView* view);
    // Moves the slider to the running animation's position without signals.
    void followAnimation();
    int stepsPerOperation() const { return m_stepsPerOperation; }

signals:
    // operNr is 0-based, movNr 1-based.
    void movNrChanged(std::size_t operNr, std::size_t movNr);

public slots:
    void onValueChanged(int val);
    void onSliderMoved(int val);

private:
    const ToolpathAnimationView* m_view = nullptr; // not owned
    std::vector<std::uint64_t> m_counts;
    int m_stepsPerOperation = kTotalSteps;
    int m_lastPosition = -1;
    static constexpr int kTotalSteps = 1260;
};
