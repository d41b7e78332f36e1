// What the exact drop between the nodes of rotary and round grids costs a finishing: the whole
// calculation, one thread. Round a rotary part: a bar along the axis (40 mm, a collar and two
// thin rings) finished round the axis and by offset passes at 0.667 mm. On a round grid: circular
// rings over a hemisphere of 10 000 triangles at 0.5 mm. Each with a 6 mm ball, bull nose (2 mm
// flat), flat end and 90 degree V-bit. The counter gives the movements the program keeps.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/platform/thread_budget.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "hemisphere_on_floor.h"
#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

void addBox(GeometryBuilder& builder, double x0, double y0, double z0, double x1, double y1, double z1)
{
    const Point3D p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                          {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& q : quads)
        for (const int k : {1, 2}) {
            Facet f;
            f.vertex0 = p[q[0]];
            f.vertex1 = p[q[k]];
            f.vertex2 = p[q[k + 1]];
            builder.addFacet(f);
        }
}

// range(0): 0 ball, 1 bull nose, 2 flat end, 3 V-bit
void shapeCutter(Cutter& cutter, std::int64_t tool)
{
    const CutterType types[] = {CutterType::BallNose, CutterType::BallNoseFlatTip, CutterType::Flat,
                                CutterType::ConicalVBit};
    cutter.setTypeAndDimensions(types[tool], 6.0, tool == 1 ? 2.0 : 0.0, tool == 3 ? 45.0 : 0.0);
}

const char* const kToolNames[] = {"ball", "bull nose", "flat end", "V-bit"};

void calculate(benchmark::State& state, Operation& op)
{
    const platform::ThreadBudgetScope budget(1);
    for (auto _ : state) {
        op.invalidateGrids(true);
        if (op.calculate(nullptr, false) != 0)
            state.SkipWithError("the calculation failed");
    }
    state.counters["movements"] = op.toolpathRoot() ? double(op.toolpathRoot()->movementCount()) : 0.0;
    state.SetLabel(kToolNames[state.range(0)]);
}

// range(1): 0 round the axis, 1 offset passes
void BM_RotaryFinish(benchmark::State& state)
{
    test::installStrategies();
    MillingMachine machine;
    machine.setRotationAxis(true, 0.0);
    machine.setRotationAxisExceeds360(true, false);
    Cutter cutter(CutterType::BallNose, 6.0);
    shapeCutter(cutter, state.range(0));
    KvProject project(false, &machine);
    project.addNewPart(&cutter);
    GeometryBuilder builder;
    addBox(builder, 0, -8, -8, 40, 10, 12);
    addBox(builder, 16, -9, -9, 24, 11, 13);
    for (const double x : {7.31, 31.13})
        addBox(builder, x, -10, -10, x + 0.5, 12, 14);
    project.addGeometry(builder.createGeometry());
    Part* part = project.part(0);
    part->setUseRotationAxis(true, false);
    part->updateBoundings(true);
    MaterialBlock block = part->materialBlock();
    block.setCylinderKind(1, false);
    part->setMaterialBlock(block, true);
    Operation* op = part->addGeometryOperation(&cutter);
    op->setStrategy(state.range(1) == 0 ? ParallelY : OffsetInsideOut);
    op->setToolpathStepsizeDistance(0.667, 0.667);
    calculate(state, *op);
    test::removeStrategies();
}
BENCHMARK(BM_RotaryFinish)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_RoundFinish(benchmark::State& state)
{
    test::installStrategies();
    MillingMachine machine;
    Cutter cutter(CutterType::BallNose, 6.0);
    shapeCutter(cutter, state.range(0));
    KvProject project(false, &machine);
    project.addNewPart(&cutter);
    GeometryBuilder builder;
    for (const Facet& f : bench::hemisphereOnFloor(100.0, 40.0, 50, 100))
        builder.addFacet(f);
    project.addGeometry(builder.createGeometry());
    Part* part = project.part(0);
    part->updateBoundings(true);
    Operation* op = part->addGeometryOperation(&cutter);
    op->setStrategy(CircularOutsideIn);
    op->setToolpathStepsizeDistance(0.5, 0.5);
    calculate(state, *op);
    test::removeStrategies();
}
BENCHMARK(BM_RoundFinish)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
