// A vector operation calculated end to end through the registered strategy: the project holds
// the DXF written by ezdxf (a 40 x 30 rectangle with a circular island and three drill points)
// or the glyph outline drawn by fontTools, the operation selects curves by its own methods,
// nests them and hands them to its strategy, and the movements land in part coordinates.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "grid/operation_zgrid.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "vector/curve_nesting.h"
#include "vector/extra_curves.h"
#include "vector/io/file_dxf2d.h"
#include "vector/io/file_svg.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "vector/vector_file_reading.h"

#include "curve_distances.h"
#include "support/drop_cutter_oracle.h"
#include "support/cancel_press.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace kelvora::toolpath {
namespace {

using test::distanceToCurve;
using test::distanceToRectOutline;
using test::insideCurve;

constexpr double kCalculateRadius = 3.0;

struct OperationCut {
    double x, y, z;
};

std::vector<OperationCut> operationCuttingMoves(const OperationBase& op)
{
    std::vector<OperationCut> out;
    for (const TCMovementBaseData& m : op.toolpathRoot()->movements().movements())
        if (!m.isNonCutting())
            out.push_back({m.x(), m.y(), m.z()});
    return out;
}

// A project with one part whose vector operation uses a 6 mm flat cutter; the data come from
// a file read by the program's own reader.
class VectorProject : public ::testing::Test {
protected:
    VectorProject() { test::installStrategies(); }
    ~VectorProject() override
    {
        project.reset();
        test::removeStrategies();
    }

    // With a mesh the part also holds geometry, machined by a 3D operation placed before the
    // vector operation, so that the vector operation may project onto it.
    template <typename File>
    void load(const std::string& name, bool svg, const std::vector<Facet>& mesh = {})
    {
        loadPath<File>(kelvora::test::dataPath("toolpath/strategies/data/" + name), svg, mesh);
    }

    template <typename File>
    void loadPath(const std::string& path, bool svg, const std::vector<Facet>& mesh = {})
    {
        test::VectorRead read = test::readVectorFile<File>(path);
        ASSERT_EQ(read.result, LoadResult::Loaded);
        test::FakeProgress progress;
        read.shapes->buildCurves(progress, true, svg);
        for (Polyline* c : read.data->curves())
            c->updateBounds();
        project->addVectorData(std::move(read.data), false);
        if (!mesh.empty()) {
            GeometryBuilder builder;
            for (const Facet& f : mesh)
                builder.addFacet(f);
            project->addGeometry(builder.createGeometry());
        }
        project->addNewPart(&flat);
        part = project->part(0);
        part->updateBoundings(true);
        if (!mesh.empty()) {
            ASSERT_NE(part->addGeometryOperation(&flat), nullptr);
        }
        vop = part->addVectorOperation(&flat);
        ASSERT_NE(vop, nullptr);
        ASSERT_NE(vop->toolpathRoot(), nullptr);
        vop->setMachiningDepthZ(-10.0);
    }

    void setBlock(double x0, double y0, double x1, double y1, double z0, double z1)
    {
        MaterialBlock block = part->materialBlock();
        Box3D box = Box3D::emptyBox();
        box.extend(Point3D{x0, y0, z0});
        box.extend(Point3D{x1, y1, z1});
        block.setCustom(true, box, 0.0, 0.0);
        part->setMaterialBlock(block, false);
        part->updateBoundings(false);
    }

    std::vector<Polyline*> curvesOfLayer(const std::string& layer) const
    {
        std::vector<Polyline*> out;
        vop->usableCurves(VectorOperation::kProfile, layer, out);
        return out;
    }

    int calculate()
    {
        test::FakeProgress progress;
        return vop->calculate(&progress, false);
    }

    MillingMachine machine;
    Cutter flat{CutterType::Flat, 2 * kCalculateRadius};
    std::unique_ptr<KvProject> project = std::make_unique<KvProject>(false, &machine);
    Part* part = nullptr;
    VectorOperation* vop = nullptr;
};

class VectorBlockOperation : public VectorProject {
protected:
    void SetUp() override
    {
        load<File_DXF2D>("vector-block.dxf", false);
        setBlock(-10, -10, 50, 40, -15, 0);
        vop->setUseRoughingLayers(true);
        vop->setRoughingLayerMethod(1, 3.0);
        vop->setProfilingStrategy(ProfilingSide::OutsideLeft);
        vop->setPocketingStrategy(PocketingStrategy::Offset);
        vop->setPocketStepoverPercentage(33);
    }

