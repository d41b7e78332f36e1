/*
 * Builds triangle meshes for path end markers and tools by turning 2D outlines about Z. The
 * outline functions give points of radius and height, addRevolved turns them into bands of
 * triangles, and addTriangle computes the normals and drops what has no area. toolDimensions first
 * copies a cutter's values into plain numbers, and toolMesh then picks an upright build or a disc
 * that is modelled upright and laid on its side. Parts are appended to one mesh, so a tool may
 * consist of several overlapping closed solids. The outward side follows from point order alone,
 * so outlines must run from the bottom of the axis to its top.
 */
#include "drawing/toolpath/tool_shape.h"

#include "drivers/cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

using Vec = std::array<double, 3>;

Vec sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Appends nine vertex floats and one normal together, or nothing at all, so both arrays keep
// describing the same triangles. The normal follows the right-hand rule: a, b, c must run
// counter-clockwise seen from outside.
void addTriangle(ToolMesh& mesh, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec n = cross(sub(b, a), sub(c, a));
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The length is twice the triangle's area. Written as a negated "greater than", the test also
    // rejects NaN, which "length <= 1e-12" would let through.
    if (!(length > 1e-12))
        return; // a triangle folded onto the axis shows nothing
    for (const Vec* v : {&a, &b, &c})
        for (double x : *v)
            mesh.vertices.push_back(float(x));
    for (double x : n)
        mesh.normals.push_back(float(x / length));
}

// A sphere of the given radius centred on the axis at height centre, pole to pole.
ToolProfile sphereProfile(double radius, double centre, int slices)
{
    const int stacks = std::max(2, slices / 2);
    ToolProfile p;
    for (int i = 0; i <= stacks; ++i) {
        const double phi = std::numbers::pi * i / stacks;
        p.push_back({radius * std::sin(phi), centre - radius * std::cos(phi)});
    }
    // The sine of pi is not exactly zero in floating point, so both poles are put on the axis by
    // hand.
    p.front().r = 0.0;
    p.back().r = 0.0;
    return p;
}

// Without capBottom the outline starts on the rim and leaves the underside open, for a tip that
// already ends on the same ring.
ToolProfile cylinderProfile(double radius, double bottom, double height, bool capBottom)
{
    ToolProfile p;
    if (capBottom)
        p.push_back({0.0, bottom});
    p.push_back({radius, bottom});
    p.push_back({radius, bottom + height});
    p.push_back({0.0, bottom + height});
    return p;
}

// A mesh made along Z from 0 to width, laid on its side: centred on the point across, the axis
// along X or Y, lifted by lift.
void layDown(ToolMesh& mesh, double width, double lift, DiscAxis axis)
{
    auto turn = [axis](float& x, float& y, float& z) {
        // The arguments are references into the mesh, so the old values are copied before any is
        // overwritten. Both turns are pure rotations, which keeps the winding and the outward
        // normals valid.
        const float lx = x, ly = y, lz = z;
        if (axis == DiscAxis::AlongX) { // a quarter turn about Y
            x = lz;
            y = ly;
            z = -lx;
        } else { // a quarter turn about X
            x = lx;
            y = -lz;
            z = ly;
        }
    };
    for (std::size_t k = 0; k < mesh.vertices.size(); k += 3) {
        // Centring must come before the turn and lifting after it. With width 4, lift 10 and
        // AlongX, the rim point (10, 0, 4) becomes (10, 0, 2), then (2, 0, -10), then (2, 0, 0).
        mesh.vertices[k + 2] -= float(width / 2.0);
        turn(mesh.vertices[k], mesh.vertices[k + 1], mesh.vertices[k + 2]);
        mesh.vertices[k + 2] += float(lift);
    }
    // Normals are directions, so they are turned but neither centred nor lifted.
    for (std::size_t k = 0; k < mesh.normals.size(); k += 3)
        turn(mesh.normals[k], mesh.normals[k + 1], mesh.normals[k + 2]);
}

