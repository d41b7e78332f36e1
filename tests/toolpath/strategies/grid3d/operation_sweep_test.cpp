// Every 3D strategy through an operation's calculation, over a seeded sample of the settings
// that combine: roughing layers, the parallel angle, the cutting direction, staying low, the
// area's top below, at or above the model, a freeform area, the skipping of ambient cells and a
// full turn on a rotary part and a tilted tool; on meshes openscad made (data/sweep/make-fixtures.sh),
// with ball, flat and bull-nose cutters. Every result exists, stays above the exact drop-cutter along every
// cut and link, keeps its cuts inside the area and below its top, and each roughing layer
// reaches down to its level, worked out here from the block, the area and the layer height.
//
// KELVORA_SWEEP_CASES sets the number of sampled cases (the seed stays the same, so a larger
// run repeats the smaller one first), and the cases larger samples found faults in follow;
// KELVORA_SWEEP_ONLY (case numbers, comma-separated) runs only those, as a failure names them.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "geometry/io/cad_load_result.h"
#include "geometry/io/geometry_load.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "vector/polyline.h"
#include "grid/tilt_transform.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"
#include "support/machine_moves_check.h"
#include "support/part_machine_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kSampleStep = 0.1;    // mm between the points checked along a move
constexpr double kLayerHeight = 2.5;   // mm; divides none of the meshes' depths evenly
constexpr double kStockAbove = 4.0;    // mm of stock above the model when the area's top is above
constexpr double kTopBelow = 3.0;      // mm the area's top lies below the model's when below
constexpr double kLevelTol = 1e-3;     // mm; a layer's lowest cut against its level
constexpr double kOutlineTol = 0.005;  // mm a cut's tool centre may stand outside a freeform outline
constexpr double kContourMargin = 5.0; // mm of floor round the model for the contour, which runs there
constexpr double kTiltAngle = 30.0;    // degrees the tool leans in XZ in the tilted cases
constexpr std::uint32_t kSeed = 39;
constexpr int kDefaultCases = 64;

struct MeshFile {
    const char* name;
    const char* path; // below the tests' data folder
};

const MeshFile kMeshes[] = {
    {"walled pocket with posts", "toolpath/strategies/data/sweep/pocket.stl"},
    {"relief", "toolpath/strategies/data/relief.stl"},
    {"dome on a plinth", "app/gl/batch_data/dome.stl"},
    {"stepped block", "toolpath/strategies/data/sweep/stepped.stl"},
    {"bracket", "toolpath/strategies/data/sweep/bracket.stl"},
};
constexpr int kMeshCount = int(std::size(kMeshes));

// Meshes of vertical walls that only the wall cases below use (the sample draws from those
// above): thin walls whose sloped top edges line up with no grid, and a stepped block with
// square holes through it. Case meshes number on from kMeshCount.
const MeshFile kWallMeshes[] = {
    {"thin sloped walls", "toolpath/strategies/data/sweep/walls.stl"},
    {"holed stepped block", "toolpath/strategies/data/sweep/menger.stl"},
};
constexpr int kWallMeshCount = int(std::size(kWallMeshes));

// One solid (data/inward/make-fixtures.sh) whose facets face inward, read through the
// program's own STL reader, which turns them outward; numbered after kMeshes and kWallMeshes.
const MeshFile kInwardMeshes[] = {
    {"roof with normals inward (ASCII)", "toolpath/strategies/data/inward/normals-in-ascii.stl"},
    {"roof with normals inward (binary)", "toolpath/strategies/data/inward/normals-in.stl"},
    {"roof inside out", "toolpath/strategies/data/inward/inside-out.stl"},
};

const MeshFile& meshFile(int k)
{
    if (k < kMeshCount)
        return kMeshes[k];
    if (k < kMeshCount + kWallMeshCount)
        return kWallMeshes[k - kMeshCount];
    return kInwardMeshes[k - kMeshCount - kWallMeshCount];
}

// The facets as the program's load leaves them, with their stored normals.
std::vector<Facet> loadedFacets(const std::string& path)
{
    GeometryLoad load(test::dataPath(path));
    test::FakeProgress progress;
    std::unique_ptr<Geometry> geometry;
    EXPECT_EQ(load.load(progress, &geometry, nullptr), LoadResult::Loaded) << path;
    std::vector<Facet> facets;
    for (std::uint64_t f = 0; geometry && f < geometry->getFacetCount(); ++f)
        facets.push_back(geometry->getFacet(f));
    return facets;
}

struct SweepStrategyCase {
    const char* name;
    StrategyType type;
    bool angled; // the parallel angle turns its grid
    bool rotary; // also machined round a rotary part
    bool polar;  // circular and radial
};

const SweepStrategyCase kSweepStrategies[] = {
    {"parallel X", ParallelX, true, true, false},
    {"parallel Y", ParallelY, true, true, false},
    {"parallel X reversed", ParallelXReversed, true, true, false},
    {"parallel Y reversed", ParallelYReversed, true, true, false},
    {"block outside in", BlockOutsideIn, true, false, false},
    {"block inside out", BlockInsideOut, true, false, false},
    {"crosswise", CrosswiseXY, true, false, false},
    {"waterline top down", WaterlineTopDown, false, false, false},
    {"waterline bottom up", WaterlineBottomUp, false, false, false},
    {"contour", ContourOnly, false, false, false},
    {"radial clockwise", RadialClockwise, false, false, true},
    {"radial counter-clockwise", RadialCounterClockwise, false, false, true},
    {"circular outside in", CircularOutsideIn, false, false, true},
    {"circular inside out", CircularInsideOut, false, false, true},
    {"offset outside in", OffsetOutsideIn, false, false, false},
    {"offset inside out", OffsetInsideOut, false, false, false},
};
constexpr int kStrategyCount = int(std::size(kSweepStrategies));

enum class Tool { Ball, Flat, BullNose };
constexpr double kToolDiameter = 6.0; // every tool's
const char* const kToolNames[] = {"ball 6", "flat 6", "bull-nose 6 r2"};

Cutter makeCutter(Tool tool)
{
    switch (tool) {
    case Tool::Ball: return Cutter(CutterType::BallNose, kToolDiameter);
    case Tool::Flat: return Cutter(CutterType::Flat, kToolDiameter);
    case Tool::BullNose: break;
    }
    Cutter c(CutterType::BallNoseFlatTip, kToolDiameter);
    c.setTypeAndDimensions(CutterType::BallNoseFlatTip, kToolDiameter, 2.0, 0.0);
    return c;
}

enum class Top { Below, At, Above };
enum class Outline { Pentagon, Star, L, Holed, Rectangle };
const char* const kOutlineNames[] = {"pentagon", "star", "L", "square with a hole", "rectangle"};
const char* const kTopNames[] = {"area top below the model", "area top at the model", "stock above the model"};

struct SweepCase {
    int strategy = 0;
    int mesh = 0;
    Tool tool = Tool::Ball;
    bool layers = false;
    double angle = 0.0;
    int direction = 0;
    bool alwaysStayLow = false;
    Top top = Top::At;
    bool freeform = false;
    int skipMethod = 0;
    bool rotary = false;
    bool tilted = false;                 // the tool tilted by kTiltAngle in XZ
    Outline outline = Outline::Pentagon; // a freeform area's
    int plungeRate = 100;                // percent of the feed for descents into the stock
    bool extraForCutter = false;         // a freeform area grown by the border "Extra for cutter"
};

std::string describe(const SweepCase& c)
{
    const SweepStrategyCase& s = kSweepStrategies[c.strategy];
    std::string text = std::string(s.name) + " on " + (c.rotary ? "the shaft, full turn" : meshFile(c.mesh).name) + ", "
                       + kToolNames[int(c.tool)] + ", direction " + std::to_string(c.direction);
    if (c.layers)
        text += ", roughing layers";
    if (c.plungeRate != 100)
        text += ", plunge rate " + std::to_string(c.plungeRate) + " %";
    if (c.angle != 0.0)
        text += ", angle 30";
    if (c.alwaysStayLow)
        text += ", always stay low";
    if (c.tilted)
        text += ", tool tilted 30";
    if (!c.rotary) {
        text += std::string(", ") + kTopNames[int(c.top)];
        if (c.freeform)
            text += std::string(", freeform area (") + kOutlineNames[int(c.outline)] + ")";
        if (c.freeform && c.extraForCutter)
            text += " with extra for the cutter";
        text += ", skip ambient " + std::to_string(c.skipMethod);
    }
    return text;
}

