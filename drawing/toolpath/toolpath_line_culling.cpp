#include "drawing/toolpath/toolpath_line_culling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvora {

namespace {

// A box is left out only when it lies this share of w beyond a side: the driver clips in
// floats, and a line grazing the edge of the view must still be drawn.
constexpr double kClipMargin = 1e-4;

// Where the box lies against the six sides -w <= x, y, z <= w: wholly beyond one of them
// (Outside), wholly within all (Inside), or across one (Across).
enum class Placement { Outside, Inside, Across };

Placement placement(const ToolpathBlock& block, const double clip[16])
{
    double centre[3];
    double half[3];
    for (int k = 0; k < 3; ++k) {
        centre[k] = 0.5 * (double(block.low[k]) + double(block.high[k]));
        half[k] = 0.5 * (double(block.high[k]) - double(block.low[k]));
    }
    // Row r, column k of the column-major matrix.
    const auto entry = [clip](int r, int k) { return clip[4 * k + r]; };
    double w = entry(3, 3);
    double wReach = 0.0;
    for (int k = 0; k < 3; ++k) {
        w += entry(3, k) * centre[k];
        wReach += std::abs(entry(3, k)) * half[k];
    }
    const double margin = kClipMargin * (std::abs(w) + wReach);
    bool inside = true;
    for (int r = 0; r < 3; ++r) {
        for (const double side : {1.0, -1.0}) {
            // side * v - w is linear over the box: its least value is at the corner its
            // coefficients point away from.
            double at = side * entry(r, 3) - entry(3, 3);
            double reach = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double g = side * entry(r, k) - entry(3, k);
                at += g * centre[k];
                reach += std::abs(g) * half[k];
            }
            if (at - reach > margin)
                return Placement::Outside;
            inside = inside && at + reach < -margin;
        }
    }
    return inside ? Placement::Inside : Placement::Across;
}

// A box that any point widens.
void makeEmpty(ToolpathBlock& box)
{
    std::fill(box.low, box.low + 3, std::numeric_limits<float>::max());
    std::fill(box.high, box.high + 3, std::numeric_limits<float>::lowest());
}

} // namespace

void ToolpathBlocks::clear()
{
    blocks.clear();
    stripBlocks.clear();
}

void buildToolpathBlocks(const ToolpathLines& lines, const ToolpathLineIndices& picture, std::uint32_t blockLines,
                         ToolpathBlocks& out)
{
    out.clear();
    makeEmpty(out.whole);
    blockLines = std::max<std::uint32_t>(blockLines, 1);
    out.stripBlocks.reserve(picture.strips.size() + 1);
    const std::uint32_t vertexCount = lines.vertexCount();
    for (const ToolpathStrip& strip : picture.strips) {
        out.stripBlocks.push_back(std::uint32_t(out.blocks.size()));
        if (strip.vertexCount < 2 || strip.firstVertex + strip.vertexCount > picture.indexCount())
            continue;
        const std::uint32_t last = strip.firstVertex + strip.vertexCount - 1;
        for (std::uint32_t first = strip.firstVertex; first < last; first += blockLines) {
            ToolpathBlock block;
            block.first = first;
            block.count = std::min(blockLines, last - first) + 1;
            makeEmpty(block);
            bool valid = true;
            for (std::uint32_t i = first; i < first + block.count; ++i) {
                const std::uint32_t v = picture.indices[i];
                if (v >= vertexCount) {
                    valid = false;
                    break;
                }
                for (int k = 0; k < 3; ++k) {
                    const float c = lines.vertices[std::size_t(v) * 3 + std::size_t(k)];
                    block.low[k] = std::min(block.low[k], c);
                    block.high[k] = std::max(block.high[k], c);
                }
            }
            // A vertex beyond the picture's makes the box meaningless: such a block is drawn.
            if (!valid)
                for (int k = 0; k < 3; ++k) {
                    block.low[k] = std::numeric_limits<float>::lowest();
                    block.high[k] = std::numeric_limits<float>::max();
                }
            out.blocks.push_back(block);
        }
    }
    out.stripBlocks.push_back(std::uint32_t(out.blocks.size()));
    for (const ToolpathBlock& block : out.blocks)
        for (int k = 0; k < 3; ++k) {
            out.whole.low[k] = std::min(out.whole.low[k], block.low[k]);
            out.whole.high[k] = std::max(out.whole.high[k], block.high[k]);
        }
}

void visibleToolpathRuns(const ToolpathLineIndices& picture, const ToolpathBlocks& blocks, const double clip[16],
                         std::uint8_t wholeStyles, std::vector<ToolpathStrip>& runs)
{
    runs.clear();
    // Blocks built for another picture say nothing about this one's strips.
    if (blocks.stripBlocks.size() != picture.strips.size() + 1 || blocks.blocks.empty()
        || placement(blocks.whole, clip) == Placement::Inside) {
        runs = picture.strips;
        return;
    }
    for (std::size_t s = 0; s < picture.strips.size(); ++s) {
        const ToolpathStrip& strip = picture.strips[s];
        const std::uint32_t begin = blocks.stripBlocks[s];
        const std::uint32_t end = blocks.stripBlocks[s + 1];
        if ((strip.style & wholeStyles) || begin == end) {
            runs.push_back(strip);
            continue;
        }
        bool open = false;
        for (std::uint32_t b = begin; b < end; ++b) {
            const ToolpathBlock& block = blocks.blocks[b];
            if (placement(block, clip) == Placement::Outside) {
                open = false;
                continue;
            }
            if (open) {
                runs.back().vertexCount += block.count - 1;
                continue;
            }
            ToolpathStrip run = strip;
            run.firstVertex = block.first;
            run.vertexCount = block.count;
            runs.push_back(run);
            open = true;
        }
    }
}

} // namespace kelvora
