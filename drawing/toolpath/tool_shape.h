#pragma once
// The solids drawn at a toolpath's ends and for the animated tool: start and end cones, the
// plain tool stand-ins and the true cutter outline, as flat-shaded triangles in the tool's own
// frame (tip at the origin, Z up). No GL here; the toolpath drawing places and draws them.

#include <cstddef>
#include <vector>

namespace kelvora {

class Cutter;

// A point of an outline turned about Z: distance from the axis and height (mm).
struct ProfilePoint {
    double r = 0.0;
    double z = 0.0;
};
using ToolProfile = std::vector<ProfilePoint>;

// Triangles, nine floats each in vertices and three in normals (one outward normal a triangle).
struct ToolMesh {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::size_t triangleCount() const { return normals.size() / 3; }
    void clear()
    {
        vertices.clear();
        normals.clear();
    }
};

// Which way a disc-like tool lies: its axis along X, or along Y for a tool that turns about X.
enum class DiscAxis { AlongX, AlongY };

// The cutter values the tool outline is made of (mm); 0 where the cutter has no such part.
struct ToolDimensions {
    enum class Tip { Flat, Ball, BallFlatTip, Cone, ConeFlatTip, ConeBallTip };
    enum class Kind { Upright, HorizontalOrWire, Disc }; // the three tool kinds of the drawing
    Tip tip = Tip::Flat;
    Kind kind = Kind::Upright;
    bool chainsaw = false;
    bool roundedDisc = false;
    bool multipleDiameters = false;
    double outerDiameter = 0.0;
    double maximumDiameter = 0.0;
    double cuttingWidth = 0.0;
    double freeLength = 0.0;
    double cuttingLength = 0.0;
    double cylinderHeight = 0.0; // the cylindrical cutting part above the tip
    double tipHeight = 0.0;
    double shaftTransitionHeight = 0.0;
    double shaftLength = 0.0;
    double roundedTipRadius = 0.0;
    double roundedTipCentreHeight = 0.0;
    double tipRadius = 0.0;
    double fluteRadius = 0.0;
    double ballRadius = 0.0;
};
ToolDimensions toolDimensions(const Cutter& cutter);

// Adds the surface of an outline turned about Z in the given number of slices. An outline that
// starts and ends on the axis is a closed solid; segments are drawn from both sides only by
// their winding, so the outline runs outwards at the bottom and inwards at the top.
void addRevolved(const ToolProfile& profile, int slices, ToolMesh& mesh);

// The start marker (apex on the point, opening upwards) or the end marker (base on the point,
// apex above) of height 1.2 size and radius 0.45 size, 16 slices.
ToolMesh markerMesh(double size, bool start);

// The animated tool: without trueCutter a stand-in of size (an upright cylinder of diameter size
// and height 5 size, or a disc), else the cutter's outline. slices: round parts' slice count.
ToolMesh toolMesh(const ToolDimensions& tool, bool trueCutter, double size, int slices, DiscAxis discAxis);

// The outline of the cutter's tip part for the flat tip with a rounded edge (outer radius rho,
// edge radius R) and the spherical cap of ball radius R reaching the flute radius; both start
// on the axis at the tip.
ToolProfile roundedEdgeProfile(double rho, double edgeRadius, int slices);
ToolProfile sphericalCapProfile(double ballRadius, double fluteRadius, int slices);

} // namespace kelvora
