/*
 * Builds the cutter's voxel shapes for a quarter turn and answers queries at any angle from them.
 * build() sizes the shapes and fills slots 0 to 180; selectAngle() then picks a slot and two
 * mirror flags, which size(), reference() and runAt() apply. The selection is a plain pointer into
 * the slots, so it has to be made anew after each build.
 */
#include "model/simulation/cutter_voxel_model.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

// Rounding can reach 720, the same position as 0: 359.8 degrees returns 0, while -90 degrees wraps
// to 540.
int CutterVoxelModel::angleIndex(double angleRad)
{
    const double turn = 2.0 * std::numbers::pi;
    double a = std::fmod(angleRad, turn);
    if (a < 0)
        a += turn;
    const int k = int(std::lround(a * fullSteps / turn));
    return k >= fullSteps ? 0 : k;
}

void CutterVoxelModel::selectAngle(double angleRad)
{
    // Folds the circle into slots 0 to 180, first across Y, then across Z. 225 degrees is 450,
    // which becomes 270 with the Y mirror and 90 with the Z mirror.
    int k = angleIndex(angleRad);
    m_mirrorY = k > halfSteps;
    if (m_mirrorY)
        k = fullSteps - k;
    m_mirrorZ = k > quarterSteps;
    if (m_mirrorZ)
        k = halfSteps - k;
    m_index = k;
    // A slot that a stopped build left empty selects null, which the queries report as an empty
    // shape.
    m_selected = std::size_t(k) < m_models.size() ? m_models[std::size_t(k)].get() : nullptr;
}

VoxelIndex CutterVoxelModel::size() const
{
    if (m_selected == nullptr)
        return {};
    return {m_selected->sizeX(), m_selected->usedRows(), m_selected->usedColumns()};
}

VoxelIndex CutterVoxelModel::reference() const
{
    if (m_selected == nullptr)
        return {};
    const VoxelIndex s = size();
    const int y = m_selected->rowOrigin();
    const int z = m_selected->columnOrigin();
    // A mirrored index counts from the far end: origin 2 of 9 rows becomes 6.
    return {m_selected->layerCount() - 1, m_mirrorY ? s.y - 1 - y : y, m_mirrorZ ? s.z - 1 - z : z};
}

std::pair<int, int> CutterVoxelModel::runAt(int x, int y) const
{
    if (m_selected == nullptr)
        return {0, 0};
    const int rowY = m_mirrorY ? m_selected->usedRows() - 1 - y : y;
    auto [start, length] = m_selected->runOf(x, rowY);
    if (length == 0)
        return {0, 0};
    // The mirrored run starts at its former last cell: in 10 columns, start 2 and length 3 (cells
    // 2 to 4) become start 5 (cells 5 to 7).
    if (m_mirrorZ)
        start = m_selected->usedColumns() - start - length;
    return {start, length};
}

// Upper limits for the cell counts in build(). Reads m_voxelSize and m_sideways, so both must be
// set first.
void CutterVoxelModel::computeExtents(const OperationBase& operation)
{
    const MaterialBlock& block = m_part->materialBlock();
    const Cutter& cutter = *operation.cutter();
    m_sizeX = block.sizeX();
    if (!(cutter.isHotWireOrHorizontal() && !m_sideways))
        m_sizeX *= 2.0;
    m_diameter = block.diameter();
    double baseHeight = 0.0;
    double extraHeight = m_diameter;
    if (!operation.isVectorOperation()) {
        baseHeight = operation.ballHeight();
        Box3D area;
        operation.getAreaBox(area);
        extraHeight = block.topZ() - (area.isValidZ() ? area.minZ : block.bottomZ());
    }
    m_height = baseHeight + extraHeight + 2 * m_voxelSize;
    m_sizeX += 4 * m_voxelSize;
    m_diameter += 4 * m_voxelSize;
}

