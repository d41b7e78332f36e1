#include "drawing/toolpath/toolpath_line_detail.h"

#include "foundation/platform/row_parallel.h"

#include <algorithm>
#include <utility>

namespace kelvora {

namespace {

// Squared distance of p from the segment a-b (not the line: a strip that turns back on
// itself keeps its turning point).
double squaredSegmentDistance(const float* p, const float* a, const float* b)
{
    double ab[3];
    double ap[3];
    double abab = 0.0;
    double apab = 0.0;
    for (int k = 0; k < 3; ++k) {
        ab[k] = double(b[k]) - double(a[k]);
        ap[k] = double(p[k]) - double(a[k]);
        abab += ab[k] * ab[k];
        apab += ap[k] * ab[k];
    }
    const double t = abab > 0.0 ? std::clamp(apab / abab, 0.0, 1.0) : 0.0;
    double d = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double e = ap[k] - t * ab[k];
        d += e * e;
    }
    return d;
}

// What one thread keeps while it simplifies strips: the split stack and the kept marks of the
// strip at hand.
struct StripScratch {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    std::vector<std::uint8_t> keep; // entry first + i at i
};

// Marks the entries of [first, last] of a strip that the simplified strip keeps (its ends
// always): splits at the farthest vertex while one lies outside the tolerance. vertexAt maps an
// entry to its vertex's coordinates.
template <typename VertexAt>
void markKept(VertexAt vertexAt, std::uint32_t first, std::uint32_t last, double squaredTolerance,
              StripScratch& scratch)
{
    std::vector<std::uint8_t>& keep = scratch.keep;
    keep.assign(std::size_t(last - first) + 1, 0);
    keep.front() = 1;
    keep.back() = 1;
    auto& stack = scratch.stack;
    stack.clear();
    stack.emplace_back(first, last);
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        double farthest = squaredTolerance;
        std::uint32_t split = 0;
        const float* from = vertexAt(a);
        const float* to = vertexAt(b);
        for (std::uint32_t v = a + 1; v < b; ++v) {
            const double d = squaredSegmentDistance(vertexAt(v), from, to);
            if (d > farthest) {
                farthest = d;
                split = v;
            }
        }
        if (split == 0)
            continue;
        keep[split - first] = 1;
        if (split - a > 1)
            stack.emplace_back(a, split);
        if (b - split > 1)
            stack.emplace_back(split, b);
    }
}

// Strips are simplified in runs of consecutive strips of about this many vertices, each run
// on a thread of the worker pool into a picture of its own, then joined in order: a long
// toolpath's picture is built on every core, the same as on one.
constexpr std::uint64_t kRunVertices = 1u << 15;

// simplifyStrip(strip, part, scratch) appends the strip's simplified form to part (its
// firstVertex counting part's entries), or nothing for a strip it drops.
template <class SimplifyStrip>
void simplifyInRuns(const std::vector<ToolpathStrip>& strips, const SimplifyStrip& simplifyStrip,
                    ToolpathLineIndices& out)
{
    out.clear();
    std::vector<std::size_t> runStarts{0};
    std::uint64_t inRun = 0;
    for (std::size_t s = 0; s + 1 < strips.size(); ++s) {
        inRun += strips[s].vertexCount;
        if (inRun >= kRunVertices) {
            runStarts.push_back(s + 1);
            inRun = 0;
        }
    }
    runStarts.push_back(strips.size());
    const int runs = int(runStarts.size()) - 1;
    std::vector<ToolpathLineIndices> parts(std::size_t(std::max(runs, 0)));
    forEachChunk(runs, 1, runs > 1 ? defaultThreadCount() : 1, [&](int first, int last) {
        StripScratch scratch;
        for (int r = first; r <= last; ++r)
            for (std::size_t s = runStarts[std::size_t(r)]; s < runStarts[std::size_t(r) + 1]; ++s)
                simplifyStrip(strips[s], parts[std::size_t(r)], scratch);
    });
    std::size_t indices = 0;
    std::size_t kept = 0;
    for (const ToolpathLineIndices& part : parts) {
        indices += part.indices.size();
        kept += part.strips.size();
    }
    out.indices.reserve(indices);
    out.strips.reserve(kept);
    for (const ToolpathLineIndices& part : parts) {
        const std::uint32_t offset = out.indexCount();
        out.indices.insert(out.indices.end(), part.indices.begin(), part.indices.end());
        for (ToolpathStrip strip : part.strips) {
            strip.firstVertex += offset;
            out.strips.push_back(strip);
        }
    }
}

