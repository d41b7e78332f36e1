#pragma once
// The parts of a toolpath's rest picture that can reach the view: its strips cut into blocks of
// consecutive lines with their boxes, so a zoomed-in frame leaves out the blocks wholly outside
// the clip volume instead of sending each of their lines to the driver. Lines outside that
// volume draw no pixel, and a strip cut where it leaves the view draws the same lines, so the
// picture stays the same.

#include "drawing/toolpath/toolpath_line_detail.h"

#include <cstdint>
#include <vector>

namespace kelvora {

struct ToolpathBlock {
    std::uint32_t first = 0; // index entry; the block's last entry is the next block's first
    std::uint32_t count = 0; // index entries, that shared last one included
    float low[3] = {0, 0, 0};
    float high[3] = {0, 0, 0};
};

// The blocks of one picture, strip by strip: strip s owns [stripBlocks[s], stripBlocks[s + 1]).
struct ToolpathBlocks {
    std::vector<ToolpathBlock> blocks;
    std::vector<std::uint32_t> stripBlocks;
    ToolpathBlock whole; // the box of all blocks: a picture wholly in view needs no test of each

    void clear();
};

// Lines per block: small enough that a view into a corner leaves most of them out, large enough
// that testing them costs nothing beside drawing.
constexpr std::uint32_t kToolpathBlockLines = 64;

// Cuts every strip of picture (indices into lines' vertices) into blocks of at most blockLines
// lines.
void buildToolpathBlocks(const ToolpathLines& lines, const ToolpathLineIndices& picture, std::uint32_t blockLines,
                         ToolpathBlocks& out);

// The strips of picture to draw under clip (projection times modelview, column-major as OpenGL
// keeps it): each strip's runs of blocks not wholly outside one side of the clip volume, the
// neighbouring ones joined, so a picture wholly in view draws its strips as they are. A strip
// whose style has a bit of wholeStyles is kept whole: a stipple pattern runs on along a strip.
void visibleToolpathRuns(const ToolpathLineIndices& picture, const ToolpathBlocks& blocks, const double clip[16],
                         std::uint8_t wholeStyles, std::vector<ToolpathStrip>& runs);

} // namespace kelvora