// The sample: the strategies in turn, every other setting drawn from the seeded generator. A
// generator's raw output is portable; its distributions are not, so the draws take remainders.
std::vector<SweepCase> sampleCases(int count)
{
    std::mt19937 draw(kSeed);
    auto pick = [&](int n) { return int(draw() % std::uint32_t(n)); };
    std::vector<SweepCase> cases;
    for (int k = 0; k < count; ++k) {
        SweepCase c;
        c.strategy = k % kStrategyCount;
        const SweepStrategyCase& s = kSweepStrategies[c.strategy];
        c.mesh = pick(kMeshCount);
        c.tool = Tool(pick(3));
        c.layers = pick(2) == 1;
        c.angle = s.angled && pick(2) == 1 ? 30.0 : 0.0;
        c.direction = pick(3);
        c.alwaysStayLow = pick(2) == 1;
        c.top = Top(pick(3));
        c.freeform = pick(2) == 1;
        c.skipMethod = pick(4);
        // one case in four of a strategy that machines round the axis does so
        c.rotary = s.rotary && pick(4) == 0;
        if (c.rotary)
            c.angle = 0.0;
        cases.push_back(c);
    }
    return cases;
}

// in kSweepStrategies
constexpr int kBlockOutsideIn = 4, kBlockInsideOut = 5, kCrosswise = 6, kWaterlineBottomUp = 8, kOffsetInsideOut = 15;
constexpr int kWaterlineTopDown = 7;                                                         // in kSweepStrategies
constexpr int kParallelXReversed = 2, kRadialCounterClockwise = 11, kCircularOutsideIn = 12; // in kSweepStrategies
constexpr int kPocket = 0, kRelief = 1, kDome = 2, kStepped = 3, kBracket = 4;               // in kMeshes

// Cases larger samples failed on, run after every sample: the offset inside out under a lowered
// top, whose chains were joined across a rise above the top; radial and circular layers on the
// dome's plinth, whose last layer went down to where the outer rings' tool falls off the
// plinth's edge, beyond the area; a freeform area's first line on the dome's flank, half a cell
// inside the grid's first nodes, whose height was interpolated under the flank's bulge; radial
// layers on the bracket, whose polar nodes miss the low spots of its holes' centres; radial
// lines on the stepped block under a lowered top, whose link between two rays' ends passed within
// the flat end's reach of the upper step's corner, which neither ray's nodes came near.
const SweepCase kFoundCases[] = {
    {.strategy = kOffsetInsideOut,
     .mesh = kPocket,
     .direction = 2,
     .top = Top::Below,
     .freeform = true,
     .skipMethod = 1},
    {.strategy = kOffsetInsideOut,
     .mesh = kRelief,
     .tool = Tool::Flat,
     .layers = true,
     .direction = 2,
     .top = Top::Below},
    {.strategy = kRadialCounterClockwise,
     .mesh = kDome,
     .layers = true,
     .direction = 2,
     .alwaysStayLow = true,
     .top = Top::Above},
    {.strategy = kCircularOutsideIn, .mesh = kDome, .layers = true},
    {.strategy = kParallelXReversed,
     .mesh = kDome,
     .tool = Tool::Flat,
     .layers = true,
     .direction = 2,
     .freeform = true,
     .skipMethod = 3},
    {.strategy = kRadialCounterClockwise,
     .mesh = kBracket,
     .tool = Tool::BullNose,
     .layers = true,
     .alwaysStayLow = true},
    {.strategy = kRadialCounterClockwise,
     .mesh = kStepped,
     .tool = Tool::Flat,
     .alwaysStayLow = true,
     .top = Top::Below,
     .skipMethod = 2},
};

// The sample turns only the parallel strategies round the axis; the others that machine a full
// turn (the contour needs a floor, the polar ones a flat part) once each, the tools in turn, and
// the block inside out again with the flat end, whose links once passed between the grid's nodes
// over the collar's edge. Two of them rough in layers at half the plunge rate, so that each
// layer's entries round the axis are held to what the layer above cut away.
const SweepCase kRotaryCases[] = {
    {.strategy = kBlockOutsideIn, .layers = true, .direction = 1, .rotary = true, .plungeRate = 50},
    {.strategy = kCrosswise, .tool = Tool::BullNose, .alwaysStayLow = true, .rotary = true},
    {.strategy = kWaterlineBottomUp,
     .tool = Tool::Flat,
     .layers = true,
     .direction = 2,
     .rotary = true,
     .plungeRate = 50},
    {.strategy = kOffsetInsideOut, .tool = Tool::Flat, .direction = 2, .rotary = true},
    {.strategy = kBlockInsideOut, .tool = Tool::Flat, .rotary = true},
};

// Block and crosswise on a turned grid, whose nodes along every edge move onto it: over the
// curved and stepped meshes, the tools in turn.
const SweepCase kTurnedCases[] = {
    {.strategy = kBlockOutsideIn, .mesh = kDome, .angle = 30.0},
    {.strategy = kBlockInsideOut, .mesh = kRelief, .tool = Tool::Flat, .angle = 30.0, .direction = 2},
    {.strategy = kCrosswise, .mesh = kDome, .tool = Tool::BullNose, .angle = 30.0},
    {.strategy = kCrosswise, .mesh = kStepped, .tool = Tool::Flat, .layers = true, .angle = 30.0},
    {.strategy = kBlockOutsideIn,
     .mesh = kStepped,
     .tool = Tool::BullNose,
     .layers = true,
     .angle = 30.0,
     .alwaysStayLow = true},
    {.strategy = kBlockInsideOut, .mesh = kPocket, .angle = 30.0, .alwaysStayLow = true, .top = Top::Above},
    {.strategy = kCrosswise, .mesh = kRelief, .angle = 30.0, .direction = 1, .top = Top::Below},
};

// The strategies that tilt the tool (parallel, block and offset), the tools in turn, with and
// without roughing layers and staying low; and those whose tools once cut into the part where
// its top is the block's (stepped block, relief, pocket): under a tilted tool the block's top
// slants across each grid cell.
constexpr int kParallelX = 0, kParallelYReversed = 3, kOffsetOutsideIn = 14; // in kSweepStrategies
const SweepCase kTiltedCases[] = {
    {.strategy = kParallelX, .mesh = kDome, .tilted = true},
    {.strategy = kParallelX, .mesh = kDome, .tool = Tool::Flat, .tilted = true},
    {.strategy = kBlockInsideOut, .mesh = kBracket, .direction = 2, .tilted = true},
    {.strategy = kOffsetOutsideIn, .mesh = kStepped, .direction = 2, .tilted = true},
    {.strategy = kOffsetInsideOut,
     .mesh = kDome,
     .tool = Tool::BullNose,
     .layers = true,
     .alwaysStayLow = true,
     .tilted = true},
    {.strategy = kParallelX, .mesh = kStepped, .tool = Tool::Flat, .tilted = true},
    {.strategy = kOffsetOutsideIn, .mesh = kStepped, .tool = Tool::Flat, .direction = 2, .tilted = true},
    {.strategy = kParallelYReversed,
     .mesh = kRelief,
     .tool = Tool::Flat,
     .layers = true,
     .direction = 1,
     .tilted = true},
    {.strategy = kBlockOutsideIn, .mesh = kPocket, .tool = Tool::BullNose, .alwaysStayLow = true, .tilted = true},
    {.strategy = kBlockOutsideIn, .mesh = kPocket, .alwaysStayLow = true, .tilted = true},
    {.strategy = kParallelYReversed, .mesh = kRelief, .layers = true, .direction = 1, .tilted = true},
};