    void selectAll()
    {
        vop->setProfilingSelection(VectorOperation::kSelectLayer, {}, "outline");
        std::vector<Polyline*> pocket = curvesOfLayer("outline");
        const std::vector<Polyline*> island = curvesOfLayer("island");
        pocket.insert(pocket.end(), island.begin(), island.end());
        vop->setPocketingSelection(VectorOperation::kSelectCustom, pocket, "");
        vop->setDrillholeSelection(VectorOperation::kSelectLayer, {}, "drill");
    }
};

TEST_F(VectorBlockOperation, ProfilePocketAndDrillInPassesOfThree)
{
    selectAll();
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    const std::vector<OperationCut> cuts = operationCuttingMoves(*vop);
    ASSERT_GT(cuts.size(), 20u);
    std::set<double> bottoms;
    double nearestOutside = 1e300;
    for (const OperationCut& c : cuts) {
        bottoms.insert(std::round(c.z * 1000) / 1000);
        EXPECT_TRUE(c.x >= -10 - 1e-6 && c.x <= 50 + 1e-6 && c.y >= -10 - 1e-6 && c.y <= 40 + 1e-6)
            << c.x << " " << c.y;
        EXPECT_TRUE(c.z >= -15 && c.z <= 0) << c.z;
        EXPECT_GE(std::hypot(c.x - 20, c.y - 15) - 5, kCalculateRadius - 0.01) << c.x << " " << c.y;
        if (c.x < 0 || c.x > 40 || c.y < 0 || c.y > 30)
            nearestOutside = std::min(nearestOutside, distanceToRectOutline(c.x, c.y, 0, 0, 40, 30));
    }
    EXPECT_EQ(bottoms, (std::set<double>{-10, -9, -6, -3}));
    // the outside profile lies one radius off the drawn rectangle, where the drawing put it
    EXPECT_NEAR(nearestOutside, kCalculateRadius, 1e-3);

    // every hole is drilled once, straight down to the depth and up again, at the drawn point
    std::multiset<std::pair<double, double>> holes;
    const auto& moves = vop->toolpathRoot()->movements().movements();
    for (std::size_t i = 1; i + 1 < moves.size(); ++i) {
        const auto& m = moves[i];
        auto sameXY = [&m](const TCMovementBaseData& o) { return o.x() == m.x() && o.y() == m.y(); };
        if (!m.isNonCutting() && sameXY(moves[i - 1]) && sameXY(moves[i + 1]) && moves[i - 1].z() > m.z()
            && moves[i + 1].z() > m.z())
            holes.insert({std::round(m.x() * 1000) / 1000, std::round(m.y() * 1000) / 1000});
    }
    EXPECT_EQ(holes, (std::multiset<std::pair<double, double>>{{6, 24}, {34, 24}, {34, 6}}));

    // a second calculation makes the same toolpath
    const std::vector<TCMovementBaseData> first = moves;
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    const auto& again = vop->toolpathRoot()->movements().movements();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(again[i].x() == first[i].x() && again[i].y() == first[i].y() && again[i].z() == first[i].z()) << i;
}

TEST_F(VectorBlockOperation, PocketRingsStayInsideTheOutline)
{
    selectAll();
    vop->setProfilingSelection(VectorOperation::kSelectNone, {}, "");
    vop->setDrillholeSelection(VectorOperation::kSelectNone, {}, "");
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    int n = 0;
    for (const OperationCut& c : operationCuttingMoves(*vop)) {
        EXPECT_GE(distanceToRectOutline(c.x, c.y, 0, 0, 40, 30), kCalculateRadius - 0.01) << c.x << " " << c.y;
        EXPECT_TRUE(c.x > 0 && c.x < 40 && c.y > 0 && c.y < 30) << c.x << " " << c.y;
        EXPECT_GE(std::hypot(c.x - 20, c.y - 15) - 5, kCalculateRadius - 0.01) << c.x << " " << c.y;
        ++n;
    }
    EXPECT_GT(n, 20);
}

// The run machines the curves its working set holds: a custom pocket selection whose generated
// outline replaces it for the calculation is cleared inside that outline, across the drawn
// circle; kept, the drawn circle stays an island. Nothing of the run's working set outlives it.
TEST_F(VectorBlockOperation, GeneratedOutlineReplacesTheSelectionOnlyWhenAsked)
{
    // the island circle (radius 5 round 20, 15) with an outline 4 beyond it: radius 9
    const double outline = 5.0 + 4.0;
    vop->setUseRoughingLayers(false);
    vop->setPocketingSelection(VectorOperation::kSelectCustom, curvesOfLayer("island"), "");
    struct Case {
        bool skipSelection;
        bool cutsInsideTheCircle;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.skipSelection);
        ExtraCurves s;
        s.setExtraCurveAroundSelection(true);
        s.setExtraCurveAroundSelectionOffset(outline - 5.0);
        s.setSkipSelectionForCalculation(c.skipSelection);
        vop->setExtraCurveSettings(VectorOperation::kPocket, s);
        vop->rebuildWorkingCurves(VectorOperation::kPocket);
        const int result = calculate();
        ASSERT_TRUE(result == TypeRoot::kDone || result == TypeRoot::kNoToolpath) << result;
        bool inside = false;
        for (const OperationCut& cut : operationCuttingMoves(*vop)) {
            const double r = std::hypot(cut.x - 20, cut.y - 15);
            // the outline polygon lies within 0.01 of its circle
            EXPECT_LE(r, outline - kCalculateRadius + 0.01) << cut.x << " " << cut.y;
            inside = inside || r < 5.0 - 1e-3;
        }
        EXPECT_EQ(inside, c.cutsInsideTheCircle);
        for (int kind = VectorOperation::kProfile; kind <= VectorOperation::kVCarve; ++kind)
            EXPECT_FALSE(vop->nesting(kind).isCalculated()) << kind;
    }
}

TEST_F(VectorBlockOperation, NothingToCutGivesNoToolpath)
{
    // no selection at all, and a selection whose only curve lies beyond the block
    EXPECT_EQ(calculate(), TypeRoot::kNoToolpath);
    EXPECT_EQ(vop->toolpathRoot()->movementCount(), 0);
    setBlock(100, 100, 160, 140, -15, 0);
    vop->setProfilingSelection(VectorOperation::kSelectLayer, {}, "island");
    EXPECT_EQ(calculate(), TypeRoot::kNoToolpath);
    EXPECT_EQ(vop->toolpathRoot()->movementCount(), 0);
}

TEST_F(VectorBlockOperation, TabsLiftTheProfileAndDogBonesReachIntoCorners)
{
    vop->setUseRoughingLayers(false);
    vop->setProfilingSelection(VectorOperation::kSelectLayer, {}, "outline");

    // one automatic tab on the 140 mm outline, half way round from the start
    vop->setProfilingTabsMethod(1, nullptr);
    std::vector<kelvora::TabRecord> tabs;
    vop->effectiveTabs(tabs);
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    const double tabTop = -15 + vop->tabHeight();
    int lifted = 0;
    for (const OperationCut& c : operationCuttingMoves(*vop)) {
        const bool nearTab = std::hypot(c.x - tabs[0].offsetPosition.x, c.y - tabs[0].offsetPosition.y)
                             <= (2 * kCalculateRadius + vop->tabWidth()) / 2 + 0.01;
        if (std::fabs(c.z - tabTop) < 1e-6) {
            EXPECT_TRUE(nearTab) << c.x << " " << c.y;
            ++lifted;
        } else {
            EXPECT_DOUBLE_EQ(c.z, -10);
        }
    }
    EXPECT_GE(lifted, 2);

    // on the curve the corners get dog-bones: the cutter reaches 1.2426 beyond each corner
    vop->setProfilingTabsMethod(0, nullptr);
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingDogbonesMethod(1, nullptr);
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    const double reach = kCalculateRadius / std::cos(M_PI / 4) - kCalculateRadius;
    const double d = reach / std::sqrt(2.0);
    for (const auto& [x, y] : {std::pair{-d, -d}, {40 + d, -d}, {40 + d, 30 + d}, {-d, 30 + d}}) {
        bool found = false;
        for (const OperationCut& c : operationCuttingMoves(*vop))
            found = found || (std::fabs(c.x - x) < 1e-3 && std::fabs(c.y - y) < 1e-3);
        EXPECT_TRUE(found) << x << " " << y;
    }
}

