// SVG reading and writing. This is the only translation unit that includes SVG++ (its
// templates take long to compile). The reader's event context SVGPPContext turns elements and
// path commands into shapes; user units become millimetres through the initial scale 0.25.

#include "vector/io/file_svg.h"

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "foundation/math/angles.h"
#include "foundation/math/matrix3x3.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"
#include "foundation/text/numtext.h"
#include "geometry/io/file_reader.h"
#include "vector/polyline.h"
#include "vector/shape_list.h"
#include "vector/shapes/arc_shape.h"
#include "vector/shapes/bezier_curve_shape.h"
#include "vector/shapes/ellipse_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/shapes/rect_shape.h"
#include "vector/vector_data.h"

// The namespace-aware parser must come before the SVG++ policy that adapts it.
#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace kelvora {

namespace {

// inSvgNamespace compares against this byte by byte, fixNamespace puts it in place of an entity,
// and write puts it in the root element, so the three depend on the same spelling.
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
// User units per millimetre, for the absolute units and for the writer.
constexpr double kUnitsPerMm = 4.0;
// Percentages refer to a viewport of this many user units.
constexpr double kReferenceViewport = 500.0;

// Gives the element name used in the warning about shapes out of reach. svg and g fall through to
// "element", which does no harm to the message as they make no shapes themselves. A new shape
// element in ProcessedElements needs a branch here to be named.
template <class ElementTag>
const char* elementName()
{
    namespace e = svgpp::tag::element;
    if constexpr (std::is_same_v<ElementTag, e::path>)
        return "path";
    else if constexpr (std::is_same_v<ElementTag, e::rect>)
        return "rect";
    else if constexpr (std::is_same_v<ElementTag, e::line>)
        return "line";
    else if constexpr (std::is_same_v<ElementTag, e::polyline>)
        return "polyline";
    else if constexpr (std::is_same_v<ElementTag, e::polygon>)
        return "polygon";
    else if constexpr (std::is_same_v<ElementTag, e::circle>)
        return "circle";
    else if constexpr (std::is_same_v<ElementTag, e::ellipse>)
        return "ellipse";
    else
        return "element";
}

} // namespace

// The extent of a shape in its element's user units, before the element's transformation
// (outside the anonymous namespace: the reading context below holds it and has linkage).
struct SvgRawBounds {
    // The inverted infinities let the first point set all four limits without a special case. The
    // boxes handed to SVGPPContext::add have all received at least one point.
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(double x, double y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // Two opposite corners are enough, because add widens both axes.
    void addAround(double cx, double cy, double rx, double ry)
    {
        add(cx - rx, cy - ry);
        add(cx + rx, cy + ry);
    }
    // The largest coordinate, in magnitude, of the corners placed by t (millimetres).
    double reach(const Matrix3x3& t) const
    {
        // The placed shape lies within the placed corners of its box, so this is an upper bound.
        // All four corners are needed, since a rotation can make a different one the farthest.
        // With the plain 0.25 scale, a box from (0, 0) to (40, 20) gives 10.
        double farthest = 0.0;
        for (const double x : {minX, maxX})
            for (const double y : {minY, maxY}) {
                // transform changes its arguments in place, so each corner goes in as a copy.
                double px = x, py = y;
                t.transform(px, py);
                farthest = std::max({farthest, std::abs(px), std::abs(py)});
            }
        return farthest;
    }
};

// The event context of one SVG read: stacks of transformation, visibility and layer name per
// element, and the polyline shape that path commands are building.
class SVGPPContext {
public:
    using length_factory_type = const svgpp::factory::length::unitless<double, double, svgpp::tag::length_units::mm>;

    SVGPPContext(VectorDataShapeList& shapes, std::vector<std::string>& warnings)
        : m_shapes(shapes), m_warnings(warnings)
    {
        // The bottom entries of the three stacks stand for the document around the root element.
        // They are never popped, so back() is valid in every callback. The scale undoes
        // kUnitsPerMm: "10mm" arrives as 40 units and is placed as 10 mm.
        m_transforms.push_back(Matrix3x3::scaling(0.25, 0.25));
        m_visible.push_back(true);
        m_layers.emplace_back();
        m_lengthFactory.set_absolute_units_coefficient(kUnitsPerMm, svgpp::tag::length_units::mm());
        // Percentages resolve against this size, so "50%" becomes 250 user units.
        m_lengthFactory.set_viewport_size(kReferenceViewport, kReferenceViewport);
    }

    length_factory_type& length_factory() const { return m_lengthFactory; }

    // --- Elements -----------------------------------------------------------------------------
    template <class ElementTag>
    void on_enter_element(ElementTag)
    {
        ++m_depth;
        // Each element starts with a copy of its parent's entry and changes only that copy. The
        // pops in on_exit_element then restore the parent's state, so the pushes and pops must
        // stay paired.
        m_transforms.push_back(m_transforms.back());
        m_visible.push_back(m_visible.back());
        m_layers.push_back(m_layers.back());
        m_pending.clear();
        // Read by the id handler. The attributes of an element come before its children, so the
        // flag still describes the right element there.
        m_isGroup = std::is_same_v<ElementTag, svgpp::tag::element::g>;
        m_elementName = elementName<ElementTag>();
    }

