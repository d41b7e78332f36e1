/*
 * Gathers what an operation, its area and its part say about skipped cells into one
 * SkipMaskSettings. The strategy decides which of the operation's own options count, and the
 * values from the calculated grids are copied, chosen between or dropped to match. For a freeform
 * area the result also carries a point test working on its own copy of the polygons. The tables
 * and round ranges are passed on as plain pointers, so their owners must outlive the settings.
 */
#include "model/operation/operation_skip_mask.h"

#include "foundation/math/angles.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <memory>

namespace kelvora {

int skipMaskDirectionKind(int strategyType)
{
    const auto s = static_cast<StrategyType>(strategyType);
    if (isOffsetStrategy(s))
        return 4;
    if (isBlockStrategy(s))
        return 3;
    if (s == ParallelX || s == ParallelXReversed)
        return 1;
    if (s == ParallelY || s == ParallelYReversed)
        return 2;
    return 0;
}

SkipMaskSettings skipMaskSettings(const Operation& operation, bool contourMode, const SkipMaskGridValues& grid)
{
    SkipMaskSettings s;
    const StrategyType strategy = operation.strategy();
    const bool contour = strategy == ContourOnly;
    // A contour-only strategy ignores the operation's stored skip method: contourMode alone picks
    // Total or None.
    if (contour)
        s.mode = contourMode ? SkipAmbientMode::Total : SkipAmbientMode::None;
    else
        s.mode = static_cast<SkipAmbientMode>(operation.skipAmbientMethod());
    // contourMode forces this on. A contour-only strategy without it gets false, even when the
    // operation's option is set.
    s.onlyAroundGeometry = (operation.skipAmbientIgnoreEnclosed() && !contour) || contourMode;
    s.contourMode = contourMode;
    const bool totalWithoutContour = s.mode == SkipAmbientMode::Total && !contourMode;
    const bool levelTable = operation.isTiltAngleActive();
    // Only Total outside contour mode measures against the plain level; the rest use the floor,
    // which includes the skin. With level -10 and skin 0.5 that is -10 against -9.5. The tables
    // below follow the same choice.
    s.ambientLevel = totalWithoutContour ? grid.level : grid.floorHeight;
    if (levelTable)
        s.levelTable = totalWithoutContour ? grid.levelTable : grid.floorTable;
    s.flatCutter = grid.flatCutter;
    s.directionKind = skipMaskDirectionKind(strategy);
    s.sampleStep = grid.sampleStep;
    s.lineStep = grid.lineStep;

    const Part* part = operation.part();
    const bool rotary = part && part->useRotationAxis();
    const bool round = operation.isRoundStrategy();
    const OperationArea& area = operation.area();
    s.rotary360 = rotary && area.isFullTurn();
    s.round = round ? grid.round : nullptr;
    s.roundCellPosition = grid.roundCellPosition;
    s.roundTangentialDistance = grid.roundTangentialDistance;
    s.cadOffsetX = grid.cadOffsetX;
    s.cadOffsetY = round || rotary ? 0 : grid.cadOffsetY;

    s.borderMethod = operation.borderMethod();
    s.borderX = operation.borderStartX();
    s.borderY = operation.borderStartY();
    s.borderEndX = operation.borderEndX();
    s.borderEndY = operation.borderEndY();
    s.cutterReachX = grid.cutterReachX;
    s.cutterReachY = grid.cutterReachY;
    s.angled = operation.isParallelAngleUsed();
    s.offsetStrategy = operation.isOffsetStrategy();
    s.gridDistanceX = grid.gridDistanceX;
    s.gridDistanceY = grid.gridDistanceY;
    s.areaX = grid.areaX;
    s.areaY = grid.areaY;

    if (area.isFreeform() && area.hasPolygons()) {
        // A freeform area on a square grid whose border reaches before the grid's origin sees
        // the CAD grid's wider calculated extent.
        if (!round) {
            // With borderX at -2 and 500 calculated rows, the count becomes 500 and the origin
            // cadOffsetX. With 0 rows both keep their defaults.
            if (s.borderX < 0.0 && grid.cadCalculatedRows > 0) {
                s.extendedCountX = grid.cadCalculatedRows;
                s.originX = s.cadOffsetX;
            }
            if (s.borderY < 0.0 && grid.cadCalculatedColumns > 0) {
                s.extendedCountY = grid.cadCalculatedColumns;
                s.originY = s.cadOffsetY;
            }
        }
        // The mask tests points of the grid's frame: an angled grid turns the polygons with it.
        auto polygons = std::make_shared<std::vector<Polyline>>(area.polygons());
        // The turn changes only the copy, never the operation's area. It has to happen before the
        // tests below run, since they share these polygons.
        if (s.angled)
            for (Polyline& p : *polygons)
                p.rotateZ(-operation.squareStrategyParallelAngle() * DEG_TO_RAD);
        if (grid.gridToArea)
            s.areaInside = [polygons, toArea = grid.gridToArea](double x, double y) {
                const AreaStretch a = toArea(x, y);
                return stretchInsidePolygons(*polygons, a.fromX, a.toX, a.y);
            };
        else
            s.areaInside = [polygons](double x, double y) { return insidePolygons(*polygons, x, y); };
    }
    return s;
}

} // namespace kelvora