// A plunge rate of 40 %: every straight plunge into the outline's passes and into the drill
// holes runs at 0.4 of the feed (0.005 is the factor's byte step); the cuts along the outline
// at their depth run at the full feed.
TEST_F(VectorBlockOperation, EveryPlungeRunsAtThePlungeRate)
{
    vop->setProfilingSelection(VectorOperation::kSelectLayer, {}, "outline");
    vop->setDrillholeSelection(VectorOperation::kSelectLayer, {}, "drill");
    vop->setPlungeRate(40);
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    const auto& moves = vop->toolpathRoot()->movements().movements();
    ASSERT_FALSE(moves.empty());
    int plunges = 0;
    int level = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TCMovementBaseData& m = moves[i];
        if (m.isNonCutting())
            continue;
        // the first cut starts straight down from the free movement height
        const bool plunge = i == 0
                            || (std::hypot(m.x() - moves[i - 1].x(), m.y() - moves[i - 1].y()) < 1e-9
                                && m.z() < moves[i - 1].z() - 1e-6);
        if (plunge) {
            ++plunges;
            EXPECT_NEAR(m.feedFactor(), 0.4, 0.005) << i << ": " << m.x() << " " << m.y() << " " << m.z();
        } else if (i > 0 && std::fabs(m.z() - moves[i - 1].z()) < 1e-9) {
            ++level;
            EXPECT_DOUBLE_EQ(m.feedFactor(), 1.0) << i;
        }
    }
    EXPECT_GE(plunges, 4 + 3); // a plunge per profiling pass at least, and one per hole
    EXPECT_GT(level, 10);
}

// --- Projected onto the part's geometry ------------------------------------------------------------

// A roof over the block: z = top - slope |x - 20|, the ridge along x = 20.
std::vector<Facet> roof(double top, double slope)
{
    auto at = [=](double x, double y) { return Point3D{x, y, top - slope * std::fabs(x - 20.0)}; };
    return {Facet::fromVertices(at(-10, -10), at(20, -10), at(20, 40)),
            Facet::fromVertices(at(-10, -10), at(20, 40), at(-10, 40)),
            Facet::fromVertices(at(20, -10), at(50, -10), at(50, 40)),
            Facet::fromVertices(at(20, -10), at(50, 40), at(20, 40))};
}

TEST_F(VectorProject, ProjectedProfileFollowsTheSurfaceAtItsDepth)
{
    struct Case {
        const char* name;
        double top;
        double slope;
    };
    for (const Case& c : {Case{"level", -2.0, 0.0}, Case{"roof", -2.0, 0.1}}) {
        SCOPED_TRACE(c.name);
        project = std::make_unique<KvProject>(false, &machine);
        load<File_DXF2D>("vector-block.dxf", false, roof(c.top, c.slope));
        setBlock(-10, -10, 50, 40, -15, 0);
        vop->setProfilingStrategy(ProfilingSide::OnCurve);
        vop->setProfilingSelection(VectorOperation::kSelectLayer, {}, "outline");
        vop->setProjectOnGeometry(true);
        ASSERT_TRUE(vop->usesProjection());
        // a path on the surface has no flat bottom to leave a tab on or to reach into corners
        // from: neither lifts nor leaves the outline below
        vop->setProfilingTabsMethod(1, nullptr);
        vop->setProfilingDogbonesMethod(1, nullptr);
        ASSERT_EQ(calculate(), TypeRoot::kDone);
        bool onRidge = false;
        for (const OperationCut& m : operationCuttingMoves(*vop)) {
            // a flat cutter rests on the ridge while it is under the cutter, else on its edge
            const double tip = c.top - c.slope * std::max(0.0, std::fabs(m.x - 20.0) - kCalculateRadius);
            EXPECT_NEAR(m.z, tip - 10.0, 0.05) << m.x << " " << m.y;
            EXPECT_NEAR(distanceToRectOutline(m.x, m.y, 0, 0, 40, 30), 0.0, 1e-3) << m.x << " " << m.y;
            onRidge = onRidge || std::fabs(m.x - 20.0) <= kCalculateRadius;
        }
        // the long sides are cut into grid steps, so the path climbs over the ridge
        EXPECT_EQ(onRidge, c.slope > 0.0);

        // the grid alone, when asked for, is filled again after a change
        vop->invalidateGrids(false);
        ASSERT_TRUE(vop->operationZGrid()->isDirty());
        test::FakeProgress progress;
        EXPECT_EQ(vop->calculate(&progress, true), TypeRoot::kDone);
        EXPECT_FALSE(vop->operationZGrid()->isDirty());
        EXPECT_GT(vop->operationZGrid()->getNumRows(), 40.0 / vop->gridDistanceX());
    }
}

