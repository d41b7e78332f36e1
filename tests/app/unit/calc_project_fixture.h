#pragma once
// A two-part project on the test drivers with the registered strategies: "Part A" holds the
// geometry operations A1 and A2, "Part B" the operation B1, over a pyramid on a 30 x 30 mm
// plate. Each part gets scenes whose operation drawings the tests show and hide per view.
// Message boxes are answered by a script, and every box and step is logged in one event list.

#include "model/model_fixture.h"
#include "toolpath/strategies/recording_scene.h"

#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/drawing_scene.h"
#include "model/kv_project.h"
#include "model/operation.h"
#include "model/part.h"
#include "model/scene_factory.h"
#include "model/strategy_factory.h"
#include "toolpath/core/calculation_pool.h"
#include "toolpath/strategies/strategy_factory.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {

// Logs every box as "<caption> | <text>" into a list it shares with the test's other steps,
// then answers as the scripted runner does.
class LoggingMessageRunner final : public ScriptedMessageRunner {
public:
    explicit LoggingMessageRunner(std::vector<std::string>& events) : m_events(events) {}
    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        m_events.push_back((request.caption + " | " + request.text).toStdString());
        return ScriptedMessageRunner::run(parent, request);
    }

private:
    std::vector<std::string>& m_events;
};

class CalcProjectFixture {
public:
    CalcProjectFixture()
    {
        toolpath::registerStrategyFactory();
        setSceneFactory([](Part&) { return std::make_unique<RecordingScene>(false); });
        drivers.setMachineRanges(1.0, 20.0, 100.0, 1000, 10000, 20000);
        project = std::make_unique<KvProject>(false, drivers.machine);
        GeometryBuilder builder;
        for (const Facet& f : pyramidFacets())
            builder.addFacet(f);
        project->addGeometry(builder.createGeometry());
        project->addNewPart(drivers.ball);
        project->addNewPart(drivers.ball);
        project->part(0)->setName("Part A");
        project->part(1)->setName("Part B");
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
    ~CalcProjectFixture()
    {
        project.reset();
        setSceneFactory({});
        setStrategyFactory({});
        setStrategyInputsSupplier({});
    }

    OperationBase* op(int part, int index) const { return project->part(part)->operation(index); }
    std::vector<OperationBase*> allOperations() const { return project->allOperations(); }

    // A four-sided pyramid (apex 8 mm high) on a 30 x 30 mm plate at Z 0.
    static std::vector<Facet> pyramidFacets()
    {
        const Point3D a{0, 0, 0}, b{30, 0, 0}, c{30, 30, 0}, d{0, 30, 0}, apex{15, 15, 8};
        return {Facet::fromVertices(a, b, apex), Facet::fromVertices(b, c, apex), Facet::fromVertices(c, d, apex),
                Facet::fromVertices(d, a, apex), Facet::fromVertices(a, c, b), Facet::fromVertices(a, d, c)};
    }

    ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

} // namespace kelvora::test
