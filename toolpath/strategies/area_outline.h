#pragma once
// A freeform area's outline as the strategies keep to it. The grid machines every cell with a
// corner inside the outline (or inside the cells its borders grow it by), so its cuts reach up
// to a cell beyond it: the finished cuts are cut off where they leave the outline, grown as far
// as the borders say, and the stretches outside become lifted links, and no link stays low
// across the outline.

#include "toolpath/core/tc_movement_base_data.h"

#include "foundation/math/point2d.h"

#include <functional>
#include <vector>

namespace kelvora::toolpath {

// Closed rings (the first the outside, any further one an island or a hole); a point is inside
// by even-odd crossings over all rings.
using OutlineRings = std::vector<std::vector<Point2D>>;

class AreaOutline {
public:
    AreaOutline() = default;
    // Grown by growX along X and growY along Y (mm, both above 0, or both 0 for the rings as
    // they are): a point lies inside when it lies inside the rings or within the ellipse of
    // those half axes round a point of them.
    explicit AreaOutline(const OutlineRings& rings, double growX = 0.0, double growY = 0.0);

    bool empty() const { return m_bands.empty(); }
    bool contains(Point2D p) const;
    // The straight move from p to q runs inside all the way (its ends included).
    bool containsMove(Point2D p, Point2D q) const;
    // The fractions of the way from p to q where it crosses the outline, ascending, without
    // its ends.
    void crossings(Point2D p, Point2D q, std::vector<double>& out) const;

private:
    struct Edge {
        Point2D a, b;
    };
    int band(double y) const;
    // In the frame where the growth is round: Y scaled by growX / growY.
    Point2D scaled(Point2D p) const { return {p.x, p.y * m_scaleY}; }
    bool containsScaled(Point2D p) const;
    void ringCrossings(Point2D p, Point2D q, std::vector<double>& out) const;
    void grownCrossings(Point2D p, Point2D q, std::vector<double>& out) const;

    double m_grow = 0.0; // the growth's radius in the scaled frame
    double m_scaleY = 1.0;

    // The edges sorted into bands across Y: a move or a ray at one Y asks only the bands it
    // spans, so large outlines over long programs stay quick.
    double m_minY = 0.0;
    double m_bandHeight = 1.0;
    std::vector<std::vector<Edge>> m_bands;
};

// The tool centre of a movement in the outline's plane; empty: the movement's own X and Y. It
// must map straight lines to straight lines (a tilted tool's frame turned back to the world).
using OutlinePlacement = std::function<Point2D(const TCMovementBaseData&)>;

// Every cut (a move onto a cutting position, but for the plunge straight down onto it) keeps
// only its stretches inside the outline. Where the tool leaves it, it rises straight up to liftZ (raised to the highest
// movement, so it never comes down on the way); where a cut comes back in, it goes over at that
// height and down onto the crossing, at plungeFactor of the feed (the operation's plunge rate)
// where the cut there runs faster. Whatever lay between, cuts outside and the links among
// them, is left out. Nothing changes with an empty outline.
void clipCutsToOutline(std::vector<TCMovementBaseData>& moves, const AreaOutline& outline, double liftZ,
                       const OutlinePlacement& placement = {}, double plungeFactor = 1.0);

} // namespace kelvora::toolpath