// V-carving a square wider than the medial axis takes (its corners lie more than 21474 mm from
// its centre): no toolpath, and the reason the user can act on stays with the operation's
// strategy; a square in range leaves none.
TEST_F(VectorProject, VCarvingBeyondTheMedialAxisRangeTellsWhy)
{
    struct Case {
        const char* name;
        double side;
        int result;
        bool reason;
    };
    const Case cases[] = {{"too wide", 45000.0, TypeRoot::kNoToolpath, true},
                          {"in range", 10.0, TypeRoot::kDone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project = std::make_unique<KvProject>(false, &machine);
        auto data = std::make_unique<VectorData>();
        Polyline* square = data->addCurve();
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
            data->addPointToCurve(square, c.side * x, c.side * y);
        square->setClosed(true);
        square->updateBounds();
        project->addVectorData(std::move(data), false);
        project->addNewPart(&flat);
        part = project->part(0);
        vop = part->addVectorOperation(&flat);
        setBlock(-10, -10, c.side + 10, c.side + 10, -10, 0);
        vop->setVCarveSelection(VectorOperation::kSelectAll, {}, "");
        EXPECT_EQ(calculate(), c.result);
        const std::string& reason = vop->toolpathRoot()->failureText();
        EXPECT_EQ(reason.find("21474 mm") != std::string::npos, c.reason) << reason;
    }
}

// --- Curves at their own Z ---------------------------------------------------------------------------

// A project that uses the vector data's Z values: a 20 x 20 square and a drill point drawn at
// one height, on blocks whose top is not at zero. The cuts follow the curves' heights, not the
// block top. A 90 degree V cutter (cone cotangent 1) carves the square: a point at distance d
// from the outline lies d below the curves, down to the block bottom at most, where a flat area
// takes over. A 6 mm flat cutter profiles, pockets and drills 3 mm below the curves.
TEST_F(VectorProject, CutsAtTheCurvesOwnZFollowThemOnAnyBlock)
{
    Cutter vBit{CutterType::ConicalVBit, 30.0};
    vBit.setTypeAndDimensions(CutterType::ConicalVBit, 30.0, 0.0, 45.0);
    vBit.setFluteLength(40.0);
    // the project goes before the V cutter, also when an assertion ends the test early
    struct ProjectFirst {
        std::unique_ptr<KvProject>& project;
        ~ProjectFirst() { project.reset(); }
    } projectFirst{project};
    struct Case {
        const char* name;
        double blockTop, blockBottom, curveZ;
        double grooveDepth;   // from the square's 10 mm inscribed radius and the block bottom
        double cuttingLength; // below the 15 mm cone: the groove is cut in steps down
    };
    const Case cases[] = {
        {"curves below a block top of 10", 10, -10, 2, 10, 40},
        {"groove stopped by the block bottom", 10, -10, -6, 4, 40},
        {"block top at zero", 0, -20, 0, 10, 40},
        {"block wholly above zero", 25, 5, 20, 10, 40},
        {"cone shorter than the groove", 10, -10, 2, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vBit.setCuttingLength(c.cuttingLength);
        project = std::make_unique<KvProject>(false, &machine);
        project->setUseVectorDataZValues(true);
        auto data = std::make_unique<VectorData>();
        Polyline* square = data->addCurve();
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
            data->addPointToCurve(square, x, y);
        square->setClosed(true);
        Polyline* hole = data->addCurve();
        data->addPointToCurve(hole, 10.0, 10.0);
        for (Polyline* curve : {square, hole}) {
            for (int i = 0; i < curve->count(); ++i)
                curve->getPoint(i)->z = c.curveZ;
            curve->updateBounds();
        }
        data->updateBounds(false);
        project->addVectorData(std::move(data), false);
        project->addNewPart(&flat);
        part = project->part(0);
        setBlock(-10, -10, 30, 30, c.blockBottom, c.blockTop);

        VectorOperation* carve = part->addVectorOperation(&vBit);
        ASSERT_NE(carve, nullptr);
        ASSERT_TRUE(carve->usesVectorDataZValues());
        carve->setUseRoughingLayers(false);
        carve->setVCarveUseMaxDepth(false);
        carve->setVCarveSelection(VectorOperation::kSelectCustom, {square}, "");
        test::FakeProgress progress;
        ASSERT_EQ(carve->calculate(&progress, false), TypeRoot::kDone);
        double lowest = DBL_MAX;
        double highest = -DBL_MAX;
        int n = 0;
        for (const OperationCut& m : operationCuttingMoves(*carve)) {
            const double d = std::min({m.x, 20.0 - m.x, m.y, 20.0 - m.y});
            EXPECT_NEAR(m.z, c.curveZ - std::min(d, c.grooveDepth), 0.01) << m.x << " " << m.y;
            lowest = std::min(lowest, m.z);
            highest = std::max(highest, m.z);
            ++n;
        }
        EXPECT_GT(n, 4);
        EXPECT_NEAR(highest, c.curveZ, 1e-3);
        EXPECT_NEAR(lowest, c.curveZ - c.grooveDepth, 1e-3);

        VectorOperation* mill = part->addVectorOperation(&flat);
        ASSERT_NE(mill, nullptr);
        mill->setUseRoughingLayers(false);
        mill->setMachiningDepthZ(-3.0);
        mill->setProfilingStrategy(ProfilingSide::OnCurve);
        mill->setProfilingSelection(VectorOperation::kSelectCustom, {square}, "");
        mill->setPocketingSelection(VectorOperation::kSelectCustom, {square}, "");
        mill->setDrillholeSelection(VectorOperation::kSelectCustom, {hole}, "");
        ASSERT_EQ(mill->calculate(&progress, false), TypeRoot::kDone);
        n = 0;
        bool drilled = false;
        for (const OperationCut& m : operationCuttingMoves(*mill)) {
            EXPECT_NEAR(m.z, c.curveZ - 3.0, 1e-6) << m.x << " " << m.y;
            drilled = drilled || (std::fabs(m.x - 10.0) < 1e-6 && std::fabs(m.y - 10.0) < 1e-6);
            ++n;
        }
        EXPECT_GT(n, 8);
        EXPECT_TRUE(drilled);
    }
}

// --- Progress through the phases ------------------------------------------------------------------

// Every calculation reports from near 0 up to 100 without going back, also when it runs again;
// a stop at any report gives the cancel result and leaves no toolpath behind.
TEST_F(VectorProject, ProgressRisesToTheEndAndAStopAtAnyReportLeavesNothing)
{
    struct Case {
        const char* name;
        bool projected;
        VectorProgressMarks marks;
    };
    // one profile and a pocket: no nesting share below ten curves; over the geometry the grids
    // take what the profile and offset pocket leave, c = trunc(90 - 80 x 0.475) = 52, d = 5
    const Case cases[] = {
        {"flat", false, {0, 0, 0, 0, 0, 0, 0, 100}},
        {"projected onto the roof", true, {0, 5, 5, 52, 52, 52, 52, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project = std::make_unique<KvProject>(false, &machine);
        load<File_DXF2D>("vector-block.dxf", false, c.projected ? roof(-2.0, 0.1) : std::vector<Facet>{});
        setBlock(-10, -10, 50, 40, -15, 0);
        vop->setProfilingStrategy(ProfilingSide::OutsideLeft);
        vop->setProfilingSelection(VectorOperation::kSelectLayer, {}, "outline");
        vop->setPocketingSelection(VectorOperation::kSelectLayer, {}, "island");
        vop->setProjectOnGeometry(c.projected);
        ASSERT_EQ(vop->usesProjection(), c.projected);

        std::vector<int> reports;
        std::vector<TCMovementBaseData> full;
        for (int run = 0; run < 2; ++run) {
            test::FakeProgress progress;
            ASSERT_EQ(vop->calculate(&progress, false), TypeRoot::kDone);
            ASSERT_GE(progress.percents.size(), 3u);
            EXPECT_LE(progress.percents.front(), 5);
            EXPECT_EQ(progress.percents.back(), 100);
            EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
            reports = progress.percents;
            full = vop->toolpathRoot()->movements().movements();
        }
        const VectorProgressMarks& m = vop->progressMarks();
        EXPECT_EQ(
            (std::vector<int>{m.gridStart, m.gridEnd, m.interStart, m.interEnd, m.nestingStart, m.nestingEnd,
                              m.toolpathStart, m.toolpathEnd}),
            (std::vector<int>{c.marks.gridStart, c.marks.gridEnd, c.marks.interStart, c.marks.interEnd,
                              c.marks.nestingStart, c.marks.nestingEnd, c.marks.toolpathStart, c.marks.toolpathEnd}));
        // the grids report within their own share
        if (c.projected) {
            EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&m](int p) { return p > 0 && p <= m.interEnd; }));
        }

        // a stop at each report in turn (the last one is the closing 100)
        for (std::size_t stop = 0; stop + 1 < reports.size(); ++stop) {
            test::FakeProgress progress;
            progress.acceptedReports = static_cast<int>(stop);
            const int result = vop->calculate(&progress, false);
            // The row-parallel grid fill reports a few times more or fewer from run to run: a
            // stop that a shorter run only meets at its closing 100, or never, finishes it.
            if (result == TypeRoot::kDone && progress.percents.size() <= stop + 1 && progress.percents.back() == 100)
                continue;
            ASSERT_EQ(result, TypeRoot::kCancelled) << "stop at report " << stop;
            EXPECT_EQ(vop->toolpathRoot()->movementCount(), 0) << stop;
            EXPECT_FALSE(vop->isToolpathCalculated()) << stop;
        }
        // and the next run makes the whole toolpath again
        ASSERT_EQ(calculate(), TypeRoot::kDone);
        EXPECT_EQ(vop->toolpathRoot()->movements().movements().size(), full.size());
    }
}

// A drawing of many curves (rings of circles around squares, and open zig-zags), profiled with
// tabs and pocketed by offsets, cancelled at every percentage it reports and at its polls, as the
// dialog's Cancel does: each run ends with the cancel result soon after the press, leaves no
// toolpath and hands back the heap it took.
TEST_F(VectorProject, ACancelAtAnyPointOfManyCurvesEndsSoonAndFreesItsMemory)
{
    const std::string path = test::buildPath("many_curves_cancel.svg");
    {
        std::ofstream svg(path);
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200mm\" height=\"200mm\" viewBox=\"0 0 200 200\">\n";
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                const int x = 20 * i + 10, y = 20 * j + 10;
                svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"8\" fill=\"none\" stroke=\"black\"/>\n";
                svg << "<rect x=\"" << x - 3 << "\" y=\"" << y - 3
                    << "\" width=\"6\" height=\"6\" fill=\"none\" stroke=\"black\"/>\n";
            }
        for (int k = 0; k < 20; ++k)
            svg << "<path d=\"M 0 " << 10 * k + 5 << " L 5 " << 10 * k + 8 << " L 10 " << 10 * k + 5
                << "\" fill=\"none\" stroke=\"black\"/>\n";
        svg << "</svg>\n";
    }
    loadPath<File_SVG>(path, true);
    setBlock(-5, -5, 205, 205, -15, 0);
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    vop->setPocketingSelection(VectorOperation::kSelectAll, {}, "");
    vop->setProfilingStrategy(ProfilingSide::OutsideLeft);
    vop->setPocketingStrategy(PocketingStrategy::Offset);
    vop->setPocketStepoverPercentage(40);
    vop->setProfilingTabsMethod(1, nullptr);

    const std::size_t before = test::heapInUse();
    test::PressesCancel whole;
    ASSERT_EQ(vop->calculate(&whole, false), TypeRoot::kDone);
    const std::size_t movements = vop->toolpathRoot()->movements().movements().size();
    ASSERT_GT(movements, 1000u);
    const std::size_t working = whole.peakHeap - std::min(whole.peakHeap, before);
    std::set<int> percents(whole.percents.begin(), whole.percents.end());
    percents.erase(100);
    ASSERT_GE(percents.size(), 10u) << "the steps report often";

    struct Press {
        int atPercent = -1;
        int atPoll = -1;
    };
    std::vector<Press> presses;
    for (const int p : percents)
        presses.push_back({p, -1});
    for (int poll = 1; poll <= whole.polls; ++poll)
        presses.push_back({-1, poll});
    for (const Press& press : presses) {
        SCOPED_TRACE(press.atPercent >= 0 ? "at " + std::to_string(press.atPercent) + "%"
                                          : "poll " + std::to_string(press.atPoll));
        vop->resetCalculation(false, false);
        const std::size_t start = test::heapInUse();
        test::PressesCancel cancelling;
        cancelling.atPercent = press.atPercent;
        cancelling.atPoll = press.atPoll;
        const int result = vop->calculate(&cancelling, false);
        if (!cancelling.pressed && press.atPoll > 1) {
            EXPECT_EQ(result, TypeRoot::kDone);
            continue;
        }
        ASSERT_TRUE(cancelling.pressed);
        EXPECT_EQ(result, TypeRoot::kCancelled);
        EXPECT_EQ(vop->toolpathRoot()->movementCount(), 0);
        EXPECT_FALSE(vop->isToolpathCalculated());
        // the calculation closes its range with one report of 100 after the stop
        EXPECT_LE(cancelling.reportsAfter, 2);
        const std::size_t now = test::heapInUse();
        const std::size_t kept = now > start ? now - start : 0;
        EXPECT_LE(kept, working / 10) << "kept " << kept << " of " << working << " bytes";
    }
    vop->resetCalculation(false, false);
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    EXPECT_EQ(vop->toolpathRoot()->movements().movements().size(), movements);
}

