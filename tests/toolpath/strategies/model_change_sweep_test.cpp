// What a user changes between calculations, one change after another on one part that holds a
// 3D, a projected vector and a bitmap operation over a mesh, a drawing and a picture: the block,
// the distance unit, the placement, the project's data and the operation list. After every
// change the part's boxes are what a fresh computation gives, and every operation calculates
// with grids of the new state. The suite also runs under AddressSanitizer, where a pointer the
// part kept to a removed operation or a grid of the old size shows at once.

#include "model/model_fixture.h"

#include "foundation/math/box3d.h"
#include "geometry/bitmap_data.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "grid/operation_zgrid.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include "support/fake_progress.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The 12 triangles of a box.
std::unique_ptr<Geometry> boxGeometry(const Box3D& b)
{
    // Corners 0 to 3 run counterclockwise round the bottom as seen from above, and 4 to 7 repeat
    // that order at maxZ, so corner i + 4 lies straight above corner i.
    const Point3D c[8] = {{b.minX, b.minY, b.minZ}, {b.maxX, b.minY, b.minZ}, {b.maxX, b.maxY, b.minZ},
                          {b.minX, b.maxY, b.minZ}, {b.minX, b.minY, b.maxZ}, {b.maxX, b.minY, b.maxZ},
                          {b.maxX, b.maxY, b.maxZ}, {b.minX, b.maxY, b.maxZ}};
    // Each face lists its corners counterclockwise as seen from outside, which makes the normals
    // point outward by the right-hand rule. The bottom, 0 3 2 1, therefore runs the other way
    // round than the top, 4 5 6 7.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
    GeometryBuilder builder;
    for (const auto& q : quads) {
        // Both triangles share the diagonal from the face's first to its third corner and keep its
        // winding; swapping two corners would turn one normal inward.
        builder.addFacet(Facet::fromVertices(c[q[0]], c[q[1]], c[q[2]]));
        builder.addFacet(Facet::fromVertices(c[q[0]], c[q[2]], c[q[3]]));
    }
    return builder.createGeometry();
}

std::unique_ptr<VectorData> squareDrawing(double x0, double y0, double side)
{
    auto data = std::make_unique<VectorData>();
    Polyline* square = data->addCurve();
    // Only the first pair names its type, and the loop deduces the element type from it. With 5, 5
    // and side 10 the points are (5, 5), (15, 5), (15, 15) and (5, 15); the first is not repeated,
    // as closing the curve supplies the last edge.
    for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}})
        data->addPointToCurve(square, x, y);
    square->setClosed(true);
    // Bounds come after the last point and the closing, so that they describe the finished square.
    square->updateBounds();
    data->updateLayers();
    return data;
}

std::unique_ptr<BitmapData> sweepPicture()
{
    auto bitmap = std::make_unique<BitmapData>();
    test::FakeProgress progress;
    // A failed load is reported here but does not stop the test: the bitmap is returned either
    // way.
    EXPECT_EQ(bitmap->load(progress, test::dataPath("model/data/bitmaps/text_o.png")), LoadResult::Loaded);
    return bitmap;
}

void expectSameBox(const Box3D& a, const Box3D& b, const char* what)
{
    EXPECT_EQ(a.isValid(), b.isValid()) << what;
    // Two invalid boxes count as the same, whatever numbers they hold. If just one is invalid, the
    // check above has already failed and comparing coordinates would add only noise.
    if (!a.isValid() || !b.isValid())
        return;
    for (const auto& [x, y] : {std::pair{a.minX, b.minX},
                               {a.minY, b.minY},
                               {a.minZ, b.minZ},
                               {a.maxX, b.maxX},
                               {a.maxY, b.maxY},
                               {a.maxZ, b.maxZ}})
        EXPECT_NEAR(x, y, 1e-9) << what;
}

// Owns one project with a single part and keeps plain pointers to the part and its three
// operations. The project owns what they point to, so they are good only until it is reset or the
// operation is removed.
class ModelChangeSweep : public ::testing::Test {
protected:
    ModelChangeSweep()
    {
        // Strategies are installed before the project exists and removed after it is gone, so they
        // cover its whole life.
        test::installStrategies();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addGeometry(boxGeometry(Box3D::fromValues(0, 0, -10, 40, 30, 0)));
        // The square spans 5 to 15 in X and Y, well inside the 40 by 30 mesh, so the projected
        // curve has surface under it everywhere.
        project->addVectorData(squareDrawing(5, 5, 10), false);
        project->setBitmapData(sweepPicture());
        part = project->part(project->addNewPart(drivers.flat));
        geometry = static_cast<Operation*>(part->firstOperation());
        geometry->setToolpathStepsizeDistance(0.5, 2.0, 1);
        vector = part->addVectorOperation(drivers.flat);
        vector->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
        vector->setMachiningDepthZ(-1.0);
        vector->setProjectOnGeometry(true);
        bitmap = part->addBitmapOperation(drivers.flat);
        bitmap->setToolpathStepsizeDistance(0.5, 1.0, 1);
        part->bitmapSettings().setProjectOnGeometry(true);
        part->updateBoundings(true);
    }
    ~ModelChangeSweep() override
    {
        // Without this reset the project would be destroyed only after this body, when the
        // strategies are already removed.
        project.reset();
        test::removeStrategies();
    }