    void on_exit_element()
    {
        // Must come before the pending list is tested, because it may move the last polyline into
        // that list.
        finishPolyline();
        // Shapes come only from leaf elements: the enclosing group must not place them again.
        if (!m_pending.empty()) {
            const Matrix4x4 placement = Matrix4x4::fromMatrix3x3(m_transforms.back());
            for (Pending& p : m_pending) {
                // Measured only now, with the full transformation, because the limit is in
                // millimetres from the origin while the boxes are in the element's own units.
                const double reach = p.bounds.reach(m_transforms.back());
                if (reach > vectorfile::kMaxReachMm) {
                    // Picks the article: "an ellipse", but "a path".
                    const bool vowel = std::strchr("aeiou", m_elementName[0]) != nullptr;
                    m_warnings.push_back(std::string(vowel ? "Skipped an " : "Skipped a ") + m_elementName
                                         + " that reaches " + numtext::general(reach, 3)
                                         + " mm from the origin, beyond any machine.");
                    // The skipped shape is still owned by its pending entry and is destroyed by
                    // the clear below.
                    continue;
                }
                p.shape->setPlacement(placement);
                m_shapes.add(std::move(p.shape));
            }
            m_pending.clear();
        }
        m_transforms.pop_back();
        m_visible.pop_back();
        m_layers.pop_back();
        --m_depth;
    }

    // --- Attributes ---------------------------------------------------------------------------
    void transform_matrix(const boost::array<double, 6>& m)
    {
        // SVG lists the six numbers column by column, hence the crossed indices. matrix(1 0 0 1 30
        // 40) puts 30 and 40 in the last column, a translation. Nested transformations accumulate
        // because the entry began as a copy of the parent's.
        Matrix3x3 t;
        t.m[0][0] = m[0];
        t.m[1][0] = m[1];
        t.m[0][1] = m[2];
        t.m[1][1] = m[3];
        t.m[0][2] = m[4];
        t.m[1][2] = m[5];
        m_transforms.back().multiply(t);
    }

    // Being no template, this overload wins for the value none. The template below leaves the flag
    // alone, so a child with another display value inside a hidden group stays hidden.
    void set(svgpp::tag::attribute::display, svgpp::tag::value::none) { m_visible.back() = false; }
    template <class Value>
    void set(svgpp::tag::attribute::display, Value)
    {
    }

    template <class Range>
    void set(svgpp::tag::attribute::id, const Range& range)
    {
        // The outermost group with an id names the layer: for group "A" holding group "B", shapes
        // in both get "A", as the inner group has inherited a name that is not empty.
        if (m_isGroup && m_layers.back().empty())
            m_layers.back().assign(boost::begin(range), boost::end(range));
    }

    // The view box scales the content; its origin is not applied.
    void set_viewport(double, double, double, double) {}
    void set_viewbox_size(double, double) {}
    // A width of 100 mm is 400 user units. With a view box 100 wide the scale is 4, and with the
    // initial 0.25 one view box unit becomes 1 mm.
    void set_viewbox_transform(double, double, double scaleX, double scaleY, bool)
    {
        m_transforms.back().multiply(Matrix3x3::scaling(scaleX, scaleY));
    }
    // Gives viewport sizes in percent the same reference as the length factory; the two have to
    // agree.
    void get_reference_viewport_size(double& width, double& height)
    {
        width = kReferenceViewport;
        height = kReferenceViewport;
    }
    void disable_rendering() {}

    // --- Basic shapes -------------------------------------------------------------------------
    void set_rect(double x, double y, double width, double height, double, double) { set_rect(x, y, width, height); }
    // The corner radii of the longer overload can be dropped, because ShapesPolicy sends rounded
    // rects through the path commands instead.
    void set_rect(double x, double y, double width, double height)
    {
        auto r = std::make_unique<RectShape>();
        r->set(x, y, width, height, 0.0, 0.0);
        SvgRawBounds bounds;
        bounds.add(x, y);
        bounds.add(x + width, y + height);
        add(std::move(r), bounds);
    }
    void set_circle(double cx, double cy, double r)
    {
        // A full circle is an arc from 0 to TWO_PI.
        auto a = std::make_unique<ArcShape>();
        a->set(Point3D(cx, cy, 0.0), r, 0.0, TWO_PI, false);
        SvgRawBounds bounds;
        bounds.addAround(cx, cy, r, r);
        add(std::move(a), bounds);
    }
    void set_ellipse(double cx, double cy, double rx, double ry)
    {
        // The shape takes its longer half axis as a vector and the other as a ratio of at most 1.
        // Radii 10 and 4 give (10, 0) and 0.4; radii 4 and 10 give (0, 10) and 0.4. The start
        // angle needs no shift, as the full turn is covered.
        auto e = std::make_unique<EllipseShape>();
        if (rx > ry)
            e->set(Point3D(cx, cy, 0.0), Point3D(rx, 0.0, 0.0), ry / rx, 0.0, TWO_PI, false);
        else
            e->set(Point3D(cx, cy, 0.0), Point3D(0.0, ry, 0.0), rx / ry, 0.0, TWO_PI, false);
        SvgRawBounds bounds;
        bounds.addAround(cx, cy, rx, ry);
        add(std::move(e), bounds);
    }
    void set_line(double x1, double y1, double x2, double y2)
    {
        // Goes through the path commands, so a line becomes a polyline of two points with its box
        // worked out in finishPolyline.
        path_move_to(x1, y1, svgpp::tag::coordinate::absolute());
        path_line_to(x2, y2, svgpp::tag::coordinate::absolute());
        path_exit();
    }

