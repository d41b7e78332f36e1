// The project's geometries, bitmap and vector data: the order in which a change reaches the
// collection, the scenes, the parts, the modified flag and the signals; FlipNormals on added
// geometry; and the data queries.

#include "model/project/kv_project.h"
#include "model/project/kv_project_signals.h"

#include "geometry/bitmap_data.h"
#include "geometry/cad_io_controller.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_fakes.h"
#include "grid/operation_zgrid.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/model_fixture.h"
#include "model/recording_scene.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// One triangle spanning x 0..size, y 0..size at height z, facing up.
std::unique_ptr<Geometry> makeGeometry(double size, double z, const std::string& path = "")
{
    // The path is only a label on the finished geometry: nothing is read from it, so tests can use
    // names of files that don't exist.
    GeometryBuilder builder;
    builder.addFacet({0, 0, z}, {size, 0, z}, {0, size, z}, {0, 0, 1});
    std::unique_ptr<Geometry> geometry = builder.createGeometry();
    geometry->setFilePath(path);
    return geometry;
}

// One closed square curve of side size at height z.
std::unique_ptr<VectorData> makeVectorData(double size, double z, const std::string& path = "")
{
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    // The first corner is given again as a fifth point, which closes the square.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {size, 0.0}, {size, size}, {0.0, size}, {0.0, 0.0}})
        data->addPointToCurve(curve, x, y)->z = z;
    data->setFilePath(path);
    return data;
}

// A load that fails is reported as a test failure, but the bitmap object is still returned and the
// calling test runs on.
std::unique_ptr<BitmapData> loadBitmap(const std::string& file)
{
    auto bitmap = std::make_unique<BitmapData>();
    test::RecordingProgress progress;
    EXPECT_EQ(bitmap->load(progress, test::dataPath("geometry/data/bitmap/" + file)), LoadResult::Loaded);
    return bitmap;
}

// Counts the calls that touch the graphics card.
class CountingCadIOController final : public ICadIOController {
public:
    // Builds the geometry in memory only, so no graphics card is needed.
    std::unique_ptr<Geometry> loadGeoToGraphicsCard(GeometryBuilder* builder) override
    {
        return builder->createGeometry();
    }
    std::unique_ptr<Geometry> copyGeoToGraphicsCard(Geometry*) override { return nullptr; }
    // The one call that is counted: it is how the project passes on a geometry whose triangles it
    // has turned.
    void updateGeoOnGraphicsCard(Geometry*) override { ++updates; }
    void removeGeoFromGraphicsCard(std::unique_ptr<Geometry>) override {}
    void removeGeoFromGraphicsCard(GeometryCollection*) override {}
    bool loadBmpToGraphicsCard(BitmapData*) override { return true; }
    void loadGeoColorBufferToGraphicsCard(Drawing_GeometryCollection*) override {}
    void removeGeoColorBufferFromGraphicsCard(Drawing_GeometryCollection*) override {}

    int updates = 0;
};

// Puts signals and scene calls into one log, so that a single comparison checks both which events
// occur and their order. Each entry also holds the project's state at that moment, which shows
// whether a step such as setting the modified flag came before or after the event.
class ProjectDesignDataTest : public ::testing::Test {
protected:
    ProjectDesignDataTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        // The flag tells whether data of this kind are still present, not whether some were added:
        // removing one of two geometries is logged as "geometry on".
        project->projectSignals().geometryDataChanged.connect(
            [this](bool on) { record(on ? "geometry on" : "geometry off"); });
        project->projectSignals().vectorDataChanged.connect(
            [this](bool on) { record(on ? "vector on" : "vector off"); });
        project->projectSignals().bitmapDataChanged.connect(
            [this](bool on) { record(on ? "bitmap on" : "bitmap off"); });
    }

    // Every event with the state it sees: the data files held, whether the part's geometry
    // operation has been told (its Z-grid invalidated) and whether the project is modified.
    void record(const std::string& event)
    {
        // The state is read while the event is being delivered. A part has no event of its own
        // here, so its invalidated Z-grid serves as the sign that it was told.
        const OperationBase* operation = project->part(0)->firstOperation();
        log.push_back(event + " files=" + std::to_string(project->numberOfDataFiles())
                      + (operation->isZGridCalculated() ? "" : " told") + (project->isModified() ? " modified" : ""));
    }

    // Starts a step with a clean log, an unmodified project and a calculated Z-grid.
    void startStep()
    {
        log.clear();
        project->setUnmodified();
        // The grid is only marked as calculated, without any calculation. If it were still dirty,
        // "told" would appear in the first event and prove nothing.
        project->part(0)->firstOperation()->operationZGrid()->setDirty(false);
    }

    test::ModelDrivers drivers;
    std::vector<std::string> log;
    // One part with four scenes, each reporting into the log.
    test::RecordingSceneFactory scenes{[this](const std::string& event, const void*) { record(event); }};
    // Declared last and so destroyed first, while the log and the scene factory that its signals
    // and scenes report to still exist.
    std::unique_ptr<KvProject> project;
};

