#pragma once
// Ramping into a chain: where a roughing path plunges straight down into material, the tool
// instead zig-zags down over the first stretch of the path, never steeper than the operation's
// ramping angle, until it reaches the plunge depth. Works in place on a finished chain.

#include "toolpath/strategies/tc_chain.h"

#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"

#include <functional>
#include <vector>

namespace kelvora::toolpath {

class EngagementFeed;
class TypeRoot;

// One point of the path a ramp runs along.
struct RampPoint {
    TCMovement* movement = nullptr; // the chain movement it came from; null when interpolated from nothing
    bool pastMinimum = true;        // after the first, once the path has reached the minimum length
    bool copied = true;             // copied from a movement (false: interpolated)
    double cumulative = 0.0;        // mm of path from the ramp's start point
    double segment = 0.0;           // mm from the previous point
    Point2D exact;                  // exact grid position (row, column)
    Point3D position;

    void reset() { *this = RampPoint(); }
    // From the movement; segment is the travel from previous (at radius on rotary parts).
    void setFrom(TCMovement* m, const TCMovement* previous, const TypeRoot& root, double radius);
    // Moves towards previous to previous + (this - previous) * t; the path gets shorter.
    void interpolate(double t, const RampPoint& previous);
};

struct RampSettings {
    double topZ = 0.0;          // Z a ramp into the chain's first movement starts from
    double rampAngleDeg = 5.0;  // steepest descent; outside 1..45 degrees 5 is used
    double fluteDiameter = 0.0; // mm; the shortest ramp stretch is 5 % of it
    double cutterStep = 0.0;    // Z step of the cutter grid beside its centre (cell tracking only)
    // The material top at a grid cell on rotary parts with wrap-around: leading ramp points
    // above it are dropped. Empty: nothing dropped.
    std::function<double(int row, int column)> materialTop;
};

class ChainRamp {
public:
    using Position = TCChain::Position;

    // clearance (may be null) answers the machined-surface height around a ramp start when
    // cells are tracked; the chain's layer records the machined cells.
    ChainRamp(TCChain& chain, const RampSettings& settings, const EngagementFeed* clearance = nullptr);
    virtual ~ChainRamp() = default;

    // Ramps every plunge of the chain. False when nothing could be done (fewer than 2
    // movements, or a first link movement in a chain of at most 2).
    bool rampIn(bool trackCells, const TCChain* previousChain);
    // The next plunge from position: a movement reached straight down from the one before at
    // the same X, Y, followed by one at another X, Y. startZ becomes the height plunged from.
    Position findRampStart(Position position, double& startZ, const TCMovement* previous);
    // Ramps the plunge into start from startZ; returns start.
    Position rampAt(Position start, double startZ);

    double tanAngle() const { return m_tanA; }
    double minLength() const { return m_minLength; }
    double minDrop() const { return m_minDrop; }
    const std::vector<double>& passes() const { return m_passes; }

protected:
    // A ramp movement at the point (grid cell rounded from its exact position, calculation
    // flag CalcRampPoint plus those of the movement at position) inserted before position.
    virtual Position insertRampPoint(Position position, const RampPoint& point);

private:
    bool collectRampPath(Position start, double needed, double startZ);
    void refineRampStart();
    // False when no stretch of the path can carry a pass.
    bool computeRampPasses(double depth);
    void insertRampPasses(Position node);
    Position insertRampPass(Position node, double length, double half);
    void insertInterpolated(std::size_t index, double t);
    void removeLeadingPointsAboveStock();
    void clearRampData();
    bool isRotaryWithWrap() const;

    TCChain& m_chain;
    RampSettings m_settings;
    const EngagementFeed* m_clearance;
    double m_tanA = 0.0;
    double m_minLength = 0.0;
    double m_minDrop = 0.0;
    std::vector<RampPoint> m_points;
    std::vector<double> m_passes;
    std::size_t m_index = 0;
    double m_rise = 0.0;
};

} // namespace kelvora::toolpath