    // --- Path commands (absolute) -------------------------------------------------------------
    void path_move_to(double x, double y, svgpp::tag::coordinate::absolute)
    {
        // Ends the previous subpath without closing it. The new polyline is not created until a
        // line follows, so a move alone leaves no shape.
        finishPolyline();
        m_subpathStart = m_current = Point2D(x, y);
    }
    void path_line_to(double x, double y, svgpp::tag::coordinate::absolute)
    {
        // The polyline begins at the current point, which may be the end of a curve or arc as well
        // as the target of a move. Consecutive lines extend the same shape.
        if (!m_polyline) {
            m_polyline = std::make_unique<PolylineShape>();
            m_polyline->addPoint(m_current);
        }
        m_polyline->addPoint(Point2D(x, y));
        m_current = Point2D(x, y);
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgpp::tag::coordinate::absolute)
    {
        // A curve is a shape of its own, so a path that mixes lines and curves yields several
        // shapes in path order.
        finishPolyline();
        auto b = std::make_unique<BezierCurveShape>();
        b->set(m_current, Point2D(x1, y1), Point2D(x2, y2), Point2D(x, y));
        SvgRawBounds bounds;
        // The curve stays within the hull of its four control points, so their box contains it
        // without the extremes being computed.
        for (const Point2D& p : {m_current, Point2D(x1, y1), Point2D(x2, y2), Point2D(x, y)})
            bounds.add(p.x, p.y);
        add(std::move(b), bounds);
        m_current = Point2D(x, y);
    }
    void path_elliptical_arc_to(double rx, double ry, double rotationDeg, bool largeArc, bool sweep, double x, double y,
                                svgpp::tag::coordinate::absolute)
    {
        ellipticalArc(rx, ry, rotationDeg, largeArc, sweep, x, y);
    }
    // With an open polyline the start point is appended: M 0 0 L 10 0 L 10 10 Z gives four points,
    // the last equal to the first. After a curve or arc no polyline is open, and a separate
    // segment leads back to the start.
    void path_close_subpath()
    {
        if (m_polyline) {
            m_polyline->addPoint(m_subpathStart);
            finishPolyline();
        } else {
            auto l = std::make_unique<LineSegmentShape>();
            l->setPoints(m_current, m_subpathStart);
            SvgRawBounds bounds;
            bounds.add(m_current.x, m_current.y);
            bounds.add(m_subpathStart.x, m_subpathStart.y);
            add(std::move(l), bounds);
        }
        // SVG lets a path go on after closing without a new move; the next command then starts
        // from here.
        m_current = m_subpathStart;
    }
    void path_exit() { finishPolyline(); }

    // Remembers the element that ended the read (an unknown or misplaced one).
    void noteFailedElement(const rapidxml_ns::xml_node<>* element) const { m_failedElement = element; }
    template <class Other>
    void noteFailedElement(const Other&) const
    {
    }
    // Null when the read ended for a reason other than an unknown or misplaced element.
    const rapidxml_ns::xml_node<>* failedElement() const { return m_failedElement; }

private:
    struct Pending {
        std::unique_ptr<VectorDataShape> shape;
        SvgRawBounds bounds;
    };

    // The element's shapes wait for its end, where its transformation is complete.
    void add(std::unique_ptr<VectorDataShape> shape, const SvgRawBounds& bounds)
    {
        // Hidden shapes are kept, but under the reserved layer name instead of their group's.
        shape->setName(m_visible.back() ? m_layers.back() : std::string(VectorData::hiddenLayerName));
        m_pending.push_back({std::move(shape), bounds});
    }

    void finishPolyline()
    {
        // Callers need not know whether lines are open; with none this does nothing.
        if (!m_polyline)
            return;
        SvgRawBounds bounds;
        const Polyline& points = m_polyline->polyline();
        for (int i = 0; i < points.count(); ++i)
            bounds.add(points.getPoint(i)->x, points.getPoint(i)->y);
        // The move leaves m_polyline null, which is what makes the next line start a new shape.
        // The points reference above must not be used after it.
        add(std::move(m_polyline), bounds);
    }

