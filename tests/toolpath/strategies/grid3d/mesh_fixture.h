#pragma once
// A mesh over a rectangular area from (0, 0) (a hemisphere of radius 10 mm on a plate made
// here, or the relief that openscad rendered into data/relief.stl), its tool-tip grids for a
// 6 mm cutter (a ball-nose unless another is given) made by the operation's own grids (CAD grid, cutter grid,
// intermediate grid), the round grid of the circular and radial strategies sampled from them, and the strategy inputs
// over both. Heights of calculated toolpaths are checked against the exact drop-cutter of the tests.

#include "toolpath/core/grid_strategy_inputs.h"

#include "drivers/cutter.h"
#include "geometry/facet.h"
#include "grid/bit_array.h"
#include "grid/number_arrays.h"
#include "grid/twister.h"
#include "support/drop_cutter_oracle.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {

using toolpath::GridStrategyInputs;

// Facets bucketed by XY, so that one drop asks only those under the cutter's disc.
using FacetIndex = OracleIndex;

struct GougeReport {
    int cuttingMoves = 0;
    double worstAtEnds = 0.0;     // deepest end point below the exact height, mm (0: none)
    double worstAlongMoves = 0.0; // deepest sample between end points
    double worstLinks = 0.0;      // deepest point of a rapid or non-cutting move (links, lifts)
    double deepest = 0.0;         // the deepest of the three, and where it lies
    double deepestX = 0.0, deepestY = 0.0, deepestZ = 0.0;
};

// Every movement at feed (not rapid, not a no-cut link) and the move into it, against the
// exact drop-cutter onto the indexed facets, end points and samples 0.1 mm apart between them.
GougeReport checkGougesOver(const FacetIndex& index, const OracleCutter& exact,
                            const toolpath::TCMovementBaseDataArray& movements);

class MeshFixture {
public:
    static constexpr double kGridStep = 0.25;
    static constexpr double kToolpathDistance = 1.0;

    // sizeX x sizeY: the area from (0, 0), mm; topZ: above every facet. cutter: 6 mm across at
    // most (the grids' reach).
    MeshFixture(std::vector<Facet> mesh, double sizeX, double sizeY, double topZ,
                const Cutter& cutter = Cutter(CutterType::BallNose, 6.0));
    // The hemisphere of radius 10 at (15, 15) on a plate, over a 30 mm square.
    static MeshFixture hemisphere();
    // The binary STL of the tests' data folder, over its 40 x 30 mm block.
    static MeshFixture relief();

    // The meshes of the two fixtures, for tests that load them into a project.
    static std::vector<Facet> hemisphereFacets();
    static std::vector<Facet> reliefFacets();
    // Two hemispheres of radius 4.5 at (8, 15) and (24, 15) on the hemisphere's plate: two
    // islands that a 6 mm cutter passes between.
    static std::vector<Facet> twoHemispheresFacets();
    // A square wall 5 mm high round a pocket with a post in it, on the same plate.
    static std::vector<Facet> walledPocketFacets();
    // The dome on a plinth with vertical walls that openscad rendered for the batch output
    // test (40 x 30 mm round the origin, 12 mm high).
    static std::vector<Facet> domeFacets();
    // A binary STL of the tests' data folder (path below it).
    static std::vector<Facet> dataFacets(const std::string& path);

    // Inputs for a square-grid strategy: StrategyType, main strategy and the cutting
    // direction's stored number.
    std::shared_ptr<GridStrategyInputs> squareInputs(int strategyType, int mainStrategy, int direction) const;
    // Inputs over the round grid; the geometry is set up for this strategy type.
    std::shared_ptr<GridStrategyInputs> roundInputs(int strategyType, int mainStrategy, int direction);

    // Every movement at feed (not rapid, not a no-cut link) and the move into it, against the
    // exact drop-cutter, end points and samples 0.1 mm apart between them.
    GougeReport checkGouges(const toolpath::TCMovementBaseDataArray& movements) const;

    const DoubleArray2D& tips() const { return m_tips; }
    const Twister& twister() const { return m_twister; }
    const DoubleArray2D& roundTips() const { return m_roundTips; }

private:
    double m_sizeX;
    double m_sizeY;
    double m_topZ;
    std::vector<Facet> m_mesh;
    Cutter m_cutter;
    OracleCutter m_exact;
    std::unique_ptr<FacetIndex> m_index;
    DoubleArray2D m_tips;
    double m_gridMaxZ = 0.0;
    Twister m_twister;
    DoubleArray2D m_roundTips;
    BitBooleanArray2D m_roundSkip;
};

} // namespace kelvora::test
