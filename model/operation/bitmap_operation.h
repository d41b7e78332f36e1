#pragma once
// The bitmap operation: a 3D operation whose surface is the project's bitmap read as a relief
// (every pixel a flat square at the height of its grey value) rather than the part's mesh. With
// a laser cutter it also burns each grid cell at a power that follows the relief, dithers those
// powers on request and trims the toolpath around unpowered stretches.

#include "grid/bit_array.h"
#include "grid/grid_result.h"
#include "grid/grid_skip_mask.h"
#include "grid/height_field_cutter_drop.h"
#include "grid/number_arrays.h"
#include "model/operation/bitmap_laser.h"
#include "model/operation/operation.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kelvora {

class BitmapData;
class BitmapSettings;
class OperationZGrid;
struct Facet;

class BitmapOperation : public Operation {
public:
    enum LaserMethod : int { VaryingPower = 0, BlackAndWhiteDithering = 1, DitherLowPower = 2 };

    BitmapOperation(Part* part, Cutter* cutter);
    ~BitmapOperation() override;

    using Operation::copyFrom;
    virtual void copyFrom(const BitmapOperation& other);
    // From another bitmap operation its parameters, else as a 3D operation.
    void copyParametersFrom(const OperationBase& source) override;
    const BitmapOperation* asBitmapOperation() const override { return this; }

    // The part's bitmap settings, shared by its bitmap operations.
    const BitmapSettings& bitmapSettings() const;

    // ---- laser parameters: each change marks the operation modified ----
    int laserPowerWhite() const { return m_laserPowerWhite; }
    int laserPowerBlack() const { return m_laserPowerBlack; }
    int minimumLaserPower() const;
    // Percentages, each clamped to 0..100; invalidates the grids.
    void setLaserPowers(int white, int black);
    // The stored count for a laser, else 1.
    int laserPassCount() const;
    void setLaserPassCount(int count);
    double laserOverscan() const { return m_laserOverscan; }
    // Millimetres, at least 0; invalidates the grids.
    void setLaserOverscan(double overscan);
    int laserMethod() const { return m_laserMethod; }
    // 0 to 2 as given, 6 and 8 (older codes) as 1 and 2, anything else 0; invalidates the grids.
    void setLaserMethod(int method);

    bool needsLaserTrim() const;
    double rotaryCellWidth() const;
    double rotaryAreaOffset() const;
    // The relief's Z scale: real depths, or for a laser with equal depths a virtual scale from
    // white at 0 to black at -1 that only sets the powers.
    bool usesRealDepths() const;
    double reliefZWhite() const;
    double reliefZBlack() const;
    // The relief's pixels as flat-topped columns in part coordinates, as the round rows are
    // filled from them (prepareReliefFacets first); pixels beyond the block stand at outsideZ,
    // as the rows' cells there do.
    CellHeightField reliefHeightField(double outsideZ) const;

    // ---- the relief as triangles, two per pixel, for the fills that rasterise triangles ----
    // Takes the bitmap, the pixel sizes and the Z scale for one fill.
    void prepareReliefFacets();
    // Triangle v (2 per pixel, even v the lower left half). False when the triangle adds nothing
    // here. skipCount: further triangles the caller passes over (equal pixels along a row are
    // merged into one wide pair).
    bool reliefFacet(int v, Facet& facet, int& skipCount);
    // The relief sampled straight into the operation grid.
    GridResult fillRelief(IProgress* progress, int progressStart, int progressEnd);
    GridResult fillRelief(OperationZGrid& grid, IProgress* progress, int progressStart, int progressEnd);
    // The relief rasterised from its triangles, for grids turned against the picture.
    GridResult fillReliefFacets(OperationZGrid& grid, IProgress* progress, int progressStart, int progressEnd);

