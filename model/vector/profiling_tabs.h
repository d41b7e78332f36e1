#pragma once
// Support tabs of vector profiling: the settings that size and space them, and one tab on a
// curve (segment and fraction), placed on the curve and moved out to the cutter path. The
// vector operation finds them automatically or keeps the user's own list.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"

#include <cstdint>
#include <vector>

namespace kelvora {

class Cutter;
class OperationBase;
class Polyline;

class ProfilingTabSettings {
public:
    int heightMethod = 0; // 0 percent of the block height, 1 fixed
    double heightPercent = 50.0;
    double heightFixed = 0.0;
    int lengthMethod = 0; // 0 percent of the flute diameter, 1 fixed
    double lengthPercent = 200.0;
    double lengthFixed = 0.0;
    int distanceMethod = 0; // 0 percent of the flute diameter, 1 fixed
    double distancePercent = 2000.0;
    double distanceFixed = 0.0;
    bool useMinimumCount = false;
    bool useMaximumCount = false;
    int minimumCount = 0;
    int maximumCount = 0;
    bool includeXExtremes = false; // kept for the file; the placement ignores them
    bool includeYExtremes = false;

    bool operator==(const ProfilingTabSettings& o) const = default;

    double tabHeight(double blockHeight) const;
    // With includeCutter the cutter diameter is added (the width the path is lifted over).
    double tabLength(double cutterDiameter, bool includeCutter) const;
    double tabDistance(double cutterDiameter) const;
    bool isLengthDistanceValid(const Cutter* cutter) const;
    bool areCountsValid() const;
    bool isValid(const Cutter* cutter) const { return isLengthDistanceValid(cutter) && areCountsValid(); }

    static void defaultTabSettings(ProfilingTabSettings& out);
    static const ProfilingTabSettings& defaultTabSettings();
    // Returns whether the default changed.
    static bool setDefaultTabSettings(const ProfilingTabSettings& settings);
};

class TabRecord {
public:
    std::uint64_t curveId = 0;
    int segmentIndex = -1;
    double fraction = 0.0;  // 0 .. 0.999999
    Point2D position;       // on the curve, placed
    Point2D offsetPosition; // moved out to the cutter path
    Polyline* curve = nullptr;

    bool operator==(const TabRecord& o) const
    {
        return curveId == o.curveId && segmentIndex == o.segmentIndex && fraction == o.fraction;
    }

    // Returns whether anything changed.
    bool set(Polyline* c, int segment, double f);
    bool placeOnCurve(const Matrix4x4& placement);
    bool computePosition(const Matrix4x4& placement, const OperationBase& op, double offset, bool island);
    // The piece of the curve (unplaced) the tab covers, centred on the tab.
    void tabPiece(double length, Polyline& out, const Polyline* onCurve = nullptr) const;
};

// Tabs along one placed curve (segment lengths measured there), recorded on `original`.
// Returns the number of tabs added.
int placeAutomaticTabs(const ProfilingTabSettings& s, double fluteDiameter, const Polyline& placed, Polyline* original,
                       std::vector<TabRecord>& out);

} // namespace kelvora
