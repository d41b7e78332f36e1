/*
 * Keeps a set of curves with their total box, transform, ids and layers, and groups such sets in a
 * collection that may own them. Most edits change the curves first and then bring the cached total
 * box up to date, by extending or shifting it or by building it again from the curves. Applying a
 * new transform takes the stored curves as already moved by the old matrix, so only the difference
 * is applied. The collection answers queries by going through its members in order and caches a
 * box of its own, which is rebuilt when members are added, removed or read from a stream.
 */
#include "vector/vector_data.h"

#include "foundation/math/rect2d.h"
#include "vector/polyline.h"

#include <QDataStream>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

namespace kelvora {

namespace {

std::uint64_t combineNameBytes(std::uint64_t h, std::string_view name)
{
    for (const char ch : name) {
        // Going through signed char makes the hash the same whether plain char is signed or not:
        // byte 0xC3 is combined as -61, widened to 64 bits.
        const auto byte = static_cast<std::int64_t>(static_cast<signed char>(ch));
        h = combineHashValue(h, static_cast<std::uint64_t>(byte));
    }
    return h;
}

} // namespace

std::uint64_t layerNameHash(std::string_view name)
{
    return name.empty() ? 0 : combineNameBytes(0, name);
}

// --- VectorData: curves ---------------------------------------------------------------------

VectorData::VectorData() = default;
VectorData::~VectorData() = default;

void VectorData::clearCurves()
{
    m_curves.clear();
    m_bounds.setEmpty();
}

// Replaces the curves by copies of those in list that have at least three points; shorter ones are
// dropped. The old curves are cleared first, so list must not refer to them.
void VectorData::setCurves(const CurveList& list)
{
    clearCurves();
    for (const Polyline* c : list) {
        if (c->count() > 2)
            m_bounds.unite(addCurveCopy(m_curves, *c)->bounds());
    }
}

Polyline* VectorData::addCurve()
{
    return addNewCurve(m_curves);
}

Polyline* VectorData::addShape(int kind, double x0, double y0, double x1, double y1, int n)
{
    Polyline* c = addCurve();
    c->makeShape(kind, x0, y0, x1, y1, n);
    updateBounds(false);
    return c;
}

Point3D* VectorData::addPointToCurve(Polyline* curve, double x, double y)
{
    Point3D* p = curve->addPoint(x, y, 0.0);
    // A null result means that no point was added, and the box then stays as it is.
    if (p)
        m_bounds.extend(x, y, 0.0);
    return p;
}

// Puts the point into the edge nearest to (x, y) over all curves; of equally near curves the first
// one wins. Without any curve a new one is started. Either output pointer may be null.
void VectorData::insertPointNearest(double x, double y, Polyline** curveOut, Point3D** pointOut)
{
    Polyline* target = nullptr;
    Point3D* point = nullptr;
    if (m_curves.empty()) {
        target = addCurve();
        point = target->addPoint(x, y, 0.0);
    } else {
        double best = DBL_MAX;
        int bestSegment = -1;
        for (Polyline* c : m_curves) {
            double d = DBL_MAX;
            const int segment = c->nearestEdge(x, y, &d);
            if (segment >= 0 && d < best) {
                best = d;
                bestSegment = segment;
                target = c;
            }
        }
        if (target) {
            // Inserting at the index where the edge ends puts the point between the edge's two
            // ends. A negative index means there is no following point, so the new one goes to the
            // end.
            const int next = target->nextIndex(bestSegment);
            point = target->insertPoint(next < 0 ? target->count() : next, x, y, 0.0);
        } else {
            // Reached when no curve offers an edge; the first curve then takes the point at its
            // end.
            target = m_curves.front();
            point = target->addPoint(x, y, 0.0);
        }
    }
    if (point)
        m_bounds.extend(x, y, 0.0);
    if (curveOut)
        *curveOut = target;
    if (pointOut)
        *pointOut = point;
}

void VectorData::moveCurveEdgeThrough(Polyline* curve, Point3D* a, Point3D* b, double x, double y)
{
    curve->moveEdgeThrough(a, b, x, y);
    updateBounds(false);
}

void VectorData::fitCurveToRect(Polyline* curve, double x0, double y0, double x1, double y1, bool mirror)
{
    curve->fitToRect(x0, y0, x1, y1, mirror);
    updateBounds(false);
}

void VectorData::translateCurve(Polyline* curve, double dx, double dy)
{
    curve->translate(dx, dy, 0.0);
    updateBounds(false);
}

void VectorData::removeCurve(int index)
{
    if (index < 0 || index >= m_curves.size())
        return;
    // Asked before the erase, while the curve still exists. A curve that lies strictly inside the
    // total box determines none of its sides, so removing it needs no rebuild.
    const bool touch = boundsTouch(m_curves[index]->bounds());
    m_curves.erase(index);
    if (touch)
        updateBounds(false);
}

void VectorData::removeCurve(const Polyline* curve)
{
    // A curve that is not in the list gives a negative index, which the overload ignores.
    removeCurve(indexOfCurve(curve));
}

int VectorData::indexOfCurve(const Polyline* curve) const
{
    return indexOfPointer(curve, m_curves);
}

void VectorData::removePoint(int curveIndex, int pointIndex)
{
    if (curveIndex < 0 || curveIndex >= m_curves.size())
        return;
    Polyline* c = m_curves[curveIndex];
    if (pointIndex < 0 || pointIndex >= c->count())
        return;
    // The box is compared before the removal, because afterwards the curve may have shrunk away
    // from the side it used to define.
    const bool touch = boundsTouch(c->bounds());
    c->removePoint(pointIndex);
    if (touch)
        updateBounds(false);
}

void VectorData::removePoint(Polyline* curve, Point3D* point)
{
    const int ci = indexOfCurve(curve);
    if (ci < 0)
        return;
    removePoint(ci, curve->indexOf(point));
}

// --- VectorData: transforms and bounds ------------------------------------------------------

void VectorData::translate(double dx, double dy, double dz)
{
    for (Polyline* c : m_curves)
        c->translate(dx, dy, dz);
    // A shift moves the total box by the same amounts, so it need not be rebuilt from the curves.
    m_bounds.translate(dx, dy, dz);
}

void VectorData::transform(const Matrix4x4& matrix)
{
    transformAll(m_curves, matrix);
    updateBounds(false);
}

void VectorData::clampToRect(const Rect2D& rect)
{
    for (Polyline* c : m_curves)
        c->clampToRect(rect);
    updateBounds(false);
}

void VectorData::snapToRect(const Rect2D& rect, double tol)
{
    snapToRectAll(m_curves, rect, tol);
    updateBounds(false);
}

void VectorData::mirrorYIf(bool flag)
{
    if (!flag)
        return;
    // Mirroring about the middle of the total box maps the box onto itself, which is why the
    // bounds are not updated afterwards. With y from 10 to 30 the axis is 20, and y = 12 goes to
    // 28.
    const double c = m_bounds.centerY();
    for (Polyline* curve : m_curves)
        curve->mirrorY(c);
}

void VectorData::setAllZ(double z)
{
    setZAll(m_curves, z);
    m_bounds.setZ(z);
    // End points that differed only in height coincide once z is the same, so merging has to
    // follow the change of z.
    mergeEndPointsAll(m_curves, 1e-4);
}

bool VectorData::hasNonZeroZ() const
{
    for (const Polyline* c : m_curves) {
        for (int i = 0; i < c->count(); ++i) {
            // Heights up to 1e-4 count as zero, so z = 0.00005 alone does not make
            // flattenZIfNeeded touch the data.
            if (std::abs(c->getPoint(i)->z) > 1e-4)
                return true;
        }
    }
    return false;
}

void VectorData::flattenZIfNeeded()
{
    if (!hasNonZeroZ())
        return;
    // The order matters: curves lying above one another become duplicates only when their heights
    // are gone, and the ids are computed again from the flattened curves before duplicates are
    // removed.
    setAllZ(0.0);
    updateCurveIds();
    removeDuplicateCurves();
}

// With false the curves' own boxes are not recomputed first, so the caller must know that they are
// current. An empty list leaves an empty box.
void VectorData::updateBounds(bool recomputeCurves)
{
    m_bounds.setEmpty();
    if (m_curves.empty())
        return;
    if (recomputeCurves)
        updateBoundsAll(m_curves);
    m_bounds = listBounds(m_curves);
}

Box3D VectorData::transformedBounds(const Matrix4x4& matrix) const
{
    return listBounds(m_curves, &matrix);
}

bool VectorData::boundsTouch(const Box3D& box) const
{
    // Compares the doubles exactly, with no tolerance: the question is whether this box supplies a
    // side of the total box, not whether it lies close to one.
    return box.minX == m_bounds.minX || box.maxX == m_bounds.maxX || box.minY == m_bounds.minY
           || box.maxY == m_bounds.maxY || box.minZ == m_bounds.minZ || box.maxZ == m_bounds.maxZ;
}

void VectorData::setTransformSet(const TransformSet& ts)
{
    m_transformSet = ts;
    m_matrix = ts.toMatrix();
}

void VectorData::applyTransformSet(const TransformSet& ts)
{
    // Saved before setTransformSet overwrites m_matrix, since the old matrix is needed to undo its
    // effect on the curves. setTransformSet alone changes the matrix and leaves the curves where
    // they are.
    const Matrix4x4 old = m_matrix;
    setTransformSet(ts);
    moveCurvesFrom(old);
}

void VectorData::applyTransformMatrix(const Matrix4x4& matrix)
{
    const Matrix4x4 old = m_matrix;
    setTransformMatrix(matrix);
    moveCurvesFrom(old);
}

void VectorData::moveCurvesFrom(const Matrix4x4& oldMatrix)
{
    // Undoes the old matrix and applies the new one in a single step. With an old scale of 2 and a
    // new one of 3 the combined scale is 1.5: a stored 4, which was 2 before any scaling, becomes
    // 6.
    Matrix4x4 combined;
    oldMatrix.inverted(combined);
    combined.multiply(m_matrix);
    transform(combined);
}

// --- VectorData: file, id, layers -----------------------------------------------------------

std::string VectorData::getFileName() const
{
    // The path goes through char8_t so that its bytes are read as UTF-8 on every platform and not
    // in the local code page.
    const std::u8string name =
        std::filesystem::path(std::u8string(m_filePath.begin(), m_filePath.end())).filename().u8string();
    return std::string(name.begin(), name.end());
}

// Accepts an optional sign and decimal digits that fill the whole text, and leaves id alone on
// failure. "", "-", "12x" and values above 2^64 - 1 fail.
bool parseCurveIdText(std::string_view text, std::uint64_t& id)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return false;
    // The negative value wraps modulo 2^64, so "-1" gives 2^64 - 1; an id written as a signed
    // 64-bit number comes back with the same bits.
    id = negative ? 0 - value : value;
    return true;
}