    // Endpoint to centre form of an elliptical arc (SVG 1.1, implementation notes F.6.5).
    void ellipticalArc(double rx, double ry, double rotationDeg, bool largeArc, bool sweep, double x, double y)
    {
        // Negative radii count by their magnitude, as SVG asks.
        rx = std::abs(rx);
        ry = std::abs(ry);
        // An arc without a radius is a straight line. This comes before finishPolyline, so the
        // line joins the polyline already open.
        if (rx == 0.0 || ry == 0.0) {
            path_line_to(x, y, svgpp::tag::coordinate::absolute());
            return;
        }
        finishPolyline();
        const Point2D p0 = m_current;
        const Point2D p1(x, y);
        // Coinciding end points describe no arc: SVG says to omit it (the formulas below would
        // divide by zero).
        if (p0.x == p1.x && p0.y == p1.y)
            return;
        // Half the chord, turned into the frame of the ellipse's axes, becomes (x1, y1). For an
        // arc from (10, 0) to (0, 10) with both radii 10 and no rotation it is (5, -5).
        const double phi = rotationDeg * PI / 180.0;
        const double c = std::cos(phi);
        const double s = std::sin(phi);
        const double hx = (p0.x - p1.x) / 2.0;
        const double hy = (p0.y - p1.y) / 2.0;
        const double x1 = c * hx + s * hy;
        const double y1 = -s * hx + c * hy;
        // Above 1 the radii are too small to span the chord, and both grow until they just do. For
        // a chord of 20 with radii 5, lambda is 4, the radii become 10 and the centre falls on the
        // middle of the chord.
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        if (lambda > 1.0) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        // After the radii have grown, the exact value is 0 and rounding may leave it slightly
        // negative; the bound keeps the square root from giving a NaN.
        const double num = std::max(0.0, rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1);
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        double f = std::sqrt(num / den);
        // Two ellipses of these radii pass through both ends; the sign picks the centre. In the
        // example, with sweep set and largeArc not, f stays 1 and the centre becomes (0, 0).
        if (largeArc == sweep)
            f = -f;
        const double cxp = f * rx * y1 / ry;
        const double cyp = -f * ry * x1 / rx;
        const double cx = c * cxp - s * cyp + (p0.x + p1.x) / 2.0;
        const double cy = s * cxp + c * cyp + (p0.y + p1.y) / 2.0;
        // The start and end as seen from the centre, divided by the radii, so that both lie on a
        // unit circle where angles can be measured. The example gives (1, 0) and (0, 1).
        const double ux = (x1 - cxp) / rx;
        const double uy = (y1 - cyp) / ry;
        const double vx = (-x1 - cxp) / rx;
        const double vy = (-y1 - cyp) / ry;
        const double ulen = std::hypot(ux, uy);
        // acos yields only 0 to PI, so the sign of uy chooses the half. The clamp guards against a
        // cosine that rounding pushes just past 1.
        double theta1 = std::acos(std::clamp(ux / ulen, -1.0, 1.0));
        if (uy < 0.0)
            theta1 = -theta1;
        const double cosine = (ux * vx + uy * vy) / (ulen * std::hypot(vx, vy));
        double delta = std::acos(std::clamp(cosine, -1.0, 1.0));
        // The sign of the cross product gives the direction of the shorter turn.
        if (ux * vy - uy * vx < 0.0)
            delta = -delta;
        delta = std::fmod(delta, TWO_PI);
        // The sweep flag fixes the direction: a turn of -90 degrees with sweep set becomes 270,
        // and one of 90 without it becomes -270. The example keeps its 90 degrees.
        if (sweep && delta < 0.0)
            delta += TWO_PI;
        else if (!sweep && delta > 0.0)
            delta -= TWO_PI;

        auto e = std::make_unique<EllipseShape>();
        const Point3D center(cx, cy, 0.0);
        SvgRawBounds bounds;
        // Uses the larger radius both ways, which covers the ellipse at any rotation. The box
        // surrounds the whole ellipse, not just the arc, so the reach test may overestimate.
        bounds.addAround(cx, cy, std::max(rx, ry), std::max(rx, ry));
        // As in set_ellipse, the longer half axis is the reference. When that is ry, the axis lies
        // a quarter turn further on, so both angles are reduced by HALF_PI to describe the same
        // points.
        if (rx >= ry)
            e->set(center, Point3D(rx * c, rx * s, 0.0), ry / rx, theta1, theta1 + delta, false);
        else
            e->set(center, Point3D(ry * std::cos(phi + HALF_PI), ry * std::sin(phi + HALF_PI), 0.0), rx / ry,
                   theta1 - HALF_PI, theta1 + delta - HALF_PI, false);
        // Passes on the path's own end points, which the computed centre and angles would meet
        // only to within rounding.
        e->setExactEnds(Point3D(p0.x, p0.y, 0.0), Point3D(p1.x, p1.y, 0.0));
        add(std::move(e), bounds);
        m_current = p1;
    }