// The strategies over the wall meshes, the tools in turn, and the relief under a ball nose:
// steep edges and wall tops between the nodes, where the cuts of a ball once dipped under the
// drop height's bend and a flat end's rim meets the walls' sloped edges.
constexpr int kWalls = kMeshCount, kHoled = kMeshCount + 1;        // in meshFile
constexpr int kParallelY = 1, kContour = 9, kRadialClockwise = 10; // in kSweepStrategies
const SweepCase kWallCases[] = {
    {.strategy = kParallelX, .mesh = kWalls, .tool = Tool::Flat},
    {.strategy = kParallelY, .mesh = kWalls, .angle = 30.0},
    {.strategy = kParallelYReversed, .mesh = kWalls, .tool = Tool::BullNose, .layers = true, .direction = 2},
    {.strategy = kBlockOutsideIn, .mesh = kWalls, .angle = 30.0, .alwaysStayLow = true},
    {.strategy = kWaterlineTopDown, .mesh = kWalls, .tool = Tool::Flat, .layers = true},
    {.strategy = kOffsetInsideOut, .mesh = kWalls, .tool = Tool::BullNose, .freeform = true},
    {.strategy = kRadialClockwise, .mesh = kWalls, .direction = 1},
    {.strategy = kParallelX, .mesh = kHoled, .tool = Tool::Flat, .angle = 30.0},
    {.strategy = kParallelY, .mesh = kHoled},
    {.strategy = kCrosswise, .mesh = kHoled, .tool = Tool::BullNose, .alwaysStayLow = true},
    {.strategy = kCircularOutsideIn, .mesh = kHoled, .tool = Tool::Flat, .layers = true},
    {.strategy = kContour, .mesh = kHoled, .top = Top::Below},
    {.strategy = kParallelX, .mesh = kRelief, .direction = 2},
    {.strategy = kOffsetOutsideIn, .mesh = kRelief, .alwaysStayLow = true},
};

// Concave freeform outlines (a star, an L, a square with a hole) for every strategy, one each
// by default and all three in larger samples, on the pocket, the dome and the stepped block in
// turn; and the waterlines a star once sent across its notches, staying low and not, the
// block whose rings it once joined or linked across a notch and the offset whose smoothed ring
// cut a notch's corner; the line, block and offset strategies again while ambient cells are
// skipped. Then the meshes that face inward, read through the program's own reader, under
// every tool.
std::vector<SweepCase> concaveAndInwardCases(bool all)
{
    const Outline outlines[] = {Outline::Star, Outline::L, Outline::Holed};
    const int meshes[] = {kPocket, kDome, kStepped};
    std::vector<SweepCase> cases;
    for (int s = 0; s < kStrategyCount; ++s)
        for (int k = 0; k < 3; ++k) {
            if (!all && k != s % 3)
                continue;
            SweepCase c;
            c.strategy = s;
            c.mesh = meshes[(s + k) % 3];
            c.tool = Tool((s / 3 + k) % 3);
            c.layers = s % 2 == 1;
            c.direction = s % 3;
            c.alwaysStayLow = (s / 2) % 2 == 1;
            c.freeform = true;
            c.outline = outlines[k];
            c.plungeRate = 50;
            cases.push_back(c);
        }
    for (const bool low : {false, true})
        cases.push_back({.strategy = kWaterlineTopDown,
                         .mesh = kPocket,
                         .alwaysStayLow = low,
                         .freeform = true,
                         .outline = Outline::Star});
    cases.push_back({.strategy = kBlockInsideOut,
                     .mesh = kStepped,
                     .tool = Tool::Flat,
                     .layers = true,
                     .direction = 2,
                     .freeform = true,
                     .outline = Outline::Star});
    cases.push_back({.strategy = kOffsetOutsideIn,
                     .mesh = kStepped,
                     .tool = Tool::Flat,
                     .direction = 2,
                     .alwaysStayLow = true,
                     .freeform = true,
                     .outline = Outline::Star});
    // the skip mask then holds the ambient cells too: the outline alone keeps the links inside
    const int skipping[] = {kParallelX,      kParallelY,       kBlockOutsideIn,
                            kBlockInsideOut, kOffsetOutsideIn, kOffsetInsideOut};
    for (int k = 0; k < int(std::size(skipping)); ++k)
        cases.push_back({.strategy = skipping[k],
                         .mesh = meshes[k % 3],
                         .tool = Tool(k % 3),
                         .direction = k % 3,
                         .alwaysStayLow = true,
                         .freeform = true,
                         .skipMethod = 1 + k % 3,
                         .outline = outlines[k % 3]});
    const int inward = int(std::size(kInwardMeshes));
    for (int k = 0; k < (all ? 3 * inward : inward); ++k)
        cases.push_back({.strategy = (3 * k) % kStrategyCount,
                         .mesh = kMeshCount + kWallMeshCount + k % inward,
                         .tool = Tool((k + k / inward) % 3),
                         .direction = k % 3});
    return cases;
}

// Every strategy over a freeform area that the border "Extra for cutter" grows, the outlines,
// meshes and tools in turn (the parallel, crosswise, block, waterline, radial, circular and offset
// cuts once ran up to 0.7 mm beyond the grown outline, as far as the grown grid's cells reach);
// and the strategies that tilt the tool, over the grown rectangle.
std::vector<SweepCase> grownOutlineCases()
{
    const Outline outlines[] = {Outline::Rectangle, Outline::Pentagon, Outline::Star, Outline::L, Outline::Holed};
    const int meshes[] = {kPocket, kDome, kStepped};
    std::vector<SweepCase> cases;
    for (int s = 0; s < kStrategyCount; ++s)
        cases.push_back({.strategy = s,
                         .mesh = meshes[s % 3],
                         .tool = Tool(s / 3 % 3),
                         .layers = s % 2 == 0,
                         .direction = s % 3,
                         .alwaysStayLow = s / 2 % 2 == 1,
                         .freeform = true,
                         .outline = outlines[s % 5],
                         .extraForCutter = true});
    for (const int s : {kParallelX, kBlockInsideOut, kOffsetOutsideIn})
        cases.push_back({.strategy = s,
                         .mesh = kDome,
                         .tool = Tool(s % 3),
                         .freeform = true,
                         .tilted = true,
                         .outline = Outline::Rectangle,
                         .extraForCutter = true});
    return cases;
}

