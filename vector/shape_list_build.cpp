#include "vector/shape_list.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "vector/polyline.h"
#include "vector/shapes/point_shape.h"
#include "vector/vector_data.h"

namespace kelvora {

namespace {

// End points closer than this in every coordinate are the same point after a file was read.
constexpr double kShapeTolerance = 0.001;

bool sharesAnEnd(const Point3D& p, const Polyline& curve)
{
    return p.equals(*curve.firstPoint(), kShapeTolerance) || p.equals(*curve.lastPoint(), kShapeTolerance);
}

// A shape's own progress as part of the conversion's span, 10 to 20 %.
class ConversionProgress final : public ShapeProgress {
public:
    ConversionProgress(IProgress& progress, int index, int total) : m_progress(progress), m_index(index), m_total(total)
    {
    }
    bool reached(double fraction) override
    {
        return m_progress.setPercentage(10 + int(10.0 * (m_index + fraction) / m_total));
    }

private:
    IProgress& m_progress;
    int m_index;
    int m_total;
};

} // namespace

LoadResult VectorDataShapeList::buildCurves(IProgress& progress, bool loadFlag, bool isSvg)
{
    VectorData& data = *m_data;
    progress.setPercentage(10);
    progress.setStatus(Txt::ConvertingVectorData, std::string(), std::string());

    Polyline* previous = nullptr;
    bool previousFromPoint = false;
    const int total = count();
    for (int i = 0; i < total; ++i) {
        VectorDataShape* shape = at(i);
        if (shape) {
            const bool fromPoint = dynamic_cast<const PointShape*>(shape) != nullptr;
            Polyline* curve = data.addCurve();
            ConversionProgress within(progress, i, total);
            try {
                shape->toPolyline(*curve, within);
            } catch (const ProcessException&) {
                return LoadResult::Cancelled;
            }
            if (curve->isEmpty()) {
                data.removeCurve(curve);
            } else {
                curve->mergeEndPoints(false, kShapeTolerance);
                // A single point left over between pieces that meet there (the piece between
                // two bulge arcs, a zero-length line) is no curve of its own.
                if (curve->count() == 1 && !fromPoint) {
                    if (previous && !previousFromPoint && sharesAnEnd(*curve->firstPoint(), *previous)) {
                        data.removeCurve(curve);
                        continue;
                    }
                } else if (previous && previous->count() == 1 && !previousFromPoint && !fromPoint &&
                           sharesAnEnd(*previous->firstPoint(), *curve)) {
                    data.removeCurve(previous);
                }
                curve->setLayerName(shape->name());
                curve->computeIds();
                curve->updateBounds();
                previous = curve;
                previousFromPoint = fromPoint;
            }
        }
        if (!progress.setPercentage(10 + 10 * i / total))
            return LoadResult::Cancelled;
    }
    if (data.curveCount() == 0)
        return LoadResult::Empty;

    progress.setStatus(Txt::ProcessingVectorData, std::string(), std::string());
    try {
        data.updateLayers();
        data.updateBounds(false);
        data.cleanupCurves(&progress, 20, 100, kShapeTolerance, loadFlag);
        data.updateCurveIds();
        data.updateBounds(true);
        data.mirrorYIf(isSvg);
        data.keepLoadedBounds();
        data.computeCurveOrientations();
    } catch (const ProcessException& e) {
        return e.code() == 1 ? LoadResult::Cancelled : LoadResult::Loaded;
    }
    return LoadResult::Loaded;
}

} // namespace kelvora
