#pragma once
// Two small widgets: a translucent rounded panel and a decimal spin box with fine steps
// while Shift is held.

#include <QColor>
#include <QDoubleSpinBox>
#include <QWidget>

class CustomWidget : public QWidget {
    Q_OBJECT

public:
    explicit CustomWidget(QWidget* parent = nullptr);
    // Used by the next paint.
    void setColor(const QColor& color) { m_color = color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{255, 255, 255, 166};
};

// Steps of 0.1 with Shift and 0.01 with Shift and Control (Qt passes 10 steps with Control).
class DoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    using QDoubleSpinBox::QDoubleSpinBox;
    void stepBy(int steps) override;
};