    VectorDataShapeList& m_shapes;
    std::vector<std::string>& m_warnings;
    // Shapes of the current element, still in its user units and without placement.
    std::vector<Pending> m_pending;
    const char* m_elementName = "element";
    // Borrowed from the parsed document and valid only while that lives. Mutable because the error
    // policy receives the context as const.
    mutable const rapidxml_ns::xml_node<>* m_failedElement = nullptr;
    int m_depth = 0;
    std::vector<Matrix3x3> m_transforms;
    std::vector<bool> m_visible;
    std::vector<std::string> m_layers;
    std::unique_ptr<PolylineShape> m_polyline;
    // Where closing leads back to; path_move_to alone sets it.
    Point2D m_subpathStart;
    Point2D m_current;
    bool m_isGroup = false;
    // length_factory_type is const, but the constructor has to configure the object, so the member
    // drops the const. Mutable lets the const accessor return it all the same.
    mutable std::remove_const_t<length_factory_type> m_lengthFactory;
};

namespace {

// Absolute commands only, quadratic curves as cubic ones, arcs kept.
struct PathPolicy {
    // These settings decide which path methods SVGPPContext must have. Relative commands,
    // horizontal and vertical lines and the shorthand curves arrive as absolute moves, lines and
    // cubic curves.
    static const bool absolute_coordinates_only = true;
    static const bool no_ortho_line_to = true;
    static const bool no_quadratic_bezier_shorthand = true;
    static const bool no_cubic_bezier_shorthand = true;
    static const bool quadratic_bezier_as_cubic = true;
    // Arcs stay arcs so that ellipticalArc can make real ellipse shapes of them; turning this on
    // would bypass it.
    static const bool arc_as_cubic_bezier = false;
};

// rect, circle and ellipse arrive with their values; a rounded rect, line, polyline and polygon
// as path commands.
struct ShapesPolicy {
    // rect is in both sets. convert_only_rounded_rect_to_path decides between them: sharp corners
    // reach set_rect, rounded ones the path commands.
    typedef boost::mpl::set4<svgpp::tag::element::rect, svgpp::tag::element::line, svgpp::tag::element::polyline,
                             svgpp::tag::element::polygon>
        convert_to_path;
    typedef boost::mpl::set3<svgpp::tag::element::rect, svgpp::tag::element::circle, svgpp::tag::element::ellipse>
        collect_attributes;
    static const bool convert_only_rounded_rect_to_path = true;
};

// Attributes and style properties that are not acted on (fill, class, editor extensions, ...)
// are ignored, also where SVG does not define them on that element (editors write xlink:href
// on a path for text on a path and path effects); unknown or misplaced elements still end the
// read.
struct ErrorPolicy : svgpp::policy::error::raise_exception<SVGPPContext> {
    using Raise = svgpp::policy::error::raise_exception<SVGPPContext>;

    // The element that ends the read is remembered, so that the message can name it.
    template <class XMLElement, class ElementName>
    static bool unknown_element(SVGPPContext const& context, XMLElement const& element, ElementName const& name)
    {
        // Has to run before Raise, which throws and does not come back here.
        context.noteFailedElement(element);
        return Raise::unknown_element(context, element, name);
    }
    template <class XMLElement>
    static bool unexpected_element(SVGPPContext const& context, XMLElement const& element)
    {
        context.noteFailedElement(element);
        return Raise::unexpected_element(context, element);
    }

    // Returning true tells the traversal to carry on with the next attribute.
    static bool unexpected_attribute(SVGPPContext const&, svgpp::detail::attribute_id, svgpp::tag::source::attribute)
    {
        return true;
    }
    template <class XMLAttribute, class AttributeName, class Source>
    static bool unknown_attribute(SVGPPContext const&, XMLAttribute const&, AttributeName const&, Source)
    {
        return true;
    }
    template <class XMLAttribute, class AttributeName, class NamespaceId, class Source>
    static bool unknown_attribute(SVGPPContext const&, XMLAttribute const&, AttributeName const&, NamespaceId, Source)
    {
        return true;
    }
};

// Elements known to SVG but not in this set are passed over with their content.
// countSkippedElements reports those that would draw, so an element added here should leave its
// list.
typedef boost::mpl::set9<svgpp::tag::element::svg, svgpp::tag::element::g, svgpp::tag::element::path,
                         svgpp::tag::element::rect, svgpp::tag::element::line, svgpp::tag::element::polyline,
                         svgpp::tag::element::polygon, svgpp::tag::element::circle, svgpp::tag::element::ellipse>::type
    ProcessedElements;

// Adds three attributes to those of the basic shapes and the viewport. The pair restricts id to g,
// so ids of paths never reach the context. An attribute missing here triggers no set call.
typedef boost::mpl::fold<boost::mpl::protect<boost::mpl::joint_view<svgpp::traits::shapes_attributes_by_element,
                                                                    svgpp::traits::viewport_attributes>>,
                         boost::mpl::set<svgpp::tag::attribute::transform, svgpp::tag::attribute::display,
                                         boost::mpl::pair<svgpp::tag::element::g, svgpp::tag::attribute::id>>::type,
                         boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type ProcessedAttributes;

// The calculate policy makes the library work out the viewport and call set_viewbox_transform; the
// length policy fetches the factory through length_factory.
typedef svgpp::document_traversal<
    svgpp::processed_elements<ProcessedElements>, svgpp::processed_attributes<ProcessedAttributes>,
    svgpp::viewport_policy<svgpp::policy::viewport::calculate>, svgpp::path_policy<PathPolicy>,
    svgpp::basic_shapes_policy<ShapesPolicy>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<SVGPPContext>>, svgpp::error_policy<ErrorPolicy>>
    Traversal;

// "%.6f" without trailing zeros and without a trailing point.
std::string compactNumber(double v)
{
    // The test for a point keeps the zeros of a whole number from being stripped.
    std::string s = numtext::fixed(v, 6);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s;
}

// Text for element content: markup characters of a file name must not end the element.
std::string escapeXml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // A single pass over the input, so the "&" of an inserted entity is not escaped a second time.
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch;
        }
    }
    return out;
}

