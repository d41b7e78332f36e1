#pragma once
// The vertices of a Z-grid picture, built on the CPU: the wireframe's line strips (or the
// marked nodes as points) and the rendered surface's cell tops and walls. The GL drawings only
// send what these give, so the node placement is tested without a display.

#include "drawing/toolpath/toolpath_geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kelvora {

class BitBooleanArray2D;
class DoubleArray2D;
class ToolTiltTransform;

// Where grid node (i, j) with value v lies in display coordinates. Flat: (i dx - x0, j dy - y0,
// v - z0). Rotary: i runs along the axis, j is the angle index and v the radius, rolled about X
// as the rotary toolpaths are (on a tilted part about the tilted axis). Turned: the flat position turned by the
// parallel angle, then less `after`. Polar: `polar` gives the XY of a row and column position, less x0 and y0.
struct ZGridFrame {
    enum class Layout { Flat, Rotary, Turned, Polar };
    double dx = 1.0;
    double dy = 1.0;
    double origin[3] = {0.0, 0.0, 0.0};
    bool rotary = false;
    double angleStartDeg = 0.0; // rotary: the angle of column 0
    double angleStepDeg = 1.0;  // rotary: degrees per column
    // Rotary on a tilted part: the part turns about X inside the tilted tool's frame. The tilt
    // pivots in the part's frame, which is the display's shifted by partShift.
    const ToolTiltTransform* tilt = nullptr;
    double partShift[3] = {0.0, 0.0, 0.0};
    Layout layout = Layout::Flat; // rotary sets Rotary whatever this says
    // Straight runs along the grid's lines keep only their ends. A tilted grid keeps every node.
    bool collapseStraightRuns = true;
    double turnCos = 1.0, turnSin = 0.0; // Turned
    double after[2] = {0.0, 0.0};        // Turned: subtracted once turned
    std::function<void(double u, double v, double& x, double& y)> polar;
    // Nodes this refuses are not drawn and break their lines (the turned grid's corners beyond
    // the area, the polar rows beyond their rings).
    std::function<bool(int i, int j)> drawn;
    bool isDrawn(int i, int j) const { return !drawn || drawn(i, j); }
    // When above 0, the lines stop after the strip that brings the vertex count to it (a
    // round grid in quick drawing, which its window cannot thin evenly).
    std::uint32_t vertexBudget = 0;
    // The display position of a node at row position u and column position v (cell corners
    // lie at half positions) with value z.
    void place(double u, double v, double z, float out[3]) const;
};

// Line strips (or points): strip k holds vertices [starts[k], starts[k + 1]).
struct ZGridLines {
    std::vector<float> vertices;
    std::vector<std::uint32_t> starts;
    std::size_t stripCount() const { return starts.empty() ? 0 : starts.size() - 1; }
    std::uint32_t vertexCount() const { return std::uint32_t(vertices.size() / 3); }
};

// The wireframe over window w: one strip per row over the columns, then one per column over
// the rows. Lines whose heights run straight keep only their ends (not across the angle rows of
// a rotary grid, which curve). Nodes without a value break a line. With a mask only the marked
// nodes are given, as points, one strip each run. The frame's vertex budget ends it early.
void buildZGridLines(const DoubleArray2D& grid, const ZGridFrame& frame, DrawWindow w, const BitBooleanArray2D* mask,
                     ZGridLines& out);

// Lit quads: four vertices and one normal per quad.
struct ZGridQuads {
    std::vector<float> vertices; // 12 floats per quad
    std::vector<float> normals;  // 3 floats per quad
    std::size_t quadCount() const { return normals.size() / 3; }
};

// Each node of the window as a flat cell at its height, centred on the node, with a wall
// towards every higher neighbour (on a full turn the first and last angle rows are neighbours).
void buildZGridCells(const DoubleArray2D& grid, const ZGridFrame& frame, DrawWindow w, bool fullTurn, ZGridQuads& out);

} // namespace kelvora