bool VectorData::setIdFromText(std::string_view text)
{
    return parseCurveIdText(text, m_id);
}

void VectorData::updateLayers()
{
    // Named curves get their hashed ids before unnamed ones receive the default layer, so that the
    // latter keep defaultLayerId in this pass. Registering comes after both, when each curve has a
    // name and an id.
    assignLayerIds();
    assignDefaultLayer();
    for (const Polyline* c : m_curves)
        addLayer(c->layerName(), c->layerId(), m_filePath, m_id);
    updateCurveIds();
}

void VectorData::assignLayerIds()
{
    for (Polyline* c : m_curves) {
        if (!c->layerName().empty())
            c->setLayerId(layerNameHash(c->layerName()));
    }
}

void VectorData::assignDefaultLayer()
{
    for (Polyline* c : m_curves) {
        if (c->layerName().empty())
            c->setLayer(defaultLayerName, defaultLayerId);
    }
}

void VectorData::addLayer(const std::string& name, std::uint64_t layerId, const std::string& path, std::uint64_t id)
{
    // emplace does not overwrite: the first entry for a name stays, and further curves on the same
    // layer add nothing.
    m_layers.emplace(name, LayerInfo{layerId, path, id});
}

void VectorData::updateCurveIds()
{
    for (Polyline* c : m_curves)
        c->computeIds(m_id);
}

