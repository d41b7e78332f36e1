#pragma once
// An axis-parallel rectangle (SVG rect). Rounded rectangles are left to the reader, which hands
// them over as paths.

#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

class RectShape : public VectorDataShape {
public:
    RectShape() = default;
    RectShape(const RectShape& other) = default;

    std::unique_ptr<VectorDataShape> clone() const override { return std::unique_ptr<RectShape>(new RectShape(*this)); }
    void set(double x, double y, double width, double height, double rx, double ry);
    double x() const { return m_x; }
    double y() const { return m_y; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double rx() const { return m_rx; }
    double ry() const { return m_ry; }

protected:
    // Five points from (x, y) counter-clockwise back to (x, y); none when both corner radii are set.
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool hasFiniteGeometry() const override;

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_rx = 0.0;
    double m_ry = 0.0;
};

} // namespace kelvora
