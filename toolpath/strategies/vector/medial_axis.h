#pragma once
// The centre lines of the regions bounded by curves, for V-carving: the Voronoi diagram of the
// curves' segments, the edges inside the material, turned into curves whose z is the depth at
// which a V cutter touches both sides, then joined and ordered for machining.

#include "toolpath/core/calc_exception.h"

#include <string>

namespace kelvora {
class CurveList;
class Progressor;
} // namespace kelvora

namespace kelvora::toolpath {

// Diagram units per length unit; the diagram takes 32-bit integer coordinates.
inline constexpr double kMedialAxisScale = 100000.0;
// The largest absolute coordinate that still fits the diagram after scaling.
inline constexpr double kMedialAxisLimit = 21474.83647;

// Curves beyond the diagram's coordinate range: the calculation ends (code 3, nothing made)
// with a text that tells the user why.
class MedialAxisRangeError : public CalcException {
public:
    explicit MedialAxisRangeError(std::string message) : CalcException(3), m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    std::string userText() const override { return m_message; }

private:
    std::string m_message;
};

// Appends to out the centre lines of the regions of curves (closed curves with their nesting
// level in mark 0: a curve inside another has the next higher level; open curves take part
// with their level too). Each point's z is -(distance to the nearest curve) * depthFactor.
// largestDistance and largestDepth receive the largest distance found and depthFactor times
// it. parent may be null; it gets 50 steps. Throws MedialAxisRangeError for coordinates
// outside +-kMedialAxisLimit, CalcException(1) when cancelled.
bool medialAxisCurves(const Progressor* parent, const CurveList& curves, CurveList& out, double depthFactor,
                      double& largestDistance, double& largestDepth);

namespace medial_detail {

// The depth curves of the selected edges before any joining and clean-up.
void selectedEdgeCurves(const CurveList& curves, CurveList& out, double depthFactor, double& largestDistance);

} // namespace medial_detail

} // namespace kelvora::toolpath