Polyline* VectorData::findCurveById(std::uint64_t value) const
{
    return findByCurveId(m_curves, value, true);
}

std::set<std::uint64_t> VectorData::layerIds() const
{
    std::set<std::uint64_t> out;
    for (const auto& [name, info] : m_layers)
        out.insert(info.layerId);
    return out;
}

std::set<std::string> VectorData::layerNames() const
{
    std::set<std::string> out;
    for (const auto& entry : m_layers)
        out.insert(entry.first);
    return out;
}

FileRecord VectorData::fileRecord() const
{
    return {getFileName(), m_filePath, m_id};
}

void VectorData::removeDuplicateCurves()
{
    kelvora::removeDuplicateCurves(m_curves);
}

void VectorData::computeCurveOrientations()
{
    computeOrientationAll(m_curves);
}

// --- VectorData: counts and picking ---------------------------------------------------------

int VectorData::pointCount() const
{
    int n = 0;
    for (const Polyline* c : m_curves)
        n += c->count();
    return n;
}

// Counts strictly closed curves; countCurves also takes nearly closed ones as closed.
int VectorData::closedCurveCount() const
{
    return static_cast<int>(
        std::count_if(m_curves.begin(), m_curves.end(), [](const Polyline* c) { return c->isClosed(); }));
}

