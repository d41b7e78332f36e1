#pragma once
// Line pictures written as vertex lists, and the exact distance a simplified picture's line lies
// from a vertex it replaces: what the tests of the fewer-vertex pictures build and measure with.

#include "drawing/toolpath/toolpath_line_detail.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvora::test {

// A picture of strips given as vertex lists, each strip of the style at its index.
inline ToolpathLines picture(const std::vector<std::vector<std::array<float, 3>>>& strips)
{
    ToolpathLines lines;
    for (std::size_t s = 0; s < strips.size(); ++s) {
        ToolpathStrip strip;
        strip.firstVertex = lines.vertexCount();
        strip.vertexCount = std::uint32_t(strips[s].size());
        strip.style = std::uint8_t(s % 2 ? StripRapid : 0);
        for (const auto& v : strips[s])
            lines.vertices.insert(lines.vertices.end(), v.begin(), v.end());
        lines.strips.push_back(strip);
    }
    return lines;
}

// Six rows of a finishing path over a dome of radius 80 at 0.2 mm, flat round it, `spacing`
// apart from y = -first, each followed by a rapid up, across and down to the next row's start
// height: cuts at the even strips, rapids at the odd ones.
inline std::vector<std::vector<std::array<float, 3>>> domeRowStrips(float spacing, float first)
{
    std::vector<std::vector<std::array<float, 3>>> strips;
    for (int row = 0; row < 6; ++row) {
        std::vector<std::array<float, 3>> cut;
        const float y = float(row) * spacing - first;
        for (int k = 0; k <= 1000; ++k) {
            const float x = -100.0f + 0.2f * float(k);
            const float r2 = x * x + y * y;
            cut.push_back({x, y, r2 < 6400.0f ? std::sqrt(6400.0f - r2) : 0.0f});
        }
        strips.push_back(cut);
        strips.push_back({cut.back(), {cut.back()[0], cut.back()[1], 90.0f}, {-100.0f, y + spacing, 90.0f}});
    }
    return strips;
}

inline std::vector<std::uint32_t> stripIndices(const ToolpathLineIndices& picture, std::size_t strip)
{
    const ToolpathStrip& s = picture.strips[strip];
    return {picture.indices.begin() + s.firstVertex, picture.indices.begin() + s.firstVertex + s.vertexCount};
}

// Distance of p from the segment a-b, in double: from the line through them (by the cross
// product) where p lies beside the segment, else from the nearer end.
inline double distanceToSegment(const float* p, const float* a, const float* b)
{
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double w[3] = {double(p[0]) - a[0], double(p[1]) - a[1], double(p[2]) - a[2]};
    const double v[3] = {double(p[0]) - b[0], double(p[1]) - b[1], double(p[2]) - b[2]};
    const auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    if (dot(w, u) <= 0.0)
        return std::sqrt(dot(w, w));
    if (dot(v, u) >= 0.0)
        return std::sqrt(dot(v, v));
    const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    return std::sqrt(dot(c, c) / dot(u, u));
}

} // namespace kelvora::test