using Log = std::vector<std::string>;

// The log expected: each event repeated as often as given.
Log sequence(std::initializer_list<std::pair<int, const char*>> runs)
{
    // The runs {{4, a}, {1, b}} become a, a, a, a, b. The fours stand for the part's four scenes,
    // which each report the same change.
    Log out;
    for (const auto& [count, event] : runs)
        out.insert(out.end(), std::size_t(count), event);
    return out;
}

TEST_F(ProjectDesignDataTest, GeometryChangesReachCollectionScenesPartsAndSignalInOrder)
{
    auto first = makeGeometry(10, 0);
    // The project takes over ownership, so the plain pointer is kept to recognise the geometry
    // later.
    Geometry* firstPtr = first.get();
    startStep();
    project->addGeometry(std::move(first));
    // the collection holds it before the scenes draw it; the part is told before the signal
    EXPECT_EQ(log, sequence({{4, "scene+geometry files=1"}, {1, "geometry on files=1 told modified"}}));

    // Index 0 puts the new geometry in front, which moves the first one to index 1.
    project->addGeometry(makeGeometry(20, 5), 0);
    EXPECT_EQ(project->geometryCollection().get(1), firstPtr);

    startStep();
    // The geometries go one at a time. The scenes see 2 files for the first and 1 for the second,
    // and by then the part has been told and the project is modified. One "on" signal follows the
    // first removal, and two "off" signals close the sequence.
    project->removeAllGeometries(false);
    // a removal leaves the scenes while the collection still holds the geometry
    EXPECT_EQ(log, sequence({{4, "scene-geometry files=2"},
                             {1, "geometry on files=1 told modified"},
                             {4, "scene-geometry files=1 told modified"},
                             {2, "geometry off files=0 told modified"}}));
    EXPECT_FALSE(project->isGeometryDataPresent());
}

TEST_F(ProjectDesignDataTest, VectorDataChangesReachCollectionScenesAndSignalInOrder)
{
    auto data = makeVectorData(10, 0);
    VectorData* dataPtr = data.get();
    startStep();
    project->addVectorData(std::move(data), false);
    // the part's block follows the new data, so its geometry operation's grid is told too
    EXPECT_EQ(log, sequence({{4, "scene+vector files=1"}, {1, "vector on files=1 told modified"}}));
    EXPECT_DOUBLE_EQ(dataPtr->getBoundingBox().maxX, 10.0); // computed from its curves

    // A second data file is added so that the removal below leaves one behind and the signal still
    // says "on".
    project->addVectorData(makeVectorData(5, 0), true);
    startStep();
    project->removeVectorData(dataPtr, false);
    EXPECT_EQ(log, sequence({{4, "scene-vector files=2"}, {1, "vector on files=1 told modified"}}));

    startStep();
    // This call passes true, and its events lack "told": the grid is still valid when the signals
    // go out. The earlier removal passed false and its signal did carry "told".
    project->removeAllVectorData(true);
    EXPECT_EQ(log, sequence({{4, "scene-vector files=1"}, {2, "vector off files=0 modified"}}));
}

TEST_F(ProjectDesignDataTest, BitmapIsReplacedAndRemovedWithOneSignalEach)
{
    test::FakeGraphicsHooks hooks;
    auto first = loadBitmap("colours-150dpi.bmp");
    ASSERT_EQ(first->uploadTexture(), LoadResult::Loaded);
    // The texture id is read now because the bitmap is moved into the project below and this
    // pointer is then null.
    const unsigned firstTexture = first->textureId();

    startStep();
    project->setBitmapData(std::move(first));
    // Replacing a bitmap sends one "on" signal and no "off" in between, so a receiver does not see
    // a moment without a bitmap.
    project->setBitmapData(loadBitmap("colours-300dpi.png"));
    EXPECT_EQ(log, (Log{"bitmap on files=1 told modified", "bitmap on files=1 told modified"}));
    EXPECT_EQ(hooks.deletedTextures, std::vector<unsigned>{firstTexture}); // the first bitmap is gone
    EXPECT_EQ(project->bitmapData()->dpi(), 300);
    // the part placed the new bitmap at once
    EXPECT_TRUE(project->part(0)->boundingsValid());
    // The part's box has the width of the bitmap in millimetres, which shows that it was placed
    // without a separate update call.
    EXPECT_DOUBLE_EQ(project->part(0)->dataBox().maxX, project->bitmapSizeInMm().maxX);

    startStep();
    project->removeBitmapData();
    project->removeBitmapData(); // nothing left: no signal
    EXPECT_EQ(log, Log{"bitmap off files=0 told modified"});
    // Without a bitmap the size is an invalid box, so callers have to check it before using its
    // values.
    EXPECT_FALSE(project->bitmapSizeInMm().isValid());
}