bool CutterVoxelModel::build(IProgress* progress, int fromPercent, int toPercent, const OperationBase& operation,
                             double voxelSize)
{
    const Cutter& cutter = *operation.cutter();
    m_voxelSize = voxelSize;
    const auto* geometryOperation = dynamic_cast<const Operation*>(&operation);
    m_sideways = cutter.isSpecialNonLaser() && geometryOperation != nullptr
                 && (geometryOperation->strategy() == 0 || geometryOperation->strategy() == 10);
    computeExtents(operation);
    const bool flag = cutter.isSpecialNonLaser() && !cutter.isRoundedDisc() && !m_sideways;
    m_models.clear();
    m_models.resize(quarterSteps + 1);

    double w1 = cutter.getEnvelopeDiameter(false);
    if (cutter.isSpecialNonLaser())
        w1 = cutter.getSpecialCutterWidth();
    if (cutter.isHotWireOrHorizontal())
        w1 = m_part->materialBlock().sizeY() + 2 * voxelSize;
    double w2 = cutter.getEnvelopeDiameter(false);
    if (m_sideways)
        std::swap(w1, w2);
    // The small allowance keeps rounding errors from adding a cell: 10.0000000001 stays 10. The X
    // and Y counts are then made odd, 10 becoming 11, so that they have a middle cell.
    auto cells = [voxelSize](double v) { return std::max(1, int(std::ceil(v / voxelSize - 1e-9))); };
    const int countX = cells(std::min(w1, m_sizeX)) | 1;
    const int countY = cells(std::min(w2, m_diameter)) | 1;
    const int countZ = cells(std::min(cutter.getCuttingLength(), m_height));

    CutterVoxelShape reference;
    reference.voxelise(cutter, countX, countY, countZ, voxelSize, flag, 9);
    auto plain = std::make_unique<CutterVoxelShape>();
    plain->voxelise(cutter, countX, countY, countZ, voxelSize, flag, 1);
    BitBooleanArray3D scratch;
    BitBooleanArray3D transposed;
    // The quarter turn is taken from the plain shape while that still has its bits and before the
    // move leaves its pointer null.
    auto quarter = std::make_unique<CutterVoxelShape>();
    quarter->transposeFrom(*plain, *plain, transposed);
    quarter->buildRuns(transposed, transposed.getNumColumns(), transposed.getNumRows());
    plain->buildRuns(*plain, plain->getNumColumns(), plain->getNumRows());
    plain->releaseBits();
    m_models[0] = std::move(plain);
    m_models[quarterSteps] = std::move(quarter);

    // One rotation fills up to two slots, the second by transposing the first; a negative
    // complement means none. Both scratch arrays are overwritten by the next call.
    auto rotated = [&](int step, int target, int complement) {
        auto shape = std::make_unique<CutterVoxelShape>();
        int n = 0;
        int m = 0;
        if (!shape->rotateFrom(reference, progress, scratch, n, m, step * 2.0 * std::numbers::pi / fullSteps))
            return false;
        if (complement >= 0) {
            auto other = std::make_unique<CutterVoxelShape>();
            other->transposeFrom(*shape, scratch, transposed);
            other->buildRuns(transposed, transposed.getNumColumns(), transposed.getNumRows());
            m_models[std::size_t(complement)] = std::move(other);
        }
        shape->buildRuns(scratch, m, n);
        m_models[std::size_t(target)] = std::move(shape);
        return true;
    };
    // 45 degrees is its own complement, so it fills a single slot.
    if (!rotated(eighthSteps, eighthSteps, -1))
        return false;
    // Step 30 (15 degrees) also fills slot 150 (75 degrees), so 1 to 89 cover everything still
    // open.
    for (int i = 1; i < eighthSteps; ++i) {
        if (!rotated(i, i, quarterSteps - i))
            return false;
        if (progress != nullptr
            && (progress->isCancelled()
                || !progress->setPercentage(fromPercent + (toPercent - fromPercent) * i / eighthSteps)))
            return false;
    }
    return true;
}

} // namespace kelvora
