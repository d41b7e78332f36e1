#pragma once
// How many points one load keeps, so that a small file cannot ask for gigabytes: each shape's
// curve is bounded, the file's total is not (twenty thousand huge circles in a megabyte). Up to
// a first count every point of the shapes' flattening is kept; past it each further step allows
// each shape ten times fewer points (a coarser flattening of the same curve, its ends kept; the
// arcs and splines flatten to no more, the other shapes are thinned to it), and past the last
// step the rest is left out. What was coarsened or left out is said in the load's warnings.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvora {

struct Point3D;

class ShapePointBudget {
public:
    // The point count up to which a step allows each shape at most cap points (0: all it
    // flattens to); past the last count the shapes are left out.
    struct Step {
        std::int64_t upTo;
        int cap;
    };
    static constexpr int kLeaveOut = -1;
    ShapePointBudget();
    explicit ShapePointBudget(std::vector<Step> steps);

    // The most points the next shape keeps (0: all), or kLeaveOut.
    int cap() const;
    // A shape kept under cap with points points (a left-out shape is counted with 0); one that
    // reached its cap counts as read coarser.
    void add(int cap, std::int64_t points);
    std::int64_t points() const { return m_points; }
    // What the load should say: empty when every shape kept all its points.
    std::vector<std::string> warnings() const;

private:
    std::vector<Step> m_steps;
    std::int64_t m_points = 0;
    std::int64_t m_coarsened = 0;
    std::int64_t m_leftOut = 0;
    int m_smallestCap = 0;
};

// Keeps points 0, stride, 2 stride, ... and the last one, with the smallest stride that leaves
// at most cap points (cap 0, or at least 2 and the count within it: all).
void thinToCap(std::vector<Point3D>& points, int cap);

} // namespace kelvora