int VectorData::countCurves(bool closedWanted, bool skipSinglePoints) const
{
    return static_cast<int>(std::count_if(m_curves.begin(), m_curves.end(), [&](const Polyline* c) {
        // With closedWanted false and skipSinglePoints true this counts the open curves but leaves
        // out those of one point.
        return c->isClosedOrNearlyClosed() == closedWanted && !(skipSinglePoints && c->count() == 1);
    }));
}

int VectorData::singlePointCurveCount() const
{
    return static_cast<int>(
        std::count_if(m_curves.begin(), m_curves.end(), [](const Polyline* c) { return c->count() == 1; }));
}

// Returns the first curve in list order that is hit, which need not be the nearest. Each output
// may be null, and on a miss none of them is written.
bool VectorData::hitTestCurves(double x, double y, double tol, Polyline** curve, Point3D** p1, Point3D** p2) const
{
    for (Polyline* c : m_curves) {
        CurveHit hit;
        Point3D* a = nullptr;
        Point3D* b = nullptr;
        if (c->hitTest(x, y, tol, &hit, &a, &b, true)) {
            if (curve)
                *curve = c;
            if (p1)
                *p1 = a;
            if (p2)
                *p2 = b;
            return true;
        }
    }
    return false;
}

Polyline* VectorData::curveNear(double x, double y, double tol) const
{
    for (Polyline* c : m_curves) {
        if (c->hitTest(x, y, tol))
            return c;
    }
    return nullptr;
}

bool VectorData::nearestClosedCurveVertex(double x, double y, int* curveIndex, int* vertexIndex,
                                          double maxDistance) const
{
    // A maxDistance of zero or less means no limit until the first vertex is found; from then on
    // its distance is the limit.
    bool limited = maxDistance > 0.0;
    double limit = maxDistance;
    int bestCurve = -1;
    int bestVertex = -1;
    for (int i = 0; i < m_curves.size(); ++i) {
        const Polyline* c = m_curves[i];
        if (!c->isClosedOrNearlyClosed())
            continue;
        const int v = c->nearestPointIndex(x, y);
        if (v < 0)
            continue;
        const double d = c->getPoint(v)->toPoint2D().distanceTo(x, y);
        // The strict comparison keeps the earlier curve on a tie and leaves out a vertex exactly
        // at maxDistance. With a limit of 5 and vertices at 7, 4 and 3, the first is passed over,
        // the second taken and the third replaces it.
        if (!limited || d < limit) {
            bestCurve = i;
            bestVertex = v;
            limit = d;
            limited = true;
        }
    }
    if (curveIndex)
        *curveIndex = bestCurve;
    if (vertexIndex)
        *vertexIndex = bestVertex;
    return bestCurve >= 0;
}

bool VectorData::nearestClosedCurveVertex(double x, double y, Polyline** curve, Point3D** vertex,
                                          double maxDistance) const
{
    int ci = -1;
    int vi = -1;
    const bool found = nearestClosedCurveVertex(x, y, &ci, &vi, maxDistance);
    // Unlike hitTestCurves, this writes its outputs on a miss too, as null.
    if (curve)
        *curve = found ? m_curves[ci] : nullptr;
    if (vertex)
        *vertex = found ? m_curves[ci]->getPoint(vi) : nullptr;
    return found;
}

Polyline* VectorData::curveAt(double x, double y) const
{
    int ci = -1;
    int vi = -1;
    // The curve with the nearest vertex goes first, so that near a corner of a small outline
    // inside a large one the small one is found even if the large one comes earlier in the list.
    // Only if that curve does not contain the point does list order decide.
    if (nearestClosedCurveVertex(x, y, &ci, &vi, 0.0) && m_curves[ci]->containsPoint(x, y))
        return m_curves[ci];
    for (Polyline* c : m_curves) {
        if (c->containsPoint(x, y))
            return c;
    }
    return nullptr;
}

