#pragma once
// Sliders: Slider maps positions to ids; PowerSlider chooses a factor between 1/base and base
// on a logarithmic scale and keeps the user inside the allowed part of it.

#include <QMap>
#include <QPointer>
#include <QSlider>

#include <cfloat>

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