bool localNameIs(const rapidxml_ns::xml_node<>* node, const char* name)
{
    // Compares the name without its prefix, so svg:g counts as g. The sizes are compared first
    // because memcmp reads n bytes from both sides.
    const std::size_t n = std::strlen(name);
    return node->local_name_size() == n && std::memcmp(node->local_name(), name, n) == 0;
}

bool inSvgNamespace(const rapidxml_ns::xml_node<>* node)
{
    // Keeps elements of editor namespaces out of the count even when they share a local name with
    // SVG.
    const std::size_t n = std::strlen(kSvgNamespace);
    return node->namespace_uri_size() == n && std::memcmp(node->namespace_uri(), kSvgNamespace, n) == 0;
}

// Elements in svg and g that draw something but are skipped with their content, counted by
// name in the order they first appear: the reader takes only paths and basic shapes.
void countSkippedElements(const rapidxml_ns::xml_node<>* parent, std::vector<std::pair<std::string, int>>& counts)
{
    static const char* const kDrawing[] = {"a", "foreignObject", "image", "switch", "symbol", "text", "use"};
    for (const rapidxml_ns::xml_node<>* node = parent->first_node(); node; node = node->next_sibling()) {
        if (node->type() != rapidxml_ns::node_element || !inSvgNamespace(node))
            continue;
        // Only the containers the reader enters are searched, so things inside a skipped element
        // are not counted on their own. The recursion depth is bounded because read blanks deep
        // nesting before parsing.
        if (localNameIs(node, "svg") || localNameIs(node, "g")) {
            countSkippedElements(node, counts);
            continue;
        }
        for (const char* name : kDrawing) {
            if (!localNameIs(node, name))
                continue;
            // A linear search in a vector instead of a map keeps the order of first appearance; at
            // most seven names can occur.
            const auto known =
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
            if (known == counts.end())
                counts.emplace_back(name, 1);
            else
                ++known->second;
        }
    }
}

// "2 use elements, 1 text element were not read: ...", or nothing when none was skipped.
std::string skippedElementsWarning(const std::vector<std::pair<std::string, int>>& counts)
{
    if (counts.empty())
        return {};
    std::string text;
    int total = 0;
    // The noun follows each count and the verb follows the total: two use and one text give "2 use
    // elements, 1 text element were", a single image "1 image element was".
    for (const auto& [name, count] : counts) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(count) + " " + name + (count == 1 ? " element" : " elements");
        total += count;
    }
    text += total == 1 ? " was" : " were";
    return text
           + " not read: only paths and basic shapes (rect, circle, ellipse, line, polyline, polygon) "
             "give curves. Convert clones, text and pictures to paths to machine them.";
}

// The 1-based line of the byte at offset, from the offsets of the line ends before parsing.
int lineOfOffset(const std::vector<std::size_t>& lineEnds, std::size_t offset)
{
    return int(std::lower_bound(lineEnds.begin(), lineEnds.end(), offset) - lineEnds.begin()) + 1;
}

// The elements nested deeper than limit in the zero-terminated text, each with all it holds,
// are blanked out (line ends kept, so lines keep their numbers). The XML parser and the document
// walk recurse once per level, so a hostile file of nested tags would overflow the stack; what
// lies within the limit is still read. Comments, CDATA, declarations and processing
// instructions are skipped; quoted attribute values may hold ">".
struct DeepElements {
    int count = 0;               // the outermost elements blanked
    std::size_t firstOffset = 0; // where the first of them began
};

// Scans tags with a depth counter and changes the text in place without altering its length. With
// a limit of 2, <a><b><d><e/></d></b></a> reaches depth 3 at d; its closing tag brings the depth
// back to 2, and the text from <d> through </d> is blanked. a and b remain, and count is 1.
DeepElements blankElementsDeeperThan(char* text, int limit)
{
    // Without the end mark it answers the terminating zero, so the next strchr finds nothing and
    // the scan ends.
    const auto skipPast = [](char* p, const char* end) {
        char* hit = std::strstr(p, end);
        return hit ? hit + std::strlen(end) : p + std::strlen(p);
    };
    const auto blank = [](char* from, char* to) {
        for (char* q = from; q < to; ++q)
            if (*q != '\n')
                *q = ' ';
    };
    DeepElements deep;
    int depth = 0;
    char* deepStart = nullptr; // the start tag that first went past the limit
    for (char* p = std::strchr(text, '<'); p; p = std::strchr(p, '<')) {
        char* const tag = p;
        // The longer marks must be tested before the plain "!" below, which would end a comment or
        // CDATA section at the first ">" inside it.
        if (std::strncmp(p, "<!--", 4) == 0) {
            p = skipPast(p + 4, "-->");
        } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = skipPast(p + 9, "]]>");
        } else if (p[1] == '?') {
            p = skipPast(p + 2, "?>");
        } else if (p[1] == '!') {
            p = skipPast(p + 2, ">");
        } else if (p[1] == '/') {
            --depth;
            p = skipPast(p + 2, ">");
            // p already stands behind the closing tag, so the blanked stretch is not scanned
            // again.
            if (deepStart && depth <= limit) {
                blank(deepStart, p);
                deepStart = nullptr;
            }
        } else {
            // A start tag: to its ">" outside quotes; "/>" closes it at once.
            char quote = 0;
            char last = 0;
            // p stops on the ">" or on the terminating zero, never beyond it.
            for (++p; *p && (quote || *p != '>'); ++p) {
                if (quote) {
                    if (*p == quote)
                        quote = 0;
                } else if (*p == '"' || *p == '\'') {
                    quote = *p;
                } else if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
                    // The last visible character outside quotes. In href="dir/" the slash is
                    // quoted and does not make the element look closed.
                    last = *p;
                }
            }
            // An empty element costs the parser no further level.
            if (last == '/')
                continue;
            // While deepStart is set, deeper elements neither count nor move the start: they
            // disappear together with the outer one.
            if (++depth > limit && !deepStart) {
                if (deep.count++ == 0)
                    deep.firstOffset = std::size_t(tag - text);
                deepStart = tag;
            }
        }
    }
    // An element still open at the end: the parser refuses the file as it would have anyway.
    if (deepStart)
        blank(deepStart, deepStart + std::strlen(deepStart));
    return deep;
}

} // namespace

