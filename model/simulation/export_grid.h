#pragma once
// Writes a part's simulation or one operation's Z-grid to a file: as a grey-value image, as a
// triangle mesh through a geometry writer, or as XYZ points. Runs on the task worker.

#include "grid/simulation/grid3d_triangulator.h"
#include "grid/simulation/grid_triangulator.h"

#include <QObject>

#include <string>

namespace kelvora {

class IProgress;
class OperationBase;
class Part;
class ProjectItem;

// The image file types of a grid export; the dialog's file type ids are these numbers.
enum class GridImageType : int { Bmp = 0, Jpg = 1, Png = 2, Tiff = 3, Webp = 4 };

class ExportGrid : public QObject {
    Q_OBJECT

public:
    // Results of the three exports.
    static constexpr int Written = 0;
    static constexpr int NothingWritten = 1; // no mesh came out of the grid
    static constexpr int Cancelled = 2;      // stopped through the progress; no file is left
    static constexpr int NoGrid = -1;        // the item has no grid to export
    static constexpr int WriteFailed = -2;   // the image could not be saved

    explicit ExportGrid(ProjectItem* item);
    ~ExportGrid() override;

    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
    const std::string& fileName() const { return m_fileName; }

    int exportImage(IProgress* progress, GridImageType imageType);
    // Geometry types 1 STL ASCII, 2 STL binary, 4 DXF polyface mesh, 5 DXF 3D faces, 6 VRML 1.0,
    // 7 VRML 2.0, 8 3MF. Writer exceptions propagate.
    int exportGeometry(IProgress* progress, int geometryType);
    int exportPoints(IProgress* progress);

    bool fillWindow(GridWindow& window) const;
    bool fillVoxelWindow(VoxelWindow& window) const;

private:
    bool isRotarySimulation() const;

    Part* m_part = nullptr;
    OperationBase* m_operation = nullptr;
    bool m_isSimulation = false;
    std::string m_fileName;
};

} // namespace kelvora
