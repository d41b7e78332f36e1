#pragma once
// An operation's Z-grids in a view: the wireframe of its CAD grid (Drawing_ZGrid, on the base
// that draws any grid's wireframe) and the marked cells of its intermediate grid as points
// (Drawing_IGrid). 3D and bitmap operations' grids (flat, rotary, tilted, turned and round), and
// the projection grids of vector operations that project on the geometry.

#include "drawing/core/drawing.h"
#include "drawing/grid/zgrid_picture.h"

#include <QColor>

namespace kelvora {

class Drawing_ViewScene;
class Operation;
class OperationBase;
class VectorOperation;

class Drawing_CadZGrid : public Drawing {
public:
    explicit Drawing_CadZGrid(const Drawing_ViewScene& scene);
    ~Drawing_CadZGrid() override;

    // Node (i, j) at (i dx - x0, j dy - y0, z - z0) in the colour, when visible and not empty.
    void drawLines(const DoubleArray2D& grid, double dx, double dy, double x0, double y0, double z0,
                   const QColor& colour);

protected:
    // The window of an m x n grid that quick drawing leaves (16 x the budget).
    DrawWindow lineWindow(int rows, int columns) const;
    // Sends the strips as line strips, or as points.
    void sendLines(const ZGridLines& lines, bool points) const;

    const Drawing_ViewScene& m_scene;
    ZGridLines m_lines; // storage kept between draws
};

class Drawing_ZGrid : public Drawing_CadZGrid {
public:
    Drawing_ZGrid(const Drawing_ViewScene& scene, const OperationBase* operation, bool pointMode = false);
    ~Drawing_ZGrid() override;

    // In the colour set entry colourIndex (modulo 4).
    void drawGrid(int colourIndex);
    // The lines drawGrid sends, built from the current grid; null when it draws nothing.
    const ZGridLines* gridLines();

protected:
    // The frame in display coordinates of a grid laid node for node over the operation's
    // Z-grid; false when nothing is drawn (no grid, a dirty grid, a vector operation that does
    // not project on the geometry).
    bool currentFrame(ZGridFrame& frame) const;
    // The frame of a grid whose node (i, j) is the operation grid's nominal node
    // (i + rowShift, j + columnShift).
    bool frameOf(const Operation& operation, int rowShift, int columnShift, ZGridFrame& frame) const;
    bool frameOf(const VectorOperation& operation, int rowShift, int columnShift, ZGridFrame& frame) const;

    const OperationBase* m_operation;
    bool m_pointMode;
};

class Drawing_IGrid final : public Drawing_ZGrid {
public:
    Drawing_IGrid(const Drawing_ViewScene& scene, const OperationBase* operation);
    ~Drawing_IGrid() override;

    // The intermediate grid's marked cells in the inverse of the toolpath colour.
    void drawPoints(int colourIndex);
    // Where the intermediate grid's nodes are drawn: node for node over the operation's Z-grid,
    // a laser's marks lifted off the work towards the eye, a vector operation's at its depth.
    bool interFrame(ZGridFrame& frame) const;
};

// Point size of the intermediate grid's marks: 1.1 toolpath distances, 5 to 100 pixels.
double interGridPointSize(double toolpathDistancePixels);

} // namespace kelvora
