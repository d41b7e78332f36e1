#pragma once
// The one adapter of the polygon clipping library: 64-bit integer points that carry z, path
// lists, boolean clipping and offsetting. Callers never see the library's own types; each
// output vertex gets its z from the input vertex it stems from (see the classes below).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kelvora::clip {

struct Point64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
};

static_assert(std::is_trivially_copyable_v<Point64>);

// x and y only: z is payload, not position.
constexpr bool samePosition(const Point64& a, const Point64& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator==(const Point64& a, const Point64& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

using Path64 = std::vector<Point64>;
using Paths64 = std::vector<Path64>;

enum class ClipType { Intersection, Union, Difference, Xor };
enum class FillRule { EvenOdd, NonZero, Positive, Negative };
enum class JoinType { Square, Round, Miter };
// Polygon: closed outline offset to one side; Joined: closed line offset to both sides;
// Butt, Square, Round: open line ends.
enum class EndType { Polygon, Joined, Butt, Square, Round };

// Thrown for coordinates beyond the library's range; the text is "Coordinate outside allowed
// range".
class RangeError : public std::runtime_error {
public:
    RangeError();
};

// Signed area in square units; positive for counter-clockwise paths (y up).
double area(const Path64& path);
double area(const Paths64& paths);
bool isPositive(const Path64& path);

// Boolean clipping. Open paths may only be subjects. An output vertex equal in x and y to an
// input vertex takes that vertex's z (the first such in the order the paths were added); a
// vertex made at a crossing gets z 0. Output order and start vertices are the library's: a
// caller that needs an order sorts the result.
class Clipper64 {
public:
    Clipper64();
    Clipper64(const Clipper64&) = delete;
    Clipper64& operator=(const Clipper64&) = delete;
    ~Clipper64();

    void addSubject(const Paths64& paths);
    void addSubject(const Path64& path);
    void addOpenSubject(const Paths64& paths);
    void addOpenSubject(const Path64& path);
    void addClip(const Paths64& paths);
    void addClip(const Path64& path);
    // Keeps vertices that lie on a straight run; off by default.
    void setPreserveCollinear(bool on) { m_preserveCollinear = on; }
    bool preserveCollinear() const { return m_preserveCollinear; }
    // Removes every added path.
    void clear();

    // Closed results replace closedOut (open ones, when asked for, openOut). False when the
    // library reports a failure. Throws RangeError.
    bool execute(ClipType type, FillRule rule, Paths64& closedOut);
    bool execute(ClipType type, FillRule rule, Paths64& closedOut, Paths64& openOut);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_preserveCollinear = false;
};

// Offsetting. An output vertex takes the z of the nearest source vertex: the vertex it was
// built around. The miter limit is a multiple of the delta; the arc tolerance is the largest
// distance, in units, between a rounded join and its true arc.
class ClipperOffset {
public:
    explicit ClipperOffset(double miterLimit = 2.0, double arcTolerance = 100.0);
    ClipperOffset(const ClipperOffset&) = delete;
    ClipperOffset& operator=(const ClipperOffset&) = delete;
    ~ClipperOffset();

    void addPath(const Path64& path, JoinType join, EndType end);
    void addPaths(const Paths64& paths, JoinType join, EndType end);
    void clear();
    // Replaces out by the outlines at distance delta (units; negative shrinks closed
    // polygons). Throws RangeError.
    void execute(double delta, Paths64& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kelvora::clip
