#pragma once
// The cutter's solid as voxels for the rotary simulation: layers along X (one side of the tool
// axis, the other mirrors it), rows along Y, columns along Z (up the tool from its tip). A
// shape is made from the cutter, turned about X or transposed, then kept as one run of set
// columns per layer and row.

#include "grid/bit_array.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvora {

class Cutter;
class IProgress;

class CutterVoxelShape : public BitBooleanArray3D {
public:
    explicit CutterVoxelShape(bool singleProfile = false) : m_singleProfile(singleProfile) {}
    ~CutterVoxelShape() override = default;

    // The cutter's solid: count cells along X (of which half + 1 layers are kept), rows along
    // Y and columns along Z at cellSize, oversampled by k in Y and Z. 0.
    int voxelise(const Cutter& cutter, int count, int rows, int columns, double cellSize, bool specialAlongX, int k);
    // Extents of an a x b rectangle turned by angle: rounded, plus 2, made odd.
    static std::pair<int, int> rotatedSize(double a, double b, double angleRad);
    // This shape's bits become the 9-times oversampled source turned by angle about X, written
    // into target (resized here). False when progress asked to stop.
    bool rotateFrom(const CutterVoxelShape& source, IProgress* progress, BitBooleanArray3D& target, int& sizeOut,
                    int& sizeOut2, double angleRad);
    // The source turned by a quarter turn: Y and Z exchanged, into target.
    // sourceBits are the source's bits before its runs were built (its origins still uncropped).
    void transposeFrom(const CutterVoxelShape& source, const BitBooleanArray3D& sourceBits, BitBooleanArray3D& target);
    // The run table of volume and the cropping of rows and columns with no set bit.
    void buildRuns(const BitBooleanArray3D& volume, int columns, int rows);
    // (start, length) of a layer's row; length 0 for none. Layers beyond the stored side mirror it.
    std::pair<int, int> runOf(int layer, int row) const;
    void releaseBits() { clear(); }

    double angle() const { return m_angle; }
    int rowOrigin() const { return m_rowOrigin; }
    int columnOrigin() const { return m_columnOrigin; }
    int layerCount() const { return m_layerCount; }
    int usedRows() const { return m_usedRows; }
    int usedColumns() const { return m_usedColumns; }
    // Cells along X the shape spans: both sides of the axis.
    int sizeX() const { return m_layerCount > 0 ? 2 * m_layerCount - 1 : 0; }
    std::int64_t countSetVoxels() const;

private:
    int storedLayer(int layer) const;

    bool m_singleProfile = false;
    double m_angle = 0.0;
    int m_halfCount = 0;
    int m_rowOrigin = 0;
    int m_columnOrigin = 0;
    int m_firstRow = 0; // first non-empty row of the runs (rows before it were cropped)
    std::vector<std::vector<std::int32_t>> m_runs;
    int m_layerCount = 0;
    int m_usedRows = 0;
    int m_usedColumns = 0;
    int m_sourceCount = 0;
    int m_rowLimit = 0;
    int m_columnLimit = 0;
};

} // namespace kelvora
