#pragma once
// A 3D operation of a project on a mesh with a 6 mm ball-nose cutter (or the cutter given), a
// 0.25 mm grid and a 1 mm toolpath distance, its strategy made by the registered factory. The
// mesh as placed in the project is there for the exact drop-cutter.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora::test {

// The cutting direction is given by its stored number, as the case tables write it.
struct MeshOperation {
    MeshOperation(const std::vector<Facet>& mesh, StrategyType strategy, int direction, double parallelAngle = 0.0,
                  const Cutter& tool = Cutter(CutterType::BallNose, 6.0))
        : cutter(tool), project(false, &machine)
    {
        project.addNewPart(&cutter);
        GeometryBuilder builder;
        for (const Facet& f : mesh)
            builder.addFacet(f);
        project.addGeometry(builder.createGeometry());
        part = project.part(0);
        part->updateBoundings(true);
        op = part->addGeometryOperation(&cutter);
        if (!op) {
            ADD_FAILURE() << "no 3D operation";
            return;
        }
        op->setStrategy(strategy);
        op->setOperationDirection(enumFromCode<CuttingDirection>(direction).value());
        op->setSquareStrategyParallelAngle(parallelAngle);
        op->setToolpathStepsizeDistance(0.25, 1.0, 1);
    }

    std::vector<Facet> placedMesh() const
    {
        std::vector<Facet> placed(part->geometrySettings().facetCount());
        for (std::size_t k = 0; k < placed.size(); ++k)
            part->geometrySettings().facet(k, placed[k], true);
        return placed;
    }

    MillingMachine machine;
    Cutter cutter;
    KvProject project;
    Part* part = nullptr;
    Operation* op = nullptr;
};

} // namespace kelvora::test