void addBox(ToolMesh& mesh, const Vec& lo, const Vec& hi)
{
    // The bits of i choose the high or low side: 1 for X, 2 for Y, 4 for Z. Corner 6 is therefore
    // low X, high Y, high Z.
    auto corner = [&](int i) -> Vec {
        return {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
    };
    // Each face's corners counter-clockwise seen from outside.
    constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        addTriangle(mesh, corner(f[0]), corner(f[1]), corner(f[2]));
        addTriangle(mesh, corner(f[0]), corner(f[2]), corner(f[3]));
    }
}

// A disc-like tool of diameter a and width b lying on its side; a rounded disc has rounded rims.
ToolMesh discMesh(double a, double b, bool roundedRim, double lift, int slices, DiscAxis axis)
{
    ToolMesh mesh;
    if (roundedRim) {
        // With a = 20 and b = 4 the edge radius is 2: the outline runs (0, 0), (8, 0), round to
        // (10, 2), and mirrored back over (8, 4) to (0, 4). The loop starts at the second-last
        // point because the last lies on the mirror plane and would be doubled.
        ToolProfile p = roundedEdgeProfile(a / 2.0, b / 2.0, slices);
        // The second half mirrors the first across the middle of the width.
        for (int k = int(p.size()) - 2; k >= 0; --k)
            p.push_back({p[std::size_t(k)].r, b - p[std::size_t(k)].z});
        addRevolved(p, slices, mesh);
    } else {
        addRevolved(cylinderProfile(a / 2.0, 0.0, b, true), slices, mesh);
    }
    layDown(mesh, b, lift, axis);
    return mesh;
}

ToolMesh trueUprightMesh(const ToolDimensions& t, int slices)
{
    using Tip = ToolDimensions::Tip;
    ToolMesh mesh;
    const double outerR = t.outerDiameter / 2.0;
    // A cone or a tip geometry below the cylinder closes it from underneath.
    bool tipBelow = true;
    switch (t.tip) {
    case Tip::Flat: tipBelow = false; break;
    case Tip::Ball:
        // The full sphere is closed by itself and its lowest point lies at height 0, so the
        // cylinder above keeps its own bottom cap.
        addRevolved(sphereProfile(t.ballRadius, t.ballRadius, slices), slices, mesh);
        tipBelow = false;
        break;
    case Tip::BallFlatTip: {
        ToolProfile tip = t.tipRadius < t.fluteRadius ? roundedEdgeProfile(t.fluteRadius, t.ballRadius, slices)
                                                      : sphericalCapProfile(t.ballRadius, t.fluteRadius, slices);
        tip.back() = {outerR, t.tipHeight}; // no crack where the cylinder starts
        addRevolved(tip, slices, mesh);
        break;
    }
    case Tip::Cone: addRevolved({{0.0, 0.0}, {outerR, t.tipHeight}}, slices, mesh); break;
    case Tip::ConeFlatTip:
        if (t.tipRadius > 0.0)
            addRevolved({{0.0, 0.0}, {t.tipRadius, 0.0}, {outerR, t.tipHeight}}, slices, mesh);
        else
            addRevolved({{0.0, 0.0}, {outerR, t.tipHeight}}, slices, mesh);
        break;
    case Tip::ConeBallTip:
        addRevolved(sphereProfile(t.roundedTipRadius, t.roundedTipRadius, slices), slices, mesh);
        // The cone's floor lies inside the ball.
        addRevolved({{0.0, t.roundedTipCentreHeight}, {t.tipRadius, t.roundedTipCentreHeight}, {outerR, t.tipHeight}},
                    slices, mesh);
        break;
    }
    // A tip that ends on the ring (outerR, tipHeight) already closes the cylinder, so a cap there
    // would only be a hidden inner face.
    addRevolved(cylinderProfile(outerR, t.tipHeight, t.cylinderHeight, !tipBelow), slices, mesh);
    if (t.multipleDiameters) {
        const double maxR = t.maximumDiameter / 2.0;
        const double z0 = t.cuttingLength;
        const double z1 = z0 + t.shaftTransitionHeight;
        const double z2 = z1 + t.shaftLength;
        // The shaft is a closed solid of its own. Cutting length 20, transition 5 and shaft length
        // 30 give heights 20, 25 and 55.
        addRevolved({{0.0, z0}, {outerR, z0}, {maxR, z1}, {maxR, z2}, {0.0, z2}}, slices, mesh);
    }
    return mesh;
}

} // namespace

