#pragma once
// The application context the project file tests read and write under: the scenario
// machine and the cutters "Ball 6" and "Flat 3" in the libraries, and helpers that write a
// project to text and read text into a project.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/core/file.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/settings/ini_settings.h"
#include "model/application_context.h"
#include "model/kv_project.h"
#include "support/test_env.h"

#include "../model/placement_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvora::test {

class ProjectFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = std::make_unique<ApplicationContext>();
        const std::string folder = dataPath("model/data/drivers/");
        EXPECT_TRUE(context
                        ->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr",
                                           folder + "flat3.ctr"})
                        .empty());
        machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        flat = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Flat 3", true));
        ASSERT_TRUE(machine && ball && flat);
    }
    void TearDown() override { context.reset(); }

    // Geometry gives the parts a material block.
    static void addBox(KvProject& project)
    {
        project.addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(0, 0, -12, 50, 40, 0)), "box"));
    }

    static std::string write(KvProject& project)
    {
        IniSettings store{File()};
        ProjectFileWriter writer(project, store);
        EXPECT_TRUE(writer.write());
        return store.toText();
    }

    int read(KvProject& project, const std::string& text, IProjectLoadControl* control = nullptr)
    {
        IniSettings store{File()};
        store.parseText(text);
        ProjectFileReader reader(project, store, control);
        return reader.read(progress);
    }

    std::unique_ptr<ApplicationContext> context;
    MillingMachine* machine = nullptr;
    Cutter* ball = nullptr;
    Cutter* flat = nullptr;
    Observer_NoProgress progress;
};

} // namespace kelvora::test
