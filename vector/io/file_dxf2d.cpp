/*
 * Turns DXF entities into vector shapes and writes curves back as 3D polylines. The reader owned
 * here scans the file and calls back into readEntity, whose entity readers pull group codes from
 * that same reader up to the next code 0 and put their shapes into its current list. While they
 * do, readValue and readLength note non-finite numbers and the farthest length in state that
 * readEntity clears first and that is checked before shapes are handed over, so a bad number drops
 * its entity as a whole. Polylines are split into straight runs and arcs where a bulge occurs.
 */
#include "vector/io/file_dxf2d.h"

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"
#include "geometry/dxf/dxf_writer.h"
#include "geometry/io/file_reader.h"
#include "vector/io/dxf_file_reader_2d.h"
#include "vector/polyline.h"
#include "vector/shape_list.h"
#include "vector/shapes/arc_shape.h"
#include "vector/shapes/ellipse_shape.h"
#include "vector/shapes/point_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/shapes/spline_curve_shape.h"
#include "vector/vector_data.h"

#include <cmath>
#include <cstdint>

namespace kelvora {

namespace {

constexpr double kMmPerInch = 25.4;

// Direction of (dx, dy) in [0, 2 pi) from the acos of |dx| / d.
double bulgeChordDirection(double dx, double dy, double d)
{
    // The acos of |dx| / d lies in [0, pi/2], and the signs then choose the quadrant: (1, 1) gives
    // pi/4, (-1, 1) gives 3 pi/4 and (-1, -1) gives 5 pi/4. d must be above zero, which the caller
    // checks.
    const double alpha = std::acos(std::abs(dx) / d);
    if (dx < 0.0 && dy < 0.0)
        return alpha + PI;
    if (dx < 0.0)
        return PI - alpha;
    if (dy < 0.0)
        return TWO_PI - alpha;
    return alpha;
}

} // namespace

// The parts of one polyline entity in drawing order: finished runs and arcs in shapes, and in
// current the straight run still growing. current stays non-null until finishEntity moves it out.
struct File_DXF2D::EntityShapes {
    std::vector<std::unique_ptr<VectorDataShape>> shapes;
    std::unique_ptr<PolylineShape> current = std::make_unique<PolylineShape>();
};

// The reader keeps a reference to this object, which in turn owns the reader, so the two live and
// end together.
File_DXF2D::File_DXF2D(std::filesystem::path path)
    : File_VectorData(std::move(path), "dxf"), m_reader(std::make_unique<DXFFileReader2D>(*this))
{
}

// Defined here because the unique_ptr can delete the reader only where DXFFileReader2D is a
// complete type.
File_DXF2D::~File_DXF2D() = default;

const std::vector<std::string>& File_DXF2D::warnings() const
{
    return m_reader->warnings();
}

// Finding the text SECTION anywhere is enough. supported is written only on a match and otherwise
// keeps the caller's value.
bool File_DXF2D::isFileOfType(bool& supported)
{
    FileReader reader(*this);
    const bool found = reader.containsText("SECTION");
    if (found)
        supported = true;
    return found;
}

LoadResult File_DXF2D::read(IProgress& progress, VectorDataShapeList& shapes, bool inch, int progressSpan)
{
    const std::string path = getPath().string();
    progress.setCaption(Txt::ReadingVectorFile);
    progress.setStatus(Txt::ReadingVectorFile, path, std::string());
    return m_reader->read(progress, shapes, inch, progressSpan);
}

// A non-finite number is still returned, and only flagged, so the entity's remaining groups are
// read in step and the decision falls once at the end.
double File_DXF2D::readValue()
{
    const double v = m_reader->readDouble();
    if (!std::isfinite(v))
        m_nonFinite = true;
    return v;
}

// For coordinates and radii: converts to millimetres (2 inches become 50.8) and records the size.
// Angles, ratios, knots, weights, bulges and normals go through readValue instead, as they must be
// neither scaled nor counted as reach.
double File_DXF2D::readLength()
{
    const double v = readValue();
    const double mm = m_reader->inch() ? v * kMmPerInch : v;
    noteReach(std::abs(mm));
    return mm;
}

// Keeps the largest single length, not a distance from the origin: a point at (30, 40) gives 40.
// NaN fails the comparison and leaves the reach alone; m_nonFinite covers that case.
void File_DXF2D::noteReach(double distance)
{
    if (distance > m_reach)
        m_reach = distance;
}

bool File_DXF2D::skipsUnreachable(const std::string& entityName)
{
    // A reach of exactly the limit is still accepted.
    if (!(m_reach > vectorfile::kMaxReachMm))
        return false;
    m_reader->addWarning("Skipped a " + entityName + " that reaches " + numtext::general(m_reach, 3)
                         + " mm from the origin, beyond any machine.");
    return true;
}

bool File_DXF2D::readEntity(const std::string& name)
{
    // Both values belong to one entity; left standing, they would make the entities after a bad
    // one be skipped too.
    m_nonFinite = false;
    m_reach = 0.0;
    if (name == "POINT")
        return readPoint();
    if (name == "LINE")
        return readLine();
    if (name == "CIRCLE" || name == "ARC")
        return readArc(name);
    if (name == "ELLIPSE")
        return readEllipse();
    if (name == "SPLINE")
        return readSpline();
    if (name == "LWPOLYLINE")
        return readLwPolyline();
    if (name == "POLYLINE")
        return readPolyline();
    // An entity of another kind is not a failure; none of its groups are read here.
    return true;
}

void File_DXF2D::add(std::unique_ptr<VectorDataShape> shape, const std::string& entityName)
{
    // Tested before the reach, because an infinite length also raises m_reach and would otherwise
    // be reported as a distance. A skipped shape is destroyed on return, and the entity readers
    // still report success so that one bad entity does not count as a failed read.
    if (m_nonFinite) {
        m_reader->addWarning("Skipped a " + entityName + " with a value that is not a finite number.");
        return;
    }
    if (skipsUnreachable(entityName))
        return;
    m_reader->currentShapeList().add(std::move(shape));
}

bool File_DXF2D::readPoint()
{
    auto shape = std::make_unique<PointShape>();
    Point3D p;
    int code = 0;
    int groups = 0;
    // Each turn takes one code and its one value line, read or skipped; leaving a value unread
    // would make the next value be taken for a code. The closing code 0 is consumed, but the
    // entity name behind it is not. The readers of the other simple entities use the same loop.
    while (m_reader->readGroupCode(code) && code != 0) {
        ++groups;
        switch (code) {
        case 8: shape->setName(m_reader->readLine()); break;
        case 10: p.x = readLength(); break;
        case 20: p.y = readLength(); break;
        case 30: p.z = readLength(); break;
        default: m_reader->skipLine(); break;
        }
    }
    // No group at all before code 0 or the end of the file means there was no entity body, which
    // is reported as false.
    if (groups == 0)
        return false;
    shape->setPoint(p);
    add(std::move(shape), "POINT");
    return true;
}

bool File_DXF2D::readLine()
{
    auto shape = std::make_unique<LineSegmentShape>();
    Point3D a;
    Point3D b;
    int code = 0;
    int groups = 0;
    while (m_reader->readGroupCode(code) && code != 0) {
        ++groups;
        switch (code) {
        case 8: shape->setName(m_reader->readLine()); break;
        case 10: a.x = readLength(); break;
        case 20: a.y = readLength(); break;
        case 30: a.z = readLength(); break;
        case 11: b.x = readLength(); break;
        case 21: b.y = readLength(); break;
        case 31: b.z = readLength(); break;
        default: m_reader->skipLine(); break;
        }
    }
    if (groups == 0)
        return false;
    shape->setPoints(a, b);
    add(std::move(shape), "LINE");
    return true;
}

bool File_DXF2D::readArc(const std::string& entityName)
{
    auto shape = std::make_unique<ArcShape>();
    Point3D center;
    Point3D normal(0.0, 0.0, 1.0);
    double radius = 0.0;
    // A CIRCLE has no groups 50 and 51, so these defaults make it a full turn; an ARC overwrites
    // them.
    double startDeg = 0.0;
    double endDeg = 360.0;
    int code = 0;
    int groups = 0;
    while (m_reader->readGroupCode(code) && code != 0) {
        ++groups;
        switch (code) {
        case 8: shape->setName(m_reader->readLine()); break;
        case 10: center.x = readLength(); break;
        case 20: center.y = readLength(); break;
        case 30: center.z = readLength(); break;
        case 40: radius = readLength(); break;
        case 50: startDeg = readValue(); break;
        case 51: endDeg = readValue(); break;
        case 210: normal.x = readValue(); break;
        case 220: normal.y = readValue(); break;
        case 230: normal.z = readValue(); break;
        default: m_reader->skipLine(); break;
        }
    }
    if (groups == 0)
        return false;
    // DXF gives arc angles in degrees, while the shape takes radians.
    shape->set(center, radius, startDeg * DEG_TO_RAD, endDeg * DEG_TO_RAD, true);
    shape->setNormal(normal);
    add(std::move(shape), entityName);
    return true;
}

bool File_DXF2D::readEllipse()
{
    auto shape = std::make_unique<EllipseShape>();
    Point3D center;
    Point3D major;
    Point3D normal(0.0, 0.0, 1.0);
    double ratio = 1.0;
    // Unlike those of an ARC, the start and end of an ELLIPSE are already in radians, so they are
    // passed on unconverted.
    double start = 0.0;
    double end = TWO_PI;
    int code = 0;
    int groups = 0;
    while (m_reader->readGroupCode(code) && code != 0) {
        ++groups;
        switch (code) {
        case 8: shape->setName(m_reader->readLine()); break;
        case 10: center.x = readLength(); break;
        case 20: center.y = readLength(); break;
        case 30: center.z = readLength(); break;
        // The major axis is a vector from the centre, not a point in the drawing. It is a length
        // all the same, so inches are converted here too, while the ratio of the minor to the
        // major axis has no unit.
        case 11: major.x = readLength(); break;
        case 21: major.y = readLength(); break;
        case 31: major.z = readLength(); break;
        case 40: ratio = readValue(); break;
        case 41: start = readValue(); break;
        case 42: end = readValue(); break;
        case 210: normal.x = readValue(); break;
        case 220: normal.y = readValue(); break;
        case 230: normal.z = readValue(); break;
        default: m_reader->skipLine(); break;
        }
    }
    if (groups == 0)
        return false;
    shape->set(center, major, ratio, start, end, true);
    shape->setNormal(normal);
    add(std::move(shape), "ELLIPSE");
    return true;
}

bool File_DXF2D::readSpline()
{
    auto shape = std::make_unique<SplineCurveShape>();
    Point3D p;
    int code = 0;
    int groups = 0;
    while (m_reader->readGroupCode(code) && code != 0) {
        ++groups;
        switch (code) {
        case 8: shape->setName(m_reader->readLine()); break;
        case 10: p.x = readLength(); break;
        case 20: p.y = readLength(); break;
        // z completes a control point, so the point is added here and not at 10 or 20. p is not
        // reset, so a coordinate left out keeps the value of the point before.
        case 30:
            p.z = readLength();
            shape->addControlPoint(p);
            break;
        case 40: shape->addKnot(readValue()); break;
        case 41: shape->addWeight(readValue()); break;
        case 71: shape->setDegree(m_reader->readInt()); break;
        default: m_reader->skipLine(); break;
        }
    }
    if (groups == 0)
        return false;
    // With a non-finite value the shape check is passed over, and add drops the spline with the
    // warning that names that cause.
    if (!m_nonFinite) {
        const std::string reason = shape->malformedReason();
        if (!reason.empty()) {
            m_reader->addWarning("Skipped a SPLINE: " + reason + ".");
            return true;
        }
    }
    add(std::move(shape), "SPLINE");
    return true;
}

// Appends the stretch from s to e, where s is the point added last. The bulge is the tangent of a
// quarter of the swept angle, positive for counter-clockwise, so 1 is a half circle. A curved
// stretch ends the current straight run, adds an arc and starts a new run at e.
void File_DXF2D::addBulgeSegment(EntityShapes& entity, const Point3D& s, const Point3D& e, double bulge)
{
    // At this limit the sweep is about 0.004 radians, and a 100 mm chord strays by 0.05 mm from
    // its arc, so the stretch is drawn straight.
    if (std::abs(bulge) <= 0.001) {
        entity.current->addPoint(e);
        return;
    }
    if (entity.current->hasPoints()) {
        entity.shapes.push_back(std::move(entity.current));
        entity.current = std::make_unique<PolylineShape>();
    }
    const double dx = e.x - s.x;
    const double dy = e.y - s.y;
    const double d = hypotenuse(dx, dy);
    // Coinciding ends leave no arc to draw, only the split.
    if (d > 0.0) {
        // For s (0, 0), e (2, 0) and a bulge of 0.4142, phi is 0, theta pi/2 and h pi/4; r becomes
        // 1.414 and l 1. The centre is (1, 1), and the arc runs from 5 pi/4 to 7 pi/4, which are
        // the directions of s and e seen from there.
        const double phi = bulgeChordDirection(dx, dy, d);
        const double theta = 4.0 * std::atan(std::abs(bulge));
        const double h = theta / 2.0;
        const double r = (d / 2.0) / std::sin(h);
        // Distance from the middle of the chord to the centre. It turns negative for a bulge above
        // 1, where the sweep exceeds a half circle and the centre lies on the other side of the
        // chord.
        const double l = (d / 2.0) * std::cos(h) / std::sin(h);
        const double mx = e.x - dx / 2.0;
        const double my = e.y - dy / 2.0;
        Point3D center;
        double start = 0.0;
        double end = 0.0;
        if (bulge > 0.0) {
            center = {mx + l * -std::sin(phi), my + l * std::cos(phi), 0.0};
            // Only the start is normalized. The end is derived from it, so their difference keeps
            // the full size and sign of the sweep.
            start = normalizeRadians(phi - h - HALF_PI);
            end = start + theta;
        } else {
            // The mirrored case: the centre lies to the right of the chord and the angle falls
            // from start to end. With a bulge of -0.4142 the example above gets the centre (1, -1)
            // and runs from 3 pi/4 to pi/4.
            center = {mx + l * std::sin(phi), my + l * -std::cos(phi), 0.0};
            start = normalizeRadians(phi + h + HALF_PI);
            end = start - theta;
        }
        // A bulge near its limit bends a short chord into a vast circle.
        noteReach(std::max(std::abs(center.x), std::abs(center.y)) + std::abs(r));
        entity.shapes.push_back(std::make_unique<ArcShape>(center, r, start, end));
    }
    // The next straight run has to begin where this arc ended.
    entity.current->addPoint(e);
}

// Hands over all parts of a polyline or none: both checks come before the first add, so a bad
// value late in the entity leaves no half of it in the list. The last run is moved out of entity,
// which must not be extended afterwards.
void File_DXF2D::finishEntity(EntityShapes& entity, const std::string& entityName, const std::string& layer,
                              const Point3D& normal, double elevation)
{
    if (entity.current->hasPoints())
        entity.shapes.push_back(std::move(entity.current));
    if (m_nonFinite) {
        // With no shapes collected nothing is lost, so no warning is given.
        if (!entity.shapes.empty())
            m_reader->addWarning("Skipped a " + entityName + " with a value that is not a finite number.");
        return;
    }
    if (!entity.shapes.empty() && skipsUnreachable(entityName))
        return;
    for (auto& shape : entity.shapes) {
        shape->setNormal(normal);
        // Runs and arcs take their height in different ways, hence the casts. Zero changes
        // nothing, which lets a POLYLINE keep the z values of its own vertices.
        if (elevation != 0.0) {
            if (auto* piece = dynamic_cast<PolylineShape*>(shape.get())) {
                piece->setZ(elevation);
            } else if (auto* arc = dynamic_cast<ArcShape*>(shape.get())) {
                Point3D c = arc->center();
                c.z = elevation;
                arc->setCenter(c);
            }
        }
        if (!layer.empty())
            shape->setName(layer);
        m_reader->currentShapeList().add(std::move(shape));
    }
}

bool File_DXF2D::readLwPolyline()
{
    EntityShapes entity;
    std::string layer;
    Point3D normal(0.0, 0.0, 1.0);
    double elevation = 0.0;
    bool closed = false;
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
    bool haveFirst = false;
    Point3D first;
    Point3D previous;
    // Tells a proper end at code 0 from the end of the file. A vertex list cut short by the latter
    // is not closed, as its last vertex read need not be the real last one.
    bool endedByZero = false;
    int code = 0;
    int groups = 0;
    while (m_reader->readGroupCode(code)) {
        if (code == 0) {
            endedByZero = true;
            break;
        }
        ++groups;
        switch (code) {
        case 8: layer = m_reader->readLine(); break;
        case 10: x = readLength(); break;
        // y completes a vertex, so x must have come before it.
        case 20: {
            y = readLength();
            const Point3D v(x, y, 0.0);
            if (!haveFirst) {
                entity.current->addPoint(v);
                first = v;
                haveFirst = true;
            } else {
                // A bulge follows its vertex and describes the segment that starts there. At this
                // point bulge therefore still holds the value of the previous vertex, the one this
                // segment needs.
                addBulgeSegment(entity, previous, v, bulge);
            }
            previous = v;
            x = 0.0;
            y = 0.0;
            // Without the reset, a vertex that has no group 42 would inherit the curve of the
            // segment before it.
            bulge = 0.0;
            break;
        }
        case 38: elevation = readLength(); break;
        case 42: bulge = readValue(); break;
        // Only the lowest bit means closed; 129 counts as closed and 128 as open.
        case 70: closed = (m_reader->readInt() & 1) != 0; break;
        case 210: normal.x = readValue(); break;
        case 220: normal.y = readValue(); break;
        case 230: normal.z = readValue(); break;
        default: m_reader->skipLine(); break;
        }
    }
    if (groups == 0)
        return false;
    // No closing segment is added when the last vertex already repeats the first and has no bulge.
    // Otherwise bulge holds the value of the last vertex, which bends the stretch back to the
    // first.
    if (endedByZero && closed && haveFirst && (previous != first || bulge != 0.0))
        addBulgeSegment(entity, previous, first, bulge);
    finishEntity(entity, "LWPOLYLINE", layer, normal, elevation);
    return true;
}

// The older form, in which each vertex is an entity of its own. The end shows only in the name
// after a code 0, so that name is read ahead, and a name that belongs to a different entity is
// given back to the reader at the end.
bool File_DXF2D::readPolyline()
{
    EntityShapes entity;
    std::string layer;
    Point3D normal(0.0, 0.0, 1.0);
    bool closed = false;
    bool inVertices = false;
    std::string endName; // the entity that ended the polyline, read ahead
    int code = 0;
    int groups = 0;

    // Header, up to the first VERTEX or the entity that ends the polyline.
    while (m_reader->readGroupCode(code)) {
        if (code == 0) {
            if (groups == 0)
                return false;
            endName = toUpperCopy(m_reader->readLine());
            inVertices = endName == "VERTEX";
            break;
        }
        ++groups;
        switch (code) {
        case 8: layer = m_reader->readLine(); break;
        case 70: {
            int flags = m_reader->readInt();
            // Takes off the 128 bit before the size test below; 129 becomes 1, a closed curve,
            // instead of being taken for a mesh.
            if (flags > 127)
                flags -= 128;
            // Polygon and polyface meshes are 3D geometry, not curves.
            if (flags >= 16)
                return true;
            closed = (flags & 1) != 0;
            break;
        }
        case 210: normal.x = readValue(); break;
        case 220: normal.y = readValue(); break;
        case 230: normal.z = readValue(); break;
        default: m_reader->skipLine(); break;
        }
    }

    if (inVertices) {
        Point3D vertex;
        double bulge = 0.0;
        Point3D first;
        Point3D previous;
        // Needed because a vertex is added only once all its groups are read. By then bulge
        // already belongs to the vertex just completed, while the segment leading to it bends by
        // the bulge of the one before.
        double previousBulge = 0.0;
        bool haveFirst = false;
        while (m_reader->readGroupCode(code)) {
            switch (code) {
            case 10: vertex.x = readLength(); break;
            case 20: vertex.y = readLength(); break;
            case 30: vertex.z = readLength(); break;
            case 42: bulge = readValue(); break;
            // Code 0 ends the vertex collected so far. vertex itself is not reset, so a coordinate
            // left out repeats that of the vertex before.
            case 0:
                if (!haveFirst) {
                    entity.current->addPoint(vertex);
                    first = vertex;
                    haveFirst = true;
                } else {
                    addBulgeSegment(entity, previous, vertex, previousBulge);
                }
                previous = vertex;
                previousBulge = bulge;
                bulge = 0.0;
                break;
            default: m_reader->skipLine(); break;
            }
            if (code != 0)
                continue;
            endName = toUpperCopy(m_reader->readLine());
            if (endName == "VERTEX")
                continue;
            // previous and previousBulge were advanced above, so they now describe the last vertex
            // and the segment from it back to the first.
            if (closed)
                addBulgeSegment(entity, previous, first, previousBulge);
            break;
        }
    }

    finishEntity(entity, "POLYLINE", layer, normal, 0.0);
    // SEQEND's own groups are left to the scan; any other entity that ended the polyline is
    // read next.
    if (!endName.empty() && endName != "SEQEND" && endName != "VERTEX")
        m_reader->resumeAtEntity(endName);
    return true;
}

VectorWriteResult File_DXF2D::write(IProgress& progress, VectorDataCollection& collection, bool inch)
{
    const std::string path = getPath().string();
    DxfOutputFile out(getPath());
    out.setInch(inch);
    progress.setCaption(Txt::WritingVectorFile);
    progress.setStatus(Txt::WritingVectorFile, path, std::string());

    out.writeDxfHeader(collection.getBoundingBox());
    out.writeDxfSectionStart("ENTITIES");
    // Lengths are held in millimetres, so inches need the inverse of the factor used for reading.
    const double factor = inch ? 1.0 / kMmPerInch : 1.0;
    const int total = collection.pointCount();
    int written = 0;
    for (int d = 0; d < collection.count(); ++d) {
        const VectorData& data = *collection.at(d);
        for (int c = 0; c < data.curveCount(); ++c) {
            const Polyline& curve = *data.curve(c);
            // Layer "0" is the default layer of DXF and stands in for curves without a layer of
            // their own.
            const std::string layer = curve.layerId() != 0 ? curve.layerName() : std::string("0");
            out.writePair(0, "POLYLINE");
            // Group 66 announces that VERTEX entities follow, up to a SEQEND.
            out.writePair(8, layer);
            out.writePair(66, "1");
            // 9: closed 3D polyline, 8: open 3D polyline.
            out.writePair(70, curve.isClosedOrNearlyClosed() ? "9" : "8");
            for (int i = 0; i < curve.count(); ++i) {
                Point3D p;
                collection.getPlacedPoint(curve, i, p);
                // Scaled after the placement, so the offset in the placement is converted along
                // with the point.
                p *= factor;
                out.writePair(0, "VERTEX");
                out.writePair(8, layer);
                out.writePair(10, p.x);
                out.writePair(20, p.y);
                out.writePair(30, p.z);
                // 32 marks the vertex of a 3D polyline, matching the 8 in the flags of the
                // POLYLINE.
                out.writePair(70, "32");
                ++written;
                // Widened before the multiplication, as 32 bits would overflow from 21,474,837
                // points on. The division by total is reached only after a vertex was written, so
                // an empty collection does not get here.
                if (!progress.setPercentage(static_cast<int>(static_cast<std::int64_t>(written) * 100 / total))) {
                    // Closed before removal, since some platforms refuse to delete an open file. A
                    // cancelled write leaves no partial drawing behind.
                    out.close();
                    remove();
                    return VectorWriteResult::Cancelled;
                }
            }
            out.writePair(0, "SEQEND");
            out.writePair(8, "0");
        }
    }
    out.writeDxfSectionEnd();
    out.writeDxfEof();
    out.close();
    progress.setPercentage(100);
    return VectorWriteResult::Written;
}

} // namespace kelvora