ToolDimensions toolDimensions(const Cutter& c)
{
    using Tip = ToolDimensions::Tip;
    ToolDimensions t;
    switch (c.getType()) {
    case CutterType::BallNose: t.tip = Tip::Ball; break;
    case CutterType::BallNoseFlatTip: t.tip = Tip::BallFlatTip; break;
    case CutterType::ConicalVBit: t.tip = Tip::Cone; break;
    case CutterType::ConicalFlatTip: t.tip = Tip::ConeFlatTip; break;
    case CutterType::ConicalBallTip: t.tip = Tip::ConeBallTip; break;
    default: t.tip = Tip::Flat; break;
    }
    // Other cutters keep the default kind, Upright. The tip chosen above matters only for those,
    // as the disc build does not read it.
    if (c.isSpecialNonLaser())
        t.kind = c.isHotWireOrHorizontal() ? ToolDimensions::Kind::HorizontalOrWire : ToolDimensions::Kind::Disc;
    t.chainsaw = c.isChainsaw();
    t.roundedDisc = c.isRoundedDisc();
    t.multipleDiameters = c.isMultipleDiameter();
    t.outerDiameter = c.getOuterDiameter();
    t.maximumDiameter = c.getMaximumDiameter();
    t.cuttingWidth = c.getCuttingWidth();
    t.freeLength = c.getFreeLength();
    t.cuttingLength = c.getCuttingLength();
    t.tipHeight = c.getTipHeight();
    t.cylinderHeight = c.getCylindricalFluteLength();
    t.shaftTransitionHeight = c.getSlopeHeight();
    t.shaftLength = c.getFreeShaftLength();
    t.roundedTipRadius = c.getBallTipRadius();
    t.roundedTipCentreHeight = c.getBallTipHeight();
    t.tipRadius = c.getTipRadius();
    t.fluteRadius = c.getFluteRadius();
    t.ballRadius = c.getBallRadius();
    return t;
}

void addRevolved(const ToolProfile& profile, int slices, ToolMesh& mesh)
{
    slices = std::max(3, slices);
    std::vector<double> cosines(std::size_t(slices) + 1), sines(std::size_t(slices) + 1);
    for (int i = 0; i <= slices; ++i) {
        // The modulo makes the last entry equal the first exactly, so the seam closes without a
        // gap from rounding.
        const double theta = 2.0 * std::numbers::pi * (i % slices) / slices;
        cosines[std::size_t(i)] = std::cos(theta);
        sines[std::size_t(i)] = std::sin(theta);
    }
    auto at = [&](const ProfilePoint& p, int i) -> Vec {
        return {p.r * cosines[std::size_t(i)], p.r * sines[std::size_t(i)], p.z};
    };
    // Comparing k + 1 with the size keeps an empty outline from wrapping below zero; fewer than
    // two points add nothing. Where a band touches the axis, one of its two triangles per slice
    // collapses and is dropped: a capped cylinder of 16 slices has 16 + 32 + 16 = 64 triangles.
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& a = profile[k];
        const ProfilePoint& b = profile[k + 1];
        for (int i = 0; i < slices; ++i) {
            addTriangle(mesh, at(a, i), at(b, i + 1), at(b, i));
            addTriangle(mesh, at(a, i), at(a, i + 1), at(b, i + 1));
        }
    }
}

