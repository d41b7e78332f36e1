// The simulated heights exported: the image with node zero at the bottom left, its grey range,
// a failed or cancelled export that leaves no file, and the XYZ text against its golden file.

#include "model/simulation/export_grid.h"

#include "model/simulation/part_simulation_fixture.h"
#include "support/fake_progress.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kelvora {
namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(PartSimulationTest, ZGridImageHasNodeZeroAtTheBottomLeftAndTheExpectedGreys)
{
    OperationBase* op = addOperation(drivers.flat, {{5, 6, 3}, {45, 6, 3}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_export") + "/sim.png";
    exporter.setFileName(path);
    test::FakeProgress progress;
    ASSERT_EQ(exporter.exportImage(&progress, GridImageType::Png), ExportGrid::Written);
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    const PartSimulationGrid& grid = part->simulationGrid();
    EXPECT_EQ(image.width(), grid.getNumRows());
    EXPECT_EQ(image.height(), grid.getNumColumns());
    // Node (0, 0) lies in the groove (z 3, the minimum): black at the bottom left.
    EXPECT_EQ(qGray(image.pixel(0, image.height() - 1)), 0);
    // The uncut top (z 7) is white; the top left pixel is node (0, last column).
    EXPECT_EQ(qGray(image.pixel(0, 0)), 255);
}

TEST_F(PartSimulationTest, ExportWithoutGridIsAFailureAndCancelLeavesNoFile)
{
    ExportGrid exporter(part);
    const std::string folder = test::makeTempDir("simulation_export_fail");
    exporter.setFileName(folder + "/none.stl");
    EXPECT_EQ(exporter.exportGeometry(nullptr, 2), ExportGrid::NoGrid);
    EXPECT_EQ(exporter.exportPoints(nullptr), ExportGrid::NoGrid);
    EXPECT_EQ(exporter.exportImage(nullptr, GridImageType::Png), ExportGrid::NoGrid);
    EXPECT_FALSE(std::filesystem::exists(folder + "/none.stl"));

    OperationBase* op = addOperation(drivers.flat, {{5, 10, 5}, {45, 10, 5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    for (int kind : {0, 1}) {
        const std::string path = folder + (kind == 0 ? "/cancel.xyz" : "/cancel.png");
        exporter.setFileName(path);
        test::FakeProgress progress;
        progress.cancel = true;
        EXPECT_EQ(kind == 0 ? exporter.exportPoints(&progress) : exporter.exportImage(&progress, GridImageType::Png),
                  ExportGrid::Cancelled);
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

TEST_F(PartSimulationTest, ImageRangeIgnoresNodesWithoutValue)
{
    OperationBase* op = addOperation(drivers.flat, {{5, 10, 5}, {45, 10, 5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    part->simulationGrid().set(3, 3, NO_VALUE);
    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_export_novalue") + "/sim.png";
    exporter.setFileName(path);
    ASSERT_EQ(exporter.exportImage(nullptr, GridImageType::Png), ExportGrid::Written);
    QImage image(QString::fromStdString(path));
    const int h = image.height();
    EXPECT_EQ(qGray(image.pixel(3, h - 1 - 3)), 0);     // drawn as floor
    EXPECT_EQ(qGray(image.pixel(0, h - 1 - 0)), 255);   // the top stays white
    EXPECT_LT(qGray(image.pixel(150, h - 1 - 50)), 10); // the groove near the floor
}

TEST_F(PartSimulationTest, XyzExportMatchesItsGoldenText)
{
    // Few nodes: resolution 10 over 30 x 20 gives 3 mm cells.
    part->setSimulationResolution(10);
    OperationBase* op = addOperation(drivers.flat, {{5, 14, 5}, {45, 14, 5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_xyz") + "/sim.xyz";
    exporter.setFileName(path);
    ASSERT_EQ(exporter.exportPoints(nullptr), ExportGrid::Written);
    test::expectMatchesGolden(readText(path), "model/golden/simulation.xyz");
}

} // namespace
} // namespace kelvora
