#pragma once
// The line picture of one operation's toolpath, built once on the CPU from the flat movement
// array: display positions as floats, one strip per run of movements of one look, and where
// each movement's line ends, so an animation can draw a prefix without rebuilding. The GL
// drawing only binds the vertices and walks the strips.

#include "drawing/toolpath/huge_page_allocator.h"
#include "drawing/toolpath/toolpath_geometry.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kelvora::toolpath {
class TCMovementBaseData;
} // namespace kelvora::toolpath

namespace kelvora {

class ToolTiltTransform;

enum class ToolpathRotary : std::uint8_t {
    Flat,    // x, y, z as they are
    ByAngle, // vector toolpaths: y is the angle in degrees, z the radius
    ByIndex, // 3D toolpaths: the grid column is the angle index, z the radius
};

struct ToolpathLineSettings {
    ToolpathRotary rotary = ToolpathRotary::Flat;
    double offset[3] = {0.0, 0.0, 0.0}; // display offset, subtracted from every position (mm)
    double angleStepDeg = 1.0;          // ByIndex: degrees per angle index
    int stepsPerRev = 360;              // ByIndex: indexes per revolution
    double angleOffsetDeg = 0.0;        // ByIndex: the angle of index 0 (the area's minimum angle)
    // ByIndex: the tilted tool's frame, in which the part turns about X (not owned; null untilted).
    const ToolTiltTransform* tilt = nullptr;
    bool fullRotation = false;
    double fullRangeDeg = 360.0;
    bool skip180 = false;
    bool showRapid = true;
    bool laser = false; // every movement its own strip
    // A laser on a bitmap: cutting movements across the work are shaded by their intensity and
    // drawn as wide as the burnt line.
    bool laserShading = false;
    int layerFilter = -1;    // -1 all, else only movements with this extra value
    double arrowSize = 0.0;  // direction arrows of this size (mm); 0 none
    std::int64_t limit = -1; // movements drawn at most; -1 all
};

// How a strip looks (bits); the drawing maps them to colour and stipple.
enum StripStyle : std::uint8_t {
    StripRapid = 0x01,
    StripReduced = 0x02,
    StripLaserFree = 0x04,
    StripLaserBurn = 0x08, // shaded by the fraction and drawn wide
};

struct ToolpathStrip {
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint8_t style = 0;
    std::uint8_t fraction = 0; // StripLaserBurn: the movement's intensity, 0..255
};

// A direction arrow: a chevron of three vertices (leg, tip, leg) on the line of one movement.
struct ToolpathArrow {
    float vertices[9];
    std::uint32_t movement = 0; // counted movement index, so an animation shows the arrows it reached
    std::uint8_t style = 0;
};

struct ToolpathLines {
    std::vector<float, HugePageAllocator<float>> vertices; // x, y, z per vertex, display coordinates
    std::vector<ToolpathStrip> strips;
    // Per counted movement: the vertex count once its line is drawn (a prefix for animation).
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> movementVertexEnd;
    std::vector<ToolpathArrow> arrows; // in movement order
    int wrapCount = 0;                 // over the whole path
    // Each movement that crossed the seam (counted movement index, +1 or -1), in movement order.
    std::vector<std::pair<std::uint32_t, int>> wraps;
    float start[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};

    std::uint32_t vertexCount() const { return std::uint32_t(vertices.size() / 3); }
    std::size_t memoryBytes() const
    {
        return vertices.capacity() * sizeof(float) + strips.capacity() * sizeof(ToolpathStrip)
               + movementVertexEnd.capacity() * sizeof(std::uint32_t) + arrows.capacity() * sizeof(ToolpathArrow);
    }
    void clear();
    // Where the tool is a fraction along the movement after the first `done` counted ones:
    // `at` on that movement's own line, whose vertices step evenly through it (a turn is drawn
    // in equal steps); the vertices before `stepEnd` are passed. Without a line of its own (a
    // hidden rapid, or `done` past the last movement) the tool stays where the last one ended.
    struct PartialMovement {
        float from[3] = {0, 0, 0}; // where the movement starts
        float at[3] = {0, 0, 0};
        std::uint32_t stepBegin = 0; // the first vertex of the movement's own steps
        std::uint32_t stepEnd = 0;
    };
    PartialMovement partialMovement(std::uint64_t done, double fraction) const;
    // How many arrows belong to the first movementCount counted movements.
    std::size_t arrowCountBefore(std::uint64_t movementCount) const;
    // The wraps of the first movementCount counted movements: the turns the axis has made by then.
    int wrapCountBefore(std::uint64_t movementCount) const;
};

// Display position of a movement: flat toolpaths are offset and lifted by 0.001 so lines lie
// above the surfaces they were calculated on; rotary ones are rolled about X first (a 3D one by
// its angle index, whose angle is the offset plus index steps, inside the tilted frame when
// tilted).
void movementToDisplay(const toolpath::TCMovementBaseData& m, const ToolpathLineSettings& s, double out[3]);

// Rebuilds lines from the movements (reusing its storage).
void buildToolpathLines(std::span<const toolpath::TCMovementBaseData> movements, const ToolpathLineSettings& settings,
                        ToolpathLines& lines);

} // namespace kelvora
