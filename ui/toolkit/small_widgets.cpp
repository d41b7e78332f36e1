#include "ui/toolkit/small_widgets.h"

#include <QApplication>
#include <QPainter>

#include <cstdlib>

CustomWidget::CustomWidget(QWidget* parent)
    : QWidget(parent)
{
}

void CustomWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 10, 10, Qt::AbsoluteSize);
}

void DoubleSpinBox::stepBy(int steps)
{
    if (steps == 0 || !(QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        QDoubleSpinBox::stepBy(steps);
        return;
    }
    const int m = std::abs(steps);
    if (m == 10)
        steps = steps > 0 ? 1 : -1;
    setSingleStep(0.1 / m);
    QDoubleSpinBox::stepBy(steps);
    setSingleStep(1.0);
}