// --- The letter O of DejaVu Sans, drawn by fontTools as an SVG path -------------------------------

class GlyphOperation : public VectorProject {
protected:
    void SetUp() override
    {
        load<File_SVG>("glyph-o.svg", true);
        std::vector<Polyline*> curves;
        vop->usableCurves(VectorOperation::kPocket, "", curves);
        ASSERT_EQ(curves.size(), 2u);
        outer = curves[0];
        inner = curves[1];
        if (inner->bounds().sizeX() > outer->bounds().sizeX())
            std::swap(outer, inner);
        const Box3D b = outer->bounds();
        setBlock(b.minX - 10, b.minY - 10, b.maxX + 10, b.maxY + 10, -15, 0);
        vop->setCutter(&small, false);
        vop->setPocketStepoverPercentage(40);
    }

    // the small cutter goes before the project does
    void TearDown() override
    {
        if (vop)
            vop->setCutter(&flat, false);
    }

    Cutter small{CutterType::Flat, 2.0};
    Polyline* outer = nullptr;
    Polyline* inner = nullptr;
};

TEST_F(GlyphOperation, PocketStaysInsideTheLetterAndProfileKeepsTheRadius)
{
    const double r = 1.0;
    vop->setPocketingSelection(VectorOperation::kSelectAll, {}, "");
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    int n = 0;
    for (const OperationCut& c : operationCuttingMoves(*vop)) {
        EXPECT_TRUE(insideCurve(c.x, c.y, *outer) && !insideCurve(c.x, c.y, *inner)) << c.x << " " << c.y;
        EXPECT_GE(std::min(distanceToCurve(c.x, c.y, *outer), distanceToCurve(c.x, c.y, *inner)), r - 0.01);
        ++n;
    }
    EXPECT_GT(n, 50);

    vop->setPocketingSelection(VectorOperation::kSelectNone, {}, "");
    vop->setProfilingStrategy(ProfilingSide::OutsideLeft);
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    n = 0;
    for (const OperationCut& c : operationCuttingMoves(*vop)) {
        EXPECT_NEAR(std::min(distanceToCurve(c.x, c.y, *outer), distanceToCurve(c.x, c.y, *inner)), r, 0.01);
        ++n;
    }
    EXPECT_GT(n, 20);
}

