#pragma once
// The cutter as voxel shapes turned about the rotation axis in half-degree steps, for the voxel
// simulation of rotary parts. Only a quarter turn is built; the other angles mirror it in Y
// and Z, and each angle's complement is the transposed shape.

#include "grid/simulation/cutter_voxel_shape.h"

#include <memory>
#include <utility>
#include <vector>

namespace kelvora {

class IProgress;
class OperationBase;
class Part;

struct VoxelIndex {
    int x = 0;
    int y = 0;
    int z = 0;
    friend VoxelIndex operator-(const VoxelIndex& a, const VoxelIndex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

class CutterVoxelModel {
public:
    static constexpr int eighthSteps = 90;
    static constexpr int quarterSteps = 180;
    static constexpr int halfSteps = 360;
    static constexpr int fullSteps = 720;

    explicit CutterVoxelModel(Part* part) : m_part(part) {}

    // False when progress asked to stop.
    bool build(IProgress* progress, int fromPercent, int toPercent, const OperationBase& operation, double voxelSize);
    static int angleIndex(double angleRad);
    void selectAngle(double angleRad);
    // The selected shape, mirrored as selected.
    VoxelIndex reference() const;
    VoxelIndex size() const;
    // (start, length) along Z at shape column (x, y); length 0 for none.
    std::pair<int, int> runAt(int x, int y) const;
    void clear() { m_models.clear(); }
    bool isEmpty() const { return m_models.empty(); }
    int selectedIndex() const { return m_index; }
    bool mirrorY() const { return m_mirrorY; }
    bool mirrorZ() const { return m_mirrorZ; }

private:
    void computeExtents(const OperationBase& operation);

    std::vector<std::unique_ptr<CutterVoxelShape>> m_models;
    Part* m_part;
    double m_voxelSize = 1.0;
    bool m_sideways = false;
    const CutterVoxelShape* m_selected = nullptr;
    bool m_mirrorY = false;
    bool m_mirrorZ = false;
    int m_index = 0;
    double m_sizeX = 0.0;
    double m_diameter = 0.0;
    double m_height = 0.0;
};

} // namespace kelvora
