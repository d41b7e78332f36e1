#pragma once
// The batch output's main job on a fresh configuration, without a window: the drivers the
// first start generates, a new project made from the default project, a mesh as its geometry,
// every operation calculated and the part's program written. LinuxCNC's rs274 reads the program
// back, and its cutting moves, taken back into the mesh's frame by the zero point (the block's
// minimum corner at its top), are sampled every 0.1 mm against the exact drop-cutter over the
// mesh and the block. Skips without rs274.

#include "geometry/facet.h"
#include "model/settings/application_context.h"
#include "support/drop_cutter_oracle.h"
#include "support/machine_moves_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
class Part;
} // namespace kelvora

namespace kelvora::test {

// The exact drop-cutter over the facets whose box the cutter's disc can reach (1 mm buckets,
// highest first, each drop asks one bucket).
using BucketedFacets = OracleIndex;

// A mesh of the tests' data.
struct DataMesh {
    const char* name;
    const char* path; // below the tests' data folder
};

// What one program did against the exact drop-cutter and the block.
struct DefaultJobCheck {
    bool ran = false;     // the program was calculated, written and read back
    int points = 0;       // sampled points of cutting moves
    int low = 0;          // of them more than the tolerance below the exact drop-cutter
    int outside = 0;      // cutting moves ending outside the area the default borders allow, or
                          // deeper than the block's bottom less the cutter's rounded rim
    int aboveTop = 0;     // feed moves ending above the block's top
    double deepest = 0.0; // mm the deepest point lies below the exact drop-cutter (0: none),
                          // at deepestAt (mesh frame)
    Point3D deepestAt;
    std::string firstLow;      // the first few of them, a line each
    MachineMoveReport machine; // the program's moves as a machine makes them
    // with JobChecks::keepMoves, every move's end (mesh frame) and whether it is a feed move
    std::vector<Point3D> moves;
    std::vector<bool> feed;
};

// What NcDefaultProject::machineAndCheck looks at besides the heights.
struct JobChecks {
    bool machineMoves = true; // the moves as a machine makes them (a second rs274 run)
    bool block = true;        // cutting moves beside the block fail (its first few); none may go
                              // deeper than its bottom allows either way
    bool belowDrop = true;    // cutting moves below the exact drop-cutter fail (their first few)
    bool keepMoves = false;   // the result keeps the moves rs274 read
};

class NcDefaultProject : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void clearUserStore();

    // Machines the mesh with the default project, after prepare (when given) has set up the
    // part (its operations' cutters, their grids), writes the program to path, reads it back
    // and checks it; what checks leaves out stays empty in the result.
    DefaultJobCheck machineAndCheck(const std::vector<Facet>& facets, const std::string& path,
                                    const std::function<void(Part&)>& prepare = {}, JobChecks checks = {});

    // What the part's design and machine allow its program (its rim: the height of the cutter's
    // rounded end at its radius, the depth its tip may reach below the block's bottom).
    static MachineMoveRules machineRules(const Part& part, const Box3D& block, double rim);

    std::unique_ptr<ApplicationContext> context;
};

} // namespace kelvora::test