int caseCount()
{
    const char* text = std::getenv("KELVORA_SWEEP_CASES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultCases;
}

// The strategies that tilt the tool, in kSweepStrategies.
const int kTiltingStrategies[] = {0, 1, 2, 3, kBlockOutsideIn, kBlockInsideOut, kOffsetOutsideIn, kOffsetInsideOut};
constexpr int kTiltedShare = 8; // one tilted case per this many sampled cases

// The tilted sample: the strategies that tilt the tool in turn, the meshes, tools, layers,
// staying low, direction and a freeform area drawn from a generator of its own, so that the
// flat sample stays the same.
std::vector<SweepCase> sampleTiltedCases(int count)
{
    std::mt19937 draw(kSeed + 1);
    auto pick = [&](int n) { return int(draw() % std::uint32_t(n)); };
    std::vector<SweepCase> cases;
    for (int k = 0; k < count; ++k) {
        SweepCase c;
        c.strategy = kTiltingStrategies[k % int(std::size(kTiltingStrategies))];
        c.mesh = pick(kMeshCount);
        c.tool = Tool(pick(3));
        c.layers = pick(2) == 1;
        c.direction = pick(3);
        c.alwaysStayLow = pick(2) == 1;
        c.freeform = pick(2) == 1;
        c.tilted = true;
        cases.push_back(c);
    }
    return cases;
}

Box3D meshBounds(const std::vector<Facet>& mesh)
{
    Box3D b = Box3D::emptyBox();
    for (const Facet& f : mesh)
        for (const Point3D& v : {f.vertex0, f.vertex1, f.vertex2})
            b.extend(v);
    return b;
}

// A freeform area's outline: closed rings, the first the outside, any further one a hole.
using Rings = std::vector<std::vector<Point2D>>;

// The outline round the middle of the box, reaching the given part of its smaller side from the
// middle: a convex pentagon, a five-pointed star (its notches reach in to 0.4 of its points),
// an L (a square with its upper right quarter cut out) or a square with a square hole.
Rings freeformOutline(const Box3D& box, double reach, Outline shape)
{
    const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
    const double r = reach * std::min(box.maxX - box.minX, box.maxY - box.minY);
    auto square = [&](double x0, double y0, double x1, double y1) {
        return std::vector<Point2D>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    switch (shape) {
    case Outline::Pentagon:
    case Outline::Star: {
        const bool star = shape == Outline::Star;
        std::vector<Point2D> ring;
        for (int k = 0; k < (star ? 10 : 5); ++k) {
            const double a = (90.0 + (star ? 36.0 : 72.0) * k) * std::numbers::pi / 180.0;
            const double rk = star && k % 2 == 1 ? 0.4 * r : r;
            ring.emplace_back(cx + rk * std::cos(a), cy + rk * std::sin(a));
        }
        return {ring};
    }
    case Outline::L:
        return {{{cx - r, cy - r}, {cx + r, cy - r}, {cx + r, cy}, {cx, cy}, {cx, cy + r}, {cx - r, cy + r}}};
    case Outline::Holed:
        return {square(cx - r, cy - r, cx + r, cy + r),
                square(cx - 0.45 * r, cy - 0.45 * r, cx + 0.45 * r, cy + 0.45 * r)};
    case Outline::Rectangle: return {square(cx - 1.2 * r, cy - 0.7 * r, cx + 1.2 * r, cy + 0.7 * r)};
    }
    return {};
}

// The outline's rings as the area's polygons.
bool addOutline(OperationArea& area, const Rings& rings)
{
    for (const std::vector<Point2D>& ring : rings) {
        Polyline outline;
        for (const Point2D& p : ring)
            outline.addPoint(p.x, p.y, 0.0);
        outline.setClosed(true);
        if (!area.addPolygon(outline, true))
            return false;
    }
    return true;
}

// Signed distance from the outline, positive outside (inside by even-odd crossings over all
// rings, as a hole lies inside the outside ring).
double outsidePolygon(const Rings& rings, double x, double y)
{
    double nearest = DBL_MAX;
    bool inside = false;
    for (const std::vector<Point2D>& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Point2D& a = ring[i];
            const Point2D& b = ring[(i + 1) % ring.size()];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
        }
    return inside ? -nearest : nearest;
}

// A freeform area as drawn (no border round it), or grown by the border "Extra for cutter":
// half the cutter's width on every side, the same both ways for the round tools here. Answers
// how far beyond the drawn outline the cuts may go.
double setFreeformBorders(Operation& op, bool extraForCutter)
{
    if (!extraForCutter) {
        op.setBorders(3, 0.0, 0.0, 0.0, 0.0);
        return 0.0;
    }
    op.setBorderMethod(1);
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    op.getBorders(startX, startY, endX, endY);
    const double half = kToolDiameter / 2.0; // no skin
    EXPECT_NEAR(startX, half, 1e-9);
    EXPECT_NEAR(startY, half, 1e-9);
    EXPECT_NEAR(endX, half, 1e-9);
    EXPECT_NEAR(endY, half, 1e-9);
    return half;
}

// The levels roughing layers reach: a layer height apart from the area's top down, the last
// one raised to the lowest tool height.
std::vector<double> plannedSweepLevels(double top, double bottom, double height)
{
    const double depth = std::max(0.0, top - bottom);
    const double step = std::min(depth, height);
    const int count = step > 0.0 ? int(std::ceil(depth / step - 1e-6)) : 1;
    std::vector<double> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(std::max(top - (i + 1) * step, bottom));
    return levels;
}

// A waterline's levels: in each layer (the roughing levels' bands, or one from the area's top
// down to the bottom) a level step apart from the layer's top down to its bottom, where the
// last lies. Only the first of several layers has a level at its top as well.
std::vector<double> sweepWaterlineLevels(double top, double bottom, bool layers, double step)
{
    const std::vector<double> bottoms =
        layers ? plannedSweepLevels(top, bottom, kLayerHeight) : std::vector<double>{bottom};
    std::vector<double> levels;
    double upper = top;
    for (std::size_t j = 0; j < bottoms.size(); ++j) {
        const double lower = bottoms[j];
        for (int k = j == 0 && bottoms.size() > 1 ? 0 : 1; upper - k * step > lower + 1e-9; ++k)
            levels.push_back(upper - k * step);
        levels.push_back(lower);
        upper = lower;
    }
    return levels;
}

// A mesh, its exact drop-cutter for one tool, and the lowest tip height over the area's nodes.
struct Oracle {
    std::unique_ptr<test::FacetIndex> index;
    test::OracleCutter cutter;
    double lowestTip = 0.0;
};

class OperationSweep : public ::testing::Test {
protected:
    OperationSweep() { test::installStrategies(); }
    ~OperationSweep() override { test::removeStrategies(); }

    const std::vector<Facet>& mesh(int k)
    {
        auto& m = m_meshes[k];
        if (m.empty())
            m = k < kMeshCount + kWallMeshCount ? test::MeshFixture::dataFacets(meshFile(k).path)
                                                : loadedFacets(meshFile(k).path);
        return m;
    }

    // The exact heights of mesh k under a tool; the lowest tip over the 0.25 mm nodes of the
    // box, the operation grid's spacing (the meshes' floors are flat, so nodes find them).
    const Oracle& oracle(int k, Tool tool, const std::vector<Facet>& placed, const Box3D& area)
    {
        auto& o = m_oracles[{k, int(tool)}];
        if (!o.index) {
            o.cutter = test::OracleCutter::fromCutter(makeCutter(tool));
            // a side that only touches a vertical wall does not cut it
            o.cutter.radius -= 1e-6;
            o.index = std::make_unique<test::FacetIndex>(placed, o.cutter.radius);
            o.lowestTip = DBL_MAX;
            for (double x = area.minX; x <= area.maxX + 1e-9; x += 0.25)
                for (double y = area.minY; y <= area.maxY + 1e-9; y += 0.25)
                    o.lowestTip = std::min(o.lowestTip, o.index->drop(o.cutter, x, y));
        }
        return o;
    }

    // The mesh's own height (a point's drop) over the placed mesh k.
    const test::FacetIndex& surface(int k, const std::vector<Facet>& placed)
    {
        auto& index = m_surfaces[k];
        if (!index)
            index = std::make_unique<test::FacetIndex>(placed, kPoint.radius);
        return *index;
    }

    void runFlat(const SweepCase& c);
    void runRotary(const SweepCase& c);
    void runTilted(const SweepCase& c);
    double lowestOfPatchHighs(const Oracle& exact, const Box3D& box, double reach);
    void checkLevelsOverModel(const SweepCase& c, const Oracle& exact, const std::vector<Facet>& placed,
                              const std::vector<double>& levels, const std::map<int, double>& lowest,
                              const Rings& polygon, const Box3D& box, const Box3D& model);

    static constexpr test::OracleCutter kPoint{test::OracleShape::Flat, 1e-4, 0.0, 0.0};

private:
    std::map<int, std::vector<Facet>> m_meshes;
    std::map<std::pair<int, int>, Oracle> m_oracles;
    std::map<int, std::unique_ptr<test::FacetIndex>> m_surfaces;
};

using Moves = std::vector<TCMovementBaseData>;

// Every end point of the moves and points every kSampleStep along them, with whether the tool
// cuts there: between two cut points it cuts; a move from a link's end comes down into the stock
// (from above the top, or from beside the area) to the cut at its end.
template <class Visit>
void sampleMoves(const Moves& moves, Visit visit)
{
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TCMovementBaseData& b = moves[i];
        visit(b.x(), b.y(), b.z(), isCut(b));
        if (i == 0)
            continue;
        const TCMovementBaseData& a = moves[i - 1];
        const bool cut = isCut(a) && isCut(b);
        const int n = int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / kSampleStep));
        for (int k = 1; k < n; ++k) {
            const double f = double(k) / n;
            visit(a.x() + f * (b.x() - a.x()), a.y() + f * (b.y() - a.y()), a.z() + f * (b.z() - a.z()), cut);
        }
    }
}

