#pragma once
// The application context the project file tests read and write under: the scenario
// machine and the cutters "Ball 6", "Flat 3" and "Laser 0.2" in the libraries, a data folder
// the projects are read from, and helpers that write a project to text and read text into a
// project.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/core/file.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/text/path_utils.h"
#include "geometry/io/geometry_load.h"
#include "foundation/settings/ini_settings.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "support/test_env.h"

#include "../model/placement_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace kelvora::test {

class ProjectFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = std::make_unique<ApplicationContext>();
        const std::string folder = dataPath("model/data/drivers/");
        EXPECT_TRUE(context
                        ->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr",
                                           folder + "flat3.ctr", dataPath("projectfile/data/laser02.ctr")})
                        .empty());
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        flat = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Flat 3", true));
        laser = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Laser 0.2", true));
        ASSERT_TRUE(machine && ball && flat && laser);
    }
    void TearDown() override { context.reset(); }

    // The folder the projects of a test live in, with the data files they name by bare file
    // name: the geometry "box.stl" and the bitmap "relief.png".
    static const std::string& dataFolder()
    {
        static const std::string folder = [] {
            const std::filesystem::path made = toPath(makeTempDir("project_data"));
            const auto replace = std::filesystem::copy_options::overwrite_existing;
            const std::string box =
                loadStlGeometry(boxFacets(Box3D::fromValues(0, 0, -12, 50, 40, 0)), "box")->getFilePath();
            std::filesystem::copy_file(toPath(box), made / "box.stl", replace);
            std::filesystem::copy_file(toPath(dataPath("model/data/bitmaps/relief_4x1.png")), made / "relief.png",
                                       replace);
            return toUtf8String(made);
        }();
        return folder;
    }
    static std::string projectPath() { return dataFolder() + "/project.kvj"; }

    // Geometry gives the parts a material block. Stored by bare name, as a project next to
    // its data keeps it.
    static void addBox(KvProject& project)
    {
        Observer_NoProgress silent;
        GeometryLoad load(dataFolder() + "/box.stl");
        std::unique_ptr<Geometry> geometry;
        EXPECT_EQ(load.load(silent, &geometry, nullptr), LoadResult::Loaded);
        geometry->setFilePath("box.stl");
        project.addGeometry(std::move(geometry));
    }
    static void addBitmap(KvProject& project)
    {
        auto bitmap = std::make_unique<BitmapData>();
        Observer_NoProgress silent;
        EXPECT_EQ(bitmap->load(silent, dataFolder() + "/relief.png"), LoadResult::Loaded);
        bitmap->setFileName("relief.png");
        project.setBitmapData(std::move(bitmap));
    }
    // Vector data of two closed rectangles with the identifiers 17 and 42, named by a file
    // that is not on disk: reading a project leaves that file out silently, so a test adds
    // the data to the project it reads into.
    static std::unique_ptr<VectorData> makeVectorData()
    {
        auto data = std::make_unique<VectorData>();
        const std::pair<std::uint64_t, double> curves[] = {{17, 0.0}, {42, 50.0}};
        for (const auto& [id, x0] : curves) {
            Polyline* curve = data->addCurve();
            for (const auto& [x, y] : {std::pair{x0, 0.0}, {x0 + 30.0, 0.0}, {x0 + 30.0, 20.0}, {x0, 20.0}, {x0, 0.0}})
                data->addPointToCurve(curve, x, y);
            curve->setClosed(true);
            curve->setCurveId(id);
        }
        data->setFilePath("outline.dxf");
        data->setId(4242);
        return data;
    }

    // The reader completes bare names with the project's folder; back to bare names, so that
    // the project writes the bytes it was read from.
    static void bareDataNames(KvProject& project)
    {
        const GeometryCollection& geometries = project.geometryCollection();
        for (int i = 0; i < geometries.count(); ++i)
            geometries.get(i)->setFilePath(toUtf8String(toPath(geometries.get(i)->getFilePath()).filename()));
        if (BitmapData* bitmap = project.bitmapData())
            bitmap->setFileName(toUtf8String(toPath(bitmap->fileName()).filename()));
    }

    static std::string write(KvProject& project)
    {
        IniSettings store{File()};
        ProjectFileWriter writer(project, store);
        EXPECT_TRUE(writer.write());
        return store.toText();
    }

    // The bytes of a golden file under tests/projectfile/golden.
    static std::string goldenBytes(const std::string& name)
    {
        std::ifstream file(dataPath("projectfile/golden/" + name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // A read of these small projects takes milliseconds; one that walks a damaged count
    // takes minutes. The bound tells the two apart and measures nothing else.
    static constexpr std::chrono::seconds kReadBound{5};

    // The project is read as if from the data folder unless it has a path of its own.
    int read(KvProject& project, const std::string& text, IProjectLoadControl* control = nullptr)
    {
        if (project.hasNoFilePath())
            project.setFilePath(projectPath());
        IniSettings store{File()};
        store.parseText(text);
        ProjectFileReader reader(project, store, control);
        return reader.read(progress);
    }

    std::unique_ptr<ApplicationContext> context;
    MillingMachine* machine = nullptr;
    Cutter* ball = nullptr;
    Cutter* flat = nullptr;
    Cutter* laser = nullptr;
    Observer_NoProgress progress;
};

} // namespace kelvora::test
