/*
 * Sets up a complete project in its constructor and takes everything down in its destructor. The
 * strategies and the shell that makes the scenes are installed first, so both are in place before
 * any part exists. The project is then filled with geometry, parts and operations, and every
 * operation gets the same step size and speeds.
 */
#pragma once
// A two-part project on the test drivers with the registered strategies: "Part A" holds the
// geometry operations A1 and A2, "Part B" the operation B1, all over one mesh. Each part's
// scenes record which operation displays are shown (see recording_scene.h).

#include "model/model_fixture.h"
#include "toolpath/strategies/recording_scene.h"

#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/fake_model_shell.h"
#include "toolpath/strategies/installed_strategies.h"

#include <memory>
#include <vector>

namespace kelvora::test {

class TwoPartProject {
public:
    TwoPartProject(const std::vector<Facet>& mesh, bool toolpathsShown)
    {
        test::installStrategies();
        // The flag is captured by value because the shell keeps the factory beyond this
        // constructor.
        m_scenes = std::make_unique<ScopedModelShell>(ScopedModelShell::MakeScene(
            [toolpathsShown](Part&) { return std::make_unique<RecordingScene>(toolpathsShown); }));
        drivers.setMachineRanges(1.0, 20.0, 100.0, 1000, 10000, 20000);
        project = std::make_unique<KvProject>(false, drivers.machine);
        GeometryBuilder builder;
        for (const Facet& f : mesh)
            builder.addFacet(f);
        project->addGeometry(builder.createGeometry());
        project->addNewPart(drivers.ball);
        project->addNewPart(drivers.ball);
        project->part(0)->setName("Part A");
        project->part(1)->setName("Part B");
        // A new part already comes with one operation, so this single addition gives Part A two,
        // while Part B gets B1 without any.
        project->part(0)->addGeometryOperation(drivers.ball);
        project->part(0)->operation(0)->setName("A1");
        project->part(0)->operation(1)->setName("A2");
        project->part(1)->operation(0)->setName("B1");
        for (Part* p : project->parts()) {
            p->updateBoundings(true);
            for (OperationBase* o : p->allOperations()) {
                auto* op = static_cast<Operation*>(o);
                op->setToolpathStepsizeDistance(0.5, 2.0, 1);
                op->setSpeeds(20.0, 10000);
            }
        }
        project->setActivePartIndex(0);
    }
    ~TwoPartProject()
    {
        // Left to the members' own destruction, the project would go only after the strategies
        // were removed. The explicit resets keep the order project, scenes, strategies.
        project.reset();
        m_scenes.reset();
        test::removeStrategies();
    }
    TwoPartProject(const TwoPartProject&) = delete;
    TwoPartProject& operator=(const TwoPartProject&) = delete;

    // Declared before the project, which is built on the machine in here, so that it is destroyed
    // after it.
    ModelDrivers drivers;
    std::unique_ptr<KvProject> project;

private:
    std::unique_ptr<ScopedModelShell> m_scenes;
};

} // namespace kelvora::test