// The moves as a machine makes them: every descent into the block at the feed its rule gives
// (a chain's entry comes down onto its layer's top at the full feed only through what the
// moves before it really cut away), no traverse through the stock, no cut below the block's
// bottom less the cutter's rim, and some cut below the block's top. On a rotary part a move's Y
// is its angle and its Z its radius.
// turned: a rotary part's block, its cross-section a turned box; null with rotary: a cylinder.
void expectMachineMoves(const Moves& moves, const Operation& op, const Box3D& block, double lowest, bool rotary = false,
                        const Box3D* turned = nullptr)
{
    test::MachineMoveRules rules;
    rules.blockTopZ = block.maxZ;
    if (turned)
        rules.rotarySection = test::MachineMoveRules::Section{turned->minY, turned->maxY, turned->minZ, turned->maxZ};
    rules.stockExtent = test::MachineMoveRules::Extent{block.minX, block.minY, block.maxX, block.maxY};
    rules.rotary = rotary;
    rules.feedMmPerMin = 60.0 * op.feedrate();
    rules.plungeRatePercent = op.plungeRate();
    rules.lowestZ = lowest;
    if (const Cutter* cutter = op.cutter()) {
        rules.cutterRadius = cutter->getFluteRadius();
        rules.cornerRadius = test::cutterCornerRadius(*cutter);
    }
    std::vector<test::MachineMove> machine;
    machine.reserve(moves.size() + 1);
    auto at = [rotary](const TCMovementBaseData& m) { return rotary ? std::pair{0.0, m.y()} : std::pair{m.y(), 0.0}; };
    // the program lifts the tool over its first position before it starts
    if (!moves.empty()) {
        const auto [y, a] = at(moves.front());
        machine.push_back({"the lift", false, moves.front().x(), y, std::max(block.maxZ, moves.front().z()) + 1.0, a});
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TCMovementBaseData& m = moves[i];
        const auto [y, a] = at(m);
        machine.push_back({"movement " + std::to_string(i), !m.isRapid(), m.x(), y, m.z(), a,
                           m.feedFactor() * rules.feedMmPerMin, false});
    }
    EXPECT_EQ(test::checkMachineMoves(machine, rules).text(), "");
}

void OperationSweep::runFlat(const SweepCase& c)
{
    const SweepStrategyCase& s = kSweepStrategies[c.strategy];
    test::MeshOperation run(mesh(c.mesh), s.type, c.direction, c.angle, makeCutter(c.tool));
    ASSERT_NE(run.op, nullptr);
    const std::vector<Facet> placed = run.placedMesh();
    const Box3D model = meshBounds(placed);

    // The block round the model, with stock above it in one case in three; the area the block,
    // its top lowered below the model's in another. The contour gets floor round the model, and
    // an outline that crosses its path there.
    const bool contour = s.type == ContourOnly;
    const bool waterline = s.type == WaterlineTopDown || s.type == WaterlineBottomUp;
    const double m = contour ? kContourMargin : 0.0;
    const double blockTop = model.maxZ + (c.top == Top::Above ? kStockAbove : 0.0);
    MaterialBlock block = run.part->materialBlock();
    block.setCustom(
        true, Box3D::fromValues(model.minX - m, model.minY - m, model.minZ, model.maxX + m, model.maxY + m, blockTop),
        0.0, 0.0);
    run.part->setMaterialBlock(block, false);
    run.part->updateBoundings(false);
    run.op->resetAreaToBlock();
    const double areaTop = c.top == Top::Below ? model.maxZ - kTopBelow : blockTop;
    Rings polygon;
    {
        OperationArea area = run.op->area();
        area.setMaxZ(areaTop);
        if (c.freeform) {
            polygon = freeformOutline(model, contour ? 0.8 : 0.4, c.outline);
            ASSERT_TRUE(addOutline(area, polygon));
            area.setMethod(OperationArea::Freeform, nullptr);
        }
        run.op->setArea(area);
    }
    const double grow = setFreeformBorders(*run.op, c.extraForCutter);
    ASSERT_NEAR(run.op->area().topZ(), areaTop, 1e-9);
    if (c.layers) {
        run.op->setUseRoughingLayers(true);
        run.op->setRoughingLayerMethod(1, kLayerHeight);
    }
    run.op->setAlwaysStayLow(c.alwaysStayLow);
    run.op->setSkipAmbientMethod(c.skipMethod);
    run.op->setPlungeRate(c.plungeRate);

    test::FakeProgress progress;
    // Every area holds part of the model under its top: each calculation gives a toolpath; the
    // contour's, where the tool reaches the floor inside the area.
    const int result = run.op->calculate(&progress, false);
    Box3D box;
    run.op->getAreaBox(box);
    const Oracle& exact =
        oracle(c.mesh, c.tool, placed, Box3D::fromValues(model.minX, model.minY, 0, model.maxX, model.maxY, 0));
    if (contour) {
        bool floorReached = false;
        for (double x = box.minX; x <= box.maxX + 1e-9 && !floorReached; x += 0.25)
            for (double y = box.minY; y <= box.maxY + 1e-9 && !floorReached; y += 0.25)
                floorReached = (polygon.empty() || outsidePolygon(polygon, x, y) < grow)
                               && exact.index->drop(exact.cutter, x, y) <= model.minZ + 1e-3;
        if (!floorReached) {
            EXPECT_EQ(result, TypeRoot::kNoToolpath);
            return;
        }
    }
    // A waterline follows the model where a level crosses it; its layers reach down to the
    // lowest tool height inside the area, and a level there may follow no more than a point.
    // Where no level lies between the lowest and the highest height inside, there is none.
    if (waterline) {
        double low = DBL_MAX, high = -DBL_MAX;
        for (double x = box.minX; x <= box.maxX + 1e-9; x += 0.25)
            for (double y = box.minY; y <= box.maxY + 1e-9; y += 0.25)
                if (polygon.empty() || outsidePolygon(polygon, x, y) < grow) {
                    const double drop = exact.index->drop(exact.cutter, x, y);
                    low = std::min(low, drop);
                    high = std::max(high, drop);
                }
        const std::vector<double> planned = sweepWaterlineLevels(areaTop, low, c.layers, run.op->waterlineDistance());
        const bool crosses = std::any_of(planned.begin(), planned.end(),
                                         [&](double z) { return z > low + kLevelTol && z < high - kLevelTol; });
        if (!crosses) {
            const bool atLowest =
                std::any_of(planned.begin(), planned.end(), [&](double z) { return std::fabs(z - low) <= kLevelTol; });
            if (!atLowest) {
                EXPECT_EQ(result, TypeRoot::kNoToolpath) << "no level between " << low << " and " << high;
            }
            if (!atLowest || result == TypeRoot::kNoToolpath)
                return;
        }
    }
    ASSERT_EQ(result, TypeRoot::kDone);
    const Moves& moves = run.op->toolpathRoot()->movements().movements();
    ASSERT_TRUE(std::any_of(moves.begin(), moves.end(), isCut));

    // Samples every 0.1 mm along every move, cut or link, against the exact drop-cutter; cut
    // samples also against the area's edge, its outline and its top.
    double deepest[2] = {0.0, 0.0}; // links, cuts
    double outsideXY = 0.0, aboveTop = -DBL_MAX, beyondOutline = 0.0;
    Point3D deepestAt[2], outsideAt, beyondAt, lowLinkAt;
    double lowLinkOutside = 0.0;
    auto check = [&](double x, double y, double z, bool cut) {
        const double below = exact.index->dropAbove(exact.cutter, x, y, z) - z; // none at or below z counts
        if (below > deepest[cut]) {
            deepest[cut] = below;
            deepestAt[cut] = Point3D(x, y, z);
        }
        // A link below the area's top cuts as it goes: outside the outline no layer above
        // cleared the way. It keeps inside the outline too.
        if (!cut && z < areaTop - 1e-3 && !polygon.empty())
            if (const double beyond = outsidePolygon(polygon, x, y) - grow; beyond > lowLinkOutside) {
                lowLinkOutside = beyond;
                lowLinkAt = Point3D(x, y, z);
            }
        if (!cut)
            return;
        double out = std::max({box.minX - x, x - box.maxX, box.minY - y, y - box.maxY});
        if (const double beyond = polygon.empty() ? 0.0 : outsidePolygon(polygon, x, y) - grow;
            beyond > beyondOutline) {
            beyondOutline = beyond;
            beyondAt = Point3D(x, y, z);
        }
        if (out > outsideXY) {
            outsideXY = out;
            outsideAt = Point3D(x, y, z);
        }
        aboveTop = std::max(aboveTop, z - areaTop);
    };
    sampleMoves(moves, check);
    EXPECT_LE(deepest[1], kGougeTol) << "cut at " << deepestAt[1].x << " " << deepestAt[1].y << " " << deepestAt[1].z;
    EXPECT_LE(deepest[0], kGougeTol) << "link at " << deepestAt[0].x << " " << deepestAt[0].y << " " << deepestAt[0].z;
    // the area's edge, and a freeform area's outline
    EXPECT_LE(outsideXY, 1e-3) << "at " << outsideAt.x << " " << outsideAt.y << " " << outsideAt.z;
    EXPECT_LE(beyondOutline, kOutlineTol)
        << "beyond the outline at " << beyondAt.x << " " << beyondAt.y << " " << beyondAt.z;
    EXPECT_LE(lowLinkOutside, kOutlineTol)
        << "a low link beyond the outline at " << lowLinkAt.x << " " << lowLinkAt.y << " " << lowLinkAt.z;
    EXPECT_LE(aboveTop, 1e-3);
    expectMachineMoves(moves, *run.op, block.box(), block.bottomZ() - exact.cutter.height(exact.cutter.radius));

    // A freeform area holds only part of each level's floor: there the levels are checked that
    // the floor inside the outline lies below. The skipping of ambient cells leaves out cells
    // with no model over them (and, staying low on the floor, their neighbours): there the
    // levels are checked that the model inside the area reaches below.
    if (!c.layers)
        return;
    // The lowest cut of each layer, by the layer number stamped on the cuts.
    std::map<int, double> lowest;
    for (const TCMovementBaseData& m : moves)
        if (isCut(m) && m.hasExtraValue()) {
            auto [it, fresh] = lowest.emplace(m.extraValue(), m.z());
            if (!fresh)
                it->second = std::min(it->second, m.z());
        }
    // The layers go down to the lowest tip over the model; the contour's, to the floor round the
    // model that it runs on: the block's bottom, the ambient level of a part that keeps the
    // default, with no roughing skin.
    const double bottom = contour ? block.bottomZ() : exact.lowestTip;
    std::vector<double> levels = plannedSweepLevels(areaTop, bottom, kLayerHeight);
    // Waterlines follow the model: a level at or above its top has none to follow. The contour
    // runs round the floor at every layer's height, in the stock above the model too.
    if (waterline)
        std::erase_if(levels, [&](double z) { return z >= model.maxZ - 1e-6; });
    // The contour skips by its own mask of the floor whatever the method: its levels stay.
    if (c.skipMethod != 0 && !contour) {
        checkLevelsOverModel(c, exact, placed, levels, lowest, polygon, box, model);
        return;
    }
    if (c.freeform) {
        // Over the points a toolpath distance inside the outline: a star's points and an L's
        // corner are narrower than that, and the lines may pass beside their low spots.
        const double room = run.op->toolpathDistance();
        double inside = DBL_MAX;
        for (double x = box.minX; x <= box.maxX + 1e-9; x += 0.25)
            for (double y = box.minY; y <= box.maxY + 1e-9; y += 0.25)
                if (outsidePolygon(polygon, x, y) < -room)
                    inside = std::min(inside, exact.index->drop(exact.cutter, x, y));
        // waterline layers are numbered from the first that meets the model inside the outline:
        // there a layer reaches each level
        const bool followsModel = s.type == WaterlineTopDown || s.type == WaterlineBottomUp;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] <= std::max(inside, bottom) + kLevelTol)
                continue;
            if (followsModel) {
                EXPECT_TRUE(std::any_of(lowest.begin(), lowest.end(),
                                        [&](const auto& l) { return std::fabs(l.second - levels[i]) <= kLevelTol; }))
                    << "level " << levels[i];
                continue;
            }
            ASSERT_TRUE(lowest.count(int(i))) << "layer " << i;
            EXPECT_NEAR(lowest[int(i)], levels[i], kLevelTol) << "layer " << i;
        }
        return;
    }
    if (contour || waterline) {
        // The contour's floor is the block's bottom, a plane. A waterline at the lowest tip itself
        // follows no more than a point (a hole's centre under a rounded tip): the last level,
        // raised to the lowest tip, may have none.
        const bool lastMayBeEmpty = waterline && !levels.empty() && levels.back() == exact.lowestTip;
        if (!(lastMayBeEmpty && lowest.size() + 1 == levels.size())) {
            ASSERT_EQ(lowest.size(), levels.size());
        }
        for (const auto& [index, z] : lowest) {
            ASSERT_LT(std::size_t(index), levels.size());
            EXPECT_NEAR(z, levels[std::size_t(index)], kLevelTol) << "layer " << index;
        }
        return;
    }
    // Lines, rings and rays lie a toolpath distance apart, and polar nodes on no lattice at
    // all: a narrow low spot (a through hole's centre under a ball) may fall between them, off
    // the lattice point that found the lowest tip. The lowest level lies between the lowest tip
    // and the lowest height the tool must reach wherever its nodes fall within half a cell of
    // the path (a toolpath distance by a step) of each point; the levels above it stay.
    const double reachMm = 0.5 * std::hypot(run.op->toolpathDistance(), run.op->toolpathStepsize());
    const double bottomHigh = lowestOfPatchHighs(exact, model, reachMm);
    const std::vector<double> fewest = plannedSweepLevels(areaTop, bottomHigh, kLayerHeight);
    ASSERT_GE(lowest.size(), fewest.size());
    ASSERT_LE(lowest.size(), levels.size());
    for (const auto& [index, z] : lowest) {
        ASSERT_LT(std::size_t(index), levels.size());
        const double planned = areaTop - (index + 1) * std::min(kLayerHeight, areaTop - exact.lowestTip);
        EXPECT_GE(z, std::max(planned, exact.lowestTip) - kLevelTol) << "layer " << index;
        EXPECT_LE(z, std::max(planned, bottomHigh) + kLevelTol) << "layer " << index;
    }
}

