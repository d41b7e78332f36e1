/*
 * Exercises VectorData and VectorDataCollection on small hand-made curves, without reading a
 * drawing from disk. The usual path is that addDataCurve fills an object, an update call refreshes
 * its layers, ids or box, one operation runs, and the outcome is compared with fixed numbers. The
 * long literal ids pin hash and id results exactly, so a change in how they are computed shows up
 * here. Each test builds its own objects, so the tests can run in any order.
 */
#include "vector/vector_data.h"

#include "vector/polyline.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace kelvora {
namespace {

// The curve is created inside vd, so callers use the returned pointer but do not delete it.
// Layers, ids and the overall box are not refreshed here; tests call updateLayers or updateBounds
// themselves where they need them. A closed shape is given without repeating its first point,
// because the flag closes it.
Polyline* addDataCurve(VectorData& vd, std::initializer_list<Point3D> points, const std::string& layer = "",
                       bool closed = false)
{
    Polyline* c = vd.addCurve();
    for (const Point3D& p : points)
        c->addPoint(p);
    c->setClosed(closed);
    c->setLayerName(layer);
    return c;
}

TEST(VectorData, LayersAndIdsGolden)
{
    EXPECT_EQ(layerNameHash(""), 0u);
    EXPECT_EQ(layerNameHash("A"), 2654435834ULL);
    // Bytes above 127 enter as negative values.
    EXPECT_EQ(layerNameHash("\xc3\xa9"), 175247773629ULL);

    VectorData vd;
    // Set before updateLayers, which passes the id on: the layer record for "A" reads back 1 at
    // the end.
    vd.setId(1);
    addDataCurve(vd, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, "A", true);
    addDataCurve(vd, {{1, 1, 0}, {2, 2, 0}});
    addDataCurve(vd, {{3, 3, 0}, {4, 4, 0}}, "B");
    addDataCurve(vd, {{5, 5, 0}, {6, 6, 0}}, "A");
    vd.updateLayers();
    EXPECT_EQ(vd.layerNames(), (std::set<std::string>{"(KV-default)", "A", "B"}));
    EXPECT_EQ(vd.curve(1)->layerName(), "(KV-default)");
    // The unnamed curve takes on the default layer's name, yet its layer id is 0, the same value
    // that the empty name hashes to above.
    EXPECT_EQ(vd.curve(1)->layerId(), 0u);
    // Curves 0 and 3 both name "A", so they share one layer id, and four curves yield three layer
    // names.
    EXPECT_EQ(vd.curve(0)->layerId(), vd.curve(3)->layerId());
    EXPECT_EQ(vd.curve(0)->curveId(), 7421453578417553835ULL);
    EXPECT_EQ(vd.layers().at("A").vectorDataId, 1u);
}

TEST(VectorData, FindCurveByShapeIdAfterLayerChange)
{
    VectorData vd;
    vd.setId(3);
    addDataCurve(vd, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, "A");
    vd.updateLayers();
    const std::uint64_t oldShape = vd.curve(0)->shapeId();
    const std::uint64_t oldCurve = vd.curve(0)->curveId();
    // The layer id feeds the curve id, so after updateCurveIds the curve has a new id. Its shape
    // id, saved above, still finds it, and an id that matches nothing gives null.
    vd.curve(0)->setLayerId(99);
    vd.updateCurveIds();
    EXPECT_NE(vd.curve(0)->curveId(), oldCurve);
    EXPECT_EQ(vd.findCurveById(oldShape), vd.curve(0));
    EXPECT_EQ(vd.findCurveById(12345), nullptr);
}

TEST(VectorData, SameFileTwiceGetsDistinctIds)
{
    VectorDataCollection collection(true);
    auto* first = new VectorData;
    first->setFilePath("/data/a.dxf");
    // The id is assigned before the object is added. When the second object's turn comes, the
    // collection already holds one with the same file name from another folder, and the ids must
    // still differ.
    collection.assignUniqueId(*first);
    collection.add(first);
    auto* second = new VectorData;
    second->setFilePath("/other/a.dxf");
    collection.assignUniqueId(*second);
    collection.add(second);
    EXPECT_EQ(first->getId(), 46082542748992613ULL);
    EXPECT_EQ(second->getId(), 46082591524261060ULL);
    // Adding an object that is already present changes nothing: the count stays 2, so the same
    // pointer is not held twice.
    collection.add(first);
    EXPECT_EQ(collection.count(), 2);
    EXPECT_EQ(collection.fileRecords().size(), 2u);
}

TEST(VectorData, IdFromText)
{
    VectorData vd;
    EXPECT_TRUE(vd.setIdFromText("18446744073709551615"));
    EXPECT_EQ(vd.getId(), 18446744073709551615ULL);
    // A minus sign is accepted and wraps around in 64 bits, so "-1" gives 2^64 - 1, the same id as
    // the largest plain number above.
    EXPECT_TRUE(vd.setIdFromText("-1"));
    EXPECT_EQ(vd.getId(), 18446744073709551615ULL);
    EXPECT_TRUE(vd.setIdFromText("+42"));
    EXPECT_EQ(vd.getId(), 42u);
    // Trailing characters or an empty text make the call fail, and a failed call must leave the
    // earlier id, 42, in place.
    EXPECT_FALSE(vd.setIdFromText("12x"));
    EXPECT_FALSE(vd.setIdFromText(""));
    EXPECT_EQ(vd.getId(), 42u);
}

TEST(VectorData, RemovingCurvesKeepsOrRecomputesBounds)
{
    VectorData vd;
    addDataCurve(vd, {{0, 0, -1}, {20, 0, 0}, {20, 10, 2}});
    // This curve spans x 5 to 7, y 2 to 3 and z 0.5, strictly inside the first one's box of 0 to
    // 20, 0 to 10 and -1 to 2. Removing it therefore cannot shrink the overall box.
    addDataCurve(vd, {{5, 2, 0.5}, {6, 3, 0.5}, {7, 2, 0.5}});
    vd.updateBounds(false);
    vd.curve(0)->getPoint(1)->x = 50; // stale on purpose: an inner removal keeps the box
    vd.curve(0)->updateBounds();
    vd.removeCurve(1);
    // A recomputation would have picked up the moved point and given 50, so 20 proves that the
    // stored box was kept.
    EXPECT_EQ(vd.getBoundingBox().maxX, 20.0);
    vd.removeCurve(vd.curve(0));
    EXPECT_EQ(vd.curveCount(), 0);
    EXPECT_FALSE(vd.getBoundingBox().isValid());
    // An index past the end is ignored; the test passes here as long as the call returns normally.
    vd.removeCurve(7);
}

TEST(VectorData, SetCurvesSkipsShortCurves)
{
    CurveList list;
    Polyline* twoPoints = addNewCurve(list);
    twoPoints->addPoint(0, 0, 0);
    twoPoints->addPoint(1, 0, 0);
    Polyline* three = addNewCurve(list);
    three->addPoint(0, 0, 0);
    three->addPoint(1, 0, 0);
    three->addPoint(1, 5, 0);
    VectorData vd;
    vd.setCurves(list);
    // Two points are too few for setCurves and three are enough. Curves built through addCurve are
    // not filtered this way, which is why other tests can use two-point lines.
    EXPECT_EQ(vd.curveCount(), 1);
    EXPECT_EQ(vd.getBoundingBox().maxY, 5.0);
}

TEST(VectorData, InsertPointNearest)
{
    VectorData open;
    addDataCurve(open, {{0, 0, 0}, {10, 0, 0}});
    Polyline* curve = nullptr;
    Point3D* point = nullptr;
    open.insertPointNearest(5, 5, &curve, &point);
    EXPECT_EQ(curve, open.curve(0));
    // On an open curve the new point goes to the end, even though (5, 5) lies abreast of the
    // middle of the segment.
    EXPECT_EQ(curve->lastPoint(), point);

    VectorData closed;
    addDataCurve(closed, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, "", true);
    closed.insertPointNearest(-1, 5, &curve, &point);
    EXPECT_EQ(curve->getPoint(0), point); // the closing segment inserts at index 0
    // The list now starts (-1, 5), (0, 0), (10, 0). The nearest segment to (5, -1) runs from index
    // 1 to index 2, so the point lands at 2 and pushes (10, 0) to 3.
    closed.insertPointNearest(5, -1, &curve, &point);
    EXPECT_EQ(curve->getPoint(2), point);
    EXPECT_EQ(closed.getBoundingBox().minY, -1.0);

    VectorData empty;
    empty.insertPointNearest(3, 4, &curve, &point);
    // With no curve to extend, one is created, and both output pointers refer to it and its single
    // point.
    EXPECT_EQ(empty.curveCount(), 1);
    EXPECT_EQ(*point, Point3D(3, 4, 0));
}

TEST(VectorData, MirrorZAndPlacement)
{
    VectorData vd;
    addDataCurve(vd, {{0, 2, 1}, {1, 8, 3}, {2, 5, 0}});
    vd.updateBounds(false);
    vd.mirrorYIf(true);
    // The mirror axis is the middle of the box, so y becomes 2 + 8 - y: the first point moves from
    // 2 to 8 and the box keeps its extent. Z is untouched.
    EXPECT_EQ(*vd.curve(0)->getPoint(0), Point3D(0, 8, 1));
    EXPECT_TRUE(vd.hasNonZeroZ());
    vd.flattenZIfNeeded();
    EXPECT_FALSE(vd.hasNonZeroZ());
    EXPECT_EQ(vd.getBoundingBox().maxZ, 0.0);

    Matrix4x4 first;
    first.translate(10, 0, 0);
    vd.setTransformMatrix(first);
    Matrix4x4 second;
    second.translate(0, 5, 0);
    vd.applyTransformMatrix(second);
    // Applying a matrix first takes back the one already set: (0, 8) becomes (-10, 8) without the
    // first shift, then (-10, 13) with the second.
    EXPECT_EQ(*vd.curve(0)->getPoint(0), Point3D(-10, 13, 0));
    EXPECT_EQ(vd.getBoundingBox().minX, -10.0);
}

TEST(VectorData, PlacementRecordDrivesTheMatrix)
{
    VectorData vd;
    addDataCurve(vd, {{1, 0, 0}, {1, 2, 0}, {0, 2, 0}});
    vd.updateBounds(false);
    EXPECT_TRUE(vd.getTransformSet().isIdentity());
    EXPECT_TRUE(vd.getMatrix().isIdentity());

    TransformSet first;
    first.setTranslation(10, 0, 0);
    vd.setTransformSet(first); // the curves stay where they are
    EXPECT_TRUE(vd.getTransformSet().equals(first));
    EXPECT_TRUE(vd.getMatrix() == first.toMatrix());
    EXPECT_EQ(*vd.curve(0)->getPoint(0), Point3D(1, 0, 0));

    // The curves carry the first placement; the second one (a quarter turn about Z, then a
    // shift) replaces it rather than adding to it.
    TransformSet second;
    second.setRotation(0, 0, 90);
    second.setTranslation(0, 5, 0);
    vd.applyTransformSet(second);
    EXPECT_TRUE(vd.getTransformSet().equals(second));
    EXPECT_TRUE(vd.getMatrix() == second.toMatrix());
    const Point3D moved = *vd.curve(0)->getPoint(0); // (1 - 10, 0) turned, then shifted
    EXPECT_NEAR(moved.x, 0.0, 1e-9);
    EXPECT_NEAR(moved.y, -9.0 + 5.0, 1e-9);
    // The lowest point comes from (0, 2): it goes back to (-10, 2), turns to (-2, -10) and shifts
    // to (-2, -5).
    EXPECT_NEAR(vd.getBoundingBox().minY, -5.0, 1e-9);

    // A matrix given without a record leaves the record as it was.
    Matrix4x4 shift;
    shift.translate(1, 1, 1);
    vd.setTransformMatrix(shift);
    EXPECT_TRUE(vd.getTransformSet().equals(second));
    EXPECT_TRUE(vd.getMatrix() == shift);
}

TEST(VectorData, PickingAndCounts)
{
    VectorData vd;
    addDataCurve(vd, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, "", true);
    addDataCurve(vd, {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}, "", true);
    addDataCurve(vd, {{20, 20, 0}});
    addDataCurve(vd, {{30, 0, 0}, {40, 0, 0}});
    vd.updateBounds(false);
    EXPECT_EQ(vd.curveAt(3.5, 3.5), vd.curve(1));
    EXPECT_EQ(vd.curveAt(8, 8), vd.curve(0));
    EXPECT_EQ(vd.curveNear(35, 0.00001, 1e-4), vd.curve(3));
    int ci = -1;
    int vi = -1;
    // A limit of 0 means no limit. The vertex (4, 4) is about 0.707 away, so the limit of 0.5
    // further down finds nothing.
    EXPECT_TRUE(vd.nearestClosedCurveVertex(4.5, 4.5, &ci, &vi, 0));
    EXPECT_EQ(ci, 1);
    EXPECT_EQ(vi, 2);
    EXPECT_FALSE(vd.nearestClosedCurveVertex(4.5, 4.5, &ci, &vi, 0.5));
    // 4 + 4 + 1 + 2 points; the lone point counts as a curve too.
    EXPECT_EQ(vd.pointCount(), 11);
    EXPECT_EQ(vd.closedCurveCount(), 2);
    EXPECT_EQ(vd.countCurves(false, true), 1);
    EXPECT_EQ(vd.singlePointCurveCount(), 1);
}

TEST(VectorData, CollectionReadsStreamForm)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        // Three 64-bit numbers precede the points, and the 4 must match the number of points that
        // follow, each written as three doubles.
        out << quint64(1) << quint64(1) << quint64(4);
        for (const Point3D& p : {Point3D(0, 0, 0), Point3D(5, 0, 0), Point3D(5, 5, 0), Point3D(0, 0, 0)})
            out << p.x << p.y << p.z;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    VectorDataCollection collection(true);
    VectorDataCollection::readFrom(in, collection);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    ASSERT_EQ(collection.count(), 1);
    const VectorData& vd = *collection.at(0);
    ASSERT_EQ(vd.curveCount(), 1);
    EXPECT_TRUE(vd.curve(0)->isClosed());
    // The fourth point repeats the first, so reading drops it and marks the curve closed instead.
    EXPECT_EQ(vd.curve(0)->count(), 3);
    EXPECT_EQ(collection.getBoundingBox().maxX, 5.0);
    EXPECT_EQ(vd.getId(), 0u);

