/*
 * Exports a height grid as a grey image, a triangle mesh or XYZ points. The constructor decides
 * whether the source is a part's simulation or an operation's Z-grid, and fillWindow() describes
 * it by steps, offset and height range. Each export begins with that window, except the mesh of a
 * rotary simulation, which checks the voxel grid instead. Simulation meshes come from the part,
 * while an operation's grid is triangulated here.
 */
#include "model/simulation/export_grid.h"

#include "foundation/core/progress.h"
#include "foundation/text/path_utils.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/file_geometry.h"
#include "geometry/io/file_xyz.h"
#include "grid/operation_zgrid.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvora {

namespace {

// XYZ writer access to a grid of heights, rows first.
class GridHeights final : public IHeightGrid {
public:
    explicit GridHeights(const DoubleArray2D& grid) : m_grid(grid) {}
    int countFirst() const override { return m_grid.getNumRows(); }
    int countSecond() const override { return m_grid.getNumColumns(); }
    double value(int first, int second) const override { return m_grid.get(first, second); }

private:
    const DoubleArray2D& m_grid;
};

// The lowest and highest value over the nodes that hold one.
bool valueRange(const DoubleArray2D& grid, double& low, double& high)
{
    // The bounds start crossed, so a grid without a single real node returns false; the first real
    // node sets both.
    low = DBL_MAX;
    high = -DBL_MAX;
    for (int i = 0; i < grid.getNumRows(); ++i)
        for (double z : grid.rowSpan(i))
            if (z != NO_VALUE) {
                low = std::min(low, z);
                high = std::max(high, z);
            }
    return low <= high;
}

const char* imageFormat(GridImageType type)
{
    switch (type) {
    case GridImageType::Bmp: return "BMP";
    case GridImageType::Jpg: return "JPG";
    case GridImageType::Png: return "PNG";
    case GridImageType::Tiff: return "TIFF";
    case GridImageType::Webp: return "WEBP";
    }
    // Reached for a number outside the enum, which exportImage() turns into WriteFailed.
    return nullptr;
}

} // namespace

// An item that is neither a part nor an operation leaves both pointers null and the window without
// a grid.
ExportGrid::ExportGrid(ProjectItem* item)
{
    if (auto* part = dynamic_cast<Part*>(item)) {
        m_part = part;
        m_isSimulation = true;
    } else if (auto* operation = dynamic_cast<OperationBase*>(item)) {
        m_operation = operation;
        m_part = operation->part();
    }
}

ExportGrid::~ExportGrid() = default;

bool ExportGrid::isRotarySimulation() const
{
    return m_isSimulation && m_part != nullptr && m_part->useRotationAxis();
}

bool ExportGrid::fillWindow(GridWindow& window) const
{
    window = GridWindow();
    const DoubleArray2D* grid = nullptr;
    if (m_isSimulation && m_part != nullptr) {
        const PartSimulationGrid& simulation = m_part->simulationGrid();
        grid = &simulation;
        window.stepX = simulation.stepX();
        window.stepY = simulation.stepY();
        const Point3D offset = m_part->simulationDisplayOffset();
        window.offsetX = offset.x;
        window.offsetY = offset.y;
        window.offsetZ = offset.z;
    } else if (m_operation != nullptr && m_operation->operationZGrid() != nullptr) {
        const OperationZGrid& zgrid = *m_operation->operationZGrid();
        grid = &zgrid;
        window.stepX = zgrid.stepX();
        window.stepY = zgrid.stepY();
    }
    window.grid = grid;
    if (!window.isValid())
        return false;
    // The range over real nodes: a node without a value would make every grey black.
    if (!valueRange(*grid, window.floorZ, window.topZ))
        return false;
    // Keeps the range above zero for a flat grid, since exportImage() divides by it: with all
    // nodes at 5 the floor is 4.999 and they come out white.
    window.floorZ -= 0.001;
    return true;
}

bool ExportGrid::fillVoxelWindow(VoxelWindow& window) const
{
    window = VoxelWindow();
    if (m_part == nullptr)
        return false;
    const PartSimulation3DGrid& grid = m_part->simulation3DGrid();
    window.grid = &grid;
    // The size of rowLowZ() decides for both row tables: unless it has one entry per grid row,
    // neither is handed over.
    if (grid.rowLowZ().size() == std::size_t(grid.getNumRows())) {
        window.rowLowZ = &grid.rowLowZ();
        window.rowInnerZ = &grid.rowInnerZ();
    }
    window.pointB = grid.displayOffset();
    window.dx = grid.dx();
    window.dy = grid.dy();
    window.dz = grid.dz();
    window.skipInner = !m_part->hasSimulatedOperations();
    return window.isValid();
}