// The lowest over the points of a 0.25 mm lattice of the box (the one the lowest tip was found
// over) of the highest exact drop within reach (a square) of the point.
double OperationSweep::lowestOfPatchHighs(const Oracle& exact, const Box3D& box, double reach)
{
    constexpr double kStep = 0.25;
    const int r = std::max(1, int(std::ceil(reach / kStep - 1e-9)));
    const int nx = int(std::floor((box.maxX - box.minX) / kStep + 1e-9)) + 1;
    const int ny = int(std::floor((box.maxY - box.minY) / kStep + 1e-9)) + 1;
    std::vector<double> drop(std::size_t(nx) * std::size_t(ny));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            drop[std::size_t(i) * std::size_t(ny) + std::size_t(j)] =
                exact.index->drop(exact.cutter, box.minX + i * kStep, box.minY + j * kStep);
    double lowestHigh = HUGE_VAL;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            double high = -HUGE_VAL;
            for (int a = std::max(i - r, 0); a <= std::min(i + r, nx - 1); ++a)
                for (int b = std::max(j - r, 0); b <= std::min(j + r, ny - 1); ++b)
                    high = std::max(high, drop[std::size_t(a) * std::size_t(ny) + std::size_t(b)]);
            lowestHigh = std::min(lowestHigh, high);
        }
    return lowestHigh;
}