// --- Wrapped onto the cylinder of a part that uses the rotation axis --------------------------------

// A cylinder of radius 180 / pi: one millimetre of unwrapped Y is one degree of A.
class RotaryVectorOperation : public VectorProject {
protected:
    static constexpr double kCylinderRadius = 180.0 / M_PI;

    // The curves are drawn unwrapped: X along the axis, Y around it. With a mesh the part also
    // holds geometry, machined by a 3D operation before the vector operation.
    void load(const std::vector<std::pair<std::vector<Point2D>, bool>>& curves, const std::vector<Facet>& mesh = {},
              double blockRadius = kCylinderRadius)
    {
        machine.setRotationAxis(true, 0.0);
        machine.setRotationAxisExceeds360(true, false);
        auto data = std::make_unique<VectorData>();
        data->setFilePath("/tmp/wrapped.dxf");
        for (const auto& [points, closed] : curves) {
            Polyline* c = data->addCurve();
            for (const Point2D& p : points)
                data->addPointToCurve(c, p.x, p.y);
            c->setClosed(closed);
            c->updateBounds();
        }
        data->updateLayers();
        project->addVectorData(std::move(data), false);
        if (!mesh.empty()) {
            GeometryBuilder builder;
            for (const Facet& f : mesh)
                builder.addFacet(f);
            project->addGeometry(builder.createGeometry());
        }
        project->addNewPart(&flat);
        part = project->part(0);
        part->setUseRotationAxis(true, false);
        MaterialBlock block = part->materialBlock();
        block.setCylindrical(true, true);
        block.setCylinderKind(1, true);
        block.setCustom(true, Box3D::fromValues(0, -blockRadius, -blockRadius, 100, blockRadius, blockRadius), 0.0,
                        blockRadius);
        part->setMaterialBlock(block, false);
        part->updateBoundings(true);
        if (!mesh.empty()) {
            ASSERT_NE(part->addGeometryOperation(&flat), nullptr);
        }
        vop = part->addVectorOperation(&flat);
        ASSERT_NE(vop, nullptr);
        ASSERT_TRUE(part->useRotationAxis());
        ASSERT_DOUBLE_EQ(part->materialBlock().topZ(), blockRadius);
        vop->setMachiningDepthZ(-2.0);
        vop->setProfilingStrategy(ProfilingSide::OnCurve);
        vop->setProfilingDirection(ProfilingDirection::Conventional); // as drawn
        vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    }

    // A along the path: a move flagged as a wrap from 360 to 0 (or back) goes on turning.
    struct Turned {
        double x, a, z;
        bool cuts;
    };
    std::vector<Turned> unwrapped() const
    {
        std::vector<Turned> out;
        double turns = 0.0;
        const TCMovementBaseData* previous = nullptr;
        for (const TCMovementBaseData& m : vop->toolpathRoot()->movements().movements()) {
            if (previous)
                turns += vop->wrapAngle(m, *previous, 360.0);
            out.push_back({m.x(), m.y() + turns, m.z(), !m.isNonCutting()});
            previous = &m;
        }
        return out;
    }
};