bool VectorData::operator==(const VectorData& other) const
{
    if (this == &other)
        return true;
    // The cheap comparisons of size and box come first, so that differing data seldom needs the
    // walk through the curves.
    if (m_curves.size() != other.m_curves.size() || m_bounds != other.m_bounds)
        return false;
    return equalLists(m_curves, other.m_curves);
}

// --- VectorDataCollection -------------------------------------------------------------------

VectorDataCollection::VectorDataCollection(bool ownsData) : m_ownsData(ownsData) {}

VectorDataCollection::~VectorDataCollection()
{
    clear();
}

void VectorDataCollection::clear()
{
    std::vector<VectorData*> members;
    // The list is emptied before any member is deleted, so the collection never holds a pointer to
    // a member already destroyed.
    members.swap(m_members);
    if (m_ownsData) {
        // The unique_ptr lives for one pass of the loop and deletes the member at its end.
        for (VectorData* vd : members)
            std::unique_ptr<VectorData> owned(vd);
    }
    m_bounds.setEmpty();
}

void VectorDataCollection::add(VectorData* vd, int index)
{
    // Null and repeated members are ignored; an owning collection would otherwise delete the same
    // object twice.
    if (!vd || std::find(m_members.begin(), m_members.end(), vd) != m_members.end())
        return;
    // A negative index or one beyond the end appends, so callers pass -1 for the end.
    if (index < 0 || index > count())
        m_members.push_back(vd);
    else
        m_members.insert(m_members.begin() + index, vd);
    updateBounds();
}

void VectorDataCollection::remove(VectorData* vd)
{
    const auto it = std::find(m_members.begin(), m_members.end(), vd);
    if (it == m_members.end())
        return;
    m_members.erase(it);
    // In an owning collection the object is deleted here, so the caller's pointer is invalid after
    // the call.
    if (m_ownsData)
        std::unique_ptr<VectorData> owned(vd);
    updateBounds();
}

std::unique_ptr<VectorData> VectorDataCollection::take(VectorData* vd)
{
    const auto it = std::find(m_members.begin(), m_members.end(), vd);
    // Only an owning collection has ownership to hand over. For a stranger, or in a collection
    // that does not own, the result is null and the members stay unchanged.
    if (it == m_members.end() || !m_ownsData)
        return nullptr;
    m_members.erase(it);
    updateBounds();
    return std::unique_ptr<VectorData>(vd);
}

// Takes the members' boxes as they are now; a member edited later shows in the total only after
// another call.
void VectorDataCollection::updateBounds()
{
    m_bounds.setEmpty();
    for (const VectorData* vd : m_members)
        m_bounds.unite(vd->getBoundingBox());
}

Box3D VectorDataCollection::loadedBounds() const
{
    Box3D box = Box3D::emptyBox();
    for (const VectorData* vd : m_members)
        box.unite(vd->getLoadedBoundingBox());
    return box;
}

Box3D VectorDataCollection::transformedBounds(const Matrix4x4& matrix) const
{
    Box3D box = Box3D::emptyBox();
    for (const VectorData* vd : m_members)
        box.unite(vd->transformedBounds(matrix));
    return box;
}

Box3D VectorDataCollection::getPlacedBoundingBox() const
{
    if (!m_placementMatrix || m_placementMatrix->isIdentity())
        return m_bounds;
    // Built from the members' curves under the matrix, not from the cached box.
    return transformedBounds(*m_placementMatrix);
}

void VectorDataCollection::getPlacedPoint(const Polyline& curve, int index, Point3D& point) const
{
    // index must name an existing point. The transform acts on the copy, so the curve itself does
    // not move.
    point = *curve.getPoint(index);
    if (m_placementMatrix)
        point.transform(*m_placementMatrix);
}

int VectorDataCollection::pointCount() const
{
    int n = 0;
    for (const VectorData* vd : m_members)
        n += vd->pointCount();
    return n;
}

int VectorDataCollection::curveCount() const
{
    int n = 0;
    for (const VectorData* vd : m_members)
        n += vd->curveCount();
    return n;
}

