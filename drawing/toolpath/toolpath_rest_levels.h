#pragma once
// A toolpath's rest picture at a few levels of detail, finest first. Each coarser level leaves
// out the vertices whose removal moves no line by more than its deviation, so a frame draws the
// coarsest level whose deviation stays below a fraction of its pixel: a finishing path seen
// whole draws a fraction of its lines, and the same picture. Lines so moved may sink into the
// surface they lie on; the frame lifts them towards the viewer by the level's deviation.

#include "drawing/toolpath/toolpath_line_culling.h"
#include "drawing/toolpath/toolpath_line_detail.h"

#include <cstddef>
#include <vector>

namespace kelvora {

struct ToolpathRestLevel {
    ToolpathLineIndices picture;
    ToolpathBlocks blocks;
    // How far (mm) a line of the picture may lie from the lines it replaces.
    float deviation = 0.0f;
};

// The share of a pixel a line of the rest picture may move.
constexpr double kRestPixelShare = 0.25;

// Each level's tolerance this many times the one before.
constexpr float kRestLevelStep = 4.0f;

// The coarsest tolerance (mm): a view zoomed out that far draws its lines in so few pixels
// that fewer lines would not pay.
constexpr float kRestLevelMaxTolerance = 0.5f;

// Level 0 is lines simplified within kRestLineTolerance; each further level simplifies the one
// before within kRestLevelStep times its tolerance, and is kept only where it leaves out enough
// to pay for its memory.
void buildToolpathRestLevels(const ToolpathLines& lines, std::vector<ToolpathRestLevel>& levels);

// The coarsest level whose deviation is within kRestPixelShare of pixelSize (mm per pixel);
// level 0 when none is (and with no levels at all).
std::size_t restLevelFor(const std::vector<ToolpathRestLevel>& levels, double pixelSize);

} // namespace kelvora