    // The boxes stand as a recomputation from scratch gives them, and every operation left
    // calculates a toolpath on grids filled for the current state.
    void expectCurrentAndCalculated(const char* step)
    {
        SCOPED_TRACE(step);
        part->updateBoundings(true);
        // Copies, not references: the recomputation below would otherwise change both sides of the
        // comparison.
        const Box3D data = part->dataBox(), machined = part->machinedDataBox(), vectors = part->vectorOperationsBox(),
                    bitmaps = part->bitmapBox(), block = part->materialBlock().box();
        // The update above may rely on what the last change marked as stale. Dropping everything
        // here forces the second update to start over, so a change that failed to mark a box shows
        // up as a difference.
        part->invalidateBoundings();
        part->updateBoundings(true);
        expectSameBox(data, part->dataBox(), "data box");
        expectSameBox(machined, part->machinedDataBox(), "machined data box");
        expectSameBox(vectors, part->vectorOperationsBox(), "vector operations box");
        expectSameBox(bitmaps, part->bitmapBox(), "bitmap box");
        expectSameBox(block, part->materialBlock().box(), "block");
        for (OperationBase* operation : part->allOperations()) {
            SCOPED_TRACE(operation->name());
            test::FakeProgress progress;
            EXPECT_EQ(operation->calculate(&progress, false), toolpath::TypeRoot::kDone);
            EXPECT_TRUE(operation->isToolpathCalculated(true));
            if (operation->needsGeometry()) {
                EXPECT_TRUE(operation->isZGridCalculated());
            }
        }
        // Leaves every operation in the simulated list, so that the later removal has an entry to
        // take out.
        part->setSimulatedOperations(part->allOperations());
    }

    // Declared before the project, so destroyed after it; the project is built with these drivers.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    Operation* geometry = nullptr;
    VectorOperation* vector = nullptr;
    BitmapOperation* bitmap = nullptr;
};

TEST_F(ModelChangeSweep, EveryChangeLeavesCurrentBoxesAndGridsForTheNextCalculation)
{
    ApplicationContext context; // the distance unit
    expectCurrentAndCalculated("as made");

    MaterialBlock block = part->materialBlock();
    // Larger than the mesh on every side: 5 beyond it at the low X and Y ends, 10 at the high
    // ones, and 2 both above and below.
    block.setCustom(true, Box3D::fromValues(-5, -5, -12, 50, 40, 2), 0.0, 0.0);
    part->setMaterialBlock(block, false);
    expectCurrentAndCalculated("block");

    context.preferences().setDistanceUnit(true);
    // The part is told after the preference is set, so it reacts to the new unit.
    part->onDistanceUnitChanged();
    expectCurrentAndCalculated("unit");

    // X and Y grow by half while Z keeps its scale. Nothing tells the part itself about these two
    // setters before the check.
    part->geometrySettings().setScale(1.5, 1.5, 1.0);
    part->bitmapSettings().setPanning(4.0, 3.0);
    expectCurrentAndCalculated("placement");

    // The second box stands on the first one's top face at z = 0 and rises to 6, so the data gets
    // higher but no wider.
    project->addGeometry(boxGeometry(Box3D::fromValues(10, 10, 0, 20, 20, 6)));
    project->setBitmapData(sweepPicture());
    expectCurrentAndCalculated("data");

    ASSERT_TRUE(part->removeOperationAt(part->indexOfOperation(vector), true, true));
    vector = nullptr;
    std::vector<OperationBase*> withoutToolpath;
    // Checked before anything is calculated again: the remaining operations must keep the
    // toolpaths of the previous step.
    EXPECT_FALSE(part->operationsWithoutToolpath(withoutToolpath));
    // Has to precede the next helper call, which sets this list anew and would hide a removed
    // operation left in it.
    EXPECT_EQ(part->simulatedOperations(), (std::vector<OperationBase*>{geometry, bitmap}));
    expectCurrentAndCalculated("removal");
}

} // namespace
} // namespace kelvora