File_SVG::File_SVG(std::filesystem::path path) : File_VectorData(std::move(path), "svg") {}

File_SVG::~File_SVG() = default;

// Leaves supported as the caller set it.
bool File_SVG::isFileOfType(bool& /*supported*/)
{
    FileReader reader(*this);
    return reader.containsText("<svg");
}

// Fills m_buffer, which the parser later changes and into which the parsed nodes point, so it must
// stay untouched while the document is in use. Binary mode keeps the bytes as they are on disk.
void File_SVG::loadText()
{
    std::ifstream in(getPath(), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open file " + getPath().string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Runs before the copy because it may change the length of the text.
    fixNamespace(text);
    m_buffer.assign(text.begin(), text.end());
    // Both blankElementsDeeperThan and the parser find the end of the text by this zero.
    m_buffer.push_back('\0');
}

// Some files declare the SVG namespace through an entity from their DOCTYPE, as in xmlns="&ns;".
// The parser does not expand such entities, so the elements would not be recognised as SVG; the
// value is replaced by the real namespace. Files without both declarations before the root element
// are left unchanged.
void File_SVG::fixNamespace(std::string& text)
{
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    const auto svg = text.find("<svg");
    if (svg == std::string::npos)
        return;
    const std::string_view head(text.data(), svg);
    if (head.find("!DOCTYPE") == std::string_view::npos || head.find("!ENTITY") == std::string_view::npos)
        return;
    // The "=" in the search keeps prefixed declarations such as xmlns:xlink from matching.
    const auto xmlns = text.find("xmlns=", svg);
    if (xmlns == std::string::npos)
        return;
    const std::size_t valueStart = xmlns + 6;
    std::string terminator;
    std::size_t quote = std::string::npos;
    // Looks at two characters, so one blank between "=" and the quote is tolerated.
    for (std::size_t i = valueStart; i < valueStart + 2 && i < text.size(); ++i) {
        if (text[i] == '"') {
            terminator = ";\"";
            quote = i;
            break;
        }
    }
    if (quote == std::string::npos)
        for (std::size_t i = valueStart; i < valueStart + 2 && i < text.size(); ++i)
            if (text[i] == '\'') {
                terminator = ";'";
                quote = i;
                break;
            }
    if (quote == std::string::npos)
        return;
    // The value has to end in ";" right before its closing quote, the form of an entity reference;
    // otherwise nothing is replaced.
    const auto end = text.find(terminator, valueStart);
    if (end == std::string::npos)
        return;
    // Replaces from the opening quote through the closing one, so a value in single quotes ends up
    // in double quotes.
    text.replace(quote, end + terminator.size() - quote, std::string("\"") + kSvgNamespace + "\"");
}

// Works in three stages of a third of progressSpan each: load, parse, then build shapes. With a
// span of 90 it reports 30, 60 and 90, and a cancel is noticed only at these points.
LoadResult File_SVG::read(IProgress& progress, VectorDataShapeList& shapes, bool /*inch*/, int progressSpan)
{
    const std::string path = getPath().string();
    progress.setCaption(Txt::ReadingVectorFile);
    progress.setStatus(Txt::ReadingVectorFile, path, std::string());
    try {
        loadText();
    } catch (const std::exception&) {
        return LoadResult::CannotOpen;
    }
    if (!progress.setPercentage(progressSpan / 3))
        return LoadResult::Cancelled;
    // The parser writes into the buffer, but not over line ends before an element's name.
    std::vector<std::size_t> lineEnds;
    // The bound leaves out the terminating zero added by loadText.
    for (std::size_t i = 0; i + 1 < m_buffer.size(); ++i)
        if (m_buffer[i] == '\n')
            lineEnds.push_back(i);
    // Must come before parsing, which already recurses once per level.
    if (const DeepElements deep = blankElementsDeeperThan(m_buffer.data(), kMaxNesting); deep.count > 0)
        m_warnings.push_back(
            numtext::toText(deep.count)
            + (deep.count == 1 ? " element nested deeper than " : " elements nested deeper than ")
            + numtext::toText(kMaxNesting) + " levels, from line "
            + numtext::toText(lineOfOffset(lineEnds, deep.firstOffset))
            + (deep.count == 1 ? ", was left out with all it holds." : " on, were left out with all they hold."));
    rapidxml_ns::xml_document<> doc;
    try {
        doc.parse<0>(m_buffer.data());
    } catch (const rapidxml_ns::parse_error&) {
        return LoadResult::WrongContent;
    }
    if (!progress.setPercentage(2 * progressSpan / 3))
        return LoadResult::Cancelled;
    const rapidxml_ns::xml_node<>* root = nullptr;
    // Takes the first svg element at the top level; comments and declarations are passed over by
    // their node type, and a prefix on the name does not matter.
    for (const rapidxml_ns::xml_node<>* node = doc.first_node(); node; node = node->next_sibling())
        if (node->type() == rapidxml_ns::node_element && localNameIs(node, "svg")) {
            root = node;
            break;
        }
    if (!root)
        return LoadResult::Unreadable;
    // Declared after doc, so the nodes the context may remember outlive it.
    SVGPPContext context(shapes, m_warnings);
    try {
        Traversal::load_document(root, context);
    } catch (const std::exception&) {
        if (const rapidxml_ns::xml_node<>* failed = context.failedElement()) {
            m_stopElement.assign(failed->name(), failed->name_size());
            // The name points into m_buffer, so the difference is its byte offset, which the line
            // ends collected earlier turn into a line number.
            m_stopLine = lineOfOffset(lineEnds, std::size_t(failed->name() - m_buffer.data()));
        }
        return LoadResult::WrongContent;
    }
    std::vector<std::pair<std::string, int>> skipped;
    // Only after a complete traversal, so a refused file reports its stopping element and not a
    // list of skipped ones.
    countSkippedElements(root, skipped);
    if (std::string warning = skippedElementsWarning(skipped); !warning.empty())
        m_warnings.push_back(std::move(warning));
    if (!progress.setPercentage(progressSpan))
        return LoadResult::Cancelled;
    return LoadResult::Loaded;
}

VectorWriteResult File_SVG::write(IProgress& progress, VectorDataCollection& collection, bool inch)
{
    const std::string path = getPath().string();
    std::ofstream out;
    // Set before open, so a file that cannot be created throws just like a failed write.
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(getPath(), std::ios::binary | std::ios::trunc);
    progress.setCaption(Txt::WritingVectorFile);
    progress.setStatus(Txt::WritingVectorFile, path, std::string());

    const Box3D b = collection.getBoundingBox();
    // Affects only width and height; the view box and the points stay at four units per
    // millimetre. A box 50.8 mm wide gives width="2in" and a view box 203.2 wide, which reads back
    // at the right size.
    const double unitScale = inch ? 1.0 / 25.4 : 1.0;
    const char* unit = inch ? "in" : "mm";
    const double cy = collection.getPlacedBoundingBox().centerY();

    std::string head = "<?xml version=\"1.0\" standalone=\"no\"?>\n";
    head += "<svg width=\"" + compactNumber(b.sizeX() * unitScale) + unit + "\" height=\""
            + compactNumber(b.sizeY() * unitScale) + unit + "\"";
    head += " viewBox=\"" + compactNumber(b.minX * kUnitsPerMm) + " " + compactNumber(b.minY * kUnitsPerMm) + " "
            + compactNumber(b.sizeX() * kUnitsPerMm) + " " + compactNumber(b.sizeY() * kUnitsPerMm) + "\"";
    head += std::string(" xmlns=\"") + kSvgNamespace + "\" version=\"1.1\">\n";
    head += "\t<desc>Written by Kelvora - " + escapeXml(getPath().filename().string()) + "</desc>\n";
    out << head;

    // Avoids a division by zero in the percentage below.
    const int total = std::max(1, collection.pointCount());
    int written = 0;
    Point3D p;
    for (int v = 0; v < collection.count(); ++v) {
        const VectorData& vd = *collection.at(v);
        for (const Polyline* curve : vd.curves()) {
            std::string line = "\t<";
            // A polygon closes itself in SVG, so closed curves need no extra segment.
            line += curve->isClosed() ? "polygon" : "polyline";
            line += " fill=\"none\" stroke=\"blue\" stroke-width=\"1\"\n\t\tpoints=\"";
            for (int i = 0; i < curve->count(); ++i) {
                collection.getPlacedPoint(*curve, i, p);
                // SVG's y axis points down, so y is mirrored about the centre of the placed box,
                // which keeps that box where it is. With cy at 30, a y of 10 becomes 50 mm,
                // written as 200.
                line += compactNumber(kUnitsPerMm * p.x) + "," + compactNumber(kUnitsPerMm * (2.0 * cy - p.y)) + " ";
                ++written;
                // The wide type matters: written * 100 would overflow a 32-bit int beyond
                // 21,474,836 points.
                if (!progress.setPercentage(static_cast<int>(static_cast<std::int64_t>(written) * 100 / total))) {
                    // Closed first, so that remove does not act on a file still open for writing.
                    out.close();
                    remove();
                    return VectorWriteResult::Cancelled;
                }
            }
            line += "\" />\n";
            out << line;
        }
    }
    out << "</svg>\n";
    // Closing here lets a failed final flush throw; the destructor would swallow it and the result
    // would be Written.
    out.close();
    progress.setPercentage(100);
    return VectorWriteResult::Written;
}

} // namespace kelvora