int VectorDataCollection::closedCurveCount() const
{
    int n = 0;
    // Nearly closed curves count here, so the result can exceed the sum of the members'
    // closedCurveCount().
    for (const VectorData* vd : m_members)
        n += vd->countCurves(true, false);
    return n;
}

VectorData* VectorDataCollection::findById(std::uint64_t id) const
{
    const auto it =
        std::find_if(m_members.begin(), m_members.end(), [id](const VectorData* vd) { return vd->getId() == id; });
    return it == m_members.end() ? nullptr : *it;
}

Polyline* VectorDataCollection::findCurveById(std::uint64_t value) const
{
    for (const VectorData* vd : m_members) {
        if (Polyline* c = vd->findCurveById(value))
            return c;
    }
    return nullptr;
}

void VectorDataCollection::collectCurves(CurveList& list) const
{
    for (const VectorData* vd : m_members)
        appendPolylines(vd->curves(), list);
}

void VectorDataCollection::collectCurvesExcept(CurveList& list, const CurveList& excluded) const
{
    for (const VectorData* vd : m_members) {
        for (Polyline* c : vd->curves()) {
            // Curves are told apart by pointer, so an equal copy in excluded does not keep a curve
            // out.
            if (!containsPointer(c, excluded))
                list.addReference(c);
        }
    }
}

void VectorDataCollection::assignUniqueId(VectorData& vd) const
{
    // Only the file name enters the hash, not its folder: when two files of the same name get
    // their ids in turn, the first takes the hash with seed 1 and the second, finding it used, the
    // one with seed 2.
    const std::string name = vd.getFileName();
    // Every member holds at most one id, so a free seed is found within count() + 1 tries.
    for (std::uint64_t seed = 1;; ++seed) {
        const std::uint64_t h = combineNameBytes(seed, name);
        if (!findById(h)) {
            vd.setId(h);
            return;
        }
    }
}

void VectorDataCollection::flattenZ()
{
    for (VectorData* vd : m_members)
        vd->flattenZIfNeeded();
}

std::set<std::string> VectorDataCollection::layerNames() const
{
    std::set<std::string> out;
    for (const VectorData* vd : m_members)
        out.merge(vd->layerNames());
    return out;
}

std::set<std::uint64_t> VectorDataCollection::layerIds() const
{
    std::set<std::uint64_t> out;
    for (const VectorData* vd : m_members)
        out.merge(vd->layerIds());
    return out;
}

std::set<std::uint64_t> VectorDataCollection::ids() const
{
    std::set<std::uint64_t> out;
    for (const VectorData* vd : m_members)
        out.insert(vd->getId());
    return out;
}

std::map<std::string, LayerInfo> VectorDataCollection::layers() const
{
    std::map<std::string, LayerInfo> out;
    for (const VectorData* vd : m_members) {
        // insert keeps an existing key, so for a layer name shared by several members the first
        // member's entry stays.
        for (const auto& entry : vd->layers())
            out.insert(entry);
    }
    return out;
}

std::set<FileRecord> VectorDataCollection::fileRecords() const
{
    std::set<FileRecord> out;
    for (const VectorData* vd : m_members)
        out.insert(vd->fileRecord());
    return out;
}

// Reads a count of members and, for each, a count of curves followed by the curves. The members
// are appended to those already present. What was read before an error stays in the collection, so
// callers need to look at the stream status.
QDataStream& VectorDataCollection::readFrom(QDataStream& stream, VectorDataCollection& collection)
{
    // Only an owning collection can keep the vector data made here.
    if (!collection.ownsData()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    quint64 m = 0;
    stream >> m;
    // The status is tested on each pass, so a huge count in a short stream ends the loop at the
    // first failed read.
    for (quint64 v = 0; v < m && stream.status() == QDataStream::Ok; ++v) {
        auto* vd = new VectorData;
        // Added before its curves are read, so the collection already owns the object if reading
        // stops early.
        collection.add(vd, -1);
        quint64 c = 0;
        stream >> c;
        for (quint64 k = 0; k < c && stream.status() == QDataStream::Ok; ++k) {
            Polyline* curve = vd->addCurve();
            Polyline::readFrom(stream, *curve);
            // Needed because updateBounds(false) below does not refresh the curves' own boxes.
            curve->updateBounds();
        }
        vd->updateBounds(false);
    }
    // add() took each member's box while it was still empty, so the total has to be built again.
    collection.updateBounds();
    return stream;
}

} // namespace kelvora