int ExportGrid::exportImage(IProgress* progress, GridImageType imageType)
{
    GridWindow window;
    if (!fillWindow(window))
        return NoGrid;
    const int textId = m_isSimulation ? 25 : 24;
    if (progress != nullptr) {
        progress->setCaption(textId);
        progress->setStatus(textId, m_fileName, "");
    }
    const DoubleArray2D& grid = *window.grid;
    const int width = grid.getNumRows() - window.firstRow - window.rowsCutAtEnd;
    const int height = grid.getNumColumns() - window.firstColumn - window.columnsCutAtEnd;
    if (width <= 0 || height <= 0)
        return NoGrid;
    QImage image(width, height, QImage::Format_RGB32);
    const double range = window.topZ - window.floorZ;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            double z = grid.get(window.firstRow + j, window.firstColumn + i);
            if (z == NO_VALUE)
                z = window.floorZ; // drawn as floor
            // With floor 0 and top 10, a height of 2.5 gives 0.25 and, rounded, grey 64.
            const double t = std::clamp((z - window.floorZ) / range, 0.0, 1.0);
            const int g = int(t * 255.0 + 0.5);
            // QImage counts lines from the top, so the first column is flipped to the bottom line.
            image.setPixel(j, height - 1 - i, qRgb(g, g, g));
        }
        // Stopping here leaves the file untouched, since the image is saved only after the loop.
        if (progress != nullptr && !progress->setPercentage(98 * i / height))
            return Cancelled;
    }
    const char* format = imageFormat(imageType);
    // A null format must not reach save(), which would then guess the type from the file name.
    // Quality -1 is Qt's default.
    if (format == nullptr || !image.save(QString::fromStdString(m_fileName), format, -1))
        return WriteFailed;
    return Written;
}

int ExportGrid::exportGeometry(IProgress* progress, int geometryType)
{
    const bool rotary = isRotarySimulation();
    GridWindow window;
    VoxelWindow voxels;
    // For a simulation this only tests that there is a grid to export; the window's contents are
    // used in the operation branch below.
    if (rotary ? !fillVoxelWindow(voxels) : !fillWindow(window))
        return NoGrid;
    std::unique_ptr<File_Geometry> writer = createGeometryFileWriter(geometryType, toPath(m_fileName));
    if (!writer)
        return NothingWritten;
    // Takes raw pointers: the meshes belong to the part or to the two unique_ptrs below, which
    // have to outlive their entries here.
    GeometryCollection collection(false);
    ICadIOController* controller = m_part->project() != nullptr ? m_part->project()->cadIOController() : nullptr;
    const bool drawMode = simulationDrawMode();
    std::unique_ptr<Geometry> gridMesh;
    std::unique_ptr<Geometry> bottom;
    int result = NothingWritten;
    if (m_isSimulation) {
        // In draw mode the part's present meshes are exported and kept; otherwise they are made
        // for this export and released after the write.
        if (!drawMode)
            m_part->triangulate(progress);
        if (progress != nullptr)
            progress->setBusy(true);
        Geometry* rest = m_part->restMaterialMesh();
        Geometry* plain = m_part->simulationMesh();
        Geometry* removed = m_part->removedMaterialMesh();
        if (progress != nullptr)
            progress->setBusy(false);
        if (rest != nullptr)
            rest->setName("Kelvora Simulation export");
        // Any of the three may be missing; with none the collection stays empty and the result
        // remains NothingWritten.
        for (Geometry* g : {rest, plain, removed})
            if (g != nullptr)
                collection.addGeometry(g);
    } else {
        GeometryBuilder builder;
        GeometryGridTriangulator triangulator;
        if (triangulator.triangulate(window, &builder, progress, 0, 100)) {
            auto make = [&](GeometryBuilder& b) {
                return controller != nullptr ? controller->loadGeoToGraphicsCard(&b) : b.createGeometry();
            };
            gridMesh = make(builder);
            if (gridMesh) {
                collection.addGeometry(gridMesh.get());
                GeometryBuilder bottomBuilder;
                // The rectangle is sized from the grid mesh's bounds, so that mesh has to exist
                // first.
                bottomBuilder.addBottomRectangle(gridMesh->computeBounds(nullptr));
                bottom = make(bottomBuilder);
                if (bottom)
                    collection.addGeometry(bottom.get());
            }
        } else if (progress != nullptr && progress->isCancelled()) {
            // A triangulation that fails without a cancel keeps NothingWritten.
            result = Cancelled;
        }
    }
    // A true result from write() means the export was stopped.
    if (collection.count() > 0)
        result = writer->write(progress, &collection, usesInchUnits()) ? Cancelled : Written;
    if (!drawMode)
        m_part->releaseSimulationMeshes();
    // The writer is destroyed and the collection emptied first, so that neither still refers to
    // the meshes when they are handed to the controller. Without a controller the unique_ptrs free
    // them.
    writer.reset();
    collection.clear();
    if (controller != nullptr) {
        controller->removeGeoFromGraphicsCard(std::move(gridMesh));
        controller->removeGeoFromGraphicsCard(std::move(bottom));
    }
    return result;
}

int ExportGrid::exportPoints(IProgress* progress)
{
    GridWindow window;
    if (!fillWindow(window))
        return NoGrid;
    File_XYZ writer(toPath(m_fileName), usesInchUnits());
    // The first index is the row, stepping by dx, and the second the column, stepping by dy; the
    // cuts match those of the image.
    const XyzPointWindow points{.dx = window.stepX,
                                .dy = window.stepY,
                                .startFirst = window.firstRow,
                                .startSecond = window.firstColumn,
                                .cutFirst = window.rowsCutAtEnd,
                                .cutSecond = window.columnsCutAtEnd};
    // The adapter is a temporary that lives until write() returns, and it only borrows the grid.
    const LoadResult result = writer.write(progress, GridHeights(*window.grid), points, m_isSimulation ? 25 : 24);
    return result == LoadResult::Loaded ? Written : Cancelled;
}

} // namespace kelvora
