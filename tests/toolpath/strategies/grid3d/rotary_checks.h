#pragma once
// Rotary parts and tilted tools for the strategy tests: a bar along the rotation axis, the check
// of a toolpath against the exact drop-cutter on the part turned to each movement's angle, and
// a tilted tool's toolpath checked in the tool's frame.

#include "mesh_fixture.h"
#include "operation_fixture.h"

#include "model/placement_fixture.h"

#include "geometry/facet.h"
#include "grid/tilt_transform.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include "support/drop_cutter_oracle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::test {

// A bar along the axis, its sides 12 above, 10 towards +Y and 8 below and towards -Y, with a
// collar 1 mm proud round its middle: a turned or mirrored angle, or an X shifted, shows as a
// dip of a millimetre or more.
inline std::vector<Facet> collaredBar()
{
    std::vector<Facet> mesh = boxFacets(Box3D::fromValues(0, -8, -8, 40, 10, 12));
    const std::vector<Facet> collar = boxFacets(Box3D::fromValues(16, -9, -9, 24, 11, 13));
    mesh.insert(mesh.end(), collar.begin(), collar.end());
    return mesh;
}

// A part on a machine whose A axis turns on past 360 degrees.
struct RotaryRun : MeshOperation {
    RotaryRun(const std::vector<Facet>& mesh, StrategyType strategy, int direction)
        : MeshOperation(mesh, strategy, direction)
    {
        machine.setRotationAxis(true, 0.0);
        machine.setRotationAxisExceeds360(true, false);
        part->setUseRotationAxis(true, false);
        part->updateBoundings(true);
    }
    const std::vector<toolpath::TCMovementBaseData>& moves() const
    {
        return op->toolpathRoot()->movements().movements();
    }
};

// A tool tilted by degrees in XZ on a machine with a fifth axis.
struct TiltedRun : MeshOperation {
    TiltedRun(const std::vector<Facet>& mesh, StrategyType strategy, int direction, double degrees,
              const Cutter& tool = Cutter(CutterType::BallNose, 6.0))
        : MeshOperation(mesh, strategy, direction, 0.0, tool)
    {
        machine.set5thAxis(true, false, 0.0);
        part->setUseTiltOption(true);
        op->setAxisTiltAngle(degrees);
    }
    // The calculated toolpath against the exact drop-cutter of the run's cutter on the mesh in
    // the tool's frame, where the cuts lie.
    GougeReport gougesInToolFrame() const
    {
        std::vector<Facet> turned = placedMesh();
        for (Facet& f : turned)
            op->tiltTransform().rotateFacet(f);
        OracleCutter exact = OracleCutter::fromCutter(cutter);
        // a side that only touches a wall does not cut it
        exact.radius -= 1e-6;
        return checkGougesOver(FacetIndex(turned, exact.radius), exact, op->toolpathRoot()->movements());
    }
};

struct RotaryGouges {
    int cuttingMoves = 0;
    double worstAtEnds = 0.0;
    double worstBetween = 0.0;
    double worstLinks = 0.0;
    double worstBetweenX = 0.0, worstBetweenA = 0.0; // where worstBetween lies (X, degrees)
};

// End points and samples between them (stepX mm along X, stepDegrees round the axis), the tool
// turned with the axis as the machine interpolates X, A and Z together.
inline RotaryGouges checkRotaryGouges(const std::vector<toolpath::TCMovementBaseData>& moves,
                                      const std::vector<Facet>& mesh, const OracleCutter& cutter, double stepX = 0.25,
                                      double stepDegrees = 0.25)
{
    RotaryGouges r;
    // Turning about X keeps every X: only the facets within the cutter's reach along X are
    // turned for a sample, and searched highest first.
    std::vector<Facet> near;
    auto top = [](const Facet& f) { return std::max({f.vertex0.z, f.vertex1.z, f.vertex2.z}); };
    auto below = [&](double x, double a, double z) {
        near.clear();
        for (const Facet& f : mesh)
            if (std::min({f.vertex0.x, f.vertex1.x, f.vertex2.x}) <= x + cutter.radius
                && std::max({f.vertex0.x, f.vertex1.x, f.vertex2.x}) >= x - cutter.radius)
                near.push_back(f);
        std::vector<Facet> turned = turnedTo(near, a);
        // A drop no higher than the tool counts as none (every worst starts from 0): facets no
        // higher than it are not searched, nor sorted.
        std::erase_if(turned, [&](const Facet& f) { return top(f) <= z; });
        std::sort(turned.begin(), turned.end(), [&](const Facet& f, const Facet& g) { return top(f) > top(g); });
        return dropCutterHighestFirstAbove(cutter, x, 0.0, turned, z) - z;
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto& b = moves[i];
        const bool cutting = !(b.isRapid() || b.isNonCutting());
        if (cutting)
            ++r.cuttingMoves;
        double& atEnd = cutting ? r.worstAtEnds : r.worstLinks;
        double& between = cutting ? r.worstBetween : r.worstLinks;
        atEnd = std::max(atEnd, below(b.x(), b.y(), b.z()));
        if (i == 0)
            continue;
        const auto& a = moves[i - 1];
        // A wrap-around across the seam only counts the A axis on by a full turn: the tool
        // moves in X and Z alone, at the angle where it stands.
        const bool seam = b.isWrapAround() && std::fabs(std::fabs(b.y() - a.y()) - 360.0) <= 1e-6;
        const double turn = seam ? 0.0 : b.y() - a.y();
        const int n = int(std::ceil(std::max(std::fabs(b.x() - a.x()) / stepX, std::fabs(turn) / stepDegrees)));
        for (int k = 1; k < n; ++k) {
            const double f = double(k) / n;
            const double x = a.x() + f * (b.x() - a.x()), angle = a.y() + f * turn;
            const double dip = below(x, angle, a.z() + f * (b.z() - a.z()));
            if (cutting && dip > r.worstBetween) {
                r.worstBetweenX = x;
                r.worstBetweenA = angle;
            }
            between = std::max(between, dip);
        }
    }
    return r;
}

} // namespace kelvora::test