    // The curves still belong to the collection's data, so the list that gathers them must only
    // borrow them.
    CurveList all(CurveList::Ownership::Borrowing);
    collection.collectCurves(all);
    EXPECT_EQ(all.size(), 1);

    VectorDataCollection borrowing(false);
    QDataStream again(bytes);
    VectorDataCollection::readFrom(again, borrowing);
    // The same bytes leave a collection built with false empty.
    EXPECT_EQ(borrowing.count(), 0);
}

TEST(VectorData, CleanupCurvesJoinsLoadedPieces)
{
    VectorData vd;
    vd.setId(1);
    addDataCurve(vd, {{0, 0, 0}, {10, 0, 0}});
    addDataCurve(vd, {{10, 10, 0}, {10, 0, 0}});
    addDataCurve(vd, {{0, 10, 0}, {10, 10, 0}});
    addDataCurve(vd, {{0, 0, 0}, {0, 10, 0}});
    vd.updateLayers();
    vd.updateBounds(false);
    // The four sides run in mixed directions, so joining them means reversing some. Their 8 points
    // hold each corner twice, which leaves 4 once the loop is closed.
    vd.cleanupCurves(nullptr, 20, 100, 0.001, false);
    ASSERT_EQ(vd.curveCount(), 1);
    EXPECT_TRUE(vd.curve(0)->isClosed());
    EXPECT_EQ(vd.curve(0)->count(), 4);
}

} // namespace
} // namespace kelvora