TEST_F(ProjectDesignDataTest, NullBitmapRemovesTheBitmapInsteadOfAnnouncingOne)
{
    // A bitmap must be present first, since removing from a project without one sends no signal.
    project->setBitmapData(loadBitmap("colours-150dpi.bmp"));
    startStep();
    project->setBitmapData(nullptr);
    EXPECT_EQ(log, Log{"bitmap off files=0 told modified"});
    EXPECT_FALSE(project->isBitmapDataPresent());
}

TEST_F(ProjectDesignDataTest, DataThatAreNotInTheProjectAreNotRemoved)
{
    project->addGeometry(makeGeometry(10, 0));
    project->addVectorData(makeVectorData(10, 0), false);
    // These are real objects that the test owns. The project must compare them with what it holds
    // and leave everything as it was when there is no match.
    auto strangerGeometry = makeGeometry(1, 0);
    auto strangerData = makeVectorData(1, 0);
    startStep();
    project->removeGeometry(strangerGeometry.get(), false);
    project->removeGeometry(nullptr, false);
    project->removeVectorData(strangerData.get(), false);
    // Adding null is ignored too, and must neither announce data nor set the modified flag.
    project->addGeometry(nullptr);
    project->addVectorData(nullptr, false);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(project->isModified());
    EXPECT_EQ(project->numberOfDataFiles(), 2);
}