TEST_F(RotaryVectorOperation, ALineAcrossTheUnwrappedWidthTurnsOnceAtTheDepth)
{
    struct Case {
        const char* name;
        double fromY, toY; // mm of unwrapped Y, degrees of A
        bool wraps;        // the area takes a full turn
    };
    const Case cases[] = {
        {"the full width from the seam", 0.0, 360.0, true},
        {"the full width from a quarter turn", 90.0, 450.0, true},
        {"part of a turn", 30.0, 60.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project = std::make_unique<KvProject>(false, &machine);
        load({{{{20.0, c.fromY}, {20.0, c.toY}}, false}});
        ASSERT_EQ(calculate(), TypeRoot::kDone);
        EXPECT_EQ(vop->toolpathRoot()->isFullRotation(), c.wraps);
        const std::vector<Turned> path = unwrapped();
        std::vector<const Turned*> cuts;
        for (const Turned& t : path)
            if (t.cuts)
                cuts.push_back(&t);
        ASSERT_GE(cuts.size(), 2u);
        for (const Turned* t : cuts) {
            EXPECT_NEAR(t->x, 20.0, 1e-9);
            EXPECT_NEAR(t->z, kCylinderRadius - 2.0, 1e-9);
        }
        // from the drawn start round to the drawn end, in one cut without a lift
        EXPECT_NEAR(cuts.front()->a, c.fromY, 1e-6);
        EXPECT_NEAR(cuts.back()->a - cuts.front()->a, c.toY - c.fromY, 1e-6);
        for (std::size_t i = 1; i < cuts.size(); ++i)
            EXPECT_GE(cuts[i]->a, cuts[i - 1]->a - 1e-9);
        const auto first = path.begin() + (cuts.front() - path.data());
        const auto last = path.begin() + (cuts.back() - path.data());
        EXPECT_TRUE(std::all_of(first, last + 1, [](const Turned& t) { return t.cuts; }));
        // the output never sees an angle outside the turn when the work wraps
        if (c.wraps) {
            for (const TCMovementBaseData& m : vop->toolpathRoot()->movements().movements())
                EXPECT_TRUE(m.y() >= -1e-9 && m.y() <= 360.0 + 1e-9) << m.y();
        }
    }
}

// A shaft on the rotation axis: radius 15 from X 0 to 95, with a raised band from X 40 to 60
// whose circle (radius 22) lies 4 mm off the axis, so that its radius changes with the angle.
std::vector<Facet> bandedShaft()
{
    constexpr int n = 180;
    std::vector<Facet> out;
    auto lateral = [&out](double x0, double x1, double centreZ, double r) {
        auto at = [=](double x, int i) {
            const double t = 2.0 * M_PI * i / n;
            return Point3D{x, r * std::sin(t), centreZ + r * std::cos(t)};
        };
        // normals outwards
        for (int i = 0; i < n; ++i) {
            out.push_back(Facet::fromVertices(at(x0, i), at(x1, i), at(x0, i + 1)));
            out.push_back(Facet::fromVertices(at(x1, i), at(x1, i + 1), at(x0, i + 1)));
        }
    };
    lateral(0.0, 40.0, 0.0, 15.0);
    lateral(40.0, 60.0, 4.0, 22.0);
    lateral(60.0, 95.0, 0.0, 15.0);
    return out;
}

TEST_F(RotaryVectorOperation, ProjectedLinesFollowTheSurfaceAroundTheAxisAtTheirDepth)
{
    // lines round the shaft (mm of unwrapped Y are degrees of A); the tool tip keeps the depth
    // below where a flat cutter held along the radius touches the shaft, checked against an
    // exact drop-cutter over the mesh turned to each move's angle
    struct Case {
        const char* name;
        double x;
        double fromY, toY;
        bool overShaft; // else nothing lies under the cutter: the path keeps to the floor
    };
    const Case cases[] = {
        {"round the off-centre band, a full turn", 50.0, 0.0, 360.0, true},
        {"over the plain shaft, part of a turn", 20.0, 30.0, 200.0, true},
        {"beyond the shaft's end", 99.0, 30.0, 200.0, false},
    };
    const std::vector<Facet> shaft = bandedShaft();
    const test::OracleCutter cutter{test::OracleShape::Flat, kCalculateRadius};
    const test::OracleCutter ray{test::OracleShape::Flat, 1e-6};
    constexpr double kHeightTol = 0.05; // the grid's cells and the interpolation between angles
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project = std::make_unique<KvProject>(false, &machine);
        load({{{{c.x, c.fromY}, {c.x, c.toY}}, false}}, shaft);
        vop->setProjectOnGeometry(true);
        ASSERT_TRUE(vop->usesProjection());
        ASSERT_EQ(calculate(), TypeRoot::kDone);
        const double floor = vop->lowestToolZ(false);
        double lowest = DBL_MAX;
        double highest = -DBL_MAX;
        int cuts = 0;
        for (const OperationCut& m : operationCuttingMoves(*vop)) {
            ++cuts;
            EXPECT_NEAR(m.x, c.x, 1e-9);
            EXPECT_GE(m.z, floor - 1e-9) << m.y;
            lowest = std::min(lowest, m.z);
            highest = std::max(highest, m.z);
            if (!c.overShaft) {
                EXPECT_NEAR(m.z, floor, 1e-9) << m.y;
                continue;
            }
            const std::vector<Facet> seen = test::turnedTo(shaft, m.y);
            const double touch = test::dropCutter(cutter, m.x, 0.0, seen);
            EXPECT_NEAR(m.z, touch - 2.0, kHeightTol) << m.y;
            // never deeper than the depth below the shaft's radius at that angle
            EXPECT_GE(m.z, test::dropCutter(ray, m.x, 0.0, seen) - 2.0 - kHeightTol) << m.y;
        }
        EXPECT_GE(cuts, 2);
        // the band's radius runs from 18 to 26 round the axis
        if (c.x == 50.0) {
            EXPECT_GT(highest - lowest, 6.0);
        }

        // the angle columns report their progress in order; a stop among them leaves nothing
        test::FakeProgress progress;
        ASSERT_EQ(vop->calculate(&progress, false), TypeRoot::kDone);
        EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
        EXPECT_EQ(progress.percents.back(), 100);
        test::FakeProgress stopped;
        stopped.acceptedReports = static_cast<int>(progress.percents.size() / 4);
        ASSERT_LT(progress.percents[progress.percents.size() / 4], vop->progressMarks().interEnd);
        EXPECT_EQ(vop->calculate(&stopped, false), TypeRoot::kCancelled);
        EXPECT_EQ(vop->toolpathRoot()->movementCount(), 0);

        // the grid alone, when asked for, is filled again after a change
        vop->invalidateGrids(false);
        ASSERT_TRUE(vop->operationZGrid()->isDirty());
        EXPECT_EQ(vop->calculate(&progress, true), TypeRoot::kDone);
        EXPECT_FALSE(vop->operationZGrid()->isDirty());
    }
}

