// Every widget of the data dialogs that edit a transformation or remembered choices is bound,
// and what a user changes in them reaches the file or the settings with OK and shows again in a
// dialog opened on them; a dialog confirmed unchanged stores back exactly what it loaded.

#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "dialogs/data/dlg_transform_geometry.h"
#include "dialogs/data/dlg_transform_vector_data.h"

#include "foundation/settings/user_settings.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "model/placement_fixture.h"
#include "model/project/kv_project.h"
#include "support/bound_widgets.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "ui/toolkit/check_box.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace kelvora::test {
namespace {

// Each test hands expectDialogRoundTrip a factory for its dialog, a reader for the stored state
// and this accessor to the dialog's field table. The two transformation tests add a predicate that
// picks out the uniform check and the map built by transformFields, which says what each widget
// should show for a stored transformation. The fixture supplies the project with one part and one
// box geometry, and keeps the remembered colour choices from passing between tests.
const auto tableOf = [](const auto& dialog) -> const auto&
{
    return dialog.fields();
};

// Gives a TransformSet the == operator, which goes through its equals.
struct Transform {
    TransformSet set;
    bool operator==(const Transform& o) const { return set.equals(o.set); }
};

// Each widget by the transformation field it should reach: the scale edits show factors, or the
// data's dimensions scaled while the project scales by dimensions.
FieldsReached<Transform> transformFields(std::function<bool()> byDimensions, Box3D box)
{
    FieldsReached<Transform> fields;
    // byDimensions is called each time a field is evaluated, so a change of the project's scaling
    // mode during the walk is followed. The two radio entries ignore the transformation and are
    // always opposites.
    fields["radioScaleFactors"] = [byDimensions](const Transform&) { return fieldCheck(!byDimensions()); };
    fields["radioScaleDimensions"] = [byDimensions](const Transform&) { return fieldCheck(byDimensions()); };
    const char* axes[] = {"X", "Y", "Z"};
    const double sizes[] = {box.sizeX(), box.sizeY(), box.sizeZ()};
    // The member pointers let one loop body serve X, Y and Z; the same coordinate pointer selects
    // the scale, rotation and translation component.
    double Point3D::*const coordinates[] = {&Point3D::x, &Point3D::y, &Point3D::z};
    bool TransformSet::*const mirrors[] = {&TransformSet::mirrorX, &TransformSet::mirrorY, &TransformSet::mirrorZ};
    for (int a = 0; a < 3; ++a) {
        const QString axis = QLatin1String(axes[a]);
        const auto c = coordinates[a];
        // Captured by value, the sizes array included, since these functions are called after
        // transformFields has returned. A factor of 1.5 on an axis 20 long reads 30 by dimensions
        // and 1.5 by factors.
        fields[QStringLiteral("editScale") + axis] = [=](const Transform& t) {
            return fieldNumber(t.set.scale.*c * (byDimensions() ? sizes[a] : 1.0));
        };
        fields[QStringLiteral("checkMirror") + axis] = [m = mirrors[a]](const Transform& t) {
            return fieldCheck(t.set.*m);
        };
        fields[QStringLiteral("editRotation") + axis] = [c](const Transform& t) {
            return fieldNumber(t.set.rotation.*c);
        };
        fields[QStringLiteral("editTranslation") + axis] = [c](const Transform& t) {
            return fieldNumber(t.set.translation.*c);
        };
    }
    return fields;
}

class DataBindingRoundTrip : public ::testing::Test {
protected:
    DataBindingRoundTrip()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->setActivePartIndex(0);
        project->addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(10, 0, 0, 20, 20, 5)), "box"));
        clearStored();
    }
    ~DataBindingRoundTrip() override
    {
        // The project is reset here by hand: left to the member's own destruction, it would go
        // only after this body, when the view scenes are already removed.
        clearStored();
        project.reset();
        test::removeViewScenes();
    }
    // Runs before and after each test, so neither an earlier run nor a neighbouring test supplies
    // the choices. The keys must match those read in ContourColourChoice.
    static void clearStored()
    {
        UserSettings settings(QStringLiteral("Settings"));
        settings.remove("BitmapContourColorTolerancePerc");
        settings.remove("BitmapContourColorSelection");
    }

    // Declared before the project, so the drivers it is built with exist first and are destroyed
    // last.
    ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

