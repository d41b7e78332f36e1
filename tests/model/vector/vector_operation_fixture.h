#pragma once
// A project with one part, a Ball 6 cutter and one vector operation, and the hand-made vector
// data its curve selections, dog-bones, profiling tabs and validation are checked on.

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include "model/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace kelvora {

class VectorOperationTest : public ::testing::Test {
protected:
    VectorOperationTest()
    {
        drivers.setMachineRanges(1, 10, 99, 100, 1000, 30000);
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball); // Ball 6: flute diameter 6
        part = project->part(0);
        vop = part->addVectorOperation(drivers.ball);
    }

    // Adds one vector data of the given curves (points, closed flag, layer) and returns them.
    std::vector<Polyline*> addCurves(const std::vector<std::tuple<std::vector<Point2D>, bool, std::string>>& curves)
    {
        auto data = std::make_unique<VectorData>();
        data->setFilePath("/tmp/curves.dxf");
        std::vector<Polyline*> made;
        for (const auto& [points, closed, layer] : curves) {
            Polyline* c = data->addCurve();
            for (const Point2D& p : points)
                data->addPointToCurve(c, p.x, p.y);
            c->setClosed(closed);
            c->setLayerName(layer);
            c->updateBounds();
            made.push_back(c);
        }
        data->updateLayers();
        project->addVectorData(std::move(data), false);
        return made;
    }

    static std::vector<Point2D> square(double x0, double y0, double side)
    {
        return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    }

    // A regular polygon of n points with the given circumference, starting at angle 0.
    static std::vector<Point2D> circle(double circumference, int n)
    {
        const double r = circumference / (2.0 * n * std::sin(std::numbers::pi / n));
        std::vector<Point2D> points;
        for (int i = 0; i < n; ++i)
            points.push_back(
                {r * std::cos(2.0 * std::numbers::pi * i / n), r * std::sin(2.0 * std::numbers::pi * i / n)});
        return points;
    }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    VectorOperation* vop = nullptr;
};

} // namespace kelvora