    // ---- laser grids ----
    // From the operation grid, or from the relief's own grid under a projection.
    void computeLaserPower();
    void computeLaserPower(const OperationZGrid& grid);
    void ditherLaserPower();
    void trimLaserToolpath();
    const CompactFractionGrid& laserPowerGrid() const { return m_laserPowerGrid; }
    // Circular strategy: the open length found at each ring's start and end.
    const std::vector<RingOverscan>& ringOverscan() const { return m_ringOverscan; }
    // Where laser cell (i, j) lies on the part: on round strategies ring i of angle j.
    Point2D laserCellPosition(int i, int j) const;
    // The laser's trimmed cells over the power grid, pass by pass (the second for crosswise).
    const BitBooleanArray2D* ownSkipMask(int pass, int& firstRow, int& firstColumn) const override;

    // OperationBase and Operation
    bool isDataPresent() const override;
    // The laser and bitmap checks first, then the 3D checks without their data check.
    int validate() override;
    int spindlespeed() const override;
    double axisTiltAngle() const override { return 0.0; }
    int calculate(IProgress* progress, bool zGridOnly) override;
    void onPartChanged(int changeKind, bool quiet) override;
    bool isInverseMilling() const override;
    bool useRoughingLayers() const override;
    bool needsGeometry() const override;
    void resetCalculation(bool keepZGrid, bool keepToolpaths) override;
    int calculateGrids(IProgress* progress, bool zGridOnly) override;
    int prepareGrids(bool zGridOnly) override;
    int prepareRotaryGrids(bool zGridOnly) override;
    int prepareRoundGrids(bool zGridOnly) override;
    int fillBitmapGrid(IProgress* progress, double factor) override;
    int fillBitmapGridRows(IProgress* progress, int row) override;
    int fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor) override;
    void finishGrids() override;

protected:
    // The round rows' triangle k: the relief pixel k / 2, unmerged, in part coordinates.
    void rowFacet(std::size_t k, Facet& triangle) const override;
    bool lowersRoundRowsOutsideBlock() const override { return true; }
    bool rowTrianglesArePixels(std::uint64_t& columns, std::uint64_t& rows) const override;

private:
    // The grid fills (model/calc/bitmap_grid_fills) read the relief's pixels and fill state and
    // write the laser grids.
    friend class BitmapGridFills;
    const BitmapData* projectBitmap() const;
    void prepareLaserGrids(bool gridDirty);
    bool insideMachiningBox(const Facet& facet) const;
    void laserParameterChanged(bool invalidate);
    // Pixel (column, row): its lower left corner in part coordinates and its relief Z.
    double pixelZ(int column, int row) const;
    LaserPowerScale laserScale() const;
    // The relief Z of the pixel under (x, y), panning included; nothing off the picture.
    std::optional<double> reliefZAt(double x, double y) const;
    // Circular strategy with an overscan: no power within it of the area's edge.
    void clearPowerAlongAreaEdge();

    // One grid fill's relief state.
    const BitmapData* m_bitmap = nullptr;
    int m_bitmapWidth = 0;
    double m_pixelSizeX = 0.0;
    double m_pixelSizeY = 0.0;
    double m_zRange = 0.0;
    double m_currentZ = 0.0;
    bool m_secondTrianglePending = false;
    int m_currentColumn = 0;
    int m_currentRow = 0;
    double m_currentX = 0.0;
    double m_currentY = 0.0;
    std::int64_t m_mergedPixels = 0;
    bool m_skipPending = false;
    Box3D m_machiningBox;

    int m_laserPowerWhite = 0;
    int m_laserPowerBlack = 100;
    int m_laserPassCount = 1;
    double m_laserOverscan = 0.0;
    double m_laserOnlyZWhite = 0.0;
    double m_laserOnlyZBlack = -1.0;
    int m_laserMethod = VaryingPower;
    CompactFractionGrid m_laserPowerGrid;
    BitBooleanArray1D m_rowWithoutPower;
    int m_gridOffsetX = 0;
    int m_gridOffsetY = 0;
    std::vector<RingOverscan> m_ringOverscan;
    // A rotary part's projected relief while its rows are filled.
    std::unique_ptr<OperationZGrid> m_rotaryRelief;
    std::array<GridSkipMask, 2> m_trimMasks;
    int m_trimMaskCount = 0;
};

} // namespace kelvora
