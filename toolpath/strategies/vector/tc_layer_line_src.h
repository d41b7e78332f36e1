#pragma once
// The one layer of a vector operation's toolpath: walks the strategy's line patterns into
// chains pass by pass, adds the flat-area passes of a depth-limited V-carving, and applies the
// chain treatments (direction alignment, tabs, dog-bones, peck steps) and the links.

#include "toolpath/strategies/tc_layer.h"

#include "grid/bit_array.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

namespace kelvora::toolpath {

class TCTourLineSrc;
class ToolpathStrategyPattern;
class ToolpathStrategyPatternTour;
class TypePolyline;
struct DepthPass;

class TCLayerLineSrc : public TCLayer {
public:
    explicit TCLayerLineSrc(TypePolyline* strategy);
    ~TCLayerLineSrc() override;

    // The pipeline of the vector strategy calls build, not calculate.
    int calculate(CalcProgressor& progress) override { return build(progress); }
    int build(CalcProgressor& progress);
    void finishChains() override;

    void setPasses(const std::vector<DepthPass>* passes);
    void setCurrentPass(int i) { m_current = i; }
    // The Z added to a point of a line of lineType in a tour of tourLineType.
    double floorFor(int tourLineType, int lineType) const;
    // The first pass's top and every pass's bottom, sorted.
    std::vector<double> passZLevels() const;
    int vCarvePasses() const { return m_vCarvePasses; }
    int otherPasses() const { return m_otherPasses; }

private:
    int makeMovements(CalcProgressor& progress);
    void makeVCarvePasses(CalcProgressor& progress);
    // The lowest and highest Z of the movements made; empty while low > high.
    struct ZSpan {
        double low = DBL_MAX;
        double high = -DBL_MAX;
        void widen(double z)
        {
            low = std::min(low, z);
            high = std::max(high, z);
        }
    };
    // Chains of the tour at depth; true when a line stays open for deeper passes. The
    // movements' Z range widens span. Touches only node, tour and the span, so that tours are
    // made on several threads at once.
    bool makeChains(TCTourLineSrc& node, ToolpathStrategyPatternTour& tour, const DepthPass& depth, int passNumber,
                    bool alternate, double limit, bool vCarve, ZSpan& span) const;
    // The tour's chain node over every pass it takes, or null when it has no chains.
    std::unique_ptr<TCTourLineSrc> makeTour(ToolpathStrategyPatternTour& tour, int index, bool alternate, double lowest,
                                            int& lastPass, ZSpan& span) const;
    static double floorFor(const DepthPass& depth, int tourLineType, int lineType);
    void alignDirections();
    void markChainStartsForWrap();
    void linkChains();
    // Plunges and steep descents at the operation's plunge rate; moves at the free movement
    // height at full feed.
    double feedFactor(const TCMovement& m, const TCMovement* previous) const;
    void applyPlungeFeed();
    // Ramped entries instead of plunges; on a parallel pocket only where the cutter enters
    // material that no earlier line of the pass has cut.
    void prepareRamps();
    bool needsRamp(const TCMovement& m) const;
    bool cellAt(double x, double y, double shift, int& row, int& column) const;
    void markSegment(const TCMovement& a, const TCMovement& b);
    const DepthPass& pass() const;

    TypePolyline* m_polyline;
    const std::vector<DepthPass>* m_passes = nullptr;
    int m_current = 0;
    int m_vCarvePasses = 0;
    int m_otherPasses = 0;
    int m_buildShare = 80;
    int m_finishShare = 20;
    // The ramp grid of a parallel pocket: a marked cell has been cut earlier in the pass.
    struct RampGrid {
        bool use = false;
        double cellX = 0.0;
        double cellY = 0.0;
        double angleDeg = 0.0;
        double originX = 0.0;
        double originY = 0.0;
        int advance = 1;
        BitBooleanArray2D cells;
    } m_ramp;
    double m_minZ = DBL_MAX;
    double m_maxZ = -DBL_MAX;
};

} // namespace kelvora::toolpath