// The shaft (radius 15 at x = 20) in a box block only 24 mm across, turned about the axis: the
// line projected round it follows the block's outline as each angle shows it, 2 mm below, for
// beyond the block there is nothing to cut (over a face the shaft would put it 1 mm higher).
TEST_F(RotaryVectorOperation, ProjectedLineFollowsABoxBlockSmallerThanTheShaft)
{
    constexpr double kHalf = 12.0;
    // the highest corner of the square section with the part turned by a about X
    auto blockTop = [](double a) {
        const double r = a * M_PI / 180.0;
        return kHalf * (std::fabs(std::sin(r)) + std::fabs(std::cos(r)));
    };
    project = std::make_unique<KvProject>(false, &machine);
    load({{{{20.0, 0.0}, {20.0, 360.0}}, false}}, bandedShaft());
    MaterialBlock block = part->materialBlock();
    block.setCylinderKind(0, true);
    block.setCustom(true, Box3D::fromValues(0, -kHalf, -kHalf, 100, kHalf, kHalf), 0.0, 0.0);
    part->setMaterialBlock(block, false);
    ASSERT_TRUE(part->materialBlock().isBoxCylinder());
    vop->setProjectOnGeometry(true);
    ASSERT_TRUE(vop->usesProjection());
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    // The projection reads the angle columns the cutter's width spans round the axis, and the
    // block's face lies further out at the neighbouring angles (12 / cos a): the tip may stand a
    // little above the face, never as high as the shaft's 15.
    constexpr double kNeighbourRise = 0.5;
    int cuts = 0, above = 0, faces = 0;
    for (const OperationCut& m : operationCuttingMoves(*vop)) {
        ++cuts;
        if (m.z > blockTop(m.y) - 2.0 + kNeighbourRise && ++above <= 3)
            ADD_FAILURE() << "at " << m.y << " degrees the tip is at " << m.z << ", the block reaches "
                          << blockTop(m.y);
        // where a face lies square on top the tip is not below it either
        if (std::fabs(std::remainder(m.y, 90.0)) < 1e-6) {
            ++faces;
            EXPECT_GE(m.z, kHalf - 2.0 - 1e-6) << m.y;
        }
    }
    EXPECT_GE(cuts, 2);
    EXPECT_GE(faces, 4);
    EXPECT_EQ(above, 0);
}

TEST_F(RotaryVectorOperation, ACircleAcrossTheSeamIsOneUnbrokenCut)
{
    // the line makes the area a full turn; the circle around (70, 0) starts on the seam
    std::vector<Point2D> circle;
    for (int i = 0; i < 72; ++i)
        circle.push_back({70.0 + 10.0 * std::cos(i * M_PI / 36.0), 10.0 * std::sin(i * M_PI / 36.0)});
    load({{{{20.0, 0.0}, {20.0, 360.0}}, false}, {circle, true}});
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    ASSERT_TRUE(vop->toolpathRoot()->isFullRotation());
    const std::vector<Turned> path = unwrapped();
    std::size_t first = path.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].cuts && path[i].x > 50.0) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, last);
    for (std::size_t i = first; i <= last; ++i) {
        const Turned& t = path[i];
        ASSERT_TRUE(t.cuts) << i;
        // on the drawn circle, where the turn puts it
        const double y = std::remainder(t.a, 360.0);
        EXPECT_NEAR(std::hypot(t.x - 70.0, y), 10.0, 0.05) << t.x << " " << t.a;
        EXPECT_NEAR(t.z, kCylinderRadius - 2.0, 1e-9);
        // no jump of a turn between neighbours
        if (i > first) {
            EXPECT_LT(std::fabs(t.a - path[i - 1].a), 1.0) << i;
        }
    }
    // round once: back to the start point
    EXPECT_NEAR(path[first].x, path[last].x, 1e-6);
    EXPECT_NEAR(path[first].a, path[last].a, 1e-6);
}

TEST_F(RotaryVectorOperation, TabsKeepTheirLengthAlongTheCylinder)
{
    // On a block of radius 20 a degree of A is 0.349 mm of arc: each tab's lifted stretch,
    // measured along the cylinder in X and arc length, is the cutter's diameter plus the tab
    // length, whichever way the path runs round the circle.
    constexpr double kBlockRadius = 20.0;
    std::vector<Point2D> circle;
    for (int i = 0; i < 72; ++i)
        circle.push_back({50.0 + 10.0 * std::cos(i * M_PI / 36.0), 30.0 + 10.0 * std::sin(i * M_PI / 36.0)});
    load({{circle, true}}, {}, kBlockRadius);
    ProfilingTabSettings tabbing;
    tabbing.heightMethod = 1;
    tabbing.heightFixed = 39.0; // from the block's bottom at -20: the tab's top 1 mm below the surface
    tabbing.lengthMethod = 1;
    tabbing.lengthFixed = 8.0;
    tabbing.distanceMethod = 1;
    tabbing.distanceFixed = 30.0;
    vop->setTabSettings(tabbing, true);
    std::vector<kelvora::TabRecord> tabs;
    ASSERT_TRUE(vop->findAutomaticTabs(tabbing, tabs));
    ASSERT_EQ(tabs.size(), 2u);
    vop->setProfilingTabsMethod(2, &tabs);
    ASSERT_EQ(calculate(), TypeRoot::kDone);
    const double tabTop = -kBlockRadius + vop->tabHeight();
    ASSERT_NEAR(tabTop, kBlockRadius - 1.0, 1e-9);

    std::vector<double> stretches;
    const Turned* previous = nullptr;
    for (const Turned& t : unwrapped()) {
        const bool lifted = t.cuts && std::fabs(t.z - tabTop) < 1e-6;
        if (lifted && previous)
            stretches.back() += std::hypot(t.x - previous->x, (t.a - previous->a) * M_PI / 180.0 * kBlockRadius);
        else if (lifted)
            stretches.push_back(0.0);
        else
            EXPECT_TRUE(!t.cuts || std::fabs(t.z - (kBlockRadius - 2.0)) < 1e-9) << t.x << " " << t.a;
        previous = lifted ? &t : nullptr;
    }
    ASSERT_EQ(stretches.size(), 2u);
    for (const double length : stretches)
        EXPECT_NEAR(length, 2 * kCalculateRadius + 8.0, 0.02);
}

} // namespace
} // namespace kelvora::toolpath