TEST_F(DataBindingRoundTrip, GeometryTransformation)
{
    Geometry* geometry = project->geometryCollection().get(0);
    // Mirrors, rotations and moves apart, so that after the walk no two axes hold the same value.
    TransformSet apart;
    apart.mirrorX = apart.mirrorZ = true;
    apart.rotation = {10.0, 20.0, 30.0};
    apart.translation = {1.0, 2.0, 3.0};
    geometry->applyTransformSet(apart);
    // The second function reads the geometry afresh on each call, so it sees what OK has just
    // stored. The uniform check has no entry in transformFields, hence the predicate for it.
    expectDialogRoundTrip<DlgTransformGeometry, Transform>(
        [&] { return std::make_unique<DlgTransformGeometry>(project.get(), geometry); },
        [&] { return Transform{geometry->getTransformSet()}; }, tableOf,
        [](const DlgTransformGeometry& dialog, const QWidget* w) { return w == dialog.uniformCheck(); },
        transformFields([&] { return project->useDimensionScalingForGeometry(); }, geometry->getInitialBounds()));
}

// With and without the project's vector Z values: without them Z is neither shown nor stored.
TEST_F(DataBindingRoundTrip, VectorDataTransformation)
{
    VectorDataLoad load(dataPath("dialogs/data/data/vector_info_r12.dxf"));
    FakeProgress progress;
    std::unique_ptr<VectorData> loaded;
    ASSERT_EQ(load.load(progress, &loaded, false, &project->vectorDataCollection(), std::string()), LoadResult::Loaded);
    // The plain pointer is taken before the move, which leaves loaded empty; the rest of the test
    // reaches the data through it.
    VectorData* data = loaded.get();
    project->addVectorData(std::move(loaded), false);
    // Both passes edit the same data, and the one without Z comes first: after a pass with Z, the
    // data could already hold Z values and the checks below would no longer tell who stored them.
    for (const bool useZ : {false, true}) {
        SCOPED_TRACE(useZ ? "with Z values" : "without Z values");
        project->setUseVectorDataZValues(useZ);
        expectDialogRoundTrip<DlgTransformVectorData, Transform>(
            [&] { return std::make_unique<DlgTransformVectorData>(project.get(), data); },
            [&] { return Transform{data->getTransformSet()}; }, tableOf,
            [](const DlgTransformVectorData& dialog, const QWidget* w) { return w == dialog.uniformCheck(); },
            transformFields([&] { return project->useDimensionScalingForVector(); }, data->getLoadedBoundingBox()));
        const TransformSet stored = data->getTransformSet();
        if (!useZ) {
            // Scale 1, no mirror and no move are the values that leave Z as it is.
            EXPECT_EQ(stored.scale.z, 1.0);
            EXPECT_FALSE(stored.mirrorZ);
            EXPECT_EQ(stored.translation.z, 0.0);
        }
    }
}

TEST_F(DataBindingRoundTrip, ContourColourChoice)
{
    expectDialogRoundTrip<DlgBitmapContourColorTolerance, std::pair<double, int>>(
        [&] { return std::make_unique<DlgBitmapContourColorTolerance>(project->part(0)); },
        [] {
            UserSettings settings(QStringLiteral("Settings"));
            // The -1 defaults stand for a missing key, so after the fixture's clearing the pair
            // reads {-1.0, -1} until something is stored.
            return std::pair{settings.value("BitmapContourColorTolerancePerc", -1.0).toDouble(),
                             settings.value("BitmapContourColorSelection", -1).toInt()};
        },
        tableOf);
}

} // namespace
} // namespace kelvora::test
