#include "drawing/toolpath/toolpath_line_detail.h"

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

// Marks the entries of [first, last] of a strip that the simplified strip keeps (its ends
// always): splits at the farthest vertex while one lies outside the tolerance. vertexAt maps an
// entry to its vertex's coordinates.
template <typename VertexAt>
void markKept(VertexAt vertexAt, std::uint32_t first, std::uint32_t last, double squaredTolerance,
              std::vector<std::pair<std::uint32_t, std::uint32_t>>& stack, std::vector<std::uint8_t>& keep)
{
    keep[first] = 1;
    keep[last] = 1;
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
        keep[split] = 1;
        if (split - a > 1)
            stack.emplace_back(a, split);
        if (b - split > 1)
            stack.emplace_back(split, b);
    }
}

} // namespace

void ToolpathLineIndices::clear()
{
    indices.clear();
    strips.clear();
}

void simplifyToolpathLines(const ToolpathLines& lines, float tolerance, ToolpathLineIndices& out)
{
    out.clear();
    out.strips.reserve(lines.strips.size());
    std::vector<std::uint8_t> keep(lines.vertexCount(), 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    const double squaredTolerance = double(tolerance) * double(tolerance);
    const float* vertices = lines.vertices.data();
    const auto vertexAt = [vertices](std::uint32_t v) { return &vertices[std::size_t(v) * 3]; };
    for (const ToolpathStrip& strip : lines.strips) {
        if (strip.vertexCount == 0 || strip.firstVertex + strip.vertexCount > lines.vertexCount())
            continue;
        const std::uint32_t last = strip.firstVertex + strip.vertexCount - 1;
        markKept(vertexAt, strip.firstVertex, last, squaredTolerance, stack, keep);
        ToolpathStrip kept = strip;
        kept.firstVertex = out.indexCount();
        for (std::uint32_t v = strip.firstVertex; v <= last; ++v)
            if (keep[v])
                out.indices.push_back(v);
        kept.vertexCount = out.indexCount() - kept.firstVertex;
        out.strips.push_back(kept);
    }
}

void simplifyToolpathLines(const ToolpathLines& lines, const ToolpathLineIndices& from, float tolerance,
                           ToolpathLineIndices& out)
{
    out.clear();
    out.strips.reserve(from.strips.size());
    std::vector<std::uint8_t> keep(from.indexCount(), 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    const double squaredTolerance = double(tolerance) * double(tolerance);
    const float* vertices = lines.vertices.data();
    const std::uint32_t* indices = from.indices.data();
    const auto vertexAt = [vertices, indices](std::uint32_t i) { return &vertices[std::size_t(indices[i]) * 3]; };
    const std::uint32_t vertexCount = lines.vertexCount();
    for (const ToolpathStrip& strip : from.strips) {
        if (strip.vertexCount == 0 || strip.firstVertex + strip.vertexCount > from.indexCount())
            continue;
        const std::uint32_t last = strip.firstVertex + strip.vertexCount - 1;
        if (std::any_of(indices + strip.firstVertex, indices + last + 1,
                        [vertexCount](std::uint32_t v) { return v >= vertexCount; }))
            continue;
        markKept(vertexAt, strip.firstVertex, last, squaredTolerance, stack, keep);
        ToolpathStrip kept = strip;
        kept.firstVertex = out.indexCount();
        for (std::uint32_t i = strip.firstVertex; i <= last; ++i)
            if (keep[i])
                out.indices.push_back(indices[i]);
        kept.vertexCount = out.indexCount() - kept.firstVertex;
        out.strips.push_back(kept);
    }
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
