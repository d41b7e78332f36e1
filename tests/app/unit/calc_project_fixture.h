#pragma once
// A two-part project on the test drivers with the registered strategies: "Part A" holds the
// geometry operations A1 and A2, "Part B" the operation B1, over a pyramid on a 30 x 30 mm
// plate. Each part gets scenes whose operation drawings the tests show and hide per view.
// Message boxes are answered by a script, and every box and step is logged in one event list.

#include "model/model_fixture.h"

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

class TestOperationDrawing final : public Drawing_OperationBase {
public:
    explicit TestOperationDrawing(OperationBase* operation) : m_operation(operation) {}
    const OperationBase* operation() const override { return m_operation; }
    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool isZGridVisible() const override { return m_zGrid; }
    void setZGridVisible(bool visible) override { m_zGrid = visible; }
    bool isRenderedGridVisible() const override { return false; }
    bool isToolpathVisible() const override { return m_toolpath; }
    void setToolpathVisible(bool visible) override { m_toolpath = visible; }
    void hideCalculatedDisplays(bool) override { m_toolpath = m_zGrid = false; }

private:
    OperationBase* m_operation;
    bool m_visible = true;
    bool m_zGrid = false;
    bool m_toolpath = false;
};

class TestScene final : public Drawing_Scene {
public:
    void setViewpointPreset(int) override {}
    void clearViewpointHistory() override {}
    void copyStateFrom(const Drawing_Scene&) override {}
    bool isModified() const override { return false; }
    void clearModified() override {}
    Drawing_OperationBase* createOperationDrawing(OperationBase* operation) override
    {
        m_drawings.push_back(std::make_unique<TestOperationDrawing>(operation));
        return m_drawings.back().get();
    }
    std::size_t operationDrawingCount() const override { return m_drawings.size(); }
    Drawing_OperationBase* operationDrawing(std::size_t index) const override
    {
        return index < m_drawings.size() ? m_drawings[index].get() : nullptr;
    }
    void moveOperationDrawing(int from, int to) override
    {
        std::swap(m_drawings[std::size_t(from)], m_drawings[std::size_t(to)]);
    }
    void deleteOperationDrawing(int index) override { m_drawings.erase(m_drawings.begin() + index); }
    void addGeometryDrawing(Geometry*) override {}
    void removeGeometryDrawing(Geometry*) override {}
    void addVectorDataDrawing(VectorData*) override {}
    void removeVectorDataDrawing(VectorData*) override {}
    void refreshGeometryCollectionDrawing() override {}
    bool isSimulationVisible() const override { return false; }
    void hideSimulation() override {}

private:
    std::vector<std::unique_ptr<TestOperationDrawing>> m_drawings;
};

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
        setSceneFactory([](Part&) { return std::make_unique<TestScene>(); });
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