// Skipping leaves out only cells with no model over them (the mesh no higher than the block's
// bottom there); staying low on the floor with a flat end, also the cells beside them. So a
// layer reaches its level wherever a patch inside the area (and the outline) lies over the
// model throughout, the exact drop over the whole patch well below the level: half a mm round a
// point, a cell's width more with a flat end on horizontal and vertical skipping. The patch
// and the depth keep the grid's nodes, which stand somewhat above the exact drop on slopes, under
// the level there. No layer cuts below its level.
void OperationSweep::checkLevelsOverModel(const SweepCase& c, const Oracle& exact, const std::vector<Facet>& placed,
                                          const std::vector<double>& levels, const std::map<int, double>& lowest,
                                          const Rings& polygon, const Box3D& box, const Box3D& model)
{
    constexpr double kStep = 0.25;       // mm between the points checked
    constexpr double kPatchDepth = 0.25; // mm the drop stays below the level over the patch
    const int reach = c.tool == Tool::Flat && c.skipMethod == 2 ? 6 : 2; // patch half-width in points
    const test::FacetIndex& mesh = surface(c.mesh, placed);
    const int nx = int(std::floor((box.maxX - box.minX) / kStep + 1e-9)) + 1;
    const int ny = int(std::floor((box.maxY - box.minY) / kStep + 1e-9)) + 1;
    // per point: the exact drop, or +infinity where the point lies off the model or the outline
    std::vector<double> drop(std::size_t(nx) * std::size_t(ny));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const double x = box.minX + i * kStep, y = box.minY + j * kStep;
            const bool usable =
                mesh.drop(kPoint, x, y) > model.minZ + 1e-3 && (polygon.empty() || outsidePolygon(polygon, x, y) < 0.0);
            drop[std::size_t(i) * std::size_t(ny) + std::size_t(j)] =
                usable ? exact.index->drop(exact.cutter, x, y) : HUGE_VAL;
        }
    // the highest drop over each point's patch (+infinity where the patch leaves the box)
    std::vector<double> patch(drop.size(), HUGE_VAL);
    for (int i = reach; i < nx - reach; ++i)
        for (int j = reach; j < ny - reach; ++j) {
            double high = -HUGE_VAL;
            for (int a = i - reach; a <= i + reach && high < HUGE_VAL; ++a)
                for (int b = j - reach; b <= j + reach; ++b)
                    high = std::max(high, drop[std::size_t(a) * std::size_t(ny) + std::size_t(b)]);
            patch[std::size_t(i) * std::size_t(ny) + std::size_t(j)] = high;
        }
    const double lowestPatch = *std::min_element(patch.begin(), patch.end());

    const SweepStrategyCase& s = kSweepStrategies[c.strategy];
    const bool followsModel = s.type == WaterlineTopDown || s.type == WaterlineBottomUp;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (lowestPatch > levels[i] - kPatchDepth)
            continue;
        if (followsModel) {
            // waterline layers are numbered from the first that meets the model
            EXPECT_TRUE(std::any_of(lowest.begin(), lowest.end(),
                                    [&](const auto& l) { return std::fabs(l.second - levels[i]) <= kLevelTol; }))
                << "level " << levels[i];
            continue;
        }
        const auto it = lowest.find(int(i));
        ASSERT_NE(it, lowest.end()) << "layer " << i << " at " << levels[i];
        EXPECT_NEAR(it->second, levels[i], kLevelTol) << "layer " << i;
    }
    if (followsModel)
        return;
    for (const auto& [index, z] : lowest) {
        ASSERT_LT(std::size_t(index), levels.size());
        EXPECT_GE(z, levels[std::size_t(index)] - kLevelTol) << "layer " << index;
    }
}

// A shaft along the rotation axis, machined over a full turn.
void OperationSweep::runRotary(const SweepCase& c)
{
    const SweepStrategyCase& s = kSweepStrategies[c.strategy];
    test::MeshOperation run(test::MeshFixture::dataFacets("toolpath/strategies/data/sweep/shaft.stl"), s.type,
                            c.direction, 0.0, makeCutter(c.tool));
    ASSERT_NE(run.op, nullptr);
    run.machine.setRotationAxis(true, 0.0);
    run.machine.setRotationAxisExceeds360(true, false);
    run.part->setUseRotationAxis(true, false);
    run.part->updateBoundings(true);
    double minA = 0.0, maxA = 0.0;
    run.op->getAreaAngleRange(minA, maxA);
    ASSERT_NEAR(maxA - minA, 360.0, 1e-6);
    if (c.layers) {
        run.op->setUseRoughingLayers(true);
        run.op->setRoughingLayerMethod(1, kLayerHeight);
    }
    run.op->setAlwaysStayLow(c.alwaysStayLow);
    run.op->setPlungeRate(c.plungeRate);

    test::FakeProgress progress;
    ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
    ASSERT_TRUE(run.op->toolpathRoot()->isFullRotation());
    const Moves& moves = run.op->toolpathRoot()->movements().movements();
    ASSERT_TRUE(std::any_of(moves.begin(), moves.end(), isCut));
    Box3D box;
    run.op->getAreaBox(box);
    for (const TCMovementBaseData& m : moves)
        if (isCut(m)) {
            EXPECT_GE(m.x(), box.minX - 1e-3);
            EXPECT_LE(m.x(), box.maxX + 1e-3);
        }
    test::OracleCutter cutter = test::OracleCutter::fromCutter(run.cutter);
    cutter.radius -= 1e-6;
    const test::RotaryGouges r = test::checkRotaryGouges(moves, run.placedMesh(), cutter);
    EXPECT_LE(r.worstAtEnds, kGougeTol);
    EXPECT_LE(r.worstBetween, kGougeTol);
    EXPECT_LE(r.worstLinks, kGougeTol);
    // round the axis, whose radius the moves' Z is: each layer's entries too
    const MaterialBlock& block = run.part->materialBlock();
    const Box3D turned = block.box();
    expectMachineMoves(moves, *run.op, Box3D::fromValues(block.minX(), 0.0, 0.0, block.maxX(), 0.0, block.maxR()),
                       -DBL_MAX, true, block.isBoxCylinder() ? &turned : nullptr);
}