TEST_F(ProjectDesignDataTest, AddedGeometryIsTurnedInsideOutOnlyWhileFlipNormalsIsSet)
{
    // The last three fields are the expected results: the z of the triangle's normal, the updates
    // sent through the controller, and the loads made directly when there is none.
    struct Case {
        const char* name;
        bool flip;
        bool withController;
        double normalZ;
        int controllerUpdates;
        int directReloads;
    };
    const Case cases[] = {
        {"flip off", false, true, 1.0, 0, 0},
        {"flip on, through the controller", true, true, -1.0, 1, 0},
        {"flip on, no controller", true, false, -1.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeGraphicsHooks hooks;
        CountingCadIOController controller;
        // The project holds no geometry here, so setting the flag turns nothing by itself and the
        // checks below see only what the addition does.
        project->setFlipNormals(c.flip);
        project->setCadIOController(c.withController ? &controller : nullptr);
        auto geometry = makeGeometry(10, 0);
        // The hooks count down the loads still allowed, so the number before minus the number
        // after is the number of loads made.
        const int loadsBefore = hooks.log.loadsAllowed;
        Geometry* added = geometry.get();
        project->addGeometry(std::move(geometry));
        // The triangle is built facing up with normal z 1; turned inside out, it has -1.
        EXPECT_DOUBLE_EQ(added->getFacetNormal(0).z, c.normalZ);
        EXPECT_EQ(controller.updates, c.controllerUpdates);
        EXPECT_EQ(loadsBefore - hooks.log.loadsAllowed, c.directReloads);
        // The controller is local to this loop pass, so the project must let go of its pointer
        // before the pass ends.
        project->setCadIOController(nullptr);
        project->removeAllGeometries(false); // the geometry goes while its hooks exist
    }
}

TEST_F(ProjectDesignDataTest, FlipNormalsTwiceRestoresTheTrianglesAndRefreshesEveryScene)
{
    project->addGeometry(makeGeometry(10, 0));
    // Kept as a copy, because the flip changes the triangle held in the collection.
    const Facet before = project->geometryCollection().get(0)->getFacet(0);
    startStep();
    // Geometry already in the project is turned at once, not only geometry added later.
    project->setFlipNormals(true);
    // Each of the four scenes is refreshed once, and no data signal is sent because the set of
    // files is the same. The entries have neither "told" nor "modified", so the refresh comes
    // before both; the checks below show that they do follow.
    EXPECT_EQ(log, sequence({{4, "scene refresh files=1"}}));
    EXPECT_DOUBLE_EQ(project->geometryCollection().get(0)->getFacetNormal(0).z, -1.0);
    EXPECT_TRUE(project->isModified());
    EXPECT_FALSE(project->part(0)->firstOperation()->isZGridCalculated());

    project->setFlipNormals(false);
    const Facet after = project->geometryCollection().get(0)->getFacet(0);
    // A tolerance of 0 demands the same coordinates at the same corner, so flipping back must
    // restore the vertex order without any rounding.
    EXPECT_TRUE(after.vertex0.equals(before.vertex0, 0.0));
    EXPECT_TRUE(after.vertex1.equals(before.vertex1, 0.0));
    EXPECT_TRUE(after.vertex2.equals(before.vertex2, 0.0));
    EXPECT_DOUBLE_EQ(after.normal.z, before.normal.z);
}

TEST_F(ProjectDesignDataTest, DataQueriesCountFilesKindsAndMissingData)
{
    // The project has no data yet, so the type comes from the part's geometry operation, and that
    // operation's data count as missing.
    EXPECT_EQ(project->projectType(), OperationBase::kGeometry);
    EXPECT_FALSE(project->isAnyDataPresent());
    EXPECT_TRUE(project->isProjectDataMissing());

    project->addGeometry(makeGeometry(10, 0, "/data/Box.stl"));
    // The name is the file name without its folder and extension.
    EXPECT_EQ(project->singleDataFileName(), "Box");
    EXPECT_FALSE(project->isProjectDataMissing());

    project->addGeometry(makeGeometry(10, 0, "/data/Lid.stl"));
    project->setBitmapData(loadBitmap("colours-150dpi.bmp"));
    EXPECT_EQ(project->numberOfDataFiles(), 3);
    // Two geometries and a bitmap are three files but only two kinds of data.
    EXPECT_EQ(project->numberOfDataTypesPresent(), 2);
    // With more than one file there is no single name to give, and the result is empty.
    EXPECT_EQ(project->singleDataFileName(), "");

    project->removeAllGeometries(false);
    // The bitmap is still there, but it doesn't supply the geometry operation, so data count as
    // missing again.
    EXPECT_TRUE(project->isProjectDataMissing());
    EXPECT_EQ(project->singleDataFileName(), "colours-150dpi");

    project->addVectorData(makeVectorData(10, 0), false);
    EXPECT_EQ(project->numberOfDataTypesPresent(), 2);
    project->part(0)->addVectorOperation(drivers.flat);
    // Index 0 is the geometry operation. Once it is gone only the vector operation is left, which
    // changes the project type, and the vector data added above meet its need.
    project->part(0)->removeOperationAt(0, true, true);
    EXPECT_EQ(project->projectType(), OperationBase::kVector);
    EXPECT_FALSE(project->isProjectDataMissing());
}

TEST_F(ProjectDesignDataTest, TheProjectNamesItsGeometryCollection)
{
    EXPECT_EQ(project->geometryCollection().getName(), "untitled");
    project->setFilePath("/projects/Lid and box.kvj");
    // The collection gets the file's base name with underscores in place of the spaces.
    EXPECT_EQ(project->geometryCollection().getName(), "Lid_and_box");
}

TEST_F(ProjectDesignDataTest, BoundingBoxesUniteTheDataAndFlattenUnusedZ)
{
    EXPECT_FALSE(project->geometryBoundingBox().isValid());
    project->addGeometry(makeGeometry(10, 0));
    // This triangle is smaller but higher than the first, so the united box takes its x limit of
    // 10 from one and its top of 7 from the other.
    project->addGeometry(makeGeometry(4, 7));
    const Box3D geometry = project->geometryBoundingBox();
    EXPECT_DOUBLE_EQ(geometry.maxX, 10.0);
    EXPECT_DOUBLE_EQ(geometry.minZ, 0.0);
    EXPECT_DOUBLE_EQ(geometry.maxZ, 7.0);

    project->addVectorData(makeVectorData(10, 3), false);
    project->addVectorData(makeVectorData(20, 8), false);
    // The curves lie at z 3 and z 8, yet the box is flat at 0 as long as the project does not use
    // their z values.
    const Box3D flat = project->vectorDataBoundingBox();
    EXPECT_DOUBLE_EQ(flat.maxX, 20.0);
    EXPECT_DOUBLE_EQ(flat.minZ, 0.0);
    EXPECT_DOUBLE_EQ(flat.maxZ, 0.0);
    // Only the setting changes, not the data: the same query now gives the real range from 3 to 8.
    project->setUseVectorDataZValues(true);
    EXPECT_DOUBLE_EQ(project->vectorDataBoundingBox().minZ, 3.0);
    EXPECT_DOUBLE_EQ(project->vectorDataBoundingBox().maxZ, 8.0);
}

} // namespace
} // namespace kelvora
