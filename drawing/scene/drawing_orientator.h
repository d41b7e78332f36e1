#pragma once
// A small axis indicator: a cube with bars along X, Y and Z and, optionally, their letters.
// Each scene shows one in the view corner (turned with the view), one beside it for machines
// that swap X and Y, and two in the model at the workpiece zero and the CAD zero.

#include "drawing/core/drawing.h"

#include <QColor>
#include <QPoint>
#include <QRect>

namespace kelvora {

class ViewCamera;

// The size S in pixels shared by every indicator: 80 times the pixel ratio in use times the
// print factor (1 except while a view image is printed).
double indicatorSize();
void setIndicatorPixelRatio(double ratio);
void setIndicatorPrintFactor(double factor);
double indicatorPrintFactor();

// The centre of the corner indicator relative to the viewport centre, widths counted as
// x2 - x1 + 1 (the viewport holds inclusive pixel bounds).
QPoint indicatorCornerPosition(const QRect& viewport, double size);
// Where the labels under the corner indicator are centred.
QPoint indicatorLabelPosition(const QRect& viewport, double size);

class Drawing_Orientator final : public Drawing {
public:
    // The camera supplies the viewport and the view's rotation; not owned.
    explicit Drawing_Orientator(const ViewCamera* camera);
    ~Drawing_Orientator() override;
    // Drawn only through the two calls below.
    void draw() override {}

    // In the current modelview; nothing while hidden.
    void drawIndicator(double size, double x, double y, double z, const QColor& colour, bool withLetters, double turnZ,
                       double turnX) const;
    // At size S in the lower left corner, turned like the model; nothing while hidden.
    void drawInViewCorner(const QColor& colour, double xOffset, double yOffset, double turnZ) const;
    QPoint cornerPosition() const;
    QPoint labelPosition() const;

private:
    const ViewCamera* m_camera;
};

} // namespace kelvora