// The tool tilted in XZ: the operation fills its grid with the part turned into the tool's
// frame, where the movements lie; the exact drop-cutter runs on the part turned the same way.
// Turned back into the world, every cut's tip lies over the area: across Y within it and its
// borders, which the tilt leaves alone; along X from its minimum, where the tool leans over the
// area, to its maximum X and the far side's allowance, the leaning cutter's flank rise on that
// side and half a grid cell, taken across the tilt: g = (rise + cot(a) d / 2) sin(a).
void OperationSweep::runTilted(const SweepCase& c)
{
    const SweepStrategyCase& s = kSweepStrategies[c.strategy];
    test::MeshOperation run(mesh(c.mesh), s.type, c.direction, 0.0, makeCutter(c.tool));
    ASSERT_NE(run.op, nullptr);
    run.machine.set5thAxis(true, false, 0.0);
    run.part->setUseTiltOption(true);
    run.op->setAxisTiltAngle(kTiltAngle);
    ASSERT_TRUE(run.op->isTiltAngleActive());
    Rings polygon;
    double grow = 0.0;
    if (c.freeform) {
        polygon = freeformOutline(meshBounds(run.placedMesh()), 0.4, c.outline);
        OperationArea area = run.op->area();
        ASSERT_TRUE(addOutline(area, polygon));
        area.setMethod(OperationArea::Freeform, nullptr);
        run.op->setArea(area);
        grow = setFreeformBorders(*run.op, c.extraForCutter);
    } else {
        // Across Y the outermost rows stand a millimetre past the cutter's reach, clear of the
        // part: at the reach itself the exact drop-cutter and the grid's cutter part ways over the
        // part's edge, which the floor check below would take for a level missed.
        run.op->setBorders(3, run.op->borderStartX(), run.op->borderStartY() + 1.0, run.op->borderEndX(),
                           run.op->borderEndY() + 1.0);
    }
    if (c.layers) {
        run.op->setUseRoughingLayers(true);
        run.op->setRoughingLayerMethod(1, kLayerHeight);
    }
    run.op->setAlwaysStayLow(c.alwaysStayLow);

    test::FakeProgress progress;
    ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
    const Moves& moves = run.op->toolpathRoot()->movements().movements();
    ASSERT_TRUE(std::any_of(moves.begin(), moves.end(), isCut));

    const ToolTiltTransform& tilt = run.op->tiltTransform();
    std::vector<Facet> turned = run.placedMesh();
    for (Facet& f : turned)
        tilt.rotateFacet(f);
    test::OracleCutter cutter = test::OracleCutter::fromCutter(makeCutter(c.tool));
    cutter.radius -= 1e-6; // a side that only touches a vertical wall does not cut it
    const test::FacetIndex exact(turned, cutter.radius);

    const double a = kTiltAngle * std::numbers::pi / 180.0;
    const double farAllowance = (tilt.cutterRise(true) + run.op->gridDistanceX() / (2.0 * std::tan(a))) * std::sin(a);
    const double areaMinX = run.op->area().minX(), areaMaxX = run.op->area().maxX() + farAllowance;
    Box3D box;
    run.op->getAreaBox(box);
    // The tilt leaves Y alone: across the rows the cuts keep within the area and its borders.
    const double areaMinY = run.op->area().minY() - run.op->borderStartY();
    const double areaMaxY = run.op->area().maxY() + run.op->borderEndY();

    double deepest[2] = {0.0, 0.0}, outside = 0.0, beyondOutline = 0.0;
    Point3D deepestAt[2], outsideAt, beyondAt;
    sampleMoves(moves, [&](double x, double y, double z, bool cut) {
        const double below = exact.dropAbove(cutter, x, y, z) - z; // none at or below z counts
        if (below > deepest[cut]) {
            deepest[cut] = below;
            deepestAt[cut] = Point3D(x, y, z);
        }
        if (!cut)
            return;
        Point3D world(x, y, z);
        tilt.rotatePointBack(world);
        double out = std::max({areaMinX - world.x, areaMinY - y, y - areaMaxY});
        out = std::max(out, world.x - areaMaxX);
        if (const double beyond = polygon.empty() ? 0.0 : outsidePolygon(polygon, world.x, world.y) - grow;
            beyond > beyondOutline) {
            beyondOutline = beyond;
            beyondAt = world;
        }
        if (out > outside) {
            outside = out;
            outsideAt = world;
        }
    });
    EXPECT_LE(deepest[1], kGougeTol) << "cut at " << deepestAt[1].x << " " << deepestAt[1].y << " " << deepestAt[1].z;
    EXPECT_LE(deepest[0], kGougeTol) << "link at " << deepestAt[0].x << " " << deepestAt[0].y << " " << deepestAt[0].z;
    EXPECT_LE(outside, 1e-3) << "in the world at " << outsideAt.x << " " << outsideAt.y << " " << outsideAt.z
                             << ", the area from X " << areaMinX << " to " << areaMaxX;
    EXPECT_LE(beyondOutline, kOutlineTol)
        << "beyond the outline in the world at " << beyondAt.x << " " << beyondAt.y << " " << beyondAt.z;

    // The levels lie level in the world: a layer height apart from the area's top down to the
    // lowest tip, the floor. The tool's frame slants each row by row and lifts it by the
    // flank's rise along the tool's axis, so a cut turned back stands rise cos(a) above its
    // level. A freeform area holds only part of each level's floor and is not checked here.
    if (c.freeform)
        return;
    const double lift = tilt.cutterRise(false) * std::cos(a);
    auto worldZ = [&](double x, double y, double z) {
        Point3D p(x, y, z);
        tilt.rotatePointBack(p);
        return p.z;
    };
    // Where the part leaves no height the grid holds the lowest machining level: a plane under
    // the part, turned with it.
    std::vector<Facet> onPlane = turned;
    {
        const Box3D m = meshBounds(run.placedMesh());
        const double z = run.op->lowestMachiningZ(), w = 40.0;
        const Point3D c0(m.minX - w, m.minY - w, z), c1(m.maxX + w, m.minY - w, z), c2(m.maxX + w, m.maxY + w, z),
            c3(m.minX - w, m.maxY + w, z);
        for (Facet f : {Facet::fromVertices(c0, c1, c2), Facet::fromVertices(c0, c2, c3)}) {
            tilt.rotateFacet(f);
            onPlane.push_back(f);
        }
    }
    const test::FacetIndex tips(onPlane, cutter.radius);
    // Across Y the tips lie on the rows: at the middles of grid cells counted from the area's
    // start, within the area and its borders.
    const double dY = run.op->gridDistanceY(), cellMiddle = run.op->area().minY() + dY / 2.0;
    const double firstRow = cellMiddle + std::ceil((areaMinY - cellMiddle) / dY - 1e-9) * dY;
    double floor = DBL_MAX;
    for (double x = box.minX; x <= box.maxX + 1e-9; x += 0.25)
        for (double y = firstRow; y <= areaMaxY + 1e-9; y += dY)
            floor = std::min(floor, worldZ(x, y, tips.drop(cutter, x, y)));
    // The lowest level each layer's cuts reach, by the layer number stamped on them.
    std::map<int, double> lowest;
    double lowestOfAll = DBL_MAX;
    for (const TCMovementBaseData& m : moves)
        if (isCut(m)) {
            const double level = worldZ(m.x(), m.y(), m.z()) - lift;
            lowestOfAll = std::min(lowestOfAll, level);
            if (m.hasExtraValue()) {
                auto [it, fresh] = lowest.emplace(m.extraValue(), level);
                if (!fresh)
                    it->second = std::min(it->second, level);
            }
        }
    // The grid holds the cutter a cell apart: on a slanted plane its tip stands up to half a
    // cell's slope off the exact drop.
    const double floorTol = run.op->gridDistanceX() * std::sin(a) / 2.0 + kLevelTol;
    EXPECT_NEAR(lowestOfAll, floor, floorTol) << "the floor";
    if (!c.layers)
        return;
    // The layer height runs along the tool's axis: the levels lie its cosine apart. A level
    // within the floor's tolerance of the floor may merge with it.
    const double top = run.op->area().topZ(), step = kLayerHeight * std::cos(a);
    const std::size_t most = plannedSweepLevels(top, floor - floorTol, step).size();
    const std::size_t fewest = plannedSweepLevels(top, floor + floorTol, step).size();
    EXPECT_GE(lowest.size(), fewest);
    EXPECT_LE(lowest.size(), most);
    for (const auto& [index, z] : lowest) {
        ASSERT_LT(std::size_t(index), most);
        const double planned = top - (index + 1) * step;
        if (planned > floor + floorTol)
            EXPECT_NEAR(z, planned, kLevelTol) << "layer " << index;
        else
            EXPECT_NEAR(z, floor, floorTol) << "layer " << index << " on the floor";
    }
}

TEST_F(OperationSweep, EveryStrategyAndSettingStaysAboveInsideAndDownToItsLevels)
{
    std::vector<SweepCase> cases = sampleCases(caseCount());
    cases.insert(cases.end(), std::begin(kFoundCases), std::end(kFoundCases));
    cases.insert(cases.end(), std::begin(kRotaryCases), std::end(kRotaryCases));
    cases.insert(cases.end(), std::begin(kTiltedCases), std::end(kTiltedCases));
    const std::vector<SweepCase> tiltedSample = sampleTiltedCases(std::max(1, caseCount() / kTiltedShare));
    cases.insert(cases.end(), tiltedSample.begin(), tiltedSample.end());
    cases.insert(cases.end(), std::begin(kWallCases), std::end(kWallCases));
    const std::vector<SweepCase> concave = concaveAndInwardCases(caseCount() > kDefaultCases);
    cases.insert(cases.end(), concave.begin(), concave.end());
    const std::vector<SweepCase> grown = grownOutlineCases();
    cases.insert(cases.end(), grown.begin(), grown.end());
    cases.insert(cases.end(), std::begin(kTurnedCases), std::end(kTurnedCases));
    int flat = 0, rotary = 0, tilted = 0;
    const char* only = std::getenv("KELVORA_SWEEP_ONLY");
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const SweepCase& c = cases[k];
        if (only && (std::string(",") + only + ",").find("," + std::to_string(k) + ",") == std::string::npos)
            continue;
        SCOPED_TRACE("case " + std::to_string(k) + ": " + describe(c));
        if (c.rotary) {
            runRotary(c);
            ++rotary;
        } else if (c.tilted) {
            runTilted(c);
            ++tilted;
        } else {
            runFlat(c);
            ++flat;
        }
    }
    std::printf("[ sweep    ] %d cases (%d on flat parts, %d on a rotary part, %d with a tilted tool), seed %u\n",
                flat + rotary + tilted, flat, rotary, tilted, unsigned(kSeed));
}

} // namespace
} // namespace kelvora::toolpath