// Appends the entries of [first, last] that scratch.keep marks, mapped by entryOf, as one strip
// in the look of strip.
template <class EntryOf>
void appendKept(const ToolpathStrip& strip, std::uint32_t first, std::uint32_t last, const EntryOf& entryOf,
                const StripScratch& scratch, ToolpathLineIndices& part)
{
    ToolpathStrip kept = strip;
    kept.firstVertex = part.indexCount();
    for (std::uint32_t i = first; i <= last; ++i)
        if (scratch.keep[i - first])
            part.indices.push_back(entryOf(i));
    kept.vertexCount = part.indexCount() - kept.firstVertex;
    part.strips.push_back(kept);
}

// Simplifies each strip of `strips`, whose entries [0, entryCount) entryOf maps to vertices of
// lines, into out: the vertices of lines itself, or of a picture of them. A strip that reaches
// past the entries, or holds an entry past the vertices, is dropped.
template <class EntryOf>
void simplifyEntries(const ToolpathLines& lines, const std::vector<ToolpathStrip>& strips, std::uint32_t entryCount,
                     const EntryOf& entryOf, float tolerance, ToolpathLineIndices& out)
{
    const double squaredTolerance = double(tolerance) * double(tolerance);
    const float* vertices = lines.vertices.data();
    const std::uint32_t vertexCount = lines.vertexCount();
    const auto vertexAt = [&](std::uint32_t i) { return &vertices[std::size_t(entryOf(i)) * 3]; };
    simplifyInRuns(
        strips,
        [&](const ToolpathStrip& strip, ToolpathLineIndices& part, StripScratch& scratch) {
            if (strip.vertexCount == 0 || strip.firstVertex + strip.vertexCount > entryCount)
                return;
            const std::uint32_t last = strip.firstVertex + strip.vertexCount - 1;
            for (std::uint32_t i = strip.firstVertex; i <= last; ++i)
                if (entryOf(i) >= vertexCount)
                    return;
            markKept(vertexAt, strip.firstVertex, last, squaredTolerance, scratch);
            appendKept(strip, strip.firstVertex, last, entryOf, scratch, part);
        },
        out);
}

} // namespace

void ToolpathLineIndices::clear()
{
    indices.clear();
    strips.clear();
}

void simplifyToolpathLines(const ToolpathLines& lines, float tolerance, ToolpathLineIndices& out)
{
    simplifyEntries(
        lines, lines.strips, lines.vertexCount(), [](std::uint32_t v) { return v; }, tolerance, out);
}

void simplifyToolpathLines(const ToolpathLines& lines, const ToolpathLineIndices& from, float tolerance,
                           ToolpathLineIndices& out)
{
    const std::uint32_t* indices = from.indices.data();
    simplifyEntries(
        lines, from.strips, from.indexCount(), [indices](std::uint32_t i) { return indices[i]; }, tolerance, out);
}

void thinToolpathLines(const ToolpathLineIndices& from, std::uint32_t step, ToolpathLineIndices& out)
{
    out.clear();
    step = std::max<std::uint32_t>(step, 1);
    out.strips.reserve(from.strips.size());
    out.indices.reserve(from.indices.size() / step + 2 * from.strips.size());
    for (const ToolpathStrip& strip : from.strips) {
        if (strip.vertexCount == 0)
            continue;
        ToolpathStrip thin = strip;
        thin.firstVertex = out.indexCount();
        const std::uint32_t last = strip.firstVertex + strip.vertexCount - 1;
        for (std::uint32_t i = strip.firstVertex; i < last; i += step)
            out.indices.push_back(from.indices[i]);
        out.indices.push_back(from.indices[last]);
        thin.vertexCount = out.indexCount() - thin.firstVertex;
        out.strips.push_back(thin);
    }
}

} // namespace kelvora
