#pragma once
// The material-removal simulation of a part machined on the rotation axis: a bit volume of the
// block (slices along X, rows along Y, columns along Z; a set bit is material) from which the
// cutter's voxel shape, turned to each movement's angle, is cleared.

#include "foundation/math/box3d.h"
#include "foundation/math/point3d.h"
#include "grid/bit_array.h"
#include "grid/grid_result.h"
#include "model/simulation/cutter_voxel_model.h"
#include "model/simulation/simulation_cutter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class IProgress;
class OperationBase;
class Part;

struct VoxelPoint {
    int ix = 0;
    int iy = 0;
    int iz = 0;
    double angle = 0.0; // radians
    double radius = 0.0;
    bool noCut = false;
};

class PartSimulation3DGrid : public BitBooleanArray3D {
public:
    explicit PartSimulation3DGrid(Part* part);
    ~PartSimulation3DGrid() override;

    void setUp(double step, const Box3D& box, bool radiusCylinder);
    // Done or Cancelled.
    GridResult calculate(IProgress* progress, int from, int to);
    void reset();
    void release();
    void setOutdated(bool outdated) { m_simulationOutdated = outdated; }
    bool isOutdated() const { return m_simulationOutdated; }
    bool removeOperation(const OperationBase* operation);
    bool isOperationSimulated(const OperationBase* operation) const;
    const std::vector<OperationBase*>& simulatedOperations() const { return m_simulatedOperations; }
    Point3D displayOffset() const { return {m_originX, m_offsetY, m_offsetZ}; }
    const std::vector<std::int16_t>& rowLowZ() const { return m_rowLowZ; }
    const std::vector<std::int16_t>& rowInnerZ() const { return m_rowInnerZ; }
    double dx() const { return m_dx; }
    double dy() const { return m_dy; }
    double dz() const { return m_dz; }
    double voxelSize() const { return m_voxelSize; }

    // One operation's movements, with its cutter model built here. Done or Cancelled.
    GridResult simulateOperation(const OperationBase& operation, IProgress* progress, int from, int to);
    VoxelPoint toVoxelPoint(const toolpath::TCMovementBaseData& movement) const;

private:
    void carveCylinder(IProgress* progress);
    void computeRowLimits();
    double cutterModelShare(const OperationBase& operation) const;
    void stampCutter(const VoxelPoint& p);
    // After a unit step (exactly one of dX, dY, dZ is +-1): only what the shape newly covers.
    void stampCutterStep(const VoxelPoint& p, int dX, int dY, int dZ);
    void clearRun(int x, int y, int z0, int z1);
    void cutLinear(const VoxelPoint& p0, const VoxelPoint& p1);
    void cutRotary(const VoxelPoint& p0, const VoxelPoint& p1);
    void updateCrossSection(VoxelPoint& p) const;

    Part* m_part;
    std::vector<OperationBase*> m_simulatedOperations;
    bool m_simulationOutdated = true;
    double m_originX = 0.0;
    double m_offsetY = 0.0;
    double m_offsetZ = 0.0;
    double m_offsetX = 0.0;
    int m_nx = -1;
    int m_ny = -1;
    int m_nz = -1;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_lastZ = 0;
    double m_voxelSize = 0.0;
    double m_radiusOffset = 0.0;
    bool m_radiusCylinder = false;
    double m_dx = 0.0;
    double m_dy = 0.0;
    double m_dz = 0.0;
    double m_halfDy = 0.0;
    double m_halfDz = 0.0;
    bool m_noOperations = false;
    bool m_roughingLayers = false;
    double m_layerDepth = 0.0;
    bool m_laser = false;
    bool m_bitmapLaser = false;
    double m_laserDepth = 0.0;
    std::vector<std::int16_t> m_rowLowZ;
    std::vector<std::int16_t> m_rowInnerZ;
    std::unique_ptr<CutterVoxelModel> m_cutterModel;
};

} // namespace kelvora
