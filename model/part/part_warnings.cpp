// The part's warnings before a calculation or NC output (ball below the block, custom ambient
// level below the cutters, a block too large to turn) and the milling-time totals over its
// operations; also the part's side of the scheduler's job interface.

#include "model/part/part.h"

#include "drivers/milling_machine.h"
#include "foundation/core/whole_units.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part_geometry_settings.h"
#include "model/project/validation_codes.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

// Collects warnings for the operations of one view and adds up milling times, and gives the
// scheduler its operation pointers. getWarnings() first runs the part's own checks, with the
// helpers for ball depth and ambient level working on the same operation list, and then appends
// the warnings of the operations unless only the part is asked for. The output list is cleared at
// the start, so earlier entries do not survive. The time totals also store the corrected time in
// the part.
void Part::getWarnings(std::vector<ItemWarning>& out, bool partOnly, int view) const
{
    out.clear();
    const int index = m_project ? m_project->partIndex(this) : -1;
    const std::vector<OperationBase*> operations = operationsForView(view);
    auto add = [&](PartWarning code, const char* key, bool perProject) {
        out.push_back({static_cast<int>(code), index, -1, perProject, key});
    };
    // The two depth checks apply only without a rotation axis, and the radius check only with one.
    const bool rotary = useRotationAxis();
    if (!rotary && ballNoseCorrection(operations) > 0.0)
        add(PartWarning::BallNoseBelowBlock, "PartBallNoseCorrection", false);
    if (!rotary && isCustomAmbientBelowCutters(operations))
        add(PartWarning::AmbientBelowBlock, "PartCustomAmbBelowBlockWarning", true);
    const MillingMachine* machine = m_project ? m_project->millingMachine() : nullptr;
    // The machine's axis height is the largest block radius it can turn.
    if (rotary && machine && m_materialBlock.maxR() > machine->getAxisCentreLevel())
        add(PartWarning::BlockHitsTable, "PartImpossibleToRotateWarning", true);
    if (partOnly)
        return;
    for (OperationBase* operation : operations)
        for (ItemWarning& warning : operation->getWarnings())
            out.push_back(std::move(warning));
}

// For each operation the ball's reach below the block is limited by the larger of the allowed
// ambient depth and the geometry's depth there, and the largest result wins. With block bottom 0,
// ambient level -2 in a method other than 0, geometry down to -1 and a ball height of 3, the
// depths are 2 and 1, so min(3, max(2, 1)) gives 2.
double Part::ballNoseCorrection(const std::vector<OperationBase*>& operations) const
{
    const double B = m_materialBlock.bottomZ();
    const double D = std::max(B - ambientLevel(), 0.0);
    const double L = m_geometrySettings->geometryBox().minZ;
    const double G = std::max(B - L, 0.0);
    double result = 0.0;
    for (OperationBase* operation : operations) {
        const double h = operation->ballHeight();
        if (!(h > 0.0))
            continue;
        double m = m_ambientLevelMethod == 0 ? h : std::min(h, D);
        double g = h;
        double o = G;
        if (const auto* geometry = operation->asOperation()) {
            // The skin keeps the cutter higher, so it reduces all three depths. The reach now
            // starts from the bottom of the area: with block bottom 0, area bottom 5, ball height
            // 3 and skin 0.5 it is -2.5, clamped to 0, and the operation adds nothing.
            const double skin = geometry->roughingSkin();
            const double A = geometry->area().bottomZ();
            m = std::max(m - skin, 0.0);
            g = std::max(B - (A - h + skin), 0.0);
            o = std::max(B - (L + skin), 0.0);
        }
        if (g > 0.0)
            result = std::max(result, std::min(g, std::max(m, o)));
    }
    return result;
}

// True if even the deepest cutter stays above the custom level. Lowest tool positions of -1 and -3
// with a level of -5 give true; a level of -3 gives false, since the comparison is strict.
bool Part::isCustomAmbientBelowCutters(const std::vector<OperationBase*>& operations) const
{
    if (m_ambientLevelMethod != 2 || operations.empty())
        return false;
    bool any = false;
    double lowest = 0.0;
    for (OperationBase* operation : operations) {
        const auto* geometry = operation->asOperation();
        if (!geometry || !geometry->isAreaBottomAtBlockBottom())
            continue;
        const double z = geometry->lowestToolZWithSkin(false);
        // The first value is taken as it is, because the starting 0 would win against positive
        // heights.
        lowest = any ? std::min(lowest, z) : z;
        any = true;
    }
    return any && lowest > m_ambientLevel;
}

// Chains are expanded only if there is a project; otherwise the operations shown in the view are
// used.
void Part::millingTimeTotals(int view, int& count, std::int64_t& totalLength, std::int64_t& totalTime,
                             std::int64_t& totalCorrectedTime, bool chains)
{
    const std::vector<OperationBase*> operations =
        chains && m_project ? m_project->expandChains(chainHeads()) : operationsShownInView(view);
    double length = 0.0, time = 0.0, corrected = 0.0;
    count = 0;
    for (OperationBase* operation : operations) {
        std::int64_t l = 0, t = 0, c = 0;
        // An operation without a usable time is left out of the count as well as the sums.
        if (!operation->calculateMillingTime(l, t, c, 1))
            continue;
        ++count;
        length += double(l);
        time += double(t);
        corrected += double(c);
    }
    // The sums are rounded once at the end, not per operation, so rounding does not add up.
    totalLength = wholeUnitsUp(length);
    totalTime = wholeUnitsUp(time);
    totalCorrectedTime = wholeUnitsUp(corrected);
    m_millingTimeTotal = totalCorrectedTime;
}

// The pointers stay owned elsewhere and follow the order of allOperations().
std::vector<ICalcOperation*> Part::calcOperations() const
{
    std::vector<ICalcOperation*> result;
    for (OperationBase* operation : allOperations())
        result.push_back(operation);
    return result;
}

std::vector<ICalcOperation*> Part::visibleCalcOperations(int view) const
{
    std::vector<ICalcOperation*> result;
    for (OperationBase* operation : operationsShownInView(view))
        result.push_back(operation);
    return result;
}

bool Part::hasOperationsWithoutToolpath() const
{
    std::vector<OperationBase*> missing;
    return operationsWithoutToolpath(missing);
}

} // namespace kelvora