ToolMesh markerMesh(double size, bool start)
{
    ToolMesh mesh;
    const double r = 0.45 * size;
    const double h = 1.2 * size;
    if (start)
        addRevolved({{0.0, 0.0}, {r, h}, {0.0, h}}, 16, mesh);
    else
        addRevolved({{0.0, 0.0}, {r, 0.0}, {0.0, h}}, 16, mesh);
    return mesh;
}

ToolMesh toolMesh(const ToolDimensions& t, bool trueCutter, double size, int slices, DiscAxis discAxis)
{
    using Kind = ToolDimensions::Kind;
    if (!trueCutter) {
        if (t.kind == Kind::Upright) {
            ToolMesh mesh;
            addRevolved(cylinderProfile(size / 2.0, 0.0, 5.0 * size, true), 16, mesh);
            return mesh;
        }
        // For size 2, a disc gets diameter 10 and width 2 and is lifted by 5 to stand on the
        // point. The horizontal kind gets diameter 2 and width 10, with its axis through the
        // point.
        const bool swap = t.kind == Kind::Disc;
        const double a = swap ? 5.0 * size : size;
        const double b = swap ? size : 5.0 * size;
        return discMesh(a, b, false, swap ? a / 2.0 : 0.0, 16, discAxis);
    }
    if (t.kind == Kind::Upright)
        return trueUprightMesh(t, slices);
    const double a = t.outerDiameter;
    const double b = t.cuttingWidth;
    const double lift = t.kind == Kind::Disc ? a / 2.0 : 0.0;
    ToolMesh mesh = discMesh(a, b, t.roundedDisc, lift, slices, discAxis);
    if (t.chainsaw) {
        // The blade reaches from the disc's centre to the free length.
        Vec lo{-b / 2.0, -a / 2.0, lift};
        Vec hi{b / 2.0, a / 2.0, t.freeLength - a / 2.0 + lift};
        // Swapping X and Y in both corners turns the blade with the disc and keeps lo and hi
        // matched, on which the box's winding depends.
        if (discAxis == DiscAxis::AlongY) {
            std::swap(lo[0], lo[1]);
            std::swap(hi[0], hi[1]);
        }
        addBox(mesh, lo, hi);
    }
    return mesh;
}

ToolProfile roundedEdgeProfile(double rho, double edgeRadius, int slices)
{
    const double r0 = rho - edgeRadius;
    // The arc gets its share of a quarter turn's slices, but at least 4 steps. With 64 slices, rho
    // 10 and edge radius 5 that is 16 * 0.5 = 8; with edge radius 2 it is 3, raised to 4.
    int k = rho > 0.0 ? int((slices / 4) * (edgeRadius / rho)) : 0;
    if (k < 5)
        k = 4;
    ToolProfile p{{0.0, 0.0}, {r0, 0.0}};
    for (int i = 1; i <= k; ++i) {
        const double e = std::numbers::pi / 2.0 * i / k;
        p.push_back({r0 + edgeRadius * std::sin(e), edgeRadius - edgeRadius * std::cos(e)});
    }
    return p;
}

ToolProfile sphericalCapProfile(double ballRadius, double fluteRadius, int slices)
{
    const int m = std::max(1, slices / 2);
    // The clamp keeps asin in its domain when the flute is wider than the ball. Ball radius 10 and
    // flute radius 6 end the cap at radius 6 and height 10 - 8 = 2.
    const double end = ballRadius > 0.0 ? std::asin(std::min(1.0, fluteRadius / ballRadius)) : 0.0;
    ToolProfile p{{0.0, 0.0}};
    for (int i = 1; i <= m; ++i) {
        const double e = end * i / m;
        p.push_back({ballRadius * std::sin(e), ballRadius - ballRadius * std::cos(e)});
    }
    return p;
}

} // namespace kelvora
