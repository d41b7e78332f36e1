// Every widget of the data dialogs that edit a transformation or remembered choices is bound,
// and what a user changes in them reaches the file or the settings with OK and shows again in a
// dialog opened on them; a dialog confirmed unchanged stores back exactly what it loaded.

#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "dialogs/data/dlg_transform_geometry.h"

#include "foundation/settings/user_settings.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/model_fixture.h"
#include "model/part/part.h"
#include "model/part/scene_factory.h"
#include "model/placement_fixture.h"
#include "model/project/kv_project.h"
#include "support/bound_widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace kelvora::test {
namespace {

const auto tableOf = [](const auto& dialog) -> const auto& { return dialog.fields(); };

struct Transform {
    TransformSet set;
    bool operator==(const Transform& o) const { return set.equals(o.set); }
};

class DataBindingRoundTrip : public ::testing::Test {
protected:
    DataBindingRoundTrip()
    {
        installViewSceneFactory();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->setActivePartIndex(0);
        project->addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(10, 0, 0, 20, 20, 5)), "box"));
        clearStored();
    }
    ~DataBindingRoundTrip() override
    {
        clearStored();
        project.reset();
        setSceneFactory({});
    }
    static void clearStored()
    {
        UserSettings settings(QStringLiteral("Settings"));
        settings.remove("BitmapContourColorTolerancePerc");
        settings.remove("BitmapContourColorSelection");
    }

    ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

TEST_F(DataBindingRoundTrip, GeometryTransformation)
{
    Geometry* geometry = project->geometryCollection().get(0);
    expectDialogRoundTrip<DlgTransformGeometry, Transform>(
        [&] { return std::make_unique<DlgTransformGeometry>(project.get(), geometry); },
        [&] { return Transform{geometry->getTransformSet()}; }, tableOf,
        [](const DlgTransformGeometry& dialog, const QWidget* w) { return w == dialog.uniformCheck(); });
}

TEST_F(DataBindingRoundTrip, ContourColourChoice)
{
    expectDialogRoundTrip<DlgBitmapContourColorTolerance, std::pair<double, int>>(
        [&] { return std::make_unique<DlgBitmapContourColorTolerance>(project->part(0)); },
        [] {
            UserSettings settings(QStringLiteral("Settings"));
            return std::pair{settings.value("BitmapContourColorTolerancePerc", -1.0).toDouble(),
                             settings.value("BitmapContourColorSelection", -1).toInt()};
        },
        tableOf);
}

} // namespace
} // namespace kelvora::test
