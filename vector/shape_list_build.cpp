#include "vector/shape_list.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "foundation/platform/row_parallel.h"
#include "vector/polyline.h"
#include "vector/shapes/point_shape.h"
#include "vector/vector_data.h"

#include <algorithm>
#include <atomic>
#include <vector>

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

// Drawings of at least this many shapes flatten them on the calculation's threads, a batch at a
// time (the batch's points wait in memory until they become curves), a chunk a thread. A batch
// is as many shapes as the last ones suggest make about kPointsPerBatch points.
constexpr int kShapesOnThreads = 2048;
constexpr int kShapesPerBatch = 4096;
constexpr int kFirstBatch = 256;
constexpr int kSmallestBatch = 64;
constexpr std::int64_t kPointsPerBatch = 1'000'000;
constexpr int kShapesPerChunk = 64;

int nextBatchSize(std::int64_t shapes, std::int64_t points)
{
    if (shapes == 0)
        return kFirstBatch;
    const double perShape = std::max(1.0, double(points) / double(shapes));
    return int(std::clamp(double(kPointsPerBatch) / perShape, double(kSmallestBatch), double(kShapesPerBatch)));
}

// A shape flattened on a helper thread only asks whether the load was stopped; the calling
// thread tells the real progress between its chunks.
class StopFlagProgress final : public ShapeProgress {
public:
    explicit StopFlagProgress(const std::atomic<bool>& stopped) : m_stopped(stopped) {}
    bool reached(double) override { return !m_stopped.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& m_stopped;
};

// The points of shapes [first, first + count) of the list, flattened on the calculation's
// threads at most cap points each (0: all); left out (kLeaveOut) they stay empty. Throws
// ProcessException (1) when progress stops the load.
std::vector<std::vector<Point3D>> flattenBatch(VectorDataShapeList& list, int first, int count, int cap,
                                               IProgress& progress)
{
    const int total = list.count();
    std::vector<std::vector<Point3D>> points(static_cast<std::size_t>(count));
    if (cap == ShapePointBudget::kLeaveOut)
        return points;
    std::atomic<bool> stopped{false};
    forEachChunk(
        count, kShapesPerChunk, defaultThreadCount(),
        [&](int from, int to) {
            StopFlagProgress within(stopped);
            for (int k = from; k <= to; ++k)
                if (VectorDataShape* shape = list.at(first + k)) {
                    shape->setPointCap(cap);
                    points[std::size_t(k)] = shape->approximation(within);
                    thinToCap(points[std::size_t(k)], cap);
                }
        },
        [&](int done) {
            const bool goOn = progress.setPercentage(10 + int(10.0 * (first + done) / total));
            if (!goOn)
                stopped.store(true, std::memory_order_relaxed);
            return goOn;
        });
    return points;
}

} // namespace

LoadResult VectorDataShapeList::buildCurves(IProgress& progress, bool loadFlag, bool isSvg)
{
    VectorData& data = *m_data;
    progress.setPercentage(10);
    progress.setStatus(Txt::ConvertingVectorData, std::string(), std::string());

    Polyline* previous = nullptr;
    bool previousFromPoint = false;
    const int total = count();
    const bool onThreads = total >= kShapesOnThreads;
    std::vector<std::vector<Point3D>> batch;
    int batchStart = 0;
    int batchCap = 0;
    m_budget = ShapePointBudget();
    for (int i = 0; i < total; ++i) {
        if (onThreads && i == batchStart + int(batch.size())) {
            const int size = std::min(nextBatchSize(i, m_budget.points()), total - i);
            batchStart = i;
            batchCap = m_budget.cap();
            try {
                batch = flattenBatch(*this, i, size, batchCap, progress);
            } catch (const ProcessException&) {
                return LoadResult::Cancelled;
            }
        }
        VectorDataShape* shape = at(i);
        const int cap = onThreads ? batchCap : m_budget.cap();
        if (shape && cap == ShapePointBudget::kLeaveOut) {
            m_budget.add(cap, 0);
        } else if (shape) {
            const bool fromPoint = dynamic_cast<const PointShape*>(shape) != nullptr;
            Polyline* curve = data.addCurve();
            if (onThreads) {
                std::vector<Point3D>& points = batch[std::size_t(i - batchStart)];
                VectorDataShape::writePoints(*curve, points);
                std::vector<Point3D>().swap(points);
            } else {
                ConversionProgress within(progress, i, total);
                try {
                    shape->setPointCap(cap);
                    std::vector<Point3D> points = shape->approximation(within);
                    thinToCap(points, cap);
                    VectorDataShape::writePoints(*curve, points);
                } catch (const ProcessException&) {
                    return LoadResult::Cancelled;
                }
            }
            m_budget.add(cap, curve->count());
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
                } else if (previous && previous->count() == 1 && !previousFromPoint && !fromPoint
                           && sharesAnEnd(*previous->firstPoint(), *curve)) {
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
