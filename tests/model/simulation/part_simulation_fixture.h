#pragma once
// A part whose block is raised over its box geometry, simulated on hand-made movements, and a
// rotary part on the round block for the voxel volume: the simulation tests' projects.

#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/fake_progress.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class HandRoot : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return 0; }
    void clear() override {}
};

struct Move {
    double x, y, z;
    bool rapid = false;
};

class PartSimulationTest : public test::PlacementTest {
protected:
    // Geometry 10..40 x 5..25 x -3..4; the block is raised to z 7 so uncut material is rest.
    void SetUp() override
    {
        addBoxGeometry(Box3D::fromValues(10, 5, -3, 40, 25, 4));
        MaterialBlock block = part->materialBlock();
        block.setCustom(true, Box3D::fromValues(10, 5, -3, 40, 25, 7), 0, 0);
        part->setMaterialBlock(block, false);
        part->setSimulationResolution(300); // 0.1 mm cells
    }

    OperationBase* addOperation(Cutter* cutter, const std::vector<Move>& moves)
    {
        OperationBase* operation = part->addOperation(OperationBase::kGeometry, cutter);
        setMoves(operation, moves);
        return operation;
    }

    // The part's coordinates, the frame every strategy hands its movements back in.
    void setMoves(OperationBase* operation, const std::vector<Move>& moves)
    {
        auto root = std::make_unique<HandRoot>();
        for (const Move& m : moves) {
            toolpath::TCMovementBaseData record(m.x, m.y, m.z);
            if (m.rapid)
                record.setRapid();
            root->movements().movements().push_back(record);
        }
        root->setCalculated();
        operation->setToolpathRoot(std::move(root));
    }

    double heightAt(double x, double y)
    {
        const PartSimulationGrid& grid = part->simulationGrid();
        const int row = int(std::lround((x - 10) / grid.stepX()));
        const int column = int(std::lround((y - 5) / grid.stepY()));
        return grid.get(row, column);
    }

    int run()
    {
        test::FakeProgress progress;
        return part->updateSimulation(&progress);
    }
};

class RotarySimulationTest : public test::PlacementTest {
protected:
    void SetUp() override
    {
        addBoxGeometry();
        enableRotationAxis();
        part->setUseRotationAxis(true, false);
        part->setMaterialBlockCylinderKind(1);
        part->setSimulationResolution(40);
    }

    // The operation with these movements (relative to its area corner), simulated alone.
    void simulateAlone(OperationBase* op, const std::vector<toolpath::TCMovementBaseData>& moves)
    {
        auto root = std::make_unique<HandRoot>();
        root->movements().movements() = moves;
        root->setCalculated();
        op->setToolpathRoot(std::move(root));
        part->setSimulatedOperations({op});
        test::FakeProgress progress;
        ASSERT_EQ(part->updateSimulation(&progress), 0);
    }

    // Whether the voxel at this machine position (x along the axis) holds material.
    bool materialAt(double x, double y, double z)
    {
        const PartSimulation3DGrid& grid = part->simulation3DGrid();
        const Point3D o = grid.displayOffset();
        return grid.get(int(std::lround((x + o.x) / grid.dx())), int(std::lround((y + o.y) / grid.dy())),
                        int(std::lround((z + o.z) / grid.dz())));
    }
};

} // namespace kelvora
